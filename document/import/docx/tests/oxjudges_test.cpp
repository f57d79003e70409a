// Files made at test time by python3-docx (headings, forty paragraphs, a 4 x 3 table with a
// horizontal and a vertical merge, a page break, a second section of two columns, first-page and
// even headers, a footer with a PAGE field) and by pandoc from Markdown with a pipe table: every
// body paragraph's text and every cell's text equal python3-docx's reading of the same file
// (merged cells once). Without those tools the suite is skipped.
#include <gtest/gtest.h>
#include "base/zencoder.h"
#include "base/zzip.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/import/docx/tests/ox_shell.h"
#include "document/testing/docx_gridtable_script.h"
#include "document/testing/docx_pagefield_script.h"
#include "testsupport/testsupport.h"
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
const char* const kPython = "/usr/bin/python3";

// The fragments must keep this order: the script text here calls add_page_field and uses s without
// defining either, so both have to be bound by the fragments joined in before that point. The
// column space is in twentieths of a point, so 720 is half an inch.
const std::string kMakeScript = std::string(docxscript::kPageField) + R"(import sys
import docx
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
d = docx.Document()
d.add_heading('The title', 0)
d.add_heading('First heading', 1)
for i in range(40):
    d.add_paragraph('Paragraph %d of the body' % i)
)" + docxscript::kGridTableThenSection +
                                R"(cols = OxmlElement('w:cols')
cols.set(qn('w:num'), '2')
cols.set(qn('w:space'), '720')
s._sectPr.append(cols)
for i in range(6):
    d.add_paragraph('Column text %d' % i)
d.settings.odd_and_even_pages_header_footer = True
s.different_first_page_header_footer = True
s.header.is_linked_to_previous = False
s.header.paragraphs[0].text = 'Odd header'
s.first_page_header.paragraphs[0].text = 'First header'
s.even_page_header.paragraphs[0].text = 'Even header'
add_page_field(s.footer.paragraphs[0])
d.save(sys.argv[1])
)";

// "P text" for each body paragraph, "C text" for each distinct cell of each table, "H"/"F" for
// the last section's header and footer paragraphs.
const char* const kReadScript = R"(import sys
import docx
d = docx.Document(sys.argv[1])
clean = lambda s: s.replace('\n', '').replace('\t', '')
for p in d.paragraphs:
    print('P\t' + clean(p.text))
for t in d.tables:
    # The elements are held, so that their proxies stay the same objects.
    seen = []
    for r in range(len(t.rows)):
        for c in range(len(t.columns)):
            cell = t.cell(r, c)
            if any(tc is cell._tc for tc in seen):
                continue
            seen.append(cell._tc)
            print('C\t' + '|'.join(clean(p.text) for p in cell.paragraphs))
s = d.sections[-1]
if not s.header.is_linked_to_previous:
    for p in s.header.paragraphs:
        print('H\t' + clean(p.text))
if not s.footer.is_linked_to_previous:
    for p in s.footer.paragraphs:
        print('F\t' + clean(p.text))
)";

using oxtest::Capture;
using oxtest::Shell;

// Turns a paragraph into the form the script prints, so that the two readings can be compared as
// plain strings. Units below 32 are dropped first, which matches the script's removal of line
// breaks and tabs, and only then is the rest encoded.
std::string Utf8(const esText* text)
{
    std::u16string wide;
    // Object placeholders and control codes are no text.
    for (int i = 0; i < text->length(); i++)
        if (text->GetAt(i) >= 32) wide += text->GetAt(i);
    std::string out;
    for (size_t i = 0; i < wide.size(); i++)
    {
        unsigned c = wide[i];
        // A high surrogate takes the next unit with it, and ++i keeps that unit from being encoded
        // again: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high surrogate that ends
        // the text has no partner and falls through to the three-byte branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        // The branches go by code point size, one to four bytes: U+00E9 becomes C3 A9, and U+20AC
        // becomes E2 82 AC.
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800)
            out += {(char)(0xC0 | c >> 6), (char)(0x80 | (c & 63))};
        else if (c < 0x10000)
            out += {(char)(0xE0 | c >> 12), (char)(0x80 | (c >> 6 & 63)), (char)(0x80 | (c & 63))};
        else
            out += {(char)(0xF0 | c >> 18), (char)(0x80 | (c >> 12 & 63)), (char)(0x80 | (c >> 6 & 63)),
                    (char)(0x80 | (c & 63))};
    }
    return out;
}

// Returns the first table anchor among the paragraph's character objects, or null when it has
// none. OurReading relies on that null to tell a text paragraph from one that carries a table.
esTableAnchor* AnchorOf(const esText* text)
{
    for (int i = 0; i < text->length(); i++)
        if (esChrObj* obj = text->GetChrObj(i); obj && obj->isKindOf(esTableAnchor::ID()))
            return static_cast<esTableAnchor*>(obj);
    return nullptr;
}

// Joins the cell's paragraphs with "|", as the script does: paragraphs "a" and "b" give "a|b", and
// a cell with no lines gives an empty string.
std::string CellText(const esCell* cell)
{
    std::string out;
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
        out += (line == cell->GetFirst() ? "" : "|") + Utf8(line);
    return out;
}

// A null box adds nothing, while an empty paragraph still adds its bare tag, as in the script's
// output.
void AddBox(std::vector<std::string>& out, const char* tag, const esLineBox* box)
{
    for (esTextLine* line = box ? box->GetFirst() : nullptr; line; line = line->m_pNext) out.push_back(tag + Utf8(line));
}

// Our reading in the form of the script's.
std::vector<std::string> OurReading(esDocument& doc)
{
    // The walk meets tables between paragraphs, but the script prints all paragraphs, then all
    // cells, then header and footer. Three lists filled in one pass and joined at the end give
    // that same order.
    std::vector<std::string> paragraphs, cells, hf;
    for (esDocPage* page = doc.get_ppl()->GetFirstPage(); page; page = page->GetNext())
    {
        if (!page->isKindOf(esTextPage::ID())) continue;
        // Body text is read from the last cell of the page's top table; a page without one
        // contributes no lines.
        esCell* main = static_cast<esTextPage*>(page)->GetTopTable()->GetLastCell();
        for (esTextLine* line = main ? main->GetFirst() : nullptr; line; line = line->m_pNext)
        {
            // A paragraph holding an anchor is reported only through its table's cells, since the
            // script's paragraph list leaves tables out.
            esTableAnchor* anchor = AnchorOf(line);
            if (!anchor)
            {
                paragraphs.push_back("P\t" + Utf8(line));
                continue;
            }
            for (esCell* cell = anchor->GetTable()->GetFirstCell(); cell; cell = cell->m_pNext)
                cells.push_back("C\t" + CellText(cell));
        }
        // Only the last page is asked, because the script reads only the last section. The script
        // prints the default header, not the first-page or even one, so table 0 has to hold "Odd
        // header" for the lists to agree.
        if (!page->GetNext())
        {
            if (esPageHeader* h = page->GetOwnHeader(); h && h->GetTable(0)) AddBox(hf, "H\t", h->GetTable(0)->GetFirstCell());
            if (esPageFooter* f = page->GetOwnFooter(); f && f->GetTable(0)) AddBox(hf, "F\t", f->GetTable(0)->GetFirstCell());
        }
    }
    paragraphs.insert(paragraphs.end(), cells.begin(), cells.end());
    paragraphs.insert(paragraphs.end(), hf.begin(), hf.end());
    return paragraphs;
}

// A final newline makes no extra entry, but blank lines inside the text are kept: "a\n\nb\n" gives
// three entries.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

class DocxJudges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both tools must run with exit status 0; otherwise the skip leaves SetUp here and the
        // test body does not run.
        if (Shell(std::string(kPython) + " -c 'import docx'") != 0 || Shell("pandoc --version") != 0)
            GTEST_SKIP() << "python3-docx and pandoc judge the import";
        oxInitNameTables();
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before Python opens it.
        std::ofstream(folder.Native("read.py")) << kReadScript;
    }
    // The import read, saved as a document and opened again reads the same.
    void JudgeSaved(esDocument& doc, const std::vector<std::string>& expected)
    {
        // The saved file is opened into a second document, so the comparison sees only what went
        // through the file. It is held against our own first reading, so a mismatch here points to
        // saving or opening rather than to the import.
        const std::u16string path = folder.Path("saved.qrd");
        ASSERT_EQ(0, doc.SaveDocument((const WCHAR*)path.c_str()));
        esDocument back(nullptr);
        ASSERT_EQ((UINT)ES_DOC_OK, back.OpenDocument((const WCHAR*)path.c_str()));
        EXPECT_EQ(expected, OurReading(back));
    }
    void Judge(const std::string& file, size_t atLeast)
    {
        SCOPED_TRACE(file);
        const std::vector<std::string> expected =
            Lines(Capture(std::string(kPython) + " " + folder.Native("read.py") + " " + file));
        // If the script failed and printed nothing, an empty import would compare equal to it; the
        // minimum count rules that out.
        ASSERT_GE(expected.size(), atLeast);
        zipArchive zip(zEncoder::Utf8ToUnicode(file.c_str()).c_str());
        ASSERT_EQ(1, zip.Open());
        esDocument doc(nullptr);
        ASSERT_EQ(1, esOxmlReader(doc).ReadDocument(&zip));
        const std::vector<std::string> ours = OurReading(doc);
        // The size check does not stop the test, so the loop still shows where the lists first
        // part. The loop ends with the shorter list: 60 lines against 59 compares 59 pairs.
        EXPECT_EQ(expected.size(), ours.size());
        for (size_t i = 0; i < expected.size() && i < ours.size(); i++) EXPECT_EQ(expected[i], ours[i]) << i;
        zip.Discard();
        JudgeSaved(doc, ours);
    }

    // Holds the scripts, the generated files and the saved document. Each test gets its own
    // fixture object, and so its own instance of this.
    testsupport::TempDir folder{"docxjudges"};
};

TEST_F(DocxJudges, APythonDocxFileReadsAsPythonDocxReadsIt)
{
    const std::string make = folder.Native("make.py");
    std::ofstream(make) << kMakeScript;
    const std::string file = folder.Native("made.docx");
    ASSERT_EQ(0, Shell(std::string(kPython) + " " + make + " " + file));
    // 43 body paragraphs and the section's, 10 cells, a header and a footer.
    Judge(file, 55);
}

TEST_F(DocxJudges, APandocFileWithAPipeTableReadsAsPythonDocxReadsIt)
{
    const std::string markdown = folder.Native("table.md");
    std::ofstream(markdown) << "# A heading\n\nSome *styled* text with `code`.\n\n"
                               "| Name | Value |\n|------|------:|\n| one  | 1     |\n| two  | 2     |\n\n"
                               "A closing paragraph.\n";
    const std::string file = folder.Native("pandoc.docx");
    ASSERT_EQ(0, Shell("pandoc -f markdown -t docx -o " + file + " " + markdown));
    // The Markdown holds three paragraphs and a table of three rows by two columns, so nine lines
    // of text, which clears the minimum of eight.
    Judge(file, 8);
}
} // namespace
