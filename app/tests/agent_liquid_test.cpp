// The liquid dialog on the selected vessels: never opened when no selected shape can hold a
// liquid; OK puts a liquid with the level typed into the vessel as one undo step, Cancel and an
// out-of-range level change nothing.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "app/dialogs/shape/epdlgliquid.h"
#include "app/tests/canvasview.h"
#include "document/brushes/esliquid.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapepath.h"

namespace
{
class LiquidCommand : public viewtest::CanvasView
{
protected:
    LiquidCommand()
    {
        vessel = AddSquare(1000, 1000, 4000);
        plain = AddSquare(8000, 1000, 4000);
        plain->m_dwFlags &= ~ES_SHAPE_LIQUID;
        EXPECT_TRUE(vessel->m_dwFlags & ES_SHAPE_LIQUID);
    }
    // The command with the switch and level typed, then the button; the command's result and
    // how often the dialog opened.
    int Run(esShapeBase* shape, bool on, const char16_t* level, int button, int* opened)
    {
        *opened = 0;
        session.OnModal(IDD_EPDLGLIQUID,
                        [&](HWND dialog)
                        {
                            ++*opened;
                            ::CheckDlgButton(dialog, IDC_LIQUID_ON, on ? BST_CHECKED : BST_UNCHECKED);
                            ::SetDlgItemTextW(dialog, IDC_LIQUID_LEVEL, level);
                            session.Click(button);
                            // An out-of-range level keeps the dialog open: Cancel ends it.
                            if (button == IDOK && std::u16string(level) == u"1200")
                            {
                                EXPECT_TRUE(::IsWindowVisible(dialog)) << "the dialog closed on a refused level";
                                session.Click(IDCANCEL);
                            }
                        });
        const int result = agent->EditShapeProperties(shape);
        session.ExpectModalsDone();
        return result;
    }
    esShapePath* vessel = nullptr;
    esShapePath* plain = nullptr;
};
} // namespace

TEST_F(LiquidCommand, NoVesselSelectedOpensNoDialog)
{
    // A dialog opened here would have no handler: the driver fails the test.
    Canvas()->SetSelObj(plain, 3);
    EXPECT_EQ(agent->EditShapeProperties(nullptr), 0);
    EXPECT_EQ(agent->EditShapeProperties(plain), 0);
    EXPECT_EQ(session.PendingModals(), 0u);
    EXPECT_EQ(agent->CanUndo(1), 0);
}

TEST_F(LiquidCommand, OkFillsTheVesselAsOneStep)
{
    Canvas()->SetSelObj(vessel, 3);
    Canvas()->SetSelObj(plain, 2);
    int opened = 0;
    EXPECT_EQ(Run(nullptr, true, u"1200", IDOK, &opened), 0) << "a level above 1000 is refused";
    EXPECT_EQ(vessel->GetLiquid(), nullptr);
    EXPECT_EQ(Run(nullptr, true, u"300", IDCANCEL, &opened), 0);
    EXPECT_EQ(vessel->GetLiquid(), nullptr);
    EXPECT_EQ(agent->CanUndo(1), 0) << "Cancel left a step";

    EXPECT_EQ(Run(nullptr, true, u"300", IDOK, &opened), 1);
    EXPECT_EQ(opened, 1);
    ASSERT_NE(vessel->GetLiquid(), nullptr);
    EXPECT_EQ(vessel->GetLiquid()->m_wLevel, 300);
    EXPECT_EQ(plain->GetLiquid(), nullptr) << "a shape that holds no liquid took one";
    agent->UndoRedo(1);
    EXPECT_EQ(vessel->GetLiquid(), nullptr) << "undo left the liquid";
    EXPECT_EQ(agent->CanUndo(1), 0);
}
