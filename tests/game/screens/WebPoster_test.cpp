/*
 * Tests the poster that slides in over a new title, always by way of the real title screen. The
 * store's PosterNo says which of two pictures is shown, and it moves on only when a poster is
 * closed. While the poster is up it takes the taps meant for the title, and it goes on doing so
 * until it has slid away and removed itself. Waits of 1.2 s therefore come before taps on the
 * poster, and a little over a second follows a close before the result is read.
 */
#include "screens/WebPoster.h"

#include "screens/Main_Screen.h"
#include "screens/WebLinks.h"

#include "game/screens/navigation_fixture.h"

#include "engine/platform/settings_store.h"
#include "engine/support/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

class WebPosterTest : public NavigationTest {
protected:
    // The same tall layout as in the title's own tests, since the positions tapped here belong to
    // it.
    void SetUp() override {
        NavigationTest::SetUp();
        i5_Height = 120;
        isIphone5 = true;
    }

    // Resets the director first, so a test can go through several titles; the settings store is
    // not touched and carries the turn from one to the next.
    void startTitle() {
        director().reset();
        title = start(Main_Screen::createScene());
        loop->frames(1);
    }

    // The poster overlay's picture, whichever it shows.
    stage::Sprite* posterPicture() const {
        stage::Sprite* first = sprite(title, "Tarnwick.png");
        return first ? first : sprite(title, "Olvessa.png");
    }

    bool posterUp() const {
        for (const auto& child : title->getChildren())
            if (dynamic_cast<WebPoster*>(child.get()))
                return true;
        return false;
    }

    // The button's position is relative to the poster, which may be moving, so the place on the
    // screen is worked out at the moment of the tap.
    void tapClose() {
        stage::Sprite* close = sprite(title, "close.png");
        ASSERT_NE(close, nullptr);
        loop->tap(close->getParent()->convertToWorldSpace(close->getPosition()));
    }

    static int posterNo() { return stage::SettingsStore::shared().getIntegerForKey("PosterNo"); }

    stage::Node* title = nullptr;
};

TEST_F(WebPosterTest, SlidesInOverTheDimmedTitleAboveEverything) {
    startTitle();
    stage::Sprite* dim = sprite(title, "Black_bg.png");
    stage::Sprite* poster = sprite(title, "Tarnwick.png");
    stage::Sprite* close = sprite(title, "close.png");
    ASSERT_TRUE(dim && poster && close);
    EXPECT_EQ(dim->getOpacity(), 150);
    EXPECT_EQ(dim->getPosition(), Vec2(384, 512));
    // The global order puts the three above the title's other nodes whatever their local z. The
    // casts give the list one common element type.
    for (stage::Node* node : {static_cast<stage::Node*>(dim), static_cast<stage::Node*>(poster),
                              static_cast<stage::Node*>(close)})
        EXPECT_EQ(node->getGlobalZOrder(), 100.0f);
    EXPECT_EQ(close->getParent(), poster);
    EXPECT_EQ(close->getPosition(), Vec2(607, 853));

    EXPECT_FALSE(poster->isVisible());
    // The poster starts hidden, 1800 above its final place: 512 + 1800 = 2312.
    EXPECT_EQ(poster->getPosition(), Vec2(384, 2312));
    loop->wait(0.3);
    EXPECT_TRUE(poster->isVisible());
    loop->wait(0.8);
    EXPECT_EQ(poster->getPosition(), Vec2(384, 512));
}

TEST_F(WebPosterTest, PostersTakeTurnsAcrossTitlesAndRestarts) {
    // The process id in the name keeps test runs at the same time from sharing one file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("quillmere-poster-" + std::to_string(::getpid()) + ".settings");
    // A file left by an earlier process with the same id would change the first poster, so it is
    // removed before the store opens.
    stage::test::removeSettingsFile(file);
    stage::SettingsStore::shared().open(file.string());

    const std::vector<std::string> expected = {"Tarnwick.png", "Olvessa.png", "Tarnwick.png", "Olvessa.png"};
    // Starting from no stored value the rounds leave 1, 0, 1 and 0, so each title finds the number
    // of its own poster.
    for (std::size_t round = 0; round < expected.size(); ++round) {
        SCOPED_TRACE(round);
        // The third title comes after a restart: the store is read back from its file.
        if (round == 2)
            stage::SettingsStore::shared().open(file.string());
        startTitle();
        ASSERT_NE(sprite(title, expected[round]), nullptr);
        loop->wait(1.2);
        tapClose();
        loop->wait(1.1);
        // Counted once the poster has left the screen.
        EXPECT_EQ(posterNo(), static_cast<int>((round + 1) % 2));
    }
    // The store goes back to memory before its file is deleted, so the tests that follow do not
    // write to it.
    stage::SettingsStore::shared().openInMemory();
    stage::test::removeSettingsFile(file);
}

TEST_F(WebPosterTest, AStrayStoredValueShowsTheFirstPosterAndStoresOnlyZeroOrOne) {
    // The odd values 7 and -3 show that a stray number is not reduced to its remainder: anything
    // outside 0 and 1 counts as 0, and closing then stores 1.
    for (int stray : {7, -3, 2}) {
        SCOPED_TRACE(stray);
        stage::SettingsStore::shared().setIntegerForKey("PosterNo", stray);
        startTitle();
        ASSERT_NE(sprite(title, "Tarnwick.png"), nullptr);
        loop->wait(1.2);
        tapClose();
        loop->wait(1.1);
        EXPECT_EQ(posterNo(), 1);
    }
}

TEST_F(WebPosterTest, PosterTapOpensItsStorePageAndStays) {
    // Starts with the second poster, so that the address opened must follow the picture shown and
    // not simply be the first.
    stage::SettingsStore::shared().setIntegerForKey("PosterNo", 1);
    startTitle();
    loop->wait(1.2);
    events().mark();
    tapAt(title, {300.0f, 300.0f});
    loop->frames(1);
    EXPECT_NE(events().find("url", {PosterStoreUrls[1]}), nullptr);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"tap sound.mp3"});
    loop->wait(2.0);
    EXPECT_TRUE(posterUp());
    EXPECT_EQ(posterPicture()->getPosition(), Vec2(384, 512));
    // A visit to the store page does not use up the poster's turn; only closing does.
    EXPECT_EQ(posterNo(), 1);
}

TEST_F(WebPosterTest, TitleIsDeafWhileThePosterIsUpAndHearsAgain1_2sAfterClose) {
    startTitle();
    loop->wait(1.2);
    // Play, sound, privacy label and a spot outside the poster: all swallowed.
    events().mark();
    // These places belong to the title's play, sound and privacy controls, and the last lies near
    // the corner of the screen.
    for (Vec2 at : {Vec2(563, 519), Vec2(566, 279), Vec2(116, 1082), Vec2(20, 20)}) {
        tapAt(title, at);
        loop->frames(1);
    }
    // Only the poster hears them: where it lies they open its page, elsewhere nothing.
    EXPECT_EQ(events().find("sound", {"particle 1.mp3"}), nullptr);
    EXPECT_EQ(events().find("url", {PrivacyPolicyUrl}), nullptr);
    EXPECT_TRUE(Music);
    EXPECT_EQ(director().transition(), nullptr);

    // Were both close taps counted, the number would go from 0 to 1 and back to 0; the check for 1
    // further down rules that out.
    tapClose();
    // A second tap on the close button as it starts to move changes nothing.
    tapClose();
    loop->wait(1.0);
    // One second after the close the overlay still exists, so play stays silent even though the
    // poster is on its way out.
    ASSERT_TRUE(posterUp());
    events().mark();
    tapAt(title, {563.0f, 519.0f});
    loop->frames(1);
    EXPECT_TRUE(soundsSinceMark().empty());

    loop->wait(0.3);
    ASSERT_FALSE(posterUp());
    EXPECT_EQ(posterNo(), 1);
    // The same tap as before, now about 1.3 s after the close, reaches the play button.
    tapAt(title, {563.0f, 519.0f});
    loop->frames(1);
    EXPECT_NE(events().find("sound", {"particle 1.mp3"}), nullptr);
}

} // namespace
