// The press differential runner: makes COUNT seeded random presses, one
// after another, through the module's own lotsplit_press, as the page
// calls it, and prints each press's fingerprint (its entries and the
// document the page would receive), then the run's fingerprint and what
// the run covered. Built natively (the x87 unit) and for WebAssembly (the
// software type under node), the two outputs must be the same bytes;
// compare.sh compares them.
//
//   press_differential --backend             x87 or software
//   press_differential SEED COUNT            "N FINGERPRINT" per press, a summary
//   press_differential SEED COUNT --press N  the transcript of press N alone
//   press_differential SEED COUNT --all      every transcript
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numbers/numbers.h"
#include "web/tests/differential/press_coverage.h"
#include "web/tests/differential/press_generator.h"
#include "web/tests/differential/press_transcript.h"

namespace {

constexpr std::string_view kUsage =
    "usage: press_differential --backend\n"
    "       press_differential SEED COUNT [--press N | --all]\n";

bool ParseCount(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

// Output in large blocks: under node every write is a call out of the module.
class Output {
public:
    ~Output() { Flush(); }
    void Line(std::string_view line) {
        buffer_ += line;
        buffer_ += '\n';
        if (buffer_.size() >= 1 << 16) Flush();
    }
    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

private:
    std::string buffer_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--backend") == 0) {
#ifdef LOTSPLIT_EXTENDED_IS_SOFT
        std::puts("software");
#else
        std::puts("x87");
#endif
        return 0;
    }
    std::uint64_t seed = 0;
    std::uint64_t count = 0;
    std::uint64_t only = 0;  // 1-based; 0 for every press
    bool all = false;
    bool valid = (argc == 3 || argc == 4 || argc == 5) && ParseCount(argv[1], seed) &&
                 ParseCount(argv[2], count);
    if (valid && argc == 5)
        valid = std::strcmp(argv[3], "--press") == 0 && ParseCount(argv[4], only) && only >= 1;
    if (valid && argc == 4) valid = all = std::strcmp(argv[3], "--all") == 0;
    if (!valid) {
        std::fputs(kUsage.data(), stderr);
        return 2;
    }

    numbers::SetArithmeticEnvironment();
    differential::PressGenerator presses(seed);
    differential::PressCoverage coverage;
    Output out;
    std::uint64_t run = differential::Fingerprint("");
    for (std::uint64_t n = 1; n <= count; ++n) {
        const differential::Press press = presses.Next();
        const std::string_view document = differential::ModuleDocument(press);
        // The transcript is its head and then the document.
        const std::string head = differential::TranscriptHead(press);
        if (only != 0) {
            if (n == only) {
                out.Line(head + std::string(document));
                return 0;
            }
            continue;
        }
        coverage.Count(press.unit, document);
        // The run's fingerprint is that of its presses' lines.
        char line[48];
        std::snprintf(line, sizeof line, "%llu %016llX", static_cast<unsigned long long>(n),
                      static_cast<unsigned long long>(
                          differential::Fingerprint(document, differential::Fingerprint(head))));
        run = differential::Fingerprint(line, run);
        if (all) {
            out.Line(head + std::string(document));
        } else {
            out.Line(line);
        }
    }
    if (only != 0) {
        std::fprintf(stderr, "press_differential: press %llu is past the run's %llu presses\n",
                     static_cast<unsigned long long>(only), static_cast<unsigned long long>(count));
        return 2;
    }
    char summary[120];
    std::snprintf(summary, sizeof summary, "presses %llu seed %llu: run fingerprint %016llX",
                  static_cast<unsigned long long>(count), static_cast<unsigned long long>(seed),
                  static_cast<unsigned long long>(run));
    out.Line(summary);
    out.Line(coverage.Report());
    return 0;
}
