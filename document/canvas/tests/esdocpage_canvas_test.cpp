// Pages own their canvas lists: the kind of list per page kind, the compact record of a page
// without drawings, and a page canvas with content written and read back in every page kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/pagerecord_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/shapeprobe.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

using estest::LoadPage;
using estest::StoreBytes;

namespace
{
struct PageKind
{
    const char* name;
    std::function<esDocPage*()> make;
    WORD listCode;
    // An OLE page's canvas is laid out anew after reading; its guide lines stay.
    bool keepsLayout;
};

const PageKind kPageKinds[] = {
    {"text", [] { return static_cast<esDocPage*>(new esTextPage); }, ES_TYPE_CANVASLIST_TEXT, true},
    {"drawing", [] { return static_cast<esDocPage*>(new esGrapPage); }, ES_TYPE_CANVASLIST, true},
    {"OLE", [] { return static_cast<esDocPage*>(new esOlePage); }, ES_TYPE_CANVASLIST_OLE, false},
};
} // namespace

TEST(PageCanvasLists, EveryPageKindOwnsItsKindOfListWithThePageCanvasFirst)
{
    for (const PageKind& k : kPageKinds)
    {
        esBaseDoc doc(nullptr);
        esDocPage* page = k.make();
        doc.get_ppl()->Add(page);
        esCanvasList* list = page->GetCanvasList();
        ASSERT_NE(list, nullptr) << k.name;
        EXPECT_EQ(list->type(), k.listCode) << k.name;
        EXPECT_EQ(list->GetParent(), page) << k.name;
        ASSERT_EQ(list->GetCount(), 1) << k.name;
        EXPECT_TRUE(list->GetFirst()->IsFixed()) << k.name;
        EXPECT_TRUE(list->GetFirst()->IsBlank()) << k.name;
        EXPECT_EQ(list->GetActive(1), list->GetFirst()) << k.name;
        int visited = 0;
        page->EnumCanvas([&](esCanvas* c) { visited += c == list->GetFirst(); });
        EXPECT_EQ(visited, 1) << k.name;
    }
    esGrapPage grap;
    EXPECT_EQ(grap.GetFixedCanvas(), grap.GetCanvasList()->GetFirst());
}

// Pages without drawings keep the record they had before they kept canvases: a zero word where
// the list stands, with and without a sheet.
TEST(PageCanvasLists, APageWithoutDrawingsStoresAZeroWordForItsList)
{
    esDocument doc(nullptr);
    esTextPage* text = new esTextPage;
    esGrapPage* grap = new esGrapPage;
    esOlePage* ole = new esOlePage;
    doc.get_ppl()->Add(text);
    doc.get_ppl()->Add(grap);
    doc.get_ppl()->Add(ole);
    for (esStyleSheet* sheet : {doc.GetStyleSheet(), static_cast<esStyleSheet*>(nullptr)})
    {
        const std::vector<BYTE> t = StoreBytes(*text, sheet);
        const size_t frame = StoreBytes(*text->GetTopTable(), sheet).size();
        ASSERT_GT(t.size(), frame + 2);
        EXPECT_EQ(std::vector<BYTE>(t.end() - (long)frame - 2, t.end() - (long)frame), (std::vector<BYTE>{0, 0}));
        const std::vector<BYTE> g = StoreBytes(*grap, sheet);
        EXPECT_EQ(std::vector<BYTE>(g.end() - 4, g.end()), (std::vector<BYTE>{0x11, 0x20, 0, 0}));
        EXPECT_EQ(StoreBytes(*ole, sheet), (std::vector<BYTE>{0x0F, 0x20, 0, 0}));
    }
}

TEST(PageCanvasLists, APageCanvasWithContentIsWrittenAndReadBackInEveryPageKind)
{
    for (const PageKind& k : kPageKinds)
    {
        esDocument doc(nullptr), back(nullptr);
        esDocPage* page = k.make();
        doc.get_ppl()->Add(page);
        esCanvas* own = page->GetCanvasList()->GetFirst();
        own->SetAsBorderRect(0, 0, 5000, 6000);
        own->GetRefLine()->SetLines(1, {100, 900});
        EXPECT_FALSE(own->IsBlank());
        const std::vector<BYTE> bytes = StoreBytes(*page, doc.GetStyleSheet());

        esDocPage* read = LoadPage(back.get_ppl(), back.GetStyleSheet(), bytes);
        esCanvasList* list = read->GetCanvasList();
        ASSERT_EQ(list->GetCount(), 1) << k.name;
        esCanvas* first = list->GetFirst();
        EXPECT_EQ(first->GetRefLine()->GetLines(1), (std::vector<int>{100, 900})) << k.name;
        EXPECT_EQ(first->GetFrameType(), 1) << k.name;
        if (!k.keepsLayout)
        {
            EXPECT_TRUE(first->GetMargins() == zRect(0, 0, 0, 0)) << k.name;
            continue;
        }
        EXPECT_TRUE(first->GetMargins() == zRect(0, 0, 5000, 6000)) << k.name;
        EXPECT_TRUE(list->IsEqual(page->GetCanvasList(), nullptr)) << k.name;
        EXPECT_EQ(StoreBytes(*read, back.GetStyleSheet()), bytes) << k.name << ": written back the same";
    }
}

// A drawing page stores its floating canvases behind the page canvas; one that holds no shape is
// dropped on reading. A stored shape names a shape kind no canvas can create yet: refused.
TEST(PageCanvasLists, FloatingCanvasesAndShapesOfADrawingPage)
{
    esDocument doc(nullptr), back(nullptr);
    esGrapPage* page = new esGrapPage;
    doc.get_ppl()->Add(page);
    page->GetCanvasList()->Append(new esCanvas(3000, 3000));
    const std::vector<BYTE> two = StoreBytes(*page, doc.GetStyleSheet());
    esDocPage* read = LoadPage(back.get_ppl(), back.GetStyleSheet(), two);
    EXPECT_EQ(read->GetCanvasList()->GetCount(), 1) << "the empty floating canvas is dropped";

    std::vector<std::string> log;
    page->GetFixedCanvas()->AddItem(new shapeprobe::Probe(&log, "p", {0, 0, 100, 100}), 1);
    const std::vector<BYTE> shaped = StoreBytes(*page, doc.GetStyleSheet());
    EXPECT_GT(shaped.size(), two.size());
    esDocument other(nullptr);
    EXPECT_THROW(LoadPage(other.get_ppl(), other.GetStyleSheet(), shaped), int);
}

// Canvases placed in a page's text (anchored or embedded) belong to the page's list, wherever
// they came from; a line outside a page's text leaves them alone.
TEST(PageCanvasLists, CanvasesPlacedInThePagesTextJoinItsList)
{
    esDocument doc(nullptr);
    auto* page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    esTextLine* line = page->GetTopTable()->GetFirstCell()->GetFirst();
    ASSERT_NE(line, nullptr);
    esCanvasList elsewhere;
    auto* anchored = new esCanvas(2000, 2000);
    elsewhere.Append(anchored);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(anchored);
    auto* embedded = new esCanvas(1000, 1000);
    auto* embedder = new esEmbedder;
    embedder->SetCanvas(embedded);
    line->AppendChrObj(anchor);
    line->AppendChrObj(embedder);

    line->CheckGraphisOwner();
    esCanvasList* own = page->GetCanvasList();
    EXPECT_EQ(anchored->GetParent(), own);
    EXPECT_EQ(embedded->GetParent(), own);
    EXPECT_EQ(own->GetCount(), 3);
    EXPECT_EQ(elsewhere.GetCount(), 0);
    line->CheckGraphisOwner();
    EXPECT_EQ(own->GetCount(), 3) << "already the page's";

    // A text outside any page's text frame has no list to give them to.
    esTopTable loose;
    loose.SetGrid(1, 1);
    auto* stray = new esCanvas(1000, 1000);
    auto* strayAnchor = new esCvsAnchor;
    strayAnchor->SetCanvas(stray);
    loose.GetFirstCell()->GetFirst()->AppendChrObj(strayAnchor);
    loose.GetFirstCell()->CheckGraphisOwner();
    EXPECT_EQ(stray->GetParent(), nullptr);
    delete stray;
}

// Paragraphs moved into another page's text take the canvases anchored in them to that page.
TEST(PageCanvasLists, ParagraphsMovedToAnotherPagesTextTakeTheirCanvasesAlong)
{
    esDocument doc(nullptr);
    auto* first = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
    auto* second = new esTextPage;
    doc.get_ppl()->Add(second);
    second->SetTopTable(doctest::Frame({{u"there"}}));
    esCell* from = first->GetTopTable()->GetFirstCell();
    esCell* to = second->GetTopTable()->GetFirstCell();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    auto* moved = new esPara();
    from->Append(moved);
    auto* canvas = new esCanvas(2000, 2000);
    auto* anchor = new esCvsAnchor;
    anchor->SetCanvas(canvas);
    moved->AppendChrObj(anchor);
    moved->CheckGraphisOwner();
    ASSERT_EQ(canvas->GetParent(), first->GetCanvasList());

    moved->MoveAfterItemsTo(to, nullptr);
    EXPECT_EQ(moved->GetParent(), to);
    EXPECT_EQ(canvas->GetParent(), second->GetCanvasList());
    EXPECT_EQ(first->GetCanvasList()->GetCount(), 1) << "only the page canvas stays";
}

// Documents before 1.6.7.11 keep a drawing page as its canvas list alone: the page canvas and its
// guide lines come back, and a floating canvas without shapes is dropped as on every drawing list.
TEST(PageCanvasLists, AnOldDrawingPageIsItsCanvasListAlone)
{
    esDocument doc(nullptr), back(nullptr);
    esGrapPage* page = new esGrapPage;
    doc.get_ppl()->Add(page);
    esCanvas* own = page->GetFixedCanvas();
    own->SetAsBorderRect(0, 0, 4000, 3000);
    own->GetRefLine()->SetLines(1, {250});
    page->GetCanvasList()->Append(new esCanvas(3000, 3000));
    zMemory block;
    {
        zArchive ar(&block, 0);
        page->GetCanvasList()->Serialize(ar, doc.GetStyleSheet(), 0);
    }
    esGrapPage* read = new esGrapPage;
    back.get_ppl()->Add(read);
    {
        zArchive ar(&block, 1);
        read->ReadOldForamt(ar, back.GetStyleSheet());
    }
    EXPECT_EQ(block.GetPosition(), block.GetLength());
    ASSERT_EQ(read->GetCanvasList()->GetCount(), 1);
    esCanvas* first = read->GetCanvasList()->GetFirst();
    EXPECT_EQ(first->GetRefLine()->GetLines(1), (std::vector<int>{250}));
    EXPECT_TRUE(first->GetMargins() == zRect(0, 0, 4000, 3000));
    EXPECT_TRUE(first->IsFocused());
}
