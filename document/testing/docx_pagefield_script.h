#pragma once
// The python-docx piece that the tests' scripts making .docx files start with:
// add_page_field(p) appends "Page " and a PAGE field showing 1 to paragraph p, as the runs
// fldChar begin, instrText " PAGE ", fldChar separate, the shown "1" and fldChar end.

namespace docxscript
{
inline constexpr const char* kPageField = R"(from docx.oxml import OxmlElement
from docx.oxml.ns import qn
def add_page_field(f):
    f.add_run('Page ')
    for kind, text in (('begin', None), (None, ' PAGE '), ('separate', None), (None, None), ('end', None)):
        r = f.add_run()
        if kind:
            e = OxmlElement('w:fldChar')
            e.set(qn('w:fldCharType'), kind)
            r._r.append(e)
        elif text:
            e = OxmlElement('w:instrText')
            e.text = text
            r._r.append(e)
        else:
            r.text = '1'
)";
} // namespace docxscript
