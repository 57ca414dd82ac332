#pragma once

#include "engine/base/math.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace scenario {

// wait S and frames N: advance the game by this many frames of 1/60 s.
struct Advance {
    int frames = 0;
    bool operator==(const Advance&) const = default;
};

// A touch down, one frame, then a touch up at the same point.
struct Tap {
    stage::Vec2 at;
    bool operator==(const Tap&) const = default;
};

enum class TouchPhase { Down, Move, Up };

struct Touch {
    TouchPhase phase = TouchPhase::Down;
    stage::Vec2 at;
    bool operator==(const Touch&) const = default;
};

// Down at `from`, `moves` moves one frame apart ending at `to`, up at `to`.
struct Drag {
    stage::Vec2 from;
    stage::Vec2 to;
    int moves = 10;
    bool operator==(const Drag&) const = default;
};

struct KeyBack {
    bool operator==(const KeyBack&) const = default;
};
struct Background {
    bool operator==(const Background&) const = default;
};
struct Foreground {
    bool operator==(const Foreground&) const = default;
};
// The system ends the game here, as it may end any app: SIGKILL, so nothing is written on the way out.
struct Kill {
    bool operator==(const Kill&) const = default;
};

enum class HostMethod { VideoDone, VideoFail, Pause, Resume, ScaleMyView, AlertDidDismiss };

struct HostReport {
    HostMethod method = HostMethod::VideoDone;
    // ScaleMyView only.
    bool scaleMyView = false;
    // AlertDidDismiss only; an empty id means the alert shown last.
    std::optional<std::string> alertId;
    int alertButton = 0;
    bool operator==(const HostReport&) const = default;
};

// Starts a new window for ExpectEvent.
struct Mark {
    bool operator==(const Mark&) const = default;
};

struct ExpectScene {
    std::string name;
    bool operator==(const ExpectScene&) const = default;
};

// The alternative held tells the store's type the key is read with.
using SettingValue = std::variant<int, float, bool>;

struct ExpectSetting {
    std::string key;
    SettingValue value;
    bool operator==(const ExpectSetting&) const = default;
};

// Arguments are matched as text against the event's fields, in order.
struct ExpectEvent {
    std::string kind;
    std::vector<std::string> args;
    bool absent = false; // expect no-event
    bool operator==(const ExpectEvent&) const = default;
};

// A PNG file the run wrote (a photo the game saved): its size and, optionally, one pixel's colour
// (origin bottom-left, each channel within kPictureTolerance).
struct ExpectPicture {
    std::string file;
    int width = 0;
    int height = 0;
    std::optional<stage::Vec2> at;
    std::array<int, 3> rgb{};
    bool operator==(const ExpectPicture&) const = default;
};
inline constexpr int kPictureTolerance = 24;

struct Screenshot {
    std::string file;
    bool operator==(const Screenshot&) const = default;
};

struct DumpTree {
    std::string file;
    bool operator==(const DumpTree&) const = default;
};

struct DumpSettings {
    std::string file;
    bool operator==(const DumpSettings&) const = default;
};

using CommandBody =
    std::variant<Advance, Tap, Touch, Drag, KeyBack, Background, Foreground, Kill, HostReport, Mark,
                 ExpectScene, ExpectSetting, ExpectEvent, ExpectPicture, Screenshot, DumpTree, DumpSettings>;

struct Command {
    int line = 0;     // 1-based
    std::string text; // the line without its comment and outer blanks, for messages
    CommandBody body;
    bool operator==(const Command&) const = default;
};

struct ScenarioError {
    int line = 0; // 0: the error concerns the file, not one line
    std::string message;

    // "scenario.txt:3: unknown command 'tapp'"
    std::string describe(std::string_view source) const;
};

struct ParseResult {
    std::vector<Command> commands; // empty when there is an error
    std::optional<ScenarioError> error;

    bool ok() const { return !error.has_value(); }
};

// Stops at the first line that cannot be parsed. A word in double quotes keeps its blanks, so file
// names and log lines with spaces can be named: expect event sound "tap sound.mp3".
ParseResult parseScenario(std::string_view text);

// As parseScenario; a file that cannot be read gives an error with line 0.
ParseResult loadScenarioFile(const std::string& path);

} // namespace scenario
