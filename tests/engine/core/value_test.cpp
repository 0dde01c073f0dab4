// Values as scene files and script printouts write them, and the parse errors a person has to
// find in a file.
#include "platform/value.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

namespace nw {
namespace {

// The expected texts follow the "%.9g" form of printf: at most nine significant digits, no
// trailing zeros, and exponent form once the number needs more than nine digits before the point.
// So 123456789.4 rounds to 123456789, while 1234567890 has ten digits and becomes 1.23456789e+09.
// Negative zero is the exception, since plain "%g" would write "-0".
TEST(FormatNumber, NineSignificantDigitsAndNoTrailingZeros) {
    struct Case {
        double n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-7, "-7"},
        {100, "100"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-29.1822, "-29.1822"},
        {1.0 / 3.0, "0.333333333"},
        {123456789, "123456789"},
        {123456789.4, "123456789"},
        {1234567890, "1.23456789e+09"},
        {1e10, "1e+10"},
        {1e-7, "1e-07"},
        // A float field shows what the float holds, not what the author typed.
        {static_cast<double>(0.1f), "0.100000001"},
        {static_cast<double>(16.6666f), "16.6665993"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.n), c.text) << c.n;
}

// JSON has no literal for these three, so the names are fixed here. The C library's own spelling
// of NaN differs between platforms and may carry a sign.
TEST(FormatNumber, NonFiniteNumbersHaveNames) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-inf");
}

// A comma for the decimal point, as a German or French machine has it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one byte of value 3, not the digit '3'. The last group size repeats, so a
    // stream using this facet would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Puts a comma locale in both places where number code may look: the C locale, used by printf and
// strtod, and the global C++ locale, copied by each new stream. Both belong to the whole process,
// so they have to be put back before another test runs.
class FormatNumberLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null name only asks for the current locale. The answer is copied because a later
        // setlocale call may overwrite the buffer it points to.
        if (const char* c = std::setlocale(LC_ALL, nullptr)) savedC = c;
        // The new locale owns the facet through its reference count, so nothing here deletes it.
        savedCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        // setlocale returns null and changes nothing for a locale that is not installed, so the
        // names are tried until one takes. Where none is installed, the comma comes from the C++
        // locale alone.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name)) break;
        }
    }
    void TearDown() override {
        std::setlocale(LC_ALL, savedC.c_str());
        std::locale::global(savedCpp);
    }
    std::string savedC = "C";
    std::locale savedCpp;
};

// Each input would show a different leak of the locale: 0.5 the decimal point, 1234567 the
// grouping, and [1.5, 2] a comma that would read as a separator between elements. Reading is
// checked too, as a strtod that expects a comma stops at the point and turns 0.25 into 0.
TEST_F(FormatNumberLocale, DecimalPointAndGroupingIgnoreTheMachineLocale) {
    EXPECT_EQ(FormatNumber(0.5), "0.5");
    EXPECT_EQ(FormatNumber(-1234.25), "-1234.25");
    EXPECT_EQ(FormatNumber(1234567), "1234567");
    EXPECT_EQ(FormatValue(Value(Value::Array{Value(1.5), Value(2)})), "[1.5, 2]");
    Value v;
    std::string error;
    ASSERT_TRUE(ParseValue("[0.25, 1e3]", v, error)) << error;
    EXPECT_EQ(v.AsArray()[0].AsNumber(), 0.25);
    EXPECT_EQ(v.AsArray()[1].AsNumber(), 1000);
}

TEST(FormatValue, WritesWhatSceneFilesWrite) {
    struct Case {
        Value v;
        const char* text;
    } cases[] = {
        {Value(), "null"},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(3), "3"},
        {Value(Value::Array{}), "[]"},
        {Value(Value::Array{Value(1), Value(2.5), Value(-0.0)}), "[1, 2.5, 0]"},
        {Value(Value::Array{Value("a"), Value(Value::Array{Value(true)})}), R"(["a", [true]])"},
        {Value(""), R"("")"},
        {Value("You Win!"), R"("You Win!")"},
        {Value("say \"hi\""), R"("say \"hi\"")"},
        {Value("C:\\dir"), R"("C:\\dir")"},
        {Value("a\nb\tc\rd"), R"("a\nb\tc\rd")"},
        {Value(std::string("bell\x01" "end")), R"("bell\u0001end")"},
        {Value("Gr\xC3\xBC\xC3\x9F" "e"), "\"Gr\xC3\xBC\xC3\x9F" "e\""},
        {Value::MakeObject({{"b", Value(1)}, {"a", Value("x")}}), R"({"b": 1, "a": "x"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatValue(c.v), c.text);
}

TEST(FormatValue, WrittenTextParsesBackToTheSameValue) {
    // The fractions here have at most nine significant digits, so the written text names the same
    // double again. One third would not do, as it comes back as 0.333333333.
    const Value values[] = {
        Value("quote \" backslash \\ newline \n tab \t ctrl \x02 \x1f end"),
        Value(Value::Array{Value(0.1), Value(-29.1822), Value(1e-7), Value("x"), Value()}),
        Value::MakeObject({{"key with \"quote\"", Value(Value::Array{Value(false)})}}),
    };
    for (const Value& v : values) {
        std::string text = FormatValue(v);
        Value back;
        std::string error;
        ASSERT_TRUE(ParseValue(text, back, error)) << text << ": " << error;
        EXPECT_EQ(back, v) << text;
    }
}

// Positions count from one and point at the offending character, or just past the end when the
// text stops too early. In the first case the second line is two spaces, "a" in quotes, a colon
// and a space, which puts the comma in column 8. "[1, 2" has five characters, so its missing
// bracket is reported at column 6.
TEST(ParseValue, ErrorsNameLineAndColumnAndTheReason) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"{\n  \"a\": ,\n}", "line 2, column 8"},
        {"[1,\n2,\n x]", "line 3, column 2"},
        {"[1, 2", "line 1, column 6"},
        {"", "line 1, column 1"},
        {"1 2", "line 1, column 3"},
        {"tru", "line 1, column 4"},
    };
    for (const Case& c : cases) {
        Value v;
        std::string error;
        EXPECT_FALSE(ParseValue(c.text, v, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave: " << error;
        // The library's own prefix is gone, its reason is not.
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
        EXPECT_NE(error.find("syntax error"), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ParseValue, ReadsScriptAndSceneValues) {
    Value v;
    std::string error;
    ASSERT_TRUE(ParseValue(R"({"name": "A", "position": [1, 2.5, -3], "active": false})", v, error));
    ASSERT_TRUE(v.IsObject());
    // Members keep the file's order.
    ASSERT_EQ(v.AsObject().size(), 3u);
    EXPECT_EQ(v.AsObject()[0].first, "name");
    EXPECT_EQ(v.AsObject()[2].first, "active");
    ASSERT_NE(v.Find("position"), nullptr);
    EXPECT_EQ(*v.Find("position"), Value(Value::Array{Value(1), Value(2.5), Value(-3)}));
    EXPECT_EQ(v.Find("missing"), nullptr);
    // This is 2^64 - 1, the largest unsigned 64-bit integer, and the next one is -(2^53 + 1),
    // which a double cannot hold exactly. Only the kind is checked for both, not the digits.
    ASSERT_TRUE(ParseValue("18446744073709551615", v, error));
    EXPECT_TRUE(v.IsNumber());
    ASSERT_TRUE(ParseValue("-9007199254740993", v, error));
    EXPECT_TRUE(v.IsNumber());
}

}  // namespace
}  // namespace nw
