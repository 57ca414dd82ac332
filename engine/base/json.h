#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace stage {

// Appends compact JSON to one string buffer: the event log, the tree dump and the settings dump.
// Keys keep the order they are written in. The caller is responsible for a well-formed nesting;
// the writer only places the commas and colons.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    // Inside an object: the next value belongs to this key.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    // NOTE: without this overload a string literal would pick the bool overload.
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(float number);
    JsonWriter& value(double number);
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonWriter& value(T number) {
        separate();
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        m_out.append(buffer, result.ptr);
        return *this;
    }
    JsonWriter& null();

    const std::string& str() const { return m_out; }
    // Starts a new document but keeps the buffer's capacity, so a log can reuse one writer per line.
    void clear();

private:
    void separate();
    void appendString(std::string_view text);

    std::string m_out;
    bool m_needComma = false;
    bool m_afterKey = false;
};

} // namespace stage
