// The font dialog's side of the text controller: the font bag of the selection and applying a
// chosen font to the selection, to an empty line and to the typing font.
#include <gtest/gtest.h>
#include <string>
#include "document/core/esprop.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace
{
// A body table of one cell: "abcd" (the first two characters in a 20-point font), and an empty
// paragraph; a controller on the document's sheet edits it.
struct FontEditing
{
    FontEditing() : ui(doc.GetStyleSheet())
    {
        esStyleSheet* sheet = doc.GetStyleSheet();
        sheet->CheckMakeFont0();
        esFont* big = sheet->GetFont(0, 1.0f)->Clone();
        big->m_nHeight = 2000;
        large = (WORD)sheet->GetIndex(big);
        text = new esPara();
        linetest::Fill(*text, u"ab", large);
        linetest::Fill(*text, u"cd", 0);
        empty = new esPara();
        body.GetFirstCell()->Append(text);
        body.GetFirstCell()->Append(empty);
        body.SetParent(doc.get_ppl());
        ui.SetTextUI(&body);
    }
    ~FontEditing() { ui.SetTextUI(nullptr); }
    esFontSheet* fonts() { return doc.GetStyleSheet(); }
    int SizeAt(esTextLine* line, int i) { return fonts()->GetFont(line->GetFontAt(i), 1.0f)->m_nHeight; }

    edittest::WritingDoc doc;
    edittest::EmptyBody body;
    esPara* text;  // owned by the cell
    esPara* empty; // owned by the cell
    WORD large = 0;
    esTextUI ui;
};
} // namespace

TEST(FontBag, ASelectionOverTwoSizesShowsTheSizeAsDiffering)
{
    FontEditing e;
    e.ui.GetSelector()->Select(e.text, 1, 3);
    esPropManager bag(e.doc.GetStyleSheet());
    e.ui.LoadFontProp(&bag, 1);
    esPropItem* size = bag.FindGroup(0x5000) ? bag.FindGroup(0x5000)->Find(0x5002) : nullptr;
    ASSERT_NE(size, nullptr);
    EXPECT_GT(size->GetModifyState(), 1) << "the item differs";
    EXPECT_EQ(e.fonts()->GetUseLevel(0), 0) << "the use marks are released";
}

TEST(FontBag, WithoutASelectionOrFromSelectionZeroTheCurrentFontAlone)
{
    FontEditing e;
    e.fonts()->GetActiveFont()->m_nHeight = 1400;
    for (int from : {0, 1})
    {
        e.ui.GetSelector()->Select(e.text, 0, 4);
        if (from) e.ui.CancelSel(ePos(e.text, 1, ES_TRIM_NORMAL));
        esPropManager bag(e.doc.GetStyleSheet());
        e.ui.LoadFontProp(&bag, from);
        esPropItem* size = bag.FindGroup(0x5000)->Find(0x5002);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->GetModifyState(), 1) << from;
        EXPECT_EQ(size->GetIntValue(), 1400) << from;
    }
}

TEST(FontChange, TheSelectedCharactersTakeTheMaskedMembersAndTypingFollows)
{
    FontEditing e;
    e.ui.GetSelector()->Select(e.text, 1, 3);
    esFont font;
    font.m_nHeight = 3000;
    font.m_dwFlags |= 0x10000;
    e.ui.OnModifyFonts(&font, 0x10, e.ui.GetStyleShield());
    EXPECT_EQ(e.SizeAt(e.text, 0), 2000);
    EXPECT_EQ(e.SizeAt(e.text, 1), 3000);
    EXPECT_EQ(e.SizeAt(e.text, 2), 3000);
    EXPECT_EQ(e.SizeAt(e.text, 3), e.fonts()->GetFont(0, 1.0f)->m_nHeight);
    EXPECT_EQ(e.fonts()->GetFont(e.text->GetFontAt(1), 1.0f)->Is(0x10000), 0u) << "bold was not in the mask";
    EXPECT_EQ(e.fonts()->GetActiveFont()->m_nHeight, 3000);
}

TEST(FontChange, ACaretInALineWithTextChangesOnlyTheTypingFont)
{
    FontEditing e;
    e.ui.CancelSel(ePos(e.text, 2, ES_TRIM_NORMAL));
    esFont font;
    font.m_nHeight = 3000;
    e.ui.OnModifyFonts(&font, 0x10, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NE(e.SizeAt(e.text, i), 3000) << i;
    EXPECT_EQ(e.fonts()->GetActiveFont()->m_nHeight, 3000);
}

TEST(FontChange, AnEmptyLineTakesTheNewFontAsItsOwn)
{
    FontEditing e;
    e.ui.CancelSel(ePos(e.empty, 0, ES_TRIM_NORMAL));
    const WORD before = e.empty->m_wFont;
    esFont font;
    font.m_nHeight = e.fonts()->GetFont(before, 1.0f)->m_nHeight; // same size: re-pointed
    font.m_crUnderline = 0x00FF0000;
    e.ui.OnModifyFonts(&font, 0x8000, 0);
    EXPECT_NE(e.empty->m_wFont, before);
    EXPECT_EQ(e.fonts()->GetFont(e.empty->m_wFont, 1.0f)->m_crUnderline, 0x00FF0000u);
    font.m_nHeight = 2600; // another size goes through the line
    e.ui.OnModifyFonts(&font, 0x10, 0);
    EXPECT_EQ(e.fonts()->GetFont(e.empty->m_wFont, 1.0f)->m_nHeight, 2600);
}

// A shield that holds plain text back leaves the selected characters as they were; typing goes
// on in the kind all the same.
TEST(FontStylize, AShieldThatHoldsTextBackChangesNoCharacterButTheTypingKind)
{
    FontEditing e;
    const WORD before = e.text->GetFontAt(3);
    e.ui.GetSelector()->Select(e.text, 2, 4);
    e.ui.OnStylizeFont(ES_FONT_KIND_MATH, 0xFF);
    EXPECT_EQ(e.fonts()->GetActiveFont()->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(e.text->GetFontAt(3), before);
    EXPECT_EQ(e.text->GetFontAt(0), e.large);
}

// Wider spacing over a text selection: its characters only, the area collected.
TEST(FontSpacing, ATextSelectionWidensItsCharactersOnly)
{
    FontEditing e;
    e.ui.GetSelector()->Select(e.text, 1, 3);
    e.ui.UpdateSelInfo(1, 1);
    esUpdateRect rect(0, 100);
    e.ui.OnAdustCharSpacing(1, &rect);
    const auto spacing = [&](int i) { return e.fonts()->GetFont(e.text->GetFontAt(i), 1.0f)->m_nSpacing; };
    EXPECT_GT(spacing(1), 0);
    EXPECT_GT(spacing(2), 0);
    EXPECT_EQ(spacing(0), 0);
    EXPECT_EQ(spacing(3), 0);
    e.ui.OnAdustCharSpacing(0, &rect);
    EXPECT_EQ(spacing(1), 0) << "one step narrower takes it back";
}
