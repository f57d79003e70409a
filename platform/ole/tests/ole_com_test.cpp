// The COM library: per-thread initialisation counts and creation of registered in-process
// classes, with the failures CoCreateInstance reports in the order COM checks them.
#include <gtest/gtest.h>

#include "ole2.h"
#include "comobject.h"

#include <thread>

namespace
{
// The two ids differ in the last digit of their first field only, so a lookup that compared less
// than the whole id could take one for the other.
const CLSID kThing = {0x5A1E0001, 0x1234, 0x4321, {0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};
const CLSID kNobody = {0x5A1E0002, 0x1234, 0x4321, {0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}};

// The smallest class that can be registered: it answers IID_IUnknown and nothing else, which gives
// the failure table an interface to miss.
class Thing : public ole::ComObject<IUnknown>
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown) return E_NOINTERFACE;
        AddRef();
        *object = static_cast<IUnknown*>(this);
        return S_OK;
    }
};

// The object starts with one reference, held here. A successful query adds the caller's, and the
// Release leaves just that one; after a failed query the Release drops the last reference and the
// object goes away.
HRESULT CreateThing(REFIID iid, void** object)
{
    auto* made = new Thing();
    const HRESULT hr = made->QueryInterface(iid, object);
    made->Release();
    return hr;
}

// On a thread of its own, so that the count starts at 0 whatever ran before.
template <class F> void OnNewThread(F f)
{
    // Joining at once makes the call synchronous, so the checks in f finish before the calling
    // test goes on.
    std::thread(f).join();
}
} // namespace

TEST(CoInitialize, CountsPerThreadAndEachCallIsUndoneOnce)
{
    OnNewThread([] {
        EXPECT_EQ(S_OK, CoInitialize(nullptr));
        EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
        OnNewThread([] { EXPECT_EQ(S_OK, CoInitialize(nullptr)) << "another thread has its own count"; });
        CoUninitialize();
        // The count went 1, 2 and back to 1, so this call answers S_FALSE and makes it 2 again.
        // The next two calls bring it to 0, and the S_OK after the surplus one shows that it did
        // not go below.
        EXPECT_EQ(S_FALSE, CoInitialize(nullptr)) << "one call is still in force";
        CoUninitialize();
        CoUninitialize();
        CoUninitialize(); // one too many: nothing to undo
        EXPECT_EQ(S_OK, CoInitialize(nullptr));
        CoUninitialize();
        int reserved = 0;
        EXPECT_EQ(E_INVALIDARG, CoInitialize(&reserved));
    });
}

TEST(CoCreateInstance, MakesRegisteredClassesOnThreadsInCom)
{
    PlatformCoRegisterInprocServer(kThing, CreateThing);
    OnNewThread([] {
        // A non-null marker, so the null check below proves that the failing call cleared the
        // result itself.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(CO_E_NOTINITIALIZED, CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object));
        EXPECT_EQ(nullptr, object);
        ASSERT_EQ(S_OK, CoInitialize(nullptr));

        ASSERT_EQ(S_OK, CoCreateInstance(kThing, nullptr, CLSCTX_ALL, IID_IUnknown, &object));
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(0u, static_cast<IUnknown*>(object)->Release()) << "the caller holds the only reference";

        // Aggregation needs a real outer object; this one serves the table and is released after
        // it.
        IUnknown* outer = nullptr;
        ASSERT_EQ(S_OK, CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, (void**)&outer));
        const struct
        {
            const char* what;
            REFCLSID clsid;
            IUnknown* outer;
            DWORD context;
            REFIID iid;
            HRESULT want;
        } failures[] = {
            {"a class nobody serves", kNobody, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, REGDB_E_CLASSNOTREG},
            {"out of process only", kThing, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, REGDB_E_CLASSNOTREG},
            {"aggregation", kThing, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, CLASS_E_NOAGGREGATION},
            {"an interface the class lacks", kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IStream, E_NOINTERFACE},
        };
        for (const auto& f : failures)
        {
            object = reinterpret_cast<void*>(1);
            EXPECT_EQ(f.want, CoCreateInstance(f.clsid, f.outer, f.context, f.iid, &object)) << f.what;
            EXPECT_EQ(nullptr, object) << f.what;
        }
        EXPECT_EQ(E_POINTER, CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr));
        outer->Release();

        // Registering a null creator takes the class out again, which also keeps it from later
        // tests in the process.
        PlatformCoRegisterInprocServer(kThing, nullptr);
        EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(kThing, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object));
        CoUninitialize();
    });
}
