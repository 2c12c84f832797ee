// The harness of the browser build: a program runs on its page, which is its only display; there
// is no command line, no standard input and no snapshot folder (the page saves frames itself, and
// the report through the program).
#include "services/browser/browser_check.h"
#include "services/browser/browser_device.h"
#include "services/screen.h"

namespace tvlab {

int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue) {
    return static_cast<int>(runOnPage(ProgramInfo::named(name), dialogue));
}

int runProgram(const ProgramInfo& program, int, char**, const std::function<void(Screen&)>& dialogue) {
    // An instance that the page started to check reports runs no session.
    if (pageChecksReports()) {
        rememberForChecks(program, dialogue);
        return 0;
    }
    return static_cast<int>(runOnPage(program, dialogue));
}

}  // namespace tvlab
