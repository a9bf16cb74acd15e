// The server-message walk. A message put together from tags and plain text between them
// does exactly what its tags say, in their order; any text is walked to its end; an arrival
// never takes more than 50 bytes from the socket.
#include <QStringList>

#include "capture/server_messages.h"
#include "fuzz_check.h"
#include "platform/dialogs.h"
#include "quiet_host.h"

namespace {

// A main window that only notes what the walk asks of it.
class NotingHost : public QuietHost {
  public:
    QStringList calls;
    void DisplayText(const QString& message) override {
        calls << QStringLiteral("show ") + message;
    }
    void CreateTxtFile(const QString& par1) override { calls << QStringLiteral("file ") + par1; }
    void CloseLink() override { calls << u"close"_qs; }
    void ClearUsers() override { calls << u"clear"_qs; }
    void AddUser(const QString& name) override { calls << QStringLiteral("add ") + name; }
    void SetSendText(const QString& text) override { calls << QStringLiteral("send box ") + text; }
    void ClickSend() override { calls << u"send"_qs; }
    QString Xsave() const override { return u"N"_qs; }
};

// Message boxes and beeps that never wait for anybody.
class SilentDialogs : public platform::Dialogs {
  public:
    int MsgBox(const QString&, int, const QString&) override { return platform::msgbox::OK; }
    void Beep() override {}
    std::optional<QString> ShowOpen(QWidget*, const QString&, int) override { return std::nullopt; }
};

const QString kDisconnected = u"show You have been disconnected from the server \r\n"_qs;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static SilentDialogs dialogs;
    platform::setDialogs(&dialogs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);

    // Any text, and any arrival.
    {
        NotingHost host;
        capture::ParseServerMessage(host, CodePageText(data, 300));
        const std::string arrival = data.ConsumeRandomLengthString(200);
        capture::ServerMessageArrival(host, [&](int maxBytes) {
            FUZZ_CHECK(maxBytes <= capture::kServerMessageMaxBytes);
            return QByteArray::fromStdString(arrival).left(maxBytes);
        });
    }

    // A message of known tags. The plain text has no "/", so it holds no tag of its own.
    QString message;
    QStringList expected;
    const int tags = data.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < tags; ++i) {
        message += CodePageText(data, 20).remove(u'/');
        switch (data.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                message += u"/[SERVER: CLEARLIST]"_qs;
                expected << u"clear"_qs;
                break;
            case 1:
                message += u"/[SERVER: DISCONNECT]"_qs;
                expected << kDisconnected << u"close"_qs;
                break;
            default: {
                const QString name = CodePageText(data, 20).remove(u']');
                message += QStringLiteral("/[SERVER: ADDUSER:") + name + u']';
                expected << QStringLiteral("add ") + name;
                break;
            }
        }
    }
    message += CodePageText(data, 20).remove(u'/');
    NotingHost host;
    capture::ParseServerMessage(host, message);
    FUZZ_CHECK(host.calls == expected);
    return 0;
}
