/*
 * Feeds hand-made Situations to seeded Choosers and counts what next() answers, then checks how a
 * Report sums up a run. The tests play the driver's part: a Situation changes only when the test
 * changes it, so background, pause and the event count stay as set for as many steps as a check
 * needs. Odds are checked as counts over hundreds or thousands of steps, with fixed seeds so that
 * a result can be repeated. The limits come from the Chooser and the constants where those offer
 * them, so the checks follow when they are tuned.
 */
#include "program/monkey/monkey_report.h"
#include "program/monkey/monkey_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace monkey;

const stage::Rect kScreen(0.0f, 0.0f, 768.0f, 1024.0f);

// Where a touch starts; none for the other events.
std::optional<stage::Vec2> touchPoint(const Action& action) {
    // Action is a variant, so get_if gives null for every alternative but the one held, and at
    // most one of these branches is taken. For a drag only the start counts; where it ends is not
    // checked by the tests below.
    if (const auto* tap = std::get_if<Tap>(&action))
        return tap->at;
    if (const auto* press = std::get_if<LongPress>(&action))
        return press->at;
    if (const auto* drag = std::get_if<Drag>(&action))
        return drag->from;
    return std::nullopt;
}

// The aim is the part of the target that is on screen, not the whole box: a button from x = -40 to
// 40 leaves 0 to 40 to hit.
struct AimCase {
    const char* name;
    std::vector<Target> targets;
    // Where most touches must land; none: the targets give nothing to aim at.
    std::optional<stage::Rect> aim;
};

TEST(MonkeyRules, TouchesLandOnScreenAndMostlyOnWhatLooksTouchable) {
    const std::vector<AimCase> cases = {
        {"nothing on screen", {}, std::nullopt},
        {"only a target off screen", {{{900.0f, 100.0f, 50.0f, 50.0f}, TargetKind::MenuItem}}, std::nullopt},
        {"a button half off the left edge",
         {{{-40.0f, 500.0f, 80.0f, 60.0f}, TargetKind::Button}},
         stage::Rect(0.0f, 500.0f, 40.0f, 60.0f)},
        {"a small dot",
         {{{300.0f, 300.0f, 10.0f, 10.0f}, TargetKind::Sprite}},
         stage::Rect(300, 300, 10, 10)},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Chooser with the same seed for each case, so no case depends on how many steps the
        // one before it took.
        Chooser chooser(7);
        Situation now;
        now.targets = c.targets;
        int touches = 0;
        int onAim = 0;
        for (int i = 0; i < 3000; ++i) {
            const std::optional<stage::Vec2> at = touchPoint(chooser.next(now).action);
            if (!at)
                continue;
            ++touches;
            ASSERT_TRUE(kScreen.contains(*at)) << at->x << ", " << at->y;
            if (c.aim && c.aim->contains(*at))
                ++onAim;
        }
        // Guards the share below: with few or no touches it would say little. It also shows that a
        // screen with nothing to aim at is still touched.
        ASSERT_GT(touches, 2000);
        if (c.aim) {
            // More than three quarters must hit. With 2400 touches that means at least 1801, which
            // leaves room for touches strewn elsewhere on the screen.
            EXPECT_GT(onAim, touches * 3 / 4);
        }
    }
}

TEST(MonkeyRules, MenuItemsAndButtonsArePickedBeforePlainPictures) {
    Chooser chooser(3);
    Situation now;
    // Both boxes have the same size and height on the screen, so the kind of target is what can
    // tip the choice, not the area.
    const stage::Rect item(100.0f, 100.0f, 50.0f, 50.0f);
    const stage::Rect picture(400.0f, 100.0f, 50.0f, 50.0f);
    now.targets = {{item, TargetKind::MenuItem}, {picture, TargetKind::Sprite}};
    int onItem = 0;
    int onPicture = 0;
    for (int i = 0; i < 4000; ++i) {
        if (const std::optional<stage::Vec2> at = touchPoint(chooser.next(now).action)) {
            // contains gives a bool, which adds 0 or 1; a touch outside both boxes counts for
            // neither.
            onItem += item.contains(*at);
            onPicture += picture.contains(*at);
        }
    }
    // Pictures must still get some touches, as preferring items may not shut them out.
    EXPECT_GT(onPicture, 0);
    EXPECT_GT(onItem, onPicture * 2);
}

TEST(MonkeyRules, AHeldGameIsBroughtBackAndAStuckScreenGetsTheBackKey) {
    const Target button{{100.0f, 100.0f, 50.0f, 50.0f}, TargetKind::Button};
    // Many seeds, because the bound on held events has to hold for each of them and not just on
    // average.
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        SCOPED_TRACE(seed);
        // In the background nothing touches the game, and it comes back soon.
        Chooser chooser(seed);
        Situation now;
        now.targets = {button};
        now.inBackground = true;
        now.paused = true;
        int events = 0;
        // Draws until the Foreground comes. Anything else drawn on the way must be a host report,
        // and the count is raised before it is compared, so exactly kMaxHeldEvents reports are
        // still allowed.
        for (Action action = chooser.next(now).action; !std::holds_alternative<Foreground>(action);
             action = chooser.next(now).action) {
            ASSERT_TRUE(std::holds_alternative<HostReport>(action)) << action.index();
            ASSERT_LE(++events, kMaxHeldEvents);
        }

        // A loop held by the host gets its Resume soon.
        now.inBackground = false;
        // The same Chooser goes on, with paused still true, so whatever it counted while in the
        // background carries over. The 40 extra steps give the Resume some slack, and the loop
        // ends at the first one.
        bool resumed = false;
        for (int i = 0; i < kMaxHeldEvents + 40 && !resumed; ++i) {
            const Action action = chooser.next(now).action;
            const auto* report = std::get_if<HostReport>(&action);
            resumed = report && report->kind == HostReportKind::Resume;
        }
        EXPECT_TRUE(resumed);
    }

    // Yet the player still taps while it is held: a pause the player made has a board to tap.
    int touchesWhilePaused = 0;
    Chooser player(1);
    Situation paused;
    paused.targets = {button};
    paused.paused = true;
    for (int i = 0; i < 200; ++i)
        touchesWhilePaused += touchPoint(player.next(paused).action).has_value();
    // More than a quarter of the 200 steps must be touches, although the Situation says paused
    // throughout.
    EXPECT_GT(touchesWhilePaused, 50);

    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        Chooser chooser(seed);
        Situation now;
        now.targets = {{{100.0f, 100.0f, 50.0f, 50.0f}, TargetKind::Button}};
        // One event short of the limit, which each Chooser sets for itself. The count stays there
        // for 200 steps, so not one of them may be marked unstuck.
        now.eventsOnScreen = chooser.stuckAfter() - 1;
        for (int i = 0; i < 200; ++i)
            ASSERT_FALSE(chooser.next(now).unstuck) << "seed " << seed;
        now.eventsOnScreen = chooser.stuckAfter();
        int backs = 0;
        for (int i = 0; i < 200; ++i) {
            const Step step = chooser.next(now);
            // At the limit the way out is a matter of chance: other events may still come between,
            // but each step marked unstuck must carry the back key, and over 60 of 200 must be
            // marked.
            if (step.unstuck) {
                ASSERT_TRUE(std::holds_alternative<BackKey>(step.action));
                ++backs;
            }
        }
        EXPECT_GT(backs, 60) << "seed " << seed;
    }
}

TEST(MonkeyRules, ASeedPlaysEveryKindOfEventAndRepeatsExactly) {
    Situation now;
    now.targets = {{{100.0f, 100.0f, 200.0f, 200.0f}, TargetKind::Canvas}};
    Chooser chooser(11);
    // A twin with the same seed, given the same Situation at each step. If either were asked once
    // more than the other, their draws would drift apart.
    Chooser again(11);
    std::set<std::size_t> actions;
    std::set<int> reports;
    std::set<bool> alertIds;
    std::set<int> buttons;
    bool longWait = false;
    for (int i = 0; i < 20000; ++i) {
        // The game is in the background after a Background, as the driver tells the chooser.
        const Step step = chooser.next(now);
        const Step same = again.next(now);
        ASSERT_EQ(step.action.index(), same.action.index());
        ASSERT_EQ(touchPoint(step.action).has_value(), touchPoint(same.action).has_value());
        if (const std::optional<stage::Vec2> at = touchPoint(step.action)) {
            ASSERT_EQ(at->x, touchPoint(same.action)->x);
            ASSERT_EQ(at->y, touchPoint(same.action)->y);
        }
        ASSERT_EQ(step.framesAfter, same.framesAfter);
        // Every step lets at least one frame pass, so game time always moves on, and none waits
        // longer than 480 frames.
        ASSERT_GE(step.framesAfter, 1);
        ASSERT_LE(step.framesAfter, 480);
        // Most waits need not be checked against maxGap; it is enough that one of them goes beyond
        // it, up to the 480 above.
        longWait = longWait || step.framesAfter > chooser.maxGap();
        actions.insert(step.action.index());
        if (const auto* report = std::get_if<HostReport>(&step.action)) {
            reports.insert(static_cast<int>(report->kind));
            // Only an alert's answer has its lastAlert and button looked at here; both values of
            // lastAlert must turn up in the end.
            if (report->kind == HostReportKind::AlertDidDismiss) {
                alertIds.insert(report->lastAlert);
                buttons.insert(report->button);
            }
        }
        // Background sets the flag, other events leave it as it was, and Foreground clears it.
        // Background, HostReport, Foreground thus gives true, true, false. Without this the
        // Chooser would never learn that it has to come back.
        now.inBackground = std::holds_alternative<Background>(step.action) ||
                           (now.inBackground && !std::holds_alternative<Foreground>(step.action));
        now.paused = now.inBackground;
    }
    // Counts the alternatives of the variant itself, so a new kind of Action that is never drawn
    // fails here.
    EXPECT_EQ(actions.size(), std::variant_size_v<Action>);
    EXPECT_EQ(reports.size(), 6u);
    EXPECT_EQ(alertIds.size(), 2u);
    // The host's positive and negative codes and others.
    EXPECT_TRUE(buttons.contains(-1) && buttons.contains(-2) && buttons.size() > 2);
    EXPECT_TRUE(longWait);

    std::set<int> gaps;
    for (std::uint32_t seed = 0; seed < 10; ++seed)
        gaps.insert(Chooser(seed).maxGap());
    EXPECT_GT(gaps.size(), 1u) << "every seed plays at the same pace";
}

TEST(MonkeyReport, NamesWhatWasReachedAndWhatWasNot) {
    Report report;
    report.seed = 5;
    report.events = 1000;
    // 216000 frames at 60 a second are 3600 seconds, the 1.0 h expected in the text.
    report.frames = 216000;
    report.visits = {{"Main_Screen", 3}, {"LoadingScreen", 4}};
    const std::vector<std::string> every = {"LoadingScreen", "Main_Screen", "HelloWorld", "Crsy_Circle"};
    // The missing names keep the order of the list passed in; sorted by name, Crsy_Circle would
    // come first.
    EXPECT_EQ(report.unreached(every), (std::vector<std::string>{"HelloWorld", "Crsy_Circle"}));
    const std::string text = report.describe(every);
    EXPECT_NE(text.find("seed 5: 1000 events, 216000 frames (1.0 h of game time)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  LoadingScreen 4\n  Main_Screen 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("not reached: HelloWorld Crsy_Circle\n"), std::string::npos) << text;

    EXPECT_FALSE(report.passed(every));

    report.visits["HelloWorld"] = 1;
    report.visits["Crsy_Circle"] = 2;
    // One below the limit still passes; the same run with the limit itself fails further down.
    report.longestStay = Report::kStuckEvents - 1;
    report.longestStayOn = "Crsy_Circle";
    EXPECT_TRUE(report.unreached(every).empty());
    EXPECT_TRUE(report.passed(every));
    EXPECT_NE(report.describe(every).find("every screen class was reached"), std::string::npos);

    // Everything reached, yet a game that stopped answering fails the run.
    report.longestStay = Report::kStuckEvents;
    EXPECT_FALSE(report.passed(every));
    EXPECT_NE(report.describe(every).find("stuck: the game stopped answering on Crsy_Circle"),
              std::string::npos);
}

} // namespace
