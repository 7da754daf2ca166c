// The list of temporary-wrapper cleanups (see TemporaryObjects.h).
#include "TemporaryObjects.h"

#include <vector>

namespace {
std::vector<void (*)()>& Cleanups()
{
    static std::vector<void (*)()> cleanups;
    return cleanups;
}
}  // namespace

void RegisterTemporaryCleanup(void (*pfnCleanup)()) { Cleanups().push_back(pfnCleanup); }

void DeleteTemporaryObjects()
{
    for (void (*pfnCleanup)() : Cleanups())
        pfnCleanup();
}
