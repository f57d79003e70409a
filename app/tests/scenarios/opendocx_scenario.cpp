// A teacher opens a .docx made by python3-docx through Ctrl+O and the file dialog: the first
// page shows the title and the paragraph lines, then the table's grid lines and text inside each
// of its cells; Page Down reaches the section of two columns, whose page shows its header text in
// the top margin, text in both halves and its footer in the bottom margin (the file gives the
// headers and footers to that last section only). Then a .docx made by pandoc from Markdown shows
// its pipe table's cells.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "app/view/epview.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/docx_gridtable_script.h"
#include "document/testing/docx_pagefield_script.h"

using scenario::Scenario;

namespace
{
// A first section of a title, ten paragraphs and a 4 x 3 grid table with a horizontal and a
// vertical merge, then a page break; a second section of two columns long enough to fill the
// first one and end on the same page; headers (first, odd and even) and footers with a PAGE field,
// all of the last section.
const std::string kMakeLesson = std::string(docxscript::kPageField) + R"(import sys
import docx
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
d = docx.Document()
d.add_heading('The lesson title', 0)
for i in range(10):
    d.add_paragraph('Paragraph %d of the lesson body' % i)
)" + docxscript::kGridTableThenSection +
                                R"(# The template's section already holds a w:cols: it takes the count.
cols = s._sectPr.find(qn('w:cols'))
if cols is None:
    cols = OxmlElement('w:cols')
    s._sectPr.append(cols)
cols.set(qn('w:num'), '2')
cols.set(qn('w:space'), '720')
for i in range(30):
    d.add_paragraph('Column text %d' % i)
d.settings.odd_and_even_pages_header_footer = True
s.different_first_page_header_footer = True
# Unlinked first, or python3-docx writes them into the section before.
for part in (s.header, s.first_page_header, s.even_page_header, s.footer, s.first_page_footer, s.even_page_footer):
    part.is_linked_to_previous = False
s.header.paragraphs[0].text = 'Odd header of the lesson'
s.first_page_header.paragraphs[0].text = 'First header of the lesson'
s.even_page_header.paragraphs[0].text = 'Even header of the lesson'
for footer in (s.footer, s.first_page_footer, s.even_page_footer):
    add_page_field(footer.paragraphs[0])
d.save(sys.argv[1])
)";

std::u16string PlainText(esPara* p)
{
    std::u16string t;
    for (int i = 0; i < p->length(); i++)
        if (p->GetAt(i) >= 0x20) t += p->GetAt(i);
    return t;
}

esTableAnchor* FirstTable(const std::vector<esPara*>& paragraphs)
{
    for (esPara* p : paragraphs)
        for (int i = 0; i < p->length(); i++)
            if (esChrObj* obj = p->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
                return static_cast<esTableAnchor*>(obj);
    return nullptr;
}

esPara* ParagraphWith(const std::vector<esPara*>& paragraphs, const std::u16string& text)
{
    for (esPara* p : paragraphs)
        if (PlainText(p) == text) return p;
    return nullptr;
}

// r inside the view's client area (a paper may reach past it, over the rulers and bars).
RECT Clipped(const RECT& r, const RECT& client)
{
    return RECT{std::max(r.left, client.left), std::max(r.top, client.top), std::min(r.right, client.right),
                std::min(r.bottom, client.bottom)};
}

// Pixels clearly darker than the paper inside the area: headers and footers show dimmed while
// the body is edited, lighter than the dark pixels of text.
int Marks(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD argb) { return scenario::DarkerThan(argb, 200); });
}

RECT Moved(RECT r, const RECT& by)
{
    return RECT{r.left + by.left, r.top + by.top, r.right + by.left, r.bottom + by.top};
}
} // namespace

TEST_F(Scenario, OpenDocx)
{
    ASSERT_TRUE(Start());
    const std::string lesson = UserFile("lesson.docx");
    ASSERT_EQ(RunPython(kMakeLesson, "make-lesson.py", {lesson}), 0)
        << "python3-docx (scripts/install-deps) made no .docx";

    epDoc* doc = OpenWithoutAMessage(lesson);
    ASSERT_NE(doc, nullptr) << "the .docx did not open";
    const std::vector<esPara*> paragraphs = Paragraphs(doc);
    ASSERT_GE(paragraphs.size(), 12u);
    EXPECT_EQ(PlainText(paragraphs[0]), u"The lesson title");
    esPara* body = ParagraphWith(paragraphs, u"Paragraph 3 of the lesson body");
    ASSERT_NE(body, nullptr) << "the body paragraphs did not arrive";
    esTableAnchor* anchor = FirstTable(paragraphs);
    ASSERT_TRUE(anchor && anchor->GetTable()) << "the .docx's table did not arrive";
    esDataTable* table = anchor->GetTable();

    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    HWND viewWnd = ActiveView();
    ShowFullSizeFromTop(viewWnd);
    const RECT client = ViewOnFrame();

    // The first page: the title and a body line; the headers and footers belong to the last
    // section, as Word shows them, so this section's top margin stays empty.
    const ui::Image first = Shot("first-page");
    const tag_EPPAPER* paper0 = agent->GetVolume()->GetPaperPage(0);
    ASSERT_NE(paper0, nullptr);
    const RECT page0 = Moved(agent->DocRectToClient(paper0->rcPaper, 0), client);
    const RECT title = FirstLineOnFrame(doc);
    ASSERT_LT(title.left, title.right) << "the title is not laid out on the view";
    EXPECT_GT(InkIn(first, title).dark, 20) << "no text pixels in the title's line";
    // Right of the corner mark at the text's left edge, up to the paper's middle.
    const RECT topMargin{title.left + 6, std::max(page0.top, client.top) + 2, (page0.left + page0.right) / 2, title.top - 2};
    ASSERT_LT(topMargin.top, topMargin.bottom) << "no margin above the title";
    EXPECT_EQ(Marks(first, Clipped(topMargin, client)), 0) << "a header on a section that has none";
    const RECT bodyLine = LineOnFrame(body);
    ASSERT_LT(bodyLine.left, bodyLine.right) << "the body paragraph is not on the first screen";
    EXPECT_GT(InkIn(first, bodyLine).dark, 10) << "no text pixels in a body paragraph's line";

    // The scroll bar's arrow down until the whole table shows: text inside every cell, and the
    // grid's vertical lines left of the last cell's text.
    auto* lastText = dynamic_cast<esPara*>(table->GetLastCell()->GetFirst());
    auto* firstText = dynamic_cast<esPara*>(table->GetFirstCell()->GetFirst());
    ASSERT_TRUE(lastText && firstText);
    for (int i = 0; i < 300 && LineOnFrame(lastText).bottom == 0; i++)
    {
        ::SendMessageW(viewWnd, WM_VSCROLL, SB_LINEDOWN, 0);
        session.PumpUntilIdle();
    }
    for (int i = 0; i < 5; i++)
        ::SendMessageW(viewWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    session.PumpUntilIdle();
    const ui::Image tableShot = Shot("table");
    int cells = 0;
    for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext, cells++)
    {
        auto* text = dynamic_cast<esPara*>(cell->GetFirst());
        ASSERT_NE(text, nullptr);
        const RECT line = LineOnFrame(text);
        ASSERT_LT(line.left, line.right) << "cell " << cells << " is not on the screen";
        EXPECT_GT(InkIn(tableShot, line).dark, 3) << "no text pixels inside cell " << cells;
    }
    // Twelve cells less one of the row merge and two of the column merge.
    EXPECT_EQ(cells, 9);
    const RECT lastLine = LineOnFrame(lastText);
    const RECT firstLine = LineOnFrame(firstText);
    const int y = (lastLine.top + lastLine.bottom) / 2;
    int gridLines = 0;
    bool inLine = false;
    for (int x = std::max<int>(firstLine.left - 40, 0); x < lastLine.left; x++)
    {
        const bool dark = InkIn(tableShot, RECT{x, y, x + 1, y + 1}).dark > 0;
        if (dark && !inLine) gridLines++;
        inLine = dark;
    }
    EXPECT_GE(gridLines, 2) << "no grid lines left of the table's last cell";

    // Page Down to the two-column section's paper: its first-page header in the top margin, text
    // in both halves below it, then its footer in the bottom margin.
    const int last = agent->GetVolume()->GetPaperCount() - 1;
    ASSERT_GE(last, 1) << "the section break made no page";
    const tag_EPPAPER* columns = agent->GetVolume()->GetPaperPage(last);
    ASSERT_NE(columns, nullptr);
    auto paper = [&]() { return Moved(agent->DocRectToClient(columns->rcPaper, last), client); };
    // About an inch at this zoom (a paper is 11 inches or a little more).
    const int inch = (paper().bottom - paper().top) / 11;
    for (int i = 0; i < 30 && paper().top + 3 * inch > client.bottom; i++)
    {
        session.Key(VK_NEXT);
        session.PumpUntilIdle();
    }
    for (int i = 0; i < 400 && paper().top + 2 < client.top; i++)
    {
        ::SendMessageW(viewWnd, WM_VSCROLL, SB_LINEUP, 0);
        session.PumpUntilIdle();
    }
    RECT shown = paper();
    ASSERT_TRUE(shown.top + 2 >= client.top && shown.top + 3 * inch <= client.bottom)
        << "Page Down never showed the two-column section's head";
    const ui::Image columnShot = Shot("two-columns");
    const int width = shown.right - shown.left;
    // Headers and footers start at the text's left edge (an inch and a quarter in); the band
    // starts right of the corner mark there.
    const int from = shown.left + inch * 3 / 2, middle = (shown.left + shown.right) / 2;
    const RECT header{from, shown.top + inch / 4, middle, shown.top + inch * 19 / 20};
    EXPECT_GT(Marks(columnShot, Clipped(header, client)), 10) << "no header text in the section's top margin";
    const int top = shown.top + inch * 11 / 10, bottom = shown.top + 3 * inch;
    const RECT left{shown.left + width / 8, top, shown.left + width / 2 - width / 40, bottom};
    const RECT right{shown.left + width / 2 + width / 40, top, shown.right - width / 8, bottom};
    EXPECT_GT(InkIn(columnShot, Clipped(left, client)).dark, 50) << "no text in the left column";
    EXPECT_GT(InkIn(columnShot, Clipped(right, client)).dark, 50) << "no text in the right column";
    for (int i = 0; i < 30 && paper().bottom > client.bottom; i++)
    {
        session.Key(VK_NEXT);
        session.PumpUntilIdle();
    }
    shown = paper();
    ASSERT_TRUE(shown.bottom <= client.bottom && shown.bottom - inch >= client.top)
        << "Page Down never showed the section's foot";
    const ui::Image footShot = Shot("footer");
    const RECT footer{from, shown.bottom - inch * 19 / 20, middle, shown.bottom - inch / 4};
    EXPECT_GT(Marks(footShot, Clipped(footer, client)), 5) << "no footer text in the section's bottom margin";

    // A .docx made by pandoc from Markdown with a pipe table: its cells show their text.
    const std::string markdown = UserFile("table.md");
    std::ofstream(markdown) << "A lesson table\n\n| Name | Value |\n|------|-------|\n| alpha | one |\n| beta | two |\n";
    const std::string made = UserFile("table.docx");
    ASSERT_EQ(std::system(("pandoc -f markdown -t docx -o '" + made + "' '" + markdown + "' >/dev/null 2>&1").c_str()), 0)
        << "pandoc made no .docx";
    epDoc* tableDoc = Open(made);
    ASSERT_NE(tableDoc, nullptr) << "the pandoc .docx did not open";
    const std::vector<esPara*> tableParagraphs = Paragraphs(tableDoc);
    esTableAnchor* pandocAnchor = FirstTable(tableParagraphs);
    ASSERT_TRUE(pandocAnchor && pandocAnchor->GetTable()) << "the pandoc .docx's table did not arrive";
    esDataTable* pandocTable = pandocAnchor->GetTable();
    EXPECT_EQ(pandocTable->GetColCount(), 2);
    EXPECT_EQ(pandocTable->GetRowCount(), 3);
    ShowFullSizeFromTop(ActiveView());
    const ui::Image pandocShot = Shot("pandoc-table");
    std::vector<std::u16string> texts;
    for (esCell* cell = pandocTable->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        auto* text = dynamic_cast<esPara*>(cell->GetFirst());
        ASSERT_NE(text, nullptr);
        texts.push_back(PlainText(text));
        const RECT line = LineOnFrame(text);
        ASSERT_LT(line.left, line.right) << "a pandoc table cell is not laid out";
        EXPECT_GT(InkIn(pandocShot, line).dark, 3) << "no text pixels inside a pandoc table cell";
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Name", u"Value", u"alpha", u"one", u"beta", u"two"}));

    EXPECT_EQ(Finish(), 0);
}
