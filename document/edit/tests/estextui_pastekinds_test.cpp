// The program's clip bodies pasted at the controller's caret: table data into a partial cell, a
// full-width cell or body text, text lines over a block of cells, an empty drawing, and what a
// formula line refuses. Each paste is one undo step back to the stored bytes.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/para/espara.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"

using linetest::Text;

namespace
{
// A body of "ab" and, in a paragraph of its own, a data table of the code; the controller bound.
struct PasteBody : edittest::BodyWithDataTable
{
    explicit PasteBody(DWORD tableCode) : BodyWithDataTable(tableCode) {}
    esStyleSheet* sheet() { return doc.GetStyleSheet(); }
    esPara* CellPara(int col, int row) const
    {
        // Gives null when the body has no table or the cell is missing, so each test asserts the
        // table before it goes through the result. The cast relies on the first line of a cell
        // being an esPara.
        esCell* cell = table ? table->GetCellByCR(col, row, 0) : nullptr;
        return cell ? static_cast<esPara*>(cell->GetFirst()) : nullptr;
    }
    // The bytes cover the whole first cell of the body, so equal vectors before a paste and after
    // its undo mean that nothing stored there differs.
    std::vector<BYTE> Stored() { return estest::StoreBytes(*body.GetFirstCell(), doc.GetStyleSheet()); }
    // Pastes the body of the clip (its kind byte, version and styles read first) in one step.
    UINT Paste(zMemory& clip)
    {
        zArchive in(&clip, 1);
        // A fatal assertion cannot stand in a function that returns a value, hence EXPECT. The
        // step is closed before the result goes back, so the caller can take the paste back with a
        // single OnUnset(1).
        EXPECT_NE(doc.OnBeginModify(415), nullptr);
        const UINT result = edittest::PasteClip(ui, sheet(), in, 0);
        doc.OnEndModify(0, 0);
        return result;
    }
};

// A table clip: kind 21, the version, the styles, then the table's own data.
void TableClip(esTable* source, esStyleSheet* sheet, zMemory& m)
{
    zArchive ar(&m, 0);
    ASSERT_TRUE(sheet->BeginSerilize(1, esStyleSheet::kCurrentVersion));
    zMemory data(256);
    {
        // The table's data is produced ahead of the styles but stands behind them in the clip, so
        // it waits in a buffer of its own.
        zArchive inner(&data, 0);
        source->GetSelData(nullptr, sheet, inner);
        inner.Close();
    }
    ar.WriteByte(21);
    ar.WriteDWord(sheet->version());
    sheet->Serialize(ar, 0x10FFFF);
    // No length goes in front of these bytes: the table's data runs to the end of the clip.
    ar.Write(data.GetData(), (DWORD)data.GetLength());
    sheet->EndSerilize();
    ar.Close();
}

// A text-lines clip of one paragraph.
void TextClip(const std::u16string& text, esStyleSheet* sheet, zMemory& m)
{
    esParaBox box;
    auto* para = new esPara();
    linetest::Fill(*para, text, 0);
    box.Append(para);
    zArchive ar(&m, 0);
    // GetData writes the head as well as the lines: the formula test below reads a kind byte, a
    // version and the styles from such a clip before it reaches the body.
    ASSERT_EQ(box.GetData(ar, sheet), 1);
    ar.Close();
}
} // namespace

TEST(PasteKinds, TableDataAnswersByWhereItGoes)
{
    // The clip is made the same way in each case, so the answer depends on the target: 2 for a
    // cell of the three-column table, 1 for a full-width cell or body text.
    const struct
    {
        const char* what;
        DWORD table;
        bool inCell;
        UINT result;
    } cases[] = {
        {"a cell of a three-column table", 0x80030002, true, 2u},
        {"a full-width cell", 0x80010002, true, 1u},
        {"body text", 0x80030002, false, 1u},
    };
    for (const auto& c : cases)
    {
        PasteBody b(c.table);
        ASSERT_NE(b.table, nullptr) << c.what;
        linetest::Fill(*b.CellPara(0, 0), u"PQ", 0);
        zMemory clip(256);
        TableClip(b.table, b.sheet(), clip);
        // The caret goes to the start of the cell one row below the filled one, or between the "a"
        // and the "b" of the first paragraph.
        if (c.inCell)
            b.ui.CancelSel(ePos(b.CellPara(0, 1), 0, ES_TRIM_NORMAL));
        else
            b.ui.CancelSel(ePos(b.body.Para(0), 1, ES_TRIM_NORMAL));
        // Taken after "PQ" is in the source cell, so the undo has to remove the paste and keep the
        // setup.
        const std::vector<BYTE> before = b.Stored();
        EXPECT_EQ(b.Paste(clip), c.result) << c.what;
        // Without this check a paste that did nothing would pass the undo comparison as well.
        EXPECT_NE(b.Stored(), before) << c.what << ": something went in";
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(b.Stored(), before) << c.what << ": undo restores the stored bytes";
    }
}

TEST(PasteKinds, TextOverABlockOfCellsFillsThemAndPutsTheCaretAtTheLastCellsEnd)
{
    PasteBody b(0x80030002);
    ASSERT_NE(b.table, nullptr);
    zMemory clip(256);
    TextClip(u"PQ", b.sheet(), clip);
    ASSERT_EQ(b.ui.GetSelector()->SelectTableColumns(b.table->GetCellByCR(0, 0, 0), b.table->GetCellByCR(1, 0, 0)), 1);
    // State 2 is what the selector reports for a block of cells; the paste below depends on it, so
    // the test stops here if the block was not made.
    ASSERT_EQ(b.ui.GetSelState(), 2);
    const std::vector<BYTE> before = b.Stored();
    EXPECT_EQ(b.Paste(clip), 0u);
    EXPECT_EQ(Text(*b.CellPara(0, 0)), u"PQ");
    esCell* last = b.table->GetCellByCR(1, 0, 0);
    // The caret belongs to a line and not to a cell, so the cell's last line is found by following
    // m_pNext to its end.
    esTextLine* lastLine = last->GetFirst();
    while (lastLine->m_pNext) lastLine = lastLine->m_pNext;
    EXPECT_EQ(b.ui.caret().Owner(), lastLine) << "the caret at the end of the last cell";
    EXPECT_EQ(b.ui.caret().Pos(), lastLine->length());
    EXPECT_EQ(Text(*b.CellPara(2, 0)), u"") << "a cell outside the block is left alone";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

TEST(PasteKinds, AnEmptyDrawingGivesAnEmptyCanvasWithTheBorderRectangle)
{
    PasteBody b(0x80030002);
    b.ui.CancelSel(ePos(b.body.Para(0), 1, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = b.Stored();
    zMemory clip(64);
    {
        // Only the body is written, without kind, version or styles. Kind 4 goes to PastData
        // directly, so this test opens the undo step itself and does not use Paste.
        zArchive ar(&clip, 0);
        ar.WriteInt32(100);
        ar.WriteInt32(200);
        ar.WriteInt32(300);
        ar.WriteInt32(400);
        ar.WriteDWord(0);
        ar.Close();
    }
    zArchive in(&clip, 1);
    ASSERT_NE(b.doc.OnBeginModify(415), nullptr);
    EXPECT_EQ(b.ui.PastData(in, 4, 0, 0), 0u);
    b.doc.OnEndModify(0, 0);
    // The canvas takes one character position: pasted at 1, it is found at 1 and the caret moves
    // on to 2.
    esChrObj* obj = b.body.Para(0)->GetChrObj(1);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esEmbedder::ID()));
    esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetShapeCount(), 0);
    EXPECT_EQ(canvas->GetFrameType(), 1) << "a border rectangle";
    const zRect& border = canvas->GetMargins();
    EXPECT_EQ(border.left, 0);
    EXPECT_EQ(border.top, 0);
    EXPECT_EQ(border.right, 8000);
    EXPECT_EQ(border.bottom, 28000);
    EXPECT_EQ(b.ui.caret().Pos(), 2) << "the caret after the canvas";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), before);
}

TEST(PasteKinds, AFormulaLineTakesOnlyTextLines)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esFormulaBox box;
    auto* line = new esEQLine();
    linetest::Fill(*line, u"x", 0);
    box.Append(line);
    esTextUI ui(&sheet);
    ui.SetTextUI(&box);
    ASSERT_EQ(ui.caret().Owner(), line);
    for (BYTE kind : {(BYTE)4, (BYTE)21, (BYTE)37})
    {
        zMemory clip(16);
        {
            zArchive ar(&clip, 0);
            // Four bytes are there to be read, so a position still at 0 after the call shows that
            // the refusal came before any reading.
            ar.WriteDWord(0x12345678);
            ar.Close();
        }
        zArchive in(&clip, 1);
        ::SetLastError(0);
        EXPECT_EQ(ui.PastData(in, kind, 0, 0), 0xFFFFFFFFu) << (int)kind;
        // The last error is cleared before each call, so 2584 comes from this refusal and not from
        // an earlier round.
        EXPECT_EQ(::GetLastError(), 2584u) << (int)kind;
        EXPECT_EQ(in.GetPosition(), 0) << (int)kind << ": nothing read";
    }
    EXPECT_EQ(Text(*line), u"x");
    // Text lines go in.
    zMemory clip(256);
    TextClip(u"yz", &sheet, clip);
    zArchive in(&clip, 1);
    // The head is taken off in the order it was written, kind, version, styles, which leaves the
    // archive at the body that PastData expects.
    const BYTE kind = in.ReadByte();
    ASSERT_TRUE(sheet.BeginSerilize(2, in.ReadDWord()));
    sheet.Serialize(in, 0xF10FFFF);
    ::SetLastError(0);
    EXPECT_EQ(ui.PastData(in, kind, 0, 0), 1u);
    // The serializing pass stays open over the paste and ends only after it, as in TableClip,
    // where the table data is also written inside the pass.
    sheet.EndSerilize();
    EXPECT_EQ(::GetLastError(), 0u);
    // The line held "x" already, so the new text is looked for as a part of the line and not
    // compared with the whole.
    EXPECT_EQ(Text(*box.GetFirst()).find(u"yz") != std::u16string::npos, true);
    ui.SetTextUI(nullptr);
}
