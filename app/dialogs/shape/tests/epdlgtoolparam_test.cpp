// The drawing tools' parameter, freehand and vertex dialogs through the UI driver: the nine kinds
// and their remembered values, the fineness and tolerance, the smooth box, the vertex's link and
// offset, and where the vertex dialog opens.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/shape/epdlgtoolparam.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/tests/appfixture.h"
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class ToolDialogTest : public paratest::DialogTest
{
protected:
    ToolDialogTest()
        : DialogTest({{2398, u"Polygon Corners"}, {2399, u"Star Points"}, {2400, u"Length"}, {2526, u"Enter a number from %s to %s."}})
    {
        epDlgParameter::ResetRemembered();
        epDlgCurve::SetValues(0, TRUE, 250);
    }
    ~ToolDialogTest() override
    {
        epDlgParameter::ResetRemembered();
        epDlgCurve::SetValues(0, TRUE, 250);
    }

    // The parameter dialog of a kind: the value it offers, and what it stores after typed (OK).
    std::u16string Ask(int kind, const char16_t* typed, int* stored)
    {
        epDlgParameter dialog(nullptr);
        EXPECT_TRUE(dialog.SetKind(kind));
        std::u16string shown;
        session.OnModal(IDD_TOOLPARAMETER,
                        [&](HWND hwnd)
                        {
                            shown = paratest::Text(::GetDlgItem(hwnd, IDC_TOOLPARAM_COUNT));
                            if (typed)
                            {
                                session.Edit(IDC_TOOLPARAM_COUNT).Type(typed);
                                session.Click(IDC_TOOLPARAM_OK);
                            }
                            else
                                session.Click(IDC_TOOLPARAM_CANCEL);
                        });
        const INT_PTR result = dialog.DoModal();
        session.ExpectModalsDone();
        if (stored) *stored = result == IDOK ? dialog.GetValue() : -1;
        return shown;
    }

    INT_PTR RunPoint(epDlgPoint& dialog, std::function<void(HWND)> fn, int button)
    {
        return paratest::RunModal(session, dialog, IDD_TOOLPOINT, fn, button);
    }

    apptest::RecordingDialogs messages;
};
} // namespace

TEST(ToolParameterKinds, EachKindHasItsRangeDecimalsAndStartValue)
{
    epDlgParameter::ResetRemembered();
    struct Case
    {
        int kind, lower, upper, decimals, unit, start;
        UINT caption;
    } cases[] = {
        {0x4286, 3, 100, 0, -1, 6, 2398},      {0x4087, 3, 50, 0, -1, 5, 2399},
        {0xE280, 10, 100000, 2, 0, 1000, 2400}, {0xE106, 10, 50000, 2, 0, 1000, 2401},
        {0xE001, 1, 20, 0, -1, 2, 2402},        {0xE100, 0, 36000, 2, 7, 4500, 2403},
        {0xE402, 10, 100000, 2, 0, 400, 2400},  {0xE501, 50, 1000, 2, 0, 150, 2404},
        {0xE401, 10, 100000, 2, 0, 500, 2400},
    };
    epDlgParameter dialog(nullptr);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(dialog.SetKind(c.kind)) << std::hex << c.kind;
        EXPECT_EQ(c.lower, dialog.GetLower()) << std::hex << c.kind;
        EXPECT_EQ(c.upper, dialog.GetUpper()) << std::hex << c.kind;
        EXPECT_EQ(c.decimals, dialog.GetDecimals()) << std::hex << c.kind;
        EXPECT_EQ(c.unit, dialog.GetUnit()) << std::hex << c.kind;
        EXPECT_EQ(c.start, dialog.GetValue()) << std::hex << c.kind;
        EXPECT_EQ(c.caption, dialog.GetCaptionId()) << std::hex << c.kind;
    }
    EXPECT_FALSE(dialog.SetKind(0x1234));
    EXPECT_EQ(0xE401, dialog.GetKind()) << "an unknown kind changes nothing";
}

// The first polygon offers 6 corners and the first star 5 points; 8 accepted is what the next
// polygon offers, and the star keeps its own; a length is stored in hundredths.
TEST_F(ToolDialogTest, EachKindRemembersItsLastAcceptedValue)
{
    int stored = 0;
    EXPECT_EQ(u"6", Ask(0x4286, u"8", &stored));
    EXPECT_EQ(8, stored);
    EXPECT_EQ(u"8", Ask(0x4286, nullptr, &stored));
    EXPECT_EQ(-1, stored);
    EXPECT_EQ(u"5", Ask(0x4087, nullptr, nullptr));
    EXPECT_EQ(u"10.00", Ask(0xE280, u"2.5", &stored).substr(0, 5));
    EXPECT_EQ(250, stored);
    EXPECT_EQ(250, epDlgParameter::GetRemembered(0xE280));
    EXPECT_EQ(8, epDlgParameter::GetRemembered(0x4286));
}

// A number outside the kind's range keeps the dialog open with the field's message.
TEST_F(ToolDialogTest, AValueOutsideTheRangeKeepsTheDialogOpen)
{
    epDlgParameter dialog(nullptr);
    dialog.SetKind(0x4087);
    EXPECT_TRUE(shapetest::StaysOpenOnOk(
        session, dialog, IDD_TOOLPARAMETER, [&] { session.Edit(IDC_TOOLPARAM_COUNT).Type(u"51"); }, IDC_TOOLPARAM_OK,
        IDC_TOOLPARAM_CANCEL));
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(u"Enter a number from ", messages.shown[0].text.substr(0, 20));
    EXPECT_EQ(5, epDlgParameter::GetRemembered(0x4087));
}

TEST(ToolCurveValues, FinenessAndToleranceConvert)
{
    EXPECT_EQ(5, epDlgCurve::ToleranceOf(99));
    EXPECT_EQ(500, epDlgCurve::ToleranceOf(0));
    EXPECT_EQ(50, epDlgCurve::FinenessOf(250));
    EXPECT_EQ(99, epDlgCurve::FinenessOf(5));
    EXPECT_EQ(0, epDlgCurve::FinenessOf(500));
}

// A stored tolerance of 250 shows 50 %; Spline disables the smooth box at once and Bezier enables
// it again with its state; 99 typed gives the tolerance 5.
TEST_F(ToolDialogTest, TheSmoothBoxBelongsToTheBezierType)
{
    epDlgCurve dialog(nullptr);
    session.OnModal(IDD_TOOLCURVE,
                    [&](HWND hwnd)
                    {
                        EXPECT_EQ(u"50 %", paratest::Text(::GetDlgItem(hwnd, IDC_TOOLCURVE_FINENESS)));
                        const HWND smooth = ::GetDlgItem(hwnd, IDC_TOOLCURVE_SMOOTH);
                        EXPECT_TRUE(::IsWindowEnabled(smooth));
                        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, IDC_TOOLCURVE_SMOOTH));
                        session.Click(IDC_TOOLCURVE_TYPE + 1);
                        EXPECT_FALSE(::IsWindowEnabled(smooth));
                        EXPECT_EQ(1, epDlgCurve::GetLineType()) << "kept at the click";
                        session.Click(IDC_TOOLCURVE_TYPE);
                        EXPECT_TRUE(::IsWindowEnabled(smooth));
                        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, IDC_TOOLCURVE_SMOOTH));
                        session.Edit(IDC_TOOLCURVE_FINENESS).Type(u"99");
                        session.Click(IDOK);
                    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(5, epDlgCurve::GetTolerance());
    EXPECT_EQ(0x8000 | 5, epDlgCurve::GetToolParam());
    EXPECT_EQ(0x4712, epDlgCurve::GetToolKind());

    // A type clicked before Cancel is kept; the tolerance is not.
    epDlgCurve again(nullptr);
    session.OnModal(IDD_TOOLCURVE,
                    [&](HWND)
                    {
                        session.Click(IDC_TOOLCURVE_TYPE + 2);
                        session.Edit(IDC_TOOLCURVE_FINENESS).Type(u"0");
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(IDCANCEL, again.DoModal());
    EXPECT_EQ(2, epDlgCurve::GetLineType());
    EXPECT_EQ(5, epDlgCurve::GetTolerance());
    EXPECT_EQ(0x4713, epDlgCurve::GetToolKind());
}

// Link flags 1: unchecked, a move; ticked, connect. Flags 2: ticked, a move; cleared, break. Flags
// 3: indeterminate, and a click cycles through the three states.
TEST_F(ToolDialogTest, TheConnectBoxFollowsTheLinkFlags)
{
    struct Case
    {
        WORD flags;
        int startState, startAction, clickedState, clickedAction;
    } cases[] = {{1, 0, -1, 1, 1}, {2, 1, -1, 0, 0}};
    for (const Case& c : cases)
    {
        epDlgPoint dialog(100, 50, 200, 200, c.flags, nullptr);
        RunPoint(
            dialog,
            [&](HWND hwnd)
            {
                EXPECT_EQ(c.startState, (int)::IsDlgButtonChecked(hwnd, IDC_TOOLPOINT_CONNECT)) << c.flags;
                EXPECT_EQ(c.startAction, dialog.GetLinkAction()) << c.flags;
                EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TOOLPOINT_X)));
                session.Click(IDC_TOOLPOINT_CONNECT);
                EXPECT_EQ(c.clickedState, dialog.GetConnectState()) << c.flags;
                EXPECT_EQ(c.clickedAction, dialog.GetLinkAction()) << c.flags;
                EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TOOLPOINT_X))) << "no move while linking";
            },
            IDC_TOOLPOINT_OK);
        EXPECT_EQ(c.clickedAction, dialog.GetLinkAction());
    }
    epDlgPoint both(0, 0, 200, 200, 3, nullptr);
    RunPoint(
        both,
        [&](HWND)
        {
            EXPECT_EQ(2, both.GetConnectState());
            EXPECT_EQ(-1, both.GetLinkAction());
            int seen = 0;
            for (int i = 0; i < 3; i++)
            {
                session.Click(IDC_TOOLPOINT_CONNECT);
                seen |= 1 << both.GetConnectState();
            }
            EXPECT_EQ(7, seen) << "all three states";
        },
        IDCANCEL);
    epDlgPoint none(0, 0, 200, 200, 0, nullptr);
    RunPoint(
        none, [&](HWND hwnd) { EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TOOLPOINT_CONNECT))); }, IDCANCEL);
    EXPECT_EQ(-1, none.GetLinkAction());
}

// With Offset the edits start at 0; 10 and 0 entered at (100, 50) return (110, 50). Without it the
// point typed is the point returned. A locked offset can not be cleared.
TEST_F(ToolDialogTest, AnOffsetIsAddedToTheStartingPoint)
{
    epDlgPoint dialog(10000, 5000, 200, 200, 0, nullptr);
    dialog.SetOffsetMode(TRUE, FALSE);
    RunPoint(
        dialog,
        [&](HWND hwnd)
        {
            EXPECT_EQ(u"0.00", paratest::Text(::GetDlgItem(hwnd, IDC_TOOLPOINT_X)).substr(0, 4));
            session.Edit(IDC_TOOLPOINT_X).Type(u"10");
            session.Edit(IDC_TOOLPOINT_Y).Type(u"0");
        },
        IDC_TOOLPOINT_OK);
    EXPECT_EQ(11000, dialog.GetPoint().x);
    EXPECT_EQ(5000, dialog.GetPoint().y);

    epDlgPoint plain(10000, 5000, 200, 200, 0, nullptr);
    RunPoint(
        plain,
        [&](HWND hwnd)
        {
            EXPECT_EQ(u"100.00", paratest::Text(::GetDlgItem(hwnd, IDC_TOOLPOINT_X)).substr(0, 6));
            session.Edit(IDC_TOOLPOINT_Y).Type(u"7");
        },
        IDC_TOOLPOINT_OK);
    EXPECT_EQ(10000, plain.GetPoint().x);
    EXPECT_EQ(700, plain.GetPoint().y);

    epDlgPoint locked(0, 0, 200, 200, 0, nullptr);
    locked.SetOffsetMode(FALSE, TRUE);
    RunPoint(
        locked,
        [&](HWND hwnd)
        {
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, IDC_TOOLPOINT_OFFSET));
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TOOLPOINT_OFFSET)));
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_TOOLPOINT_X)));
        },
        IDCANCEL);
    EXPECT_TRUE(locked.IsOffset());
}

// Centred on the point's x; above a point in the lower half, below one in the upper half; pushed
// 20 pixels inside the work area, left before right and top before bottom.
TEST(ToolPointPlacement, TheDialogOpensBesideThePointInsideTheWorkArea)
{
    const RECT work{0, 0, 1000, 800};
    const SIZE size{200, 100};
    const int gap = zPixel(20);
    RECT r = epDlgPoint::PlaceNear(size, POINT{500, 700}, work);
    EXPECT_EQ(400, r.left);
    EXPECT_EQ(700 - gap - 100, r.top) << "above a point near the bottom";
    EXPECT_EQ(700 - gap, r.bottom);
    r = epDlgPoint::PlaceNear(size, POINT{500, 100}, work);
    EXPECT_EQ(100 + gap, r.top) << "below a point near the top";
    r = epDlgPoint::PlaceNear(size, POINT{990, 100}, work);
    EXPECT_EQ(1000 - gap, r.right) << "pushed left";
    r = epDlgPoint::PlaceNear(size, POINT{5, 795}, work);
    EXPECT_EQ(gap, r.left);
    EXPECT_LE(r.bottom, 800 - gap);
    // Wider than the work area: the right edge is pushed last.
    r = epDlgPoint::PlaceNear(SIZE{2000, 100}, POINT{500, 100}, work);
    EXPECT_EQ(1000 - gap - 2000, r.left);
}

TEST_F(ToolDialogTest, APictureOfTheParameterDialog)
{
    epDlgParameter dialog(nullptr);
    dialog.SetKind(0x4286);
    session.OnModal(IDD_TOOLPARAMETER,
                    [&](HWND hwnd)
                    {
                        ::UpdateWindow(hwnd);
                        EXPECT_EQ(u"Polygon Corners", paratest::Text(hwnd));
                        EXPECT_TRUE(session.Snapshot(hwnd).SavePng(testsupport::DialogPicture("tool-parameter.png")));
                        session.Click(IDC_TOOLPARAM_CANCEL);
                    });
    dialog.DoModal();
    session.ExpectModalsDone();
}
