// The harness of the built programs: the window, the terminal and the stream, snapshots, the
// report, the files of a session's keys (the key file replayed first, the record), the teacher's
// assignment, the signals that end a run, and the exit statuses.
#include "services/program/program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/core/ending_signal.h"
#include "services/core/key_log.h"
#include "services/files/output_file.h"
#include "services/program/assignment_run.h"
#include "services/program/check.h"
#include "services/program/session_files.h"
#include "services/program/signals.h"
#include "services/program/standard_descriptors.h"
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

// How the dialogue ended, as the harness finishes the run.
struct RunEnd {
    ExitStatus status = ExitStatus::Normal;
    std::string failure;  // what ended the program with StreamFailed
    int signal = 0;       // the signal that ended it, 0 for none
};

// When the session began, for the report's head: what the key file it continues keeps beside it
// (sessionBegan), else the time of its first key in this run, which is kept beside a record that
// starts with it; before any key, when the run began. The clock is read for the head only.
struct SessionStart : ScreenObserver {
    std::string began;       // known from the key file, or the first key's
    std::string runBegan;    // when this run began
    bool continues = false;  // the session began before this run (--keys): only its file can tell when
    KeyRecord* record = nullptr;
    void key(int, bool) override {
        if (!began.empty() || continues) return;
        began = reportTimeNow();
        if (record) record->began(began);
    }
    std::string time() const { return !began.empty() || continues ? began : runBegan; }
};

// The files a run writes beside its display and the keys it replays first, made ready before
// anything is shown, and what it needs to finish them.
struct RunFiles {
    std::optional<SnapshotWriter> snapshots;
    // The report of the session: for --report, and for the outcome of an assignment.
    std::optional<SessionReport> report;
    std::string reportName;                 // --report as given, for what is said
    std::unique_ptr<WholeFile> reportFile;  // where the report goes, opened at start; null without --report
    std::optional<Assignment> assignment;   // --assignment
    std::optional<AssignmentOutcome> outcome;  // the assignment's, once the session is over
    // The display's device where the assignment has screens of its own (the window, the terminal):
    // the harness's screen shows them, and the session's screen borrows the device in between.
    std::unique_ptr<DisplayInTurn> ownScreens;
    std::unique_ptr<KeyRecord> record;      // --record: the keys typed, kept as they are typed
    std::vector<std::uint8_t> keys;         // --keys: the keys typed first
    SessionStart start;                     // when the session began, for the report
};

// Runs a part of the run, noting in `end` what ended it there: a failed stream or a lost desktop, a
// signal.
void noteTheEnd(RunEnd& end, const std::function<void()>& part) {
    try {
        part();
    } catch (const StreamFailed& failed) {
        end.status = ExitStatus::StreamFailed;
        end.failure = failed.what;
    } catch (const DisplayLost& lost) {
        end.status = ExitStatus::StreamFailed;
        end.failure = lost.what;
    } catch (const Interrupted& interrupted) {
        end.signal = interrupted.signal;
    }
}

RunEnd runOn(OpenedDisplay display, RunFiles& files, Language language, const std::function<void(Screen&)>& dialogue) {
    RunEnd end;
    bool returned = false;  // the dialogue came to its end
    {
        Screen screen(std::move(display.device), language);
        if (display.observer) screen.observe(*display.observer);
        if (files.snapshots) screen.observe(*files.snapshots);
        if (files.report) screen.observe(*files.report);
        screen.observe(files.start);
        // The assignment comes before the dialogue, on a screen of its own or on standard error:
        // none of the session's, whose keys, frames and text begin after it.
        const std::function<void(Screen&)> run = !files.assignment ? dialogue : [&](Screen& s) {
            const std::vector<std::string> lines = assignmentLines(*files.assignment, language);
            if (files.ownScreens) showAssignmentScreens(files.ownScreens->own(), lines);
            else sayOnStandardError(lines);
            dialogue(s);
            returned = true;
        };
        noteTheEnd(end, [&] { end.status = runDialogue(screen, run); });
    }  // the display is given back here (the terminal restored, the window closed), but for the
       // assignment's screens of their own, which give it back once they are done
    if (files.assignment) {
        files.outcome = evaluate(*files.assignment, *files.report);
        // After a dialogue that came to its end, the goals on a screen of their own, before the
        // display closes; standard error says them in any case (finish).
        if (files.ownScreens && returned && end.status == ExitStatus::Normal && end.signal == 0) {
            noteTheEnd(end, [&] {
                try {
                    showAssignmentScreens(files.ownScreens->own(),
                                          outcomeLines(*files.assignment, *files.outcome, language));
                } catch (const WindowClosed&) {
                } catch (const InputEnded&) {
                }
            });
        }
        files.ownScreens.reset();
    }
    if (end.status != ExitStatus::StreamFailed && end.signal == 0) noteTheEnd(end, flushStandardOutput);
    return end;
}

// The one place where a run ends, however it ended (a signal included): what is left to say, the
// files finished (the report), then the status, or the signal's own end.
ExitStatus finish(const ProgramInfo& program, RunEnd end, const RunFiles& files, Language language,
                  const ProgramOptions& options) {
    const std::string_view name = program.name;
    if (end.signal == 0) end.signal = endingSignal();  // one that came after the last device call
    if (end.signal == 0 && end.status == ExitStatus::InputEnded)
        tell(name, "standard input ended while the program was waiting for input");
    if (!end.failure.empty()) tell(name, end.failure);
    auto failed = [&end] {
        if (end.status == ExitStatus::Normal || end.status == ExitStatus::InputEnded)
            end.status = ExitStatus::StreamFailed;
    };
    if (files.snapshots && !files.snapshots->failure().empty()) {
        tell(name, files.snapshots->failure());
        failed();
    }
    if (files.record && !files.record->failure().empty()) {
        tell(name, files.record->failure());
        failed();
    }
    if (files.reportFile) {
        // What the session wrote goes out first, where the report follows it on the same output.
        std::fflush(stdout);
        const ReportHead head{std::string(name),  std::string(suiteVersion()),
                              files.start.time(), reportTimeNow(),
                              language,           std::string(program.title(language)),
                              options.student,    options.group,
                              options.variant,    files.assignment ? &*files.assignment : nullptr};
        const std::string reason = files.reportFile->write(reportHtml(*files.report, head), true);
        if (!reason.empty()) {
            tell(name, "report " + files.reportName + " could not be written: " + reason);
            failed();
        }
    }
    // The goals of the assignment, met or not, however the run ended.
    if (files.outcome) sayOnStandardError(outcomeLines(*files.assignment, *files.outcome, language));
    if (end.signal == 0) end.signal = endingSignal();  // one that came while the files were finished
    if (end.signal != 0) {
        std::fflush(nullptr);
        endAsSignalled(end.signal);
    }
    return end.status;
}

// Standard input is a terminal and standard output is not (videoamp > session.txt): the stream
// display that serves then shows the student nothing but the echo of what is typed.
void tellWhereTheQuestionsGo(std::string_view name, const OpenedDisplay& display, const char* requested) {
    if (display.name != "stream" || (requested && std::string_view(requested) == "stream")) return;
    if (!::isatty(0) || ::isatty(1)) return;
    tell(name, "the questions go to standard output, which is not a terminal: the terminal shows only what is typed");
}

std::string keysFromStandardInput(std::string_view display) {
    return "--keys -: the " + std::string(display) + " display takes its keys from standard input";
}

// The files of a run made ready, or the one line that refuses the run.
struct PreparedRun {
    std::unique_ptr<RunFiles> files;  // null when the run is refused
    std::string refusal;
};

// Refuse or prepare: the snapshot folder, the report's file, the record and the key file, each
// checked (and the record opened, the keys read) before anything is shown. `display` is the one
// chosen, which tells whether `--keys -` can be read; `assignment` the one read already.
PreparedRun prepareRun(const ProgramOptions& options, const Display& display, std::optional<Assignment> assignment) {
    auto files = std::make_unique<RunFiles>();
    files->assignment = std::move(assignment);
    auto refuse = [&files](std::string what) {
        if (files->record) files->record->discard();
        return PreparedRun{nullptr, std::move(what)};
    };
    const char* dir = std::getenv("TVLAB_SNAPSHOTS");
    if (dir && *dir) {
        std::string problem = snapshotFolderProblem(dir);
        if (problem.empty()) problem = pngEncoderProblem();
        if (!problem.empty()) return refuse("TVLAB_SNAPSHOTS=" + std::string(dir) + " cannot be used: " + problem);
        files->snapshots.emplace(dir);
    }
    if (const std::string& report = options.reportFile; !report.empty()) {
        // The report replaces a regular file at the end: never the file that holds the session's keys.
        const OutputName replaced = followOutputName(report);
        if (replaced.kind == OutputName::Kind::New || replaced.kind == OutputName::Kind::Regular)
            for (const std::string& keys : {options.keysFile, options.recordFile})
                if (!keys.empty() && keys != "-" && sameFile(replaced.path, followOutputName(keys).path))
                    return refuse("report " + report +
                                  " is the file of the session's keys too: the report would replace them");
        std::string problem = pngEncoderProblem();
        if (!problem.empty()) return refuse("report " + report + " cannot be written: " + problem);
        files->reportFile = WholeFile::open(report, true, problem);
        if (!files->reportFile) return refuse("report " + report + " cannot be written: " + problem);
        files->reportName = report;
        files->report.emplace([](const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette) {
            return pngOf(plane, palette);
        });
    } else if (files->assignment) {
        // Only the results and the figures serve the outcome: the frames need no pictures.
        files->report.emplace([](const std::uint8_t*, const std::array<std::uint32_t, 16>&) { return std::string(); });
    }
    // The record is opened before the key file is read: the two may be one file, which the record
    // creates when the session is new.
    if (!options.recordFile.empty()) {
        std::string problem;
        files->record = KeyRecord::open(options.recordFile, options.keysFile, problem);
        if (!files->record) return refuse("--record " + options.recordFile + " " + problem);
    }
    if (options.keysFile == "-" && display.keysFromStandardInput) return refuse(keysFromStandardInput(display.name));
    if (!options.keysFile.empty()) {
        KeyFile keyFile = readKeyFile(options.keysFile);
        if (!keyFile.problem.empty()) return refuse("--keys " + options.keysFile + " " + keyFile.problem);
        files->keys = std::move(keyFile.keys);
        files->start.continues = !files->keys.empty();
        files->start.began = sessionBegan(options.keysFile);
    }
    files->start.record = files->record.get();
    return {std::move(files), {}};
}

// Opens the chosen display, or the next one that opens, says the notices of the choice, and puts
// the session's keys in front of it when a key file or a record asks for them: the log's keys
// first, then the display's, each typed one recorded. Nothing, the refusal said, when `--keys -`
// finds that the display that opened reads standard input after all.
std::optional<OpenedDisplay> openDisplayOfRun(std::span<const Display> displays, size_t chosen, std::string_view name,
                                              const char* requested, const std::string& notices,
                                              const ProgramOptions& options, RunFiles& files, Language language) {
    std::string said = notices;
    OpenedDisplay display = openChosenDisplay(displays, chosen, name, said);
    // The terminal display draws over standard error: what was said before it opened is said
    // once the terminal is given back, however the program ends.
    if (display.name == "terminal") sayWhenTheTerminalIsRestored(said);
    else std::fputs(said.c_str(), stderr);
    if (options.keysFile == "-") {
        // A display that could not open handed over to one that reads standard input, which held
        // the key file.
        for (const Display& d : displays)
            if (d.name == display.name && d.keysFromStandardInput) {
                display.device.reset();
                if (files.record) files.record->discard();
                tell(name, keysFromStandardInput(d.name));
                return std::nullopt;
            }
    }
    tellWhereTheQuestionsGo(name, display, requested);
    // A display that shows the screen shows the assignment's screens too, on its own device.
    if (files.assignment && display.device->shows()) {
        files.ownScreens = std::make_unique<DisplayInTurn>(std::move(display.device), language);
        display.device = files.ownScreens->lend();
    }
    if (!options.keysFile.empty() || files.record) {
        KeyRecord* record = files.record.get();
        display.device = std::make_unique<KeyLogDevice>(std::move(display.device), std::move(files.keys),
                                                        [record](const KeyLogDevice::Key& key) {
                                                            if (record && !key.replayed) record->append(key.code);
                                                        });
    }
    return display;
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

ExitStatus runProgramOn(std::span<const Display> displays, const ProgramInfo& program,
                        const std::function<void(Screen&)>& dialogue, Language language,
                        const ProgramOptions& options) {
    const std::string_view name = program.name;
    const char* requested = std::getenv("TVLAB_DISPLAY");
    std::string notices;
    const size_t chosen = chooseDisplay(displays, requested ? requested : "", notices);
    // The assignment is read first: a file that is no assignment of the program stops the run
    // before anything is made or shown.
    std::optional<Assignment> assignment;
    if (!options.assignmentFile.empty()) {
        AssignmentFile file = readAssignmentFile(options.assignmentFile, program, language);
        if (!file.assignment) {
            if (file.unreadable) tell(name, file.refusal);
            else sayOnStandardError({file.refusal});
            return ExitStatus::Refused;
        }
        assignment = std::move(file.assignment);
    }
    PreparedRun prepared = prepareRun(options, displays[chosen], std::move(assignment));
    if (!prepared.files) {
        tell(name, prepared.refusal);
        return ExitStatus::Refused;
    }
    RunFiles& files = *prepared.files;
    files.start.runBegan = reportTimeNow();
    // Caught until the run is finished: a second signal while the files are written ends the
    // program at once, without leaving a temporary file behind.
    const CaughtSignals signals;
    std::optional<OpenedDisplay> display =
        openDisplayOfRun(displays, chosen, name, requested, notices, options, files, language);
    if (!display) return ExitStatus::Refused;
    RunEnd end = runOn(std::move(*display), files, language, dialogue);
    return finish(program, std::move(end), files, language, options);
}

ExitStatus runProgramWith(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue,
                          const ProgramOptions& options) {
    const std::string_view name = program.name;
    // A language that is not one of the programs' stops the program before anything is shown.
    const std::optional<Language> language = languageOfRun(name);
    if (!language) return ExitStatus::Refused;
    if (!options.checkFiles.empty())
        return checkReports(program, dialogue, {options.checkFiles, options.checkAssignment, options.checkCsv},
                            *language);
    // The built programs keep their waits and pictures to the machine's steady clock.
    Clock& clock = steadyClock();
    const Display displays[] = {windowDisplay(clock), terminalDisplay(*language, clock), stdioStreamDisplay()};
    return runProgramOn(displays, program, dialogue, *language, options);
}

int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue) {
    openClosedStandardDescriptors();
    return static_cast<int>(runProgramWith(ProgramInfo::named(name), dialogue, {}));
}

}  // namespace tvlab
