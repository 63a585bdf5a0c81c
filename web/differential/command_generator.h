// Seeded random sequences of what a user does in the window, one command
// at a time: typing into an entry, choosing a unit, Calculate, Clear and
// File > About, in any order. Each command is the steps a user takes for
// it (clicks on controls, text typed), named by the table of controls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "web/differential/press_generator.h"

namespace differential {

struct UserStep {
    enum class Action { Click, Type };
    Action action = Action::Click;
    std::string_view control;  // the control's name, its element's id on the page
    std::string text;          // Type: the whole text the entry then holds
};

// The kinds of command, X(enumerator, name) with the name in the sequences'
// documents.
#define LOTSPLIT_COMMAND_KINDS(X) \
    X(Amount, "amount")           \
    X(Price, "price")             \
    X(Unit, "unit")               \
    X(Calculate, "calculate")     \
    X(Clear, "clear")             \
    X(About, "about")

struct Command {
    enum class Kind {
#define LOTSPLIT_COMMAND_KIND_ENUMERATOR(enumerator, name) enumerator,
        LOTSPLIT_COMMAND_KINDS(LOTSPLIT_COMMAND_KIND_ENUMERATOR)
#undef LOTSPLIT_COMMAND_KIND_ENUMERATOR
    };
    Kind kind = Kind::Calculate;
    std::vector<UserStep> steps;
};

std::string_view KindName(Command::Kind kind);

class CommandGenerator {
public:
    explicit CommandGenerator(std::uint64_t seed);

    Command Next();

private:
    // A text a user can type on a keyboard (printable ASCII, a few dozen
    // characters at most): what a person types, a slip that does not read,
    // or the press differential's entries, ordinary to extreme and texts
    // that fail.
    std::string Entry();

    SplitMix64 random_;
    PressGenerator entries_;
};

}  // namespace differential
