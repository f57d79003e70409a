// The holder's conversions (a placeholder filled with a video, a picture or a table) undone to
// the stored bytes and redone, the replaced segment's undo record and its damaged forms, the
// media holders' stored touch word, and the touch properties.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "base/znocopy.h"
#include "document/core/esdtimg.h"
#include "document/core/esprop.h"
#include "document/segments/essegmedia.h"
#include "document/segments/essegon.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtable.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/tests/shapetest_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estextbox.h"
#include "document/testing/undo_block.h"

using namespace shapetest;
using undotest::Block;

namespace
{
const RECT kPlace{100, 200, 900, 700};

// A page placeholder over the place with its prompt box.
std::unique_ptr<esShapeHolder> PagePlaceholder()
{
    auto h = std::make_unique<esShapeHolder>(ES_SEG_PLACEHOLDER_EMPTY, 0x0105, &kPlace);
    h->SetFlags(0x1000, nullptr);
    auto* prompt = new esTextBox();
    prompt->SetKind(3);
    static_cast<esSegPlaceHolder*>(h->GetSeg())->SetHolderBox(prompt);
    return h;
}

// A picture held for the test.
struct HeldPicture
{
    esDtImg* pic;
    HeldPicture()
    {
        auto* bitmap = new Gdiplus::Bitmap(8, 6, Gdiplus::PixelFormat32bppARGB);
        GUID png = Gdiplus::ImageFormatPNG;
        pic = esDtImg::FromImage(bitmap, png);
        if (pic) pic->AddRef();
    }
    ~HeldPicture()
    {
        if (pic) pic->Release();
    }
    Z_NO_COPY(HeldPicture);
};

// The stored corners of a holder segment, normalised.
RECT Bounds(esSeg* seg)
{
    return static_cast<esSegHolder*>(seg)->GetBounds(0, 0);
}
} // namespace

// Each conversion puts its content in the placeholder's place with the content flags, in two
// records (the flags, the old segment); undo gives the placeholder back with its prompt, to the
// bytes, and redo the content again.
TEST(ShapeHolderConvert, APlaceholderBecomesItsContentAndUndoBringsItBack)
{
    HeldPicture picture;
    ASSERT_NE(picture.pic, nullptr);
    const struct
    {
        const char* name;
        std::function<void(esShapeHolder&, esStyleSheet*)> convert;
        const WCHAR* segment;
    } cases[] = {
        {"video", [](esShapeHolder& h, esStyleSheet*) { h.ConvertToVideo(u"film.mp4"); }, esSegVideo::ID()},
        {"image", [&](esShapeHolder& h, esStyleSheet* s) { h.ConvertToImage(picture.pic, s); },
         esSegImage::ID()},
        {"table", [](esShapeHolder& h, esStyleSheet* s) { h.ConvertToTable(0x00020003, s); },
         esSegTable::ID()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActiveUndo active;
        std::unique_ptr<esShapeHolder> h = PagePlaceholder();
        // Undo identifiers, as the first record would give them.
        h->GetID(0);
        h->GetSeg()->GetID(0);
        const std::vector<BYTE> before = Stored(*h);
        c.convert(*h, &active.u.sheet);
        ASSERT_NE(h->GetSeg(), nullptr);
        EXPECT_TRUE(h->GetSeg()->isOf(c.segment));
        EXPECT_EQ(h->GetSeg()->GetParent(), h.get());
        EXPECT_EQ(h->GetFlags(), ES_HOLDER_FLAGS);
        const RECT at = Bounds(h->GetSeg());
        EXPECT_EQ(at.left, kPlace.left);
        EXPECT_EQ(at.top, kPlace.top);
        EXPECT_EQ(at.right, kPlace.right);
        EXPECT_EQ(at.bottom, kPlace.bottom);
        EXPECT_EQ(RecordCodes(active.u.undo), (std::vector<WORD>{ES_UNDO_SHAPE_FLAGS, ES_UNDO_HOLD_SEGMENT}));
        const std::vector<BYTE> after = Stored(*h);

        Records redo = UndoSet(active.u.undo);
        EXPECT_EQ(Stored(*h), before);
        ASSERT_NE(h->GetSeg(), nullptr);
        EXPECT_TRUE(h->GetSeg()->isOf(esSegPlaceHolder::ID()));
        EXPECT_NE(static_cast<esSegHolder*>(h->GetSeg())->GetHolderBox(), nullptr) << "the prompt is back";
        EXPECT_EQ(h->GetFlags(), 0x1000u);
        Redo(redo, active.u.undo);
        EXPECT_TRUE(h->GetSeg()->isOf(c.segment));
        EXPECT_EQ(Stored(*h), after);
    }
}

TEST(ShapeHolderConvert, TheTableHasTheSizesGridAndTheVideoItsFile)
{
    ActiveUndo active;
    std::unique_ptr<esShapeHolder> h = PagePlaceholder();
    h->ConvertToTable(0x00020003, &active.u.sheet);
    esFrameTable* table = static_cast<esSegTable*>(h->GetSeg())->GetTable();
    EXPECT_EQ(table->GetColCount(), 2);
    EXPECT_EQ(table->GetRowCount(), 3);

    std::unique_ptr<esShapeHolder> v = PagePlaceholder();
    v->ConvertToVideo(u"film.mp4");
    EXPECT_EQ(std::u16string((const WCHAR*)static_cast<esSegVideo*>(v->GetSeg())->GetFileName()),
              u"film.mp4");
}

// Without a file name or picture nothing changes and nothing is recorded.
TEST(ShapeHolderConvert, NothingToConvertToChangesNothing)
{
    ActiveUndo active;
    std::unique_ptr<esShapeHolder> h = PagePlaceholder();
    const std::vector<BYTE> before = Stored(*h);
    h->ConvertToVideo(nullptr);
    h->ConvertToImage(nullptr, &active.u.sheet);
    EXPECT_EQ(Stored(*h), before);
    EXPECT_TRUE(RecordCodes(active.u.undo).empty());
}

// The replaced segment's record goes through the factory: only holder kinds come back, and a
// damaged or foreign record raises the memory exception with the holder as it was.
TEST(ShapeHolderConvert, AForeignOrCutSegmentRecordRaisesAndLeavesTheHolder)
{
    ActiveUndo active;
    std::unique_ptr<esShapeHolder> h = PagePlaceholder();
    const std::vector<BYTE> before = Stored(*h);
    const POINT pts[] = {{0, 0}, {10, 10}};
    esSegGon polyline(pts, 2, nullptr);
    esSegVideo video(&kPlace, u"film.mp4");
    const std::vector<BYTE> whole = Stored(video);
    std::vector<std::vector<BYTE>> damaged{Stored(polyline), {0x30}};
    for (size_t cut = 2; cut < whole.size(); cut += 3)
        damaged.emplace_back(whole.begin(), whole.begin() + (long)cut);
    for (const auto& bytes : damaged)
    {
        WORD code = ES_UNDO_HOLD_SEGMENT;
        int size = (int)bytes.size();
        void* data = Block(bytes);
        EXPECT_ANY_THROW(h->Undata(code, data, size)) << bytes.size();
        std::free(data);
        EXPECT_EQ(Stored(*h), before);
    }
    // A whole record swaps: the placeholder's record comes back.
    WORD code = ES_UNDO_HOLD_SEGMENT;
    int size = (int)whole.size();
    void* data = Block(whole);
    void* back = h->Undata(code, data, size);
    std::free(data);
    EXPECT_TRUE(h->GetSeg()->isOf(esSegVideo::ID()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(((BYTE*)back)[0] | ((BYTE*)back)[1] << 8, ES_SEG_PLACEHOLDER_EMPTY);
    std::free(back);
}

// A video holder stores bit 29 and its touch word 0x5000; a sound with touch word 0 only the
// hold word; both read back to the same bytes.
TEST(ShapeHolderConvert, MediaHoldersStoreTheirTouchWord)
{
    const struct
    {
        WORD kind;
        std::vector<BYTE> tail;
        WORD touch;
    } cases[] = {
        {0xA030, {0x00, 0x00, 0x00, 0x20, 0x00, 0x50}, 0x5000},
        {0xA040, {0x00, 0x00, 0x00, 0x00}, 0},
        {0xA100, {0x00, 0x00, 0x00, 0x00}, 0},
    };
    for (const auto& c : cases)
    {
        esShapeHolder h(zPoint(300, 400), c.kind);
        ASSERT_NE(h.GetSeg(), nullptr) << std::hex << c.kind;
        EXPECT_EQ(h.GetTouchProp(), c.touch);
        const std::vector<BYTE> bytes = Stored(h);
        EXPECT_EQ(std::vector<BYTE>(bytes.end() - (long)c.tail.size(), bytes.end()), c.tail)
            << std::hex << c.kind;
        esShapeHolder back;
        Load(back, Body(bytes));
        ASSERT_NE(back.GetSeg(), nullptr);
        EXPECT_EQ(back.GetSeg()->type(), c.kind);
        EXPECT_EQ(back.GetTouchProp(), c.touch);
        EXPECT_EQ(Stored(back), bytes);
    }
}

// The touch word as items 2049 to 2057; the dialog's changes go back into their bits, the
// hidden-until-touched bit only while the object can be moved, the old word recorded.
TEST(ShapeHolderTouch, TheTouchItemsGoBackIntoTheirBits)
{
    {
        esShapeHolder h;
        h.SetTouchProp(0xA0C3);
        esPropManager m;
        h.LoadProp(&m, 0);
        const WORD ids[] = {2049, 2052, 2054, 2053, 2050, 2051, 2055, 2056};
        const int bits[] = {1, 1, 0, 0, 0, 0, 1, 1};
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(m.FindGroup(ES_PROP_HOLD_TOUCH)->Find(ids[i])->GetIntValue(), bits[i]) << ids[i];
        EXPECT_EQ(m.FindGroup(ES_PROP_HOLD_TOUCH)->Find(2057)->GetIntValue(), 0xA);
        esPropManager none;
        h.LoadProp(&none, 0x200);
        EXPECT_EQ(none.FindGroup(ES_PROP_HOLD_TOUCH), nullptr);
    }
    const struct
    {
        const char* name;
        WORD start;
        std::vector<std::pair<WORD, int>> changes;
        WORD result;
    } cases[] = {
        {"hidden while not movable", 0x0000, {{2055, 1}}, 0x0000},
        {"hidden and movable", 0x0000, {{2055, 1}, {2052, 1}}, 0x0042},
        {"movable taken away", 0x0042, {{2052, 0}}, 0x0000},
        {"copy, zoom, rotate", 0x0000, {{2049, 1}, {2054, 1}, {2053, 1}}, 0x000D},
        {"off page, to top, out of group", 0x0001, {{2050, 1}, {2051, 1}, {2056, 1}, {2049, 0}}, 0x00B0},
        {"double click action", 0x5002, {{2057, 3}}, 0x3002},
        {"nothing changed", 0x5002, {}, 0x5002},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ActiveUndo active;
        esShapeHolder h;
        h.SetTouchProp(c.start);
        esPropManager m;
        h.LoadProp(&m, 0);
        for (const auto& [id, value] : c.changes)
            m.FindGroup(ES_PROP_HOLD_TOUCH)->UpdateItem(id, value, 1);
        h.SaveProp(&m, 0);
        EXPECT_EQ(h.GetTouchProp(), c.result);
        if (c.result == c.start)
        {
            EXPECT_TRUE(RecordCodes(active.u.undo).empty());
            continue;
        }
        EXPECT_EQ(RecordCodes(active.u.undo), std::vector<WORD>{ES_UNDO_HOLD_TOUCH});
        Records redo = UndoSet(active.u.undo);
        EXPECT_EQ(h.GetTouchProp(), c.start);
        Redo(redo, active.u.undo);
        EXPECT_EQ(h.GetTouchProp(), c.result);
    }
}
