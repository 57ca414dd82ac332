/*
 * Drives the director through a headless loop, a counted number of frames at a time, and checks
 * the order of work in a frame, scene changes, input, pausing, ending, view sizes and the release
 * of pictures. Probe scenes and nodes write lines such as "enter first" and "free first" to a
 * shared journal, so the order of events can be compared as a list. replaceScene files a request
 * that the next frame carries out, so tests run a frame before they look. A transition's first
 * frame does not advance it, and each second after that takes 60 frames; the frame counts in the
 * tests rest on this.
 */
#include "engine/core/director.h"

#include "engine/action/move_by.h"
#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/transition_fade.h"
#include "engine/core/transition_slide_in_r.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/view.h"
#include "engine/render/png_fixture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/support/resident_memory.h"
#include "engine/support/stage_fixture.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

using stage::EventListenerKey;
using stage::EventListenerTouch;
using stage::KeyCode;
using stage::Node;
using stage::TransitionFade;
using stage::TransitionSlideInR;
using stage::Vec2;
using stage::test::Journal;
using stage::test::ProbeNode;
using stage::test::ProbeScene;

// Matches whole lines, so "free a" does not count "free ab".
long countOf(const Journal& journal, const std::string& line) {
    return std::count(journal.begin(), journal.end(), line);
}

// The fixture takes the name of the class under test; inside the tests the real one is reached
// through director().
class Director : public stage::test::StageTest {
protected:
    ProbeScene* scene(const std::string& name) { return ProbeScene::create(name, &journal); }

    // Journals a node's touches under a name. The name is copied into each handler because the
    // listener lives on after this call, attached to the node.
    EventListenerTouch* touchJournal(Node* node, const std::string& name) {
        EventListenerTouch* listener = EventListenerTouch::create();
        listener->onTouchBegan = [this, name](stage::Touch*) {
            journal.push_back(name + " down");
            return true;
        };
        listener->onTouchMoved = [this, name](stage::Touch*) { journal.push_back(name + " move"); };
        listener->onTouchEnded = [this, name](stage::Touch*) { journal.push_back(name + " up"); };
        dispatcher().addListener(listener, node);
        return listener;
    }
};

TEST_F(Director, AFrameDeliversInputThenTicksThenChangesSceneThenDrainsThenDraws) {
    ProbeScene* first = scene("first");
    ProbeNode* doomed = ProbeNode::create("doomed", &journal);
    first->addChild(doomed);
    director().runWithScene(first);
    first->schedule([this](float) { journal.push_back("tick"); }, "tick");
    EventListenerTouch* listener = EventListenerTouch::create();
    // The handler detaches a node and asks for another scene in the middle of the input step; both
    // effects must wait for their own place in the frame.
    listener->onTouchBegan = [&](stage::Touch*) {
        journal.push_back("input");
        doomed->removeFromParent();
        director().replaceScene(scene("second"));
        return true;
    };
    dispatcher().addListener(listener, first);
    loop->frames(1);
    // Hooked up after the first frame, so the journal's "render" line can come from the frame
    // under test alone.
    renderer.journal = &journal;
    journal.clear();

    loop->touchDown({10, 10});
    loop->frames(1);

    // The old scene still ticks after the request and is freed before the new one enters. The
    // detached node lives on until the drain, so its "free" line comes after the scene change and
    // before the render.
    EXPECT_EQ(journal, (Journal{"input", "tick", "exit first", "free first", "enter second", "free doomed",
                                "render"}));
}

TEST_F(Director, QueuedInputArrivesInOrderWithTheNextFrame) {
    ProbeScene* only = scene("only");
    director().runWithScene(only);
    touchJournal(only, "layer");

    loop->touchDown({1, 1});
    loop->touchMove({2, 2});
    loop->touchUp({3, 3});
    // Touches wait in a queue; none reaches a listener until a frame runs.
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "layer down") == journal.end());
    loop->frames(1);
    // The journal starts with the scene's own "enter" line, so just the last three entries are
    // compared.
    EXPECT_EQ(Journal(journal.end() - 3, journal.end()), (Journal{"layer down", "layer move", "layer up"}));
}

TEST_F(Director, APausedDirectorStillDeliversInputAndDrawsButNothingAdvances) {
    ProbeScene* first = scene("first");
    director().runWithScene(first);
    int ticks = 0;
    first->schedule([&](float) { ++ticks; }, "count");
    Node* mover = Node::create();
    first->addChild(mover);
    mover->runAction(stage::MoveBy::create(1.0f, {60, 0}));
    touchJournal(first, "first");
    director().replaceScene(TransitionFade::create(1.0f, scene("second")));
    // The first frame starts the fade and nine advance it, to 9/60, so it is still showing the old
    // scene when the pause comes.
    loop->frames(10);
    ASSERT_NE(director().transition(), nullptr);
    float progress = director().transition()->progress();
    int ticksBefore = ticks;
    float xBefore = mover->getPositionX();
    int framesBefore = renderer.frames;

    director().pause();
    // The fade has input off; the pause menu case is a scene with input on.
    dispatcher().setEnabled(true);
    // tap runs one frame of its own, which with the 30 below makes the 31 drawn frames expected.
    loop->tap({5, 5});
    loop->frames(30);

    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_FLOAT_EQ(mover->getPositionX(), xBefore);
    EXPECT_FLOAT_EQ(director().transition()->progress(), progress);
    EXPECT_EQ(renderer.frames, framesBefore + 31);
    // The second scene is the one shown next, so it gets the input.
    EXPECT_EQ(countOf(journal, "first down"), 0);

    director().resume();
    loop->frames(5);
    // The old scene keeps running during the fade, so its schedule picks up with one tick a frame.
    // The paused frames are not made up for.
    EXPECT_EQ(ticks, ticksBefore + 5);
    EXPECT_GT(mover->getPositionX(), xBefore);
    EXPECT_GT(director().transition()->progress(), progress);
}

TEST_F(Director, ARunThatDrawsOnRequestVisitsEveryFrameButDrawsOnlyWhenAsked) {
    ProbeScene* only = scene("only");
    ProbeNode* probe = ProbeNode::create("probe", &journal);
    only->addChild(probe);
    director().runWithScene(only);
    director().setDrawsEveryFrame(false);
    const int framesBefore = renderer.frames;

    loop->frames(5);
    // draws counts visits to the node, so it rises with each frame while the renderer's own count
    // stands still.
    EXPECT_EQ(probe->draws, 5);
    EXPECT_EQ(renderer.frames, framesBefore);

    // Visits the tree once more and renders it, with no loop frame involved.
    director().drawFrame();
    EXPECT_EQ(probe->draws, 6);
    EXPECT_EQ(renderer.frames, framesBefore + 1);

    // A reset puts every frame's drawing back, as at start-up.
    director().reset();
    // Set again after the reset, so that the next frame has this renderer to draw to.
    director().setRenderer(&renderer);
    director().runWithScene(scene("next"));
    loop->frames(1);
    // Two in all: the draw asked for above and the one the loop now makes by itself.
    EXPECT_EQ(renderer.frames, framesBefore + 2);
}

TEST_F(Director, AFadeEntersTheNewSceneAtOnceAndReleasesTheOldOneAtItsEndWithInputOffMeanwhile) {
    ProbeScene* first = scene("first");
    director().runWithScene(first);
    loop->frames(1);
    ProbeScene* second = scene("second");
    director().replaceScene(TransitionFade::create(1.0f, second));
    // The request alone changes nothing; input goes off in the frame that starts the fade.
    EXPECT_TRUE(dispatcher().isEnabled());

    loop->frames(1);
    EXPECT_TRUE(second->isRunning());
    EXPECT_TRUE(first->isRunning());
    // The new scene counts as the running one from the fade's first frame, although the old one is
    // still running and still shown.
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_FALSE(dispatcher().isEnabled());

    // The fade lasts 60 frames after the one it started in.
    loop->frames(59);
    EXPECT_EQ(countOf(journal, "free first"), 0);
    EXPECT_FALSE(dispatcher().isEnabled());
    loop->frames(1);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(dispatcher().isEnabled());
    // With a fade the new scene enters before the old one exits. A direct replace has it the other
    // way round.
    EXPECT_EQ(journal, (Journal{"enter first", "enter second", "exit first", "free first"}));
}

TEST_F(Director, DuringAFadeTapsAndTheBackKeyDoNothingAndAfterItBothWork) {
    director().runWithScene(scene("first"));
    ProbeScene* second = scene("second");
    touchJournal(second, "second");
    EventListenerKey* keys = EventListenerKey::create();
    keys->onKeyReleased = [this](KeyCode) { journal.push_back("second back"); };
    dispatcher().addListener(keys, second);
    director().replaceScene(TransitionFade::create(0.5f, second));
    loop->frames(1);
    journal.clear();

    loop->tap({100, 100});
    loop->backKey();
    // A 0.5 second fade takes 30 frames after its first. The tap ran one and these make 29, so the
    // fade is still on and the input has to be lost, not kept for later.
    loop->frames(28);
    EXPECT_TRUE(journal.empty());

    // The thirtieth frame ends the fade, which writes the two lines about the first scene and
    // turns input on before the next tap.
    loop->frames(1);
    loop->tap({100, 100});
    loop->backKey();
    loop->frames(1);
    // One back line and one tap: had the input from during the fade been held back, it would show
    // up here a second time.
    EXPECT_EQ(journal, (Journal{"exit first", "free first", "second down", "second up", "second back"}));
}

TEST_F(Director, AFadeShowsTheOldSceneGoingDarkThenTheNewOneComingOut) {
    ProbeScene* first = scene("first");
    // Kept: the old scene's content goes with it at the fade's end, before the last look here.
    stage::RefPtr<ProbeNode> oldContent = ProbeNode::create("old", &journal);
    first->addChild(oldContent.get());
    director().runWithScene(first);
    ProbeScene* second = scene("second");
    ProbeNode* newContent = ProbeNode::create("new", &journal);
    second->addChild(newContent);
    director().replaceScene(TransitionFade::create(1.0f, second, stage::Color3B(255, 0, 0)));
    loop->frames(1);

    std::vector<int> alphas;
    std::vector<char> shown;
    for (int i = 0; i < 60; ++i) {
        // Whether the old content's count rises in this frame tells which scene was shown.
        int oldDraws = oldContent->draws;
        loop->frames(1);
        shown.push_back(oldContent->draws > oldDraws ? 'o' : 'n');
        // A frame without a quad has no cover, which is recorded as alpha 0.
        alphas.push_back(renderer.quads.empty() ? 0 : renderer.quads[0].a);
        if (!renderer.quads.empty()) {
            // The cover colour is premultiplied: red scales with its alpha, the rest stays 0.
            EXPECT_EQ(renderer.quads[0].r, renderer.quads[0].a);
            EXPECT_EQ(renderer.quads[0].g, 0);
        }
    }
    // Frames 1..29 of the fade show the old scene, 30..59 the new one, the last frame no cover.
    EXPECT_EQ(std::string(shown.begin(), shown.end()), std::string(29, 'o') + std::string(31, 'n'));
    // Entries 0 to 29 are frames 1 to 30, the half in which the cover closes.
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.begin() + 30));
    // Entry 29 is frame 30, the fade's middle, where the scenes swap; the cover has to be almost
    // opaque there to hide the change.
    EXPECT_GE(alphas[29], 250);
    EXPECT_TRUE(std::is_sorted(alphas.begin() + 30, alphas.end(), std::greater<>()));
    EXPECT_EQ(alphas.back(), 0);
}

TEST_F(Director, ReplacingDuringATransitionFinishesItAtOnceAndReleasesEachSceneOnce) {
    director().runWithScene(scene("a"));
    director().replaceScene(TransitionFade::create(1.0f, scene("b")));
    // Nine steps into a 60-step fade, so the next request comes while both a and b are running.
    loop->frames(10);

    director().replaceScene(TransitionFade::create(0.5f, scene("c")));
    loop->frames(1);
    // Starting the second fade first ends the one under way, which exits and frees a, and then
    // enters c. b is not freed yet, since the new fade still shows it.
    EXPECT_EQ(journal, (Journal{"enter a", "enter b", "exit a", "free a", "enter c"}));
    EXPECT_FALSE(dispatcher().isEnabled());

    // A direct replace in the middle of the second fade ends it too and leaves no fade behind.
    loop->frames(5);
    // Ends the fade from b to c early, so b and c both have to be released in this change.
    director().replaceScene(scene("d"));
    loop->frames(1);
    EXPECT_EQ(director().transition(), nullptr);
    EXPECT_TRUE(dispatcher().isEnabled());
    // Longer than either fade, so a leftover transition would have time to release a scene again
    // or enter something after d.
    loop->frames(60);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(countOf(journal, std::string("free ") + name), 1) << name;
    EXPECT_EQ(countOf(journal, "free d"), 0);
    EXPECT_EQ(journal.back(), "enter d");
}

TEST_F(Director, OnlyTheLastOfTwoRequestsInOneFrameIsEntered) {
    director().runWithScene(scene("a"));
    director().replaceScene(scene("b"));
    director().replaceScene(TransitionSlideInR::create(0.5f, scene("c")));
    loop->frames(1);
    // The second request drops the first before a frame could act on it: b gets no "enter" or
    // "exit" line and is just freed.
    EXPECT_EQ(journal, (Journal{"enter a", "enter c", "free b"}));
    // The slide's 30 frames after its first, at the end of which the old scene goes.
    loop->frames(30);
    EXPECT_EQ(journal, (Journal{"enter a", "enter c", "free b", "exit a", "free a"}));
}

TEST_F(Director, ASlideKeepsInputOnAndMovesTheNewSceneInFromTheRight) {
    ProbeScene* first = scene("first");
    ProbeNode* oldContent = ProbeNode::create("old", &journal);
    first->addChild(oldContent);
    director().runWithScene(first);
    ProbeScene* second = scene("second");
    ProbeNode* newContent = ProbeNode::create("new", &journal);
    second->addChild(newContent);
    touchJournal(second, "second");
    director().replaceScene(TransitionSlideInR::create(0.5f, second));

    loop->frames(1);
    EXPECT_TRUE(dispatcher().isEnabled());
    // The slide begins with the new scene one design width, 768, to the right and the old one
    // still in place.
    EXPECT_FLOAT_EQ(newContent->lastDrawnAt.x, 768.0f);
    EXPECT_FLOAT_EQ(oldContent->lastDrawnAt.x, 0.0f);

    std::vector<float> xs;
    // Stops one frame short of the slide's 30, so the new scene has not quite arrived.
    for (int i = 0; i < 29; ++i) {
        loop->frames(1);
        xs.push_back(newContent->lastDrawnAt.x);
        // The old scene moves out by as much as the new one moves in.
        EXPECT_FLOAT_EQ(oldContent->lastDrawnAt.x, newContent->lastDrawnAt.x - 768.0f);
    }
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end(), std::greater<>()));
    EXPECT_GT(xs.back(), 0.0f);
    // Slowing down: the first step is the longest.
    EXPECT_GT(768.0f - xs[0], xs[0] - xs[1]);

    // Input stays on during a slide. The tap's own frame is the thirtieth and last step, so by the
    // checks below the old scene is freed and the new one stands at 0.
    loop->tap({100, 100});
    loop->frames(1);
    EXPECT_EQ(countOf(journal, "second down"), 1);
    EXPECT_EQ(countOf(journal, "second up"), 1);
    EXPECT_FLOAT_EQ(newContent->lastDrawnAt.x, 0.0f);
    EXPECT_EQ(countOf(journal, "free first"), 1);
}

// Exists for its class name, which the next test expects to find in the log.
class TitleScreen : public stage::Layer {
public:
    // The new layer is handed to autorelease, so it has to be added to a parent, or held, before
    // the frame's drain.
    static TitleScreen* create() {
        auto* layer = new TitleScreen();
        layer->autorelease();
        return layer;
    }
};

TEST_F(Director, EnteringASceneLogsTheClassOfItsFirstLayer) {
    director().runWithScene(scene("bare"));
    loop->frames(30);
    stage::Scene* withLayer = stage::Scene::create();
    // A plain node in front of the layer: being the first child is not enough to give the scene
    // its name.
    withLayer->addChild(Node::create());
    withLayer->addChild(TitleScreen::create());
    withLayer->addChild(stage::Layer::create());
    director().replaceScene(TransitionFade::create(1.0f, withLayer));
    loop->frames(1);

    // The first layer wins over the plain node before it and the other layer after it.
    EXPECT_EQ(director().lastEnteredSceneName(), "TitleScreen");
    std::vector<const stage::Event*> scenes;
    for (const stage::Event& e : stage::EventLog::shared().events()) {
        if (e.kind == "scene")
            scenes.push_back(&e);
    }
    ASSERT_EQ(scenes.size(), 2u);
    // A scene without any layer is logged under its own class.
    EXPECT_TRUE(scenes[0]->matches("scene", {"ProbeScene"}));
    // runWithScene enters at once, before any frame has moved the clock.
    EXPECT_DOUBLE_EQ(scenes[0]->t, 0.0);
    EXPECT_TRUE(scenes[1]->matches("scene", {"TitleScreen"}));
    // Thirty frames passed before the request and the next one carried it out. The clock moves
    // before the scene changes, so the entry is stamped 31/60, about 0.517 seconds.
    EXPECT_NEAR(scenes[1]->t, 31.0 / 60.0, 1e-6);
}

TEST_F(Director, EndStopsTheLoopAfterTheFrameAndReleasesTheScenes) {
    ProbeScene* first = scene("first");
    director().runWithScene(first);
    int ticks = 0;
    first->schedule(
        [&](float) {
            if (++ticks == 3)
                director().end();
        },
        "quit");

    // frames returns how many frames really ran: end, called in the third tick, lets that frame
    // finish and stops the loop before the fourth.
    EXPECT_EQ(loop->frames(10), 3);
    EXPECT_TRUE(loop->isEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(journal, (Journal{"enter first", "exit first", "free first"}));
    EXPECT_NE(stage::EventLog::shared().find("quit"), nullptr);
    // An ended loop runs nothing more, so the tick count stays at 3.
    EXPECT_EQ(loop->frames(5), 0);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Director, AKeyHandlerMayReplaceTheSceneAndRemoveItsNodeWhileOthersStillHearTheKey) {
    ProbeScene* first = scene("first");
    director().runWithScene(first);
    Node* screen = Node::create();
    Node* popup = Node::create();
    first->addChild(screen);
    // The high order puts the popup above the screen, so its listener hears the key first.
    screen->addChild(popup, 100);
    EventListenerKey* popupKeys = EventListenerKey::create();
    // Each handler detaches the node its own listener belongs to, so the listener must stay alive
    // until its handler returns. Turning input off here must not stop the key already being
    // delivered from reaching the screen.
    popupKeys->onKeyReleased = [&](KeyCode) {
        journal.push_back("popup back");
        dispatcher().setEnabled(false);
        popup->removeFromParent();
    };
    dispatcher().addListener(popupKeys, popup);
    EventListenerKey* screenKeys = EventListenerKey::create();
    screenKeys->onKeyReleased = [&](KeyCode) {
        journal.push_back("screen back");
        director().replaceScene(TransitionFade::create(1.0f, scene("next")));
        screen->removeFromParent();
    };
    dispatcher().addListener(screenKeys, screen);

    loop->backKey();
    loop->frames(1);
    EXPECT_EQ(journal, (Journal{"enter first", "popup back", "screen back", "enter next"}));
    // Runs the fade to its end, which turns input on again although the popup's handler had turned
    // it off.
    loop->frames(60);
    EXPECT_TRUE(dispatcher().isEnabled());
    // The listeners went with the nodes they were attached to; nothing removed them by hand.
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    EXPECT_EQ(countOf(journal, "free first"), 1);
}

TEST_F(Director, TheViewGivesTheSizesAndADirectorWithoutOneUsesTheDesignArea) {
    // No view is set yet, so both sizes are those of the design area.
    EXPECT_EQ(director().winSize(), stage::Size(768, 1024));
    EXPECT_EQ(director().visibleSize(), stage::Size(768, 1024));
    director().setView(std::make_unique<stage::View>("Quillmere", stage::Size(1080, 2160)));
    EXPECT_EQ(director().frameSize(), stage::Size(1080, 2160));
    // With the view's default fit the window's size shows in frameSize alone, and the layout keeps
    // working in design units.
    EXPECT_EQ(director().winSize(), stage::Size(768, 1024));
    EXPECT_EQ(director().visibleOrigin(), Vec2(0, 0));
}

// Hears the window showing another part of the design plane.
class VisibleAreaProbe : public Node {
public:
    static VisibleAreaProbe* create() {
        auto* node = new VisibleAreaProbe();
        node->autorelease();
        return node;
    }
    void onVisibleAreaChanged() override { ++heard; }
    // Compared after each resize, so a call for an unchanged area would show as well as a missing
    // one.
    int heard = 0;
};

// A phone taller than the design: the frame spans the visible area, the design area drawn in its middle;
// a fade covers the whole frame; every node of the scenes alive hears each change of what is visible,
// and only that.
TEST_F(Director, AnExtendedViewDrawsTheDesignAreaInTheMiddleOfATallFrame) {
    director().setView(std::make_unique<stage::View>("Quillmere"));
    director().view()->setFit(stage::View::Fit::Extend);
    ProbeScene* first = scene("first");
    ProbeNode* corner = ProbeNode::create("corner", &journal);
    VisibleAreaProbe* outer = VisibleAreaProbe::create();
    VisibleAreaProbe* inner = VisibleAreaProbe::create();
    first->addChild(corner);
    first->addChild(outer);
    // One probe inside the other shows that the news goes down the whole tree, not just to the
    // scene's own children.
    outer->addChild(inner);
    director().runWithScene(first);

    director().setFrameSize({390, 844});
    // 844 / 390 * 768 is about 1662, which is 638 more than the design's 1024, so about 319 is
    // added below and as much above.
    const float extra = (844.0f / 390.0f * 768.0f - 1024.0f) / 2.0f;
    EXPECT_EQ(director().visibleOrigin(), Vec2(0, -extra));
    EXPECT_EQ(outer->heard, 1);
    EXPECT_EQ(inner->heard, 1);
    // The same shape, larger: nothing else is visible.
    director().setFrameSize({780, 1688});
    EXPECT_EQ(inner->heard, 1);

    loop->frames(1);
    EXPECT_FLOAT_EQ(renderer.frameSize.width, 768.0f);
    EXPECT_FLOAT_EQ(renderer.frameSize.height, 1024.0f + 2.0f * extra);
    EXPECT_FLOAT_EQ(corner->lastDrawnAt.x, 0.0f);
    // The frame starts 319 below the design area, so a node at the design's origin is drawn that
    // far up in the frame.
    EXPECT_FLOAT_EQ(corner->lastDrawnAt.y, extra);

    ProbeScene* second = scene("second");
    VisibleAreaProbe* incoming = VisibleAreaProbe::create();
    second->addChild(incoming);
    director().replaceScene(TransitionFade::create(1.0f, second));
    // The first frame starts the fade and 29 advance it, just short of its middle: the cover is
    // there and both scenes are alive.
    loop->frames(30);
    ASSERT_EQ(renderer.quadSpans.size(), 1u);
    EXPECT_EQ(renderer.quadSpans[0].first, Vec2(0, 0));
    // The cover has to reach the frame's full height of about 1662; at the design's 1024 the old
    // scene would show in bands above and below.
    EXPECT_EQ(renderer.quadSpans[0].second, Vec2(renderer.frameSize.width, renderer.frameSize.height));
    // Both scenes of the fade hear a turn back to the design's shape.
    director().setFrameSize({768, 1024});
    // The second call for the old scene's probe, which also heard the first resize, and the first
    // for the incoming one, created after it.
    EXPECT_EQ(inner->heard, 2);
    EXPECT_EQ(incoming->heard, 1);
    EXPECT_EQ(director().visibleSize(), stage::Size(768, 1024));
}

// Pictures go with the scene that showed them: once a change has released the old scene, what only it
// used leaves the cache, what the new one shows stays as it is, and coming back loads it again.
TEST_F(Director, LeavingASceneReleasesThePicturesOnlyItUsed) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("director_pictures-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    png_fixture::writeFile((folder / "old.png").string(), png_fixture::solidRgba(4, 2, 200, 30, 30, 255));
    png_fixture::writeFile((folder / "shared.png").string(), png_fixture::solidRgba(2, 2, 30, 200, 30, 128));
    png_fixture::writeFile((folder / "new.png").string(), png_fixture::solidRgba(2, 4, 30, 30, 200, 255));
    png_fixture::writeFile((folder / "kept.png").string(), png_fixture::solidRgba(1, 1, 9, 9, 9, 255));
    stage::FileUtils::shared().setAssetFolder(folder.string());
    stage::TextureCache& cache = stage::TextureCache::shared();
    // What a scene change lets go, without the pool of recent pictures that would keep it.
    cache.setPoolLimit(0);
    // Other textures may be alive already, so the count at the end is compared with this one.
    const std::size_t picturesBefore = stage::Texture::liveCount();
    auto sceneShowing = [](std::vector<const char*> pictures) {
        stage::Scene* scene = stage::Scene::create();
        for (const char* picture : pictures)
            scene->addChild(stage::Sprite::create(picture));
        return scene;
    };

    stage::Scene* first = sceneShowing({"old.png", "shared.png", "kept.png"});
    // A node of the old scene that someone still holds keeps its picture.
    stage::RefPtr<Node> held(first->getChildren().back().get());
    director().runWithScene(first);
    loop->frames(1);
    // Kept to compare addresses later: the shared picture must stay the same object, not be loaded
    // again.
    const stage::Texture* shared = cache.texture("shared.png");
    // A copy, since the texture itself goes when the fade ends.
    const std::vector<std::uint8_t> oldPixels = cache.texture("old.png")->pixels();

    director().replaceScene(TransitionFade::create(0.5f, sceneShowing({"shared.png", "new.png"})));
    loop->frames(2);
    // Both scenes are shown during the fade.
    EXPECT_TRUE(cache.contains("old.png"));
    while (director().transition())
        loop->frames(1);
    EXPECT_FALSE(cache.contains("old.png"));
    EXPECT_EQ(cache.texture("shared.png"), shared);
    EXPECT_TRUE(cache.contains("new.png"));
    EXPECT_TRUE(cache.contains("kept.png"));
    // Drops the last user of kept.png. The picture leaves with the next scene change, as checked
    // below.
    held.reset();

    director().replaceScene(sceneShowing({"old.png"}));
    loop->frames(1);
    ASSERT_TRUE(cache.contains("old.png"));
    EXPECT_EQ(cache.texture("old.png")->pixels(), oldPixels);
    for (const char* gone : {"shared.png", "new.png", "kept.png"})
        EXPECT_FALSE(cache.contains(gone)) << gone;
    // Of the four pictures just old.png is left, loaded once more; a texture kept alive outside
    // the cache would raise the count.
    EXPECT_EQ(stage::Texture::liveCount(), picturesBefore + 1);
    fs::remove_all(folder);
}

// Frees many small blocks that glibc keeps resident, then checks that the end of the next frame
// hands their pages back to the system.
TEST_F(Director, AFrameInWhichPicturesLetTheirPixelsGoGivesTheirPagesBackAtItsEnd) {
    if (!stage::test::kFreedBlocksStayResident)
        GTEST_SKIP() << "only glibc's allocator keeps freed blocks resident";
    director().runWithScene(scene("first"));
    loop->frames(1);
    // Pictures the heap holds (each under the allocator's threshold for a mapping of its own), with
    // a block after them so they are not the heap's top when they go.
    constexpr int kSide = 128, kPictures = 128;
    // Each picture takes 128 * 128 * 4 = 65,536 bytes, 128 of them 8 MB, so this is 4 MB. Asking
    // for half leaves room for other memory that comes and goes.
    constexpr std::size_t kHalf = std::size_t{kSide} * kSide * 4 * kPictures / 2;
    std::vector<stage::RefPtr<stage::Texture>> pictures;
    for (int i = 0; i < kPictures; ++i)
        pictures.emplace_back(
            stage::Texture::create(kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 7)));
    std::vector<char> after(64);
    loop->frames(1);
    // Measured after a frame, so that whatever such a frame gives back anyway is not credited to
    // the pictures.
    const std::size_t held = stage::test::residentBytes();
    pictures.clear();
    // Makes sure the freed pixels are still resident before the frame, or the check after it would
    // pass without the director doing anything. The half is added on the left because subtracting
    // unsigned sizes could wrap.
    ASSERT_GT(stage::test::residentBytes() + kHalf, held) << "the allocator gave the pixels back by itself";

    loop->frames(1);
    EXPECT_LT(stage::test::residentBytes() + kHalf, held) << "the pictures' pixels are still resident";
}

} // namespace
