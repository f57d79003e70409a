#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/canvas/escanvas.h"
#include "document/layout/esupdaterect.h"
#include "document/text/epos.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esparow.h"
#include "document/testing/layout_flow.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"

using layouttest::FlowFixture;
using layouttest::Words;

namespace
{
// A paragraph of 40 words (ten lines of a 10000-wide column) with a 4000 x 2500 canvas anchored
// at its first character.
struct CanvasFlow
{
    explicit CanvasFlow(DWORD wrapMode, int versus = 1) : f({Words(40)})
    {
        canvas = std::make_unique<esCanvas>(4000, 2500);
        canvas->SetWrapMode(wrapMode);
        anchor = new esCvsAnchor();
        anchor->SetCanvas(canvas.get());
        anchor->SetVersusOffX(versus);
        f.paras[0]->AddChrObj(anchor, 0, nullptr);
    }
    void Run()
    {
        f.Layout(10000, 50000);
        f.Run();
    }
    // The top and left edge of each of the paragraph's rows, top to bottom.
    std::vector<std::pair<int, int>> RowTopsAndLefts() const
    {
        std::vector<std::pair<int, int>> out;
        for (esBaseParaRow* r = f.paras[0]->GetFirstRow(); r; r = r->m_pNextRow)
            if (auto* p = dynamic_cast<esParaRow*>(r)) out.emplace_back(p->m_rcRow.top, p->m_rcRow.left);
        return out;
    }
    ~CanvasFlow() { anchor->SetCanvas(nullptr); }

    FlowFixture f;
    std::unique_ptr<esCanvas> canvas;
    // Owned by the paragraph.
    esCvsAnchor* anchor = nullptr;
};
} // namespace

// A square-wrapped canvas at the paragraph's left bound: the canvas row stands at the top left,
// its region cuts the column, and the lines beside it start right of it while those below it
// use the whole width.
TEST(CanvasPlacement, TextWrapsBesideASquareCanvasAndReturnsBelowIt)
{
    CanvasFlow c(4);
    c.Run();
    esCanvasRow* row = c.anchor->GetCanvasRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_rcRow.left, 0);
    EXPECT_EQ(row->m_rcRow.top, 0);
    EXPECT_EQ(row->m_rcRow.Width(), 4000);
    EXPECT_EQ(row->m_rcRow.Height(), 2500);
    EXPECT_TRUE(row->m_dwFloatFlags & 0x80000) << "it cuts its region out of the column";
    EXPECT_EQ(c.canvas->page(), 0);
    EXPECT_EQ(c.anchor->GetPageIndex(), 0);
    const auto rows = c.RowTopsAndLefts();
    ASSERT_GE(rows.size(), 4u);
    bool beside = false;
    bool below = false;
    for (const auto& [top, left] : rows)
    {
        if (top < 2500)
        {
            EXPECT_GE(left, 4000) << "a line beside the canvas at " << top;
            beside = true;
        }
        else
        {
            EXPECT_LT(left, 4000) << "a line below the canvas at " << top;
            below = true;
        }
    }
    EXPECT_TRUE(beside);
    EXPECT_TRUE(below);
}

// The canvas's x follows its alignment or its offset from the nearest bound; an offset from the
// column edge is turned into one from the nearest bound and kept.
TEST(CanvasPlacement, TheCanvasXComesFromItsAlignmentOrItsBoundOffset)
{
    struct Case
    {
        int versus;
        int wantX;
    };
    // 10000 wide column, 4000 wide canvas, no indents.
    const Case cases[] = {
        {0 | 1, 0},          // left bound
        {(-4000 & ~3) | 3, 6000}, // right bound, 4000 to its left
        {(-2000 & ~3) | 2, 3000}, // centre, the canvas's left 2000 left of the middle
        {800, 800},          // from the column edge: kept, now against the left bound
    };
    for (const Case& k : cases)
    {
        CanvasFlow c(4, k.versus);
        c.Run();
        ASSERT_NE(c.anchor->GetCanvasRow(), nullptr);
        EXPECT_EQ(c.anchor->GetCanvasRow()->m_rcRow.left, k.wantX) << k.versus;
        EXPECT_NE(c.anchor->GetVersusOffX() & 3, 0) << "the reference is named";
    }
    EXPECT_EQ(esCvsAnchor::MakeVersusOffX(6000, 4000, 0, 10000), -4000 | 3) << "flush right: its left 4000 before the right bound";

    // Offsets an older layout stored: the free space of the column (6000) is added once to a
    // centred (half) or right offset, which then counts from the column's left edge.
    const Case legacy[] = {
        {(-4000 & ~3) | 3, 2000},
        {(-2000 & ~3) | 2, 1000},
        {800 | 1, 800},
    };
    for (const Case& k : legacy)
    {
        CanvasFlow c(4, k.versus);
        c.canvas->SetLegacyPosition(1);
        c.Run();
        ASSERT_NE(c.anchor->GetCanvasRow(), nullptr);
        EXPECT_EQ(c.anchor->GetCanvasRow()->m_rcRow.left, k.wantX) << k.versus;
        EXPECT_FALSE(c.canvas->IsLegacyPosition()) << "converted once";
    }
    EXPECT_EQ(esCvsAnchor::GetAlignOffX(2, 4000, 0, 10000), 3000);
    EXPECT_EQ(esCvsAnchor::GetAlignOffX(3, 4000, 0, 10000), 6000);
}

// Canvases in front of or behind the text cut nothing; a blocked anchor keeps its canvas where
// it stands; mode 7 chooses the side and stores it.
TEST(CanvasPlacement, FrontBehindBlockedAndChosenSides)
{
    {
        CanvasFlow c(5);
        c.Run();
        ASSERT_NE(c.anchor->GetCanvasRow(), nullptr);
        EXPECT_FALSE(c.anchor->GetCanvasRow()->m_dwFloatFlags & 0x80000);
        for (const auto& [top, left] : c.RowTopsAndLefts()) EXPECT_LT(left, 4000) << top;
    }
    {
        CanvasFlow c(4);
        c.anchor->BlockLayout();
        c.Run();
        ASSERT_NE(c.anchor->GetCanvasRow(), nullptr);
        EXPECT_EQ(c.anchor->GetCanvasRow()->m_rcRow, c.canvas->GetOutlineRect()) << "its present place";
        EXPECT_FALSE(c.anchor->GetCanvasRow()->m_dwFloatFlags & 0x80000);
    }
    {
        CanvasFlow c(7);
        c.Run();
        EXPECT_EQ(c.canvas->GetWrapMode(), 3u) << "an outline at the left edge: text on its right";
    }
}

// A rollback keeps the canvas that stands before the text it drops, and the canvas goes on
// pushing the lines composed again aside.
TEST(CanvasPlacement, AKeptCanvasCutsItsRegionAgainAfterARollback)
{
    CanvasFlow c(4);
    c.Run();
    esColumnItem* item = c.f.flow->GetFirstItem();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(c.anchor->GetCanvasRow(), nullptr);
    item->RollbackTo(c.f.paras[0], nullptr, 0);
    EXPECT_EQ(item->GetColumn()->GetFirstRow(), c.anchor->GetCanvasRow()) << "only the canvas row stays";
    EXPECT_FALSE(item->GetRegion()->IsEmpty()) << "its region is registered again";
    const RECT box = item->GetRegion()->GetRegBox();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 4000);
    EXPECT_EQ(box.bottom, 2500) << "where the canvas stands";
}

// A range over a canvas's anchor repaints the canvas where it stands on its page; a range that
// leaves the anchor out does not.
TEST(CanvasPlacement, ARangeOverTheAnchorRepaintsTheCanvas)
{
    CanvasFlow c(4);
    c.Run();
    esPara* para = c.f.paras[0];
    esUpdateRect away(0, 0);
    para->UnionFollowRect(ePos(para, 1, ES_TRIM_NORMAL), ePos(para, para->length(), ES_TRIM_NORMAL), &away);
    EXPECT_EQ(away.GetBounding(), nullptr);
    esUpdateRect over(0, 0);
    para->UnionFollowRect(ePos(para, 0, ES_TRIM_NORMAL), ePos(para, 1, ES_TRIM_NORMAL), &over);
    ASSERT_NE(over.GetBounding(), nullptr);
    const zRect outline = c.canvas->GetOutlineRect();
    EXPECT_EQ(over.GetBounding()->left, outline.left);
    EXPECT_EQ(over.GetBounding()->top, outline.top);
    EXPECT_EQ(over.GetBounding()->right, outline.right);
    EXPECT_EQ(over.GetBounding()->bottom, outline.bottom);
}
