#pragma once

#include "engine/base/math.h"

#include <array>
#include <string>

// What the dress-up scene shows and when, without nodes: the pictures of each category, the states of
// the sub-panel and the timing of the category buttons.

// The four category buttons on the strip, by index.
enum DressupCategory : int {
    kBeardCategory = 0,
    kCapCategory = 1,
    kColourCategory = 2,
    kGogglesCategory = 3,
};
inline constexpr int kDressupCategoryCount = 4;
// Thumbnails in the sub-panel, and choices in each category.
inline constexpr int kThumbCount = 7;

// Tags of the sub-panel's layer: 5 while it is open (category taps are ignored), 10 once it has
// closed again. Before the first opening it carries neither.
inline constexpr int kThumbLayerOpen = 5;
inline constexpr int kThumbLayerClosed = 10;

// Whether `category` names one of the four buttons, and `k` one of the seven thumbnails.
bool isDressupCategory(int category);
bool isThumbIndex(int k);

// The button picture of a category: "Img_thmub_Penael_%d.png" with category + 1.
std::string categoryButtonPicture(int category);

// Seconds after the build at which category button j starts popping in: 0.1, 0.6, 1.1, 1.6.
float categoryPopInDelay(int j);

// The picture of thumbnail k (0..6) of a category. The colour category shows the chosen beard
// (`beardNo`, 1..7) in all seven places; the others show their k-th item.
std::string thumbnailPicture(int category, int k, int beardNo);

// The seven thumbnail pictures of a category, in place order.
std::array<std::string, kThumbCount> Choise_Textcher(int category, int beardNo);

// The picture worn after choosing thumbnail k of a category: the beard, cap or goggles k + 1, or for
// colour the chosen beard in colour k + 1. Empty for a category or thumbnail that does not exist.
std::string wornPicture(int category, int k, int beardNo);

// Where thumbnail k sits in the sub-panel: two columns of three and a seventh centred below.
stage::Vec2 thumbnailPosition(int k);
