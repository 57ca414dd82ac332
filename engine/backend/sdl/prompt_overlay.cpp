/*
 * Draws question boxes as node trees under one root and turns keys and clicks into answers. open()
 * builds a box and appends it to m_prompts, whose order is the stacking order with the last on
 * top; restack() derives position, z-order and hit area from the index. handle() sends Escape and
 * Return to keyAnswer(), while a mouse press is remembered and settled on release through hit().
 * Both ways end in answer(), which removes the box before it calls back.
 */
#include "engine/backend/sdl/prompt_overlay.h"

#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <SDL.h>

#include <utility>

namespace stage {

namespace {

// The box: a dark outline, a purple frame with the title on its top band, a cream card with the
// message and the buttons, in the colours of the game's own popups.
constexpr Size kPanelSize{560.0f, 320.0f};
// Design units, with y going up: the first panel covers x 104 to 664 and y 380 to 700.
constexpr Vec2 kFirstPanelCentre{384.0f, 540.0f};
// Each prompt over another one stands this much lower and to the right; after a few the stack starts
// again at the first place, so a long stack stays on screen.
constexpr float kStackStep = 28.0f;
// The prompt at index 5 is shifted by 140 units, the one at index 6 by 0 again.
constexpr int kStackPlaces = 6;
constexpr float kOutlineRadius = 40.0f;
constexpr float kFrameInset = 6.0f;
constexpr float kCardInset = 24.0f;
// Heights are measured from the panel's bottom edge. The card reaches from 24 to 230, which leaves
// the purple band from 230 to 314 for the title.
constexpr float kCardTop = 230.0f;
constexpr float kTitleY = 274.0f;
constexpr float kMessageY = 168.0f;
constexpr float kButtonY = 78.0f;
constexpr Size kButtonSize{190.0f, 70.0f};
constexpr float kButtonOutline = 5.0f;
constexpr float kTitleSize = 52.0f;
constexpr float kMessageSize = 34.0f;
constexpr float kCaptionSize = 38.0f;

constexpr Color3B kInk{59, 36, 22};
constexpr Color3B kPurple{138, 92, 246};
constexpr Color3B kCream{255, 244, 220};
constexpr Color3B kGold{255, 210, 58};
constexpr Color3B kRed{240, 67, 58};
constexpr Color3B kGreen{92, 207, 60};
constexpr Color3B kOrange{255, 154, 31};

Color4F opaque(Color3B c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

Sprite* solid(Node* parent, Rect rect, Color3B colour) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect({{0.0f, 0.0f}, rect.size});
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(rect.origin);
    sprite->setColor(colour);
    parent->addChild(sprite);
    return sprite;
}

// A rectangle with round corners of `radius`: two crossed solid bars and a dot in each corner.
void roundRect(Node* parent, Rect rect, float radius, Color3B colour) {
    // The radius may be at most half the shorter side, or a bar gets a negative size. A 560 by 320
    // box with radius 40 gives bars of 480 by 320 and 560 by 240, with dots centred 40 units in
    // from the corners. At exactly half the height, as for the buttons, the second bar has no
    // height and the ends are half circles.
    solid(parent, {rect.minX() + radius, rect.minY(), rect.size.width - 2 * radius, rect.size.height},
          colour);
    solid(parent, {rect.minX(), rect.minY() + radius, rect.size.width, rect.size.height - 2 * radius},
          colour);
    DrawNode* corners = DrawNode::create();
    for (float x : {rect.minX() + radius, rect.maxX() - radius})
        for (float y : {rect.minY() + radius, rect.maxY() - radius})
            corners->drawDot({x, y}, radius, opaque(colour));
    parent->addChild(corners);
}

void text(Node* parent, const std::string& fontFile, const std::string& s, float size, Vec2 at,
          Color3B colour, int outline) {
    Label* label = Label::createWithTTF(s, fontFile, size);
    label->setTextColor({colour.r, colour.g, colour.b, 255});
    if (outline > 0)
        label->enableOutline({kInk.r, kInk.g, kInk.b, 255}, outline);
    label->setPosition(at);
    parent->addChild(label);
}

// Cancel is tested first, so a button that is both cancel and default is red.
Color3B buttonColour(const PromptOverlay::Button& button) {
    if (button.isCancel)
        return kRed;
    return button.isDefault ? kGreen : kOrange;
}

} // namespace

PromptOverlay::PromptOverlay(std::string fontFile, Answer answer)
    : m_fontFile(std::move(fontFile)), m_answer(std::move(answer)), m_root(Node::create()) {}

// Defined here, where Node is a complete type; the header only declares it.
PromptOverlay::~PromptOverlay() = default;

void PromptOverlay::open(const std::string& alertId, const std::string& title, const std::string& message,
                         std::vector<Button> buttons) {
    if (buttons.empty())
        return;
    Prompt prompt;
    prompt.alertId = alertId;
    prompt.node = Node::create();
    Node* box = prompt.node;
    roundRect(box, {{0.0f, 0.0f}, kPanelSize}, kOutlineRadius, kInk);
    // The radius shrinks by the same amount as the inset, 40 to 34 here and to 16 for the card, so
    // the nested corners share their centres and the border keeps an even width.
    roundRect(
        box,
        {kFrameInset, kFrameInset, kPanelSize.width - 2 * kFrameInset, kPanelSize.height - 2 * kFrameInset},
        kOutlineRadius - kFrameInset, kPurple);
    roundRect(box, {kCardInset, kCardInset, kPanelSize.width - 2 * kCardInset, kCardTop - kCardInset},
              kOutlineRadius - kCardInset, kCream);
    text(box, m_fontFile, title, kTitleSize, {kPanelSize.width / 2, kTitleY}, kGold, 4);
    text(box, m_fontFile, message, kMessageSize, {kPanelSize.width / 2, kMessageY}, kInk, 0);
    const float cardWidth = kPanelSize.width - 2 * kCardInset;
    const float r = kButtonSize.height / 2;
    // The card is split into equal columns with a button centred in each: two buttons stand at x
    // 152 and 408, a single one at 280.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float x =
            kCardInset + cardWidth * (static_cast<float>(i) + 0.5f) / static_cast<float>(buttons.size());
        const Rect face{x - kButtonSize.width / 2, kButtonY - r, kButtonSize.width, kButtonSize.height};
        roundRect(box,
                  {face.minX() - kButtonOutline, face.minY() - kButtonOutline,
                   face.size.width + 2 * kButtonOutline, face.size.height + 2 * kButtonOutline},
                  r + kButtonOutline, kInk);
        roundRect(box, face, r, buttonColour(buttons[i]));
        text(box, m_fontFile, buttons[i].caption, kCaptionSize, {x, kButtonY}, kCream, 3);
        // Kept relative to the panel, so restack() can move the box without touching it. The ink
        // outline around the face does not take clicks.
        prompt.boxes.push_back(face);
    }
    // Moved only after the loop has read the captions. buttons and boxes must keep the same order,
    // since one index serves both.
    prompt.buttons = std::move(buttons);
    m_root->addChild(box);
    m_prompts.push_back(std::move(prompt));
    // Sets the new prompt's panel as well; until then hit() has no area to find it by.
    restack();
}

// Must run after any change to m_prompts, as places and z-orders follow from the indices. Closing
// a lower prompt therefore shifts those above it down one place.
void PromptOverlay::restack() {
    for (std::size_t i = 0; i < m_prompts.size(); ++i) {
        const float step = kStackStep * static_cast<float>(i % kStackPlaces);
        const Vec2 origin{kFirstPanelCentre.x - kPanelSize.width / 2 + step,
                          kFirstPanelCentre.y - kPanelSize.height / 2 - step};
        m_prompts[i].node->setPosition(origin);
        m_prompts[i].node->setLocalZOrder(static_cast<int>(i));
        // The hit area has to match the node's position, or clicks would land beside the drawn
        // box.
        m_prompts[i].panel = {origin, kPanelSize};
    }
}

// Returns the face in design units by adding the panel's origin. An index out of range throws from
// at().
Rect PromptOverlay::buttonBox(std::size_t prompt, std::size_t button) const {
    const Prompt& p = m_prompts.at(prompt);
    const Rect face = p.boxes.at(button);
    return {face.origin + p.panel.origin, face.size};
}

bool PromptOverlay::hit(Vec2 point, std::size_t& prompt, int& button) const {
    // Counts down from the top prompt; testing before the decrement keeps the unsigned index from
    // wrapping and skips an empty list.
    for (std::size_t i = m_prompts.size(); i-- > 0;) {
        if (!m_prompts[i].panel.contains(point))
            continue;
        prompt = i;
        // -1 stands for the panel itself. It still counts as a hit, so a click between the buttons
        // reaches neither a lower prompt nor the game.
        button = -1;
        for (std::size_t b = 0; b < m_prompts[i].boxes.size(); ++b)
            if (buttonBox(i, b).contains(point))
                button = static_cast<int>(b);
        return true;
    }
    return false;
}

void PromptOverlay::answer(std::size_t prompt, std::size_t button) {
    // Copied because erase() destroys the prompt, and the callback needs both values afterwards.
    const std::string alertId = m_prompts[prompt].alertId;
    const PromptAnswer chosen = m_prompts[prompt].buttons[button].answer;
    m_root->removeChild(m_prompts[prompt].node);
    m_prompts.erase(m_prompts.begin() + static_cast<std::ptrdiff_t>(prompt));
    restack();
    // Comes last, when the list is consistent again, because the callback may open another prompt.
    m_answer(alertId, chosen);
}

bool PromptOverlay::keyAnswer(bool wantCancel) {
    // Needs at least one open prompt, otherwise the subtraction wraps around; handle() checks that
    // first.
    const std::size_t top = m_prompts.size() - 1;
    const std::vector<Button>& buttons = m_prompts[top].buttons;
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        if (wantCancel ? buttons[b].isCancel : buttons[b].isDefault) {
            // This erases the prompt that buttons refers to, so the loop must not go on after it.
            answer(top, b);
            return true;
        }
    }
    return false;
}

bool PromptOverlay::handle(const SDL_Event& event, const ToDesign& toDesign) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (m_prompts.empty())
            return false;
        const SDL_Keycode key = event.key.keysym.sym;
        const bool cancel = key == SDLK_ESCAPE;
        const bool confirm = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        if (!cancel && !confirm)
            return false;
        // The press is swallowed too, so the game never sees half a key.
        if (event.type == SDL_KEYUP && event.key.repeat == 0)
            keyAnswer(cancel);
        // Also true when the top prompt has no matching button: the prompt stays open and the game
        // still does not see the key.
        return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
        // SDL can make mouse events out of touches and marks them with this id; they are not taken
        // here.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        std::size_t prompt = 0;
        int button = -1;
        if (!hit(toDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}), prompt,
                 button))
            return false;
        m_pressing = true;
        // The id is remembered rather than the index, because indices shift when a prompt closes
        // between press and release.
        m_pressedId = m_prompts[prompt].alertId;
        m_pressedButton = button;
        return true;
    }
    case SDL_MOUSEMOTION:
        // A drag that began on a prompt is kept from the game, which never saw its press.
        return m_pressing && event.motion.which != SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONUP: {
        // Without a press taken here the release is the game's, even over a box: it may end a drag
        // that began outside.
        if (!m_pressing || event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
            return false;
        m_pressing = false;
        std::size_t prompt = 0;
        int button = -1;
        // A button answers when the mouse goes down and up on it; sliding off lets the press go.
        if (m_pressedButton >= 0 &&
            hit(toDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}), prompt,
                button) &&
            m_prompts[prompt].alertId == m_pressedId && button == m_pressedButton)
            answer(prompt, static_cast<std::size_t>(button));
        return true;
    }
    default:
        return false;
    }
}

} // namespace stage
