#pragma once

namespace stage {

class Application;
struct InputEvent;

// What every frame loop does with a backend's input: touches and keys join the director's queue (they
// reach the listeners with the next frame; one finger at a time, the others dropped while it is down),
// background and foreground go to the app (when there is one), a new window size to the view. False for Quit,
// which the loop answers by ending.
bool deliverInput(const InputEvent& event, Application* app);

} // namespace stage
