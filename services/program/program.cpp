// The harness of the built programs: the window, the terminal and the stream, snapshots, and the
// exit statuses.
#include "services/program/program.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "services/snapshot/snapshot.h"
#include "services/stream/stream_device.h"
#include "services/terminal/terminal_device.h"
#include "services/window/window_device.h"

namespace tvlab {

namespace {

void tell(std::string_view program, std::string_view what) {
    std::fprintf(stderr, "%.*s: %.*s\n", int(program.size()), program.data(), int(what.size()), what.data());
}

}  // namespace

std::optional<Language> languageOfRun(std::string_view name) {
    const char* requested = std::getenv("TVLAB_LANG");
    if (!requested || !*requested) return Language::Russian;
    const std::optional<Language> language = languageNamed(requested);
    if (!language) {
        tell(name, "TVLAB_LANG=" + std::string(requested) +
                       " is not a language of the programs: ru (Russian, the default) or en (English)");
    }
    return language;
}

ExitStatus runProgramOn(std::span<const Display> displays, std::string_view name,
                        const std::function<void(Screen&)>& dialogue, Language language) {
    // A snapshot folder that cannot be used stops the program before anything is shown.
    const char* dir = std::getenv("TVLAB_SNAPSHOTS");
    std::optional<SnapshotWriter> snapshots;
    if (dir && *dir) {
        const std::string problem = snapshotFolderProblem(dir);
        if (!problem.empty()) {
            tell(name, "TVLAB_SNAPSHOTS=" + std::string(dir) + " cannot be used: " + problem);
            return ExitStatus::Refused;
        }
        snapshots.emplace(dir);
    }
    const char* requested = std::getenv("TVLAB_DISPLAY");
    std::string notices;
    OpenedDisplay display = openDisplay(displays, requested ? requested : "", name, notices);
    // The terminal display draws over standard error: what was said before it opened is said
    // once the terminal is given back, also after Ctrl-C.
    if (display.name == "terminal") sayWhenTheTerminalIsRestored(notices);
    else std::fputs(notices.c_str(), stderr);
    ExitStatus status;
    std::string failure;  // what ended the program with StreamFailed
    {
        Screen screen(std::move(display.device), language);
        if (display.observer) screen.observe(*display.observer);
        if (snapshots) screen.observe(*snapshots);
        try {
            status = runDialogue(screen, dialogue);
        } catch (const StreamFailed& failed) {
            status = ExitStatus::StreamFailed;
            failure = failed.what;
        }
    }
    if (status != ExitStatus::StreamFailed) {
        try {
            flushStandardOutput();
        } catch (const StreamFailed& failed) {
            status = ExitStatus::StreamFailed;
            failure = failed.what;
        }
    }
    if (status == ExitStatus::InputEnded) tell(name, "standard input ended while the program was waiting for input");
    if (!failure.empty()) tell(name, failure);
    if (snapshots && !snapshots->failure().empty()) {
        tell(name, snapshots->failure());
        if (status == ExitStatus::Normal || status == ExitStatus::InputEnded) status = ExitStatus::StreamFailed;
    }
    return status;
}

int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue) {
    // A language that is not one of the programs' stops the program before anything is shown.
    const std::optional<Language> language = languageOfRun(name);
    if (!language) return static_cast<int>(ExitStatus::Refused);
    const Display displays[] = {windowDisplay(), terminalDisplay(*language), stdioStreamDisplay()};
    return static_cast<int>(runProgramOn(displays, name, dialogue, *language));
}

}  // namespace tvlab
