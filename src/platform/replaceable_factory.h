#pragma once

#include <functional>
#include <memory>

namespace platform {

// Makes the real implementation of a platform service unless a test installed a factory of
// its own: the station makes a new object for every use, as the services it stands in for
// are created anew for every call.
template <class Interface, class Real>
class ReplaceableFactory {
  public:
    using Factory = std::function<std::unique_ptr<Interface>()>;

    std::unique_ptr<Interface> Create() const {
        return installed_ ? installed_() : std::make_unique<Real>();
    }

    // An empty function restores the real implementation.
    void Install(Factory factory) { installed_ = std::move(factory); }

  private:
    Factory installed_;
};

}  // namespace platform
