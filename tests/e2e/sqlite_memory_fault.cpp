// Preloaded into the program by tests/e2e/history_faults_test.sh: memory runs out inside SQLite, and only
// there. SQLite's own allocator hook (SQLITE_CONFIG_MALLOC) is set before anything starts SQLite; from the
// allocation numbered ZORVANE_SQLITE_FAIL_AFTER on (0: the first), every allocation SQLite asks for fails,
// as at a memory cap reached at that step of the history's opening, while the rest of the program has
// all the memory it needs.
#include <atomic>
#include <cstdlib>

#include <sqlite3.h>

namespace {

sqlite3_mem_methods g_base {};
std::atomic<long> g_left {-1};

bool fail()
{
    long left = g_left.load();
    while (left > 0 && !g_left.compare_exchange_weak(left, left - 1)) { }
    return left == 0;
}

void* failingMalloc(int size) { return fail() ? nullptr : g_base.xMalloc(size); }
void* failingRealloc(void* p, int size) { return fail() ? nullptr : g_base.xRealloc(p, size); }

[[gnu::constructor]] void installFailingAllocator()
{
    const char* after = std::getenv("ZORVANE_SQLITE_FAIL_AFTER");
    if (after == nullptr || sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_base) != SQLITE_OK)
        return;
    sqlite3_mem_methods wrapped = g_base;
    wrapped.xMalloc = failingMalloc;
    wrapped.xRealloc = failingRealloc;
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &wrapped) == SQLITE_OK)
        g_left = std::strtol(after, nullptr, 10);
}

} // namespace
