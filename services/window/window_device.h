// The window display: the plane in an SDL2 window, keys from the keyboard, waits on the clock.
//
// The program runs on the main thread and the device does all window work inside its own calls:
// a wait for a key or for the clock blocks on the window's events (never busy-waits), and a
// change of the model is presented at most at the display rate, so drawing appears as it is made.
// Closing the window throws WindowClosed from whichever call sees it first; a desktop that goes away
// under the window throws DisplayLost, a signal that ends the run Interrupted.
//
// Internal to services/ and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "services/core/display.h"
#include "services/screen.h"
#include "services/scaler/picture_scaler.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace tvlab {

// Chosen automatically when the keys come from a terminal and a desktop is present (DISPLAY or
// WAYLAND_DISPLAY); the window is titled with the program's name.
Display windowDisplay();

class WindowDevice final : public Device {
public:
    // Opens the window titled `title`; nullptr when no window can be opened (no display).
    static std::unique_ptr<WindowDevice> open(std::string_view title);
    ~WindowDevice() override;
    WindowDevice(const WindowDevice&) = delete;
    WindowDevice& operator=(const WindowDevice&) = delete;

    int readKey(const ScreenModel& model) override;
    void sleep(double seconds, const ScreenModel& model) override;
    void changed(const ScreenModel& model) override;

    // For the tests and the benchmark.
    SDL_Window* window() const { return window_; }
    PixelRect picture() const { return scaler_.picture(); }
    // Called after every presentation of the picture.
    void onPresented(std::function<void()> observer) { presented_ = std::move(observer); }

private:
    WindowDevice() = default;
    bool openWindow(std::string_view title);

    void handle(const SDL_Event& event);
    void takeText(const char* utf8);
    void pushKey(int key);
    void drainEvents();                       // every pending event; throws WindowClosed
    void waitEvents(int timeoutMs);           // blocks until an event or the timeout; throws WindowClosed
    void present(const ScreenModel& model);   // shows what differs from the picture shown
    void adoptWindowSize();
    void toggleFullScreen();
    void restartBlink(double now);
    void watchEndingSignals();

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* windowSurface_ = nullptr;
    SDL_Surface* frameSurface_ = nullptr;
    std::vector<std::uint32_t> frame_;       // the window's pixels as painted, 0x00RRGGBB
    PictureScaler scaler_;
    std::array<std::uint8_t, kWidth * kHeight> composed_{};  // the plane with the cursor
    std::array<std::uint8_t, kWidth * kHeight> shown_{};     // what the window shows

    std::deque<int> keys_;                    // the one key queue, CP866 codes
    bool keypadTyped_ = false;                // a keypad digit was queued from its key press
    bool closed_ = false;
    bool resized_ = true;                     // the window surface must be fetched again
    bool exposed_ = false;                    // the whole window must be shown again
    bool repaintAll_ = true;                  // the frame must be painted anew

    double lastPresent_ = -1;
    bool cursorOn_ = true;                    // blink phase of the line cursor
    bool lineInputShown_ = false;
    double nextBlink_ = 0;
    std::function<void()> presented_;
    std::thread watcher_;  // wakes the event wait when a signal ends the run
    int stopWatching_[2] = {-1, -1};
    std::uint32_t wakeEvent_ = static_cast<std::uint32_t>(-1);
};

}  // namespace tvlab
