// The geometric tolerance frame: label boxes from the creation context, cells and nibbles,
// the shared sign cell, the projected-zone row, the leader's knee, x on hundreds, the leader
// alone before the labels have text, the stored form and damaged records, creation and undo.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;
using namespace marktest;

namespace
{
class Frame : public marktest::Listed<esSegTolerance>
{
public:
    using marktest::Listed<esSegTolerance>::Listed;
    WCHAR Sign(int row) const { return GetGcTypeChr(row); }
    std::vector<Gdiplus::PointF> Glyphs(esFontSheet* fonts, eg_graphics::egGraphics* g,
                                        std::vector<WORD>& chars)
    {
        LOGFONTW lf;
        std::vector<Gdiplus::PointF> at;
        SignGlyphs(fonts, g, lf, chars, at);
        return at;
    }
    void SetFlags(WORD f)
    {
        m_wFlags = f;
        SetModifiedFlags(0);
    }
    void MarkInited() { m_bInited = 1; }
};

// The creation context is process-wide: each test that sets it puts it back.
struct Context
{
    esDifferContext saved = esSegTolerance::m_createinfo;
    Context() { esSegTolerance::m_createinfo.Clear(); }
    ~Context() { esSegTolerance::m_createinfo = saved; }
    // A new row of the type with its first tolerance value.
    esDiffer* Add(int type, const char16_t* tol)
    {
        esDifferContext& c = esSegTolerance::m_createinfo;
        esDiffer* active = c.GetActiveGc();
        if (!active || active->m_nType || !active->m_strTol1.IsEmpty()) c.CreateNew();
        esDiffer* row = c.GetActiveGc();
        row->m_nType = type;
        row->m_strTol1 = zwstr(tol);
        return row;
    }
};

std::u16string LineText(esTextLine* line)
{
    std::u16string s;
    for (int i = 0; line && i < line->length(); i++)
        s.push_back(line->GetAt(i));
    return s;
}

// The row's cells as measured lines of the 300 font, each width wide, side by side.
void Cells(esLableBox* box, DimSheet& ds, std::initializer_list<int> widths)
{
    box->RemoveAllItems();
    for (int w : widths)
    {
        auto* line = new eqtest::MeasuredLine(u"0", w, 240, 60, ds.font300);
        line->m_wFont = ds.font300;
        box->Append(line);
    }
    box->SetFlags(0xF8);
    box->Initialize(&ds.sheet());
    box->SetModifiedFlags(1);
}

void Created(esSegTolerance& f, DimSheet& ds)
{
    f.CreateBzStyle(15, &ds.sheet());
    f.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    f.InitText(&ds.sheet());
}

bool HasSegment(const std::vector<POINT>& p, const std::vector<BYTE>& k, POINT a, POINT b)
{
    for (size_t i = 0; i + 1 < p.size(); i++)
        if (k[i] == 0 && k[i + 1] == 1 && p[i] == a && p[i + 1] == b) return true;
    return false;
}

int R100(int x)
{
    return x / 100 * 100 + (x % 100 >= 51 ? 100 : 0);
}
} // namespace

TEST(ToleranceFrame, IdentityAndTheFactoryMakeIt)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0x800F));
    EXPECT_TRUE(made->isOf(esSegTolerance::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esDimBaseEx");
    EXPECT_EQ(made->type(), 0x800F);
}

// One box per row, one for the height and one for the identifier; a context with nothing
// still gives one empty box. Bit 0x0001 of the code makes the leader's three points.
TEST(ToleranceFrame, TheContextCountsTheBoxesAndAnEmptyOneStillGivesOne)
{
    Context keep;
    esDifferContext& c = esSegTolerance::m_createinfo;
    c.Delete();
    ASSERT_EQ(c.GetCount(), 0);
    esSegTolerance empty(zPoint(0, 0), 0x8900);
    EXPECT_EQ(empty.GetLableCount(), 1);
    EXPECT_EQ(empty.GetFlags(), 0);
    EXPECT_EQ(empty.GetVertexCount(), 1);

    keep.Add(1, u"0.02");
    keep.Add(4, u"0.05");
    c.m_strOther = zwstr(u"10");
    c.m_strIdent = zwstr(u"2X");
    esSegTolerance full(zPoint(0, 0), 0x8901);
    EXPECT_EQ(full.GetLableCount(), 4);
    EXPECT_EQ(full.GetFlags(), ES_TOL_OTHER | ES_TOL_IDENT);
    EXPECT_EQ(full.GetVertexCount(), 3);
    EXPECT_EQ(full.GetTool(), 0x8901);
}

// InitText: every box side by side (0xF8), a row's non-empty cells one line each, the nibbles
// of the rows, then the height with its projected-zone sign and the identifier.
TEST(ToleranceFrame, InitTextPutsTheCellsIntoLinesAndSetsTheNibbles)
{
    Context keep;
    DimSheet ds;
    esDiffer* row = keep.Add(1, u"0.02");
    row->m_nDia1 = 1;
    row->m_nMod1 = 1;
    row->m_strDatum[0] = zwstr(u"A");
    row->m_strDatum[2] = zwstr(u"C");
    keep.Add(13, u"0.1");
    esSegTolerance::m_createinfo.m_strOther = zwstr(u"10");
    esSegTolerance::m_createinfo.m_bProjected = 1;
    esSegTolerance f(zPoint(0, 0), 0x8900);
    Created(f, ds);
    ASSERT_EQ(f.GetLableCount(), 3);
    EXPECT_EQ(f.GetFlags(), ES_TOL_OTHER | 0x00D1);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(f.GetLable(i)->GetFlags(), 0xF8);
    esLableBox* first = f.GetLable(0);
    ASSERT_EQ(first->GetLineCount(), 3u);
    EXPECT_EQ(LineText(first->GetFirst()), u"\u23000.02\u24C2");
    EXPECT_EQ(LineText(first->GetFirst()->m_pNext), u"A");
    EXPECT_EQ(LineText(first->GetLast()), u"C");
    EXPECT_EQ(first->GetLast()->m_wFont, first->GetFirst()->m_wFont);
    EXPECT_EQ(LineText(f.GetLable(1)->GetFirst()), u"0.1");
    // The projected-zone height "10" is its own row, followed by the circled P.
    EXPECT_EQ(f.GetLable(2)->GetLineCount(), 1u);
    EXPECT_EQ(LineText(f.GetLable(2)->GetFirst()), u"10\u24C5");
}

TEST(ToleranceFrame, EachNibbleNamesItsSignAndFifteenNone)
{
    Frame f(zPoint(0, 0), 0x8900);
    const WCHAR signs[16] = {0,      0x2316, 0x233E, 0x232F, 0x23B3, 0x23CA, 0x2220, 0x232D,
                             0x25B1, 0x25EF, 0x23AF, 0x2313, 0x2312, 0x23D1, 0x2330, 0};
    for (int v = 0; v < 16; v++)
    {
        f.SetFlags((WORD)(v | (v << 4) | (v << 8) | 0xF000));
        for (int row = 0; row < 3; row++)
            EXPECT_EQ(f.Sign(row), signs[v]) << v << " row " << row;
        EXPECT_EQ(f.Sign(3), 0);
        EXPECT_EQ(f.Sign(-1), 0);
    }
}

// Two rows of one characteristic share the sign cell: the divider between them starts at the
// cell's right edge, and one glyph sits centred on their joint height.
TEST(ToleranceFrame, TwoRowsOfOneCharacteristicShareOneCentredSign)
{
    Context keep;
    DimSheet ds;
    keep.Add(1, u"0.02");
    keep.Add(1, u"0.05");
    Frame f(zPoint(10000, 20000), 0x8900);
    Created(f, ds);
    Cells(f.GetLable(0), ds, {400, 300});
    Cells(f.GetLable(1), ds, {500});
    f.SetModifiedFlags(0);
    const std::vector<POINT> p = f.Built();
    const std::vector<BYTE> k = f.Kinds();
    const int g = f.GetSymRight() - f.GetLeft();
    // 1.6 x 300 rounded to hundreds: the square cell.
    EXPECT_EQ(g, 500);
    EXPECT_EQ(f.GetLeft(), 10000);
    const int top = f.GetTop(), mid = f.GetRowBottom(0), bottom = f.GetRowBottom(1);
    EXPECT_EQ(mid - top, bottom - mid);
    EXPECT_EQ(top, 20000 - (bottom - top) / 2);
    const int w0 = f.GetLable(0)->m_nWidth, w1 = f.GetLable(1)->m_nWidth;
    EXPECT_TRUE(HasSegment(p, k, {R100(10000 + g), mid}, {R100(10000 + g + std::max(w0, w1)), mid}))
        << "the row divider leaves the shared cell open";
    EXPECT_TRUE(HasSegment(p, k, {10500, top}, {10500, bottom})) << "the sign cell's right edge";
    // Row 0's cell divider after its first cell; the last cell gets none.
    const int offset = f.GetLable(0)->m_nLineOffset;
    EXPECT_TRUE(
        HasSegment(p, k, {R100(10000 + g + 400 + offset), top}, {R100(10000 + g + 400 + offset), mid}));

    testsupport::DibSurface dib{50, 50};
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, &ds.sheet());
    std::vector<WORD> chars;
    const std::vector<Gdiplus::PointF> at = f.Glyphs(&ds.sheet(), render.GetGraphics(2), chars);
    ASSERT_EQ(chars, (std::vector<WORD>{0x2316}));
    // Between the two rows' joint top and bottom, the glyph's baseline at 0.9 of the cell.
    EXPECT_GT(at[0].Y, top);
    EXPECT_LT(at[0].Y, bottom + g);
    render.ReleaseGraphics();

    // Two characteristics: a glyph each, and the divider runs from the frame's left edge.
    Frame two(zPoint(10000, 20000), 0x8900);
    Created(two, ds);
    two.SetFlags(0x0041);
    Cells(two.GetLable(0), ds, {400});
    Cells(two.GetLable(1), ds, {400});
    two.SetModifiedFlags(0);
    const std::vector<POINT> q = two.Built();
    EXPECT_TRUE(HasSegment(q, two.Kinds(), {10000, two.GetRowBottom(0)},
                           {R100(10000 + 500 + two.GetLable(0)->m_nWidth), two.GetRowBottom(0)}));
    esRender render2(&dc, &ds.sheet());
    std::vector<WORD> both;
    two.Glyphs(&ds.sheet(), render2.GetGraphics(2), both);
    EXPECT_EQ(both, (std::vector<WORD>{0x2316, 0x23B3}));
    render2.ReleaseGraphics();
}

// The projected-zone height becomes a row of its own, without a sign cell: the frame's bottom
// right corner comes from its width alone.
TEST(ToleranceFrame, AProjectedZoneRowHasNoSignCell)
{
    Context keep;
    DimSheet ds;
    keep.Add(1, u"0.02");
    esSegTolerance::m_createinfo.m_strOther = zwstr(u"10");
    esSegTolerance::m_createinfo.m_bProjected = 1;
    Frame f(zPoint(0, 0), 0x8900);
    Created(f, ds);
    EXPECT_EQ(LineText(f.GetLable(1)->GetFirst()), u"10\u24C5");
    Cells(f.GetLable(0), ds, {400});
    Cells(f.GetLable(1), ds, {300});
    f.SetModifiedFlags(0);
    const std::vector<POINT> p = f.Built();
    EXPECT_EQ(f.SignRows(), 1);
    const int w1 = f.GetLable(1)->m_nWidth;
    const int bottom = f.GetRowBottom(1);
    // The outer frame: points 4 and 5 close the last row at its own width.
    ASSERT_GE(p.size(), 6u);
    EXPECT_EQ(p[4].x, R100(w1));
    EXPECT_EQ(p[5].x, R100(w1));
    EXPECT_EQ(p[5].y, bottom - (bottom - f.GetRowBottom(0)));
}

// Frame x coordinates on hundreds: down below 51, else up; negative ones towards zero.
TEST(ToleranceFrame, FrameXComesOutOnHundreds)
{
    const struct
    {
        int x, want;
    } cases[] = {{1250, 1200},   {1251, 1300},   {1200, 1200},  {1299, 1300},
                 {-1250, -1200}, {-1251, -1200}, {-1299, -1200}};
    for (const auto& c : cases)
    {
        Frame f(zPoint(c.x, 700), 0x8900);
        f.InitTextObj(nullptr, zwstr(), zwstr(), zwstr(), 0);
        const std::vector<POINT> p = f.Built();
        ASSERT_GE(p.size(), 4u);
        // (O.x, top) and (O.x, bottom) of the outer frame.
        EXPECT_EQ(p[2].x, c.want) << c.x;
        EXPECT_EQ(p[3].x, c.want) << c.x;
    }
}

// Before the labels have text the outline is only the leader; so it is for a full build.
TEST(ToleranceFrame, BuildBeforeTheLabelsHaveTextDrawsOnlyTheLeader)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    Frame f(zPoint(1000, 1000), 0x8901);
    EXPECT_EQ(f.SetPointPos(snap.At(6000, 3000), 1, 0, nullptr), 1);
    const std::vector<POINT> p = f.Built();
    EXPECT_EQ(p, (std::vector<POINT>{{1000, 1000}, {1000, 3000}, {6000, 3000}}));
    EXPECT_EQ(f.Kinds(), (std::vector<BYTE>{0, 1, 1}));
    EXPECT_EQ(f.GetBzStyle()->m_byType, 15);
    EXPECT_EQ(f.SetPointPos(snap.At(6000, 3000), 2, 0, nullptr), 2);
    Frame plain(zPoint(0, 0), 0x8900);
    EXPECT_EQ(plain.SetPointPos(snap.At(10, 10), 1, 0, nullptr), 2);
    EXPECT_EQ(plain.Built().size(), 1u);
}

// The knee dragged within 399 of the leader start's x snaps above or below it; at 400 it keeps
// its own x. Its height is the nearer of the start's and the frame's.
TEST(ToleranceFrame, AKneeWithin399OfTheStartSnapsAndAt400ItDoesNot)
{
    const struct
    {
        int dx, dy;
        int kneeX, kneeY;
        WORD bits;
    } cases[] = {
        {399, 4500, 1000, 6000, 0},
        {400, 4500, 1400, 6000, ES_TOL_KNEE_X},
        {-399, 1000, 1000, 1000, ES_TOL_KNEE_Y},
        {-400, 1000, 600, 1000, ES_TOL_KNEE_X | ES_TOL_KNEE_Y},
    };
    for (const auto& c : cases)
    {
        Frame f(zPoint(1000, 1000), 0x8901);
        f.MovePoint(zPoint(5000, 6000), 2, 0, nullptr);
        f.MovePoint(zPoint(1000 + c.dx, c.dy), 1, 0, nullptr);
        POINT knee;
        ASSERT_EQ(f.GetVertex(1, knee), 1);
        EXPECT_EQ(knee, (POINT{c.kneeX, c.kneeY})) << c.dx;
        EXPECT_EQ(f.GetFlags() & 0xC000, c.bits) << c.dx;
    }
    // Without the bits the knee follows the start's x and the frame's height.
    Frame f(zPoint(0, 0), 0x8901);
    f.MovePoint(zPoint(3000, 2000), 2, 0, nullptr);
    f.MovePoint(zPoint(-700, -50), 0, 0, nullptr);
    POINT knee;
    f.GetVertex(1, knee);
    EXPECT_EQ(knee, (POINT{-700, 2000}));
    // A knee of its own x and of the start's height keeps the x and follows the start.
    f.MovePoint(zPoint(1500, -40), 1, 0, nullptr);
    f.MovePoint(zPoint(-900, -300), 0, 0, nullptr);
    f.MovePoint(zPoint(3000, 5000), 2, 0, nullptr);
    f.GetVertex(1, knee);
    EXPECT_EQ(knee, (POINT{1500, -300}));
}

// A leader whose last segment runs left shifts the frame so that the row at the attach height
// ends at the attach point.
TEST(ToleranceFrame, ALeaderRunningLeftShiftsTheFrameLeft)
{
    Context keep;
    DimSheet ds;
    keep.Add(2, u"0.1");
    Frame f(zPoint(10000, 0), 0x8901);
    Created(f, ds);
    Cells(f.GetLable(0), ds, {600});
    f.MovePoint(zPoint(4000, 3000), 2, 0, nullptr);
    const std::vector<POINT> p = f.Built();
    const int shift = f.GetLable(0)->m_nWidth + 500;
    EXPECT_EQ(f.GetLeft(), 4000 - shift);
    EXPECT_EQ(f.GetSymRight(), 4000 - shift + 500);
    // The right edge meets the attach point.
    EXPECT_EQ(p[3].x, R100(4000));
    EXPECT_EQ(p[2], (POINT{4000, 3000})) << "the attach point on hundreds already";
}

// The stored form: the base with its labels, then the flags word; every cut raises.
TEST(ToleranceFrame, StoredBytesEndWithTheFlagsAndRoundTrip)
{
    Context keep;
    DimSheet ds;
    keep.Add(5, u"0.02");
    Frame f(zPoint(-500, 800), 0x8901);
    Created(f, ds);
    f.MovePoint(zPoint(4000, 2000), 2, 0, nullptr);
    const std::string saved = Stored(f, &ds.sheet());
    EXPECT_EQ(saved.substr(saved.size() - 2), Bytes<WORD>(f.GetFlags()));
    const std::string bytes = Stored(f, nullptr);
    esSegTolerance back;
    ReadInto(back, bytes, nullptr);
    EXPECT_TRUE(back.IsEqual(&f, nullptr));
    EXPECT_EQ(Stored(back, nullptr), bytes);
    ExpectEveryCutRaises<esSegTolerance>(bytes, nullptr);
    esSegTolerance copy;
    copy.CopyFrom(&f, nullptr);
    EXPECT_EQ(copy.GetFlags(), f.GetFlags());
    EXPECT_TRUE(copy.IsEqual(&f, nullptr));
}

// Damaged records: no label or a point count of neither form raises; more sign rows than
// rows, or a nibble of 15, read and build and draw within the rows there are.
TEST(ToleranceFrame, DamagedRecordsRaiseOrBuildWithinTheirRows)
{
    DimSheet ds;
    const struct
    {
        int labels;
        std::vector<POINT> points;
        WORD flags;
        bool raises;
        int signRows;
        const char* what;
    } cases[] = {
        {1, {{0, 0}}, 0x0001, false, 1, "sound"},
        {0, {{0, 0}}, 0x0001, true, 0, "no label"},
        {1, {{0, 0}, {10, 10}}, 0x0001, true, 0, "two points"},
        {2, {}, 0x0000, true, 0, "no point"},
        {1, {{0, 0}}, 0x0111, false, 1, "three sign rows, one row"},
        {2, {{0, 0}, {0, 500}, {900, 500}}, 0x0FFF, false, 2, "nibbles of 15"},
        {1, {{1 << 27, 0}}, 0x0001, true, 0, "a point out of range"},
    };
    for (const auto& c : cases)
    {
        Symbol record(c.labels, c.points);
        for (int i = 0; i < c.labels; i++)
            FillLabel(record.GetLable(i), &ds.sheet(), ds.font300, 400, 240, 60);
        const std::string bytes = Stored(record, nullptr) + Bytes<WORD>(c.flags);
        Frame back;
        if (c.raises)
        {
            EXPECT_THROW(ReadInto(back, bytes, nullptr), int) << c.what;
            continue;
        }
        ASSERT_NO_THROW(ReadInto(back, bytes, nullptr)) << c.what;
        for (int i = 0; i < back.GetLableCount(); i++)
            FillLabel(back.GetLable(i), &ds.sheet(), ds.font300, 400, 240, 60);
        back.SetModifiedFlags(0);
        EXPECT_EQ(back.SignRows(), c.signRows) << c.what;
        EXPECT_GT(back.Built().size(), 4u) << c.what;
        testsupport::DibSurface dib{60, 60};
        eg_gui::GDC dc{dib.dc()};
        esRender render(&dc, &ds.sheet());
        std::vector<WORD> chars;
        back.Glyphs(&ds.sheet(), render.GetGraphics(2), chars);
        EXPECT_LE(chars.size(), (size_t)c.signRows) << c.what;
        if (c.flags == 0x0FFF)
        {
            EXPECT_TRUE(chars.empty()) << "15 has no sign";
        }
        Gdiplus::Matrix small(0.01f, 0, 0, 0.01f, 0, 0);
        back.Draw(&render, nullptr, &small);
        render.ReleaseGraphics();
    }
}

// A drag is one undo step: the old flags under 0xF2DB, and undo brings them back.
TEST(ToleranceFrame, ADragRecordsTheOldFlagsAndUndoBringsThemBack)
{
    DimSheet ds;
    Frame f(zPoint(0, 0), 0x8901);
    f.MovePoint(zPoint(5000, 3000), 2, 0, nullptr);
    const WORD before = f.GetFlags();
    segtest::History history(&ds.sheet());
    segtest::DragSnapshot snapshot(f);
    f.MovePoint(zPoint(2000, 100), 1, 0, nullptr);
    ASSERT_NE(f.GetFlags(), before);
    snapshot.Replay(f);
    ASSERT_NE(history.undo.GetCurRec(), nullptr);
    history.UndoOpenSet();
    EXPECT_EQ(f.GetFlags(), before);
    POINT knee;
    f.GetVertex(1, knee);
    EXPECT_EQ(knee, (POINT{0, 3000})) << "the points come back with the flags";
}

// For the show: the sign font and, measured on the display, the signs as fixed texts in the
// line colour; then one figure of the outline.
TEST(ToleranceFrame, LoadIntoTheSceneGivesTheSignsAndTheOutline)
{
    Context keep;
    DimSheet ds;
    keep.Add(1, u"0.02");
    keep.Add(9, u"0.05");
    Frame f(zPoint(0, 0), 0x8900);
    Created(f, ds);
    estest::SceneStage stage;
    f.Load(&stage.scene, stage.parent, nullptr);
    int fonts = 0, paths = 0;
    std::vector<WORD> chars;
    for (int i = 0; i < stage.parent->GetCount(); i++)
    {
        elfItem* item = stage.parent->GetAt(i);
        fonts += dynamic_cast<elfFont*>(item) != nullptr;
        paths += dynamic_cast<elfPathGeometry*>(item) != nullptr;
        if (auto* text = dynamic_cast<elfFixedText*>(item))
        {
            chars.insert(chars.end(), text->GetChars().begin(), text->GetChars().end());
            EXPECT_EQ(text->GetTextColor(), f.GetBzStyle()->m_crLine);
        }
    }
    EXPECT_EQ(fonts, 1);
    EXPECT_GE(paths, 1);
    // Without a display context no glyph is loaded; with one, both signs.
    EXPECT_TRUE(chars.empty() || chars == (std::vector<WORD>{0x2316, 0x25EF}));
}

// A row without a characteristic before one with it: the first row gets the sign cell (one
// nonzero nibble), and no sign is drawn over the second row, which has no cell.
TEST(ToleranceFrame, ASignOfARowWithoutTheCellIsNotDrawnOverItsText)
{
    Context keep;
    DimSheet ds;
    keep.Add(0, u"0.02");
    keep.Add(3, u"0.05");
    Frame f(zPoint(0, 0), 0x8900);
    Created(f, ds);
    EXPECT_EQ(f.GetFlags() & ES_TOL_SIGNS, 0x0030);
    Cells(f.GetLable(0), ds, {400});
    Cells(f.GetLable(1), ds, {400});
    f.SetModifiedFlags(0);
    f.Built();
    EXPECT_EQ(f.SignRows(), 1);
    EXPECT_EQ(f.GetSymRight() - f.GetLeft(), 500) << "the first row's cell";
    testsupport::DibSurface dib{50, 50};
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, &ds.sheet());
    std::vector<WORD> chars;
    f.Glyphs(&ds.sheet(), render.GetGraphics(2), chars);
    EXPECT_TRUE(chars.empty());
    render.ReleaseGraphics();
}
