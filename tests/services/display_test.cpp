// The choice of display at start and the harness around a run: which display a run gets for
// TVLAB_DISPLAY and for what suits the machine, how a display that cannot open hands over to the
// next, and what the harness adds (the display's transcript, snapshot files, exit statuses).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/core/display.h"
#include "services/program/program.h"
#include "services/stream/stream_device.h"
#include "services/terminal/terminal_device.h"
#include "services/window/window_device.h"

namespace tvlab {
namespace {

// A display that suits the machine or not and opens or not; when it opens, its device is a stream
// on `keys` whose transcript goes to `transcript`, and `opened` records its name.
struct FakeDisplay {
    bool suits = false;
    bool opens = true;
};

struct Fakes {
    std::string opened;
    std::string transcript;
    std::string keys;

    std::vector<Display> displays(FakeDisplay window, FakeDisplay terminal, FakeDisplay stream) {
        std::vector<Display> list;
        for (auto [name, fake, whyNot] : {std::tuple{"window", window, "no window here"},
                                          std::tuple{"terminal", terminal, "no terminal here"},
                                          std::tuple{"stream", stream, "no stream here"}}) {
            // Init-captures: clang before 16 cannot capture a structured binding by name.
            list.push_back({name, [fake = fake] { return fake.suits; },
                            [this, name = name, fake = fake, whyNot = whyNot](std::string_view) {
                                if (!fake.opens) return cannotOpen(whyNot);
                                opened = name;
                                size_t pos = 0;
                                auto device = std::make_unique<StreamDevice>(
                                    [this, pos]() mutable {
                                        return pos < keys.size() ? static_cast<unsigned char>(keys[pos++]) : -1;
                                    },
                                    [this](std::string_view s) { transcript += s; });
                                ScreenObserver* observer = device.get();
                                return openedWith(std::move(device), observer);
                            }});
        }
        return list;
    }
};

// Sets an environment variable for the life of the object (unset when value is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool hadOld_ = false;
};

TEST(DisplayChoice, RequestAutomaticChoiceAndFallbacks) {
    const FakeDisplay suits{true, true}, fails{true, false}, fallback{false, true}, absent{false, false};
    struct Case {
        const char* what;
        const char* requested;
        FakeDisplay window, terminal, stream;
        const char* expected;
        std::string notices;
    };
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
        Fakes fakes;
        const std::vector<Display> displays = fakes.displays(c.window, c.terminal, c.stream);
        std::string notices;
        OpenedDisplay opened = openDisplay(displays, c.requested, "test", notices);
        ASSERT_NE(opened.device, nullptr);
        EXPECT_EQ(opened.observer, dynamic_cast<ScreenObserver*>(opened.device.get()));
        EXPECT_EQ(fakes.opened, c.expected);
        EXPECT_EQ(opened.name, c.expected);
        EXPECT_EQ(notices, c.notices);
    }
}

TEST(DisplayChoice, BuiltProgramsOfferWindowTerminalStreamAndTheStreamAlwaysSuits) {
    EXPECT_EQ(windowDisplay().name, "window");
    EXPECT_EQ(terminalDisplay().name, "terminal");
    EXPECT_EQ(stdioStreamDisplay().name, "stream");
    EXPECT_TRUE(stdioStreamDisplay().suitsHere());
    ScopedEnv x("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(windowDisplay().suitsHere());  // no desktop
}

void printsAndReads(Screen& s) {
    s.print("x=");
    s.printNumber(s.readNumber());
}

void endsWithANumericError(Screen& s) { s.printNumber(store(divide(1, 0))); }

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
    const auto dir = std::filesystem::temp_directory_path() / ("tvlab-harness-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        ScopedEnv display("TVLAB_DISPLAY", c.display);
        ScopedEnv snapshots("TVLAB_SNAPSHOTS", c.snapshots ? dir.c_str() : nullptr);
        Fakes fakes;
        fakes.keys = c.keys;
        const std::vector<Display> displays = fakes.displays({true}, {true}, {true});
        testing::internal::CaptureStderr();
        const int status = static_cast<int>(runProgramOn(displays, "test", c.dialogue));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(fakes.opened, c.opened);
        EXPECT_EQ(fakes.transcript, c.transcript);
        EXPECT_EQ(errors, c.errors);
        int pngs = 0;
        if (std::filesystem::exists(dir))
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                pngs += entry.path().extension() == ".png";
        EXPECT_EQ(pngs, c.snapshotFiles);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tvlab
