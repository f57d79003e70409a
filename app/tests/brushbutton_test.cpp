// The toolbar's brush picker: where the colour dialog starts, what each answer of the picker
// does to the brush value and which command it posts, and the swatch it draws.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/dialogs/shape/epdlgbrush.h"
#include "app/shell/services/epbrushbuttonvalue.h"
#include "app/shell/eptoolbarbrushbutton.h"
#include "document/core/esbrushinfo.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xcolorpages.h"
#include "ui/frame/xbtninfo.h"

namespace
{
bool IsColourDialog(HWND dialog)
{
    return DYNAMIC_DOWNCAST(xColorDialog, CWnd::FromHandlePermanent(dialog)) != nullptr;
}

bool IsBrushDialog(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_EPBRUSH_TAB) != nullptr;
}

class BrushButton : public ::testing::Test
{
protected:
    BrushButton() : info(33091, 33091), value(4, 0xFF02), button(&info, 130)
    {
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
        button.InitValue(&value);
        button.EnableTransparent(TRUE);
    }
    ~BrushButton() override { owner.DestroyWindow(); }

    // The commands posted to the owner since the last call.
    std::vector<WPARAM> Posted()
    {
        std::vector<WPARAM> ids;
        MSG m;
        while (::PeekMessageW(&m, owner.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(m.wParam);
        return ids;
    }

    ui::Session session;
    xBtnInfo info;
    epBrushButtonValue value;
    epToolbarBrushButton button;
    CWnd owner;
};
} // namespace

// Each row: the value word, the shown brush (solid colour and alpha, or none), whether the
// button offers transparency, and the colour the dialog starts from.
TEST(BrushButtonStart, TheColourDialogStartsFromTheShownSolidColourOrTheValueWord)
{
    const struct
    {
        DWORD word;
        bool solid;
        DWORD colour;
        BYTE alpha;
        BOOL transparency;
        DWORD start;
    } cases[] = {
        {0xFF01, false, 0, 0, FALSE, 0xFF01},           // a colour code, opaque
        {0x12345678, false, 0, 0, FALSE, 0xFF345678},   // an ARGB word gets alpha 255
        {0x12345678, false, 0, 0, TRUE, 0xFF345678},    // no brush type: still opaque
        {0, true, 0xFF112233, 0x80, TRUE, 0x80112233},  // the solid brush's colour and alpha
        {0, true, 0xFF112233, 0x80, FALSE, 0xFF112233}, // alpha only with transparency
        {0, true, 0x0000FF03, 0x80, TRUE, 0x00008003},  // a scheme code takes alpha in its middle byte
        {5, false, 0, 0, FALSE, 0},                     // neither: black
    };
    for (const auto& c : cases)
    {
        esBrushInfo shown;
        if (c.solid)
        {
            shown.m_byType = ES_BRUSH_SOLID;
            shown.m_crSolid = c.colour;
            shown.m_byAlpha = c.alpha;
        }
        EXPECT_EQ(epToolbarBrushButton::GetDialogStartColour(c.word, shown, c.transparency), c.start)
            << std::hex << c.word << " " << c.colour;
    }
}

// No fill: the value word 0 and the button's command. An appended command goes out as it is.
TEST_F(BrushButton, NoFillAndAppendedCommandsPostAtOnce)
{
    ASSERT_TRUE(::IsWindow(owner.GetSafeHwnd()));
    button.OnFinishPopup(&owner, 7);
    EXPECT_EQ(value.GetValue(), 0u);
    EXPECT_EQ(Posted(), std::vector<WPARAM>{33091});
    button.OnFinishPopup(&owner, 33119);
    EXPECT_EQ(Posted(), std::vector<WPARAM>{33119});
    button.OnFinishPopup(nullptr, 7);
    EXPECT_TRUE(Posted().empty()) << "nothing without a window";
}

// More colours: cancelled changes nothing and posts nothing; confirmed, the chosen brush is
// solid of the colour and the command goes out.
TEST_F(BrushButton, MoreColoursTakesTheDialogsColourOnlyWhenConfirmed)
{
    value.TakeChanged();
    session.OnModal(IsColourDialog, [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    button.OnFinishPopup(&owner, 8);
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(value.TakeChanged());

    session.OnModal(IsColourDialog, [](HWND dialog) {
        auto* colour = DYNAMIC_DOWNCAST(xColorDialog, CWnd::FromHandlePermanent(dialog));
        ASSERT_NE(colour, nullptr);
        ASSERT_NE(colour->GetCusPage(), nullptr);
        colour->OnColorSel(colour->GetCusPage(), 0xFF336699);
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    button.OnFinishPopup(&owner, 8);
    EXPECT_EQ(Posted(), std::vector<WPARAM>{33091});
    EXPECT_TRUE(value.TakeChanged());
    EXPECT_EQ(value.GetBrushInfo().m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(value.GetBrushInfo().m_crSolid & 0xFFFFFF, 0x336699u);
}

// Other effects: the fill dialog edits a copy of the shown brush; the chosen brush changes only
// when it is confirmed.
TEST_F(BrushButton, OtherEffectsTakeTheFillDialogsBrushOnlyWhenConfirmed)
{
    const esBrushInfo before = value.GetBrushInfo();
    session.OnModal(IsBrushDialog, [](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    button.OnFinishPopup(&owner, 9);
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(value.GetBrushInfo() == before);

    // Half transparent: the solid fill keeps its kind and takes the alpha.
    session.OnModal(IsBrushDialog, [this](HWND) {
        session.Edit(IDC_EPBRUSH_TRANS).Type(u"50");
        session.Click(IDOK);
    });
    button.OnFinishPopup(&owner, 9);
    EXPECT_EQ(Posted(), std::vector<WPARAM>{33091});
    EXPECT_EQ(value.GetBrushInfo().m_byType, ES_BRUSH_SOLID);
    EXPECT_EQ(value.GetBrushInfo().m_byAlpha, 0x80);
}

// A swatch sets a solid colour; a click on the face applies the brush, the popup part does not.
TEST_F(BrushButton, ASwatchChoosesASolidColourAndTheFaceAppliesTheBrush)
{
    button.OnColorSel(&owner, 0x01336699);
    EXPECT_EQ(value.GetValue(), 0xFF336699u);
    EXPECT_EQ(Posted(), std::vector<WPARAM>{33091});
    EXPECT_TRUE(button.isKindOf(u"xToolbarColorButton"));
    EXPECT_TRUE(button.isOf(u"epToolbarBrushButton"));
}

// The swatch shows the brush over the checkerboard; no fill draws nothing.
TEST(BrushSwatch, TheShownBrushIsDrawnAndNoFillLeavesTheArea)
{
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 20);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    CDC dc;
    dc.Attach(mem);
    RECT all{0, 0, 40, 20};
    HBRUSH blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(mem, &all, blue);
    ::DeleteObject(blue);

    RECT left{0, 0, 20, 20}, right{20, 0, 40, 20};
    esBrushInfo red(0xFFFF0000);
    esBrushInfo none;
    DrawBrushSwatch(&red, &dc, &left);
    DrawBrushSwatch(&none, &dc, &right);
    DrawBrushSwatch(nullptr, &dc, &right);
    EXPECT_NE(::GetPixel(mem, 10, 10), RGB(0, 0, 255)) << "the brush covers the area";
    EXPECT_EQ(::GetPixel(mem, 10, 10), ::GetPixel(mem, 3, 17)) << "an opaque brush hides the checkerboard";
    EXPECT_EQ(::GetPixel(mem, 30, 10), RGB(0, 0, 255));

    dc.Detach();
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}
