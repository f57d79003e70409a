// The application's dimension style manager (1452) and common objects (994) commands: the
// dialogs over the main window work on the application's own manager and list, and what
// they change is kept (the manager saved on closing, a changed list saved afterwards).
#include "app/tests/docfixture.h"

#include "app/dialogs/function/epdlgbzmanager.h"
#include "app/dialogs/page/epdlgoleobjects.h"
#include "app/shell/services/epoleobjlist.h"

#include <afxodlgs.h>
#include <winreg.h>

#include <optional>
#include "base/zfile.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "testsupport/listitems.h"
#include "ui/controls/xprofile.h"

using doctest::DocFixture;

namespace
{
class AppDialogs : public DocFixture
{
protected:
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    static std::u16string Line(HWND box, int i)
    {
        WCHAR text[300] = {};
        ::SendMessageW(box, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        return text;
    }
    static void Select(HWND dialog, int i)
    {
        HWND box = ::GetDlgItem(dialog, IDC_OLEOBJ_LIST);
        ::SendMessageW(box, LB_SETCURSEL, (WPARAM)i, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_OLEOBJ_LIST, LBN_SELCHANGE), (LPARAM)box);
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
};

bool IsOleObjectsDialog(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_OLEOBJ_LIST) && ::GetDlgItem(dialog, IDC_OLEOBJ_SHORTCUT);
}

bool IsBzManager(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_BZ_TREE) && ::GetDlgItem(dialog, IDC_BZ_SET_ACTIVE);
}
} // namespace

TEST_F(AppDialogs, CommonObjectsMarkTheShortcutsClassRemoveOnOkAndSaveTheChangedList)
{
    epOleObjList* list = app.GetOleObjList();
    ASSERT_TRUE(list);
    list->RemoveAll();
    const char16_t* ids[] = {u"{00000000-0000-0000-0000-00000000000A}", u"{00000000-0000-0000-0000-00000000000B}",
                             u"{00000000-0000-0000-0000-00000000000C}"};
    const char16_t* names[] = {u"Alpha", u"Beta", u"Gamma"};
    for (int i = 0; i < 3; i++)
    {
        auto* e = new epOleObjEntry;
        e->name = names[i];
        e->clsid = ids[i];
        list->Append(e);
    }
    list->TakeModified();
    xProfile().WriteString(u"Settings", u"ActiveClsid", ids[1]);
    bool ran = false;
    session.OnModal(IsOleObjectsDialog, [&](HWND dialog) {
        ran = true;
        HWND box = ::GetDlgItem(dialog, IDC_OLEOBJ_LIST);
        ASSERT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(Line(box, 0), u"Alpha");
        EXPECT_EQ(Line(box, 1), u"Beta (Alt+O)");
        EXPECT_TRUE(Enabled(dialog, IDC_OLEOBJ_ADD)) << "fewer than ten";
        EXPECT_FALSE(Enabled(dialog, IDC_OLEOBJ_REMOVE)) << "nothing selected";
        EXPECT_FALSE(Enabled(dialog, IDC_OLEOBJ_SHORTCUT));
        Select(dialog, 0);
        EXPECT_EQ(session.Edit(IDC_OLEOBJ_CLSID).Text(), ids[0]);
        EXPECT_TRUE(Enabled(dialog, IDC_OLEOBJ_REMOVE));
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_OLEOBJ_SHORTCUT), (UINT)BST_UNCHECKED);
        // The shortcut moves to the selected class.
        session.Click(IDC_OLEOBJ_SHORTCUT);
        EXPECT_EQ(std::u16string(xProfile().GetString(u"Settings", u"ActiveClsid", u"")), ids[0]);
        EXPECT_EQ(Line(box, 0), u"Alpha (Alt+O)");
        EXPECT_EQ(Line(box, 1), u"Beta");
        // Removing asks first: Cancel keeps the entry, OK removes it.
        Select(dialog, 2);
        dialogs.answer = IDCANCEL;
        session.Click(IDC_OLEOBJ_REMOVE);
        EXPECT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 3);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].text.find(u"Gamma"), std::u16string::npos) << "the question names the entry";
        EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_OKCANCEL);
        dialogs.answer = IDOK;
        session.Click(IDC_OLEOBJ_REMOVE);
        EXPECT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(::SendMessageW(box, LB_GETCURSEL, 0, 0), 1) << "the one before the last that went";
        // Unticking leaves no class on the shortcut.
        Select(dialog, 0);
        session.Click(IDC_OLEOBJ_SHORTCUT);
        EXPECT_EQ(std::u16string(xProfile().GetString(u"Settings", u"ActiveClsid", u"")), u"");
        EXPECT_EQ(Line(box, 0), u"Alpha");
        session.Click(IDOK);
    });
    Command(994);
    session.ExpectModalsDone();
    EXPECT_TRUE(ran);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_FALSE(list->TakeModified()) << "taken and saved by the command";
    // The saved file holds the two left.
    epOleObjList reread;
    reread.Load();
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_EQ(reread.GetHead()->name, zwstr(u"Alpha"));
    EXPECT_EQ(reread.GetHead()->next->name, zwstr(u"Beta"));
}

TEST_F(AppDialogs, TheStyleManagerListsTheStylesSetsTheActiveOneAndSavesOnTheCloseBox)
{
    esDimManager* manager = esDimenStyle::m_pBzManager;
    ASSERT_TRUE(manager);
    esDimItem* second = manager->m_pFirst->Clone();
    second->m_strName = u"Second";
    second->m_strDescription = u"For the drawings";
    manager->AddNew(second);
    esDimItem* first = manager->m_pActive;
    ASSERT_TRUE(first && first != second);
    bool ran = false;
    session.OnModal(IsBzManager, [&](HWND dialog) {
        ran = true;
        HWND tree = ::GetDlgItem(dialog, IDC_BZ_TREE);
        EXPECT_EQ(::SendMessageW(tree, TVM_GETCOUNT, 0, 0), manager->GetCount());
        EXPECT_FALSE(Enabled(dialog, IDC_BZ_SET_ACTIVE)) << "the active style is selected";
        HTREEITEM item = testsupport::TreeRootNamed(tree, u"Second");
        ASSERT_TRUE(item);
        ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
        session.PumpUntilIdle();
        EXPECT_EQ(session.Edit(IDC_BZ_DESCRIPTION).Text(), u"For the drawings");
        ASSERT_TRUE(Enabled(dialog, IDC_BZ_SET_ACTIVE));
        session.Click(IDC_BZ_SET_ACTIVE);
        EXPECT_EQ(manager->m_pActive, second);
        EXPECT_FALSE(Enabled(dialog, IDC_BZ_SET_ACTIVE));
        // Escape does nothing; the close box saves like OK.
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(::IsWindowVisible(dialog));
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
    });
    Command(1452);
    session.ExpectModalsDone();
    EXPECT_TRUE(ran);
    // The saved file makes the new active style the active one of a manager that reads it.
    esDimManager reread;
    reread.Read();
    ASSERT_EQ(reread.GetCount(), manager->GetCount());
    ASSERT_TRUE(reread.m_pActive);
    EXPECT_EQ(reread.m_pActive->m_strName, zwstr(u"Second"));
    manager->m_pActive = first;
    manager->RemoveAt(second);
    manager->Save();
}

// Add takes the class chosen in the Insert Object dialog under its registry name, selected,
// with its class id shown; a class the registry names nothing is not added.
TEST_F(AppDialogs, AddTakesTheChosenClassUnderItsRegistryName)
{
    epOleObjList* list = app.GetOleObjList();
    ASSERT_TRUE(list);
    list->RemoveAll();
    list->TakeModified();
    // A registry of its own for the classes, the usual one back afterwards.
    struct PrivateRegistry
    {
        PrivateRegistry()
        {
            env.emplace("XDG_CONFIG_HOME", dir.path().c_str());
            PlatformRegistryReload();
        }
        ~PrivateRegistry()
        {
            env.reset();
            PlatformRegistryReload();
        }
        testsupport::TempDir dir;
        std::optional<testsupport::ScopedEnv> env;
    } registry;
    const std::u16string sketch = u"{5E5E5E5E-0001-0002-0102-030405060708}";
    auto addClass = [](const std::u16string& id, const std::u16string& name) {
        HKEY entry = nullptr, mark = nullptr;
        ASSERT_EQ(::RegCreateKeyW(HKEY_CLASSES_ROOT, (u"CLSID\\" + id).c_str(), &entry), ERROR_SUCCESS);
        ::RegSetValueExW(entry, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                         (DWORD)((name.size() + 1) * sizeof(char16_t)));
        ::RegCreateKeyW(entry, u"Insertable", &mark);
        ::RegCloseKey(mark);
        ::RegCloseKey(entry);
    };
    addClass(sketch, u"Sketch Pad");
    auto chooseInInsertDialog = [this](const std::u16string& name) {
        session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_IO_OBJECTTYPELIST) != nullptr; },
                        [name](HWND d) {
                            const int n = (int)::SendDlgItemMessageW(d, IDC_IO_OBJECTTYPELIST, LB_GETCOUNT, 0, 0);
                            for (int i = 0; i < n; i++)
                                if (Line(::GetDlgItem(d, IDC_IO_OBJECTTYPELIST), i) == name)
                                    ::SendDlgItemMessageW(d, IDC_IO_OBJECTTYPELIST, LB_SETCURSEL, (WPARAM)i, 0);
                            ::SendMessageW(d, WM_COMMAND, IDOK, 0);
                        });
    };
    bool ran = false;
    session.OnModal(IsOleObjectsDialog, [&](HWND dialog) {
        ran = true;
        HWND box = ::GetDlgItem(dialog, IDC_OLEOBJ_LIST);
        chooseInInsertDialog(u"Sketch Pad");
        session.Click(IDC_OLEOBJ_ADD);
        ASSERT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(Line(box, 0), u"Sketch Pad");
        EXPECT_EQ(::SendMessageW(box, LB_GETCURSEL, 0, 0), 0) << "the new entry is selected";
        EXPECT_EQ(session.Edit(IDC_OLEOBJ_CLSID).Text(), sketch);
        // Cancelled: nothing added.
        session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_IO_OBJECTTYPELIST) != nullptr; },
                        [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
        session.Click(IDC_OLEOBJ_ADD);
        EXPECT_EQ(::SendMessageW(box, LB_GETCOUNT, 0, 0), 1);
        session.Click(IDOK);
    });
    Command(994);
    session.ExpectModalsDone();
    EXPECT_TRUE(ran);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetHead()->clsid, zwstr(sketch.c_str()));
}
