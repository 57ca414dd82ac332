/*
 * Turns a property list describing a particle effect into a ParticleDefinition. PlistReader
 * collects the top-level dict as text by key, Fields converts values on request, and fromXml
 * applies defaults and limits before unpacking an embedded image from base64 and, unless that
 * already yields a PNG, from gzip or zlib. PlistReader and Fields each keep their first error with
 * its line, so fromXml can read all the fields and check for failure once. fromFile loads the
 * bytes from disk and puts the path before a parse error.
 */
#include "engine/render/particle_definition.h"

#include "engine/platform/file_utils.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace stage {

namespace {

// Beyond these a file is taken as broken rather than as a very large effect.
constexpr int kMaxParticlesLimit = 100000;
// Bounds the unpacked size, 67,108,864 bytes, so that a small packed image cannot grow without
// limit in memory.
constexpr std::size_t kMaxImageBytes = 64u << 20;

// One value, still as text: nothing is converted here, so a malformed number is reported only when
// a field asks for it. The line is where the value's tag starts, for use in messages.
struct PlistValue {
    enum class Kind : std::uint8_t { Real, Integer, String, True, False, Data, Container };
    Kind kind = Kind::String;
    std::string text;
    int line = 0;
};

// Reads the one top-level dict of a property list; nested containers are skipped.
class PlistReader {
public:
    // Keeps a view and not a copy, so the text must outlive the reader.
    explicit PlistReader(std::string_view text) : m_text(text) {}

    bool read(std::unordered_map<std::string, PlistValue>& out) {
        skipMisc();
        Tag tag;
        if (!readTag(tag))
            return false;
        // The <plist> wrapper is optional; a text that starts with the dict itself is read as
        // well.
        if (tag.name == "plist" && !tag.closing && !tag.selfClosing) {
            skipMisc();
            if (!readTag(tag))
                return false;
        }
        if (tag.name != "dict" || tag.closing)
            return fail("expected <dict>, found <" + tag.name + ">");
        // An empty <dict/> is valid: it adds no values, so the fields fall back to their defaults.
        if (tag.selfClosing)
            return true;
        // Reading ends at the dict's own closing tag; what follows it, such as </plist>, is not
        // looked at.
        return readDict(out);
    }

    const std::string& error() const { return m_error; }

private:
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    int lineAt(std::size_t pos) const {
        int line = 1;
        for (std::size_t i = 0; i < pos && i < m_text.size(); ++i)
            line += m_text[i] == '\n' ? 1 : 0;
        return line;
    }
    int line() const { return lineAt(m_pos); }

    // The first message is kept because later failures tend to follow from it. The result is
    // always false, so a caller can report and give up in one return statement.
    bool fail(const std::string& message) {
        if (m_error.empty())
            m_error = "line " + std::to_string(line()) + ": " + message;
        return false;
    }

    bool startsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }

    // If the end mark is missing, the position moves to the end of the text. Callers that ignore
    // the result therefore still stop, and the next readTag reports the unexpected end.
    bool skipPast(std::string_view end) {
        const std::size_t at = m_text.find(end, m_pos);
        if (at == std::string_view::npos) {
            m_pos = m_text.size();
            return false;
        }
        m_pos = at + end.size();
        return true;
    }

    void skipSpace() {
        // The cast matters: std::isspace is undefined for negative values, which a plain char can
        // hold for bytes above 127.
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    // Whitespace, comments, the XML declaration and the doctype.
    void skipMisc() {
        for (;;) {
            skipSpace();
            // Comments are tested before the general "<!", which they also begin with; otherwise a
            // > inside a comment would end it too early.
            if (startsWith("<!--"))
                skipPast("-->");
            else if (startsWith("<?"))
                skipPast("?>");
            else if (startsWith("<!"))
                skipPast(">");
            else if (m_pos < 3 && startsWith("\xEF\xBB\xBF"))
                m_pos += 3;
            else
                return;
        }
    }

    // Reads one opening, closing or self-closing tag and leaves the position just past its >. The
    // position must already be on the <, so callers skip whitespace or search for it first.
    bool readTag(Tag& tag) {
        tag = {};
        if (m_pos >= m_text.size())
            return fail("unexpected end of file");
        if (m_text[m_pos] != '<')
            return fail("expected a tag");
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '/') {
            tag.closing = true;
            ++m_pos;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_' ||
                m_text[m_pos] == '-' || m_text[m_pos] == ':'))
            ++m_pos;
        tag.name = std::string(m_text.substr(start, m_pos - start));
        if (tag.name.empty())
            return fail("tag without a name");
        // Attributes are not needed; skip them, minding quotes.
        char quote = 0;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            // Within quotes < and > are ordinary characters: <plist note="a>b"> ends at the second
            // >, not the first.
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // In <true/> the character before > is the slash, so the caller knows that no text
                // or closing tag follows.
                tag.selfClosing = m_pos > start && m_text[m_pos - 1] == '/';
                ++m_pos;
                return true;
            } else if (c == '<') {
                // A new < before any > means that this tag was never finished.
                break;
            }
        }
        return fail("unterminated <" + tag.name + ">");
    }

    // Text up to </name>, with entities decoded.
    bool readText(const std::string& name, std::string& out) {
        // The > is left out of the search because whitespace may stand before it, as in </key >. A
        // longer name such as </keys> is found too, but then fails the check for > below.
        const std::string end = "</" + name;
        const std::size_t at = m_text.find(end, m_pos);
        if (at == std::string_view::npos)
            return fail("<" + name + "> is never closed");
        std::string_view raw = m_text.substr(m_pos, at - m_pos);
        // Catches a missing closing tag: <key>a<key>b</key> fails here instead of giving one key
        // that has swallowed the next.
        if (raw.find('<') != std::string_view::npos)
            return fail("unexpected tag inside <" + name + ">");
        if (!decodeEntities(raw, out))
            return false;
        // Moved only after decoding, so a bad entity is reported at the line where the text
        // starts.
        m_pos = at + end.size();
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '>')
            return fail("malformed </" + name + ">");
        ++m_pos;
        return true;
    }

    bool decodeEntities(std::string_view raw, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            // A reference runs from & to the next semicolon, so a bare & in the text is an error
            // and has to be written &amp;.
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos)
                return fail("bad character reference");
            const std::string_view name = raw.substr(i + 1, semi - i - 1);
            if (name == "amp")
                out += '&';
            else if (name == "lt")
                out += '<';
            else if (name == "gt")
                out += '>';
            else if (name == "quot")
                out += '"';
            else if (name == "apos")
                out += '\'';
            else if (name.size() > 1 && name[0] == '#') {
                // An x after the # means hexadecimal, otherwise decimal: &#x41; and &#65; both
                // give A.
                const bool hex = name[1] == 'x' || name[1] == 'X';
                const std::string digits(name.substr(hex ? 2 : 1));
                char* end = nullptr;
                const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                // The test on *end refuses trailing characters, as in &#65z;. The upper limit is
                // the last Unicode code point, which keeps appendUtf8 within four bytes.
                if (digits.empty() || *end != '\0' || code == 0 || code > 0x10FFFF)
                    return fail("bad character reference");
                appendUtf8(out, static_cast<std::uint32_t>(code));
            } else {
                return fail("unknown entity &" + std::string(name) + ";");
            }
            // Lands on the semicolon; the loop's own increment then steps past it.
            i = semi;
        }
        return true;
    }

    // Encodes one code point in one to four bytes: the lead byte shows the length and holds the
    // top bits, and each further byte holds six more. For example, 0x20AC is below 0x10000 and
    // becomes the three bytes E2 82 AC.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Expects the opening <dict> to be consumed already, then takes keys and values in turn until
    // </dict>.
    bool readDict(std::unordered_map<std::string, PlistValue>& out) {
        for (;;) {
            skipMisc();
            Tag tag;
            if (!readTag(tag))
                return false;
            if (tag.closing) {
                if (tag.name != "dict")
                    return fail("</" + tag.name + "> where </dict> was expected");
                return true;
            }
            if (tag.name != "key")
                return fail("expected <key>, found <" + tag.name + ">");
            std::string key;
            if (!tag.selfClosing && !readText("key", key))
                return false;
            skipMisc();
            PlistValue value;
            // Taken after whitespace and comments are skipped, so that messages point at the value
            // even when its key is on an earlier line.
            value.line = line();
            if (!readValue(value))
                return false;
            // A repeated key replaces the earlier value, so the last one counts.
            out[key] = std::move(value);
        }
    }

    bool readValue(PlistValue& value) {
        Tag tag;
        if (!readTag(tag))
            return false;
        if (tag.closing)
            return fail("a key without a value before </" + tag.name + ">");
        using Kind = PlistValue::Kind;
        // The tag name is the value here. The long form <true></true> is accepted as well, and
        // Fields goes by the kind, not the text.
        if (tag.name == "true" || tag.name == "false") {
            value.kind = tag.name == "true" ? Kind::True : Kind::False;
            return tag.selfClosing || readText(tag.name, value.text);
        }
        if (tag.name == "dict" || tag.name == "array") {
            // The contents are dropped but the key stays in the map, so a field that asks for a
            // number or string here gets an error with a line, not a silent default.
            value.kind = Kind::Container;
            return tag.selfClosing || skipContainer(tag.name, 1);
        }
        if (tag.name == "real")
            value.kind = Kind::Real;
        else if (tag.name == "integer")
            value.kind = Kind::Integer;
        else if (tag.name == "string")
            value.kind = Kind::String;
        else if (tag.name == "data")
            value.kind = Kind::Data;
        else if (tag.name == "date")
            value.kind = Kind::String;
        else
            return fail("unknown value <" + tag.name + ">");
        // A self-closing value has empty text: <string/> is a valid empty string, while <real/> is
        // refused once Fields tries to read a number from it.
        return tag.selfClosing || readText(tag.name, value.text);
    }

    // The depth is 1 on entry, for the container whose opening tag has just been read. Through
    // <array><dict></dict></array> it goes 1, 2, 1, 0, and the loop ends just past the last tag.
    bool skipContainer(const std::string& name, int depth) {
        // Containers only nest in themselves or each other; text between tags is skipped.
        while (depth > 0) {
            const std::size_t at = m_text.find('<', m_pos);
            if (at == std::string_view::npos)
                return fail("<" + name + "> is never closed");
            m_pos = at;
            // Handled before readTag, which would fail on a comment; also, a tag written inside
            // one must not change the depth.
            if (startsWith("<!--")) {
                skipPast("-->");
                continue;
            }
            Tag tag;
            if (!readTag(tag))
                return false;
            if (tag.selfClosing)
                continue;
            if (tag.name == "dict" || tag.name == "array")
                depth += tag.closing ? -1 : 1;
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Collects six bits per character and emits a byte as soon as eight are there. With "TWFu" the
// count goes 6, 12, 10, 8: each of the last three characters completes a byte, leaving 4, 2 and 0
// bits over, and the result is "Man". Padding is optional, and bits left over at the end are
// dropped.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    // Four characters carry three bytes; whitespace and padding only make this estimate too large.
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    bool ended = false;
    for (const char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ended = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        else
            return false;
        // After the first = only whitespace and more padding may follow, so two encoded pieces
        // joined together are refused.
        if (ended)
            return false;
        // Bits already emitted are not cleared: they move up and out of the unsigned value, and
        // the mask below picks just the eight that are wanted.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    return true;
}

// Unpacks gzip or zlib data.
bool inflateData(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out, std::string& why) {
    z_stream stream{};
    // 15 + 32: any window size, gzip or zlib header detected.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        why = "cannot start zlib";
        return false;
    }
    // A first guess that doubles whenever it fills up: 1000 packed bytes start with 4096, then
    // 8192, and so on up to the limit.
    out.resize(std::max<std::size_t>(packed.size() * 4, 4096));
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // Growing a full buffer before each call means inflate always has room to write.
        // Z_BUF_ERROR below can then only mean that the input ran out, hence the message about
        // truncated data.
        if (stream.total_out == out.size()) {
            if (out.size() >= kMaxImageBytes) {
                why = "unpacks to more than 64 MiB";
                inflateEnd(&stream);
                return false;
            }
            out.resize(std::min(out.size() * 2, kMaxImageBytes));
        }
        // Worked out anew on each pass, because resize may have moved the buffer. total_out is the
        // number of bytes written so far.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            why = stream.msg != nullptr ? stream.msg : "not gzip data";
            if (status == Z_BUF_ERROR)
                why = "truncated gzip data";
            inflateEnd(&stream);
            return false;
        }
    }
    // Cuts off the spare room, so that the size is the true unpacked length.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return true;
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first, so memcmp never reads past a short buffer.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

bool isBlendFactor(double value) {
    // The range is checked before the cast below, since casting a double that does not fit a long
    // is undefined. The negated form also refuses NaN, which fails every comparison. 770 passes as
    // 0x0302, while 770.5 is stopped here.
    if (!(value >= 0.0 && value <= 0x0308) || value != std::floor(value))
        return false;
    switch (static_cast<long>(value)) {
    case 0:
    case 1:
    case 0x0300:
    case 0x0301:
    case 0x0302:
    case 0x0303:
    case 0x0304:
    case 0x0305:
    case 0x0306:
    case 0x0307:
    case 0x0308:
        return value == std::floor(value);
    default:
        return false;
    }
}

// Any double as short text, without casting it to an integer first.
std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Typed access to the collected values. A missing key gives the fallback, or an empty string,
// without an error. A value of the wrong kind or form records an error and also gives a harmless
// result, so the caller can read on and check error() at the end.
class Fields {
public:
    // Only a reference is kept, so the map must outlive this object.
    explicit Fields(const std::unordered_map<std::string, PlistValue>& values) : m_values(values) {}

    const std::string& error() const { return m_error; }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }

    double number(const std::string& key, double fallback = 0.0) {
        const auto it = m_values.find(key);
        if (it == m_values.end())
            return fallback;
        using Kind = PlistValue::Kind;
        const PlistValue& v = it->second;
        if (v.kind == Kind::True || v.kind == Kind::False)
            return v.kind == Kind::True ? 1.0 : 0.0;
        if (v.kind == Kind::Real || v.kind == Kind::Integer || v.kind == Kind::String) {
            // The kind does not decide the format: a number inside <string> is accepted, and
            // <integer> may hold a fraction.
            const std::string text = trimmed(v.text);
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // The whole text must be used up, so "12px" is refused and not read as 12. strtod also
            // accepts "inf" and "nan", which isfinite turns away.
            if (!text.empty() && *end == '\0' && std::isfinite(value))
                return value;
        }
        fail(v, key + ": \"" + trimmed(v.text) + "\" is not a number");
        return fallback;
    }

    // A number that fits a float; a larger one is an error, not a cast that overflows.
    float real(const std::string& key, double fallback = 0.0) {
        const double value = number(key, fallback);
        // For example, 1e39 is a valid double but lies above the largest float, about 3.4e38, so
        // it is reported.
        if (std::fabs(value) <= std::numeric_limits<float>::max())
            return static_cast<float>(value);
        fail(key, key + ": " + shortNumber(value) + " is out of range");
        return static_cast<float>(fallback);
    }

    std::string string(const std::string& key) {
        const auto it = m_values.find(key);
        if (it == m_values.end())
            return {};
        if (it->second.kind != PlistValue::Kind::String) {
            fail(it->second, key + ": expected a string");
            return {};
        }
        return it->second.text;
    }

    // Accepts <data> as well as <string>, and returns the text still encoded.
    std::string data(const std::string& key) {
        const auto it = m_values.find(key);
        if (it == m_values.end())
            return {};
        if (it->second.kind != PlistValue::Kind::String && it->second.kind != PlistValue::Kind::Data) {
            fail(it->second, key + ": expected text");
            return {};
        }
        return it->second.text;
    }

    // Does nothing when the key is absent, since a fallback has no line to report. A check in
    // fromXml can therefore fail only on a value that is in the file.
    void fail(const std::string& key, const std::string& message) {
        const auto it = m_values.find(key);
        if (it != m_values.end())
            fail(it->second, message);
    }

private:
    static std::string trimmed(const std::string& text) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return {};
        const std::size_t last = text.find_last_not_of(" \t\r\n");
        return text.substr(first, last - first + 1);
    }

    void fail(const PlistValue& v, const std::string& message) {
        if (m_error.empty())
            m_error = "line " + std::to_string(v.line) + ": " + message;
    }

    const std::unordered_map<std::string, PlistValue>& m_values;
    std::string m_error;
};

// A channel missing from the file is 0, alpha included. The braces evaluate from left to right, so
// of several bad channels the first is reported.
Color4F color(Fields& f, const std::string& prefix) {
    return {f.real(prefix + "Red"), f.real(prefix + "Green"), f.real(prefix + "Blue"),
            f.real(prefix + "Alpha")};
}

} // namespace

std::optional<ParticleDefinition> ParticleDefinition::fromXml(std::string_view xml, std::string* error) {
    auto failed = [&](const std::string& why) -> std::optional<ParticleDefinition> {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    std::unordered_map<std::string, PlistValue> values;
    PlistReader reader(xml);
    if (!reader.read(values))
        return failed(reader.error());

    Fields f(values);
    ParticleDefinition d;
    // From here on problems are only recorded in f, and the code runs on to the single check
    // below. Each value must therefore stay usable even after it has been reported.
    const double maxParticles = f.number("maxParticles");
    if (maxParticles < 0 || maxParticles > kMaxParticlesLimit)
        f.fail("maxParticles", "maxParticles: " + shortNumber(maxParticles) + " is out of range (0 to " +
                                   std::to_string(kMaxParticlesLimit) + ")");
    // Clamped even if just reported as out of range, because casting a double beyond the range of
    // int is undefined.
    d.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0, double(kMaxParticlesLimit)));
    d.duration = f.real("duration", -1.0);
    const double emitterType = f.number("emitterType");
    if (emitterType != 0 && emitterType != 1)
        f.fail("emitterType", "emitterType: must be 0 (gravity) or 1 (radial)");
    d.emitterType = emitterType == 1 ? EmitterType::Radial : EmitterType::Gravity;

    // A negative lifespan becomes 0, which the rate below treats as having no lifespan.
    d.lifespan = std::max(0.0f, f.real("particleLifespan"));
    d.lifespanVariance = f.real("particleLifespanVariance");
    // Without a rate in the file, one is derived that keeps about maxParticles alive: 500
    // particles with a lifespan of 2 give 250. A lifespan of 0 gives a rate of 0 and avoids the
    // division.
    d.emissionRate = f.has("emissionRate") ? std::max(0.0f, f.real("emissionRate"))
                     : d.lifespan > 0.0f   ? static_cast<float>(d.maxParticles) / d.lifespan
                                           : 0.0f;
    d.angle = f.real("angle");
    d.angleVariance = f.real("angleVariance");
    d.sourcePositionVariance = {f.real("sourcePositionVariancex"), f.real("sourcePositionVariancey")};

    d.startSize = f.real("startParticleSize");
    d.startSizeVariance = f.real("startParticleSizeVariance");
    d.finishSize = f.real("finishParticleSize");
    d.finishSizeVariance = f.real("finishParticleSizeVariance");
    d.rotationStart = f.real("rotationStart");
    d.rotationStartVariance = f.real("rotationStartVariance");
    d.rotationEnd = f.real("rotationEnd");
    d.rotationEndVariance = f.real("rotationEndVariance");

    d.startColor = color(f, "startColor");
    d.startColorVariance = color(f, "startColorVariance");
    d.finishColor = color(f, "finishColor");
    d.finishColorVariance = color(f, "finishColorVariance");

    d.gravity = {f.real("gravityx"), f.real("gravityy")};
    d.speed = f.real("speed");
    d.speedVariance = f.real("speedVariance");
    d.radialAcceleration = f.real("radialAcceleration");
    // Two spellings of the key are accepted, and the shorter wins if both are there. The longer is
    // read first, as the fallback, so a bad value in it is an error even when it is not used.
    d.radialAccelerationVariance = f.real("radialAccelVariance", f.real("radialAccelerationVariance"));
    d.tangentialAcceleration = f.real("tangentialAcceleration");
    d.tangentialAccelerationVariance =
        f.real("tangentialAccelVariance", f.real("tangentialAccelerationVariance"));

    d.maxRadius = f.real("maxRadius");
    d.maxRadiusVariance = f.real("maxRadiusVariance");
    d.minRadius = f.real("minRadius");
    d.minRadiusVariance = f.real("minRadiusVariance");
    d.rotatePerSecond = f.real("rotatePerSecond");
    d.rotatePerSecondVariance = f.real("rotatePerSecondVariance");

    // Read as doubles so that isBlendFactor sees fractions and negative values before any cast.
    const double source = f.number("blendFuncSource", blend::kSrcAlpha);
    const double destination = f.number("blendFuncDestination", blend::kOneMinusSrcAlpha);
    if (!isBlendFactor(source))
        f.fail("blendFuncSource", "blendFuncSource: not a blend factor");
    if (!isBlendFactor(destination))
        f.fail("blendFuncDestination", "blendFuncDestination: not a blend factor");
    // The casts wait until both factors are known to be whole and in range.
    if (isBlendFactor(source) && isBlendFactor(destination))
        d.blend = {static_cast<std::uint32_t>(source), static_cast<std::uint32_t>(destination)};

    d.textureFileName = f.string("textureFileName");
    const std::string imageText = f.data("textureImageData");
    // All field errors end here, before the costlier image work. The message is the first in the
    // order the fields are read above, which need not be their order in the file.
    if (!f.error().empty())
        return failed(f.error());

    // An embedded image is optional; without one textureImageData is left untouched.
    if (!imageText.empty()) {
        std::vector<std::uint8_t> packed;
        if (!decodeBase64(imageText, packed))
            return failed("textureImageData: not base64 text");
        std::string why;
        // Some tools store the PNG without packing it.
        if (isPng(packed))
            d.textureImageData = std::move(packed);
        else if (!inflateData(packed, d.textureImageData, why))
            return failed("textureImageData: " + why);
    }
    return d;
}

std::optional<ParticleDefinition> ParticleDefinition::fromFile(const std::string& path, std::string* error) {
    const auto bytes = FileUtils::readFile(path);
    if (!bytes) {
        if (error != nullptr)
            *error = "cannot read " + path;
        return std::nullopt;
    }
    std::string why;
    // The view points into bytes, which stays alive throughout the call.
    auto definition =
        fromXml(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &why);
    // The message is optional for the caller, and is written only on failure.
    if (!definition && error != nullptr)
        *error = path + ": " + why;
    return definition;
}

} // namespace stage
