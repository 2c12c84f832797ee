// The command line of the four programs: --help and --version answer on standard output with
// status 0, --report FILE starts the program with its report, anything else is a one-line usage on
// standard error with status 2, and the help is Russian exactly when the locale that the C library
// would use for messages is Russian.
#include <gtest/gtest.h>
#include <iconv.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "services/program/command_line.h"
#include "suite_programs.h"
#include "tests/support/child.h"

namespace {

using tvlab::HelpLanguage;

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    HelpLanguage expected;
};

TEST(CommandLine, HelpLanguageFollowsTheLocaleThatRulesMessages) {
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, HelpLanguage::English},
        {nullptr, nullptr, "ru_RU.UTF-8", HelpLanguage::Russian},
        {nullptr, nullptr, "ru", HelpLanguage::Russian},
        {nullptr, nullptr, "en_US.UTF-8", HelpLanguage::English},
        {nullptr, nullptr, "uk_UA.UTF-8", HelpLanguage::English},
        {nullptr, nullptr, "C.UTF-8", HelpLanguage::English},
        {nullptr, nullptr, "r", HelpLanguage::English},
        {"ru_RU.UTF-8", nullptr, "en_US.UTF-8", HelpLanguage::Russian},
        {"C", nullptr, "ru_RU.UTF-8", HelpLanguage::English},       // LC_ALL overrides LANG
        {nullptr, "ru_RU.UTF-8", "C", HelpLanguage::Russian},       // so does LC_MESSAGES
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", HelpLanguage::English},
        {"C", "ru_RU.UTF-8", nullptr, HelpLanguage::English},       // and LC_ALL overrides LC_MESSAGES
        {"", "", "ru_RU.UTF-8", HelpLanguage::Russian},             // an empty variable counts as unset
        {"", "ru_RU.KOI8-R", "", HelpLanguage::Russian},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") + " LC_MESSAGES=" +
                     (c.lcMessages ? c.lcMessages : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
        EXPECT_EQ(tvlab::helpLanguage(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

// Lines of a text, without their line ends; the text must end with one.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text does not end with a line end";
    return lines;
}

// Characters of a UTF-8 line: every byte that does not continue a sequence starts one.
size_t columns(const std::string& line) {
    size_t n = 0;
    for (char byte : line)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++n;
    return n;
}

struct HelpCase {
    HelpLanguage language;
    std::vector<std::string> usage;  // its first lines; "%s" stands for the program's name, "%i" for as many blanks
    std::vector<std::string> holds;  // "%s" stands for the program's name
};

std::string named(std::string text, const std::string& program) {
    for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, program);
    for (size_t at; (at = text.find("%i")) != std::string::npos;) text.replace(at, 2, std::string(program.size(), ' '));
    return text;
}

// The one-line synopsis of a usage error.
const std::string kEnglishSynopsis =
    " [--keys FILE] [--record FILE] [--report FILE] [--assignment FILE] [--student NAME] [--group GROUP] "
    "[--variant TEXT] | --check [--assignment FILE] [--csv] REPORT... | --help | --version\n";
const std::string kRussianSynopsis =
    " [--keys ФАЙЛ] [--record ФАЙЛ] [--report ФАЙЛ] [--assignment ФАЙЛ] [--student ИМЯ] [--group ГРУППА] "
    "[--variant ТЕКСТ] | --check [--assignment ФАЙЛ] [--csv] ОТЧЁТ... | --help | --version\n";

TEST(CommandLine, HelpSaysWhatTheProgramIsForAndHowItIsRunInTheLanguageOfTheLocale) {
    const HelpCase cases[] = {
        {HelpLanguage::English,
         {"Usage: %s [--keys FILE] [--record FILE] [--report FILE] [HEAD]...",
          "  or:  %s --assignment FILE [OPTION]...", "  or:  %s --check [--assignment FILE] [--csv] REPORT...",
          "  or:  %s --help | --version"},
         {"\n%s ",
          "\n  --keys FILE ",
          "\n  --record FILE ",
          "  $ %s --keys %s-keys.txt --record %s-keys.txt\n",
          "window",
          "terminal",
          "stream",
          "TVLAB_DISPLAY",
          "TVLAB_SNAPSHOTS",
          "TVLAB_SIXEL",
          "TVLAB_LANG",
          "LC_MESSAGES",
          "\nExit status:\n",
          "\n  0  ",
          "\n  1  ",
          "\n  2  ",
          "\n  3  ",
          "\n  4  ",
          "\nOptions:\n",
          "\n  --report FILE ",
          "\n  --help ",
          "\n  --version ",
          "\nEnvironment:\n",
          "\nExamples:\n",
          "/share/doc/tvlab/examples\n",
          "  $ %s < %s.txt > ",
          "  $ TVLAB_SNAPSHOTS=~/frames %s < %s.txt\n",
          "  $ %s --report ~/report.html < %s.txt > /dev/null\n",
          "\n  --student NAME, --group GROUP, --variant TEXT\n",
          "\n  --check [--assignment FILE] [--csv] REPORT...\n",
          "\n  --assignment FILE\n",
          "  $ %s --assignment variant3.toml --group TV-31 --report lab.html\n",
          "  $ %s --check reports/*.html\n",
          "  $ %s --check --assignment variant3.toml --csv reports/* > class.csv\n"}},
        {HelpLanguage::Russian,
         {"Использование: %s [--keys ФАЙЛ] [--record ФАЙЛ] [--report ФАЙЛ]",
          "                %i[--student ИМЯ] [--group ГРУППА] [--variant ТЕКСТ]",
          "  или: %s --assignment ФАЙЛ [ПАРАМЕТР]...", "  или: %s --check [--assignment ФАЙЛ] [--csv] ОТЧЁТ...",
          "  или: %s --help | --version"},
         {"\n%s ",
          "\n  --keys ФАЙЛ ",
          "\n  --record ФАЙЛ ",
          "  $ %s --keys %s-keys.txt --record %s-keys.txt\n",
          "window",
          "terminal",
          "stream",
          "TVLAB_DISPLAY",
          "TVLAB_SNAPSHOTS",
          "TVLAB_SIXEL",
          "TVLAB_LANG",
          "\nКод завершения:\n",
          "\n  0  ",
          "\n  1  ",
          "\n  2  ",
          "\n  3  ",
          "\n  4  ",
          "\n  --report ФАЙЛ ",
          "\n  --help ",
          "\n  --version ",
          "\nПеременные окружения:\n",
          "/share/doc/tvlab/examples\n",
          "  $ %s < %s.txt > ",
          "  $ TVLAB_SNAPSHOTS=~/frames %s < %s.txt\n",
          "  $ %s --report ~/report.html < %s.txt > /dev/null\n",
          "\n  --student ИМЯ, --group ГРУППА, --variant ТЕКСТ\n",
          "\n  --check [--assignment ФАЙЛ] [--csv] ОТЧЁТ...\n",
          "\n  --assignment ФАЙЛ\n",
          "  $ %s --assignment variant3.toml --group ТВ-31 --report lab.html\n",
          "  $ %s --check --assignment variant3.toml --csv reports/* > class.csv\n",
          "  $ %s --check reports/*.html\n"}},
    };
    for (const tvlab::SuiteProgram& suiteProgram : tvlab::kSuitePrograms) {
        const std::string program(suiteProgram.about->name);
        for (const HelpCase& c : cases) {
            SCOPED_TRACE(program + (c.language == HelpLanguage::Russian ? " in Russian" : " in English"));
            const auto answer = tvlab::answerCommandLine(*suiteProgram.about, {"--help"}, c.language);
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(static_cast<int>(answer->status), 0);
            EXPECT_EQ(answer->err, "");
            const std::vector<std::string> lines = linesOf(answer->out);
            ASSERT_GE(lines.size(), c.usage.size());
            for (size_t i = 0; i < c.usage.size(); ++i) EXPECT_EQ(lines[i], named(c.usage[i], program));
            for (const std::string& text : c.holds)
                EXPECT_NE(answer->out.find(named(text, program)), std::string::npos) << named(text, program);
            // The manual pages are made from the help and read in 80 columns.
            for (const std::string& line : lines) EXPECT_LE(columns(line), 79u) << line;
        }
    }
}

TEST(CommandLine, VersionNamesTheProgramAndTheSuiteVersionInBothLanguages) {
    for (const tvlab::SuiteProgram& suiteProgram : tvlab::kSuitePrograms) {
        const std::string program(suiteProgram.about->name);
        for (HelpLanguage language : {HelpLanguage::English, HelpLanguage::Russian}) {
            const auto answer = tvlab::answerCommandLine(*suiteProgram.about, {"--version"}, language);
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(static_cast<int>(answer->status), 0);
            EXPECT_EQ(answer->out, program + " (tvlab) " TVLAB_EXPECTED_VERSION "\n");
            EXPECT_EQ(answer->err, "");
        }
    }
}

TEST(CommandLine, NoArgumentsStartTheProgram) {
    for (const tvlab::SuiteProgram& program : tvlab::kSuitePrograms)
        EXPECT_FALSE(tvlab::answerCommandLine(*program.about, {}, HelpLanguage::English).has_value())
            << program.about->name;
}

struct ReportCase {
    std::vector<std::string_view> arguments;
    const char* file;  // the report's file the program starts with
};

TEST(CommandLine, ReportOptionStartsTheProgramWithItsFile) {
    const ReportCase cases[] = {
        {{}, ""},
        {{"--report", "lab1.html"}, "lab1.html"},
        {{"--report=lab1.html"}, "lab1.html"},
        {{"--report", "/tmp/отчёт 1.html"}, "/tmp/отчёт 1.html"},
        // The argument after --report is the file, whatever it looks like.
        {{"--report", "--help"}, "--help"},
        {{"--report", "-"}, "-"},
    };
    for (const tvlab::SuiteProgram& program : tvlab::kSuitePrograms) {
        for (const ReportCase& c : cases) {
            const tvlab::CommandLine read = tvlab::parseCommandLine(*program.about, c.arguments, HelpLanguage::English);
            EXPECT_FALSE(read.answer.has_value()) << program.about->name << " " << c.file;
            EXPECT_EQ(read.options.reportFile, c.file) << program.about->name;
        }
    }
}

struct SessionFilesCase {
    std::vector<std::string_view> arguments;
    tvlab::ProgramOptions options;  // keys, record, report
    std::string assignment = {};
};

TEST(CommandLine, TheFilesOfASessionStartTheProgramWithThem) {
    const SessionFilesCase cases[] = {
        {{"--keys", "s.txt"}, {"s.txt", "", ""}},
        {{"--keys=s.txt"}, {"s.txt", "", ""}},
        {{"--keys", "-"}, {"-", "", ""}},  // standard input, where the display allows it
        {{"--record", "r.txt"}, {"", "r.txt", ""}},
        {{"--keys", "s.txt", "--record", "s.txt"}, {"s.txt", "s.txt", ""}},
        {{"--record=a", "--report", "b", "--keys", "c"}, {"c", "a", "b"}},
        {{"--record", "--keys"}, {"", "--keys", ""}},  // the file of an option is the next argument
        {{"--keys=a=b"}, {"a=b", "", ""}},
        {{"--assignment", "вариант 3.toml"}, {"", "", ""}, "вариант 3.toml"},
        {{"--report", "r.html", "--assignment=a.toml", "--keys", "k"}, {"k", "", "r.html"}, "a.toml"},
        {{"--assignment", "--report"}, {"", "", ""}, "--report"},
    };
    for (const tvlab::SuiteProgram& program : tvlab::kSuitePrograms) {
        for (const SessionFilesCase& c : cases) {
            const tvlab::CommandLine read = tvlab::parseCommandLine(*program.about, c.arguments, HelpLanguage::English);
            EXPECT_FALSE(read.answer.has_value()) << program.about->name << " " << c.arguments[0];
            EXPECT_EQ(read.options.keysFile, c.options.keysFile);
            EXPECT_EQ(read.options.recordFile, c.options.recordFile);
            EXPECT_EQ(read.options.reportFile, c.options.reportFile);
            EXPECT_EQ(read.options.assignmentFile, c.assignment);
        }
    }
}

struct RefusalCase {
    std::vector<std::string_view> arguments;
    const char* named;  // the argument the usage line names
};

TEST(CommandLine, AnyOtherArgumentIsAOneLineUsageOnStandardErrorWithStatus2) {
    const RefusalCase cases[] = {
        {{"-h"}, "-h"},
        {{"--HELP"}, "--HELP"},
        {{"help"}, "help"},
        {{"--help=all"}, "--help=all"},
        {{"--versio"}, "--versio"},
        {{"-"}, "-"},
        {{""}, ""},
        {{"--"}, "--"},
        {{"example-session.txt"}, "example-session.txt"},
        {{"--help", "--version"}, "--version"},
        {{"--version", "--version"}, "--version"},
        {{"--help", "x"}, "x"},
        {{"x", "--help"}, "x"},
        {{"--report", "a.html", "--report", "b.html"}, "--report"},
        {{"--report", "a.html", "--help"}, "--help"},
        {{"--version", "--report", "a.html"}, "--version"},
        {{"--report", "a.html", "b.html"}, "b.html"},
        {{"--reports", "a.html"}, "--reports"},
        {{"--keys", "a", "--keys=b"}, "--keys=b"},
        {{"--record", "a", "--record", "a"}, "--record"},
        {{"--key", "s.txt"}, "--key"},
        {{"--keyss.txt"}, "--keyss.txt"},
        {{"--keys", "s.txt", "s.txt"}, "s.txt"},
        {{"--record", "r.txt", "--version"}, "--version"},
        {{"--assignment", "a.toml", "--assignment", "b.toml"}, "--assignment"},
        {{"--assignments", "a.toml"}, "--assignments"},
    };
    for (const tvlab::SuiteProgram& suiteProgram : tvlab::kSuitePrograms) {
        const std::string program(suiteProgram.about->name);
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(program + " " + std::string(c.named));
            const auto english = tvlab::answerCommandLine(*suiteProgram.about, c.arguments, HelpLanguage::English);
            ASSERT_TRUE(english.has_value());
            EXPECT_EQ(static_cast<int>(english->status), 2);
            EXPECT_EQ(english->out, "");
            EXPECT_EQ(english->err,
                      program + ": unexpected argument '" + c.named + "'; usage: " + program + kEnglishSynopsis);
            const auto russian = tvlab::answerCommandLine(*suiteProgram.about, c.arguments, HelpLanguage::Russian);
            ASSERT_TRUE(russian.has_value());
            EXPECT_EQ(static_cast<int>(russian->status), 2);
            EXPECT_EQ(russian->out, "");
            EXPECT_EQ(russian->err, program + ": недопустимый аргумент «" + c.named + "»; использование: " + program +
                                        kRussianSynopsis);
        }
        // An option at the end without its file, or with an empty name.
        struct MissingFile {
            std::vector<std::string_view> arguments;
            std::string option;
        };
        const MissingFile missingFiles[] = {
            {{"--report", "r", "--keys"}, "--keys"},
            {{"--report", "r", "--record"}, "--record"},
            {{"--keys="}, "--keys"},
            {{"--keys", ""}, "--keys"},
            {{"--report=", "x"}, "--report"},
            {{"--report", ""}, "--report"},
            {{"--assignment"}, "--assignment"},
            {{"--assignment="}, "--assignment"},
        };
        for (const MissingFile& c : missingFiles) {
            const auto missing = tvlab::answerCommandLine(*suiteProgram.about, c.arguments, HelpLanguage::English);
            ASSERT_TRUE(missing.has_value());
            EXPECT_EQ(static_cast<int>(missing->status), 2);
            EXPECT_EQ(missing->err,
                      program + ": '" + c.option + "' needs the name of a file; usage: " + program + kEnglishSynopsis);
        }
        const auto english = tvlab::answerCommandLine(*suiteProgram.about, {"--report"}, HelpLanguage::English);
        ASSERT_TRUE(english.has_value());
        EXPECT_EQ(static_cast<int>(english->status), 2);
        EXPECT_EQ(english->err,
                  program + ": '--report' needs the name of a file; usage: " + program + kEnglishSynopsis);
        const auto russian = tvlab::answerCommandLine(*suiteProgram.about, {"--report"}, HelpLanguage::Russian);
        ASSERT_TRUE(russian.has_value());
        EXPECT_EQ(russian->err,
                  program + ": после «--report» нужно имя файла; использование: " + program + kRussianSynopsis);
    }
}

struct HeadValueCase {
    std::string text;
    std::optional<std::string> english;  // the refusal after "'--student' ", or nothing
    std::optional<std::string> russian;
};

// The values of the report's head: one line of text, at most 80 characters (not bytes).
TEST(CommandLine, TheReportsHeadTakesOneLineOfAtMost80CharactersEach) {
    const std::string eighty = [] {
        std::string s;
        for (int i = 0; i < 80; ++i) s += "ж";
        return s;
    }();
    const HeadValueCase cases[] = {
        {"Иванова Анна Сергеевна", std::nullopt, std::nullopt},
        {"<script>alert(\"x\")</script> & 'q'", std::nullopt, std::nullopt},  // text, escaped in the report
        {eighty, std::nullopt, std::nullopt},
        {eighty + "a", "takes at most 80 characters, not 81", "принимает не больше 80 символов, а не 81"},
        {"a\tb", "takes one line of text: character 2 is a control character",
         "принимает одну строку текста: символ 2 - управляющий"},
        {"ТВ-31\n", "takes one line of text: character 6 is a control character",
         "принимает одну строку текста: символ 6 - управляющий"},
        {"a\x7f", "takes one line of text: character 2 is a control character",
         "принимает одну строку текста: символ 2 - управляющий"},
        {"a\u0085b", "takes one line of text: character 2 is a control character",
         "принимает одну строку текста: символ 2 - управляющий"},
        {"a\u2028b", "takes one line of text: character 2 is a control character",
         "принимает одну строку текста: символ 2 - управляющий"},
        {"\xff\xfe", "takes text, not bytes outside the locale's character set",
         "принимает текст, а не байты вне кодировки локали"},
    };
    const tvlab::ProgramInfo& videoamp = *tvlab::kSuitePrograms[0].about;
    for (const HeadValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        for (const char* option : {"--student", "--group", "--variant"}) {
            const std::string joined = std::string(option) + "=" + c.text;
            const tvlab::CommandLine english =
                tvlab::parseCommandLine(videoamp, {"--report", "r.html", joined}, HelpLanguage::English);
            const tvlab::CommandLine russian =
                tvlab::parseCommandLine(videoamp, {option, c.text}, HelpLanguage::Russian);
            if (!c.english) {
                ASSERT_FALSE(english.answer.has_value()) << english.answer->err;
                ASSERT_FALSE(russian.answer.has_value());
                const tvlab::ProgramOptions& o = english.options;
                EXPECT_EQ(std::string_view(option) == "--student" ? o.student
                          : std::string_view(option) == "--group" ? o.group
                                                                  : o.variant,
                          c.text);
                EXPECT_EQ(o.reportFile, "r.html");
                continue;
            }
            ASSERT_TRUE(english.answer.has_value());
            EXPECT_EQ(static_cast<int>(english.answer->status), 2);
            EXPECT_EQ(english.answer->err,
                      "videoamp: '" + std::string(option) + "' " + *c.english + "; usage: videoamp" + kEnglishSynopsis);
            ASSERT_TRUE(russian.answer.has_value());
            EXPECT_EQ(russian.answer->err, "videoamp: «" + std::string(option) + "» " + *c.russian +
                                               "; использование: videoamp" + kRussianSynopsis);
        }
    }
    // Each at most once, and never empty.
    for (const std::vector<std::string_view>& twice : {std::vector<std::string_view>{"--group", "a", "--group=b"}}) {
        const auto answer = tvlab::answerCommandLine(videoamp, twice, HelpLanguage::English);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->err, "videoamp: unexpected argument '--group=b'; usage: videoamp" + kEnglishSynopsis);
    }
    for (const std::vector<std::string_view>& empty :
         {std::vector<std::string_view>{"--variant="}, {"--variant", ""}, {"--report", "r", "--variant"}}) {
        const auto answer = tvlab::answerCommandLine(videoamp, empty, HelpLanguage::English);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->err, "videoamp: '--variant' needs a value; usage: videoamp" + kEnglishSynopsis);
    }
}

struct CheckCase {
    std::vector<std::string_view> arguments;
    std::vector<std::string> reports;  // none: refused
    std::string assignment = {};
    bool csv = false;
};

TEST(CommandLine, CheckTakesItsOptionsThenEveryArgumentAfterThemAsAReport) {
    const CheckCase cases[] = {
        {{"--check", "a.html"}, {"a.html"}},
        {{"--check", "a.html", "отчёты/b.html"}, {"a.html", "отчёты/b.html"}},
        {{"--check=a.html", "b.html"}, {"a.html", "b.html"}},
        {{"--check", "--help", "--student"}, {"--help", "--student"}},
        {{"--check", "--assignment", "v3.toml", "a.html"}, {"a.html"}, "v3.toml"},
        {{"--check", "--csv", "--assignment=v3.toml", "a.html", "b.html"}, {"a.html", "b.html"}, "v3.toml", true},
        {{"--check", "--assignment", "--csv", "a.html"}, {"a.html"}, "--csv"},
        // After the first report, and after --, an option is a report's name.
        {{"--check", "a.html", "--csv"}, {"a.html", "--csv"}},
        {{"--check", "--", "--csv"}, {"--csv"}},
        {{"--check", "--csv", "--", "--assignment", "x"}, {"--assignment", "x"}, "", true},
        // --check=REPORT takes no options: what follows it is reports.
        {{"--check=a.html", "--csv"}, {"a.html", "--csv"}},
        {{"--check"}, {}},
        {{"--check="}, {}},
        {{"--check", "--csv"}, {}},
        {{"--check", "--assignment", "v3.toml"}, {}, "v3.toml"},
    };
    const tvlab::ProgramInfo& secamcoder = *tvlab::kSuitePrograms[2].about;
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : c.arguments[0]);
        const tvlab::CommandLine read = tvlab::parseCommandLine(secamcoder, c.arguments, HelpLanguage::English);
        if (c.reports.empty()) {
            ASSERT_TRUE(read.answer.has_value());
            EXPECT_EQ(read.answer->err,
                      "secamcoder: '--check' needs the names of reports; usage: secamcoder" + kEnglishSynopsis);
            continue;
        }
        ASSERT_FALSE(read.answer.has_value());
        EXPECT_EQ(read.options.checkFiles, c.reports);
        EXPECT_EQ(read.options.checkAssignment, c.assignment);
        EXPECT_EQ(read.options.checkCsv, c.csv);
    }
    // An option of the check given twice, or --assignment without its file.
    const std::pair<std::vector<std::string_view>, std::string> refused[] = {
        {{"--check", "--csv", "--csv", "a.html"}, "unexpected argument '--csv'"},
        {{"--check", "--assignment", "a.toml", "--assignment=b.toml", "a.html"},
         "unexpected argument '--assignment=b.toml'"},
        {{"--check", "--assignment"}, "'--assignment' needs the name of a file"},
        {{"--check", "--assignment=", "a.html"}, "'--assignment' needs the name of a file"},
    };
    for (const auto& [arguments, error] : refused) {
        const auto answer = tvlab::answerCommandLine(secamcoder, arguments, HelpLanguage::English);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->err, "secamcoder: " + error + "; usage: secamcoder" + kEnglishSynopsis);
        EXPECT_EQ(answer->status, tvlab::ExitStatus::Refused);
    }
    // A check is a run of its own: after the options of a session it is refused.
    const auto mixed =
        tvlab::answerCommandLine(secamcoder, {"--report", "r.html", "--check", "a.html"}, HelpLanguage::English);
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(mixed->err, "secamcoder: unexpected argument '--check'; usage: secamcoder" + kEnglishSynopsis);
}

// A text converted by iconv, whole.
std::string converted(std::string text, const char* from, const char* to) {
    const iconv_t convert = iconv_open(to, from);
    EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
    std::string out(text.size() * 4, '\0');
    char* in = text.data();
    char* o = out.data();
    size_t inLeft = text.size(), outLeft = out.size();
    EXPECT_NE(iconv(convert, &in, &inLeft, &o, &outLeft), static_cast<size_t>(-1)) << text;
    iconv_close(convert);
    out.resize(out.size() - outLeft);
    return out;
}

// Under a KOI8-R locale the help and a refusal come in KOI8-R, as the terminal display's texts do:
// the Russian help, each character in that set; a guillemet, which KOI8-R lacks, spelt "<<"; the
// bytes of an argument typed in KOI8-R as they were typed.
TEST(CommandLine, TheHelpAndARefusalAreInTheCharacterSetOfTheLocale) {
    const tvlab::testing::Koi8rLocale locale;
    if (!locale.made()) GTEST_SKIP() << "localedef cannot make the KOI8-R locale here (Debian package locales)";
    const tvlab::ProgramInfo& videoamp = *tvlab::kSuitePrograms[0].about;
    auto run = [&](std::string argument) {
        return tvlab::testing::runPiped(
            [&] {
                char* argv[] = {const_cast<char*>("videoamp"), argument.data(), nullptr};
                return tvlab::runProgram(videoamp, 2, argv, [](tvlab::Screen&) {});
            },
            "",
            [&] {
                for (const auto& [name, value] : locale.environment())
                    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
            });
    };
    const auto help = run("--help");
    EXPECT_EQ(help.ending, tvlab::testing::exited(0));
    EXPECT_TRUE(help.out.starts_with("\xE9\xD3\xD0\xCF\xCC\xD8\xDA\xCF\xD7\xC1\xCE\xC9\xC5: videoamp"))
        << "\"Использование\" in KOI8-R";
    EXPECT_EQ(converted(help.out, "KOI8-R", "UTF-8"),
              tvlab::answerCommandLine(videoamp, {"--help"}, HelpLanguage::Russian)->out);
    const auto refused = run("--\xCF\xCB\xCE\xCF");  // "--окно" typed in KOI8-R
    EXPECT_EQ(refused.ending, tvlab::testing::exited(2));
    EXPECT_EQ(refused.err, converted("videoamp: недопустимый аргумент ", "UTF-8", "KOI8-R") + "<<--\xCF\xCB\xCE\xCF>>" +
                               converted("; использование: videoamp" + kRussianSynopsis, "UTF-8", "KOI8-R"));
    // So is the refusal of an assignment, the file named as it was typed.
    std::string file = std::filesystem::temp_directory_path().string() + "/tvlab-\xDA\xC1\xC4\xC1\xCE\xC9\xC5-" +
                       std::to_string(::getpid()) + ".toml";  // "задание" in KOI8-R
    {
        std::ofstream(file)
            << "program = \"videoamp\"\ntitle = \"T\"\nvariant = \"1\"\n[[goal]]\nresult = \"Kx\"\nat_most = 1\n";
    }
    const auto assignment = tvlab::testing::runPiped(
        [&] {
            char* argv[] = {const_cast<char*>("videoamp"), const_cast<char*>("--assignment"), file.data(), nullptr};
            return tvlab::runProgram(videoamp, 3, argv, [](tvlab::Screen&) {});
        },
        "",
        [&] {
            for (const auto& [variable, value] : locale.environment())
                value ? setenv(variable.c_str(), value->c_str(), 1) : unsetenv(variable.c_str());
            setenv("TVLAB_DISPLAY", "stream", 1);
        });
    std::remove(file.c_str());
    EXPECT_EQ(assignment.ending, tvlab::testing::exited(2));
    EXPECT_EQ(assignment.err, file + converted(":5:10: нет результата Kx у программы videoamp\n", "UTF-8", "KOI8-R"));
    // A name typed in KOI8-R is the same name in the report's UTF-8.
    const auto name = tvlab::testing::runPiped(
        [] {
            std::string utf8;
            if (tvlab::headValueProblem("\xE9\xD7\xC1\xCE\xCF\xD7\xC1", HelpLanguage::Russian, utf8)) return 1;
            std::fputs(utf8.c_str(), stdout);
            return std::fflush(stdout);
        },
        "",
        [&] {
            for (const auto& [variable, value] : locale.environment())
                value ? setenv(variable.c_str(), value->c_str(), 1) : unsetenv(variable.c_str());
        });
    EXPECT_EQ(name.ending, tvlab::testing::exited(0));
    EXPECT_EQ(name.out, "Иванова");
}

}  // namespace
