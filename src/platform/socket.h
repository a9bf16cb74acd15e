#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace platform {

// A TCP client control over QTcpSocket with the properties, methods and events the
// station's windows are written against.
//
// Every event is raised from the event loop, never from inside a call on the control:
// an ErrorEvent for a connect request comes after Connect() has returned, and the
// bytes that a DataArrival handler leaves behind come in a further DataArrival.
// Events never nest: while a handler runs (even one that spins an event loop of its
// own, such as a message box), the control raises nothing and catches up afterwards.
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

    // The control's error numbers: those thrown by its methods and those that
    // ErrorEvent passes for the network's failures (platform::errnum::Socket for a
    // failure without a number of its own).
    enum ErrorValue {
        sckInvalidPropertyValue = 380,
        sckBadState = 40006,
        sckInvalidOp = 40020,
        sckAddressInUse = 10048,
        sckAddressNotAvailable = 10049,
        sckNetworkUnreachable = 10051,
        sckNoBufferSpace = 10055,
        sckTimedout = 10060,
        sckConnectionRefused = 10061,
        sckAccessDenied = 10013,
        sckHostNotFound = 11001,
    };

    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    QString RemoteHost() const;
    void setRemoteHost(const QString& host);
    qint32 RemotePort() const;
    void setRemotePort(qint32 port);
    int Protocol() const;
    void setProtocol(int protocol);

    // Requests a connection and returns at once; the outcome comes as the state or as an
    // ErrorEvent. Throws platform::Error when the request itself is refused: a port
    // outside 0..65535 or a protocol other than TCP (sckInvalidPropertyValue,
    // sckBadState), or a connection already requested or made (sckInvalidOp). In the
    // closing and error states it is refused as well (sckInvalidOp) while bytes received
    // or the CloseEvent / ErrorEvent are still to be handed over, since a new connection
    // would drop them; once they are, and from the closed state, it starts afresh.
    void Connect();
    void Connect(const QString& host, qint32 port);
    // Drops the connection, any attempt under way and every byte not yet taken; in any
    // state, as often as called. Raises no event.
    void Close();
    // sckClosed, sckResolvingHost, sckConnecting, sckConnected; sckClosing once the peer
    // has closed; sckError once a failure is known. Both last until Close() or Connect().
    qint16 State() const;

    // Takes at most maxLength of the bytes received so far. Bytes left behind raise a
    // further DataArrival (queued, never from inside this call). Bytes received before
    // the peer closed stay to be taken until Close(). The control reads only a few
    // kilobytes ahead of what is taken and leaves the rest in the kernel, so that TCP
    // holds back a device that sends faster than the handlers take.
    QByteArray GetData(int maxLength);
    // Sends the text in the station's code page. Throws platform::Error (sckBadState)
    // when not connected.
    void SendData(const QString& text);

    // The PC's host name, and the first IPv4 address of an interface that is up and not
    // loopback (127.0.0.1 when there is none).
    static QString LocalHostName();
    static QString LocalIP();

  signals:
    // bytesTotal: the bytes read ahead and not yet taken, a few kilobytes at most. A
    // handler that takes nothing is not asked again until more bytes come (which they
    // do not once the read-ahead is full).
    void DataArrival(qint64 bytesTotal);
    // The peer closed the connection; every byte received before was handed over first.
    void CloseEvent();
    // The connection could not be made or failed; raised once, after every byte
    // received before the failure was handed over.
    void ErrorEvent(int number, const QString& description);
    // One of the control's events; a client-only control never raises it.
    void ConnectionRequest(qint64 requestId);

  private:
    struct Private;
    Private* d_;
};

}  // namespace platform
