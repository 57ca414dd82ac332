// The scene whose game is still to come holds no content, but a player who reaches it can leave as the
// real one will: Dodoro Rudado by the back key to the difficulty menu.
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
        {"WhellPlayArea", &WhellPlayArea::createScene, "LevelScreenWhell"},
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
