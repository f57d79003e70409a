#pragma once
// A writing page whose first paragraph, "text", starts with the anchor of a data table: a 3 x 2
// grid (or the table of a picture), column c firstWidth + 1000 c wide, each cell one paragraph
// "x"; what one undo step of a change writes, the stored bytes and the column widths.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/tables/tests/table_pictures.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"

namespace tabletest
{
// Declared first: the anchor names the table.
struct DataTablePage
{
    esDataTable table;
    esDocument doc{nullptr};
    esTopTable* top = nullptr;
    esPara* para = nullptr;

    // startX, when not negative, is the table's x offset word before the page holds it.
    explicit DataTablePage(int firstWidth, const char* picture = nullptr, int startX = -1)
    {
        if (picture)
            tablepic::Build(table, picture);
        else
            table.SetGrid(3, 2);
        for (int c = 0; c < table.GetColCount(); c++) table.SetColWidth(c, firstWidth + 1000 * c);
        table.ResetColPos(0);
        if (startX >= 0) table.m_nX = startX;
        for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        {
            cell->RemoveAllItems();
            auto* p = new esPara();
            linetest::Fill(*p, u"x", 0);
            cell->Append(p);
        }
        auto* page = dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        top = page->GetTopTable();
        para = static_cast<esPara*>(top->GetFirstCell()->GetFirst());
        linetest::Fill(*para, u"text", 0);
        auto* anchor = new esTableAnchor();
        anchor->SetTable(&table);
        para->AddChrObj(anchor, 0, nullptr);
    }
    std::vector<BYTE> Stored() { return estest::StoreBytes(table); }
    // fn inside one undo step; the records it wrote.
    int Step(const std::function<void()>& fn)
    {
        esUndo* undo = doc.OnBeginModify(4);
        EXPECT_NE(undo, nullptr);
        const int point = undo ? undo->GetPoint() : 0;
        fn();
        const int records = undo ? undo->GetPoint() - point : 0;
        doc.OnEndModify(0, 0);
        return records;
    }
    std::vector<int> Widths() const { return tablepic::Widths(table); }
};
} // namespace tabletest
