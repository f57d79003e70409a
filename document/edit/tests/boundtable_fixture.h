#pragma once
// The editing tests' bodies: an empty body table, and a body table of these paragraphs (font 0)
// in a writing document with the controller bound to it while this lives.
#include <initializer_list>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/tables/estable.h"
#include "document/testing/esobject_fixture.h"

namespace edittest
{
// A body table of one empty cell, in the mode a new table takes.
class EmptyBody : public esTopTable
{
public:
    EmptyBody()
    {
        m_wType = ES_TYPE_TOP_TABLE;
        SetGrid(1, 1);
        GetFirstCell()->RemoveAllItems();
    }
};

struct BoundTable
{
    explicit BoundTable(std::initializer_list<std::u16string> texts) : body(ES_TYPE_TOP_TABLE, texts), ui(doc.GetStyleSheet())
    {
        doc.GetStyleSheet()->CheckMakeFont0();
        body.SetParent(doc.get_ppl());
        ui.SetTextUI(&body);
    }
    ~BoundTable() { ui.SetTextUI(nullptr); }
    Z_NO_COPY(BoundTable);
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    // The body's cell as it stores itself.
    std::vector<BYTE> Stored() { return estest::StoreBytes(*body.GetFirstCell(), doc.GetStyleSheet()); }

    WritingDoc doc;
    TextTable body;
    esTextUI ui;
};
} // namespace edittest
