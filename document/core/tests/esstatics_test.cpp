#include <gtest/gtest.h>
#include "document/brushes/espeninfo.h"
#include "document/core/eslocker.h"
#include "document/core/essettings.h"
#include "document/core/esstatics.h"

// Nothing else in this program asks for a number, so the test sees the process's first two.
TEST(StaticObjects, TheObjectNumberStartsAtZeroAndCountsUp)
{
    EXPECT_EQ(esNumber::GetNumber(), 0u);
    EXPECT_EQ(esNumber::GetNumber(), 1u);
}

TEST(StaticObjects, TheLibraryStartsFromTheDocumentedValues)
{
    EXPECT_EQ(std::u16string(esWebService::m_strServerUrl.GetString()), u"http://127.0.0.1:8080/api/rest");
    EXPECT_TRUE(esWebService::m_strUserName.IsEmpty());
    EXPECT_TRUE(esWebService::m_strPasswordDigest.IsEmpty());
    const zRect& r = esSetting::m_rcCharWnd;
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    EXPECT_EQ(esSetting::m_def_pen.m_crColor, esPenInfo().m_crColor);
    // The lock manager is ready before any code of the library runs.
    int key = 0;
    esSafeLocker locker(&key);
    EXPECT_EQ(esSafeLocker::m_manager.GetCount(&key), 1);
}
