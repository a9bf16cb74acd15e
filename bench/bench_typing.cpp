// Typing speed into a Qt text box in another X client, with none dropped: records of plain
// ASCII against records with characters above 127, typed as the station's typing path does
// (every character as itself, then Enter). Run by hand under a display, for instance
//   xvfb-run -a -s "-noreset -screen 0 1280x1024x24" build/bench/bench_typing
// Options: --target PATH, --records N, --key-us N (pause per key), --kept-ms N (wait
// before spare keycodes are taken away).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

#include "../tests/typing_target/typing_target_client.h"
#include "platform/error.h"
#include "platform/key_syntax.h"
#include "platform/x11_key_typer.h"

namespace {

struct Result {
    qint64 characters = 0;
    int dropped = 0;  // records that did not arrive exactly
    double seconds = 0;
    double rate() const { return seconds > 0 ? characters / seconds : 0; }
};

Result TypeRecords(platform::X11KeyTyper& typer, TypingTargetClient& target, const QString& record,
                   int records) {
    Result result;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < records; ++i) {
        typer.SendKeys(platform::LiteralKeys(record), true);
        typer.SendKeys(QStringLiteral("{enter}"), true);
        if (target.NextEnteredLine() != record) {
            ++result.dropped;
        }
        result.characters += record.size() + 1;
    }
    result.seconds = clock.nsecsElapsed() / 1e9;
    return result;
}

void Report(const char* what, const QString& record, const Result& r) {
    std::printf("%-28s %3lld chars/record  %8.1f chars/s  %d of the records wrong\n", what,
                static_cast<long long>(record.size() + 1), r.rate(), r.dropped);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QString program = QCoreApplication::applicationDirPath() +
                      QStringLiteral("/../tests/typing_target/typing_target");
    int records = 20;
    platform::X11KeyTyper::Pace pace;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QStringLiteral("--target"))
            program = args[i + 1];
        if (args[i] == QStringLiteral("--records"))
            records = args[i + 1].toInt();
        if (args[i] == QStringLiteral("--key-us"))
            pace.key = std::chrono::microseconds(args[i + 1].toInt());
        if (args[i] == QStringLiteral("--kept-ms"))
            pace.bindingsKept = std::chrono::milliseconds(args[i + 1].toInt());
    }

    TypingTargetClient target(program);
    if (!target.Start()) {
        std::fprintf(stderr, "the typing target did not get the keyboard focus\n");
        return 1;
    }
    std::printf("pause per key %lld us; spare keycodes kept %lld ms after the last key\n",
                static_cast<long long>(pace.key.count()),
                static_cast<long long>(pace.bindingsKept.count()));
    try {
        platform::X11KeyTyper typer(pace);
        const QString ascii = QStringLiteral("A1, B2,C3;0123456789 abcdefghij +^%~(){}[] XYZ.");
        const QString latin = QStringLiteral("Größe 12,5€; é à ü Ä ß ø Ñ; 0123456789 abc");
        const Result a = TypeRecords(typer, target, ascii, records);
        const Result b = TypeRecords(typer, target, latin, records);
        Report("ASCII", ascii, a);
        Report("with characters above 127", latin, b);
        std::printf("ASCII / above-127 speed ratio: %.1f\n",
                    b.rate() > 0 ? a.rate() / b.rate() : 0);
        return a.dropped + b.dropped == 0 ? 0 : 2;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
