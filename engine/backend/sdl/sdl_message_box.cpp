#include "engine/backend/sdl/sdl_message_box.h"

#include "engine/base/log.h"

#include <SDL.h>

namespace stage {

std::optional<int> showMessageBox(const std::string& title, const std::string& message,
                                  const std::vector<MessageBoxButton>& buttons) {
    if (buttons.empty())
        return std::nullopt;
    std::vector<SDL_MessageBoxButtonData> data;
    data.reserve(buttons.size());
    // SDL reports -1 for a box closed without a button, and a caller's id may be -1 too, so SDL only
    // sees the buttons' places in the list.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const MessageBoxButton& b = buttons[i];
        Uint32 flags = 0;
        if (b.isDefault)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.isCancel)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, static_cast<int>(i), b.text.c_str()});
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,    nullptr,     title.c_str(), message.c_str(),
                                 static_cast<int>(data.size()), data.data(), nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        log("host", "no message box: %s", SDL_GetError());
        return std::nullopt;
    }
    // Closing the box without a button counts as the cancel button, if there is one.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= buttons.size()) {
        for (const MessageBoxButton& b : buttons)
            if (b.isCancel)
                return b.id;
        return std::nullopt;
    }
    return buttons[static_cast<std::size_t>(chosen)].id;
}

} // namespace stage
