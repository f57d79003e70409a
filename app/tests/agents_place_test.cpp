// New objects handed to the view while body text is edited over the page's own layer: a
// floating canvas under them takes them at the same page place, focused; none elsewhere.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include "app/tests/textview.h"
#include "document/canvas/escanvas.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"

namespace
{
class Placing : public ::testing::Test
{
protected:
    Placing() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        page = static_cast<esTextPage*>(doc->InitFirstPage(ES_KIND_WRITING));
        table = page->GetTopTable();
        esCell* cell = table->GetFirstCell();
        auto* first = static_cast<esPara*>(cell->GetFirst());
        linetest::Fill(*first, u"Alpha beta gamma", 0);
        for (int i = 1; i < 8; i++)
        {
            auto* para = new esPara();
            linetest::Fill(*para, u"Line", 0);
            cell->Append(para);
        }
        table->SetModifiedFlags(0);
        doc->AdjustLayoutPages(1);
        // A canvas in front of the text, anchored in the first paragraph.
        floating = new esCanvas(4000, 3000);
        floating->SetWrapMode(5);
        floating->SetOffset(3000, 4000);
        floating->RecalcLayout();
        page->GetCanvasList()->Append(floating);
        auto* anchor = new esCvsAnchor;
        anchor->SetCanvas(floating);
        table->RepositionAnchor(anchor, 0);
        table->SetModifiedFlags(0);
        doc->AdjustLayoutPages(1);
        view = textview::OpenView(doc);
        if (!view) return;
        agent = view->GetAgent();
        // The body text is edited; the page's own layer is the active canvas.
        doc->GetTextUI()->SetTextUI(table);
        page->GetCanvasList()->GetFirst()->SetActive();
        session.PumpUntilIdle();
    }
    ~Placing() override
    {
        doc->GetTextUI()->SetTextUI(nullptr);
        if (view) view->GetParentFrame()->DestroyWindow();
        session.PumpUntilIdle();
        doc->Release();
    }
    static esShapeLine* Box(RECT r)
    {
        auto* shape = new esShapeLine();
        shape->Insert(new esSegRect(&r), nullptr, 0);
        return shape;
    }
    // The shape's solid rectangle on the page, through its canvas.
    static RECT OnPage(esCanvas* canvas, esShapeBase* shape)
    {
        const zRect& r = shape->GetSolidRect(1);
        Gdiplus::Point corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        canvas->ToExternal(corners, 2);
        return RECT{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    }

    ui::Session session;
    epDocument* doc;
    esTextPage* page = nullptr;
    esTopTable* table = nullptr;
    esCanvas* floating = nullptr;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
};
} // namespace

TEST_F(Placing, AFloatingCanvasUnderTheObjectsTakesThemAtTheSamePagePlace)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(agent->GetTUI(ES_TUI_BODY), nullptr);
    ASSERT_TRUE(agent->GetActiveCanvas()->IsFixed());
    // Page places over the floating canvas and beside it.
    const RECT over{3500, 4500, 5000, 5500}, beside{12000, 12000, 13000, 13000};
    esShapeLine* away = Box(beside);
    EXPECT_EQ(agent->FindTargetCanvas(away), nullptr) << "no floating canvas there";
    delete away;

    ASSERT_NE(doc->OnBeginModify(653), nullptr);
    esShapeLine* shape = Box(over);
    agent->AddObjectsToCanvas(nullptr, shape, 3, 1);
    doc->OnEndModify(1, 0);
    ASSERT_EQ(shape->GetParent(), floating);
    EXPECT_TRUE(floating->IsFocused());
    EXPECT_NE(shape->m_nObjKey, 0) << "the added shape is selected";
    const RECT placed = OnPage(floating, shape);
    EXPECT_NEAR(placed.left, over.left, 1);
    EXPECT_NEAR(placed.top, over.top, 1);
    EXPECT_NEAR(placed.right, over.right, 1);
    EXPECT_NEAR(placed.bottom, over.bottom, 1);
}

// Beside every floating canvas the objects make a new canvas, which the document places in the
// text and which holds them selected; outside an undo step nothing is made.
TEST_F(Placing, WithNoCanvasUnderThemTheObjectsGoOntoANewCanvasInTheText)
{
    ASSERT_NE(view, nullptr);
    esCanvasList* list = page->GetCanvasList();
    auto count = [&] {
        int n = 0;
        for (esCanvas* c = list->GetFirst(); c; c = c->GetNext())
            ++n;
        return n;
    };
    const int before = count();
    agent->AddObjectsToCanvas(nullptr, Box(RECT{12000, 12000, 13000, 13000}), 3, 1);
    EXPECT_EQ(count(), before) << "no undo step, no canvas";

    ASSERT_NE(doc->OnBeginModify(653), nullptr);
    esShapeLine* shape = Box(RECT{12000, 12000, 13000, 13000});
    agent->AddObjectsToCanvas(nullptr, shape, 3, 1);
    doc->OnEndModify(1, 0);
    auto* holder = static_cast<esCanvas*>(shape->GetParent());
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, floating);
    EXPECT_FALSE(holder->IsFixed());
    EXPECT_NE(holder->GetAnchor(), nullptr) << "placed in the text";
    EXPECT_EQ(count(), before + 1);
    EXPECT_NE(shape->m_nObjKey, 0);
}
