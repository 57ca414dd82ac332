/*
 * Plays short scenario scripts against a headless stage and compares what they cause with exact
 * text, frame numbers and counts. A test builds a stage with start(), then play() parses the
 * script and hands its commands to a new Runner. The probe layer, app and host reports write into
 * one shared journal, so the order between different sources can be checked too, while the
 * runner's own messages go to m_out. The journal, m_out, the prompter and the director's frame
 * count carry over from one play() to the next within a test, so later expectations either count
 * on from earlier ones or clear the text first.
 */
#include "scenario/runner.h"

#include "engine/support/stage_fixture.h"

#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/touch.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace stage;
using stage::test::Journal;

// A layer that writes every touch and key it hears into a journal, with the frame it arrived in.
class ProbeLayer : public Layer {
public:
    static ProbeLayer* create(Journal* journal) {
        auto* layer = new ProbeLayer(journal);
        layer->autorelease();
        return layer;
    }

    // The listeners are tied to this node, so they are added on entering and not in the
    // constructor, after the base class has done its own part.
    void onEnter() override {
        Layer::onEnter();
        auto* touches = EventListenerTouch::create();
        // Returning true claims the touch; the move and up entries that the tests expect depend on
        // it.
        touches->onTouchBegan = [this](Touch* t) {
            note("down", t);
            return true;
        };
        touches->onTouchMoved = [this](Touch* t) { note("move", t); };
        touches->onTouchEnded = [this](Touch* t) { note("up", t); };
        EventDispatcher::shared().addListener(touches, this);
        auto* keys = EventListenerKey::create();
        keys->onKeyPressed = [this](KeyCode code) { noteKey("press", code); };
        keys->onKeyReleased = [this](KeyCode code) { noteKey("release", code); };
        EventDispatcher::shared().addListener(keys, this);
    }

private:
    explicit ProbeLayer(Journal* journal) : m_journal(journal) {}

    // The count is read when the input is delivered, not when the script queued it. It has already
    // advanced by then, so input heard in the very first frame is marked "f1 ".
    static std::string frame() { return "f" + std::to_string(Director::shared().frameCount()) + " "; }
    void note(const char* what, Touch* t) {
        char at[48];
        // %g drops trailing zeros, so a drag step reads "25 12.5" and not "25.000000 12.500000". A
        // %g number takes at most 13 characters, so two of them with their spaces and the
        // terminator need 29 of the 48 bytes.
        std::snprintf(at, sizeof at, " %g %g", t->location().x, t->location().y);
        m_journal->push_back(frame() + what + at);
    }
    void noteKey(const char* what, KeyCode code) {
        m_journal->push_back(frame() + what + " " + std::to_string(static_cast<int>(code)));
    }

    // Not owned. It points at the fixture's journal, which sits in the base class and so is built
    // before RunnerTest's members and destroyed after them.
    Journal* m_journal;
};

// Has no behaviour of its own; only its class name matters, as the layer that "expect scene"
// should or should not find.
class OtherLayer : public Layer {
public:
    static OtherLayer* create() {
        auto* layer = new OtherLayer();
        layer->autorelease();
        return layer;
    }
};

// Makes no scene when launched, as start() builds one itself afterwards. Only the two background
// and foreground calls leave a trace in the journal.
class ProbeApp : public Application {
public:
    explicit ProbeApp(Journal* journal) : m_journal(journal) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { m_journal->push_back("background"); }
    void applicationWillEnterForeground() override { m_journal->push_back("foreground"); }

private:
    Journal* m_journal;
};

// Writes the call's name and its arguments. An empty alert id still leaves its separator, which
// gives the two spaces in "alertDidDismiss  -1".
class ProbeReports : public scenario::HostReports {
public:
    explicit ProbeReports(Journal* journal) : m_journal(journal) {}
    void videoDone() override { m_journal->push_back("VideoDone"); }
    void videoFail() override { m_journal->push_back("VideoFail"); }
    void pause() override { m_journal->push_back("Pause"); }
    void resume() override { m_journal->push_back("Resume"); }
    void scaleMyView(bool loaded) override {
        m_journal->push_back(loaded ? "ScaleMyView true" : "ScaleMyView false");
    }
    void alertDidDismiss(const std::string& id, int button) override {
        m_journal->push_back("alertDidDismiss " + id + " " + std::to_string(button));
    }

private:
    Journal* m_journal;
};

class RunnerTest : public stage::test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Tests depend on a store without earlier keys: the settings dump is compared as a whole,
        // and missing keys must read as missing.
        SettingsStore::shared().openInMemory();
        // The process id and the test name keep the folders of tests running in parallel apart.
        // Anything left under the same name is removed before the folder is made.
        m_dir = std::filesystem::path(::testing::TempDir()) /
                (std::string("runner_") + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        SettingsStore::shared().openInMemory();
        StageTest::TearDown();
        std::filesystem::remove_all(m_dir);
    }

    // A running scene with the probe layer, launched through the loop.
    void start() {
        // ASSERT_TRUE needs a function returning void, which start() is. No frame runs in here, so
        // the first frame of a script counts as 1.
        ASSERT_TRUE(loop->launch(m_app));
        Scene* scene = Scene::create();
        scene->addChild(ProbeLayer::create(&journal));
        director().runWithScene(scene);
    }

    scenario::RunSummary play(const std::string& script) {
        scenario::ParseResult parsed = scenario::parseScenario(script);
        // EXPECT and not ASSERT, because this function returns a value. The message after << is
        // evaluated only when the check fails, so the error is dereferenced only when parsing did
        // not succeed.
        EXPECT_TRUE(parsed.ok()) << parsed.error->describe("script.txt");
        // A new runner for each script, with line numbers in its messages counted from 1 again.
        // The output is appended to m_out, so a test that compares whole texts empties it between
        // scripts.
        scenario::Runner runner(*loop, m_reports, m_prompter, m_out, "script.txt");
        return runner.run(parsed.commands);
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    static std::string readFile(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ProbeApp m_app{&journal};
    ProbeReports m_reports{&journal};
    stage::RecordingPrompter m_prompter;
    std::ostringstream m_out;
    std::filesystem::path m_dir;
};

TEST_F(RunnerTest, InputIsQueuedAndArrivesAtTheStartOfTheNextFrameInOrder) {
    start();
    // The down is delivered in frame 1, and frame 2 passes without input. The move, the up and the
    // key then wait together and arrive in frame 3 in script order, with the key giving both a
    // press and a release.
    scenario::RunSummary summary = play("down 10 20\n"
                                        "frames 2\n"
                                        "move 30 40\n"
                                        "up 30 40\n"
                                        "key back\n"
                                        "frames 1\n");
    EXPECT_TRUE(summary.ok());
    EXPECT_EQ(journal,
              (Journal{"f1 down 10 20", "f3 move 30 40", "f3 up 30 40", "f3 press 6", "f3 release 6"}));
    EXPECT_EQ(director().frameCount(), 3u);
}

TEST_F(RunnerTest, TapIsDownThenOneFrameThenUp) {
    start();
    play("tap 100 200\n");
    // The tap's own frame has run; the up waits for the next one.
    EXPECT_EQ(director().frameCount(), 1u);
    EXPECT_EQ(journal, (Journal{"f1 down 100 200"}));
    // The up queued by the first script is delivered by the second one's frame, so waiting input
    // outlives the runner that sent it.
    play("frames 1\n");
    EXPECT_EQ(journal, (Journal{"f1 down 100 200", "f2 up 100 200"}));
}

TEST_F(RunnerTest, DragMovesOneFrameApartAndEndsWhereItWasGoing) {
    start();
    // Four moves cover 100 by 50 in steps of 25 by 12.5, in frames 2 to 5 after the down in frame
    // 1. The up is still waiting when the drag ends, hence the extra frame, which is the sixth.
    play("drag 0 0 100 50 4\nframes 1\n");
    EXPECT_EQ(journal, (Journal{"f1 down 0 0", "f2 move 25 12.5", "f3 move 50 25", "f4 move 75 37.5",
                                "f5 move 100 50", "f6 up 100 50"}));

    journal.clear();
    // Without a count the drag takes ten moves, here 1 apart. With the down and the up that makes
    // 12 entries, from frame 7, where the first drag left off, to frame 18.
    play("drag 0 0 10 0\nframes 1\n");
    ASSERT_EQ(journal.size(), 12u);
    EXPECT_EQ(journal[1], "f8 move 1 0");
    EXPECT_EQ(journal[10], "f17 move 10 0");
    EXPECT_EQ(journal[11], "f18 up 10 0");
}

TEST_F(RunnerTest, WaitsAndFramesAdvanceWholeFrames) {
    start();
    // At 60 frames a second, 0.5 s is 30 frames, then come 3 more. The last 0.01 s is only 0.6 of
    // a frame but still runs a whole one, which makes 34.
    play("wait 0.5\nframes 3\nwait 0.01\n");
    EXPECT_EQ(director().frameCount(), 34u);
    EXPECT_NEAR(director().totalTime(), 34.0 / 60.0, 1e-5);
}

TEST_F(RunnerTest, LifecycleAndHostReportsGoToTheAppAndTheGame) {
    start();
    // Before any alert, "last" names none; the game ignores such an answer.
    play("host alertDidDismiss last -1\n");
    EXPECT_EQ(journal, (Journal{"alertDidDismiss  -1"}));
    EXPECT_EQ(m_out.str(), "script.txt: note: 'alertDidDismiss last' before any alert was shown\n");
    journal.clear();

    // Two alerts shown: "last" answers the second.
    m_prompter.ask({"t", "m", "NO", "YES", ""});
    m_prompter.ask({"t", "m", "NO", "YES", ""});
    // Ids are counted from "1" for each question asked, so two alerts with the same text are still
    // told apart.
    ASSERT_EQ(m_prompter.lastPromptId(), "2");

    // "last" becomes "2", while the written id 1 is passed on as it stands, even after the newer
    // alert was answered.
    play("background\nforeground\n"
         "host VideoDone\nhost VideoFail\nhost Pause\nhost Resume\n"
         "host ScaleMyView true\nhost ScaleMyView false\n"
         "host alertDidDismiss last -1\nhost alertDidDismiss 1 -2\n");
    EXPECT_EQ(journal, (Journal{"background", "foreground", "VideoDone", "VideoFail", "Pause", "Resume",
                                "ScaleMyView true", "ScaleMyView false", "alertDidDismiss 2 -1",
                                "alertDidDismiss 1 -2"}));
    // None of these moves time.
    EXPECT_EQ(director().frameCount(), 0u);
}

TEST_F(RunnerTest, ExpectSceneLooksAtTheLayersOfTheSceneEnteredLast) {
    start();
    // A failed expectation does not stop the script. Both are counted, only the failing one is
    // printed, and the exit code becomes 1.
    scenario::RunSummary summary = play("expect scene ProbeLayer\nexpect scene OtherLayer\n");
    EXPECT_EQ(summary.expectations, 2);
    EXPECT_EQ(summary.failedExpectations, 1);
    EXPECT_EQ(summary.exitCode(), 1);
    EXPECT_EQ(m_out.str(), "script.txt:2: expect scene OtherLayer\n"
                           "  expected: a layer of class OtherLayer in the scene entered last\n"
                           "  found: layers of class ProbeLayer\n");

    // A transition's destination counts from the moment it is entered.
    Scene* next = Scene::create();
    next->addChild(OtherLayer::create());
    director().replaceScene(next);
    m_out.str("");
    summary = play("frames 1\nexpect scene OtherLayer\nexpect scene ProbeLayer\n");
    EXPECT_EQ(summary.failedExpectations, 1);
    EXPECT_NE(m_out.str().find("script.txt:3: expect scene ProbeLayer"), std::string::npos);
}

TEST_F(RunnerTest, ExpectSettingReadsTheStoreWithTheTypeAsked) {
    start();
    SettingsStore& store = SettingsStore::shared();
    store.setIntegerForKey("Level_Open1", 500);
    store.setFloatForKey("AdScaleRatio", 0.91f);
    store.setBoolForKey("fist_time", true);
    struct Case {
        std::string line;
        bool passes;
    };
    // The float rows bracket the tolerance: 0.91009 is 0.00009 away from the stored 0.91 and
    // passes, 0.9102 is 0.0002 away and fails.
    const Case cases[] = {
        {"expect setting int Level_Open1 500", true},
        {"expect setting int Level_Open1 0", false},
        {"expect setting float AdScaleRatio 0.91", true},
        {"expect setting float AdScaleRatio 0.91009", true},
        {"expect setting float AdScaleRatio 0.9102", false},
        {"expect setting bool fist_time true", true},
        {"expect setting bool fist_time false", false},
        // Missing keys read 0 / 0.0 / false.
        {"expect setting int key1 0", true},
        {"expect setting float speed 0", true},
        {"expect setting bool isAdLoaded false", true},
        {"expect setting bool isAdLoaded true", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_out.str("");
        scenario::RunSummary summary = play(c.line + "\n");
        EXPECT_EQ(summary.expectations, 1);
        EXPECT_EQ(summary.ok(), c.passes) << m_out.str();
    }
    // The value found is the same false that a stored false would give, so the message has to say
    // that the key is missing.
    m_out.str("");
    play("expect setting bool isAdLoaded true\n");
    EXPECT_EQ(m_out.str(), "script.txt:1: expect setting bool isAdLoaded true\n"
                           "  expected: isAdLoaded = true\n"
                           "  found: false (the key is missing)\n");
}

TEST_F(RunnerTest, ExpectEventSearchesSinceTheLastMark) {
    start();
    EventLog& log = EventLog::shared();
    struct Case {
        std::string script;
        int failures;
    };
    // Values after the kind are matched in the order they were recorded: file, loop, id. Trailing
    // ones may be left out, so "Tap.mp3 false 1" and no values at all both match, while "Tap.mp3
    // true" fails on the loop value.
    const Case cases[] = {
        {"expect event sound\n", 0},
        {"expect event sound Tap.mp3 false 1\n", 0},
        {"expect event sound Tap.mp3 true\n", 1},
        {"expect no-event sound Other.mp3\n", 0},
        {"expect no-event sound Tap.mp3\n", 1},
        {"mark\nexpect event sound\n", 1},
        {"mark\nexpect no-event sound\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case starts from a log that holds the one event.
        log.reset();
        log.record("sound", {{"file", "Tap.mp3"}, {"loop", false}, {"id", 1}});
        EXPECT_EQ(play(c.script).failedExpectations, c.failures);
    }
    m_out.str("");
    // Back to exactly one event, which the message reports as "1 other". No frame has run in this
    // test, so its time is 0.
    log.reset();
    log.record("sound", {{"file", "Tap.mp3"}, {"loop", false}, {"id", 1}});
    play("expect event sound BGSound.mp3\n");
    EXPECT_EQ(m_out.str(), "script.txt:1: expect event sound BGSound.mp3\n"
                           "  expected: a sound event BGSound.mp3 since the mark\n"
                           "  found: 1 other sound event(s) since the mark\n"
                           "    {\"t\":0,\"kind\":\"sound\",\"file\":\"Tap.mp3\",\"loop\":false,\"id\":1}\n");
}

TEST_F(RunnerTest, WhenTheGameEndsTheRunStopsThere) {
    start();
    director().runningScene()->scheduleOnce([](float) { Director::shared().end(); }, 0.5f, "end");
    scenario::RunSummary summary = play("expect scene ProbeLayer\n"
                                        "wait 1\n"
                                        "expect scene OtherLayer\n");
    EXPECT_EQ(summary.endedAtLine, 2);
    EXPECT_EQ(summary.expectations, 1);
    EXPECT_TRUE(summary.ok());
    EXPECT_EQ(director().frameCount(), 30u);
    EXPECT_EQ(m_out.str(), "script.txt:2: the game ended here; the rest of the script was not played\n");
}

TEST_F(RunnerTest, KillEndsTheProcessUnlessSomethingFailedBefore) {
    start();
    // The death test plays this script in a child process, so its frames do not count here. The
    // script below therefore ends at frame 2 and not 3.
    EXPECT_EXIT(play("frames 1\nkill\nframes 1\n"), ::testing::KilledBySignal(SIGKILL), "");

    scenario::RunSummary summary = play("expect scene OtherLayer\n"
                                        "kill\n"
                                        "frames 2\n");
    EXPECT_FALSE(summary.ok());
    EXPECT_EQ(director().frameCount(), 2u);
    EXPECT_NE(m_out.str().find("script.txt:2: not killed, as something failed before this line\n"),
              std::string::npos)
        << m_out.str();
}

TEST_F(RunnerTest, DumpsWriteTheSettingsAndTheTree) {
    start();
    SettingsStore::shared().setFloatForKey("AdScaleRatio", 1.0f);
    SettingsStore::shared().setBoolForKey("isAdLoaded", false);
    SettingsStore::shared().setIntegerForKey("PosterNo", 1);
    scenario::RunSummary summary =
        play("dump settings " + path("settings.json") + "\ndump tree " + path("tree.json") + "\n");
    EXPECT_TRUE(summary.ok()) << m_out.str();
    // Keys come out in byte order, not in the order they were set: capitals go before small
    // letters, so PosterNo precedes isAdLoaded. The whole float 1.0 is written as 1.
    EXPECT_EQ(readFile(path("settings.json")), "{\"AdScaleRatio\":1,\"PosterNo\":1,\"isAdLoaded\":false}\n");
    const std::string tree = readFile(path("tree.json"));
    // rfind with position 0 can match only at the very start, so this checks that the scene is the
    // root of the tree.
    EXPECT_EQ(tree.rfind("{\"class\":\"Scene\"", 0), 0u) << tree;
    EXPECT_NE(tree.find("\"children\":[{\"class\":\"ProbeLayer\""), std::string::npos) << tree;

    // A file that cannot be written is a failure of the run, and the script goes on.
    m_out.str("");
    // Missing parent folders are not created. The failed write is counted apart from the
    // expectations but leads to exit code 1 as well.
    summary = play("dump settings " + path("no/such/folder/settings.json") + "\nexpect scene ProbeLayer\n");
    EXPECT_EQ(summary.failedOutputs, 1);
    EXPECT_EQ(summary.expectations, 1);
    EXPECT_EQ(summary.exitCode(), 1);
    EXPECT_NE(m_out.str().find("script.txt:1: dump settings"), std::string::npos);
    EXPECT_NE(m_out.str().find("failed: cannot write"), std::string::npos);

    // A full disk too: the write, the flush or the close says so.
    m_out.str("");
    // /dev/full is a Linux device that can be opened but refuses writes for lack of space, so the
    // error shows up only after a successful open.
    summary = play("dump settings /dev/full\n");
    EXPECT_EQ(summary.failedOutputs, 1);
    EXPECT_NE(m_out.str().find("No space left on device"), std::string::npos) << m_out.str();
}

TEST_F(RunnerTest, RelativeOutputPathsStartFromTheWorkingDirectory) {
    start();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    scenario::RunSummary summary = play("dump settings settings.json\n");
    // The working directory belongs to the whole process, so it is restored before the checks and
    // before TearDown removes the folder.
    std::filesystem::current_path(before);
    EXPECT_TRUE(summary.ok()) << m_out.str();
    EXPECT_TRUE(std::filesystem::exists(m_dir / "settings.json"));
}

// Hands out a frame of a given size: left half red, right half blue, opaque.
class PixelRenderer final : public Renderer {
public:
    PixelRenderer(int width, int height) : m_width(width), m_height(height) {}
    void beginFrame(Size, Color4F) override {}
    void endFrame() override {}
    void drawQuad(Texture*, const Vertex (&)[4], BlendFunc) override {}
    void drawTriangles(Texture*, const Vertex*, std::size_t, BlendFunc) override {}
    void pushTarget(RenderTarget&, bool, Color4F) override {}
    void popTarget() override {}
    void clearTarget(RenderTarget&, Color4F) override {}
    // The size is filled in before the capacity is checked, so the caller learns it even when the
    // call returns false. A 384 x 512 frame needs 786432 bytes, four to a pixel.
    bool readFrame(int& width, int& height, std::uint8_t* out, std::size_t capacity) override {
        width = m_width;
        height = m_height;
        if (capacity < static_cast<std::size_t>(m_width) * m_height * 4)
            return false;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                std::uint8_t* p = out + (static_cast<std::size_t>(y) * m_width + x) * 4;
                // In a frame 384 wide, columns 0 to 191 are red and 192 to 383 blue. Rows are all
                // alike, so the picture cannot show whether it was flipped vertically.
                const bool left = x < m_width / 2;
                p[0] = left ? 255 : 0;
                p[1] = 0;
                p[2] = left ? 0 : 255;
                p[3] = 255;
            }
        return true;
    }
    int drawCallsThisFrame() const override { return 0; }

private:
    int m_width;
    int m_height;
};

TEST_F(RunnerTest, ScreenshotsAreSavedAtTheDesignSize) {
    // Factor 1 renders 384 x 512, half the design size in each direction, and must be enlarged;
    // factor 2 already renders 768 x 1024. The saved picture has to be the same for both.
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        PixelRenderer pixels(384 * factor, 512 * factor);
        // Assigning alone would build the new loop while the old one still exists, so the old one
        // is dropped first.
        loop.reset();
        loop = std::make_unique<HeadlessLoop>(&pixels);
        const std::string file = path("shot" + std::to_string(factor) + ".png");
        m_out.str("");
        scenario::RunSummary summary = play("frames 1\nscreenshot " + file + "\n");
        EXPECT_TRUE(summary.ok()) << m_out.str();

        std::optional<std::vector<std::uint8_t>> bytes = FileUtils::readFile(file);
        ASSERT_TRUE(bytes.has_value());
        RefPtr<Texture> picture(TextureCache::decodePng(bytes->data(), bytes->size(), "shot"));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->pixelWidth(), 768);
        ASSERT_EQ(picture->pixelHeight(), 1024);
        const std::vector<std::uint8_t>& p = picture->pixels();
        auto at = [&](int x, int y) { return &p[(static_cast<std::size_t>(y) * 768 + x) * 4]; };
        // Columns 383 and 384 lie on either side of the colour edge. At factor 1 they come from
        // source columns 191 and 192, and pure red beside pure blue shows that enlarging did not
        // blend them.
        EXPECT_EQ(at(383, 500)[0], 255);
        EXPECT_EQ(at(383, 500)[2], 0);
        EXPECT_EQ(at(384, 500)[0], 0);
        EXPECT_EQ(at(384, 500)[2], 255);
        // The alpha of the last pixel is byte 3145727, the final one of 768 x 1024 x 4, so the
        // picture is filled to its end.
        EXPECT_EQ(at(767, 1023)[3], 255);
        // The loop was given a pointer to pixels, which is destroyed at the end of this pass, so
        // the loop has to go first.
        loop.reset();
    }
    // Puts the fixture's own renderer back, so that TearDown finds a loop again.
    loop = std::make_unique<HeadlessLoop>(&renderer);
}

TEST_F(RunnerTest, AScreenshotWithoutPixelsFailsTheRun) {
    // This renderer has no frame to read back, so the screenshot must count as a failed output and
    // leave no file behind.
    NullRenderer none;
    loop.reset();
    loop = std::make_unique<HeadlessLoop>(&none);
    scenario::RunSummary summary = play("frames 1\nscreenshot " + path("shot.png") + "\n");
    EXPECT_EQ(summary.failedOutputs, 1);
    EXPECT_FALSE(std::filesystem::exists(path("shot.png")));
    EXPECT_NE(m_out.str().find("script.txt:2: screenshot"), std::string::npos) << m_out.str();
    loop.reset();
    loop = std::make_unique<HeadlessLoop>(&renderer);
}

} // namespace
