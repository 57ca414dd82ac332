// A settings file as the store reads it at start-up: the text reader's values survive being written
// and read again, and the store that opens the file holds just those values.
#include "engine/platform/settings_store.h"
#include "engine/platform/settings_text.h"
#include "fuzz_engine.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// A folder of this process's own, removed at exit.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // Memory-backed where there is one: every flush syncs, and a disk makes that the whole cost.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        path = base / ("quillmere-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// NaN reads back as NaN; == alone would call that a change.
bool same(const stage::SettingsStore::Values& a, const stage::SettingsStore::Values& b) {
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index())
            return false;
        const auto* x = std::get_if<float>(&i->second);
        const auto* y = std::get_if<float>(&j->second);
        if (x && std::isnan(*x) && std::isnan(*y))
            continue;
        if (i->second != j->second)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzEngine();
    static const Folder folder;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // What the reader keeps, written and read again, is read whole and the same.
    const stage::settings_text::Reading first = stage::settings_text::read(text);
    const stage::settings_text::Reading second =
        stage::settings_text::read(stage::settings_text::write(first.values));
    if (!second.badLines.empty() || !same(first.values, second.values))
        std::abort();

    // The store opening such a file keeps the same values.
    const std::filesystem::path file = folder.path / "settings";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(size));
    }
    {
        stage::SettingsStore store;
        store.open(file.string());
        if (!same(store.allValues(), first.values))
            std::abort();
        (void)store.toJson();
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    return 0;
}
