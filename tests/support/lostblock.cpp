// A test process whose one test passes but loses a block: the leak check at the end of every
// test process must fail it (LeakCheckTest.cmake runs it).
#include <gtest/gtest.h>

#include <thread>

namespace {

[[gnu::noinline]] void loseABlock()
{
    char *volatile block = new char[48];
    block[0] = 1;
}

} // namespace

TEST(LeakCheck, LosesABlock)
{
    // Taken and lost on a thread that has ended, so no stale copy of the address on a stack that
    // is still scanned can keep the block reachable.
    std::thread(loseABlock).join();
    SUCCEED();
}
