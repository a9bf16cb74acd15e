#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace platform {

// A TCP client control over QTcpSocket with the properties, methods and events the
// station's windows are written against.
class Winsock : public QObject {
    Q_OBJECT
public:
    enum StateValue : qint16 {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };
    enum ProtocolValue { sckTCPProtocol = 0, sckUDPProtocol = 1 };

    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    QString RemoteHost() const;
    void setRemoteHost(const QString& host);
    qint32 RemotePort() const;
    void setRemotePort(qint32 port);
    int Protocol() const;
    void setProtocol(int protocol);

    // Requests a connection and returns at once; the outcome comes as the state or as an
    // ErrorEvent. Throws platform::Error when the request itself is refused.
    void Connect();
    void Connect(const QString& host, qint32 port);
    void Close();
    qint16 State() const;

    // Takes at most maxLength of the bytes received so far. Bytes left behind raise a
    // further DataArrival (queued, never from inside this call).
    QByteArray GetData(int maxLength);
    // Sends the text in the station's code page. Throws platform::Error when not connected.
    void SendData(const QString& text);

    // The PC's host name, and the first IPv4 address of an interface that is up and not
    // loopback (127.0.0.1 when there is none).
    static QString LocalHostName();
    static QString LocalIP();

signals:
    void DataArrival(qint64 bytesTotal);
    // The peer closed the connection; every byte received before was handed over first.
    void CloseEvent();
    void ErrorEvent(int number, const QString& description);
    void ConnectionRequest(qint64 requestId);

private:
    struct Private;
    Private* d_;
};

}  // namespace platform
