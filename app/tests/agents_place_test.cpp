// A floating canvas in the text: new objects handed to the view while body text is edited over
// the page's own layer go onto it at the same page place (beside it, onto a new canvas); its
// figure layouts; the text of a box on it opened and closed.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <vector>

#include "app/tests/textview.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"
#include "document/tables/estextbox.h"

namespace
{
class Placing : public ::testing::Test
{
protected:
    Placing() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        textview::FillFirstBody(doc, page, table, u"Alpha beta gamma", 8, [](int) { return std::u16string(u"Line"); });
        // A canvas in front of the text, anchored in the first paragraph.
        floating = new esCanvas(4000, 3000);
        textview::AnchorInFront(doc, page, table, floating, POINT{3000, 4000});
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
        viewtest::CloseTextView(session, doc, view);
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

// The figure layouts of a canvas in the text: offered with a selection and no text edited
// (layout 4, the frame toggle, not for a custom outline), and a command is one undo step.
TEST_F(Placing, FigureLayoutsNeedASelectionAndNoTextAndAreOneStep)
{
    ASSERT_NE(view, nullptr);
    doc->GetTextUI()->SetTextUI(nullptr);
    ASSERT_EQ(floating->SetFocus(), 1);
    esShapeLine* shape = Box(RECT{200, 200, 900, 900});
    floating->AddItem(shape, 1);
    // A canvas changed since its last layout takes no layout.
    floating->EraseModifyFlags(0);
    auto offered = [&] {
        std::vector<int> out;
        for (UINT layout = 0; layout <= 5; ++layout)
            out.push_back(agent->CanSetFigureLayout(layout));
        return out;
    };
    // Table: the state, then what each layout 0 to 5 answers.
    EXPECT_EQ(offered(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "nothing selected";
    floating->SetSelObj(shape, 3);
    EXPECT_EQ(offered(), (std::vector<int>{1, 1, 1, 1, 1, 0})) << "a selection";
    const DWORD flags = floating->GetFlags();
    floating->SetFlagWord((flags & ~0x3000u) | 0x2000u);
    EXPECT_EQ(offered(), (std::vector<int>{1, 1, 1, 1, 0, 0})) << "a custom outline";
    floating->SetFlagWord(flags);
    doc->GetTextUI()->SetTextUI(table);
    EXPECT_EQ(offered(), (std::vector<int>{0, 0, 0, 0, 0, 0})) << "text edited";
    doc->GetTextUI()->SetTextUI(nullptr);

    // Command 2003 puts the wrapped figure in line in a paragraph of its own, as step 672.
    ASSERT_NE(floating->GetAnchor(), nullptr);
    view->SendMessage(WM_COMMAND, 2003, 0);
    EXPECT_EQ(floating->GetWrapMode(), 0u);
    EXPECT_NE(floating->GetEmbedder(), nullptr);
    esUnRecoder* step = doc->get_ppl()->GetUndoObj()->GetCurActiveRec();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCommand(), 672);
}

// A picture pasted into a line stands in no canvas list: with its object selected and no text
// edited the figure layouts are offered, and 2001 sets it beside the text, anchored in its
// paragraph, as step 672.
TEST_F(Placing, AFigureInALineOfNoListTakesTheLayoutBesideTheText)
{
    ASSERT_NE(view, nullptr);
    auto* picture = new esCanvas(3000, 2000);
    esShapeLine* shape = Box(RECT{100, 100, 2900, 1900});
    picture->AddItem(shape, 1);
    auto* embedder = new esEmbedder();
    embedder->SetCanvas(picture);
    auto* second = static_cast<esPara*>(table->GetFirstCell()->GetFirst()->m_pNext);
    second->AddChrObj(embedder, 2, nullptr);
    table->SetModifiedFlags(0);
    doc->AdjustLayoutPages(1);
    picture->EraseModifyFlags(0);
    ASSERT_EQ(picture->GetParent(), nullptr);
    doc->GetTextUI()->SetTextUI(nullptr);
    page->GetCanvasList()->SetActiveCanvas(picture);
    ASSERT_EQ(agent->GetActiveCanvas(), picture);
    EXPECT_EQ(agent->CanSetFigureLayout(0), 0) << "nothing selected";
    picture->SetSelObj(shape, 3);
    ASSERT_EQ(picture->GetActive(), shape);
    EXPECT_EQ(agent->CanSetFigureLayout(0), 1) << "its object selected";

    view->SendMessage(WM_COMMAND, 2001, 0);
    ASSERT_NE(picture->GetAnchor(), nullptr) << "beside the text";
    EXPECT_EQ(picture->GetAnchor()->GetParent(), second);
    EXPECT_EQ(picture->GetParent(), page->GetCanvasList());
    esUnRecoder* step = doc->get_ppl()->GetUndoObj()->GetCurActiveRec();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCommand(), 672);
}

// The text of a box on the focused canvas is opened for editing and closed again; a box on a
// canvas without the focus is refused; either way the edit mode goes back to the plain one.
TEST_F(Placing, AFloatingBoxsTextOpensOnlyOnTheFocusedCanvas)
{
    ASSERT_NE(view, nullptr);
    doc->GetTextUI()->SetTextUI(nullptr);
    esTextBox box;
    box.Append(new esPara());
    box.SetParent(floating);
    agent->SetEditMode(2);
    EXPECT_EQ(agent->BeginFloatTextBox(&box), 0) << "the canvas has no focus";
    EXPECT_EQ(agent->GetEditMode(0), (DWORD)EP_EDIT_NORMAL);
    EXPECT_EQ(agent->GetTUI(ES_TUI_TEXTBOX), nullptr);
    ASSERT_EQ(floating->SetFocus(), 1);
    EXPECT_EQ(agent->BeginFloatTextBox(&box), 1);
    esTextUI* ui = agent->GetTUI(ES_TUI_TEXTBOX);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetTB(), &box);
    EXPECT_EQ(agent->BeginFloatTextBox(nullptr), 1);
    EXPECT_EQ(agent->GetTUI(ES_TUI_TEXTBOX), nullptr) << "closed again";
}

// Only a canvas anchored in the text whose one child is a picture is dragged whole as a floating
// picture; a drawing canvas in the text or a picture on a canvas of no anchor keeps its own press.
TEST_F(Placing, OnlyAnAnchoredCanvasHoldingJustAPictureCountsAsAFloatingPicture)
{
    auto picture = [] {
        auto* holder = new esShapeHolder();
        holder->SetSeg(new esSegImage());
        return holder;
    };
    EXPECT_EQ(epUIViewAgent::IsFloatingPicture(nullptr), 0);
    EXPECT_EQ(epUIViewAgent::IsFloatingPicture(floating), 0) << "an empty anchored canvas";
    floating->AddItem(picture(), 1);
    EXPECT_EQ(epUIViewAgent::IsFloatingPicture(floating), 1) << "anchored, its picture alone";
    floating->AddItem(Box(RECT{0, 0, 500, 500}), 1);
    EXPECT_EQ(epUIViewAgent::IsFloatingPicture(floating), 0) << "a picture beside a drawing";

    esCanvas loose(4000, 3000);
    loose.AddItem(picture(), 1);
    EXPECT_EQ(epUIViewAgent::IsFloatingPicture(&loose), 0) << "a picture on a canvas of no anchor";
    esCanvas drawing(4000, 3000);
    drawing.AddItem(Box(RECT{0, 0, 500, 500}), 1);
    EXPECT_EQ(epUIViewAgent::IsFloatingPicture(&drawing), 0);
}

// A canvas floating beside the text, moved and released, keeps its new place when the text is laid
// out again: the anchor's offsets follow the move in the same step, and undo and redo take both.
// In front of the text, beside it following its text or fixed in its column, and set at the
// column's left side, which a sideways drag gives up.
TEST_F(Placing, AMovedFloatingCanvasStaysWhereItWasDroppedWhenTheTextIsLaidOutAgain)
{
    ASSERT_NE(view, nullptr);
    doc->GetTextUI()->SetTextUI(nullptr);
    auto* anchor = static_cast<esCvsAnchor*>(floating->GetAnchor());
    ASSERT_NE(anchor, nullptr);
    auto relayout = [&] {
        table->SetModifiedFlags(0);
        doc->AdjustLayoutPages(1);
    };
    struct Layout
    {
        DWORD wrap;
        int followed;
        DWORD align;
    };
    for (const Layout k : {Layout{5, 0, 0}, Layout{2, 1, 0}, Layout{2, 0, 0}, Layout{3, 1, 0x100}})
    {
        SCOPED_TRACE(testing::Message() << "wrap " << k.wrap << " followed " << k.followed << " align " << k.align);
        floating->SetWrapMode(k.wrap);
        floating->SetFollowed(k.followed);
        floating->SetFlagWord((floating->GetFlags() & ~(DWORD)0x300) | k.align);
        relayout();
        const zRect before = floating->GetOutlineRect();
        const int versus = anchor->GetVersusOffX();
        const int offsetY = anchor->GetVertOffset();
        const POINT centre{(before.left + before.right) / 2, (before.top + before.bottom) / 2};

        agent->CommitCanvasMove(floating, {}, POINT{10000, 0}, centre);
        relayout();
        const zRect moved = floating->GetOutlineRect();
        EXPECT_EQ(moved.left, before.left + 10000) << "the move stays after the layout";
        EXPECT_EQ(moved.top, before.top);
        EXPECT_NE(anchor->GetVersusOffX(), versus) << "the anchor keeps the new place";
        EXPECT_EQ(floating->GetAnchor(), anchor) << "still floating";
        EXPECT_EQ(floating->GetFlags() & 0x300, 0u) << "no longer at the column's side";
        esUnRecoder* step = doc->get_ppl()->GetUndoObj()->GetCurActiveRec();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetCommand(), 883);

        agent->UndoRedo(1);
        relayout();
        EXPECT_EQ(anchor->GetVersusOffX(), versus) << "undo puts the offsets back";
        EXPECT_EQ(anchor->GetVertOffset(), offsetY);
        EXPECT_EQ(floating->GetFlags() & 0x300, k.align) << "and the alignment";
        EXPECT_EQ(floating->GetOutlineRect().left, before.left);
        EXPECT_EQ(floating->GetOutlineRect().top, before.top);

        agent->UndoRedo(0);
        relayout();
        EXPECT_EQ(floating->GetOutlineRect().left, moved.left) << "redo moves it again";
        EXPECT_EQ(floating->GetOutlineRect().top, moved.top);
        agent->UndoRedo(1);
        relayout();
    }
}
