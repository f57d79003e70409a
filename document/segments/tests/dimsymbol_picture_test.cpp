// Pictures a person may open after a run: circled datums (the bar and the leader's arrowhead)
// with the letter "A", turned and upright, and curly braces on both sides and turned. The
// checks stand on the strokes, which do not depend on the installed fonts.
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
