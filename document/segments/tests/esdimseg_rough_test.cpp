// The surface roughness symbol: the V's size with and without a values label, the labels from
// the creation strings, the lay sign and its turn, the leader form, the extension line, the
// stored form and damaged records, creation, handles and drag undo.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esvertexlist.h"
#include "document/testing/scenestage_fixture.h"

using namespace dimtest;
using namespace marktest;

namespace
{
class Rough : public marktest::Listed<esSegRough>
{
public:
    using marktest::Listed<esSegRough>::Listed;
    int Glyph(esFontSheet* fonts, Gdiplus::Matrix& M, Gdiplus::PointF& origin)
    {
        LOGFONTW lf;
        const int made = LayGlyph(fonts, nullptr, lf, M, origin);
        m_lfHeight = lf.lfHeight;
        m_face = std::u16string(lf.lfFaceName);
        return made;
    }
    void SetFlags(WORD f)
    {
        m_wFlags = f;
        SetModifiedFlags(0);
    }
    int m_lfHeight = 0;
    std::u16string m_face;
};

// The creation strings are process-wide: each test that sets them puts them back.
struct Strings
{
    zwstr top = esSegRough::m_strTop, bottom = esSegRough::m_strBottom, up = esSegRough::m_strUp,
          down = esSegRough::m_strDown;
    WORD fx = esSegRough::m_wFx;
    Strings(const char16_t* t, const char16_t* b, const char16_t* u, const char16_t* d, WORD f = 7)
    {
        esSegRough::m_strTop = zwstr(t);
        esSegRough::m_strBottom = zwstr(b);
        esSegRough::m_strUp = zwstr(u);
        esSegRough::m_strDown = zwstr(d);
        esSegRough::m_wFx = f;
    }
    ~Strings()
    {
        esSegRough::m_strTop = top;
        esSegRough::m_strBottom = bottom;
        esSegRough::m_strUp = up;
        esSegRough::m_strDown = down;
        esSegRough::m_wFx = fx;
    }
};

std::u16string LineText(esTextLine* line)
{
    std::u16string s;
    for (int i = 0; line && i < line->length(); i++)
        s.push_back(line->GetAt(i));
    return s;
}

// Created as the shape creator and the agent do, on the fixture's sheet.
void Created(esSegRough& s, DimSheet& ds)
{
    s.CreateBzStyle(12, &ds.sheet());
    s.InitTextObj(&ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    s.InitText(&ds.sheet());
}

float Degrees(const Gdiplus::Matrix& M)
{
    float e[6];
    M.GetElements(e);
    float d = std::atan2(e[1], e[0]) * 180.0f / 3.1415927f;
    return d < 0 ? d + 360.0f : d;
}
} // namespace

TEST(RoughnessSymbol, IdentityAndTheFactoryMakeIt)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0x800C));
    EXPECT_TRUE(made->isOf(esSegRough::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esDimBaseEx");
    EXPECT_TRUE(made->isKindOf(u"esDimBaseEx"));
    EXPECT_EQ(made->type(), 0x800C);
}

// The low four bits of the code are the symbol bits; the labels follow the creation strings,
// one box per label bit, values first.
TEST(RoughnessSymbol, TheCodeAndTheStringsChooseTheBitsPointsAndLabels)
{
    struct Case
    {
        WORD tool;
        const char16_t *top, *bottom, *up, *down;
        WORD flags;
        int points, labels;
    } cases[] = {
        {0x8A00, u"", u"", u"", u"", 0x00, 1, 0},       {0x8A05, u"3.2", u"", u"", u"", 0x15, 1, 1},
        {0x8A08, u"", u"1.6", u"", u"x", 0x58, 2, 2},   {0x8A0F, u"3.2", u"1.6", u"a", u"b", 0x7F, 2, 3},
        {0x8A02, u"", u"", u"turned", u"", 0x22, 1, 1},
    };
    for (const Case& c : cases)
    {
        Strings keep(c.top, c.bottom, c.up, c.down);
        esSegRough s(zPoint(10, 20), c.tool);
        EXPECT_EQ(s.GetFlags(), c.flags) << std::hex << c.tool;
        EXPECT_EQ(s.GetVertexCount(), c.points);
        EXPECT_EQ(s.GetLableCount(), c.labels);
        EXPECT_EQ(s.GetTool(), c.tool);
        EXPECT_EQ(s.GetAngle(), 0.0f);
    }
}

TEST(RoughnessSymbol, WithoutAValuesLabelTheSideIs1615AndTheHeight1398)
{
    Rough s(zPoint(1000, 5000), 0x8A00);
    const std::vector<POINT> p = s.Built();
    EXPECT_EQ(s.GetHeight(), 1398);
    ASSERT_EQ(p.size(), 3u);
    // T, the apex P and the long leg's end E, twice as high as the short one.
    EXPECT_EQ(p[0].x, 1000 - 807);
    EXPECT_EQ(p[0].y, 5000 - 1398);
    EXPECT_EQ(p[1].x, 1000);
    EXPECT_EQ(p[1].y, 5000);
    EXPECT_EQ(p[2].x, 1000 + 1615);
    EXPECT_EQ(p[2].y, 5000 - 2796);
    EXPECT_EQ(s.Kinds(), (std::vector<BYTE>{0, 1, 1}));
}

// A values text whose font height is H gives the side 2H/√3 and the height H (truncated).
TEST(RoughnessSymbol, AValuesFontOfHeightHGivesTheSideTwoHOverRootThree)
{
    Strings keep(u"3.2", u"", u"", u"");
    DimSheet ds;
    for (WORD font : {ds.font300, ds.font330})
    {
        const int H = font == ds.font300 ? 300 : 330;
        Rough s(zPoint(0, 0), 0x8A00);
        Created(s, ds);
        FillLabel(s.GetLable(0), &ds.sheet(), font, 400, 240, 60, u"3.2");
        s.SetModifiedFlags(0);
        const std::vector<POINT> p = s.Built();
        const int side = (int)std::sqrt((double)(H * H * 4 / 3));
        EXPECT_EQ(p.back().x, side) << H;
        EXPECT_GE(s.GetHeight(), H - 1);
        EXPECT_LE(s.GetHeight(), H);
        EXPECT_EQ(s.GetHeight(), (int)std::sqrt((double)side * side * 3 / 4));
    }
}

TEST(RoughnessSymbol, TheCreationStringsFillTheBoxesInOrder)
{
    DimSheet ds;
    {
        Strings keep(u"3.2", u"1.6", u"up", u"down");
        esSegRough s(zPoint(0, 0), 0x8A00);
        Created(s, ds);
        ASSERT_EQ(s.GetLableCount(), 3);
        EXPECT_EQ(s.GetLable(0)->GetFlags(), 0xA8);
        EXPECT_EQ(s.GetLable(0)->m_nLineOffset, 100);
        EXPECT_EQ(s.GetLable(0)->GetLineCount(), 2u);
        EXPECT_EQ(LineText(s.GetLable(0)->GetFirst()), u"3.2");
        EXPECT_EQ(LineText(s.GetLable(0)->GetLast()), u"1.6");
        EXPECT_EQ(s.GetLable(0)->GetLast()->m_wFont, s.GetLable(0)->GetFirst()->m_wFont);
        EXPECT_EQ(s.GetLable(1)->GetFlags(), 0x88);
        EXPECT_EQ(LineText(s.GetLable(1)->GetFirst()), u"up");
        EXPECT_EQ(LineText(s.GetLable(2)->GetFirst()), u"down");
        EXPECT_EQ(s.IsInited(), 1);
    }
    {
        // Only the lower value: a one-line box holding it.
        Strings keep(u"", u"1.6", u"", u"");
        esSegRough s(zPoint(0, 0), 0x8A00);
        Created(s, ds);
        ASSERT_EQ(s.GetLableCount(), 1);
        EXPECT_EQ(s.GetLable(0)->GetLineCount(), 1u);
        EXPECT_EQ(LineText(s.GetLable(0)->GetFirst()), u"1.6");
    }
}

// Lay index i (0 to 6) gives sign i + 1, the character 0xF081 + i; 7 or more sets no bits.
TEST(RoughnessSymbol, TheLayIndexSetsTheSignAndSevenOrMoreSetsNone)
{
    DimSheet ds;
    const struct
    {
        WORD fx;
        WORD bits;
        WCHAR ch;
    } cases[] = {{0, 0x100, 0xF081}, {3, 0x400, 0xF084}, {6, 0x700, 0xF087},
                 {7, 0, 0},          {8, 0, 0},          {0xFFFF, 0, 0}};
    for (const auto& c : cases)
    {
        Strings keep(u"", u"", u"", u"", c.fx);
        Rough s(zPoint(0, 0), 0x8A01);
        Created(s, ds);
        EXPECT_EQ(s.GetFlags() & ES_ROUGH_LAY, c.bits) << c.fx;
        EXPECT_EQ(s.GetLayChar(), c.ch) << c.fx;
        Gdiplus::Matrix M;
        Gdiplus::PointF origin;
        EXPECT_EQ(s.Glyph(&ds.sheet(), M, origin), c.ch ? 1 : 0) << "no sign, no glyph";
        if (!c.ch) continue;
        EXPECT_EQ(s.m_face, u"RI Zadez");
        EXPECT_EQ(s.m_lfHeight, -1398);
    }
}

// The sign turns with the symbol, and half a turn more between 90° and 270° so that it reads
// upright: 100° draws it at 280°, 80° and 300° at their own angle.
TEST(RoughnessSymbol, ALaySignOnASymbolTurned100DegreesIsDrawnTurned280)
{
    DimSheet ds;
    Strings keep(u"", u"", u"", u"", 2);
    for (float deg : {100.0f, 80.0f, 300.0f, 0.0f})
    {
        Rough s(zPoint(0, 0), 0x8A00);
        Created(s, ds);
        const float a = deg * 3.1415927f / 180.0f;
        // Handle 0 turns the symbol towards the point.
        s.MovePoint(zPoint((int)std::lround(10000 * std::sin(a)), (int)std::lround(-10000 * std::cos(a))), 0,
                    0, nullptr);
        EXPECT_NEAR(s.GetAngle(), a, 1e-3) << deg;
        Gdiplus::Matrix M;
        Gdiplus::PointF origin;
        ASSERT_EQ(s.Glyph(&ds.sheet(), M, origin), 1);
        const float want = deg >= 90 && deg < 270 ? deg + 180 : deg;
        EXPECT_NEAR(Degrees(M), std::fmod(want, 360.0f), 0.05) << deg;
    }
}

// The knee left of the leader start: the stub runs left, the apex 1615 left of the knee, and
// the sign's base point too.
TEST(RoughnessSymbol, TheLeaderFormWithTheKneeLeftRunsTheStubLeft)
{
    DimSheet ds;
    Strings keep(u"", u"", u"", u"", 0);
    for (int side : {-1, 1})
    {
        Rough s(zPoint(0, 0), 0x8A08);
        Created(s, ds);
        s.MovePoint(zPoint(side * 5000, -3000), 1, 0, nullptr);
        const std::vector<POINT> p = s.Built();
        ASSERT_EQ(p.size(), 6u);
        EXPECT_EQ(s.Kinds(), (std::vector<BYTE>{0, 1, 1, 0, 1, 1}));
        EXPECT_EQ(p[1], (POINT{side * 5000, -3000}));
        EXPECT_EQ(p[2], (POINT{side * (5000 + 3230), -3000})) << "the stub end";
        EXPECT_EQ(p[4], (POINT{side * (5000 + 1615), -3000})) << "the apex";
        Gdiplus::Matrix M;
        Gdiplus::PointF origin;
        ASSERT_EQ(s.Glyph(&ds.sheet(), M, origin), 1);
        // Without a measured box the origin is the base point plus (0.6 h, 0.4 h).
        EXPECT_NEAR(origin.X, side * (5000 + 1615) + 1398 * 0.6f, 1);
        EXPECT_NEAR(origin.Y, -3000 + 1398 * 0.4f, 1);
    }
}

// Bit 0x0004 alone: the all-around circle about E and the extension of length s beyond it.
TEST(RoughnessSymbol, TheAllAroundBitAloneDrawsTheExtensionOfLengthS)
{
    Rough s(zPoint(0, 0), 0x8A04);
    const std::vector<POINT> p = s.Built();
    ASSERT_EQ(p.size(), 13u + 4u);
    const std::vector<BYTE> k = s.Kinds();
    EXPECT_EQ(k[0], 0);
    for (int i = 1; i < 13; i++)
        EXPECT_EQ(k[(size_t)i], 3);
    const POINT E{1615, -2796};
    EXPECT_EQ(p[15], E);
    EXPECT_EQ(p[16], (POINT{E.x + 1615, E.y}));
    // Radius s/5 about E.
    for (int i = 0; i < 13; i += 3)
        EXPECT_NEAR(std::hypot(p[(size_t)i].x - E.x, p[(size_t)i].y - E.y), 323, 2) << i;
    // The bar and the inner circle come before T.
    Rough full(zPoint(0, 0), 0x8A03);
    const std::vector<POINT> q = full.Built();
    ASSERT_EQ(q.size(), 13u + 4u);
    EXPECT_EQ(q[13], (POINT{-807 + 1615, -1398})) << "the bar's right end";
    EXPECT_NEAR(std::hypot(q[0].x - 0, q[0].y - (-1398 + 466)), 466, 2);
}

// Turned by 90° the whole outline turns about the apex.
TEST(RoughnessSymbol, TheOutlineTurnsAboutTheApex)
{
    Rough s(zPoint(100, 100), 0x8A00);
    s.MovePoint(zPoint(5000, 100), 0, 0, nullptr);
    const std::vector<POINT> p = s.Built();
    EXPECT_EQ(p[1], (POINT{100, 100}));
    EXPECT_EQ(p[2], (POINT{100 + 2796, 100 + 1615}));
}

// Creation: index 1 turns the one-point symbol about its apex (the snap stays at the apex) or
// places the knee; any other index ends; the style of kind 12 comes from the sheet.
TEST(RoughnessSymbol, CreationTurnsOrPlacesTheKnee)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    Rough s(zPoint(0, 0), 0x8A00);
    EXPECT_EQ(s.SetPointPos(snap.At(3000, 0), 1, 0, nullptr), 1);
    EXPECT_NEAR(s.GetAngle(), 3.1415927f / 2, 1e-4);
    EXPECT_EQ(snap.manager.GetSnapPoint(0).x, 0);
    EXPECT_EQ(snap.manager.GetSnapPoint(0).y, 0);
    ASSERT_NE(s.GetBzStyle(), nullptr);
    EXPECT_EQ(s.GetBzStyle()->m_byType, 12);
    EXPECT_EQ(s.SetPointPos(snap.At(0, 0), 1, 0, nullptr), 1);
    EXPECT_EQ(s.GetAngle(), 0.0f) << "the cursor on the apex";
    EXPECT_EQ(s.SetPointPos(snap.At(10, 10), 2, 0, nullptr), 2);

    Rough l(zPoint(0, 0), 0x8A08);
    EXPECT_EQ(l.SetPointPos(snap.At(-2000, 700), 1, 0, nullptr), 1);
    POINT knee;
    ASSERT_EQ(l.GetVertex(1, knee), 1);
    EXPECT_EQ(knee, (POINT{-2000, 700}));
    EXPECT_EQ(l.GetAngle(), 0.0f);
}

// Handles: one point gives the top of the turning handle and the apex; the leader form its
// two stored points. The default origin is the first stored point.
TEST(RoughnessSymbol, HandlesAndTheDefaultOrigin)
{
    Rough s(zPoint(500, 600), 0x8A00);
    s.MovePoint(zPoint(5000, 600), 0, 0, nullptr);
    esVertexList list((DWORD)-1);
    EXPECT_EQ(s.GetCtlPts(&list, 0), 1);
    EXPECT_EQ(s.GetAcmePoint(0), (POINT{500 + 1398, 600}));
    EXPECT_EQ(s.GetAcmePoint(1), (POINT{500, 600}));
    // Any handle but 0 moves the apex.
    s.MovePoint(zPoint(-50, 70), 1, 0, nullptr);
    POINT org;
    EXPECT_EQ(s.GetDefaultPtOrg(&org), 1);
    EXPECT_EQ(org, (POINT{-50, 70}));

    Rough l(zPoint(0, 0), 0x8A08);
    l.MovePoint(zPoint(4000, -1000), 1, 0, nullptr);
    EXPECT_EQ(l.GetAcmePoint(0), (POINT{0, 0}));
    EXPECT_EQ(l.GetAcmePoint(1), (POINT{4000, -1000}));
}

// The stored form: the base with its labels, then the flags (2 bytes) and the angle (4 bytes).
TEST(RoughnessSymbol, StoredBytesEndWithTheFlagsAndTheAngleAndRoundTrip)
{
    DimSheet ds;
    Strings keep(u"3.2", u"", u"note", u"", 4);
    Rough s(zPoint(-300, 900), 0x8A0D);
    Created(s, ds);
    s.MovePoint(zPoint(6000, -4000), 1, 0, nullptr);
    const std::string saved = Stored(s, &ds.sheet());
    ASSERT_GE(saved.size(), 6u);
    EXPECT_EQ(saved.substr(saved.size() - 6), Bytes<WORD>(s.GetFlags()) + Bytes<float>(s.GetAngle()));
    EXPECT_EQ(s.GetFlags(), 0x53D);

    // As an undo snapshot holds it: the style index is not renumbered by a sheet.
    const std::string bytes = Stored(s, nullptr);
    esSegRough back;
    ReadInto(back, bytes, nullptr);
    EXPECT_TRUE(back.IsEqual(&s, nullptr));
    EXPECT_EQ(Stored(back, nullptr), bytes);
    EXPECT_EQ(back.GetLableCount(), 2);
    ExpectEveryCutRaises<esSegRough>(bytes, nullptr);

    esSegRough copy;
    copy.CopyFrom(&s, nullptr);
    EXPECT_EQ(copy.GetFlags(), s.GetFlags());
    EXPECT_EQ(copy.GetAngle(), s.GetAngle());
    EXPECT_TRUE(copy.IsEqual(&s, &ds.sheet()));
    copy.SetModifiedFlags(0);
    Rough turned(zPoint(0, 0), 0x8A00);
    Rough plain(zPoint(0, 0), 0x8A00);
    turned.MovePoint(zPoint(10, 0), 0, 0, nullptr);
    EXPECT_FALSE(turned.IsEqual(&plain, nullptr)) << "the angle counts";
    plain.SetFlags(0x0100);
    EXPECT_FALSE(Rough(zPoint(0, 0), 0x8A00).IsEqual(&plain, nullptr)) << "the flags count";
}

// Damaged records: a label count other than that of the label bits, a point count other than
// that of the form, or a point out of range raises; an angle that is not finite reads as 0.
TEST(RoughnessSymbol, DamagedRecordsRaiseOrReadSoundly)
{
    DimSheet ds;
    Strings keep(u"3.2", u"", u"", u"");
    esSegRough s(zPoint(0, 0), 0x8A00);
    Created(s, ds);
    const std::string bytes = Stored(s, &ds.sheet());
    const std::string head = bytes.substr(0, bytes.size() - 6);
    const float nan = std::nanf(""), inf = INFINITY;
    const struct
    {
        WORD flags;
        float angle;
        bool raises;
        const char* what;
    } cases[] = {
        {0x0010, 0.5f, false, "sound"},
        {0x0030, 0.5f, true, "a label bit without its box"},
        {0x0000, 0.5f, true, "a box without its label bit"},
        {0x0018, 0.5f, true, "the leader form with one point"},
        {0x0010, nan, false, "NaN angle"},
        {0x0010, inf, false, "infinite angle"},
    };
    for (const auto& c : cases)
    {
        esSegRough back;
        const std::string record = head + Bytes<WORD>(c.flags) + Bytes<float>(c.angle);
        if (c.raises)
        {
            EXPECT_THROW(ReadInto(back, record, &ds.sheet()), int) << c.what;
            continue;
        }
        EXPECT_NO_THROW(ReadInto(back, record, &ds.sheet())) << c.what;
        EXPECT_EQ(back.GetAngle(), std::isfinite(c.angle) ? c.angle : 0.0f) << c.what;
        back.RecalcLayout();
    }
    // Short flags: the record ends inside the word.
    esSegRough back;
    EXPECT_THROW(ReadInto(back, head + "\x10", &ds.sheet()), int);
}

// A drag is one undo step: the old angle under 0xF2D1, and undo brings it back.
TEST(RoughnessSymbol, ADragRecordsTheOldAngleAndUndoBringsItBack)
{
    DimSheet ds;
    Rough s(zPoint(0, 0), 0x8A00);
    {
        segtest::History history(&ds.sheet());
        segtest::DragSnapshot snapshot(s);
        s.MovePoint(zPoint(3000, 0), 0, 0, nullptr);
        snapshot.Replay(s);
        ASSERT_NE(history.undo.GetCurRec(), nullptr);
        EXPECT_EQ(history.Records(), 1);
        history.UndoOpenSet();
        EXPECT_EQ(s.GetAngle(), 0.0f);
    }

    // Without a history the bracket puts the angle back itself.
    Rough t(zPoint(0, 0), 0x8A00);
    zMemory again;
    {
        zArchive ar(&again, 0);
        t.unMPSave(ar);
    }
    t.MovePoint(zPoint(3000, 0), 0, 0, nullptr);
    {
        zArchive ar(&again, 1);
        t.unMPSave(ar);
    }
    EXPECT_EQ(t.GetAngle(), 0.0f);
}

// For the show: the lay sign as a fixed text of its character in the line colour, the labels,
// and one figure of the outline.
TEST(RoughnessSymbol, LoadIntoTheSceneGivesTheSignAndTheOutline)
{
    DimSheet ds;
    Strings keep(u"", u"", u"", u"", 4);
    Rough s(zPoint(1000, 1000), 0x8A01);
    Created(s, ds);
    estest::SceneStage stage;
    s.Load(&stage.scene, stage.parent, nullptr);
    int fonts = 0, texts = 0, paths = 0;
    for (int i = 0; i < stage.parent->GetCount(); i++)
    {
        elfItem* item = stage.parent->GetAt(i);
        fonts += dynamic_cast<elfFont*>(item) != nullptr;
        paths += dynamic_cast<elfPathGeometry*>(item) != nullptr;
        if (auto* text = dynamic_cast<elfFixedText*>(item))
        {
            texts++;
            EXPECT_EQ(text->GetChars(), (std::vector<WORD>{0xF085}));
            EXPECT_EQ(text->GetTextColor(), s.GetBzStyle()->m_crLine);
            EXPECT_NE(text->GetMatrix(), nullptr);
        }
    }
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(paths, 1);
    // Without a sign neither font nor text.
    Strings none(u"", u"", u"", u"", 7);
    Rough plain(zPoint(1000, 1000), 0x8A00);
    Created(plain, ds);
    elfSubject* other = stage.scene.AddPage(&stage.area, 0);
    plain.Load(&stage.scene, other, nullptr);
    for (int i = 0; i < other->GetCount(); i++)
        EXPECT_EQ(dynamic_cast<elfFixedText*>(other->GetAt(i)), nullptr);
}

// A sign at the coordinate range's ends, as a damaged record put it: drawn whole at 2^29.
TEST(RoughnessSymbol, ASignAtTheRangesEndIsDrawnWholeAtTheHeldApex)
{
    const LONG far = 1 << 29;
    for (LONG at : {(LONG)-2147483136, (LONG)2147483000})
    {
        Rough s(zPoint(at, at), 0x8A00);
        const std::vector<POINT> p = s.Built();
        ASSERT_EQ(p.size(), 3u);
        const LONG held = at < 0 ? -far : far;
        EXPECT_EQ(p[1], (POINT{held, held}));
        EXPECT_EQ(p[0], (POINT{held - 807, held - 1398}));
        EXPECT_EQ(p[2], (POINT{held + 1615, held - 2796}));
    }
}
