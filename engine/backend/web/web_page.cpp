/*
 * Shows messages over the game through the page's script and sends log lines to the browser's
 * console. The console part depends on the "debug" query: showPageMessage() checks it on each
 * call, routeLogToPage() once when it sets up the log.
 */
#include "engine/backend/web/web_page.h"

#include "engine/base/log.h"

#include <emscripten/emscripten.h>

#include <string>

namespace stage {

namespace {

// clang-format off
EM_JS(void, page_show_message, (const char* text, int stop), {
    if (typeof Module.showPageMessage === "function") Module.showPageMessage(UTF8ToString(text), !!stop);
});

EM_JS(int, page_wants_debug_lines, (), {
    return new URLSearchParams(location.search).has("debug") ? 1 : 0;
});

// Lengths are passed because the log's string views need not end in a null byte.
EM_JS(void, page_debug_line, (const char* tag, int tagLength, const char* text, int textLength), {
    console.debug("[" + UTF8ToString(tag, tagLength) + "] " + UTF8ToString(text, textLength));
});
// clang-format on

} // namespace

void showPageMessage(std::string_view message, PageMessage kind) {
    // The copy guarantees the ending null byte that page_show_message relies on.
    const std::string text(message);
    page_show_message(text.c_str(), kind == PageMessage::Stop ? 1 : 0);
    if (page_wants_debug_lines())
        page_debug_line("web", 3, text.data(), static_cast<int>(text.size()));
}

void routeLogToPage() {
    // Standard error is the console's warning level in a page.
    setLogToStderr(false);
    if (!page_wants_debug_lines())
        return;
    setLogSink([](std::string_view tag, std::string_view text) {
        page_debug_line(tag.data(), static_cast<int>(tag.size()), text.data(), static_cast<int>(text.size()));
    });
}

} // namespace stage
