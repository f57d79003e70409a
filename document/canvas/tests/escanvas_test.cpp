// The drawing containers as the view reaches them: identity, the transform from a canvas's
// inside to its page, the list's active canvas and focus, and the way from the document to
// the active canvas and its guide lines.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include "document/canvas/escanvas.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"

TEST(Canvas, AnswersItsIdentityAsTheContainerFamilyDoes)
{
    esCanvas canvas;
    EXPECT_EQ(canvas.type(), 0x2020);
    EXPECT_TRUE(canvas.isOf(u"esCanvas"));
    EXPECT_FALSE(canvas.isOf(u"esContainer"));
    for (const char16_t* base : {u"esCanvas", u"esContainer", u"esGraphObject", u"esObject"})
        EXPECT_TRUE(canvas.isKindOf(base)) << std::u16string(base).size();
    EXPECT_EQ(std::u16string(canvas.className()), u"esContainer");

    esCanvasList list;
    EXPECT_EQ(list.type(), 0x2010);
    EXPECT_TRUE(list.isKindOf(u"esGraphObject"));
    EXPECT_EQ(std::u16string(list.className()), u"esGraphObject");
}

TEST(Canvas, ItsMatrixIsTheTransformThenTheOrigin)
{
    esCanvas canvas(4000, 2000);
    canvas.matrix()->Rotate(90);
    canvas.SetOffset(10000, 500);
    Gdiplus::Matrix m;
    canvas.GetMatrix(&m);
    Gdiplus::PointF p(1000, 0);
    m.TransformPoints(&p, 1);
    // Turned onto the y axis first, then moved by the origin.
    EXPECT_NEAR(p.X, 10000, 1e-3);
    EXPECT_NEAR(p.Y, 1500, 1e-3);
    // The solid rectangle is the turned border rectangle on the page.
    const zRect& solid = canvas.GetSolidRect(1);
    EXPECT_EQ(solid.left, 8000);
    EXPECT_EQ(solid.top, 500);
    EXPECT_EQ(solid.right, 10000);
    EXPECT_EQ(solid.bottom, 4500);

    // The origin alone.
    esCanvas plain;
    plain.SetOffset(-300, 70);
    plain.GetMatrix(&m);
    Gdiplus::PointF q(5, 5);
    m.TransformPoints(&q, 1);
    EXPECT_NEAR(q.X, -295, 1e-3);
    EXPECT_NEAR(q.Y, 75, 1e-3);
}

TEST(CanvasList, TheFirstCanvasIsFixedAndTheFocusMovesBetweenCanvases)
{
    esCanvasList list;
    EXPECT_EQ(list.GetActive(1), nullptr);
    auto* page = new esCanvas;
    auto* box = new esCanvas;
    list.Append(page);
    list.Append(box);
    EXPECT_EQ(page->GetOwnList(1), &list);
    EXPECT_TRUE(page->IsFixed());
    EXPECT_FALSE(box->IsFixed());
    EXPECT_EQ(list.GetActive(1), page) << "without an active canvas, the first";
    EXPECT_EQ(list.GetActive(0), page);
    EXPECT_FALSE(page->IsFocused());

    // Taking the focus makes the canvas active and the holder of the selection, once.
    EXPECT_EQ(box->SetFocus(), 1);
    EXPECT_EQ(box->SetFocus(), 0);
    EXPECT_TRUE(box->IsFocused());
    EXPECT_EQ(list.GetActive(1), box);
    EXPECT_EQ(list.GetActive(0), box);
    // Only active: no focus until it holds the selection too.
    EXPECT_EQ(page->SetActive(), 1);
    EXPECT_EQ(list.GetActive(1), page);
    EXPECT_EQ(list.GetActive(0), box);
    EXPECT_FALSE(page->IsFocused());
    EXPECT_FALSE(box->IsFocused());
    EXPECT_EQ(page->SetFocus(), 1);

    // A canvas in no list has neither.
    esCanvas alone;
    EXPECT_EQ(alone.GetOwnList(1), nullptr);
    EXPECT_FALSE(alone.IsFixed());
    EXPECT_EQ(alone.SetFocus(), 0);
    EXPECT_EQ(alone.SetActive(), 0);
    EXPECT_EQ(alone.IsFocused(), 0);
    EXPECT_EQ(alone.GetRefLine()->GetCanvas(), &alone);
}

TEST(CanvasList, TheOwnersKindGivesTheListsKindAndItsFixedCanvas)
{
    // The owner's page code and the list code it gives.
    const struct
    {
        WORD owner;
        WORD list;
    } cases[] = {{0x2001, 0x2010}, {0x2002, 0x2011}, {0x200F, 0x2012}};
    for (const auto& c : cases)
    {
        esDocPage* owner = esPageList::CreatePage(c.owner);
        ASSERT_NE(owner, nullptr) << c.owner;
        esCanvasList list;
        list.Initialize(owner);
        EXPECT_EQ(list.type(), c.list) << c.owner;
        ASSERT_NE(list.GetFirst(), nullptr);
        EXPECT_EQ(list.GetFirst(), list.GetLast());
        EXPECT_TRUE(list.GetFirst()->IsFocused());
        list.Initialize(owner);
        EXPECT_EQ(list.GetFirst(), list.GetLast()) << "a second call adds no canvas";
        delete owner;
    }
}

using canvastest::CanvasPage;

TEST(DocumentCanvas, TheActiveCanvasComesFromTheActivePagesListAfterTheFirstLayout)
{
    esDocument doc(nullptr);
    EXPECT_EQ(doc.GetActiveCanvas(), nullptr);
    auto* page = new CanvasPage;
    doc.get_ppl()->Add(page);
    EXPECT_EQ(doc.GetActiveCanvas(), nullptr) << "not laid out yet";
    doc.get_ppl()->RecalcLayoutPages();
    ASSERT_TRUE(doc.get_ppl()->IsValid());
    EXPECT_EQ(doc.GetActiveCanvas(), page->canvases.GetFirst());

    auto* box = new esCanvas;
    page->canvases.Append(box);
    box->SetFocus();
    box->GetRefLine()->SetRefLine(0x1234);
    EXPECT_EQ(doc.GetActiveCanvas(), box);
    ASSERT_NE(doc.get_ppl()->GetRefLine(), nullptr);
    EXPECT_EQ(doc.get_ppl()->GetRefLine()->GetRefLine(), 0x1234u);
    EXPECT_EQ(doc.get_ppl()->GetCanvasList(), &page->canvases);
}
