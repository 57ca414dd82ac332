/*
 * Renders one outlined label on the GPU and sorts the lit pixels into text, outline and spill
 * outside the bounding box. The asset folder points at the system fonts for the length of a test
 * and is put back afterwards, because the file utilities are shared.
 */
#include "engine/scene/label.h"

#include "engine/platform/file_utils.h"
#include "engine/render/gpu_fixture.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using testing::GpuTest;

class LabelGpuTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        m_folder = FileUtils::shared().assetFolder();
        FileUtils::shared().setAssetFolder("/usr/share/fonts/truetype/dejavu");
    }
    void TearDown() override {
        FileUtils::shared().setAssetFolder(m_folder);
        GpuTest::TearDown();
    }

private:
    std::string m_folder;
};

TEST_F(LabelGpuTest, AnOutlinedLabelShowsTextAndOutlineInsideItsBoundingBox) {
    Node* root = Node::create();
    Label* label = Label::createWithTTF("Ab", "DejaVuSans.ttf", 40);
    // A missing font leaves the label with zero width, so this stops the test with a hint before
    // any pixels are counted.
    ASSERT_GT(label->getContentSize().width, 0.0f) << "needs fonts-dejavu-core";
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({255, 0, 0, 255}, 3);
    label->setPosition(64, 64);
    root->addChild(label);
    drawFrame(root);

    const Rect box = label->getBoundingBox();
    int text = 0, outline = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color4B c = pixel(x, y);
            // White text and red outline both have red, so a pixel without any is background.
            if (c.r == 0)
                continue;
            // Tests the pixel's centre, hence the half unit. Inside the box, green separates white
            // text from red outline; blends from 40 to 200 count as neither.
            if (!box.contains({x + 0.5f, y + 0.5f}))
                ++outside;
            else if (c.g > 200)
                ++text;
            else if (c.g < 40)
                ++outline;
        }
    EXPECT_GT(text, 100);
    EXPECT_GT(outline, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace stage
