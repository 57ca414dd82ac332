#pragma once

#include <functional>
#include <string>

namespace stage {

// A folder kept in the browser's persistent storage (IndexedDB). Files are written to memory as
// anywhere else, in the store's own atomic way (temporary file, rename); the folder is then copied
// to the browser's storage as a whole, so a reload finds the last complete file.
class WebStorage {
public:
    // Whether the browser's storage gave the folder back; when not, the game runs with a folder that
    // lasts only until the page closes.
    using Ready = std::function<void(bool persistent)>;

    // Mounts `folder` and loads what the browser kept; `ready` runs once that is done (later, from the
    // browser's event loop). One storage per page.
    static void mount(std::string folder, Ready ready);

    // Copies the folder to the browser's storage when `watchedFile` changed since the last copy (a
    // flush renames a new file in: a new inode). Cheap enough to call every frame.
    static void persistIfChanged(const std::string& watchedFile);
    // Copies the folder now (the page is being hidden: it may never be shown again).
    static void persist();
};

} // namespace stage
