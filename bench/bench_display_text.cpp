// One line into the output pane when it holds 10 lines and when it holds 100,000, in one
// run: the cost of an append should not grow with what the pane already holds.
//
// Run by hand: build-*/bench/bench_display_text

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "capture/frmCLientMain.h"
#include "offscreen_windows.h"
#include "platform/rich_text_box.h"
#include "services/app_state.h"

namespace {

constexpr int kSamples = 2000;

QString Lines(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("%1 RECORD xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx;\r\n")
                    .arg(i, 6, 10, QLatin1Char('0'));
    }
    return text;
}

// The median time of one DisplayText at a pane of that many lines, with the view made to
// show the line at once and repaint (the worst case: records further apart than the view's
// delay, each shown by itself). The small pane is refilled now and then, outside the timing, so
// that it stays small.
double MedianMicroseconds(frmCLientMain& window, platform::RichTextBox& pane, int lines) {
    const QString filled = Lines(lines);
    pane.setText(filled);
    QCoreApplication::processEvents();
    const QString line =
        QStringLiteral("123456 RECORD xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx;");
    std::vector<double> samples;
    samples.reserve(kSamples);
    QElapsedTimer timer;
    for (int i = 0; i < kSamples; ++i) {
        if (lines < 1000 && i % 10 == 0) {
            pane.setText(filled);
            QCoreApplication::processEvents();
        }
        timer.start();
        window.DisplayText(line);
        pane.FlushView();
        QCoreApplication::processEvents();
        samples.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
    return samples[kSamples / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::DrawWindowsOffscreenUnlessTold();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    modStrings::AppPath = folder.path();
    frmCLientMain window(folder.path());
    window.show();
    auto* pane = window.findChild<platform::RichTextBox*>(QStringLiteral("txtOutput"));

    const double small = MedianMicroseconds(window, *pane, 10);
    const double large = MedianMicroseconds(window, *pane, 100000);
    std::printf(
        "DisplayText, median of %d: pane of 10 lines %.1f us, of 100,000 lines %.1f us; "
        "ratio %.2f\n",
        kSamples, small, large, large / small);
    return 0;
}
