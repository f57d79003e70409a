// The cell colour from the main frame's toolbar value: the caret's cell takes it as one undo
// step, a value of 0x1000000 or more as no colour (top byte 0xFF).
#include "app/tests/docfixture.h"

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epview.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/testing/esobject_fixture.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
class TableColour : public doctest::DocFixture
{
protected:
    // A new editor with a table of the size at the caret, the caret in its first cell.
    bool Open(int columns = 2, int rows = 2)
    {
        view = NewFocusedEditor();
        if (!view) return false;
        xCommandParameters::m_nCmdID = epcmd::kInsertTable;
        xCommandParameters::m_dwParam = xCommandParameters::PackCounts(columns, rows);
        view->SendMessage(WM_COMMAND, epcmd::kInsertTable, 0);
        session.PumpUntilIdle();
        ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
        table = ui ? dynamic_cast<esDataTable*>(ui->GetActiveTable()) : nullptr;
        document = static_cast<epDoc*>(view->GetDocument())->m_pDocument;
        return table != nullptr;
    }
    DWORD FirstCellColour()
    {
        esCell* cell = table->GetCellByCR(0, 0, FALSE);
        const esCellStyle* style = document->GetStyleSheet()->m_cellSheet.GetObj(cell->m_wStyle);
        return style ? style->GetBkColor() : 0xDEADBEEF;
    }
    void Command(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }

    epDocView* view = nullptr;
    epDocument* document = nullptr;
    esTextUI* ui = nullptr;
    esDataTable* table = nullptr;
};
} // namespace

TEST_F(TableColour, TheCaretsCellTakesTheToolbarColourAsOneUndoStep)
{
    ASSERT_TRUE(Open());
    struct Case
    {
        DWORD value, stored;
    };
    const Case cases[] = {
        {0x00123456, 0x00123456},
        {0xFF336699, 0xFF336699},
        {0x01000000, 0xFF000000},
        {0x02ABCDEF, 0xFFABCDEF},
    };
    esUndo* history = document->get_ppl()->GetUndoObj();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const DWORD old = FirstCellColour();
        const std::vector<BYTE> before = estest::StoreBytes(*table, document->GetStyleSheet());
        const int steps = history->GetCount();
        frame->GetValueManager()->SetValue(10, c.value);
        Command(epcmd::kCellFill);
        EXPECT_EQ(FirstCellColour(), c.stored);
        ASSERT_EQ(history->GetCount(), steps + 1);
        EXPECT_EQ(history->GetCurActiveRec()->GetCommand(), 560);
        const std::vector<BYTE> after = estest::StoreBytes(*table, document->GetStyleSheet());
        Command(EP_ID_EDIT_UNDO_STEP);
        EXPECT_EQ(FirstCellColour(), old);
        EXPECT_EQ(estest::StoreBytes(*table, document->GetStyleSheet()), before);
        Command(EP_ID_EDIT_REDO_STEP);
        EXPECT_EQ(FirstCellColour(), c.stored);
        EXPECT_EQ(estest::StoreBytes(*table, document->GetStyleSheet()), after);
    }
}

// The page shows what the commands did: row 1's first two cells merged, the first cell in the
// toolbar's green (the same word read either way round), kept as a picture.
TEST_F(TableColour, TheMergedAndColouredCellsShowOnThePage)
{
    ASSERT_TRUE(Open(3, 3));
    ui::Image plain = session.Snapshot(view->GetSafeHwnd());
    ASSERT_TRUE(plain.valid());
    const DWORD green = 0xFF00FF00;
    EXPECT_EQ(plain.Count(green), 0);

    frame->GetValueManager()->SetValue(10, green);
    Command(epcmd::kCellFill);
    ASSERT_EQ(ui->GetSelector()->SelectTableColumns(table->GetCellByCR(0, 1, FALSE), table->GetCellByCR(1, 1, FALSE)), 1);
    ui->UpdateSelInfo(1, 1);
    Command(epcmd::kMergeCells);
    ASSERT_EQ(table->GetCellByCR(0, 1, FALSE), table->GetCellByCR(1, 1, FALSE));
    view->Invalidate();
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(view->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    image.SavePng(testsupport::OutputDir() + "/table-commands.png");
    EXPECT_GT(image.Count(green), 400) << "the first cell is filled";
}
