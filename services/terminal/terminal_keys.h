// The text of the terminal display in the terminal's own character set, and the keys in the bytes a
// terminal sends. Internal to the terminal display and its tests.
#pragma once

#include <iconv.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace tvlab {

// The character set the terminal uses: the locale's (LC_ALL, LC_CTYPE, LANG, the first one set),
// UTF-8 where the locale names no other (the C locale, or one that is not installed).
std::string terminalCharsetOfLocale();

// The bytes that show each CP866 code on a terminal of the character set: control codes as blanks,
// and a character the set lacks as '?'.
std::array<std::string, 256> terminalGlyphs(const std::string& charset);

// Reads keys out of what the terminal sends. ENTER is CR or LF, Backspace DEL or BS; a character of
// the terminal's set that code page 866 has is its CP866 code; other characters are no keys. The
// escape sequences of function and cursor keys and every answer of the terminal (control strings,
// DCS, OSC, APC ...) are dropped whole, however late or split they arrive: no sequence ends by a
// timeout, since none of them can be typed. An invalid byte is dropped alone: a stray UTF-8 lead
// byte takes no key after it.
class TerminalKeys {
public:
    explicit TerminalKeys(const std::string& charset = "UTF-8");
    ~TerminalKeys();
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    void feed(std::string_view bytes);
    void feed(unsigned char byte);
    bool empty() const { return keys_.empty(); }
    // The next key (CP866 code); there must be one.
    int take();

private:
    enum class State { Ground, Escape, ControlSequence, SingleShift, ControlString, StringEscape };
    void ground(unsigned char byte);
    void character(unsigned char byte);
    void characterOfCharset();
    void key(char32_t character);

    State state_ = State::Ground;
    size_t sequenceLength_ = 0;  // bytes of the sequence being dropped, bounded
    std::string character_;      // the bytes of a character not yet complete
    bool utf8_ = true;
    iconv_t toUnicode_ = reinterpret_cast<iconv_t>(-1);
    std::deque<int> keys_;
};

}  // namespace tvlab
