/*
 * Checks the picture names and button delays of the dress-up rules by direct calls, with no scene
 * or frames to run. Tables of cases pair a category, a thumbnail index and a beard number with the
 * names expected. Indices count from 0 while the numbers inside the names count from 1, and an
 * index out of range gives an empty name.
 */
#include "salon/dressup_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DressupRules, ThumbnailsShowTheCategorysItemsAndColourShowsTheChosenBeard) {
    struct Case {
        int category;
        int beardNo;
        const char* first;
        const char* fifth;
        const char* seventh;
    };
    // Beard number 3 under the colour category puts thumbnail 3 in the places checked, while caps
    // start at thumbnail 1 even with beard number 4.
    const Case cases[] = {
        {kBeardCategory, 0, "Img_Beard_thumb_1.png", "Img_Beard_thumb_5.png", "Img_Beard_thumb_7.png"},
        {kCapCategory, 4, "Img_Cap_thumb_1.png", "Img_Cap_thumb_5.png", "Img_Cap_thumb_7.png"},
        {kColourCategory, 3, "Img_Beard_thumb_3.png", "Img_Beard_thumb_3.png", "Img_Beard_thumb_3.png"},
        {kGogglesCategory, 2, "Img_Goggles_thumb_1.png", "Img_Goggles_thumb_5.png",
         "Img_Goggles_thumb_7.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        const auto pictures = Choise_Textcher(c.category, c.beardNo);
        EXPECT_EQ(pictures[0], c.first);
        EXPECT_EQ(pictures[4], c.fifth);
        EXPECT_EQ(pictures[6], c.seventh);
        for (int k = 0; k < kThumbCount; ++k)
            EXPECT_EQ(pictures[static_cast<std::size_t>(k)], thumbnailPicture(c.category, k, c.beardNo));
    }
}

TEST(DressupRules, ChoosingAThumbnailNamesThePictureWorn) {
    struct Case {
        int category;
        int k;
        int beardNo;
        std::string worn;
    };
    // A colour name carries the beard number first, then the index plus one: beard 3 with k = 4
    // gives 3_5.
    const Case cases[] = {
        {kBeardCategory, 0, 0, "Img_beard_used_1.png"},
        {kBeardCategory, 6, 2, "Img_beard_used_7.png"},
        {kCapCategory, 1, 0, "Img_cap_used_2.png"},
        {kColourCategory, 4, 3, "Img_color_beard_3_5.png"},
        {kColourCategory, 0, 7, "Img_color_beard_7_1.png"},
        {kGogglesCategory, 3, 0, "Img_goggles_used_4.png"},
        // Nothing for a button or thumbnail that does not exist.
        {-1, 0, 1, ""},
        {kDressupCategoryCount, 0, 1, ""},
        {kCapCategory, kThumbCount, 1, ""},
        {kCapCategory, -1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.k));
        EXPECT_EQ(wornPicture(c.category, c.k, c.beardNo), c.worn);
    }
    EXPECT_EQ(thumbnailPicture(7, 0, 1), "");
}

TEST(DressupRules, ButtonsPopInHalfASecondApart) {
    // Each delay is 0.1 + 0.5 * j, so the third button (j = 2) waits 1.1.
    const float delays[] = {0.1f, 0.6f, 1.1f, 1.6f};
    for (int j = 0; j < kDressupCategoryCount; ++j) {
        EXPECT_FLOAT_EQ(categoryPopInDelay(j), delays[j]) << j;
        EXPECT_EQ(categoryButtonPicture(j), "Img_thmub_Penael_" + std::to_string(j + 1) + ".png");
    }
}

} // namespace
