// The scenes whose games are still to come hold no content, but a player who reaches them can leave as
// the real ones will: by the back key to the difficulty menu.
#include "minigames/Crsy_Circle.h"
#include "minigames/PlayArea.h"
#include "minigames/WhellPlayArea.h"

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
        {"PlayArea", &PlayArea::createScene, "LevelScreenWhell"},
        {"WhellPlayArea", &WhellPlayArea::createScene, "LevelScreenWhell"},
        {"Crsy_Circle", &Crsy_Circle::createScene, "LevelScreenWhell"},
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
