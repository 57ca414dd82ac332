#include "engine/platform/settings_store.h"

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

namespace stage {

namespace {

constexpr std::string_view kHeader = "quillmere-settings 1";

// Keys may hold any byte; only the escape character and line breaks need escaping.
void appendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
}

std::optional<std::string> unescape(std::string_view text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            key += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            key += '\\';
            break;
        case 'n':
            key += '\n';
            break;
        case 'r':
            key += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return key;
}

template <typename Number> bool parseWhole(std::string_view text, Number& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

template <typename Number> void appendNumber(std::string& out, Number number) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

// One line: type letter, value, key: "i 3 High Scrore". The key is the rest of the line.
bool parseLine(std::string_view line, SettingsStore::Values& values) {
    if (line.size() < 4 || line[1] != ' ')
        return false;
    std::size_t valueEnd = line.find(' ', 2);
    if (valueEnd == std::string_view::npos)
        return false;
    std::string_view text = line.substr(2, valueEnd - 2);
    auto key = unescape(line.substr(valueEnd + 1));
    if (!key)
        return false;
    switch (line[0]) {
    case 'i': {
        int number = 0;
        if (!parseWhole(text, number))
            return false;
        values.insert_or_assign(std::move(*key), number);
        return true;
    }
    case 'f': {
        float number = 0.0f;
        if (!parseWhole(text, number))
            return false;
        values.insert_or_assign(std::move(*key), number);
        return true;
    }
    case 'b':
        if (text != "true" && text != "false")
            return false;
        values.insert_or_assign(std::move(*key), text == "true");
        return true;
    default:
        return false;
    }
}

std::optional<SettingsStore::Values> parse(std::string_view text) {
    SettingsStore::Values values;
    if (text.empty())
        return values;
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            if (line != kHeader)
                return std::nullopt;
            first = false;
        } else if (!line.empty() && !parseLine(line, values)) {
            return std::nullopt;
        }
    }
    return values;
}

std::string serialise(const SettingsStore::Values& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "i ";
            appendNumber(out, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "f ";
            appendNumber(out, *f);
        } else {
            out += std::get<bool>(value) ? "b true" : "b false";
        }
        out += ' ';
        appendEscaped(out, key);
        out += '\n';
    }
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The first "<file>.corrupt-<n>" that is free.
std::string asideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0)
            return candidate;
    }
}

} // namespace

std::string SettingsStore::defaultPath() {
    return FileUtils::dataFolder() + "/settings";
}

bool SettingsStore::open(std::string path) {
    m_values.clear();
    m_path = std::move(path);
    m_setAsidePath.clear();
    m_opened = true;
    m_inMemory = false;

    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0 && errno == ENOENT)
        return true;
    if (auto bytes = FileUtils::readFile(m_path)) {
        if (auto values =
                parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
            m_values = std::move(*values);
            return true;
        }
    }
    std::string aside = asideName(m_path);
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        m_setAsidePath = aside;
        log("settings", "cannot read %s; moved it to %s and starting with empty settings", m_path.c_str(),
            aside.c_str());
    } else {
        log("settings", "cannot read %s and cannot move it aside (%s); starting with empty settings",
            m_path.c_str(), std::strerror(errno));
    }
    return false;
}

void SettingsStore::openInMemory() {
    m_values.clear();
    m_path.clear();
    m_setAsidePath.clear();
    m_opened = true;
    m_inMemory = true;
}

void SettingsStore::ensureOpen() {
    if (!m_opened)
        open(defaultPath());
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) {
    ensureOpen();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    return std::visit([](auto v) { return v != 0; }, *value);
}

int SettingsStore::getIntegerForKey(std::string_view key, int defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    return std::visit(
        [](auto v) {
            if constexpr (std::is_same_v<decltype(v), float>) {
                // NOTE: converting NaN or an out-of-range float to int is undefined; clamp first.
                if (std::isnan(v))
                    return 0;
                return static_cast<int>(std::clamp(v, -2147483648.0f, 2147483520.0f));
            } else {
                return static_cast<int>(v);
            }
        },
        *value);
}

float SettingsStore::getFloatForKey(std::string_view key, float defaultValue) {
    const Value* value = find(key);
    if (!value)
        return defaultValue;
    return std::visit([](auto v) { return static_cast<float>(v); }, *value);
}

void SettingsStore::set(std::string_view key, Value value) {
    ensureOpen();
    auto it = m_values.find(key);
    if (it == m_values.end())
        m_values.emplace(std::string(key), value);
    else
        it->second = value;
}

void SettingsStore::setBoolForKey(std::string_view key, bool value) {
    set(key, value);
}

void SettingsStore::setIntegerForKey(std::string_view key, int value) {
    set(key, value);
}

void SettingsStore::setFloatForKey(std::string_view key, float value) {
    set(key, value);
}

bool SettingsStore::flush() {
    ensureOpen();
    if (m_inMemory)
        return true;
    std::error_code ignored;
    std::filesystem::path target(m_path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);

    std::string temporary = m_path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("settings", "cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    bool written = writeAll(fd, serialise(m_values)) && ::fsync(fd) == 0;
    int savedErrno = errno;
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        log("settings", "cannot save %s: %s", m_path.c_str(), std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

const SettingsStore::Values& SettingsStore::allValues() {
    ensureOpen();
    return m_values;
}

std::string SettingsStore::toJson() {
    JsonWriter out;
    out.beginObject();
    for (const auto& [key, value] : allValues()) {
        out.key(key);
        std::visit([&out](auto v) { out.value(v); }, value);
    }
    out.endObject();
    return out.str();
}

} // namespace stage
