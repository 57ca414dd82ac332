#pragma once

#include <string_view>

namespace stage {

// The page around the game: a message over it when something keeps the game from running or working
// fully (no WebGL, storage refused, content missing). The page's own script shows it.
enum class PageMessage {
    // The game goes on; the message only says what will not work.
    Notice,
    // The game cannot go on: the message offers to load the page again.
    Stop,
};
void showPageMessage(std::string_view message, PageMessage kind = PageMessage::Notice);

// The game's debug lines go to the browser's console only when the page asks for them (a "debug"
// query in its address): a line per touch would fill a visitor's console.
void routeLogToPage();

} // namespace stage
