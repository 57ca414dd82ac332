/*
 * Covers how a label measures itself, when it redraws its text into a texture and what it does
 * without a font. Setters update the size at once, but the texture is made on the next draw, so
 * the tests draw before they read the raster count. Drawing goes to a recorder that keeps the
 * quads, and no GPU is involved.
 */
#include "engine/scene/label.h"

#include "engine/base/event_log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/scene/quad_recorder.h"

#include <gtest/gtest.h>

namespace {

using stage::Color4B;
using stage::Font;
using stage::Label;
using stage::Size;
using stage::Vec2;
using stage::test::QuadRecorder;

constexpr char kFont[] = "DejaVuSans.ttf";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedFolder = stage::FileUtils::shared().assetFolder();
        stage::FileUtils::shared().setAssetFolder("/usr/share/fonts/truetype/dejavu");
        // The log is shared by the process, and the missing-font test counts events exactly, so
        // each test starts from an empty one.
        stage::EventLog::shared().reset();
        // A fatal failure here keeps the test body from running, so a machine without the font
        // gets one clear message.
        ASSERT_TRUE(Font::load(kFont, 48)) << "needs fonts-dejavu-core";
    }
    void TearDown() override {
        stage::FileUtils::shared().setAssetFolder(m_savedFolder);
        stage::AutoreleasePool::shared().drain();
    }

    // Has a side effect the tests rely on: drawing is what brings the label's texture up to date.
    static std::size_t drawCount(Label* label) {
        QuadRecorder recorder;
        label->draw(recorder, label->nodeToWorldTransform());
        return recorder.quads.size();
    }

    std::string m_savedFolder;
};

TEST_F(LabelTest, SizeComesFromTheFontsRealMetrics) {
    Label* label = Label::createWithTTF("Privacy Policy", kFont, 48);
    EXPECT_EQ(label->getContentSize(), Font::load(kFont, 48)->measure("Privacy Policy"));
    EXPECT_GT(label->getContentSize().width, 250.0f);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->className(), "Label");

    Size before = label->getContentSize();
    label->setString("Privacy Policy!");
    EXPECT_GT(label->getContentSize().width, before.width);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));

    // Created small, then set to its real size, as the countdown label is.
    Label* timer = Label::createWithTTF("00:00", kFont, 30);
    float small = timer->getContentSize().width;
    timer->setFontSize(50);
    // Glyph widths are not perfectly proportional between sizes, so the scaled width may differ by
    // up to 4 units.
    EXPECT_NEAR(timer->getContentSize().width, small * 50 / 30, 4.0f);

    Label* outlined = Label::createWithTTF("Easy", kFont, 48);
    Size plain = outlined->getContentSize();
    outlined->enableOutline(Color4B(55, 145, 207, 255), 3);
    // An outline of 3 adds 3 on each side, thus 6 to width and to height. A width of 0 below takes
    // the outline off again.
    EXPECT_EQ(outlined->getContentSize(), Size(plain.width + 6, plain.height + 6));
    outlined->enableOutline(Color4B(255, 255, 255, 255), 0);
    EXPECT_EQ(outlined->getContentSize(), plain);
}

TEST_F(LabelTest, DrawsTheTextAgainOnlyWhenItChanges) {
    Label* label = Label::createWithTTF("0", kFont, 80);
    EXPECT_EQ(drawCount(label), 1u);
    EXPECT_EQ(drawCount(label), 1u);
    EXPECT_EQ(label->getRasterCount(), 1u);

    // None of these calls makes the texture stale: the string and text colour do not change, while
    // position and node colour are applied when the quad is drawn.
    label->setString("0");
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setPosition(10, 10);
    label->setColor({0, 0, 0});
    drawCount(label);
    EXPECT_EQ(label->getRasterCount(), 1u);

    // Two changes before one draw cost a single raster, taking the count from 1 to 2 and not to 3.
    label->setString("1");
    label->setString("2");
    drawCount(label);
    EXPECT_EQ(label->getRasterCount(), 2u);

    label->setTextColor(Color4B(255, 127, 0, 255));
    drawCount(label);
    EXPECT_EQ(label->getRasterCount(), 3u);
    label->enableOutline(Color4B(0, 0, 255, 255), 3);
    drawCount(label);
    EXPECT_EQ(label->getRasterCount(), 4u);
    // The texture includes the outline's margin, so it matches the content size and is drawn
    // unscaled.
    EXPECT_EQ(label->getTexture()->size(), label->getContentSize());
}

TEST_F(LabelTest, DrawsOneQuadTintedByTheNode) {
    Label* label = Label::createWithTTF("Hard", kFont, 48);
    label->setPosition(384, 512);
    label->setColor({0, 0, 0});
    label->setOpacity(150);
    QuadRecorder recorder;
    label->draw(recorder, label->nodeToWorldTransform());
    ASSERT_EQ(recorder.quads.size(), 1u);
    const auto& quad = recorder.quads[0];
    EXPECT_EQ(quad.texture, label->getTexture());
    Size size = label->getContentSize();
    // The anchor is the centre, so the first corner lies half the label's size to the left of and
    // below the position.
    EXPECT_EQ(quad.corners[0].position, Vec2(384 - size.width / 2, 512 - size.height / 2));
    EXPECT_EQ(quad.corners[0].color, Color4B(0, 0, 0, 150));
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndOneEvent) {
    Label* first = Label::createWithTTF("1", "Marker Felt.ttf", 48);
    Label* second = Label::createWithTTF("2", "Marker Felt.ttf", 25);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getContentSize(), Size(0, 0));
    EXPECT_EQ(first->getString(), "1");
    EXPECT_EQ(drawCount(second), 0u);
    // The labels ask for different sizes, yet the missing file is reported once.
    EXPECT_EQ(stage::EventLog::shared().count("missing-file"), 1u);
    EXPECT_TRUE(stage::EventLog::shared().find("missing-file", {"Marker Felt.ttf"}));

    // The same label with a font that exists works.
    first->setFontFile(kFont);
    EXPECT_GT(first->getContentSize().width, 0.0f);
}

} // namespace
