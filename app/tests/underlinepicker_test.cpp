// The Home tab's underline picker as a user reaches it: its arrow opens a list of sixteen
// underline styles, each row showing its own line, and a click on a row underlines the selection
// in that style, one undo step that gives the bytes back.
#include "app/tests/docfixture.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
const std::u16string kWords = u"plain marked plain";
constexpr UINT kMainBar = 20000;

class UnderlinePicker : public doctest::TypedEditor
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(TypeLines({kWords})); }

    DWORD UnderlineAt(int index)
    {
        const esFont* font = sheet->GetFont(paras[0]->GetFontAt(index), 1.0f);
        return font && font->Is(ES_FONT_UNDERLINE) ? font->m_dwFlags & 0x1F00 : 0;
    }
    std::string Bytes() { return doctest::StoredBytes(*document); }
    // A hand that rests on the point, then clicks with the release already on its way when the
    // press is seen (a bar button follows a held press).
    void RestAndClick(HWND wnd, POINT at)
    {
        session.MoveTo(wnd, at);
        session.MoveTo(wnd, at);
        session.Advance(1000);
        POINT screen = at;
        ::ClientToScreen(wnd, &screen);
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
    }
    // Opens the picker's list with a click on its arrow; the open menu, or null.
    xPopupMenu* OpenList()
    {
        xDockBar* bar = frame->GetDockManager()->GetDockBar(kMainBar);
        xToolbarButton* button = bar ? bar->FindButton(epcmd::kUnderline) : nullptr;
        if (!button || !button->IsVisible()) return nullptr;
        const zRect arrow = button->GetPopupArea();
        RestAndClick(bar->GetPanelWnd()->GetSafeHwnd(),
                     POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
        return xPopupMenu::GetActiveMenu();
    }

};
} // namespace

TEST_F(UnderlinePicker, TheListShowsSixteenStylesAndARowUnderlinesTheSelectionInItsStyle)
{
    // "marked" selected.
    ui->GetSelector()->Select(ePos(paras[0], 6, ES_TRIM_NORMAL), ePos(paras[0], 12, ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    const std::string before = Bytes();

    xPopupMenu* menu = OpenList();
    ASSERT_NE(menu, nullptr) << "the underline arrow opened no list";
    ASSERT_NE(menu->GetPanel(), nullptr);
    ASSERT_TRUE(menu->GetPanel()->isKindOf(xPopupListPanel::ID()));
    std::vector<xCustomeButton*> rows;
    for (xToolbarButton* b = menu->GetPanel()->GetFirstButton(); b; b = b->GetNext())
        if (b->isKindOf(xCustomeButton::ID())) rows.push_back(static_cast<xCustomeButton*>(b));
    ASSERT_EQ(rows.size(), 16u);

    // Each row shows a line through its middle, within the row's margins.
    const ui::Image shot = session.Snapshot(menu->GetSafeHwnd());
    const DWORD back = shot.Pixel(rows[0]->GetButtonRect().left + 1, rows[0]->GetButtonRect().top + 1);
    for (xCustomeButton* row : rows)
    {
        SCOPED_TRACE(row->GetIndex());
        const zRect r = row->GetButtonRect();
        int ink = 0, margin = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                if (shot.Pixel(x, y) == back) continue;
                if (x < r.left + 3)
                    ++margin;
                else
                    ++ink;
            }
        EXPECT_GT(ink, r.Width() / 4) << "a preview in the row";
        EXPECT_EQ(margin, 0);
    }

    // Row 3, a dashed line: the word gets it, the others stay plain.
    const zRect third = rows[3]->GetButtonRect();
    RestAndClick(menu->GetSafeHwnd(), POINT{(third.left + third.right) / 2, (third.top + third.bottom) / 2});
    session.Advance(1000);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << "the choice closed the list";
    EXPECT_EQ(frame->GetValue(8, 0), 3u) << "the picker keeps the choice";
    for (int i = 6; i < 12; ++i)
        EXPECT_EQ(UnderlineAt(i), 0x1300u) << "character " << i;
    EXPECT_EQ(UnderlineAt(2), 0u);
    EXPECT_EQ(UnderlineAt(15), 0u);

    // One undo step takes it back to the bytes before.
    ASSERT_EQ(document->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_TRUE(Bytes() == before) << "undo gives the bytes before the underline";
    EXPECT_EQ(UnderlineAt(8), 0u);
}

TEST_F(UnderlinePicker, ClosingTheListWithoutAChoiceChangesNothing)
{
    ui->GetSelector()->Select(ePos(paras[0], 6, ES_TRIM_NORMAL), ePos(paras[0], 12, ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    const std::string before = Bytes();
    const void* top = document->get_ppl()->GetUndoObj()->GetCurActiveRec();
    xPopupMenu* menu = OpenList();
    ASSERT_NE(menu, nullptr);
    session.Key(VK_ESCAPE);
    session.Advance(1000);
    session.PumpUntilIdle();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << "Escape closed the list";
    EXPECT_TRUE(Bytes() == before);
    EXPECT_EQ(document->get_ppl()->GetUndoObj()->GetCurActiveRec(), top) << "no undo step";
    EXPECT_EQ(frame->GetValue(8, 0), 0u);
}

// The line-dash picker's first row names its choice with the program's string 2702; the other
// rows draw their line.
TEST_F(UnderlinePicker, TheLineDashListsFirstRowShowsItsName)
{
    xBtnInfo* info = xBtnInfoList::FindFromContextID(6004);
    ASSERT_NE(info, nullptr);
    eString name;
    EXPECT_EQ(name.Load(2702), 1) << "the program has the text";
    testsupport::DibSurface surface(120, 24);
    CDC dc;
    dc.Attach(surface.dc());
    xCustomeButton row(info, 0, 0, 0);
    row.SetRect(0, 0, 120, 24);
    for (int n : {0, 3})
    {
        surface.Fill(0xFFFFFFFF);
        DrawListButtonPreview(&dc, RECT{0, 0, 120, 24}, &row, n);
        EXPECT_GT(surface.CountNot(0xFFFFFFFF, 64), 10) << "row " << n << " shows something";
    }
    surface.Fill(0xFFFFFFFF);
    DrawListButtonPreview(&dc, RECT{0, 0, 120, 24}, &row, -1);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), 0) << "nothing below 0";
    dc.Detach();
}
