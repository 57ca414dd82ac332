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
    for (const MessageBoxButton& b : buttons) {
        Uint32 flags = 0;
        if (b.isDefault)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.isCancel)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, b.id, b.text.c_str()});
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,    nullptr,     title.c_str(), message.c_str(),
                                 static_cast<int>(data.size()), data.data(), nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        log("host", "no message box: %s", SDL_GetError());
        return std::nullopt;
    }
    // Closing the box without a button counts as the cancel button, if there is one.
    if (chosen == -1) {
        for (const MessageBoxButton& b : buttons)
            if (b.isCancel)
                return b.id;
        return std::nullopt;
    }
    return chosen;
}

} // namespace stage
