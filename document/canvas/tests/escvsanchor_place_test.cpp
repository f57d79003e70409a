// Floating canvases tied to a page's text: the anchor goes to the paragraph nearest the canvas,
// keeps the canvas where it stands through the next layout, moves between paragraphs and pages
// with the canvas following into the other page's list, and every move undoes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/testing/pages_fixture.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/style/esstylesheet.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/laidtext_fixture.h"
#include "document/testing/pararow_place.h"

namespace
{
// The laid-out text with the anchor placement helpers of these tests.
struct CvsLaidText : LaidText
{
    explicit CvsLaidText(int count) : LaidText(count) {}
    // The first row of paragraph i in page coordinates, and its local page.
    zRect RowOf(int i, int* local = nullptr) const { return pararowplace::FirstRowOnPage(paras, i, local); }
    // The paragraph that holds the anchor, as its index; -1 elsewhere.
    int ParaOf(const esCvsAnchor* anchor) const { return pararowplace::IndexOfHolder(paras, anchor); }
    // A canvas in front of the text, its outline's top-left at (x, y), held by a new anchor that
    // stands in no text yet; the canvas is already the page's.
    esCvsAnchor* Figure(int x, int y, DWORD wrap = 5)
    {
        auto* canvas = new esCanvas(2000, 1500);
        canvas->SetWrapMode(wrap);
        canvas->SetOffset(x, y);
        canvas->RecalcLayout();
        page->GetCanvasList()->Append(canvas);
        auto* anchor = new esCvsAnchor;
        anchor->SetCanvas(canvas);
        return anchor;
    }

};

// The open set's data records of one code.
int CvsRecordsOf(esUndo& undo, WORD code)
{
    int n = 0;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (r->GetType() == ES_UN_DATA && static_cast<esUnData*>(r)->GetCode() == code) n++;
    return n;
}
} // namespace

// A canvas is anchored in the paragraph whose row lies nearest its top-left corner on the page it
// is given, on the first page as on the second; that page becomes the canvas's.
TEST(AnchoredCanvases, ACanvasIsAnchoredInTheParagraphNearestItsCorner)
{
    CvsLaidText text(400);
    ASSERT_GT(text.table->GetPageCount(), 1);
    int first = -1;
    for (int i = 0; i < 400 && first < 0; i++)
    {
        int local = -1;
        text.RowOf(i, &local);
        if (local == 1) first = i;
    }
    ASSERT_GT(first, 10) << "the first paragraph of the second page";
    struct Case
    {
        int para;
    };
    for (const Case c : {Case{3}, Case{7}, Case{first + 4}})
    {
        int local = -1;
        const zRect row = text.RowOf(c.para, &local);
        esCvsAnchor* anchor = text.Figure(row.left + 1200, row.top + 20);
        text.table->RepositionAnchor(anchor, local);
        EXPECT_EQ(text.ParaOf(anchor), c.para);
        EXPECT_EQ(anchor->Pos(), 0) << "a paragraph's first row anchors at its start";
        EXPECT_EQ(anchor->GetCanvas()->page(), local);
        EXPECT_EQ(anchor->GetCanvas()->GetParent(), text.page->GetCanvasList());
    }
}

// The offsets are taken from where the canvas stands, so the next layout leaves it there; when it
// is dragged by a few units the anchor stays, and the new offsets undo.
TEST(AnchoredCanvases, TheNextLayoutKeepsTheCanvasWhereItStands)
{
    CvsLaidText text(12);
    const zRect row = text.RowOf(4);
    ASSERT_GT(row.Height(), 60);
    esCvsAnchor* anchor = text.Figure(row.left + 1200, row.top + 20);
    text.table->RepositionAnchor(anchor, 0);
    ASSERT_EQ(text.ParaOf(anchor), 4);
    EXPECT_EQ(anchor->GetVertOffset(), 20);
    text.Relayout();
    esCanvas* canvas = anchor->GetCanvas();
    // Offsets are kept in steps of 4.
    EXPECT_NEAR(canvas->GetOutlineRect().left, row.left + 1200, 8);
    EXPECT_EQ(anchor->GetCanvasRow() != nullptr, true) << "layout placed the canvas's row";

    linetest::OpenHistory open;
    const int versus = anchor->GetVersusOffX();
    const int top = canvas->GetOutlineRect().top;
    canvas->SetOffset(canvas->offx() + 400, canvas->offy() + 30);
    text.table->RepositionAnchor(anchor, 0);
    EXPECT_EQ(text.ParaOf(anchor), 4) << "a short drag keeps the anchor";
    EXPECT_EQ(anchor->GetVertOffset(), top + 30 - row.top);
    EXPECT_NE(anchor->GetVersusOffX(), versus);
    EXPECT_EQ(CvsRecordsOf(open.undo, 0xE203), 0) << "the anchor did not move";
    open.UndoLast();
    EXPECT_EQ(anchor->GetVertOffset(), 20);
    EXPECT_EQ(anchor->GetVersusOffX(), versus);
}

// A locked anchor keeps its paragraph however far its canvas goes; only the canvas's page
// changes. A page beyond the text is taken as the text's last page.
TEST(AnchoredCanvases, ALockedAnchorStaysAndAPageBeyondTheTextIsItsLast)
{
    CvsLaidText text(400);
    const int pages = text.table->GetPageCount();
    ASSERT_GT(pages, 1);
    // Inside the row: its top edge is also the bottom of the row above, which takes it.
    esCvsAnchor* anchor = text.Figure(text.RowOf(2).left, text.RowOf(2).top + 20);
    text.table->RepositionAnchor(anchor, 0);
    ASSERT_EQ(text.ParaOf(anchor), 2);

    text.Relayout();
    linetest::OpenHistory open;
    anchor->GetCanvas()->SetAnchorLocked(1);
    EXPECT_TRUE(anchor->IsLocked());
    text.table->RepositionAnchor(anchor, 1);
    EXPECT_EQ(text.ParaOf(anchor), 2);
    EXPECT_EQ(anchor->GetCanvas()->page(), 1);

    anchor->GetCanvas()->SetAnchorLocked(0);
    text.table->RepositionAnchor(anchor, pages + 5);
    EXPECT_EQ(anchor->GetCanvas()->page(), pages - 1);
    int local = -1;
    text.RowOf(text.ParaOf(anchor), &local);
    EXPECT_EQ(local, pages - 1) << "anchored in a paragraph of the last page";
    text.Relayout();
    EXPECT_EQ(anchor->GetCanvas()->page(), pages - 1) << "and laid out there";
}

// When the relayout leaves the canvas's page past the end of the text, the end of the last
// paragraph holds the anchor.
TEST(AnchoredCanvases, APageTheTextNoLongerReachesAnchorsAtTheEndOfTheText)
{
    CvsLaidText text(6);
    ASSERT_EQ(text.table->GetPageCount(), 1);
    esCvsAnchor* anchor = text.Figure(1000, 1000);
    // A count from before the text shrank.
    text.table->SetPageCount(3);
    text.table->SetModifiedFlags(0);
    text.table->RepositionAnchor(anchor, 2);
    EXPECT_EQ(text.ParaOf(anchor), 5);
    EXPECT_EQ(anchor->Pos(), 2) << "behind \"p5\"";
}

// Moving an anchor: into text for the first time (with or without a history), to its own place
// (offsets only), nowhere for a place beyond the text, forward within its paragraph (one place
// earlier, its own character gone), and into another page's text, where its canvas joins that
// page's list; each undoes and redoes.
TEST(AnchoredCanvases, RepositioningMovesTheAnchorAndUndoes)
{
    esDocument doc(nullptr);
    auto* first = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    auto* second = new esTextPage;
    doc.get_ppl()->Add(second);
    second->SetTopTable(doctest::Frame({{u"there"}}));
    auto* here = static_cast<esPara*>(first->GetTopTable()->GetFirstCell()->GetFirst());
    auto* there = static_cast<esPara*>(second->GetTopTable()->GetFirstCell()->GetFirst());
    linetest::Fill(*here, u"abcdef", 0);

    auto* canvas = new esCanvas(1000, 1000);
    first->GetCanvasList()->Append(canvas);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(canvas);
    // Without a history (a document being read) the first placement still happens.
    anchor->OnReposition(here, 1);
    ASSERT_EQ(anchor->GetParent(), here);
    EXPECT_EQ(anchor->Pos(), 1);
    EXPECT_EQ(here->length(), 7);

    linetest::OpenHistory open;
    anchor->OnReposition(here, 1);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 0) << "its own place: offsets only, unchanged here";
    // A place beyond the text is refused before the anchor leaves its paragraph.
    for (int beyond : {8, 99, -1})
    {
        anchor->OnReposition(here, beyond);
        EXPECT_EQ(here->GetChrObj(1), anchor) << beyond;
        EXPECT_EQ(here->length(), 7) << beyond;
    }
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 0) << "a refused place records nothing";

    anchor->OnReposition(here, 5);
    EXPECT_EQ(anchor->GetParent(), here);
    EXPECT_EQ(anchor->Pos(), 4);
    EXPECT_EQ(here->GetChrObj(4), anchor);
    EXPECT_EQ(CvsRecordsOf(open.undo, 0xE203), 1);
    open.UndoLast();
    EXPECT_EQ(anchor->Pos(), 1);
    EXPECT_EQ(here->GetChrObj(1), anchor);
    open.RedoLast();
    EXPECT_EQ(anchor->Pos(), 4) << "the record applies again the other way";

    open.undo.BeginUndoSet(2);
    anchor->OnReposition(there, 2);
    EXPECT_EQ(anchor->GetParent(), there);
    EXPECT_EQ(anchor->Pos(), 2);
    EXPECT_EQ(here->length(), 6);
    EXPECT_EQ(canvas->GetParent(), second->GetCanvasList());
    EXPECT_EQ(first->GetCanvasList()->GetCount(), 1);
    EXPECT_EQ(CvsRecordsOf(open.undo, 0xE203), 1);
    open.UndoLast();
    EXPECT_EQ(anchor->GetParent(), here);
    EXPECT_EQ(anchor->Pos(), 4);
    EXPECT_EQ(there->length(), 5);
    EXPECT_EQ(canvas->GetParent(), first->GetCanvasList());
    EXPECT_EQ(first->GetCanvasList()->GetLast(), canvas);
    EXPECT_EQ(second->GetCanvasList()->GetCount(), 1);
    open.RedoLast();
    EXPECT_EQ(anchor->GetParent(), there);
    EXPECT_EQ(canvas->GetParent(), second->GetCanvasList());
}

// Outside a paragraph the offsets are reset; an anchor in a paragraph that was not laid out keeps
// them and reports no change.
TEST(AnchoredCanvases, RedroppingNeedsALaidOutParagraph)
{
    esCvsAnchor loose;
    loose.SetVertOffset(800);
    loose.SetVersusOffX(401);
    EXPECT_EQ(loose.RedropAnchor(nullptr, 0), 0);
    EXPECT_EQ(loose.GetVertOffset(), 0);
    EXPECT_EQ(loose.GetVersusOffX(), 0);

    esTopTable frame;
    frame.SetGrid(1, 1);
    auto* anchor = new esCvsAnchor;
    esCanvas canvas(1000, 1000);
    anchor->SetCanvas(&canvas);
    frame.GetFirstCell()->GetFirst()->AppendChrObj(anchor);
    anchor->SetVertOffset(800);
    EXPECT_EQ(anchor->RedropAnchor(nullptr, 0), 0);
    EXPECT_EQ(anchor->GetVertOffset(), 800);
    anchor->SetCanvas(nullptr);
}

// A canvas lets its anchor go: the anchor leaves its text with a record that brings it back, and
// undo and redo alternate between the two text records. Without a history the two only forget
// each other; with no anchor there is nothing to remove.
TEST(AnchoredCanvases, RemovingTheEnvoyTakesTheAnchorOutOfItsTextWithUndo)
{
    CvsLaidText text(2);
    esCvsAnchor* anchor = text.Figure(0, 0);
    esCanvas* canvas = anchor->GetCanvas();
    anchor->OnReposition(text.paras[0], 1);
    ASSERT_EQ(text.paras[0]->length(), 3);

    EXPECT_EQ(canvas->RemoveEnvoy(), 1);
    EXPECT_EQ(canvas->GetHost(), nullptr);
    // The anchor itself is gone with its character.
    EXPECT_EQ(text.paras[0]->length(), 2) << "no history: the anchor is only deleted";
    EXPECT_EQ(canvas->RemoveEnvoy(), 0);

    anchor = new esCvsAnchor;
    anchor->SetCanvas(canvas);
    anchor->OnReposition(text.paras[0], 1);
    ASSERT_EQ(text.paras[0]->length(), 3);
    linetest::OpenHistory open;
    EXPECT_EQ(canvas->RemoveEnvoy(), 1);
    EXPECT_EQ(canvas->GetHost(), nullptr);
    EXPECT_EQ(text.paras[0]->length(), 2);
    EXPECT_EQ(CvsRecordsOf(open.undo, 0xE05E), 1);
    open.UndoLast();
    ASSERT_EQ(text.paras[0]->length(), 3);
    esChrObj* back = text.paras[0]->GetChrObj(1);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isKindOf(esCvsAnchor::ID()));
    open.RedoLast();
    EXPECT_EQ(text.paras[0]->length(), 2);
    open.UndoLast();
    EXPECT_EQ(text.paras[0]->length(), 3) << "the records alternate";
}

// The canvas's own records take its anchor out (532, answering the anchor's site) and bring a
// new one back from that site (533) at its place, with its offsets; cycles leave the text as it
// was, and records that do not fit change nothing.
TEST(AnchoredCanvases, TheCanvasTakesItsAnchorOutAndBackByItsSite)
{
    CvsLaidText text(2);
    esCvsAnchor* anchor = text.Figure(0, 0);
    esCanvas* canvas = anchor->GetCanvas();
    anchor->OnReposition(text.paras[0], 2);
    anchor->SetVersusOffX(4 * 300 + 1);
    anchor->SetVertOffset(250);
    linetest::OpenHistory open;
    const int paraID = text.paras[0]->GetID(0);
    for (int cycle = 0; cycle < 3; cycle++)
    {
        SCOPED_TRACE(cycle);
        WORD code = 532;
        int size = 0;
        void* site = canvas->Undata(code, nullptr, size);
        ASSERT_NE(site, nullptr);
        EXPECT_EQ(code, 533);
        ASSERT_EQ(size, 20);
        const auto* fields = static_cast<const int32_t*>(site);
        EXPECT_NE(fields[0], 0);
        EXPECT_EQ(fields[1], paraID);
        EXPECT_EQ(fields[2], 2);
        EXPECT_EQ(fields[3], 1201);
        EXPECT_EQ(fields[4], 250);
        EXPECT_EQ(canvas->GetHost(), nullptr);
        EXPECT_EQ(text.paras[0]->length(), 2);

        EXPECT_EQ(canvas->Undata(code, site, size), nullptr);
        EXPECT_EQ(code, 532);
        EXPECT_EQ(size, 0);
        std::free(site);
        ASSERT_NE(canvas->GetAnchor(), nullptr);
        auto* back = static_cast<esCvsAnchor*>(canvas->GetAnchor());
        EXPECT_EQ(back->GetParent(), text.paras[0]);
        EXPECT_EQ(back->Pos(), 2);
        EXPECT_EQ(text.paras[0]->GetChrObj(2), back);
        EXPECT_EQ(back->GetVersusOffX(), 1201);
        EXPECT_EQ(back->GetVertOffset(), 250);
        EXPECT_EQ(back->GetCanvas(), canvas);
        EXPECT_EQ(text.paras[0]->length(), 3) << "no space left behind";
    }
    // A short site, or a site while the canvas has a host, is not applied.
    int32_t shortSite[4] = {0, 0, 0, 0};
    WORD code = 533;
    int size = (int)sizeof shortSite;
    EXPECT_EQ(canvas->Undata(code, shortSite, size), shortSite);
    EXPECT_EQ(code, 533);
    int32_t site[5] = {0, paraID, 0, 0, 0};
    size = (int)sizeof site;
    EXPECT_EQ(canvas->Undata(code, site, size), site);
    EXPECT_EQ(text.paras[0]->length(), 3);

    // A site that names no text (none, or an id the history does not hold; found by fuzzing)
    // leaves the canvas free: an anchor outside any text would own the canvas and be lost.
    code = 532;
    size = 0;
    void* taken = canvas->Undata(code, nullptr, size);
    ASSERT_NE(taken, nullptr);
    for (int32_t textID : {0, -1, 0x7FFFFFF0})
    {
        SCOPED_TRACE(textID);
        int32_t nowhere[5] = {7, textID, 0, 0, 0};
        code = 533;
        size = (int)sizeof nowhere;
        EXPECT_EQ(canvas->Undata(code, nowhere, size), nowhere);
        EXPECT_EQ(code, 533);
        EXPECT_EQ(canvas->GetHost(), nullptr);
    }
    code = 533;
    size = 20;
    EXPECT_EQ(canvas->Undata(code, taken, size), nullptr) << "the real site still brings it back";
    std::free(taken);
    EXPECT_EQ(canvas->GetAnchor()->GetParent(), text.paras[0]);
}

// The anchor mark: reset without a laid-out row; after layout the row's place on the page.
TEST(AnchoredCanvases, TheAnchorMarkComesFromTheAnchorsRow)
{
    CvsLaidText text(6);
    const zRect row = text.RowOf(2);
    esCvsAnchor* anchor = text.Figure(row.left + 600, row.top + 10);
    esCanvas* canvas = anchor->GetCanvas();
    esStyleSheet* sheet = text.doc.GetStyleSheet();
    sheet->m_nAnchorColumn = 7;
    sheet->m_pAnchor = sheet;
    EXPECT_EQ(canvas->UpdateAnchorPos(sheet), FALSE) << "no row yet";
    EXPECT_EQ(sheet->m_nAnchorColumn, -1);
    EXPECT_EQ(sheet->m_pAnchor, nullptr);

    text.table->RepositionAnchor(anchor, 0);
    text.Relayout();
    esCanvasRow* placed = anchor->GetCanvasRow();
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(canvas->UpdateAnchorPos(sheet), TRUE);
    EXPECT_EQ(sheet->m_pAnchor, anchor);
    EXPECT_EQ(sheet->m_nAnchorColumn, 0);
    int x = 0, y = 0;
    ASSERT_NE(placed->m_pColumn->OffXY(x, y, 1), nullptr);
    EXPECT_EQ(sheet->m_nAnchorX, placed->m_rcRow.left + x);
    EXPECT_EQ(sheet->m_nAnchorY, (placed->m_rcRow.top + placed->m_rcRow.bottom) / 2 + y);
}

namespace
{
// Reaches the protected edge drag of the page table.
struct EdgeDrag : esTopTable
{
    static void Drag(esTopTable* table, int page, int delta)
    {
        (table->*(&EdgeDrag::SetLastColOrRow))(1, page, delta);
    }
};

// The room the last cell's last column leaves below its rows.
int RoomOf(esTopTable* table)
{
    esColumn* col = table->GetLastCell()->GetLastColumn();
    return col->height() - col->GetRowsHeight();
}
} // namespace

TEST(PageTableEdge, DraggingTheBottomEdgeKeepsTheRoomTheTextLeavesInStreamModeOnly)
{
    CvsLaidText text(3);
    esTopTable* table = text.table;
    ASSERT_FALSE(table->IsTableMode());
    ASSERT_NE(table->GetLastCell()->GetLastColumn(), nullptr);
    const int room = RoomOf(table);
    ASSERT_GT(room, 2000) << "three short paragraphs leave most of the page free";
    const int row = table->GetRowCount() - 1;

    EdgeDrag::Drag(table, 0, -500);
    EXPECT_EQ(table->GetRowHeight(row), room - 500);
    EdgeDrag::Drag(table, 0, 700 - room);
    EXPECT_EQ(table->GetRowHeight(row), 0) << "below the least edge the row is automatic";
    EdgeDrag::Drag(table, 0, -room - 5000);
    EXPECT_EQ(table->GetRowHeight(row), 0) << "never negative";

    EdgeDrag::Drag(table, 0, -500);
    table->SetTableMode(1);
    EdgeDrag::Drag(table, 0, -900);
    EXPECT_EQ(table->GetRowHeight(row), room - 500) << "in table mode the drag changes nothing";
}
