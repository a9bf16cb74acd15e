/*
 * Pins down how text becomes numbers. CInt, CLng and CDbl take the whole text, read it by the
 * separators of the current locale and throw platform::Error for what they refuse, while Val takes
 * the number at the start and ignores the locale. Tests that depend on separators therefore
 * construct a SystemLocale before converting. Expected failures go through ErrorOf, which turns
 * the throw into a number that can be compared.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <functional>
#include <optional>

#include "platform/error.h"
#include "services/conversions.h"
#include "support/system_locale.h"

using modStrings::CDbl;
using modStrings::CInt;
using modStrings::CLng;
using modStrings::Val;

namespace {

// The error number a conversion throws, or nothing when it succeeds.
std::optional<int> ErrorOf(const std::function<void()>& convert) {
    try {
        convert();
    } catch (const platform::Error& e) {
        // Only platform::Error is turned into a number; another exception type escapes and fails
        // the test.
        return e.number();
    }
    // An empty optional equals no error number, so a conversion that wrongly succeeds fails the
    // comparison.
    return std::nullopt;
}

}  // namespace

TEST(CInt, ReadsNumbersRoundingHalvesToEven) {
    const SystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char* text;
        qint16 value;
    } cases[] = {
        {"3", 3},           {" 12 ", 12},       {"\t7\t", 7},         {"+5", 5},
        {"-4", -4},         {"2.5", 2},         {"3.5", 4},           {"-2.5", -2},
        {"-3.5", -4},       {"2.51", 3},        {"0.5", 0},           {"1.5", 2},
        {"2.4999", 2},      {"1e3", 1000},      {"1,000", 1000},      {"32767", 32767},
        {"-32768", -32768}, {"32767.4", 32767}, {"-32768.5", -32768},
    };
    // Rounding comes before the range check: -32768.5 goes to the even -32768 and still fits.
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.text), c.value) << c.text;
    }
}

TEST(CInt, FailsWithTypeMismatchOrOverflow) {
    const SystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char* text;
        int error;
    } cases[] = {
        {"", platform::errnum::TypeMismatch},    {" ", platform::errnum::TypeMismatch},
        {"abc", platform::errnum::TypeMismatch}, {"3x", platform::errnum::TypeMismatch},
        {"1 2", platform::errnum::TypeMismatch}, {"inf", platform::errnum::TypeMismatch},
        {"nan", platform::errnum::TypeMismatch}, {"0x10", platform::errnum::TypeMismatch},
        {"32768", platform::errnum::Overflow},   {"-32769", platform::errnum::Overflow},
        {"32767.5", platform::errnum::Overflow}, {"1e400", platform::errnum::Overflow},
    };
    // 32767.5 lies halfway and rounds to the even 32768, one past the range, hence Overflow. 1e400
    // is a well-formed number that is too large, so it is no type mismatch.
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { CInt(c.text); }), c.error) << c.text;
    }
    try {
        CInt("");
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), "Type mismatch");
    }
    try {
        CInt("99999");
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), "Overflow");
    }
}

TEST(CLng, CoversThe32BitRange) {
    const SystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(CLng("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(CLng("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(CLng(" 40000 "), 40000);
    EXPECT_EQ(CLng("12.5"), 12);
    EXPECT_EQ(CLng("13.5"), 14);
    EXPECT_EQ(ErrorOf([] { CLng("2147483648"); }), platform::errnum::Overflow);
    EXPECT_EQ(ErrorOf([] { CLng("2147483647.5"); }), platform::errnum::Overflow);
    EXPECT_EQ(ErrorOf([] { CLng("port"); }), platform::errnum::TypeMismatch);
}

TEST(CDbl, FollowsTheSeparatorsOfTheSystemLocale) {
    {
        const SystemLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_DOUBLE_EQ(CDbl(" 12,5 "), 12.5);
        EXPECT_DOUBLE_EQ(CDbl("1.000,25"), 1000.25);
        // The comma is the decimal sign here, so this is 12.5, which rounds to the even 12.
        EXPECT_EQ(CLng("12,5"), 12);
    }
    const SystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(CDbl("-1.25e2"), -125);
    EXPECT_EQ(ErrorOf([] { CDbl("12,5,"); }), platform::errnum::TypeMismatch);
}

TEST(Val, ReadsTheNumberATextBeginsWith) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},           {"abc", 0},   {"5", 5},     {"7abc", 7}, {" 4 2 ", 42},
        {"\t1\n2", 12},    {"-3", -3},   {"+3", 3},    {"-", 0},    {".5", 0.5},
        {"2.5.1", 2.5},    {"1e2", 100}, {"1D2", 100}, {"1e", 1},   {"1e+", 1},
        {"1.5e-1x", 0.15}, {"1,5", 1},   {"$5", 0},    {"&H10", 0}, {"12 e 1", 120},
    };
    // Blanks are skipped even inside a number, so "12 e 1" reads as 12e1, or 120. An exponent
    // without digits is dropped: "1e+" gives 1.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    }
}

TEST(Val, IgnoresTheLocaleAndNeverThrows) {
    const SystemLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(Val("2.5"), 2.5);
    // Too large a number gives infinity here, where CInt reports Overflow.
    EXPECT_TRUE(std::isinf(Val("1e999")));
}
