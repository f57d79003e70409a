// Inserting other programs' objects from the view: by class, through the Insert Object dialog,
// and the class the user made active.
#include "app/tests/docfixture.h"

#include "app/shell/epapp.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epoleimple.h"
#include "app/shell/services/epoleobjlist.h"
#include "app/shell/services/epoleitem.h"
#include "app/view/epdocview.h"
#include "document/canvas/esoleobject.h"
#include "ui/controls/xprofile.h"

#include <afxodlgs.h>
#include <objbase.h>
#include <oleembed.h>

#include <string>
#include <vector>

namespace
{
const CLSID kServed = {0x5EB1B001, 0x0003, 0x0004, {8, 7, 6, 5, 4, 3, 2, 1}};
const CLSID kUnserved = {0x5EB1B002, 0x0003, 0x0004, {8, 7, 6, 5, 4, 3, 2, 1}};
// The text forms must spell the same ids as the structures above, since the object list and the
// settings hold classes as text. The first two of the eight bytes make the fourth group and the
// other six the last, so {8, 7, 6, 5, 4, 3, 2, 1} reads 0807-060504030201.
const char16_t kServedText[] = u"{5EB1B001-0003-0004-0807-060504030201}";
const char16_t kUnservedText[] = u"{5EB1B002-0003-0004-0807-060504030201}";

// Stands in for a class factory: the caller keeps the reference that QueryInterface adds, and the
// one from creation is given up here whether or not the interface was found.
HRESULT MakeServedObject(REFIID iid, void** out)
{
    PlatformEmbeddedObject made;
    made.extent = SIZE{254, 127};
    PlatformStoredObject* object = PlatformStoredObject::Create(made);
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
}

class InsertObjects : public doctest::DocFixture
{
protected:
    InsertObjects()
    {
        ::CoInitialize(nullptr);
        // Registered before any test body runs, and for kServed alone: kUnserved has to stay
        // without a server for the refusal cases to mean anything.
        PlatformCoRegisterInprocServer(kServed, MakeServedObject);
        view = NewProgramEditor();
        // Null when there is no view or its document is not an OLE container; Placed() reads
        // through this pointer.
        container = view ? dynamic_cast<COleDocument*>(view->GetDocument()) : nullptr;
    }
    ~InsertObjects() override
    {
        // A null maker withdraws the class, so a later test in the same process does not find it
        // served.
        PlatformCoRegisterInprocServer(kServed, nullptr);
        ::CoUninitialize();
    }
    // The container's items that a library object holds: those placed in the document.
    int Placed() const
    {
        int n = 0;
        // An item without an owner is skipped, so one created but never put into the document does
        // not count as placed.
        for (CDocItem* item : container->m_docItemList)
            if (auto* ole = dynamic_cast<epOleItem*>(item); ole && ole->m_pOwner) n++;
        return n;
    }
    // Comparing handles is enough, because a predefined system cursor is shared and loads as the
    // same handle each time.
    bool Waiting() const { return ::GetCursor() == ::LoadCursorW(nullptr, IDC_WAIT); }
    // Goes straight through command routing instead of the message queue, so the effects can be
    // checked as soon as it returns.
    void Command(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    epOleImple service;
    epDocView* view = nullptr;
    COleDocument* container = nullptr;
};

// What the table proves: only a class an in-process server makes is placed; the program's own
// class and a class nobody serves say why and leave nothing behind, and no wait cursor stays.
TEST_F(InsertObjects, OnlyAServedForeignClassIsPlaced)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(container, nullptr);
    const struct
    {
        const char* what;
        CLSID clsid;
        int inserted;
        // The message numbers expected, in order; an empty list means the insertion stays silent.
        std::vector<WORD> shown;
    } cases[] = {
        {"the program's own class", EP_GRAPHICS_SERVER_CLSID, 0, {2303}},
        {"a class nobody serves", kUnserved, 0, {2460}},
        {"a served class", kServed, 1, {}},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        // Counted beside the placed items: a refused insertion that left an ownerless item behind
        // would raise this number but not Placed().
        const size_t items = container->m_docItemList.size();
        const int placed = Placed();
        EXPECT_EQ(view->InsertOleObject(c.clsid, 0), c.inserted) << c.what;
        EXPECT_EQ(Numbers(), c.shown) << c.what;
        EXPECT_EQ(container->m_docItemList.size(), items + (size_t)c.inserted) << c.what;
        EXPECT_EQ(Placed(), placed + c.inserted) << c.what;
        EXPECT_FALSE(Waiting()) << c.what;
    }
}

// The dialog lists the user's classes; OK on one inserts it, while Cancel or creating from a
// file inserts nothing.
TEST_F(InsertObjects, TheDialogInsertsOnlyANewObjectOfTheChosenClass)
{
    ASSERT_NE(view, nullptr);
    auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
    ASSERT_NE(app, nullptr);
    epOleObjList* list = app->GetOleObjList();
    ASSERT_NE(list, nullptr);
    auto* entry = new epOleObjEntry;
    entry->name = u"Served drawing";
    entry->clsid = kServedText;
    list->Append(entry);
    const auto Listed = [](HWND dialog) {
        return ::GetDlgItem(dialog, IDC_IO_OBJECTTYPELIST) != nullptr;
    };
    std::u16string first;
    // The three handlers share one condition, so their order decides which command each answers:
    // cancel, then from a file, then a new object.
    session.OnModal(Listed, [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    session.OnModal(Listed, [](HWND dialog) {
        ::CheckRadioButton(dialog, IDC_IO_CREATENEW, IDC_IO_CREATEFROMFILE, IDC_IO_CREATEFROMFILE);
        ::SetDlgItemTextW(dialog, IDC_IO_FILE, u"/tmp/drawing.bin");
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    session.OnModal(Listed, [&](HWND dialog) {
        WCHAR text[64] = {};
        ::SendDlgItemMessageW(dialog, IDC_IO_OBJECTTYPELIST, LB_GETTEXT, 0, (LPARAM)text);
        first = text;
        ::SendDlgItemMessageW(dialog, IDC_IO_OBJECTTYPELIST, LB_SETCURSEL, 0, 0);
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    // Taken once for all three commands: the first two must leave it as it is, and the third adds
    // one.
    const int placed = Placed();
    Command(epcmd::kObject);
    EXPECT_EQ(Placed(), placed) << "cancelled";
    Command(epcmd::kObject);
    EXPECT_EQ(Placed(), placed) << "from a file";
    Command(epcmd::kObject);
    EXPECT_EQ(first, u"Served drawing");
    EXPECT_EQ(Placed(), placed + 1);
    session.ExpectModalsDone();
    // The list belongs to the application and outlives this test, so the entry must not stay for
    // the next one.
    list->RemoveAll();
}

// Alt+O's command inserts the active class of the list, and nothing without one.
TEST_F(InsertObjects, TheActiveClassIsInsertedOnlyWhenTheListHasIt)
{
    ASSERT_NE(view, nullptr);
    epOleObjList* list = dynamic_cast<epBaseApp*>(AfxGetApp())->GetOleObjList();
    auto* entry = new epOleObjEntry;
    entry->name = u"Served drawing";
    entry->clsid = kServedText;
    list->Append(entry);
    const struct
    {
        const char16_t* active;
        int placed;
        std::vector<WORD> shown;
    } cases[] = {
        {u"", 0, {}},
        {kUnservedText, 0, {}}, // not in the list
        {kServedText, 1, {}},
    };
    for (const auto& c : cases)
    {
        // Written before the command is sent, since the command takes the active class from this
        // setting. The unserved class is refused here without a message because the list lacks it,
        // whereas inserting it directly reports 2460.
        xProfile().WriteString(u"Settings", u"ActiveClsid", c.active);
        dialogs.shown.clear();
        const int placed = Placed();
        Command(EP_ID_INSERT_ACTIVE_OBJECT);
        EXPECT_EQ(Placed(), placed + c.placed) << testsupport::U8(c.active);
        EXPECT_EQ(Numbers(), c.shown) << testsupport::U8(c.active);
    }
    xProfile().WriteString(u"Settings", u"ActiveClsid", u"");
    list->RemoveAll();
}
} // namespace
