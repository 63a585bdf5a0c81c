// The canonical text of one press: the entries, each effect in order (its
// kind, the control it touches, its text) or the failure's message, and the
// module values afterwards, extended values as their bits. Two builds agree
// on a press exactly when its transcripts are the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "breakdown/breakdown.h"
#include "web/differential/press_generator.h"

namespace differential {

// Performs the press on values (carried from the press before, as in the
// window) and gives its transcript.
std::string PressTranscript(const Press& press, breakdown::ModuleValues& values);

// FNV-1a, 64 bits: a transcript's fingerprint for comparing long runs.
std::uint64_t Fingerprint(std::string_view text, std::uint64_t hash = 0xCBF29CE484222325);

}  // namespace differential
