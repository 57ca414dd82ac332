// The quillmere program: the game in a window, or headless through a scenario.
#include "program/headless_run.h"
#include "program/options.h"
#include "program/window_run.h"

#include "engine/base/event_log.h"
#include "engine/base/ref.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

#include "scenario/script.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kBadCommandLine = 2;

// The event file is finished last; losing it fails the run even when the game went well.
int finishEvents(int exitCode) {
    stage::EventLog& events = stage::EventLog::shared();
    if (events.closeFile())
        return exitCode;
    std::fprintf(stderr, "quillmere: --events: %s\n", events.fileProblem().c_str());
    return exitCode != 0 ? exitCode : 1;
}

int badCommandLine(const std::string& message) {
    std::fprintf(stderr, "quillmere: %s\n\n%s", message.c_str(), programUsage().c_str());
    return kBadCommandLine;
}

// The content the build makes lies beside the program.
std::filesystem::path defaultAssetFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        program = std::filesystem::absolute(argv0, ec);
    return program.parent_path() / "assets";
}

// The program with its engine; the engine is gone when it returns.
int play(int argc, char** argv) {
    // The engine's log takes debug lines as events from here on, the entry point's included.
    stage::Engine engine;
    const ParsedOptions parsed = parseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty())
        return badCommandLine(parsed.error);
    const ProgramOptions& options = parsed.options;
    if (options.help) {
        std::fputs(programUsage().c_str(), stdout);
        return 0;
    }

    // A broken script is rejected before anything runs.
    scenario::ParseResult script;
    if (!options.script.empty()) {
        script = scenario::loadScenarioFile(options.script);
        if (!script.ok()) {
            std::fprintf(stderr, "%s\n", script.error->describe(options.script).c_str());
            return kBadCommandLine;
        }
    }

    std::error_code ec;
    if (!options.assets.empty()) {
        if (!std::filesystem::is_directory(options.assets, ec))
            return badCommandLine("--assets: '" + options.assets + "' is not a folder");
        stage::FileUtils::shared().setAssetFolder(options.assets);
    } else {
        const std::filesystem::path assets = defaultAssetFolder(argv[0]);
        if (!std::filesystem::is_directory(assets, ec))
            std::fprintf(stderr, "quillmere: no content at %s (build the content target or pass --assets)\n",
                         assets.c_str());
        stage::FileUtils::shared().setAssetFolder(assets.string());
    }

    if (!options.events.empty() && !stage::EventLog::shared().openFile(options.events))
        return badCommandLine("--events: " + stage::EventLog::shared().fileProblem());

    if (!options.settings.empty())
        stage::SettingsStore::shared().open(options.settings);
    else if (options.headless)
        stage::SettingsStore::shared().openInMemory();

    if (options.seed)
        stage::seedRandom(*options.seed);

    if (options.headless)
        return finishEvents(runHeadless(options, script.commands, options.script));
    // Nothing searches the events of a played session.
    stage::EventLog::shared().setKeepInMemory(false);
    return finishEvents(runInWindow(options));
}

} // namespace

int main(int argc, char** argv) {
    const int exitCode = play(argc, argv);
    // NOTE: the engine frees what it owns; anything still alive here was held past it.
    if (stage::Ref::liveCount() > 0)
        std::fprintf(stderr, "quillmere: %zu engine objects left at exit (%zu nodes, %zu textures)\n",
                     stage::Ref::liveCount(), stage::Node::liveCount(), stage::Texture::liveCount());
    return exitCode;
}
