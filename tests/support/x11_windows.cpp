#include "support/x11_windows.h"

#include <QByteArray>

// Xlib's macros (Bool, Status, None...) clash with Qt's headers: Xlib comes after them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

QString TitleOf(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || !name) {
        return {};
    }
    const QString title = QString::fromLatin1(name);
    XFree(name);
    return title;
}

// Windows of the station come and go while a test looks at them: a request about one that has
// just gone is no failure of the test's.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

}  // namespace

X11Windows::X11Windows() : display_(XOpenDisplay(nullptr)) {
    XSetErrorHandler(&IgnoreError);
}

X11Windows::~X11Windows() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

unsigned long X11Windows::ShownWindow(const QString& title) const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable && TitleOf(display_, children[i]) == title) {
            found = children[i];
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

void X11Windows::Click(unsigned long window, QPoint at) const {
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), at.x(), at.y(), &x, &y,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}

void X11Windows::RequestClose(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}
