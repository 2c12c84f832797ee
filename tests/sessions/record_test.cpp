// The built programs with key files, run as a student or a script runs them: --keys on the stream
// display gives the transcript and snapshot files of the same keys on standard input; --record
// keeps the keys typed, also when the program is killed, and --keys FILE --record FILE goes on
// from there, on the stream display and in the terminal on a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "suite_programs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;


std::string programPath(const std::string& name) { return std::string(TVLAB_BIN_DIR) + "/" + name; }

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string exampleSession(const std::string& program) {
    return contentsOf(fs::path(TVLAB_SOURCE_DIR) / program / "example-session.txt");
}

// A folder of the test's own, empty, taken away at the end.
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("tvlab-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    fs::path operator/(const std::string& name) const { return dir / name; }
};

// The environment of a run: the display, snapshots or none, no desktop.
void setUpChild(const char* display, const fs::path& snapshots) {
    setenv("TVLAB_DISPLAY", display, 1);
    setenv("TVLAB_SIXEL", "0", 1);
    setenv("TERM", "xterm", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("NO_COLOR");
    if (snapshots.empty()) unsetenv("TVLAB_SNAPSHOTS");
    else setenv("TVLAB_SNAPSHOTS", snapshots.c_str(), 1);
    signal(SIGPIPE, SIG_DFL);
}

[[noreturn]] void exec(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    _exit(127);
}

struct StreamRun {
    int status = -1;
    std::string out;
};

// The program on the stream display: standard input from `input` (a file), standard output kept.
StreamRun runOnStream(const std::string& program, const std::vector<std::string>& arguments, const fs::path& input,
                      const fs::path& snapshots = {}) {
    const fs::path out = fs::temp_directory_path() / ("tvlab-stream-out-" + std::to_string(::getpid()));
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setUpChild("stream", snapshots);
        const int in = ::open(input.c_str(), O_RDONLY), o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(o, 1);
        exec(programPath(program), arguments);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    StreamRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, contentsOf(out)};
    fs::remove(out);
    return run;
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = contentsOf(entry.path());
    return files;
}

TEST(KeyFiles, AnExampleSessionAsKeyFileGivesTheTranscriptAndSnapshotsOfTheSameKeysTyped) {
    for (const tvlab::SuiteProgram& suiteProgram : tvlab::kSuitePrograms) {
        const std::string program(suiteProgram.about->name);
        SCOPED_TRACE(program);
        Scratch scratch("key-file-" + program);
        const fs::path session = fs::path(TVLAB_SOURCE_DIR) / program / "example-session.txt";
        std::ofstream(scratch / "empty");
        fs::create_directories(scratch / "typed");
        fs::create_directories(scratch / "replayed");
        const StreamRun typed = runOnStream(program, {}, session, scratch / "typed");
        const StreamRun replayed = runOnStream(program, {"--keys", session.string()}, scratch / "empty", scratch / "replayed");
        EXPECT_EQ(typed.status, 0);
        EXPECT_EQ(replayed.status, 0);
        EXPECT_EQ(replayed.out, typed.out);
        EXPECT_EQ(replayed.out, contentsOf(fs::path(TVLAB_SOURCE_DIR) / "docs/gallery" / program / "transcript.txt"));
        const auto typedFrames = filesIn(scratch / "typed"), replayedFrames = filesIn(scratch / "replayed");
        EXPECT_GT(typedFrames.size(), 4u);
        EXPECT_TRUE(replayedFrames == typedFrames) << "the snapshot files, byte for byte";
    }
}

TEST(KeyFiles, ASessionRecordedOnTheStreamDisplayGoesOnFromItsRecord) {
    Scratch scratch("record-stream");
    const std::string keys = exampleSession("videoamp");
    const size_t cut = keys.find("1,10\n");  // the range of the collector current is asked next
    std::ofstream(scratch / "first", std::ios::binary) << keys.substr(0, cut);
    std::ofstream(scratch / "rest", std::ios::binary) << keys.substr(cut);
    const std::string record = (scratch / "keys.txt").string();
    EXPECT_EQ(runOnStream("videoamp", {"--record", record}, scratch / "first").status, 3);
    EXPECT_EQ(contentsOf(record), keys.substr(0, cut));
    const StreamRun rest = runOnStream("videoamp", {"--keys", record, "--record", record}, scratch / "rest");
    EXPECT_EQ(rest.status, 0);
    EXPECT_EQ(contentsOf(record), keys);
    EXPECT_EQ(rest.out, contentsOf(fs::path(TVLAB_SOURCE_DIR) / "docs/gallery/videoamp/transcript.txt"));
}

// ---- the terminal ---------------------------------------------------------------------------

struct Terminal {
    pid_t pid = -1;
    int master = -1;
    std::string output;

    Terminal(const std::string& program, const std::vector<std::string>& arguments, const fs::path& snapshots) {
        winsize size{30, 100, 0, 0};
        std::fflush(nullptr);
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            setUpChild("terminal", snapshots);
            exec(programPath(program), arguments);
        }
    }
    ~Terminal() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(master);
    }
    // Reads what the program draws until `text` is there or the time passes.
    bool readUntil(const std::string& text, std::chrono::milliseconds time = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) return false;
            output.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    void type(const std::string& keys) {
        for (char c : keys) {  // ENTER as the terminal sends it
            const char key = c == '\n' ? '\r' : c;
            ASSERT_EQ(::write(master, &key, 1), 1);
        }
    }
    // The exit status once the program has ended; what it draws meanwhile is read, so that it
    // never waits for room on the terminal.
    int exitStatus() {
        char buf[4096];
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) output.append(buf, static_cast<size_t>(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Waits until the file holds `bytes` (the record is written as the program takes each key).
bool fileReaches(const fs::path& file, const std::string& bytes, std::chrono::milliseconds time = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (contentsOf(file) != bytes) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The last snapshot in a folder: the screen at the program's last wait for input.
std::string lastSnapshot(const fs::path& dir, const char* extension) {
    std::string last;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == extension && entry.path().filename().string() > last)
            last = entry.path().filename().string();
    return last.empty() ? "" : contentsOf(dir / last);
}

TEST(KeyFiles, ARecordCutBySigkillInTheTerminalContinuesToTheSameState) {
    Scratch scratch("record-terminal");
    const std::string keys = exampleSession("videoamp");
    const size_t cut = keys.find("1,10\n");
    const std::string typedFirst = keys.substr(0, cut);
    const fs::path record = scratch / "keys.txt";
    fs::create_directories(scratch / "first");
    fs::create_directories(scratch / "continued");
    {
        Terminal first("videoamp", {"--record", record.string()}, scratch / "first");
        ASSERT_TRUE(first.readUntil("ВХОДНОЙ"));
        first.type(typedFirst);
        ASSERT_TRUE(fileReaches(record, typedFirst)) << contentsOf(record);
        ASSERT_TRUE(first.readUntil("КОЛЛЕКТОРА"));  // the question of the range: the program waits there
        ::kill(first.pid, SIGKILL);
        int status = 0;
        ::waitpid(first.pid, &status, 0);
        first.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    EXPECT_EQ(contentsOf(record), typedFirst) << "every key typed, ENTER as a line end";

    Terminal continued("videoamp", {"--keys", record.string(), "--record", record.string()}, scratch / "continued");
    ASSERT_TRUE(continued.readUntil("КОЛЛЕКТОРА"));
    // The same screen at the same question: the snapshot of the wait is the one the first run left.
    const fs::path firstDir = scratch / "first", continuedDir = scratch / "continued";
    const auto sameState = [&] {
        return !lastSnapshot(continuedDir, ".txt").empty() &&
               lastSnapshot(continuedDir, ".txt") == lastSnapshot(firstDir, ".txt") &&
               lastSnapshot(continuedDir, ".png") == lastSnapshot(firstDir, ".png");
    };
    for (int i = 0; i < 500 && !sameState(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(sameState()) << lastSnapshot(continuedDir, ".txt");
    continued.type(keys.substr(cut));
    EXPECT_EQ(continued.exitStatus(), 0);
    EXPECT_EQ(contentsOf(record), keys);
}

TEST(KeyFiles, TheTerminalShowsOnlyTheStateAReplayReaches) {
    // Two ENTERs take secamcoder past its title (9 s of pauses) and the frame after it; the frame
    // that the last key of the log asks for is drawn as it is made, as after a key typed.
    Scratch scratch("replay-terminal");
    std::ofstream(scratch / "keys.txt") << "\n\n";
    Terminal terminal("secamcoder", {"--keys", (scratch / "keys.txt").string()}, {});
    // Well before the title's pauses could have passed.
    ASSERT_TRUE(terminal.readUntil("Яркостный", 5s)) << terminal.output;
    ASSERT_TRUE(terminal.readUntil("4286")) << terminal.output;  // its last row
    EXPECT_EQ(terminal.output.find("КОДИРОВАНИЕ"), std::string::npos) << "the title was drawn";
    EXPECT_EQ(terminal.output.find("Программа позволяет"), std::string::npos) << "the frame after it was drawn";
}

}  // namespace
