// secamdecoder's delay-line animation (270 waits of 0.15 s, 40.5 s) in the terminal display over a
// pseudo-terminal whose other side is a terminal behind a link of a given rate: it answers the
// questions about graphics (sixel, cells of the given size), types the keys to the scheme, and
// passes on what the program writes no faster than the link would. Reports how long the program
// took from the frame before the scheme to the key wait after the animation (its snapshots' times),
// when the last state reached the terminal, and whether the terminal then showed it: the palette
// colours of the plane scaled as in the window, and every pixel as a fresh picture of the last state.
//
//   terminal_link PROGRAM CELL_WIDTH CELL_HEIGHT [BYTES_PER_SECOND [ROWS COLS]]
//       (a rate of 0 or none: no limit; the terminal 30x100 unless given; TVLAB_BENCH_IMAGES=1 lists
//       the images of the scheme on standard error)
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "services/scaler/picture_scaler.h"
#include "services/screen.h"
#include "services/terminal/sixel.h"
#include "tests/support/sixel_screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The palette indices of a snapshot's PNG.
bool readPlane(const fs::path& file, std::vector<std::uint8_t>& plane) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    plane.assign(static_cast<size_t>(tvlab::kWidth * tvlab::kHeight), 0);
    for (size_t i = 0; i < plane.size(); ++i) {
        const std::uint32_t c = static_cast<std::uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
        plane[i] = static_cast<std::uint8_t>(std::find(tvlab::kPalette.begin(), tvlab::kPalette.end(), c) -
                                             tvlab::kPalette.begin());
    }
    return true;
}

// Pixels of the picture that show a palette colour but show another on the terminal.
long wrongPixels(const tvlab::testing::SixelScreen& screen, const std::vector<std::uint8_t>& plane, int w, int h) {
    tvlab::PictureScaler scaler;
    scaler.configure(w, h);
    std::vector<std::uint32_t> expected(static_cast<size_t>(w) * static_cast<size_t>(h));
    scaler.paintAll(plane.data(), tvlab::kPalette, expected.data());
    long wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t want = expected[static_cast<size_t>(y * w + x)];
            if (std::find(tvlab::kPalette.begin(), tvlab::kPalette.end(), want) == tvlab::kPalette.end()) continue;
            const std::uint32_t got = screen.pixel(x, y);
            for (int shift : {16, 8, 0})
                if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2) {
                    ++wrong;
                    break;
                }
        }
    return wrong;
}

// Pixels of the area that a fresh picture of the plane shows otherwise.
long unlikeAFreshPicture(const tvlab::testing::SixelScreen& screen, const std::vector<std::uint8_t>& plane,
                         int cellWidth, int cellHeight, int rows, int w, int h) {
    tvlab::TerminalGraphics g;
    g.answered = g.sixel = g.cellSizeTold = true;
    g.cellWidth = cellWidth;
    g.cellHeight = cellHeight;
    tvlab::SixelPictures pictures(g, rows);
    tvlab::ScreenModel model;
    std::copy(plane.begin(), plane.end(), model.plane.begin());
    model.mode = tvlab::ScreenMode::Graphics;
    std::string out;
    pictures.present(model, out);
    tvlab::testing::SixelScreen fresh(screen.width() / cellWidth, screen.height() / cellHeight, cellWidth, cellHeight);
    fresh.feed(out);
    long wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = screen.pixel(x, y), b = fresh.pixel(x, y);
            for (int shift : {16, 8, 0})
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) {
                    ++wrong;
                    break;
                }
        }
    return wrong;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: terminal_link PROGRAM CELL_WIDTH CELL_HEIGHT [BYTES_PER_SECOND]\n");
        return 2;
    }
    const int cellWidth = std::atoi(argv[2]), cellHeight = std::atoi(argv[3]);
    const double rate = argc > 4 ? std::atof(argv[4]) : 0;
    const auto rows = static_cast<unsigned short>(argc > 6 ? std::atoi(argv[5]) : 30);
    const auto cols = static_cast<unsigned short>(argc > 6 ? std::atoi(argv[6]) : 100);
    const fs::path frames = fs::temp_directory_path() / ("tvlab-link-" + std::to_string(::getpid()));
    fs::remove_all(frames);
    fs::create_directories(frames);

    int master = -1;
    winsize size{rows, cols, static_cast<unsigned short>(cols * cellWidth),
                 static_cast<unsigned short>(rows * cellHeight)};
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TVLAB_DISPLAY", "terminal", 1);
        setenv("TERM", "xterm", 1);
        setenv("TVLAB_SNAPSHOTS", frames.c_str(), 1);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string questions = "\x1b[16t\x1b[?1;1S\x1b[?2;1S\x1b[c";
    const std::string answer = "\x1b[6;" + std::to_string(cellHeight) + ";" + std::to_string(cellWidth) +
                               "t\x1b[?1;0;256S\x1b[?2;0;4096;4096S\x1b[?63;1;4c";
    std::string output;
    bool answered = false, typed = false;
    const auto start = Clock::now();
    double passedBytes = 0;
    double beforeScheme = -1, afterScheme = -1, lastByte = 0;
    size_t schemeStart = 0;
    while (true) {
        const double t = since(start);
        if (beforeScheme < 0 && fs::exists(frames / "0002.png")) {
            beforeScheme = t;
            schemeStart = output.size();
        }
        if (afterScheme < 0 && fs::exists(frames / "0003.png")) afterScheme = t;
        // Once the animation is over and the link has been quiet for two seconds, all is shown.
        if (afterScheme >= 0 && t - std::max(lastByte, afterScheme) > 2) break;
        if (t > 600) {
            std::fprintf(stderr, "terminal_link: no end after 600 s\n");
            break;
        }
        size_t allowed = 65536;
        if (rate > 0) allowed = static_cast<size_t>(std::max(0.0, std::min(65536.0, t * rate - passedBytes)));
        pollfd p{master, POLLIN, 0};
        if (allowed > 0 && ::poll(&p, 1, 5) > 0) {
            char buf[65536];
            const ssize_t n = ::read(master, buf, allowed);
            if (n <= 0) break;
            output.append(buf, static_cast<size_t>(n));
            passedBytes += static_cast<double>(n);
            lastByte = since(start);
        } else if (allowed == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!answered && output.find(questions) != std::string::npos) {
            answered = true;
            if (::write(master, answer.data(), answer.size()) < 0) break;
        }
        if (answered && !typed) {  // typed ahead: on through the title and the text to the scheme
            typed = true;
            if (::write(master, "\r\r", 2) < 0) break;
        }
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);

    // The whole session played back; the scheme's own images counted.
    tvlab::testing::SixelScreen screen(cols, rows, cellWidth, cellHeight);
    screen.feed(std::string_view(output).substr(0, schemeStart));
    const size_t imagesBefore = screen.images().size();
    screen.feed(std::string_view(output).substr(schemeStart));
    if (std::getenv("TVLAB_BENCH_IMAGES"))
        for (size_t i = imagesBefore; i < screen.images().size(); ++i)
            std::fprintf(stderr, "image at %d,%d: %dx%d, %zu bytes\n", screen.images()[i].row, screen.images()[i].col,
                         screen.images()[i].width, screen.images()[i].height, screen.images()[i].bytes);
    std::vector<std::uint8_t> plane;
    const int w = std::min(80 * cellWidth, 4096), h = std::min((rows > 25 ? 25 : 24) * cellHeight, 4096);
    long wrong = -1, unlike = -1;
    if (readPlane(frames / "0003.png", plane)) {
        wrong = wrongPixels(screen, plane, w, h);
        unlike = unlikeAFreshPicture(screen, plane, cellWidth, cellHeight, rows, w, h);
    }
    fs::remove_all(frames);
    if (beforeScheme < 0 || afterScheme < 0) {
        std::fprintf(stderr, "terminal_link: the scheme was not reached\n");
        return 1;
    }
    const double program = afterScheme - beforeScheme, shown = lastByte - beforeScheme;
    char link[64];
    if (rate > 0) std::snprintf(link, sizeof link, "%.0f B/s", rate);
    else std::snprintf(link, sizeof link, "no limit");
    std::printf(
        "delay line at %dx%d px, link %s: program %.2f s (%+.1f %%), last state on the terminal at %.2f s "
        "(%+.1f %%); %zu images, %.2f MB; last state %s, %s\n",
        w, h, link, program, (program / 40.5 - 1) * 100, shown, (shown / 40.5 - 1) * 100,
        screen.images().size() - imagesBefore, static_cast<double>(output.size() - schemeStart) / 1e6,
        wrong == 0 ? "its palette colours exact" : ("wrong in " + std::to_string(wrong) + " pixels").c_str(),
        unlike == 0 ? "a fresh picture's pixel for pixel"
                    : ("unlike a fresh picture in " + std::to_string(unlike) + " pixels").c_str());
    return wrong == 0 && unlike == 0 ? 0 : 1;
}
