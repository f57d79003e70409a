#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

namespace
{
const int kChar = 1000;
const DWORD kStretch = esParaRow::CHR_STRETCH;

// A paragraph whose characters are 1000 units wide and carry the stretch mark (letters also the
// class bits justification looks for), laid out from x 0; tabs get the given kind and width.
struct RowFixture
{
    RowFixture(const std::u16string& text, int halign, int tabKind = 1, int tabWidth = 1500)
    {
        para.InsertString(text.data(), (int)text.size(), 0, -1);
        ESCOMPOS compos;
        compos.set_halign(halign);
        para.SetCompos(compos);
        tag_ZABC* rec = para.MakeChrPositions();
        int x = 0;
        for (int i = 0; i < para.length(); i++)
        {
            rec[i].x = x;
            if (text[i] == u'\t')
            {
                rec[i].w = (DWORD)tabKind << esParaRow::CHR_TABKIND_SHIFT;
                rec[i].y = tabWidth;
                x += tabWidth;
                continue;
            }
            rec[i].w = kChar | kStretch;
            if (text[i] != u' ') para.SetChrFlags(i, 0x3000);
            x += kChar;
        }
        rec[para.length()].x = x;
    }

    // A row over the whole text in the slot [0, right].
    esParaRow* Row(DWORD flags, int right = 10000)
    {
        esParaRow* row = new esParaRow(&para, 0, para.length() - 1, para.length() * kChar, 800, 200, 800, 200);
        row->m_dwFlags = flags;
        para.AppendRow(row);
        row->OnFinishLayout(0, right, right);
        return row;
    }

    std::vector<tag_ZABC> Records() const
    {
        const tag_ZABC* rec = para.GetChrPositions();
        return std::vector<tag_ZABC>(rec, rec + para.length() + 1);
    }

    esStyleSheet sheet{nullptr};
    esPara para;
};

bool SameRecords(const std::vector<tag_ZABC>& a, const std::vector<tag_ZABC>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w) return false;
    return true;
}
} // namespace

// For every alignment, on plain text and on text with a tab to a tab stop: aligning again gives
// the same records and rectangle, and CancelHorzAlign restores the records bit for bit.
TEST(ParagraphRows, AligningTwiceEqualsOnceAndCancellingRestoresTheRecords)
{
    struct Text
    {
        std::u16string text;
        DWORD flags;
    };
    for (const Text& t : {Text{u"ab cd", 0}, Text{u"ab\tcd", esParaRow::ROW_DEFAULT_TABS}})
    {
        for (int align = 0; align <= 4; align++)
        {
            RowFixture f(t.text, align);
            esParaRow* row = f.Row(t.flags);
            const std::vector<tag_ZABC> original = f.Records();
            const zRect rect0 = row->m_rcRow;
            row->OnCompleteRow(&f.sheet, 1);
            const std::vector<tag_ZABC> once = f.Records();
            const zRect rect1 = row->m_rcRow;
            // A tab of non-zero kind keeps the row from being justified at all.
            const bool aligns = align == 2 || align == 3 || (align != 0 && t.flags == 0);
            EXPECT_EQ((row->m_dwFlags & esParaRow::ROW_ALIGN_MASK) != 0, aligns) << align;
            row->ResetHorzAlign(&f.sheet);
            EXPECT_TRUE(SameRecords(f.Records(), once)) << align;
            EXPECT_EQ(row->m_rcRow, rect1) << align;
            row->CancelHorzAlign();
            EXPECT_TRUE(SameRecords(f.Records(), original)) << align;
            EXPECT_EQ(row->m_rcRow, rect0) << align;
            EXPECT_EQ(row->m_dwFlags & esParaRow::ROW_ALIGN_MASK, 0u);
            EXPECT_EQ(row->m_nAlignShift, 0);
        }
    }
}

// The alignment table's cases: a justified last row stays left while a distributed one is
// stretched; negative free space makes justification a centring that needs room and so does
// nothing; end alignment absorbed by a tab never shrinks it below 1000; a column tab stops
// centring.
TEST(ParagraphRows, AlignmentFollowsTheRowKind)
{
    {
        RowFixture f(u"abcd", 1);
        esParaRow* row = f.Row(esParaRow::ROW_PARA_END);
        const std::vector<tag_ZABC> before = f.Records();
        row->OnCompleteRow(&f.sheet, 1);
        EXPECT_EQ(row->m_nFreeSpace, 6000);
        EXPECT_EQ(row->m_dwFlags & esParaRow::ROW_ALIGN_MASK, 0u);
        EXPECT_TRUE(SameRecords(f.Records(), before));
    }
    {
        RowFixture f(u"abcd", 4);
        esParaRow* row = f.Row(esParaRow::ROW_PARA_END);
        row->OnCompleteRow(&f.sheet, 1);
        EXPECT_TRUE(row->m_dwFlags & esParaRow::ROW_JUSTIFIED);
        EXPECT_FLOAT_EQ(row->m_fGap, 1500.0f);
        EXPECT_EQ(f.para.GetChrPositions()[3].x, 3000 + 4500);
        EXPECT_EQ(row->m_rcRow.right, 4000 + 6000);
    }
    {
        RowFixture f(u"abcd", 1);
        esParaRow* row = f.Row(0, 3000);
        const zRect before = row->m_rcRow;
        row->OnCompleteRow(&f.sheet, 1);
        EXPECT_EQ(row->m_nFreeSpace, -1000);
        EXPECT_EQ(row->m_rcRow, before);
        EXPECT_EQ(row->m_dwFlags & esParaRow::ROW_ALIGN_MASK, 0u);
    }
    {
        RowFixture f(u"ab\tcd", 3);
        esParaRow* row = f.Row(esParaRow::ROW_DEFAULT_TABS);
        row->OnCompleteRow(&f.sheet, 1);
        const tag_ZABC* rec = f.para.GetChrPositions();
        EXPECT_EQ(rec[2].y, 1000) << "the tab keeps 1000";
        EXPECT_EQ(row->m_rcRow.left, 500);
        EXPECT_EQ(rec[3].x, 3000);
        EXPECT_TRUE(row->m_dwFlags & esParaRow::ROW_TAB_ABSORBED);
    }
    {
        RowFixture f(u"ab\tcd", 2, 2);
        esParaRow* row = f.Row(esParaRow::ROW_DEFAULT_TABS);
        const zRect before = row->m_rcRow;
        row->OnCompleteRow(&f.sheet, 1);
        EXPECT_EQ(row->m_rcRow, before);
        EXPECT_EQ(row->m_dwFlags & esParaRow::ROW_ALIGN_MASK, 0u);
    }
    {
        // Centring moves the whole row by half the free space; end alignment by all of it.
        RowFixture f(u"abcd", 2);
        esParaRow* row = f.Row(0);
        row->OnCompleteRow(&f.sheet, 1);
        EXPECT_EQ(row->m_rcRow.left, 3000);
        EXPECT_EQ(row->m_nAlignShift, 3000);
    }
}

// A row narrower than 100 is made 100 wide; one trailing space is ignored when the free space is
// measured, two make the rightmost space count.
TEST(ParagraphRows, WidthAndTheLastVisibleCharacter)
{
    esPara para;
    esParaRow narrow(&para, 0, 0, 20, 800, 200, 800, 200);
    EXPECT_EQ(narrow.width(), 100);
    EXPECT_EQ(narrow.GetAscent(), 800);
    EXPECT_EQ(narrow.GetDescent(), 200);

    struct Case
    {
        std::u16string text;
        int free;
    };
    for (const Case& c : {Case{u"ab", 8000}, Case{u"ab ", 8000}, Case{u"ab  ", 6000}})
    {
        RowFixture f(c.text, 0);
        esParaRow* row = f.Row(0);
        row->OnCompleteRow(&f.sheet, 0);
        EXPECT_EQ(row->m_nFreeSpace, c.free) << c.text.size();
    }
}

// Rows of one line share their vertical place; positions belong to the row that holds them, the
// end of the last row to the last row.
TEST(ParagraphRows, PlacesAndPositions)
{
    RowFixture f(u"abcdef", 0);
    esParaRow* a = new esParaRow(&f.para, 0, 2, 3000, 800, 200, 800, 200);
    esParaRow* b = new esParaRow(&f.para, 3, 4, 2000, 800, 200, 800, 200);
    esParaRow* c = new esParaRow(&f.para, 5, 5, 1000, 800, 200, 800, 200);
    a->SetLineNumber(1);
    b->SetLineNumber(1);
    c->SetLineNumber(2);
    f.para.AppendRow(a);
    f.para.AppendRow(b);
    f.para.AppendRow(c);
    a->SetPosition(100, 900, 1100);
    EXPECT_EQ(b->m_rcRow.top, 100);
    EXPECT_EQ(b->GetAscent(), 800);
    EXPECT_EQ(c->m_rcRow.top, -800) << "another line";

    EXPECT_EQ(a->m_nEnd, 3);
    EXPECT_TRUE(a->IsContain(2));
    EXPECT_FALSE(a->IsContain(3));
    EXPECT_TRUE(a->InRow(ePos(&f.para, 3, ES_TRIM_ROWEND)));
    EXPECT_FALSE(a->InRow(ePos(&f.para, 3, ES_TRIM_NORMAL)));
    EXPECT_TRUE(c->IsContain(6));
    EXPECT_TRUE(c->IsContain(9));
    EXPECT_EQ(a->normalPos(9), 3);
    EXPECT_EQ(a->idx2(), 2);
    EXPECT_EQ(c->idx2(), 6);
    EXPECT_EQ(c->pos2(1).GetTrim(), ES_TRIM_AFTER);
    EXPECT_EQ(a->pos2(1).GetTrim(), ES_TRIM_ROWEND);
    EXPECT_EQ(a->range().GetEnd(), 3);
    EXPECT_EQ(a->IsSeparable(nullptr), &f.para);
    f.para.m_wState |= 0x100;
    EXPECT_EQ(a->IsSeparable(nullptr), nullptr);
    EXPECT_EQ(b->IsSeparable(nullptr), &f.para);
}

// Pending default-step tabs take their widths when the paragraph's layout ends; every later
// character moves with the running shift.
TEST(ParagraphRows, ExpandTabsSettlesPendingWidths)
{
    RowFixture f(u"a\tb", 0);
    tag_ZABC* rec = f.para.GetChrPositions();
    rec[1].w = esParaRow::CHR_PENDING | 700;
    rec[1].y = 0;
    rec[2].x = 1000;
    esParaRow* row = f.Row(esParaRow::ROW_DEFAULT_TABS);
    const int right = row->m_rcRow.right;
    EXPECT_EQ(row->ExpandTabs(0), 700);
    EXPECT_EQ(rec[1].y, 700);
    EXPECT_EQ(rec[1].w & esParaRow::CHR_WIDTH, 0u);
    EXPECT_EQ(rec[2].x, 1700);
    EXPECT_EQ(row->m_rcRow.right, right + 700);
}

// The spare space is shared in proportion to what each blank row wants; a row takes at least its
// minimum; a wanted total of 0 or less changes nothing.
TEST(BlankRows, SetBlanksSharesTheSpareSpace)
{
    esPara para;
    const BLANKINFO info{esBaseParaRow::ES_BLANK_SPLIT, 100, 0, 1000, 300};
    esBlankRow row(&para, &info);
    int placed = 0, wanted = 0;
    row.GetBlanks(placed, wanted);
    EXPECT_EQ(placed, 100);
    EXPECT_EQ(wanted, 1100);

    struct Case
    {
        int space, wanted;
        int height, spaceAfter, wantedAfter;
    };
    const Case cases[] = {
        {2000, 2200, 900, 1000, 1100},  // share 2000 * 1100 / 2200 - 100
        {4400, 2200, 1000, 3300, 1100}, // share above the wanted height: the wanted height
        {400, 2200, 300, 0, 1100},      // share below the minimum: the minimum
    };
    for (const Case& c : cases)
    {
        esBlankRow r(&para, &info);
        int space = c.space, total = c.wanted;
        EXPECT_EQ(r.SetBlanks(space, total), c.height) << c.space;
        EXPECT_EQ(r.height(), c.height);
        EXPECT_EQ(space, c.spaceAfter) << c.space;
        EXPECT_EQ(total, c.wantedAfter) << c.space;
    }
    esBlankRow none(&para, &info);
    int space = 500, total = 0;
    EXPECT_EQ(none.SetBlanks(space, total), 0);
    EXPECT_EQ(space, 500);
    EXPECT_EQ(none.height(), 0);

    const BLANKINFO fits{esBaseParaRow::ES_BLANK_FITS, 0, 0, 500, 800};
    esBlankRow placedRow(&para, &fits);
    EXPECT_EQ(placedRow.SetBlanks(space, wanted), 0) << "neither 0x100 nor 0x800";
    EXPECT_EQ(placedRow.SetLocation(0, 400, 1), 400);
    EXPECT_EQ(placedRow.m_nWanted, 400);
    EXPECT_EQ(placedRow.m_nMinimum, 400);
}
