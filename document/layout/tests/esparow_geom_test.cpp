// Row geometry as numbers: positions to x, the character and repaint rectangles and the
// selection hit test on a paragraph whose characters are 1000 units wide.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/text/erange.h"
#include "document/text/esdrawinfo.h"

namespace
{
const int kChar = 1000;

// "abcdef" from x 0; two rows [0, 3) and [3, 6) in a main column at (2000, 5000) on page 4.
struct GeomFixture
{
    explicit GeomFixture(const std::u16string& text = u"abcdef")
    {
        para.InsertString(text.data(), (int)text.size(), 0, -1);
        tag_ZABC* rec = para.MakeChrPositions();
        for (int i = 0; i <= para.length(); i++)
        {
            rec[i].x = i * kChar;
            rec[i].w = i < para.length() ? kChar : 0;
        }
        const RECT rc{2000, 5000, 12000, 30000};
        column = std::make_unique<esMainColumn>(&rc, 4, 0, 0);
    }
    // A row of [first, last] whose rectangle starts at left, top 0, 1000 high.
    esParaRow* Row(int first, int last, int left, DWORD flags = 0)
    {
        esParaRow* row = new esParaRow(&para, first, last, (last - first + 1) * kChar, 800, 200, 800, 200);
        row->m_dwFlags = flags;
        para.AppendRow(row);
        row->OnFinishLayout(left, left + 10000, 10000);
        row->SetPosition(0, 800, 1000);
        row->m_rcRow.OffsetRect(left, 0);
        row->m_pColumn = column.get();
        return row;
    }
    ePos At(int i, eTrim trim = ES_TRIM_NORMAL) { return ePos(&para, i, trim); }

    esPara para;
    std::unique_ptr<esMainColumn> column;
};
} // namespace

// The x of a position inside a row is the row's left plus the character's offset from the row's
// first character; before the row it is the row's start; behind the end the last character's
// right edge.
TEST(ParagraphRowGeometry, XOfAPositionIsTheRowLeftPlusItsOffset)
{
    GeomFixture f;
    esParaRow* first = f.Row(0, 2, 500);
    esParaRow* second = f.Row(3, 5, 700);
    struct Case
    {
        esParaRow* row;
        int index;
        int x;
    };
    // (row, index, x): the first row starts at x(0) = 0, the second at x(3) = 3000.
    const Case cases[] = {
        {first, 0, 500},  {first, 2, 2500},   {first, 3, 3500},  {second, 3, 700},
        {second, 5, 2700}, {second, 1, 700}, {second, 6, 3700},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.row->GetXPos(f.At(c.index), 0), c.x) << "index " << c.index;
}

// A row ending in a paragraph mark reaches further only for a position behind the paragraph's
// end; a line break mark always does. The extra is what the caller passes: the drawing's 200 or
// the hit test's 400.
TEST(ParagraphRowGeometry, BreakMarksReachByTheWidthAsked)
{
    GeomFixture f;
    esParaRow* row = f.Row(0, 5, 0, esParaRow::ROW_PARA_END);
    EXPECT_EQ(row->GetXPos(f.At(6, ES_TRIM_NORMAL), 200), 6000);
    EXPECT_EQ(row->GetXPos(f.At(6, ES_TRIM_AFTER), 200), 6200);
    row->m_dwFlags = esParaRow::ROW_LINE_BREAK;
    EXPECT_EQ(row->GetXPos(f.At(6, ES_TRIM_NORMAL), 400), 6400);
    row->m_dwFlags = 0;
    EXPECT_EQ(row->GetXPos(f.At(6, ES_TRIM_AFTER), 400), 6000) << "no mark, nothing added";

    esDrawInfo::m_break_width = 200;
    row->m_dwFlags = esParaRow::ROW_PARA_END;
    const zRect rc = row->GetRect(eRange(f.At(4), f.At(6, ES_TRIM_AFTER)));
    EXPECT_EQ(rc.left, 4000);
    EXPECT_EQ(rc.right, 6200) << "the drawn selection covers the 200 wide mark";
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.bottom, 1000);
}

// The caret before a pending tab (trim below 2) stands at the tab's start, after it (trim 2 or
// more) behind the tab's expanded width; the character rectangle follows the same rule.
TEST(ParagraphRowGeometry, CaretBeforeOrAfterAPendingTabByTrim)
{
    GeomFixture f(u"a\tb");
    tag_ZABC* rec = f.para.GetChrPositions();
    rec[1].w = esParaRow::CHR_PENDING | 700;
    rec[1].y = 300;
    esParaRow* row = f.Row(0, 2, 0);
    EXPECT_EQ(row->GetXPos(f.At(1, ES_TRIM_NORMAL), 0), 1300);
    EXPECT_EQ(row->GetXPos(f.At(1, ES_TRIM_BEFORE), 0), 1000);
    const ePos before(&f.para, 1, ES_TRIM_ROWEND);
    EXPECT_EQ(row->GetXPos(before, 0), 1000);

    RECT rc;
    EXPECT_EQ(row->GetChrRect(before, &rc), f.column.get());
    EXPECT_EQ(rc.left, 2000 + 1000) << "page x: column 2000 + the tab's start";
    EXPECT_EQ(rc.right - rc.left, 1000) << "the whole tab";
    EXPECT_EQ(rc.top, 5000);
    EXPECT_EQ(rc.bottom, 6000);
    row->GetChrRect(f.At(1, ES_TRIM_NORMAL), &rc);
    EXPECT_EQ(rc.left, 3300);
    EXPECT_EQ(rc.right - rc.left, 700);
    row->GetChrRect(f.At(3, ES_TRIM_AFTER), &rc);
    EXPECT_EQ(rc.left, 2000 + 3000);
    EXPECT_EQ(rc.right, rc.left) << "behind the end: empty";
}

// A point on the break mark behind a selected paragraph's last row counts as selected: the mark
// is 400 wide for hit-testing; only on the row's page.
TEST(ParagraphRowGeometry, PtInSelReachesOverTheBreakMark)
{
    GeomFixture f;
    esParaRow* row = f.Row(0, 5, 0, esParaRow::ROW_PARA_END);
    const ePos s = f.At(2), e = f.At(6, ES_TRIM_AFTER);
    // Page coordinates: the column adds (2000, 5000).
    EXPECT_EQ(row->PtInSel(s, e, zPoint(2000 + 2500, 5500), 4), 1);
    EXPECT_EQ(row->PtInSel(s, e, zPoint(2000 + 1500, 5500), 4), 0) << "before the selection";
    EXPECT_EQ(row->PtInSel(s, e, zPoint(2000 + 6300, 5500), 4), 1) << "on the mark, beyond the drawn 200";
    EXPECT_EQ(row->PtInSel(s, e, zPoint(2000 + 6500, 5500), 4), 0) << "past the mark";
    EXPECT_EQ(row->PtInSel(s, e, zPoint(2000 + 2500, 5500), 3), 0) << "another page";
    EXPECT_EQ(row->PtInSel(s, f.At(4), zPoint(2000 + 4500, 5500), 4), 0) << "the selection ends at 4";
    EXPECT_EQ(row->PtInSel(s, f.At(4), zPoint(2000 + 3500, 5500), 4), 1);
    row->m_pColumn = nullptr;
    EXPECT_EQ(row->PtInSel(s, e, zPoint(2000 + 2500, 5500), 4), 0) << "no column, no page";
}

// The baseline by the paragraph's vertical alignment, the text's own band, the content slot
// distance and the repaint area (space before, 800 around, page coordinates).
TEST(ParagraphRowGeometry, BandsSlotsAndRepaintArea)
{
    GeomFixture f;
    esParaRow* row = new esParaRow(&f.para, 0, 5, 6000, 1200, 300, 800, 200);
    f.para.AppendRow(row);
    row->OnFinishLayout(1000, 9000, 10000);
    row->SetPosition(0, 1200, 1500);
    row->SetBottomH(500);
    row->m_pColumn = f.column.get();
    struct Case
    {
        int valign;
        int ascent;
    };
    const Case cases[] = {{0, 1200}, {1, 0}, {2, 1000}, {3, 1000}};
    for (const Case& c : cases)
    {
        ESCOMPOS compos;
        compos.set_valign(c.valign);
        f.para.SetCompos(compos);
        EXPECT_EQ(row->GetLineAsc(), c.ascent) << "alignment " << c.valign;
    }
    row->SetBottomH(2000);
    EXPECT_EQ(row->GetLineAsc(), 0) << "never negative";

    const zRect band = row->GetContentRect();
    EXPECT_EQ(band.top, 400);
    EXPECT_EQ(band.bottom, 1400);
    EXPECT_EQ(row->GetVertOffset(zPoint(500, 100)).cx, 500) << "left of the content slot";
    EXPECT_EQ(row->GetVertOffset(zPoint(5000, 100)).cx, 0);

    f.para.GetCache().SetLength(PARA_CACHE::SPACE_BEFORE, 320);
    zRect area;
    EXPECT_EQ(row->GetUpdateRect(area), f.column.get());
    EXPECT_EQ(area.top, 5000 - 320 - 800);
    EXPECT_EQ(area.left, 2000 + 0 - 800);
    EXPECT_EQ(area.bottom, 5000 + 1500 + 800);
    row->m_pColumn = nullptr;
    EXPECT_EQ(row->GetUpdateRect(area), nullptr);
}
