// JSON strings from any bytes, and the writer's commas.
#include "web/module/json_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/row_name.h"

namespace {

// One input and the exact text expected for it, surrounding quotes included. The members are
// std::string so that a case can hold a zero byte.
struct StringCase {
    const char* what;
    std::string bytes;
    std::string json;
};

class JsonStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(JsonStringTest, EscapesAndRepairs) {
    std::string out;
    web::AppendJsonString(out, GetParam().bytes);
    EXPECT_EQ(out, GetParam().json);
}

// U+FFFD, the replacement character, in UTF-8: what stands in the output for bytes that are not
// valid UTF-8.
const std::string kFffd = "\xEF\xBF\xBD";

// A sequence cut short gives one replacement for its valid beginning: E2 82 becomes one. Bytes
// that can't begin a valid sequence are replaced one by one: after E0 the second byte must be at
// least A0, so E0 80 80 gives three, and after F4 it may be at most 8F, so F4 90 80 80 gives four.
// Some literals are split because an escape would swallow the next character: "\x80b" would read b
// as a hex digit. The zero byte case passes its length, 3, since a plain literal would end at the
// zero.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonStringTest,
    testing::Values(
        StringCase{"plain", "abc 1.5", "\"abc 1.5\""}, StringCase{"empty", "", "\"\""},
        StringCase{"quote", "a\"b", "\"a\\\"b\""}, StringCase{"backslash", "a\\b", "\"a\\\\b\""},
        StringCase{"short escapes", "\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        StringCase{"zero byte",
                   std::string("1\0"
                               "2",
                               3),
                   "\"1\\u00002\""},
        StringCase{"other controls", "\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        StringCase{"markup stays text", "<b>&amp;</b>", "\"<b>&amp;</b>\""},
        StringCase{"two bytes", "\xC3\xA9", "\"\xC3\xA9\""},
        StringCase{"three bytes", "\xE2\x82\xAC", "\"\xE2\x82\xAC\""},
        StringCase{"four bytes", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        StringCase{"lone continuation",
                   "a\x80"
                   "b",
                   "\"a" + kFffd + "b\""},
        StringCase{"cut at the end", "\xE2\x82", "\"" + kFffd + "\""},
        StringCase{"cut before ASCII",
                   "\xE2\x82"
                   "A",
                   "\"" + kFffd + "A\""},
        StringCase{"cut four bytes", "\xF0\x9F\x98", "\"" + kFffd + "\""},
        StringCase{"overlong", "\xC0\xAF", "\"" + kFffd + kFffd + "\""},
        StringCase{"overlong three bytes", "\xE0\x80\x80", "\"" + kFffd + kFffd + kFffd + "\""},
        StringCase{"surrogate", "\xED\xA0\x80", "\"" + kFffd + kFffd + kFffd + "\""},
        StringCase{"above U+10FFFF", "\xF4\x90\x80\x80",
                   "\"" + kFffd + kFffd + kFffd + kFffd + "\""},
        StringCase{"highest code point", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
        StringCase{"bytes that start nothing", "\xF5\xFF", "\"" + kFffd + kFffd + "\""}),
    [](const testing::TestParamInfo<StringCase>& info) {
        return row_name::FromText(info.param.what);
    });

// The empty object inside the array and the objects closed before a further key check that a comma
// depends on the level being written, not on what was written last.
TEST(JsonWriterTest, SeparatesValuesAndKeys) {
    web::JsonWriter json;
    json.BeginObject();
    json.Key("a").Int(-3);
    json.Key("b").BeginArray().Bool(true).Null().String("x").BeginObject().EndObject().EndArray();
    json.Key("c").BeginObject().Key("d").Bool(false).EndObject();
    json.EndObject();
    EXPECT_EQ(std::move(json).Take(), R"({"a":-3,"b":[true,null,"x",{}],"c":{"d":false}})");
}

// The text leaves the writer in the block it was written into, its room
// and all: a copy would have only what the text needs.
TEST(JsonWriterTest, HandsItsBlockOver) {
    web::JsonWriter json;
    json.BeginObject().Key("a").String("b").EndObject();
    const std::string text = std::move(json).Take();
    EXPECT_EQ(text, R"({"a":"b"})");
    EXPECT_GE(text.capacity(), web::JsonWriter::kRoom);
}

// A key goes through escaping as a value does: the quote in a"b must come out as \", or it would
// end the key early.
TEST(JsonWriterTest, EscapesKeys) {
    web::JsonWriter json;
    json.BeginObject().Key("a\"b").Int(1).EndObject();
    EXPECT_EQ(std::move(json).Take(), R"({"a\"b":1})");
}

}  // namespace
