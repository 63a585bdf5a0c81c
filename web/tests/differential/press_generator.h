// Seeded random presses of Calculate, the same on every target: the
// generator is integer arithmetic alone (splitmix64, no std distribution,
// whose results the standard leaves to each library), so a native build and
// a WebAssembly build given one seed make the same presses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "breakdown/breakdown.h"

namespace differential {

// Sebastiano Vigna's splitmix64: every seed gives a full-period sequence.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // In [0, n), n > 0; the slight bias of the remainder does not matter here.
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
    // In [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low) + 1));
    }
    // A count or a position in [low, high].
    std::size_t Size(std::size_t low, std::size_t high) {
        return low + static_cast<std::size_t>(Below(high - low + 1));
    }
    // True once in n.
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

// Every unit, in the order of their numbers.
inline constexpr std::array<breakdown::Unit, 3> kUnits{
    breakdown::Unit::Ounces, breakdown::Unit::Pounds, breakdown::Unit::Kilos};

struct Press {
    breakdown::Unit unit = breakdown::Unit::Ounces;
    std::string amount;
    std::string price;
};

// The presses of one run, one after another.
class PressGenerator {
public:
    explicit PressGenerator(std::uint64_t seed) : random_(seed) {}

    Press Next();

private:
    // An entry text: ordinary to extreme, or one that does not read.
    std::string Entry();

    SplitMix64 random_;
};

}  // namespace differential
