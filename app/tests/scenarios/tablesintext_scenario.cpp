// A user puts a table into the text and moves it to the right of the text column: Ctrl+T answered
// with three columns and three rows, a letter typed into the first cell, the table's corner
// dragged 4 cm left to make it narrower than the column. The table's context menu opens Table
// Properties: Right on the table page, one title row and a 2 mm outer margin above on the cell
// page; after OK the table stands at the column's right bound and 1 mm lower, and one Ctrl+Z
// takes all three back. Again from the menu, Align to Column width spreads the table over the
// whole band (its lines at both bounds); Ctrl+Z narrows it again. Then the table tab's placement
// menu and its "inline, right" entry: the table's right line stands at the text column's right
// bound on the screen, with nothing of the table beyond it. Saved and opened again, the table
// shows with the same pixels at the same place. Then a text box drawn below it from the drawing
// tab opens for typing; "ab" typed shows in it, and the box comes back from the file with the
// same pixels.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgaddtable.h"
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/dialogs/page/eptabcellprop.h"
#include "app/dialogs/page/eptabtableprop.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

#include <user_backend.h>

using scenario::Scenario;

namespace
{
// Four centimetres in document units (1/400 mm).
constexpr int kFourCm = 16000;

// The text band of the table's anchor paragraph (its column less the paragraph's indents) and
// the table's area, in the document's coordinates of the first page.
struct TableInBand
{
    int bandLeft = 0, bandRight = 0;
    RECT table{};
    bool ok = false;
};

TableInBand Measure(esDataTable* table)
{
    TableInBand out;
    esTableAnchor* anchor = table ? table->GetAnchor() : nullptr;
    esObject* parent = anchor ? anchor->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esPara::ID())) return out;
    auto* para = static_cast<esPara*>(parent);
    const esBaseParaRow* row = para->GetFirstRow();
    if (!row || !row->m_pColumn) return out;
    int x = 0, y = 0;
    row->m_pColumn->OffXY(x, y, 1);
    out.bandLeft = x + para->GetCache().GetLength(PARA_CACHE::LEFT_INDENT);
    out.bandRight =
        x + row->m_pColumn->m_rcColumn.Width() - para->GetCache().GetLength(PARA_CACHE::RIGHT_INDENT);
    out.ok = table->GetTableRectOnPage(0, 0, &out.table) != 0;
    return out;
}

// The text box: 6 cm by 2 cm.
constexpr int kBoxWidth = 24000, kBoxHeight = 8000;

// The text box a shape holds, or null.
esTextBox* TextBoxOf(esShapeBase* shape)
{
    esSeg* seg = shape ? shape->GetSeg() : nullptr;
    if (!seg || !seg->isKindOf(esSegTextBox::ID())) return nullptr;
    return static_cast<esSegTextBox*>(seg)->GetTextBox();
}

// The shape's area on the frame's picture as the view shows it now, inside its frame.
RECT ShapeOnFrame(epUIViewAgent* agent, esShapeBase* shape, const RECT& viewOnFrame)
{
    const zRect& solid = shape->GetSolidRect(1);
    const POINT a = agent->DocToClient(POINT{solid.left, solid.top});
    const POINT b = agent->DocToClient(POINT{solid.right, solid.bottom});
    return RECT{viewOnFrame.left + a.x + 3, viewOnFrame.top + a.y + 3, viewOnFrame.left + b.x - 3,
                viewOnFrame.top + b.y - 3};
}

bool IsDark(const ui::Image& shot, int x, int y)
{
    if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) return false;
    const DWORD p = shot.Pixel(x, y);
    return ((p >> 16) & 0xFF) < 110 && ((p >> 8) & 0xFF) < 110 && (p & 0xFF) < 110;
}

// Pixels dark in one picture's area and not in the same-sized area of another (the letters; the
// page's grid and the box's selection frame are light and stay out).
int ChangedBetween(const ui::Image& a, const RECT& ra, const ui::Image& b, const RECT& rb)
{
    int changed = 0;
    for (int y = 0; y < ra.bottom - ra.top; y++)
        for (int x = 0; x < ra.right - ra.left; x++)
            if (IsDark(a, ra.left + x, ra.top + y) != IsDark(b, rb.left + x, rb.top + y)) changed++;
    return changed;
}

// The centre of a picture cell of the table page's frame, in the page's client coordinates.
POINT PictureCellCentre(HWND frame, int count, int index)
{
    RECT r{};
    ::GetWindowRect(frame, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ::ScreenToClient(::GetParent(frame), &tl);
    ::ScreenToClient(::GetParent(frame), &br);
    RECT cells[3];
    epTabTableProp::PictureCells(RECT{tl.x, tl.y, br.x, br.y}, count, cells);
    return scenario::Centre(cells[index]);
}

RECT Inset(RECT r, int d)
{
    return RECT{r.left + d, r.top + d, r.right - d, r.bottom - d};
}

// Dark pixels of the picture in the rectangle.
int DarkIn(const ui::Image& shot, const RECT& r)
{
    return scenario::PixelsWhere(shot, r, [](DWORD p) { return scenario::DarkerThan(p, 110); });
}
} // namespace

TEST_F(Scenario, TablesInText)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    esTable* active = InsertTableByKeys(doc, 3, 3);
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    ASSERT_TRUE(active && active->Is(ES_TYPE_DATA_TABLE)) << "the caret stands in a table in the text";
    auto* table = static_cast<esDataTable*>(active);
    Type(u"a");
    session.PumpUntilIdle();
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();

    // The new table fills the column: its corner dragged 4 cm left makes it narrower.
    tui->CancelSel(ePos(table->GetCellByCR(0, 1, 0)->GetFirst(), 0, ES_TRIM_NORMAL));
    tui->UpdateSelInfo(1, 1);
    agent->RedrawNow();
    session.PumpUntilIdle();
    RECT before{};
    ASSERT_NE(tui->GetActiveTableRect(0, agent->GetActiveGPage(), &before), nullptr);
    const int widthBefore = table->GetWidth();
    const POINT corner = agent->DocToClient(POINT{before.right, before.bottom});
    const POINT narrower = agent->DocToClient(POINT{before.right - kFourCm, before.bottom});
    HeldDrag(view->m_hWnd, POINT{corner.x + 3, corner.y + 3},
             {POINT{(corner.x + narrower.x) / 2 + 3, corner.y + 3}, POINT{narrower.x + 3, corner.y + 3}},
             300);
    session.PumpUntilIdle();
    EXPECT_NEAR(widthBefore - table->GetWidth(), kFourCm, 400) << "the corner made the table 4 cm narrower";

    // Table Properties from the table's context menu: Right, one title row, 2 mm above.
    const TableInBand narrow = Measure(table);
    ASSERT_TRUE(narrow.ok);
    const int alignBefore = table->GetHorizAlign();
    const WORD titleRowsBefore = table->m_wTopRows;
    const int aboveBefore = table->m_nTopDist;
    ASSERT_NE(alignBefore, 3);
    // A right click in the middle of the table, its menu's Table Properties, the dialog driven.
    auto fromTableMenu = [&](const RECT& area, const std::function<void(HWND)>& inDialog)
    {
        const POINT inTable =
            agent->DocToClient(POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
        RightClick(view->m_hWnd, inTable);
        ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000))
            << "the right click opened a menu";
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        xToolbarButton* entry =
            menu->GetPanel() ? menu->GetPanel()->FindButton(epcmd::kTableProperties) : nullptr;
        ASSERT_NE(entry, nullptr) << "the table's menu offers its properties";
        WaitUntil([&] { return !(entry->GetFlags() & 0x4); }, 3000);
        ASSERT_FALSE(entry->GetFlags() & 0x4) << "Table Properties is enabled in the table";
        session.OnModal(IDD_TABLEPROP, inDialog);
        const zRect face = entry->GetButtonRect();
        RestAndClick(menu->GetSafeHwnd(), POINT{(face.left + face.right) / 2, (face.top + face.bottom) / 2});
        ASSERT_TRUE(WaitUntil([] { return xPopupMenu::GetActiveMenu() == nullptr; }, 3000))
            << "choosing closed the menu";
        session.PumpUntilIdle();
        session.ExpectModalsDone();
    };
    int pages = 0;
    fromTableMenu(narrow.table,
                  [&](HWND dialog)
                  {
                      pages = (int)::SendMessageW(session.Find(dialog, IDC_TABLEPROP_TAB), TCM_GETITEMCOUNT,
                                                  0, 0);
                      HWND frame = session.Find(dialog, IDC_TABLEPROP_ALIGNMENT);
                      if (frame)
                      {
                          session.Click(::GetParent(frame), PictureCellCentre(frame, 3, 2));
                          session.PumpUntilIdle();
                      }
                      session.Tab(IDC_TABLEPROP_TAB).Select(1);
                      session.Edit(IDC_CELLPROP_TITLEROWS).Type(u"1");
                      session.Edit(IDC_CELLPROP_OUTER_TOP).Type(u"2");
                      session.Click(IDC_TABLEPROP_OK);
                  });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pages, 2) << "a table in the text gets the table page and the cell page";
    EXPECT_EQ(table->GetHorizAlign(), 3) << "the Right picture aligned the table right";
    EXPECT_EQ(table->m_wTopRows, 1) << "one title row";
    EXPECT_EQ(table->m_nTopDist, 800) << "2 mm above the table";
    EXPECT_EQ(table->GetTopRowCount(), 1) << "the title row repeats in the page's main text";
    agent->RedrawNow();
    session.PumpUntilIdle();
    const TableInBand byDialog = Measure(table);
    ASSERT_TRUE(byDialog.ok);
    EXPECT_LE(byDialog.table.right, byDialog.bandRight);
    EXPECT_GE(byDialog.table.right, byDialog.bandRight - 4)
        << "the dialog's Right puts the table at the band's bound";
    EXPECT_EQ(byDialog.table.right - byDialog.table.left, narrow.table.right - narrow.table.left)
        << "at its width";
    EXPECT_EQ(byDialog.table.top - narrow.table.top, 800 - aboveBefore)
        << "the larger margin above moves it down";
    {
        const RECT frameArea = ViewOnFrame();
        const POINT tr = agent->DocToClient(POINT{byDialog.table.right, byDialog.table.top});
        const POINT br = agent->DocToClient(POINT{byDialog.table.right, byDialog.table.bottom});
        const POINT bound = agent->DocToClient(POINT{byDialog.bandRight, byDialog.table.top});
        const int x = frameArea.left + tr.x, y0 = frameArea.top + tr.y + 3, y1 = frameArea.top + br.y - 3;
        ASSERT_GT(y1 - y0, 10);
        const ui::Image dialogShot = Shot("right-by-dialog");
        ASSERT_TRUE(dialogShot.valid());
        EXPECT_GT(DarkIn(dialogShot, RECT{x - 2, y0, x + 3, y1}), (y1 - y0) / 2)
            << "the right line shows at the bound";
        EXPECT_EQ(
            DarkIn(dialogShot, RECT{frameArea.left + bound.x + 3, y0, frameArea.left + bound.x + 40, y1}), 0)
            << "nothing of the table lies past the text column's right bound";
    }
    // One Ctrl+Z takes the dialog's three changes back together, and only them.
    const int narrowWidth = table->GetWidth();
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetHorizAlign(), alignBefore);
    EXPECT_EQ(table->m_wTopRows, titleRowsBefore);
    EXPECT_EQ(table->m_nTopDist, aboveBefore);
    EXPECT_EQ(table->GetWidth(), narrowWidth) << "the corner drag stays";
    agent->RedrawNow();
    session.PumpUntilIdle();

    // Align to Column width (alignment 4): the table spans the band, its lines at both bounds;
    // Ctrl+Z gives the narrower table back.
    fromTableMenu(Measure(table).table,
                  [&](HWND)
                  {
                      session.Click(IDC_TABLEPROP_AUTOWIDTH);
                      session.PumpUntilIdle();
                      session.Click(IDC_TABLEPROP_OK);
                  });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(table->GetHorizAlign(), 4) << "the table spans its column";
    agent->RedrawNow();
    session.PumpUntilIdle();
    const TableInBand spread = Measure(table);
    ASSERT_TRUE(spread.ok);
    EXPECT_NEAR(spread.table.left, spread.bandLeft, 4) << "from the band's left bound";
    EXPECT_NEAR(spread.table.right, spread.bandRight, 4) << "to its right bound";
    {
        const RECT frameArea = ViewOnFrame();
        const POINT tl = agent->DocToClient(POINT{spread.table.left, spread.table.top});
        const POINT br = agent->DocToClient(POINT{spread.table.right, spread.table.bottom});
        const int y0 = frameArea.top + tl.y + 3, y1 = frameArea.top + br.y - 3;
        ASSERT_GT(y1 - y0, 10);
        const ui::Image spreadShot = Shot("spread-by-dialog");
        ASSERT_TRUE(spreadShot.valid());
        const int xl = frameArea.left + tl.x, xr = frameArea.left + br.x;
        EXPECT_GT(DarkIn(spreadShot, RECT{xl - 2, y0, xl + 3, y1}), (y1 - y0) / 2)
            << "the left line at the left bound";
        EXPECT_GT(DarkIn(spreadShot, RECT{xr - 2, y0, xr + 3, y1}), (y1 - y0) / 2)
            << "the right line at the right bound";
    }
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetHorizAlign(), alignBefore);
    agent->RedrawNow();
    session.PumpUntilIdle();
    EXPECT_EQ(Measure(table).table.right - Measure(table).table.left, narrow.table.right - narrow.table.left)
        << "Ctrl+Z gives the narrower table back";

    // The table tab's placement menu: inline, right.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabTable)) << "the ribbon shows the table tab";
    SendUnlessClicked(ChooseInMainToolMenu(epcmd::kInlineAtOffset, epcmd::kInlineRight), epcmd::kInlineRight);
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetHorizAlign(), 3) << "aligned right";
    const TableInBand placed = Measure(table);
    ASSERT_TRUE(placed.ok) << "the table is laid out on the first page";
    ASSERT_GT(placed.bandRight - placed.bandLeft, placed.table.right - placed.table.left);
    EXPECT_LE(placed.table.right, placed.bandRight);
    EXPECT_GE(placed.table.right, placed.bandRight - 4) << "its right edge is the band's right bound";
    EXPECT_GT(placed.table.left, placed.bandLeft + 1000) << "and it left the band's left bound";

    const RECT onFrame = ViewOnFrame();
    const POINT topRight = agent->DocToClient(POINT{placed.table.right, placed.table.top});
    const POINT bottomRight = agent->DocToClient(POINT{placed.table.right, placed.table.bottom});
    const POINT bandRight = agent->DocToClient(POINT{placed.bandRight, placed.table.top});
    const int lineX = onFrame.left + topRight.x;
    const int top = onFrame.top + topRight.y + 3, bottom = onFrame.top + bottomRight.y - 3;
    ASSERT_GT(bottom - top, 10);
    const ui::Image shot = Shot("right-aligned");
    ASSERT_TRUE(shot.valid());
    const RECT line{lineX - 2, top, lineX + 3, bottom};
    EXPECT_GT(DarkIn(shot, line), (bottom - top) / 2) << "the table's right line shows at its edge";
    const RECT beyond{onFrame.left + bandRight.x + 3, top, onFrame.left + bandRight.x + 40, bottom};
    EXPECT_EQ(DarkIn(shot, beyond), 0) << "nothing of the table lies past the text column's right bound";

    const std::string path = UserFile("tables-in-text.qrd");
    ASSERT_TRUE(SaveAs(path));
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();
    const ui::Image reopened = Shot("reopened");
    ASSERT_TRUE(reopened.valid());
    const RECT area{lineX - 100, top - 10, lineX + 40, bottom + 10};
    EXPECT_LT(ChangedPixels(shot, reopened, area), 20)
        << "the same table pixels after opening the file again";

    // A text box below the table, from the drawing tab's text box button: drawn, it opens for
    // typing at once, and "ab" typed shows in black inside it.
    epDocView* boxView = ActiveDocView();
    ASSERT_NE(boxView, nullptr);
    epUIViewAgent* boxAgent = boxView->GetAgent();
    esCanvas* canvas = boxAgent->GetActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing)) << "the ribbon shows the drawing tab";
    session.PumpUntilIdle();
    SendUnlessClicked(ClickMainToolButton(epcmd::kTextBox), epcmd::kTextBox);
    session.PumpUntilIdle();
    EXPECT_EQ(boxAgent->GetActiveTool(), 0x8000000u | 0xA004) << "the button arms the text box tool";
    const POINT from = boxAgent->DocToClient(POINT{placed.bandLeft + 2000, placed.table.bottom + 8000});
    const POINT to = boxAgent->DocToClient(
        POINT{placed.bandLeft + 2000 + kBoxWidth, placed.table.bottom + 8000 + kBoxHeight});
    RECT client{};
    ::GetClientRect(boxView->m_hWnd, &client);
    ASSERT_LT(to.y, client.bottom) << "the place for the box is in sight";
    const int shapesBefore = canvas->GetShapeCount();
    HeldDrag(boxView->m_hWnd, from, {POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, 300);
    session.Advance(400);
    session.PumpUntilIdle();
    ASSERT_EQ(canvas->GetShapeCount(), shapesBefore + 1) << "the drag made a box";
    esShapeBase* boxShape = canvas->GetLastChild();
    esTextBox* box = TextBoxOf(boxShape);
    ASSERT_NE(box, nullptr) << "the new shape holds a text box";
    EXPECT_EQ(box->IsEmptyBox(), 1);
    EXPECT_EQ(boxAgent->GetActiveTool(), 0) << "the box's text takes over from the tool";
    // The box's area on the screen, inside its frame.
    const RECT boxOnFrame = ShapeOnFrame(boxAgent, boxShape, ViewOnFrame());
    ASSERT_GT(boxOnFrame.right - boxOnFrame.left, 40);
    ASSERT_GT(boxOnFrame.bottom - boxOnFrame.top, 20);
    // Open and empty: no more than its caret.
    const int openDark = DarkIn(Shot("text-box-open"), boxOnFrame);

    Type(u"ab");
    session.PumpUntilIdle();
    EXPECT_EQ(box->IsEmptyBox(), 0) << "the box holds the typed text";
    const RECT typedOnFrame = ShapeOnFrame(boxAgent, boxShape, ViewOnFrame());
    EXPECT_GT(DarkIn(Shot("text-box-typed"), typedOnFrame), openDark + 10)
        << "the typed letters show in black";

    // Closed by a click on the page below it, saved and opened again: the same letters.
    const POINT below =
        boxAgent->DocToClient(POINT{placed.bandLeft + 1000, boxShape->GetSolidRect(1).bottom + 6000});
    session.Click(boxView->m_hWnd, below);
    session.Advance(400);
    session.PumpUntilIdle();
    EXPECT_EQ(box->IsEmptyBox(), 0);
    const RECT closedOnFrame = ShapeOnFrame(boxAgent, boxShape, ViewOnFrame());
    const ui::Image closed = Shot("text-box-closed");
    EXPECT_GT(DarkIn(closed, closedOnFrame), 10) << "the text stays when the box closes";
    const std::string boxPath = UserFile("tables-and-box.qrd");
    ASSERT_TRUE(SaveAs(boxPath));
    CloseActiveDocument();
    session.PumpUntilIdle();
    ASSERT_NE(Open(boxPath), nullptr);
    session.PumpUntilIdle();
    epDocView* last = ActiveDocView();
    ASSERT_NE(last, nullptr);
    esCanvas* lastCanvas = last->GetAgent()->GetActiveCanvas();
    ASSERT_NE(lastCanvas, nullptr);
    esShapeBase* boxBack = lastCanvas->GetLastChild();
    ASSERT_NE(TextBoxOf(boxBack), nullptr) << "the box came back from the file";
    const RECT againOnFrame = ShapeOnFrame(last->GetAgent(), boxBack, ViewOnFrame());
    ASSERT_EQ(againOnFrame.right - againOnFrame.left, closedOnFrame.right - closedOnFrame.left)
        << "at the same size";
    ASSERT_EQ(againOnFrame.bottom - againOnFrame.top, closedOnFrame.bottom - closedOnFrame.top);
    const ui::Image boxAgain = Shot("text-box-reopened");
    EXPECT_GT(DarkIn(boxAgain, againOnFrame), 10) << "the letters show again";
    EXPECT_LT(ChangedBetween(closed, Inset(closedOnFrame, 4), boxAgain, Inset(againOnFrame, 4)), 10)
        << "the same box pixels after opening the file again";
    CloseActiveDocument();
    session.PumpUntilIdle();
}
