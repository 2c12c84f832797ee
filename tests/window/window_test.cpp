// The window display driven as a student drives it: keys arrive as window events, the picture in
// the window is read back and compared with the screen model.
//
// Runs on SDL's offscreen video driver unless SDL_VIDEODRIVER names another (the same tests run
// under Xvfb with SDL_VIDEODRIVER=x11). The window keeps its waits to a test clock: a wait takes no
// real time and lasts exactly its length, and what the student does during it (a key, the close
// button) happens at a time of that clock.
#include <SDL.h>
#include <gtest/gtest.h>
#if TVLAB_TEST_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "services/core/key_log.h"
#include "services/program/program.h"
#include "services/report/assignment.h"
#include "services/screen.h"
#include "services/window/window_device.h"
#include "tests/support/stage_assignment.h"
#include "tests/support/test_clock.h"
#include "tests/support/x_server.h"

namespace tvlab {
namespace {

using testing::TestClock;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto device = WindowDevice::open("window test", clock_);
        ASSERT_NE(device, nullptr) << SDL_GetError();
        device_ = device.get();
        screen_ = std::make_unique<Screen>(inFront(std::move(device)));
        driver_ = SDL_GetCurrentVideoDriver();
    }
    // What the screen talks to: the window itself, or a device in front of it.
    virtual std::unique_ptr<Device> inFront(std::unique_ptr<WindowDevice> window) { return window; }
    void TearDown() override { screen_.reset(); }

    Screen& screen() { return *screen_; }
    const ScreenModel& model() { return screen_->model(); }

    static void pushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Scancode code, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = sym;
        SDL_PushEvent(&event);
    }
    static void pushEnter() { pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN); }

    // Shows the model as it stands (a wait presents at once).
    void present() { device_->sleep(0.001, model()); }

    // The colour of a window pixel as the window shows it, 0xRRGGBB.
    std::uint32_t shown(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(device_->window());
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0xFFFFFFFFu;
        SDL_LockSurface(surface);
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint32_t value = 0;
        std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        SDL_UnlockSurface(surface);
        std::uint8_t r, g, b;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }

    // The window pixel lying wholly inside plane pixel (x, y), if there is one.
    bool windowPixelOf(int x, int y, int& wx, int& wy) {
        const PixelRect pic = device_->picture();
        const int x0 = (x * pic.w + kWidth - 1) / kWidth, x1 = (x + 1) * pic.w / kWidth - 1;
        const int y0 = (y * pic.h + kHeight - 1) / kHeight, y1 = (y + 1) * pic.h / kHeight - 1;
        if (x0 > x1 || y0 > y1) return false;
        wx = pic.x + x0;
        wy = pic.y + y0;
        return true;
    }
    std::uint32_t shownPlanePixel(int x, int y) {
        int wx, wy;
        return windowPixelOf(x, y, wx, wy) ? shown(wx, wy) : 0xFFFFFFFFu;
    }

    // Every plane pixel that has a window pixel of its own shows the model's colour there: in the
    // window's pixels and, on X11, in the window as the X server holds it.
    void expectPictureShowsModel() {
        int checked = 0, wrong = 0, wrongOnServer = 0;
#if TVLAB_TEST_X11
        XImage* image = nullptr;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (driver_ == "x11" && SDL_GetWindowWMInfo(device_->window(), &info) && info.subsystem == SDL_SYSWM_X11) {
            XWindowAttributes attributes;
            XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
            image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0,
                              static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height),
                              AllPlanes, ZPixmap);
            EXPECT_NE(image, nullptr);
        }
#endif
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                int wx, wy;
                if (!windowPixelOf(x, y, wx, wy)) continue;
                ++checked;
                const std::uint32_t want = kPalette[model().pixel(x, y)];
                if (shown(wx, wy) != want && wrong++ < 5)
                    ADD_FAILURE() << "plane " << x << "," << y << " shows " << std::hex << shown(wx, wy) << " not " << want;
#if TVLAB_TEST_X11
                if (image) {
                    const bool inside = wx < image->width && wy < image->height;
                    const auto server = inside ? static_cast<std::uint32_t>(XGetPixel(image, wx, wy)) & 0xFFFFFFu : ~0u;
                    if (server != want && wrongOnServer++ < 5)
                        ADD_FAILURE() << "X server: plane " << x << "," << y << " shows " << std::hex << server
                                      << " not " << want;
                }
#endif
            }
#if TVLAB_TEST_X11
        if (image) XDestroyImage(image);
#endif
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(wrongOnServer, 0);
        EXPECT_GT(checked, kWidth * kHeight / 3);
    }

    TestClock clock_;
    WindowDevice* device_ = nullptr;
    std::unique_ptr<Screen> screen_;
    std::string driver_;
};

TEST_F(WindowTest, OpensAFourByThreePictureTitledWithTheProgram) {
    EXPECT_STREQ(SDL_GetWindowTitle(device_->window()), "window test");
    EXPECT_TRUE(SDL_GetWindowFlags(device_->window()) & SDL_WINDOW_RESIZABLE);
    const PixelRect pic = device_->picture();
    EXPECT_NEAR(double(pic.w) / pic.h, 4.0 / 3.0, 0.01);
    int w, h;
    SDL_GetWindowSize(device_->window(), &w, &h);
    EXPECT_LE(w, 1280);
    EXPECT_LE(h, 960);
    EXPECT_GE(h, 480);
}

// Text in colour over graphics, a number line typed with a correction: the window shows exactly
// the model's pixels.
TEST_F(WindowTest, ShowsTheModelAfterALineIsTypedAndEdited) {
    Screen& s = screen();
    s.setMode(ScreenMode::Graphics);
    s.line(0, 0, 639, 349, 12);
    s.box(at(100, 200), at(300, 300), 10);
    s.fillBox(400, 200, 500, 300, 9);
    s.colour(14, 1);
    s.locate(3, 10);
    s.print("Сигнал на выходе");
    s.colour(7, 0);
    s.locate(10, 1);
    pushText("1");
    pushText("2");
    pushText(".5,-3");
    pushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    pushText("4");
    pushKey(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
    const std::vector<float> values = s.readNumbers("Введите", 2);
    EXPECT_EQ(values, (std::vector<float>{12.5f, -4.0f}));
    EXPECT_EQ(model().rowText(10), "Введите? 12.5,-4");
    present();
    expectPictureShowsModel();
}

struct KeyEvent {
    const char* text;  // a text input event, or nullptr for a key press
    SDL_Scancode code;
    SDL_Keycode sym;
};

TEST_F(WindowTest, KeysBecomeCp866CodesInOneQueue) {
    const KeyEvent events[] = {
        {"7", {}, {}}, {".", {}, {}}, {",", {}, {}}, {"-", {}, {}}, {"e", {}, {}},
        {"Ж", {}, {}}, {"д", {}, {}}, {"ё", {}, {}},      // the Cyrillic layout
        {"€", {}, {}},                                     // no CP866 code: not a key
        {"ab", {}, {}},                                    // two characters in one event
        {nullptr, SDL_SCANCODE_RETURN, SDLK_RETURN},
        {nullptr, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
        {nullptr, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
        {nullptr, SDL_SCANCODE_KP_7, SDLK_KP_7}, {"7", {}, {}},         // keypad with Num Lock: once
        {nullptr, SDL_SCANCODE_KP_0, SDLK_INSERT},                      // keypad without Num Lock
        {nullptr, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD}, {",", {}, {}},  // Russian keypad comma: the point
        {nullptr, SDL_SCANCODE_COMMA, SDLK_COMMA}, {",", {}, {}},        // an ordinary comma after all
        {nullptr, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},                      // not a key of the programs
    };
    const std::vector<int> expected = {'7', '.', ',', '-', 'e', 0x86, 0xA4, 0xF1, 'a', 'b',
                                       13, 13, 8, '7', '0', '.', ','};
    for (const KeyEvent& e : events) {
        if (e.text) pushText(e.text);
        else pushKey(e.code, e.sym);
    }
    pushText("z");  // the end of the events: no key may come between the expected ones and this
    std::vector<int> keys;
    for (int key = screen().waitKey(); key != 'z'; key = screen().waitKey()) keys.push_back(key);
    EXPECT_EQ(keys, expected);
}

// Keys typed while the program waits stay queued, and the wait keeps its length: a wait begun
// again at the key would end at 0.8 s.
TEST_F(WindowTest, KeysTypedDuringAWaitStayQueued) {
    clock_.after(0.3, [] {
        pushText("5");
        pushEnter();
    });
    const double start = clock_.now();
    screen().wait(0.5);
    EXPECT_EQ(clock_.now() - start, 0.5);
    EXPECT_EQ(screen().readNumber(), 5.0f);
}

// Drawing is presented as it is made, at the display rate (60 pictures a second), not only when the
// program waits: a change within a sixtieth of a second of the last picture comes with the next one.
TEST_F(WindowTest, DrawingAppearsWithoutAWait) {
    Screen& s = screen();
    s.setMode(ScreenMode::Graphics);
    s.fillBox(10, 10, 100, 100, 12);
    clock_.advance(0.03);  // the program computes for longer than one display frame
    s.fillBox(200, 10, 300, 100, 10);
    EXPECT_EQ(shownPlanePixel(50, 50), kPalette[12]);
    EXPECT_EQ(shownPlanePixel(250, 50), kPalette[10]);
    s.fillBox(400, 10, 500, 100, 9);
    EXPECT_EQ(shownPlanePixel(450, 50), kPalette[0]) << "at once after a picture";
    clock_.advance(0.02);
    s.fillBox(400, 200, 500, 300, 14);
    EXPECT_EQ(shownPlanePixel(450, 50), kPalette[9]);
    EXPECT_EQ(shownPlanePixel(450, 250), kPalette[14]);
}

// While a line is read an underline cursor blinks where the next character goes, every quarter of a
// second from the moment the line input begins: over 1.3 s it turns off and on five times.
TEST_F(WindowTest, LineCursorBlinksAtTheTypingPosition) {
    Screen& s = screen();
    struct Shown {
        double at;
        bool cursor;
    };
    std::vector<Shown> pictures;
    // The prompt "? " leaves the cursor at column 3 of row 1: its underline is at y 12 and 13.
    device_->onPresented([&] {
        if (model().lineInput) pictures.push_back({clock_.now(), shownPlanePixel(20, 13) == kPalette[7]});
    });
    const double start = clock_.now();
    clock_.after(1.3, [] { pushEnter(); });
    s.readNumber();
    device_->onPresented({});
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(pictures.front().cursor);
    std::vector<double> toggles;
    for (size_t i = 1; i < pictures.size(); ++i)
        if (pictures[i].cursor != pictures[i - 1].cursor) toggles.push_back(pictures[i].at - start);
    EXPECT_EQ(toggles, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.25}));
    present();
    EXPECT_EQ(shownPlanePixel(20, 13), kPalette[0]);  // no cursor once the line is read
}

struct CloseCase {
    const char* name;
    bool windowEvent;  // the window's close button; else the desktop's quit
    bool duringWait;   // in a wait; else while reading a line
};

class WindowCloseTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing the window ends the dialogue at once with status 0, wherever it is blocked.
TEST_P(WindowCloseTest, EndsTheDialogueAtOnce) {
    const CloseCase c = GetParam();
    const double start = clock_.now();
    SDL_Window* window = device_->window();
    clock_.after(0.3, [&] {
        SDL_Event event{};
        if (c.windowEvent) {
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            event.window.windowID = SDL_GetWindowID(window);
        } else {
            event.type = SDL_QUIT;
        }
        SDL_PushEvent(&event);
    });
    bool finished = false;
    const int status = static_cast<int>(runDialogue(screen(), [&](Screen& s) {
        if (c.duringWait) s.wait(5);
        else s.readNumber("Число");
        finished = true;
    }));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(finished);
    EXPECT_EQ(clock_.now() - start, 0.3);  // at once, not at the end of the wait
}

INSTANTIATE_TEST_SUITE_P(Closing, WindowCloseTest,
                         ::testing::Values(CloseCase{"CloseButtonWhileReading", true, false},
                                           CloseCase{"CloseButtonDuringWait", true, true},
                                           CloseCase{"QuitWhileReading", false, false},
                                           CloseCase{"QuitDuringWait", false, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& c) { return std::string(c.param.name); });

// A resized window keeps the 4:3 picture, with black bars; F11 toggles full screen.
TEST_F(WindowTest, ResizedWindowKeepsTheShapeAndF11TogglesFullScreen) {
    if (driver_ != "offscreen" && driver_ != "x11") GTEST_SKIP() << "window sizes are up to " << driver_;
    Screen& s = screen();
    s.setMode(ScreenMode::Graphics);
    s.fillBox(0, 0, 639, 349, 1);
    s.locate(12, 30);
    s.print("Полоса пропускания");
    SDL_SetWindowSize(device_->window(), 800, 800);
    present();
    SCOPED_TRACE("800x800");
    EXPECT_EQ(device_->picture(), (PixelRect{0, 100, 800, 600}));
    EXPECT_EQ(shown(400, 50), 0u);
    EXPECT_EQ(shown(400, 750), 0u);
    EXPECT_EQ(shown(400, 150), kPalette[1]);
    expectPictureShowsModel();

    // Full screen is the window manager's business on X11 (Xvfb has none).
    if (driver_ != "offscreen") return;
    pushKey(SDL_SCANCODE_F11, SDLK_F11);
    present();
    SCOPED_TRACE("full screen");
    EXPECT_TRUE(SDL_GetWindowFlags(device_->window()) & SDL_WINDOW_FULLSCREEN);
    const PixelRect full = device_->picture();
    EXPECT_NEAR(double(full.w) / full.h, 4.0 / 3.0, 0.01);
    expectPictureShowsModel();
    pushKey(SDL_SCANCODE_F11, SDLK_F11);
    present();
    SCOPED_TRACE("window again");
    EXPECT_FALSE(SDL_GetWindowFlags(device_->window()) & SDL_WINDOW_FULLSCREEN);
    expectPictureShowsModel();
}

// Without a reachable desktop SDL falls back to drivers that show nothing; the window must not open
// there unless SDL_VIDEODRIVER asks for one of them by name.
// A key log replayed in front of the window: the window shows none of the frames the replay runs
// through and waits none of its pauses; it shows the screen the replay reaches, whole, and its own
// keys come after the log's.
class WindowReplayTest : public WindowTest {
protected:
    std::unique_ptr<Device> inFront(std::unique_ptr<WindowDevice> window) override {
        window->onPresented([this] { ++presented_; });
        const KeyLog log = readKeyLog("12\nx");
        return std::make_unique<KeyLogDevice>(std::move(window), log.keys, [this](const KeyLogDevice::Key& key) {
            if (key.replayed) presentedInReplay_ = presented_;
        });
    }
    int presented_ = 0;
    int presentedInReplay_ = -1;  // presentations until the last key of the log was taken
};

TEST_F(WindowReplayTest, ShowsOnlyTheStateTheReplayReachesThenTakesTheWindowsKeys) {
    Screen& s = screen();
    s.setMode(ScreenMode::Graphics);
    for (int i = 0; i < 20; ++i) {  // an animation of twenty frames, a second each
        s.fillBox(20 * i, 0, 20 * i + 19, 100, i % 15 + 1);
        s.wait(1);
    }
    EXPECT_EQ(s.readNumber("A"), 12.0f);
    s.wait(30);
    s.line(0, 349, 639, 0, Colour::Yellow);
    EXPECT_EQ(s.waitKey(), 'x');
    s.locate(20, 1);
    s.print("replayed");
    pushText("5");
    pushEnter();
    EXPECT_EQ(s.readNumber("B"), 5.0f);
    EXPECT_EQ(presentedInReplay_, 0);
    EXPECT_EQ(model().rowText(20), "replayedB? 5");
    present();
    expectPictureShowsModel();
}

TEST(WindowWithoutDesktop, OpensNoInvisibleWindow) {
    struct Saved {
        std::string name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value != nullptr, value ? value : ""});
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    const std::string absent = tvlab::testing::displayWithNoServer();
    for (const std::string& display : {std::string(), absent}) {  // no desktop at all, and one that is not there
        SCOPED_TRACE(display);
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        else unsetenv("DISPLAY");
        EXPECT_EQ(WindowDevice::open("invisible"), nullptr);
    }
    // An X server on the display a test would have taken as not there: the test takes another.
    {
        const tvlab::testing::XServer server(std::stoi(absent.substr(1)));
        if (server.running()) {
            const std::string other = tvlab::testing::displayWithNoServer();
            EXPECT_NE(other, absent);
            setenv("DISPLAY", other.c_str(), 1);
            EXPECT_EQ(WindowDevice::open("invisible"), nullptr);
            setenv("DISPLAY", absent.c_str(), 1);
            EXPECT_NE(WindowDevice::open("on the server"), nullptr) << "the window opens on the server that is there";
        } else {
            std::printf("[ SKIPPED  ] a server on the display: no Xvfb (Debian package xvfb)\n");
        }
    }
    // Named, the offscreen driver serves (the tests run on it).
    setenv("SDL_VIDEODRIVER", "dummy,offscreen", 1);
    EXPECT_NE(WindowDevice::open("named"), nullptr);
    for (const Saved& s : saved) {
        if (s.set) setenv(s.name.c_str(), s.value.c_str(), 1);
        else unsetenv(s.name.c_str());
    }
}

// ---- a run on a teacher's assignment ------------------------------------------------------------

// The window of a run as the harness opens it, watched: at each wait for a key, the picture
// presented and what it shows kept (its rows of text, and whether any of it is yellow, the colour of
// the assignment's notice and of nothing else here); then the next key of a script typed into the
// window ('\n' ENTER, '\x04' the close button).
class WatchedWindow final : public Device {
public:
    struct Shown {
        std::string rows;
        bool yellow = false;
    };
    WatchedWindow(std::unique_ptr<WindowDevice> window, std::string script, std::vector<Shown>& shown)
        : window_(std::move(window)), script_(std::move(script)), shown_(shown) {}
    int readKey(const ScreenModel& model) override {
        window_->sleep(0.001, model);  // a wait presents the picture at once
        const std::string rows = model.allRowsText();
        if (shown_.empty() || shown_.back().rows != rows) shown_.push_back({rows});
        shown_.back().yellow = shown_.back().yellow || showsYellow();
        if (next_ < script_.size()) type(script_[next_++]);
        return window_->readKey(model);
    }
    void sleep(double seconds, const ScreenModel& model) override { window_->sleep(seconds, model); }
    void changed(const ScreenModel& model) override { window_->changed(model); }

private:
    void type(char key) {
        SDL_Event event{};
        if (key == '\x04') {
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            event.window.windowID = SDL_GetWindowID(window_->window());
        } else if (key == '\n') {
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.scancode = SDL_SCANCODE_RETURN;
            event.key.keysym.sym = SDLK_RETURN;
        } else {
            event.type = SDL_TEXTINPUT;
            event.text.text[0] = key;
        }
        SDL_PushEvent(&event);
    }
    bool showsYellow() const {
        SDL_Surface* surface = SDL_GetWindowSurface(window_->window());
        if (!surface) return false;
        SDL_LockSurface(surface);
        bool yellow = false;
        for (int y = 0; y < surface->h && !yellow; ++y)
            for (int x = 0; x < surface->w && !yellow; ++x) {
                std::uint32_t value = 0;
                std::memcpy(&value,
                            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                                x * surface->format->BytesPerPixel,
                            surface->format->BytesPerPixel);
                std::uint8_t r, g, b;
                SDL_GetRGB(value, surface->format, &r, &g, &b);
                yellow = ((std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b) == kPalette[Colour::Yellow];
            }
        SDL_UnlockSurface(surface);
        return yellow;
    }

    std::unique_ptr<WindowDevice> window_;
    std::string script_;
    size_t next_ = 0;
    std::vector<Shown>& shown_;
};

// In the window the assignment has a screen of its own before the dialogue and the goals one after
// it, each left by a key that is none of the session's: the record holds the session's keys only.
// A window closed on the assignment's screen ends the run there. Standard error says the goals.
TEST(WindowAssignment, ScreensOfItsOwnBeforeAndAfterTheSessionWhoseKeysAreNotTheSessions) {
    const testing::StageFolder folder("tvlab-window-assignment");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    unsetenv("TVLAB_DISPLAY");
    unsetenv("TVLAB_SNAPSHOTS");
    const Assignment assignment = testing::stageAssignment();
    struct Case {
        const char* what;
        std::string script;
        std::string recorded;
        AssignmentOutcome outcome;
        size_t screens;  // distinct screens at the waits for a key, the assignment's among them
    } cases[] = {
        {"the session between the screens", "x15\nyz", "15\ny", testing::stageOutcome(GivenState::Given, ".15", 0.15f),
         6},  // the assignment, "Q? " and a key for each of "15" typed, the result, the goals
        {"the window closed on the assignment's screen", "\x04", "", testing::stageNotBegun(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder.record);
        TestClock clock;
        std::vector<WatchedWindow::Shown> shown;
        const Display window{"window", [] { return true; },
                             [&](std::string_view title) {
                                 auto device = WindowDevice::open(title, clock);
                                 if (!device) return cannotOpen(SDL_GetError());
                                 return openedWith(std::make_unique<WatchedWindow>(std::move(device), c.script, shown));
                             }};
        ProgramOptions options{"", folder.record, ""};
        options.assignmentFile = folder.file;
        ::testing::internal::CaptureStderr();
        const int status = static_cast<int>(runProgramOn(std::span(&window, 1), testing::kStage,
                                                         testing::computesTheStage, Language::Russian, options));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0);
        std::ifstream in(folder.record, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.recorded);
        EXPECT_EQ(errors, testing::linesText(outcomeLines(assignment, c.outcome, Language::Russian)));
        ASSERT_EQ(shown.size(), c.screens);
        // The assignment: its title first, the notice to press a key in yellow on the last row.
        EXPECT_TRUE(shown.front().rows.starts_with(testing::linesText(assignmentLines(assignment, Language::Russian))))
            << shown.front().rows;
        EXPECT_TRUE(shown.front().rows.ends_with("\nНажмите любую клавишу\n")) << shown.front().rows;
        EXPECT_TRUE(shown.front().yellow);
        if (c.screens == 1) continue;
        // The session, none of it yellow; then the goals, the first met with the value reached.
        EXPECT_EQ(shown[1].rows.substr(0, 3), "Q?\n");
        for (size_t k = 1; k + 1 < shown.size(); ++k) EXPECT_FALSE(shown[k].yellow) << shown[k].rows;
        EXPECT_EQ(shown[shown.size() - 2].rows.substr(0, 14), "Q? 15\nKn= .15\n");
        // The goals as standard error says them.
        const std::string goals = testing::linesText(outcomeLines(assignment, c.outcome, Language::Russian));
        EXPECT_TRUE(shown.back().rows.starts_with(goals)) << shown.back().rows;
        EXPECT_NE(shown.back().rows.find("Kn = .15"), std::string::npos) << shown.back().rows;
        EXPECT_TRUE(shown.back().rows.ends_with("\nНажмите любую клавишу\n"));
        EXPECT_TRUE(shown.back().yellow);
    }
}

}  // namespace
}  // namespace tvlab
