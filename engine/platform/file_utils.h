#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stage {

// Where content and user data live. Content is found by its exact name under the asset folder.
class FileUtils {
public:
    static FileUtils& shared();

    void setAssetFolder(std::string folder);
    const std::string& assetFolder() const { return m_assetFolder; }

    // True for a relative name that stays inside the folder: not empty, not absolute, no ".." part.
    static bool isSafeAssetName(std::string_view name);
    // Full path of the asset with exactly this name; nullopt when the name is unsafe or no such file.
    std::optional<std::string> assetPath(std::string_view name) const;
    bool assetExists(std::string_view name) const { return assetPath(name).has_value(); }
    // Nullopt when there is no such asset or it cannot be read; `problem`, when given, says why ("no such
    // file", "Too many open files", "not enough memory"...).
    std::optional<std::vector<std::uint8_t>> readAsset(std::string_view name,
                                                       std::string* problem = nullptr) const;

    // The whole file; nullopt when it cannot be opened or read, or is too big for the memory there is.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path,
                                                             std::string* problem = nullptr);

    // The game's folder for user data: $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere (the
    // home from HOME, else the user's entry in the password database), else "quillmere-data" in the
    // working directory, said in the log. Only absolute folders count. Not created here.
    static std::string dataFolder();

    // Content that comes in parts while the game runs (a browser page starts it with the first part
    // and fetches the others meanwhile): `in` of `count` parts are in so far. A program whose content
    // is all at hand, the default, never says otherwise. A name of a part still to come is not missing.
    void setContentParts(int in, int count);
    // True once the first `parts` parts are in, and for any number once they all are.
    bool contentPartsIn(int parts) const { return m_partsIn >= parts || m_partsIn >= m_partsCount; }
    bool allContentIn() const { return m_partsIn >= m_partsCount; }
    int contentPartCount() const { return m_partsCount; }
    // Told when a screen starts waiting, the last part it waits on, and 0 when the wait ends (the page
    // shows the download meanwhile).
    void setContentWaitListener(std::function<void(int part)> listener) {
        m_waitListener = std::move(listener);
    }
    void contentWait(int part) const;

private:
    std::string m_assetFolder = ".";
    int m_partsIn = 1;
    int m_partsCount = 1;
    std::function<void(int part)> m_waitListener;
};

} // namespace stage
