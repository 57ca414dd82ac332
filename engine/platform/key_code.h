#pragma once

namespace stage {

// Keys the game can receive. Back is the phone's back key (code 6); the desktop maps Escape and
// Backspace to it.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    Enter = 35,
    Space = 59,
};

} // namespace stage
