// The program harness: the choice of display, snapshots, the run-time error report and the exit
// statuses.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/devices.h"
#include "services/screen.h"

namespace tvlab {

DisplayKind chooseDisplay() {
    const char* chosen = std::getenv("TVLAB_DISPLAY");
    if (chosen && *chosen) {
        if (!std::strcmp(chosen, "window")) return DisplayKind::Window;
        if (!std::strcmp(chosen, "terminal")) return DisplayKind::Terminal;
        if (!std::strcmp(chosen, "stream")) return DisplayKind::Stream;
        std::fprintf(stderr, "TVLAB_DISPLAY=%s is not one of window, terminal, stream; choosing automatically\n",
                     chosen);
    }
    if (!isatty(0)) return DisplayKind::Stream;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) return DisplayKind::Window;
    return DisplayKind::Terminal;
}

int runDialogue(Screen& screen, const std::function<void(Screen&)>& dialogue) {
    int status = 0;
    try {
        dialogue(screen);
    } catch (const NumericError& error) {
        status = 1;
        try {
            // The run-time error report: what went wrong, then a key ends the program.
            if (screen.model().col != 1) screen.newline();
            screen.printLine(std::string("Ошибка вычислений: ") + std::string(error.russianMessage()) + ".");
            screen.printLine("Программа прервана. Нажмите любую клавишу.");
            screen.waitKey();
        } catch (const InputEnded&) {
        } catch (const WindowClosed&) {
        }
    } catch (const InputEnded&) {
        status = 3;
    } catch (const WindowClosed&) {
        status = 0;
    }
    screen.snapshot();
    return status;
}

int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue) {
    std::unique_ptr<Device> device;
    switch (chooseDisplay()) {
        case DisplayKind::Window:
            device = makeWindowDevice(name);
            if (device) break;
            std::fprintf(stderr, "%.*s: no window can be opened; using the terminal\n", int(name.size()), name.data());
            [[fallthrough]];
        case DisplayKind::Terminal:
            device = makeTerminalDevice();
            if (device) break;
            [[fallthrough]];
        case DisplayKind::Stream:
            device = makeStdioStreamDevice();
            break;
    }
    const char* dir = std::getenv("TVLAB_SNAPSHOTS");
    int status;
    {
        Screen screen(std::move(device), dir ? dir : "");
        status = runDialogue(screen, dialogue);
    }
    std::fflush(stdout);
    if (status == 3)
        std::fprintf(stderr, "%.*s: standard input ended while the program was waiting for input\n",
                     int(name.size()), name.data());
    return status;
}

}  // namespace tvlab
