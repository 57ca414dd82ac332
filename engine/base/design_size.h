#pragma once

#include "engine/base/math.h"

namespace stage {

// The game is laid out on this area (portrait), origin bottom-left; the view stretches it to the window.
constexpr Size kDesignSize{768.0f, 1024.0f};

} // namespace stage
