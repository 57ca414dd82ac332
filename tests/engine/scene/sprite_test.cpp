/*
 * Checks how a sprite takes its size, texture coordinates and colour from pictures, using real PNG
 * files in a temporary folder. The fixture points the shared file lookup at that folder and
 * empties the shared texture cache and event log, so each test starts from its own files and
 * counts. Quads are captured by passing a QuadRecorder to draw() together with the sprite's
 * node-to-world transform, then compared corner by corner. The tests hold plain pointers and
 * delete nothing; TearDown drains the shared autorelease pool.
 */
#include "engine/scene/sprite.h"

#include "engine/base/event_log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/png_fixture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/quad_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using stage::Rect;
using stage::Size;
using stage::Sprite;
using stage::Vec2;
using stage::test::QuadRecorder;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time from sharing, and removing,
        // one folder.
        m_folder = fs::temp_directory_path() / ("sprite_test-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        // One pixel differs, so this picture keeps its texture when drawn. The tests of texture
        // coordinates need that, since a picture of a single colour, like Ball.png below, draws
        // with a null texture.
        png_fixture::writeFile((m_folder / "main_ch 1.png").string(),
                               png_fixture::solidRgbaButOne(40, 30, 255, 0, 0, 255));
        png_fixture::writeFile((m_folder / "Ball.png").string(),
                               png_fixture::solidRgba(12, 64, 0, 0, 255, 255));
        // Read before the folder is replaced, because TearDown has to put the old value back for
        // later tests in the same process.
        m_savedFolder = stage::FileUtils::shared().assetFolder();
        stage::FileUtils::shared().setAssetFolder(m_folder.string());
        stage::TextureCache::shared().clear();
        stage::EventLog::shared().reset();
    }
    void TearDown() override {
        stage::TextureCache::shared().clear();
        stage::FileUtils::shared().setAssetFolder(m_savedFolder);
        stage::AutoreleasePool::shared().drain();
        fs::remove_all(m_folder);
    }

    // Draws the sprite alone and returns its single quad. The count is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value, so an empty recording must yield a
    // blank quad instead of being indexed.
    static QuadRecorder::Quad drawn(Sprite* sprite) {
        QuadRecorder recorder;
        sprite->draw(recorder, sprite->nodeToWorldTransform());
        EXPECT_EQ(recorder.quads.size(), 1u);
        return recorder.quads.empty() ? QuadRecorder::Quad{} : recorder.quads[0];
    }

    fs::path m_folder;
    std::string m_savedFolder;
};

TEST_F(SpriteTest, TakesItsSizeFromThePictureAndIsCentred) {
    Sprite* sprite = Sprite::create("main_ch 1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getImageName(), "main_ch 1.png");
    sprite->setPosition(100, 200);
    // Half the size lies on each side of the position: 100 - 40 / 2 = 80 and 200 - 30 / 2 = 185.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(80, 185, 40, 30));
    EXPECT_EQ(sprite->className(), "Sprite");
}

TEST_F(SpriteTest, ChangingThePictureChangesTheSize) {
    Sprite* sprite = Sprite::create("main_ch 1.png");
    sprite->setTexture("Ball.png");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 64));
    EXPECT_EQ(sprite->getImageName(), "Ball.png");

    stage::Texture* made = stage::Texture::create(5, 7, std::vector<std::uint8_t>(5 * 7 * 4, 255));
    sprite->setDisplayTexture(made); // as a frame animation does
    EXPECT_EQ(sprite->getContentSize(), Size(5, 7));
    EXPECT_EQ(sprite->getTexture(), made);
    // A texture handed over directly comes with no file name, so the earlier "Ball.png" must not
    // linger.
    EXPECT_TRUE(sprite->getImageName().empty());

    // A failed load replaces the old picture instead of leaving the 5 x 7 one in place.
    sprite->setTexture("nothing.png");
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTexture(), nullptr);

    Sprite* fromTexture = Sprite::createWithTexture(made);
    EXPECT_EQ(fromTexture->getContentSize(), Size(5, 7));
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneEvent) {
    Sprite* first = Sprite::create("Img_Hint_9.png");
    Sprite* second = Sprite::create("Img_Hint_9.png");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getContentSize(), Size(0, 0));
    EXPECT_EQ(first->getImageName(), "Img_Hint_9.png");
    first->setPosition(50, 50);
    EXPECT_EQ(first->getBoundingBox(), Rect(50, 50, 0, 0));
    // Two sprites asked for the same absent file, yet the miss is logged once.
    EXPECT_EQ(stage::EventLog::shared().count("missing-file"), 1u);
    EXPECT_TRUE(stage::EventLog::shared().find("missing-file", {"Img_Hint_9.png"}));
    QuadRecorder recorder;
    second->draw(recorder, second->nodeToWorldTransform());
    Sprite::create()->draw(recorder, {});
    EXPECT_TRUE(recorder.quads.empty());
}

TEST_F(SpriteTest, DrawsOneQuadInItsOwnColourAndOpacity) {
    Sprite* sprite = Sprite::create("main_ch 1.png");
    sprite->setPosition(100, 200);
    sprite->setColor({200, 100, 50});
    sprite->setOpacity(128);
    auto quad = drawn(sprite);
    EXPECT_EQ(quad.texture, sprite->getTexture());
    EXPECT_EQ(quad.blend, stage::BlendFunc::premultiplied());
    // bottom-left, bottom-right, top-left, top-right
    EXPECT_EQ(quad.corners[0].position, Vec2(80, 185));
    // The opposite corner is the position plus half the size: 100 + 20 and 200 + 15.
    EXPECT_EQ(quad.corners[3].position, Vec2(120, 215));
    EXPECT_EQ(quad.corners[0].u, 0.0f);
    // v grows downwards, so the bottom corners have 1 and the top ones 0.
    EXPECT_EQ(quad.corners[0].v, 1.0f);
    EXPECT_EQ(quad.corners[3].u, 1.0f);
    EXPECT_EQ(quad.corners[3].v, 0.0f);
    // Colours are premultiplied by opacity: 200 x 128 / 255 is about 100, 100 gives 50 and 50
    // gives 25.
    EXPECT_EQ(quad.corners[1].color, stage::Color4B(100, 50, 25, 128));

    // A child keeps its own full colour.
    Sprite* child = Sprite::create("main_ch 1.png");
    sprite->addChild(child);
    EXPECT_EQ(drawn(child).corners[0].color, stage::Color4B(255, 255, 255, 255));

    sprite->setBlendFunc(stage::BlendFunc::additive());
    // The sprite has a child by now, and drawn() still expects one quad: draw() covers the sprite
    // itself, not its children.
    EXPECT_EQ(drawn(sprite).blend, stage::BlendFunc::additive());
}

TEST_F(SpriteTest, APictureOfOneColourDrawsAsThatColourSamplingNothing) {
    png_fixture::writeFile((m_folder / "sheet.png").string(), png_fixture::solidRgba(16, 8, 0, 0, 255, 128));
    png_fixture::writeFile((m_folder / "clear.png").string(), png_fixture::solidRgba(8, 8, 0, 0, 0, 0));
    Sprite* ball = Sprite::create("Ball.png");
    auto quad = drawn(ball);
    EXPECT_EQ(quad.texture, nullptr);
    EXPECT_EQ(quad.corners[0].color, stage::Color4B(0, 0, 255, 255));
    EXPECT_EQ(quad.corners[3].position - quad.corners[0].position, Vec2(12, 64));
    // Tinted and faded as its texel would be: (255 x 200 / 255) x 128 / 255, premultiplied.
    ball->setColor({255, 255, 200});
    ball->setOpacity(128);
    EXPECT_EQ(drawn(ball).corners[2].color, stage::Color4B(0, 0, 100, 128));

    // A see-through sheet (premultiplied 0, 0, 128, 128), and the same sheet over itself in one draw.
    Sprite* sheet = Sprite::create("sheet.png");
    EXPECT_EQ(drawn(sheet).corners[1].color, stage::Color4B(0, 0, 128, 128));
    QuadRecorder twice;
    sheet->drawTwice(twice, sheet->nodeToWorldTransform());
    ASSERT_EQ(twice.quads.size(), 1u);
    EXPECT_EQ(twice.quads[0].texture, nullptr);
    // The second layer adds to what shows through the first: 128 + 128 x (1 - 128 / 255) is about
    // 192, for blue and alpha alike.
    EXPECT_EQ(twice.quads[0].corners[0].color, stage::Color4B(0, 0, 192, 192));

    // Wholly transparent: nothing to draw, as its trimmed texels would say.
    QuadRecorder none;
    Sprite* clear = Sprite::create("clear.png");
    // Calls draw() directly because drawn() would fail on a recording without a quad.
    clear->draw(none, clear->nodeToWorldTransform());
    EXPECT_TRUE(none.quads.empty());
}

TEST_F(SpriteTest, FlipsAndNegativeScaleMirror) {
    Sprite* sprite = Sprite::create("main_ch 1.png");
    sprite->setFlippedX(true);
    auto flipped = drawn(sprite);
    // A flip swaps the texture coordinates and leaves the corners where they were.
    EXPECT_EQ(flipped.corners[0].u, 1.0f);
    EXPECT_EQ(flipped.corners[1].u, 0.0f);
    EXPECT_EQ(flipped.corners[0].position, Vec2(-20, -15)); // the box stays put

    sprite->setFlippedX(false);
    sprite->setFlippedY(true);
    EXPECT_EQ(drawn(sprite).corners[0].v, 0.0f);

    sprite->setFlippedY(false);
    sprite->setScaleX(-1.0f);
    auto mirrored = drawn(sprite);
    // A negative scale moves the corners themselves: the left one at -20 lands on 20, so left and
    // right trade places.
    EXPECT_EQ(mirrored.corners[0].position, Vec2(20, -15));
    EXPECT_EQ(mirrored.corners[1].position, Vec2(-20, -15));
}

TEST_F(SpriteTest, TextureRectShowsPartOfThePicture) {
    Sprite* sprite = Sprite::create("main_ch 1.png");
    sprite->setTextureRect(Rect(10, 6, 20, 12));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 12));
    auto quad = drawn(sprite);
    // The rect is measured from the picture's top left: u runs from 10 / 40 to 30 / 40, and v from
    // 6 / 30 at the top to 18 / 30 at the bottom.
    EXPECT_FLOAT_EQ(quad.corners[0].u, 0.25f);
    EXPECT_FLOAT_EQ(quad.corners[0].v, 0.6f);
    EXPECT_FLOAT_EQ(quad.corners[3].u, 0.75f);
    EXPECT_FLOAT_EQ(quad.corners[3].v, 0.2f);

    Sprite* part = Sprite::createWithTexture(sprite->getTexture(), Rect(0, 0, 8, 30));
    EXPECT_EQ(part->getContentSize(), Size(8, 30));

    // Without a picture, a rect is a solid quad.
    Sprite* block = Sprite::create();
    block->setTextureRect(Rect(0, 0, 768, 1024));
    block->setColor({0, 0, 0});
    auto solid = drawn(block);
    EXPECT_EQ(solid.texture, nullptr);
    // Centred on the origin, so the top right corner is half of 768 x 1024.
    EXPECT_EQ(solid.corners[3].position, Vec2(384, 512));
    EXPECT_EQ(solid.corners[0].color, stage::Color4B(0, 0, 0, 255));
}

} // namespace
