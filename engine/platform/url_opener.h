#pragma once

#include <string_view>

namespace stage {

// Opens a link in the browser or the store. Fire and forget: nothing tells the game whether it worked.
// The desktop opens the system browser; tests and headless runs get the built-in opener, which only
// logs a `url` event.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual void openUrl(std::string_view url) = 0;

    // The opener the game uses: the one installed last, or the built-in logging opener.
    static UrlOpener& shared();
    // Not owned; null puts the built-in opener back.
    static void setShared(UrlOpener* opener);
};

// The built-in opener: a `url` event, nothing opened.
class LoggedUrlOpener final : public UrlOpener {
public:
    void openUrl(std::string_view url) override;
};

} // namespace stage
