// Holders on canvases: the recommended content placeholder, fitting a page's placeholders to its
// layout, the video placeholder, placeholder icons in the click test, holders in the canvas's
// stored form and on paste, and a damaged holder record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegline.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/estextbox.h"
#include "document/text/esformulabox.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// A placeholder whose icon cells the test sets, as the editing view's drawing leaves them.
class IconPlaceholder : public esSegPlaceHolder
{
public:
    explicit IconPlaceholder(const RECT* r) : esSegPlaceHolder(r) {}
    void SetItemSize(int size) { m_nItemSize = size; }
};

esShapeHolder* Placeholder(RECT r, DWORD word, esSegPlaceHolder* seg = nullptr)
{
    auto* h = new esShapeHolder();
    h->SetFlags(0x1000, nullptr);
    h->SetHoldWord(word, nullptr);
    h->SetSeg(seg ? seg : new esSegPlaceHolder(&r));
    return h;
}

esShapeHolder* TextHolder(RECT r, DWORD word)
{
    auto* h = new esShapeHolder();
    h->SetHoldWord(word, nullptr);
    h->SetSeg(new esSegTextBox(&r));
    return h;
}

struct PageOwner : esObject
{
    explicit PageOwner(WORD code) { m_wType = code; }
};

// A page (drawing page by default) whose list has its page canvas.
struct Page
{
    explicit Page(WORD code = 0x2002) : owner(code) { list.Initialize(&owner); }
    esCanvas* Layer() { return list.GetFirst(); }
    PageOwner owner;
    esCanvasList list;
};

std::vector<esShapeHolder*> Holders(esCanvas* canvas)
{
    std::vector<esShapeHolder*> out;
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        if (s->Is(ES_TYPE_SHAPE_HOLDER)) out.push_back(static_cast<esShapeHolder*>(s));
    return out;
}

void LoadInto(esCanvas& canvas, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    ar.ReadWord();
    canvas.Serialize(ar, nullptr, 0);
}
} // namespace

TEST(CanvasPlaceholders, TheContentPlaceholderIsTheLargestAboveHalfTheRectangle)
{
    Page page;
    esCanvas* layer = page.Layer();
    // 1000 x 800: 80 cells, the bar 40. A 40-cell placeholder is not enough.
    layer->AddItem(Placeholder(RECT{0, 0, 800, 500}, 2), 1);        // 40 cells
    layer->AddItem(Placeholder(RECT{0, 0, 900, 500}, 1), 1);        // 45 cells, another kind
    esShapeHolder* mid = Placeholder(RECT{0, 0, 700, 700}, 2);       // 49 cells
    layer->AddItem(mid, 1);
    esShapeHolder* big = Placeholder(RECT{100, 100, 1000, 700}, 2);  // 54 cells
    layer->AddItem(big, 1);
    esShapeHolder* later = Placeholder(RECT{0, 0, 900, 600}, 2);     // 54 cells again: ties keep the first
    layer->AddItem(later, 1);
    RECT r{0, 0, 1000, 800};
    EXPECT_EQ(page.list.GetContentPlaceObj(&r), big);
    EXPECT_EQ(zRect(r), zRect(100, 100, 1000, 700));

    RECT small{0, 0, 1000, 800};
    big->Detach();
    delete big;
    EXPECT_EQ(page.list.GetContentPlaceObj(&small), later);
    later->Detach();
    delete later;
    RECT third{0, 0, 1000, 800};
    EXPECT_EQ(page.list.GetContentPlaceObj(&third), mid);

    esCanvasList none;
    RECT any{0, 0, 1000, 800};
    EXPECT_EQ(none.GetContentPlaceObj(&any), nullptr);
}

TEST(CanvasPlaceholders, AnEmptyPageGetsTheLayoutsPlaceholdersInOrderWithUndo)
{
    Page layoutPage(0x20A0);
    esCanvas* layout = layoutPage.Layer();
    layout->AddItem(Placeholder(RECT{0, 0, 4000, 1000}, 1), 1);
    layout->AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(100, 100)), 1);
    layout->AddItem(Placeholder(RECT{0, 2000, 4000, 6000}, 2), 1);
    layout->AddItem(Placeholder(RECT{5000, 0, 6000, 500}, 0x100), 1);

    Page page;
    {
        CanvasUndo u;
        RECT skip{5500, 0, 5600, 100};
        page.list.UpdatePlaceholders(layout, &skip, nullptr);
        const std::vector<esShapeHolder*> made = Holders(page.Layer());
        ASSERT_EQ(made.size(), 2u) << "the one meeting the rectangle is skipped";
        EXPECT_EQ(made[0]->GetHoldWord(), 1u) << "the pass's mark is cleared";
        EXPECT_EQ(made[1]->GetHoldWord(), 2u);
        EXPECT_TRUE(made[0]->IsPlaceHolder());
        EXPECT_EQ(made[1]->GetSolidRect(1).top, 2000);
        EXPECT_EQ(u.Codes().size(), 0u) << "additions are not data records";
        EXPECT_NE(u.open.undo.GetCurRec(), nullptr);
    }
    // No layout, no list canvas: nothing.
    page.list.UpdatePlaceholders(nullptr, nullptr, nullptr);
    EXPECT_EQ(Holders(page.Layer()).size(), 2u);
}

TEST(CanvasPlaceholders, FittingMovesMatchingHoldersDropsStaleOnesAndUnlinksFilledOnes)
{
    Page layoutPage(0x20A0);
    esCanvas* layout = layoutPage.Layer();
    layout->AddItem(Placeholder(RECT{1000, 1000, 5000, 3000}, 1), 1);

    Page page;
    esCanvas* layer = page.Layer();
    esShapeHolder* same = Placeholder(RECT{0, 0, 100, 100}, 1);
    esShapeHolder* stale = Placeholder(RECT{0, 0, 100, 100}, 7);
    esShapeHolder* filled = TextHolder(RECT{0, 0, 100, 100}, 0x40000004);
    layer->AddItem(same, 1);
    layer->AddItem(stale, 1);
    layer->AddItem(filled, 1);
    // Stored without a history: the objects' undo ids are no part of the comparison.
    const std::vector<BYTE> before = Stored(*layer);
    {
        CanvasUndo u;
        page.list.UpdatePlaceholders(layout, nullptr, nullptr);
        const std::vector<esShapeHolder*> left = Holders(layer);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0], same);
        EXPECT_EQ(left[1], filled);
        EXPECT_EQ(same->GetHoldWord(), 0x40000001u);
        EXPECT_EQ(same->GetSolidRect(1), zRect(1000, 1000, 5000, 3000));
        EXPECT_EQ(filled->GetHoldWord(), 4u);
        const std::vector<WORD> codes = u.Codes();
        EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_HOLD_TYPE), codes.end());
        // The whole pass undoes to the stored bytes of before.
        esUnRecoder* set = u.open.undo.GetCurRec();
        std::vector<esUnBase*> records;
        for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) records.push_back(r);
        std::vector<std::unique_ptr<esUnBase>> redo;
        for (esUnBase* r : records) redo.emplace_back(r->Undo(&u.open.undo));
        esUndo* open = esObject::SetActiveUndo(nullptr);
        EXPECT_EQ(Stored(*layer), before);
        esObject::SetActiveUndo(open);
    }
}

TEST(CanvasPlaceholders, TheVideoPlaceholderIsTheFirstEmptyOneOfferingVideo)
{
    esCanvas canvas;
    EXPECT_EQ(canvas.FindVideoPlaceHolder(), nullptr);
    canvas.AddItem(TextHolder(RECT{0, 0, 100, 100}, 0x2000), 1);
    canvas.AddItem(Placeholder(RECT{0, 0, 100, 100}, 0x0100), 1);
    EXPECT_EQ(canvas.FindVideoPlaceHolder(), nullptr);
    esShapeHolder* video = Placeholder(RECT{0, 0, 100, 100}, 0x2100);
    canvas.AddItem(video, 1);
    canvas.AddItem(Placeholder(RECT{0, 0, 100, 100}, 0x2000), 1);
    EXPECT_EQ(canvas.FindVideoPlaceHolder(), video);
}

// On a drawing page the icons of an empty placeholder answer the click (kind 5, the icon's
// index); elsewhere, and between icons, the shapes' own test runs.
TEST(CanvasPlaceholders, TheClickTestFindsAPlaceholdersIconsOnADrawingPage)
{
    for (WORD pageCode : {(WORD)0x2002, (WORD)0x2001})
    {
        Page page(pageCode);
        RECT r{0, 0, 3000, 2000};
        auto* seg = new IconPlaceholder(&r);
        // Four kinds in cells of 400 (7 across, 5 down): 3 columns, 2 rows.
        esShapeHolder* holder = Placeholder(r, 0x0F00, seg);
        page.Layer()->AddItem(holder, 1);
        seg->SetItemSize(400);
        // Grid 1200 x 800 centred: x0 900, y0 600; icon 3 is the first of the second row.
        esHitTest test;
        test.Initialize(POINT{1000, 1100}, 0, 100, 0);
        const int hit = page.Layer()->HitTestObjClick(&test);
        if (pageCode == 0x2002)
        {
            EXPECT_EQ(hit, 1);
            EXPECT_EQ(test.GetSelType(), 5);
            EXPECT_EQ(test.GetSelObj(), seg);
            EXPECT_EQ(test.GetSelValue(), 3);
        }
        else
            EXPECT_NE(test.GetSelType(), 5) << "no icons outside a drawing page";
        // Beyond the fourth icon (the grid's fifth cell) no icon answers.
        esHitTest empty;
        empty.Initialize(POINT{1500, 1100}, 0, 100, 0);
        page.Layer()->HitTestObjClick(&empty);
        EXPECT_NE(empty.GetSelType(), 5);
        // No icons drawn, no icon hit.
        seg->SetItemSize(0);
        esHitTest none;
        none.Initialize(POINT{1000, 1100}, 0, 100, 0);
        page.Layer()->HitTestObjClick(&none);
        EXPECT_NE(none.GetSelType(), 5);
    }
}

TEST(CanvasPlaceholders, HoldersRoundTripInTheCanvasStoredFormAndADamagedOneIsRefused)
{
    esCanvas canvas;
    canvas.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(500, 500)), 1);
    esShapeHolder* layout = Placeholder(RECT{100, 100, 2100, 1100}, 0x0101);
    std::unique_ptr<esShapeHolder> fore(layout->CreateForeHolder(nullptr));
    fore->SetTouchProp(0x5000);
    canvas.AddItem(layout, 1);
    canvas.AddItem(fore.release(), 1);
    canvas.AddItem(TextHolder(RECT{0, 0, 800, 300}, 0), 1);
    const std::vector<BYTE> bytes = Stored(canvas);
    esCanvas back;
    LoadInto(back, bytes);
    ASSERT_EQ(back.GetShapeCount(), 4);
    // A loaded canvas equals the next load of its own bytes (an instantiated placeholder's bit 31
    // marks, in the stored word, that its place follows, and in memory that it is foreground).
    esCanvas again;
    LoadInto(again, Stored(back));
    EXPECT_TRUE(again.IsEqual(&back, nullptr));
    EXPECT_EQ(Stored(back), bytes);
    const std::vector<esShapeHolder*> holders = Holders(&back);
    ASSERT_EQ(holders.size(), 3u);
    EXPECT_TRUE(holders[0]->IsPlaceHolder());
    EXPECT_EQ(holders[1]->GetHoldWord(), 0x80000101u) << "the foreground placeholder lost its marker";
    EXPECT_EQ(holders[1]->GetTouchProp(), 0x5000);
    ASSERT_NE(holders[1]->GetHoldPos(), nullptr);

    // Every cut inside the holders' records raises the memory exception; nothing leaks (the
    // sanitizer build checks).
    for (size_t cut = bytes.size() - 60; cut < bytes.size(); cut++)
    {
        esCanvas damaged;
        EXPECT_ANY_THROW(LoadInto(damaged, std::vector<BYTE>(bytes.begin(), bytes.begin() + cut))) << cut;
    }
}

// Pasting a placeholder: a background page keeps it; elsewhere it is dropped and the other shapes
// still arrive.
TEST(CanvasPlaceholders, APastedPlaceholderStaysOnlyOnABackgroundPage)
{
    esCanvas source;
    source.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(50, 80)), 1);
    source.AddItem(Placeholder(RECT{0, 0, 1000, 500}, 1), 1);
    source.AddItem(TextHolder(RECT{0, 0, 800, 300}, 0), 1);
    esStyleSheet sheet(nullptr);
    void* block = source.GetCurrentData(&sheet);
    ASSERT_NE(block, nullptr);
    for (WORD code : {(WORD)0x2002, (WORD)0x20A0})
    {
        Page page(code);
        esStyleSheet target(nullptr);
        page.Layer()->AppendGraphics(block, &target);
        const std::vector<WORD> kinds = ShapeCodes(*page.Layer());
        if (code == 0x20A0)
        {
            EXPECT_EQ(kinds, (std::vector<WORD>{source.GetFirstChild()->GetShapeType(), 0xAFFF, 0xA004}));
            EXPECT_EQ(Holders(page.Layer())[0]->GetFlags(), ES_HOLDER_FLAGS);
        }
        else
            EXPECT_EQ(kinds, (std::vector<WORD>{source.GetFirstChild()->GetShapeType(), 0xA004}));
    }
    GlobalFree(block);
}

// A single formula holder sits on the text baseline by its formula's ascent; a baseline at the
// bottom (or none) gives -1, as does a holder without a baseline.
TEST(CanvasPlaceholders, ASingleFormulaHolderGivesItsBaselineDescent)
{
    esCanvas canvas;
    auto* holder = new esShapeHolder();
    auto* seg = new esSegFormulaBox(zPoint(1000, 1000));
    holder->SetSeg(seg);
    canvas.AddItem(holder, 1);
    canvas.GetSolidRect(1);
    esFormulaBox* formula = seg->GetFormula();
    ASSERT_NE(formula, nullptr);
    ASSERT_EQ(formula->type(), 0x105);
    formula->m_nWidth = 600;
    const struct
    {
        int ascent, descent;
        bool none;
    } cases[] = {{200, 100, false}, {250, 50, false}, {300, 0, true}, {0, 300, true}};
    int first = 0;
    for (const auto& c : cases)
    {
        formula->m_nAscent = c.ascent;
        formula->m_nDescent = c.descent;
        const int desc = canvas.GetBoxDesc(0);
        if (c.none)
        {
            EXPECT_EQ(desc, -1) << c.ascent;
            continue;
        }
        EXPECT_NE(desc, -1);
        if (c.ascent == 200)
            first = desc;
        else
            EXPECT_EQ(desc - first, 50) << "the descent follows the baseline";
    }
    esCanvas text;
    text.AddItem(TextHolder(RECT{0, 0, 800, 300}, 0), 1);
    EXPECT_EQ(text.GetBoxDesc(0), -1);
}
