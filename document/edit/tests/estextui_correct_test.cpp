// The controller's formula correction: which selections it works on, that it tidies the whole
// line of each selected range, that its brackets become one pair in math fonts only, and that it
// leaves the typing mode as it found it.
#include <gtest/gtest.h>
#include <string>
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/formula/estemplates.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"

namespace
{
// A text box of two empty paragraphs edited by a controller on a test sheet that has a math
// font and a text font of its own.
struct Correcting
{
    Correcting() : box({u"", u""}), ui(&ts.sheet)
    {
        esFont* m = ts.sheet.GetFont(0, 1.0f)->Clone();
        m->SetType(ES_FONT_KIND_MATH);
        math = (WORD)ts.sheet.GetIndex(m);
        esFont* t = ts.sheet.GetFont(0, 1.0f)->Clone();
        t->SetType(0);
        t->m_nHeight += 100;
        text = (WORD)ts.sheet.GetIndex(t);
        first = box.Para(0);
        second = box.Para(1);
        ui.SetTextUI(&box);
    }
    ~Correcting() { ui.SetTextUI(nullptr); }

    // Appends the text to the line, each "#" a new fraction.
    void Type(esTextLine* line, const std::u16string& s, WORD font)
    {
        for (char16_t c : s)
        {
            if (c == u'#')
            {
                auto* frac = new esTmplFrac;
                frac->CreateItem(0, &ts.sheet);
                linetest::Fill(*frac->box(0)->GetFirst(), u"1", math);
                linetest::Fill(*frac->box(1)->GetFirst(), u"2", math);
                line->AppendChrObj(frac);
                continue;
            }
            line->InsertString(&c, 1, font, -1);
        }
    }

    // The line with each template shown as its type code in angle brackets.
    static std::string Shape(const esTextLine* line)
    {
        std::string out;
        for (int i = 0; i < line->length(); i++)
        {
            const WCHAR c = line->GetAt(i);
            esChrObj* obj = c == ES_CHR_OBJECT ? line->GetChrObj(i) : nullptr;
            if (obj && obj->isKindOf(esTextItem::ID()))
            {
                auto* item = static_cast<esTextItem*>(obj);
                out += "<" + std::to_string(item->type());
                if (item->isKindOf(esTmplBrace::ID()))
                    out += ":" + Shape(item->box(0)->GetFirst());
                out += ">";
            }
            else
                out += c < 128 ? (char)c : '?';
        }
        return out;
    }

    layouttest::TestSheet ts;
    edittest::TextBox box;
    esTextUI ui;
    esPara* first;  // owned by the box
    esPara* second; // owned by the box
    WORD math = 0;
    WORD text = 0;
};
} // namespace

// A selection of one character is enough: the whole line it lies in is corrected, its spaces
// go, and "(" and ")" around the fraction become one pair of parentheses holding it. The line
// the selection does not touch is left as it was.
TEST(CorrectionFormulas, TheWholeLineOfASelectedRangeIsCorrected)
{
    Correcting c;
    c.Type(c.first, u"a + (#) = b", c.math);
    c.Type(c.second, u"(#) ", c.math);
    c.ui.GetSelector()->Select(c.first, 0, 1);
    ASSERT_EQ(c.ui.GetSelState(), ES_SS_TEXT);
    EXPECT_EQ(c.ui.CorrectionFormulas(), 1);
    EXPECT_EQ(Correcting::Shape(c.first), "a+<19:<17>>=b");
    esChrObj* pair = c.first->GetChrObj(2);
    ASSERT_NE(pair, nullptr);
    ASSERT_TRUE(pair->isKindOf(esTmplBrace::ID()));
    EXPECT_EQ(static_cast<esTmplBrace*>(pair)->GetStyle(), 0x44C4);
    EXPECT_EQ(Correcting::Shape(c.second), "(<17>) ");
}

// A selection over two lines corrects both; brackets around a character of a text font stay
// characters, though the spaces still go.
TEST(CorrectionFormulas, EveryLineOfTheSelectionIsCorrectedAndTextFontsKeepTheirBrackets)
{
    Correcting c;
    c.Type(c.first, u"(#)", c.math);
    c.Type(c.second, u"( #", c.math);
    c.Type(c.second, u"x", c.text);
    c.Type(c.second, u")", c.math);
    c.ui.GetSelector()->Select(c.first, 1, c.second, 1);
    EXPECT_EQ(c.ui.CorrectionFormulas(), 1);
    EXPECT_EQ(Correcting::Shape(c.first), "<19:<17>>");
    EXPECT_EQ(Correcting::Shape(c.second), "(<17>x)");
}

// A caret alone and several separate selection items correct nothing, and still answer 1.
TEST(CorrectionFormulas, ACaretOrSeveralItemsCorrectNothing)
{
    for (int multi = 0; multi < 2; multi++)
    {
        Correcting c;
        c.Type(c.first, u"( #) ", c.math);
        c.Type(c.second, u"( #) ", c.math);
        esSelector* sel = c.ui.GetSelector();
        if (multi)
        {
            sel->Insert(new esSelLine(eRange(ePos(c.first, 0, ES_TRIM_NORMAL), ePos(c.first, 2, ES_TRIM_NORMAL))),
                        nullptr, 1);
            sel->Insert(new esSelLine(eRange(ePos(c.second, 0, ES_TRIM_NORMAL), ePos(c.second, 2, ES_TRIM_NORMAL))),
                        nullptr, 1);
            ASSERT_EQ(c.ui.GetSelState(), ES_SS_MULTI);
        }
        else
        {
            sel->CancelSel(c.first, 1, ES_TRIM_NORMAL);
            ASSERT_EQ(c.ui.GetSelState(), ES_SS_CARET);
        }
        EXPECT_EQ(c.ui.CorrectionFormulas(), 1) << multi;
        EXPECT_EQ(Correcting::Shape(c.first), "( <17>) ") << multi;
        EXPECT_EQ(Correcting::Shape(c.second), "( <17>) ") << multi;
    }
}

// A caret at the end of a line that became shorter stands at its new end.
TEST(CorrectionFormulas, TheCaretStaysInsideALineThatBecameShorter)
{
    Correcting c;
    c.Type(c.first, u"x  +  (#)  ", c.math);
    c.ui.GetSelector()->Select(c.first, 0, c.first->length());
    EXPECT_EQ(c.ui.CorrectionFormulas(), 1);
    EXPECT_EQ(Correcting::Shape(c.first), "x+<19:<17>>");
    EXPECT_EQ(c.ui.GetCaretOwner(), c.first);
    EXPECT_LE(c.ui.caret().Pos(), c.first->length());
}

// A paragraph's bookmarks and anchored tables stand on codes below the blank; correcting the
// paragraph removes its spaces but keeps them and what they hold.
TEST(CorrectionFormulas, BookmarksAndAnchoredTablesOfAParagraphSurvive)
{
    Correcting c;
    c.Type(c.first, u"a b ", c.math);
    c.first->AddChrObj(new esTmplBookMark(0), 1, nullptr);
    auto* anchor = new esTableAnchor;
    c.first->AddChrObj(anchor, 4, nullptr);
    ASSERT_EQ(c.first->GetAt(1), ES_CHR_BOOKMARK);
    ASSERT_EQ(c.first->GetAt(4), ES_CHR_TABLE_ANCHOR);
    c.ui.GetSelector()->Select(c.first, 0, 1);
    EXPECT_EQ(c.ui.CorrectionFormulas(), 1);
    ASSERT_EQ(c.first->length(), 4);
    EXPECT_EQ(c.first->GetAt(0), u'a');
    EXPECT_EQ(c.first->GetAt(1), ES_CHR_BOOKMARK);
    EXPECT_EQ(c.first->GetAt(2), u'b');
    EXPECT_EQ(c.first->GetAt(3), ES_CHR_TABLE_ANCHOR);
    EXPECT_EQ(c.first->GetChrObj(3), anchor);
}
