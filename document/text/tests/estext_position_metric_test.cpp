// What the position pass answers: the end x, and outside paragraphs the height of the text (the
// formats' own in mode 0, the ink of the characters in modes 1 and 2); an empty remainder
// measures nothing and answers the text format's height.
#include <gtest/gtest.h>
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/layout_testfont.h"
#include "document/text/tests/estext_fixture.h"

namespace
{
class MetricText : public texttest::TestText
{
public:
    explicit MetricText(WORD type) : TestText(type) {}
    ESLINE_METRIC Lay(esFontSheet* sheet, int from, WORD mode)
    {
        CloseGap();
        if (from == 0)
        {
            delete[] m_pPos;
            m_pPos = new tag_ZABC[(size_t)m_nLength + 1]();
        }
        ResetChrRelation(sheet);
        return ResetChrPosition(nullptr, from, 0, 1.0f, mode, sheet, nullptr);
    }
    int X(int i) const { return m_pPos[i].x; }
};
} // namespace

TEST(TextPositionMetric, TheResultCarriesWidthAndHeight)
{
    layouttest::TestSheet ts;
    ts.sheet.GetFont(0, 1.0f)->m_nHeight = 2400;
    const int h = ts.sheet.GetFontHeight(0, 1.0f);
    struct Case
    {
        WORD type;
        WORD mode;
        bool formats; // the height is the formats' 800 / 200
        bool none;    // no height at all (paragraphs)
    };
    const Case cases[] = {{3, 0, true, false}, {4, 0, false, true}, {4, 1, false, true}, {3, 1, false, false},
                          {3, 2, false, false}};
    for (const Case& k : cases)
    {
        MetricText t(k.type);
        t.Append(u"ab", 2, 0);
        const ESLINE_METRIC m = t.Lay(&ts.sheet, 0, k.mode);
        EXPECT_EQ(m.nWidth, 1000) << k.type << " " << k.mode;
        EXPECT_EQ(m.nWidth, t.X(2));
        if (k.none)
        {
            EXPECT_EQ(m.nAscent, 0) << k.mode;
            EXPECT_EQ(m.nDescent, 0) << k.mode;
        }
        else if (k.formats)
        {
            EXPECT_EQ(m.nAscent, 800);
            EXPECT_EQ(m.nDescent, 200);
        }
        else
        {
            // The ink of "ab": at least a third (mode 1) or a quarter (mode 2) of the height, and
            // no more than the height; the letters sit on the baseline.
            EXPECT_GE(m.nAscent, k.mode == 2 ? h / 4 : h / 3) << k.mode;
            EXPECT_LE(m.nAscent, h) << k.mode;
            EXPECT_GE(m.nDescent, 0);
            EXPECT_LT(m.nDescent, h / 10) << k.mode;
        }
    }
    // The ink of a descender reaches below the baseline; a lone "c" rises less than "b".
    MetricText low(3), tall(3), deep(3);
    low.Append(u"c", 1, 0);
    tall.Append(u"b", 1, 0);
    deep.Append(u"p", 1, 0);
    const ESLINE_METRIC c = low.Lay(&ts.sheet, 0, 2), b = tall.Lay(&ts.sheet, 0, 2), p = deep.Lay(&ts.sheet, 0, 2);
    EXPECT_LT(c.nAscent, b.nAscent);
    EXPECT_GT(p.nDescent, c.nDescent);
}

TEST(TextPositionMetric, AnEmptyRemainderAnswersTheFormatsHeight)
{
    layouttest::TestSheet ts;
    MetricText t(3);
    t.Append(u"ab", 2, 0);
    t.Lay(&ts.sheet, 0, 0);
    const int end = t.X(2);
    const ESLINE_METRIC m = t.Lay(&ts.sheet, 2, 1);
    EXPECT_EQ(m.nWidth, 0);
    EXPECT_EQ(m.nAscent, 800);
    EXPECT_EQ(m.nDescent, 200);
    EXPECT_EQ(t.X(2), end) << "the records stay";
}
