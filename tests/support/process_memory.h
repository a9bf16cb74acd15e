#pragma once

#include <QtGlobal>

// The peak resident memory of this process (VmHWM of /proc/self/status), in bytes; -1 when
// it cannot be read.
qint64 PeakResidentBytes();
