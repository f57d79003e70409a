/*
 * Runs mark-up through the reader into a small document and checks the paragraphs that come out:
 * their text, fonts, alignment, equation numbers and pictures. Most tests go through ReadMarkupDoc
 * and then flatten the first cell of the main table into one string per paragraph, which the
 * expected lists are compared with. Where fonts or alignment matter, the document itself is kept
 * and its lines are walked with its style sheet. The picture test builds the node tree by hand and
 * calls ReadDoc directly, so no source text is needed.
 */
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tests/texline_fixture.h"
#include "document/import/tex/txnode.h"
#include "document/import/tests/txnarrow.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// Each paragraph as text: tabs as '\t', objects as '#', other characters above 127 as U+XXXX.
std::vector<std::string> Paragraphs(esMiniDoc& doc)
{
    std::vector<std::string> out;
    for (const esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
    {
        std::string s;
        for (int i = 0; i < l->length(); i++)
        {
            const WCHAR c = l->GetAt(i);
            // The object test decides first, so the character stored at an object's position never
            // shows. A tab or a line break inside a paragraph is below 128 and passes through
            // Narrow unchanged.
            s += l->GetChrObj(i) ? std::string("#") : txtest::Narrow(&c, 1);
        }
        out.push_back(s);
    }
    return out;
}

// The document lives only in this call; the strings returned are copies. Pass ok to learn the
// reader's answer, as it is otherwise dropped.
std::vector<std::string> ReadInto(emark kind, const std::u16string& text, int* ok = nullptr)
{
    esMiniDoc doc;
    const int done = ReadMarkupDoc(doc, kind, text);
    if (ok) *ok = done;
    return Paragraphs(doc);
}

using Paras = std::vector<std::string>;
} // namespace

TEST(MarkupReadDoc, SourceLinesAndParagraphsByKind)
{
    // A single line end joins two lines in LaTeX and Markdown without adding a blank, but parts
    // paragraphs in emark_AI. A double backslash stays inside its paragraph as '\n'. A formula of
    // plain characters shows as text, while a fraction is one object, '#'.
    struct Case
    {
        emark kind;
        const char16_t* in;
        Paras out;
    } cases[] = {
        {emark_latex, u"one\ntwo\nthree", {"onetwothree"}},
        {emark_latex, u"one\ntwo\n\nthree", {"onetwo", "three"}},
        {emark_AI, u"one\ntwo\n\nthree", {"one", "two", "three"}},
        {emark_markdown, u"one\ntwo\n\nthree", {"onetwo", "three"}},
        {emark_latex, u"a\\\\b", {"a\nb"}},
        {emark_latex, u"a \\[x\\] b", {"a x b"}},
        {emark_latex, u"a\n\\[x\\]\nb", {"a", "xb"}},
        {emark_latex, u"$\\frac{1}{2}$ half", {"# half"}},
    };
    for (const Case& c : cases)
    {
        int ok = 0;
        EXPECT_EQ(ReadInto(c.kind, c.in, &ok), c.out) << (int)c.kind;
        EXPECT_EQ(ok, 1);
    }
}

// A number is set after a tab. The starred form and \notag leave out both the tab and the number,
// and \tag puts its own text in the number's place.
TEST(MarkupReadDoc, EquationNumbersCountUpAndLabelsAreReferenced)
{
    EXPECT_EQ(ReadInto(emark_latex, u"\\begin{equation}x\\end{equation}\n\n\\begin{equation}y\\end{equation}"),
              (Paras{"x\t(1.1)", "y\t(1.2)"}));
    EXPECT_EQ(ReadInto(emark_latex, u"\\begin{equation*}x\\end{equation*}"), (Paras{"x"}));
    // The reference shows the number with its parentheses, just as it stands beside the equation.
    EXPECT_EQ(ReadInto(emark_latex, u"\\begin{equation}x\\label{a}\\end{equation}\n\nsee \\ref{a}"),
              (Paras{"x\t(1.1)", "see (1.1)"}));
    EXPECT_EQ(ReadInto(emark_latex, u"\\begin{equation}x\\tag{A}\\end{equation}"), (Paras{"x\t(A)"}));
    EXPECT_EQ(ReadInto(emark_latex, u"\\begin{equation}x\\notag\\end{equation}"), (Paras{"x"}));
    // An unknown label adds nothing, yet the blank before it stays.
    EXPECT_EQ(ReadInto(emark_latex, u"see \\ref{none}"), (Paras{"see "}));
}

TEST(MarkupReadDoc, PairedEmphasisStylesItsWordsAndLoneMarkersStay)
{
    // Markers pair only within one source line: in the third case the two lines join into one
    // paragraph, but the stars on either side of the line end stay as text and nothing is styled.
    // Escaped stars stay too.
    struct Case
    {
        const char16_t* in;
        const char* text;
        const char* italic; // 'i' where the character is italic, 'b' bold
    } cases[] = {
        {u"*one* and *two*", "one and two", "iii.....iii"},
        {u"**big** end", "big end", "bbb...."},
        {u"a *b\nc* d", "a *bc* d", "........"},
        {u"x \\*y\\*", "x *y*", "....."},
    };
    for (const Case& c : cases)
    {
        esMiniDoc doc;
        ASSERT_EQ(ReadMarkupDoc(doc, emark_markdown, c.in), 1);
        EXPECT_EQ(Paragraphs(doc), Paras{c.text});
        const esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst();
        std::string marks;
        for (int i = 0; i < l->length(); i++)
        {
            esFont* f = doc.GetStyleSheet()->GetFont(l->GetFontAt(i), 1.0f);
            // A missing font shows as '?' and so fails the comparison. Bold is asked first, so a
            // font that is both would show as 'b'.
            marks += !f ? '?' : f->IsBold() ? 'b' : f->IsItalic() ? 'i' : '.';
        }
        EXPECT_EQ(marks, c.italic) << c.text;
    }
}

// FitPictureSize changes both arguments in place. The limits seen here are 45000 wide and 75000
// high: 90000 by 50000 is halved to 45000 by 25000, and 10000 by 150000 to 5000 by 75000. Smaller
// pictures are not enlarged, and a zero width passes through unchanged.
TEST(MarkupReadDoc, PicturesShrinkToFitWithTheirProportions)
{
    struct Case
    {
        int cx, cy, fitX, fitY;
    } cases[] = {
        {90000, 50000, 45000, 25000}, {10000, 150000, 5000, 75000}, {4000, 3000, 4000, 3000},
        {45000, 75000, 45000, 75000}, {0, 100, 0, 100},
    };
    for (const Case& c : cases)
    {
        int cx = c.cx, cy = c.cy;
        txDocReader::FitPictureSize(cx, cy);
        EXPECT_EQ(cx, c.fitX) << c.cx << "x" << c.cy;
        EXPECT_EQ(cy, c.fitY) << c.cx << "x" << c.cy;
    }
}

TEST(MarkupReadDoc, PictureStandsInItsParagraphAndNotInAFormulaLine)
{
    esMiniDoc doc;
    doc.Initialize(50000, 2000, 0);
    txDocReader reader(emark_markdown);
    txCmdItem root(u"root", TXCMD_INFO());
    root.ResetCmdID(TXID_ROOT);
    root.AppendContent(u"see ");
    root.AppendImage(new Gdiplus::Bitmap(40, 30));
    ASSERT_EQ(reader.ReadDoc(&root, &doc), 1);
    EXPECT_EQ(Paragraphs(doc), Paras{"see #"});
}

TEST(MarkupReadDoc, DisplayFormulaOnItsOwnLineIsCentred)
{
    esMiniDoc doc;
    ASSERT_EQ(ReadMarkupDoc(doc, emark_latex, u"text\n\\[x\\]\n\nafter"), 1);
    ASSERT_EQ(Paragraphs(doc), (Paras{"text", "x", "after"}));
    std::vector<int> aligns;
    for (const esTextLine* l = doc.GetMainTable()->GetFirstCell()->GetFirst(); l; l = l->m_pNext)
    {
        // The cast is unchecked: it relies on the lines of this cell being esParaLine objects.
        const esParaStyle* s = static_cast<const esParaLine*>(l)->GetStyle(doc.GetStyleSheet());
        // A line without a style gives -1, which no expected value matches. Here 2 is the centred
        // line and 1 the ordinary text around it.
        aligns.push_back(s ? s->GetHorzAlign() : -1);
    }
    EXPECT_EQ(aligns, (std::vector<int>{1, 2, 1}));
}
