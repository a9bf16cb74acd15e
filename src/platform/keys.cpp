#include "platform/keys.h"

#include "platform/x11_key_typer.h"

namespace platform {

namespace {

std::function<std::unique_ptr<KeyTyper>()>& InstalledFactory() {
    static std::function<std::unique_ptr<KeyTyper>()> factory;
    return factory;
}

}  // namespace

std::unique_ptr<KeyTyper> CreateKeyTyper() {
    if (const auto& factory = InstalledFactory()) {
        return factory();
    }
    return std::make_unique<X11KeyTyper>();
}

void setKeyTyperFactory(std::function<std::unique_ptr<KeyTyper>()> factory) {
    InstalledFactory() = std::move(factory);
}

}  // namespace platform
