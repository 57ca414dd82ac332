#pragma once

#include <string_view>

namespace stage {

// The page around the game: a message over it when something keeps the game from running or working
// fully (no WebGL, storage refused, content missing). The page's own script shows it.
void showPageMessage(std::string_view message);

} // namespace stage
