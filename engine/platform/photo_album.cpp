/*
 * One result slot links the two calls: keep() fills it and refuses further photos until poll()
 * empties it.
 */
#include "engine/platform/photo_album.h"

#include "engine/base/event_log.h"

namespace stage {

bool LoggedPhotoAlbum::keep(Photo photo) {
    if (m_result)
        return false;
    EventLog::shared().record("photo",
                              {{"name", photo.name}, {"width", photo.width}, {"height", photo.height}});
    m_result = PhotoResult{true, photo.name};
    return true;
}

std::optional<PhotoResult> LoggedPhotoAlbum::poll() {
    std::optional<PhotoResult> out = std::move(m_result);
    // A moved-from optional still holds a value; without the reset keep() would refuse from then
    // on.
    m_result.reset();
    return out;
}

} // namespace stage
