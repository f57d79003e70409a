#pragma once
// A body table of these paragraphs (font 0) in a writing document, the controller bound to it
// while this lives: the base of the editing tests' bodies.
#include <initializer_list>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace edittest
{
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
