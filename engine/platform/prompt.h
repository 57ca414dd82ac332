#pragma once

#include <string>

namespace stage {

// How the player closed a prompt.
enum class PromptAnswer { Positive, Negative, Other };

// A question with up to three buttons; an empty caption is no button.
struct PromptRequest {
    std::string title;
    std::string message;
    std::string negativeCaption;
    std::string positiveCaption;
    std::string otherCaption;
};

// The platform's yes/no question. It never blocks: ask() gives the prompt's id at once and the answer
// comes later, on the game thread, to whatever the backend was given for its answers. Tests and
// headless runs get the built-in prompter, which logs an `alert` event and never answers by itself.
class Prompter {
public:
    virtual ~Prompter() = default;

    // The id the answer will carry.
    virtual std::string ask(const PromptRequest& request) = 0;

    // The prompter the game uses: the one installed last, or the built-in recording prompter.
    static Prompter& shared();
    // Not owned; null puts the built-in prompter back.
    static void setShared(Prompter* prompter);
};

} // namespace stage
