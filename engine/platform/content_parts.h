#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stage {

// The content's parts in the order they come in, as a list names them: a line "## ..." starts the next
// part, every other line that does not start with '#' and is not empty is a name of the current part.
// Names before the first "## " line belong to no part and are left out.
std::vector<std::vector<std::string>> readContentParts(std::string_view text);

} // namespace stage
