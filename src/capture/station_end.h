#pragma once

namespace capture {

// Lets go of everything the station holds once its event loop has returned, before the process
// ends, in an order of its own rather than the one in which C++ destroys globals: the windows
// still loaded (a report window waits for its search to stop, and its grid lets its rows go),
// the rows still being released on the thread pool, then the shared connection. Every database
// connection of the process is closed afterwards, so the engine folds its log into the file.
void EndStation();

}  // namespace capture
