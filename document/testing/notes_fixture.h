#pragma once
// Body texts with note references, for the tests of laid-out notes.
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/tables/esnotebox.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

namespace notetest
{
// Writes body into the first paragraph of the page's body text, making the grid and the
// paragraph where missing. A '*' is a note reference whose note says "note <n>", n counting on
// from the notes already made; each new note is added to notes.
inline void WriteBody(esTextPage* page, const std::u16string& body, std::vector<esTmplNote*>& notes)
{
    esTopTable* table = page->GetTopTable();
    if (!table->GetFirstCell()) table->SetGrid(1, 1);
    esCell* cell = table->GetFirstCell();
    if (!cell->GetFirst()) cell->Append(new esPara());
    auto* para = static_cast<esPara*>(cell->GetFirst());
    for (char16_t c : body)
    {
        if (c != u'*')
        {
            linetest::Fill(*para, std::u16string(1, c), 0);
            continue;
        }
        auto* note = new esTmplNote();
        para->AddChrObj(note, para->length(), nullptr);
        linetest::Build(*note->GetNoteBox(), {u"note " + std::u16string(1, (char16_t)(u'1' + notes.size()))}, true);
        notes.push_back(note);
    }
}
} // namespace notetest
