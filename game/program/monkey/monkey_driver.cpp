/*
 * Plays a run of random events against the game. Each turn lists the touchable nodes of the
 * running scene, hands them to the chooser with the pause and background state, plays the step it
 * returns, then lets the step's frames pass. The screens on show are compared after each frame,
 * and a change sets a flag that the turn's end turns into the count of events on the same screens,
 * which the chooser reads next. When the game ends, the restart callback runs and play goes on.
 */
#include "program/monkey/monkey_driver.h"

#include "app/ScreenLayer.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/design_size.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/platform/recording_prompter.h"
#include "engine/scene/canvas.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include "scenario/runner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

namespace monkey {

namespace {

// Plain pictures this large are backgrounds: a touch anywhere finds them already.
constexpr float kBackgroundShare = 0.6f;

// The screens in the running scene: the nodes their tap tables name surely take touches.
void collectScreens(const stage::Node& node, std::vector<const ScreenLayer*>& out) {
    // The walk also enters hidden nodes and plain nodes between screens, so a screen anywhere
    // below `node` is found; `node` itself is not tested.
    for (const stage::RefPtr<stage::Node>& child : node.getChildren()) {
        if (const auto* screen = dynamic_cast<const ScreenLayer*>(child.get()))
            out.push_back(screen);
        collectScreens(*child, out);
    }
}

// The order of the tests decides the kind. A node named in a tap table counts as a Button even if
// it is a plain picture, which gives it the higher weight and frees it from the background limit.
std::optional<TargetKind> kindOf(const stage::Node& node, const std::vector<const ScreenLayer*>& screens) {
    if (std::any_of(screens.begin(), screens.end(),
                    [&node](const ScreenLayer* screen) { return screen->declaresTap(&node); }))
        return TargetKind::Button;
    if (const auto* item = dynamic_cast<const stage::MenuItemImage*>(&node)) {
        const auto* menu = dynamic_cast<const stage::Menu*>(node.getParent());
        // A disabled item ends the search here; falling through could still offer it as a listener
        // or a picture.
        if (!item->isEnabled() || (menu && !menu->isEnabled()))
            return std::nullopt;
        return TargetKind::MenuItem;
    }
    if (const auto* button = dynamic_cast<const stage::Button*>(&node))
        return button->isEnabled() ? std::optional(TargetKind::Button) : std::nullopt;
    if (dynamic_cast<const stage::Canvas*>(&node))
        return TargetKind::Canvas;
    // Screens listen over the whole screen, menus wherever their items are: a touch anywhere reaches
    // the one, the items themselves are the other's targets.
    if (dynamic_cast<const stage::Layer*>(&node) || dynamic_cast<const stage::Menu*>(&node))
        return std::nullopt;
    if (stage::EventDispatcher::shared().hasTouchListener(&node))
        return TargetKind::Listener;
    // Tested last, so a picture with its own touch listener has already been taken as a Listener.
    if (dynamic_cast<const stage::Sprite*>(&node))
        return TargetKind::Sprite;
    return std::nullopt;
}

void collect(const stage::Node& node, const std::vector<const ScreenLayer*>& screens,
             std::vector<Target>& out) {
    for (const stage::RefPtr<stage::Node>& child : node.getChildren()) {
        // Skips the whole subtree: children of a hidden node are not on show whatever their own
        // flag says.
        if (!child->isVisible())
            continue;
        if (const std::optional<TargetKind> kind = kindOf(*child, screens)) {
            const stage::Size size = child->getContentSize();
            const stage::Rect box =
                child->nodeToWorldTransform().applyToRect(stage::Rect(0.0f, 0.0f, size.width, size.height));
            // The area is measured on the clipped box, so a huge picture with only a corner on
            // screen can still be a target. The unclipped box is what gets stored, as the chooser
            // clips it again when it picks a point.
            const stage::Rect part = onScreenPart(box);
            const float area = part.size.width * part.size.height;
            const float screen = stage::kDesignSize.width * stage::kDesignSize.height;
            if (area > 0.0f && (*kind != TargetKind::Sprite || area < kBackgroundShare * screen))
                out.push_back({box, *kind});
        }
        // Goes down even when the child was no target, since plain containers and layers hold the
        // nodes that are.
        collect(*child, screens, out);
    }
}

} // namespace

// The loop, the reports and the prompter are kept by reference and must outlive the driver.
Driver::Driver(stage::HeadlessLoop& loop, scenario::HostReports& reports,
               const stage::RecordingPrompter& prompter, std::uint32_t seed, std::function<void()> restart)
    : m_loop(loop), m_reports(reports), m_prompter(prompter), m_restart(std::move(restart)), m_chooser(seed) {
    m_report.seed = seed;
}

void Driver::findTargets(const stage::Node* scene, std::vector<Target>& out) {
    out.clear();
    if (!scene)
        return;
    // The screens are gathered in full before any node is judged, because a node may be named by a
    // screen found elsewhere in the tree.
    std::vector<const ScreenLayer*> screens;
    collectScreens(*scene, screens);
    collect(*scene, screens, out);
}

Report Driver::run(long long events) {
    // Counts the screens already on show as visits before the first event.
    watchScreens();
    for (long long done = 0; done < events; ++done) {
        findTargets(stage::Director::shared().runningScene(), m_situation.targets);
        m_situation.paused = stage::Director::shared().isPaused();
        // Cleared before the action, so a change during the gesture's own frames counts as much as
        // one in the wait after it.
        m_screensChanged = false;
        const Step step = m_chooser.next(m_situation);
        if (step.unstuck)
            ++m_report.unstuckBackKeys;
        play(step.action);
        frames(step.framesAfter);
        ++m_report.events;
        if (m_loop.isEnded()) {
            // The exit prompt was answered yes: the player opens the game again.
            ++m_report.restarts;
            // State of the ended game is dropped before the restart: the new one has not been sent
            // to the background, and old node pointers must not be matched against new layers.
            m_situation.inBackground = false;
            m_onShow.clear();
            m_restart();
            watchScreens();
            m_screensChanged = true;
        }
        // An event that changes the screens gives 0, and three quiet ones after it give 1, 2 and
        // 3, so a stay of 3 is recorded.
        m_situation.eventsOnScreen = m_screensChanged ? 0 : m_situation.eventsOnScreen + 1;
        if (m_situation.eventsOnScreen > m_report.longestStay) {
            m_report.longestStay = m_situation.eventsOnScreen;
            m_report.longestStayOn = screensOnShow();
        }
    }
    return m_report;
}

void Driver::play(const Action& action) {
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, Tap>) {
                // A frame passes between down and up so the game can run while the finger is held.
                // If the game ends in that frame, the finger is not lifted.
                m_loop.touchDown(body.at);
                if (frames(1))
                    m_loop.touchUp(body.at);
            } else if constexpr (std::is_same_v<T, LongPress>) {
                m_loop.touchDown(body.at);
                if (frames(body.holdFrames))
                    m_loop.touchUp(body.at);
            } else if constexpr (std::is_same_v<T, Drag>) {
                m_loop.touchDown(body.from);
                for (int i = 1; i <= body.moves; ++i) {
                    if (!frames(1))
                        return;
                    // With 4 moves f runs 0.25, 0.5, 0.75, 1, so the last move lands on `to`. One
                    // more frame follows before the finger lifts, 5 in all.
                    const float f = static_cast<float>(i) / static_cast<float>(body.moves);
                    m_loop.touchMove({body.from.x + (body.to.x - body.from.x) * f,
                                      body.from.y + (body.to.y - body.from.y) * f});
                }
                if (!frames(1))
                    return;
                if (body.cancelled)
                    m_loop.touchCancel(body.to);
                else
                    m_loop.touchUp(body.to);
            } else if constexpr (std::is_same_v<T, BackKey>) {
                m_loop.backKey();
            } else if constexpr (std::is_same_v<T, Background>) {
                m_loop.enterBackground();
                // The chooser knows of the background only through this flag; without it, no
                // Foreground would be chosen to bring the game back.
                m_situation.inBackground = true;
            } else if constexpr (std::is_same_v<T, Foreground>) {
                m_loop.enterForeground();
                m_situation.inBackground = false;
            } else if constexpr (std::is_same_v<T, HostReport>) {
                hostReport(body);
            }
        },
        action);
}

void Driver::hostReport(const HostReport& report) {
    switch (report.kind) {
    case HostReportKind::VideoDone:
        m_reports.videoDone();
        break;
    case HostReportKind::VideoFail:
        m_reports.videoFail();
        break;
    case HostReportKind::Pause:
        m_reports.pause();
        break;
    case HostReportKind::Resume:
        m_reports.resume();
        break;
    case HostReportKind::ScaleMyView:
        m_reports.scaleMyView(report.loaded);
        break;
    // Each made-up id is new: "unknown-1", then "unknown-2".
    case HostReportKind::AlertDidDismiss:
        // The host's ids are "1", "2", ...: these are never among them.
        m_reports.alertDidDismiss(report.lastAlert ? m_prompter.lastPromptId()
                                                   : "unknown-" + std::to_string(++m_unknownAlerts),
                                  report.button);
        break;
    }
}

bool Driver::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // One frame at a time, so that a screen shown for a single frame is still counted.
        if (m_loop.frames(1) == 0)
            return false;
        ++m_report.frames;
        watchScreens();
    }
    return true;
}

std::string Driver::screensOnShow() {
    std::string names;
    for (const auto& layer : m_onShow)
        names += (names.empty() ? "" : " + ") + classOf(layer.first);
    return names;
}

const std::string& Driver::classOf(const stage::Node* layer) {
    // Dereferencing gives the layer's real class, so the layer must still be alive. The name is
    // asked for once per class and then kept; references into the map stay valid as it grows.
    const std::type_index type(typeid(*layer));
    auto found = m_classNames.find(type);
    if (found == m_classNames.end())
        found = m_classNames.emplace(type, layer->className()).first;
    return found->second;
}

void Driver::watchScreens() {
    m_seen.clear();
    // Overlays are screen layers added to a screen layer.
    auto gather = [this](auto& self, const stage::Node& parent) -> void {
        // Only chains of screen layers are followed: a screen under a plain node is not counted
        // here, though collectScreens would find it.
        for (const stage::RefPtr<stage::Node>& child : parent.getChildren()) {
            if (!dynamic_cast<const ScreenLayer*>(child.get()))
                continue;
            // The type is kept beside the pointer so that a layer of another class at a reused
            // address counts as a new one.
            m_seen.emplace_back(child.get(), std::type_index(typeid(*child)));
            self(self, *child);
        }
    };
    if (const stage::Scene* scene = stage::Director::shared().runningScene())
        gather(gather, *scene);

    for (const auto& layer : m_seen) {
        if (std::find(m_onShow.begin(), m_onShow.end(), layer) != m_onShow.end())
            continue;
        // A layer that leaves and comes back later is counted again.
        ++m_report.visits[classOf(layer.first)];
        m_screensChanged = true;
    }
    // Catches layers that only left: going from A and B to A brings nothing new, but the size
    // drops from 2 to 1. Equal sizes with nothing new mean the same layers.
    if (m_seen.size() != m_onShow.size())
        m_screensChanged = true;
    // The swap makes this frame's list the one to compare with next time and keeps both buffers
    // for reuse.
    std::swap(m_seen, m_onShow);
}

} // namespace monkey
