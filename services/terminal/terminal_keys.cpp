// The terminal's character set and the keys it sends.
#include "services/terminal/terminal_keys.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <optional>

#include "services/core/cp866.h"
#include "services/core/utf8.h"
#include "services/screen.h"

namespace tvlab {

namespace {

constexpr unsigned char kEscape = 0x1b;
constexpr size_t kLongestSequence = 256;  // a control sequence longer than this is no sequence
constexpr size_t kLongestString = 4096;   // nor a control string

bool isUtf8(std::string_view charset) { return charset == "UTF-8" || charset == "utf8" || charset == "UTF8"; }

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string terminalCharsetOfLocale() {
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return "UTF-8";
    const char* codeset = nl_langinfo_l(CODESET, locale);
    std::string charset = codeset ? codeset : "";
    freelocale(locale);
    // The C locale's ASCII names no character set for Russian: the terminals of today take UTF-8.
    if (charset.empty() || charset == "ANSI_X3.4-1968" || charset == "ASCII") return "UTF-8";
    return charset;
}

std::array<std::string, 256> terminalGlyphs(const std::string& charset) {
    std::array<std::string, 256> glyphs;
    const iconv_t convert = isUtf8(charset) ? reinterpret_cast<iconv_t>(-1) : iconv_open(charset.c_str(), "UTF-8");
    for (int code = 0; code < 256; ++code) {
        const char b = static_cast<char>(code < 32 || code == 127 ? ' ' : code);
        std::string utf8 = fromCp866(std::string_view(&b, 1));
        if (isUtf8(charset) || code < 128) {
            glyphs[static_cast<size_t>(code)] = std::move(utf8);
            continue;
        }
        char out[16];
        char* in = utf8.data();
        char* o = out;
        size_t inLeft = utf8.size(), outLeft = sizeof out;
        if (convert == reinterpret_cast<iconv_t>(-1) ||
            iconv(convert, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
            if (convert != reinterpret_cast<iconv_t>(-1)) iconv(convert, nullptr, nullptr, nullptr, nullptr);
            glyphs[static_cast<size_t>(code)] = "?";
        } else {
            glyphs[static_cast<size_t>(code)] = std::string(out, sizeof out - outLeft);
        }
    }
    if (convert != reinterpret_cast<iconv_t>(-1)) iconv_close(convert);
    return glyphs;
}

TerminalKeys::TerminalKeys(const std::string& charset) : utf8_(isUtf8(charset)) {
    if (!utf8_) toUnicode_ = iconv_open("UTF-32LE", charset.c_str());
    if (toUnicode_ == reinterpret_cast<iconv_t>(-1)) utf8_ = true;  // a set iconv does not know
}

TerminalKeys::~TerminalKeys() {
    if (toUnicode_ != reinterpret_cast<iconv_t>(-1)) iconv_close(toUnicode_);
}

int TerminalKeys::take() {
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

void TerminalKeys::feed(std::string_view bytes) {
    for (char b : bytes) feed(static_cast<unsigned char>(b));
}

void TerminalKeys::feed(unsigned char byte) {
    ++sequenceLength_;
    switch (state_) {
        case State::Ground: ground(byte); return;
        case State::Escape:
            sequenceLength_ = 0;
            if (byte == '[') state_ = State::ControlSequence;
            else if (byte == 'O') state_ = State::SingleShift;
            else if (byte == 'P' || byte == ']' || byte == '_' || byte == '^' || byte == 'X')
                state_ = State::ControlString;
            else if (byte != kEscape) {
                // Escape and a key after it: the Escape, no key of the programs, is dropped.
                state_ = State::Ground;
                ground(byte);
            }
            return;
        case State::ControlSequence:
        case State::SingleShift:
            if (byte >= 0x40 && byte <= 0x7E) {  // the final byte: the sequence is dropped whole
                state_ = State::Ground;
            } else if (byte == kEscape) {
                state_ = State::Escape;
            } else if (byte < 0x20 || byte > 0x3F || sequenceLength_ > kLongestSequence) {
                // Not a parameter or intermediate byte: it was no sequence, and the byte is a key.
                state_ = State::Ground;
                ground(byte);
            }
            return;
        case State::ControlString:
            if (byte == 0x07) state_ = State::Ground;  // BEL ends an OSC string
            else if (byte == kEscape) state_ = State::StringEscape;
            else if ((byte < 0x20 && byte != '\t') || sequenceLength_ > kLongestString) {
                state_ = State::Ground;
                ground(byte);
            }
            return;
        case State::StringEscape:
            state_ = State::Escape;  // ESC \ ends the string; any other ESC begins a sequence anew
            if (byte != '\\') feed(byte);
            else state_ = State::Ground;
            return;
    }
}

void TerminalKeys::ground(unsigned char byte) {
    if (byte >= 0x80) {
        character(byte);
        return;
    }
    character_.clear();  // a character cut short: its bytes are dropped, this one is a key
    if (byte == kEscape) {
        state_ = State::Escape;
        sequenceLength_ = 0;
    } else if (byte == '\r' || byte == '\n') {
        keys_.push_back(kKeyEnter);
    } else if (byte == 127 || byte == 8) {
        keys_.push_back(kKeyBackspace);
    } else if (byte >= 0x20) {
        keys_.push_back(byte);
    }
    // Other control characters are no keys, as in the window and on the page: every display types
    // the same keys, so a session typed in one replays in any other (services/core/key_log.h).
}

void TerminalKeys::character(unsigned char byte) {
    if (!utf8_) {
        character_.push_back(static_cast<char>(byte));
        characterOfCharset();
        return;
    }
    if (continuation(byte)) {
        if (character_.empty()) return;  // a continuation without its lead: dropped alone
        character_.push_back(static_cast<char>(byte));
        if (character_.size() < utf8Length(static_cast<unsigned char>(character_[0]))) return;
        const Utf8Character c = decodeUtf8(character_);
        character_.clear();
        if (c.valid) key(c.codePoint);
        return;
    }
    // A lead byte: a character begun before it was cut short and is dropped.
    character_.assign(1, static_cast<char>(byte));
    if (utf8Length(byte) == 1) character_.clear();  // no lead at all
}

// A character of a set other than UTF-8, through iconv: an invalid first byte is dropped alone.
void TerminalKeys::characterOfCharset() {
    while (!character_.empty()) {
        char32_t out[4];
        char* in = character_.data();
        char* o = reinterpret_cast<char*>(out);
        size_t inLeft = character_.size(), outLeft = sizeof out;
        const size_t done = iconv(toUnicode_, &in, &inLeft, &o, &outLeft);
        const int error = errno;
        iconv(toUnicode_, nullptr, nullptr, nullptr, nullptr);
        if (done != static_cast<size_t>(-1) || (error == E2BIG && outLeft < sizeof out)) {
            const size_t count = (sizeof out - outLeft) / sizeof(char32_t);
            for (size_t i = 0; i < count; ++i) {
                const auto* p = reinterpret_cast<const unsigned char*>(out + i);
                key(char32_t{p[0]} | char32_t{p[1]} << 8 | char32_t{p[2]} << 16 | char32_t{p[3]} << 24);
            }
            character_.erase(0, character_.size() - inLeft);
            continue;
        }
        if (error == EINVAL) return;  // the rest of a character is still to come
        character_.erase(0, 1);
    }
}

void TerminalKeys::key(char32_t c) {
    const std::optional<std::uint8_t> code = cp866Code(c);
    if (code && *code >= 0x20 && *code != 0x7F) keys_.push_back(*code);
}

}  // namespace tvlab
