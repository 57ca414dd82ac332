#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// A picture the player keeps: RGBA8, premultiplied, top row first.
struct Photo {
    std::string name; // file name, ".png" included
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// How keeping a photo went, told once, on the game loop.
struct PhotoResult {
    bool kept = false;
    // Kept: where the player finds it (a path, or what the browser did); not kept: why.
    std::string message;
};

// Where the photos the game takes go. keep() returns at once: encoding and writing happen off the game
// loop, and the result comes back through poll(), which the game calls each frame while it waits. One
// photo at a time. The desktop writes PNG files into the player's pictures folder, headless runs into
// the current folder, the browser offers a download; tests keep the built-in album, which only logs.
class PhotoAlbum {
public:
    virtual ~PhotoAlbum() = default;

    // False (and the photo dropped) while the one before is still being kept.
    virtual bool keep(Photo photo) = 0;
    // The result of the photo being kept, once, when it is ready.
    virtual std::optional<PhotoResult> poll() = 0;

    // The album the game uses: the one installed last, or the built-in one.
    static PhotoAlbum& shared();
    // Not owned; null puts the built-in album back.
    static void setShared(PhotoAlbum* album);
};

// The built-in album: a `photo` event (name, width, height) and the photo kept nowhere; poll() tells so.
class LoggedPhotoAlbum final : public PhotoAlbum {
public:
    bool keep(Photo photo) override;
    std::optional<PhotoResult> poll() override;

private:
    std::optional<PhotoResult> m_result;
};

} // namespace stage
