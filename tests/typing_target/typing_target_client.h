#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

// Runs the typing target program and reads what its text box received. Waits are bounded
// so that a target that never gets the focus ends the run instead of hanging it.
class TypingTargetClient {
  public:
    explicit TypingTargetClient(const QString& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process_.setProcessEnvironment(env);
        process_.setProgram(program);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~TypingTargetClient() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    TypingTargetClient(const TypingTargetClient&) = delete;
    TypingTargetClient& operator=(const TypingTargetClient&) = delete;

    // Starts the target and waits until its text box has the keyboard focus.
    bool Start() {
        process_.start();
        if (!process_.waitForStarted()) {
            return false;
        }
        return ReadLine().value_or(QString()) == QStringLiteral("READY");
    }

    // The text of the box at its next Enter, or nothing if none comes.
    std::optional<QString> NextEnteredLine() {
        const std::optional<QString> line = ReadLine();
        if (!line || !line->startsWith(QStringLiteral("LINE:"))) {
            return std::nullopt;
        }
        return line->mid(5);
    }

  private:
    std::optional<QString> ReadLine() {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!process_.canReadLine()) {
            if (deadline.hasExpired() || process_.state() != QProcess::Running ||
                !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                if (!process_.canReadLine()) {
                    return std::nullopt;
                }
            }
        }
        QByteArray line = process_.readLine();
        line.chop(1);
        return QString::fromUtf8(line);
    }

    static constexpr int kPatienceMs = 20000;
    QProcess process_;
};
