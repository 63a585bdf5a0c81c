#include "web/tests/differential/press_coverage.h"

#include <cstdio>

#include "web/module/documents.h"
#include "web/tests/differential/press_transcript.h"

namespace differential {

namespace {

using Kind = breakdown::Effect::Kind;

// Every effect starts as ["kind", and no text can hold those bytes: a
// quote inside a JSON string is escaped, and a string that closed before
// the kind's name would leave the document invalid.
void CountEffects(std::string_view document,
                  std::array<std::uint64_t, kEffectKinds.size()>& effects) {
    for (auto at = document.find('['); at != std::string_view::npos;
         at = document.find('[', at + 1)) {
        const std::string_view rest = document.substr(at + 1);
        for (std::size_t k = 0; k < kEffectKinds.size(); ++k) {
            const std::string_view name = web::EffectKindName(kEffectKinds[k]);
            if (rest.size() > name.size() + 2 && rest[0] == '"' &&
                rest.substr(1, name.size()) == name && rest[name.size() + 1] == '"' &&
                rest[name.size() + 2] == ',') {
                ++effects[k];
                break;
            }
        }
    }
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A text whose exponent is E-4933 to E-4999: below 1E-4932, under the
// smallest normal value (3.4E-4932), where FloatToStr shows subnormals.
bool ShowsSubnormal(std::string_view document) {
    for (auto at = document.find("E-49"); at != std::string_view::npos;
         at = document.find("E-49", at + 1)) {
        if (at + 7 > document.size()) break;
        const char tens = document[at + 4];
        const char ones = document[at + 5];
        if (IsDigit(tens) && IsDigit(ones) && !IsDigit(document[at + 6]) &&
            (tens - '0') * 10 + (ones - '0') >= 33)
            return true;
    }
    return false;
}

}  // namespace

void PressCoverage::Count(breakdown::Unit unit, std::string_view document) {
    Counts& counts = units_[static_cast<std::size_t>(unit)];
    ++counts.presses;
    // A failed press has no effect and a failure that is not null; its
    // texts are the entries', which are not counted as results.
    if (!document.ends_with(R"("failure":null})")) {
        ++counts.failures;
        return;
    }
    CountEffects(document, counts.effects);
    infinite_ += document.find("Inf\"") != std::string_view::npos;
    nan_ += document.find("Nan\"") != std::string_view::npos;
    subnormal_ += ShowsSubnormal(document);
}

std::string PressCoverage::Report() const {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "%-8s %9s %9s", "unit", "presses", "failures");
    out += line;
    for (Kind kind : kEffectKinds) {
        std::snprintf(line, sizeof line, " %11s", std::string(web::EffectKindName(kind)).c_str());
        out += line;
    }
    out += '\n';
    Counts all;
    const auto row = [&](std::string_view name, const Counts& counts) {
        std::snprintf(line, sizeof line, "%-8.*s %9llu %9llu", static_cast<int>(name.size()),
                      name.data(), static_cast<unsigned long long>(counts.presses),
                      static_cast<unsigned long long>(counts.failures));
        out += line;
        for (std::uint64_t n : counts.effects) {
            std::snprintf(line, sizeof line, " %11llu", static_cast<unsigned long long>(n));
            out += line;
        }
        out += '\n';
    };
    for (breakdown::Unit unit : kUnits) {
        const Counts& counts = units_[static_cast<std::size_t>(unit)];
        row(UnitName(unit), counts);
        all.presses += counts.presses;
        all.failures += counts.failures;
        for (std::size_t k = 0; k < kEffectKinds.size(); ++k) all.effects[k] += counts.effects[k];
    }
    row("all", all);
    std::snprintf(
        line, sizeof line,
        "presses whose results show Inf %llu, Nan %llu, E-4933 to E-4999 (subnormal) %llu",
        static_cast<unsigned long long>(infinite_), static_cast<unsigned long long>(nan_),
        static_cast<unsigned long long>(subnormal_));
    out += line;
    return out;
}

}  // namespace differential
