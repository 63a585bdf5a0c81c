#include "web/differential/command_generator.h"

#include <array>

#include "layout/control_table.h"

namespace differential {

namespace {

constexpr std::size_t kLongestTyped = 24;

bool Typable(std::string_view text) {
    if (text.size() > kLongestTyped) return false;
    for (const char ch : text)
        if (ch < 0x20 || ch > 0x7E) return false;
    return true;
}

UserStep Click(std::string_view control) { return {UserStep::Action::Click, control, {}}; }

}  // namespace

std::string_view KindName(Command::Kind kind) {
    static constexpr std::string_view kNames[]{
#define LOTSPLIT_COMMAND_KIND_NAME(enumerator, name) name,
        LOTSPLIT_COMMAND_KINDS(LOTSPLIT_COMMAND_KIND_NAME)
#undef LOTSPLIT_COMMAND_KIND_NAME
    };
    return kNames[static_cast<std::size_t>(kind)];
}

// The entries' generator on a seed of its own, so that the commands and
// the texts are drawn apart.
CommandGenerator::CommandGenerator(std::uint64_t seed)
    : random_(seed), entries_(seed ^ 0x5DEECE66DULL) {}

std::string CommandGenerator::Entry() {
    SplitMix64& r = random_;
    if (r.OneIn(5)) {
        // A slip of the keyboard: a text that does not read.
        static constexpr std::array<std::string_view, 8> kSlips{"abc",   "",   " ",   "1,5",
                                                                "12..5", "$5", "5kg", "e"};
        std::string text(kSlips[r.Below(kSlips.size())]);
        if (r.OneIn(2)) text = std::to_string(r.Between(0, 30)) + "qwertyuiop"[r.Below(10)];
        return text;
    }
    if (r.OneIn(2)) {
        // About the bounds where a breakdown changes course: 16 ounces, 2.2
        // pounds, 2 kilos; whole or with cents.
        std::string text = std::to_string(r.OneIn(2) ? r.Between(0, 3) : r.Between(0, 30));
        if (r.OneIn(2)) text += "." + std::to_string(r.Between(0, 99));
        return text;
    }
    while (true) {
        const Press press = entries_.Next();
        if (Typable(press.amount)) return press.amount;
        if (Typable(press.price)) return press.price;
    }
}

Command CommandGenerator::Next() {
    using Kind = Command::Kind;
    // Out of 20: presses the most, then typing and units, then the rest.
    const std::uint64_t pick = random_.Below(20);
    Command command;
    if (pick < 6) {
        command.kind = Kind::Calculate;
        command.steps.push_back(Click(layout::WithRole(layout::Role::Calculate).name));
    } else if (pick < 10) {
        command.kind = Kind::Amount;
        command.steps.push_back(
            {UserStep::Action::Type, layout::WithRole(layout::Role::AmountEntry).name, Entry()});
    } else if (pick < 12) {
        command.kind = Kind::Price;
        command.steps.push_back(
            {UserStep::Action::Type, layout::WithRole(layout::Role::PriceEntry).name, Entry()});
    } else if (pick < 17) {
        static constexpr std::array<layout::Role, 3> kUnitRoles{
            layout::Role::Ounces, layout::Role::Pounds, layout::Role::Kilos};
        command.kind = Kind::Unit;
        command.steps.push_back(
            Click(layout::WithRole(kUnitRoles[random_.Below(kUnitRoles.size())]).name));
    } else if (pick < 18) {
        command.kind = Kind::Clear;
        command.steps.push_back(Click(layout::WithRole(layout::Role::Clear).name));
    } else {
        // Through the File menu, as a user finds it.
        const layout::Control& about = layout::WithRole(layout::Role::About);
        command.kind = Kind::About;
        command.steps.push_back(Click(about.parent));
        command.steps.push_back(Click(about.name));
    }
    return command;
}

}  // namespace differential
