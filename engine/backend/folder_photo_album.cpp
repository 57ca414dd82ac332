/*
 * Saves one photo at a time as a PNG and works out which folder a desktop uses for pictures.
 * keep() starts a worker and stores its future, and poll() takes the result out; until then the
 * future stays valid and further photos are refused. Failures travel through the same future, so
 * the caller learns of them from poll() too.
 */
#include "engine/backend/folder_photo_album.h"

#include "engine/render/png_writer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace stage {

namespace {

namespace fs = std::filesystem;

// The first of "name.png", "name (2).png", ... that is not taken.
fs::path freePath(const fs::path& folder, const std::string& name) {
    // For the current folder the bare file name is used, so the reported path has no leading "./".
    auto in = [&folder](const std::string& file) { return folder == "." ? fs::path(file) : folder / file; };
    const fs::path first = in(name);
    std::error_code ec;
    if (!fs::exists(first, ec))
        return first;
    const std::string stem = fs::path(name).stem().string(), extension = fs::path(name).extension().string();
    // Counting starts at 2 because the plain name is the first: with "a.png" and "a (2).png"
    // present, the result is "a (3).png".
    for (int n = 2;; ++n) {
        const fs::path next = in(stem + " (" + std::to_string(n) + ")" + extension);
        if (!fs::exists(next, ec))
            return next;
    }
}

// Runs on the worker: plain bytes and a path only.
PhotoResult write(const fs::path& folder, const Photo& photo) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return {false, "cannot make the folder " + folder.string() + ": " + ec.message()};
    const fs::path path = freePath(folder, photo.name);
    std::string problem;
    if (!writePng(path.string(), photo.width, photo.height, photo.rgba.data(), PngAlpha::Premultiplied,
                  &problem))
        return {false, problem};
    return {true, path.string()};
}

} // namespace

FolderPhotoAlbum::FolderPhotoAlbum(fs::path folder, Answer answer)
    : m_folder(std::move(folder)), m_answer(answer) {}

FolderPhotoAlbum::~FolderPhotoAlbum() {
    if (m_pending.valid())
        m_pending.wait();
}

bool FolderPhotoAlbum::keep(Photo photo) {
    if (m_pending.valid())
        return false;
    // Four bytes per pixel, so a 2 by 3 photo must hold exactly 24. The casts come before the
    // multiplication so that large sizes do not overflow int.
    if (photo.width <= 0 || photo.height <= 0 ||
        photo.rgba.size() !=
            static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height) * 4) {
        std::promise<PhotoResult> empty;
        empty.set_value({false, "the photo has no pixels"});
        m_pending = empty.get_future();
        return true;
    }
    // std::async throws when no thread can be started; that becomes an ordinary failed result.
    try {
        m_pending = std::async(std::launch::async,
                               [folder = m_folder, p = std::move(photo)] { return write(folder, p); });
    } catch (const std::system_error& e) {
        std::promise<PhotoResult> failed;
        failed.set_value({false, std::string("cannot start saving: ") + e.what()});
        m_pending = failed.get_future();
    }
    return true;
}

std::optional<PhotoResult> FolderPhotoAlbum::poll() {
    if (!m_pending.valid())
        return std::nullopt;
    // A zero wait only asks whether the worker is done. With AtFirstPoll this test is skipped and
    // get() below blocks until it is.
    if (m_answer == Answer::WhenDone &&
        m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    // get() leaves the future invalid, so each result is handed out once and keep() accepts photos
    // again.
    return m_pending.get();
}

fs::path picturesFolderFrom(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line;
    while (std::getline(lines, line)) {
        // XDG_PICTURES_DIR="$HOME/Pictures"
        const std::string key = "XDG_PICTURES_DIR=";
        const auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
            continue;
        std::string value = line.substr(at + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Pictures" becomes "/home/u/Pictures". When home is unknown
        // the line cannot be resolved and is passed over.
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty())
                continue;
            value = home + value.substr(5);
        }
        // Only an absolute folder other than home itself counts, as the XDG tools read it.
        if (!value.empty() && value.front() == '/' && fs::path(value) != fs::path(home))
            return value;
    }
    if (!home.empty())
        return home;
    return ".";
}

fs::path desktopPicturesFolder() {
    const char* homeValue = std::getenv("HOME");
    const std::string home = homeValue != nullptr ? homeValue : "";
    const char* configValue = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of .config under home.
    fs::path config =
        configValue != nullptr && configValue[0] == '/' ? fs::path(configValue) : fs::path(home) / ".config";
    std::string userDirs;
    if (!home.empty() || configValue != nullptr) {
        // A file that cannot be opened leaves the text empty, which leads to the home folder.
        std::ifstream in(config / "user-dirs.dirs");
        std::stringstream text;
        text << in.rdbuf();
        userDirs = text.str();
    }
    return picturesFolderFrom(userDirs, home);
}

} // namespace stage
