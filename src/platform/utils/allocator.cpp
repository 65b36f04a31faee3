#include "allocator.h"

#include <malloc.h>

namespace platform {

void keepFreedMemory()
{
    // glibc gives freed memory back to the system as soon as 128 KB lie free at the top of the
    // heap, and serves every block above 128 KB from a mapping of its own that is unmapped when
    // freed. It raises both limits when it sees such blocks freed, but never past 32 MB. A
    // month's declaration or export holds a few hundred MB at once (its rows and lines); above
    // that cap each run mapped, faulted in and gave back all of it again, and the kernel's
    // zeroing and page faults cost as much as the work itself: cost grew faster than the
    // rows. With these limits blocks up to 256 MB come from the heap and up to 256 MB of freed
    // memory stay with the process for the next job; the program runs all day at a
    // workstation, and that is the memory one such job needs anyway. The heap also grows in
    // steps of 16 MB rather than a system call for every few pages.
    constexpr int kMegabyte = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 256 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 256 * kMegabyte);
    mallopt(M_TOP_PAD, 16 * kMegabyte);
}

} // namespace platform
