// A window that key-typing tests type into, run as a separate X client so that the keys
// take the real path through the X server. It prints "READY" once its text box has the
// keyboard focus and "LINE:" with the box's text (UTF-8) at every Enter, then empties the
// box. With --release-focus it only takes the keyboard focus away from every window; with
// --spare-keycodes it only prints how many keycodes have no keysym.
#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

// Xlib last: its macros would rewrite Qt's declarations.
#include <X11/Xlib.h>

namespace {

void Print(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int ReleaseFocus() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

int PrintSpareKeycodes() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1,
                                      &perCode);
    int spare = 0;
    for (int code = 0; code <= maxCode - minCode; ++code) {
        bool empty = true;
        for (int level = 0; level < perCode; ++level) {
            empty = empty && map[code * perCode + level] == NoSymbol;
        }
        spare += empty ? 1 : 0;
    }
    XFree(map);
    XCloseDisplay(display);
    Print(QByteArray::number(spare));
    return 0;
}

// Without a window manager nobody gives the new window the focus; take it ourselves.
void TakeFocus(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return;
    }
    Display* display = x11->display();
    XSetInputFocus(display, static_cast<Window>(window.winId()), RevertToParent, CurrentTime);
    XFlush(display);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--release-focus") == 0) {
        return ReleaseFocus();
    }
    if (argc > 1 && qstrcmp(argv[1], "--spare-keycodes") == 0) {
        return PrintSpareKeycodes();
    }
    // The tests run with the offscreen platform; this window has to be a real X client.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);

    QLineEdit box;
    box.setObjectName(QStringLiteral("txtTarget"));
    box.setWindowTitle(QStringLiteral("typing target"));
    box.resize(800, 40);
    box.show();
    box.activateWindow();
    box.setFocus();

    QObject::connect(&box, &QLineEdit::returnPressed, [&box] {
        Print("LINE:" + box.text().toUtf8());
        box.clear();
    });

    bool ready = false;
    QTimer focusWatch;
    QObject::connect(&focusWatch, &QTimer::timeout, [&] {
        if (box.isActiveWindow() && box.hasFocus()) {
            if (!ready) {
                ready = true;
                Print("READY");
            }
            return;
        }
        TakeFocus(box);
    });
    focusWatch.start(50);
    return app.exec();
}
