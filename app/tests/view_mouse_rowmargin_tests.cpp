// A press in the margin beside a table's rows in the text selects the row it stands beside, as
// the margin's arrow cursor promises; before, the press only put the caret there.
#include "app/tests/tableview.h"

#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"

namespace
{
class RowMargin : public textview::TableView
{
protected:
    // The client point in the row margin beside row r of the table: the first point left of
    // the row's first cell that the text's hit test calls the row margin.
    POINT Beside(esDataTable* table, int r)
    {
        const std::array<POINT, 4> pts = CaretInCell(table, 0, r);
        const POINT start{pts[0].x, (pts[0].y + pts[3].y) / 2};
        const int page = agent->GetActiveGPage(), zoom = agent->GetZoom();
        for (int dx = 50; dx < 8000; dx += 50)
        {
            tag_TABLELINE line{};
            if (ui->HitTest(zPoint(start.x - dx, start.y), &line, page, zoom, 0) != ES_HIT_ROW_MARGIN) continue;
            // Half a step further in, clear of the band's edge.
            POINT client{start.x - dx - 25, start.y};
            agent->DocPointsToClient(&client, 1, -1);
            return client;
        }
        ADD_FAILURE() << "no row margin beside row " << r;
        return POINT{0, 0};
    }
};

TEST_F(RowMargin, APressBesideATablesRowSelectsThatRow)
{
    ASSERT_NE(view, nullptr);
    esDataTable* table = PutTable(u"ab");
    ASSERT_NE(table, nullptr);
    const POINT at = Beside(table, 1);
    ASSERT_EQ(ui->GetSelState(), 0);
    session.Advance(2000);
    Clicks(at, 1);
    EXPECT_NE(ui->GetSelState(), 0) << "the press put a caret only";
    const esSelItem* item = ui->GetSelector()->first();
    ASSERT_NE(item, nullptr);
    // Both ends in the table's row 1.
    for (const ePos& end : {item->GetSite1(), item->GetSite2()})
    {
        esObject* owner = end.Owner();
        esObject* cell = owner ? owner->GetParent() : nullptr;
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->isKindOf(esCell::ID()));
        EXPECT_EQ(static_cast<esCell*>(cell)->m_wRow0, 1);
    }
    session.Advance(1000);
}
} // namespace
