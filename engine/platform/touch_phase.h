#pragma once

namespace stage {

// Where a finger is in its touch: down, moving, lifted, or taken away by the system.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

} // namespace stage
