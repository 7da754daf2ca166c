// FuelPieceSet when memory runs short.  This program replaces operator new
// to make any one allocation fail; valgrind replaces the allocator itself,
// so the program is not run under it (the sanitizer build sees the leaks).
#include "FuelPieceSet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "DbfBuilder.h"

// The allocation numbered g_nFailAt, counted from 0 by every operator new
// of the program, throws std::bad_alloc; g_bFailed tells that it happened.
static long g_nFailAt = -1;  // -1: none fails
static bool g_bFailed = false;

static void* Allocate(std::size_t nBytes)
{
    if (g_nFailAt >= 0 && g_nFailAt-- == 0) {
        g_bFailed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(nBytes ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t nBytes) { return Allocate(nBytes); }
void* operator new[](std::size_t nBytes) { return Allocate(nBytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Memory running short at any allocation of a load: Load returns FALSE and
// the set keeps the pieces it had; once every allocation succeeds, the
// load does.
TEST(FuelPieceSetMemory, RunningShortFailsTheLoadAndKeepsTheSet)
{
    DbfBuilder b;
    b.Field("ID", 'N', 4).Field("KIND", 'N', 4).Field("EDGE", 'C', 3).Field("NAME", 'C', 8);
    const std::string one = DbfBuilder(b).Record({"41"}).Write("FuelPieceSetMemory_kept.dbf");
    const std::string two =
        DbfBuilder(b).Record({"1"}).Record({"2", "0", "E", "fir"}).Write("FuelPieceSetMemory_two.dbf");
    FuelPieceSet set{CString(one.c_str())};
    ASSERT_EQ(1, set.GetPieceCount());

    const CString strPath(two.c_str());
    int nFailedLoads = 0;
    for (long nFailAt = 0; nFailAt < 1000; ++nFailAt) {
        g_bFailed = false;
        g_nFailAt = nFailAt;
        const BOOL bLoaded = set.Load(strPath);
        g_nFailAt = -1;
        if (!g_bFailed) {
            EXPECT_TRUE(bLoaded);
            ASSERT_EQ(2, set.GetPieceCount());
            EXPECT_EQ("fir", std::string(set.GetPiece(1)->m_strColumn3));
            break;
        }
        ++nFailedLoads;
        EXPECT_FALSE(bLoaded) << "allocation " << nFailAt;
        ASSERT_EQ(1, set.GetPieceCount()) << "allocation " << nFailAt;
        EXPECT_EQ(41, set.GetPiece(0)->m_nColumn0);
    }
    EXPECT_GE(nFailedLoads, 2);  // the reader's tables and the pieces
    EXPECT_TRUE(set.IsLoaded());
    std::remove(one.c_str());
    std::remove(two.c_str());
}

}  // namespace
