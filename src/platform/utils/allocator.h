#pragma once

namespace platform {

// Sets how the C library's allocator keeps freed memory for the process, before the first
// large allocation: the program's entries (the program, the benchmarks, the tests) call it at
// their start. See allocator.cpp for why.
void keepFreedMemory();

} // namespace platform
