// The languages of a run and the programs' titles in each.
#include <stdexcept>
#include <string>

#include "services/core/titles.h"
#include "services/screen.h"

namespace tvlab {

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

std::string_view nameOf(Language language) { return language == Language::English ? "en" : "ru"; }

namespace {

struct Title {
    std::string_view program;
    std::string_view russian;
    std::string_view english;
};

// As the desktop's menu entries name the programs (packaging/desktop: Name[ru] and Name).
constexpr Title kTitles[] = {
    {"videoamp", "Видеоусилительный каскад", "Video Amplifier Stage"},
    {"pushpull", "Двухтактный каскад", "Push-Pull Stage"},
    {"secamcoder", "Кодер СЕКАМ", "SECAM Encoder"},
    {"secamdecoder", "Декодер СЕКАМ", "SECAM Decoder"},
};

}  // namespace

std::optional<std::string_view> findProgramTitle(std::string_view program, Language language) {
    for (const Title& t : kTitles)
        if (t.program == program) return language == Language::English ? t.english : t.russian;
    return std::nullopt;
}

std::string_view programTitle(std::string_view program, Language language) {
    const std::optional<std::string_view> title = findProgramTitle(program, language);
    if (!title) throw std::logic_error("no title for the program " + std::string(program));
    return *title;
}

}  // namespace tvlab
