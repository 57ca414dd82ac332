#pragma once

#include "app/screen_routes.h"
#include "app/screen_taps.h"
#include "app/visible_area_layout.h"

#include "engine/base/math.h"
#include "engine/platform/key_code.h"
#include "engine/scene/layer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace stage {
class EventListenerKey;
class EventListenerTouch;
class Node;
class Scene;
class Touch;
} // namespace stage

// How a screen switches its input. Every screen has exactly one style.
enum class InputStyle {
    // The whole program's input at once; the back key is live from the build on.
    AllInput,
    // The screen's own two listeners; the back key wakes up 1 s after the build.
    ListenerFlag,
    // The screen's own touch listener only: no key listener, the program's switch left alone.
    ListenerFlagTouchOnly,
};

// What a touch cancel does: not bound at all, bound to nothing, or the "touch cancelled" line.
enum class CancelHandling { Unbound, Ignore, Log };

// The debug line a touch up writes, if any.
enum class TouchUpLog { None, Plain, Padded };

struct ScreenInput {
    InputStyle style = InputStyle::AllInput;
    bool swallowsTouches = false;
    CancelHandling cancel = CancelHandling::Ignore;
    TouchUpLog touchUpLog = TouchUpLog::None;
    // Touch_Method switches the whole program's input instead of making the screen busy.
    bool touchMethodSwitchesAllInput = false;
};

// The skeleton every screen and overlay shares: a full-screen layer with a one-by-one touch listener
// and a back-key listener bound to the class's own handlers, the busy node, the input switches and
// the way of leaving. A screen overrides init() (calling this one first), adds its content there with
// its taps, and overrides the handlers it needs.
class ScreenLayer : public stage::Layer {
public:
    // The layer itself, then the listeners of the screen's style.
    bool init() override;
    // The screen's edges placed for the visible area (see below) on entering and whenever it changes.
    void onEnter() override;
    void onVisibleAreaChanged() override;

    // All-input style: a key listener for this node, live at once and not kept.
    void Enable_Keyback();
    // Listener-flag style: the kept key listener on / off.
    void EnabledKeyBack();
    void DisableKeyBack();
    // The whole program's input (all-input style) or the screen's own touch listener.
    void TouchOn();
    void TouchOff();
    // Input off now, back on after `delay`: the own touch listener (listener-flag style), the whole
    // program's input (screens that ask for it), or else a busy spell of `delay` on the busy node.
    void Touch_Method(float delay);

    // The busy node runs an action: touches are claimed and ignored.
    bool isBusy() const;

    // How this class takes its input: its row of the screen table.
    const ScreenInput& input() const { return m_input; }
    // Whether one of the screen's taps is on the node.
    bool declaresTap(const stage::Node* node) const { return m_taps.declares(node); }

    // This screen (or an overlay of it, or the screen it lies over) asked for its scene change, or its
    // scene is no longer the one running.
    bool isLeaving() const;

    // Brings up a cover of this screen that it hides by scaling it to 0 (a dimmer): at `scale`, grown at
    // once to cover what is shown, and again whenever that changes while it is up.
    void showCover(stage::Node& cover, float scale);

protected:
    explicit ScreenLayer(const ScreenInput& input);

    // The screen's taps, walked by the touch down once the point is stored (see TapTable).
    TapTable& taps() { return m_taps; }
    // Touch down after the taps when none ended the walk and the busy check passed; returns whether
    // to claim.
    virtual bool onTouchBegan(stage::Touch* touch);
    virtual void onTouchMoved(stage::Touch* touch);
    virtual void onTouchEnded(stage::Touch* touch);
    // Only the back key gets here; other keys are ignored everywhere.
    virtual void onBackKey();

    // Names the child whose running actions make the screen busy; it gets the busy check on touch down.
    void setBusyNode(stage::Node* node) { m_busyNode = node; }
    stage::Node* busyNode() const { return m_busyNode; }
    // A bare wait on the busy node.
    void makeBusy(float seconds);

    // --- the one way out ---
    // A screen leaves once: the first request to leave (a button, the back key, a timer of its own, an
    // overlay laid over it) makes the scene change, and every later one is ignored. The overlays of a
    // screen share its way out with it.

    // Input off as the style says, then the route's scene change.
    void leaveBy(const Route& route);
    // The route's scene change now; input is left as it is.
    void goBy(const Route& route);
    // The end of a press that leaves by `route`, made when the press starts: from then on the screen
    // is on its way out. A press started later ends in nothing.
    stage::Action* leaveLater(const Route& route);
    // Input off as the style says, then `change` makes the scene change (what leaveBy does with a route).
    void leaveWith(const std::function<void()>& change);

    // The tall layout: the layer squeezed to 0.8 about its centre, the `stretched` nodes (its
    // backgrounds) stretched back by 1.25, when `tall` says so.
    void squeezeForTall(bool tall, std::initializer_list<stage::Node*> stretched);

    // Where the window shows more than the design area: `covers` (backgrounds, dimmers laid out over
    // the whole design area) grow, keeping their shape, until they cover what is shown; the nodes kept
    // at the top keep their distance from the visible area's top edge (VisibleAreaLayout).
    // Each takes effect at once (a screen's build may draw its background into a canvas) and again on
    // entering the scene.
    void coverVisibleArea(std::initializer_list<stage::Node*> covers);
    void keepAtTop(std::initializer_list<stage::Node*> nodes);
    // A point of this layer moved as the nodes kept at the top are: where a node parked above the
    // screen must wait so that a taller window does not show it.
    stage::Vec2 atTop(stage::Vec2 layerPoint) const;
    // What the window shows, in this layer's own coordinates.
    stage::Rect visibleAreaInLayer() const;

    // A touch in this layer's own coordinates (squeezed layers included).
    stage::Vec2 toLayerSpace(const stage::Touch* touch) const;

    stage::EventListenerKey* keyListener() const { return m_keyListener; }
    stage::EventListenerTouch* touchListener() const { return m_touchListener; }

    // The last touch down, move or up, in layer coordinates.
    stage::Vec2 Touch_Point;
    // The part of the design plane the window shows and its centre, as at the build (the design area's
    // centre whatever the window's shape).
    stage::Size Visible_Size;
    stage::Vec2 Visible_Center;

private:
    bool handleTouchBegan(stage::Touch* touch);
    void handleTouchMoved(stage::Touch* touch);
    void handleTouchEnded(stage::Touch* touch);
    void handleKeyReleased(stage::KeyCode code);
    void addTouchListener();
    void addStoredKeyListener();
    // The outermost screen layer holding this one: it keeps the way out of the screen and its overlays.
    ScreenLayer& outermost();
    const ScreenLayer& outermost() const;
    // Claims the way out; false when it was taken.
    bool beginLeaving();

    void layOutVisibleArea();

    ScreenInput m_input;
    TapTable m_taps;
    VisibleAreaLayout m_visibleLayout;
    stage::Node* m_busyNode = nullptr;
    bool m_leaving = false;
    // The key pass in which the way out was taken: the rest of that pass still hears the key.
    std::uint64_t m_leftInKeyPass = 0;
    // Kept in the listener-flag styles only.
    stage::EventListenerKey* m_keyListener = nullptr;
    stage::EventListenerTouch* m_touchListener = nullptr;
};
