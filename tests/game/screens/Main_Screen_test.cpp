/*
 * Exercises the title screen frame by frame: its layout, the timed drop-in and blink, and what the
 * play, sound, privacy and back inputs set off. A web poster slides in over the title after the
 * build, so the tests that tap the title close it first. They then mark the event log, tap in the
 * title's own coordinates and read back sounds, opened pages or the running fade. The music switch
 * is a global that outlives a scene, which the sound test uses by building a second title in the
 * same process.
 */
#include "screens/Main_Screen.h"

#include "app/NativeAlert.h"
#include "screens/WebLinks.h"
#include "screens/WebPoster.h"
#include "screens/moregame.h"

#include "game/screens/navigation_fixture.h"

#include "engine/platform/random.h"

#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

class TitleTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        i5_Height = 120;
        isIphone5 = true;
    }

    stage::Node* startTitle() {
        title = start(Main_Screen::createScene());
        loop->frames(1);
        return title;
    }

    stage::Node* poster() const {
        for (const auto& child : title->getChildren())
            if (dynamic_cast<WebPoster*>(child.get()))
                return child.get();
        return nullptr;
    }

    // Taps the poster's close button once it has slid in, and waits until the overlay is gone.
    void closePoster() {
        loop->wait(1.2);
        stage::Sprite* close = sprite(title, "close.png");
        ASSERT_NE(close, nullptr);
        // The button's position is in its parent's coordinates, so the parent converts it;
        // converting through the title would leave out the shift of whatever lies between.
        loop->tap(close->getParent()->convertToWorldSpace(close->getPosition()));
        loop->wait(1.3);
        ASSERT_EQ(poster(), nullptr);
    }

    std::size_t bursts() const {
        std::size_t n = 0;
        for (const std::string& file : soundsSinceMark())
            n += file == "particle 1.mp3";
        return n;
    }

    stage::Node* title = nullptr;
};

TEST_F(TitleTest, BuildStartsTheMusicAndLaysOutTheSqueezedScreen) {
    // A value other than 0, so that the check below proves the build resets it.
    WhichLevel = 7;
    startTitle();
    EXPECT_EQ(audio.musicFile(), "BGSound.mp3");
    EXPECT_TRUE(audio.musicLoops());
    EXPECT_NE(events().find("sound", {"Title_Vocal.mp3", "false"}), nullptr);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_TRUE(mainscrren);
    EXPECT_EQ(WhichLevel, 0);

    EXPECT_FLOAT_EQ(title->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(sprite(title, "Main_bg.png")->getScaleY(), 1.25f);
    EXPECT_EQ(sprite(title, "Main_bg.png")->getPosition(), Vec2(384, 512));
    EXPECT_EQ(sprite(title, "title.png")->getPosition(), Vec2(433, 887));
    EXPECT_EQ(sprite(title, "main_ch 1.png")->getPosition(), Vec2(287, 239));
    EXPECT_EQ(sprite(title, "paly_btne.png")->getPosition(), Vec2(563, 519));
    EXPECT_EQ(sprite(title, "sound_on.png")->getPosition(), Vec2(566, 279));

    stage::Label* privacy = label(title, "Privacy Policy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->getPosition(), Vec2(116, 1082));
    EXPECT_EQ(privacy->getLocalZOrder(), 20);
    EXPECT_EQ(privacy->getColor(), stage::Color3B(255, 255, 0));
    EXPECT_EQ(privacy->getFontFile(), "Marker Felt.ttf");
    // Squeezed towards the middle, the label is still on screen.
    EXPECT_LT(title->convertToWorldSpace(privacy->getPosition()).y, 1024.0f);

    // The more-games button first, the poster above it, both at z 50.
    std::vector<stage::Node*> overlays;
    for (const auto& child : title->getChildren())
        if (dynamic_cast<moregame*>(child.get()) || dynamic_cast<WebPoster*>(child.get()))
            overlays.push_back(child.get());
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_NE(dynamic_cast<moregame*>(overlays[0]), nullptr);
    EXPECT_NE(dynamic_cast<WebPoster*>(overlays[1]), nullptr);
    EXPECT_EQ(overlays[0]->getLocalZOrder(), 50);
    EXPECT_EQ(overlays[1]->getLocalZOrder(), 50);
}

TEST_F(TitleTest, TitleDropsInAtOneAndAHalfSecondsAndTheCharacterBlinks) {
    // Seeded before the build, so that random draws made while the scene is set up are the same
    // from run to run.
    stage::seedRandom(11);
    startTitle();
    stage::Sprite* name = sprite(title, "title.png");
    stage::Sprite* character = sprite(title, "main_ch 1.png");
    EXPECT_EQ(name->getScale(), 0.0f);
    EXPECT_EQ(name->getOpacity(), 250);

    // Sample every frame up to 4.28 s: the blink picture shows once, for 0.2 s, from a whole second on.
    int firstBlink = -1;
    int blinkFrames = 0;
    // startTitle has run one frame, so after pass n the scene is n + 1 frames old; 256 passes give
    // 257 / 60 = 4.28 s.
    for (int frame = 1; frame <= 256; ++frame) {
        // 88 passes are done here, so the scene is 89 frames or 1.48 s old, one frame before the
        // drop-in.
        if (frame == 89) {
            EXPECT_EQ(name->getScale(), 0.0f) << "before 1.5 s";
        }
        loop->frames(1);
        if (character->getImageName() == "main_ch-2.png") {
            if (firstBlink < 0)
                firstBlink = frame;
            ++blinkFrames;
        }
    }
    ASSERT_GT(firstBlink, 0);
    // With the frame from startTitle added, the blink must begin on a multiple of 60: pass 59 is 1
    // s, pass 239 is 4 s.
    EXPECT_EQ((firstBlink + 1) % 60, 0) << firstBlink;
    EXPECT_LE(firstBlink, 4 * 60);
    // 0.2 s at 60 frames a second is 12 frames; a blink that starts at 4 s still has 18 in the
    // loop.
    EXPECT_GE(blinkFrames, 12);
    EXPECT_FLOAT_EQ(name->getScale(), 1.0f);
    // The opacity comes to 255 2.37 s after the drop-in, at 4.37 s.
    EXPECT_EQ(name->getOpacity(), 250);
    loop->wait(0.1);
    EXPECT_EQ(name->getOpacity(), 255);
}

TEST_F(TitleTest, PlayBurstsOnceAndFadesToTheLoadingScreen) {
    startTitle();
    closePoster();
    stage::Sprite* play = sprite(title, "paly_btne.png");
    events().mark();
    tapAt(title, play->getPosition());
    loop->frames(1);
    tapAt(title, play->getPosition());
    loop->frames(1);
    EXPECT_EQ(bursts(), 1u);
    EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen");
    // The screen is on its way out: the back key asks nothing now.
    loop->backKey();
    loop->frames(1);
    EXPECT_EQ(events().find("alert"), nullptr);

    // The squash takes 0.2 s, then the 1 s fade begins; the music plays on.
    loop->wait(0.2);
    expectFadeTo("LoadingScreen", 1.0f);
    EXPECT_EQ(events().find("music", {}), nullptr);
    EXPECT_EQ(audio.musicFile(), "BGSound.mp3");
}

TEST_F(TitleTest, SoundButtonMutesOnlyTheMusicAndIsRememberedByTheNextTitle) {
    startTitle();
    closePoster();
    // Kept as a pointer, because the tap swaps the picture on this same sprite and a search for
    // the old name would then find nothing.
    stage::Sprite* button = sprite(title, "sound_on.png");
    events().mark();
    tapAt(title, button->getPosition());
    loop->frames(1);
    EXPECT_FALSE(Music);
    EXPECT_EQ(button->getImageName(), "SoundOFF.png");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    EXPECT_LT(button->getScale(), 1.0f);

    // A later title of the process starts the music again, silent, with the off picture.
    director().reset();
    startTitle();
    EXPECT_EQ(audio.musicFile(), "BGSound.mp3");
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    ASSERT_NE(sprite(title, "SoundOFF.png"), nullptr);
    closePoster();
    loop->wait(6.0);
    tapAt(title, sprite(title, "SoundOFF.png")->getPosition());
    loop->frames(1);
    EXPECT_TRUE(Music);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_NE(sprite(title, "sound_on.png"), nullptr);
}

TEST_F(TitleTest, PrivacyLabelSitsInsideTheScreenInTheGamesFace) {
    const auto face = stage::FileUtils::readFile(std::string(QUILLMERE_ASSETS) + "/Marker Felt.ttf");
    ASSERT_TRUE(face) << "needs the built content";
    // Overwrites the font the fixture wrote under this name; it has to happen before the title is
    // built and makes its label.
    writeAsset("Marker Felt.ttf", std::string(face->begin(), face->end()));
    startTitle();
    stage::Label* privacy = label(title, "Privacy Policy");
    ASSERT_NE(privacy, nullptr);
    // An empty box could pass the edge checks below without proving anything about the face.
    ASSERT_GT(privacy->getContentSize().width, 0.0f);
    EXPECT_EQ(privacy->getPosition(), Vec2(116, 1082));
    EXPECT_FLOAT_EQ(privacy->getFontSize(), 40.0f);
    const stage::Rect box = privacy->getBoundingBox();
    EXPECT_GE(title->convertToWorldSpace(box.origin).x, 0.0f);
    EXPECT_LE(title->convertToWorldSpace({box.maxX(), box.minY()}).x, 768.0f);
    // The tap still finds it where it stands.
    closePoster();
    events().mark();
    // 3 units inside the left edge rather than at the centre, so the tap area must cover the
    // label's real width.
    tapAt(title, {box.minX() + 3.0f, 1082.0f});
    loop->frames(1);
    EXPECT_NE(events().find("url", {PrivacyPolicyUrl}), nullptr);
}

TEST_F(TitleTest, PrivacyLabelOpensThePolicyPage) {
    startTitle();
    closePoster();
    events().mark();
    tapAt(title, {116.0f, 1082.0f});
    loop->frames(1);
    EXPECT_NE(events().find("url", {PrivacyPolicyUrl}), nullptr);
    EXPECT_EQ(director().transition(), nullptr);
}

TEST_F(TitleTest, BackKeyAsksBeforeClosingEvenUnderThePoster) {
    startTitle();
    // The poster is up: its own back key does nothing, the title's opens the prompt.
    loop->wait(1.2);
    ASSERT_NE(poster(), nullptr);
    events().mark();
    loop->backKey();
    loop->frames(1);
    const stage::Event* alert = events().find("alert", {"Alert", "Are you sure you want exit?"});
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(std::get<std::vector<std::string>>(alert->field("buttons")->raw()),
              (std::vector<std::string>{"NO", "YES"}));

    // Plays the platform's answer by calling the callback directly: -2 leaves the game running, -1
    // further down ends it.
    NativeAlert::alertDidDismiss(prompter.lastPromptId(), -2);
    loop->frames(2);
    EXPECT_FALSE(director().isEnded());

    // Every press opens a prompt of its own; the confirm button ends the game.
    loop->backKey();
    loop->frames(1);
    // The id is read again because this press opened a new prompt; the first one has been
    // answered.
    NativeAlert::alertDidDismiss(prompter.lastPromptId(), -1);
    loop->frames(1);
    EXPECT_TRUE(director().isEnded());
}

} // namespace
