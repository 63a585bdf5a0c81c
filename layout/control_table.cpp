// The rows of the main window's table.
#include "layout/control_table.h"

#include <stdexcept>
#include <string>

namespace layout {
namespace {

// These short names keep each row of the table on one line. The rows fill Control by position, so
// two numbers swapped within a row still compile, and only the last field, checked, may be left
// out, which makes it false.
constexpr auto F = kFormName;
// A frame can have a tab order and still be None: GroupBox1 has 22, which places its children and
// not itself. Its children are labels without a tab order, so it adds nothing to the focus order.
constexpr auto N = TabStop::None;
constexpr auto On = TabStop::On;
// The edits marked Off still carry a tab order, because FocusOrder lists them too, with tabStop
// false.
constexpr auto Off = TabStop::Off;
constexpr auto W = Font::Window;
constexpr auto S = Font::Small;
// Box and Grp are the two kinds for which IsFrame is true. Their children's places count from the
// client area inside kGroupClientInset, not from the box: GroupBox1 at 377 x 64 leaves 377 - 4 - 4
// = 369 by 64 - 18 - 4 = 42 for its labels.
constexpr auto Box = Kind::GroupBox;
constexpr auto Lbl = Kind::Label;
constexpr auto Ed = Kind::Edit;
constexpr auto Btn = Kind::Button;
constexpr auto Grp = Kind::RadioGroup;
constexpr auto Rad = Kind::RadioButton;
// Result edits take this limit as well as the two entries, so that every Edit row has the same
// one.
constexpr auto Max = kEditMaxLength;
constexpr auto NoMax = kNoMaxLength;
// Rows marked No cannot be reached through WithRole, only by name or by walking the table.
constexpr auto No = Role::None;

// The three radio buttons fill their frame's client area (368 x 58) in one
// row, 6 pixels from every edge: each its natural width plus an equal share
// of the spare width, 6 + 108 + 124 + 124 + 6 = 368, and 58 - 2 * 6 = 46 high.
// The pro column's tops step by one pixel against the other columns (105,
// 135, 169, 201, 233) and txtBaseDime is 78 wide: the window is so.
// clang-format off
constexpr Control kControls[] = {
//  name             kind  parent         left top  wid  hgt  text                max    tab     stop font role
    {"GroupBox1",     Box, F,               7,  16, 377,  64, "Investment",        NoMax, 22,     N,   W, No},
    {"Label7",        Lbl, "GroupBox1",   124,  14,  31,  16, "Base:",             NoMax, kNoTab, N,   S, No},
    {"Label8",        Lbl, "GroupBox1",   245,  14,  34,  16, "Total:",            NoMax, kNoTab, N,   S, No},
    {"Label9",        Lbl, "GroupBox1",     5,  14,  51,  16, "Amount:",           NoMax, kNoTab, N,   S, No},
    {"RadioGroup1",   Grp, F,               8, 320, 376,  80, "Weights",           NoMax, 2,      N,   W, No},
    {"radKilos",      Rad, "RadioGroup1",   6,   6, 108,  46, "Kilos",             NoMax, 0,      On,  W, Role::Kilos},
    {"radPounds",     Rad, "RadioGroup1", 114,   6, 124,  46, "Pounds",            NoMax, 1,      On,  W, Role::Pounds},
    {"radOunces",     Rad, "RadioGroup1", 238,   6, 124,  46, "Ounces",            NoMax, 2,      On,  W, Role::Ounces, true},
    {"Label1",        Lbl, F,              16, 285, 124,  17, "Amount Purchased:", NoMax, kNoTab, N,   W, No},
    {"Label2",        Lbl, F,             216, 285,  70,  17, "Total Cost:",       NoMax, kNoTab, N,   W, No},
    {"txtAmount",     Ed,  F,             144, 280,  56,  22, "1",                 Max,   0,      On,  W, Role::AmountEntry},
    {"txtPrice",      Ed,  F,             296, 280,  80,  22, "0",                 Max,   1,      On,  W, Role::PriceEntry},
    {"btnEnter",      Btn, F,             309, 416,  75,  25, "Calculate",         NoMax, 3,      On,  W, Role::Calculate},
    {"Half",          Lbl, F,              16, 108,  28,  16, "Half:",             NoMax, kNoTab, N,   S, No},
    {"Label3",        Lbl, F,              16, 140,  49,  16, "Quarter:",          NoMax, kNoTab, N,   S, No},
    {"Label4",        Lbl, F,              16, 168,  42,  16, "Eighth:",           NoMax, kNoTab, N,   S, No},
    {"Label5",        Lbl, F,              16, 204,  35,  16, "Dime:",             NoMax, kNoTab, N,   S, No},
    {"Label6",        Lbl, F,              16, 236,  40,  16, "Nickel:",           NoMax, kNoTab, N,   S, No},
    {"txtHalf",       Ed,  F,              68, 104,  64,  22, "0",                 Max,   5,      Off, W, No},
    {"txtQtr",        Ed,  F,              68, 136,  64,  22, "0",                 Max,   6,      Off, W, No},
    {"txtEth",        Ed,  F,              68, 168,  64,  22, "0",                 Max,   7,      Off, W, No},
    {"txtDime",       Ed,  F,              68, 200,  64,  22, "0",                 Max,   8,      Off, W, No},
    {"txtNkl",        Ed,  F,              68, 232,  64,  22, "0",                 Max,   10,     Off, W, No},
    {"txtTotalGrams", Ed,  F,              68,  43,  64,  22, "0",                 Max,   4,      Off, W, No},
    {"txtBaseHalf",   Ed,  F,             170, 104,  80,  22, "$0.0",              Max,   15,     Off, W, No},
    {"txtBaseQtr",    Ed,  F,             170, 136,  80,  22, "$0.0",              Max,   11,     Off, W, No},
    {"txtBaseEth",    Ed,  F,             170, 168,  80,  22, "$0.0",              Max,   12,     Off, W, No},
    {"txtBaseDime",   Ed,  F,             170, 200,  78,  22, "$0.0",              Max,   13,     Off, W, No},
    {"txtBaseNkl",    Ed,  F,             170, 232,  80,  22, "$0.0",              Max,   14,     Off, W, No},
    {"txtBaseWhole",  Ed,  F,             170,  43,  80,  22, "$0.0",              Max,   9,      Off, W, No},
    {"txtInvestment", Ed,  F,             296,  43,  80,  22, "$0.0",              Max,   16,     Off, W, No},
    {"txtProHalf",    Ed,  F,             296, 105,  80,  22, "$0.0",              Max,   17,     Off, W, No},
    {"txtProQtr",     Ed,  F,             296, 135,  80,  22, "$0.0",              Max,   18,     Off, W, No},
    {"txtProEth",     Ed,  F,             296, 169,  80,  22, "$0.0",              Max,   19,     Off, W, No},
    {"txtProDime",    Ed,  F,             296, 201,  80,  22, "$0.0",              Max,   20,     Off, W, No},
    {"txtProNkl",     Ed,  F,             296, 233,  80,  22, "$0.0",              Max,   21,     Off, W, No},
    {"btnClear",      Btn, F,             224, 416,  75,  25, "Clear",             NoMax, 23,     On,  W, Role::Clear},
    {"MainMenu1",     Kind::MainMenu, F,    0,   0,   0,   0, "",                  NoMax, kNoTab, N,   W, No},
    {"mnuFile",       Kind::MenuItem, "MainMenu1", 0, 0, 0, 0, "File",             NoMax, kNoTab, N,   W, No},
    {"MenuItem1",     Kind::MenuItem, "mnuFile",   0, 0, 0, 0, "About",            NoMax, kNoTab, N,   W, Role::About},
};
// clang-format on

}  // namespace

// The order of the rows carries meaning beyond stacking: ClearSteps writes the entries in this
// order, and FocusOrder falls back on it where two tab orders are equal. Moving a row can
// therefore change more than the drawing.
std::span<const Control> Controls() { return kControls; }

// A walk over the 40 rows that compares names exactly, including case. The first match wins, so a
// second row of the same name could never be found. The pointer leads into the static table: it
// stays valid, must not be deleted, and can be compared by address with the rows of Controls().
const Control* Find(std::string_view name) {
    for (const Control& control : kControls) {
        // The loop variable has to be a reference, since the address of a copy would dangle once
        // the function returns.
        if (control.name == name) return &control;
    }
    return nullptr;
}

// The first row with the role is returned, so giving a role to two rows would hide the later one
// without any error.
const Control& WithRole(Role role) {
    for (const Control& control : kControls) {
        // Many rows have Role::None, and without the first test a request for it would return
        // GroupBox1, the first of them. With the test no row matches and the call ends in the
        // throw below.
        if (role != Role::None && control.role == role) return control;
    }
    // A role without a row is a mistake in the table or the call, not something a user can cause,
    // hence logic_error. The message gives the role's position in LOTSPLIT_ROLES counted from 0,
    // so a missing About reads as 8.
    throw std::logic_error("layout: no control has the role " +
                           std::to_string(static_cast<int>(role)));
}

}  // namespace layout
