/*
 * Sends a message to the log and to the page; a page whose script defines no showPageMessage still
 * leaves the log line.
 */
#include "engine/backend/web/web_page.h"

#include "engine/base/log.h"

#include <emscripten/emscripten.h>

#include <string>

namespace stage {

namespace {

// clang-format off
EM_JS(void, page_show_message, (const char* text), {
    if (typeof Module.showPageMessage === "function") Module.showPageMessage(UTF8ToString(text));
});
// clang-format on

} // namespace

void showPageMessage(std::string_view message) {
    // A string_view need not end in a zero, which both calls below rely on.
    const std::string text(message);
    stage::log("web", "%s", text.c_str());
    page_show_message(text.c_str());
}

} // namespace stage
