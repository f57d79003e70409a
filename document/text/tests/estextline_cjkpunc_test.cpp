// A punctuation mark after CJK text takes the CJK form: in the CJK text's face when that face has
// it, and for a mark in a math font in its Latin (else alternative) face; after Latin text, past
// the end or on a blank nothing changes. Each change is one exchange that undo takes back.
#include <gtest/gtest.h>

#include <string>

#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/esline_fixture.h"

namespace
{
// Builds a line per table row from some text plus one final mark, calls ReplaceCJKPunc on it and
// checks the character, face, font kind and undo that result. The fonts come from CjkPuncFont,
// which registers variants of the sheet's format 0 around a face found by CjkPuncFace. Rows share
// only the sheet and its fonts, since each has its own line and history.
WORD CjkPuncFace(esFontList& list)
{
    // The lowest ID whose face has both characters wins; 0xFFFF means that none does.
    for (WORD id = 0; id < list.GetFontCount(); id++)
        if (list.IsHasChr(id, 0x4E2D) && list.IsHasChr(id, 0xFF0C)) return id;
    return 0xFFFF;
}

WORD CjkPuncFont(esStyleSheet& sheet, DWORD kind, WORD face, WORD latin)
{
    // The changes go to a clone, so format 0 stays as it is for the next call to copy.
    esFont* font = sheet.GetFont(0, 1.0f)->Clone();
    font->SetType(kind);
    font->m_wFontID = face;
    font->m_wRefFont2 = latin;
    return (WORD)sheet.GetIndex(font);
}
} // namespace

TEST(CjkPunctuation, TheMarkTakesTheCjkFormWhereAFaceHasIt)
{
    fonttest::InstalledFonts fonts;
    ASSERT_EQ(fonts.ok, 1);
    const WORD cjk = CjkPuncFace(fonts.list);
    if (cjk == 0xFFFF) GTEST_SKIP() << "no installed face has U+4E2D and U+FF0C";
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    const WORD latinFace = sheet.GetFont(0, 1.0f)->m_wFontID;
    const WORD plainCjk = CjkPuncFont(sheet, ES_FONT_KIND_PLAIN, cjk, latinFace);
    const WORD plainLatin = CjkPuncFont(sheet, ES_FONT_KIND_PLAIN, latinFace, latinFace);
    // The CJK face is only in m_wRefFont2 here, so after Latin text a mark that ends in it got it
    // from there, not from m_wFontID.
    const WORD mathCjkLatin = CjkPuncFont(sheet, ES_FONT_KIND_MATH, latinFace, cjk);
    struct Row
    {
        const char* name;
        std::u16string text;
        WORD textFont;
        WORD markFont;
        int index;
        // Serves both as the expected return value and as the number of history records.
        int result;
        WCHAR mark;
        WORD face;
    } rows[] = {
        {"after CJK text", u"\u4E2D,", plainCjk, plainCjk, 1, 1, 0xFF0C, cjk},
        {"after CJK text past blanks", u"\u4E2D  ,", plainCjk, plainCjk, 3, 1, 0xFF0C, cjk},
        {"after a Latin word", u"ab,", plainLatin, plainLatin, 2, 0, u',', latinFace},
        {"math mark, CJK Latin face", u"ab,", plainLatin, mathCjkLatin, 2, 1, 0xFF0C, cjk},
        {"math mark after CJK text", u"\u4E2D,", plainCjk, mathCjkLatin, 1, 1, 0xFF0C, cjk},
        {"past the end", u"\u4E2D,", plainCjk, plainCjk, 2, 0, u',', cjk},
        {"a blank", u"\u4E2D ", plainCjk, plainCjk, 1, 0, u' ', cjk},
    };
    for (const Row& r : rows)
    {
        linetest::PlainLine line;
        // Two fills let the mark carry a font of its own.
        linetest::Fill(line, r.text.substr(0, r.text.size() - 1), r.textFont);
        linetest::Fill(line, r.text.substr(r.text.size() - 1), r.markFont);
        const int last = (int)r.text.size() - 1;
        // Opened after the fills, so that the count covers the replacement alone.
        linetest::OpenHistory history(&sheet);
        EXPECT_EQ(line.ReplaceCJKPunc(&sheet, r.index, 0xFF0C), r.result) << r.name;
        // Read at last, not r.index: the past-the-end row passes 2 while its comma stands at 1.
        EXPECT_EQ(line.GetAt(last), r.mark) << r.name;
        const esFont* font = sheet.GetStyleObj(line.GetFontAt(last));
        ASSERT_NE(font, nullptr) << r.name;
        EXPECT_EQ(font->m_wFontID, r.face) << r.name;
        if (r.result)
        {
            // Holds for the math marks too, which lose their math kind when replaced.
            EXPECT_EQ(font->GetType(), ES_FONT_KIND_PLAIN) << r.name;
        }
        EXPECT_EQ(history.Count(), r.result) << r.name;
        if (r.result)
        {
            history.UndoLast();
            EXPECT_EQ(linetest::Text(line), r.text) << r.name << ": undone";
            EXPECT_EQ(line.GetFontAt(last), r.markFont) << r.name << ": undone";
        }
    }
}
