/*
 * Looks up expected results by name in a JSON golden file and turns them into typed records. The
 * file is parsed once, on first use, and the parsed tree stays for the rest of the run. A lookup
 * first tries its own map of records already built, then searches the named list, converts the
 * entry and stores it. A missing entry, an unknown unit or a value of the wrong kind throws, so a
 * test can't go on with an empty expectation.
 */
#include "web/module/tests/worked_examples.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "web/differential/json_reader.h"

namespace worked_examples {
namespace {

using differential::JsonValue;

// If reading or parsing throws, the static stays uninitialised and the next call tries again.
const JsonValue& File() {
    static const JsonValue file = [] {
        std::ifstream in(LOTSPLIT_WORKED_EXAMPLES_FILE, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " LOTSPLIT_WORKED_EXAMPLES_FILE);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return differential::ParseJson(text);
    }();
    return file;
}

// Returns a reference into the value given, so it lives as long as that value does.
const std::string& Text(const JsonValue& value) {
    if (value.kind != JsonValue::Kind::String)
        throw std::runtime_error(LOTSPLIT_WORKED_EXAMPLES_FILE ": a text that is none");
    return value.text;
}

// The names come from the same list macro, and the index found is cast to the unit. This holds
// only while the enum counts from 0 in the order of LOTSPLIT_UNITS.
breakdown::Unit UnitNamed(const JsonValue& value) {
    static constexpr std::string_view kNames[]{
#define LOTSPLIT_UNIT_NAME(name) #name,
        LOTSPLIT_UNITS(LOTSPLIT_UNIT_NAME)
#undef LOTSPLIT_UNIT_NAME
    };
    for (std::size_t u = 0; u < std::size(kNames); ++u) {
        if (kNames[u] == Text(value)) return static_cast<breakdown::Unit>(u);
    }
    throw std::runtime_error(LOTSPLIT_WORKED_EXAMPLES_FILE ": no unit " + Text(value));
}

std::map<std::string, std::string, std::less<>> Texts(const JsonValue& object) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& [key, value] : object.members) texts[key] = Text(value);
    return texts;
}

// The entry of that name in the file's list.
const JsonValue& Entry(const char* list, std::string_view name) {
    for (const JsonValue& entry : File()[list].items) {
        if (Text(entry["name"]) == name) return entry;
    }
    throw std::runtime_error(std::string(LOTSPLIT_WORKED_EXAMPLES_FILE ": no ") + list + " entry " +
                             std::string(name));
}

}  // namespace

// The reference returned stays valid through later lookups, because inserting into a std::map
// doesn't move its existing elements.
const WorkedExample& Example(std::string_view name) {
    static std::map<std::string, WorkedExample, std::less<>> read;
    if (const auto it = read.find(name); it != read.end()) return it->second;
    const JsonValue& e = Entry("examples", name);
    const JsonValue& message = e["message"];
    // The right side is evaluated before the map is touched, so an entry that throws leaves no
    // empty record behind for the next lookup to find. A null message becomes the empty string.
    return read[std::string(name)] = {UnitNamed(e["unit"]), Text(e["amount"]),
                                      Text(e["price"]),     Texts(e["texts"]),
                                      Texts(e["captions"]), message.IsNull() ? "" : Text(message)};
}

const Warning& WarningNamed(std::string_view name) {
    static std::map<std::string, Warning, std::less<>> read;
    if (const auto it = read.find(name); it != read.end()) return it->second;
    const JsonValue& w = Entry("warnings", name);
    return read[std::string(name)] = {UnitNamed(w["unit"]), Text(w["amount"]), Text(w["message"])};
}

}  // namespace worked_examples
