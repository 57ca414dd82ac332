/*
 * Hands a link to the system through SDL_OpenURL and logs SDL's reason when that fails.
 */
#include "engine/backend/sdl/sdl_open_url.h"

#include "engine/base/log.h"

#include <SDL.h>

namespace stage {

bool openUrlInBrowser(const std::string& url) {
    if (url.empty())
        return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("host", "cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace stage
