#pragma once
// LeakSanitizer's check for memory that no longer has an owner, made by a test or benchmark
// process itself once its work is done, while the process and all its threads still run: the
// check at the end of a process is turned off (leak_check_at_exit=0 in cmake/Zorvan.cmake),
// because it stops and reads every thread while the web engine's threads are going down. What
// the application, the test framework or a library still owns at this moment is reachable and
// not reported; a block no pointer leads to any more is.
//
// LeakSanitizer's tracer (the helper that stops the threads and reads their memory) can still
// die now and then, seldom, of a segmentation fault ("Tracer caught signal 11" and "LeakSanitizer
// has encountered a fatal error"), and then LeakSanitizer ends the process on the spot: the check
// cannot be made again in that process. When the work had passed, the process starts once more,
// the same program with the same arguments, to make the check; a second death fails it.

#include <QThreadPool>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZORVAN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVAN_LEAK_CHECK 1
#endif
#endif

#ifdef ZORVAN_LEAK_CHECK
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace leakcheck {

// Set in the environment of the one new start after the tracer died.
inline constexpr const char *kRetried = "ZORVAN_LEAK_CHECK_RETRIED";

inline std::vector<std::string> &arguments()
{
    static std::vector<std::string> list;
    return list;
}

// The folder the process started in: a test may leave the process in a folder it has removed
// since, and the new start must not begin there.
inline std::string &startFolder()
{
    static std::string folder;
    return folder;
}

inline bool &checking()
{
    static bool value = false;
    return value;
}

#ifdef ZORVAN_LEAK_CHECK
// LeakSanitizer's last call before it ends the process. During the check only the tracer's death
// (or LeakSanitizer's own fault) comes here: the work had passed, so the process starts again.
inline void restartForCheck()
{
    if (!checking())
        return;
    if (std::getenv(kRetried)) {
        std::fprintf(stderr, "The leak check failed a second time (LeakSanitizer's tracer died)\n");
        return;
    }
    std::fprintf(stderr, "LeakSanitizer's tracer died during the leak check; the process starts once "
                         "more to make the check\n");
    std::fflush(nullptr);
    ::setenv(kRetried, "1", 1);
    if (!startFolder().empty() && ::chdir(startFolder().c_str()) != 0)
        std::perror("The folder the test process started in cannot be entered again");
    std::vector<char *> argv;
    for (std::string &argument : arguments())
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    std::perror("The test process could not be started again");
}
#endif

} // namespace leakcheck

// Remembers how the process was started (before anything takes arguments away), for the new
// start after the tracer died.
inline void rememberStart(int argc, char **argv)
{
    leakcheck::arguments().assign(argv, argv + argc);
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder))
        leakcheck::startFolder() = folder;
}

// Whether memory was lost (LeakSanitizer has then reported it with the stacks that took it).
// False in a build without AddressSanitizer and when the check is off (detect_leaks=0).
// `workPassed`: whether the tests or benchmarks passed; only then does the process start again
// when the tracer dies.
inline bool memoryLost(bool workPassed)
{
#ifdef ZORVAN_LEAK_CHECK
    // The shared pool's threads are joined first, so none ends while the threads are stopped.
    QThreadPool::globalInstance()->waitForDone();
    if (workPassed && !leakcheck::arguments().empty())
        __sanitizer_set_death_callback(leakcheck::restartForCheck);
    leakcheck::checking() = true;
    const bool lost = __lsan_do_recoverable_leak_check() != 0;
    leakcheck::checking() = false;
    return lost;
#else
    (void)workPassed;
    return false;
#endif
}

} // namespace platform
