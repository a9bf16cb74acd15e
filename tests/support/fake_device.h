#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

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
