#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// The size of every picture of the content, as the content build measured it ("picture_sizes.txt" in
// the asset folder): a header line, then "WIDTH HEIGHT NAME" per picture. What a picture that cannot
// be loaded is replaced with must measure the same, or the layout around it falls apart.
class PictureSizes {
public:
    static constexpr std::string_view kFileName = "picture_sizes.txt";
    static constexpr std::string_view kHeader = "quillmere-picture-sizes 1";

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // Lines that could not be read are left out and listed in `badLines` (1-based); a text without
    // the header gives no sizes at all.
    static PictureSizes read(std::string_view text, std::vector<int>* badLines = nullptr);

    std::optional<Size> find(std::string_view name) const;
    bool empty() const { return m_sizes.empty(); }

private:
    std::map<std::string, Size, std::less<>> m_sizes;
};

} // namespace stage
