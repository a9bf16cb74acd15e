#pragma once

#include "services/failure_boundary.h"

namespace capture {

// The main window's operations use the station's one failure boundary.
using modStrings::ShowFailures;
using modStrings::SkipFailure;

}  // namespace capture
