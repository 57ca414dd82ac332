/*
 * Plays the dress-up scene on a headless loop and checks its timing, touch locks and state after
 * simulated taps and drags. A typical test builds the scene with startDressup, waits 2 s for the
 * category buttons to finish popping in, then taps a category to bring the sub-panel down and a
 * thumbnail to apply a choice. Checks often sit just before and just after a deadline, so the
 * waits add up and can't be changed one at a time. The last test runs the scene without any
 * pictures.
 */
#include "salon/Dressup_Boy.h"

#include "game/salon/dressup_fixture.h"

#include "salon/salon_photo.h"
#include "screens/settingpenal.h"

#include "engine/platform/view.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using game::test::DressupTest;
using stage::Vec2;

// Both positions are in the parent's units, not screen pixels. The sub-panel is parked 1200 up and
// is fully open at (0, 0).
const Vec2 kBrushRest(624, 442);
const Vec2 kSubPanelUp(0, 1200);

TEST_F(DressupTest, CategoryButtonsPopInOneAfterAnotherWithColourDimmed) {
    startDressup();
    ASSERT_NE(settting, nullptr);
    EXPECT_EQ(settting->getParent(), dressup);
    EXPECT_EQ(settting->getLocalZOrder(), 50);
    // From the build on: each button is still flat just before its start and full 0.2 s after it.
    const float starts[] = {0.1f, 0.6f, 1.1f, 1.6f};
    // The scene build counts as frame 1. runTo takes frame numbers from there and runs the
    // difference, so its targets must keep rising: runTo(5) first runs 4 frames.
    int frame = 1;
    auto runTo = [&](int target) {
        loop->frames(target - frame);
        frame = target;
    };
    for (int j = 0; j < kDressupCategoryCount; ++j) {
        SCOPED_TRACE(j);
        // At 60 frames a second a start of 0.1 s is frame 6 and 1.6 s is frame 96.
        const int start = static_cast<int>(std::lround(starts[j] * 60.0f));
        runTo(start - 1);
        EXPECT_EQ(buttons[static_cast<std::size_t>(j)]->getScaleX(), 0.0f);
        if (j + 1 < kDressupCategoryCount) {
            EXPECT_EQ(buttons[static_cast<std::size_t>(j + 1)]->getScaleX(), 0.0f);
        }
        // Six frames are 0.1 s, halfway through the 0.2 s pop. The check at 13 frames comes one
        // frame after the 12 that the pop takes.
        runTo(start + 6);
        EXPECT_GT(buttons[static_cast<std::size_t>(j)]->getScaleX(), 0.3f);
        runTo(start + 13);
        EXPECT_FLOAT_EQ(buttons[static_cast<std::size_t>(j)]->getScaleX(), 1.0f);
    }
    EXPECT_EQ(buttons[kColourCategory]->getOpacity(), 150);
    for (int j : {kBeardCategory, kCapCategory, kGogglesCategory})
        EXPECT_EQ(buttons[static_cast<std::size_t>(j)]->getOpacity(), 255);
    // The man is undressed, the brush off screen, the sub-panel up.
    for (stage::Sprite* s : {beard, colour, cap, goggles})
        EXPECT_FALSE(s->isVisible());
    // The beard starts at opacity 254 and has 255 once one has been chosen, so the two values tell
    // an untouched beard from a worn one though they look alike.
    EXPECT_EQ(beard->getOpacity(), 254);
    EXPECT_GT(brush->getBoundingBox().minX(), 768.0f);
    EXPECT_EQ(thumbs->getPosition(), kSubPanelUp);
    EXPECT_FLOAT_EQ(dressup->getScaleY(), 0.8f);
}

TEST_F(DressupTest, TheManBlinksForATenthOfASecondEveryFewSecondsAlike) {
    startDressup();
    stage::Sprite* lash = sprite(dressup, "Ch_eyelash.png");
    stage::Sprite* blink = sprite(dressup, "Ch_eyeblink.png");
    std::vector<int> closings;
    int closedFrames = 0;
    // 25 s is 1500 frames. The longest period accepted below is 607 frames, so two closings fit
    // even if the first comes a whole period after the start.
    for (int frame = 1; frame <= 25 * 60; ++frame) {
        const bool wasClosed = blink->isVisible();
        loop->frames(1);
        // The open lashes and the closed eye swap places: exactly one of them shows after any
        // frame.
        EXPECT_NE(blink->isVisible(), lash->isVisible());
        closedFrames += blink->isVisible() ? 1 : 0;
        if (blink->isVisible() && !wasClosed)
            closings.push_back(frame);
    }
    ASSERT_GE(closings.size(), 2u);
    const int period = closings[1] - closings[0];
    // One period is a wait of 6 to 10 s plus 6 closed frames, with one frame of slack: 360 + 6 - 1
    // = 365 up to 600 + 6 + 1 = 607.
    EXPECT_GE(period, 6 * 60 + 5);
    EXPECT_LE(period, 10 * 60 + 7);
    // The wait may differ from one visit to another but must not change between blinks of the same
    // visit.
    for (std::size_t i = 1; i < closings.size(); ++i)
        EXPECT_EQ(closings[i] - closings[i - 1], period);
    EXPECT_NEAR(closedFrames, 6 * static_cast<int>(closings.size()), 1);
}

TEST_F(DressupTest, ColourBeforeABeardOnlySoundsTheTap) {
    startDressup();
    loop->wait(2.0);
    events().mark();
    tapOn(buttons[kColourCategory]);
    loop->wait(2.5);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    EXPECT_FALSE(busy());
    EXPECT_EQ(thumbs->getPosition(), kSubPanelUp);
    // The tap must leave the sub-panel shut and its pictures alone; the thumbnails still show the
    // beards they were built with.
    EXPECT_NE(thumbs->getTag(), kThumbLayerOpen);
    EXPECT_EQ(buttons[kColourCategory]->getScaleX(), 1.0f);
    EXPECT_EQ(thumb(0)->getImageName(), "Img_Beard_thumb_1.png");
}

TEST_F(DressupTest, SubPanelOpensDimmedIgnoresCategoriesAndTheBeardIsShownTwoSecondsAfterItsThumbnail) {
    startDressup();
    loop->wait(2.0);
    tapOn(buttons[kCapCategory]);
    // 0.45 s falls just short of the 0.5 s delay before the sub-panel opens, and the next 0.1 s
    // passes it.
    loop->wait(0.45);
    EXPECT_NE(thumbs->getTag(), kThumbLayerOpen);
    EXPECT_EQ(overlay->getScaleX(), 0.0f);
    loop->wait(0.1);
    // 0.5 s after the tap the dimming comes on at once, and the thumbnails start to slide.
    EXPECT_EQ(thumbs->getTag(), kThumbLayerOpen);
    EXPECT_EQ(overlay->getScaleX(), 1.0f);
    EXPECT_EQ(thumb(3)->getImageName(), "Img_Cap_thumb_4.png");
    loop->wait(1.5);
    EXPECT_EQ(thumbs->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(busy());

    // While it is open, the category buttons are dead: not even the tap sound.
    events().mark();
    tapOn(buttons[kBeardCategory]);
    loop->wait(0.6);
    EXPECT_TRUE(soundsSinceMark().empty());
    EXPECT_EQ(thumb(3)->getImageName(), "Img_Cap_thumb_4.png");

    // A cap thumbnail while the cap category is open; the beard comes from the beard category.
    tapOn(buttons[kBeardCategory]);
    loop->frames(1);
    tapOn(thumb(3));
    // The beard button was tapped again after the mark, so a single sound proves that the
    // thumbnail was heard and the covered button was not.
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    // 1.9 s and then 0.15 s bracket the 2 s between the tap and the change. The sub-panel stays
    // open until the cap appears.
    loop->wait(1.9);
    EXPECT_FALSE(cap->isVisible());
    EXPECT_EQ(thumbs->getTag(), kThumbLayerOpen);
    loop->wait(0.15);
    EXPECT_TRUE(cap->isVisible());
    EXPECT_EQ(cap->getImageName(), "Img_cap_used_4.png");
    EXPECT_EQ(cap->getPosition(), Vec2(422, 780));
    EXPECT_EQ(thumbs->getTag(), kThumbLayerClosed);
    EXPECT_EQ(thumbs->getPosition(), kSubPanelUp);
    EXPECT_EQ(overlay->getScaleX(), 0.0f);

    tapOn(buttons[kBeardCategory]);
    loop->wait(2.1);
    // The thumbnail sprites are shared by the categories and get new pictures on opening. Indexes
    // count from 0 and picture names from 1, so thumb(5) shows number 6.
    EXPECT_EQ(thumb(5)->getImageName(), "Img_Beard_thumb_6.png");
    tapOn(thumb(1));
    loop->wait(1.9);
    EXPECT_FALSE(beard->isVisible());
    loop->wait(0.15);
    EXPECT_TRUE(beard->isVisible());
    EXPECT_EQ(beard->getImageName(), "Img_beard_used_2.png");
    EXPECT_EQ(beard->getOpacity(), 255);
    EXPECT_EQ(buttons[kColourCategory]->getOpacity(), 255);
}

// A phone's browser bars come and go: the visible area grows while the sub-panel is down or parked.
TEST_F(DressupTest, TheDimmingAndTheParkedSubPanelFollowAWindowThatGrows) {
    startDressup();
    director().setView(std::make_unique<stage::View>("Quillmere", stage::Size(390, 844)));
    director().view()->setFit(stage::View::Fit::Extend);
    // A bounding box is in the parent's units, and the layer is squeezed to 0.8 in height, so the
    // corners go through the parent's transform before being compared with the visible area.
    const auto sceneBox = [](const stage::Node* node) {
        const stage::Rect box = node->getBoundingBox();
        const stage::AffineTransform t = node->getParent()->nodeToWorldTransform();
        const Vec2 a = t.apply({box.minX(), box.minY()});
        const Vec2 b = t.apply({box.maxX(), box.maxY()});
        return stage::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    // Worked out again on each call, because the window changes size between the checks.
    const auto visibleTop = [this] { return director().visibleOrigin().y + director().visibleSize().height; };
    const stage::Sprite* panel = sprite(dressup, "Sub_pannel.png");

    // Starts with a short window, so that the later sizes of 844 and 1000 uncover area that was
    // not visible when the sub-panel opened or was parked.
    director().setFrameSize({390, 700});
    loop->wait(2.0);
    tapOn(buttons[kBeardCategory]);
    loop->wait(2.1);
    ASSERT_EQ(thumbs->getTag(), kThumbLayerOpen);
    director().setFrameSize({390, 844});
    loop->frames(1);
    const stage::Rect dimmed = sceneBox(overlay);
    EXPECT_LE(dimmed.minY(), director().visibleOrigin().y + 0.01f);
    EXPECT_GE(dimmed.maxY(), visibleTop() - 0.01f);

    tapOn(thumb(1));
    loop->wait(2.1);
    ASSERT_EQ(thumbs->getTag(), kThumbLayerClosed);
    // Parked means that the panel's lower edge is at or above the top of the visible area;
    // otherwise a strip of it would show.
    EXPECT_GE(sceneBox(panel).minY(), visibleTop());
    director().setFrameSize({390, 1000});
    loop->frames(1);
    EXPECT_GE(sceneBox(panel).minY(), visibleTop());
    // Back to the first window: the panel still comes down to where it belongs.
    director().setFrameSize({390, 700});
    tapOn(buttons[kCapCategory]);
    loop->wait(2.1);
    EXPECT_EQ(thumbs->getPosition(), Vec2(0, 0));
}

TEST_F(DressupTest, ASecondCapDropsInFromAboveAndLocksTouchesForASecond) {
    startDressup();
    loop->wait(2.0);
    choose(kCapCategory, 0);
    ASSERT_TRUE(cap->isVisible());
    // The resting place of the first cap, used both to find the copy left behind and to check
    // where the new cap lands.
    const Vec2 worn = cap->getPosition();

    tapOn(buttons[kCapCategory]);
    loop->wait(2.1);
    tapOn(thumb(2));
    loop->wait(2.0);
    loop->frames(1);
    // The swap has begun: the new cap slides from (401, 1128), the old one is a copy left in place.
    EXPECT_EQ(cap->getImageName(), "Img_cap_used_3.png");
    // The cap rests at y 780, so a value above 1000 shows that the slide from 1128 has only begun.
    EXPECT_GT(cap->getPosition().y, 1000.0f);
    EXPECT_TRUE(busy());
    stage::Sprite* old = nullptr;
    for (const auto& child : dressup->getChildren())
        if (auto* s = dynamic_cast<stage::Sprite*>(child.get()); s && s != cap && s->getPosition() == worn)
            old = s;
    ASSERT_NE(old, nullptr);
    // The cap sprite already carries the new picture, so the old one must be on a separate sprite,
    // or the man would be bareheaded during the slide.
    EXPECT_EQ(old->getTexture(), stage::TextureCache::shared().texture("Img_cap_used_1.png"));

    // Locked for 1 s: a category tap at 0.9 s is not heard, one after 1 s opens the sub-panel.
    loop->wait(0.85);
    EXPECT_TRUE(busy());
    events().mark();
    tapOn(buttons[kGogglesCategory]);
    // Takes the time past the 1 s lock. The earlier tap must be dropped, not kept and played once
    // the lock ends.
    loop->wait(0.2);
    EXPECT_TRUE(soundsSinceMark().empty());
    EXPECT_EQ(cap->getPosition(), worn);
    tapOn(buttons[kGogglesCategory]);
    // Longer than the 0.5 s opening delay, so the tag has changed by now though the panel is still
    // sliding.
    loop->wait(0.6);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    EXPECT_EQ(thumbs->getTag(), kThumbLayerOpen);
    EXPECT_EQ(thumb(0)->getImageName(), "Img_Goggles_thumb_1.png");
}

TEST_F(DressupTest, ColourOfBeardThreeShowsItsThumbnailEverywhereAndPreparesTheColourPicked) {
    startDressup();
    loop->wait(2.0);
    choose(kBeardCategory, 2);
    ASSERT_EQ(beard->getImageName(), "Img_beard_used_3.png");

    tapOn(buttons[kColourCategory]);
    loop->wait(2.1);
    for (int k = 0; k < kThumbCount; ++k)
        EXPECT_EQ(thumb(k)->getImageName(), "Img_Beard_thumb_3.png") << k;
    tapOn(thumb(4));
    loop->wait(2.0);
    loop->frames(2);
    // The coloured beard waits under the canvas, which shows the plain one.
    EXPECT_TRUE(colour->isVisible());
    // The name joins the worn beard and the colour picked, both counted from 1: beard index 2 and
    // thumbnail index 4 give 3_5.
    EXPECT_EQ(colour->getImageName(), "Img_color_beard_3_5.png");
    EXPECT_FALSE(beard->isVisible());
    EXPECT_FLOAT_EQ(dressup->getScaleY(), 0.8f);
    EXPECT_TRUE(busy());
    // Touches stay locked for up to another 0.5 s; when the lock ends the brush must already be at
    // rest, ready to be picked up.
    loop->wait(0.5);
    EXPECT_FALSE(busy());
    EXPECT_EQ(brush->getPosition(), kBrushRest);
}

TEST_F(DressupTest, TheBrushIsPickedUpByATouchOnItFollowsTheDragAndJumpsBackOnRelease) {
    startDressup();
    loop->wait(2.0);
    choose(kBeardCategory, 0);
    choose(kColourCategory, 1);
    loop->wait(0.5);
    ASSERT_EQ(brush->getPosition(), kBrushRest);

    // A drag that does not start on the brush leaves it at rest.
    drag({{300, 600}, {320, 600}, {340, 600}});
    EXPECT_EQ(brush->getPosition(), kBrushRest);
    EXPECT_NE(brush->getTag(), 10);

    events().mark();
    loop->touchDown(onScreen(brush));
    loop->frames(1);
    // Tag 10 marks the brush as picked up. It gets the tag from a touch that starts on it, so the
    // drag before this one left it unset.
    EXPECT_EQ(brush->getTag(), 10);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    loop->touchMove(dressup->convertToWorldSpace({420, 400}));
    loop->frames(1);
    EXPECT_EQ(brush->getPosition(), Vec2(420, 400));
    loop->touchUp(dressup->convertToWorldSpace({420, 400}));
    loop->wait(0.55);
    EXPECT_EQ(brush->getPosition(), kBrushRest);

    // Picked up once, it follows every later drag from wherever it starts, even one cutting its jump.
    loop->touchDown(dressup->convertToWorldSpace({300, 450}));
    loop->frames(1);
    // A touch alone doesn't move the brush; it goes to the finger on the first move.
    EXPECT_EQ(brush->getPosition(), kBrushRest);
    loop->touchMove(dressup->convertToWorldSpace({310, 460}));
    loop->frames(1);
    EXPECT_EQ(brush->getPosition(), Vec2(310, 460));
    loop->touchUp(dressup->convertToWorldSpace({310, 460}));
    // 0.2 s is too short for the jump back to finish, so the next drag starts while the brush is
    // still moving.
    loop->wait(0.2);
    loop->touchDown(dressup->convertToWorldSpace({500, 450}));
    loop->frames(1);
    loop->touchMove(dressup->convertToWorldSpace({510, 470}));
    // Several frames pass after the move, so a jump that was still running would pull the brush
    // away from the finger and fail the check.
    loop->frames(3);
    EXPECT_EQ(brush->getPosition(), Vec2(510, 470));
    loop->touchUp(dressup->convertToWorldSpace({510, 470}));
    loop->wait(0.6);
    EXPECT_EQ(brush->getPosition(), kBrushRest);

    // Opening a category ends colour mode: the brush leaves, and drags no longer move it.
    tapOn(buttons[kGogglesCategory]);
    loop->wait(2.1);
    EXPECT_GT(brush->getBoundingBox().minX(), 768.0f);
    tapOn(thumb(0));
    loop->wait(2.1);
    EXPECT_TRUE(goggles->isVisible());
    // The position off screen is remembered so that the drag after it can be shown to have no
    // effect.
    const Vec2 away = brush->getPosition();
    drag({{300, 450}, {310, 460}});
    EXPECT_EQ(brush->getPosition(), away);
}

TEST_F(DressupTest, ANewBeardAfterColouringDropsTheColour) {
    startDressup();
    loop->wait(2.0);
    choose(kBeardCategory, 3);
    choose(kColourCategory, 6);
    loop->wait(0.5);
    ASSERT_TRUE(colour->isVisible());
    // Starts on the brush at rest, so this drag picks it up and paints before the beard is
    // changed.
    drag({{624, 442}, {500, 460}, {400, 460}});

    choose(kBeardCategory, 4);
    // Shown in place, not dropped in: the plain beard was hidden under the colour.
    EXPECT_TRUE(beard->isVisible());
    EXPECT_EQ(beard->getImageName(), "Img_beard_used_5.png");
    EXPECT_EQ(beard->getPosition(), Vec2(417, 449));
    EXPECT_FALSE(colour->isVisible());
    EXPECT_FALSE(busy());

    // A beard over a plain beard drops in from (401, 928) with the 1 s lock.
    tapOn(buttons[kBeardCategory]);
    loop->wait(2.1);
    tapOn(thumb(0));
    // About 0.05 s into the drop, the beard is still above y 850 on its way from 928 down to 449.
    loop->wait(2.05);
    EXPECT_EQ(beard->getImageName(), "Img_beard_used_1.png");
    EXPECT_GT(beard->getPosition().y, 850.0f);
    EXPECT_TRUE(busy());
    loop->wait(1.0);
    EXPECT_EQ(beard->getPosition(), Vec2(417, 449));
    EXPECT_FALSE(busy());
}

TEST_F(DressupTest, NothingChosenSurvivesAVisit) {
    startDressup();
    loop->wait(2.0);
    choose(kBeardCategory, 2);
    choose(kCapCategory, 1);
    choose(kGogglesCategory, 5);
    choose(kColourCategory, 3);
    // The settings panel's button leaves for the loading screen.
    tapOn(sprite(settting, "Menu.png"));
    loop->wait(1.1);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");

    // A second visit in the same run: a choice kept in a global would show up in the checks below.
    startDressup();
    for (stage::Sprite* s : {beard, colour, cap, goggles})
        EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(beard->getOpacity(), 254);
    EXPECT_EQ(buttons[kColourCategory]->getOpacity(), 150);
    EXPECT_EQ(cap->getImageName(), "Img_cap_used_1.png");
    EXPECT_EQ(thumb(0)->getImageName(), "Img_Beard_thumb_1.png");
    // 1424 is 624 + 800: the brush starts 800 to the right of its resting place, beyond the 768
    // wide screen.
    EXPECT_EQ(brush->getPosition(), Vec2(1424, 442));
    EXPECT_NE(thumbs->getTag(), kThumbLayerClosed);
}

TEST_F(DressupTest, TheCameraIsPressedLikeTheButtonsFlashesAndSaysOnceWhatBecameOfThePhoto) {
    startDressup();
    loop->wait(2.0);
    stage::Sprite* camera = sprite(dressup, "Camera_btn.png");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getPosition(), SalonPhoto::kCameraAt);
    // Clear of the scene's own buttons, as they show on screen: the settings panel's and the strip's.
    auto screenBox = [](const stage::Node* node) {
        const stage::Size size = node->getContentSize();
        const stage::Vec2 a = node->convertToWorldSpace({0, 0});
        const stage::Vec2 b = node->convertToWorldSpace({size.width, size.height});
        return stage::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    std::vector<const stage::Node*> others = {sprite(settting, "Menu.png")};
    others.insert(others.end(), buttons.begin(), buttons.end());
    for (const stage::Node* other : others)
        EXPECT_FALSE(screenBox(camera).intersects(screenBox(other)));

    events().mark();
    tapOn(camera);
    loop->frames(1);
    EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"tap sound.mp3", "Camera Shutter.mp3"}));
    EXPECT_TRUE(busy()) << "pressed like the category buttons: the scene waits";
    EXPECT_GT(camera->getNumberOfRunningActions(), 0u) << "the jelly press";
    stage::Sprite* flash = sprite(dressup, "Photo_flash.png");
    ASSERT_NE(flash, nullptr);
    // The flash has to cover nearly the whole 768 width.
    EXPECT_GT(flash->getBoundingBox().size.width, 760.0f);
    EXPECT_GT(flash->getOpacity(), 200);
    // Tests draw no pixels: the photo cannot be taken, and the scene says so, once.
    EXPECT_EQ(events().count("photo"), 0u);
    stage::Label* message = label(dressup, "The photo could not be saved:\nnothing is drawn here");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    loop->wait(0.5);
    EXPECT_EQ(sprite(dressup, "Photo_flash.png"), nullptr) << "the flash is short";
    loop->wait(5.0);
    // The label is hidden rather than removed: the test still holds a plain pointer to it here, so
    // it must stay alive after it disappears.
    EXPECT_FALSE(message->isVisible());
    // Counts the photo log entries from the mark on, since the message must be reported once and
    // not again on later frames.
    std::size_t said = 0;
    for (std::size_t i = events().markIndex(); i < events().events().size(); ++i)
        said += events().events()[i].matches("log", {"photo"}) ? 1 : 0;
    EXPECT_EQ(said, 1u);

    // Under the open sub-panel the camera takes no taps.
    tapOn(buttons[kCapCategory]);
    loop->wait(2.1);
    // A new mark keeps the shutter sound of the first press out of the search below.
    events().mark();
    tapOn(camera);
    loop->frames(2);
    EXPECT_EQ(events().find("sound", {"Camera Shutter.mp3"}), nullptr);
}

TEST_F(DressupTest, BackKeyLeavesThroughTheSettingsPanel) {
    startDressup();
    loop->wait(2.0);
    choose(kCapCategory, 0);
    loop->backKey();
    loop->frames(1);
    expectFadeTo("LoadingScreen", 1.0f);
}

// No art at all: every picture is an empty node, and taps anywhere, drags and the back key still work.
using DressupWithoutArtTest = game::test::GameTest;

TEST_F(DressupWithoutArtTest, MissingPicturesGiveAnEmptySceneThatStillLeaves) {
    // Both globals are set before createScene, so the scene is built for the tall screen.
    isIphone5 = true;
    i5_Height = 120;
    director().runWithScene(Dressup_Boy::createScene());
    loop->frames(1);
    loop->wait(2.0);
    // Screen points where the controls would be. The squeeze maps layer y to 512 + 0.8 * (y -
    // 512), so the brush's resting height of 442 becomes 456.
    for (Vec2 at : {Vec2(122, 186), Vec2(273, 706), Vec2(624, 456), Vec2(384, 512)}) {
        loop->tap(at);
        // Longer than the 2 s a choice takes to apply, so the delayed steps of one tap run before
        // the next.
        loop->wait(2.2);
    }
    // The down, move and up come with no frame between them, so the scene must also cope with a
    // whole drag arriving at once.
    loop->touchDown({300, 400});
    loop->touchMove({350, 420});
    loop->touchUp({350, 420});
    loop->frames(2);
    loop->backKey();
    loop->frames(1);
    EXPECT_EQ(director().lastEnteredSceneName(), "LoadingScreen");
}

} // namespace
