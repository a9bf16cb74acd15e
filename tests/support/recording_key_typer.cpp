#include "support/recording_key_typer.h"

#include <new>

#include "platform/error.h"
#include "platform/keys.h"

namespace {

class RecordingTyper : public platform::KeyTyper {
  public:
    explicit RecordingTyper(RecordingKeyTyper& record) : record_(record) {}

    void SendKeys(const QString& keys, bool wait) override {
        record_.calls.push_back({keys, wait});
        if (record_.outOfMemory) {
            throw std::bad_alloc();
        }
        if (record_.failure) {
            throw platform::Error(platform::errnum::Automation, *record_.failure);
        }
    }

  private:
    RecordingKeyTyper& record_;
};

}  // namespace

RecordingKeyTyper::RecordingKeyTyper() {
    platform::setKeyTyperFactory([this]() -> std::unique_ptr<platform::KeyTyper> {
        return std::make_unique<RecordingTyper>(*this);
    });
}

RecordingKeyTyper::~RecordingKeyTyper() {
    platform::setKeyTyperFactory({});
}
