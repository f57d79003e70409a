// The function-curve dialog: its two uses, the change channel of the pages, OK and Cancel.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/function/eptabaxis.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "document/core/ephost.h"
#include "document/core/esprop.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using funtest::IsCurvesDialog;

class FittingDialog : public funtest::CurvesDialogTest
{
protected:
    std::string DefaultsFile() { return data.user + "/plumera/prodata/DefAxisCn.sav"; }
    // A check box of the dialog itself: the pages hold controls of the same ids.
    void ClickOwn(HWND dlg, int id)
    {
        HWND control = ::GetDlgItem(dlg, id);
        ASSERT_NE(control, nullptr) << id;
        RECT r{};
        ::GetClientRect(control, &r);
        session.Click(control, POINT{r.right / 2, r.bottom / 2});
    }
};
} // namespace

TEST_F(FittingDialog, NewCurvesCheckOutputAxisAndUncheckingItGivesZero)
{
    epDlgFitting dialog(nullptr, &owner);
    session.OnModal(IsCurvesDialog, [&](HWND dlg) {
        HWND output = ::GetDlgItem(dlg, IDC_FITTING_OUTPUTAXIS);
        EXPECT_TRUE(::IsWindowVisible(output));
        EXPECT_EQ(::SendMessageW(output, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        // The bag was filled from the preview.
        ASSERT_NE(dialog.GetPropManager()->FindGroup(0x0500), nullptr);
        ClickOwn(dlg, IDC_FITTING_OUTPUTAXIS);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_bOutputAxis);
    EXPECT_FALSE(std::filesystem::exists(DefaultsFile()));
}

TEST_F(FittingDialog, OkKeepsTheGeneratedCurvesAndDeliversTheAxes)
{
    epDlgFitting dialog(nullptr, &owner);
    session.OnModal(IsCurvesDialog, [&](HWND) {
        // As a Generate leaves it: curves in the current set, not kept.
        auto* curve = new epStksCurve;
        curve->AddPoint(tag_POINTD{0, 0});
        curve->AddPoint(tag_POINTD{40, -20});
        dialog.GetPreview().GetCurrent()->raw = curve;
        dialog.GetPreview().RebuildCurrent();
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bOutputAxis);
    ASSERT_NE(dialog.GetKeptCurves(), nullptr);
    EXPECT_NE(dialog.GetKeptCurves()->raw, nullptr);
    WORD flags = 0, arrow = 0;
    EXPECT_NE(dialog.GetAxisObject(flags), nullptr);
    EXPECT_EQ(flags, 6);
    EXPECT_EQ(dialog.GetAxisPen(arrow)->m_nWidth, 80);
    EXPECT_EQ(arrow, 0x0302);
}

TEST_F(FittingDialog, EditModeHidesOutputAxisAndTakesTheBag)
{
    epDlgFitting dialog(nullptr, &owner);
    dialog.m_bOutputAxis = FALSE;
    esPropManager* bag = dialog.GetPropManager();
    // The bag is made once.
    EXPECT_EQ(dialog.GetPropManager(), bag);
    // An existing axes object's settings: a wider pen.
    bag->GetPropGroup(0x0500, nullptr)->AddItem(1286, 200);
    session.OnModal(IsCurvesDialog, [&](HWND dlg) {
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg, IDC_FITTING_OUTPUTAXIS)));
        EXPECT_EQ(dialog.GetPreview().Pen().m_nWidth, 200);
        // Taken, then marked unmodified again.
        EXPECT_FALSE(bag->FindGroup(0x0500)->Find(1286)->IsModified());
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_bOutputAxis);
    EXPECT_EQ(dialog.GetPropManager(), bag);
}

TEST_F(FittingDialog, PagesReachTheirItemsThroughTheRightSetter)
{
    epDlgFitting dialog(nullptr, &owner);
    session.OnModal(IsCurvesDialog, [&](HWND) {
        esPropManager* bag = dialog.GetPropManager();
        // A colour: the DWORD setter keeps all 32 bits.
        EXPECT_TRUE(dialog.OnChangeNotify(1283, (long)0xFF336699));
        esPropItem* colour = bag->FindGroup(0x0500)->Find(1283);
        EXPECT_EQ(colour->GetDWordValue(), 0xFF336699u);
        EXPECT_TRUE(colour->IsModified());
        EXPECT_EQ(dialog.GetPreview().Pen().m_crColor, 0xFF336699u);
        // A width: the int setter.
        EXPECT_TRUE(dialog.OnChangeNotify(1286, 160));
        EXPECT_EQ(bag->FindGroup(0x0500)->Find(1286)->GetIntValue(), 160);
        EXPECT_EQ(dialog.GetPreview().Pen().m_nWidth, 160);
        // The label colour is a DWORD item of the other group.
        EXPECT_TRUE(dialog.OnChangeNotify(3115, (long)0xFF02));
        EXPECT_EQ(dialog.GetPreview().GetLabelColor(), 0xFF02u);
        // An id the bag does not hold changes nothing.
        EXPECT_FALSE(dialog.OnChangeNotify(0x0900 + 7, 1));
        EXPECT_FALSE(dialog.OnChangeNotify(1290, 1));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FittingDialog, SaveAsDefaultWritesOnOkOnly)
{
    // A pen width of 240 with Save as default ticked, the dialog ended by button.
    auto saveDefaultAndEnd = [&](int button)
    {
        epDlgFitting dialog(nullptr, &owner);
        session.OnModal(IsCurvesDialog, [&](HWND dlg) {
            dialog.OnChangeNotify(1286, 240);
            ClickOwn(dlg, IDC_FITTING_SAVEDEFAULT);
            session.Click(button);
        });
        EXPECT_EQ(dialog.DoModal(), button);
    };
    saveDefaultAndEnd(IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(DefaultsFile()));
    saveDefaultAndEnd(IDOK);
    ASSERT_TRUE(std::filesystem::exists(DefaultsFile()));
    // The next dialog starts from the file.
    epDlgFitting dialog(nullptr, &owner);
    session.OnModal(IsCurvesDialog, [&](HWND) {
        EXPECT_EQ(dialog.GetPreview().Pen().m_nWidth, 240);
        EXPECT_EQ(dialog.GetPropManager()->FindGroup(0x0500)->Find(1286)->GetIntValue(), 240);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FittingDialog, AMessageDisablesOkAndEscapeKeepsTheDialog)
{
    epDlgFitting dialog(nullptr, &owner);
    session.OnModal(IsCurvesDialog, [&](HWND dlg) {
        dialog.GetPreview().SetMessage(u"The expression is not complete.");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        dialog.GetPreview().RunCommand(EP_AXCMD_CLEAR);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        // Escape does what the dialog base gives it: nothing.
        session.Key(VK_ESCAPE);
        EXPECT_TRUE(::IsWindow(dlg));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(FittingDialog, GenerateStaysUsableOverTheTabStrip)
{
    epDlgFitting dialog(nullptr, &owner);
    session.OnModal(IsCurvesDialog, [&](HWND dlg) {
        HWND tab = ::GetDlgItem(dlg, IDC_FITTING_TAB);
        HWND generate = ::GetDlgItem(dlg, IDC_FITTING_GENERATE);
        RECT button;
        ::GetWindowRect(generate, &button);
        const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        EXPECT_EQ(::WindowFromPoint(centre), generate);
        // The tab gave up the button's place (grown by 1 and 2), and only that.
        HRGN shape = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(tab, shape), ERROR);
        RECT tabRect;
        ::GetWindowRect(tab, &tabRect);
        EXPECT_FALSE(::PtInRegion(shape, centre.x - tabRect.left, centre.y - tabRect.top));
        EXPECT_FALSE(::PtInRegion(shape, button.left - 1 - tabRect.left, centre.y - tabRect.top));
        EXPECT_TRUE(::PtInRegion(shape, button.left - 2 - tabRect.left, centre.y - tabRect.top));
        EXPECT_TRUE(::PtInRegion(shape, 5, 40));
        ::DeleteObject(shape);

        ui::Image picture = session.Snapshot(dlg);
        EXPECT_TRUE(picture.SavePng(testsupport::DialogPicture("function-curve.png")));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// An object whose bag lacks the axis items: the X page's edits stay empty, and what is typed
// into them reaches no item.
TEST_F(FittingDialog, AChangeOfAControlWhoseItemIsMissingIsIgnored)
{
    epDlgFitting dialog(nullptr, &owner);
    dialog.m_bOutputAxis = FALSE;
    esPropManager* bag = dialog.GetPropManager();
    bag->GetPropGroup(0x0500, nullptr)->AddItem(1286, 120);
    session.OnModal(IsCurvesDialog, [&](HWND) {
        auto* x = dynamic_cast<epTabAxis_XY*>(dialog.GetTab().GetPageAt(1));
        ASSERT_NE(x, nullptr) << "the second page is not the X axis page";
        EXPECT_TRUE(x->m_space.IsEmpty());
        HWND space = ::GetDlgItem(x->GetSafeHwnd(), IDC_AXXY_SPACE);
        ::SetWindowTextW(space, u"3.00");
        EXPECT_EQ(bag->FindGroup(0x0C00), nullptr) << "a change made an item the bag did not hold";
        // The lines page's width is held: its change arrives, times four.
        auto* lines = dynamic_cast<epTabAxisLines*>(dialog.GetTab().GetPageAt(3));
        ASSERT_NE(lines, nullptr);
        ::SetWindowTextW(::GetDlgItem(lines->GetSafeHwnd(), IDC_AXLN_WIDTH), u"0.50");
        EXPECT_EQ(bag->FindGroup(0x0500)->Find(1286)->GetIntValue(), 200);
        EXPECT_EQ(dialog.GetPreview().Pen().m_nWidth, 200);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
