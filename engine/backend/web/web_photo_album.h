#pragma once

#include "engine/platform/photo_album.h"

namespace stage {

// The browser's photo album: the page offers each photo as a download (or to the share sheet where
// the browser has one). The browser encodes the PNG itself, off the game's frames (a canvas's toBlob),
// and the page's answer comes back through poll() on the game loop. One per page.
class WebPhotoAlbum final : public PhotoAlbum {
public:
    WebPhotoAlbum();
    ~WebPhotoAlbum() override;
    WebPhotoAlbum(const WebPhotoAlbum&) = delete;
    WebPhotoAlbum& operator=(const WebPhotoAlbum&) = delete;

    bool keep(Photo photo) override;
    std::optional<PhotoResult> poll() override;

    // The page has done with the photo (called from the page's script).
    void answered(bool kept, std::string message);

private:
    bool m_waiting = false;
    std::optional<PhotoResult> m_result;
};

} // namespace stage
