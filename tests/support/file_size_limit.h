#pragma once

#include <functional>

// Runs body in a child process whose files may not grow past limitBytes: writes beyond it
// fail with EFBIG (SIGXFSZ is ignored), as writes on a full disk fail with ENOSPC, with no
// file system to mount and no privilege beyond the process's own. The child shares the
// caller's memory as it was (program folder, clock) and ends without running destructors.
// Returns body's result, or -1 when the child did not end normally.
int RunWithFileSizeLimit(long limitBytes, const std::function<int()>& body);
