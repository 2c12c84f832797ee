// The command line of the programs. A program takes the files of its session: --keys FILE (keys
// typed first), --record FILE (the keys typed, kept), --report FILE (the report of the session)
// and --assignment FILE (the teacher's assignment it is made on);
// --help says what the program is for and how it is run (the man pages are made from it),
// --version names the suite's version, and anything else is refused before a display is opened.
#include "services/program/command_line.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/core/utf8.h"
#include "services/program/program.h"
#include "services/program/standard_descriptors.h"
#include "services/screen.h"
#include "services/terminal/terminal_keys.h"

#ifndef TVLAB_VERSION
#error "TVLAB_VERSION is set by the build from the project's version"
#endif
#ifndef TVLAB_DOC_DIR
#error "TVLAB_DOC_DIR is set by the build: the folder where the example sessions are installed"
#endif

namespace tvlab {

namespace {

// Replaces every "%s" in a template with the program's name.
std::string withName(std::string_view text, std::string_view program) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out += program;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The help after the purpose. Its headings are laid out so that help2man turns them into the
// sections of the manual page: "Displays:" and "Exit status:" become subsections of the
// description, "Options:", "Environment:" and "Examples:" sections of their own.
constexpr std::string_view kEnglishBody =
    "\n"
    "It is one of the four teaching programs of tvlab, a suite for a course in\n"
    "television engineering; it shows its texts in Russian, or in English with\n"
    "TVLAB_LANG=en. The student types numbers on a line and confirms them with\n"
    "ENTER (several numbers separated by commas, the fraction by a point; an empty\n"
    "line reads as 0), and any key moves on where a frame says ENTER.\n"
    "\n"
    "A session is a function of the keys typed: kept with --record as it is typed,\n"
    "it is replayed with --keys to the very state where it was left, at full speed\n"
    "and without its pauses, in any display. A key file holds a byte a key (its\n"
    "code in code page 866) and a line end as ENTER, as the example sessions do;\n"
    "a file with a byte that no keyboard types (a control character other than\n"
    "the line end and Backspace), or longer than 65536 bytes, is refused.\n"
    "\n"
    "Displays:\n"
    "  window    an SDL2 window titled with the program's name, the picture kept\n"
    "            at 4:3; F11 toggles full screen, the close button ends the program\n"
    "  terminal  the text grid drawn in the terminal with its own controls and\n"
    "            colours, in the character set of the locale; graphics frames as\n"
    "            sixel pictures in terminals that draw them (xterm -ti vt340,\n"
    "            foot, WezTerm, mlterm, Konsole, ...); with standard output to a\n"
    "            file the terminal shows the questions and the file gets the\n"
    "            transcript\n"
    "  stream    keys from standard input, each byte a key and a line end ENTER;\n"
    "            a UTF-8 transcript on standard output; waits take no time\n"
    "\n"
    "Exit status:\n"
    "  0  the program ended normally, or its window was closed\n"
    "  1  a numeric error (logarithm of a value that is not positive, division by\n"
    "     zero, overflow, a root or power out of range): the program reports it\n"
    "     and waits for a key\n"
    "  2  a bad command-line argument (a --student, --group or --variant value\n"
    "     longer than 80 characters or not one line of text among them), a --keys\n"
    "     file that cannot be read or is no key file, a --record or report FILE\n"
    "     that cannot be written, an --assignment FILE that cannot be read or is\n"
    "     no assignment of this program, or a TVLAB_SNAPSHOTS folder that cannot\n"
    "     be used\n"
    "  3  standard input ended while the program was waiting for input\n"
    "  4  standard input could not be read, or standard output, a snapshot, the\n"
    "     --record file or the report could not be written, or the window's\n"
    "     desktop went away\n"
    "A signal ends the program as it ends other programs (Ctrl-C: SIGINT), with\n"
    "the terminal given back as it was. With --check: 0 every report confirmed,\n"
    "1 a report that differs from its replay, or was made on another assignment\n"
    "than FILE or with data that are not its variant's, 2 a report that cannot\n"
    "be read, is no report or is another program's, or a FILE that is no\n"
    "assignment of this program.\n"
    "\n"
    "Options:\n"
    "  --keys FILE    type the keys of FILE first, then go on with the display's\n"
    "                 own keys; - is standard input, where the display's keys do\n"
    "                 not come from it (the window)\n"
    "  --record FILE  append every key typed (not those of --keys) to FILE as it\n"
    "                 is typed, at once, so that a session cut off keeps all that\n"
    "                 was typed; --keys FILE --record FILE continues the session\n"
    "                 of FILE and records on. A FILE that holds keys is taken\n"
    "                 only with --keys FILE.\n"
    "  --report FILE  when the program ends, however it ends, write the report of\n"
    "                 the session to FILE: one HTML file with the results, the\n"
    "                 characteristics entered, every frame shown at a wait for\n"
    "                 input, the answers given there, the session text and its\n"
    "                 keys, to open in any browser and print\n"
    "  --student NAME, --group GROUP, --variant TEXT\n"
    "                 HEAD: who made the session and the variant of the assignment,\n"
    "                 for the head of the report only (never the screen, the\n"
    "                 session text or the keys): one line each, of at most 80\n"
    "                 characters\n"
    "  --assignment FILE\n"
    "                 the teacher's assignment of this program the session is\n"
    "                 made on (a TOML file): its text is shown before the program\n"
    "                 starts (in the stream on standard error), the goals met are\n"
    "                 said at the end, and the report holds it with its goals and\n"
    "                 score; a FILE that is no assignment is refused with its line\n"
    "                 and column\n"
    "  --check [--assignment FILE] [--csv] REPORT...\n"
    "                 instead of a session, check each REPORT of this program:\n"
    "                 replay its keys and compare what the replay shows with what\n"
    "                 the report holds, one line per report, with the score of\n"
    "                 the replay on the assignment in FILE (else on the one the\n"
    "                 report keeps) and whether the data typed are its variant's;\n"
    "                 --csv writes a table instead (CSV, a row per report)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Environment:\n"
    "  TVLAB_DISPLAY     the display: window, terminal or stream. Without it (or\n"
    "                    with another value, which is reported): stream when\n"
    "                    standard input is not a terminal, else window when a\n"
    "                    desktop is present (DISPLAY or WAYLAND_DISPLAY), else\n"
    "                    terminal when its TERM can place the cursor (not dumb),\n"
    "                    else stream. A display that cannot open says why on\n"
    "                    standard error and hands over to the next of window,\n"
    "                    terminal, stream.\n"
    "  TVLAB_SNAPSHOTS   a folder: each time the program waits for a key or a\n"
    "                    line, and once at the end, the screen is written there as\n"
    "                    a PNG picture and a UTF-8 text, 0001.png and 0001.txt,\n"
    "                    numbered on.\n"
    "  TVLAB_SIXEL       1: the terminal display draws sixel pictures whatever the\n"
    "                    terminal says; 0: never. Without it the terminal is asked.\n"
    "  TVLAB_LANG        the language of the program's texts: ru (Russian, the\n"
    "                    default) or en (English). The locale does not change it.\n"
    "  LC_ALL, LC_MESSAGES, LANG\n"
    "                    this help is in Russian when the locale is Russian\n"
    "                    (ru...).\n"
    "\n"
    "Examples:\n"
    "The example session run without a student, its transcript kept in a file; then\n"
    "again, with its frames written to ~/frames as pictures, and with its report\n"
    "to open in a browser:\n"
    "  $ cd " TVLAB_DOC_DIR
    "/examples\n"
    "  $ %s < %s.txt > ~/%s-session.txt\n"
    "  $ TVLAB_SNAPSHOTS=~/frames %s < %s.txt\n"
    "  $ %s --report ~/report.html < %s.txt > /dev/null\n"
    "A session kept as it is typed, continued where it was left, and replayed in\n"
    "batch to its transcript:\n"
    "  $ cd ~\n"
    "  $ %s --keys %s-keys.txt --record %s-keys.txt\n"
    "  $ %s < %s-keys.txt > %s-session.txt\n"
    "A student's report with the head filled in, one made on a teacher's\n"
    "assignment, and a teacher checking a folder of handed-in reports, then\n"
    "making the class's table on the assignment:\n"
    "  $ %s --student 'Ivanova A. S.' --group TV-31 --report lab.html\n"
    "  $ %s --assignment variant3.toml --group TV-31 --report lab.html\n"
    "  $ %s --check reports/*.html\n"
    "  $ %s --check --assignment variant3.toml --csv reports/* > class.csv\n";

constexpr std::string_view kRussianBody =
    "\n"
    "Это одна из четырёх учебных программ tvlab, комплекса для курса телевизионной\n"
    "техники; её тексты на русском языке, а при TVLAB_LANG=en - на английском.\n"
    "Студент вводит числа в строке и подтверждает их клавишей ENTER (несколько\n"
    "чисел разделяются запятыми, дробная часть отделяется точкой; пустая строка\n"
    "читается как 0), а там, где кадр просит нажать ENTER, подходит любая клавиша.\n"
    "\n"
    "Сеанс определяется нажатыми клавишами: записанный параметром --record по мере\n"
    "ввода, он воспроизводится параметром --keys до того самого места, где был\n"
    "прерван, с полной скоростью и без пауз, при любом способе вывода. Файл клавиш\n"
    "содержит по байту на клавишу (её код в кодовой странице 866), конец строки -\n"
    "ENTER, как в примерах сеансов; файл с байтом, которого не набрать на\n"
    "клавиатуре (управляющим символом, кроме конца строки и Backspace), или\n"
    "длиннее 65536 байт не принимается.\n"
    "\n"
    "Способы вывода:\n"
    "  window    окно SDL2 с именем программы, изображение с отношением сторон\n"
    "            4:3; F11 включает и выключает полный экран, кнопка закрытия\n"
    "            завершает программу\n"
    "  terminal  текстовый экран в терминале его собственными командами и\n"
    "            цветами, в кодировке локали; графические кадры - рисунками sixel\n"
    "            в терминалах, которые их рисуют (xterm -ti vt340, foot, WezTerm,\n"
    "            mlterm, Konsole, ...); при выводе в файл терминал показывает\n"
    "            вопросы, а файл получает протокол\n"
    "  stream    клавиши со стандартного ввода, каждый байт - клавиша, конец\n"
    "            строки - ENTER; протокол в UTF-8 на стандартный вывод; паузы не\n"
    "            занимают времени\n"
    "\n"
    "Код завершения:\n"
    "  0  программа завершилась обычным образом или её окно закрыто\n"
    "  1  ошибка вычислений (логарифм неположительного числа, деление на нуль,\n"
    "     переполнение, недопустимый корень или степень): программа сообщает о\n"
    "     ней и ждёт нажатия клавиши\n"
    "  2  неверный аргумент командной строки (среди них значение --student,\n"
    "     --group или --variant длиннее 80 символов или не одна строка текста),\n"
    "     файл --keys, который не удалось прочитать или который не является\n"
    "     файлом клавиш, файл --record или ФАЙЛ отчёта, который нельзя записать,\n"
    "     ФАЙЛ --assignment, который не удалось прочитать или который не является\n"
    "     заданием этой программы, или непригодная папка TVLAB_SNAPSHOTS\n"
    "  3  стандартный ввод кончился, когда программа ждала ввода\n"
    "  4  не удалось прочитать стандартный ввод или записать стандартный вывод,\n"
    "     снимок экрана, файл --record или отчёт, или рабочий стол окна исчез\n"
    "Сигнал завершает программу так же, как другие программы (Ctrl-C: SIGINT),\n"
    "и терминал возвращается в прежнее состояние. С --check: 0 - все отчёты\n"
    "подтверждены, 1 - отчёт не совпадает со своим повтором, сделан по другому\n"
    "заданию, чем в ФАЙЛЕ, или с данными не своего варианта, 2 - отчёт не\n"
    "удалось прочитать, это не отчёт или отчёт другой программы, или ФАЙЛ - не\n"
    "задание этой программы.\n"
    "\n"
    "Параметры:\n"
    "  --keys ФАЙЛ    сначала ввести клавиши из ФАЙЛА, затем продолжить с\n"
    "                 клавиатуры; - означает стандартный ввод, если клавиши\n"
    "                 способа вывода приходят не оттуда (окно)\n"
    "  --record ФАЙЛ  дописывать каждую нажатую клавишу (кроме клавиш --keys) в\n"
    "                 ФАЙЛ сразу при нажатии, чтобы прерванный сеанс сохранил\n"
    "                 всё введённое; --keys ФАЙЛ --record ФАЙЛ продолжает сеанс\n"
    "                 из ФАЙЛА и записывает дальше. ФАЙЛ, в котором уже есть\n"
    "                 клавиши, принимается только вместе с --keys ФАЙЛ.\n"
    "  --report ФАЙЛ  когда программа завершится, как бы она ни завершилась,\n"
    "                 записать в ФАЙЛ отчёт о сеансе: один файл HTML с\n"
    "                 результатами, введёнными характеристиками, всеми кадрами,\n"
    "                 показанными при ожидании ввода, ответами на них, текстом\n"
    "                 сеанса и его клавишами, чтобы открыть его в любом браузере\n"
    "                 и напечатать\n"
    "  --student ИМЯ, --group ГРУППА, --variant ТЕКСТ\n"
    "                 кто выполнил работу и вариант задания, только для заголовка\n"
    "                 отчёта (не для экрана, текста сеанса или клавиш): каждое -\n"
    "                 одна строка не длиннее 80 символов\n"
    "  --assignment ФАЙЛ\n"
    "                 задание преподавателя для этой программы, по которому\n"
    "                 выполняется работа (файл TOML): его текст показывается до\n"
    "                 начала работы (в stream - на стандартный поток ошибок), в\n"
    "                 конце сообщается, какие цели достигнуты, а отчёт содержит\n"
    "                 задание с его целями и оценкой; ФАЙЛ, который не является\n"
    "                 заданием, не принимается, с указанием строки и столбца\n"
    "  --check [--assignment ФАЙЛ] [--csv] ОТЧЁТ...\n"
    "                 вместо сеанса проверить каждый ОТЧЁТ этой программы:\n"
    "                 повторить его клавиши и сравнить то, что показывает\n"
    "                 повтор, с тем, что в отчёте, по строке на отчёт, с\n"
    "                 оценкой повтора по заданию из ФАЙЛА (без него - по\n"
    "                 заданию, сохранённому в отчёте) и тем, введены ли данные\n"
    "                 его варианта; --csv выводит вместо строк таблицу (CSV,\n"
    "                 по строке на отчёт)\n"
    "  --help         показать эту справку и выйти\n"
    "  --version      показать версию и выйти\n"
    "\n"
    "Переменные окружения:\n"
    "  TVLAB_DISPLAY     способ вывода: window, terminal или stream. Без неё (или\n"
    "                    при другом значении, о котором сообщается): stream, если\n"
    "                    стандартный ввод не терминал, иначе window, если есть\n"
    "                    рабочий стол (DISPLAY или WAYLAND_DISPLAY), иначе\n"
    "                    terminal, если по своему TERM терминал умеет перемещать\n"
    "                    курсор (не dumb), иначе stream. Способ вывода, который\n"
    "                    не удаётся открыть, сообщает причину на стандартный\n"
    "                    поток ошибок и уступает следующему из window, terminal,\n"
    "                    stream.\n"
    "  TVLAB_SNAPSHOTS   папка: каждый раз, когда программа ждёт клавишу или\n"
    "                    строку, и в конце работы экран записывается туда\n"
    "                    рисунком PNG и текстом UTF-8, 0001.png и 0001.txt, с\n"
    "                    нарастающими номерами.\n"
    "  TVLAB_SIXEL       1: способ вывода terminal рисует кадры графикой sixel,\n"
    "                    что бы ни ответил терминал; 0: никогда. Без неё терминал\n"
    "                    спрашивают.\n"
    "  TVLAB_LANG        язык текстов программы: ru (русский, по умолчанию) или\n"
    "                    en (английский). От локали не зависит.\n"
    "  LC_ALL, LC_MESSAGES, LANG\n"
    "                    справка выводится на русском языке при русской локали\n"
    "                    (ru...).\n"
    "\n"
    "Примеры:\n"
    "Пример сеанса без участия студента с записью протокола в файл; затем тот же\n"
    "сеанс с записью его кадров в виде рисунков в папку ~/frames и с отчётом,\n"
    "который открывается в браузере:\n"
    "  $ cd " TVLAB_DOC_DIR
    "/examples\n"
    "  $ %s < %s.txt > ~/%s-session.txt\n"
    "  $ TVLAB_SNAPSHOTS=~/frames %s < %s.txt\n"
    "  $ %s --report ~/report.html < %s.txt > /dev/null\n"
    "Сеанс, записываемый по мере ввода, продолженный с места, где был прерван, и\n"
    "воспроизведённый без участия студента в протокол:\n"
    "  $ cd ~\n"
    "  $ %s --keys %s-keys.txt --record %s-keys.txt\n"
    "  $ %s < %s-keys.txt > %s-session.txt\n"
    "Отчёт студента с заполненным заголовком, отчёт о работе по заданию\n"
    "преподавателя и проверка преподавателем папки сданных отчётов, затем\n"
    "таблица класса по заданию:\n"
    "  $ %s --student 'Иванова А. С.' --group ТВ-31 --report lab.html\n"
    "  $ %s --assignment variant3.toml --group ТВ-31 --report lab.html\n"
    "  $ %s --check reports/*.html\n"
    "  $ %s --check --assignment variant3.toml --csv reports/* > class.csv\n";

// A run with the files of its session; the values of the report's head.
std::string runSynopsis(std::string_view program, bool russian) {
    const std::string file = russian ? "ФАЙЛ" : "FILE";
    return std::string(program) + " [--keys " + file + "] [--record " + file + "] [--report " + file + "]";
}
// A run on a teacher's assignment, with any of the options of a run.
std::string assignmentSynopsis(std::string_view program, bool russian) {
    return std::string(program) + (russian ? " --assignment ФАЙЛ [ПАРАМЕТР]..." : " --assignment FILE [OPTION]...");
}
std::string headSynopsis(bool russian) {
    return russian ? "[--student ИМЯ] [--group ГРУППА] [--variant ТЕКСТ]"
                   : "[--student NAME] [--group GROUP] [--variant TEXT]";
}
std::string checkSynopsis(std::string_view program, bool russian) {
    return std::string(program) + (russian ? " --check [--assignment ФАЙЛ] [--csv] ОТЧЁТ..."
                                           : " --check [--assignment FILE] [--csv] REPORT...");
}

// The forms of the command line, on one line: a run, a check, or one of the two questions.
std::string synopsis(std::string_view program, bool russian) {
    return runSynopsis(program, russian) + (russian ? " [--assignment ФАЙЛ] " : " [--assignment FILE] ") +
           headSynopsis(russian) + " | --check " +
           (russian ? "[--assignment ФАЙЛ] [--csv] ОТЧЁТ..." : "[--assignment FILE] [--csv] REPORT...") +
           " | --help | --version";
}

std::string help(const ProgramInfo& program, HelpLanguage language) {
    const bool russian = language == HelpLanguage::Russian;
    const std::string usage = russian ? "Использование: " : "Usage: ";
    const std::string orAlso = russian ? "  или: " : "  or:  ";
    // The values of the head: in English HEAD on the run's line, which help2man makes the manual
    // page's synopsis of (a line of its own would not be read as one), named under Options; in
    // Russian on a line of their own under the run's files, after the program's name.
    const std::string run = russian ? runSynopsis(program.name, true) + "\n" +
                                          std::string(15 + program.name.size() + 1, ' ') + headSynopsis(true)
                                    : runSynopsis(program.name, false) + " [HEAD]...";
    return usage + run + "\n" + orAlso + assignmentSynopsis(program.name, russian) + "\n" + orAlso +
           checkSynopsis(program.name, russian) + "\n" + orAlso + std::string(program.name) +
           " --help | --version\n\n" + std::string(russian ? program.purposeRussian : program.purposeEnglish) +
           withName(russian ? kRussianBody : kEnglishBody, program.name);
}

bool startsWithRu(const char* value) { return value[0] == 'r' && value[1] == 'u'; }

}  // namespace

std::string inCharsetOfLocale(std::string_view text) {
    const std::string charset = terminalCharsetOfLocale();
    const iconv_t convert =
        charset == "UTF-8" ? reinterpret_cast<iconv_t>(-1) : iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text.substr(i));
        char converted[16];
        char* in = const_cast<char*>(text.data() + i);
        char* to = converted;
        size_t inLeft = c.length, outLeft = sizeof converted;
        if (!c.valid || c.codePoint < 0x80) {
            out += text[i];
        } else if (iconv(convert, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
            iconv(convert, nullptr, nullptr, nullptr, nullptr);
            out += '?';
        } else {
            out.append(converted, sizeof converted - outLeft);
        }
        i += c.length;
    }
    iconv_close(convert);
    return out;
}

namespace {

// An argument typed in the locale's own character set, in UTF-8; nothing where it is not text of it.
std::optional<std::string> utf8OfLocale(std::string_view text) {
    const std::string charset = terminalCharsetOfLocale();
    std::string out;
    if (charset == "UTF-8") {
        out = std::string(text);
    } else {
        const iconv_t convert = iconv_open("UTF-8", charset.c_str());
        if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(text);
        std::string in(text);
        char* from = in.data();
        size_t left = in.size();
        char buffer[4 * 1024];
        while (left > 0) {
            char* to = buffer;
            size_t room = sizeof buffer;
            const size_t done = iconv(convert, &from, &left, &to, &room);
            out.append(buffer, sizeof buffer - room);
            if (done == static_cast<size_t>(-1) && errno != E2BIG) {
                iconv_close(convert);
                return std::nullopt;
            }
        }
        iconv_close(convert);
    }
    for (size_t i = 0; i < out.size();) {
        const Utf8Character c = decodeUtf8(std::string_view(out).substr(i));
        if (!c.valid) return std::nullopt;
        i += c.length;
    }
    return out;
}

}  // namespace

std::optional<std::string> headValueProblem(std::string_view text, HelpLanguage language, std::string& utf8) {
    const bool russian = language == HelpLanguage::Russian;
    const std::optional<std::string> converted = utf8OfLocale(text);
    if (!converted)
        return russian ? "принимает текст, а не байты вне кодировки локали"
                       : "takes text, not bytes outside the locale's character set";
    size_t characters = 0;
    for (size_t i = 0; i < converted->size();) {
        const Utf8Character c = decodeUtf8(std::string_view(*converted).substr(i));
        i += c.length;
        ++characters;
        // Control characters (C0, DEL, C1) and the line and paragraph separators: one line of text.
        if (c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0) || c.codePoint == 0x2028 ||
            c.codePoint == 0x2029) {
            return russian
                       ? "принимает одну строку текста: символ " + std::to_string(characters) + " - управляющий"
                       : "takes one line of text: character " + std::to_string(characters) + " is a control character";
        }
    }
    if (characters > kHeadValueLength) {
        return russian ? "принимает не больше " + std::to_string(kHeadValueLength) + " символов, а не " +
                             std::to_string(characters)
                       : "takes at most " + std::to_string(kHeadValueLength) + " characters, not " +
                             std::to_string(characters);
    }
    utf8 = *converted;
    return std::nullopt;
}

std::string_view suiteVersion() { return TVLAB_VERSION; }

HelpLanguage helpLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return startsWithRu(value) ? HelpLanguage::Russian : HelpLanguage::English;
    return HelpLanguage::English;
}

HelpLanguage helpLanguageOfEnvironment() {
    return helpLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

CommandLine parseCommandLine(const ProgramInfo& about, const std::vector<std::string_view>& arguments,
                             HelpLanguage language) {
    const std::string_view program = about.name;
    const bool russian = language == HelpLanguage::Russian;
    auto usageError = [&](std::string_view what) {
        return CommandLine{
            CommandLineAnswer{ExitStatus::Refused, "",
                              std::string(program) + ": " + std::string(what) +
                                  (russian ? "; использование: " : "; usage: ") + synopsis(program, russian) + "\n"},
            {}};
    };
    auto refuse = [&](std::string_view argument) {
        return usageError((russian ? "недопустимый аргумент «" : "unexpected argument '") + std::string(argument) +
                          (russian ? "»" : "'"));
    };
    auto needsFile = [&](std::string_view option) {
        return usageError(russian ? "после «" + std::string(option) + "» нужно имя файла"
                                  : "'" + std::string(option) + "' needs the name of a file");
    };
    auto needsValue = [&](std::string_view option) {
        return usageError(russian ? "после «" + std::string(option) + "» нужно значение"
                                  : "'" + std::string(option) + "' needs a value");
    };
    auto isAnswer = [](std::string_view a) { return a == "--help" || a == "--version"; };
    if (arguments.size() == 1 && arguments[0] == "--help")
        return {CommandLineAnswer{ExitStatus::Normal, help(about, language), ""}, {}};
    if (arguments.size() == 1 && arguments[0] == "--version")
        return {CommandLineAnswer{ExitStatus::Normal,
                                  std::string(program) + " (tvlab) " + std::string(suiteVersion()) + "\n", ""},
                {}};
    CommandLine read;
    // --check: its own options right after it, each at most once (--assignment FILE, --csv, and --
    // that ends them), then every argument is a report, whatever it looks like.
    if (!arguments.empty() && (arguments[0] == "--check" || arguments[0].starts_with("--check="))) {
        size_t first = 1;
        if (arguments[0].size() > 8) {
            read.options.checkFiles.emplace_back(arguments[0].substr(8));
        } else {
            for (; first < arguments.size(); ++first) {
                const std::string_view argument = arguments[first];
                if (argument == "--") {
                    ++first;
                    break;
                }
                if (argument == "--csv") {
                    if (read.options.checkCsv) return refuse(argument);
                    read.options.checkCsv = true;
                } else if (argument == "--assignment" || argument.starts_with("--assignment=")) {
                    if (!read.options.checkAssignment.empty()) return refuse(argument);
                    if (argument.size() == 12 && first + 1 == arguments.size()) return needsFile(argument);
                    read.options.checkAssignment =
                        std::string(argument.size() > 12 ? argument.substr(13) : arguments[++first]);
                    if (read.options.checkAssignment.empty()) return needsFile("--assignment");
                } else {
                    break;
                }
            }
        }
        for (size_t i = first; i < arguments.size(); ++i) read.options.checkFiles.emplace_back(arguments[i]);
        if (read.options.checkFiles.empty() || read.options.checkFiles[0].empty()) {
            return usageError(russian ? "после «--check» нужны имена отчётов" : "'--check' needs the names of reports");
        }
        return read;
    }
    // The files of a session and the values of the report's head: the argument after the option (or
    // after '='), whatever it looks like.
    struct ValueOption {
        std::string_view name;
        std::string* value;
        bool text;  // a value of the report's head rather than a file
    };
    const ValueOption valueOptions[] = {{"--keys", &read.options.keysFile, false},
                                        {"--record", &read.options.recordFile, false},
                                        {"--report", &read.options.reportFile, false},
                                        {"--student", &read.options.student, true},
                                        {"--group", &read.options.group, true},
                                        {"--variant", &read.options.variant, true},
                                        {"--assignment", &read.options.assignmentFile, false}};
    std::vector<std::string_view> answers;  // --help and --version, which stand only alone
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (isAnswer(argument)) {
            answers.push_back(argument);
            continue;
        }
        const ValueOption* option = nullptr;
        std::string_view value;
        for (const ValueOption& o : valueOptions) {
            if (argument == o.name) {
                if (i + 1 == arguments.size()) return o.text ? needsValue(o.name) : needsFile(o.name);
                option = &o;
                value = arguments[++i];
            } else if (argument.size() > o.name.size() && argument.starts_with(o.name) &&
                       argument[o.name.size()] == '=') {
                option = &o;
                value = argument.substr(o.name.size() + 1);
            }
        }
        if (!option) return refuse(argument);
        if (value.empty()) return option->text ? needsValue(option->name) : needsFile(option->name);
        if (!option->value->empty()) return refuse(argument);
        if (!option->text) {
            *option->value = std::string(value);
        } else if (const auto problem = headValueProblem(value, language, *option->value)) {
            return usageError((russian ? "«" : "'") + std::string(option->name) + (russian ? "» " : "' ") + *problem);
        }
    }
    // --help or --version beside other options: the second of two is named, or the one beside the
    // files of a session.
    if (!answers.empty()) return refuse(answers.size() > 1 ? answers[1] : answers[0]);
    return read;
}

std::optional<CommandLineAnswer> answerCommandLine(const ProgramInfo& program,
                                                   const std::vector<std::string_view>& arguments,
                                                   HelpLanguage language) {
    return parseCommandLine(program, arguments, language).answer;
}

int runProgram(const ProgramInfo& program, int argc, char** argv, const std::function<void(Screen&)>& dialogue) {
    openClosedStandardDescriptors();
    const std::string_view name = program.name;
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    const CommandLine read = parseCommandLine(program, arguments, helpLanguageOfEnvironment());
    if (!read.answer) return static_cast<int>(runProgramWith(program, dialogue, read.options));
    const std::optional<CommandLineAnswer>& answer = read.answer;
    std::fputs(inCharsetOfLocale(answer->err).c_str(), stderr);
    std::fputs(inCharsetOfLocale(answer->out).c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%.*s: the output could not be written\n", int(name.size()), name.data());
        return static_cast<int>(ExitStatus::StreamFailed);
    }
    return static_cast<int>(answer->status);
}

}  // namespace tvlab
