#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stage {

struct MessageBoxButton {
    int id = 0;
    std::string text;
    // Chosen by Return / by Escape.
    bool isDefault = false;
    bool isCancel = false;
};

// A modal yes/no style box on the desktop. Blocks until a button is chosen and returns its id; nullopt
// when no box can be shown here (no display) or there are no buttons.
std::optional<int> showMessageBox(const std::string& title, const std::string& message,
                                  const std::vector<MessageBoxButton>& buttons);

} // namespace stage
