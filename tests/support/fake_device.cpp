#include "support/fake_device.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "support/wait_until.h"

FakeDevice::FakeDevice() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        peer_ = server_.nextPendingConnection();
        QObject::connect(peer_, &QTcpSocket::readyRead, [this] { received_ += peer_->readAll(); });
    });
}

QByteArray FakeDevice::received() const {
    return received_;
}

bool FakeDevice::WaitForReceived(qsizetype count) {
    return WaitUntil([&] { return received_.size() >= count; });
}

void FakeDevice::Send(const QByteArray& bytes) {
    if (peer_) {
        peer_->write(bytes);
    }
}

void FakeDevice::Close() {
    if (peer_) {
        peer_->disconnectFromHost();
    }
}

quint16 RefusingPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

FloodingDevice::FloodingDevice(qint64 total) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, total] { Run(total); });
}

FloodingDevice::~FloodingDevice() {
    // Wakes an accept() that no connection came to.
    if (listener_ >= 0) {
        ::shutdown(listener_, SHUT_RDWR);
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
}

void FloodingDevice::Run(qint64 total) {
    const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
        return;
    }
    // 251 is prime to the chunk size, so every chunk starts at another point of the
    // pattern and a byte handed over twice or out of order shows.
    constexpr qsizetype kChunk = 64 * 1024;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 offset = 0;
    while (offset < total) {
        const qsizetype size = static_cast<qsizetype>(std::min<qint64>(kChunk, total - offset));
        for (qsizetype i = 0; i < size; ++i) {
            chunk[i] = FloodByte(offset + i);
        }
        qsizetype done = 0;
        while (done < size) {
            const ssize_t written =
                ::send(peer, chunk.constData() + done, size - done, MSG_NOSIGNAL);
            if (written <= 0) {
                ::close(peer);
                return;
            }
            done += written;
            sent_ += written;
        }
        offset += size;
    }
    ::close(peer);
}
