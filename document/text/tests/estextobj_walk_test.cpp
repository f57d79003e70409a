// The owner-chain walks of text objects on small chains built by hand: paragraphs laid out in a
// main column, formulas in paragraphs, tables, frames and the page list.
#include <gtest/gtest.h>
#include <memory>
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esframetable.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"
#include "document/text/esseatticket.h"
#include "document/text/estextitem.h"
#include "document/testing/eseq_fixture.h"

using namespace eqtest;

namespace
{
const int kWalkChar = 1000;

// "abcdef" with 1000-unit characters in two rows, [0, 3) at left 500 and [3, 6) at left 700,
// both from top 0, baseline 800, in a main column at (2000, 5000).
struct WalkPara
{
    explicit WalkPara(esPara* p) : para(p)
    {
        para->InsertString(u"abcdef", 6, 0, -1);
        tag_ZABC* rec = para->MakeChrPositions();
        for (int i = 0; i <= para->length(); i++)
        {
            rec[i].x = i * kWalkChar;
            rec[i].w = i < para->length() ? kWalkChar : 0;
        }
        const RECT rc{2000, 5000, 12000, 30000};
        column = std::make_unique<esMainColumn>(&rc, 4, 0, 0);
        Row(0, 2, 500);
        Row(3, 5, 700);
    }
    void Row(int first, int last, int left)
    {
        esParaRow* row = new esParaRow(para, first, last, (last - first + 1) * kWalkChar, 800, 200, 800, 200);
        para->AppendRow(row);
        row->OnFinishLayout(left, left + 10000, 10000);
        row->SetPosition(0, 800, 1000);
        row->m_rcRow.OffsetRect(left, 0);
        row->m_pColumn = column.get();
    }
    esPara* para;
    std::unique_ptr<esMainColumn> column;
};

// A one-box formula standing in front of character at, with an A width of 50 and an ascent of
// 300; its box at (10, 20) holds "xy" (10 wide each, ascent 40) at (3, 4).
esTextItem* AddFormula(esText* text, int at)
{
    esTextItem* item = new esTextItem();
    item->AddChild(1, 0);
    esEquBox* box = item->box(0);
    box->RemoveAllItems();
    MeasuredLine* line = new MeasuredLine(u"xy", 10, 40, 10);
    line->m_nX = 3;
    line->m_nY = 4;
    box->Append(line);
    box->m_nX = 10;
    box->m_nY = 20;
    item->m_abc.abcA = 50;
    item->m_nAscent = 300;
    item->m_nDescent = 100;
    EXPECT_EQ(text->AddChrObj(item, at, nullptr), 1);
    return item;
}

esTextLine* FormulaLine(esTextItem* item, int box = 0)
{
    return item->box(box)->GetFirst();
}

// A 2x2 data table anchored in front of the line's first character, into *made; the caller
// deletes it. Fatal when the line refuses the anchor: wrap the call in ASSERT_NO_FATAL_FAILURE.
void AnchorTable(esTextLine* line, esDataTable** made)
{
    esTableAnchor* anchor = new esTableAnchor();
    ASSERT_EQ(line->AddChrObj(anchor, 0, nullptr), 1);
    esDataTable* inner = new esDataTable();
    inner->SetGrid(2, 2);
    anchor->SetTable(inner);
    *made = inner;
}
} // namespace

// Hidden and shielded paragraphs are stepped over in the asked direction; a line in a formula
// shows as its paragraph does, and a line outside paragraphs always shows.
TEST(TextObjectWalks, VisibleLineSkipsHiddenAndShieldedParagraphs)
{
    esLineBox box;
    esPara* p[4];
    for (esPara*& para : p)
    {
        para = new esPara();
        box.Append(para);
    }
    p[0]->m_wState |= esPara::ES_PS_HIDDEN;
    p[1]->m_wState |= esPara::ES_PS_SHIELD;
    p[3]->m_wState |= esPara::ES_PS_HIDDEN;
    EXPECT_EQ(esTextObj::GetVisiableLine(p[0], 1), p[2]);
    EXPECT_EQ(esTextObj::GetVisiableLine(p[2], 0), p[2]);
    EXPECT_EQ(esTextObj::GetVisiableLine(p[3], 0), p[2]);
    EXPECT_EQ(esTextObj::GetVisiableLine(p[1], 0), nullptr);
    EXPECT_EQ(esTextObj::GetVisiableLine(p[3], 1), nullptr);
    EXPECT_EQ(esTextObj::GetVisiableLine(nullptr, 1), nullptr);

    esTextLine* shown = FormulaLine(AddFormula(p[2], 0));
    esTextLine* hidden = FormulaLine(AddFormula(p[0], 0));
    EXPECT_EQ(esTextObj::GetVisiableLine(shown, 1), shown);
    EXPECT_EQ(esTextObj::GetVisiableLine(hidden, 1), nullptr);
    // A formula inside a formula of a hidden paragraph.
    esTextLine* nested = FormulaLine(AddFormula(hidden, 1));
    EXPECT_EQ(esTextObj::GetVisiableLine(nested, 0), nullptr);
    MeasuredLine loose(u"ab", 10, 40, 10);
    EXPECT_EQ(esTextObj::GetVisiableLine(&loose, 0), &loose);
}

// From a paragraph, an object in it and a line of a formula in it, the offsets of every level up
// to the main column add to the page place of the character: its row's left 700 plus its offset
// 1000 from the row's first character, in the column at (2000, 5000).
TEST(TextObjectWalks, OffsetsClimbToTheColumnThatPlacesTheText)
{
    esPara para;
    WalkPara f(&para);
    int x = 0, y = 0;
    EXPECT_EQ(para.GetObjOffset(x, y, 4), f.column.get());
    // The paragraph's origin: character 4 (x 4000) lands at 2000 + 700 + 1000.
    EXPECT_EQ(x + 4 * kWalkChar, 3700);
    EXPECT_EQ(y, 5000);

    // The formula stands on character 4 (the second row); its box's line at (3, 4) in the box
    // at (10, 20). The object adds its character's x, its A width and its ascent below the
    // row's baseline.
    esTextItem* item = AddFormula(&para, 4);
    para.MakeChrPositions();
    tag_ZABC* rec = para.GetChrPositions();
    for (int i = 0; i <= para.length(); i++) rec[i].x = i * kWalkChar;
    x = y = 0;
    EXPECT_EQ(item->GetObjOffset(x, y, 0), f.column.get());
    EXPECT_EQ(x, 3700 + 50);
    EXPECT_EQ(y, 5000 + 800 - 300);
    x = y = 0;
    EXPECT_EQ(FormulaLine(item)->GetObjOffset(x, y, 1), f.column.get());
    EXPECT_EQ(x, 3750 + 10 + 10 + 3);
    EXPECT_EQ(y, 5500 + 20 + 4);
    // In the object's own coordinates: the character's x and the line's ascent.
    const SIZE in = item->GetPosOffset(ePos(FormulaLine(item), 1, ES_TRIM_NORMAL));
    EXPECT_EQ(in.cx, 10 + 3 + 10);
    EXPECT_EQ(in.cy, 40 + 4 + 20);
    // A position in the paragraph itself is at the object's origin.
    const SIZE none = item->GetPosOffset(ePos(&para, 1, ES_TRIM_NORMAL));
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);
}

// Through a formula nested in a formula: the inner object's place in the outer line, its A
// width and its ascent come between the two boxes.
TEST(TextObjectWalks, NestedFormulaOffsetsAddEachLevel)
{
    esPara para;
    WalkPara f(&para);
    esTextItem* outer = AddFormula(&para, 0);
    MeasuredLine* outerLine = static_cast<MeasuredLine*>(FormulaLine(outer));
    esTextItem* inner = AddFormula(outerLine, 1);
    outerLine->Measure({10, 25, 10}, 40, 10);
    const SIZE p = outer->GetPosOffset(ePos(FormulaLine(inner), 2, ES_TRIM_NORMAL));
    // Inner line: x 20 + 3, ascent 40 + 4; inner box (10, 20); inner object +50, -300; outer
    // line: character 1 at 10, + 3, ascent 40 + 4; outer box (10, 20).
    EXPECT_EQ(p.cx, 23 + 10 + 50 + 10 + 3 + 10);
    EXPECT_EQ(p.cy, 44 + 20 - 300 + 44 + 20);
}

// The walk ends without a column in a formula box, in a table anchor without a laid-out table,
// and outside any layout.
TEST(TextObjectWalks, OffsetsWithoutAColumnAnswerNull)
{
    esFormulaBox fbox;
    int x = 0, y = 0;
    EXPECT_EQ(fbox.GetFirst() ? fbox.GetFirst()->GetObjOffset(x, y, 0) : nullptr, nullptr);
    MeasuredLine* line = new MeasuredLine(u"ab", 10, 40, 10);
    fbox.Append(line);
    EXPECT_EQ(line->GetObjOffset(x, y, 1), nullptr);

    esPara para;
    esTableAnchor* anchor = new esTableAnchor();
    ASSERT_EQ(para.AddChrObj(anchor, 0, nullptr), 1);
    esDataTable* table = new esDataTable();
    table->SetGrid(1, 1);
    anchor->SetTable(table);
    esTextLine* inCell = table->GetFirstCell()->GetFirst();
    EXPECT_EQ(inCell->GetObjOffset(x, y, 0), nullptr);
    EXPECT_EQ(para.GetObjOffset(x, y, 0), nullptr);
    delete table;
}

// A frame's text lies at the frame's place plus its offset in the frame's column; text outside
// main tables answers (0, 0).
TEST(TextObjectWalks, TopLeftAddsTheMainTablesOrigin)
{
    esFrameTable frame;
    frame.Initialize(nullptr, 20000, 4000);
    frame.m_nX = 100;
    frame.m_nY = 200;
    esPara* para = static_cast<esPara*>(frame.GetCell()->GetFirst());
    WalkPara f(para);
    const POINT pt = para->GetObjTopLeft();
    // Character 0 is in the first row (left 500, first character at 0).
    EXPECT_EQ(pt.x, 100 + 2000 + 500);
    EXPECT_EQ(pt.y, 200 + 5000);

    esPara loose;
    WalkPara g(&loose);
    const POINT none = loose.GetObjTopLeft();
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

// The nearest table is the innermost; the main table is the nearest frame or top table, and
// asking for a top table stops at a frame met first.
TEST(TextObjectWalks, OwningAndMainTables)
{
    esTopTable top;
    top.SetGrid(1, 1);
    esCell* cell = top.GetFirstCell();
    esTextLine* line = cell->GetFirst();
    EXPECT_EQ(line->GetOwneTable(), &top);
    EXPECT_EQ(line->GetMainTable(0), &top);
    EXPECT_EQ(line->GetMainTable(1), &top);

    esDataTable* inner = nullptr;
    ASSERT_NO_FATAL_FAILURE(AnchorTable(line, &inner));
    esTextLine* innerLine = inner->GetLastCell()->GetFirst();
    EXPECT_EQ(innerLine->GetOwneTable(), inner);
    EXPECT_EQ(innerLine->GetMainTable(0), &top);
    // The line's own cell and table: a page table's cells are of the page kind.
    EXPECT_EQ(line->GetOwnCell(), cell);
    EXPECT_EQ(line->GetOwnCellEx(), cell);
    EXPECT_EQ(line->GetOwnTable(), &top);
    EXPECT_EQ(line->GetOwnTopTable(), &top);
    EXPECT_EQ(innerLine->GetOwnCell(), inner->GetLastCell());
    EXPECT_EQ(innerLine->GetOwnCellEx(), nullptr);
    EXPECT_EQ(innerLine->GetOwnTable(), inner);
    EXPECT_EQ(innerLine->GetOwnTopTable(), nullptr);

    esFrameTable frame;
    frame.Initialize(nullptr, 20000, 4000);
    frame.SetParent(cell);
    esTextLine* framed = frame.GetCell()->GetFirst();
    EXPECT_EQ(framed->GetMainTable(0), &frame);
    EXPECT_EQ(framed->GetMainTable(1), nullptr);
    EXPECT_EQ(framed->GetOwneTable(), &frame) << "a frame table owns its text";

    esPara loose;
    EXPECT_EQ(loose.GetOwneTable(), nullptr);
    EXPECT_EQ(loose.GetMainTable(0), nullptr);
    EXPECT_EQ(loose.GetOwnCell(), nullptr);
    EXPECT_EQ(loose.GetOwnTable(), nullptr);
    delete inner;
}

// An object holds itself and whatever lies within it at any depth (a table in its line); never
// its owners, a stranger or null.
TEST(TextObjectWalks, AnObjectHoldsItselfAndWhatLiesWithinIt)
{
    esTopTable top;
    top.SetGrid(1, 1);
    esCell* cell = top.GetFirstCell();
    esTextLine* line = cell->GetFirst();
    esDataTable* inner = nullptr;
    ASSERT_NO_FATAL_FAILURE(AnchorTable(line, &inner));
    esTextLine* innerLine = inner->GetLastCell()->GetFirst();
    EXPECT_TRUE(cell->HoldsObject(cell));
    EXPECT_TRUE(cell->HoldsObject(line));
    EXPECT_TRUE(cell->HoldsObject(innerLine));
    EXPECT_TRUE(line->HoldsObject(innerLine));
    EXPECT_FALSE(innerLine->HoldsObject(line));
    EXPECT_FALSE(line->HoldsObject(cell));
    esPara stranger;
    EXPECT_FALSE(cell->HoldsObject(&stranger));
    EXPECT_FALSE(cell->HoldsObject(nullptr));
    delete inner;
}

// A seat ticket lists the page, then cell, line, object, box and line down to the text, and
// orders two places by the first level where they differ.
TEST(TextObjectWalks, SeatTicketsListEveryLevelFromThePage)
{
    esTextPage page;
    esTopTable* top = new esTopTable();
    top->SetGrid(2, 1);
    page.SetTopTable(top);
    esCell* second = top->GetFirstCell()->m_pNext;
    esTextLine* cellLine = second->GetFirst();
    cellLine->InsertString(u"ab", 2, 0, -1);
    esTextItem* item = new esTextItem();
    item->AddChild(2, 0);
    ASSERT_EQ(cellLine->AddChrObj(item, 1, nullptr), 1);

    std::unique_ptr<esSeatTicket> lower(item->box(1)->GetFirst()->GetLongPos(1));
    const int expected[] = {0, 1, 0, 1, 1, 0};
    ASSERT_EQ(lower->GetCount(), 6);
    for (int i = 0; i < 6; i++) EXPECT_EQ(lower->GetAt(i), expected[i]) << i;

    std::unique_ptr<esSeatTicket> upper(item->box(0)->GetFirst()->GetLongPos(1));
    EXPECT_LT(upper->Comp(lower.get()), 0);
    std::unique_ptr<esSeatTicket> firstCell(top->GetFirstCell()->GetFirst()->GetLongPos(1));
    EXPECT_EQ(firstCell->GetCount(), 3);
    EXPECT_LT(firstCell->Comp(upper.get()), 0);

    // Outside a text page the first item is 0.
    esPara loose;
    std::unique_ptr<esSeatTicket> alone(loose.GetLongPos(1));
    EXPECT_EQ(alone->GetCount(), 2);
    EXPECT_EQ(alone->GetAt(0), 0);
}

// The controller is the page list's, or a formula box's own on the way; text boxes and frames
// keep none.
TEST(TextObjectWalks, ControllerOfThePageListOrTheFormulaBox)
{
    esBaseDoc doc(nullptr);
    esPageList list(&doc);
    esTextUI pageUI(doc.GetStyleSheet());
    list.SetUI(&pageUI);

    esPara para;
    para.SetParent(&list);
    EXPECT_EQ(para.GetTextUI(), &pageUI);

    esTextUI boxUI(doc.GetStyleSheet());
    esFormulaBox fbox;
    fbox.SetParent(&list);
    fbox.SetUI(&boxUI);
    MeasuredLine* line = new MeasuredLine(u"ab", 10, 40, 10);
    fbox.Append(line);
    EXPECT_EQ(line->GetTextUI(), &boxUI);

    esTextBox tbox;
    tbox.SetParent(&list);
    tbox.Append(new esPara());
    EXPECT_EQ(tbox.GetFirst()->GetTextUI(), nullptr);

    esPara loose;
    EXPECT_EQ(loose.GetTextUI(), nullptr);
    para.SetParent(nullptr);
    fbox.SetParent(nullptr);
    tbox.SetParent(nullptr);
}

// A frame's own sheet comes before the document's; a formula box's as well.
TEST(TextObjectWalks, StyleSheetOfFramesAndFormulaBoxes)
{
    esBaseDoc doc(nullptr);
    esStyleSheet own(nullptr);
    esFrameTable frame;
    frame.Initialize(&own, 20000, 4000);
    frame.SetParent(&doc);
    EXPECT_EQ(frame.GetCell()->GetFirst()->GetStyleSheet(), &own);
    esFrameTable bare;
    bare.Initialize(nullptr, 20000, 4000);
    bare.SetParent(&doc);
    EXPECT_EQ(bare.GetCell()->GetFirst()->GetStyleSheet(), doc.GetStyleSheet());
    frame.SetParent(nullptr);
    bare.SetParent(nullptr);
}

// Relaying out a part of a line reaches the formulas nested inside its templates and leaves the
// objects outside the part alone.
TEST(TextLineRelayout, MarksNestedFormulasInTheRangeOnly)
{
    MeasuredLine line(u"ab", 10, 40, 10);
    esTextItem* outer = AddFormula(&line, 0);
    esTextItem* inner = AddFormula(FormulaLine(outer), 1);
    esBlankBox* blank = new esBlankBox();
    ASSERT_EQ(line.AddChrObj(blank, 3, nullptr), 1);
    esTextLine* innerLine = FormulaLine(inner);
    for (esObject* o : {(esObject*)innerLine, (esObject*)inner->box(0), (esObject*)inner, (esObject*)FormulaLine(outer),
                        (esObject*)outer->box(0), (esObject*)outer, (esObject*)blank, (esObject*)&line})
        o->EraseModifyFlags(0);
    line.Relayout(eRange(&line, 0, 1));
    EXPECT_TRUE(innerLine->IsModified());
    EXPECT_TRUE(inner->box(0)->IsModified());
    EXPECT_TRUE(outer->IsModified());
    EXPECT_TRUE(line.IsModified());
    EXPECT_FALSE(blank->IsModified());
    line.Relayout(eRange(&line));
    EXPECT_TRUE(blank->IsModified());
}

// A template of one box with one non-empty line gives its text (objects included) in place of
// its character; any other template is refused and stays.
TEST(TextLineTransferInsert, OneLineTemplatesGiveTheirText)
{
    MeasuredLine line(u"ab", 10, 40, 10);
    esTextItem* item = AddFormula(&line, 1);
    esTextLine* inner = FormulaLine(item);
    esBlankBox* blank = new esBlankBox();
    ASSERT_EQ(inner->AddChrObj(blank, 1, nullptr), 1);
    line.ForgetObject(item, 1);
    EXPECT_EQ(line.TransferInsert(1, item), 3);
    EXPECT_EQ(Text(line), u"ax\byb");
    EXPECT_EQ(line.GetChrObj(2), blank);
    EXPECT_EQ(blank->GetParent(), &line);
    EXPECT_EQ(blank->Pos(), 2);

    const struct
    {
        const char* name;
        int boxes;
        int lines;
        std::u16string text;
    } refused[] = {{"two boxes", 2, 1, u"x"}, {"two lines", 1, 2, u"x"}, {"an empty line", 1, 1, u""}};
    for (const auto& c : refused)
    {
        MeasuredLine host(u"ab", 10, 40, 10);
        esTextItem* t = new esTextItem();
        t->AddChild(c.boxes, 0);
        t->box(0)->GetFirst()->InsertString(c.text.data(), (int)c.text.size(), 0, -1);
        if (c.lines > 1) t->box(0)->AddLines(1);
        ASSERT_EQ(host.AddChrObj(t, 1, nullptr), 1);
        EXPECT_EQ(host.TransferInsert(1, t), 0) << c.name;
        EXPECT_EQ(host.GetChrObj(1), t) << c.name;
    }
}
