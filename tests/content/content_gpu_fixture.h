#pragma once

// Draws the built assets through the engine into an offscreen frame of the whole design area,
// one pixel per design unit, and reads it back.

#include "engine/render/gpu_fixture.h"

#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace content_test {

// The engine's pixel fixture over the whole design area, with the build's assets as the content.
class ContentGpuTest : public stage::testing::GpuFrameTest<768, 1024> {
protected:
    void SetUp() override {
        GpuFrameTest::SetUp();
        if (!IsSkipped())
            stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    }

    // One frame of the tree over `clear`; its pixels are kept for pixel().
    void drawFrame(stage::Node* root, stage::Color4F clear = {0, 0, 0, 0}) {
        GpuFrameTest::drawFrame(root, {kWidth, kHeight}, clear);
    }

    // An opaque pixel of the colour `want`.
    static ::testing::AssertionResult near(stage::Color4B got, stage::Color3B want, int tolerance = 3) {
        if (got.a >= 250 && std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
            std::abs(got.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "got " << got << " want (" << int(want.r) << ", "
                                             << int(want.g) << ", " << int(want.b) << ")";
    }
};

} // namespace content_test
