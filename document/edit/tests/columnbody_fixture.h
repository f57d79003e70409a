#pragma once
// A body table of one paragraph "abc" laid out in a column of the given width, on a page whose
// text area is pageHeight high; the controller bound to it while this lives, the caret after "a".
#include <memory>
#include <vector>
#include "base/znocopy.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/testing/layout_linecolumn.h"
#include "document/testing/esstore_fixture.h"
#include "document/text/epos.h"

namespace edittest
{
struct ColumnBody
{
    explicit ColumnBody(int width, int pageHeight = 400000)
        : table(ES_TYPE_TOP_TABLE, {u"abc"}), ui(doc.GetStyleSheet()), column(width)
    {
        table.SetParent(doc.get_ppl());
        table.SetPageHeight(pageHeight);
        doc.GetStyleSheet()->CheckMakeFont0();
        column.Layout(*para(), doc.GetStyleSheet());
        para()->EraseModifyFlags(1);
        // The rows' column gives the paragraph its usable width.
        const RECT rc{0, 0, width, pageHeight};
        body = std::make_unique<esColumn>(nullptr, &rc, 0);
        body->AppendRow(para()->GetFirstRow(), 0);
        ui.SetTextUI(&table);
        ui.CancelSel(ePos(para(), 1, ES_TRIM_NORMAL));
    }
    ~ColumnBody()
    {
        ui.SetTextUI(nullptr);
        for (esBaseParaRow* r = para()->GetFirstRow(); r; r = r->m_pNextRow) r->m_pColumn = nullptr;
    }
    Z_NO_COPY(ColumnBody);
    esPara* para() const { return table.Para(0); }
    // The paragraph's stored bytes.
    std::vector<BYTE> Bytes() { return estest::StoreBytes(*para(), doc.GetStyleSheet()); }

    WritingDoc doc;
    TextTable table;
    esTextUI ui;
    layouttest::LineColumn column;
    std::unique_ptr<esColumn> body;
};
} // namespace edittest
