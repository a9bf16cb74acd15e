// Two measures of the device socket, run by hand: build-*/bench/bench_socket
//
// 1. Flood: a device sends 100 MB as fast as the station's socket takes them into a main
//    window on its storing path (capture file, output pane, insert), the pane cleared as
//    the flood runs. Prints the peak resident memory of the process (VmHWM) before and
//    after, and the most the socket held of bytes not yet handed over.
// 2. A 10 MB burst from a device on 127.0.0.1, taken by the control 800 bytes per
//    DataArrival as the station's intake takes it, against a bare QTcpSocket that reads
//    everything at each readyRead. Prints both times and their ratio: the cost of one
//    queued event per 800 bytes.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "capture/frmCLientMain.h"
#include "offscreen_windows.h"
#include "platform/socket.h"
#include "support/fake_device.h"
#include "support/process_memory.h"
#include "support/station_database.h"

namespace {

constexpr qsizetype kBurst = 10 * 1024 * 1024;
constexpr qint64 kFlood = 100 * 1024 * 1024;
// The pane keeps every line until it is cleared: about 1 MB of records between clears.
constexpr int kArrivalsBetweenClears = 1250;

double PeakResidentMB() {
    return PeakResidentBytes() / (1024.0 * 1024.0);
}

void Flood() {
    ProgramFolder folder;
    CreateStationDatabaseIn(folder);
    folder.write(QStringLiteral("quillet.INI"), "[Param]\r\ndatasplit=,\r\ndatacol=3\r\n");
    frmCLientMain window(folder.path());
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    const double peakBefore = PeakResidentMB();

    FloodingDevice device(kFlood);
    qint64 handedOver = 0;
    qint64 mostHeld = 0;
    int arrivals = 0;
    bool closed = false;
    // After the window's own handler, which takes the arrival.
    QObject::connect(&window.DeviceSocket(), &platform::Winsock::DataArrival, &window,
                     [&](qint64 total) {
                         mostHeld = std::max(mostHeld, total);
                         handedOver += std::min<qint64>(total, 800);
                         if (++arrivals % kArrivalsBetweenClears == 0) {
                             window.cmdclear_Click();
                         }
                     });
    QObject::connect(&window.DeviceSocket(), &platform::Winsock::CloseEvent, &window,
                     [&] { closed = true; });
    QElapsedTimer timer;
    timer.start();
    window.DeviceSocket().Connect(QStringLiteral("127.0.0.1"), device.port());
    while (!closed) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("100 MB flood into the main window's storing path, pane cleared as it runs\n");
    std::printf("  handed over %lld of %lld bytes in %d arrivals, %.1f s (%.1f MB/s)\n",
                static_cast<long long>(handedOver), static_cast<long long>(kFlood), arrivals,
                seconds, handedOver / seconds / (1024 * 1024));
    std::printf("  most held by the socket, not yet handed over: %lld bytes\n",
                static_cast<long long>(mostHeld));
    std::printf("  peak resident memory: %.1f MB before the flood, %.1f MB after\n", peakBefore,
                PeakResidentMB());
}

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
    bench::DrawWindowsOffscreenUnlessTold();
    QApplication app(argc, argv);
    // First, so that the peak memory it reports is the flood's.
    Flood();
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
