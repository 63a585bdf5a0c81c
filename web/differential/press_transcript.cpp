#include "web/differential/press_transcript.h"

#include <cstdio>

#include "web/module/exports.h"

namespace differential {

namespace {

// A text in quotes, every byte outside printable ASCII (and the quote and
// the backslash) as \xNN, so the entries read as plain bytes on one line.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte >= 0x7F || ch == '"' || ch == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace

std::string_view UnitName(breakdown::Unit unit) {
    static constexpr std::string_view kNames[]{
#define LOTSPLIT_UNIT_NAME(name) #name,
        LOTSPLIT_UNITS(LOTSPLIT_UNIT_NAME)
#undef LOTSPLIT_UNIT_NAME
    };
    return kNames[static_cast<std::size_t>(unit)];
}

std::string_view ModuleDocument(const Press& press) {
    // The unit's number is the one its radio button carries in the layout
    // document; the entries go by their sizes, zero bytes and all.
    const char* document =
        lotsplit_press(static_cast<int>(press.unit), press.amount.data(), press.amount.size(),
                       press.price.data(), press.price.size());
    return {document, lotsplit_document_size()};
}

// The document after it is JSON, every control character in it escaped,
// so a transcript stays one line.
std::string TranscriptHead(const Press& press) {
    std::string out;
    out += UnitName(press.unit);
    out += ' ';
    AppendQuoted(out, press.amount);
    out += ' ';
    AppendQuoted(out, press.price);
    out += " | ";
    return out;
}

std::uint64_t Fingerprint(std::string_view text, std::uint64_t hash) {
    for (const char ch : text) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001B3;
    }
    return hash;
}

}  // namespace differential
