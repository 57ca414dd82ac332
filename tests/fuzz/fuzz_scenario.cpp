// Scenario text as the runner parses it; an error must name a line inside the text.
#include "scenario/script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenario::ParseResult result = scenario::parseScenario(text);
    if (result.error) {
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (result.error->line < 0 || result.error->line > lines || !result.commands.empty())
            std::abort();
        (void)result.error->describe("fuzz.txt");
    }
    return 0;
}
