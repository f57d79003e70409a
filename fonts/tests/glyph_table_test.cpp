// The glyph table against the built files: every listed code of each face has an outline (spaces
// and separators excepted) and an advance, and every face carries what the PDF writer and the
// font list rely on (a Windows Unicode cmap, embedding allowed, no hinting programs, its name).
#include "fonts/tests/font_support.h"

#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <map>
#include <set>

using namespace fonttest;

namespace
{
bool Blank(uint32_t code)
{
    return code == 0x20 || code == 0xA0 || code == 0x2028 || code == 0x2029 || code == 0x202F;
}

// The Windows Unicode name record (id, language) as UTF-8; empty when the face has none.
std::string WindowsName(FT_Face face, FT_UShort id, FT_UShort language)
{
    FT_SfntName name;
    for (FT_UInt i = 0, n = FT_Get_Sfnt_Name_Count(face); i < n; ++i)
    {
        if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
        if (name.platform_id != TT_PLATFORM_MICROSOFT || name.encoding_id != TT_MS_ID_UNICODE_CS ||
            name.name_id != id || name.language_id != language)
            continue;
        std::u16string text;
        for (FT_UInt k = 0; k + 1 < name.string_len; k += 2)
            text.push_back((char16_t)((name.string[k] << 8) | name.string[k + 1]));
        return testsupport::U8(text);
    }
    return std::string();
}
} // namespace

TEST(GlyphTable, EveryListedCodeHasAnOutlineAndAnAdvance)
{
    std::vector<TableRow> rows = ReadTable();
    ASSERT_GT(rows.size(), 100u);
    std::map<std::string, std::set<uint32_t>> listed;
    for (const TableRow& r : rows)
        for (uint32_t c = r.first; c <= r.last; ++c)
            listed[r.face].insert(c);
    ASSERT_EQ(5u, listed.size());
    for (const FaceInfo& info : kFaces)
    {
        SCOPED_TRACE(info.file);
        FtFace ft(FontFile(info.file));
        ASSERT_TRUE(ft.ok());
        int failures = 0;
        for (uint32_t code : listed[info.id])
        {
            FT_UInt index = FT_Get_Char_Index(ft.face(), code);
            bool ok = index && FT_Load_Glyph(ft.face(), index, FT_LOAD_NO_SCALE) == 0 &&
                      ft.face()->glyph->advance.x > 0 &&
                      (Blank(code) || ft.face()->glyph->outline.n_contours > 0);
            if (!ok && ++failures <= 10) ADD_FAILURE() << std::hex << "U+" << code << " has no usable glyph";
        }
        EXPECT_EQ(0, failures);
    }
}

TEST(GlyphTable, EveryFaceIsUnhintedEmbeddableAndNamedExactly)
{
    for (const FaceInfo& info : kFaces)
    {
        SCOPED_TRACE(info.file);
        FtFace ft(FontFile(info.file));
        ASSERT_TRUE(ft.ok());
        FT_Face f = ft.face();
        EXPECT_EQ(std::string(info.family), WindowsName(f, TT_NAME_ID_FONT_FAMILY, 0x0409));
        for (FT_UShort id : {TT_NAME_ID_COPYRIGHT, TT_NAME_ID_LICENSE, TT_NAME_ID_LICENSE_URL})
            EXPECT_FALSE(WindowsName(f, id, 0x0409).empty()) << "licence notice " << id;
        EXPECT_EQ(info.italic, (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
        EXPECT_EQ(2048, f->units_per_EM);
        EXPECT_EQ(0, FT_Get_FSType_Flags(f));
        bool windowsUnicode = false;
        for (int i = 0; i < f->num_charmaps; ++i)
            windowsUnicode |= f->charmaps[i]->platform_id == 3 && f->charmaps[i]->encoding_id == 1;
        EXPECT_TRUE(windowsUnicode);
        for (FT_ULong tag : {TTAG_fpgm, TTAG_prep, TTAG_cvt})
        {
            FT_ULong length = 0;
            EXPECT_NE(0, FT_Load_Sfnt_Table(f, tag, 0, nullptr, &length)) << "hinting table present";
        }
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
        ASSERT_TRUE(os2);
        EXPECT_TRUE(os2->ulCodePageRange1 & 1) << "Latin-1 code page";
    }
    // The pinyin face is known by its Chinese name alone, in the Chinese record as well.
    FtFace pinyin(FontFile("细等线汉语拼音字体.ttf"));
    EXPECT_EQ("细等线拼音字体", WindowsName(pinyin.face(), TT_NAME_ID_FONT_FAMILY, 0x0804));
    // The italic of "VY Math Type" is its own face within the family.
    FtFace italic(FontFile("TarnwellItalic.ttf"));
    EXPECT_EQ("VY Math Type Italic", WindowsName(italic.face(), TT_NAME_ID_FULL_NAME, 0x0409));
    EXPECT_EQ("Italic", WindowsName(italic.face(), TT_NAME_ID_FONT_SUBFAMILY, 0x0409));

    // The symbol face's cell is its em, in hhea, win and typo metrics alike.
    FtFace ft(FontFile("RiZadez.ttf"));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft.face(), FT_SFNT_HHEA));
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft.face(), FT_SFNT_OS2));
    ASSERT_TRUE(hhea && os2);
    EXPECT_EQ(1638, hhea->Ascender);
    EXPECT_EQ(-410, hhea->Descender);
    EXPECT_EQ(0, hhea->Line_Gap);
    EXPECT_EQ(1638, os2->usWinAscent);
    EXPECT_EQ(410, os2->usWinDescent);
    EXPECT_EQ(1638, os2->sTypoAscender);
    EXPECT_EQ(-410, os2->sTypoDescender);
    EXPECT_EQ(0, os2->sTypoLineGap);
}

TEST(GlyphTable, PinyinPrivateCodesShowTheirLetters)
{
    // U+E7C7 and U+E7C8 are the letters ḿ and ǹ under private-use codes: the same outline.
    FtFace ft(FontFile("细等线汉语拼音字体.ttf"));
    ASSERT_TRUE(ft.ok());
    for (auto pair : {std::pair<uint32_t, uint32_t>{0xE7C7, 0x1E3F}, {0xE7C8, 0x01F9}})
    {
        ASSERT_EQ(0, FT_Load_Char(ft.face(), pair.first, FT_LOAD_NO_SCALE));
        FT_Glyph_Metrics a = ft.face()->glyph->metrics;
        ASSERT_EQ(0, FT_Load_Char(ft.face(), pair.second, FT_LOAD_NO_SCALE));
        FT_Glyph_Metrics b = ft.face()->glyph->metrics;
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.height, a.height);
        EXPECT_EQ(b.horiAdvance, a.horiAdvance);
    }
}

TEST(GlyphTable, RingCornersMeetTheBondLines)
{
    // The decoration lines of the ring characters start at fixed fractions of the glyph: family A
    // (on a corner) spans 2-98 % of its advance and the whole cell, family B (on a side) 4-96 %.
    FtFace ft(FontFile("RiZadez.ttf"));
    ASSERT_TRUE(ft.ok());
    for (uint32_t code = 0xF071; code <= 0xF079; ++code)
    {
        SCOPED_TRACE(code);
        ASSERT_EQ(0, FT_Load_Char(ft.face(), code, FT_LOAD_NO_SCALE));
        FT_BBox box;
        FT_Outline_Get_CBox(&ft.face()->glyph->outline, &box);
        double adv = ft.face()->glyph->advance.x;
        double side = code < 0xF075 ? 0.02 : 0.04;
        EXPECT_NEAR(side, box.xMin / adv, 0.005);
        EXPECT_NEAR(1 - side, box.xMax / adv, 0.005);
        EXPECT_NEAR(-410, box.yMin, 25);
        EXPECT_NEAR(1638, box.yMax, 25);
    }
}
