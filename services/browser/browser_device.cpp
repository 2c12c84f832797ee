// The browser display: the screen on a page's canvas, in a program built with Emscripten.
//
// The program runs as it does everywhere else, one sequential dialogue. A wait for a key or for the
// clock suspends it (Asyncify) on a promise of the page's runtime (web/page/runtime.js, in the
// page's worker that also paints the canvas, or in the page itself), which the next key or the timer
// resolves; while the program waits, nothing runs. Changes of the model are only noted here; the
// runtime paints at most once per animation frame by calling back into the exports below, which
// scale the plane with the area-averaging scaler (services/scaler/) to the canvas's device pixels.
// The session text is the stream display's transcript, handed to the page piece by piece.
//
// The page keeps the session as its key log (web/page/sessions.js): at start it hands the program
// the log to replay (continue, step back, a shared link, an opened key file), and it is told the
// session's keys as the program keeps them. The replay is the harness's key log device in front of
// this display, as in the native programs: log keys first, no waits, nothing shown until the log
// runs out; the same device keeps the session's keys and where each answer ended.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "services/browser/browser_assignment.h"
#include "services/browser/browser_device.h"
#include "services/browser/browser_report.h"
#include "services/core/key_log.h"
#include "services/core/picture.h"
#include "services/core/service_texts.h"
#include "services/core/transcript.h"
#include "services/scaler/picture_scaler.h"

namespace tvlab {
namespace {

// The page's runtime for this program instance is Module.tvlab (web/page/runtime.js). What the
// program asks of it:
EM_JS(void, pageAttach, (), {
    Module.tvlab.attach({ heap : function() { return HEAPU8; }, utf8 : UTF8ToString });
});
EM_ASYNC_JS(int, pageReadKey, (int lineInput), { return await Module.tvlab.readKey(lineInput); });
EM_ASYNC_JS(void, pageSleep, (double seconds), { await Module.tvlab.sleep(seconds); });
EM_JS(void, pageChanged, (), { Module.tvlab.changed(); });
// The language the page chose (web/language.js): 1 for English, 0 for the Russian of the course.
EM_JS(int, pageWantsEnglish, (), { return Module.tvlab.language && Module.tvlab.language() === 'en' ? 1 : 0; });
// The key log to replay.
EM_JS(int, pageKeyLogLength, (), { return Module.tvlab.keyLog().length; });
EM_JS(void, pageKeyLogCopy, (std::uint8_t* to), { HEAPU8.set(Module.tvlab.keyLog(), to); });
// A long replay lets the page take its messages now and then (keys typed meanwhile stay queued).
EM_ASYNC_JS(void, pageBreathe, (), { await Module.tvlab.breathe(); });
constexpr size_t kKeysBetweenBreaths = 2048;

// What the program tells the page, as events: each is one entry of this table and one of the same
// name in web/page/events.js, which makes the event's fields of the bytes and the numbers told
// with it. The page hears each one as it is (page.on(name, ...), web/page/main.js).
struct PageEvent {
    const char* name;
};
namespace event {
// The next piece of the session text (UTF-8), exactly as the stream display writes it.
constexpr PageEvent kTranscript{"transcript"};
// The session's key log (KeyLogDevice::keys()); the numbers: the length of the log without its last
// answer (withoutLastAnswer()), the answers given (answerEnds()), the keys typed rather than
// replayed.
constexpr PageEvent kSession{"session"};
// The log ran out; the number: the keys of it left when the program ended before it did.
constexpr PageEvent kReplayEnded{"replay-ended"};
// The log was refused: the notice (UTF-8) in the run's language.
constexpr PageEvent kLogRefused{"log-refused"};
// The assignment the page handed over, as the program read it (JSON, UTF-8: browser_assignment.cpp).
constexpr PageEvent kAssignment{"assignment"};
}  // namespace event

EM_JS(void, pageTell, (const char* name, const char* bytes, int length, int a, int b, int c), {
    Module.tvlab.tell(UTF8ToString(name), bytes, length, [ a, b, c ]);
});
void tell(PageEvent what, std::string_view bytes = {}, size_t a = 0, size_t b = 0, size_t c = 0) {
    pageTell(what.name, bytes.data(), static_cast<int>(bytes.size()), static_cast<int>(a), static_cast<int>(b),
             static_cast<int>(c));
}

// The screen the page shows: the program's model while it runs, a copy of the last screen after.
const ScreenModel* shown = nullptr;
ScreenModel lastScreen;

// A rectangle of canvas pixels, RGBA bytes row by row, for the page to put on the canvas.
struct Piece {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    const std::uint32_t* pixels = nullptr;
};

// At most this many canvas pixels in one piece (2 MB).
constexpr int kPiecePixels = 1 << 19;

struct Painter {
    PictureScaler scaler;
    PixelRect picture;                 // where the scaler places the 4:3 picture on the canvas
    Picture canvasPlane{};             // the plane as the canvas shows it
    bool whole = true;                 // the canvas is new (resized): all of the picture to paint
    PixelRect pending;                 // plane rows of this update not yet handed out as pieces
    // The pixels of a piece, which the scaler writes all of: allocated without being cleared
    // first (clearing 2 MB cost the first frame milliseconds before the code was optimised).
    std::unique_ptr<std::uint32_t[]> band;
    size_t bandPixels = 0;
    Piece piece;
    std::string text;
    int textChanges = 0;
    std::uint64_t textVersion = ~std::uint64_t{0};
    std::array<Cell, kRows * kCols> textCells{};  // the grid the text was made of
};
Painter painter;

// The palette with red and blue swapped, so that the scaler's 0x00RRGGBB words are the bytes
// R, G, B of a canvas ImageData in the little-endian memory of WebAssembly.
const std::array<std::uint32_t, 16> kCanvasPalette = [] {
    std::array<std::uint32_t, 16> p{};
    for (size_t i = 0; i < p.size(); ++i) {
        std::uint32_t c = kPalette[i];
        p[i] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }
    return p;
}();

class BrowserDevice : public Device {
public:
    BrowserDevice() { pageAttach(); }
    ~BrowserDevice() override {
        // The model goes with the screen; the page keeps showing (and saving) its last state.
        if (shown && shown != &lastScreen) {
            lastScreen = *shown;
            shown = &lastScreen;
            pageChanged();
        }
    }
    int readKey(const ScreenModel& model) override {
        show(model);
        return pageReadKey(model.lineInput ? 1 : 0);
    }
    void sleep(double seconds, const ScreenModel& model) override {
        show(model);
        pageSleep(seconds);
    }
    void changed(const ScreenModel& model) override { show(model); }
    ScreenObserver& transcript() { return transcript_; }

private:
    void show(const ScreenModel& model) {
        shown = &model;
        if (model.version != notifiedVersion_) {
            notifiedVersion_ = model.version;
            pageChanged();
        }
    }
    std::uint64_t notifiedVersion_ = ~std::uint64_t{0};
    Transcript transcript_{[](std::string_view utf8) { tell(event::kTranscript, utf8); }};
};

}  // namespace

ExitStatus runOnPage(const ProgramInfo& program, const std::function<void(Screen&)>& dialogue) {
    auto device = std::make_unique<BrowserDevice>();
    ScreenObserver& transcript = device->transcript();
    const Language language = pageWantsEnglish() ? Language::English : Language::Russian;
    std::string bytes(static_cast<size_t>(pageKeyLogLength()), '\0');
    pageKeyLogCopy(reinterpret_cast<std::uint8_t*>(bytes.data()));
    KeyLog log = readKeyLog(bytes);
    if (log.problem) tell(event::kLogRefused, keyLogRefusalNotice(language, log.problem));
    KeyLogDevice* keyLog = nullptr;
    size_t replayed = 0;
    size_t typed = 0;
    // The page is told the session whenever it has a key more for the page to keep: a key typed,
    // the end of the replay, and now and then during a long replay.
    const auto tellSession = [&] {
        tell(event::kSession, keyLog->keys(), keyLog->withoutLastAnswer().size(), keyLog->answerEnds().size(), typed);
    };
    auto keeper =
        std::make_unique<KeyLogDevice>(std::move(device), std::move(log.keys), [&](const KeyLogDevice::Key& key) {
            if (!key.replayed) {
                ++typed;
                tellSession();
            } else if (!keyLog->replaying()) {
                tellSession();
                tell(event::kReplayEnded);
            } else if (++replayed % kKeysBetweenBreaths == 0) {
                tellSession();
                pageBreathe();
            }
        });
    keyLog = keeper.get();
    if (!keyLog->replaying()) tell(event::kReplayEnded);
    Screen screen(std::move(keeper), language);
    screen.observe(transcript);
    screen.observe(startPageReport(program, screen.language()));
    const std::string assignment = readPageAssignment(program, screen.language());
    if (!assignment.empty()) tell(event::kAssignment, assignment);
    const ExitStatus status = runDialogue(screen, dialogue);
    if (keyLog->replaying()) {  // the program ended before the log
        tellSession();
        tell(event::kReplayEnded, {}, keyLog->keysLeft());
    }
    return status;
}

}  // namespace tvlab

// Called by the page, never while the program runs (only while it waits, or after it ended).
extern "C" {

using tvlab::painter;
using tvlab::Piece;
using tvlab::PixelRect;
using tvlab::shown;
using tvlab::kPiecePixels;

// A canvas of the given size in device pixels, just cleared to black: returns where the picture
// lies on it, as four ints x, y, width, height. The page places the line cursor by this rectangle.
EMSCRIPTEN_KEEPALIVE const int* tvlab_canvas(int width, int height) {
    if (width != painter.scaler.frameWidth() || height != painter.scaler.frameHeight()) {
        painter.scaler.configure(width, height);
        painter.picture = painter.scaler.picture();
    }
    painter.whole = true;
    painter.pending = {};
    return &painter.picture.x;
}

// The next piece of the canvas to paint, or null when the canvas shows the screen. The first call
// after a change finds the rectangle of the plane that changed (on a new canvas, that differs from
// a black screen); each call paints the canvas pixels that depend on the next plane rows of it, as
// many as fit in one piece.
EMSCRIPTEN_KEEPALIVE const Piece* tvlab_paint_piece() {
    static_assert(sizeof(int) == 4 && offsetof(Piece, pixels) == 16, "the page reads a piece as five 32-bit words");
    if (!shown || painter.picture.empty()) return nullptr;
    if (painter.pending.empty()) {
        // A new canvas is black, which is what a plane of colour 0 (black) scales to: on it, only
        // the rectangle of the plane that is not black is painted.
        if (painter.whole) painter.canvasPlane.fill(0);
        painter.whole = false;
        painter.pending = tvlab::differingRect(shown->plane.data(), painter.canvasPlane.data());
        if (painter.pending.empty()) return nullptr;
        // The rows that changed are what the canvas will show.
        const size_t from = static_cast<size_t>(painter.pending.y) * tvlab::kWidth;
        std::memcpy(painter.canvasPlane.data() + from, shown->plane.data() + from,
                    static_cast<size_t>(painter.pending.h) * tvlab::kWidth);
    }
    // Plane rows per piece: each plane row reaches at most this many canvas rows.
    const PixelRect across = painter.scaler.reach({painter.pending.x, painter.pending.y, painter.pending.w, 1});
    const int rowsPerPlaneRow = painter.picture.h / tvlab::kHeight + 2;
    const int rows = std::clamp(kPiecePixels / (std::max(1, across.w) * rowsPerPlaneRow), 1, painter.pending.h);
    const PixelRect part{painter.pending.x, painter.pending.y, painter.pending.w, rows};
    painter.pending.y += rows;
    painter.pending.h -= rows;
    const PixelRect area = painter.scaler.reach(part);
    const size_t pixels = static_cast<size_t>(area.w) * static_cast<size_t>(area.h);
    if (painter.bandPixels < pixels) {
        painter.band.reset(new std::uint32_t[pixels]);
        painter.bandPixels = pixels;
    }
    std::uint32_t* band = painter.band.get();
    painter.scaler.paint(shown->plane.data(), tvlab::kCanvasPalette, part, tvlab::FrameView{band, area.x, area.y, area.w});
    for (size_t i = 0; i < pixels; ++i) band[i] |= 0xFF000000u;  // opaque
    painter.piece = {area.x, area.y, area.w, area.h, band};
    return &painter.piece;
}

// The 640x350 plane of palette indices, for the saved frame.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* tvlab_plane() { return shown ? shown->plane.data() : nullptr; }

// The palette as 16 words 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* tvlab_palette() { return tvlab::kPalette.data(); }

// The 25 rows of the text grid in UTF-8, each ended by a line feed, as a snapshot's .txt has them.
EMSCRIPTEN_KEEPALIVE const char* tvlab_text() {
    // Most changes draw into the plane and leave the grid as it was: the text is made again only
    // when a cell changed.
    if (shown && shown->version != painter.textVersion) {
        painter.textVersion = shown->version;
        if (painter.textChanges > 0 && shown->cells == painter.textCells) return painter.text.c_str();
        painter.textCells = shown->cells;
        std::string rows = shown->allRowsText();
        if (rows != painter.text) {
            painter.text = std::move(rows);
            ++painter.textChanges;
        }
    }
    return painter.text.c_str();
}

// How often the text of the grid has changed: the page reads the text again only when this grew
// (most animation steps draw and print nothing).
EMSCRIPTEN_KEEPALIVE int tvlab_text_changes() {
    tvlab_text();
    return painter.textChanges;
}

// The line cursor while a line is read, as the window draws it (services/core/picture.cpp): its
// pixels in the plane as four ints x, y, width, height, and its colour, the palette index of the
// foreground; null when no line is read. The page shows it over the canvas, placed by the picture
// rectangle, and lets it blink by CSS, so that the page rests while the program waits for the line.
EMSCRIPTEN_KEEPALIVE const int* tvlab_line_cursor() {
    static std::array<int, 5> cursor{};
    if (!shown || !shown->lineInput) return nullptr;
    const tvlab::CursorBar bar = tvlab::lineCursorBar(*shown);
    cursor = {bar.x, bar.y, bar.width, bar.height, shown->fg & 15};
    return cursor.data();
}

// The characters of CP866 codes 32 to 255 in UTF-8, for the page's keyboard.
EMSCRIPTEN_KEEPALIVE const char* tvlab_cp866_chars() {
    static std::string chars = [] {
        std::string codes;
        for (int c = 32; c < 256; ++c) codes.push_back(static_cast<char>(c));
        return tvlab::fromCp866(codes);
    }();
    return chars.c_str();
}

}  // extern "C"
