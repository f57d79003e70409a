// The font face and size boxes as a user types in them: a full face name in other case selects
// it and tells the dialog once, a prefix and Enter confirm the first face it starts and a second
// Enter only closes the list, a name matching nothing brings the remembered face back, and the
// size box puts its last valid size back after letters.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/services/epdialogtemplate.h"
#include "graphics/render/gdc.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdialog.h"

namespace
{
constexpr UINT kFontsTemplate = 0x7E41;
#include "app/dialogs/text/tests/fontcombos_test.dlg.h"

class Host : public xDialog
{
public:
    Host() : xDialog(kFontsTemplate, nullptr)
    {
        epRegisterDialogTemplate(kFontsTemplate, kFonts);
        Create(kFontsTemplate);
        faces.SubclassDlgItem(100, this);
        sizes.SubclassDlgItem(101, this);
        faces.FillFontList();
        sizes.SetupList();
    }
    ~Host() override
    {
        if (m_hWnd) DestroyWindow();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == 100 && HIWORD(wParam) == CBN_SELCHANGE) ++picks;
        return xDialog::OnCommand(wParam, lParam);
    }
    std::u16string Text(CWnd& box)
    {
        CString text;
        box.GetWindowText(text);
        return std::u16string(text.GetString());
    }
    int Index(const char16_t* name) { return faces.FindStringExact(-1, name); }
    epFontComboBox faces;
    epFontSizeBox sizes;
    int picks = 0;
};

class FontCombosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fonts.ready);
        globalData.UpdateFonts();
    }
    void TearDown() override { CWnd::DeleteTempMap(); }
    // Enter as the message loop hands it over: the box's PreTranslateMessage sees it first and
    // keeps it.
    void Enter(CWnd& box)
    {
        MSG msg{};
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        EXPECT_TRUE(box.PreTranslateMessage(&msg)) << "Enter went on to the box";
        session.PumpUntilIdle();
    }
    // Focus in the box's field, its text replaced by typing.
    void TypeInto(CWnd& box, const std::u16string& text)
    {
        box.SetFocus();
        box.SetWindowText(u"");
        session.PumpUntilIdle();
        session.Type(text);
        session.PumpUntilIdle();
    }
    // The texts under the font list's helper.
    paratest::TextHost texts{{}};
    paratest::NamedFaces fonts;
    ui::Session session;
};
} // namespace

TEST_F(FontCombosTest, AFullNameInOtherCaseSelectsItsFaceAndTellsOnce)
{
    Host host;
    ASSERT_GE(host.Index(u"Beta Face"), 0);
    TypeInto(host.faces, u"beta face");
    EXPECT_EQ(host.faces.GetCurSel(), host.Index(u"Beta Face"));
    EXPECT_EQ(host.picks, 1);
    EXPECT_EQ(host.faces.GetRememberedIndex(), host.Index(u"Beta Face"));
    // Leaving the field changes nothing more.
    ::SetFocus(::GetDlgItem(host.m_hWnd, 102));
    session.PumpUntilIdle();
    EXPECT_EQ(host.faces.GetCurSel(), host.Index(u"Beta Face"));
    EXPECT_EQ(host.picks, 1);
}

TEST_F(FontCombosTest, APrefixAndEnterConfirmOnceAndASecondEnterOnlyCloses)
{
    Host host;
    TypeInto(host.faces, u"alph");
    EXPECT_EQ(host.picks, 0) << "a prefix alone selects nothing";
    Enter(host.faces);
    EXPECT_TRUE(host.faces.GetDroppedState()) << "Enter drops the list";
    EXPECT_EQ(host.faces.GetCurSel(), host.Index(u"Alpha Face"));
    EXPECT_EQ(host.picks, 1);
    Enter(host.faces);
    EXPECT_FALSE(host.faces.GetDroppedState());
    EXPECT_EQ(host.picks, 1) << "the second Enter told the dialog again";
    EXPECT_EQ(host.faces.GetCurSel(), host.Index(u"Alpha Face"));
}

TEST_F(FontCombosTest, ANameMatchingNothingBringsTheRememberedFaceBack)
{
    Host host;
    host.faces.SelectAndNotify(host.Index(u"Beta Face"));
    ASSERT_EQ(host.picks, 1);
    TypeInto(host.faces, u"no such face");
    ::SetFocus(::GetDlgItem(host.m_hWnd, 102));
    session.PumpUntilIdle();
    EXPECT_EQ(host.Text(host.faces), u"Beta Face");
    EXPECT_EQ(host.faces.GetCurSel(), host.Index(u"Beta Face"));
}

TEST_F(FontCombosTest, TheSizeBoxKeepsItsLastValidSize)
{
    Host host;
    TypeInto(host.sizes, u"14");
    EXPECT_EQ(host.sizes.GetLastValidSize(), 1400);
    // Letters stay while typing and give way to the last size when the field is left.
    TypeInto(host.sizes, u"abc");
    EXPECT_EQ(host.Text(host.sizes), u"abc");
    ::SetFocus(::GetDlgItem(host.m_hWnd, 102));
    session.PumpUntilIdle();
    EXPECT_EQ(host.sizes.GetFontSizeFromText(FALSE), 1400);
    // A valid size and Enter select its entry.
    TypeInto(host.sizes, u"12");
    host.sizes.SetCurSel(-1);
    host.sizes.SetWindowText(u"12");
    Enter(host.sizes);
    ASSERT_GE(host.sizes.GetCurSel(), 0);
    EXPECT_EQ((int)host.sizes.GetItemData(host.sizes.GetCurSel()), 1200);
}

namespace
{
// Bitmap 186 as the test draws it: cell 0 (printer font) grey, cell 1 (TrueType) black, over
// the transparent magenta.
class KindIcons : public eg_gui::GBitmapLoader
{
public:
    KindIcons() : saved(m_pInstace) { m_pInstace = this; }
    ~KindIcons() override { m_pInstace = saved; }
    HBITMAP LoadBitmap(UINT id) override
    {
        if (id != 186) return nullptr;
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 30, 12);
        ::ReleaseDC(nullptr, screen);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        const RECT all{0, 0, 30, 12}, printer{3, 3, 12, 9}, truetype{18, 3, 27, 9};
        HBRUSH key = ::CreateSolidBrush(RGB(255, 0, 255)), grey = ::CreateSolidBrush(RGB(128, 128, 128)),
               black = ::CreateSolidBrush(RGB(0, 0, 0));
        ::FillRect(dc, &all, key);
        ::FillRect(dc, &printer, grey);
        ::FillRect(dc, &truetype, black);
        for (HBRUSH b : {key, grey, black}) ::DeleteObject(b);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return bitmap;
    }
    eg_gui::GBitmapLoader* saved;
};
} // namespace

TEST_F(FontCombosTest, ATrueTypeEntryShowsItsKindIconAndADisabledOneGreysIt)
{
    KindIcons icons;
    Host host;
    const int beta = host.Index(u"Beta Face");
    ASSERT_GE(beta, 0);
    testsupport::DibSurface surface(160, 40);
    const auto paint = [&](int y, UINT state) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = (UINT)beta;
        item.itemState = state;
        item.hwndItem = host.faces.m_hWnd;
        item.hDC = surface.dc();
        item.rcItem = RECT{0, y, 160, y + 20};
        item.itemData = host.faces.GetItemData(beta);
        host.faces.DrawItem(&item);
    };
    paint(0, 0);
    paint(20, ODS_DISABLED);
    // The icon row starts at top + (20 - 14) / 2 = 3; the TrueType cell's block at (3-11, 3-8).
    const DWORD black = surface.Pixel(6, 3 + 5) & 0xFFFFFF;
    EXPECT_EQ(black, 0u) << "no TrueType icon";
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const DWORD greyed = surface.Pixel(6, 20 + 3 + 5) & 0xFFFFFF;
    EXPECT_EQ(greyed, (DWORD)GetRValue(shadow) << 16 | (DWORD)GetGValue(shadow) << 8 | GetBValue(shadow))
        << "a disabled entry's icon is not greyed";
}

TEST_F(FontCombosTest, TheTipShowsBesideTheHoveredRowWithinHalfASecondAndGoesWithTheList)
{
    Host host;
    const int beta = host.Index(u"Beta Face");
    ASSERT_GE(beta, 0);
    host.faces.SetFocus();
    host.faces.ShowDropDown(TRUE);
    session.PumpUntilIdle();
    ASSERT_TRUE(host.faces.GetDroppedState());
    ASSERT_NE(host.faces.GetTip(), nullptr) << "dropping the list made no tip";
    host.faces.SetCurSel(beta);
    session.Advance(epFontComboBox::kPreviewPeriod);
    session.PumpUntilIdle();
    epWndTip* tip = host.faces.GetTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip->m_hWnd)) << "no tip within half a second";
    EXPECT_EQ(std::u16string(tip->GetText().GetString()), u"Beta Face");
    RECT dropped{}, shown{};
    host.faces.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped);
    ::GetWindowRect(tip->m_hWnd, &shown);
    EXPECT_EQ(shown.left, dropped.right + 5) << "the tip stands beside the list";
    host.faces.ShowDropDown(FALSE);
    session.PumpUntilIdle();
    EXPECT_EQ(host.faces.GetTip(), nullptr) << "the tip outlived the list";
}
