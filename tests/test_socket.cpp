/*
 * Drives Winsock over real loopback connections and checks its states, the order of its events and
 * the bytes it hands over. The fixture logs each event before it calls the handler a test has
 * plugged in, and tracks how deeply handlers nest. Tests start an action, wait for a condition,
 * then process events once more so that a surplus event would still reach the log. The flood test
 * does the same without the fixture, in a child process whose exit code and stderr carry the
 * verdict.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/socket.h"
#include "support/fake_device.h"
#include "support/process_memory.h"
#include "support/sanitizer_build.h"
#include "support/wait_until.h"

using platform::Winsock;
using ::testing::ElementsAre;

namespace {

// The control against a fake device: a QTcpServer on 127.0.0.1. Every event the control
// raises is written to a log, so that tests can check their order.
class SocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port; tests read it back through serverPort().
        ASSERT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        // The entry goes into the log before the handler runs, so a handler can tell from log_
        // which arrival it is serving.
        QObject::connect(&sock_, &Winsock::DataArrival, [this](qint64 total) {
            log_.push_back("data " + std::to_string(total));
            // An event raised while a handler is still running would take depth_ to 2, and
            // maxDepth_ keeps that value after the handlers have returned.
            ++depth_;
            maxDepth_ = std::max(maxDepth_, depth_);
            if (onData_) {
                onData_();
            }
            --depth_;
        });
        QObject::connect(&sock_, &Winsock::CloseEvent, [this] {
            log_.push_back("close");
            ++depth_;
            maxDepth_ = std::max(maxDepth_, depth_);
            if (onClose_) {
                onClose_();
            }
            --depth_;
        });
        // Only the number is logged; the text is kept apart, and a later error overwrites it.
        // Errors leave depth_ alone, so maxDepth_ covers data and close events only.
        QObject::connect(&sock_, &Winsock::ErrorEvent, [this](int number, const QString& text) {
            log_.push_back("error " + std::to_string(number));
            errorText_ = text;
        });
    }

    // Connects the control to the fake device and returns the device's end.
    QTcpSocket* ConnectDevice() {
        sock_.Connect(QStringLiteral("127.0.0.1"), server_.serverPort());
        // The two ends become ready independently, so both are awaited: nextPendingConnection()
        // would return nullptr if the server had not yet accepted.
        if (!WaitUntil([this] {
                return sock_.State() == Winsock::sckConnected && server_.hasPendingConnections();
            })) {
            return nullptr;
        }
        // The socket is a child of server_, which deletes it; tests must not.
        return server_.nextPendingConnection();
    }

    // Counts 0 to 250 and starts again, so a lost or repeated block shifts everything after it.
    // Losing 1024 bytes, for example, moves the sequence by 20, since 1024 = 4 * 251 + 20.
    static QByteArray Pattern(qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(i % 251);
        }
        return bytes;
    }

    qsizetype Count(const std::string& entry) const {
        return std::count(log_.begin(), log_.end(), entry);
    }

    QTcpServer server_;
    Winsock sock_;
    std::vector<std::string> log_;
    QString errorText_;
    // While a handler is empty its event is only logged, and arriving bytes stay untaken in the
    // control.
    std::function<void()> onData_;
    std::function<void()> onClose_;
    int depth_ = 0;
    int maxDepth_ = 0;
};

TEST_F(SocketTest, StateGoesFromClosedThroughRequestedToConnectedAndBackOnOwnClose) {
    EXPECT_EQ(sock_.State(), Winsock::sckClosed);
    sock_.Connect(QStringLiteral("127.0.0.1"), server_.serverPort());
    EXPECT_EQ(sock_.State(), Winsock::sckConnecting);
    ASSERT_TRUE(WaitUntil([this] { return sock_.State() == Winsock::sckConnected; }));
    ASSERT_TRUE(WaitUntil([this] { return server_.hasPendingConnections(); }));
    QTcpSocket* device = server_.nextPendingConnection();

    sock_.Close();
    EXPECT_EQ(sock_.State(), Winsock::sckClosed);
    // Closing a closed control is allowed and changes nothing.
    sock_.Close();
    EXPECT_EQ(sock_.State(), Winsock::sckClosed);

    // Shows that Close really ended the connection and did not merely reset the control's own
    // state.
    ASSERT_TRUE(
        WaitUntil([device] { return device->state() == QAbstractSocket::UnconnectedState; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(log_.empty()) << "closing it ourselves raises no event";
}

TEST_F(SocketTest, RefusedConnectionIsOneErrorWithDescriptionAndNoClose) {
    sock_.Connect(QStringLiteral("127.0.0.1"), RefusingPort());
    EXPECT_TRUE(log_.empty()) << "the outcome never comes from inside Connect";

    ASSERT_TRUE(WaitUntil([this] { return !log_.empty(); }));
    // Gives a close event that wrongly follows the error a chance to be logged.
    QCoreApplication::processEvents();
    EXPECT_THAT(log_, ElementsAre("error " + std::to_string(Winsock::sckConnectionRefused)));
    EXPECT_THAT(errorText_.toStdString(), ::testing::HasSubstr("refused"));
    EXPECT_EQ(sock_.State(), Winsock::sckError);

    // A failed attempt does not block the next one.
    EXPECT_NE(ConnectDevice(), nullptr);
    // The log still holds just the earlier error, as a successful connection adds no entry.
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(SocketTest, UnusableRequestsAreRefusedAtOnceAndLeaveTheControlClosed) {
    // Values on both sides of the valid range. Cut to 16 bits unchecked, they would turn into
    // usable-looking ports: -1 into 65535 and 70000 into 4464.
    for (const qint32 port : {-1, 65536, 70000}) {
        try {
            sock_.Connect(QStringLiteral("127.0.0.1"), port);
            ADD_FAILURE() << "port " << port << " was accepted";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), Winsock::sckInvalidPropertyValue);
            EXPECT_TRUE(e.description().contains(QString::number(port))) << e.what();
        }
        EXPECT_EQ(sock_.State(), Winsock::sckClosed);
    }

    // The port is a valid one here, so the protocol alone causes the refusal, and it has an error
    // number of its own.
    sock_.setProtocol(Winsock::sckUDPProtocol);
    try {
        sock_.Connect(QStringLiteral("127.0.0.1"), server_.serverPort());
        ADD_FAILURE() << "UDP was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), Winsock::sckBadState);
    }
    EXPECT_EQ(sock_.State(), Winsock::sckClosed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log_.empty());
}

TEST_F(SocketTest, ConnectWhileConnectedIsRefusedAndKeepsTheConnection) {
    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);
    try {
        sock_.Connect();
        ADD_FAILURE() << "a second request was accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), Winsock::sckInvalidOp);
        EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_EQ(sock_.State(), Winsock::sckConnected);
    sock_.SendData(QStringLiteral("still here"));
    // The text is ten characters of one byte each; their arrival proves that the refused request
    // left the connection working.
    ASSERT_TRUE(WaitUntil([device] { return device->bytesAvailable() == 10; }));
}

// Each total is what is still untaken: 2000, then 1200 after the first 800, then 400. The later
// arrivals are raised for bytes already received, without new ones coming in. The device has hung
// up by then, yet the close has to wait for the last 400.
TEST_F(SocketTest, EachArrivalTakesAtMostWhatIsAskedAndTheRestFollowsBeforeTheClose) {
    const QByteArray payload = Pattern(2000);
    QByteArray taken;
    onData_ = [&] { taken += sock_.GetData(800); };
    // Takes the control from sckClosing to sckClosed; without this call it would stay at
    // sckClosing.
    onClose_ = [&] { sock_.Close(); };
    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);

    device->write(payload);
    device->disconnectFromHost();

    ASSERT_TRUE(WaitUntil([this] { return Count("close") > 0; }));
    QCoreApplication::processEvents();
    EXPECT_THAT(log_, ElementsAre("data 2000", "data 1200", "data 400", "close"));
    EXPECT_EQ(taken, payload);
    EXPECT_EQ(sock_.State(), Winsock::sckClosed);
}

TEST_F(SocketTest, FloodTakenInSmallPiecesArrivesExactlyOnceInOrderBeforeTheClose) {
    const QByteArray payload = Pattern(1200 * 1024);
    QByteArray taken;
    // -1 tells a close that never came from one that came before anything was taken.
    qsizetype takenAtClose = -1;
    // 37 and 1500 share no factor, so the sizes 1, 38, 75 and so on pass through every value from
    // 1 to 1500 before one repeats. At about 750 bytes on average, the payload needs some 1600
    // arrivals, so the wait below gets a longer limit.
    int piece = 0;
    // Piece sizes vary so that takes end at every offset within the buffer.
    onData_ = [&] { taken += sock_.GetData(1 + (piece++ * 37) % 1500); };
    onClose_ = [&] { takenAtClose = taken.size(); };
    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);

    device->write(payload);
    device->disconnectFromHost();

    ASSERT_TRUE(WaitUntil([this] { return Count("close") > 0; }, 120000));
    QCoreApplication::processEvents();
    EXPECT_EQ(Count("close"), 1);
    EXPECT_EQ(log_.back(), "close");
    EXPECT_EQ(takenAtClose, payload.size());
    // EXPECT_TRUE on the comparison keeps a failure message to two sizes; EXPECT_EQ would print
    // both byte arrays.
    EXPECT_TRUE(taken == payload) << "took " << taken.size() << " of " << payload.size();
    EXPECT_EQ(maxDepth_, 1) << "events were raised from inside a handler";
    EXPECT_EQ(sock_.State(), Winsock::sckClosing);
}

TEST_F(SocketTest, HandlerThatTakesNothingIsAskedAgainOnlyWhenMoreComes) {
    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);

    device->write("abc");
    ASSERT_TRUE(WaitUntil([this] { return !log_.empty(); }));
    // Written only after the first arrival is logged, so that the two writes cannot merge into a
    // single "data 5".
    device->write("de");
    ASSERT_TRUE(WaitUntil([this] { return log_.size() >= 2; }));
    device->disconnectFromHost();
    ASSERT_TRUE(WaitUntil([this] { return Count("close") > 0; }));
    QCoreApplication::processEvents();

    // The second total counts the three untaken bytes as well as the two new ones. Bytes the
    // handler leaves neither raise a repeated event nor hold back the close.
    EXPECT_THAT(log_, ElementsAre("data 3", "data 5", "close"));
    EXPECT_EQ(sock_.GetData(800), "abcde") << "untaken bytes stay until Close";
    EXPECT_EQ(sock_.GetData(800), "");
}

TEST_F(SocketTest, ConnectIsRefusedUntilWhatThePeerSentBeforeClosingIsTaken) {
    // The handler takes nothing, so the bytes and the close stay to be handed over.
    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);
    device->write("abcde");
    device->disconnectFromHost();
    // The state changes as soon as the peer's close is noticed, which can be before the close
    // event is raised; the request below is made in that state.
    ASSERT_TRUE(WaitUntil([this] { return sock_.State() == Winsock::sckClosing; }));

    try {
        sock_.Connect();
        ADD_FAILURE() << "a new request dropped what was still to be taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), Winsock::sckInvalidOp);
        EXPECT_EQ(e.description(), "Invalid operation at current state");
    }
    EXPECT_EQ(sock_.State(), Winsock::sckClosing);
    ASSERT_TRUE(WaitUntil([this] { return Count("close") > 0; }));
    // With the close raised and the bytes taken, nothing is left to lose, so the next request is
    // accepted straight from sckClosing, without a call to Close.
    EXPECT_EQ(sock_.GetData(800), "abcde");

    // Everything handed over: a new request starts afresh.
    EXPECT_NE(ConnectDevice(), nullptr);
    EXPECT_THAT(log_, ElementsAre("data 5", "close"));
}

TEST_F(SocketTest, CloseInsideDataArrivalEndsEverythingQuietly) {
    QByteArray taken;
    onData_ = [&] {
        // Takes 10 of the 2000 bytes. Close then discards the other 1990: no second arrival, no
        // close event, and GetData returns nothing afterwards.
        taken += sock_.GetData(10);
        sock_.Close();
    };
    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);

    device->write(Pattern(2000));
    ASSERT_TRUE(
        WaitUntil([device] { return device->state() == QAbstractSocket::UnconnectedState; }));
    QCoreApplication::processEvents();

    EXPECT_THAT(log_, ElementsAre("data 2000"));
    EXPECT_EQ(taken, Pattern(10));
    EXPECT_EQ(sock_.State(), Winsock::sckClosed);
    EXPECT_EQ(sock_.GetData(800), "");
}

TEST_F(SocketTest, HandlerRunningItsOwnEventLoopIsNotEnteredAgain) {
    // Captured by reference because the handler is installed before the connection exists; it is
    // set before the device writes its first byte.
    QTcpSocket* device = nullptr;
    QByteArray taken;
    onData_ = [&] {
        taken += sock_.GetData(800);
        // True for the first arrival only. Without this check the second arrival would write to a
        // device that has already hung up.
        if (log_.size() == 1) {
            // As a message box would: the loop runs while more bytes and the peer's
            // close come in.
            device->write("second");
            device->disconnectFromHost();
            // On return the peer's close has been noticed while this handler is still running, so
            // the log size shows whether an event slipped in.
            WaitUntil([this] { return sock_.State() == Winsock::sckClosing; });
            EXPECT_EQ(log_.size(), 1u);
        }
    };
    device = ConnectDevice();
    ASSERT_NE(device, nullptr);

    device->write("first");
    ASSERT_TRUE(WaitUntil([this] { return Count("close") > 0; }));
    QCoreApplication::processEvents();

    // "data 6" is the length of "second", raised once the first handler had returned, with the
    // close after it.
    EXPECT_THAT(log_, ElementsAre("data 5", "data 6", "close"));
    EXPECT_EQ(taken, "firstsecond");
    EXPECT_EQ(maxDepth_, 1);
}

TEST_F(SocketTest, SendDataRefusedWhenNotConnectedAndSendsCodePageBytesWhenConnected) {
    try {
        sock_.SendData(QStringLiteral("x"));
        ADD_FAILURE() << "sent while closed";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 40006);
        EXPECT_EQ(e.description(),
                  "Wrong protocol or connection state for the requested transaction or request");
    }

    QTcpSocket* device = ConnectDevice();
    ASSERT_NE(device, nullptr);
    sock_.SendData(QStringLiteral("AB\r"));
    // Each of these characters must leave as one byte, 0xE9 and 0x80, where UTF-8 would need two
    // and three. With the three bytes sent before, that makes the five awaited below.
    sock_.SendData(QString::fromUtf8("\u00e9\u20ac"));
    ASSERT_TRUE(WaitUntil([device] { return device->bytesAvailable() >= 5; }));
    EXPECT_EQ(device->readAll(), QByteArray("AB\r\xE9\x80"));
}

constexpr qint64 kFloodBytes = 100 * 1024 * 1024;
constexpr int kArrivalBytes = 800;
// What the control may hold of bytes not yet taken: a few arrivals' worth.
constexpr qint64 kHeldBound = 8 * kArrivalBytes;
// Applies to the whole process, the flooding device included, so it is far looser than kHeldBound,
// which limits the untaken bytes to 6400.
constexpr qint64 kPeakBound = 150 * 1024 * 1024;

// Runs in a process of its own, so that its peak memory is the flood's; the exit code
// says whether everything held.
[[noreturn]] void FloodAndExit() {
    FloodingDevice device(kFloodBytes);
    Winsock sock;
    // One full cycle plus one arrival, so a comparison can start at any phase without running past
    // the end: at most 250 + 800 = 1050 of the 1051 bytes. This relies on FloodByte repeating
    // every 251 bytes.
    QByteArray pattern(251 + kArrivalBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        pattern[i] = FloodByte(i);
    }
    qint64 taken = 0;
    qint64 mostHeld = 0;
    qint64 firstWrong = -1;
    qint64 takenAtClose = -1;
    int closes = 0;
    QString error;
    QObject::connect(&sock, &Winsock::DataArrival, [&](qint64 total) {
        // The total is read before anything is taken, so it is the most the control reports
        // holding at this arrival.
        mostHeld = std::max(mostHeld, total);
        const QByteArray bytes = sock.GetData(kArrivalBytes);
        // Checks the piece against the pattern at its phase in the stream: with 1000 bytes taken,
        // 1000 % 251 = 247, so it starts at pattern[247]. Only the first mismatch is recorded, as
        // the offset at which that piece begins.
        if (firstWrong < 0 &&
            std::memcmp(bytes.constData(), pattern.constData() + taken % 251, bytes.size()) != 0) {
            firstWrong = taken;
        }
        // Has to follow the comparison, which uses taken as the offset of the current piece.
        taken += bytes.size();
    });
    QObject::connect(&sock, &Winsock::CloseEvent, [&] {
        ++closes;
        takenAtClose = taken;
    });
    QObject::connect(&sock, &Winsock::ErrorEvent,
                     [&](int, const QString& description) { error = description; });
    sock.Connect(QStringLiteral("127.0.0.1"), device.port());
    // An error ends the wait too, so a failed run reports at once and does not sit out the time
    // limit.
    const bool ended = WaitUntil([&] { return closes > 0 || !error.isEmpty(); }, 10 * 60 * 1000);
    // A second close would be raised here and make closes 2, which fails the check below.
    QCoreApplication::processEvents();
    const qint64 peak = PeakResidentBytes();

    std::fprintf(stderr,
                 "ended %d, closes %d, error '%s', taken %lld of %lld (at the close %lld), "
                 "first wrong byte %lld, most held %lld, peak resident %.1f MB\n",
                 ended, closes, qPrintable(error), static_cast<long long>(taken),
                 static_cast<long long>(kFloodBytes), static_cast<long long>(takenAtClose),
                 static_cast<long long>(firstWrong), static_cast<long long>(mostHeld),
                 peak / (1024.0 * 1024.0));
    // A peak of 0 counts as a failure, not as low use. AddressSanitizer builds skip the peak check
    // because the sanitizer's own bookkeeping inflates resident memory; the bound on held bytes
    // still applies to them.
    const bool held = ended && closes == 1 && error.isEmpty() && taken == kFloodBytes &&
                      takenAtClose == kFloodBytes && firstWrong < 0 && mostHeld <= kHeldBound &&
                      (kAddressSanitizerBuild || (peak > 0 && peak < kPeakBound));
    if (held) {
        std::fprintf(stderr, "every byte once, in order, before the close\n");
    }
    // _Exit runs no destructors or exit handlers and need not flush streams, so the report is
    // flushed first; the parent matches its last line.
    std::fflush(stderr);
    std::_Exit(held ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST(SocketFlood, FastDeviceIsHeldBackAndEveryByteArrivesOnceInOrderBeforeTheClose) {
    // The threadsafe style starts the test program afresh for the child, so memory used by earlier
    // tests does not count towards its peak.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FloodAndExit(), ::testing::ExitedWithCode(EXIT_SUCCESS),
                "every byte once, in order, before the close");
}

TEST(SocketLocal, LocalIpIsADottedIpv4AddressAndHostNameIsSet) {
    const QString ip = Winsock::LocalIP();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$")).match(ip).hasMatch())
        << ip.toStdString();
    EXPECT_EQ(QHostAddress(ip).protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(Winsock::LocalHostName().isEmpty());
}

}  // namespace
