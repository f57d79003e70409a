#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"

using namespace linetest;

namespace
{
LOGFONTW Face(const char16_t* name, int italic, int height = -1000)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = (BYTE)italic;
    for (int i = 0; name[i] && i < LF_FACESIZE - 1; i++) lf.lfFaceName[i] = name[i];
    return lf;
}

// An object of any type code.
class Typed : public esCharEx
{
public:
    explicit Typed(WORD type) { m_wType = type; }
};

// A memory device context with a font selected, for reading what GetScriptIndent reads.
struct MeasuringDc
{
    explicit MeasuringDc(const LOGFONTW& lf) : dc(CreateCompatibleDC(nullptr)), font(CreateFontIndirectW(&lf))
    {
        old = SelectObject(dc, font);
    }
    ~MeasuringDc()
    {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    ABC Abc(WCHAR c) const
    {
        ABC abc{};
        GetCharABCWidthsW(dc, c, c, &abc);
        return abc;
    }
    HDC dc;
    HFONT font;
    HGDIOBJ old;
};
} // namespace

// The stored form of a plain object (a word object): WORD type code, WORD font, WORD style; the
// revive data adds the WORD place.
TEST(CharObjects, StoredFormsAndReviveData)
{
    esWordObj box;
    box.ResetFont(0x1234, nullptr);
    box.SetStyle(0x0056);
    box.SetPos(9);
    zMemory m(64);
    {
        zArchive out(&m, 0);
        box.Serialize(out, nullptr, 0);
        box.SerializeForRevive(out);
    }
    EXPECT_EQ(estest::MemoryBytes(m),
              (std::vector<BYTE>{35, 0, 0x34, 0x12, 0x56, 0, 35, 0, 0x34, 0x12, 0x56, 0, 9, 0}));
    zArchive in(&m, 1);
    EXPECT_EQ(in.ReadWord(), 35);
    esWordObj back;
    back.Serialize(in, nullptr, 0);
    EXPECT_EQ(back.GetFont(), 0x1234) << "without a sheet the stored index stays";
    EXPECT_EQ(back.GetStyle(), 0x56);
    EXPECT_EQ(back.IsEqual(&box, nullptr), 1);
    EXPECT_EQ(in.ReadWord(), 35);
    esWordObj revived;
    revived.SerializeForRevive(in);
    EXPECT_EQ(revived.Pos(), 9);
    // The font index survives an object kept in a text without any sheet.
    PlainLine line;
    Fill(line, u"ab");
    esWordObj* inText = new esWordObj();
    inText->ResetFont(0x0321, nullptr);
    line.AddChrObj(inText, 1, nullptr);
    PlainLine copy;
    copy.CopyFrom(&line, nullptr);
    ASSERT_NE(copy.GetChrObj(1), nullptr);
    EXPECT_EQ(static_cast<esCharEx*>(copy.GetChrObj(1))->GetFont(), 0x0321);
}

TEST(CharObjects, FontAndStyleChangesAreUndone)
{
    OpenHistory open;
    esBlankBox box;
    EXPECT_EQ(box.ResetFont(5, &open.undo), 1);
    EXPECT_EQ(box.ResetFont(5, &open.undo), 0) << "the same index";
    open.UndoLast();
    EXPECT_EQ(box.GetFont(), 0);
    open.RedoLast();
    EXPECT_EQ(box.GetFont(), 5);
    // Another code leaves the object alone.
    zMemory out(16), in(16);
    zArchive a(&out, 0), b(&in, 1);
    box.Undo(0x1111, a, b);
    EXPECT_EQ(box.GetFont(), 5);
}

TEST(CharObjects, ClassesAndPlacementMetrics)
{
    struct Case
    {
        WORD type;
        WORD style;
        int flagged;
        int plain;
    };
    // GetObjType with a flag by type code, and with flag 0 (39 gives 1, others 7).
    for (const Case& c : {Case{16, 0, 4, 7}, Case{22, 0, 3, 7}, Case{35, 0, 6, 7}, Case{36, 4, 3, 7},
                          Case{36, 5, 5, 7}, Case{39, 0, 1, 1}, Case{99, 0, 5, 7}})
    {
        Typed obj(c.type);
        obj.SetStyle(c.style);
        EXPECT_EQ(obj.GetObjType(1), c.flagged) << c.type;
        EXPECT_EQ(obj.GetObjType(0), c.plain) << c.type;
    }
    esCharEx obj;
    obj.m_nAscent = 30;
    obj.m_nDescent = 10;
    obj.m_nVertOffset = 1;
    EXPECT_EQ(obj.GetVerAlignH(0, 50), 51);
    EXPECT_EQ(obj.GetVerAlignH(1, 50), 31);
    EXPECT_EQ(obj.GetVerAlignH(3, 50), 41);
    EXPECT_EQ(obj.GetVerAlignH(2, 50), 36);
    EXPECT_EQ(obj.GetPenWidth(1), 50);
    EXPECT_EQ(obj.GetPenWidth(0), 500);
}

// The script indent rules against the ABC widths of a fixed free face, read the same way.
TEST(CharObjects, GetScriptIndentFollowsTheLetterBefore)
{
    for (int italic : {0, 1})
    {
        const LOGFONTW lf = Face(u"Liberation Serif", italic);
        MeasuringDc m(lf);
        auto w = [&](WCHAR c) {
            const ABC abc = m.Abc(c);
            return (int)(WORD)(abc.abcA + (int)abc.abcB + abc.abcC);
        };
        ASSERT_GT(w('W'), w('I')) << "measured glyphs, not a fixed width";
        const int adv = 100;
        auto indent = [&](WCHAR c, int after, int upper) {
            return esCharEx::GetScriptIndent(m.dc, c, adv, lf, 0, after, upper);
        };
        EXPECT_EQ(indent('A', 1, 1), 0) << "after an object";
        EXPECT_EQ(indent(')', 0, 1), 0) << "closing brackets never move an upper script";
        EXPECT_EQ(indent('T', 0, 0), -w('T') / 5);
        EXPECT_EQ(indent('J', 0, 0), -w('J') / 10);
        EXPECT_EQ(indent('V', 0, 0), -w('V') / 4);
        EXPECT_EQ(indent('W', 0, 0), -w('W') / 8);
        EXPECT_EQ(indent('x', 0, 0), 0);
        if (italic)
        {
            EXPECT_EQ(indent('A', 0, 1), w('A') - adv - w('A') / 10);
            EXPECT_EQ(indent('E', 0, 1), w('E') - adv + w('E') / 6);
            EXPECT_EQ(indent('L', 0, 1), w('L') - adv - w('L') / 8);
        }
        else
        {
            EXPECT_EQ(indent('A', 0, 1), w('A') - adv - w('A') / 5);
            EXPECT_EQ(indent('L', 0, 1), w('L') - adv - w('L') / 4);
        }
        const ABC f = m.Abc('f');
        EXPECT_EQ(indent('f', 0, 1), w('f') - adv - (f.abcC < 0 ? f.abcC : 0));
        // The horizontal scale applies to the width.
        EXPECT_EQ(esCharEx::GetScriptIndent(m.dc, 'T', adv, lf, 50, 0, 0), -(w('T') * 50 / 100) / 5);
    }
}

// Upright faces do not lean; italic ones, real or made by slanting, do; the value is cached by
// face identifier.
TEST(CharObjects, SlopeMetricMeasuresTheLeanOfCapitalI)
{
    esCharEx::ResetSlopeCache();
    EXPECT_EQ(esCharEx::GetSlopeMetric(0xFFFF, Face(u"Liberation Serif", 1)), 0);
    const int upright = esCharEx::GetSlopeMetric(1, Face(u"Liberation Serif", 0));
    const int italic = esCharEx::GetSlopeMetric(2, Face(u"Liberation Serif", 1));
    const int oblique = esCharEx::GetSlopeMetric(3, Face(u"DejaVu Sans", 1));
    // A face without an italic of its own is slanted by the font engine.
    const int synthetic = esCharEx::GetSlopeMetric(4, Face(u"WenQuanYi Micro Hei", 1));
    const int syntheticUpright = esCharEx::GetSlopeMetric(5, Face(u"WenQuanYi Micro Hei", 0));
    EXPECT_GT(synthetic, syntheticUpright + 20);
    EXPECT_LE(upright, 10);
    EXPECT_GT(italic, upright + 20);
    EXPECT_GT(oblique, upright + 20);
    EXPECT_EQ(esCharEx::GetSlopeMetric(2, Face(u"Liberation Serif", 0)), italic) << "cached by identifier";
    esCharEx::ResetSlopeCache();
}

// A font change gives the object the sheet's rebuilt format, recorded for undo; the same change
// again leaves the index.
TEST(CharObjects, ModifyFontsRebuildsTheObjectsFormat)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    OpenHistory open;
    esBlankBox box;
    esFont source;
    source.m_nHeight = 1400;
    box.ModifyFonts(&source, 0x10, 0, &sheet, &open.undo);
    const WORD changed = box.GetFont();
    ASSERT_NE(changed, 0);
    ASSERT_NE(sheet.GetStyleObj(changed), nullptr);
    EXPECT_EQ(sheet.GetStyleObj(changed)->m_nHeight, 1400);
    box.ModifyFonts(&source, 0x10, 0, &sheet, &open.undo);
    EXPECT_EQ(box.GetFont(), changed);
    open.UndoLast();
    EXPECT_EQ(box.GetFont(), 0);
    box.ModifyFonts(&source, 0x10, 0, nullptr, nullptr);
    EXPECT_EQ(box.GetFont(), 0) << "no sheet, no change";
}
