/*
 * Checks the route table against the list of screen classes, then follows one route of each kind
 * on a running director. The first two tests only compare tables through the screens' names; the
 * last one changes scene and reads the transition and the scene events that result.
 */
#include "app/screen_routes.h"

#include "every_screen.h"

#include "game/support/game_fixture.h"

#include "engine/core/transition.h"
#include "engine/core/transition_fade.h"
#include "engine/core/transition_slide_in_r.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using game::test::GameTest;

// The upper end of the walk over ScreenId, which counts up from 0 and so needs values without
// gaps. A screen placed after this one is not visited until this constant moves.
constexpr ScreenId kLast = ScreenId::WebPoster;

std::map<std::string, SceneFactory> screenClasses() {
    std::map<std::string, SceneFactory> classes;
    // Keyed by name, so a name listed twice would keep only its last factory.
    for (const ScreenFactory& screen : everyScreen())
        classes[screen.name] = screen.createScene;
    return classes;
}

TEST(ScreenRoutes, NameEveryScreenClassOnce) {
    const auto classes = screenClasses();
    std::set<std::string> named;
    for (int i = 0; i <= static_cast<int>(kLast); ++i) {
        const std::string name(screenName(static_cast<ScreenId>(i)));
        EXPECT_TRUE(classes.contains(name)) << name << " is no screen class";
        EXPECT_TRUE(named.insert(name).second) << name << " named twice";
    }
    // Each name was found among the classes and none came twice, so equal sizes mean that no class
    // is left out.
    EXPECT_EQ(named.size(), classes.size()) << "a screen class the map does not know";
}

TEST(ScreenRoutes, LeadOnceFromEachExitToTheFactoryOfTheScreenNamed) {
    const auto classes = screenClasses();
    std::set<std::pair<ScreenId, Exit>> exits;
    for (const Route& r : kScreenRoutes) {
        const std::string to(screenName(r.to));
        SCOPED_TRACE(std::string(screenName(r.from)) + " -> " + to);
        // The key is the screen together with its exit: two screens may share an exit, but one
        // screen may not have two routes for it.
        EXPECT_TRUE(exits.insert({r.from, r.exit}).second) << "two routes for one exit";
        // Stops here for a screen that is no destination, before its factory is asked for.
        ASSERT_TRUE(isDestination(r.to));
        EXPECT_EQ(sceneFactory(r.to), classes.at(to));
        // Holds both ways: a cut takes exactly zero seconds, and any other transition has a
        // duration other than zero.
        EXPECT_EQ(r.how == Transition::Cut, r.seconds == 0.0f);
    }
}

class ScreenRouteChangeTest : public GameTest {};

TEST_F(ScreenRouteChangeTest, BuildsTheDestinationAndChangesSceneTheRoutesWay) {
    struct Case {
        Route route;
        const char* expected;
    };
    const Case cases[] = {
        {route(ScreenId::Main_Screen1, Exit::Back), "fade"},
        {route(ScreenId::Levle_Screen, Exit::Level), "slide"},
        {route(ScreenId::settingpenal, Exit::Menu), "cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        director().runWithScene(stage::Scene::create());
        loop->frames(1);
        // Marked once the empty starting scene has had its frame, so the search below reads only
        // events that come after it.
        events().mark();
        changeScene(c.route);
        // One frame lets the change begin; the transition is read while it is still under way, and
        // a cut leaves none to read.
        loop->frames(1);
        stage::Transition* transition = director().transition();
        const std::string expected = c.expected;
        if (expected == "cut") {
            EXPECT_EQ(transition, nullptr);
        } else {
            ASSERT_NE(transition, nullptr);
            EXPECT_FLOAT_EQ(transition->duration(), c.route.seconds);
            if (expected == "fade")
                EXPECT_NE(dynamic_cast<stage::TransitionFade*>(transition), nullptr);
            else
                EXPECT_NE(dynamic_cast<stage::TransitionSlideInR*>(transition), nullptr);
        }
        bool entered = false;
        for (std::size_t i = events().markIndex(); i < events().events().size(); ++i) {
            const auto& e = events().events()[i];
            if (e.kind == "scene" && e.field("name")->text() == screenName(c.route.to))
                entered = true;
        }
        EXPECT_TRUE(entered);
        // Gives the transition time to run before the next case puts in its own starting scene.
        loop->wait(1.0);
    }
}

} // namespace
