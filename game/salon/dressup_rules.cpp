/*
 * Turns category, thumbnail and beard numbers into picture names and places, keeping no state of
 * its own. Indices count from 0 while the numbers in file names count from 1, hence the k + 1 in
 * the lookups. The beard number is already 1-based and goes in unchanged.
 */
#include "salon/dressup_rules.h"

#include <cstdio>

namespace {

constexpr std::array<stage::Vec2, kThumbCount> kThumbPositions = {{
    {273.0f, 755.0f},
    {500.0f, 748.0f},
    {273.0f, 571.0f},
    {500.0f, 570.0f},
    {273.0f, 388.0f},
    {500.0f, 385.0f},
    {390.0f, 219.0f},
}};

// The colour category reuses the beard thumbnails: it shows the beard being coloured.
constexpr std::array<const char*, kDressupCategoryCount> kThumbPrefixes = {
    "Img_Beard_thumb_",
    "Img_Cap_thumb_",
    "Img_Beard_thumb_",
    "Img_Goggles_thumb_",
};

// Only the colour format takes two numbers, the beard first and then the colour.
constexpr std::array<const char*, kDressupCategoryCount> kWornFormats = {
    "Img_beard_used_%d.png",
    "Img_cap_used_%d.png",
    "Img_color_beard_%d_%d.png",
    "Img_goggles_used_%d.png",
};

// A format with one %d ignores `b`. The 64 characters hold the longest format here even with two
// full-width ints.
std::string formatted(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

} // namespace

bool isDressupCategory(int category) {
    return category >= 0 && category < kDressupCategoryCount;
}

bool isThumbIndex(int k) {
    return k >= 0 && k < kThumbCount;
}

std::string categoryButtonPicture(int category) {
    return formatted("Img_thmub_Penael_%d.png", category + 1);
}

float categoryPopInDelay(int j) {
    return 0.1f + 0.5f * static_cast<float>(j);
}

std::string thumbnailPicture(int category, int k, int beardNo) {
    if (!isDressupCategory(category))
        return {};
    // With beard 3, the colour category gives "Img_Beard_thumb_3.png" for each k.
    const int number = category == kColourCategory ? beardNo : k + 1;
    return std::string(kThumbPrefixes[static_cast<std::size_t>(category)]) + formatted("%d.png", number);
}

std::array<std::string, kThumbCount> Choise_Textcher(int category, int beardNo) {
    std::array<std::string, kThumbCount> pictures;
    for (int k = 0; k < kThumbCount; ++k)
        pictures[static_cast<std::size_t>(k)] = thumbnailPicture(category, k, beardNo);
    return pictures;
}

std::string wornPicture(int category, int k, int beardNo) {
    if (!isDressupCategory(category) || !isThumbIndex(k))
        return {};
    const char* format = kWornFormats[static_cast<std::size_t>(category)];
    // Beard 3 with thumbnail 4 gives "Img_color_beard_3_5.png".
    if (category == kColourCategory)
        return formatted(format, beardNo, k + 1);
    return formatted(format, k + 1);
}

// An index outside 0..6 yields a default point instead of reading past the table.
stage::Vec2 thumbnailPosition(int k) {
    return isThumbIndex(k) ? kThumbPositions[static_cast<std::size_t>(k)] : stage::Vec2{};
}
