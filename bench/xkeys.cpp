// Plays the student at an X display: finds a window by its title, types keys into it, presses
// its close button.
//
//   xkeys wait  TITLE [seconds]        wait until a window titled TITLE is mapped
//   xkeys type  TITLE TEXT [ms]        type TEXT (a line end is ENTER, {Name} a key by its X keysym
//                                      name such as {BackSpace}, {KP_1}, {KP_Enter}, {F11},
//                                      {Cyrillic_de}; a symbol not on the keyboard is put on a free key)
//   xkeys close TITLE                  what the window manager's close button does
//
// Keys are sent through the XTest extension, loaded at run time from libXtst.so.6.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);

Window findWindow(Display* display, Window from, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, from, &name) && name) {
        const bool same = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes attributes;
        if (same && XGetWindowAttributes(display, from, &attributes) && attributes.map_state == IsViewable) return from;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, from, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A key code with no symbols, from the top of the range.
KeyCode spareKey(Display* display) {
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(display, &low, &high);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    KeyCode found = 0;
    for (int code = high; code >= low && !found; --code) {
        bool empty = true;
        for (int k = 0; k < perCode; ++k) empty = empty && map[(code - low) * perCode + k] == NoSymbol;
        if (empty) found = static_cast<KeyCode>(code);
    }
    XFree(map);
    return found;
}

int typeText(Display* display, Window window, const std::string& text, int delayMs) {
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fake = xtst ? reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    if (!fake) {
        std::fprintf(stderr, "xkeys: the XTest library libXtst.so.6 is missing\n");
        return 2;
    }
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (size_t i = 0; i < text.size(); ++i) {
        KeySym sym;
        if (text[i] == '\n') {
            sym = XK_Return;
        } else if (text[i] == '{' && text.find('}', i) != std::string::npos) {
            const size_t end = text.find('}', i);
            sym = XStringToKeysym(text.substr(i + 1, end - i - 1).c_str());
            i = end;
        } else {
            sym = static_cast<unsigned char>(text[i]);  // Latin-1 keysyms are the character codes
        }
        if (sym == NoSymbol) {
            std::fprintf(stderr, "xkeys: no key for character %zu of the text\n", i);
            return 2;
        }
        KeyCode code = XKeysymToKeycode(display, sym);
        if (code == 0) {
            // Not on the keyboard (a Cyrillic letter on a Latin layout): put it on a free key.
            code = spareKey(display);
            if (code == 0) {
                std::fprintf(stderr, "xkeys: no free key for character %zu of the text\n", i);
                return 2;
            }
            KeySym both[2] = {sym, sym};
            XChangeKeyboardMapping(display, code, 2, both, 1);
            XSync(display, False);
            pause(50);
        }
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym && XkbKeycodeToKeysym(display, code, 0, 1) == sym;
        if (shifted) fake(display, shift, True, CurrentTime);
        fake(display, code, True, CurrentTime);
        fake(display, code, False, CurrentTime);
        if (shifted) fake(display, shift, False, CurrentTime);
        XFlush(display);
        pause(delayMs);
    }
    XSync(display, False);
    return 0;
}

void pressCloseButton(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: xkeys wait|type|close TITLE [TEXT] [...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xkeys: cannot open the X display\n");
        return 2;
    }
    const std::string command = argv[1];
    const char* title = argv[2];
    const double patience = command == "wait" && argc > 3 ? std::atof(argv[3]) : 10;
    Window window = 0;
    for (int tries = 0; !(window = findWindow(display, DefaultRootWindow(display), title)); ++tries) {
        if (tries * 0.05 > patience) {
            std::fprintf(stderr, "xkeys: no window titled %s\n", title);
            return 1;
        }
        pause(50);
    }
    int status = 0;
    if (command == "type" && argc > 3) status = typeText(display, window, argv[3], argc > 4 ? std::atoi(argv[4]) : 20);
    else if (command == "close") pressCloseButton(display, window);
    else if (command != "wait") status = 2;
    XCloseDisplay(display);
    return status;
}
