// The command line of the programs: --help, --version and the usage error. Internal to services/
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

// The answer to the arguments after the program's name: nothing when there are none (the program
// starts); --help or --version alone print to standard output (Normal); anything else is a
// one-line usage on standard error (Refused).
std::optional<CommandLineAnswer> answerCommandLine(const ProgramInfo& program,
                                                   const std::vector<std::string_view>& arguments,
                                                   HelpLanguage language);

// The suite's version, set once in the build.
std::string_view suiteVersion();

}  // namespace tvlab
