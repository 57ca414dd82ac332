#pragma once

#include "scenario/script.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace stage {
class HeadlessLoop;
class RecordingPrompter;
} // namespace stage

namespace scenario {

// What the game does with the host's reports. The program hands in the game's own handlers, so the
// runner knows nothing of the game.
class HostReports {
public:
    virtual ~HostReports() = default;

    virtual void videoDone() = 0;
    virtual void videoFail() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void scaleMyView(bool loaded) = 0;
    virtual void alertDidDismiss(const std::string& alertId, int button) = 0;
};

struct RunSummary {
    // `expect` lines played, and those of them that failed.
    int expectations = 0;
    int failedExpectations = 0;
    // Screenshots and dumps that could not be made.
    int failedOutputs = 0;
    // The game ended itself after the command of this line; later commands were not played.
    int endedAtLine = 0;

    bool ok() const { return failedExpectations == 0 && failedOutputs == 0; }
    int exitCode() const { return ok() ? 0 : 1; }
};

// Plays a parsed scenario against a launched game on a headless loop. Input is queued and reaches the
// game at the start of the next frame; time moves only with wait, frames, tap and drag. Failures are
// written to `out` as the line, what was expected and what was found; the run goes on after them.
class Runner {
public:
    // `source` names the script in messages. "alertDidDismiss last" answers the prompt `prompter`
    // asked last.
    Runner(stage::HeadlessLoop& loop, HostReports& reports, const stage::RecordingPrompter& prompter,
           std::ostream& out, std::string source);

    RunSummary run(const std::vector<Command>& commands);

private:
    void play(const Command& command);
    // The checks and outputs return whether they passed; `found` / `problem` say what was there instead.
    bool expectScene(const ExpectScene& expect, std::string& found);
    bool expectSetting(const ExpectSetting& expect, std::string& found);
    bool expectEvent(const ExpectEvent& expect, std::string& found);
    bool expectPicture(const ExpectPicture& expect, std::string& found);
    bool screenshot(const Screenshot& shot, std::string& problem);
    bool dumpTree(const DumpTree& dump, std::string& problem);
    bool dumpSettings(const DumpSettings& dump, std::string& problem);
    void drag(const Drag& drag);
    // Ends the process with SIGKILL, unless something failed already.
    void kill(const Command& command);
    void hostReport(const HostReport& report);

    void expectation(const Command& command, bool passed, const std::string& found);
    void output(const Command& command, bool written, const std::string& problem);

    stage::HeadlessLoop& m_loop;
    HostReports& m_reports;
    const stage::RecordingPrompter& m_prompter;
    std::ostream& m_out;
    std::string m_source;
    RunSummary m_summary;
};

// Writes the text to the file (relative paths from the working directory); false with `problem` set.
bool writeTextFile(const std::string& path, const std::string& text, std::string& problem);

} // namespace scenario
