#pragma once

#include "engine/platform/photo_album.h"

#include <filesystem>
#include <future>

namespace stage {

// Keeps photos as PNG files in a folder (made when missing). The encoding and the writing run on a
// worker thread of their own that sees only the photo's bytes and the path, never an engine object;
// poll() hands the result back on the game loop. A name already taken gets " (2)", " (3)"... before
// ".png". A file that cannot be written leaves nothing behind and says why.
class FolderPhotoAlbum final : public PhotoAlbum {
public:
    // When poll() answers: as soon as the worker is done (a window's frames are real time), or always
    // at the first poll, waiting for the worker (a headless run's frames are not, and a script must
    // see the answer at the same frame on any machine).
    enum class Answer { WhenDone, AtFirstPoll };

    explicit FolderPhotoAlbum(std::filesystem::path folder, Answer answer = Answer::WhenDone);
    // Waits for a photo still being written.
    ~FolderPhotoAlbum() override;

    bool keep(Photo photo) override;
    std::optional<PhotoResult> poll() override;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    Answer m_answer;
    std::future<PhotoResult> m_pending;
};

// Where the desktop keeps photos: the XDG pictures folder ("XDG_PICTURES_DIR" of user-dirs.dirs in
// $XDG_CONFIG_HOME, by default ~/.config), else the home folder, else the current folder.
std::filesystem::path desktopPicturesFolder();
// The same from the given values, for tests: `userDirs` is the text of user-dirs.dirs (empty when
// there is none), `home` the home folder (empty when unknown).
std::filesystem::path picturesFolderFrom(const std::string& userDirs, const std::string& home);

} // namespace stage
