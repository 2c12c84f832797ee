// Reads a PSF console font (gzip-compressed, PSF1 or PSF2, 8x14, with a Unicode table) and writes a
// C++ table of the 256 glyphs of code page 866: for every CP866 code, the glyph that the font's
// Unicode table maps that code's character to. Fails when a printable code has no glyph. Beside it
// goes the code page itself, each code's character in UTF-8 (services/core/cp866.cpp), so that
// the programs convert their texts without a converter of the C library at run time: the page's
// C library would bring the tables of every character set it knows.
//
// Usage: tvlab_fontgen FONT.psf.gz OUTPUT.cpp
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/utf8.h"

namespace {

std::vector<unsigned char> readGzip(const char* path) {
    gzFile f = gzopen(path, "rb");
    if (!f) return {};
    std::vector<unsigned char> data;
    unsigned char buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    return data;
}

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Decodes one UTF-8 character at p (bounded by end); returns the code point (0 for a malformed
// sequence) and advances p.
std::uint32_t utf8(const unsigned char*& p, const unsigned char* end) {
    const tvlab::Utf8Character c =
        tvlab::decodeUtf8(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)));
    p += c.length;
    return c.valid ? c.codePoint : 0;
}

// The character of a CP866 code in UTF-8, through iconv; empty when iconv has none for it.
std::string utf8OfCp866(unsigned char code) {
    iconv_t cd = iconv_open("UTF-8", "CP866");
    if (cd == (iconv_t)-1) return {};
    char in[1] = {static_cast<char>(code)};
    char out[8] = {};
    char* ip = in;
    char* op = out;
    size_t il = 1, ol = sizeof out;
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == (size_t)-1) return {};
    return std::string(out, sizeof out - ol);
}

// The Unicode character of a CP866 code (0 when iconv has none for it).
std::uint32_t unicodeOfCp866(unsigned char code) {
    const std::string text = utf8OfCp866(code);
    if (text.empty()) return 0;
    const tvlab::Utf8Character c = tvlab::decodeUtf8(text);
    return c.valid && c.length == text.size() ? c.codePoint : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.psf.gz OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> d = readGzip(argv[1]);
    if (d.size() < 4) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", argv[1]);
        return 1;
    }
    unsigned glyphs = 0, height = 0, bytesPerGlyph = 0, width = 8;
    size_t glyphOffset = 0;
    std::map<std::uint32_t, unsigned> glyphOf;  // Unicode -> glyph
    if (le32(d.data()) == 0x864AB572u) {        // PSF2
        glyphOffset = le32(&d[8]);
        glyphs = le32(&d[16]);
        bytesPerGlyph = le32(&d[20]);
        height = le32(&d[24]);
        width = le32(&d[28]);
        const unsigned char* p = d.data() + glyphOffset + size_t(glyphs) * bytesPerGlyph;
        const unsigned char* end = d.data() + d.size();
        for (unsigned g = 0; g < glyphs && p < end; ++g) {
            bool sequence = false;
            while (p < end && *p != 0xFF) {
                if (*p == 0xFE) {
                    sequence = true;
                    ++p;
                    continue;
                }
                std::uint32_t u = utf8(p, end);
                if (!sequence && u != 0) glyphOf.emplace(u, g);
            }
            ++p;
        }
    } else if (d[0] == 0x36 && d[1] == 0x04) {  // PSF1
        glyphs = (d[2] & 1) ? 512 : 256;
        height = d[3];
        bytesPerGlyph = height;
        glyphOffset = 4;
        size_t i = glyphOffset + size_t(glyphs) * bytesPerGlyph;
        bool sequence = false;
        for (unsigned g = 0; g < glyphs && i + 1 < d.size(); i += 2) {
            const unsigned u = d[i] | unsigned{d[i + 1]} << 8;
            if (u == 0xFFFF) {
                ++g;
                sequence = false;
            } else if (u == 0xFFFE) {
                sequence = true;
            } else if (!sequence) {
                glyphOf.emplace(u, g);
            }
        }
    } else {
        std::fprintf(stderr, "fontgen: %s is not a PSF font\n", argv[1]);
        return 1;
    }
    if (width != 8 || height != 14) {
        std::fprintf(stderr, "fontgen: font is %ux%u, need 8x14\n", width, height);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "// Generated at build time from " << argv[1] << "; do not edit.\n"
        << "#include <array>\n#include <cstdint>\n#include <string_view>\n"
        << "namespace tvlab {\n"
        << "extern const std::array<std::array<std::uint8_t, 14>, 256> kFont8x14;\n"
        << "const std::array<std::array<std::uint8_t, 14>, 256> kFont8x14 = {{\n";
    int missing = 0;
    for (int code = 0; code < 256; ++code) {
        std::uint32_t u = code < 32 ? 0 : unicodeOfCp866(static_cast<unsigned char>(code));
        auto it = glyphOf.find(u);
        out << "  {{";
        for (unsigned y = 0; y < 14; ++y) {
            unsigned v = 0;
            if (code >= 32 && it != glyphOf.end())
                v = d[glyphOffset + size_t(it->second) * bytesPerGlyph + y];
            out << (y ? "," : "") << v;
        }
        out << "}},\n";
        if (code >= 32 && code != 0x7F && it == glyphOf.end()) {
            std::fprintf(stderr, "fontgen: no glyph for CP866 code 0x%02X (U+%04X)\n", code, u);
            ++missing;
        }
    }
    out << "}};\n";
    // The code page: every code has its character, each written as octal escapes.
    out << "extern const std::array<std::string_view, 256> kCp866Utf8;\n"
        << "const std::array<std::string_view, 256> kCp866Utf8 = {{\n";
    for (int code = 0; code < 256; ++code) {
        const std::string text = utf8OfCp866(static_cast<unsigned char>(code));
        if (text.empty()) {
            std::fprintf(stderr, "fontgen: iconv has no character for CP866 code 0x%02X\n", code);
            ++missing;
        }
        out << "  std::string_view(\"";
        for (char byte : text) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(byte)));
            out << escape;
        }
        out << "\", " << text.size() << "),\n";
    }
    out << "}};\n}  // namespace tvlab\n";
    return missing ? 1 : 0;
}
