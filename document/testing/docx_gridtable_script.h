#pragma once
// The python-docx piece that the tests' scripts making a lesson .docx share, for document d: a
// 4 x 3 'Table Grid' table whose cells read r<row>c<column>, with (0, 0) merged across into
// (0, 1) and (1, 2) down into (3, 2); then the paragraph "Before the break" with a page break
// and "after it"; then a new section on a new page, s. The readers' tests know these texts.

namespace docxscript
{
inline constexpr const char* kGridTableThenSection = R"(from docx.enum.text import WD_BREAK
from docx.enum.section import WD_SECTION
t = d.add_table(rows=4, cols=3)
t.style = 'Table Grid'
for r in range(4):
    for c in range(3):
        t.cell(r, c).text = 'r%dc%d' % (r, c)
t.cell(0, 0).merge(t.cell(0, 1))
t.cell(1, 2).merge(t.cell(3, 2))
p = d.add_paragraph('Before the break')
p.add_run().add_break(WD_BREAK.PAGE)
p.add_run('after it')
s = d.add_section(WD_SECTION.NEW_PAGE)
)";
} // namespace docxscript
