// The scenes whose games are still to come hold no content, but a player who reaches them can leave as
// the real ones do: the arcade games by the back key to the difficulty menu, the salon scenes through
// their settings panel.
#include "minigames/WhellPlayArea.h"
#include "salon/Dressup_Boy.h"
#include "salon/Make_NEW_Beard.h"

#include "game/screens/navigation_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using game::test::NavigationTest;

TEST_F(NavigationTest, PlaceholderScenesLeaveOnTheBackKeyAsTheRealOnesWill) {
    struct Case {
        const char* name;
        std::function<stage::Scene*()> scene;
        const char* destination;
    };
    const Case cases[] = {
        {"WhellPlayArea", &WhellPlayArea::createScene, "LevelScreenWhell"},
        {"Make_NEW_Beard", &Make_NEW_Beard::createScene, "LoadingScreen"},
        {"Dressup_Boy", &Dressup_Boy::createScene, "LoadingScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director().reset();
        start(c.scene());
        loop->frames(1);
        loop->backKey();
        loop->frames(1);
        expectFadeTo(c.destination, 1.0f);
    }
}

} // namespace
