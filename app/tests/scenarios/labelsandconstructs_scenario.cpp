// A new user sets up formulas before inserting them and labels a drawing: a 3 x 3 sparse matrix
// from the formula tab's matrix row shows in the line; 12+34 typed into the arithmetic dialog of
// the formula tools shows as a written sum; the label tool from the drawing tab, with body "A",
// places A and then B with two clicks on the drawing, both shown on the X server; both taken in
// a rubber band, the context menu's Object Properties and its Label tab frame them together, and
// one Ctrl+Z takes the frames off again.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlgformula.h"
#include "app/dialogs/function/epdlglabel.h"
#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/function/epdlgmatrixex.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"

using scenario::Scenario;

namespace
{
constexpr UINT kSparseMatrix = 33886;

template <class T> T* FirstObject(const std::vector<esPara*>& paragraphs)
{
    T* found = nullptr;
    for (esPara* p : paragraphs)
        for (int i = 0; p && i < p->length() && !found; i++)
            if (esChrObj* obj = p->GetChrObj(i); obj && obj->isKindOf(T::ID())) found = static_cast<T*>(obj);
    return found;
}

std::vector<std::u16string> LabelTexts(esCanvas* canvas)
{
    std::vector<std::u16string> texts;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_LABLE)
        {
            const auto* label = static_cast<esSegLable*>(s->GetSeg());
            texts.emplace_back(label->GetText() ? std::u16string(label->GetText(), (size_t)label->GetTextLength()) : u"");
        }
    return texts;
}

// How many of the canvas's labels draw their frame.
int FramedLabels(esCanvas* canvas)
{
    int framed = 0;
    for (esShapeBase* s = canvas ? canvas->GetFirstChild() : nullptr; s; s = s->GetNext())
        if (s->GetSeg() && s->GetSeg()->type() == ES_SEG_LABLE)
            framed += (static_cast<esSegLable*>(s->GetSeg())->GetFlags() & ES_LABLE_FRAME) ? 1 : 0;
    return framed;
}
} // namespace

TEST_F(Scenario, LabelsAndConstructs)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"M=");
    session.PumpUntilIdle();
    const RECT line = FirstLineOnFrame(doc);
    const RECT after{line.right, line.top - 30, line.right + 200, line.bottom + 60};
    const int before = InkIn(Shot("before"), after).dark;

    // The matrix row's sparse matrix: 3 columns by 3 rows.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabFormula));
    session.OnModal(IDD_MATRIXEX,
                    [&](HWND)
                    {
                        session.Edit(IDC_MATRIX_COLUMNS).Type(u"3");
                        session.Edit(IDC_MATRIX_ROWS).Type(u"3");
                        session.Click(IDOK);
                    });
    if (!ReachableMainToolButton(kSparseMatrix)) ClickMainToolButton(epcmd::kMatrices);
    session.PumpUntilIdle();
    ASSERT_TRUE(ClickMainToolButton(kSparseMatrix)) << "the matrix row has no sparse matrix";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esTmplMatrix* matrix = FirstObject<esTmplMatrix>(Paragraphs(doc));
    ASSERT_NE(matrix, nullptr) << "no matrix in the line";
    UINT rows = 0, cols = 0;
    matrix->GetRowsCols(rows, cols);
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(cols, 3u);
    Key(VK_END, ui::kCtrl);
    session.PumpUntilIdle();
    const int withMatrix = InkIn(Shot("matrix"), after).dark;
    EXPECT_GT(withMatrix, before + 20) << "the matrix does not show in the line";

    // The formula tools' arithmetic: 12+34 as a written sum after the matrix.
    Type(u" ");
    session.OnModal(IDD_ARITHMETIC,
                    [&](HWND)
                    {
                        session.Edit(IDC_ARITH_EXPRESSION).Type(u"12+34");
                        session.Click(IDOK);
                    });
    ASSERT_TRUE(ClickMainToolButton(epcmd::kVerticalFormula)) << "the formula tools have no arithmetic button";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    esTmplArith* sum = FirstObject<esTmplArith>(Paragraphs(doc));
    ASSERT_NE(sum, nullptr) << "no written sum in the line";
    Key(VK_END, ui::kCtrl);
    session.PumpUntilIdle();
    const RECT wide{line.left, line.top - 30, line.right + 400, line.bottom + 120};
    EXPECT_GT(InkIn(Shot("sum"), wide).dark, withMatrix + 20) << "the written sum does not show";

    // The label tool on a drawing: body "A", two clicks, labels A and B.
    esCanvas* canvas = AddDrawingSection();
    ASSERT_NE(canvas, nullptr);
    HWND viewWnd = ActiveView();
    RECT client;
    ::GetClientRect(viewWnd, &client);
    const POINT first{client.right * 40 / 100, client.bottom * 40 / 100};
    const POINT second{client.right * 60 / 100, client.bottom * 40 / 100};
    const RECT view = ViewOnFrame();
    auto around = [&](POINT p) { return RECT{view.left + p.x - 30, view.top + p.y - 30, view.left + p.x + 30, view.top + p.y + 30}; };
    const ui::Image empty = Shot("drawing");
    EXPECT_EQ(InkIn(empty, around(first)).dark, 0) << "the paper is not empty where the labels go";
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabDrawing));
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND)
                    {
                        session.Edit(IDC_LABEL_BODY).Type(u"A");
                        session.Click(IDOK);
                    });
    // The label button sits under the "Labels and Boxes" heading, which unfolds it when the
    // window is too narrow to show it; where it still lies outside, the command goes as it sends it.
    if (!ReachableMainToolButton(epcmd::kLabel)) ClickMainToolButton(epcmd::kLabelsAndBoxes);
    session.PumpUntilIdle();
    const bool clicked = ReachableMainToolButton(epcmd::kLabel) && ClickMainToolButtonFace(epcmd::kLabel);
    SendUnlessClicked(clicked, epcmd::kLabel);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    QuickClick(viewWnd, first);
    session.Advance(400);
    QuickClick(viewWnd, second);
    session.Advance(400);
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_EQ(LabelTexts(canvas), (std::vector<std::u16string>{u"A", u"B"}));
    ClickAwayFromShapes(viewWnd, POINT{client.right * 90 / 100, client.bottom * 90 / 100});
    const ui::Image labelled = Shot("labels");
    EXPECT_GT(InkIn(labelled, around(first)).dark, 10) << "label A does not show";
    EXPECT_GT(InkIn(labelled, around(second)).dark, 10) << "label B does not show";

    // Both labels in a rubber band; a right click on A, Object Properties, its Label tab: Show
    // Boder frames both.
    {
        const POINT from{client.right * 30 / 100, client.bottom * 30 / 100};
        const POINT to{client.right * 70 / 100, client.bottom * 50 / 100};
        std::vector<POINT> moves;
        for (int i = 1; i <= 8; ++i) moves.push_back(POINT{from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
        HeldDrag(viewWnd, from, moves, 300);
        session.Advance(400);
        session.PumpUntilIdle();
    }
    ASSERT_NE(canvas->State(), nullptr);
    ASSERT_EQ(canvas->State()->GetCount(), 2) << "the rubber band did not take both labels";
    const scenario::Ink inkA = InkIn(labelled, around(first));
    const POINT onA{(inkA.box.left + inkA.box.right) / 2 - view.left, (inkA.box.top + inkA.box.bottom) / 2 - view.top};
    bool tab = false;
    session.OnModal(IDD_EPDLGOBJPROPERTY,
                    [&](HWND dialog)
                    {
                        HWND tabs = ::GetDlgItem(dialog, IDC_OBJPROP_TAB);
                        const int count = (int)::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0);
                        for (int i = 0; i < count && !tab; i++)
                        {
                            RECT r{};
                            ::SendMessageW(tabs, TCM_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
                            session.Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                            session.PumpUntilIdle();
                            if (HWND page = session.Page(IDD_LABELPAGE))
                            {
                                tab = true;
                                session.Click(::GetDlgItem(page, IDC_LABEL_BORDER), POINT{5, 5});
                                session.PumpUntilIdle();
                                Shot("label-tab", dialog);
                            }
                        }
                        session.Click(IDOK);
                    });
    ASSERT_EQ(ChooseFromContextMenu(viewWnd, onA, epcmd::kObjectProperties), "")
        << "Object Properties on the labels";
    session.ExpectModalsDone();
    EXPECT_TRUE(tab) << "the object properties have no Label tab";
    EXPECT_EQ(FramedLabels(canvas), 2) << "Show Boder did not frame both labels";
    EXPECT_EQ(LabelTexts(canvas), (std::vector<std::u16string>{u"A", u"B"})) << "the tab changed a text";
    ClickAwayFromShapes(viewWnd, POINT{client.right * 90 / 100, client.bottom * 90 / 100});
    const ui::Image framed = Shot("labels-framed");
    EXPECT_GT(InkIn(framed, around(first)).dark, InkIn(labelled, around(first)).dark + 20) << "label A shows no frame";
    EXPECT_GT(InkIn(framed, around(second)).dark, InkIn(labelled, around(second)).dark + 20) << "label B shows no frame";
    ::SetFocus(viewWnd);
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_EQ(FramedLabels(canvas), 0) << "one Ctrl+Z left a frame";
    ClickAwayFromShapes(viewWnd, POINT{client.right * 90 / 100, client.bottom * 90 / 100});
    const ui::Image unframed = Shot("labels-unframed");
    EXPECT_LE(ChangedPixels(labelled, unframed, around(first)), 6) << "Ctrl+Z left label A's frame on the screen";
    ASSERT_TRUE(SaveAs(UserFile("labels.qrd")));
    EXPECT_EQ(Finish(), 0);
}
