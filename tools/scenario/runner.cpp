/*
 * Plays a list of script commands, in order, against a headless game loop and tells the caller how
 * the run went. One dispatcher looks at the kind of command and either drives the loop, passes a
 * report to the host side, or runs a check or a file dump. Checks and dumps return a verdict and
 * fill a text with what they found or what went wrong. Two reporting steps turn these into
 * counters and messages that carry the script's name and line. A failed check or dump is counted
 * and the script goes on, while an ended game stops it. The counters also steer the run, since a
 * kill is carried out only while they show no failure.
 */
#include "scenario/runner.h"

#include "scenario/tree_dump.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/design_size.h"
#include "engine/base/event_log.h"
#include "engine/base/output_file.h"
#include "engine/core/director.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/settings_store.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <type_traits>
#include <vector>

namespace scenario {

namespace {

// Absolute and inclusive: with 0.5 wanted, a stored 0.50005 passes and 0.5002 fails.
constexpr float kFloatTolerance = 0.0001f;
// Events of the wanted kind quoted when an expected one is missing.
constexpr std::size_t kQuotedEvents = 5;

// Each word brings its own leading space, so the result can be appended straight to other text:
// "a" and "b" give " a b", and an empty list adds nothing.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += " " + word;
    return text;
}

// A bool needs its own branch because a stream would print it as 1 or 0. Numbers take the stream's
// default of six significant digits, so 0.1234567 reads 0.123457.
std::string settingText(const SettingValue& value) {
    return std::visit(
        [](auto v) -> std::string {
            using T = decltype(v);
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                std::ostringstream text;
                text << v;
                return text.str();
            }
        },
        value);
}

// Nearest-pixel resampling of an RGBA8 picture, top row first.
std::vector<std::uint8_t> resample(const std::vector<std::uint8_t>& pixels, int width, int height,
                                   int toWidth, int toHeight) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toWidth) * toHeight * 4);
    for (int y = 0; y < toHeight; ++y) {
        // Samples at the centre of the target pixel. Shrinking 4 rows to 2 takes rows 1 and 3;
        // growing 2 rows to 4 takes 0, 0, 1, 1. As y + 0.5 stays below toHeight, the source row
        // stays below height and needs no clamp.
        const int sy = static_cast<int>((y + 0.5) * height / toHeight);
        for (int x = 0; x < toWidth; ++x) {
            const int sx = static_cast<int>((x + 0.5) * width / toWidth);
            std::memcpy(&out[(static_cast<std::size_t>(y) * toWidth + x) * 4],
                        &pixels[(static_cast<std::size_t>(sy) * width + sx) * 4], 4);
        }
    }
    return out;
}

} // namespace

// Adds the final newline itself, so callers pass the text without one. On failure the reason is
// left to the writer, through problem.
bool writeTextFile(const std::string& path, const std::string& text, std::string& problem) {
    return stage::writeOutputFile(path, text + '\n', problem);
}

Runner::Runner(stage::HeadlessLoop& loop, HostReports& reports, const stage::RecordingPrompter& prompter,
               std::ostream& out, std::string source)
    : m_loop(loop), m_reports(reports), m_prompter(prompter), m_out(out), m_source(std::move(source)) {}

RunSummary Runner::run(const std::vector<Command>& commands) {
    // Starts from fresh counters, so a second run on the same object does not inherit earlier
    // failures.
    m_summary = {};
    for (const Command& command : commands) {
        play(command);
        // Asked after the command, so the one that ended the game has been played and counted, and
        // its line is the one recorded. The message is printed even when that command was the last
        // in the script.
        if (m_loop.isEnded()) {
            m_summary.endedAtLine = command.line;
            m_out << m_source << ":" << command.line
                  << ": the game ended here; the rest of the script was not played\n";
            break;
        }
    }
    return m_summary;
}

void Runner::play(const Command& command) {
    std::string detail;
    // The chain has no final else: a command type without a branch compiles and does nothing. A
    // new type therefore needs a branch here, and if it is a check, its expected text in
    // expectation() too.
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, Advance>) {
                // The result is not looked at here; run() finds out by itself whether the game
                // ended during these frames.
                m_loop.frames(body.frames);
            } else if constexpr (std::is_same_v<T, Tap>) {
                m_loop.tap(body.at);
            } else if constexpr (std::is_same_v<T, Touch>) {
                if (body.phase == TouchPhase::Down)
                    m_loop.touchDown(body.at);
                else if (body.phase == TouchPhase::Move)
                    m_loop.touchMove(body.at);
                else
                    m_loop.touchUp(body.at);
            } else if constexpr (std::is_same_v<T, Drag>) {
                drag(body);
            } else if constexpr (std::is_same_v<T, KeyBack>) {
                m_loop.backKey();
            } else if constexpr (std::is_same_v<T, Background>) {
                m_loop.enterBackground();
            } else if constexpr (std::is_same_v<T, Foreground>) {
                m_loop.enterForeground();
            } else if constexpr (std::is_same_v<T, Kill>) {
                kill(command);
            } else if constexpr (std::is_same_v<T, HostReport>) {
                hostReport(body);
            } else if constexpr (std::is_same_v<T, Mark>) {
                stage::EventLog::shared().mark();
            } else if constexpr (std::is_same_v<T, ExpectScene>) {
                // The order in which the arguments are evaluated does not matter: detail is passed
                // by reference and read only inside expectation(), after the check has filled it.
                // The same holds for the calls below, and taking it by value would break this.
                expectation(command, expectScene(body, detail), detail);
            } else if constexpr (std::is_same_v<T, ExpectSetting>) {
                expectation(command, expectSetting(body, detail), detail);
            } else if constexpr (std::is_same_v<T, ExpectEvent>) {
                expectation(command, expectEvent(body, detail), detail);
            } else if constexpr (std::is_same_v<T, ExpectPicture>) {
                expectation(command, expectPicture(body, detail), detail);
            } else if constexpr (std::is_same_v<T, Screenshot>) {
                output(command, screenshot(body, detail), detail);
            } else if constexpr (std::is_same_v<T, DumpTree>) {
                output(command, dumpTree(body, detail), detail);
            } else if constexpr (std::is_same_v<T, DumpSettings>) {
                output(command, dumpSettings(body, detail), detail);
            }
        },
        command.body);
}

// Puts a frame between one touch step and the next, so the game gets to run between them. From x 0
// to 100 with 4 moves, the touch goes down at 0, moves to 25, 50, 75 and 100, and is lifted at
// 100, with 5 frames in all. With 0 moves it goes down, waits one frame and is lifted at the end
// point.
void Runner::drag(const Drag& drag) {
    m_loop.touchDown(drag.from);
    for (int i = 1; i <= drag.moves; ++i) {
        // When no frame could be played, the rest of the drag is dropped, including the release.
        if (m_loop.frames(1) == 0)
            return;
        // Both sides are cast because an integer division would give 0 for each step but the last.
        // The last step gives exactly 1.
        const float f = static_cast<float>(i) / static_cast<float>(drag.moves);
        m_loop.touchMove(
            {drag.from.x + (drag.to.x - drag.from.x) * f, drag.from.y + (drag.to.y - drag.from.y) * f});
    }
    if (m_loop.frames(1) == 0)
        return;
    m_loop.touchUp(drag.to);
}

void Runner::kill(const Command& command) {
    // A failure before this line would die with the process: the run goes on and fails instead.
    if (!m_summary.ok()) {
        // Only this command is skipped; the script continues with the next one.
        m_out << m_source << ":" << command.line << ": not killed, as something failed before this line\n";
        return;
    }
    // SIGKILL cannot be caught, so no destructor or exit handler runs, and text still in the
    // stream's buffer would be lost without this flush.
    m_out.flush();
    ::raise(SIGKILL);
}

void Runner::hostReport(const HostReport& report) {
    switch (report.method) {
    case HostMethod::VideoDone:
        m_reports.videoDone();
        break;
    case HostMethod::VideoFail:
        m_reports.videoFail();
        break;
    case HostMethod::Pause:
        m_reports.pause();
        break;
    case HostMethod::Resume:
        m_reports.resume();
        break;
    case HostMethod::ScaleMyView:
        m_reports.scaleMyView(report.scaleMyView);
        break;
    case HostMethod::AlertDidDismiss:
        // Without an id in the script, the id of the last prompt is used. If there is none yet,
        // this is only a note: the report below still goes out, with an empty id.
        if (!report.alertId && m_prompter.lastPromptId().empty())
            m_out << m_source << ": note: 'alertDidDismiss last' before any alert was shown\n";
        m_reports.alertDidDismiss(report.alertId.value_or(m_prompter.lastPromptId()), report.alertButton);
        break;
    }
}

// Passes when a direct child of the running scene is a layer whose class name equals the wanted
// one exactly. Deeper nodes are not searched, and the class of the scene itself serves only the
// failure text.
bool Runner::expectScene(const ExpectScene& expect, std::string& found) {
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (!scene) {
        found = "no scene is running";
        return false;
    }
    std::string layers;
    for (const stage::RefPtr<stage::Node>& child : scene->getChildren()) {
        // Children that are not layers are passed over, both for the match and for the list in the
        // failure text.
        if (!dynamic_cast<stage::Layer*>(child.get()))
            continue;
        if (child->className() == expect.name)
            return true;
        layers += (layers.empty() ? "" : ", ") + child->className();
    }
    found = layers.empty() ? "a " + scene->className() + " without layers" : "layers of class " + layers;
    return false;
}

bool Runner::expectSetting(const ExpectSetting& expect, std::string& found) {
    stage::SettingsStore& store = stage::SettingsStore::shared();
    // The getters below return a value whether or not the key exists, so its presence is looked up
    // separately. It changes only the report: a missing key still passes if the getter's result
    // equals the wanted value.
    const bool stored = store.allValues().contains(expect.key);
    const std::string missing = stored ? "" : " (the key is missing)";
    return std::visit(
        [&](auto wanted) {
            using T = decltype(wanted);
            // The type of the wanted value picks the getter, so a value written as an int in the
            // command is read as an integer and compared exactly, while only floats get the
            // tolerance. The actual value is kept as a variant so that one formatter serves all
            // three.
            bool same = false;
            SettingValue actual;
            if constexpr (std::is_same_v<T, bool>) {
                actual = store.getBoolForKey(expect.key);
                same = std::get<bool>(actual) == wanted;
            } else if constexpr (std::is_same_v<T, int>) {
                actual = store.getIntegerForKey(expect.key);
                same = std::get<int>(actual) == wanted;
            } else {
                actual = store.getFloatForKey(expect.key);
                same = std::fabs(std::get<float>(actual) - wanted) <= kFloatTolerance;
            }
            found = settingText(actual) + missing;
            return same;
        },
        expect.value);
}

bool Runner::expectEvent(const ExpectEvent& expect, std::string& found) {
    const stage::EventLog& log = stage::EventLog::shared();
    const stage::Event* match = log.find(expect.kind, expect.args);
    // The same search serves both directions. When the event must be absent, a match is the
    // failure and is itself quoted as what was found.
    if (expect.absent) {
        if (match)
            found = match->toJson();
        return match == nullptr;
    }
    if (match)
        return true;
    // From here on the check has failed; the rest gathers events of the same kind as hints,
    // starting at the mark so that older ones do not mislead.
    std::vector<const stage::Event*> sameKind;
    const auto& events = log.events();
    for (std::size_t i = log.markIndex(); i < events.size(); ++i)
        if (events[i].kind == expect.kind)
            sameKind.push_back(&events[i]);
    if (sameKind.empty()) {
        found = "no " + expect.kind + " event since the mark";
        return false;
    }
    found = std::to_string(sameKind.size()) + " other " + expect.kind + " event(s) since the mark";
    // Compared before subtracting, as the sizes are unsigned and 3 - 5 would wrap round. With 8
    // events, first is 3 and the events at 3 to 7 are quoted; with 5 or fewer, all of them are.
    const std::size_t first = sameKind.size() > kQuotedEvents ? sameKind.size() - kQuotedEvents : 0;
    if (first > 0)
        found += ", the last " + std::to_string(kQuotedEvents);
    for (std::size_t i = first; i < sameKind.size(); ++i)
        found += "\n    " + sameKind[i]->toJson();
    return false;
}

bool Runner::expectPicture(const ExpectPicture& expect, std::string& found) {
    std::ifstream in(expect.file, std::ios::binary);
    if (!in) {
        found = "no file " + expect.file;
        return false;
    }
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string problem;
    stage::RefPtr<stage::Texture> picture(
        stage::TextureCache::decodePng(bytes.data(), bytes.size(), expect.file, &problem));
    if (!picture) {
        found = "not a picture: " + problem;
        return false;
    }
    const int width = picture->pixelWidth(), height = picture->pixelHeight();
    // Set before the comparison so that a wrong size is reported with the real one; the point's
    // result is appended later.
    found = std::to_string(width) + " x " + std::to_string(height);
    if (width != expect.width || height != expect.height)
        return false;
    if (!expect.at)
        return true;
    // The point's y counts up from the bottom while rows count down from the top. With a height of
    // 480, y 0 is row 479 and y 479 is row 0. Fractions are cut off, so x 10.9 reads column 10.
    const int x = static_cast<int>(expect.at->x), y = height - 1 - static_cast<int>(expect.at->y);
    // Must come before the pixel is addressed: a y equal to the height, for one, gives row -1.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        found += ", the point lies outside";
        return false;
    }
    const std::uint8_t* p = &picture->pixels()[(static_cast<std::size_t>(y) * width + x) * 4];
    // Alpha has to be exactly 255; the tolerance applies to the three colours only. A translucent
    // pixel fails even if its colours match.
    bool same = p[3] == 255;
    for (std::size_t c = 0; c < 3; ++c)
        same = same && std::abs(p[c] - expect.rgb[c]) <= kPictureTolerance;
    found += ", the pixel (" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
             std::to_string(p[2]) + ", alpha " + std::to_string(p[3]) + ")";
    return same;
}

bool Runner::screenshot(const Screenshot& shot, std::string& problem) {
    // The run may draw only the frames it looks at.
    stage::Director::shared().drawFrame();
    stage::Renderer& renderer = m_loop.renderer();
    int width = 0;
    int height = 0;
    // The first call passes no buffer and serves only to learn the frame's size; the second one
    // fills a buffer of that size.
    renderer.readFrame(width, height, nullptr, 0);
    if (width <= 0 || height <= 0) {
        problem = "this run draws no pixels (no GL context), so there is no frame to save";
        return false;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!renderer.readFrame(width, height, pixels.data(), pixels.size())) {
        problem = "the frame could not be read back";
        return false;
    }
    const int designWidth = static_cast<int>(stage::kDesignSize.width);
    const int designHeight = static_cast<int>(stage::kDesignSize.height);
    // The file is saved in design size whatever the frame's size, so a picture check can name the
    // same width, height and points for each run. A frame of twice the size keeps one pixel out of
    // each 2 x 2 block.
    if (width != designWidth || height != designHeight)
        pixels = resample(pixels, width, height, designWidth, designHeight);
    return stage::writePng(shot.file, designWidth, designHeight, pixels.data(),
                           stage::PngAlpha::Premultiplied, &problem);
}

bool Runner::dumpTree(const DumpTree& dump, std::string& problem) {
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (!scene) {
        problem = "no scene is running";
        return false;
    }
    // The namespace is needed: inside this method the plain name would find the method itself and
    // not the free function that builds the text.
    return writeTextFile(dump.file, scenario::dumpTree(*scene), problem);
}

bool Runner::dumpSettings(const DumpSettings& dump, std::string& problem) {
    return writeTextFile(dump.file, stage::SettingsStore::shared().toJson(), problem);
}

void Runner::expectation(const Command& command, bool passed, const std::string& found) {
    // Counted before the verdict is looked at, so the failed count is a part of this total. A
    // passed check prints nothing.
    ++m_summary.expectations;
    if (passed)
        return;
    ++m_summary.failedExpectations;
    // The expected text is rebuilt from the command, so the checks only have to describe what they
    // found. A setting reads like "key = 0.5", in the same format as the found value, which makes
    // the two lines easy to compare.
    std::string expected;
    if (const auto* scene = std::get_if<ExpectScene>(&command.body)) {
        expected = "a layer of class " + scene->name + " in the scene entered last";
    } else if (const auto* setting = std::get_if<ExpectSetting>(&command.body)) {
        expected = setting->key + " = " + settingText(setting->value);
    } else if (const auto* picture = std::get_if<ExpectPicture>(&command.body)) {
        expected =
            picture->file + ": " + std::to_string(picture->width) + " x " + std::to_string(picture->height);
        if (picture->at)
            expected += ", (" + std::to_string(picture->rgb[0]) + ", " + std::to_string(picture->rgb[1]) +
                        ", " + std::to_string(picture->rgb[2]) + ") at the point";
    } else if (const auto* event = std::get_if<ExpectEvent>(&command.body)) {
        expected = std::string(event->absent ? "no " : "a ") + event->kind + " event" + joined(event->args) +
                   " since the mark";
    }
    m_out << m_source << ":" << command.line << ": " << command.text << "\n  expected: " << expected
          << "\n  found: " << found << "\n";
}

// Failed dumps and screenshots have a counter of their own and do not touch the number of
// expectations. A successful one leaves no trace in the summary.
void Runner::output(const Command& command, bool written, const std::string& problem) {
    if (written)
        return;
    ++m_summary.failedOutputs;
    m_out << m_source << ":" << command.line << ": " << command.text << "\n  failed: " << problem << "\n";
}

} // namespace scenario
