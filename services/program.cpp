// The harness of the built programs: the window, the terminal and the stream, snapshots, and the
// exit statuses.
#include "services/program.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "services/snapshot.h"
#include "services/stream_device.h"
#include "services/terminal_device.h"
#include "services/window_device.h"

namespace tvlab {

int runProgramOn(std::span<const Display> displays, std::string_view name,
                 const std::function<void(Screen&)>& dialogue) {
    const char* requested = std::getenv("TVLAB_DISPLAY");
    std::string notices;
    OpenedDisplay display = openDisplay(displays, requested ? requested : "", name, notices);
    std::fputs(notices.c_str(), stderr);
    const char* dir = std::getenv("TVLAB_SNAPSHOTS");
    std::optional<SnapshotWriter> snapshots;
    if (dir && *dir) snapshots.emplace(dir);
    int status;
    {
        Screen screen(std::move(display.device));
        if (display.observer) screen.observe(*display.observer);
        if (snapshots) screen.observe(*snapshots);
        status = runDialogue(screen, dialogue);
    }
    std::fflush(stdout);
    if (status == 3)
        std::fprintf(stderr, "%.*s: standard input ended while the program was waiting for input\n",
                     int(name.size()), name.data());
    return status;
}

int runProgram(std::string_view name, const std::function<void(Screen&)>& dialogue) {
    const Display displays[] = {windowDisplay(), terminalDisplay(), stdioStreamDisplay()};
    return runProgramOn(displays, name, dialogue);
}

}  // namespace tvlab
