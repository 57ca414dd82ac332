#include "program/headless_run.h"

#include "app/GameApplication.h"
#include "app/NativeAlert.h"
#include "app/game_state.h"
#include "program/game_host_reports.h"
#include "program/monkey/monkey_driver.h"

#include "every_screen.h"

#include "engine/backend/folder_photo_album.h"
#include "engine/backend/headless/headless_loop.h"
#include "engine/base/design_size.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/recording_prompter.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include "scenario/runner.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <thread>

namespace {

// Makes a context and draws one picture with it. True when that worked.
bool drawOnce(std::string& why) {
    auto context = stage::OffscreenContext::create(&why);
    std::unique_ptr<stage::Gles2Renderer> gl = context ? stage::Gles2Renderer::create(&why) : nullptr;
    if (!gl || !gl->useOffscreenFramebuffer(4, 4))
        return false;
    stage::RefPtr<stage::Texture> white(stage::Texture::create(1, 1, {255, 255, 255, 255}));
    const stage::Vertex quad[4] = {{{0, 0}, 0, 1, {255, 255, 255, 255}},
                                   {{4, 0}, 1, 1, {255, 255, 255, 255}},
                                   {{0, 4}, 0, 0, {255, 255, 255, 255}},
                                   {{4, 4}, 1, 0, {255, 255, 255, 255}}};
    gl->beginFrame({4, 4}, {0, 0, 0, 1});
    gl->drawQuad(white.get(), quad, stage::BlendFunc::premultiplied());
    gl->endFrame();
    std::uint8_t pixels[4 * 4 * 4];
    int width = 0, height = 0;
    return gl->readFrame(width, height, pixels, sizeof pixels);
}

// NOTE: a GL driver short of memory (a limit on the address space) crashes inside context creation
// or its first shader compile instead of failing. A child process tries first, so that this run can
// say so and go on without drawing.
bool driverSurvives(std::string& why) {
    // Under a tight limit on the address space the software driver crashes in some runs and not in
    // others, whatever a probe saw: below this no context is tried, so such a run is always the same.
    constexpr rlim_t kLeastAddressSpace = rlim_t{4} << 30;
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY &&
        space.rlim_cur < kLeastAddressSpace) {
        why = "an address-space limit of " + std::to_string(space.rlim_cur >> 20) +
              " MB leaves too little for the GL driver";
        return false;
    }
    constexpr int kNoRoom = 3;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return true;
    if (child == 0) {
        // The driver's use varies from run to run: the child tries with less room than the run will
        // have, so that a probe that only just survives does not send the run into the same crash.
        constexpr std::size_t kMargin = std::size_t{96} << 20;
        if (::mmap(nullptr, kMargin, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0) ==
            MAP_FAILED)
            ::_exit(kNoRoom);
        std::string ignored;
        ::_exit(drawOnce(ignored) ? 0 : 1);
    }
    // A driver that hangs instead of dying must not hold the run: the probe gets a bounded time.
    constexpr auto kProbeLimit = std::chrono::seconds(30);
    const auto deadline = std::chrono::steady_clock::now() + kProbeLimit;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            why = "the GL driver did not make a context within " + std::to_string(kProbeLimit.count()) + " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoRoom) {
        why = "too little memory left for the GL driver";
        return false;
    }
    if (WIFSIGNALED(status)) {
        why = std::string("the GL driver died making a context (") + strsignal(WTERMSIG(status)) +
              "); too little memory?";
        return false;
    }
    return true;
}

// Offscreen GL when a context can be made here, else nothing drawn.
struct HeadlessRenderer {
    std::unique_ptr<stage::OffscreenContext> context;
    std::unique_ptr<stage::Gles2Renderer> gl;
    stage::NullRenderer none;

    stage::Renderer& renderer() { return gl ? static_cast<stage::Renderer&>(*gl) : none; }

    void open() {
        std::string why;
        if (driverSurvives(why))
            context = stage::OffscreenContext::create(&why);
        if (context)
            gl = stage::Gles2Renderer::create(&why);
        // Frames are drawn at the design size, so screenshots need no scaling.
        if (gl && !gl->useOffscreenFramebuffer(static_cast<int>(stage::kDesignSize.width),
                                               static_cast<int>(stage::kDesignSize.height))) {
            why = "no offscreen framebuffer";
            gl.reset();
        }
        if (!gl) {
            // A context without its renderer only holds the driver's memory.
            context.reset();
            std::fprintf(stderr, "quillmere: nothing is drawn in this run (%s); screenshots will fail\n",
                         why.c_str());
        }
    }
};

// Only screenshots look at the pixels: a run without one makes no GL context (which costs start-up
// time and, where memory is short, is the first thing to fail).
bool asksForPixels(const std::vector<scenario::Command>& commands) {
    for (const scenario::Command& command : commands)
        if (std::holds_alternative<scenario::Screenshot>(command.body))
            return true;
    return false;
}

// Every screen class of the game, as the build found them.
std::vector<std::string> everyScreenClass() {
    std::vector<std::string> names;
    for (const ScreenFactory& screen : everyScreen())
        names.emplace_back(screen.name);
    return names;
}

} // namespace

int runHeadless(const ProgramOptions& options, const std::vector<scenario::Command>& commands,
                const std::string& scriptName) {
    HeadlessRenderer drawing;
    if (!options.monkeyEvents && asksForPixels(commands))
        drawing.open();
    stage::Engine& engine = stage::Engine::current();
    // A broken sound is reported here as the window run's decoders report it.
    stage::RecordingAudio audio(nullptr, nullptr, stage::RecordingAudio::SoundCheck::Decodes);
    engine.setAudio(&audio);
    stage::RecordingHost host;
    engine.setHostCalls(&host);
    // A run repeats: its clock stands still, and its photos land where it runs, each told at the
    // frame after it was taken (the random player's are only logged, so hours of play leave no files).
    stage::FixedWallClock clock(options.clock.value_or(stage::CalendarTime{}));
    engine.setWallClock(&clock);
    stage::FolderPhotoAlbum album(".", stage::FolderPhotoAlbum::Answer::AtFirstPoll);
    if (!options.monkeyEvents)
        engine.setPhotoAlbum(&album);
    stage::RecordingPrompter prompter;
    engine.setPrompter(&prompter);

    int exitCode = 0;
    {
        stage::HeadlessLoop loop(&drawing.renderer());
        // Only screenshots look at the pixels, so only they pay for drawing them.
        stage::Director::shared().setDrawsEveryFrame(false);
        loop.setWindowSize(options.size.value_or(stage::kDesignSize));
        applicationMain();
        loop.launch(*theApplication());

        GameHostReports reports;
        if (options.monkeyEvents) {
            // Hours of play: the events go to the file only, if one was asked for.
            stage::EventLog::shared().setKeepInMemory(false);
            // Its report is what it prints; the game's debug lines go to the event file only.
            stage::setLogToStderr(false);
            auto restart = [&] {
                // As a new process would: fresh globals and dialogs, the same settings store.
                stage::Director& director = stage::Director::shared();
                director.reset();
                resetGameState();
                NativeAlert::forgetAlerts();
                director.setRenderer(&drawing.renderer());
                director.setDrawsEveryFrame(false);
                applicationMain();
                loop.launch(*theApplication());
            };
            monkey::Driver driver(loop, reports, prompter, options.seed.value_or(kDefaultMonkeySeed),
                                  restart);
            const monkey::Report report = driver.run(*options.monkeyEvents);
            const std::vector<std::string> every = everyScreenClass();
            std::fputs(report.describe(every).c_str(), stdout);
            exitCode = report.passed(every) ? 0 : 1;
        } else {
            scenario::Runner runner(loop, reports, prompter, std::cerr, scriptName);
            const scenario::RunSummary summary = runner.run(commands);
            if (!scriptName.empty())
                std::printf("%s: %d expect line(s) played, %d failed%s\n", scriptName.c_str(),
                            summary.expectations, summary.failedExpectations,
                            summary.failedOutputs > 0 ? ", and an output failed" : "");
            exitCode = summary.exitCode();
        }
        // What the game still holds at its end: a figure that grows from run to run points at a leak.
        const stage::LiveCounts live = engine.liveCounts();
        std::printf("live at the end: %zu nodes, %zu textures, %zu listeners, %zu timers, %zu actions\n",
                    live.nodes, live.textures, live.listeners, live.timers, live.actions);

        // Scenes and pictures go while the renderer that holds their GPU copies is still there.
        engine.shutDown();
    }
    return exitCode;
}
