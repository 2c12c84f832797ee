// The report's own words in Russian, and the programs' titles (as their menu entries name them).
#include "services/report/report_words.h"

namespace tvlab {

const ReportWords kRussianReportWords = {
    .language = "ru",
    .report = "Отчёт о сеансе",
    .started = "Начало сеанса",
    .written = "Отчёт составлен",
    .version = "Версия tvlab",
    .frames = "Кадров",
    .contents = "Содержание",
    .frame = "Кадр",
    .picture = "рисунок",
    .typed = "Введено",
    .emptyLine = "пустая строка",
    .pressed = "Нажата клавиша",
    .enter = "ENTER",
    .backspace = "Backspace",
    .space = "пробел",
    .transcript = "Протокол сеанса",
    .transcriptAbout = "Весь текст сеанса: что программа вывела и что было введено.",
    .keys = "Ввод сеанса",
    .keysAbout =
        "Клавиши сеанса по порядку, конец строки — ENTER. Сохранённые в файл, они повторяют "
        "сеанс: %s < файл.",
    .saveKeys = "Сохранить ввод в файл",
    .pageOf = "из",
};

namespace {

struct ProgramTitle {
    std::string_view program;
    std::string_view russian;
};

constexpr ProgramTitle kTitles[] = {
    {"videoamp", "Видеоусилительный каскад"},
    {"pushpull", "Двухтактный каскад"},
    {"secamcoder", "Кодер СЕКАМ"},
    {"secamdecoder", "Декодер СЕКАМ"},
};

}  // namespace

std::string_view programTitle(std::string_view program, const ReportWords&) {
    for (const ProgramTitle& t : kTitles)
        if (t.program == program) return t.russian;
    return program;
}

}  // namespace tvlab
