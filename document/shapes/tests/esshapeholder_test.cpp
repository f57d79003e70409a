// The holder shape: its stored form (hold word, touch word, position record), damaged records,
// copies and equality, and the placeholder operations a page uses (instantiating a layout
// placeholder, taking its place with undo, and fitting a pasted placeholder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtable.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/tables/estextbox.h"

using namespace shapetest;

namespace
{
// A holder of a text box over r.
esShapeHolder* TextHolder(RECT r)
{
    auto* h = new esShapeHolder();
    h->SetSeg(new esSegTextBox(&r));
    return h;
}

// A layout placeholder over r with the hold word; its content box (kind 3) when boxed.
esShapeHolder* LayoutPlaceholder(RECT r, DWORD word, bool boxed = true)
{
    auto* h = new esShapeHolder();
    h->SetFlags(0x1000, nullptr);
    h->SetHoldWord(word, nullptr);
    auto* seg = new esSegPlaceHolder(&r);
    h->SetSeg(seg);
    if (boxed)
    {
        auto* box = new esTextBox();
        box->SetKind(3);
        seg->SetTextBox(box);
    }
    return h;
}

DWORD Word(const std::vector<BYTE>& b, size_t at)
{
    DWORD v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

esShapeHolder* LoadHolder(const std::vector<BYTE>& bytes, esStyleSheet* sheet = nullptr)
{
    auto* h = new esShapeHolder();
    Load(*h, Body(bytes), sheet);
    return h;
}
} // namespace

// What follows the line shape's part: the word (bit 29 with a touch word, bit 31 with a
// record), the touch word, the 40-byte record; read back to an equal holder.
TEST(ShapeHolderStore, TheHoldWordSaysWhatFollowsAndReadsBackEqual)
{
    const struct
    {
        DWORD word;
        WORD touch;
        bool record;
        DWORD storedWord;
        size_t tail;
    } cases[] = {
        {0, 0, false, 0, 4},                         // an audio-like holder: the word alone
        {0x0105, 0x5000, false, 0x20000105, 6},      // a video's touch word
        {0x80000002, 0, true, 0x80000002, 44},       // a page placeholder with its place
        {0x40000003, 0x0042, true, 0xE0000003, 46},  // everything
        {0x20000001, 0, false, 0x00000001, 4},       // a stray bit 29 is no touch word
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<esShapeHolder> h(LayoutPlaceholder(RECT{100, 200, 900, 700}, c.word));
        h->SetTouchProp(c.touch);
        if (c.record)
        {
            // The position record comes from a foreground copy of a layout placeholder.
            std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{100, 200, 900, 700}, c.word));
            std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
            ASSERT_NE(fore, nullptr);
            fore->SetHoldWord(c.word, nullptr);
            fore->SetTouchProp(c.touch);
            h.reset(fore.release());
        }
        const std::vector<BYTE> bytes = Stored(*h);
        ASSERT_GT(bytes.size(), c.tail);
        const size_t linePart = bytes.size() - c.tail;
        EXPECT_EQ(Word(bytes, linePart), c.storedWord) << std::hex << c.word;
        if (c.touch)
        {
            EXPECT_EQ(bytes[linePart + 4] | (bytes[linePart + 5] << 8), c.touch);
        }
        if (c.record)
        {
            // x1, y1, x2, y2 of the place, then the identity matrix.
            const size_t at = linePart + (c.touch ? 6 : 4);
            EXPECT_EQ((int)Word(bytes, at), 100);
            EXPECT_EQ((int)Word(bytes, at + 4), 200);
            EXPECT_EQ((int)Word(bytes, at + 8), 900);
            EXPECT_EQ((int)Word(bytes, at + 12), 700);
            float m11;
            std::memcpy(&m11, bytes.data() + at + 16, 4);
            EXPECT_EQ(m11, 1.0f);
        }
        std::unique_ptr<esShapeHolder> back(LoadHolder(bytes));
        // Bit 29 only says what followed; bit 31 with a place read stays the foreground marker.
        EXPECT_EQ(back->GetHoldWord(), c.storedWord & ~(c.record ? 0x20000000u : 0xA0000000u)) << std::hex << c.word;
        EXPECT_EQ(back->GetTouchProp(), c.touch);
        EXPECT_EQ(back->GetHoldPos() != nullptr, c.record);
        EXPECT_EQ(Stored(*back), bytes) << std::hex << c.word;
    }
}

// A foreground page placeholder of type 5 is still one after save and open.
TEST(ShapeHolderStore, AForegroundPlaceholderStaysForegroundAfterSaveAndOpen)
{
    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{100, 200, 900, 700}, 5));
    std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
    ASSERT_NE(fore, nullptr);
    ASSERT_EQ(fore->GetHoldWord() & ES_HOLD_FOREGROUND, ES_HOLD_FOREGROUND);
    EXPECT_EQ(fore->GetHoldType(), 5u);
    const std::vector<BYTE> bytes = Stored(*fore);
    std::unique_ptr<esShapeHolder> back(LoadHolder(bytes));
    EXPECT_EQ(back->GetHoldType(), 5u);
    EXPECT_EQ(back->GetHoldWord() & ES_HOLD_FOREGROUND, ES_HOLD_FOREGROUND);
    EXPECT_TRUE(back->IsEqual(fore.get(), nullptr));
    // The stored bytes are the same again.
    EXPECT_EQ(Stored(*back), bytes);
}

TEST(ShapeHolderStore, OlderFilesEndAfterTheLineShapeAndDamagedRecordsRaise)
{
    std::unique_ptr<esShapeHolder> plain(TextHolder(RECT{0, 0, 100, 100}));
    plain->SetHoldWord(7, nullptr);
    std::vector<BYTE> bytes = Stored(*plain);
    // A file of 1.6.7.10 has no holder part: the four bytes after the line shape are not read.
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, 0x0106070A), 1);
        std::vector<BYTE> old(bytes.begin(), bytes.end() - 4);
        std::unique_ptr<esShapeHolder> back(new esShapeHolder());
        zMemory block;
        const std::vector<BYTE> body = Body(old);
        block.CopyFrom(body.data(), (unsigned)body.size());
        zArchive ar(&block, 1);
        back->Serialize(ar, &sheet, 0);
        EXPECT_EQ(back->GetHoldWord(), 0u);
        sheet.EndSerilize();
    }
    // Every cut of a record with a touch word and a place raises; nothing half-read survives.
    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{0, 0, 500, 500}, 1));
    std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
    fore->SetTouchProp(3);
    const std::vector<BYTE> full = Body(Stored(*fore));
    for (size_t cut = 0; cut < full.size(); cut++)
    {
        std::vector<BYTE> part(full.begin(), full.begin() + cut);
        esShapeHolder back;
        EXPECT_ANY_THROW(Load(back, part)) << cut;
    }
}

TEST(ShapeHolderCopy, CopiesOwnTheirRecordAndEqualityComparesWordAndPlace)
{
    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{0, 0, 500, 500}, 0x105));
    std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
    fore->SetTouchProp(0x12);
    esShapeHolder copy;
    copy.CopyFrom(fore.get(), nullptr);
    EXPECT_EQ(copy.GetHoldWord(), fore->GetHoldWord());
    EXPECT_EQ(copy.GetTouchProp(), 0x12);
    ASSERT_NE(copy.GetHoldPos(), nullptr);
    EXPECT_NE(copy.GetHoldPos(), fore->GetHoldPos());
    EXPECT_TRUE(copy.IsEqual(fore.get(), nullptr));
    copy.SetHoldWord(0x106, nullptr);
    EXPECT_FALSE(copy.IsEqual(fore.get(), nullptr));
    EXPECT_EQ(copy.GetHoldType(), 0x106u);
    fore.reset();
    EXPECT_EQ(copy.GetHoldPos()->ptSecond.x, 500) << "the copy's record outlives the source";
}

TEST(ShapeHolderPlaceholders, ALayoutPlaceholderMakesAPagePlaceholderWithItsPenAndPlace)
{
    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{100, 100, 4100, 2100}, 5));
    layout->GetPenInfo()->m_nWidth = 33;
    std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
    ASSERT_NE(fore, nullptr);
    EXPECT_EQ(fore->GetFlags(), 0x1000u);
    EXPECT_EQ(fore->GetHoldWord(), 0x80000005u);
    EXPECT_EQ(fore->GetHoldType(), 5u) << "the marker is masked off";
    EXPECT_EQ(fore->GetPenInfo()->m_nWidth, 33);
    EXPECT_TRUE(fore->IsPlaceHolder());
    EXPECT_FALSE(fore->IsLoadable());
    EXPECT_FALSE(fore->IsControllable());
    auto* seg = static_cast<esSegPlaceHolder*>(fore->GetSeg());
    EXPECT_EQ(seg->GetParent(), fore.get());
    ASSERT_NE(seg->GetHolderBox(), nullptr) << "the layout's content is the page's prompt";
    ASSERT_NE(seg->GetTextBox(), nullptr);
    EXPECT_EQ(seg->GetTextBox()->GetKind(), 3);
    ASSERT_NE(fore->GetHoldPos(), nullptr);
    EXPECT_EQ(fore->GetHoldPos()->ptFirst.x, 100);
    EXPECT_EQ(fore->GetHoldPos()->ptSecond.y, 2100);

    // Only an empty placeholder instantiates.
    std::unique_ptr<esShapeHolder> text(TextHolder(RECT{0, 0, 10, 10}));
    EXPECT_EQ(text->CreateForeHolder(nullptr), nullptr);
    seg->MarkFilled();
    EXPECT_EQ(fore->CreateForeHolder(nullptr), nullptr);
    esShapeHolder none;
    EXPECT_EQ(none.CreateForeHolder(nullptr), nullptr);
}

TEST(ShapeHolderPlaceholders, TakingTheLayoutsPlaceRecordsPlaceAndWordAndUndoesBack)
{
    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{0, 0, 2000, 1000}, 0x0101));
    std::unique_ptr<esShapeHolder> page(layout->CreateForeHolder(nullptr));
    page->SetHoldWord(0x0101, nullptr);
    // Nothing happens without an open history.
    std::unique_ptr<esShapeHolder> moved(LayoutPlaceholder(RECT{500, 500, 3500, 2500}, 0x0101));
    const std::vector<BYTE> before = Stored(*page);
    page->ResetPlace(moved.get());
    EXPECT_EQ(Stored(*page), before);
    {
        ActiveUndo u;
        // A layout without a placeable kind changes nothing either.
        std::unique_ptr<esShapeHolder> odd(LayoutPlaceholder(RECT{0, 0, 10, 10}, 0x4000));
        page->ResetPlace(odd.get());
        EXPECT_TRUE(RecordCodes(u.u.undo).empty());

        page->ResetPlace(moved.get());
        EXPECT_EQ(page->GetHoldWord(), 0xC0000101u);
        EXPECT_EQ(page->GetHoldPos()->ptFirst.x, 500);
        EXPECT_EQ(page->GetSeg()->GetVertexCount() >= 2, true);
        POINT p{};
        page->GetSeg()->GetVertex(1, p);
        EXPECT_EQ(p.x, 3500) << "the content moved to the layout's place";
        const std::vector<WORD> codes = RecordCodes(u.u.undo);
        EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_HOLD_POSITION), codes.end());
        EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_HOLD_TYPE), codes.end());
        Records redo = UndoSet(u.u.undo);
        EXPECT_EQ(page->GetHoldPos()->ptFirst.x, 0);
        EXPECT_EQ(page->GetHoldWord() & 0x7FFFFFFF, 0x0101u);
        Redo(redo, u.u.undo);
        EXPECT_EQ(page->GetHoldPos()->ptFirst.x, 500);
    }
}

// A pasted holder: ordinary holders stay; a placeholder stays on a background page (without its
// prompt), leaves elsewhere; a converted placeholder becomes ordinary.
TEST(ShapeHolderPlaceholders, NormalObjectKeepsWhatMayStayOnItsNewPage)
{
    std::unique_ptr<esShapeHolder> text(TextHolder(RECT{0, 0, 10, 10}));
    EXPECT_EQ(text->NormalObject(0), 1);

    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{0, 0, 500, 500}, 2));
    for (int background : {0, 1})
    {
        std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
        EXPECT_EQ(fore->NormalObject(background), background);
        EXPECT_EQ(fore->GetHoldPos(), nullptr);
        EXPECT_EQ(fore->GetFlags(), background ? ES_HOLDER_FLAGS : 0x1000u);
        EXPECT_EQ(fore->GetHoldWord(), 0x80000002u) << "still a placeholder";
        if (background)
        {
            EXPECT_EQ(static_cast<esSegPlaceHolder*>(fore->GetSeg())->GetHolderBox(), nullptr);
        }
    }
    std::unique_ptr<esShapeHolder> filled(layout->CreateForeHolder(nullptr));
    static_cast<esSegPlaceHolder*>(filled->GetSeg())->MarkFilled();
    EXPECT_EQ(filled->NormalObject(0), 1);
    EXPECT_EQ(filled->GetHoldWord(), 0u);
}

// A table holder made at a point holds a table segment there; after its creation it draws no
// outline, its cells take the solid line style, and only a single cell names the table pencil.
TEST(ShapeHolderTable, ATableHolderNamesThePencilForASingleCellOnly)
{
    esStyleSheet sheet{nullptr};
    sheet.CheckMakeFont0();
    const struct
    {
        DWORD size; // 0: as the interactive creation leaves it
        int tool;
    } cases[] = {{0, esShapeHolder::kTablePencilTool}, {0x10001, esShapeHolder::kTablePencilTool}, {0x20001, 0},
                 {0x10002, 0}, {0x30003, 0}};
    for (const auto& c : cases)
    {
        esShapeHolder holder(zPoint(1200, 3400), 0xA001);
        ASSERT_NE(holder.GetSeg(), nullptr);
        ASSERT_TRUE(holder.GetSeg()->isOf(esSegTable::ID()));
        auto* seg = static_cast<esSegTable*>(holder.GetSeg());
        EXPECT_EQ(seg->GetParent(), &holder);
        POINT corner{};
        seg->GetVertex(0, corner);
        EXPECT_EQ(corner.x, 1200);
        EXPECT_EQ(corner.y, 3400);
        if (c.size)
            seg->CreateTable(&sheet, c.size);
        else
            seg->OnCreate(&sheet);
        holder.GetPenInfo()->m_crColor = 0xFF0000FF;
        for (esCell* cell = seg->GetTable()->GetFirstCell(); cell; cell = cell->m_pNext) cell->m_wStyle = 7;
        EXPECT_EQ(holder.InitTextObj(), c.tool) << std::hex << c.size;
        EXPECT_EQ(holder.GetPenInfo()->m_crColor, 0u) << std::hex << c.size;
        for (esCell* cell = seg->GetTable()->GetFirstCell(); cell; cell = cell->m_pNext)
            EXPECT_EQ(cell->m_wStyle, 1) << "solid lines " << std::hex << c.size;
    }
    // Other holders name no tool and keep their pen.
    esShapeHolder text(zPoint(0, 0), 0xA004);
    text.GetPenInfo()->m_crColor = 0xFF0000FF;
    EXPECT_EQ(text.InitTextObj(), 0);
    EXPECT_EQ(text.GetPenInfo()->m_crColor, 0xFF0000FFu);
    esShapeHolder empty;
    EXPECT_EQ(empty.InitTextObj(), 0);
}

// A placeholder converted into a table inside a history: the flags become a content holder's,
// the old segment is recorded whole (1331), undo brings the placeholder back with its prompt and
// flags, redo the table again. Without a sheet or a picture nothing is converted.
TEST(ShapeHolderConvert, ATableReplacesThePlaceholderAndUndoBringsItBackWithItsPrompt)
{
    esStyleSheet sheet(nullptr);
    std::unique_ptr<esShapeHolder> layout(LayoutPlaceholder(RECT{0, 0, 6000, 3000}, 0x0101));
    std::unique_ptr<esShapeHolder> holder(layout->CreateForeHolder(nullptr));
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(static_cast<esSegHolder*>(holder->GetSeg())->GetHolderBox(), nullptr) << "the prompt";
    EXPECT_EQ(holder->ConvertToTable(0x00030002, nullptr), 0);
    EXPECT_EQ(holder->ConvertToImage(nullptr, &sheet), 0);
    EXPECT_EQ(holder->GetSeg()->type(), ES_SEG_PLACEHOLDER_EMPTY);
    {
        ActiveUndo u;
        ASSERT_EQ(holder->ConvertToTable(0x00030002, &sheet), 1);
        ASSERT_EQ(holder->GetSeg()->type(), ES_SEG_HOLDER_TABLE);
        esFrameTable* table = static_cast<esSegTable*>(holder->GetSeg())->GetTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetColCount(), 3);
        EXPECT_EQ(table->GetRowCount(), 2);
        EXPECT_EQ(holder->GetFlags(), ES_HOLDER_FLAGS);
        EXPECT_EQ(holder->GetSeg()->GetParent(), holder.get());
        const std::vector<WORD> codes = RecordCodes(u.u.undo);
        EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_HOLD_SEGMENT), codes.end());
        Records redo = UndoSet(u.u.undo);
        ASSERT_EQ(holder->GetSeg()->type(), ES_SEG_PLACEHOLDER_EMPTY);
        EXPECT_NE(static_cast<esSegHolder*>(holder->GetSeg())->GetHolderBox(), nullptr) << "the prompt is back";
        EXPECT_EQ(holder->GetSeg()->GetParent(), holder.get());
        EXPECT_EQ(holder->GetFlags(), 0x1000u);
        Redo(redo, u.u.undo);
        EXPECT_EQ(holder->GetSeg()->type(), ES_SEG_HOLDER_TABLE);
    }
}
