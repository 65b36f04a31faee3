#pragma once
// LeakSanitizer's check for memory that no longer has an owner, made by a test or benchmark
// process itself once its work is done, while the process and all its threads still run: the
// check at the end of a process is turned off (leak_check_at_exit=0 in cmake/Zorvan.cmake),
// because it stops and reads every thread while the web engine's threads are going down and now
// and then dies there. What the application, the test framework or a library still owns at this
// moment is reachable and not reported; a block no pointer leads to any more is.

#include <QThreadPool>

#if defined(__SANITIZE_ADDRESS__)
#define ZORVAN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVAN_LEAK_CHECK 1
#endif
#endif

#ifdef ZORVAN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

// Whether memory was lost (LeakSanitizer has then reported it with the stacks that took it).
// False in a build without AddressSanitizer and when the check is off (detect_leaks=0).
inline bool memoryLost()
{
#ifdef ZORVAN_LEAK_CHECK
    // The shared pool's threads are joined first: one that ends while the check stops the
    // threads is the moment the check must not meet.
    QThreadPool::globalInstance()->waitForDone();
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

} // namespace platform
