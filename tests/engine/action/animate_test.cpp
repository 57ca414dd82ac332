/*
 * Runs picture-changing actions on a node that only records what it is shown, and checks the
 * timing frame by frame. The fixture builds three square textures with sides of 1, 2 and 3 pixels,
 * so a node's width tells which one is up. The tests add the node to the scene, start the action,
 * step frames and then compare the record with the expected order.
 */
#include "engine/action/animate.h"

#include "engine/action/repeat_forever.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

// Stands in for a sprite: records each picture it is given.
class PictureNode : public Node {
public:
    static PictureNode* create() {
        PictureNode* node = new PictureNode();
        node->autorelease();
        return node;
    }
    // A null texture is recorded too and leaves the node with an empty size.
    void setDisplayTexture(Texture* texture) override {
        shown.push_back(texture);
        setContentSize(texture ? texture->size() : Size());
    }
    // Plain pointers: the fixture's m_frames keeps the textures alive while a test compares them.
    std::vector<Texture*> shown;
};

class AnimateTest : public test::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (int i = 1; i <= 3; ++i)
            m_frames.emplace_back(
                Texture::create(i, i, std::vector<std::uint8_t>(static_cast<std::size_t>(i * i * 4))));
    }
    std::vector<Texture*> frameList() const {
        std::vector<Texture*> list;
        for (const RefPtr<Texture>& t : m_frames)
            list.push_back(t.get());
        return list;
    }
    Texture* frame(int i) const { return m_frames[static_cast<std::size_t>(i)].get(); }

private:
    std::vector<RefPtr<Texture>> m_frames;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    PictureNode* node = PictureNode::create();
    scene()->addChild(node);
    // Three pictures at 0.2 s, played twice: 6 x 0.2 = 1.2 s, or 72 frames.
    Animate* animate = Animate::create(frameList(), 0.2f, 2);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.2f);
    node->runAction(animate);
    std::vector<int> perFrame;
    for (int f = 0; f < 80; ++f) {
        frames(1);
        // Width 1 to 3 becomes picture 0 to 2; -1 marks a frame before anything was shown.
        perFrame.push_back(node->shown.empty() ? -1 : static_cast<int>(node->getContentSize().width) - 1);
    }
    // 0.2 s = 12 frames per picture; the change lands in the frame that crosses each boundary.
    for (int f = 0; f < 71; ++f)
        EXPECT_EQ(perFrame[static_cast<std::size_t>(f)], ((f + 1) / 12) % 3) << "frame " << f + 1;
    // The loop above stops short of frame 72, where its formula would wrap to picture 0 while the
    // action ends on picture 2.
    EXPECT_EQ(perFrame[79], 2) << "stays on its last picture";
    EXPECT_EQ(node->shown.size(), 6u) << "each picture is handed over once per showing";
    EXPECT_EQ(node->shown.back(), frame(2));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsForeverWhenRepeated) {
    PictureNode* node = PictureNode::create();
    scene()->addChild(node);
    node->runAction(RepeatForever::create(Animate::create({frame(0), frame(1)}, 0.2f)));
    // 60 frames are 1 s: one picture at the start, then a change at frames 12, 24, 36, 48 and 60.
    frames(12 * 5);
    std::vector<Texture*> expected{frame(0), frame(1), frame(0), frame(1), frame(0), frame(1)};
    EXPECT_EQ(node->shown, expected);
}

TEST(AnimateCreate, NeedsFramesAndLoops) {
    EXPECT_EQ(Animate::create({}, 0.2f), nullptr);
    RefPtr<Texture> t = Texture::create(1, 1, std::vector<std::uint8_t>(4));
    EXPECT_EQ(Animate::create({t.get()}, 0.2f, 0), nullptr);
}

} // namespace
} // namespace stage
