/*
 * Builds JSON text from left to right in m_out, with two flags in place of a nesting stack. Values
 * and opening brackets go through separate(), which places the comma and sets m_needComma; key()
 * places its own comma and sets m_afterKey, so the value behind the colon gets none. In
 * {"a":1,"b":[2,3]} the first comma comes from key("b") and the second from the value 3. Nesting
 * is not checked, so calls have to arrive in document order.
 */
#include "engine/base/json.h"

#include "engine/base/number_text.h"

#include <cmath>

namespace stage {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Shortest text that reads back as the same value; JSON has no NaN or infinity, so those become null.
template <typename Float> void appendNumber(std::string& out, Float number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[kNumberTextSize];
    out.append(buffer, writeShortest(buffer, number));
}

} // namespace

JsonWriter& JsonWriter::beginObject() {
    separate();
    m_out += '{';
    // separate() has just set the flag for this object as a sibling; clearing it keeps a comma
    // away from the first member.
    m_needComma = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    m_out += '}';
    // An empty object leaves the flag false from beginObject(), so it is set here: in [{},{}] the
    // second object needs its comma.
    m_needComma = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    m_out += '[';
    m_needComma = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_out += ']';
    m_needComma = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    if (m_needComma) {
        m_out += ',';
    }
    appendString(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendString(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    m_out += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(float number) {
    separate();
    appendNumber(m_out, number);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    appendNumber(m_out, number);
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_out += "null";
    return *this;
}

void JsonWriter::clear() {
    m_out.clear();
    m_needComma = false;
    m_afterKey = false;
}

// A value right after its key needs no comma; any other value after a sibling does.
void JsonWriter::separate() {
    if (m_needComma && !m_afterKey) {
        m_out += ',';
    }
    m_afterKey = false;
    m_needComma = true;
}

void JsonWriter::appendString(std::string_view text) {
    m_out += '"';
    for (char c : text) {
        // char may be signed, and a UTF-8 byte such as 0xC3 would then be negative, count as below
        // 0x20 and be escaped.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\b':
            m_out += "\\b";
            break;
        case '\f':
            m_out += "\\f";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                m_out += "\\u00";
                // The high digit comes first: byte 0x1f gives 1 and then f, which ends the escape
                // as 001f.
                m_out += kHex[byte >> 4];
                m_out += kHex[byte & 0xF];
            } else {
                // Bytes of multi-byte UTF-8 sequences are copied as they are.
                m_out += c;
            }
        }
    }
    m_out += '"';
}

} // namespace stage
