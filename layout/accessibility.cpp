// The accessible names and descriptions of the window's controls.
#include "layout/accessibility.h"

namespace layout {
namespace {

// Each of these three texts serves the five rows of one column, so an edit here changes what is
// said of five edits at once. They view string literals, which last as long as the program.
constexpr std::string_view kWeightDescription = "Weight of one portion";
constexpr std::string_view kBaseDescription = "Price of one portion, in whole currency units";
constexpr std::string_view kProDescription = "Amount purchased times the portion's base price";

// The base and pro columns share their row's label with the weight
// column, whose buddy it is.
// clang-format off
constexpr AccessibleControl kAccessible[] = {
//  control          name                label     buddy  description
    {"txtAmount",     "Amount purchased", "Label1", true,  "How much was bought, in the unit chosen under Weights"},
    {"txtPrice",      "Price",            "Label2", true,  "Price of one unit"},
    {"txtTotalGrams", "Total weight",     "Label9", true,  "The amount purchased as a weight"},
    {"txtBaseWhole",  "Base price",       "Label7", true,  "Price of one unit, as entered"},
    {"txtInvestment", "Investment",       "Label8", true,  "Total outlay: amount purchased times price"},
    {"txtHalf",       "%1 weight",        "Half",   true,  kWeightDescription},
    {"txtQtr",        "%1 weight",        "Label3", true,  kWeightDescription},
    {"txtEth",        "%1 weight",        "Label4", true,  kWeightDescription},
    {"txtDime",       "%1 weight",        "Label5", true,  kWeightDescription},
    {"txtNkl",        "%1 weight",        "Label6", true,  kWeightDescription},
    {"txtBaseHalf",   "%1 base price",    "Half",   false, kBaseDescription},
    {"txtBaseQtr",    "%1 base price",    "Label3", false, kBaseDescription},
    {"txtBaseEth",    "%1 base price",    "Label4", false, kBaseDescription},
    {"txtBaseDime",   "%1 base price",    "Label5", false, kBaseDescription},
    {"txtBaseNkl",    "%1 base price",    "Label6", false, kBaseDescription},
    {"txtProHalf",    "%1 pro price",     "Half",   false, kProDescription},
    {"txtProQtr",     "%1 pro price",     "Label3", false, kProDescription},
    {"txtProEth",     "%1 pro price",     "Label4", false, kProDescription},
    {"txtProDime",    "%1 pro price",     "Label5", false, kProDescription},
    {"txtProNkl",     "%1 pro price",     "Label6", false, kProDescription},
    {"btnEnter",      "",                 "",       false, "Work out the portions from the amount, price and unit"},
    {"btnClear",      "",                 "",       false, "Put back the starting values"},
    {"RadioGroup1",   "",                 "",       false, "The unit of the amount purchased"},
};
// clang-format on

constexpr std::string_view kCaptionMark = "%1";

// "Half Oz:" names the half-ounce row: the caption without its colon.
std::string_view RowName(std::string_view caption) {
    // Trimming only narrows the view, so nothing is copied and the result still points into the
    // caller's caption. The empty test comes first in each loop because front() and back() are
    // undefined on an empty view, which a caption of nothing but spaces becomes.
    const auto trim = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    };
    // This trim lets the colon be found behind trailing spaces, and the last one drops any space
    // before the colon: " Half Oz : " becomes "Half Oz :", then "Half Oz ", then "Half Oz".
    caption = trim(caption);
    // One colon at most is removed.
    if (!caption.empty() && caption.back() == ':') caption.remove_suffix(1);
    return trim(caption);
}

}  // namespace

// The span views a constant array of static storage, so it and its rows stay valid for the whole
// run.
std::span<const AccessibleControl> AccessibleControls() { return kAccessible; }

// The caption is the caller's to supply: control.label is not looked up here, so passing the text
// now on the label is what keeps the name current.
std::string AccessibleName(const AccessibleControl& control, std::string_view caption) {
    std::string name(control.name);
    // Only the first mark is replaced. A name without one, such as "Price" or the empty name of
    // btnEnter, comes back unchanged whatever the caption. An empty caption turns "%1 weight" into
    // " weight", with its leading space kept.
    if (const auto mark = name.find(kCaptionMark); mark != std::string::npos)
        name.replace(mark, kCaptionMark.size(), RowName(caption));
    return name;
}

}  // namespace layout
