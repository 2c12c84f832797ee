// The frame texts keep the Latin letters they mix into Russian words, and fit the screen.
#include <gtest/gtest.h>

#include <string>

#include "secamdecoder/texts.h"
#include "services/screen.h"

namespace secamdecoder {
namespace {

using namespace texts;

size_t characters(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(Texts, KeepTheirLatinLetters) {
    const std::string latinC = "c", latinCapitalC = "C";
    EXPECT_NE(kT2[1].find(" " + latinC + "игнал"), std::string_view::npos);
    EXPECT_EQ(kT6[1].substr(0, 2), latinC + " ");
    EXPECT_NE(kCaptionDR[0].find(latinCapitalC + "игнал"), std::string_view::npos);
    EXPECT_NE(kCaptionDB[0].find("Сигнал"), std::string_view::npos);  // Cyrillic here
    EXPECT_EQ(kZeroLetter, "O");
    EXPECT_EQ(kZeroLetterDR, "O");
    EXPECT_EQ(kZeroDigitDB, "0");
}

TEST(Texts, LongTextsFitSeventyTwoColumns) {
    auto check = [](const auto& lines) {
        for (std::string_view line : lines) {
            EXPECT_LE(characters(line), 72u) << line;
            EXPECT_NO_THROW(tvlab::toCp866(line)) << line;
        }
    };
    check(kT1);
    check(kT2);
    check(kT6);
    check(kT7);
    check(kT10);
    check(kT12);
    for (const auto& placed : kT11) {
        EXPECT_LE(static_cast<size_t>(placed.col - 1) + characters(placed.text), 80u) << placed.text;
        EXPECT_NO_THROW(tvlab::toCp866(placed.text));
    }
    EXPECT_EQ(kT7[1].substr(kT7[1].size() - 2), "  ");  // trailing blanks are kept
}

}  // namespace
}  // namespace secamdecoder
