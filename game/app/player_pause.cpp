/*
 * Remembers one holder by address, and while it is set the game loop is not resumed from here.
 */
#include "app/player_pause.h"

#include "engine/core/director.h"

namespace {

const void* g_holder = nullptr;

} // namespace

void holdPlayerPause(const void* owner) {
    g_holder = owner;
}

void releasePlayerPause(const void* owner) {
    // A holder that was replaced cannot drop its successor's hold.
    if (g_holder == owner)
        g_holder = nullptr;
}

bool isPlayerPauseHeld() {
    return g_holder != nullptr;
}

void resumeGameLoopUnlessHeld() {
    if (!isPlayerPauseHeld())
        stage::Director::shared().resume();
}
