// The Insert tab's mini table sent to the document view: the picker's grid goes in at the caret
// as one undo step (651) that Ctrl+Z takes back to the stored bytes; sent without the picker's
// parameter, the command makes nothing.
#include "app/tests/textview.h"

#include <vector>

#include "app/shell/epcommandids.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapebase.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
class MiniTableView : public textview::TextView
{
protected:
    // Serializes one paragraph with the document's style sheet, so that two states can be compared
    // byte for byte.
    std::vector<BYTE> Bytes(esPara* para)
    {
        zMemory m;
        {
            // The inner scope ends the archive before the memory is read, so anything its
            // destructor still writes is in the copy.
            zArchive out(&m, 0);
            para->Serialize(out, doc->GetStyleSheet(), 0);
        }
        return std::vector<BYTE>(m.GetData(), m.GetData() + m.GetLength());
    }
    // Always sends the mini table command; `waiting` only names the command that the parameter
    // left in the static fields is meant for.
    void Send(UINT waiting, DWORD param)
    {
        xCommandParameters::m_nCmdID = waiting;
        xCommandParameters::m_dwParam = param;
        view->SendMessage(WM_COMMAND, epcmd::kMiniTable, 0);
        session.PumpUntilIdle();
    }
    // The two fields are static and outlive the test, so a parameter left untaken would otherwise
    // reach the next one.
    ~MiniTableView() override
    {
        xCommandParameters::m_nCmdID = 0;
        xCommandParameters::m_dwParam = 0;
    }
};
} // namespace

TEST_F(MiniTableView, ThePickersGridGoesInAtTheCaretAsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    ui->CancelSel(ePos(paras[2], 5, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = Bytes(paras[2]);
    esUndo* history = doc->get_ppl()->GetUndoObj();
    // The count is compared relative to this, so steps already in the history do not matter.
    const int steps = history->GetCount();
    // Three columns by two rows, as the table's counts confirm below.
    Send(epcmd::kMiniTable, xCommandParameters::PackCounts(3, 2));
    EXPECT_EQ(xCommandParameters::m_nCmdID, 0u) << "the parameter was taken";
    ASSERT_EQ(history->GetCount(), steps + 1);
    EXPECT_EQ(history->GetCurActiveRec()->GetCommand(), 651);
    // The caret stood at 5, so the new object takes that character's place.
    esObject* obj = paras[2]->GetChrObj(5);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esEmbedder::ID()));
    // The casts from here to the table are unchecked, so each kind is asserted first.
    esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    esShapeBase* shape = canvas->GetFirstChild();
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->GetSeg(), nullptr);
    ASSERT_TRUE(shape->GetSeg()->isOf(esSegTable::ID()));
    esFrameTable* table = static_cast<esSegTable*>(shape->GetSeg())->GetTable();
    EXPECT_EQ(table->GetColCount(), 3);
    EXPECT_EQ(table->GetRowCount(), 2);
    int cells = 0;
    // A full 3 by 2 grid links 3 * 2 = 6 cells.
    for (esCell* c = table->GetFirstCell(); c; c = c->m_pNext) ++cells;
    EXPECT_EQ(cells, 6);

    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Bytes(paras[2]), before);
}

TEST_F(MiniTableView, WithoutThePickersParameterNothingIsMade)
{
    ASSERT_NE(view, nullptr);
    ui->CancelSel(ePos(paras[2], 5, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = Bytes(paras[2]);
    const int steps = doc->get_ppl()->GetUndoObj()->GetCount();
    // The counts are there, but id 0 assigns them to no command.
    Send(0, xCommandParameters::PackCounts(3, 2));
    Send(epcmd::kInsertTable, xCommandParameters::PackCounts(3, 2));
    EXPECT_EQ(xCommandParameters::m_nCmdID, epcmd::kInsertTable) << "another command's parameter stays";
    EXPECT_EQ(doc->get_ppl()->GetUndoObj()->GetCount(), steps);
    // Equal bytes also rule out a change made without an undo step.
    EXPECT_EQ(Bytes(paras[2]), before);
}
