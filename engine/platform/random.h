#pragma once

#include <cstdint>
#include <random>

namespace stage {

// The game's one random source: a shared 32-bit Mersenne twister, plus stand-ins for the C library's
// arc4random and lrand48 with their own state. Unseeded, all three start from the system's entropy;
// seedRandom makes all three repeat exactly.
std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);

// Uniform over [low, high], both bounds included.
int randomInt(int low, int high);
// Uniform over [low, high).
float randomFloat(float low, float high);

// Any 32-bit value.
std::uint32_t arc4random();
// 0 .. 2^31 - 1, the 48-bit linear congruential sequence of the C library's lrand48.
long lrand48();

} // namespace stage
