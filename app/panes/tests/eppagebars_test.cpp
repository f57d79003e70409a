// The page pane's bar: the pane as its window, the caption and bottom buttons, and the
// page-number box that follows the document and reads the typed page.
#include <gtest/gtest.h>

#include <string>

#include "app/panes/eppagebars.h"
#include "app/panes/tests/paperpane.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"

namespace
{
class App : public xWinApp
{
};

class PageBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalData.UpdateFonts();
        xBtnInfoList::CleanUp();
        for (UINT id : {34962u, 34866u, 34878u, 34960u, 34961u, 647u, 648u})
            xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
        ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  CRect(0, 0, 300, 600), nullptr, 0));
        bar.SetDockSite(&site);
    }
    void TearDown() override
    {
        bar.GetPane().AttachDocument(nullptr);
        site.DestroyWindow();
        xBtnInfoList::CleanUp();
        CWnd::DeleteTempMap();
    }
    // Types text into the page-number box as a user replaces its contents.
    void TypeIntoBox(const std::u16string& text)
    {
        xNumEdit& edit = bar.GetPageNumberButton()->GetEdit();
        edit.SetFocus();
        edit.SetSel(0, -1);
        if (text.empty())
            session.Key(VK_DELETE);
        else
            session.Type(text);
        session.PumpUntilIdle();
    }

    ui::Session session;
    App app;
    CWnd site;
    epFrontPageBar bar;
};
} // namespace

// The first create message makes the pane in the dock site with the bar's sizes, the caption
// buttons the command model knows, and once the bottom toolbar with the page-number box.
TEST_F(PageBar, CreatingMakesThePaneTheButtonsAndTheBoxOnce)
{
    EXPECT_TRUE(bar.isKindOf(u"epFrontPageBar"));
    EXPECT_TRUE(bar.isKindOf(u"xDockingControlBar"));
    ASSERT_TRUE(bar.OnXMessage(1, 1, 0));
    epWndFrontPageList& pane = bar.GetPane();
    ASSERT_NE(pane.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(pane.GetSafeHwnd()), site.GetSafeHwnd());
    EXPECT_EQ(pane.GetDlgCtrlID(), (int)epFrontPageBar::kPaneId);
    EXPECT_EQ(bar.GetClientWnd(), &pane);
    EXPECT_EQ(pane.GetBar(), &bar);
    ASSERT_NE(bar.GetToolbar(), nullptr);
    for (UINT id : {34962u, 34866u, 34878u})
        EXPECT_NE(bar.GetToolbar()->FindButton(id), nullptr) << id;
    EXPECT_EQ(bar.GetToolbar()->FindButton(34867), nullptr) << "not in the command model: left out";
    ASSERT_NE(bar.GetBottomToolbar(), nullptr);
    EXPECT_EQ(bar.GetBottomToolbar()->GetBarAlignment(), 0x8000u);
    ASSERT_NE(bar.GetPageNumberButton(), nullptr);
    xSimpleToolbar* bottom = bar.GetBottomToolbar();
    xToolbarPageNumberButton* box = bar.GetPageNumberButton();
    ASSERT_TRUE(bar.OnXMessage(1, 1, 0));
    EXPECT_EQ(bar.GetBottomToolbar(), bottom);
    EXPECT_EQ(bar.GetPageNumberButton(), box) << "made once";
    EXPECT_EQ(bar.GetMiniSize(), zSize(zPixel(150), zPixel(150)));
}

// Without a document the box is empty and disabled; with one it shows the active paper and the
// count; what was typed reads back as a paper index, or -1 for anything outside the papers.
TEST_F(PageBar, TheBoxFollowsTheDocumentAndReadsTheTypedPaper)
{
    ASSERT_TRUE(bar.OnXMessage(1, 1, 0));
    xToolbarPageNumberButton* box = bar.GetPageNumberButton();
    bar.UpdatePageNumber();
    EXPECT_TRUE(box->GetEdit().IsEmpty());
    EXPECT_FALSE(box->GetEdit().IsWindowEnabled());
    EXPECT_EQ(bar.GetTypedPageIndex(0), -1) << "no document";

    esDocument* doc = panetest::NewPagesDocument(12);
    bar.GetPane().AttachDocument(doc);
    doc->get_ppl()->SetActiveGPage(doc->get_ppl()->PPageToGPage(4), 0);
    bar.UpdatePageNumber();
    EXPECT_EQ(box->GetPage(), 5);
    EXPECT_EQ(box->GetPageCount(), 12);
    EXPECT_EQ(box->GetButtonWidth(), zPixel(70)) << "two digits widen the box";
    EXPECT_TRUE(box->GetEdit().IsWindowEnabled());
    EXPECT_EQ(bar.GetTypedPageIndex(0), 4);

    const struct
    {
        std::u16string typed;
        int index;
    } table[] = {{u"1", 0},
                 {u"12", 11},
                 {u"7", 6},
                 {u"0", -1},
                 {u"", -1},
                 {u"13", -1},
                 // The range starts at 1: the field takes no minus sign.
                 {u"-3", 2}};
    for (const auto& row : table)
    {
        TypeIntoBox(row.typed);
        EXPECT_EQ(bar.GetTypedPageIndex(0), row.index)
            << "typed \"" << std::string(row.typed.begin(), row.typed.end()) << "\"";
    }
    bar.GetPane().AttachDocument(nullptr);
    doc->Release();
    EXPECT_EQ(bar.GetTypedPageIndex(0), -1);
}
