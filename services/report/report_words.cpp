// The report's own words in Russian and in English.
#include "services/report/report_words.h"

namespace tvlab {

namespace {

const ReportWords kRussianReportWords = {
    .language = "ru",
    .report = "Отчёт о сеансе",
    .student = "Студент",
    .group = "Группа",
    .variant = "Вариант",
    .notKnown = "не известно",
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
    .results = "Результаты",
    .resultName = "Имя",
    .resultSymbol = "Обозначение",
    .resultValue = "Значение",
    .resultUnit = "Единица",
    .resultFrame = "Кадр",
    .current = "ток",
    .voltage = "напряжение",
    .resistance = "сопротивление",
    .typedUnits =
        "в единицах введённых данных: токи, напряжения и сопротивления программа берёт и выводит в тех "
        "единицах, в которых их ввели (ток в мА — сопротивление в кОм).",
    .noResults = "Сеанс не дошёл ни до одного результата.",
    .figures = "Характеристики",
    .figure = "Рисунок",
    .measured = "измеренные точки",
    .screenColours = "Печатать с экранными цветами",
};

const ReportWords kEnglishReportWords = {
    .language = "en",
    .report = "Session report",
    .student = "Student",
    .group = "Group",
    .variant = "Variant",
    .notKnown = "not known",
    .started = "Session began",
    .written = "Report made",
    .version = "tvlab version",
    .frames = "Frames",
    .contents = "Contents",
    .frame = "Frame",
    .picture = "picture",
    .typed = "Typed",
    .emptyLine = "an empty line",
    .pressed = "Key pressed",
    .enter = "ENTER",
    .backspace = "Backspace",
    .space = "space",
    .transcript = "Session text",
    .transcriptAbout = "The whole text of the session: what the program printed and what was typed.",
    .keys = "Session keys",
    .keysAbout =
        "The keys of the session in order, ENTER as a line end. Saved as a file, they replay the session: "
        "%s < file.",
    .saveKeys = "Save the keys as a file",
    .pageOf = "of",
    .results = "Results",
    .resultName = "Name",
    .resultSymbol = "Symbol",
    .resultValue = "Value",
    .resultUnit = "Unit",
    .resultFrame = "Frame",
    .current = "current",
    .voltage = "voltage",
    .resistance = "resistance",
    .typedUnits =
        "in the units of the values typed: the program takes and prints currents, voltages and resistances in the "
        "units they were typed in (a current in mA, a resistance in kOhm).",
    .noResults = "The session reached no result.",
    .figures = "Characteristics",
    .figure = "Figure",
    .measured = "measured points",
    .screenColours = "Print in the screen's colours",
};

}  // namespace

const ReportWords& reportWords(Language language) {
    return language == Language::English ? kEnglishReportWords : kRussianReportWords;
}

}  // namespace tvlab
