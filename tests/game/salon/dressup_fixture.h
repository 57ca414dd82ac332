#pragma once

#include "salon/Dressup_Boy.h"

#include "game/screens/navigation_fixture.h"

#include "engine/scene/layer.h"

#include <array>
#include <initializer_list>
#include <string>

namespace game::test {

// The dress-up scene with its pictures at the sizes of the game's art (hit tests and the slide depend
// on them), the tall layout the phone starts with, and the sounds it plays.
class DressupTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        isIphone5 = true;
        i5_Height = 120;
        struct Picture {
            const char* name;
            int width;
            int height;
        };
        static const Picture kPictures[] = {
            {"Comman_bg.png", 768, 1280},  {"Ch_white-part.png", 560, 880}, {"Ch_eyeball.png", 560, 880},
            {"Ch_body.png", 560, 880},     {"Ch_eyebrow.png", 560, 880},    {"Ch_eyelash.png", 560, 880},
            {"Ch_eyeblink.png", 560, 880}, {"pannel.png", 768, 320},        {"Sub_pannel.png", 600, 800},
            {"brush.png", 120, 200},       {"Black_bg.png", 768, 1280},     {"Menu.png", 100, 100},
            {"fire.png", 44, 44},          {"Camera_btn.png", 100, 100},    {"Photo_flash.png", 16, 16},
        };
        for (const Picture& p : kPictures)
            addPicture(p.name, p.width, p.height);
        for (int n = 1; n <= kThumbCount; ++n) {
            const std::string i = std::to_string(n);
            if (n <= kDressupCategoryCount)
                addPicture("Img_thmub_Penael_" + i + ".png", 140, 140);
            addPicture("Img_Beard_thumb_" + i + ".png", 160, 160);
            addPicture("Img_Cap_thumb_" + i + ".png", 160, 160);
            addPicture("Img_Goggles_thumb_" + i + ".png", 160, 160);
            addPicture("Img_beard_used_" + i + ".png", 420, 440);
            addPicture("Img_cap_used_" + i + ".png", 340, 200);
            addPicture("Img_goggles_used_" + i + ".png", 360, 120);
            for (int c = 1; c <= kThumbCount; ++c)
                addPicture("Img_color_beard_" + i + "_" + std::to_string(c) + ".png", 420, 440);
        }
        addSounds({"Camera Shutter.mp3", "well done.mp3", "verry good.mp3", "Osm.mp3", "Nice.mp3",
                   "Good Job.mp3", "fantastic.mp3"});
    }

    // Runs a fresh dress-up scene and lets its first frame pass.
    void startDressup() {
        // A fresh director, drawing with the loop's renderer as before.
        director().reset();
        director().setRenderer(&loop->renderer());
        dressup = start(Dressup_Boy::createScene());
        loop->frames(1);
        beard = sprite(dressup, "Img_beard_used_6.png");
        colour = sprite(dressup, "Img_color_beard_6_1.png");
        cap = sprite(dressup, "Img_cap_used_1.png");
        goggles = sprite(dressup, "Img_goggles_used_1.png");
        brush = sprite(dressup, "brush.png");
        background = sprite(dressup, "Comman_bg.png");
        overlay = sprite(dressup, "Black_bg.png");
        thumbs = sprite(dressup, "Sub_pannel.png")->getParent();
        for (int j = 0; j < kDressupCategoryCount; ++j)
            buttons[static_cast<std::size_t>(j)] =
                sprite(dressup, "Img_thmub_Penael_" + std::to_string(j + 1) + ".png");
    }

    // The screen point showing a node's centre.
    static stage::Vec2 onScreen(const stage::Node* node) {
        return node->getParent()->convertToWorldSpace(centre(node));
    }
    void tapOn(const stage::Node* node) { loop->tap(onScreen(node)); }

    // Thumbnail k of the sub-panel, in place order.
    stage::Sprite* thumb(int k) const {
        const stage::Vec2 at = thumbnailPosition(k);
        for (const auto& child : thumbs->getChildren())
            if (auto* s = dynamic_cast<stage::Sprite*>(child.get()); s && s->getPosition() == at)
                return s;
        return nullptr;
    }

    // A category opened and thumbnail k tapped once the sub-panel is down; returns when the choice has
    // been applied and the scene takes touches again.
    void choose(int category, int k) {
        tapOn(buttons[static_cast<std::size_t>(category)]);
        loop->wait(2.1);
        tapOn(thumb(k));
        loop->wait(2.1);
    }

    bool busy() const { return background->getNumberOfRunningActions() > 0; }

    // A drag along layer points, one move a frame.
    void drag(std::initializer_list<stage::Vec2> points) {
        auto it = points.begin();
        loop->touchDown(dressup->convertToWorldSpace(*it));
        loop->frames(1);
        for (++it; it != points.end(); ++it) {
            loop->touchMove(dressup->convertToWorldSpace(*it));
            loop->frames(1);
        }
        loop->touchUp(dressup->convertToWorldSpace(*(points.end() - 1)));
        loop->frames(1);
    }

    // The scene's layer.
    stage::Node* dressup = nullptr;
    stage::Sprite* beard = nullptr;
    stage::Sprite* colour = nullptr;
    stage::Sprite* cap = nullptr;
    stage::Sprite* goggles = nullptr;
    stage::Sprite* brush = nullptr;
    stage::Sprite* background = nullptr;
    stage::Sprite* overlay = nullptr;
    stage::Node* thumbs = nullptr;
    std::array<stage::Sprite*, kDressupCategoryCount> buttons{};
};

} // namespace game::test
