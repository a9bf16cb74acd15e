#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <atomic>
#include <thread>

// A device on 127.0.0.1 for the station to connect to: it takes one connection, keeps
// every byte the station sends and sends what a test gives it.
class FakeDevice {
  public:
    FakeDevice();

    quint16 port() const { return server_.serverPort(); }
    bool connected() const { return peer_ && peer_->state() == QAbstractSocket::ConnectedState; }
    // Every byte received from the station so far.
    QByteArray received() const;
    // Waits until the station has sent at least that many bytes in all.
    bool WaitForReceived(qsizetype count);

    void Send(const QByteArray& bytes);
    // Closes the connection once everything sent has gone out.
    void Close();

  private:
    QTcpServer server_;
    QPointer<QTcpSocket> peer_;
    QByteArray received_;
};

// A port on 127.0.0.1 that nothing listens on.
quint16 RefusingPort();

// A device on 127.0.0.1 that takes one connection, sends `total` bytes as fast as the
// station's socket takes them, and closes. It sends from a thread of its own with
// blocking writes, so that nothing but TCP's flow control holds it back and its own
// memory stays small whatever the station does. Byte n is FloodByte(n), so that a reader
// can check every byte without keeping them.
class FloodingDevice {
  public:
    explicit FloodingDevice(qint64 total);
    ~FloodingDevice();
    FloodingDevice(const FloodingDevice&) = delete;
    FloodingDevice& operator=(const FloodingDevice&) = delete;

    quint16 port() const { return port_; }
    // Bytes the kernel has taken from the device so far.
    qint64 sent() const { return sent_.load(); }

  private:
    void Run(qint64 total);

    int listener_ = -1;
    quint16 port_ = 0;
    std::atomic<qint64> sent_{0};
    std::thread thread_;
};

inline char FloodByte(qint64 offset) {
    return static_cast<char>(offset % 251);
}
