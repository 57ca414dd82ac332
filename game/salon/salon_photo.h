#pragma once

#include "engine/base/math.h"

#include <initializer_list>
#include <string>

namespace stage {
class Label;
class Node;
class Sprite;
} // namespace stage

// The dress-up scene's camera: a round button clear of the scene's own (top right, facing the settings
// panel's button), and the photo it takes of the dressed man in the salon: the scene as it shows, its
// controls left out, with a shutter sound and a short white flash. The picture goes to the platform's
// photo album (a PNG in the pictures folder on the desktop, a download in the browser, the current
// folder when headless), which writes it off the game loop; what became of it is said once on screen.
class SalonPhoto {
public:
    // Where the button sits on the scene's layer.
    static constexpr stage::Vec2 kCameraAt{688.0f, 954.0f};

    // Adds the button to `layer` at z-order `z`; the flash and the message go above everything.
    void create(stage::Node* layer, int z);
    stage::Sprite* button() const { return m_button; }
    // Draws `layer` into a picture of the design size with `hidden` (and the camera itself) left out,
    // hands it to the album, flashes and plays the shutter. Polls the album each frame until it
    // answers.
    void take(std::initializer_list<stage::Node*> hidden);

    // Said on screen: "Photo saved: <where>", or why not.
    static std::string savedMessage(bool kept, const std::string& where);

private:
    void poll();
    void say(const std::string& text);

    stage::Node* m_layer = nullptr;
    stage::Sprite* m_button = nullptr;
    stage::Label* m_message = nullptr;
};
