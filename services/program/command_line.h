// The command line of the programs: --report, --help, --version and the usage error. Internal to services/
// and its tests; a program's main() reaches it through runProgram(about, argc, argv, dialogue).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/screen.h"

namespace tvlab {

enum class HelpLanguage { English, Russian };

// The language of the help for the locale variables as the C library ranks them: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides; Russian when it starts with "ru".
// Null stands for a variable that is not set.
HelpLanguage helpLanguage(const char* lcAll, const char* lcMessages, const char* lang);
// The same for the environment of this process.
HelpLanguage helpLanguageOfEnvironment();

// What the program answers instead of starting: the exit status and the texts for standard output
// and standard error.
struct CommandLineAnswer {
    ExitStatus status = ExitStatus::Normal;
    std::string out;
    std::string err;
};

// The longest name, group or variant the report's head takes, in characters.
inline constexpr size_t kHeadValueLength = 80;

// What the command line asks of a run that starts; a file or value that is not given is the empty
// string.
struct ProgramOptions {
    std::string keysFile;    // --keys FILE: the keys of FILE are typed first; "-" is standard input
    std::string recordFile;  // --record FILE: every key typed is appended to FILE as it is typed
    std::string reportFile;  // --report FILE: the report of the session is written there at the end
    // --assignment FILE: the teacher's assignment the session is made on, shown before it, its goals
    // said after it and evaluated in the report.
    std::string assignmentFile = {};
    // Who made the session, for the report's head only (UTF-8, one line each): --student NAME,
    // --group GROUP, --variant TEXT.
    std::string student = {}, group = {}, variant = {};
    // --check REPORT...: the reports to check by replaying their keys, instead of a session; with
    // --assignment FILE the assignment they are checked against, with --csv a table of them.
    std::vector<std::string> checkFiles = {};
    std::string checkAssignment = {};
    bool checkCsv = false;
};

// Why `text` (an argument, in the locale's character set) cannot be a value of the report's head,
// in the help's language, or nothing; `utf8` gets it in UTF-8. One line of at most
// kHeadValueLength characters without control characters.
std::optional<std::string> headValueProblem(std::string_view text, HelpLanguage language, std::string& utf8);

// The command line read: the answer the program gives instead of starting, or the options it
// starts with.
struct CommandLine {
    std::optional<CommandLineAnswer> answer;
    ProgramOptions options;
};

// Reads the arguments after the program's name: none, or the files of the session (`--keys FILE`,
// `--record FILE`, `--report FILE`, `--assignment FILE`) and the values of the report's head
// (`--student NAME`, `--group GROUP`, `--variant TEXT`), each at most once, also `--keys=FILE` ...,
// start the program; `--check [--assignment FILE] [--csv] [--] REPORT...` (every argument after
// those a report) checks reports; --help or --version alone print to standard output (Normal);
// anything else is a one-line usage on standard error (Refused).
CommandLine parseCommandLine(const ProgramInfo& program, const std::vector<std::string_view>& arguments,
                             HelpLanguage language);
// Only the answer of parseCommandLine: nothing when the program starts.
std::optional<CommandLineAnswer> answerCommandLine(const ProgramInfo& program,
                                                   const std::vector<std::string_view>& arguments,
                                                   HelpLanguage language);

// A text of the program (UTF-8) in the character set of the locale, which the terminal display
// writes in too: a character the set lacks as its nearest spelling ("<<" for a guillemet) or '?'.
// A byte that is no UTF-8 (an argument typed in the locale's own set) stays as it is.
std::string inCharsetOfLocale(std::string_view text);

// The suite's version, set once in the build.
std::string_view suiteVersion();

}  // namespace tvlab
