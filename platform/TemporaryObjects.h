// Wrapper objects made on the fly for handles the program has not wrapped
// itself: GetDlgItem on a control that no object subclassed, the system
// menu, the image list of a list control.
//
// Such a wrapper belongs to the layer, not to the caller: it lives until
// the outermost message handler of the thread returns (the window
// procedure then calls DeleteTemporaryObjects), so a caller may use the
// pointer inside its handler but must not keep it.  The handle itself is
// never destroyed with its temporary wrapper.
#ifndef PLATFORM_TEMPORARYOBJECTS_H
#define PLATFORM_TEMPORARYOBJECTS_H

#include <map>
#include <memory>

// Registers a function that frees one kind of temporary wrapper.
void RegisterTemporaryCleanup(void (*pfnCleanup)());
// Frees every temporary wrapper of every kind.
void DeleteTemporaryObjects();

// How a wrapper takes and gives up its handle: by default with the
// wrapper's own Attach(H) and Detach().
struct AttachDetach {
    template <class T, class H>
    static void Wrap(T* p, H h)
    {
        p->Attach(h);
    }
    template <class T>
    static void Unwrap(T* p)
    {
        p->Detach();
    }
};

// Temporary wrappers of type T for handles of type H; T needs a default
// constructor.  One wrapper per handle and type.
template <class T, class H, class Policy = AttachDetach>
class TemporaryObjects {
public:
    static T* Get(H h)
    {
        if (h == nullptr)
            return nullptr;
        static const bool bRegistered = (RegisterTemporaryCleanup(&Clear), true);
        static_cast<void>(bRegistered);
        std::unique_ptr<T, Release>& pObject = Objects()[h];
        if (!pObject) {
            pObject.reset(new T);
            Policy::Wrap(pObject.get(), h);
        }
        return pObject.get();
    }

private:
    struct Release {
        void operator()(T* p) const
        {
            Policy::Unwrap(p);
            delete p;
        }
    };
    static std::map<H, std::unique_ptr<T, Release>>& Objects()
    {
        static std::map<H, std::unique_ptr<T, Release>> objects;
        return objects;
    }
    static void Clear() { Objects().clear(); }
};

#endif  // PLATFORM_TEMPORARYOBJECTS_H
