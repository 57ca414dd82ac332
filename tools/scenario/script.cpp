/*
 * Turns scenario text into a list of typed commands, or into one error for the first line that is
 * wrong. A file is read whole and handed over as text, which is checked for binary bytes, cut into
 * lines, split into words and matched by its first word against a table of parsers. Each parser
 * fills the command's body and reports trouble as a string, where empty means success; the line
 * number and command name are added by the caller. Words are views into the text, so whatever a
 * command keeps is copied into its own strings.
 */
#include "scenario/script.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <type_traits>

namespace scenario {

namespace {

using Args = std::span<const std::string_view>;

// Must agree with the 1/60 s frame that Advance is defined by, since wait is turned into frames
// with it.
constexpr int kFramesPerSecond = 60;

// The carriage return counts as a blank, so a file with CRLF line ends parses like one with LF.
// The newline is absent because lines are cut before they are split.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The words of a line, up to the comment. A word in double quotes keeps its blanks and any '#'
// ("tap sound.mp3"); the quotes are not part of it.
struct Words {
    // Views into the line that was split, valid only as long as its text. A token can be empty,
    // when the line has "".
    std::vector<std::string_view> tokens;
    // Where the comment starts, or the line's length.
    std::size_t end = 0;
    // Empty when the split succeeded. Otherwise `end` is still 0 and `tokens` holds just the words
    // before the problem.
    std::string error;
};

// A quote opens a quoted word only at the start of a word; inside a plain word, as in a"b, it is
// an ordinary character. A '#' ends a plain word even without a blank before it, so "tap 1 2#x"
// gives tap, 1 and 2.
Words splitWords(std::string_view s) {
    Words words;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && isBlank(s[i])) {
            ++i;
        }
        if (i == s.size() || s[i] == '#') {
            break;
        }
        if (s[i] == '"') {
            std::size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) {
                words.error = "a quote opened at column " + std::to_string(i + 1) + " is not closed";
                return words;
            }
            // Pushed even when nothing stands between the quotes, so "" counts as an argument.
            words.tokens.push_back(s.substr(i + 1, close - i - 1));
            i = close + 1;
            // Without this check "a"b would quietly become two words. A comment may follow
            // directly, as in "a"#note.
            if (i < s.size() && !isBlank(s[i]) && s[i] != '#') {
                words.error = "the quote closed at column " + std::to_string(close + 1) +
                              " must be followed by a blank";
                return words;
            }
            continue;
        }
        std::size_t start = i;
        while (i < s.size() && !isBlank(s[i]) && s[i] != '#') {
            ++i;
        }
        words.tokens.push_back(s.substr(start, i - start));
    }
    words.end = i;
    return words;
}

// Bytes that are not printable text are shown as \xNN, so a message never carries raw bytes.
std::string inQuotes(std::string_view s) {
    std::string out = "'";
    // Unsigned, so a byte such as 0xC3 prints as \xC3 and is not sign-extended to a longer hex
    // number.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "'";
}

// The first line holding a byte no text file has (a control byte other than tab and carriage return):
// 0 for text.
int binaryLine(std::string_view text, unsigned& byte) {
    // Bytes from 0x80 up pass, so UTF-8 text is accepted. `byte` is set only when a line number is
    // returned.
    int line = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++line;
        } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
            byte = c;
            return line;
        }
    }
    return 0;
}

std::string wrongCount(std::string_view form) {
    return "wrong number of arguments, expected '" + std::string(form) + "'";
}

// Reads typed arguments and keeps the first problem it meets; later reads after a problem give defaults.
class ArgReader {
public:
    // Indexes are not checked against the number of arguments, so a parser must test the count
    // before it reads.
    explicit ArgReader(Args args) : m_args(args) {}

    const std::string& error() const { return m_error; }

    // A finite number; the whole token must be the number.
    template <typename Number> Number number(std::size_t i) {
        Number value{};
        std::string_view token = m_args[i];
        // from_chars ignores the locale and takes neither leading blanks nor a '+'. Comparing
        // `end` with the token's end rejects leftovers: "5x" fails, and so does "1.5" read as an
        // int. It accepts "inf" and "nan" for floating types, hence the separate finite test.
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        bool finite = true;
        if constexpr (std::is_floating_point_v<Number>) {
            finite = std::isfinite(value);
        }
        if (ec != std::errc() || end != token.data() + token.size() || !finite) {
            fail("bad number " + inQuotes(token));
            return Number{};
        }
        return value;
    }

    int atLeast(std::size_t i, int minimum, std::string_view what) {
        int value = number<int>(i);
        // A failed read returns 0, which may lie below the minimum; the range is tested only while
        // no problem is recorded. The value is returned even when too small, so callers must look
        // at error().
        if (m_error.empty() && value < minimum) {
            fail(std::string(what) + " must be at least " + std::to_string(minimum) + ", got " +
                 inQuotes(m_args[i]));
        }
        return value;
    }

    stage::Vec2 point(std::size_t i) {
        float x = number<float>(i);
        float y = number<float>(i + 1);
        return {x, y};
    }

    bool flag(std::size_t i) {
        if (m_args[i] == "true") {
            return true;
        }
        if (m_args[i] != "false") {
            fail("bad value " + inQuotes(m_args[i]) + ", expected true or false");
        }
        return false;
    }

private:
    // Keeping the first message means the leftmost bad argument is named when arguments are read
    // in order.
    void fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
    }

    Args m_args;
    std::string m_error;
};

// Each parser fills `out` and returns an empty string, or returns why the line is wrong.
using Parser = std::string (*)(Args, CommandBody&);

std::string parseWait(Args a, CommandBody& out) {
    if (a.size() != 1) {
        return wrongCount("wait SECONDS");
    }
    ArgReader r(a);
    double seconds = r.number<double>(0);
    if (!r.error().empty()) {
        return r.error();
    }
    // Tested before rounding, because a small negative such as -0.001 would round to zero frames
    // and pass.
    if (seconds < 0.0) {
        return "wait must be at least 0 seconds, got " + inQuotes(a[0]);
    }
    // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s is 0.6 and gives 1, 0.008 s is 0.48 and
    // gives 0.
    double frames = std::round(seconds * kFramesPerSecond);
    // Must come before the cast, as converting a double beyond int's range is undefined. It also
    // catches a product that overflowed to infinity.
    if (frames > INT_MAX) {
        return "wait of " + inQuotes(a[0]) + " seconds is too long";
    }
    out = Advance{static_cast<int>(frames)};
    return {};
}

std::string parseFrames(Args a, CommandBody& out) {
    if (a.size() != 1) {
        return wrongCount("frames N");
    }
    ArgReader r(a);
    // `out` is filled even when the read failed; parseScenario drops the command whenever the
    // returned string is not empty. The other parsers built on ArgReader rely on this too.
    out = Advance{r.atLeast(0, 0, "frames")};
    return r.error();
}

std::string parseTap(Args a, CommandBody& out) {
    if (a.size() != 2) {
        return wrongCount("tap X Y");
    }
    ArgReader r(a);
    out = Tap{r.point(0)};
    return r.error();
}

template <TouchPhase Phase> std::string parseTouch(Args a, CommandBody& out) {
    if (a.size() != 2) {
        // Indexed by the phase's value, so the order must follow TouchPhase: Down, Move, Up.
        constexpr const char* forms[] = {"down X Y", "move X Y", "up X Y"};
        return wrongCount(forms[static_cast<int>(Phase)]);
    }
    ArgReader r(a);
    out = Touch{Phase, r.point(0)};
    return r.error();
}

std::string parseDrag(Args a, CommandBody& out) {
    if (a.size() != 4 && a.size() != 5) {
        return wrongCount("drag X1 Y1 X2 Y2 [N]");
    }
    ArgReader r(a);
    Drag drag;
    drag.from = r.point(0);
    drag.to = r.point(2);
    // Without a fifth argument the default in Drag stands. At least one move is required, since
    // the last move is what brings the touch to `to`.
    if (a.size() == 5) {
        drag.moves = r.atLeast(4, 1, "drag moves");
    }
    out = drag;
    return r.error();
}

std::string parseKey(Args a, CommandBody& out) {
    if (a.size() != 1) {
        return wrongCount("key back");
    }
    if (a[0] != "back") {
        return "unknown key " + inQuotes(a[0]) + ", expected back";
    }
    out = KeyBack{};
    return {};
}

// For commands that are nothing but their name; the type chosen in the command table is the whole
// result.
template <typename Body> std::string parseBare(Args a, CommandBody& out) {
    if (!a.empty()) {
        return "wrong number of arguments, expected none";
    }
    out = Body{};
    return {};
}

std::string parseHost(Args a, CommandBody& out) {
    if (a.empty()) {
        return wrongCount("host NAME [ARG...]");
    }
    struct Simple {
        std::string_view name;
        HostMethod method;
    };
    constexpr Simple simple[] = {{"VideoDone", HostMethod::VideoDone},
                                 {"VideoFail", HostMethod::VideoFail},
                                 {"Pause", HostMethod::Pause},
                                 {"Resume", HostMethod::Resume}};
    // Leaves out the report's name, so index 0 below is the report's first argument.
    Args rest = a.subspan(1);
    for (const auto& s : simple) {
        if (a[0] == s.name) {
            if (!rest.empty()) {
                return wrongCount("host " + std::string(s.name));
            }
            // Fields the method doesn't use keep their default values, so equal reports compare
            // equal.
            out = HostReport{s.method, false, std::nullopt, 0};
            return {};
        }
    }
    ArgReader r(rest);
    if (a[0] == "ScaleMyView") {
        if (rest.size() != 1) {
            return wrongCount("host ScaleMyView true|false");
        }
        out = HostReport{HostMethod::ScaleMyView, r.flag(0), std::nullopt, 0};
        return r.error();
    }
    if (a[0] == "alertDidDismiss") {
        if (rest.size() != 2) {
            return wrongCount("host alertDidDismiss last|ID BUTTON");
        }
        std::optional<std::string> id;
        // The word last leaves the id unset, which stands for the alert shown last. Quotes are
        // gone by now, so "last" in quotes means the same.
        if (rest[0] != "last") {
            id = std::string(rest[0]);
        }
        out = HostReport{HostMethod::AlertDidDismiss, false, std::move(id), r.number<int>(1)};
        return r.error();
    }
    return "unknown host report " + inQuotes(a[0]) +
           ", expected VideoDone, VideoFail, Pause, Resume, ScaleMyView or alertDidDismiss";
}

std::string parseExpectSetting(Args a, CommandBody& out) {
    if (a.size() != 3) {
        return wrongCount("expect setting int|float|bool KEY VALUE");
    }
    ArgReader r(a);
    // The type word decides which alternative is held, not the look of the value: "float KEY 1"
    // stores the float 1, so the key is later read as a float.
    SettingValue value;
    if (a[0] == "int") {
        value = r.number<int>(2);
    } else if (a[0] == "float") {
        value = r.number<float>(2);
    } else if (a[0] == "bool") {
        value = r.flag(2);
    } else {
        return "unknown setting type " + inQuotes(a[0]) + ", expected int, float or bool";
    }
    out = ExpectSetting{std::string(a[1]), value};
    return r.error();
}

std::string parseExpectPicture(Args a, CommandBody& out) {
    if (a.size() != 3 && a.size() != 8) {
        return wrongCount("expect picture FILE WIDTH HEIGHT [X Y R G B]");
    }
    ArgReader r(a);
    // Braced initialisers are evaluated left to right, so a bad width is reported before a bad
    // height.
    ExpectPicture expect{
        std::string(a[0]), r.atLeast(1, 1, "the width"), r.atLeast(2, 1, "the height"), {}, {}};
    // Of eight arguments, 3 and 4 are the point and 5 to 7 the colour. With three, `at` stays
    // empty and no pixel is asked for.
    if (a.size() == 8) {
        expect.at = r.point(3);
        for (std::size_t c = 0; c < 3; ++c)
            expect.rgb[c] = r.atLeast(5 + c, 0, "a colour channel");
    }
    out = std::move(expect);
    return r.error();
}

// Peels off one word and passes on the rest, so the indexes in the nested parsers start after the
// word that chose them.
std::string parseExpect(Args a, CommandBody& out) {
    if (a.empty()) {
        return wrongCount("expect scene|setting|event|no-event|picture ...");
    }
    if (a[0] == "picture") {
        return parseExpectPicture(a.subspan(1), out);
    }
    Args rest = a.subspan(1);
    if (a[0] == "scene") {
        if (rest.size() != 1) {
            return wrongCount("expect scene NAME");
        }
        out = ExpectScene{std::string(rest[0])};
        return {};
    }
    if (a[0] == "setting") {
        return parseExpectSetting(rest, out);
    }
    if (a[0] == "event" || a[0] == "no-event") {
        if (rest.empty()) {
            return wrongCount("expect " + std::string(a[0]) + " KIND [ARG...]");
        }
        // Both forms share one body and differ only in `absent`. Arguments stay text, and KIND
        // alone gives an empty list.
        ExpectEvent expect{std::string(rest[0]), {}, a[0] == "no-event"};
        for (std::string_view arg : rest.subspan(1)) {
            expect.args.emplace_back(arg);
        }
        out = std::move(expect);
        return {};
    }
    return "unknown expectation " + inQuotes(a[0]) + ", expected scene, setting, event, no-event or picture";
}

std::string parseScreenshot(Args a, CommandBody& out) {
    if (a.size() != 1) {
        return wrongCount("screenshot FILE.png");
    }
    out = Screenshot{std::string(a[0])};
    return {};
}

std::string parseDump(Args a, CommandBody& out) {
    if (a.size() != 2) {
        return wrongCount("dump tree|settings FILE.json");
    }
    if (a[0] == "tree") {
        out = DumpTree{std::string(a[1])};
    } else if (a[0] == "settings") {
        out = DumpSettings{std::string(a[1])};
    } else {
        return "unknown dump " + inQuotes(a[0]) + ", expected tree or settings";
    }
    return {};
}

struct Entry {
    std::string_view name;
    Parser parse;
};

// Names must be unique: the lookup runs through the whole table, so a later duplicate would win. A
// new command needs a row here and, if its body is new, an alternative in CommandBody.
constexpr Entry kCommands[] = {
    {"wait", parseWait},
    {"frames", parseFrames},
    {"tap", parseTap},
    {"down", parseTouch<TouchPhase::Down>},
    {"move", parseTouch<TouchPhase::Move>},
    {"up", parseTouch<TouchPhase::Up>},
    {"drag", parseDrag},
    {"key", parseKey},
    {"background", parseBare<Background>},
    {"foreground", parseBare<Foreground>},
    {"kill", parseBare<Kill>},
    {"host", parseHost},
    {"mark", parseBare<Mark>},
    {"expect", parseExpect},
    {"screenshot", parseScreenshot},
    {"dump", parseDump},
};

} // namespace

std::string ScenarioError::describe(std::string_view source) const {
    std::string text(source);
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    return text + ": " + message;
}

ParseResult parseScenario(std::string_view text) {
    ParseResult result;
    unsigned byte = 0;
    if (const int line = binaryLine(text, byte); line > 0) {
        char what[64];
        std::snprintf(what, sizeof what, "not a text file (byte 0x%02X)", byte);
        result.error = ScenarioError{line, what};
        return result;
    }
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line needs no newline: "a\nb" and "a\nb\n" both give two lines.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        Words words = splitWords(line);
        if (!words.error.empty()) {
            // Earlier lines may have parsed already; clearing them on each error path keeps the
            // promise that a failed result has no commands.
            result.commands.clear();
            result.error = ScenarioError{lineNumber, words.error};
            return result;
        }
        const std::vector<std::string_view>& tokens = words.tokens;
        // Blank and comment-only lines give no command but have been counted, so later line
        // numbers match the file.
        if (tokens.empty()) {
            continue;
        }
        // Cuts at the real comment, not at a '#' inside quotes: "  tap 1 2  # go" becomes "tap 1
        // 2". The tokens view the scenario text itself, so changing `line` leaves them valid.
        line = trim(line.substr(0, words.end));
        const Entry* entry = nullptr;
        for (const auto& e : kCommands) {
            if (e.name == tokens[0]) {
                entry = &e;
            }
        }
        if (entry == nullptr) {
            result.commands.clear();
            result.error = ScenarioError{lineNumber, "unknown command " + inQuotes(tokens[0])};
            return result;
        }
        Command command{lineNumber, std::string(line), {}};
        std::string problem = entry->parse(Args(tokens).subspan(1), command.body);
        if (!problem.empty()) {
            result.commands.clear();
            result.error = ScenarioError{lineNumber, std::string(entry->name) + ": " + problem};
            return result;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

ParseResult loadScenarioFile(const std::string& path) {
    auto fileError = [&](std::string reason) {
        ParseResult result;
        result.error = ScenarioError{0, "cannot read scenario " + inQuotes(path) + ": " + reason};
        return result;
    };
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems, so it is ruled out first. The
    // error_code form doesn't throw; if the query fails, the open below is tried.
    if (std::filesystem::is_directory(path, ec)) {
        return fileError("it is a directory");
    }
    // Cleared so that an old value isn't taken for the reason of this failure. The stream need not
    // set errno, hence the fallback text.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fileError(errno != 0 ? std::strerror(errno) : "cannot open it");
    }
    std::ostringstream content;
    // An empty file sets the fail bit on `content`, not on `in`, and so parses as a scenario
    // without commands.
    content << in.rdbuf();
    if (in.bad()) {
        return fileError("read failed");
    }
    return parseScenario(content.str());
}

} // namespace scenario
