#pragma once

#include "engine/backend/sdl/sdl_window.h"

namespace stage {

class Application;
class Gles2Renderer;

// Plays the director in the window until the game ends or the window is closed: the window's input
// each pass (the events `filter` takes go no further), one frame per animation interval (a long stall
// advances at most 0.1 s), then the swap.
void runWindowLoop(SdlWindow& window, Gles2Renderer& renderer, Application& app,
                   const SdlWindow::EventFilter& filter = {});

// Points the renderer at the window's framebuffer at its current drawable size.
void useWindowDrawable(SdlWindow& window, Gles2Renderer& renderer);

} // namespace stage
