// Automatic styling: the font typer over a line's characters (math typing gives letters the
// face of their slot and leaves spaces alone, undone as one step), over character objects (an
// embedded object and an object refusing the kind stay), and for dimension labels.
#include <gtest/gtest.h>
#include <vector>

#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/esfonttyper.h"
#include "document/text/estextmaker.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/fontsheet_fixture.h"
#include "document/testing/esline_fixture.h"

using namespace linetest;

namespace
{
class StylizeFixture : public fonttest::FontSheetTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontSheetTest::SetUp());
        serif = fonts.list.GetFontID(u"Liberation Serif", nullptr);
        sans = fonts.list.GetFontID(u"Liberation Sans", nullptr);
        ASSERT_NE(serif, sans);
        base = fonttest::FontInFace(sheet, sans);
        // Letters in italic serif, symbols in sans.
        sheet.SetSlot(3, u"Liberation Serif", 2);
        sheet.SetSlot(6, u"Liberation Serif", 0);
        sheet.SetSlot(0, u"Liberation Serif", 0);
    }
    const esFont* At(WORD index) { return sheet.GetStyleObj(index); }
    // A paragraph of the text in the base font, appended to the box (which owns it) and typed as
    // math with the history.
    esPara* TypeAsMath(esLineBox& box, const std::u16string& text, esUndo* undo)
    {
        auto* line = new esPara();
        Fill(*line, text, base);
        box.Append(line);
        esFontTyper typer(&sheet, ES_FONT_KIND_MATH, 0);
        EXPECT_EQ(line->StylizeFonts(&typer, eRange(line), undo), 1);
        return line;
    }

    WORD serif = 0, sans = 0, base = 0;
};
} // namespace

TEST_F(StylizeFixture, MathTypingRetypesLettersAndLeavesSpacesAsOneUndoStep)
{
    TestBox box(ES_BOX_CELL);
    OpenHistory open;
    esPara* line = TypeAsMath(box, u"ab c", &open.undo);
    const WORD a = line->GetFontAt(0);
    EXPECT_NE(a, base);
    EXPECT_EQ(At(a)->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(At(a)->m_wFontID, serif);
    EXPECT_EQ(At(a)->m_dwFlags & 3, (DWORD)ES_FONT_ITALIC) << "the slot's style";
    EXPECT_EQ(line->GetFontAt(1), a) << "one format for both letters";
    EXPECT_EQ(line->GetFontAt(2), base) << "a space is not typed";
    EXPECT_EQ(line->GetFontAt(3), a);
    esFontTyper typer(&sheet, ES_FONT_KIND_MATH, 0);
    EXPECT_EQ(line->StylizeFonts(&typer, eRange(line), nullptr), 0) << "typed already";

    open.UndoLast();
    for (int i = 0; i < 4; i++) EXPECT_EQ(line->GetFontAt(i), base) << i;
    open.RedoLast();
    EXPECT_EQ(line->GetFontAt(3), a);

    // Typed spaces take the typer too; a box types each of its lines.
    TestBox two(ES_BOX_CELL);
    auto* first = new esPara();
    auto* second = new esPara();
    Fill(*first, u"x y", base);
    Fill(*second, u"z", base);
    two.Append(first);
    two.Append(second);
    esFontTyper spaces(&sheet, ES_FONT_KIND_MATH, 0x400000);
    two.StylizeFonts(&spaces, nullptr);
    EXPECT_EQ(At(first->GetFontAt(1))->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(At(second->GetFontAt(0))->GetType(), ES_FONT_KIND_MATH);
}

// Characters of one former font that the typer gives different fonts (a letter and a digit) are
// recorded apart, so that redo gives each its own font again rather than the first one's.
TEST_F(StylizeFixture, RedoGivesEachTypedCharacterItsOwnFont)
{
    TestBox box(ES_BOX_CELL);
    OpenHistory open;
    esPara* line = TypeAsMath(box, u"a1b2", &open.undo);
    std::vector<WORD> typed;
    for (int i = 0; i < 4; i++)
        typed.push_back(line->GetFontAt(i));
    ASSERT_NE(typed[0], typed[1]) << "a letter and a digit take different formats";
    ASSERT_NE(typed[0], base);
    open.UndoLast();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(line->GetFontAt(i), base) << i;
    open.RedoLast();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(line->GetFontAt(i), typed[i]) << i;
}

// A font whose kind the shield protects keeps its index.
TEST_F(StylizeFixture, AShieldedKindKeepsItsFont)
{
    esFont* custom = At(base)->Clone();
    custom->SetType(ES_FONT_KIND_CUSTOM1);
    const WORD shielded = (WORD)sheet.GetIndex(custom);
    esFontTyper open(&sheet, ES_FONT_KIND_MATH, 0);
    EXPECT_NE(open.TypeCharFont(u'x', shielded, 0), shielded);
    esFontTyper shield(&sheet, ES_FONT_KIND_MATH, 0x30);
    EXPECT_EQ(shield.TypeCharFont(u'x', shielded, 0), shielded);
}

TEST_F(StylizeFixture, CharacterObjectsTakeTheSymbolFaceUnlessEmbeddedOrRefusing)
{
    OpenHistory open;
    esFontTyper plain(&sheet, ES_FONT_KIND_PLAIN, 0);
    esFontTyper math(&sheet, ES_FONT_KIND_MATH, 0);
    esBlankBox blank;
    blank.ResetFont(base, nullptr);
    blank.StylizeFonts(&math, &open.undo);
    EXPECT_EQ(blank.GetFont(), base) << "a blank refuses math styling";
    blank.StylizeFonts(&plain, &open.undo);
    const WORD typed = blank.GetFont();
    EXPECT_NE(typed, base);
    EXPECT_EQ(At(typed)->m_wFontID, serif) << "the custom-symbol slot's face";
    open.UndoLast();
    EXPECT_EQ(blank.GetFont(), base);

    esEmbedder embedded;
    embedded.ResetFont(base, nullptr);
    embedded.StylizeFonts(&plain, nullptr);
    embedded.StylizeForLable(&plain);
    EXPECT_EQ(embedded.GetFont(), base);

    // Labels: the digit one's label format, typed as math with the style bits moved up.
    blank.StylizeForLable(&plain);
    const esFont* label = At(blank.GetFont());
    EXPECT_NE(blank.GetFont(), base);
    EXPECT_EQ(label->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(label->m_dwFlags & ES_FONT_BOLD, 0u);
}

// A line put into a box takes its neighbour's font attributes: the end of the line before it, or
// without one the start of the line after it; kept fonts and mode 0 leave it alone.
TEST_F(StylizeFixture, ANewLineTakesItsNeighboursFontUnlessItKeepsItsFonts)
{
    esFont* red = sheet.GetStyleObj(base)->Clone();
    red->m_crBase = red->m_crColor = 0x0000FF;
    red->m_dwFlags |= ES_FONT_TYPE_BOLD;
    const WORD redIndex = (WORD)sheet.GetIndex(red);
    ASSERT_NE(redIndex, base);

    TestBox box(ES_BOX_CELL);
    auto* first = new esPara();
    Fill(*first, u"c", redIndex);
    first->InsertString(u"ab", 2, base, -1);
    first->InsertString(u"d", 1, redIndex, -1);
    box.Append(first);

    struct Case
    {
        int keep;
        bool changed;
    } cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases)
    {
        auto* added = new esPara();
        Fill(*added, u"xy", base);
        box.Append(added);
        OpenHistory open;
        added->OnLocalizeStyle(&sheet, nullptr, c.keep, &open.undo);
        for (int i = 0; i < 2; i++)
        {
            const esFont* font = At(added->GetFontAt(i));
            EXPECT_EQ(font->m_crBase == 0x0000FF, c.changed) << "keep " << c.keep << " at " << i;
            EXPECT_EQ((font->m_dwFlags & ES_FONT_TYPE_BOLD) != 0, c.changed) << "keep " << c.keep;
        }
        if (c.changed)
        {
            open.UndoLast();
            EXPECT_EQ(added->GetFontAt(0), base) << "one undo step puts the fonts back";
        }
        added->Detach();
        delete added;
    }

    // First in its box: the next line's first font; mode 0 does nothing.
    auto* front = new esPara();
    Fill(*front, u"z", base);
    box.Insert(front, first, 0);
    front->LocalizeStyle(&sheet, ES_STYLIZE_NONE, nullptr, nullptr);
    EXPECT_EQ(front->GetFontAt(0), base);
    front->LocalizeStyle(&sheet, ES_STYLIZE_NEIGHBOUR, nullptr, nullptr);
    EXPECT_TRUE(At(front->GetFontAt(0))->m_crBase == 0x0000FF) << "the next line's first font";
    first->LocalizeStyle(nullptr, ES_STYLIZE_NEIGHBOUR, nullptr, nullptr);
    EXPECT_EQ(first->GetFontAt(1), base) << "no sheet, no change";
}

// A text maker types the lines it built as the font type it is given (a replacement written
// into math text): letters take the math format, a space keeps its font; plain typing keeps the
// fonts as they were appended.
TEST_F(StylizeFixture, AMakerTypesTheLinesItBuilt)
{
    for (DWORD type : {ES_FONT_KIND_MATH, ES_FONT_KIND_PLAIN})
    {
        esTextMaker maker(new esPara());
        for (WCHAR c : std::u16string(u"a b")) maker.AppendChr(c, base);
        maker.Break(0, 1);
        maker.Stylize(&sheet, type);
        esTextLine* line = maker.GetFirstLine();
        ASSERT_EQ(line->length(), 3);
        EXPECT_EQ(line->GetFontAt(1), base) << "a space is not typed";
        if (type == ES_FONT_KIND_MATH)
        {
            EXPECT_NE(line->GetFontAt(0), base);
            EXPECT_EQ(At(line->GetFontAt(0))->GetType(), ES_FONT_KIND_MATH);
            EXPECT_EQ(line->GetFontAt(2), line->GetFontAt(0));
        }
        else
        {
            EXPECT_EQ(line->GetFontAt(0), base);
            EXPECT_EQ(line->GetFontAt(2), base);
        }
    }
}
