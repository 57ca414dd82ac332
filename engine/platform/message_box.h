#pragma once

#include <string_view>

namespace stage {

// The platform's message box: a title, a message and one button to close it. The desktop shows a real
// window; tests and headless runs get the built-in box, which only logs a `message-box` event.
class MessageBox {
public:
    virtual ~MessageBox() = default;

    virtual void show(std::string_view title, std::string_view message) = 0;

    // The box the game uses: the one installed last, or the built-in logging box.
    static MessageBox& shared();
    // Not owned; null puts the built-in box back.
    static void setShared(MessageBox* box);
};

// The built-in box: a `message-box` event, nothing shown.
class LoggedMessageBox final : public MessageBox {
public:
    void show(std::string_view title, std::string_view message) override;
};

} // namespace stage
