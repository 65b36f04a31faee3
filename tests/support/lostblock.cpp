// A test process whose one test passes but loses a block: the leak check at the end of every
// test process must fail it (LeakCheckTest.cmake runs it). With ZORVAN_PROBE_TRACER_DIES=1 it
// also leaves a thread whose stack holds a page nothing may read, so LeakSanitizer's tracer dies
// of a segmentation fault in the check, as it now and then does on its own, and ends its test in
// a folder it has removed, as a test may; the new start that follows, from the folder the
// process started in, leaves both out and must find the lost block.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

namespace {

[[gnu::noinline]] void loseABlock()
{
    char *volatile block = new char[48];
    block[0] = 1;
}

[[gnu::noinline]] void holdAnUnreadablePage(std::promise<void> *ready)
{
    const std::uintptr_t pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    char buffer[3 * 4096 * 4];
    const std::uintptr_t page = (reinterpret_cast<std::uintptr_t>(buffer) + pageSize - 1) & ~(pageSize - 1);
    ASSERT_EQ(mprotect(reinterpret_cast<void *>(page), pageSize, PROT_NONE), 0);
    ready->set_value();
    for (;;)
        pause();
}

} // namespace

TEST(LeakCheck, LosesABlock)
{
    // Taken and lost on a thread that has ended, so no stale copy of the address on a stack that
    // is still scanned can keep the block reachable.
    std::thread(loseABlock).join();
    const char *tracerDies = std::getenv("ZORVAN_PROBE_TRACER_DIES");
    if (tracerDies && std::string(tracerDies) == "1" && !std::getenv("ZORVAN_LEAK_CHECK_RETRIED")) {
        std::promise<void> ready;
        std::thread(holdAnUnreadablePage, &ready).detach();
        ready.get_future().wait();
        char folder[] = "/tmp/leakcheck_probe-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        ASSERT_EQ(chdir(folder), 0);
        ASSERT_EQ(rmdir(folder), 0);
    }
    SUCCEED();
}
