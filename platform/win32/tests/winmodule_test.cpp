// Libraries loaded at run time: loaded by path, their exports found by name, and only handles the
// loader gave are accepted.
#include <gtest/gtest.h>

#include "winerror.h"
#include "winmodule.h"
#include "winsys.h"

TEST(LoadLibraryEx, FindsExportsOfALoadedLibraryAndRefusesOtherHandles)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibraryExW(u"/no/such/Bramblet.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);

    HMODULE math = LoadLibraryExW(u"libm.so.6", nullptr, 0);
    ASSERT_NE(math, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(math, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(math, "DllRegisterServer"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(math));

    // A freed handle, or one the loader never gave, is not passed on.
    EXPECT_EQ(GetProcAddress(math, "cos"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
    EXPECT_FALSE(FreeLibrary(math));
    EXPECT_EQ(GetProcAddress(GetModuleHandleW(nullptr), "cos"), nullptr);
}
