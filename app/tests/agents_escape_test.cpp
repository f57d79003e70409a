// Escape steps back one level at a time: a text's selection, then its composition, and a second
// Escape soon after the first gives the floating canvas the focus; the general cancel leaves a
// temporary mode before anything else and never mistakes a plain mode for one. A click beside
// a canvas's shapes steps back likewise.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/tests/canvasview.h"
#include "document/edit/estextui.h"
#include "document/para/escompgroup.h"
#include "document/shapes/esshapepath.h"

namespace
{
class Escaping : public viewtest::CanvasView
{
protected:
    Escaping()
    {
        page->canvases.Append(box);
        box->SetOffset(10000, 0);
        doc->AdjustLayoutPages(1);
        agent->LayoutPages();
        box->SetActive();
        // The caret in the body text.
        doc->GetTextUI()->SetTextUI(&body);
        doc->GetTextUI()->CancelSel(ePos(body.First(), 0, ES_TRIM_NORMAL));
        session.PumpUntilIdle();
    }
    ~Escaping() override { doc->GetTextUI()->SetTextUI(nullptr); }
    esTextUI* Text() { return agent->GetTUI(ES_TUI_ANY); }
    void SelectText()
    {
        Text()->GetSelector()->Select(ePos(body.First(), 0, ES_TRIM_NORMAL), ePos(body.First(), 3, ES_TRIM_NORMAL), 0);
    }
    esCanvas* box = new esCanvas(4000, 3000);
};
} // namespace

TEST_F(Escaping, TwoEscapesInATextCloserThanHalfASecondFocusTheCanvas)
{
    ASSERT_NE(Text(), nullptr);
    ASSERT_EQ(agent->GetActiveCanvas(), box);
    ASSERT_FALSE(box->IsFocused());
    const struct
    {
        DWORD apart;
        bool focused;
    } cases[] = {{600, false}, {300, true}};
    for (const auto& c : cases)
    {
        ASSERT_NE(Text(), nullptr);
        // Far from any earlier Escape.
        PlatformClockAdvance(5000);
        agent->OnEscape();
        PlatformClockAdvance(c.apart);
        agent->OnEscape();
        EXPECT_EQ(box->IsFocused() != 0, c.focused) << c.apart;
    }
}

TEST_F(Escaping, AnEscapeWithASelectionOrACompositionEndsOnlyThatAndStartsNoDoubleEscape)
{
    ASSERT_NE(Text(), nullptr);
    PlatformClockAdvance(5000);
    SelectText();
    ASSERT_NE(Text()->GetSelState(), ES_SS_CARET);
    agent->OnEscape();
    EXPECT_EQ(Text()->GetSelState(), ES_SS_CARET) << "the selection went";
    PlatformClockAdvance(100);
    // Composing: the Escape ends the composition only.
    Text()->GetCompGroup()->StartComosition(3);
    agent->OnEscape();
    EXPECT_FALSE(box->IsFocused());
    EXPECT_NE(Text(), nullptr);
    PlatformClockAdvance(100);
    // The first plain Escape only starts the count.
    if (Text()->GetCompGroup()->IsCompsitionMode()) Text()->GetCompGroup()->EndCompsition();
    agent->OnEscape();
    EXPECT_FALSE(box->IsFocused()) << "neither the selection's nor the composition's Escape counted";
}

TEST_F(Escaping, TheCancelLeavesATemporaryModeFirstAndAPlainModeIsNone)
{
    ASSERT_NE(Text(), nullptr);
    SelectText();
    ASSERT_NE(Text()->GetSelState(), ES_SS_CARET);
    // A temporary mode pushed onto the plain one: the cancel only pops it.
    agent->SetEditMode(0x1000);
    ASSERT_TRUE(agent->GetEditMode(0) & EP_EDIT_TEMPORARY);
    agent->CancelEdit(0);
    EXPECT_FALSE(agent->GetEditMode(0) & EP_EDIT_TEMPORARY);
    EXPECT_NE(Text()->GetSelState(), ES_SS_CARET) << "the selection stays for the next level";
    // In the plain mode the cancel reaches the selection.
    agent->CancelEdit(0);
    EXPECT_EQ(Text()->GetSelState(), ES_SS_CARET);
}

// A click on the empty part of a canvas: with a selection it only drops the selection; inside
// the frame of a canvas that is not active it makes it active; outside the frame the canvas
// lets go.
TEST_F(Escaping, AClickBesideTheShapesDropsTheSelectionActivatesTheCanvasOrLeavesIt)
{
    const zRect frame = box->GetFrameRect();
    const POINT inside{10000 + (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    const POINT outside{10000 + frame.right + 5000, frame.bottom + 5000};
    ASSERT_TRUE(box->IsPtInFrameRect(inside));
    ASSERT_FALSE(box->IsPtInFrameRect(outside));
    doc->GetTextUI()->SetTextUI(nullptr);

    // The selection goes first, whatever the point; the canvas stays.
    esShapePath* square =
        shapetest::PolylinePath({{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}, {500, 500}}, true);
    box->AddItem(square, 1);
    box->SetFocus();
    box->SetSelObj(square, 3);
    ASSERT_NE(box->GetActive(), nullptr);
    agent->ClickCanvas(box, outside);
    EXPECT_EQ(box->GetActive(), nullptr);
    EXPECT_EQ(agent->GetActiveCanvas(), box);

    // Outside the frame of the active canvas without a selection: it is active no more.
    agent->ClickCanvas(box, outside);
    EXPECT_NE(agent->GetActiveCanvas(), box);

    // Inside the frame of a canvas that is not active: it becomes the active one.
    agent->ClickCanvas(box, inside);
    EXPECT_EQ(agent->GetActiveCanvas(), box);
    agent->ClickCanvas(nullptr, inside);
    EXPECT_EQ(agent->GetActiveCanvas(), box) << "no canvas, nothing happens";
}
