/*
 * Checks transitions by stepping them by hand: creation without a target scene fails, progress
 * runs from 0 to 1, and finish is a separate call after the last step.
 */
#include "engine/core/transition.h"

#include "engine/core/transition_fade.h"
#include "engine/core/transition_slide_in_r.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace {

using stage::RefPtr;
using stage::Scene;
using stage::TransitionFade;
using stage::TransitionSlideInR;

TEST(Transition, NeedsASceneToGoTo) {
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(TransitionSlideInR::create(1.0f, nullptr), nullptr);
}

TEST(Transition, MeasuresProgressInFramesAndEndsOnTheFrameThatReachesItsDuration) {
    RefPtr<TransitionSlideInR> slide = TransitionSlideInR::create(0.5f, Scene::create());
    slide->start(nullptr);
    EXPECT_FLOAT_EQ(slide->progress(), 0.0f);
    EXPECT_FLOAT_EQ(slide->inOffset(), 768.0f);
    int frames = 0;
    // The step that ends the slide returns true and leaves the loop before it is counted, hence
    // the + 1: 29 counted steps and the last.
    while (!slide->step(1.0f / 60.0f))
        ++frames;
    // 30 frames of 1/60 s make 0.5 s, despite rounding.
    EXPECT_EQ(frames + 1, 30);
    EXPECT_FLOAT_EQ(slide->progress(), 1.0f);
    EXPECT_FLOAT_EQ(slide->inOffset(), 0.0f);
    EXPECT_FALSE(slide->isFinished());
    slide->finish();
    EXPECT_TRUE(slide->isFinished());
    stage::AutoreleasePool::shared().drain();
}

TEST(Transition, AZeroLengthFadeEndsAtItsFirstStep) {
    RefPtr<TransitionFade> fade = TransitionFade::create(0.0f, Scene::create());
    fade->start(nullptr);
    // Progress must be 1 after this, not the undefined result of 0 / 0.
    EXPECT_TRUE(fade->step(0.0f));
    EXPECT_FLOAT_EQ(fade->progress(), 1.0f);
    fade->finish();
    stage::AutoreleasePool::shared().drain();
}

} // namespace
