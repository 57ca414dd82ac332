// Facts of the sounds the game relies on: the music is long enough, the looping ones loop cleanly.

#include "content/content_files.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace content_test;

namespace {

Pcm decode(const std::string& name) {
    auto pcm = decodeMp3(asset(name));
    EXPECT_TRUE(pcm) << name;
    return pcm ? *pcm : Pcm{};
}

double rms(const std::vector<float>& x, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(x[i]) * x[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(ContentSound, MusicLoopLastsAtLeastThirtySeconds) {
    auto music = decode("BGSound.mp3");
    EXPECT_GE(music.seconds(), 30.0);
    EXPECT_LE(music.seconds(), 90.0);
}

// Played in a loop, the end runs into the start: the level just before the end and just after the start
// match, and the jump across the join is no larger than the steps inside the sound.
TEST(ContentSound, LoopingSoundsJoinWithoutAClick) {
    for (const char* name :
         {"hair restoration.mp3", "hair trimmer.mp3", "hair trimmer 2.mp3", "BGSound.mp3"}) {
        auto pcm = decode(name);
        ASSERT_GT(pcm.samples.size(), 8000u) << name;
        const auto& x = pcm.samples;
        std::size_t window = static_cast<std::size_t>(pcm.rate / 50); // 20 ms
        double head = rms(x, 0, window);
        double tail = rms(x, x.size() - window, window);
        EXPECT_GT(head, 0.02) << name << " starts with silence";
        EXPECT_GT(tail, 0.02) << name << " ends with silence";
        if (std::string(name) != "BGSound.mp3") {
            // A steady tool sound: the same level on both sides of the join.
            EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0) << name;
        }
        float largestStep = 0;
        for (std::size_t i = 1; i < x.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
        }
        EXPECT_LE(std::abs(x.front() - x.back()), largestStep) << name;
    }
}

TEST(ContentSound, EffectsAndVoiceLinesAreShort) {
    for (const char* name : {"tap sound.mp3", "Tap Button SFX.mp3", "tools_picked.mp3",
                             "plucker hair pick.mp3", "RoundCircle.mp3"}) {
        EXPECT_LE(decode(name).seconds(), 0.6) << name;
    }
    for (const char* name : {"well done.mp3", "verry good.mp3", "Osm.mp3", "Nice.mp3", "Good Job.mp3",
                             "fantastic.mp3", "Title_Vocal.mp3"}) {
        double s = decode(name).seconds();
        EXPECT_GE(s, 0.4) << name;
        EXPECT_LE(s, 3.0) << name;
    }
}

} // namespace
