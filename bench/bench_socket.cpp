// A 10 MB burst from a device on 127.0.0.1, taken by the control 800 bytes per
// DataArrival as the station's intake takes it, against a bare QTcpSocket that reads
// everything at each readyRead. Prints both times and their ratio: the cost of one
// queued event per 800 bytes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <functional>

#include "platform/socket.h"

namespace {

constexpr qsizetype kBurst = 10 * 1024 * 1024;

// Serves one connection that writes the burst and closes; runs the loop until
// received() has it all. Returns the milliseconds from the first byte written.
double TimeBurst(QTcpServer& server, const std::function<void()>& connectClient,
                 const std::function<qsizetype()>& received, bool& closed) {
    const QByteArray burst(kBurst, 'x');
    QElapsedTimer timer;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* device = server.nextPendingConnection();
        timer.start();
        device->write(burst);
        device->disconnectFromHost();
        QObject::connect(device, &QTcpSocket::disconnected, device, &QObject::deleteLater);
    });
    closed = false;
    connectClient();
    while (!(closed && received() == kBurst)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    server.disconnect();
    return ms;
}

double TimeControl(QTcpServer& server) {
    platform::Winsock sock;
    qsizetype taken = 0;
    bool closed = false;
    QObject::connect(&sock, &platform::Winsock::DataArrival,
                     [&](qint64) { taken += sock.GetData(800).size(); });
    QObject::connect(&sock, &platform::Winsock::CloseEvent, [&] { closed = true; });
    return TimeBurst(
        server, [&] { sock.Connect(QStringLiteral("127.0.0.1"), server.serverPort()); },
        [&] { return taken; }, closed);
}

double TimeBareSocket(QTcpServer& server) {
    QTcpSocket sock;
    qsizetype taken = 0;
    bool closed = false;
    QObject::connect(&sock, &QTcpSocket::readyRead, [&] { taken += sock.readAll().size(); });
    QObject::connect(&sock, &QTcpSocket::disconnected, [&] {
        taken += sock.readAll().size();
        closed = true;
    });
    return TimeBurst(
        server, [&] { sock.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort()); },
        [&] { return taken; }, closed);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    constexpr int kRounds = 5;
    double control = 0;
    double bare = 0;
    for (int round = 0; round < kRounds; ++round) {
        control += TimeControl(server);
        bare += TimeBareSocket(server);
    }
    control /= kRounds;
    bare /= kRounds;
    std::printf("10 MB burst, mean of %d rounds\n", kRounds);
    std::printf("  control, GetData(800) per DataArrival: %8.1f ms\n", control);
    std::printf("  bare QTcpSocket, readAll per readyRead: %8.1f ms\n", bare);
    std::printf("  ratio control / bare: %.1f\n", control / bare);
    return 0;
}
