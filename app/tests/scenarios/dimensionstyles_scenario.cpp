// Dimension styles as a user meets them: a linear dimension drawn with its button of the teaching
// tools, a double click on it opens its style dialog with the preview, hiding the first
// extension line there takes it off the page after OK; then the dimension style manager from
// the Page tab: Modify on the active style, a larger text size grows the preview's text, New
// adds a style whose row the tree shows, and OK keeps them.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>

#include "app/dialogs/function/epdlgbzmanager.h"
#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/segments/esdimbase.h"
#include "document/segments/esdimseg.h"
#include "document/shapes/esshapebase.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
// The measured points and the dimension line's height, in hundredths of the view's client size.
const POINT kFrom{30, 60};
const POINT kTo{60, 60};
const POINT kLine{45, 45};

esShapeBase* DimensionOn(esCanvas* canvas)
{
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->type() == ES_TYPE_SHAPE_DIME && s->GetSeg() && s->GetSeg()->isKindOf(esHDim::ID())) return s;
    return nullptr;
}

// The frame of the preview on the dialog's shown page, in the dialog's window coordinates.
RECT PreviewIn(HWND dialog, HWND page, int frameId)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(page, frameId), &r);
    RECT d{};
    ::GetWindowRect(dialog, &d);
    r.left -= d.left;
    r.right -= d.left;
    r.top -= d.top;
    r.bottom -= d.top;
    return r;
}
} // namespace

TEST_F(Scenario, DimensionStyles)
{
    DrawingDesk desk;
    ASSERT_TRUE(StartDrawingDesk(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto at = [&](POINT percent) { return AtPercent(client, percent); };

    // The linear dimension from its button: press on the first point, drag to the second, then
    // a click where the dimension line goes.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabGraphics));
    if (!MainToolButton(epcmd::kHorizontalDimension))
    {
        ASSERT_TRUE(ClickMainToolButton(epcmd::kEngineeringSymbols))
            << "no button opens the engineering symbols";
    }
    ASSERT_TRUE(ClickMainToolButton(epcmd::kHorizontalDimension)) << "no button for the linear dimension";
    // A drag quicker than the creator's click time counts as a click: the second point is
    // clicked once more a moment later, then the dimension line's place.
    session.Drag(viewWnd, at(kFrom), at(kTo), 8);
    session.Advance(600);
    session.Click(viewWnd, at(kTo));
    session.Advance(600);
    session.MoveTo(viewWnd, at(kLine));
    session.Advance(100);
    for (int tries = 0; tries < 3 && !DimensionOn(canvas); tries++)
    {
        session.Click(viewWnd, at(kLine));
        session.Advance(600);
    }
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    esShapeBase* shape = DimensionOn(canvas);
    ASSERT_NE(shape, nullptr) << "the tool made no linear dimension";
    auto* dim = static_cast<esDimBase*>(shape->GetSeg());
    ASSERT_NE(dim->GetBzStyle(), nullptr);
    // The measured length stands over the dimension line.
    esTextObj* label = shape->GetTextObj();
    ASSERT_NE(label, nullptr) << "the dimension has no label";
    auto* dimText = dynamic_cast<esHDim*>(shape->GetSeg());
    zwstr value;
    ASSERT_TRUE(dimText && dimText->GetValueInfo(agent->GetStyleSheet(), value));
    EXPECT_FALSE(value.IsEmpty());
    auto hidden = [&] { return (static_cast<esDS_Txt*>(dim->GetBzStyle())->m_dwTextFlags >> 8) & 1; };
    EXPECT_FALSE(hidden()) << "a new dimension shows both extension lines";

    // The first extension line is the dimension's left edge, from the first point up to the
    // dimension line.
    shape->RecalcLayout();
    zRect solid = shape->GetSolidRect(1);
    Gdiplus::Point corners[2] = {{solid.left, solid.top}, {solid.right, solid.bottom}};
    canvas->ToExternal(corners, 2);
    const POINT topLeft = agent->DocToClient(POINT{corners[0].X, corners[0].Y});
    const POINT bottomRight = agent->DocToClient(POINT{corners[1].X, corners[1].Y});
    const RECT onFrame = ViewOnFrame();
    const POINT from = at(kFrom), line = at(kLine);
    const int height = bottomRight.y - topLeft.y;
    const RECT extension{onFrame.left + topLeft.x - 3, onFrame.top + topLeft.y + height / 3,
                         onFrame.left + topLeft.x + 4, onFrame.top + bottomRight.y - 2};
    // A thin line between two pixels shows grey: anything clearly darker than the paper counts.
    auto greyIn = [](const ui::Image& shot, const RECT& r)
    { return scenario::PixelsWhere(shot, r, scenario::IsInk); };
    const int before = greyIn(Shot("dimension"), extension);
    EXPECT_GT(before, 3) << "the first extension line is drawn";

    // A double click on its dimension line opens its style dialog.
    int pages = 0, previewInk = 0;
    session.OnModal(IDD_BZ_STYLE, [&](HWND dialog) {
        pages = (int)::SendDlgItemMessageW(dialog, IDC_BZ_TAB, TCM_GETITEMCOUNT, 0, 0);
        HWND page = session.Page(IDD_BZ_POINTER);
        ASSERT_NE(page, nullptr);
        previewInk = InkIn(Shot("style-dialog", dialog), PreviewIn(dialog, page, IDC_BZ_PREVIEW)).dark;
        ASSERT_TRUE(session.Click(IDC_BZ_HIDE_EXT1));
        session.PumpUntilIdle();
        Shot("style-dialog-hidden", dialog);
        session.Click(IDC_BZ_STYLE_OK);
    });
    session.Click(viewWnd, at(kLine));
    session.Advance(50);
    session.DoubleClick(viewWnd, POINT{(from.x + at(kTo).x) / 2, line.y});
    session.PumpUntilIdle();
    if (session.PendingModals())
    {
        // Through the shape menu's Properties when the double click landed beside the line.
        canvas->SetSelObj(shape, 3);
        SendUnlessClicked(false, 630);
    }
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(pages, 3) << "lines and arrows, text, fit";
    EXPECT_GT(previewInk, 30) << "the preview shows sample dimensions";
    ASSERT_NE(dim->GetBzStyle(), nullptr);
    EXPECT_TRUE(hidden()) << "the first extension line is hidden";
    agent->Invalidate();
    session.PumpUntilIdle();
    EXPECT_LT(greyIn(Shot("extension-hidden"), extension), before / 4) << "the page still shows the line";

    // The manager from the Page tab: the active style's text grows in the preview, and a new
    // style gets its row.
    esDimManager* manager = esDimenStyle::m_pBzManager;
    ASSERT_NE(manager, nullptr);
    const int styles = manager->GetCount();
    const int textHeight = manager->m_pActive ? manager->m_pActive->m_nFontHeight : 0;
    int small = 0, large = 0, rows = 0;
    session.OnModal(IDD_BZ_MANAGER, [&](HWND dialog) {
        session.OnModal(IDD_BZ_STYLE, [&](HWND style) {
            ui::TabControl tab = session.Tab(IDC_BZ_TAB);
            tab.Select(1);
            session.PumpUntilIdle();
            HWND page = session.Page(IDD_BZ_TEXT);
            ASSERT_NE(page, nullptr);
            const RECT frame = PreviewIn(style, page, IDC_BZ_PREVIEW);
            small = InkIn(Shot("text-page", style), frame).dark;
            HWND size = ::GetDlgItem(page, IDC_BZ_SIZE);
            HWND field = ::GetWindow(size, GW_CHILD);
            ui::EditControl(session, field ? field : size).Type(u"20");
            session.PumpUntilIdle();
            large = InkIn(Shot("text-page-20", style), frame).dark;
            session.Click(IDC_BZ_STYLE_OK);
        });
        session.Click(IDC_BZ_MODIFY);
        session.OnModal(IDD_BZ_NEWSTYLE, [&](HWND) { session.Click(IDOK); });
        session.Click(IDC_BZ_NEW);
        rows = (int)::SendDlgItemMessageW(dialog, IDC_BZ_TREE, TVM_GETCOUNT, 0, 0);
        Shot("manager", dialog);
        session.Click(IDC_BZ_OK);
    });
    ASSERT_NO_FATAL_FAILURE(ClickPageTabButton(epcmd::kDimensionStyles, "Dimension Styles"));
    EXPECT_GT(large, small + 30) << "the preview's text grew with the size";
    EXPECT_EQ(manager->GetCount(), styles + 1);
    EXPECT_GE(rows, styles + 1) << "the new style's row";
    ASSERT_NE(manager->m_pActive, nullptr);
    EXPECT_EQ(manager->m_pActive->m_nFontHeight, 2000);

    // The program's styles as they were, for the next scenario.
    if (esDimItem* last = manager->m_pLast; last && last != manager->m_pActive) manager->RemoveAt(last);
    manager->m_pActive->m_nFontHeight = textHeight;
    manager->Save();
}
