/*
 * Builds one scene that mixes touchable, disabled, hidden and off-screen nodes, then checks what
 * findTargets makes of it. The nodes hang under a vertically squeezed layer, so the reported boxes
 * must have gone through the parent's scale and not just the node's own size. Results come back in
 * the order the nodes were added, and the test compares them index by index. A second search into
 * the same vector, after one listener is switched off, shows that old results are replaced and not
 * added to.
 */
#include "program/monkey/monkey_driver.h"

#include "engine/support/stage_fixture.h"

#include "engine/core/event_listener_touch.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace stage;
using stage::test::addPicture;

class MonkeyTargets : public stage::test::StageTest {};

TEST_F(MonkeyTargets, FindsWhatTakesTouchesWhereItIsShown) {
    addPicture("small.png", 40, 20);
    addPicture("full.png", 768, 1024);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    // The layer is the screen: it listens everywhere, and is squeezed as the tall layout does.
    layer->setScale(1.0f, 0.8f);
    EventListenerTouch* screenListener = EventListenerTouch::create();
    screenListener->onTouchBegan = [](Touch*) { return true; };
    dispatcher().addListener(screenListener, layer);
    scene->addChild(layer);

    // As large as the screen, this picture would be a target everywhere if it were reported.
    // Neither it nor the layer's own listener appears in the expected list.
    Sprite* background = Sprite::create("full.png");
    background->setPosition(384.0f, 512.0f);
    layer->addChild(background);

    MenuItemImage* item = MenuItemImage::create("small.png", "small.png");
    item->setPosition(100.0f, 512.0f);
    MenuItemImage* disabled = MenuItemImage::create("small.png", "small.png");
    disabled->setPosition(200.0f, 512.0f);
    disabled->setEnabled(false);
    layer->addChild(Menu::create({item, disabled}));

    Button* button = Button::create("small.png");
    button->setPosition(300.0f, 512.0f);
    layer->addChild(button);
    Button* offButton = Button::create("small.png");
    // It keeps its default position, where part of its box is still on screen, so being disabled
    // is what leaves it out.
    offButton->setEnabled(false);
    layer->addChild(offButton);

    Sprite* hiddenParent = Sprite::create("small.png");
    hiddenParent->setVisible(false);
    // The child is itself visible; it has to be skipped because its parent is hidden.
    hiddenParent->addChild(Sprite::create("small.png"));
    layer->addChild(hiddenParent);

    Sprite* dot = Sprite::create("small.png");
    dot->setPosition(400.0f, 512.0f);
    layer->addChild(dot);
    Sprite* tool = Sprite::create("small.png");
    tool->setPosition(500.0f, 512.0f);
    EventListenerTouch* toolListener = EventListenerTouch::create();
    toolListener->onTouchBegan = [](Touch*) { return true; };
    dispatcher().addListener(toolListener, tool);
    layer->addChild(tool);
    Sprite* offScreen = Sprite::create("small.png");
    // 40 wide and centred on -100, it spans -120 to -80, wholly left of the screen.
    offScreen->setPosition(-100.0f, 512.0f);
    layer->addChild(offScreen);

    std::vector<monkey::Target> targets;
    monkey::Driver::findTargets(scene, targets);

    struct Expected {
        monkey::TargetKind kind;
        float x;
    };
    // Boxes in design units: the squeeze takes a fifth off heights and draws y = 512 at 512.
    const std::vector<Expected> expected = {{monkey::TargetKind::MenuItem, 80.0f},
                                            {monkey::TargetKind::Button, 280.0f},
                                            {monkey::TargetKind::Sprite, 380.0f},
                                            {monkey::TargetKind::Listener, 480.0f}};
    // Stops the test on a wrong count, since the loop below indexes targets by the length of
    // expected.
    ASSERT_EQ(targets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(targets[i].box.origin.x, expected[i].x);
        EXPECT_FLOAT_EQ(targets[i].box.origin.y, 504.0f);
        EXPECT_FLOAT_EQ(targets[i].box.size.width, 40.0f);
        EXPECT_FLOAT_EQ(targets[i].box.size.height, 16.0f);
    }

    // A listener switched off takes nothing.
    toolListener->setEnabled(false);
    monkey::Driver::findTargets(scene, targets);
    // Still four: without its listener the tool is not dropped but falls back to a plain picture,
    // so the last kind turns from Listener to Sprite.
    EXPECT_EQ(targets.size(), expected.size());
    EXPECT_EQ(targets.back().kind, monkey::TargetKind::Sprite);
}

} // namespace
