// The application's New and Open, the frame's Ctrl+N and Ctrl+O, the start page's life, and
// how a path becomes an open document (missing files, modal dialogs, the recent list).
#include "app/tests/docfixture.h"

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eptabnewpage.h"
#include "app/shell/epdocument.h"
#include "app/shell/epstartpage.h"
#include "document/doc/esprintlog.h"
#include "ui/controls/xprofile.h"

#include <sys/stat.h>
#include <utime.h>

using doctest::DocFixture;

namespace
{
// The new-document dialog's new-page tab.
HWND NewPageTab(HWND dialog)
{
    for (HWND child = ::GetWindow(::GetDlgItem(dialog, IDC_DOCTYPE_TAB), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if (::GetDlgItem(child, IDC_NEWPAGE_SLIDE169)) return child;
    return nullptr;
}

bool IsDocTypeDialog(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_DOCTYPE_TAB) && NewPageTab(dialog) != nullptr;
}

// The tree's root item at that row.
HTREEITEM TypeRow(HWND tree, int row)
{
    HTREEITEM item = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    while (item && row-- > 0) item = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item);
    return item;
}

class AppCommands : public DocFixture
{
protected:
    epDoc* Active() const
    {
        CMDIChildWnd* child = frame->MDIGetActive();
        return child ? dynamic_cast<epDoc*>(child->GetActiveDocument()) : nullptr;
    }
    // Answers the next new-document dialog: the type's row, the size typed (when given), the
    // default box, then OK (or Cancel).
    void AnswerDocType(int type, const std::u16string& width, const std::u16string& height, bool asDefault,
                       bool ok = true)
    {
        session.OnModal(IsDocTypeDialog, [=, this](HWND dialog) {
            HWND page = NewPageTab(dialog);
            HWND tree = ::GetDlgItem(page, IDC_NEWPAGE_TYPES);
            HTREEITEM selected = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
            for (int row = 0; row < 3; ++row)
                if (TypeRow(tree, row) == selected) shownType = row;
            WCHAR text[16] = {};
            ::GetDlgItemTextW(page, IDC_NEWPAGE_WIDTH, text, 16);
            shownWidth = text;
            ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)TypeRow(tree, type));
            if (!width.empty()) ui::EditControl(session, ::GetDlgItem(page, IDC_NEWPAGE_WIDTH)).Type(width);
            if (!height.empty()) ui::EditControl(session, ::GetDlgItem(page, IDC_NEWPAGE_HEIGHT)).Type(height);
            if (asDefault) session.Click(IDC_NEWPAGE_DEFAULT);
            session.Click(ok ? IDC_DOCTYPE_OK : IDC_DOCTYPE_CANCEL);
        });
    }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    int shownType = -1;
    std::u16string shownWidth;
};
} // namespace

TEST_F(AppCommands, CtrlNAtTheFrameAsksForTheKindAndSizeAndMakesThatDocument)
{
    // A5 typed in centimetres, the paged kind: the page size in the library's units, the
    // paper with its code in the print log.
    AnswerDocType(1, u"14.8", u"21", false);
    Command(EP_ID_FILEPANEL_NEW);
    session.ExpectModalsDone();
    EXPECT_EQ(shownType, 0) << "with nothing stored the first type is offered";
    EXPECT_EQ(shownWidth.substr(0, 5), u"21.00");
    ASSERT_EQ(AllDocuments(), 1);
    epDoc* doc = Active();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(esBaseDoc::m_szNewPageSize.cx, 1480 * 40);
    EXPECT_EQ(esBaseDoc::m_szNewPageSize.cy, 2100 * 40);
    const tag_EPPRINTINFO* info = doc->GetDocument()->GetPrintLog()->GetPrintInfo();
    EXPECT_EQ(info->paperWidth, 1480);
    EXPECT_EQ(info->paperHeight, 2100);
    EXPECT_EQ(info->paperSize, zAppLange::GetLangeID() == 2052 ? 11 : 61) << "A5 of the paper list";
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"DefaultPageWidth", -1), (UINT)-1) << "not asked to store";
}

TEST_F(AppCommands, TheStoredDefaultsAreOfferedNextTimeAndCancelMakesNothing)
{
    AnswerDocType(0, u"", u"", true);
    Command(EP_ID_APP_FILE_NEW);
    ASSERT_EQ(AllDocuments(), 1);
    EXPECT_EQ(esBaseDoc::m_szNewPageSize.cx, 2100 * 40);
    EXPECT_EQ(Active()->GetDocument()->GetPrintLog()->GetPrintInfo()->paperSize,
              zAppLange::GetLangeID() == 2052 ? 9 : 55)
        << "A4 of the paper list";
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"DefaultPage", -1), 0u);

    AnswerDocType(1, u"", u"", false, false);
    Command(EP_ID_APP_FILE_NEW);
    session.ExpectModalsDone();
    EXPECT_EQ(shownType, 0) << "the stored type is selected";
    EXPECT_EQ(AllDocuments(), 1);
}

TEST_F(AppCommands, ASizeOutsideTheRangeKeepsTheDialogOpen)
{
    session.OnModal(IsDocTypeDialog, [this](HWND dialog) {
        HWND width = ::GetDlgItem(NewPageTab(dialog), IDC_NEWPAGE_WIDTH);
        ui::EditControl(session, width).Type(u"0");
        session.Click(IDC_DOCTYPE_OK);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "a zero width was taken";
        ui::EditControl(session, width).Type(u"101");
        session.Click(IDC_DOCTYPE_OK);
        EXPECT_TRUE(::IsWindowVisible(dialog)) << "a width beyond a metre was taken";
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    Command(EP_ID_APP_FILE_NEW);
    session.ExpectModalsDone();
    EXPECT_EQ(AllDocuments(), 0);
}

TEST_F(AppCommands, CtrlOOpensTheChosenFileAndItJoinsTheRecentListWithItsAccessNow)
{
    dir.Write("lesson.qrd", doctest::SavedDocumentBytes());
    const std::string path = testsupport::U8(Path("lesson.qrd"));
    // An old access time, so that the open visibly renews it.
    struct utimbuf old{1000000000, 1000000000};
    ASSERT_EQ(::utime(path.c_str(), &old), 0);
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, Path("lesson.qrd")); });
    Command(EP_ID_FILEPANEL_OPEN);
    session.ExpectModalsDone();
    ASSERT_EQ(AllDocuments(), 1);
    EXPECT_EQ(std::u16string(Active()->GetPathName()), Path("lesson.qrd"));
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    EXPECT_EQ(std::u16string((LPCWSTR)(*app.m_pRecentFileList)[0]), Path("lesson.qrd"));
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_GT(st.st_atime, old.actime + 1000) << "the last access was not renewed";
    EXPECT_EQ(st.st_mtime, old.modtime) << "opening changed the file's write time";
}

// The open dialog starts in the active document's folder; while the active document has no
// file, where the last dialog ended. Before, it always started where the last one ended.
TEST_F(AppCommands, CtrlOStartsInTheActiveDocumentsFolderElseWhereTheLastDialogEnded)
{
    ASSERT_EQ(::mkdir(dir.Native("chosen").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(dir.Native("other").c_str(), 0700), 0);
    dir.Write("chosen/first.qrd", doctest::SavedDocumentBytes());
    dir.Write("other/second.qrd", doctest::SavedDocumentBytes());
    auto startFolder = [&] {
        std::u16string shown;
        session.AnswerFileDialog([&](HWND dialog) {
            WCHAR folder[4096] = {};
            ::SendMessageW(dialog, CDM_GETFOLDERPATH, 4096, (LPARAM)folder);
            shown = folder;
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Command(EP_ID_FILEPANEL_OPEN);
        session.ExpectModalsDone();
        return shown;
    };

    // The last dialog ends in "chosen".
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, Path("chosen/first.qrd")); });
    Command(EP_ID_FILEPANEL_OPEN);
    session.ExpectModalsDone();
    ASSERT_EQ(AllDocuments(), 1);

    ASSERT_NE(OpenFile("other/second.qrd"), nullptr);
    ASSERT_EQ(std::u16string(Active()->GetPathName()), Path("other/second.qrd"));
    EXPECT_EQ(startFolder(), Path("other"));

    ASSERT_NE(NewDocument(), nullptr);
    ASSERT_TRUE(Active()->GetDocPath().IsEmpty());
    EXPECT_EQ(startFolder(), Path("chosen"));
}

TEST_F(AppCommands, AMissingFileIsToldOnceAndOpensNothing)
{
    EXPECT_EQ(app.OpenDocumentFile(Path("gone.qrd").c_str()), nullptr);
    EXPECT_EQ(AllDocuments(), 0);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers()[0], 0) << "the message carries the path";
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NE(Texts()[0].find(u"#2533"), std::u16string::npos);
    EXPECT_NE(Texts()[0].find(Path("gone.qrd")), std::u16string::npos);
    // Nor does it join the recent list.
    app.AddToRecentFileList(Path("gone.qrd").c_str());
    if (app.m_pRecentFileList) { EXPECT_TRUE((*app.m_pRecentFileList)[0].IsEmpty()); }
}

TEST_F(AppCommands, NothingOpensWhileADialogOfTheFrameIsOpen)
{
    dir.Write("lesson.qrd", doctest::SavedDocumentBytes());
    CDocument* opened = reinterpret_cast<CDocument*>(1);
    session.OnModal(IsDocTypeDialog, [&](HWND) {
        opened = app.OpenDocumentFile(Path("lesson.qrd").c_str());
        session.Click(IDC_DOCTYPE_CANCEL);
    });
    Command(EP_ID_APP_FILE_NEW);
    session.ExpectModalsDone();
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(AllDocuments(), 0);
}

TEST_F(AppCommands, TheStartPageStaysUntilADocumentViewIsActive)
{
    ASSERT_TRUE(frame->ShowStartPage(SW_SHOW));
    EXPECT_TRUE(frame->IsStartPageShown());
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_STARTPAGE);
    session.PumpUntilIdle();
    EXPECT_TRUE(frame->IsStartPageShown()) << "dropped without a document";

    // A new document's view: the idle update drops the page, straight to normal editing.
    AnswerDocType(0, u"", u"", false);
    Command(EP_ID_FILEPANEL_NEW);
    ASSERT_EQ(AllDocuments(), 1);
    EXPECT_FALSE(frame->IsStartPageShown());
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);

    // Opening a file leaves it at once.
    dir.Write("lesson.qrd", doctest::SavedDocumentBytes());
    ASSERT_TRUE(frame->ShowStartPage(SW_SHOW));
    EXPECT_NE(app.OpenDocumentFile(Path("lesson.qrd").c_str()), nullptr);
    EXPECT_FALSE(frame->IsStartPageShown());
    // Showing it again once it is gone, or removing it twice, is harmless.
    EXPECT_TRUE(frame->ShowStartPage(0));
    EXPECT_EQ(frame->GetShowMode(), SHOWMODE_NORMAL);
}
