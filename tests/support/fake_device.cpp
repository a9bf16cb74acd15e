#include "support/fake_device.h"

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
