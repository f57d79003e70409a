// The item template's colour editor: shifts of one colour (hue wrapping, saturation and
// lightness stopping, zero shifts restoring), a colour used by several shapes listed once and
// shifted everywhere, automatic colours made fixed, and the editor's pixels.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/dialogs/text/epedgecoloreditor.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "document/canvas/escanvas.h"
#include "document/core/epcolor.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "testsupport/testsupport.h"

namespace
{
// Hue, saturation and lightness run from 0 to 240 here, not in degrees or percent. The three
// channels are packed by shifting without a mask, so each must come back within 0 to 255 or it
// would spill into its neighbour.
DWORD Hsl(int h, int s, int l, DWORD alpha = 0xFF)
{
    int r = 0, g = 0, b = 0;
    epHSV2RGB(h, s, l, &r, &g, &b);
    return (alpha << 24) | ((DWORD)r << 16) | ((DWORD)g << 8) | (DWORD)b;
}

// A shift of one colour: the expected colour from the same model.
TEST(EdgeColourShift, WrapsClampsAndRestores)
{
    // The base is taken apart with the editor's own conversion, so the expected colours below
    // carry the same rounding as the code under test.
    int h = 0, s = 0, l = 0;
    epRGB2HSV(0x40, 0x80, 0xC0, &h, &s, &l);
    const DWORD base = 0xFF4080C0;
    const struct
    {
        // In the order Adjust takes them: hue, saturation, lightness, red, green, blue, each from
        // -100 to 100.
        int shifts[6];
        DWORD expected;
        const char* what;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, base, "no shift restores the base"},
        {{0, 0, 0, 50, 0, 0}, 0xFF4080C0 + ((DWORD)127 << 16), "red up by half"},
        {{0, 0, 0, 100, -100, 100}, 0xFFFF00FF, "channels stop at 0 and 255"},
        {{100, 0, 0, 0, 0, 0}, Hsl(h + 120 > 240 ? h + 120 - 240 : h + 120, s, l), "hue wraps past 240"},
        {{-100, 0, 0, 0, 0, 0}, Hsl(h - 120 < 0 ? h - 120 + 240 : h - 120, s, l), "hue wraps below 0"},
        {{0, 100, 0, 0, 0, 0}, Hsl(h, 240, l), "saturation stops at 240"},
        {{0, 0, -100, 0, 0, 0}, Hsl(h, s, 0), "lightness stops at 0"},
        {{0, 0, 100, 0, 0, 0}, Hsl(h, s, 240), "lightness stops at 240"},
    };
    for (const auto& c : cases)
    {
        epEdgeColorItem item;
        item.Set(base, nullptr);
        const int* v = c.shifts;
        item.Adjust(v[0], v[1], v[2], v[3], v[4], v[5], nullptr);
        EXPECT_EQ(item.current, c.expected) << c.what;
        EXPECT_EQ(item.resolved, item.current) << c.what;
        EXPECT_EQ(item.base, base) << "shifts start from the base: " << c.what;
        // The item still holds the shifted colour at this point, so getting the base back shows
        // that a shift replaces the one before it and does not add to it.
        item.Adjust(0, 0, 0, 0, 0, 0, nullptr);
        EXPECT_EQ(item.current, base) << "six zeros restore: " << c.what;
    }
    epEdgeColorItem clear;
    clear.Set(0x80FF0000, nullptr);
    clear.Adjust(0, 0, 0, 0, 100, 0, nullptr);
    EXPECT_EQ(clear.current, 0x80FFFF00u) << "the alpha stays";
}

class ColourEditor : public edgetest::TemplateTest
{
protected:
    // A template drawn from three rectangles; every colour they use becomes `colour`.
    esEdgeStyle* ThreeRectangles(DWORD colour)
    {
        esCanvas canvas;
        for (int i = 0; i < 3; i++)
        {
            // Each rectangle is 1200 wide and they start 1500 apart, which leaves gaps of 300, so
            // none touch.
            RECT r{i * 1500, 0, i * 1500 + 1200, 1600};
            auto* rect = new esShapeLine();
            rect->Insert(new esSegRect(&r), nullptr, 0);
            canvas.AddItem(rect, 1);
        }
        canvas.SetSelObj(nullptr, 0);
        auto* style = new esEdgeStyle;
        // MakeEdgeStyle returns 0 on success. The checks in this helper are EXPECT because ASSERT
        // returns without a value and does not compile in a function that returns a pointer.
        EXPECT_EQ(canvas.MakeEdgeStyle(&sheet, style), 0u);
        std::vector<ESCOLORITEM> uses;
        style->LoadColorTo(uses);
        EXPECT_GE(uses.size(), 3u) << "each rectangle's outline";
        // A use names a shape and the index of one colour in it, so this loop reaches every listed
        // colour of every shape. The caller owns the returned style.
        for (const ESCOLORITEM& use : uses) use.pShape->UpdateColor(use.nIndex, colour);
        return style;
    }
    // The set drops duplicates, so a single element means that all listed uses have the same
    // colour.
    static std::set<DWORD> Colours(esEdgeStyle* style)
    {
        std::vector<ESCOLORITEM> uses;
        style->LoadColorTo(uses);
        std::set<DWORD> out;
        for (const ESCOLORITEM& use : uses) out.insert(use.crColor);
        return out;
    }

    paratest::DocumentColours colours;
};

// A colour the three shapes share is listed once, and a shift reaches every shape.
TEST_F(ColourEditor, ASharedColourIsListedOnceAndShiftedEverywhere)
{
    std::unique_ptr<esEdgeStyle> style(ThreeRectangles(0xFF4080C0));
    epEdgeColorEditor editor(style.get(), &sheet, nullptr, nullptr);
    ASSERT_TRUE(editor.CollectColors());
    EXPECT_EQ(editor.GetItems().size(), 1u);
    EXPECT_GE(editor.GetUses().size(), 3u);
    // -1 cannot be a row count, so a handler that never ran is told apart from an empty list.
    int rows = -1;
    // The handler is registered before DoModal, runs while the dialog is open, and must close it,
    // or DoModal would not return.
    session.OnModal(IDD_EDGECOLOURS, [&](HWND d) {
        rows = (int)SendMessageW(session.Find(d, IDC_EDGECOL_LIST), LB_GETCOUNT, 0, 0);
        // This field shifts red: 50 turns 0xFF4080C0 into 0xFFBF80C0, the colour looked for in the
        // picture and in the result.
        session.Edit(5029).Type(u"50");
        session.PumpUntilIdle();
        ui::Image shot = session.SurfaceSnapshot(d);
        EXPECT_TRUE(shot.SavePng(testsupport::DialogPicture("edge-colours.png")));
        // The list's row shows the shifted colour in its right half.
        RECT list{};
        GetWindowRect(session.Find(d, IDC_EDGECOL_LIST), &list);
        // GetWindowRect gives screen coordinates; the two corners are converted to the dialog's
        // client area, where the snapshot's pixels are counted.
        MapWindowPoints(nullptr, d, (POINT*)&list, 2);
        EXPECT_GT(shot.Count(0xFFBF80C0, list.left, list.top, list.right, list.bottom), 20);
        session.Click(IDOK);
    });
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(rows, 1);
    // TakeEdgeStyle hands the edited template over to the caller, hence the unique_ptr.
    std::unique_ptr<esEdgeStyle> recoloured(editor.TakeEdgeStyle());
    ASSERT_TRUE(recoloured);
    EXPECT_EQ(Colours(recoloured.get()), std::set<DWORD>{0xFFBF80C0});
    EXPECT_EQ(Colours(style.get()), std::set<DWORD>{0xFF4080C0}) << "the caller's template is untouched";
}

// Automatic colours made fixed: OK gives a template of plain colours.
TEST_F(ColourEditor, RemovingAutomaticColoursGivesFixedOnes)
{
    // 0xFF03 has an empty top byte and stands for an automatic colour, as the IsAuto check below
    // confirms.
    std::unique_ptr<esEdgeStyle> style(ThreeRectangles(0xFF03));
    epEdgeColorEditor editor(style.get(), &sheet, nullptr, nullptr);
    ASSERT_TRUE(editor.CollectColors());
    ASSERT_TRUE(editor.GetItems()[0].IsAuto());
    // Both flags start at the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool offered = false, afterwards = true;
    session.OnModal(IDD_EDGECOLOURS, [&](HWND d) {
        offered = IsWindowEnabled(session.Find(d, IDC_EDGECOL_FIX_AUTO)) != FALSE;
        session.Click(IDC_EDGECOL_FIX_AUTO);
        afterwards = IsWindowEnabled(session.Find(d, IDC_EDGECOL_FIX_AUTO)) != FALSE;
        session.Click(IDOK);
    });
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(offered);
    EXPECT_FALSE(afterwards);
    std::unique_ptr<esEdgeStyle> fixed(editor.TakeEdgeStyle());
    const std::set<DWORD> now = Colours(fixed.get());
    ASSERT_EQ(now.size(), 1u);
    // Anything above 0xFFFFFF has a non-zero alpha byte; an automatic value left in place, such as
    // 0xFF03, would fail here.
    EXPECT_GT(*now.begin(), 0xFFFFFFu) << "an ARGB colour";
    EXPECT_EQ(*now.begin(), epEdgeColorItem::Resolve(0xFF03, nullptr));
}

// Reset all brings back the colours the template came with, after shifts were committed.
TEST_F(ColourEditor, ResetAllRestoresTheOpeningColours)
{
    std::unique_ptr<esEdgeStyle> style(ThreeRectangles(0xFF4080C0));
    epEdgeColorEditor editor(style.get(), &sheet, nullptr, nullptr);
    ASSERT_TRUE(editor.CollectColors());
    session.OnModal(IDD_EDGECOLOURS, [&](HWND d) {
        session.Edit(5029).Type(u"50");
        // A row chosen commits the shift and sets the values back to 0.
        HWND list = session.Find(d, IDC_EDGECOL_LIST);
        // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notification is sent by hand;
        // without it the dialog would not learn of the choice.
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_EDGECOL_LIST, LBN_SELCHANGE), (LPARAM)list);
        session.PumpUntilIdle();
        // The commit has moved the base itself, so zero shifts would now give 0xFFBF80C0. Reset
        // therefore has to go back to colours kept from before the commit.
        EXPECT_EQ(editor.GetItems()[0].base, 0xFFBF80C0u);
        EXPECT_EQ(session.Edit(5029).Text(), u"0");
        session.Click(IDC_EDGECOL_RESET);
        session.Click(IDOK);
    });
    ASSERT_EQ(editor.DoModal(), IDOK);
    std::unique_ptr<esEdgeStyle> back(editor.TakeEdgeStyle());
    EXPECT_EQ(Colours(back.get()), std::set<DWORD>{0xFF4080C0});
}

// A template without colours offers nothing to edit.
TEST_F(ColourEditor, NoColourNoEditor)
{
    std::unique_ptr<esEdgeStyle> empty(edgetest::Template(100));
    epEdgeColorEditor editor(empty.get(), &sheet, nullptr, nullptr);
    // With nothing collected, false tells the caller not to open the dialog, and the test never
    // calls DoModal.
    EXPECT_FALSE(editor.CollectColors());
}
} // namespace
