// The canonical text of one press: its unit and entries, then the document
// the module's lotsplit_press returns for it, every byte the page receives
// (its effects, their texts and dialogs, or the failure's diagnostic line
// and dialog). Two builds agree on a press exactly when its transcripts
// are the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "breakdown/breakdown.h"
#include "web/tests/differential/press_generator.h"

namespace differential {

// Performs the press through the module's C function, as the page does
// (the values a breakdown keeps live in the module from the press before),
// and gives the document it returns, of the size the module gives, where
// the module keeps it: valid until the module's next call.
std::string_view ModuleDocument(const Press& press);

// What comes before the press's document in its transcript: its unit and
// entries.
std::string TranscriptHead(const Press& press);

std::string_view UnitName(breakdown::Unit unit);

// FNV-1a, 64 bits: a transcript's fingerprint for comparing long runs.
std::uint64_t Fingerprint(std::string_view text, std::uint64_t hash = 0xCBF29CE484222325);

}  // namespace differential
