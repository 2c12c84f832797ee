// The languages of a run by their names.
#include "services/screen.h"

namespace tvlab {

std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

std::string_view nameOf(Language language) { return language == Language::English ? "en" : "ru"; }

}  // namespace tvlab
