// The choice of display at start and the harness around a run: which display a run gets for
// TVLAB_DISPLAY and for what suits the machine, how a display that cannot open hands over to the
// next, and what the harness adds (the display's transcript, snapshot files, exit statuses).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "services/core/display.h"
#include "services/core/key_log.h"
#include "services/program/assignment_run.h"
#include "services/program/program.h"
#include "services/report/assignment.h"
#include "services/stream/stream_device.h"
#include "services/terminal/terminal_device.h"
#include "services/window/window_device.h"
#include "tests/support/stage_assignment.h"

namespace tvlab {
namespace {

// A display that suits the machine or not and opens or not; when it opens, its device is a stream
// on `keys` whose transcript goes to `transcript`, and `opened` records its name.
struct FakeDisplay {
    // The two flags are independent, and a lone {true}, as the harness tests write it, means a
    // display that suits the machine and also opens, since opens keeps its default.
    bool suits = false;
    bool opens = true;
};

// The displays made here hold a pointer to this object and write into it when they open and print.
// It must therefore stay in place and outlive both the list and the opened device. An empty opened
// after a run means that no display was opened at all.
struct Fakes {
    std::string opened;
    std::string transcript;
    // The bytes are looked up at each key read, not copied when the displays are made. The three
    // displays share the string, but each opening reads it from the start.
    std::string keys;

    // The order of the list matters: the expectations rely on window, then terminal, then stream,
    // both for the automatic choice and for the display that takes over when one cannot open.
    std::vector<Display> displays(FakeDisplay window, FakeDisplay terminal, FakeDisplay stream) {
        std::vector<Display> list;
        // The braced list needs one element type. Tuple deduction decays the literals to const
        // char*, so names of different lengths still give three tuples of the same type.
        for (auto [name, fake, whyNot] : {std::tuple{"window", window, "no window here"},
                                          std::tuple{"terminal", terminal, "no terminal here"},
                                          std::tuple{"stream", stream, "no stream here"}}) {
            // True for the terminal and the stream. This flag is what the --keys - cases below
            // depend on: those two displays are refused because standard input already holds their
            // keys, while the window may take its key file from there.
            const bool keysFromStandardInput = std::string_view(name) != "window";
            // Init-captures: clang before 16 cannot capture a structured binding by name.
            list.push_back({name, [fake = fake] { return fake.suits; },
                            [this, name = name, fake = fake, whyNot = whyNot](std::string_view) {
                                // A failed opening leaves opened untouched, so the name found
                                // there is that of the display that did open. The reason given
                                // here is the middle part of the notice, as in "test: no window
                                // here; using the terminal display".
                                if (!fake.opens) return cannotOpen(whyNot);
                                opened = name;
                                // The key reader below captures this position by value and
                                // advances its own copy, which is why that lambda is mutable.
                                size_t pos = 0;
                                auto device = std::make_unique<StreamDevice>(
                                    [this, pos]() mutable {
                                        // The cast keeps bytes above 127 from turning negative
                                        // where char is signed. Without it the byte 0xFF would
                                        // read as -1, which stands for the end of the input.
                                        return pos < keys.size() ? static_cast<unsigned char>(keys[pos++]) : -1;
                                    },
                                    [this](std::string_view s) { transcript += s; });
                                // The pointer is taken before the call because the order in which
                                // arguments are evaluated is not fixed: device.get() written
                                // beside std::move(device) could run on an emptied pointer. The
                                // observer owns nothing and is valid only as long as the device.
                                ScreenObserver* observer = device.get();
                                return openedWith(std::move(device), observer);
                            },
                            keysFromStandardInput});
        }
        return list;
    }
};

// Sets an environment variable for the life of the object (unset when value is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into old_ before setenv or unsetenv runs, since the pointer
        // getenv returns may no longer hold after the environment changes.
        const char* old = std::getenv(name);
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Puts back the earlier value, or removes the variable if there was none, also when a failed
    // ASSERT leaves the test early. Without this a TVLAB_DISPLAY set for one case would steer the
    // tests after it.
    ~ScopedEnv() {
        if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    // Tells a variable that was set to an empty string from one that was not set; old_ is empty in
    // both cases.
    bool hadOld_ = false;
};

TEST(DisplayChoice, RequestAutomaticChoiceAndFallbacks) {
    // The first flag is suits, the second opens. So fails is picked automatically and then hands
    // over, fallback is passed over by the automatic choice but opens when it is asked for or
    // nothing better is left, and absent does neither.
    const FakeDisplay suits{true, true}, fails{true, false}, fallback{false, true}, absent{false, false};
    struct Case {
        const char* what;
        const char* requested;
        FakeDisplay window, terminal, stream;
        const char* expected;
        std::string notices;
    };
    // After a failure the next display in the list is tried whether it suits or not: with fails,
    // absent, suits the window hands over to the terminal, which does not suit and fails too, and
    // the stream opens, giving two notices. The search only moves down the list: a requested
    // terminal that fails goes to the stream, although the window suits. An unknown name adds a
    // notice and then counts as no request.
    const Case cases[] = {
        {"a desktop: the window", "", suits, suits, suits, "window", ""},
        {"no desktop: the terminal", "", fallback, suits, suits, "terminal", ""},
        {"input from a file: the stream", "", fallback, fallback, suits, "stream", ""},
        {"nothing suits: the last display", "", fallback, fallback, fallback, "stream", ""},
        {"the window cannot open: the terminal", "", fails, suits, suits, "terminal",
         "test: no window here; using the terminal display\n"},
        {"neither window nor terminal opens", "", fails, absent, suits, "stream",
         "test: no window here; using the terminal display\ntest: no terminal here; using the stream display\n"},
        {"a request wins over what suits", "window", fallback, suits, suits, "window", ""},
        {"the stream on request at a desktop", "stream", suits, suits, suits, "stream", ""},
        {"a requested terminal that cannot open", "terminal", suits, absent, suits, "stream",
         "test: no terminal here; using the stream display\n"},
        {"an unknown name: chosen automatically", "sixel", fallback, suits, suits, "terminal",
         "TVLAB_DISPLAY=sixel is not one of window, terminal, stream; choosing automatically\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the list and the opened device, so it is destroyed after both; their
        // callbacks point into it.
        Fakes fakes;
        const std::vector<Display> displays = fakes.displays(c.window, c.terminal, c.stream);
        std::string notices;
        OpenedDisplay opened = openDisplay(displays, c.requested, "test", notices);
        ASSERT_NE(opened.device, nullptr);
        // The observer must be the opened device itself seen through its other interface, not a
        // second object. The dynamic_cast finds that side of the object at run time.
        EXPECT_EQ(opened.observer, dynamic_cast<ScreenObserver*>(opened.device.get()));
        // Two separate sources: fakes.opened is written by the display that really ran its opening
        // function, and opened.name is what openDisplay reports to its caller.
        EXPECT_EQ(fakes.opened, c.expected);
        EXPECT_EQ(opened.name, c.expected);
        EXPECT_EQ(notices, c.notices);
    }
}

TEST(DisplayChoice, BuiltProgramsOfferWindowTerminalStreamAndTheStreamAlwaysSuits) {
    EXPECT_EQ(windowDisplay(steadyClock()).name, "window");
    EXPECT_EQ(terminalDisplay(Language::Russian, steadyClock()).name, "terminal");
    EXPECT_EQ(stdioStreamDisplay().name, "stream");
    EXPECT_TRUE(stdioStreamDisplay().suitsHere());
    // Both variables are taken away so that the answer is the same when the tests themselves run
    // on a desktop. They come back at the end of the test.
    ScopedEnv x("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(windowDisplay(steadyClock()).suitsHere());  // no desktop
}

// With the keys 5 and ENTER the transcript is "x=? 5\n 5 ": readNumber adds the question mark and
// the accepted line, and printNumber puts a space on each side of the number.
void printsAndReads(Screen& s) {
    s.print("x=");
    s.printNumber(s.readNumber());
}

// The error arises before any number is printed, so the transcript holds only the harness's
// message. The case supplies one key, because that message waits for one before the run ends with
// status 1.
void endsWithANumericError(Screen& s) { s.printNumber(store(divide(1, 0))); }

// Stands in for a user closing the window in the middle of a run, with no real window needed. The
// harness must treat it as an ordinary end: status 0, what was printed so far kept, and no
// message.
void closesTheWindow(Screen& s) {
    s.print("closing");
    throw WindowClosed{};
}

TEST(Harness, StatusTranscriptNoticesAndSnapshotsOfARun) {
    struct Case {
        const char* what;
        void (*dialogue)(Screen&);
        std::string keys;
        const char* display;  // TVLAB_DISPLAY
        bool snapshots;       // TVLAB_SNAPSHOTS names a folder
        int status;
        const char* opened;
        std::string transcript;
        std::string errors;  // standard error
        int snapshotFiles;   // PNG files written
    };
    // The statuses are part of what a caller of the program sees: 0 for a normal end or a closed
    // window, 1 for a numeric error, 3 when the input ends during a wait. With no display
    // requested the window opens, because all three fakes suit.
    const Case cases[] = {
        {"a normal end", printsAndReads, "5\n", nullptr, false, 0, "window", "x=? 5\n 5 ", "", 0},
        // A typed line reaches the transcript when ENTER accepts it.
        {"the input ends", printsAndReads, "5", nullptr, false, 3, "window", "x=? ",
         "test: standard input ended while the program was waiting for input\n", 0},
        {"a numeric error", endsWithANumericError, "\n", "stream", false, 1, "stream",
         "Ошибка вычислений: деление на ноль.\nПрограмма прервана. Нажмите любую клавишу.\n", "", 0},
        {"the window closed", closesTheWindow, "", "window", false, 0, "window", "closing", "", 0},
        {"snapshots at the wait and at the end", printsAndReads, "5\n", "terminal", true, 0, "terminal",
         "x=? 5\n 5 ", "", 2},
        {"an unknown display", printsAndReads, "1\n", "tv", false, 0, "window", "x=? 1\n 1 ",
         "TVLAB_DISPLAY=tv is not one of window, terminal, stream; choosing automatically\n", 0},
    };
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("tvlab-harness-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed and not made again: a run that takes snapshots has to create it,
        // and PNG files left by an earlier case cannot be counted for this one.
        std::filesystem::remove_all(dir);
        ScopedEnv display("TVLAB_DISPLAY", c.display);
        ScopedEnv snapshots("TVLAB_SNAPSHOTS", c.snapshots ? dir.c_str() : nullptr);
        Fakes fakes;
        fakes.keys = c.keys;
        const std::vector<Display> displays = fakes.displays({true}, {true}, {true});
        ::testing::internal::CaptureStderr();
        const int status = static_cast<int>(runProgramOn(displays, ProgramInfo::named("test"), c.dialogue));
        // The capture ends before the next case begins, since googletest allows only one capture
        // of standard error at a time.
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(fakes.opened, c.opened);
        EXPECT_EQ(fakes.transcript, c.transcript);
        EXPECT_EQ(errors, c.errors);
        int pngs = 0;
        // Iterating over a folder that does not exist would throw, and the runs without snapshots
        // leave none; the count then stays 0.
        if (std::filesystem::exists(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                pngs += entry.path().extension() == ".png";
        EXPECT_EQ(pngs, c.snapshotFiles);
    }
    std::filesystem::remove_all(dir);
}

// The sum shows that both numbers reached the program, from whichever source: 1 and 2 give " 3 "
// at the end of the transcript.
void readsTwo(Screen& s) {
    s.printNumber(s.readNumber("a") + s.readNumber("b"));
}

// Binary mode keeps every byte as written, which the comparisons of key records and PNG files
// need. A file that cannot be opened gives an empty string, so a caller that must tell missing
// from empty asks fs::exists first.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files of a session's keys: the key file typed first, the record of the keys typed; each that
// cannot be used stops the run before a display opens, with one line and status 2.
TEST(Harness, KeyFileAndRecordOfASession) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tvlab-session-files-" + std::to_string(::getpid()));
    const std::string keys = (dir / "keys.txt").string(), record = (dir / "record.txt").string();
    const std::string folder = (dir / "folder").string();
    struct Case {
        const char* what;
        std::string keyFile;  // the key file's bytes; no file when "none"
        std::string recordFile;  // the record file's bytes beforehand; no file when "none"
        ProgramOptions options;  // the key file, the record, the report
        std::string typed;  // the display's keys
        const char* display;
        // Status 2 means the run was refused before a display opened, 3 that the input ended
        // during a wait, and 4 that the session ran to its end but its record is incomplete.
        int status;
        const char* opened;
        std::string transcript;
        std::string errors;
        std::string recordAfter;  // the record file's bytes afterwards; no file when "none"
    };
    // In the last case the record starts with 65534 backspaces, which as the key file change
    // nothing at an empty input. The typed "1\n" fills it to exactly 65536 bytes, so "2\n" is no
    // longer recorded; the session still prints 3 and ends with status 4. The case before it needs
    // /dev/full, a Linux device on which writing fails for lack of space; recordAfter is "none"
    // there because the usual record file was never named.
    const Case cases[] = {
        {"the key file first, then the display's keys", "1\n", "none", {keys, "", ""}, "2\n", "stream", 0, "stream",
         "a? 1\nb? 2\n 3 ", "", "none"},
        {"a whole session in the key file: the display's keys are not needed", "1\r\n2\r\n", "none", {keys, "", ""},
         "", "window", 0, "window", "a? 1\nb? 2\n 3 ", "", "none"},
        {"a key file of standard input for the window", "1\n", "none", {"-", "", ""}, "", "window", 3, "window", "a? 1\nb? ",
         "test: standard input ended while the program was waiting for input\n", "none"},
        {"standard input holds the stream's keys", "none", "none", {"-", "", ""}, "1\n2\n", "stream", 2, "",
         "", "test: --keys -: the stream display takes its keys from standard input\n", "none"},
        {"and the terminal's", "none", "none", {"-", "", ""}, "1\n2\n", "terminal", 2, "", "",
         "test: --keys -: the terminal display takes its keys from standard input\n", "none"},
        {"a key file that is not there", "none", "none", {keys, "", ""}, "", "stream", 2, "", "",
         "test: --keys " + keys + " cannot be read: No such file or directory\n", "none"},
        {"a key file with a tab", "1\n\t2\n", "none", {keys, "", ""}, "", "stream", 2, "", "",
         "test: --keys " + keys + " is not a key file: byte 3 (line 2, column 1) is 0x09, which is not a key\n", "none"},
        {"only the keys typed are recorded", "1\n", "none", {keys, record, ""}, "2\n", "stream", 0, "stream",
         "a? 1\nb? 2\n 3 ", "", "2\n"},
        {"a session continued: its record is its key file", "none", "1\n", {record, record, ""}, "2\n", "stream", 0,
         "stream", "a? 1\nb? 2\n 3 ", "", "1\n2\n"},
        {"a session begun: the record and key file that is not there yet", "none", "none", {record, record, ""},
         "1\n2\n", "stream", 0, "stream", "a? 1\nb? 2\n 3 ", "", "1\n2\n"},
        {"the keys of another session are not appended to", "1\n", "7\n", {keys, record, ""}, "2\n", "stream", 2, "",
         "",
         "test: --record " + record + " holds the keys of a session already: continue it with --keys " + record +
             " --record " + record + ", or record into another file\n",
         "7\n"},
        {"a record file made for a run that does not start is taken away", "\x1b", "none", {keys, record, ""}, "",
         "stream", 2, "", "",
         "test: --keys " + keys + " is not a key file: byte 1 (line 1, column 1) is 0x1B, which is not a key\n", "none"},
        {"a record into a folder", "none", "none", {"", folder, ""}, "", "stream", 2, "", "",
         "test: --record " + folder + " cannot be written: Is a directory\n", "none"},
        {"a record that fills the disk: the session goes on", "none", "none", {"", "/dev/full", ""}, "1\n2\n", "stream",
         4, "stream", "a? 1\nb? 2\n 3 ",
         "test: --record /dev/full could not be written: No space left on device; no further keys were recorded\n",
         "none"},
        {"a record as long as a key file can be takes no more keys: it could not be replayed", "none",
         std::string(kKeyLogLimit - 2, '\b'), {record, record, ""}, "1\n2\n", "stream", 4, "stream",
         "a? 1\nb? 2\n 3 ",
         "test: --record " + record + " holds the longest key file there is (65536 bytes); no further keys were recorded\n",
         std::string(kKeyLogLimit - 2, '\b') + "1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        // Creates dir as well, since folder lies inside it; one case then names this folder as its
        // record.
        fs::create_directories(folder);
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the run opens it.
        if (c.keyFile != "none") std::ofstream(keys, std::ios::binary) << c.keyFile;
        if (c.recordFile != "none") std::ofstream(record, std::ios::binary) << c.recordFile;
        ScopedEnv display("TVLAB_DISPLAY", c.display);
        ScopedEnv snapshots("TVLAB_SNAPSHOTS", nullptr);
        Fakes fakes;
        fakes.keys = c.typed;
        const std::vector<Display> displays = fakes.displays({true}, {true}, {true});
        // The window takes a key file from standard input: here the file holds it.
        int savedInput = -1;
        // The other cases with "-" have no key file and are refused, so they leave standard input
        // alone. Here descriptor 0 is saved and then pointed at the key file for the length of the
        // run.
        if (c.options.keysFile == "-" && c.keyFile != "none") {
            savedInput = ::dup(0);
            FILE* input = std::fopen(keys.c_str(), "rb");
            ::dup2(::fileno(input), 0);
            // Descriptor 0 is a duplicate of its own and stays open after this.
            std::fclose(input);
        }
        ::testing::internal::CaptureStderr();
        const int status = static_cast<int>(runProgramOn(displays, ProgramInfo::named("test"), readsTwo, Language::Russian, c.options));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        // Gives the process its own standard input back; otherwise later cases and tests would go
        // on reading from the key file. The value -1 means nothing was redirected.
        if (savedInput >= 0) {
            ::dup2(savedInput, 0);
            ::close(savedInput);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(fakes.opened, c.opened);
        EXPECT_EQ(fakes.transcript, c.transcript);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(fs::exists(record) ? contentsOf(record) : "none", c.recordAfter);
    }
    fs::remove_all(dir);
}

// ---- a run on a teacher's assignment ------------------------------------------------------------

using tvlab::testing::computesTheStage;
using tvlab::testing::kStage;
using tvlab::testing::linesText;
using tvlab::testing::stageOutcome;

// A section of a report, from its opening tag to its end.
std::string sectionOf(const std::string& html, const std::string& id) {
    // The search text stops after the id, so further attributes in the tag do not matter.
    const size_t from = html.find("<section id=\"" + id + "\"");
    if (from == std::string::npos) return "no section " + id;
    // The closing tag itself is left out. If there is none, the length is larger than what remains
    // and substr stops at the end of the text.
    return html.substr(from, html.find("</section>", from) - from);
}

// A file that is no assignment of the program stops the run before anything is made or shown: one
// line with the file, the line and the column, the message in the run's language, and status 2; the
// record and the report are not created, the display not opened, the keys not read.
TEST(Harness, AnAssignmentThatIsRefusedStopsTheRunBeforeAnythingIsShown) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tvlab-assignment-refused-" + std::to_string(::getpid()));
    const std::string file = (dir / "a.toml").string(), record = (dir / "record.txt").string();
    const std::string head = "program = \"stage\"\ntitle = \"T\"\nvariant = \"1\"\n";  // lines 1 to 3
    struct Case {
        const char* what;
        std::string contents;  // none: no file
        Language language;
        std::string errors;
    } cases[] = {
        {"not TOML", head + "[[goal]\n", Language::Russian, file + ":4:8: не читается как TOML"},
        {"a result the program does not report", head + "[[goal]]\nresult = \"Fres\"\nat_most = 1\n", Language::Russian,
         file + ":5:10: нет результата Fres у программы stage\n"},
        {"another program's, in the run's language",
         "program = \"videoamp\"\ntitle = \"T\"\nvariant = \"1\"\n[[goal]]\nresult = \"Kn\"\nat_most = 1\n",
         Language::English, file + ":1:11: an assignment for videoamp, not for stage\n"},
        {"no file", "none", Language::Russian,
         "stage: --assignment " + file + " cannot be read: No such file or directory\n"},
        {"a folder", "folder", Language::Russian, "stage: --assignment " + file + " cannot be read: Is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // A directory at the assignment's own path makes reading it fail with "Is a directory"
        // instead of "No such file or directory".
        if (c.contents == "folder") fs::create_directories(file);
        else if (c.contents != "none") std::ofstream(file, std::ios::binary) << c.contents;
        ScopedEnv display("TVLAB_DISPLAY", "stream");
        Fakes fakes;
        fakes.keys = "15\nx";
        const std::vector<Display> displays = fakes.displays({true}, {true}, {true});
        // The record and the report are asked for on purpose, so that their absence after the run
        // shows the refusal came before either was created.
        ProgramOptions options{"", record, (dir / "r.html").string()};
        options.assignmentFile = file;
        ::testing::internal::CaptureStderr();
        const int status = static_cast<int>(runProgramOn(displays, kStage, computesTheStage, c.language, options));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_EQ(fakes.opened, "");
        EXPECT_EQ(fakes.transcript, "");
        // Only the beginning is compared, because the case that is not TOML lists just the
        // position and the start of its message.
        EXPECT_TRUE(errors.starts_with(c.errors)) << errors;
        // The first line break must also be the last character, which rules out a second line as
        // well as empty output.
        EXPECT_TRUE(errors.ends_with("\n") && errors.find('\n') == errors.size() - 1) << "one line: " << errors;
        EXPECT_FALSE(fs::exists(record));
        EXPECT_FALSE(fs::exists(dir / "r.html"));
    }
    fs::remove_all(dir);
}

// In the stream the assignment goes to standard error before the session and its goals after it;
// the session is the one without it: the same transcript, key record, snapshots and the report's
// session text and keys. The report's head names the assignment.
TEST(Harness, TheStreamSaysTheAssignmentOnStandardErrorAndTheSessionIsTheSameAsWithout) {
    namespace fs = std::filesystem;
    const tvlab::testing::StageFolder folder("tvlab-assignment-stream");
    const fs::path frames = folder.dir / "frames";
    const Assignment assignment = tvlab::testing::stageAssignment();
    struct Case {
        const char* what;
        std::string keys;
        int status;
        AssignmentOutcome outcome;
    } cases[] = {
        {"the given data, a goal met and one missed", "15\nx", 0, stageOutcome(GivenState::Given, ".15", 0.15f)},
        {"another variant's data", "60\nx", 0, stageOutcome(GivenState::Other, ".6", 0.6f)},
        {"the input ends before the data", "", 3, tvlab::testing::stageNotBegun()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 is the run without the assignment and index 1 the run with it; all else is
        // equal, so a difference between them comes from the assignment.
        struct Run {
            std::string transcript, errors, record, report;
            std::vector<std::string> snapshots;
            int status;
        } runs[2];
        for (int with = 0; with < 2; ++with) {
            // Emptied before each run, or frames of the run before would be read as this one's.
            fs::remove_all(frames);
            fs::create_directories(frames);
            ScopedEnv display("TVLAB_DISPLAY", "stream");
            ScopedEnv snapshots("TVLAB_SNAPSHOTS", frames.c_str());
            Fakes fakes;
            fakes.keys = c.keys;
            const std::vector<Display> displays = fakes.displays({true}, {true}, {true});
            ProgramOptions options{"", folder.record, folder.report};
            if (with) options.assignmentFile = folder.file;
            ::testing::internal::CaptureStderr();
            Run& run = runs[with];
            run.status = static_cast<int>(runProgramOn(displays, kStage, computesTheStage, Language::Russian, options));
            run.errors = ::testing::internal::GetCapturedStderr();
            run.transcript = fakes.transcript;
            run.record = contentsOf(folder.record);
            run.report = contentsOf(folder.report);
            // The record must go before the next run: one that already holds keys, with no key
            // file continuing it, would have that run refused with status 2.
            fs::remove(folder.record);
            // Adding 10000 and dropping the first digit pads the number to four places: k = 1
            // gives "10001" and then "0001". The loop stops at the first number without a text
            // file.
            for (int k = 1; fs::exists(frames / (std::to_string(10000 + k).substr(1) + ".txt")); ++k)
                for (const char* kind : {".txt", ".png"})
                    run.snapshots.push_back(contentsOf(frames / (std::to_string(10000 + k).substr(1) + kind)));
        }
        EXPECT_EQ(runs[1].status, c.status);
        EXPECT_EQ(runs[1].status, runs[0].status);
        EXPECT_EQ(runs[1].transcript, runs[0].transcript);
        EXPECT_EQ(runs[1].record, runs[0].record);
        // For "15\nx" and "60\nx" the length is 4, the whole string, so the final x is recorded
        // too. The case without keys expects an empty record.
        EXPECT_EQ(runs[1].record, c.keys.substr(0, c.keys.size() >= 3 ? 4 : 0));
        EXPECT_EQ(runs[1].snapshots, runs[0].snapshots);
        // Two empty lists would also compare equal; this makes sure there were frames to compare,
        // even when the input ends at the first wait.
        EXPECT_FALSE(runs[1].snapshots.empty());
        for (const char* section : {"transcript", "keys"})
            EXPECT_EQ(sectionOf(runs[1].report, section), sectionOf(runs[0].report, section)) << section;
        // The assignment before the session, its goals after it, and what the run says of itself.
        const std::string inputEnded =
            c.status == 3 ? "stage: standard input ended while the program was waiting for input\n" : "";
        EXPECT_EQ(runs[0].errors, inputEnded);
        // The order is fixed: the assignment, then the notice that the input ended, if it did,
        // then the goals. The goals are thus reported even for a session that never got its data.
        EXPECT_EQ(runs[1].errors, linesText(assignmentLines(assignment, Language::Russian)) + inputEnded +
                                      linesText(outcomeLines(assignment, c.outcome, Language::Russian)));
    }
}

// A stream that keeps the screen of every wait for a key.
class KeyWaits final : public StreamDevice {
public:
    // The base is constructed before keys_ and pos_, so the reader may refer to them through this
    // but must not be called until the constructor has finished.
    explicit KeyWaits(std::string keys)
        : StreamDevice([this] { return pos_ < keys_.size() ? static_cast<unsigned char>(keys_[pos_++]) : -1; },
                       [](std::string_view) {}),
          keys_(std::move(keys)) {}
    // The copy is taken before the base reads, so it holds the screen as it stood when the wait
    // began, and later printing does not change it.
    int readKey(const ScreenModel& model) override {
        screens.push_back(model);
        return StreamDevice::readKey(model);
    }
    std::vector<ScreenModel> screens;

private:
    std::string keys_;
    size_t pos_ = 0;
};

// An assignment longer than a screen is shown a screen at a time: 24 rows of text, the last row
// the notice in yellow, that more follows on all but the last; a screen after the first does not
// begin with a blank line; a sign code page 866 lacks is shown as the nearest it has.
TEST(AssignmentScreens, ALongAssignmentIsShownAScreenAtATimeEachLeftByAKey) {
    // The title and 23 numbered lines fill rows 1 to 24 of the first screen. The blank line would
    // be the first of the second screen and is dropped there, so the last line lands in row 1.
    std::vector<std::string> lines = {"Задание «Т»"};
    for (int k = 1; k <= 23; ++k) lines.push_back("строка " + std::to_string(k));
    lines.push_back("");
    lines.push_back("последняя");
    for (const Language language : {Language::Russian, Language::English}) {
        // One key for each of the two screens expected.
        auto device = std::make_unique<KeyWaits>("ab");
        // The reference is taken while device still owns the object; after the move it remains
        // usable for as long as screen lives.
        KeyWaits& waits = *device;
        Screen screen(std::move(device), language);
        showAssignmentScreens(screen, lines);
        // An ASSERT, because the lines below index both screens and must not run if there are
        // fewer.
        ASSERT_EQ(waits.screens.size(), 2u);
        const ScreenModel &first = waits.screens[0], &second = waits.screens[1];
        EXPECT_EQ(first.rowText(1), "Задание \"Т\"");
        EXPECT_EQ(first.rowText(24), "строка 23");
        const bool english = language == Language::English;
        EXPECT_EQ(first.rowText(25),
                  english ? "Press any key for more of the assignment" : "Нажмите любую клавишу: продолжение задания");
        EXPECT_EQ(first.cell(25, 1).fg, Colour::Yellow);
        EXPECT_EQ(first.cell(24, 1).fg, Colour::LightGrey);
        EXPECT_EQ(second.rowText(1), "последняя");
        // An empty row 2 shows that the text of the first screen was cleared before the second was
        // drawn.
        EXPECT_EQ(second.rowText(2), "");
        EXPECT_EQ(second.rowText(25), english ? "Press any key" : "Нажмите любую клавишу");
    }
}

// A goal broken over two lines at the foot of a screen goes on to the next one whole.
TEST(AssignmentScreens, AGoalBrokenOverLinesStaysOnOneScreen) {
    std::vector<std::string> lines;
    // These lines leave only row 24 free, one row too few for the two-line goal that follows. It
    // moves to the next screen whole and row 24 stays blank.
    for (int k = 1; k <= 23; ++k) lines.push_back("строка " + std::to_string(k));
    lines.push_back("  1. Kn <= 0.15: коэффициент нелинейности");
    lines.push_back("     каскада");
    lines.push_back("  2. Ku >= 8");
    auto device = std::make_unique<KeyWaits>("ab");
    KeyWaits& waits = *device;
    Screen screen(std::move(device));
    showAssignmentScreens(screen, lines);
    ASSERT_EQ(waits.screens.size(), 2u);
    EXPECT_EQ(waits.screens[0].rowText(23), "строка 23");
    EXPECT_EQ(waits.screens[0].rowText(24), "");
    EXPECT_EQ(waits.screens[1].rowText(1), "  1. Kn <= 0.15: коэффициент нелинейности");
    EXPECT_EQ(waits.screens[1].rowText(2), "     каскада");
    EXPECT_EQ(waits.screens[1].rowText(3), "  2. Ku >= 8");
}

}  // namespace
}  // namespace tvlab
