#include "platform/keys.h"

#include "platform/replaceable_factory.h"
#include "platform/x11_key_typer.h"

namespace platform {

namespace {

ReplaceableFactory<KeyTyper, X11KeyTyper>& Typers() {
    static ReplaceableFactory<KeyTyper, X11KeyTyper> factory;
    return factory;
}

}  // namespace

std::unique_ptr<KeyTyper> CreateKeyTyper() {
    return Typers().Create();
}

void setKeyTyperFactory(std::function<std::unique_ptr<KeyTyper>()> factory) {
    Typers().Install(std::move(factory));
}

}  // namespace platform
