// The general object dialog opened on a selection of two shapes: OK with "Save as Default" on
// the pen makes the library's default pen the default of the main frame's colour, width and
// dash buttons, so that the next shapes drawn from them take it; without it the buttons keep
// their defaults.
#include <gtest/gtest.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/tests/docfixture.h"
#include "app/view/epdocview.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/essettings.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
class PenDefaults : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        saved = esSetting::m_def_pen;
        view = NewProgramEditor();
        ASSERT_NE(view, nullptr);
        agent = view->GetAgent();
        canvas = agent->GetActiveCanvas();
        ASSERT_NE(canvas, nullptr);
        for (int x : {1000, 8000})
        {
            esShapePath* square = shapetest::PolylinePath(
                {{x, 1000}, {x + 4000, 1000}, {x + 4000, 5000}, {x, 5000}, {x, 1000}}, true);
            square->GetPenInfo()->m_crColor = 0xFF336699;
            square->GetPenInfo()->m_nWidth = 40;
            square->GetPenInfo()->m_dwStyle = 2;
            canvas->AddItem(square, 1);
            squares.push_back(square);
        }
        canvas->SetActive();
        canvas->SetFocus();
        canvas->SetSelObj(squares[0], 3);
        canvas->SetSelObj(squares[1], 2);
    }
    void TearDown() override { esSetting::m_def_pen = saved; }
    xBtnValueEx* Button(UINT kind) { return frame->GetBtnValueEx(kind); }
    // The general dialog run with OK, "Save as Default" ticked or not.
    void RunDialog(bool asDefault)
    {
        bool shown = false;
        session.OnModal(IDD_EPDLGOBJPROPERTY, [&](HWND) {
            shown = true;
            HWND page = session.Page(IDD_EPTABGRAPPROP);
            ASSERT_NE(page, nullptr);
            if (asDefault) session.Click(::GetDlgItem(page, IDC_GRAP_PENDEFAULT), POINT{4, 5});
            session.Click(IDOK);
        });
        agent->EditObjectStyle(1);
        session.ExpectModalsDone();
        EXPECT_TRUE(shown) << "two shapes open the general dialog";
    }

    esPenInfo saved;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esCanvas* canvas = nullptr;
    std::vector<esShapePath*> squares;
};
} // namespace

TEST_F(PenDefaults, SaveAsDefaultMakesThePenTheButtonsDefaults)
{
    for (UINT kind : {1u, 2u, 3u})
        ASSERT_NE(Button(kind), nullptr) << kind;
    Button(1)->SetDefValue(0xFF000000);
    Button(2)->SetDefValue(10);
    Button(3)->SetDefValue(0);

    RunDialog(false);
    EXPECT_EQ(Button(1)->GetDefValue(), 0xFF000000u) << "without Save as Default the buttons keep theirs";
    EXPECT_EQ(Button(2)->GetDefValue(), 10u);
    EXPECT_EQ(Button(3)->GetDefValue(), 0u);

    RunDialog(true);
    EXPECT_EQ(esSetting::m_def_pen.m_nWidth, 40) << "the dialog kept the selection's pen";
    EXPECT_EQ(Button(1)->GetDefValue(), 0xFF336699u);
    EXPECT_EQ(Button(2)->GetDefValue(), 40u);
    EXPECT_EQ(Button(3)->GetDefValue(), 2u);
}
