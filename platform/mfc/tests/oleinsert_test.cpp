// The Insert Object dialog and client items made by class: the classes it lists, what its OK
// and Cancel give, objects only from in-process servers, and fresh item numbers.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxodlgs.h>
#include <afxole.h>
#include <objbase.h>
#include <oleembed.h>
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
const CLSID kAlpha = {0xA1A1A1A1, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
const CLSID kOwn = {0x0C0C0C0C, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

bool Same(REFCLSID a, REFCLSID b)
{
    return std::memcmp(&a, &b, sizeof(CLSID)) == 0;
}

// A fresh registry file for the test, with classes of every sort under "CLSID".
class InsertDialogs : public ::testing::Test
{
protected:
    InsertDialogs() : m_env("XDG_CONFIG_HOME", m_dir.path().c_str())
    {
        PlatformRegistryReload();
        Class(u"{A1A1A1A1-0001-0002-0102-030405060708}", u"Alpha Object", true);
        Class(u"{B2B2B2B2-0001-0002-0102-030405060708}", u"Not Insertable", false);
        Class(u"not-a-class-id", u"Broken", true);
        Class(u"{0C0C0C0C-0001-0002-0102-030405060708}", u"Own Again", true);
        Class(u"{D4D4D4D4-0001-0002-0102-030405060708}", u"", true);
    }
    ~InsertDialogs() override { PlatformRegistryReload(); }
    static void Class(const char16_t* key, const char16_t* name, bool insertable)
    {
        HKEY entry = nullptr;
        const std::u16string path = std::u16string(u"CLSID\\") + key;
        ASSERT_EQ(::RegCreateKeyW(HKEY_CLASSES_ROOT, path.c_str(), &entry), ERROR_SUCCESS);
        ::RegSetValueExW(entry, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(name),
                         (DWORD)((std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t)));
        if (insertable)
        {
            HKEY mark = nullptr;
            ::RegCreateKeyW(entry, u"Insertable", &mark);
            ::RegCloseKey(mark);
        }
        ::RegCloseKey(entry);
    }
    static bool IsInsertDialog(HWND dialog) { return ::GetDlgItem(dialog, IDC_IO_OBJECTTYPELIST) != nullptr; }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    ui::Session session;
};

HRESULT MakeObject(REFIID iid, void** out)
{
    PlatformEmbeddedObject made;
    made.extent = SIZE{10, 10};
    PlatformStoredObject* object = PlatformStoredObject::Create(made);
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}
} // namespace

// The caller's classes come first, then the registry's insertable ones with a name and a
// readable class id; a class is listed once.
TEST_F(InsertDialogs, TheCallersClassesComeFirstThenTheRegistrysInsertableOnes)
{
    COleInsertDialog dialog(IOF_SELECTCREATENEW);
    dialog.PlatformAddClass(u"Own", kOwn);
    dialog.PlatformAddClass(u"Own twice", kOwn);
    dialog.PlatformAddClass(u"", kAlpha);
    std::vector<std::u16string> names;
    for (const auto& c : dialog.PlatformListedClasses())
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Own", u"Alpha Object"}));
}

// OK on a listed class gives that class as a new object; Cancel gives nothing; creating from
// a file needs a file named.
TEST_F(InsertDialogs, OkGivesTheChosenClassAndCancelNothing)
{
    COleInsertDialog dialog(IOF_SELECTCREATENEW | IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON);
    dialog.PlatformAddClass(u"Own", kOwn);
    std::vector<std::u16string> shown;
    session.OnModal(IsInsertDialog, [&](HWND d) {
        for (int i = 0; i < (int)::SendDlgItemMessageW(d, IDC_IO_OBJECTTYPELIST, LB_GETCOUNT, 0, 0); i++)
        {
            WCHAR text[64] = {};
            ::SendDlgItemMessageW(d, IDC_IO_OBJECTTYPELIST, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            shown.push_back(text);
        }
        EXPECT_EQ(::IsDlgButtonChecked(d, IDC_IO_CREATENEW), (UINT)BST_CHECKED);
        ::SendDlgItemMessageW(d, IDC_IO_OBJECTTYPELIST, LB_SETCURSEL, 1, 0);
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Own", u"Alpha Object"}));
    EXPECT_TRUE(Same(dialog.GetClassID(), kAlpha));
    EXPECT_EQ(dialog.GetSelectionType(), (UINT)COleInsertDialog::createNewItem);

    session.OnModal(IsInsertDialog, [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Same(dialog.GetClassID(), CLSID{}));

    bool stayed = false;
    session.OnModal(IsInsertDialog, [&](HWND d) {
        ::CheckRadioButton(d, IDC_IO_CREATENEW, IDC_IO_CREATEFROMFILE, IDC_IO_CREATEFROMFILE);
        ::SendMessageW(d, WM_COMMAND, IDOK, 0); // no file named: the dialog stays
        stayed = ::IsWindowVisible(d) != FALSE;
        ::SetDlgItemTextW(d, IDC_IO_FILE, u"/tmp/picture.bin");
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialog.GetSelectionType(), (UINT)COleInsertDialog::insertFromFile);
    EXPECT_EQ(std::u16string(dialog.GetPathName().str()), u"/tmp/picture.bin");
    session.ExpectModalsDone();
}

// An item gets an object only from a server of this process; a number is never one an item of
// the document holds.
TEST(OleClientItems, ObjectsComeOnlyFromInProcessServersAndNumbersAreFresh)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    COleDocument doc;
    auto* served = new COleClientItem(&doc);
    EXPECT_FALSE(served->CreateNewItem(kAlpha)) << "nobody serves it yet";
    EXPECT_EQ(served->m_lpObject, nullptr);
    PlatformCoRegisterInprocServer(kAlpha, MakeObject);
    EXPECT_TRUE(served->CreateNewItem(kAlpha));
    EXPECT_NE(served->m_lpObject, nullptr);
    PlatformCoRegisterInprocServer(kAlpha, nullptr);

    EXPECT_EQ(doc.GetNewItemNumber(), 1u);
    served->m_dwItemNumber = 5;
    EXPECT_EQ(doc.GetNewItemNumber(), 6u) << "past the highest item's";
    EXPECT_EQ(doc.GetNewItemNumber(), 7u);
    served->Delete(TRUE);
    EXPECT_TRUE(doc.m_docItemList.empty());
    ::CoUninitialize();
}
