// Placing the caret from a point on one row: the paragraph answers in its layout records'
// coordinates, characters 1000 units wide from x 0.
#include <gtest/gtest.h>

#include <string>

#include "document/text/escaret.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/text/esdrawinfo.h"

namespace
{
const int kChar = 1000;

// A laid-out paragraph of the text (not modified).
struct Laid
{
    explicit Laid(const std::u16string& text)
    {
        para.InsertString(text.data(), (int)text.size(), 0, -1);
        tag_ZABC* rec = para.MakeChrPositions();
        for (int i = 0; i <= para.length(); i++)
        {
            rec[i].x = i * kChar;
            rec[i].w = i < para.length() ? kChar : 0;
        }
        para.EraseModifyFlags(1);
    }
    // Where a point at x on the row [first, end] puts the caret.
    std::pair<int, int> At(int x, int first, int end, int lastRow)
    {
        esCaret caret;
        para.SetCaret(zPoint(x, 100), 1000, &caret, first, end, lastRow);
        return {caret.Pos(), (int)caret.GetTrim()};
    }

    esPara para;
};
} // namespace

TEST(ParagraphCaret, APointFindsTheNearestPlaceOfItsRow)
{
    esDrawInfo::m_break_width = 200;
    Laid l(u"abcdef");
    // Row, point x, last row: index and trim. Rows are [0, 3) and [3, 6).
    const struct
    {
        int first, end, x, last, index, trim;
    } cases[] = {
        {0, 3, -500, 0, 0, ES_TRIM_NORMAL}, // left of the row: its start
        {0, 3, 1400, 0, 1, ES_TRIM_NORMAL}, // nearer to 1000
        {0, 3, 1600, 0, 2, ES_TRIM_NORMAL}, // nearer to 2000
        {0, 3, 2900, 0, 3, ES_TRIM_ROWEND}, // the end of a row that is not the last
        {0, 3, 3500, 0, 3, ES_TRIM_ROWEND}, // beyond it: still its end
        {3, 6, 3000, 1, 3, ES_TRIM_NORMAL}, // the start of the second row
        {3, 6, 5900, 1, 6, ES_TRIM_NORMAL}, // the end of the last row
        {3, 6, 6100, 1, 6, ES_TRIM_NORMAL}, // on the break mark
        {3, 6, 6300, 1, 6, ES_TRIM_AFTER},  // behind the mark: after the paragraph's end
    };
    for (const auto& c : cases)
    {
        const auto at = l.At(c.x, c.first, c.end, c.last);
        EXPECT_EQ(at.first, c.index) << "x " << c.x;
        EXPECT_EQ(at.second, c.trim) << "x " << c.x;
    }
}

TEST(ParagraphCaret, ALineBreakAndAPendingTabBoundTheSearch)
{
    // A line break ends the row's places: a point behind it stays in front of it.
    Laid br(u"ab\ncd");
    EXPECT_EQ(br.At(4400, 0, 5, 1), std::make_pair(2, (int)ES_TRIM_NORMAL));

    // A tab still waiting for 300 units: its start (trim 1) or behind its width (trim 2).
    Laid tab(u"a\tb");
    tag_ZABC* rec = tab.para.GetChrPositions();
    rec[1].w = esParaRow::CHR_PENDING | 700;
    rec[1].y = 300;
    EXPECT_EQ(tab.At(1100, 0, 3, 1), std::make_pair(1, (int)ES_TRIM_ROWEND));
    EXPECT_EQ(tab.At(1250, 0, 3, 1), std::make_pair(1, (int)ES_TRIM_NORMAL));
    EXPECT_EQ(tab.At(2100, 0, 3, 1), std::make_pair(2, (int)ES_TRIM_NORMAL));
}

TEST(ParagraphCaret, AModifiedParagraphPlacesNothing)
{
    Laid l(u"abc");
    l.para.SetModifiedFlags(0);
    esCaret caret(&l.para, 2, ES_TRIM_NORMAL);
    l.para.SetCaret(zPoint(0, 0), 1000, &caret, 0, 3, 1);
    EXPECT_EQ(caret.Pos(), 2) << "stale positions";
}
