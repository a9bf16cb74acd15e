#include "support/file_size_limit.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int RunWithFileSizeLimit(long limitBytes, const std::function<int()>& body) {
    std::fflush(nullptr);  // nothing buffered before the fork is written twice
    const pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit: lowering it needs no privilege.
        limit.rlim_cur = rlim_t(limitBytes);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(125);
        }
        int result = 126;
        try {
            result = body();
        } catch (...) {
            result = 127;
        }
        _exit(result);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}
