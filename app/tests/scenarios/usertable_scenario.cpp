// A user puts a table into a new document: Ctrl+T answered with three columns and three rows,
// a letter typed into each of the first three cells, the first two cells merged with Ctrl+M,
// undone and merged again; the document saved, closed and opened again keeps the merged cell.
#include "app/tests/scenarios/scenario.h"

#include <string>

#include "app/dialogs/page/epdlgaddtable.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

using scenario::Scenario;

namespace
{
// The text of a cell's first paragraph.
std::u16string CellText(const esTable* table, int col, int row)
{
    esCell* cell = table ? table->GetCellByCR(col, row, 0) : nullptr;
    esTextLine* line = cell ? cell->GetFirst() : nullptr;
    return line ? linetest::Text(*line) : std::u16string(u"?");
}

// Every paragraph of a cell, one line each.
std::u16string CellLines(const esTable* table, int col, int row)
{
    esCell* cell = table->GetCellByCR(col, row, 0);
    std::u16string text;
    for (esTextLine* line = cell ? cell->GetFirst() : nullptr; line; line = line->m_pNext)
        text += (text.empty() ? u"" : u"\n") + linetest::Text(*line);
    return text;
}

// Rows (across) or columns of the picture with at least least dark pixels: the table's lines.
int DarkLines(const ui::Image& shot, bool across, int least)
{
    int lines = 0;
    const int outer = across ? shot.height() : shot.width();
    const int inner = across ? shot.width() : shot.height();
    for (int i = 0; i < outer; i++)
    {
        int dark = 0;
        for (int j = 0; j < inner; j++)
        {
            const DWORD p = across ? shot.Pixel(j, i) : shot.Pixel(i, j);
            if (((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90) dark++;
        }
        if (dark >= least) lines++;
    }
    return lines;
}

// The distinct cells of the grid.
int CellCount(const esTable* table)
{
    int n = 0;
    for (int r = 0; r < table->GetRowCount(); r++)
        for (int c = 0; c < table->GetColCount(); c++)
        {
            const esCell* cell = table->GetCellByCR(c, r, 0);
            if (cell->m_wCol0 == c && cell->m_wRow0 == r) n++;
        }
    return n;
}

// The first table standing in the document's text.
esTable* FirstTable(epDoc* doc)
{
    esTable* found = nullptr;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* para)
        {
            esObject* obj = para->length() > 0 ? para->GetChrObj(0) : nullptr;
            if (obj && obj->isKindOf(esTableAnchor::ID())) found = static_cast<esTableAnchor*>(obj)->GetTable();
            return found ? 1 : 0;
        },
        0);
    return found;
}
} // namespace

TEST_F(Scenario, UserTable)
{
    ASSERT_TRUE(Start());
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    session.OnModal(IDD_ADDTABLE,
                    [&](HWND)
                    {
                        session.Edit(IDC_ADDTABLE_COLUMNS).Type(u"3");
                        session.Edit(IDC_ADDTABLE_ROWS).Type(u"3");
                        session.Click(IDOK);
                    });
    Key('T', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esTextUI* tui = doc->GetDocument()->GetTextUI();
    ASSERT_NE(tui, nullptr);
    esTable* table = tui->GetActiveTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetColCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 3);
    Type(u"a");
    Key(VK_RIGHT);
    Type(u"b");
    Key(VK_RIGHT);
    Type(u"c");
    session.PumpUntilIdle();
    EXPECT_EQ(CellText(table, 0, 0), u"a");
    EXPECT_EQ(CellText(table, 1, 0), u"b");
    EXPECT_EQ(CellText(table, 2, 0), u"c");
    Shot("typed");

    // Back to the first cell, then Shift and the arrows over the first two.
    for (int i = 0; i < 5; i++) Key(VK_LEFT);
    for (int i = 0; i < 2; i++) Key(VK_RIGHT, ui::kShift);
    session.PumpUntilIdle();
    EXPECT_EQ(tui->GetSelState(), 2) << "cells selected";
    Key('M', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(table->GetCellByCR(0, 0, 0), table->GetCellByCR(1, 0, 0)) << "one cell over two columns";
    EXPECT_EQ(CellCount(table), 8);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(CellCount(table), 9) << "two cells again";
    for (int i = 0; i < 5; i++) Key(VK_LEFT);
    for (int i = 0; i < 2; i++) Key(VK_RIGHT, ui::kShift);
    Key('M', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(CellCount(table), 8);
    const std::u16string mergedText = CellLines(table, 0, 0);
    EXPECT_NE(mergedText.find(u'a'), std::u16string::npos);
    EXPECT_NE(mergedText.find(u'b'), std::u16string::npos);
    const ui::Image shot = Shot("merged");
    ASSERT_TRUE(shot.valid());
    // The table's outer lines: long dark rows at its top and bottom, dark columns at its sides.
    EXPECT_GE(DarkLines(shot, true, shot.width() / 3), 2);
    EXPECT_GE(DarkLines(shot, false, shot.height() / 8), 2);

    const std::string path = UserFile("table.qrd");
    ASSERT_TRUE(SaveAs(path));
    CloseActiveDocument();
    session.PumpUntilIdle();
    epDoc* again = Open(path);
    ASSERT_NE(again, nullptr);
    esTable* back = FirstTable(again);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CellCount(back), 8);
    EXPECT_EQ(back->GetCellByCR(0, 0, 0), back->GetCellByCR(1, 0, 0));
    EXPECT_EQ(CellLines(back, 0, 0), mergedText);
    EXPECT_NE(CellText(back, 2, 0), u"?");
    EXPECT_EQ(CellText(back, 2, 0), u"c");
    EXPECT_FALSE(again->IsModified());
    // The reopened table keeps its cells' frames: its lines are drawn again.
    const ui::Image reopened = Shot("reopened");
    ASSERT_TRUE(reopened.valid());
    EXPECT_GE(DarkLines(reopened, true, reopened.width() / 3), 2);
    EXPECT_GE(DarkLines(reopened, false, reopened.height() / 8), 2);
}
