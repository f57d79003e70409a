// Section cutting lines: stroke and arrow lengths from the line width, the outline counts, the
// arrows' side, the symbol from the static text and its places, the nine-place snap, the stored
// form (exact bytes, round trip, cuts, damaged counts, the byte-long length) and drawing.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;
using namespace marktest;

namespace
{
// Opens the protected outline and vertices to the tests without changing how the segment behaves.
class Cut : public esSegCuttingLine
{
public:
    using esSegCuttingLine::esSegCuttingLine;
    const POINT* Built(int& n)
    {
        // Builds only when no outline exists yet. The returned array belongs to the segment, so it
        // must not be used after the segment is changed or destroyed.
        if (!m_pPts) Build(0);
        n = m_nPts;
        return m_pPts;
    }
    // Filled together with the points, so call Built first.
    const BYTE* Kinds() const { return m_pTypes; }
    POINT V(int i) const { return m_pVertex[i]; }
};

// The static text is process-wide: each test that sets it puts it back.
struct StaticText
{
    // This initialiser runs before the constructor's body, so it holds the old text when the new
    // one is set.
    zwstr saved = esSegCuttingLine::m_strText;
    explicit StaticText(const char16_t* text) { esSegCuttingLine::m_strText = zwstr(text); }
    ~StaticText() { esSegCuttingLine::m_strText = saved; }
};

// A line through the points on the sheet (style kind 14, line width 40) with the options.
void Line(Cut& cut, DimSheet& ds, std::initializer_list<POINT> pts, long options)
{
    // Points the new segment already has are moved into place and the rest are appended. This
    // comes before the text is set up, because a symbol adds its own positions behind the line's
    // points and is placed relative to them.
    int i = 0;
    for (POINT p : pts)
    {
        if (i < cut.GetVertexCount())
            cut.MovePoint(zPoint(p), i, 0, nullptr);
        else
            cut.AddLines(&p, 1);
        i++;
    }
    cut.CreateBzStyle(14, &ds.sheet());
    // Takes the symbol from the static text, so a StaticText must be in force before Line is
    // called.
    cut.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), options);
}
} // namespace

TEST(CuttingLine, StrokeLengthsAndCounts)
{
    DimSheet ds;
    StaticText none(u"");
    Cut two(zPoint(0, 0));
    Line(two, ds, {{0, 0}, {10000, 0}}, 0);
    int n = 0;
    const POINT* p = two.Built(n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(p[1].x, 1360) << "17 x 80";
    EXPECT_EQ(p[2].x, 10000 - 1360);
    const BYTE* k = two.Kinds();
    // Kind 0 starts a new figure and kind 1 draws a line to the point, so the four points make two
    // separate strokes.
    EXPECT_EQ(k[0], 0);
    EXPECT_EQ(k[1], 1);
    EXPECT_EQ(k[2], 0) << "a gap before the second stroke";
    EXPECT_EQ(k[3], 1);
    Cut bend(zPoint(0, 0));
    Line(bend, ds, {{0, 0}, {10000, 0}, {10000, 10000}}, 0);
    p = bend.Built(n);
    // Each end gives two points and each bend three: the stroke's start, the corner and its end.
    // Two ends and one bend make 2 + 3 + 2 = 7.
    ASSERT_EQ(n, 7) << "3m - 2";
    EXPECT_EQ(p[2].x, 10000 - 800) << "10 x 80 before the bend";
    EXPECT_EQ(p[4].y, 800) << "and after it";
    EXPECT_EQ(p[5].y, 10000 - 1360);
    // A segment shorter than its strokes overlaps them without a gap.
    Cut shortLine(zPoint(0, 0));
    Line(shortLine, ds, {{0, 0}, {1000, 0}}, 0);
    p = shortLine.Built(n);
    // Two strokes of 1360 do not fit into a length of 1000, so the first ends beyond the start of
    // the second.
    EXPECT_GT(p[1].x, p[2].x);
}

TEST(CuttingLine, ArrowsStandOnOneSideAndOptionThreeActsAsOne)
{
    DimSheet ds;
    StaticText none(u"");
    // Indexed by the option itself, so entry 0 stays unused.
    int side[4] = {};
    for (long option : {1L, 2L, 3L})
    {
        Cut cut(zPoint(0, 0));
        Line(cut, ds, {{0, 0}, {10000, 0}}, option);
        int n = 0;
        const POINT* p = cut.Built(n);
        // Arrows add three points to the 3m - 2 of the bare line: 4 + 3 = 7 for two line points.
        ASSERT_EQ(n, 7) << option;
        EXPECT_EQ(p[0].x, 0) << "the start tip is 1600 off the line";
        EXPECT_EQ(std::abs(p[0].y), 1600);
        EXPECT_EQ(p[1].x, 0);
        EXPECT_EQ(p[6].x, 10000);
        EXPECT_EQ(p[6].y, p[0].y) << "both on the same side";
        side[option] = p[0].y;
    }
    EXPECT_EQ(side[3], side[1]);
    // The line lies on y = 0, so the other side shows as the same distance with the opposite sign.
    EXPECT_EQ(side[2], -side[1]);
}

TEST(CuttingLine, TheSymbolComesFromTheStaticTextAndSnapsToNinePlaces)
{
    DimSheet ds;
    {
        StaticText empty(u"");
        Cut cut(zPoint(0, 0));
        // Options 8 and 4 ask for symbols, yet with nothing to show no text positions are added
        // and the count stays at the line's two points.
        Line(cut, ds, {{0, 0}, {10000, 0}}, 8 | 4);
        EXPECT_EQ(cut.HasText(), 0) << "an empty static text gives no symbol";
        EXPECT_EQ(cut.GetVertexCount(), 2);
    }
    StaticText a(u"A");
    Cut without(zPoint(0, 0));
    Line(without, ds, {{0, 0}, {10000, 0}}, 1);
    EXPECT_EQ(without.HasText(), 0) << "no place chosen";
    Cut cut(zPoint(0, 0));
    Line(cut, ds, {{0, 0}, {10000, 0}, {10000, 8000}}, 8 | 4 | 1);
    ASSERT_EQ(cut.HasText(), 1);
    // The three line points come first and one text position for each follows, so the symbol of
    // point i is vertex 3 + i.
    ASSERT_EQ(cut.GetVertexCount(), 6);
    EXPECT_EQ(cut.GetLineCount(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(cut.V(3 + i).x == cut.V(i).x && cut.V(3 + i).y == cut.V(i).y) << i;
    // The start continues the line beyond its end; the bend's symbol stands outside the corner.
    EXPECT_LT(cut.V(3).y, 0);
    EXPECT_GT(cut.V(4).x, 10000);
    int n = 0;
    cut.Built(n);
    // The text positions stay out of the outline: three line points with arrows give 3m + 1 = 10.
    EXPECT_EQ(n, 3 * 3 + 1);
    // The size of the symbol's box sets the snapping distance, so the moves below are expressed in
    // fractions of it.
    const int hx = cut.GetHitDX(), hy = cut.GetHitDY();
    ASSERT_GT(hx, 0);
    ASSERT_GT(hy, 0);
    cut.MovePoint(zPoint(10000 + hx / 4, 8000 - hy / 4), 5, 0, nullptr);
    EXPECT_EQ(cut.V(5).x, 10000) << "less than half the box: back on its point";
    EXPECT_EQ(cut.V(5).y, 8000);
    // A whole box away on both axes the symbol stays exactly where it was dropped.
    cut.MovePoint(zPoint(10000 - hx, 8000 + hy), 5, 0, nullptr);
    EXPECT_EQ(cut.V(5).x, 10000 - hx);
    EXPECT_EQ(cut.V(5).y, 8000 + hy);
    // A line handle moves its symbol along; with Ctrl it is the symbol's handle.
    cut.MovePoint(zPoint(500, 0), 0, 0, nullptr);
    // Read after the first move, so the difference below is purely the step from 500 to 1500.
    const POINT s0 = cut.V(3);
    cut.MovePoint(zPoint(1500, 0), 0, 0, nullptr);
    EXPECT_EQ(cut.V(3).x, s0.x + 1000);
    // Flag 8 is Ctrl. Handle 0 now drags the symbol, and the line point remains at 1500.
    cut.MovePoint(zPoint(1500, 0), 0, 8, nullptr);
    EXPECT_EQ(cut.V(0).x, 1500);
    EXPECT_EQ(cut.V(3).x, 1500) << "the symbol snapped onto its point";
}

TEST(CuttingLine, ExactStoredBytesRoundTripAndDamage)
{
    DimSheet ds;
    StaticText ab(u"AB");
    Cut cut(zPoint(0, 0));
    Line(cut, ds, {{0, 0}, {6000, 0}}, 8 | 2);
    ASSERT_EQ(cut.HasText(), 1);
    const std::string bytes = Stored(cut, nullptr);
    std::string tail;
    // The tail is the options byte (8 | 2 = 0x0A), the text length, the font and then one WORD per
    // character, with no terminator.
    tail += '\x0A';
    tail += '\x02';
    tail += Bytes<WORD>(cut.GetFont());
    tail += Bytes<WORD>(u'A');
    tail += Bytes<WORD>(u'B');
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    Cut plain(zPoint(0, 0));
    Line(plain, ds, {{0, 0}, {6000, 0}}, 2);
    const std::string plainBytes = Stored(plain, nullptr);
    // The length, font and characters are written only when there is a symbol.
    EXPECT_EQ(plainBytes.back(), '\x02') << "options alone without a symbol";
    std::unique_ptr<esSeg> back(esSeg::Create(0x800E));
    ReadInto(*back, bytes, nullptr);
    EXPECT_EQ(Stored(*back, nullptr), bytes);
    EXPECT_TRUE(back->IsEqual(&cut, nullptr));
    EXPECT_EQ(std::u16string(static_cast<esSegCuttingLine*>(back.get())->GetText()), u"AB");
    ExpectEveryCutRaises<esSegCuttingLine>(bytes, nullptr);
    esSegCuttingLine copy;
    copy.CopyFrom(&cut, nullptr);
    EXPECT_EQ(copy.GetTextLen(), 2);
    EXPECT_EQ(std::u16string(copy.GetText()), u"AB");
    EXPECT_TRUE(copy.IsEqual(&cut, nullptr));
    // A symbol whose text positions do not pair with the line points is damaged: the record
    // of the plain two-point line given a symbol.
    std::string odd = plainBytes.substr(0, plainBytes.size() - 1) + '\x08' + '\x01' + Bytes<WORD>(0) + Bytes<WORD>(u'A');
    // A symbol on a two-point line brings two text positions, four vertices in all, but this
    // record still has only the line's two.
    esSegCuttingLine damaged;
    EXPECT_THROW(ReadInto(damaged, odd, nullptr), int);
}

TEST(CuttingLine, ASymbolLongerThanAByteHoldsIsCut)
{
    DimSheet ds;
    std::u16string longText(300, u'Z');
    StaticText z(longText.c_str());
    Cut cut(zPoint(0, 0));
    Line(cut, ds, {{0, 0}, {6000, 0}}, 8);
    // The cut happens when the text is taken, not when it is stored. Written as a byte, 300 would
    // become 44 and the reader would leave the other characters behind.
    EXPECT_EQ(cut.GetTextLen(), 255);
    const std::string bytes = Stored(cut, nullptr);
    esSegCuttingLine back;
    ReadInto(back, bytes, nullptr);
    EXPECT_EQ(back.GetTextLen(), 255);
    // Storing again gives the same bytes, so the shortened text loses nothing further.
    EXPECT_EQ(Stored(back, nullptr), bytes);
}

TEST(CuttingLine, DrawsThickStrokesThinArrowsAndTheSymbols)
{
    DimSheet ds;
    ds.style()->m_crLine = 0xFF000000;
    StaticText a(u"A");
    Cut cut(zPoint(0, 0));
    Line(cut, ds, {{1000, 3000}, {9000, 3000}}, 8 | 1);
    // At a twentieth of the size this surface covers 10400 by 4800 units, enough for the line from
    // 1000 to 9000 with its arrows and symbols.
    testsupport::DibSurface dib{520, 240};
    marktest::DrawTwentieth(dib, &ds.sheet(), cut);
    dib.SavePng(PictureDir() + "/cutting-line.png");
    // Counts the pixels in one column that differ clearly from white; the tolerance of 40 ignores
    // faint edge smoothing.
    auto inkedColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < dib.height(); y++)
            n += !testsupport::NearColor(dib.Pixel(x, y), 0xFFFFFFFF, 40);
        return n;
    };
    // The first stroke runs from 1000 to 1000 + 1360 = 2360, so column 1600 cuts only through its
    // thickness.
    const int stroke = inkedColumn(1600 / 20);
    EXPECT_GT(stroke, 0) << "the end stroke";
    // The gap reaches from 2360 to 9000 - 1360 = 7640.
    EXPECT_EQ(inkedColumn(5000 / 20), 0) << "the gap in the middle";
    EXPECT_GT(inkedColumn(1000 / 20), stroke) << "the arrow shaft crosses the stroke's end";
}
