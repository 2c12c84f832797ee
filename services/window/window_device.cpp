// The window display on SDL2: the plane scaled to a 4:3 picture, keys from text input and a few
// special keys, waits that block on the window's events until a deadline of the display's clock.
#include "services/window/window_device.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/core/cp866.h"
#include "services/core/ending_signal.h"
#include "services/core/picture.h"
#include "services/core/shared_library.h"
#include "services/core/utf8.h"

#if defined(__SANITIZE_ADDRESS__)
#define TVLAB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVLAB_LEAK_CHECKED 1
#endif
#endif

#ifdef TVLAB_LEAK_CHECKED
// libdbus keeps an allocation for good when SDL's X11 driver looks for a session bus and finds
// none: it is the library's, not the program's. A sanitizer build run by hand in a window would
// otherwise end with a leak report and status 1.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
// Nor should the suppression itself be reported at every end.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace tvlab {

namespace {

// SDL2, loaded when the first window opens: a program on the stream display or in a terminal maps
// none of it, nor what it brings (X11, Wayland, sound).
#define TVLAB_SDL_FUNCTIONS(X) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyWindow) \
    X(SDL_FreeSurface) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetWindowFlags) \
    X(SDL_GetWindowSurface) \
    X(SDL_InitSubSystem) \
    X(SDL_PollEvent) \
    X(SDL_PushEvent) \
    X(SDL_Quit) \
    X(SDL_QuitSubSystem) \
    X(SDL_RegisterEvents) \
    X(SDL_SetHint) \
    X(SDL_SetWindowFullscreen) \
    X(SDL_SetWindowMinimumSize) \
    X(SDL_ShowCursor) \
    X(SDL_StartTextInput) \
    X(SDL_UpdateWindowSurface) \
    X(SDL_UpdateWindowSurfaceRects) \
    X(SDL_UpperBlit) \
    X(SDL_WaitEventTimeout) \
    X(SDL_WasInit)

struct SdlFunctions {
#define TVLAB_SDL_POINTER(name) decltype(&::name) name = nullptr;
    TVLAB_SDL_FUNCTIONS(TVLAB_SDL_POINTER)
#undef TVLAB_SDL_POINTER
};
SdlFunctions sdl;

// Why SDL2 cannot be used here; empty once it is loaded.
const std::string& loadSdl() {
    static const std::string whyNot = loadLibrary("libSDL2-2.0.so.0", {
#define TVLAB_SDL_FUNCTION(name) libraryFunction(#name, sdl.name),
        TVLAB_SDL_FUNCTIONS(TVLAB_SDL_FUNCTION)
#undef TVLAB_SDL_FUNCTION
    });
    return whyNot;
}

constexpr double kFramePeriod = 1.0 / 60;   // the display rate at which changes are presented
constexpr double kBlinkHalfPeriod = 0.25;   // the line cursor blinks twice a second
constexpr size_t kKeyQueueLimit = 4096;     // keys typed ahead beyond this are dropped

// Milliseconds of an event wait that may block `seconds` (kNoDeadline: until an event, -1), at least 1
// so that a wait never turns into a poll; none when the clock says none (a test clock).
int waitMs(double seconds) {
    if (seconds == kNoDeadline) return -1;
    return seconds <= 0 ? 0 : std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
}

// The opening size: about 1280x960, or the largest 4:3 window that fits the desktop with its frame.
void openingSize(int& w, int& h) {
    w = 1280;
    h = 960;
    SDL_Rect usable;
    if (sdl.SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const int roomW = usable.w - 16, roomH = usable.h - 48;  // window frame and title bar
    if (h > roomH) h = roomH, w = h * 4 / 3;
    if (w > roomW) w = roomW, h = w * 3 / 4;
    w = std::max(w, 320);
    h = std::max(h, 240);
}

// Whether SDL_VIDEODRIVER names the driver (it may list several, separated by commas).
bool driverNamed(const char* driver) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (!named) return false;
    std::string_view list(named);
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        if (name.size() == std::strlen(driver) && strncasecmp(name.data(), driver, name.size()) == 0) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// SDL falls back to drivers that show nothing when no desktop can be reached; a program would
// then wait for keys in a window nobody sees. They serve only when asked for by name (the tests).
bool showsAWindow(const char* driver) {
    if (!driver) return false;
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (!strcasecmp(driver, invisible)) return driverNamed(driver);
    return true;
}

// The desktop's X server went away under the window. Xlib calls this and would end the program
// itself, with the status of a numeric error, if it returned: the dialogue ends with DisplayLost
// instead, thrown back through Xlib and SDL into the device's call. Nothing of SDL is used after.
bool desktopLost = false;

extern "C" int onDesktopLost(void*) {
    desktopLost = true;
    const char* display = std::getenv("DISPLAY");
    throw DisplayLost{std::string("the desktop went away under the window (the connection to DISPLAY=") +
                      (display ? display : "") + " was broken)"};
}

// SDL loads Xlib itself; its handler of a lost connection is set in the copy SDL uses.
void catchLostDesktop() {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(onDesktopLost);
    dlclose(xlib);
}

class SdlWindow final : public WindowDevice {
public:
    explicit SdlWindow(Clock& clock) : clock_(clock) {}
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    bool openWindow(std::string_view title);

    int readKey(const ScreenModel& model) override;
    void sleep(double seconds, const ScreenModel& model) override;
    void changed(const ScreenModel& model) override;

    SDL_Window* window() const override { return window_; }
    PixelRect picture() const override { return scaler_.picture(); }
    void onPresented(std::function<void()> observer) override { presented_ = std::move(observer); }

private:
    void handle(const SDL_Event& event);
    void takeText(const char* utf8);
    void pushKey(int key);
    void drainEvents();                      // every pending event; throws WindowClosed
    void waitEvents(int timeoutMs);          // blocks until an event or the timeout; throws WindowClosed
    void present(const ScreenModel& model);  // shows what differs from the picture shown
    void adoptWindowSize();
    void toggleFullScreen();
    void restartBlink(double now);
    void watchEndingSignals();

    Clock& clock_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* windowSurface_ = nullptr;
    SDL_Surface* frameSurface_ = nullptr;
    std::vector<std::uint32_t> frame_;  // the window's pixels as painted, 0x00RRGGBB
    PictureScaler scaler_;
    std::array<std::uint8_t, kWidth * kHeight> composed_{};  // the plane with the cursor
    std::array<std::uint8_t, kWidth * kHeight> shown_{};     // what the window shows

    std::deque<int> keys_;      // the one key queue, CP866 codes
    bool keypadTyped_ = false;  // a keypad digit was queued from its key press
    bool closed_ = false;
    bool resized_ = true;     // the window surface must be fetched again
    bool exposed_ = false;    // the whole window must be shown again
    bool repaintAll_ = true;  // the frame must be painted anew

    double lastPresent_ = -kNoDeadline;  // when the picture was last presented: long ago
    bool cursorOn_ = true;               // blink phase of the line cursor
    bool lineInputShown_ = false;
    double nextBlink_ = 0;
    std::function<void()> presented_;
    std::thread watcher_;  // wakes the event wait when a signal ends the run
    int stopWatching_[2] = {-1, -1};
    std::uint32_t wakeEvent_ = static_cast<std::uint32_t>(-1);
};

}  // namespace

// A signal that ends the run comes while the window waits for its events: the watcher wakes the
// wait with an event of its own, and the device ends the dialogue (Interrupted).
void SdlWindow::watchEndingSignals() {
    const int signalled = endingSignalWakeFd();
    if (signalled < 0 || ::pipe2(stopWatching_, O_CLOEXEC) != 0) return;
    wakeEvent_ = sdl.SDL_RegisterEvents(1);
    watcher_ = std::thread([signalled, stop = stopWatching_[0], wake = wakeEvent_] {
        pollfd p[2] = {{signalled, POLLIN, 0}, {stop, POLLIN, 0}};
        while (::poll(p, 2, -1) < 0 && errno == EINTR) {
        }
        if (p[0].revents && !p[1].revents && wake != static_cast<std::uint32_t>(-1)) {
            SDL_Event event{};
            event.type = wake;
            sdl.SDL_PushEvent(&event);
        }
    });
}

std::unique_ptr<WindowDevice> WindowDevice::open(std::string_view title, Clock& clock) {
    if (!loadSdl().empty()) return nullptr;
    auto device = std::make_unique<SdlWindow>(clock);
    if (!device->openWindow(title)) return nullptr;
    return device;
}

bool SdlWindow::openWindow(std::string_view title) {
    // Ctrl-C in the terminal that started the program ends it as usual; the desktop may blank
    // the screen while a student reads; the window is an ordinary desktop window.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl.SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    sdl.SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted_ = true;
    const char* driver = sdl.SDL_GetCurrentVideoDriver();
    if (!showsAWindow(driver)) return false;
    if (driver && !std::strcmp(driver, "x11")) catchLostDesktop();
    // X11 (and the offscreen driver) update just the changed rectangles of the window's own
    // pixels; through a texture every blink of the cursor would redraw the whole window.
    if (driver && (!std::strcmp(driver, "x11") || !std::strcmp(driver, "offscreen")))
        sdl.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    int w, h;
    openingSize(w, h);
    window_ = sdl.SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    sdl.SDL_SetWindowMinimumSize(window_, 320, 240);
    sdl.SDL_StartTextInput();
    adoptWindowSize();
    if (!windowSurface_) return false;
    ScreenModel blank;
    present(blank);
    watchEndingSignals();
    return true;
}

SdlWindow::~SdlWindow() {
    if (watcher_.joinable()) {
        ::close(stopWatching_[1]);
        watcher_.join();
        ::close(stopWatching_[0]);
    }
    if (desktopLost) return;  // Xlib may still hold its lock: SDL is not called again
    if (frameSurface_) sdl.SDL_FreeSurface(frameSurface_);
    if (window_) sdl.SDL_DestroyWindow(window_);
    if (videoStarted_) {
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (sdl.SDL_WasInit(0) == 0) sdl.SDL_Quit();  // the last user of SDL lets go of its connections too
    }
}

// ---- keys and window events -------------------------------------------------------------------

void SdlWindow::pushKey(int key) {
    if (keys_.size() < kKeyQueueLimit) keys_.push_back(key);
}

// Typed characters arrive as UTF-8 in the keyboard layout in use (Latin or Cyrillic); the
// programs read CP866 codes. Characters the screen cannot show are not keys.
void SdlWindow::takeText(const char* utf8) {
    const std::string_view text(utf8);
    for (size_t i = 0; i < text.size();) {
        const Utf8Character c = decodeUtf8(text.substr(i));
        i += c.length;
        const std::optional<std::uint8_t> code = c.valid ? cp866Code(c.codePoint) : std::nullopt;
        if (code && *code >= 0x20 && *code != 0x7F) pushKey(*code);
    }
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    resized_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    exposed_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            keypadTyped_ = false;
            const SDL_Keysym& key = event.key.keysym;
            const SDL_Scancode code = key.scancode;
            if (key.sym == SDLK_RETURN || key.sym == SDLK_RETURN2 || key.sym == SDLK_KP_ENTER ||
                code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
                pushKey(kKeyEnter);
            } else if (key.sym == SDLK_BACKSPACE || code == SDL_SCANCODE_BACKSPACE) {
                pushKey(kKeyBackspace);
            } else if (key.sym == SDLK_F11) {
                if (!event.key.repeat) toggleFullScreen();
            } else if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_PERIOD) {
                // The keypad types digits and the point whether Num Lock is on or not; the
                // character that Num Lock would also send is then not taken twice.
                pushKey(code == SDL_SCANCODE_KP_0        ? '0'
                        : code == SDL_SCANCODE_KP_PERIOD ? '.'
                                                         : '1' + (code - SDL_SCANCODE_KP_1));
                keypadTyped_ = true;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (keypadTyped_) {
                keypadTyped_ = false;
                break;
            }
            takeText(event.text.text);
            break;
        default:
            break;
    }
}

void SdlWindow::drainEvents() {
    SDL_Event event;
    while (sdl.SDL_PollEvent(&event)) handle(event);
    if (closed_) throw WindowClosed{};
    endIfSignalled();
}

void SdlWindow::waitEvents(int timeoutMs) {
    SDL_Event event;
    if (sdl.SDL_WaitEventTimeout(&event, timeoutMs)) handle(event);
    drainEvents();
}

void SdlWindow::toggleFullScreen() {
    const bool full = (sdl.SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    sdl.SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    sdl.SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);  // the programs have no use for the mouse pointer
    resized_ = true;
}

// ---- the picture ------------------------------------------------------------------------------

void SdlWindow::adoptWindowSize() {
    windowSurface_ = sdl.SDL_GetWindowSurface(window_);
    if (!windowSurface_) return;  // tried again at the next presentation
    resized_ = false;
    const int w = windowSurface_->w, h = windowSurface_->h;
    if (frameSurface_ && frameSurface_->w == w && frameSurface_->h == h) {
        exposed_ = true;
        return;
    }
    if (frameSurface_) sdl.SDL_FreeSurface(frameSurface_);
    frame_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    frameSurface_ = sdl.SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    scaler_.configure(w, h);
    repaintAll_ = true;
}

void SdlWindow::restartBlink(double t) {
    cursorOn_ = true;
    nextBlink_ = t + kBlinkHalfPeriod;
}

void SdlWindow::present(const ScreenModel& model) {
    const double t = clock_.now();
    lastPresent_ = t;
    if (model.lineInput && !lineInputShown_) restartBlink(t);
    lineInputShown_ = model.lineInput;
    if (resized_) adoptWindowSize();
    if (!windowSurface_ || !frameSurface_) return;

    // The picture: the plane, and while a line is read the cursor where the next character goes.
    composePicture(model, model.lineInput && cursorOn_, composed_);

    SDL_Rect updated{0, 0, 0, 0};
    if (repaintAll_) {
        scaler_.paintAll(composed_.data(), kPalette, frame_.data());
        shown_ = composed_;
        repaintAll_ = false;
        exposed_ = true;
    } else {
        // The rectangle of the plane that differs from what is shown.
        const PixelRect dirty = differingRect(composed_.data(), shown_.data());
        if (!dirty.empty()) {
            const int top = dirty.y, bottom = dirty.y + dirty.h - 1;
            const PixelRect painted = scaler_.paint(composed_.data(), kPalette, dirty, frame_.data());
            for (int y = top; y <= bottom; ++y)
                std::memcpy(&shown_[static_cast<size_t>(y * kWidth)], &composed_[static_cast<size_t>(y * kWidth)],
                            kWidth);
            updated = SDL_Rect{painted.x, painted.y, painted.w, painted.h};
        }
    }

    int result = 0;
    if (exposed_) {
        sdl.SDL_UpperBlit(frameSurface_, nullptr, windowSurface_, nullptr);
        result = sdl.SDL_UpdateWindowSurface(window_);
        exposed_ = false;
    } else if (updated.w > 0 && updated.h > 0) {
        SDL_Rect target = updated;
        sdl.SDL_UpperBlit(frameSurface_, &updated, windowSurface_, &target);
        result = sdl.SDL_UpdateWindowSurfaceRects(window_, &updated, 1);
    }
    if (result != 0) resized_ = true;  // the window surface went away: fetch it and show all again
    if (presented_) presented_();
}

// ---- the device calls -------------------------------------------------------------------------

int SdlWindow::readKey(const ScreenModel& model) {
    drainEvents();
    present(model);
    while (keys_.empty()) {
        double until = kNoDeadline;  // nothing to do until an event comes
        if (model.lineInput) {
            const double t = clock_.now();
            if (t >= nextBlink_) {
                cursorOn_ = !cursorOn_;
                nextBlink_ = std::max(nextBlink_ + kBlinkHalfPeriod, t + kBlinkHalfPeriod / 2);
                present(model);
            }
            until = nextBlink_;
        }
        waitEvents(waitMs(clock_.blockFor(until)));
        if (resized_ || exposed_) present(model);
    }
    const int key = keys_.front();
    keys_.pop_front();
    restartBlink(clock_.now());
    return key;
}

void SdlWindow::sleep(double seconds, const ScreenModel& model) {
    const double deadline = clock_.now() + seconds;
    drainEvents();
    present(model);
    while (clock_.now() < deadline) {
        const double block = clock_.blockFor(deadline);
        if (block < 0.002) {
            // The event wait counts whole milliseconds: the last fraction is slept exactly.
            std::this_thread::sleep_for(std::chrono::duration<double>(block));
            drainEvents();
        } else {
            waitEvents(static_cast<int>((block - 0.001) * 1000));
        }
        if (resized_ || exposed_) present(model);
    }
    drainEvents();
}

void SdlWindow::changed(const ScreenModel& model) {
    // A change within a frame period of the last presentation is shown by the next one: the next
    // change after the period, or the wait for a key or the clock that always presents first.
    if (clock_.now() - lastPresent_ >= kFramePeriod) {
        drainEvents();
        present(model);
    }
}

namespace {

// The desktop the environment names ("DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", or both), or the
// empty string when it names none.
std::string namedDesktop() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string named;
    if (x && *x) named = "DISPLAY=" + std::string(x);
    if (wayland && *wayland) named += (named.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + std::string(wayland));
    return named;
}

// What keeps the window from opening, as far as the environment tells.
std::string whyNoWindow() {
    const std::string named = namedDesktop();
    if (named.empty()) return "no desktop: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "the desktop " + named + " cannot be reached";
}

}  // namespace

Display windowDisplay(Clock& clock) {
    return {"window", [] { return isatty(0) && !namedDesktop().empty(); },
            [&clock](std::string_view title) {
                if (!loadSdl().empty()) return cannotOpen("no window can be opened (" + loadSdl() + ")");
                std::unique_ptr<Device> device = WindowDevice::open(title, clock);
                if (!device) return cannotOpen("no window can be opened (" + whyNoWindow() + ")");
                return openedWith(std::move(device));
            }};
}

}  // namespace tvlab
