// Free format and number pictures of single-precision values: the digits, the point, the E form
// and the blanks around a number, as the screens show them; the CP866 and UTF-8 text beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "services/core/cp866.h"
#include "services/screen.h"
#include "services/core/utf8.h"

using tvlab::formatFree;
using tvlab::formatUsing;

TEST(FreeFormat, PrintsSignPlaceDigitsAndTrailingBlank) {
    struct Case {
        float value;
        const char* shown;
    } cases[] = {
        {0.0f, " 0 "},
        {1.0f, " 1 "},
        {-1.0f, "-1 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {0.05f, " .05 "},
        {0.001f, " .001 "},
        {8.79f, " 8.79 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {1e-8f, " 1E-08 "},
        {-2.5e20f, "-2.5E+20 "},
        {0.0012345678f, " 1.234568E-03 "},
        {123.456f, " 123.456 "},
        {100.0f, " 100 "},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFree(c.value), c.shown) << c.value;
}

TEST(Picture, RoundsToThePictureAndMarksValuesTooWide) {
    struct Case {
        const char* picture;
        double value;
        const char* shown;
    } cases[] = {
        {"##.###", 1.0, " 1.000"},
        {"##.###", 0.0, " 0.000"},
        {"##.###", -0.16245, "-0.162"},
        {"##.###", -0.99675, "-0.997"},
        {"##.###", 1.2346, " 1.235"},
        {"##.###", 12.5, "12.500"},
        {"##.###", -12.5, "%-12.500"},
        {"##.###", 123.4, "%123.400"},
        {"##.###", -0.0001, " 0.000"},
        {"####.", 4020.75, "4021."},
        {"####.", 4406.25, "4406."},
        {"####.", -229.25, "-229."},
        {"####.", 0.0, "   0."},
        {"####.", 12345.0, "%12345."},
        {".###", 0.306, ".306"},
        {".###", 0.0, ".000"},
        {".###", 0.9996, "%1.000"},
        {".###", 1.5, "%1.500"},
        {".###", -0.5, "%-.500"},
        {"#.###", 1.87, "1.870"},
        {"######.### ", 12.0, "    12.000 "},
        {"#######.### ", -0.25, "     -0.250 "},
        {"#######.### ", 1e9, "%1000000000.000 "},
    };
    for (const Case& c : cases) EXPECT_EQ(formatUsing(c.picture, c.value), c.shown) << c.picture << " " << c.value;
}

TEST(Cp866, MixedAlphabetsKeepTheirOwnCodes) {
    // Latin H (0x48) inside a Russian word stays Latin; Cyrillic letters get their CP866 codes.
    EXPECT_EQ(tvlab::toCp866("ЕHИ"), std::string("\x85\x48\x88"));
    EXPECT_EQ(tvlab::toCp866("Iб"), std::string("I\xA1"));
    EXPECT_EQ(tvlab::toCp866("╔═╗"), std::string("\xC9\xCD\xBB"));
    EXPECT_EQ(tvlab::fromCp866("\x8F\xE0\xAE"), "Про");
}

// The whole code page both ways: the lower half is ASCII, the upper half the code page's Cyrillic
// letters, box drawing and signs, in the order of its table.
TEST(Cp866, EveryCodeHasItsCharacter) {
    const std::string upper =
        "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
        "абвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
        "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";
    std::string codes;
    for (int code = 0; code < 256; ++code) codes.push_back(static_cast<char>(code));
    const std::string ascii = codes.substr(0, 128);
    EXPECT_EQ(tvlab::fromCp866(codes), ascii + upper);
    EXPECT_EQ(tvlab::toCp866(ascii + upper), codes);
    for (int code = 0; code < 256; ++code) {
        const std::string one = tvlab::fromCp866(std::string(1, static_cast<char>(code)));
        const tvlab::Utf8Character c = tvlab::decodeUtf8(one);
        ASSERT_EQ(c.length, one.size()) << code;
        EXPECT_EQ(tvlab::cp866Code(c.codePoint), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code))) << code;
    }
}

TEST(Cp866, CharacterWithoutCodeIsAProgrammingError) {
    EXPECT_THROW(tvlab::toCp866("цена 5 €"), std::logic_error);
    EXPECT_THROW(tvlab::toCp866("ä"), std::logic_error);
    EXPECT_THROW(tvlab::toCp866("\xD0"), std::logic_error);  // a cut-off character
}

TEST(Cp866, TypedCharactersLookedUpOneByOne) {
    struct Case {
        char32_t character;
        int code;  // -1: no code, so no key
    } cases[] = {
        {U'A', 0x41}, {U'7', 0x37}, {U'Ж', 0x86}, {U'д', 0xA4}, {U'ё', 0xF1},
        {U'░', 0xB0}, {U'€', -1},   {U'ä', -1},   {U'😀', -1},
    };
    for (const Case& c : cases) {
        const std::optional<std::uint8_t> code = tvlab::cp866Code(c.character);
        EXPECT_EQ(code ? *code : -1, c.code) << std::hex << static_cast<std::uint32_t>(c.character);
    }
}

TEST(Utf8, DecodesCharactersAndRefusesMalformedSequences) {
    struct Case {
        const char* text;
        char32_t codePoint;
        std::size_t length;
        bool valid;
    } cases[] = {
        {"A", U'A', 1, true},
        {"\xD0\x96!", 0x416, 2, true},              // Ж, then more text
        {"\xE2\x82\xAC", 0x20AC, 3, true},          // €
        {"\xF0\x9F\x98\x80", 0x1F600, 4, true},     // a character beyond the basic plane
        {"\x96", 0, 1, false},                       // a continuation byte alone
        {"\xD0", 0, 1, false},                       // cut off
        {"\xD0" "A", 0, 1, false},                   // a lead without its continuation
        {"\xC0\x80", 0, 1, false},                   // an overlong form of U+0000
        {"\xED\xA0\x80", 0, 1, false},               // a surrogate
        {"\xF8\x88\x80\x80\x80", 0, 1, false},       // a five-byte lead
    };
    for (const Case& c : cases) {
        const tvlab::Utf8Character got = tvlab::decodeUtf8(c.text);
        EXPECT_EQ(got.valid, c.valid) << c.text;
        EXPECT_EQ(got.length, c.length) << c.text;
        if (c.valid) {
            EXPECT_EQ(got.codePoint, c.codePoint) << c.text;
        }
    }
}

TEST(Numbers, StoredValuesAndCheckedOperations) {
    EXPECT_EQ(tvlab::store(0.1), 0.1f);
    EXPECT_EQ(tvlab::store(1e-50), 0.0f);  // underflow is no error
    auto faultOf = [](auto f) {
        try {
            f();
        } catch (const tvlab::NumericError& e) {
            return static_cast<int>(e.fault());
        }
        return -1;
    };
    using F = tvlab::NumericFault;
    EXPECT_EQ(faultOf([] { tvlab::store(1e39); }), int(F::Overflow));
    EXPECT_EQ(faultOf([] { tvlab::ln(0); }), int(F::LogOfNonPositive));
    EXPECT_EQ(faultOf([] { tvlab::ln(-1); }), int(F::LogOfNonPositive));
    EXPECT_EQ(faultOf([] { tvlab::divide(1, 0); }), int(F::DivisionByZero));
    EXPECT_EQ(faultOf([] { tvlab::root(-1); }), int(F::BadPowerOrRoot));
    EXPECT_EQ(faultOf([] { tvlab::power(-2, 0.5); }), int(F::BadPowerOrRoot));
    EXPECT_EQ(faultOf([] { tvlab::power(0, -1); }), int(F::DivisionByZero));
    EXPECT_EQ(faultOf([] { tvlab::expOf(1000); }), int(F::Overflow));
    EXPECT_EQ(tvlab::power(-2, 3), -8);
}
