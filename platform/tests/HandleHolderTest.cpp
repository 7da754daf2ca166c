// CHandleHolder: Attach refuses what would lose a handle, Detach gives it
// back without destroying it, and the holder's policy destroys only what
// is still attached when it goes.
#include "HandleHolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Thing {};

std::vector<Thing*> g_destroyed;

struct RecordDestroy {
    static void Destroy(Thing* p) { g_destroyed.push_back(p); }
};

typedef CHandleHolder<Thing*, RecordDestroy> ThingHolder;

TEST(CHandleHolder, AttachDetachAndDestroy)
{
    Thing first, second;
    g_destroyed.clear();
    {
        ThingHolder holder;
        EXPECT_EQ(holder.GetSafeHandle(), nullptr);
        EXPECT_FALSE(holder.Attach(nullptr));
        EXPECT_TRUE(holder.Attach(&first));
        EXPECT_FALSE(holder.Attach(&second));  // would drop the first unseen
        EXPECT_EQ(holder.m_hHandle, &first);
        EXPECT_EQ(holder.Detach(), &first);
        EXPECT_EQ(holder.Detach(), nullptr);
        EXPECT_TRUE(g_destroyed.empty());  // detached: not destroyed
        EXPECT_TRUE(holder.Attach(&second));
    }
    EXPECT_EQ(g_destroyed, std::vector<Thing*>{&second});

    g_destroyed.clear();
    {
        ThingHolder empty;
    }
    EXPECT_TRUE(g_destroyed.empty());

    {
        CHandleHolder<Thing*, DestroyNothing> borrowed;
        borrowed.Attach(&first);
    }
    EXPECT_TRUE(g_destroyed.empty());
}

}  // namespace
