/*
 * Builds small scene trees and compares the JSON text that dumpTree makes of them. The first test
 * fixes the whole output for nested, scaled and hidden nodes, and the second a field that must be
 * absent.
 */
#include "scenario/tree_dump.h"

#include "engine/support/stage_fixture.h"

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

class TreeDumpTest : public stage::test::StageTest {
protected:
    void TearDown() override {
        // The cache is shared between tests, so it is emptied here; the base TearDown is
        // overridden and has to be called by hand.
        TextureCache::shared().clear();
        StageTest::TearDown();
    }
};

TEST_F(TreeDumpTest, EveryNodeWithItsFieldsAndItsBoxOnScreen) {
    stage::test::addPicture("ball.png", 40, 20);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // Squeezed about its centre: the boxes below are where things are on screen.
    layer->setScale(1.0f, 0.5f);
    scene->addChild(layer);
    Sprite* ball = Sprite::create("ball.png");
    // The layer maps y to 256 + y / 2, so the centre lands at (100, 356). The 40 x 20 picture
    // doubled and then halved in height is 80 x 20, which gives the box [60,346,80,20].
    ball->setPosition(100, 200);
    ball->setScale(2.0f);
    ball->setOpacity(128);
    ball->setColor({10, 20, 30});
    ball->setTag(7);
    layer->addChild(ball, 3);
    // Counts as one action, wrapper and inner together; the dumped rotation is still 0.
    ball->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    Label* text = Label::createWithTTF("Hi", "no such font.ttf", 20.0f);
    text->setVisible(false);
    text->setRotation(45.0f);
    // Added last but dumped first, because children are listed by z; being hidden does not leave
    // it out.
    layer->addChild(text, -1);
    // A child does not widen its parent's box.
    Node* inner = Node::create();
    // Measured from the ball's lower left corner and doubled by its scale: (70, 190) in the layer,
    // (70, 351) on screen.
    inner->setPosition(5, 5);
    ball->addChild(inner);
    director().runWithScene(scene);

    // Compares the exact text, so field order and number format matter too.
    EXPECT_EQ(
        scenario::dumpTree(*scene),
        "{\"class\":\"Scene\",\"position\":[0,0],\"anchor\":[0.5,0.5],\"scale\":[1,1],\"rotation\":0,"
        "\"opacity\":255,\"color\":[255,255,255],\"visible\":true,\"tag\":-1,\"z\":0,"
        "\"box\":[0,0,768,1024],\"actions\":0,\"children\":["
        "{\"class\":\"Layer\",\"position\":[0,0],\"anchor\":[0.5,0.5],\"scale\":[1,0.5],\"rotation\":0,"
        "\"opacity\":255,\"color\":[255,255,255],\"visible\":true,\"tag\":-1,\"z\":0,"
        "\"box\":[0,256,768,512],\"actions\":0,\"children\":["
        "{\"class\":\"Label\",\"text\":\"Hi\",\"position\":[0,0],\"anchor\":[0.5,0.5],\"scale\":[1,1],"
        "\"rotation\":45,\"opacity\":255,\"color\":[255,255,255],\"visible\":false,\"tag\":-1,\"z\":-1,"
        "\"box\":[0,256,0,0],\"actions\":0,\"children\":[]},"
        "{\"class\":\"Sprite\",\"image\":\"ball.png\",\"position\":[100,200],\"anchor\":[0.5,0.5],"
        "\"scale\":[2,2],\"rotation\":0,\"opacity\":128,\"color\":[10,20,30],\"visible\":true,\"tag\":7,"
        "\"z\":3,\"box\":[60,346,80,20],\"actions\":1,\"children\":["
        "{\"class\":\"Node\",\"position\":[5,5],\"anchor\":[0,0],\"scale\":[1,1],\"rotation\":0,"
        "\"opacity\":255,\"color\":[255,255,255],\"visible\":true,\"tag\":-1,\"z\":0,"
        "\"box\":[70,351,0,0],\"actions\":0,\"children\":[]}]}]}]}");
}

TEST_F(TreeDumpTest, SpritesWithoutAFileHaveNoImageField) {
    // 64 bytes are 4 x 4 pixels of four channels.
    Sprite* plain = Sprite::createWithTexture(Texture::create(4, 4, std::vector<std::uint8_t>(64, 255)));
    const std::string dump = scenario::dumpTree(*plain);
    EXPECT_EQ(dump.find("\"image\""), std::string::npos) << dump;
}

} // namespace
