// Pictures a person may open after a run: circled datums (the bar and the leader's arrowhead)
// with the letter "A", turned and upright, curly braces on both sides and turned, roughness
// symbols (plain, with a bar, a value and a lay sign, turned, on a leader) and tolerance frames
// (two rows sharing a sign, a leader running left). The checks stand on the strokes, which do
// not depend on the installed fonts.
#include <gtest/gtest.h>
#include <filesystem>
#include "document/core/esrender.h"
#include "graphics/render/eggraphics.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
struct SymbolPicture
{
    dimtest::DimSheet ds;
    testsupport::DibSurface dib{400, 200};
    eg_gui::GDC dc{dib.dc()};
    esRender render{&dc, &ds.sheet()};

    SymbolPicture()
    {
        dib.Fill(segtest::kWhite);
        ds.style()->m_crLine = 0xFF000000;
        // Drawn at a fiftieth by the world transform, as a view draws: pens, arrowheads and
        // text scale with the drawing.
        ds.style()->m_wLineWidth = 100;
        ds.style()->m_crTextBack = 0xFFFFF0C0;
        render.GetGraphics(3)->ScaleTransform(0.02f, 0.02f);
    }
    void Draw(esSeg& seg) { seg.Draw(&render, nullptr, nullptr); }
    void Save(const std::string& name)
    {
        render.ReleaseGraphics();
        std::filesystem::create_directories(testsupport::OutputDir() + "/dimensions");
        dib.SavePng(testsupport::OutputDir() + "/dimensions/" + name);
    }
    bool Inked(int x, int y) const { return dib.Pixel(x, y) != segtest::kWhite; }
    // Darker than the labels' light fill: a stroke.
    bool Dark(int x, int y) const
    {
        const DWORD p = dib.Pixel(x, y);
        return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
    }
};

// The creation strings are process-wide: put back after each picture.
struct RoughStrings
{
    zwstr top = esSegRough::m_strTop;
    WORD fx = esSegRough::m_wFx;
    ~RoughStrings()
    {
        esSegRough::m_strTop = top;
        esSegRough::m_wFx = fx;
    }
};
} // namespace

TEST(DimensionSymbolPictures, DatumsWithTheirLetter)
{
    SymbolPicture pic;
    esSegOT upright(zPoint(3000, 8500));
    upright.InitTextObj(&pic.ds.sheet(), zwstr(u"A"), zwstr(), zwstr(), 0);
    esSegOI leader(zPoint(9000, 8500));
    leader.InitTextObj(&pic.ds.sheet(), zwstr(u"A"), zwstr(), zwstr(), 0);
    esSegOT turned(zPoint(13000, 5000));
    turned.InitTextObj(&pic.ds.sheet(), zwstr(u"B"), zwstr(), zwstr(), 0);
    turned.MovePoint(zPoint(20000, 5000), 1, 0, nullptr);
    for (esSeg* s : {(esSeg*)&upright, (esSeg*)&leader, (esSeg*)&turned})
        pic.Draw(*s);
    const int r = upright.GetRadius();
    pic.Save("datums.png");
    // The upright datum's bar, its stem and the top of its circle, above the anchor.
    EXPECT_TRUE(pic.Inked(60, 170 - (int)(r * 0.4 * 0.02)));
    EXPECT_TRUE(pic.Inked(60, 170 - (int)((r * 0.4 + r * 1.4) * 0.02) + 2));
    EXPECT_TRUE(pic.Inked(60, 170 - (int)((r * 0.4 + r * 1.4 + 2 * r) * 0.02)));
    // The leader's stem reaches its anchor.
    EXPECT_TRUE(pic.Inked(180, 168));
    // The turned datum's circle lies right of its anchor.
    EXPECT_TRUE(pic.Inked(260 + (int)((r * 1.8 + 2 * r) * 0.02) - 1, 100));
    EXPECT_FALSE(pic.Inked(250, 100));
}

TEST(DimensionSymbolPictures, BracesOnBothSides)
{
    SymbolPicture pic;
    esSegParen above(zPoint(1000, 4000));
    above.MovePoint(zPoint(9000, 4000), 1, 0, nullptr);
    above.InitTextObj(&pic.ds.sheet(), zwstr(u"40"), zwstr(), zwstr(), 0);
    esSegParen below(zPoint(1000, 5000));
    below.MovePoint(zPoint(9000, 5000), 1, 0, nullptr);
    below.MovePoint(zPoint(5000, 9000), 2, 0, nullptr);
    esSegParen shortOne(zPoint(12000, 6000));
    shortOne.MovePoint(zPoint(19000, 6000), 1, 0, nullptr);
    for (esSeg* s : {(esSeg*)&above, (esSeg*)&below, (esSeg*)&shortOne})
        pic.Draw(*s);
    pic.Save("brace.png");
    // Tips at (5000, 3000) and (5000, 6000); flat parts at 3200 and 5800.
    EXPECT_TRUE(pic.Inked(100, 61));
    EXPECT_TRUE(pic.Inked(60, 64));
    EXPECT_TRUE(pic.Inked(100, 119));
    EXPECT_TRUE(pic.Inked(60, 116));
    EXPECT_FALSE(pic.Inked(60, 90));
}

TEST(EngineeringSymbolPictures, RoughnessSymbols)
{
    SymbolPicture pic;
    RoughStrings keep;
    // Plain, at the apex (3000, 8000): the V of side 1615 and height 1398.
    esSegRough plain(zPoint(3000, 8000), 0x8A00);
    plain.InitTextObj(&pic.ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    // With the bar, the value "3.2" and the parallel lay sign.
    esSegRough::m_strTop = zwstr(u"3.2");
    esSegRough::m_wFx = 0;
    esSegRough valued(zPoint(8000, 8000), 0x8A01);
    valued.InitTextObj(&pic.ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    valued.InitText(&pic.ds.sheet());
    // Turned a quarter to the right about its apex.
    esSegRough::m_strTop = zwstr();
    esSegRough turned(zPoint(13000, 5000), 0x8A02);
    turned.InitTextObj(&pic.ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    turned.MovePoint(zPoint(20000, 5000), 0, 0, nullptr);
    // On a leader, all around.
    esSegRough leader(zPoint(15000, 9500), 0x8A0C);
    leader.InitTextObj(&pic.ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    leader.MovePoint(zPoint(17000, 8000), 1, 0, nullptr);
    for (esSeg* s : {(esSeg*)&plain, (esSeg*)&valued, (esSeg*)&turned, (esSeg*)&leader})
        pic.Draw(*s);
    pic.Save("roughness.png");
    // The plain V: the short leg from (43.9, 132) to the apex (60, 160), the long leg to (92.3, 104).
    EXPECT_TRUE(pic.Inked(52, 146));
    EXPECT_TRUE(pic.Inked(76, 132));
    EXPECT_FALSE(pic.Inked(60, 140)) << "inside the V";
    // The turned V lies right of its apex (260, 100), its long leg towards (316, 132).
    EXPECT_TRUE(pic.Inked(288, 116));
    EXPECT_FALSE(pic.Inked(250, 100));
    // The leader's stub at the knee's height (160) runs right of the knee (340).
    EXPECT_TRUE(pic.Inked(360, 160));
}

TEST(EngineeringSymbolPictures, ToleranceFrames)
{
    SymbolPicture pic;
    esDifferContext saved = esSegTolerance::m_createinfo;
    esDifferContext& c = esSegTolerance::m_createinfo;
    c.Clear();
    c.GetActiveGc()->m_nType = 1;
    c.GetActiveGc()->m_strTol1 = zwstr(u"0.02");
    c.GetActiveGc()->m_strDatum[0] = zwstr(u"A");
    c.CreateNew();
    c.GetActiveGc()->m_nType = 1;
    c.GetActiveGc()->m_strTol1 = zwstr(u"0.05");
    esSegTolerance frame(zPoint(1000, 3000), 0x8900);
    frame.InitTextObj(&pic.ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    frame.InitText(&pic.ds.sheet());
    c.Delete();
    esSegTolerance leader(zPoint(19000, 9500), 0x8901);
    leader.InitTextObj(&pic.ds.sheet(), zwstr(), zwstr(), zwstr(), 0);
    leader.InitText(&pic.ds.sheet());
    leader.MovePoint(zPoint(16000, 7000), 2, 0, nullptr);
    esSegTolerance::m_createinfo = saved;
    pic.Draw(frame);
    pic.Draw(leader);
    pic.Save("tolerance.png");
    // The frame's left edge at x 1000 (pixel 20) across both rows.
    const int top = frame.GetTop(), bottom = frame.GetRowBottom(1);
    ASSERT_GT(bottom, top);
    EXPECT_TRUE(pic.Dark(20, (top + bottom) / 2 / 50));
    EXPECT_TRUE(pic.Dark(20 + 3, top / 50)) << "the top edge";
    // The sign cell's right edge.
    EXPECT_TRUE(pic.Dark(frame.GetSymRight() / 50, (top + bottom) / 2 / 50));
    // The leader: vertical from its start (380, 190), then left to the frame it carries.
    EXPECT_TRUE(pic.Dark(380, 165));
    EXPECT_TRUE(pic.Dark(360, 140));
    EXPECT_LT(leader.GetLeft(), 16000) << "the frame grows to the left of its attach point";
    EXPECT_FALSE(pic.Inked(leader.GetLeft() / 50 - 3, 140)) << "nothing left of the frame";
}
