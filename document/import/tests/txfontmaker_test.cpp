#include <gtest/gtest.h>
#include <string>
#include "document/doc/esminidoc.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tests/texline_fixture.h"
#include "document/import/tex/txfontmaker.h"
#include "document/import/tex/txnode.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const esFont* FontOf(esStyleSheet& sheet, const esTextLine* line, int i)
{
    return sheet.GetFont(line->GetFontAt(i), 1.0f);
}
} // namespace

TEST(MarkupFonts, BaseFontIsSetWhileReadingAndTheSheetsOwnComesBack)
{
    esStyleSheet sheet(nullptr);
    sheet.SetActiveFontHeight(1234);
    const WORD safe = sheet.GetSafeFontID(u'A', nullptr, 0);
    {
        txFontMaker maker(&sheet, emark_latex);
        const esFont* base = sheet.GetFont(maker.GetBaseFont(), 1.0f);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->m_nHeight, 900);
        EXPECT_EQ(base->m_crColor, 0xFF01u);
        EXPECT_EQ(base->m_crBase, 0xFF01u);
        EXPECT_EQ(sheet.GetActiveFont()->m_nHeight, 900);
        // A face the machine lacks takes the sheet's safe face for 'A'.
        EXPECT_EQ(txFontMaker::InstalledFaceID(&sheet, u"No Such Face Anywhere", nullptr), safe);
    }
    EXPECT_EQ(sheet.GetActiveFont()->m_nHeight, 1234);
    txFontMaker chat(&sheet, emark_AI);
    EXPECT_EQ(sheet.GetFont(chat.GetBaseFont(), 1.0f)->m_crColor, 0xFFF01u);
}

TEST(MarkupFonts, MathematicsTakesTheSlotsFacesAndTextItsStyles)
{
    struct Case
    {
        const char16_t* in;
        WCHAR ch;       // the first character written
        int math;       // a math kind font
        int bold, italic;
    } cases[] = {
        {u"x", u'x', 1, 0, -1},
        {u"\\mathrm{x}", u'x', 1, 0, 0},
        {u"\\mathit{x}", u'x', 1, 0, 1},
        {u"\\mathbf{2}", u'2', 1, 1, -1},
        {u"\\mathbb{R}", 0x211D, 1, 0, -1},
        {u"\\text{\\textbf{a}}", u'a', 0, 1, 0},
        {u"\\text{\\textit{a}}", u'a', 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        TexLine tex(c.in);
        ASSERT_EQ(tex.read, 1);
        const esTextLine* l = tex.box.GetFirst();
        ASSERT_TRUE(l && l->length() >= 1);
        EXPECT_EQ(l->GetAt(0), c.ch);
        const esFont* f = FontOf(tex.sheet, l, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->m_nHeight, 900);
        EXPECT_EQ(f->GetType() == ES_FONT_KIND_MATH ? 1 : 0, c.math) << (int)c.ch;
        EXPECT_EQ(f->IsBold(), c.bold) << (int)c.ch;
        if (c.italic >= 0)
        {
            EXPECT_EQ(f->IsItalic(), c.italic) << (int)c.ch;
        }
        if (c.math)
        {
            const int slot = esFontSheet::GetMathCharType(c.ch, 1);
            ASSERT_GE(slot, 0);
            EXPECT_EQ(f->m_wFontID, tex.sheet.GetSlot(slot).m_wFontID);
        }
    }
}

TEST(MarkupFonts, AccentTakesItsCharactersFont)
{
    TexLine tex(u"\\hat{a}");
    ASSERT_EQ(tex.read, 1);
    const esTmplAcc* acc = static_cast<const esTmplAcc*>(tex.box.GetFirst()->GetChrObj(0));
    ASSERT_NE(acc, nullptr);
    const esFont* f = tex.sheet.GetFont(acc->GetFont(), 1.0f);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_nHeight, 900);
}

TEST(MarkupFonts, ParagraphsGetTheReadersSpacing)
{
    for (emark kind : {emark_latex, emark_markdown, emark_AI})
    {
        esMiniDoc doc;
        ASSERT_EQ(ReadMarkupDoc(doc, kind, u"one\n\ntwo"), 1);
        int paras = 0;
        for (esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext, paras++)
        {
            auto* para = dynamic_cast<esPara*>(l);
            ASSERT_NE(para, nullptr);
            EXPECT_EQ(para->GetLeadingValue(), 50);
            EXPECT_EQ(para->GetSpacingValue(), kind == emark_AI ? 200 : 180) << (int)kind;
            const esFont* f = FontOf(*doc.GetStyleSheet(), l, 0);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->m_crBase, kind == emark_AI ? 0xFFF01u : 0xFF01u);
        }
        EXPECT_EQ(paras, 2);
    }
}
