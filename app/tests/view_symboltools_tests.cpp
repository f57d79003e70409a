// The roughness and part-number tools: each asks its dialog first; OK arms the creation of the
// dialog's code with the tool recorded, Cancel arms nothing, and the next dialog starts from the
// last choices.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/dialogs/function/epdlggongca.h"
#include "app/dialogs/function/epdlgsymbolkind.h"
#include "app/tests/canvasview.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdiffer.h"
#include "document/segments/esdimseg.h"
#include "document/segments/esdimseg_tolerance.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kSymbolCreating = 0x8000000;

class SymbolTools : public viewtest::CanvasView
{
protected:
    SymbolTools() { ShowCanvasAround(POINT{3000, 3000}); }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    // A press on cell index of a dialog's symbol grid, as the mouse gives it.
    void PickCell(HWND dialog, int id, int index)
    {
        HWND grid = ::GetDlgItem(dialog, id);
        auto* cells = dynamic_cast<epWndButtons*>(CWnd::FromHandlePermanent(grid));
        ASSERT_NE(cells, nullptr);
        const RECT r = cells->GetButtonRect(index);
        session.Click(grid, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.Advance(1000);
    }
    static int Cell(HWND dialog, int id)
    {
        auto* cells = dynamic_cast<epWndButtons*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
        return cells ? cells->GetCurSel() : -1;
    }
    int Balloons()
    {
        int n = 0;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            n += s->GetSeg() && s->GetSeg()->isOf(esSegNumberBZ::ID());
        return n;
    }
};
} // namespace

TEST(SymbolKindDialogs, TheRoughnessCodeCarriesTheSymbolAndItsMarks)
{
    const struct
    {
        int symbol;
        BOOL equal, leader;
        WORD code;
    } cases[] = {{0, FALSE, FALSE, 0x8A00}, {2, FALSE, FALSE, 0x8A02}, {1, TRUE, FALSE, 0x8A05},
                 {0, FALSE, TRUE, 0x8A08}, {2, TRUE, TRUE, 0x8A0E}, {3, FALSE, FALSE, 0x8A00}, {-1, TRUE, FALSE, 0x8A04}};
    for (const auto& c : cases) EXPECT_EQ(epDlgCCD::MakeCode(c.symbol, c.equal, c.leader), c.code) << c.symbol;
}

TEST_F(SymbolTools, OkArmsTheDialogsCodeAndCancelArmsNothing)
{
    ASSERT_NE(view, nullptr);
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        PickCell(dialog, IDC_ROUGHNESS_SYMBOL, 1);
        if (::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_EQUAL) != BST_CHECKED) session.Click(IDC_ROUGHNESS_EQUAL);
        if (::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_LEADER) != BST_CHECKED) session.Click(IDC_ROUGHNESS_LEADER);
        session.Click(IDOK);
    });
    Command(1576);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetActiveTool(), kSymbolCreating | 0x8A0D);
    EXPECT_EQ(agent->GetCreationCommand(), 1576u);

    session.OnModal(IDD_PARTNUMBER, [&](HWND dialog) {
        ::CheckRadioButton(dialog, IDC_PARTNUMBER_STYLE, IDC_PARTNUMBER_STYLE + 3, IDC_PARTNUMBER_STYLE + 3);
        session.Click(IDOK);
    });
    Command(1577);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetActiveTool(), kSymbolCreating | 0x8B03);
    EXPECT_EQ(agent->GetCreationCommand(), 1577u);

    // Cancel arms nothing of its own; the dialogs open again on the last choices.
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        EXPECT_EQ(Cell(dialog, IDC_ROUGHNESS_SYMBOL), 1);
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_LEADER), (UINT)BST_CHECKED);
        session.Click(IDCANCEL);
    });
    Command(1576);
    session.ExpectModalsDone();
    EXPECT_NE(agent->GetActiveTool() & 0xFF00, 0x8A00);
    EXPECT_NE(agent->GetCreationCommand(), 1576u);
    session.OnModal(IDD_PARTNUMBER, [&](HWND) { session.Click(IDOK); });
    Command(1577);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetActiveTool(), kSymbolCreating | 0x8B03) << "the last style again";
}

// The armed part number is placed with the mouse: a press, a move and the release leave one
// balloon of the chosen kind on the canvas.
TEST_F(SymbolTools, TheArmedPartNumberIsPlacedOnTheCanvas)
{
    ASSERT_NE(view, nullptr);
    session.OnModal(IDD_PARTNUMBER, [&](HWND dialog) {
        ::CheckRadioButton(dialog, IDC_PARTNUMBER_STYLE, IDC_PARTNUMBER_STYLE + 3, IDC_PARTNUMBER_STYLE + 1);
        session.Click(IDOK);
    });
    Command(1577);
    session.ExpectModalsDone();
    ASSERT_EQ(agent->GetActiveTool(), kSymbolCreating | 0x8B01);
    const POINT from = Doc(POINT{3000, 3000}), to = Doc(POINT{6000, 5000});
    CreateDragUntil(from, to, [&] { return Balloons() > 0; });
    EXPECT_EQ(Balloons(), 1);
}

// The armed roughness symbol (code 0x8A00) is placed with the mouse: the press puts its apex,
// the drag turns it towards the release.
TEST_F(SymbolTools, TheArmedRoughnessSymbolIsPlacedAndTurnedOnTheCanvas)
{
    ASSERT_NE(view, nullptr);
    session.OnModal(IDD_ROUGHNESS, [&](HWND dialog) {
        PickCell(dialog, IDC_ROUGHNESS_SYMBOL, 0);
        if (::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_EQUAL) == BST_CHECKED) session.Click(IDC_ROUGHNESS_EQUAL);
        if (::IsDlgButtonChecked(dialog, IDC_ROUGHNESS_LEADER) == BST_CHECKED) session.Click(IDC_ROUGHNESS_LEADER);
        session.Click(IDOK);
    });
    Command(1576);
    session.ExpectModalsDone();
    ASSERT_EQ(agent->GetActiveTool(), kSymbolCreating | 0x8A00);
    const POINT from = Doc(POINT{3000, 3000}), to = Doc(POINT{6000, 3000});
    CreateDragUntil(from, to, [&] { return FirstSeg<esSegRough>() != nullptr; });
    esSegRough* made = FirstSeg<esSegRough>();
    ASSERT_NE(made, nullptr) << "the press placed no roughness symbol";
    EXPECT_EQ(made->GetFlags() & 0x000F, 0);
    EXPECT_EQ(made->GetTool(), 0x8A00);
    EXPECT_NEAR(made->GetAngle(), 3.1415927f / 2, 0.05) << "turned towards the release on the right";
    ASSERT_NE(made->GetBzStyle(), nullptr);
    EXPECT_EQ(made->GetBzStyle()->m_byType, 12);
}

// Tool 1583 asks the tolerance dialog: a sign and a value chosen there and OK without the guide
// line arm 0x8900, and a click on the canvas places a frame of the context's row; Cancel arms
// nothing.
TEST_F(SymbolTools, TheToleranceToolPlacesAFrameOfTheDialogsRow)
{
    ASSERT_NE(view, nullptr);
    const esDifferContext saved = esSegTolerance::m_createinfo;
    const BOOL guide = epDlgGongCa::m_bGuideLine;
    esSegTolerance::m_createinfo.Clear();
    session.OnModal(IDD_TOLERANCE, [&](HWND) { session.Click(IDCANCEL); });
    Command(1583);
    session.ExpectModalsDone();
    EXPECT_NE(agent->GetActiveTool() & 0xFF00, 0x8900);
    session.OnModal(IDD_TOLERANCE, [&](HWND dialog) {
        esSegTolerance::m_createinfo.GetActiveGc()->m_nType = 8;
        session.Edit(IDC_TOL1_VALUE).Type(u"0.1");
        ::CheckDlgButton(dialog, IDC_TOL_GUIDE, BST_UNCHECKED);
        session.Click(IDOK);
    });
    Command(1583);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetActiveTool(), kSymbolCreating | 0x8900);
    EXPECT_EQ(agent->GetCreationCommand(), 1583u);
    const POINT at = Doc(POINT{3000, 3000});
    for (int step = 0; step < 4 && !FirstSeg<esSegTolerance>(); step++)
    {
        agent->OnCreateMouse(at, 0, WM_LBUTTONDOWN);
        PlatformClockAdvance(500);
        agent->OnCreateMouse(at, 0, WM_LBUTTONUP);
        session.PumpUntilIdle();
    }
    esSegTolerance* made = FirstSeg<esSegTolerance>();
    esSegTolerance::m_createinfo = saved;
    epDlgGongCa::m_bGuideLine = guide;
    ASSERT_NE(made, nullptr) << "the click placed no tolerance frame";
    EXPECT_EQ(made->GetFlags() & 0xF, 8) << "the row's sign";
    EXPECT_EQ(made->GetLableCount(), 1);
    EXPECT_EQ(made->GetTool() & 0x0001, 0) << "no guide line";
}
