// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the program by tests/e2e/history_faults_test.sh: memory runs out inside SQLite, and only
// there, at a chosen step, while the rest of the program has all the memory it needs. SQLite's own
// allocator hook (SQLITE_CONFIG_MALLOC) is set before anything starts SQLite; every allocation SQLite asks
// for fails from
// - the one numbered ZORVANE_SQLITE_FAIL_AFTER on (0: the first), or
// - the preparing of the first statement whose SQL begins with ZORVANE_SQLITE_FAIL_FROM on, a step of the
//   history's opening picked by its statement ("PRAGMA quick_check", say).
#include <atomic>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

#include <sqlite3.h>

namespace {

sqlite3_mem_methods g_base {};
std::atomic<long> g_left {-1};
const char* g_failFrom = nullptr;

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
    g_failFrom = std::getenv("ZORVANE_SQLITE_FAIL_FROM");
    if ((after == nullptr && g_failFrom == nullptr) || sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_base) != SQLITE_OK)
        return;
    sqlite3_mem_methods wrapped = g_base;
    wrapped.xMalloc = failingMalloc;
    wrapped.xRealloc = failingRealloc;
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &wrapped) == SQLITE_OK && after != nullptr)
        g_left = std::strtol(after, nullptr, 10);
}

} // namespace

// The program's own calls come here first; SQLite's is called as ever.
extern "C" int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail)
{
    using Prepare = int (*)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);
    static const auto next = reinterpret_cast<Prepare>(dlsym(RTLD_NEXT, "sqlite3_prepare_v2"));
    if (g_failFrom != nullptr && sql != nullptr && std::strncmp(sql, g_failFrom, std::strlen(g_failFrom)) == 0)
        g_left = 0;
    return next(db, sql, bytes, statement, tail);
}
