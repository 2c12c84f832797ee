// The libraries a built program maps: neither SDL2 nor libpng but where a window opens or snapshots
// are written, and no libsixel at all; and a library that cannot be loaded when it is needed is
// told, the program going on as it does without it (the window falls back as without a desktop) or
// refusing to start (snapshots).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/core/shared_library.h"
#include "tests/sessions/built_program.h"
#include "tests/support/child.h"

namespace {

namespace fs = std::filesystem;
using tvlab::testing::milliseconds;

using tvlab::testing::contentsOf;
using tvlab::testing::programPath;
using tvlab::testing::Scratch;

// The shared objects a process maps, by file name ("libc.so.6").
std::set<std::string> librariesOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string name = line.substr(slash + 1);
        if (name.find(".so") != std::string::npos) libraries.insert(name);
    }
    return libraries;
}

bool mapsOneOf(const std::set<std::string>& libraries, const std::string& prefix) {
    for (const std::string& l : libraries)
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

// Whether the process comes to wait for its input (its first question: a poll, or a read of
// standard input) within ten seconds.
bool waitsForInput(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
        std::string number, fd;
        if (syscall >> number >> fd && (number == "7" || (number == "0" && fd == "0x0"))) return true;
        ::usleep(10000);
    }
    return false;
}

// A built program on the stream display, its standard input a pipe held open: the libraries it
// maps once it asks its first question, then its end when the input closes.
std::set<std::string> librariesAtTheFirstQuestion(const std::string& program, const std::vector<std::string>& env) {
    int in[2], out[2];
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[1]);
        ::close(out[0]);
        setenv("TVLAB_DISPLAY", "stream", 1);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        const std::string path = programPath(program);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    const bool waiting = waitsForInput(pid);
    const std::set<std::string> libraries = librariesOf(pid);
    ::close(in[1]);
    char rest[4096];
    while (::read(out[0], rest, sizeof rest) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(waiting) << "the program never waited for its first key";
    return libraries;
}

TEST(Libraries, TheStreamDisplayMapsNoneOfTheDisplaysOrFilesLibraries) {
    for (const char* program : {"videoamp", "secamdecoder"}) {
        SCOPED_TRACE(program);
        const std::set<std::string> libraries = librariesAtTheFirstQuestion(program, {"TVLAB_SNAPSHOTS="});
        EXPECT_FALSE(mapsOneOf(libraries, "libSDL2"));
        EXPECT_FALSE(mapsOneOf(libraries, "libsixel"));
        EXPECT_FALSE(mapsOneOf(libraries, "libpng"));
        EXPECT_LE(libraries.size(), 12u) << ::testing::PrintToString(libraries);
    }
}

TEST(Libraries, SnapshotsLoadLibpngAndNothingElse) {
    Scratch scratch("libraries-snapshots");
    const std::set<std::string> libraries =
        librariesAtTheFirstQuestion("videoamp", {"TVLAB_SNAPSHOTS=" + scratch.dir.string()});
    EXPECT_TRUE(mapsOneOf(libraries, "libpng16"));
    EXPECT_FALSE(mapsOneOf(libraries, "libSDL2"));
    EXPECT_FALSE(mapsOneOf(libraries, "libsixel"));
}

// A folder whose "libraries" cannot be loaded: LD_LIBRARY_PATH finds them first.
struct BrokenLibraries : Scratch {
    BrokenLibraries() : Scratch("libraries-broken") {
        for (const char* soname : {"libSDL2-2.0.so.0", "libpng16.so.16"})
            std::ofstream(dir / soname) << "not a library\n";
    }
    std::string path() const { return "LD_LIBRARY_PATH=" + dir.string(); }
};

TEST(Libraries, AWindowWithoutSdlFallsBackAsWithoutADesktop) {
    const BrokenLibraries broken;
    const std::string input = contentsOf(fs::path(TVLAB_SOURCE_DIR) / "videoamp/example-session.txt");
    const std::string path = broken.dir.string();
    const tvlab::testing::PipedRun run = tvlab::testing::runPiped(
        [] {
            const std::string program = programPath("videoamp");
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        input,
        [&path] {
            setenv("LD_LIBRARY_PATH", path.c_str(), 1);
            setenv("TVLAB_DISPLAY", "window", 1);
            setenv("DISPLAY", ":9999", 1);
        });
    EXPECT_EQ(run.ending, tvlab::testing::exited(0));
    EXPECT_EQ(run.err.rfind("videoamp: no window can be opened (libSDL2-2.0.so.0 could not be loaded: ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("); using the terminal display\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, contentsOf(fs::path(TVLAB_SOURCE_DIR) / "docs/gallery/videoamp/transcript.txt"));
}

TEST(Libraries, SnapshotsWithoutLibpngStopTheProgramBeforeItStarts) {
    const BrokenLibraries broken;
    const Scratch snapshots("libraries-no-png");
    const std::string path = broken.dir.string(), dir = snapshots.dir.string();
    const tvlab::testing::PipedRun run = tvlab::testing::runPiped(
        [] {
            const std::string program = programPath("videoamp");
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        "3\n",
        [&] {
            setenv("LD_LIBRARY_PATH", path.c_str(), 1);
            setenv("TVLAB_DISPLAY", "stream", 1);
            setenv("TVLAB_SNAPSHOTS", dir.c_str(), 1);
        });
    EXPECT_EQ(run.ending, tvlab::testing::exited(2));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("videoamp: TVLAB_SNAPSHOTS=" + dir + " cannot be used: libpng16.so.16 could not be loaded: ", 0),
              0u)
        << run.err;
    EXPECT_TRUE(fs::is_empty(snapshots.dir));
}

// The terminal's answers at start: sixel graphics and a cell size, or text only.
constexpr char kQuestions[] = "\x1b[16t\x1b[?1;1S\x1b[?2;1S\x1b[c";
constexpr char kSixelAnswer[] = "\x1b[6;16;8t\x1b[?1;0;256S\x1b[?2;0;4096;4096S\x1b[?63;1;4c";
constexpr char kTextAnswer[] = "\x1b[?63;1c";

tvlab::testing::PtyChild terminalChild(const std::string& program, tvlab::testing::Environment environment) {
    environment.push_back({"TVLAB_DISPLAY", "terminal"});
    environment.push_back({"TERM", "xterm"});
    environment.push_back({"TVLAB_SIXEL", std::nullopt});
    environment.push_back({"TVLAB_SNAPSHOTS", std::nullopt});
    tvlab::testing::PtyChild::Options options;
    options.environment = std::move(environment);
    return tvlab::testing::PtyChild(
        [program] {
            const std::string path = programPath(program);
            execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        options);
}

// The terminal's sixel pictures are the display's own: no library draws them.
TEST(Libraries, ATerminalWithOrWithoutPicturesMapsNoneOfThem) {
    for (const bool sixel : {false, true}) {
        SCOPED_TRACE(sixel);
        tvlab::testing::PtyChild child = terminalChild("secamdecoder", {});
        ASSERT_TRUE(child.readUntil(kQuestions));
        child.type(sixel ? kSixelAnswer : kTextAnswer);
        // The title frame: a picture, or the notice that pictures need sixel graphics.
        ASSERT_TRUE(child.readUntil(sixel ? "\x1bP" : "TVLAB_DISPLAY=window", milliseconds(10000)));
        const std::set<std::string> libraries = librariesOf(child.pid());
        EXPECT_FALSE(mapsOneOf(libraries, "libsixel"));
        EXPECT_FALSE(mapsOneOf(libraries, "libSDL2"));
        EXPECT_FALSE(mapsOneOf(libraries, "libpng"));
        ::kill(child.pid(), SIGTERM);
        child.wait();
    }
}

TEST(Libraries, ALibraryThatCannotBeLoadedIsNamedWithTheReason) {
    void (*function)() = nullptr;
    EXPECT_EQ(tvlab::loadLibrary("libtvlab-none.so.0", {tvlab::libraryFunction("f", function)})
                  .rfind("libtvlab-none.so.0 could not be loaded: ", 0),
              0u);
    EXPECT_EQ(tvlab::loadLibrary("libc.so.6", {tvlab::libraryFunction("getpid", function),
                                               tvlab::libraryFunction("tvlab_no_such_function", function)}),
              "libc.so.6 has no function tvlab_no_such_function: it is not the library the programs were built with");
    EXPECT_EQ(function, nullptr) << "none set when one is missing";
    EXPECT_EQ(tvlab::loadLibrary("libc.so.6", {tvlab::libraryFunction("getpid", function)}), "");
    EXPECT_NE(function, nullptr);
}

}  // namespace
