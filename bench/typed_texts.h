// Entry texts as users type them (whole numbers, decimals, signs, an
// exponent, surrounding spaces): the corpus of the benchmarks that read
// entries.
#pragma once

#include <string>
#include <vector>

namespace bench_corpus {

inline const std::vector<std::string>& TypedTexts() {
    static const std::vector<std::string> texts = {
        "1",          "2.5", "99.9",  "0100", "15.99", "-1", "1e3",  " 12 ",  "16",  "0.5",
        "28.3495231", "3",   "12.25", "100",  "2",     "0",  "7.50", "19.99", "250", "1.5"};
    return texts;
}

}  // namespace bench_corpus
