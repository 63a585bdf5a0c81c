// The documents the page reads: a worked press effect for effect, the
// failure and message dialogs, the About box and the table.
#include "web/module/documents.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/row_name.h"
#include "web/module/tests/failure_document.h"
#include "web/module/tests/worked_examples.h"

namespace {

using breakdown::Unit;

// Each call starts from ModuleValues of its own, so no test sees what an earlier press left
// behind. In the module itself the values live on from press to press.
std::string Press(Unit unit, std::string_view amount, std::string_view price) {
    breakdown::ModuleValues values;
    return web::PressJson(unit, amount, price, values);
}

std::string Press(const worked_examples::WorkedExample& example) {
    // The example carries its own unit and entries, so the expected texts and the press that must
    // produce them come from one row and cannot drift apart.
    return Press(example.unit, example.amount, example.price);
}

// The example's texts go in as they are: none of them needs escaping.
std::string SetText(const worked_examples::WorkedExample& example, const char* control) {
    return std::string(R"(["setText",")") + control + R"(",")" + example.texts.at(control) +
           R"("])";
}

std::string SetCaption(const worked_examples::WorkedExample& example, const char* label) {
    // The result stops just after the bracket that opens the list of renamed controls. The caller
    // adds the pairs and then closes both the list and the effect, or stops earlier when it only
    // searches for the beginning.
    return std::string(R"(["setCaption",")") + label + R"(",")" + example.captions.at(label) +
           R"(",[)";
}

// The whole document is compared, so the order of the effects is part of the test: investment and
// total grams, the two captions, the weights, the base prices, then the pro prices.
TEST(PressDocumentTest, OuncesWorkedExample) {
    const worked_examples::WorkedExample& e = worked_examples::Example("Ounces 2 at 99.9");
    // After the last pair of a caption come three closing brackets: the first ends the pair, the
    // second the list of controls, the third the setCaption effect.
    const std::string expected =
        R"({"effects":[)" + SetText(e, "txtInvestment") + "," + SetText(e, "txtTotalGrams") + "," +
        SetCaption(e, "Label5") +
        R"(["txtDime","Dime weight"],)"
        R"(["txtBaseDime","Dime base price"],)"
        R"(["txtProDime","Dime pro price"]]],)" +
        SetCaption(e, "Label6") +
        R"(["txtNkl","Nickel weight"],)"
        R"(["txtBaseNkl","Nickel base price"],)"
        R"(["txtProNkl","Nickel pro price"]]],)" +
        SetText(e, "txtHalf") + "," + SetText(e, "txtQtr") + "," + SetText(e, "txtEth") + "," +
        SetText(e, "txtDime") + "," + SetText(e, "txtNkl") + "," + SetText(e, "txtBaseWhole") +
        "," + SetText(e, "txtBaseHalf") + "," + SetText(e, "txtBaseQtr") + "," +
        SetText(e, "txtBaseEth") + "," + SetText(e, "txtBaseDime") + "," +
        SetText(e, "txtBaseNkl") + "," + SetText(e, "txtProHalf") + "," + SetText(e, "txtProQtr") +
        "," + SetText(e, "txtProEth") + "," + SetText(e, "txtProDime") + "," +
        SetText(e, "txtProNkl") + R"(],"failure":null})";
    EXPECT_EQ(Press(e), expected);
}

// The accessible names must follow the caption the press has just set: the fields Label6 names are
// a Nickel row in the Ounces example, and here txtNkl has to be called "Half Oz weight".
TEST(PressDocumentTest, PoundsRenameTheRowsAfterTheirCaptions) {
    const worked_examples::WorkedExample& e = worked_examples::Example("Pounds 1 at 99.9");
    const std::string press = Press(e);
    // The pair is glued to the start of the effect, so txtNkl must also be the first control in
    // Label6's list. The pairs after it are left open.
    EXPECT_NE(press.find(SetCaption(e, "Label6") + R"(["txtNkl","Half Oz weight"],)"),
              std::string::npos)
        << press;
}

// The disabling may stand anywhere among the effects, but the message must be the last of them,
// with nothing after it except the null failure.
TEST(PressDocumentTest, KiloDisablesAndEndsWithItsMessage) {
    const worked_examples::WorkedExample& e = worked_examples::Example("Kilos 3 at 100");
    const std::string press = Press(e);
    EXPECT_NE(press.find(R"(["disable","txtDime"])"), std::string::npos);
    const std::string end =
        R"(["showMessage",{"heading":"","body":")" + e.message +
        R"(","kind":"note","buttons":["OK"],"default":"OK","cancel":null}]],"failure":null})";
    // Without this check a document shorter than the expected ending would make the subtraction
    // below wrap round to a huge position, and substr would throw. ASSERT leaves the test at once,
    // where EXPECT would go on.
    ASSERT_GE(press.size(), end.size());
    EXPECT_EQ(press.substr(press.size() - end.size()), end);
}

TEST(PressDocumentTest, OunceWarningIsTheOnlyEffect) {
    const worked_examples::Warning& w = worked_examples::WarningNamed("20 ounces");
    // The price given here could not be read as a number. That the document still has a null
    // failure shows that the warning ends the press before the price is converted.
    EXPECT_EQ(Press(w.unit, w.amount, "not a number"),
              R"({"effects":[["showMessage",{"heading":"","body":")" + w.message +
                  R"(","kind":"note","buttons":["OK"],"default":"OK","cancel":null}]],)"
                  R"("failure":null})");
}

// A failed press: no effect, the diagnostic line and the failure dialog,
// the entry quoted as given whatever bytes it holds.
struct FailureCase {
    const char* what;
    // The unit decides which entry is converted first, and so which one the message quotes when
    // both are bad.
    Unit unit;
    // These are std::string and not const char* so that an entry can hold a zero byte and keep its
    // full length.
    std::string amount, price;
    // The quotes round the entry belong to the message, which itself stands inside a JSON string,
    // so they appear escaped here as well.
    std::string quotedJson;  // the entry between quotes, as it stands in the JSON
};

class FailureDocumentTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureDocumentTest, QuotesTheEntry) {
    const FailureCase& c = GetParam();
    EXPECT_EQ(Press(c.unit, c.amount, c.price),
              failure_document::Expected("numbers::EConvertError",
                                         c.quotedJson + " is an invalid float"));
}

// Two rows have both entries bad to pin the order of reading: Kilos quotes "xyz", the price, and
// Pounds quotes "abc", the amount. The zero byte row passes the size 3, since the text would
// otherwise end at the NUL. The literals are split because \0 or \xFF followed directly by 1 would
// be read as one longer escape. The byte FF starts no UTF-8 sequence, so it alone becomes U+FFFD
// and the 1 after it stays.
INSTANTIATE_TEST_SUITE_P(
    Entries, FailureDocumentTest,
    testing::Values(FailureCase{"amount", Unit::Ounces, "abc", "0", R"(\"abc\")"},
                    FailureCase{"price", Unit::Ounces, "2", "abc", R"(\"abc\")"},
                    FailureCase{"kilo price first", Unit::Kilos, "abc", "xyz", R"(\"xyz\")"},
                    FailureCase{"pound amount first", Unit::Pounds, "abc", "xyz", R"(\"abc\")"},
                    FailureCase{"quotes and backslashes", Unit::Ounces, R"(a"b\c)", "0",
                                R"(\"a\"b\\c\")"},
                    FailureCase{"markup", Unit::Ounces, "<img src=x>", "0", R"(\"<img src=x>\")"},
                    FailureCase{"line break and tab", Unit::Ounces, "1\t\n2", "0", R"(\"1\t\n2\")"},
                    FailureCase{"zero byte", Unit::Ounces,
                                std::string("x\0"
                                            "1",
                                            3),
                                "0", R"(\"x\u00001\")"},
                    FailureCase{"not UTF-8", Unit::Ounces,
                                "\xFF"
                                "1",
                                "0",
                                "\\\"\xEF\xBF\xBD"
                                "1\\\""},
                    FailureCase{"comma", Unit::Ounces, "1,5", "0", R"(\"1,5\")"}),
    [](const testing::TestParamInfo<FailureCase>& info) {
        // GoogleTest needs a name without spaces that is unique in the suite, so two rows must not
        // share the same description.
        return row_name::FromText(info.param.what);
    });

}  // namespace

// A failure that is no std::exception, of a class of its own.
namespace web_test {
// It has a named namespace because its type name is part of the expected document. In the unnamed
// namespace the toolchain's name for it would not read web_test::Thrown.
struct Thrown {};
}  // namespace web_test

namespace {

// Whatever a press raises ends in the failure dialog, described as the
// desktop's failure handler describes it; nothing leaves the press.
struct RaisedCase {
    const char* what;
    // It must throw: if it returned, the press would succeed with no effects and the comparison
    // would fail.
    std::function<void()> raise;
    std::string className, message;  // as they stand in the JSON
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RaisedCase.
void PrintTo(const RaisedCase& c, std::ostream* os) { *os << c.what; }

class RaisedFailureTest : public testing::TestWithParam<RaisedCase> {};

TEST_P(RaisedFailureTest, EndsInTheFailureDialog) {
    const RaisedCase& c = GetParam();
    // The return type is spelled out because the empty braces below give the compiler nothing to
    // deduce it from.
    const std::string press = web::PressDocument([&]() -> std::vector<breakdown::Effect> {
        c.raise();
        return {};
    });
    EXPECT_EQ(press, failure_document::Expected(c.className, c.message));
}

// The rows cover a standard failure whose message equals its class name, a type with no message,
// which gets "Unknown failure", and a message whose quotes must be escaped.
INSTANTIATE_TEST_SUITE_P(
    Failures, RaisedFailureTest,
    testing::Values(
        RaisedCase{"lack of memory", [] { throw std::bad_alloc(); }, "std::bad_alloc",
                   "std::bad_alloc"},
        RaisedCase{"not a std::exception", [] { throw web_test::Thrown(); }, "web_test::Thrown",
                   "Unknown failure"},
        RaisedCase{"another std::exception", [] { throw std::runtime_error("disk \"full\""); },
                   "std::runtime_error", R"(disk \"full\")"}),
    row_name::Printed());

TEST(AboutDocumentTest, IsTheMessageBoxWithThreeLines) {
    const std::string about = web::AboutJson();
    // In a raw string \n is a backslash and an n, which is how the JSON text spells a line break.
    const std::string start = R"({"dialog":{"heading":"","body":"Lotsplit 0.1b\n)";
    const std::string end =
        R"(\nCreated July 2012 for the hell of it.","kind":"note","buttons":["OK"],"default":"OK","cancel":null}})";
    // The sum keeps the beginning and the ending from sharing characters, such as a single line
    // break, and keeps the length of the middle part below from wrapping.
    ASSERT_GE(about.size(), start.size() + end.size());
    EXPECT_EQ(about.substr(0, start.size()), start);
    EXPECT_EQ(about.substr(about.size() - end.size()), end);
    const std::string body = about.substr(start.size(), about.size() - start.size() - end.size());
    // The beginning ends with one line break and the ending opens with another, so a third one in
    // between would make a fourth line.
    EXPECT_EQ(body.find("\\n"), std::string::npos) << "three lines: " << about;
    EXPECT_EQ(about.find("\\r"), std::string::npos);
}

// Each part is looked for anywhere in the document, so the order of the parts is not checked, but
// the order of the fields within a part is.
TEST(LayoutDocumentTest, HoldsTheWindowAndItsControls) {
    const std::string layout = web::LayoutJson();
    for (
        const std::string& part : {
            // The fields after aboutShortcut depend on the control: a group box has its client
            // area, a radio button its unit, a button or menu item its command. txtPrice has both
            // an entry and a maxLength, while txtHalf, which no press reads, has only the
            // maxLength.
            std::string(
                R"({"title":"Lotsplit","formName":"Form1","clientWidth":393,"clientHeight":454,)"
                R"("color":"#E2E2E2","fontFamily":"DejaVu Sans","fontStretch":"semi-condensed",)"
                R"("fontPixels":13,"smallFontPixels":12,"aboutKey":"a","aboutShortcutText":"Ctrl+A",)"
                R"("aboutKeyShortcuts":"Control+A",)"),
            std::string(
                R"({"name":"GroupBox1","kind":"GroupBox","parent":"Form1","left":7,"top":16,)"
                R"("width":377,"height":64,"text":"Investment","tabStop":"none","font":"window",)"
                R"("checked":false,"aboutShortcut":false,"clientLeft":4,"clientTop":18,)"
                R"("clientWidth":369,"clientHeight":42})"),
            std::string(
                R"({"name":"radOunces","kind":"RadioButton","parent":"RadioGroup1","left":238,)"
                R"("top":6,"width":124,"height":46,"text":"Ounces","tabStop":"on","font":"window",)"
                R"("checked":true,"aboutShortcut":false,"unit":0})"),
            std::string(R"("clientWidth":368,"clientHeight":58})"),
            std::string(
                R"({"name":"Label7","kind":"Label","parent":"GroupBox1","left":124,"top":14,)"
                R"("width":31,"height":16,"text":"Base:","tabStop":"none","font":"small")"),
            std::string(
                R"({"name":"MenuItem1","kind":"MenuItem","parent":"mnuFile","left":0,"top":0,)"
                R"("width":0,"height":0,"text":"About","tabStop":"none","font":"window",)"
                R"("checked":false,"aboutShortcut":true,"command":"about"})"),
            std::string(R"("text":"Calculate","tabStop":"on","font":"window","checked":false,)"
                        R"("aboutShortcut":false,"command":"calculate"})"),
            std::string(R"("text":"Clear","tabStop":"on","font":"window","checked":false,)"
                        R"("aboutShortcut":false,"command":"clear"})"),
            std::string(R"({"name":"txtPrice","kind":"Edit","parent":"Form1","left":296,"top":280,)"
                        R"("width":80,"height":22,"text":"0","tabStop":"on","font":"window",)"
                        R"("checked":false,"aboutShortcut":false,"entry":"price","maxLength":32767})"),
            std::string(R"({"name":"txtHalf","kind":"Edit","parent":"Form1","left":68,"top":104,)"
                        R"("width":64,"height":22,"text":"0","tabStop":"off","font":"window",)"
                        R"("checked":false,"aboutShortcut":false,"maxLength":32767})"),
            std::string(
                R"("focusOrder":[{"name":"txtAmount","tabStop":true},{"name":"txtPrice","tabStop":true},)"
                R"({"name":"radKilos","tabStop":true},{"name":"radPounds","tabStop":true},)"
                R"({"name":"radOunces","tabStop":true},{"name":"btnEnter","tabStop":true},)"),
            std::string(R"({"control":"txtHalf","name":"Half weight","label":"Half","buddy":true,)"
                        R"("description":"Weight of one portion"})"),
            std::string(R"({"control":"RadioGroup1","name":"","label":"","buddy":false,)"),
            std::string(R"("clear":[{"kind":"check","control":"radOunces","text":""},)"
                        R"({"kind":"enable","control":"txtBaseDime","text":""},)"),
            std::string(R"({"kind":"setText","control":"txtInvestment","text":"0"},)"),
        }) {
        EXPECT_NE(layout.find(part), std::string::npos) << part;
    }
}

TEST(LayoutDocumentTest, NamesEveryFocusableControlOnce) {
    const std::string layout = web::LayoutJson();
    // The table of controls writes its names in the same form, so the search is confined to the
    // stretch between these two keys. Over the whole document a name would be found twice.
    const auto from = layout.find(R"("focusOrder":[)");
    const auto to = layout.find(R"("accessible":)");
    // A missing focusOrder gives npos, the largest value, and stops the test here before substr
    // could throw.
    ASSERT_LT(from, to);
    const std::string order = layout.substr(from, to - from);
    for (const char* name : {"txtAmount", "txtHalf", "txtProNkl", "txtTotalGrams", "btnClear"}) {
        // The closing quote makes the whole name match, not just the beginning of a longer one.
        const std::string entry = std::string(R"({"name":")") + name + "\"";
        const auto first = order.find(entry);
        EXPECT_NE(first, std::string::npos) << name;
        // Searching on from first + 1 finds only a second occurrence. If there was no first one,
        // npos + 1 is 0, the search runs again from the start and again finds nothing, so only the
        // check above reports it.
        EXPECT_EQ(order.find(entry, first + 1), std::string::npos) << name;
    }
}

}  // namespace
