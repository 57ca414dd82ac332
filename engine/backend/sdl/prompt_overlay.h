#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/platform/prompt.h"

#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace stage {

class DrawNode;
class Node;

// The desktop host's question boxes, drawn by the engine in the window above the running game, which
// goes on underneath. Every prompt stands on top of the ones before it, a little lower and to the
// right. Escape answers the top prompt's cancel button and Return its default button; a click on a
// button answers that button's prompt. Clicks outside the boxes and every other key go to the game.
class PromptOverlay {
public:
    struct Button {
        // Reported as the answer.
        PromptAnswer answer = PromptAnswer::Other;
        std::string caption;
        // Chosen by Escape / by Return.
        bool isCancel = false;
        bool isDefault = false;
    };
    using Answer = std::function<void(const std::string& alertId, PromptAnswer answer)>;
    // Window pixels to design units.
    using ToDesign = std::function<Vec2(Vec2 windowPixel)>;

    PromptOverlay(std::string fontFile, Answer answer);
    ~PromptOverlay();
    PromptOverlay(const PromptOverlay&) = delete;
    PromptOverlay& operator=(const PromptOverlay&) = delete;

    // A prompt without buttons could never be closed, so it is not opened.
    void open(const std::string& alertId, const std::string& title, const std::string& message,
              std::vector<Button> buttons);

    // True when the event was the prompts' (the game must not see it).
    bool handle(const SDL_Event& event, const ToDesign& toDesign);

    std::size_t openCount() const { return m_prompts.size(); }
    // The prompts, in design units; drawn above the game.
    Node* root() const { return m_root.get(); }

    // Where a prompt's button stands (design units), for the pointer.
    Rect buttonBox(std::size_t prompt, std::size_t button) const;

private:
    struct Prompt {
        std::string alertId;
        std::vector<Button> buttons;
        std::vector<Rect> boxes;
        Rect panel;
        Node* node = nullptr;
    };

    // The prompt and button under a design point, top prompt first.
    bool hit(Vec2 point, std::size_t& prompt, int& button) const;
    void answer(std::size_t prompt, std::size_t button);
    bool keyAnswer(bool wantCancel);
    void restack();

    std::string m_fontFile;
    Answer m_answer;
    RefPtr<Node> m_root;
    std::vector<Prompt> m_prompts;
    // The button the mouse went down on (answered when it comes up over it), and whether the press
    // began on a prompt at all.
    bool m_pressing = false;
    std::string m_pressedId;
    int m_pressedButton = -1;
};

} // namespace stage
