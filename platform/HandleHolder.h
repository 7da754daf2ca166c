// CHandleHolder: the one handle that a wrapper of a device context, a GDI
// object, a menu or an image list holds, with its Attach and Detach.
//
// TDestroy is what becomes of a handle still attached when the wrapper goes:
// DestroyNothing for a borrowed handle (a device context, which whoever
// opened it releases), else a policy whose Destroy deletes the object (the
// drawing objects, menus and image lists own theirs).  Attach refuses a null
// handle and a wrapper that already holds one, so no handle is dropped
// unseen; Detach hands the handle back, destroys nothing and leaves the
// wrapper empty.
#ifndef PLATFORM_HANDLEHOLDER_H
#define PLATFORM_HANDLEHOLDER_H

#include "PlatformTypes.h"

struct DestroyNothing {
    template <class THandle>
    static void Destroy(THandle)
    {}
};

template <class THandle, class TDestroy>
class CHandleHolder {
public:
    CHandleHolder() : m_hHandle(nullptr) {}
    ~CHandleHolder()
    {
        if (m_hHandle != nullptr)
            TDestroy::Destroy(m_hHandle);
    }
    CHandleHolder(const CHandleHolder&) = delete;
    CHandleHolder& operator=(const CHandleHolder&) = delete;

    THandle m_hHandle;  // the object, or none

    THandle GetSafeHandle() const { return m_hHandle; }

    BOOL Attach(THandle hHandle)
    {
        if (hHandle == nullptr || m_hHandle != nullptr)
            return FALSE;
        m_hHandle = hHandle;
        return TRUE;
    }

    THandle Detach()
    {
        THandle hHandle = m_hHandle;
        m_hHandle = nullptr;
        return hHandle;
    }
};

#endif  // PLATFORM_HANDLEHOLDER_H
