// Paragraph boxes: the stored animation mask and how older sheets read it, the alignment of the
// box's text and its undo, the animation mask's undo, the preparation of an empty box and the
// hit test of a point left of the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/escaret.h"
#include "table_pictures.h"

namespace
{
// A plain paragraph box that stands for a cell (type 6) or any other box.
class PlainParaBox : public esParaBox
{
public:
    explicit PlainParaBox(WORD type = 0) { m_wType = type; }
    esObject* CreateObject(WORD) const override { return new esPara(); }
};

using tablepic::BytesOf;

// What the box writes after its line-box part, without a sheet.
std::vector<BYTE> MaskBytes(esParaBox& box)
{
    zMemory base(64);
    {
        zArchive out(&base, 0);
        box.esLineBox::Serialize(out, nullptr, 0);
    }
    zMemory whole(64);
    {
        zArchive out(&whole, 0);
        box.Serialize(out, nullptr, 0);
    }
    std::vector<BYTE> bytes = BytesOf(whole);
    bytes.erase(bytes.begin(), bytes.begin() + (long)base.GetLength());
    return bytes;
}

// The line-box part of an empty box as a sheet of the version writes it, then the tail bytes.
std::vector<BYTE> StoredWithSheet(DWORD version, const std::vector<BYTE>& tail)
{
    esStyleSheet sheet(nullptr);
    EXPECT_TRUE(sheet.BeginSerilize(3, version));
    PlainParaBox box;
    zMemory m(64);
    {
        zArchive out(&m, 0);
        box.esLineBox::Serialize(out, &sheet, 0);
    }
    sheet.EndSerilize();
    std::vector<BYTE> bytes = BytesOf(m);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Reads the bytes into a box of the type with a sheet of the version; the mask and how many
// bytes were left.
DWORD ReadMask(const std::vector<BYTE>& bytes, WORD type, DWORD version, long* left)
{
    esStyleSheet sheet(nullptr);
    EXPECT_TRUE(sheet.BeginSerilize(4, version));
    zMemory m(64);
    linetest::Put(m, bytes);
    zArchive in(&m, 1);
    PlainParaBox box(type);
    box.Serialize(in, &sheet, 0);
    *left = (long)bytes.size() - (long)in.GetPosition();
    sheet.EndSerilize();
    return box.GetAnmMask();
}

// Paragraphs of the texts in a box, each of its own horizontal alignment.
struct AlignedBox
{
    AlignedBox() : sheet(nullptr), table(64)
    {
        table.Add(nullptr);
        undo.Initialize(&sheet, &table, nullptr);
        undo.Open();
        undo.BeginUndoSet(1);
    }
    ~AlignedBox() { undo.Close(); }
    Z_NO_COPY(AlignedBox);

    esPara* Add(int align)
    {
        esParaStyle* style = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        style->SetHorzAlign(align);
        auto* para = new esPara();
        linetest::Fill(*para, u"ab");
        box.Append(para);
        para->ResetParaSIdx((WORD)sheet.m_paraSheet.GetIndex(style), nullptr);
        return para;
    }
    int AlignOf(const esTextLine* line) { return static_cast<const esPara*>(line)->GetStyle(&sheet)->GetHorzAlign(); }
    // Replays the newest set backward and forward.
    void Replay(bool forward)
    {
        esUnRecoder* set = forward ? undo.GetUnNextData() : undo.GetUnBackData();
        ASSERT_NE(set, nullptr);
        linetest::ReplaySet(undo, set);
    }

    esStyleSheet sheet;
    zArray<esObject*> table;
    esUndo undo;
    PlainParaBox box;
};
} // namespace

// The mask is one byte for no paragraph kind and for every kind, five bytes for any other value,
// and each form reads back as the value written.
TEST(ParaBoxStoredForm, TheAnimationMaskTakesOneByteOrFive)
{
    struct Case
    {
        DWORD mask;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {0x7FFFFFFF, {0x01}},
        {0x12345678, {0x02, 0x78, 0x56, 0x34, 0x12}},
        {0x80000000, {0x02, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases)
    {
        PlainParaBox box;
        box.SetAnmConfig(c.mask, 0);
        EXPECT_EQ(MaskBytes(box), c.bytes) << std::hex << c.mask;

        zMemory m(64);
        {
            zArchive out(&m, 0);
            box.Serialize(out, nullptr, 0);
        }
        zArchive in(&m, 1);
        // Without a sheet the reader takes the type code.
        EXPECT_EQ(in.ReadWord(), 0);
        PlainParaBox back;
        back.Serialize(in, nullptr, 0);
        EXPECT_EQ(back.GetAnmMask(), c.mask);
        EXPECT_EQ(in.GetPosition(), m.GetLength());
    }
}

// Sheets before the mask store none; sheets before the full mask keep only the cell-unit bit, and
// only for a cell; the current sheet keeps the value.
TEST(ParaBoxStoredForm, OlderSheetsReadTheMaskAsTheyStoredIt)
{
    struct Case
    {
        DWORD version;
        WORD type;
        std::vector<BYTE> tail;
        DWORD want;
        long left;
    };
    const Case cases[] = {
        {0x02000330, ES_BOX_CELL, {0x02, 0x00, 0x00, 0x00, 0x04}, 0, 5},
        {0x02000331, ES_BOX_CELL, {0x02, 0x01, 0x00, 0x00, 0x04}, 0x80000000, 0},
        {0x02000734, ES_BOX_CELL, {0x02, 0x01, 0x00, 0x00, 0x00}, 0, 0},
        {0x02000734, 7, {0x02, 0x00, 0x00, 0x00, 0x04}, 0, 0},
        {0x02000734, ES_BOX_CELL, {0x01}, 0x7FFFFFFF, 0},
        {0x02000735, ES_BOX_CELL, {0x02, 0x01, 0x00, 0x00, 0x04}, 0x04000001, 0},
        {0x02000735, 7, {0x03, 0x78, 0x56, 0x34, 0x12}, 0x12345678, 0},
    };
    for (const Case& c : cases)
    {
        long left = -1;
        EXPECT_EQ(ReadMask(StoredWithSheet(c.version, c.tail), c.type, c.version, &left), c.want)
            << std::hex << c.version << " " << c.type;
        EXPECT_EQ(left, c.left) << std::hex << c.version;
    }
}

// A change of the mask records the old one; undo and redo swap it, and a change to the same value
// records nothing.
TEST(ParaBoxAnimation, AMaskChangeUndoesAndRedoes)
{
    AlignedBox a;
    a.box.SetAnmConfig(0x11, 0);
    a.undo.EndUndoSet(0, nullptr);
    a.undo.BeginUndoSet(1);
    a.box.SetAnmConfig(0x06, 0x01);
    EXPECT_EQ(a.box.GetAnmMask(), 0x16u);
    EXPECT_EQ(a.box.CheckAnimat(0x08), 0);
    EXPECT_EQ(a.box.CheckAnimat(0x04), 1);
    const int before = a.undo.GetPoint();
    a.box.SetAnmConfig(0x02, 0x01);
    EXPECT_EQ(a.undo.GetPoint(), before);
    a.undo.EndUndoSet(0, nullptr);

    a.Replay(false);
    EXPECT_EQ(a.box.GetAnmMask(), 0x11u);
    a.Replay(true);
    EXPECT_EQ(a.box.GetAnmMask(), 0x16u);
}

// The box's alignment is its paragraphs' common horizontal alignment with its vertical bits;
// paragraphs that differ answer 0, vertical bits or not.
TEST(ParaBoxAlignment, MixedParagraphsAnswerNoAlignment)
{
    AlignedBox a;
    a.Add(2);
    a.Add(2);
    a.box.SetFlags(0x20);
    EXPECT_EQ(a.box.GetAlignment(&a.sheet), 0x22);
    a.Add(3);
    EXPECT_EQ(a.box.GetAlignment(&a.sheet), 0);
}

// Setting the alignment records the flags word only when the vertical bits change, clears its
// other bits, gives every visible paragraph the horizontal alignment, and undoes whole.
TEST(ParaBoxAlignment, OnlyAVerticalChangeRecordsTheFlagsWord)
{
    AlignedBox a;
    esPara* first = a.Add(1);
    esPara* second = a.Add(3);
    a.box.SetFlags(0x0111);
    a.undo.EndUndoSet(0, nullptr);

    a.undo.BeginUndoSet(1);
    a.box.SetAlignment(&a.sheet, 0x22);
    EXPECT_EQ(a.box.GetFlags(), 0x20);
    EXPECT_EQ(a.AlignOf(first), 2);
    EXPECT_EQ(a.AlignOf(second), 2);
    // The flags word and each paragraph's style.
    EXPECT_EQ(a.undo.GetCurRec()->GetCount(), 3);
    a.undo.EndUndoSet(0, nullptr);

    a.undo.BeginUndoSet(1);
    second->ResetParaSIdx(first->GetStyleIdx() == 0 ? 1 : 0, nullptr);
    a.box.SetAlignment(&a.sheet, 0x22);
    EXPECT_EQ(a.AlignOf(second), 2);
    // Only the paragraph's style: the vertical bits were the same.
    EXPECT_EQ(a.undo.GetCurRec()->GetCount(), 1);
    a.undo.EndUndoSet(0, nullptr);

    a.Replay(false);
    a.Replay(false);
    EXPECT_EQ(a.box.GetFlags(), 0x0111);
    EXPECT_EQ(a.AlignOf(first), 1);
    EXPECT_EQ(a.AlignOf(second), 3);
}

// A box without paragraphs gets one empty paragraph before its layout and reports the change.
TEST(ParaBoxLayout, AnEmptyBoxGetsOneParagraph)
{
    PlainParaBox box;
    box.EraseModifyFlags(0);
    EXPECT_EQ(box.CheckChange(nullptr, nullptr), 1);
    ASSERT_NE(box.GetFirst(), nullptr);
    EXPECT_EQ(box.GetFirst(), box.GetLast());
    EXPECT_TRUE(box.GetFirst()->isKindOf(esPara::ID()));
    EXPECT_EQ(box.GetFirst()->length(), 0);
}

// A point left of the laid-out text with no table about answers no cell and the left-margin
// zone; a point on the text answers no cell and leaves the zone alone.
TEST(ParaBoxHitTests, APointLeftOfTheTextIsInTheLeftMargin)
{
    esDocument doc(nullptr);
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esTopTable* table = page->GetTopTable();
    esCell* cell = table->GetFirstCell();
    linetest::Fill(*cell->GetFirst(), u"text", 0);
    table->SetModifiedFlags(0);
    doc.AdjustLayoutPages(1);
    esColumn* column = cell->GetFirstColumn();
    ASSERT_NE(column, nullptr);
    RECT rect;
    column->GetRectByPoints(&rect, 0, 1);

    int zone = -1;
    EXPECT_EQ(cell->HitTestTable(zPoint(rect.left - 500, rect.top + 10), 100, zone), nullptr);
    EXPECT_EQ(zone, 1);
    zone = -1;
    EXPECT_EQ(cell->HitTestTable(zPoint(rect.left + 10, rect.top + 10), 100, zone), nullptr);
    EXPECT_EQ(zone, -1);

    PlainParaBox empty;
    zone = -1;
    EXPECT_EQ(empty.HitTestTable(zPoint(-500, 0), 100, zone), nullptr);
    EXPECT_EQ(zone, -1);
}

// A box that was never laid out places no caret and leaves the caret where it was.
TEST(ParaBoxHitTests, ABoxWithoutColumnsLeavesTheCaret)
{
    PlainParaBox box;
    linetest::Build(box, {u"ab", u"cd"}, true);
    esCaret caret(box.GetFirst(), 1, ES_TRIM_NORMAL);
    EXPECT_EQ(box.HitTestCaretPos(zPoint(10, 10), &caret, -1), 0);
    EXPECT_EQ(caret.Owner(), box.GetFirst());
    EXPECT_EQ(caret.Pos(), 1);
}

// Before a layout every line gets its place in the box's order, a changed paragraph its rows, and
// the answer is the number of slots the layouter keeps; an empty box needs none.
TEST(ParaBoxLayoutSteps, ThePrelayoutNumbersTheLinesAndAnswersTheirCount)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    PlainParaBox box;
    EXPECT_EQ(box.OnPrelayout(nullptr, &sheet), 0);
    std::vector<esPara*> paras;
    for (const char16_t* text : {u"one", u"two", u"three"})
    {
        auto* para = new esPara();
        linetest::Fill(*para, text, 0);
        para->SetModifiedFlags(0);
        box.Append(para);
        paras.push_back(para);
    }
    // Orders left over from an earlier box.
    for (esPara* p : paras) p->m_nOrder = 7;
    EXPECT_EQ(box.OnPrelayout(nullptr, &sheet), 3);
    for (UINT i = 0; i < paras.size(); i++)
    {
        EXPECT_EQ(paras[i]->m_nOrder, i);
        EXPECT_FALSE(paras[i]->IsModified()) << "composed";
    }
}
