/*
 * Gives the puzzle tests a common start: pictures and sounds registered on top of the base game
 * fixture, a way to store fresh-install progress, and counters over the event log. SetUp() runs
 * before each test, but progress is written only when a test calls firstRunProgress(), which must
 * happen before the screen that reads it is built.
 */
#pragma once

#include "game/support/game_fixture.h"

#include "engine/platform/settings_store.h"

#include <string>

namespace game::test {

// The puzzle's pictures at the sizes the art has (the hit tests depend on them) and its sounds.
class PuzzleTest : public GameTest {
protected:
    // The base class goes first, so that the pictures, sounds and globals set here are added to a
    // game it has already prepared.
    void SetUp() override {
        GameTest::SetUp();
        isIphone5 = true;
        i5_Height = 120;
        addPicture("LevelBg.png", 768, 1024);
        addPicture("main_Dot.png", 32, 32);
        addPicture("Layer-9.png", 400, 90);
        addPicture("Level_Fail.png", 460, 130);
        addPicture("Lable_Complet.png", 460, 130);
        addPicture("coollogo.png", 420, 130);
        addPicture("retry.png", 100, 100);
        addPicture("undo.png", 100, 100);
        addPicture("Rectangle.png", 600, 480);
        addPicture("PlayareaHomeBtn.png", 100, 100);
        addPicture("levelnuber_btn.png", 140, 140);
        addPicture("NextBtn_Lv.png", 100, 100);
        addPicture("Prv_Btn_Lv.png", 100, 100);
        addSounds({"Tap Button SFX.mp3", "Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"});
    }

    static stage::SettingsStore& store() { return stage::SettingsStore::shared(); }

    // What the mode select writes on a fresh install: level 1 open in both modes, no results.
    static void firstRunProgress() {
        store().setBoolForKey("fist_time", true);
        // Keys run from 0 to 19 for levels 1 to 20. In the open keys 500 stands for locked and 0
        // for open; as a time, 500 means no result.
        for (int k = 0; k < 20; ++k) {
            store().setIntegerForKey(levelOpenKey(k), 500);
            store().setIntegerForKey(levelOpenTimerKey(k), 500);
            store().setFloatForKey(levelCompletTimerKey(k), 500.0f);
        }
        // Must follow the loop, which has just locked level 1 along with the rest.
        store().setIntegerForKey(levelOpenKey(0), 0);
        store().setIntegerForKey(levelOpenTimerKey(0), 0);
    }

    // Counts the logged sounds with exactly this file name. The kind is tested first, so the file
    // field is read only from sound events.
    std::size_t soundCount(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& e : events().events())
            if (e.kind == "sound" && e.field("file")->text() == file)
                ++n;
        return n;
    }

    // The same count for scene events, matched by scene name.
    std::size_t scenesEntered(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& e : events().events())
            if (e.kind == "scene" && e.field("name")->text() == name)
                ++n;
        return n;
    }
};

} // namespace game::test
