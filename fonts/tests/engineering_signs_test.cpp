// The symbol face's engineering signs: every lay sign the roughness symbol draws (U+F081 to
// U+F087) and every characteristic sign of the tolerance frame is listed for the face and
// draws ink inside its cell, each different from the others of its kind (the lay sign
// "perpendicular" and the characteristic "perpendicularity" are one shape).
#include "fonts/tests/font_support.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace fonttest;

namespace
{
// The lay signs 1 to 7, then the characteristics 1 to 14 in the dialog's order.
const uint32_t kEngineeringSigns[] = {
    0xF081, 0xF082, 0xF083, 0xF084, 0xF085, 0xF086, 0xF087, 0x2316, 0x233E, 0x232F, 0x23B3,
    0x23CA, 0x2220, 0x232D, 0x25B1, 0x25EF, 0x23AF, 0x2313, 0x2312, 0x23D1, 0x2330,
};

// The coverage of the glyph drawn at 64 pixels to the em, as a set of inked pixels.
std::vector<uint8_t> Inked(FT_Face face, uint32_t code, int& count)
{
    Canvas canvas(96, 96);
    canvas.DrawGlyph(face, code, 64, 16, 70);
    std::vector<uint8_t> bits;
    count = 0;
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++)
        {
            const bool on = canvas.At(x, y) >= 128;
            bits.push_back(on ? 1 : 0);
            count += on ? 1 : 0;
        }
    return bits;
}
} // namespace

TEST(EngineeringSigns, EveryLayAndToleranceSignIsListedAndHasInk)
{
    std::set<uint32_t> listed;
    for (const TableRow& r : ReadTable())
        if (r.face == "RiZadez")
            for (uint32_t c = r.first; c <= r.last; ++c)
                listed.insert(c);
    FtFace ft(FontFile("RiZadez.ttf"));
    ASSERT_TRUE(ft.ok());
    std::set<std::vector<uint8_t>> lay, tolerance;
    for (uint32_t code : kEngineeringSigns)
    {
        SCOPED_TRACE(code);
        EXPECT_TRUE(listed.count(code)) << "not in glyphs.tsv for RI Zadez";
        ASSERT_NE(0u, FT_Get_Char_Index(ft.face(), code));
        int count = 0;
        (code >= 0xF081 ? lay : tolerance).insert(Inked(ft.face(), code, count));
        // A stroke of a few pixels' width across a good part of the cell at least.
        EXPECT_GT(count, 60);
    }
    EXPECT_EQ(lay.size(), 7u) << "two lay signs look alike";
    EXPECT_EQ(tolerance.size(), 14u) << "two characteristic signs look alike";
}
