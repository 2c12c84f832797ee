// The keys in what a terminal sends, byte by byte: the terminal's answers and the sequences of
// function keys are dropped whole however they are split, an invalid byte is dropped alone, and a
// terminal of another character set is read in its own set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/terminal/terminal_keys.h"

namespace {

struct KeysCase {
    const char* name;
    std::string sent;
    std::vector<int> keys;  // CP866 codes; 13 is ENTER, 8 Backspace
    std::string charset = "UTF-8";
};

class TerminalKeysTable : public ::testing::TestWithParam<KeysCase> {};

TEST_P(TerminalKeysTable, AreReadOutOfWhatTheTerminalSends) {
    const KeysCase& c = GetParam();
    // All at once, and one byte at a time: the keys do not depend on how the bytes arrive.
    for (bool byteByByte : {false, true}) {
        SCOPED_TRACE(byteByByte ? "byte by byte" : "at once");
        tvlab::TerminalKeys keys(c.charset);
        if (byteByByte)
            for (char b : c.sent) keys.feed(static_cast<unsigned char>(b));
        else keys.feed(c.sent);
        std::vector<int> got;
        while (!keys.empty()) got.push_back(keys.take());
        EXPECT_EQ(got, c.keys);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalKeysTable,
    ::testing::Values(KeysCase{"DigitsAndEnter", "12.5\r", {'1', '2', '.', '5', 13}},
                      KeysCase{"LineFeedAndBackspaces", "4\x7f\b\n", {'4', 8, 8, 13}},
                      KeysCase{"CyrillicInUtf8", "Жд", {0x86, 0xA4}},
                      KeysCase{"ACharacterWithoutACp866CodeIsNoKey", "€1", {'1'}},
                      // Tab, Ctrl-A, Ctrl-D: no keys, as in the window and on the page.
                      KeysCase{"ControlCharactersAreNoKeys", "\t1\x01\x04" "2", {'1', '2'}},
                      KeysCase{"EscapeAloneBeforeDigits",
                               "\x1b"
                               "42",
                               {'4', '2'}},
                      KeysCase{"CursorAndFunctionKeys", "\x1b[A\x1b[15~\x1bOP\x1b[1;5D5", {'5'}},
                      KeysCase{"DeviceAttributes", "\x1b[?63;1;2;3;4;6;9;15;22c7", {'7'}},
                      KeysCase{"GraphicsAnswers", "\x1b[6;19;9t\x1b[?1;0;16S\x1b[?2;0;1000;1000S8", {'8'}},
                      KeysCase{"DcsAnswer", "\x1bP1$r0m\x1b\\9", {'9'}},
                      KeysCase{"OscAnswerEndedByBel",
                               "\x1b]11;rgb:0000/0000/0000\x07"
                               "1",
                               {'1'}},
                      KeysCase{"OscAnswerEndedBySt", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\2", {'2'}},
                      KeysCase{"ApcAnswer", "\x1b_Gi=31;OK\x1b\\3", {'3'}},
                      KeysCase{"ASequenceCutShortByEnter", "\x1b[12\r", {13}},
                      KeysCase{"AStringCutShortByEnter", "\x1b]1\r4", {13, '4'}},
                      KeysCase{"AStrayLeadByteTakesNothingAfterIt",
                               "\xd0"
                               "3\r",
                               {'3', 13}},
                      KeysCase{"AStrayContinuationByte", "7\xbf\r", {'7', 13}},
                      KeysCase{"ALeadCutShortByAnotherCharacter", "\xd0Ж", {0x86}},
                      KeysCase{"AnOverlongForm",
                               "\xc0\xb1"
                               "5",
                               {'5'}},
                      KeysCase{"CyrillicInKoi8R", "\xf6\xc4\r", {0x86, 0xA4, 13}, "KOI8-R"},
                      KeysCase{"AnswersInKoi8R", "\x1b[?63;4c\xf6", {0x86}, "KOI8-R"}),
    [](const ::testing::TestParamInfo<KeysCase>& param) { return std::string(param.param.name); });

// The text of the grid in the terminal's set: CP866 codes to what the set has, '?' for the rest.
TEST(TerminalGlyphs, AreInTheTerminalsCharacterSet) {
    const auto utf8 = tvlab::terminalGlyphs("UTF-8");
    EXPECT_EQ(utf8[0x86], "Ж");
    EXPECT_EQ(utf8[0xC4], "─");
    EXPECT_EQ(utf8['A'], "A");
    EXPECT_EQ(utf8[7], " ");  // control codes as blanks
    const auto koi8 = tvlab::terminalGlyphs("KOI8-R");
    EXPECT_EQ(koi8[0x86], "\xf6");  // Ж
    EXPECT_EQ(koi8[0xA4], "\xc4");  // д
    EXPECT_EQ(koi8[0xC4], "\x80");  // ─, which KOI8-R has too
    EXPECT_EQ(koi8[0xF2], "?");     // Є, which it has not
    EXPECT_EQ(koi8['7'], "7");
}

}  // namespace
