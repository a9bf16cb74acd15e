#include "platform/socket.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QMetaObject>
#include <QNetworkInterface>
#include <QPointer>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/error.h"

namespace platform {

namespace {

const QString kBadStateText =
    QStringLiteral("Wrong protocol or connection state for the requested transaction or request");

// What the QTcpSocket reads from the kernel ahead of the handlers: a few of the station's
// 800-byte arrivals. The rest stays in the kernel, whose full receive buffer makes TCP hold
// a faster device back instead of the station's memory growing with the device's lead.
constexpr qint64 kReadAheadBytes = 4096;

qint16 StateOf(QAbstractSocket::SocketState state) {
    switch (state) {
        case QAbstractSocket::UnconnectedState:
            return Winsock::sckClosed;
        case QAbstractSocket::HostLookupState:
            return Winsock::sckResolvingHost;
        case QAbstractSocket::ConnectingState:
            return Winsock::sckConnecting;
        case QAbstractSocket::ConnectedState:
            return Winsock::sckConnected;
        case QAbstractSocket::BoundState:
            return Winsock::sckOpen;
        case QAbstractSocket::ListeningState:
            return Winsock::sckListening;
        case QAbstractSocket::ClosingState:
            return Winsock::sckClosing;
    }
    return Winsock::sckError;
}

int ErrorNumberOf(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return Winsock::sckConnectionRefused;
        case QAbstractSocket::HostNotFoundError:
            return Winsock::sckHostNotFound;
        case QAbstractSocket::SocketTimeoutError:
            return Winsock::sckTimedout;
        case QAbstractSocket::NetworkError:
            return Winsock::sckNetworkUnreachable;
        case QAbstractSocket::SocketAccessError:
            return Winsock::sckAccessDenied;
        case QAbstractSocket::SocketResourceError:
            return Winsock::sckNoBufferSpace;
        case QAbstractSocket::AddressInUseError:
            return Winsock::sckAddressInUse;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return Winsock::sckAddressNotAvailable;
        default:
            return errnum::Socket;
    }
}

}  // namespace

struct Winsock::Private {
    enum class Ending { None, PeerClosed, Failed };

    explicit Private(Winsock* owner) : q(owner) {}

    Winsock* q;
    QTcpSocket socket;
    QString host;
    qint32 port = 0;
    int protocol = sckTCPProtocol;

    // Received bytes not yet taken are the QTcpSocket's, at most kReadAheadBytes of them;
    // Qt reads on from the kernel once they are taken. When the connection ends they move
    // to `left`, because a failing QTcpSocket drops what it holds.
    QByteArray left;
    // Counts the QTcpSocket's reports of new bytes.
    quint64 arrivals = 0;
    qint64 taken = 0;

    Ending ending = Ending::None;
    bool endingRaised = false;
    int errorNumber = 0;
    QString errorDescription;

    // A handler is running: nothing is raised until it returns.
    bool dispatching = false;
    bool scheduled = false;
    // The last DataArrival left its bytes untouched: they are not offered again until
    // more come, or a handler that never takes anything would be called for ever.
    bool stalled = false;
    // Bumped by every Close(), so that an event queued for an earlier connection is
    // dropped.
    quint64 generation = 0;

    qsizetype available() const { return left.size() + socket.bytesAvailable(); }
    bool hasWork() const {
        return (available() > 0 && !stalled) || (ending != Ending::None && !endingRaised);
    }
    // Something received is still to be handed over: bytes, or the close or failure.
    bool handingOver() const {
        return available() > 0 || (ending != Ending::None && !endingRaised);
    }

    void takeIn() {
        ++arrivals;
        stalled = false;
        schedule();
    }

    void keepWhatIsLeft() { left += socket.readAll(); }

    // The first ending wins: a failure is followed by Qt's own disconnect, which is no
    // second event.
    void end(Ending how, int number, const QString& description) {
        if (ending != Ending::None) {
            return;
        }
        ending = how;
        errorNumber = number;
        errorDescription = description;
        schedule();
    }

    void schedule() {
        if (scheduled || dispatching) {
            return;
        }
        scheduled = true;
        QMetaObject::invokeMethod(
            q,
            [this, expected = generation] {
                if (expected != generation) {
                    return;
                }
                scheduled = false;
                dispatch();
            },
            Qt::QueuedConnection);
    }

    // Raises one event: bytes first, then the ending, so that a close or failure never
    // overtakes what was received before it.
    void dispatch() {
        if (!hasWork()) {
            return;
        }
        const quint64 current = generation;
        const qint64 takenBefore = taken;
        const quint64 arrivalsBefore = arrivals;
        const bool offeringBytes = available() > 0 && !stalled;
        QPointer<Winsock> alive(q);
        dispatching = true;
        if (offeringBytes) {
            emit q->DataArrival(available());
        } else {
            endingRaised = true;
            if (ending == Ending::Failed) {
                emit q->ErrorEvent(errorNumber, errorDescription);
            } else {
                emit q->CloseEvent();
            }
        }
        if (!alive) {
            return;
        }
        dispatching = false;
        if (offeringBytes && current == generation && taken == takenBefore &&
            arrivals == arrivalsBefore) {
            stalled = true;
        }
        if (hasWork()) {
            schedule();
        }
    }

    void reset() {
        ++generation;
        scheduled = false;
        left.clear();
        stalled = false;
        ending = Ending::None;
        endingRaised = false;
        errorNumber = 0;
        errorDescription.clear();
        if (socket.state() != QAbstractSocket::UnconnectedState) {
            // Closing is the station's own act: the socket's disconnect is no CloseEvent.
            const QSignalBlocker quiet(socket);
            socket.flush();
            socket.abort();
        }
    }
};

Winsock::Winsock(QObject* parent) : QObject(parent), d_(new Private(this)) {
    d_->socket.setReadBufferSize(kReadAheadBytes);
    connect(&d_->socket, &QIODevice::readyRead, this, [this] { d_->takeIn(); });
    connect(&d_->socket, &QAbstractSocket::disconnected, this, [this] {
        d_->keepWhatIsLeft();
        d_->end(Private::Ending::PeerClosed, 0, {});
    });
    connect(&d_->socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) {
                // The peer closing is reported by the disconnect that follows.
                if (error == QAbstractSocket::RemoteHostClosedError) {
                    return;
                }
                d_->keepWhatIsLeft();
                d_->end(Private::Ending::Failed, ErrorNumberOf(error), d_->socket.errorString());
            });
}

Winsock::~Winsock() {
    {
        const QSignalBlocker quiet(d_->socket);
        d_->socket.abort();
    }
    delete d_;
}

QString Winsock::RemoteHost() const {
    return d_->host;
}
void Winsock::setRemoteHost(const QString& host) {
    d_->host = host;
}
qint32 Winsock::RemotePort() const {
    return d_->port;
}
void Winsock::setRemotePort(qint32 port) {
    d_->port = port;
}
int Winsock::Protocol() const {
    return d_->protocol;
}
void Winsock::setProtocol(int protocol) {
    d_->protocol = protocol;
}

void Winsock::Connect() {
    const qint16 state = State();
    // After the peer's close or a failure, a new request would drop what is still to be
    // handed over: it is refused until every byte and the ending have been raised.
    if (state == sckResolvingHost || state == sckConnecting || state == sckConnected ||
        d_->handingOver()) {
        throw Error(sckInvalidOp, QStringLiteral("Invalid operation at current state"));
    }
    if (d_->protocol != sckTCPProtocol) {
        throw Error(sckBadState, kBadStateText);
    }
    // QTcpSocket takes a 16-bit port and would quietly connect to the wrapped number.
    if (d_->port < 0 || d_->port > 65535) {
        throw Error(
            sckInvalidPropertyValue,
            QStringLiteral("Invalid property value: the remote port %1 is not in 0 to 65535")
                .arg(d_->port));
    }
    d_->reset();
    d_->socket.connectToHost(d_->host, static_cast<quint16>(d_->port));
}

void Winsock::Connect(const QString& host, qint32 port) {
    setRemoteHost(host);
    setRemotePort(port);
    Connect();
}

void Winsock::Close() {
    d_->reset();
}

qint16 Winsock::State() const {
    switch (d_->ending) {
        case Private::Ending::Failed:
            return sckError;
        case Private::Ending::PeerClosed:
            return sckClosing;
        case Private::Ending::None:
            break;
    }
    return StateOf(d_->socket.state());
}

QByteArray Winsock::GetData(int maxLength) {
    const qsizetype count = std::min<qsizetype>(std::max(maxLength, 0), d_->available());
    if (count == 0) {
        return {};
    }
    QByteArray bytes = d_->left.left(count);
    d_->left.remove(0, bytes.size());
    // Emptying the QTcpSocket's buffer lets it read on from the kernel.
    bytes += d_->socket.read(count - bytes.size());
    d_->taken += bytes.size();
    d_->stalled = false;
    if (d_->hasWork()) {
        d_->schedule();
    }
    return bytes;
}

void Winsock::SendData(const QString& text) {
    if (State() != sckConnected) {
        throw Error(sckBadState, kBadStateText);
    }
    const QByteArray bytes = ToCodePage(text);
    if (d_->socket.write(bytes) != bytes.size()) {
        throw Error(errnum::Socket, d_->socket.errorString());
    }
}

QString Winsock::LocalHostName() {
    return QHostInfo::localHostName();
}

namespace {

QString FirstExternalIPv4() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback()) {
                return ip.toString();
            }
        }
    }
    return QStringLiteral("127.0.0.1");
}

}  // namespace

QString Winsock::LocalIP() {
    // Every stored record asks for the address, and walking the interfaces costs tens of
    // microseconds: the answer is kept for a second, so a changed address shows within one.
    constexpr qint64 kKeptMs = 1000;
    thread_local QString address;
    thread_local QElapsedTimer age;
    if (!age.isValid() || age.elapsed() >= kKeptMs) {
        address = FirstExternalIPv4();
        age.start();
    }
    return address;
}

}  // namespace platform
