/*
 * Turns the command line into program options or a message saying what is wrong with it. One pass
 * reads the names and their values, stopping at the first error; rules about options that need or
 * exclude each other are checked after it, so the order on the command line does not matter.
 * Numbers and sizes go through strict helpers that refuse anything left over after the digits. The
 * usage text is kept here too and has to be changed along with the parser.
 */
#include "program/options.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

// Larger windows than this are surely a typo.
constexpr int kMaxWindowSide = 16384;
// A billion events is weeks of play; more is surely a typo.
constexpr std::uint64_t kMaxMonkeyEvents = 1000000000;

// `out` may be written even when the result is false, so callers use it only on true.
bool parseUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // "12x" parses as 12 but stops before the end, so it is refused; a number too big for 64 bits
    // is refused through `ec`.
    return ec == std::errc() && end == text.data() + text.size() && out <= max;
}

std::optional<stage::Size> parseSize(std::string_view text) {
    // Splits at the first 'x': "1080x2160" gives 1080 and 2160, while "1x2x3" leaves "2x3" as the
    // height, which fails as a number. A missing side is empty text and fails too.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    // Zero is refused here because parseUnsigned accepts it, as a seed may be 0.
    if (!parseUnsigned(text.substr(0, x), kMaxWindowSide, width) ||
        !parseUnsigned(text.substr(x + 1), kMaxWindowSide, height) || width == 0 || height == 0)
        return std::nullopt;
    return stage::Size{static_cast<float>(width), static_cast<float>(height)};
}

} // namespace

ParsedOptions parseProgramOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    ProgramOptions& o = parsed.options;
    // Returns a copy of `parsed`, so the options read before the error are still in the result
    // beside the message.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--headless") {
            o.headless = true;
            continue;
        }
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        // Points at the option to fill when the value is kept as plain text, and stays null for
        // those that need parsing. Unknown names are refused before a value is looked for, so a
        // mistyped last option is reported as unknown and not as lacking a value.
        std::string* text = nullptr;
        if (name == "--script")
            text = &o.script;
        else if (name == "--settings")
            text = &o.settings;
        else if (name == "--assets")
            text = &o.assets;
        else if (name == "--events")
            text = &o.events;
        else if (name != "--seed" && name != "--size" && name != "--monkey" && name != "--clock")
            return fail("unknown option '" + name + "'");

        if (i + 1 >= arguments.size())
            return fail(name + " needs a value");
        // Steps past the value so the loop does not read it as a name. The value is taken as it
        // stands: `--script --headless` names a file "--headless" and does not set the flag. When
        // an option is repeated, the last value wins.
        const std::string& value = arguments[++i];
        if (text) {
            // Empty text is how an option that was not given looks, as the script checks below
            // rely on, so it cannot be accepted as a value.
            if (value.empty())
                return fail(name + " needs a value");
            *text = value;
        } else if (name == "--seed") {
            // Read into 64 bits and checked against the 32-bit limit first: 4294967296 is refused,
            // where a plain cast would turn it into 0.
            std::uint64_t seed = 0;
            if (!parseUnsigned(value, std::numeric_limits<std::uint32_t>::max(), seed))
                return fail("--seed wants a whole number from 0 to 4294967295, got '" + value + "'");
            o.seed = static_cast<std::uint32_t>(seed);
        } else if (name == "--monkey") {
            std::uint64_t events = 0;
            // The message spells out the limit by hand, so it must change together with
            // kMaxMonkeyEvents.
            if (!parseUnsigned(value, kMaxMonkeyEvents, events) || events == 0)
                return fail("--monkey wants a number of events from 1 to 1000000000, got '" + value + "'");
            o.monkeyEvents = static_cast<long long>(events);
        } else if (name == "--clock") {
            o.clock = stage::parseCalendarTime(value);
            if (!o.clock)
                return fail("--clock wants a date and time as YYYY-MM-DDTHH:MM:SS (for example "
                            "2027-01-01T12:00:00), got '" +
                            value + "'");
        } else {
            // Only --size can get here: the other names were handled above or refused as unknown.
            o.size = parseSize(value);
            if (!o.size)
                return fail("--size wants WIDTHxHEIGHT in pixels (for example 1080x2160), got '" + value +
                            "'");
        }
    }
    // Asking for help lifts this rule, so `--help --script FILE` is not refused for lacking
    // --headless. The next two checks work the same way.
    if (!o.script.empty() && !o.headless && !o.help)
        return fail("--script plays a scenario without a window; add --headless");
    if (o.monkeyEvents && !o.headless && !o.help)
        return fail("--monkey plays without a window; add --headless");
    if (o.clock && !o.headless && !o.help)
        return fail("--clock sets the clock of a run without a window; add --headless");
    if (o.monkeyEvents && !o.script.empty())
        return fail("--monkey and --script cannot be used together: the random player makes its own input");
    // A random player's run can always be played again: it names its seed in its report.
    if (o.monkeyEvents && !o.seed)
        o.seed = kDefaultMonkeySeed;
    return parsed;
}

// Defaults and limits are written out as text. A change to kDefaultMonkeySeed, for one, has to be
// carried over to the --seed lines by hand.
std::string programUsage() {
    return "usage: quillmere [options]\n"
           "Plays Quillmere in a window: the mouse is the finger, Escape or Backspace the back key.\n"
           "\n"
           "  --headless        no window: fixed 1/60 s frames, drawn offscreen when a\n"
           "                    screenshot asks; without a script the game starts up and\n"
           "                    the program stops\n"
           "  --script FILE     play a scenario (with --headless); exit 1 when an expect fails,\n"
           "                    2 when the script cannot be read\n"
           "  --monkey EVENTS   (with --headless) a random player plays EVENTS events (taps,\n"
           "                    drags, long presses, the back key, background, host reports)\n"
           "                    and reports the screens it reached; exit 1 when a screen class\n"
           "                    was not reached, the game stopped answering or engine\n"
           "                    objects are left at exit\n"
           "  --settings FILE   the settings store to use (default: the player's own; with\n"
           "                    --headless a store in memory that is never saved)\n"
           "  --assets DIR      the content folder (default: assets beside the program)\n"
           "  --seed N          seed the random sources so a run repeats exactly (the\n"
           "                    random player's too; it plays seed 1 when none is given)\n"
           "  --events FILE     write the event log there as JSON lines\n"
           "  --size WxH        window size in pixels (default 768x1024, shrunk to fit the screen)\n"
           "  --clock TIME      (with --headless) the date and time the game's clock shows, as\n"
           "                    YYYY-MM-DDTHH:MM:SS (default 2027-01-01T12:00:00); photos are\n"
           "                    named by it and land in the current folder\n"
           "  --help            show this and exit\n";
}
