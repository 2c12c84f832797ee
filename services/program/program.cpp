// The harness of the built programs: the window, the terminal and the stream, snapshots, the
// report, and the exit statuses.
#include "services/program/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "services/program/report_file.h"
#include "services/report/session_report.h"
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
                        const std::function<void(Screen&)>& dialogue, Language language,
                        const ProgramOptions& options) {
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
    // So does a report file that cannot be written.
    const std::string& reportFile = options.reportFile;
    std::optional<SessionReport> report;
    if (!reportFile.empty()) {
        const std::string problem = reportFileProblem(reportFile);
        if (!problem.empty()) {
            tell(name, "report " + reportFile + " cannot be written: " + problem);
            return ExitStatus::Refused;
        }
        report.emplace([](const std::uint8_t* plane) { return pngOf(plane); });
    }
    const std::string started = reportTimeNow();
    const char* requested = std::getenv("TVLAB_DISPLAY");
    std::string notices;
    OpenedDisplay display = openDisplay(displays, requested ? requested : "", name, notices);
    // The terminal display draws over standard error: what was said before it opened is said
    // once the terminal is given back, also after Ctrl-C.
    if (display.name == "terminal") sayWhenTheTerminalIsRestored(notices);
    else std::fputs(notices.c_str(), stderr);
    ExitStatus status;
    std::string failure;  // what ended the program with StreamFailed
    int interruptedBy = 0;  // the terminating signal that ended the run
    {
        Screen screen(std::move(display.device), language);
        if (display.observer) screen.observe(*display.observer);
        if (snapshots) screen.observe(*snapshots);
        if (report) screen.observe(*report);
        try {
            status = runDialogue(screen, dialogue);
        } catch (const StreamFailed& failed) {
            status = ExitStatus::StreamFailed;
            failure = failed.what;
        } catch (const Interrupted& interrupted) {
            interruptedBy = interrupted.signal;
            status = ExitStatus::Normal;  // the program ends by the signal, not by a status
        }
    }
    if (status != ExitStatus::StreamFailed && !interruptedBy) {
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
    // The report, however the session ended.
    if (report) {
        const ReportHead head{std::string(name), std::string(suiteVersion()), started, reportTimeNow(), language};
        const std::string reason = writeReportFile(reportFile, reportHtml(*report, head));
        if (!reason.empty()) {
            tell(name, "report " + reportFile + " could not be written: " + reason);
            if (status == ExitStatus::Normal || status == ExitStatus::InputEnded) status = ExitStatus::StreamFailed;
        }
    }
    if (interruptedBy) {
        std::fflush(nullptr);
        std::signal(interruptedBy, SIG_DFL);
        std::raise(interruptedBy);
    }
    return status;
}

ExitStatus runProgramWith(std::string_view name, const std::function<void(Screen&)>& dialogue,
                          const ProgramOptions& options) {
    // A language that is not one of the programs' stops the program before anything is shown.
    const std::optional<Language> language = languageOfRun(name);
    if (!language) return ExitStatus::Refused;
    const Display displays[] = {windowDisplay(), terminalDisplay(*language), stdioStreamDisplay()};
    return runProgramOn(displays, name, dialogue, *language, options);
}

int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue) {
    return static_cast<int>(runProgramWith(name, dialogue, {}));
}

}  // namespace tvlab
