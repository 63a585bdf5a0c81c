// The main window's table of controls, free of any toolkit: each control's
// name, kind, parent, place, caption or starting text, the most characters
// an edit keeps, focus settings and font. The desktop window builds its Qt
// widgets from it and the web page its elements, so both show the same
// window.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace layout {

// Each list below calls X(enumerator, name...) once per value, in order: the
// enum is made from it, and so are the value's names in the page's layout
// document, so that neither can miss a value.

// The control kinds, named in the document as here.
#define LOTSPLIT_CONTROL_KINDS(X) \
    X(GroupBox)                   \
    X(Label)                      \
    X(Edit)                       \
    X(Button)                     \
    X(RadioGroup)                 \
    X(RadioButton)                \
    X(MainMenu)                   \
    X(MenuItem)
enum class Kind {
#define LOTSPLIT_CONTROL_KIND_ENUMERATOR(name) name,
    LOTSPLIT_CONTROL_KINDS(LOTSPLIT_CONTROL_KIND_ENUMERATOR)
#undef LOTSPLIT_CONTROL_KIND_ENUMERATOR
};

// On: a Tab stop. Off: takes the focus from a click, never from Tab.
// None: never takes the focus (labels, frames, menus).
#define LOTSPLIT_TAB_STOPS(X) \
    X(None, "none")           \
    X(On, "on")               \
    X(Off, "off")
enum class TabStop {
#define LOTSPLIT_TAB_STOP_ENUMERATOR(enumerator, name) enumerator,
    LOTSPLIT_TAB_STOPS(LOTSPLIT_TAB_STOP_ENUMERATOR)
#undef LOTSPLIT_TAB_STOP_ENUMERATOR
};

// Small: the 12-pixel font of the frame's and the portion rows' labels.
#define LOTSPLIT_FONTS(X) \
    X(Window, "window")   \
    X(Small, "small")
enum class Font {
#define LOTSPLIT_FONT_ENUMERATOR(enumerator, name) enumerator,
    LOTSPLIT_FONTS(LOTSPLIT_FONT_ENUMERATOR)
#undef LOTSPLIT_FONT_ENUMERATOR
};

// What a control is for, beyond its kind: the entry a press reads, the unit
// a radio button chooses (breakdown's Unit, by layout::UnitOf), the command
// a button or menu item runs. The About command's item is also the one the
// About key chooses. None for the rest. X(enumerator, command, entry): the
// names of the command and of the entry, empty for none.
#define LOTSPLIT_ROLES(X)         \
    X(None, "", "")               \
    X(AmountEntry, "", "amount")  \
    X(PriceEntry, "", "price")    \
    X(Ounces, "", "")             \
    X(Pounds, "", "")             \
    X(Kilos, "", "")              \
    X(Calculate, "calculate", "") \
    X(Clear, "clear", "")         \
    X(About, "about", "")
enum class Role {
#define LOTSPLIT_ROLE_ENUMERATOR(enumerator, command, entry) enumerator,
    LOTSPLIT_ROLES(LOTSPLIT_ROLE_ENUMERATOR)
#undef LOTSPLIT_ROLE_ENUMERATOR
};

inline constexpr int kNoTab = -1;

// The most characters an edit keeps; a paste or a typed character beyond it
// is cut off. 32767 is what a Qt line edit keeps by default: the window
// always kept that many, and the number is now its own rule, which the page's
// entries follow too, rather than a default of the toolkit.
inline constexpr int kEditMaxLength = 32767;
// For the controls that hold no text a user enters.
inline constexpr int kNoMaxLength = 0;

struct Control {
    std::string_view name;    // the field name of TForm1, and the element id on the page
    Kind kind;
    std::string_view parent;  // kFormName or a control created before this one
    int left, top, width, height;  // in pixels, relative to the parent's client area
    std::string_view text;    // caption or starting text
    int maxLength;            // edits: the most characters kept; kNoMaxLength for the rest
    int tabOrder;             // among the children of the same parent; kNoTab for none
    TabStop tabStop;
    Font font;
    Role role;
    bool checked = false;  // radio buttons: the one chosen at start
};

inline constexpr std::string_view kFormName = "Form1";

// The window caption, which is also the application's title: the heading
// of the failure dialog.
inline constexpr std::string_view kTitle = "Lotsplit";

// The client area below the menu bar, in pixels.
inline constexpr int kClientWidth = 393;
inline constexpr int kClientHeight = 454;

// The window colour as 0xRRGGBB: a light grey.
inline constexpr std::uint32_t kWindowColor = 0xE2E2E2;

// The window's font: narrow enough that every caption fits its place.
// Window is its size for most controls, Small that of the frame's and the
// portion rows' labels (Font above). The stretches, by their CSS keywords:
#define LOTSPLIT_FONT_STRETCHES(X) \
    X(Normal, "normal")            \
    X(SemiCondensed, "semi-condensed")
enum class FontStretch {
#define LOTSPLIT_FONT_STRETCH_ENUMERATOR(enumerator, keyword) enumerator,
    LOTSPLIT_FONT_STRETCHES(LOTSPLIT_FONT_STRETCH_ENUMERATOR)
#undef LOTSPLIT_FONT_STRETCH_ENUMERATOR
};
inline constexpr std::string_view kFontFamily = "DejaVu Sans";
inline constexpr FontStretch kFontStretch = FontStretch::SemiCondensed;
inline constexpr int kWindowFontPixels = 13;
inline constexpr int kSmallFontPixels = 12;

// The letter that, with the Control key, chooses File > About (on macOS
// the Control key, not Command, which keeps select-all).
inline constexpr char kAboutKey = 'A';

// Where a frame's client area lies inside its box: below the caption, and
// within the border. A frame's children are placed relative to it.
struct Inset {
    int left, top, right, bottom;
};
inline constexpr Inset kGroupClientInset{4, 18, 4, 4};

// Every control, in creation order: a control created later lies above
// one created earlier where they overlap.
std::span<const Control> Controls();

// The control of that name; nullptr for none.
const Control* Find(std::string_view name);

// The one control of that role (not None); std::logic_error for none.
const Control& WithRole(Role role);

constexpr bool IsEntry(Role role) { return role == Role::AmountEntry || role == Role::PriceEntry; }

// Whether a control of this kind holds others (its client area is inset).
constexpr bool IsFrame(Kind kind) { return kind == Kind::GroupBox || kind == Kind::RadioGroup; }

}  // namespace layout
