// The fill buttons of the property pages through the UI driver: a picked colour becomes a solid
// fill, no colour clears it, the brush entry runs the fill dialog on the attached fill, and only
// confirmed changes reach the dialog; the face and caption show the fill, split to show its
// transparency, and the Ex button owns what it is handed.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <vector>

#include "app/dialogs/page/epbrushbutton.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/eptabbrushhach.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/esbrushinfo.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xtransbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
constexpr UINT kHostTemplate = 0x7E20;
constexpr int kButton = 100;
constexpr UINT kNotify = 77;
constexpr int kField = 101;
#include "app/dialogs/shape/tests/epbrushbutton_test.dlg.h"

// A modeless dialog holding one fill button; it keeps the reports it receives.
template <class Button> class Host : public xDialog
{
public:
    explicit Host(esBrushInfo* brush) : xDialog(kHostTemplate, nullptr)
    {
        epRegisterDialogTemplate(kHostTemplate, kHost);
        Create(kHostTemplate);
        button.SubclassDlgItem(kButton, this);
        button.SetNotifyProtocol(kNotify);
        button.EnableAlpha(1);
        ShowWindow(SW_SHOW);
        (void)brush;
    }
    ~Host() override
    {
        if (m_hWnd) DestroyWindow();
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        reports.push_back({id, value});
        return TRUE;
    }
    Button button;
    std::vector<std::pair<UINT, long>> reports;
};

esBrushInfo Solid(DWORD colour)
{
    esBrushInfo brush;
    brush.SetAsSolidBrushEx(colour);
    return brush;
}

class FillButtonTest : public paratest::DialogTest
{
protected:
    void ChooseBitmap(epTabBrushHach* page)
    {
        session.Click(::GetDlgItem(page->GetSafeHwnd(), IDC_HACH_BITMAP), POINT{4, 6});
    }
    // The bitmap hatch of that cell picked with the mouse in the open fill dialog.
    void PickBitmapCell(HWND fill, int index)
    {
        auto* dialog = static_cast<epDlgBrush*>(CWnd::FromHandlePermanent(fill));
        ASSERT_NE(nullptr, dialog);
        epTabBrushHach* page = dialog->GetHatchPage();
        ChooseBitmap(page);
        RECT cell{};
        ASSERT_TRUE(page->GetBitmapCell(index, &cell));
        session.Click(page->GetSafeHwnd(), POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }

    FillButtonTest()
        : DialogTest({{2010, u"No Colour"}, {2255, u"Hatch"}, {2256, u"Gradient"}, {2145, u"Solid"}, {2447, u"No fill"},
                      {2445, u"Fill Effects..."}})
    {
    }
};
} // namespace

TEST_F(FillButtonTest, PickedColoursBecomeSolidFillsAndNoColourClearsTheFill)
{
    esBrushInfo brush = Solid(0xFF00FF00);
    Host<epBrushButton> host(&brush);
    host.button.SetBrushInfo(&brush, 0);
    EXPECT_EQ(0xFF00FF00u, host.button.GetColor());

    // A colour with alpha is taken opaque.
    host.button.SendMessage(WM_XCOLOR_PANEL, 10, (LPARAM)0x80FF0000);
    EXPECT_EQ(ES_BRUSH_SOLID, brush.m_byType);
    EXPECT_EQ(0xFFFF0000u, brush.m_crSolid | 0xFF000000u);
    EXPECT_EQ(0xFFFF0000u, host.button.GetColor());
    EXPECT_TRUE(brush.IsUsable(ES_BI_ALPHA));

    host.button.SendMessage(WM_XCOLOR_PANEL, 7, 0);
    EXPECT_EQ(ES_BRUSH_NONE, brush.m_byType);
    EXPECT_EQ(0u, host.button.GetColor());
    ASSERT_EQ(2u, host.reports.size());
    EXPECT_EQ(kNotify, host.reports[0].first);
    EXPECT_EQ(0, host.reports[0].second);
    EXPECT_EQ(0, host.reports[1].second);
}

TEST_F(FillButtonTest, TheBrushEntryRunsTheFillDialogAndOnlyItsOkReports)
{
    for (bool confirm : {false, true})
    {
        SCOPED_TRACE(confirm);
        esBrushInfo brush = Solid(0xFF0000FF);
        Host<epBrushButton> host(&brush);
        host.button.SetBrushInfo(&brush, 0);
        // A button that showed no value (objects that disagree): a confirmed fill is its value.
        host.button.SetEmpty();
        session.OnModal(IDD_EPDLGBRUSH,
                        [&](HWND hwnd)
                        {
                            // Opened by the button: owned by the button's window.
                            EXPECT_EQ(host.GetSafeHwnd(), ::GetParent(hwnd));
                            PickBitmapCell(hwnd, 6);
                            session.Click(confirm ? IDOK : IDCANCEL);
                        });
        // The button drops the colour panel (Space on the focused button), whose last entry is
        // the brush entry; the panel's pick reaches the button as its message.
        ::SetFocus(host.button.GetSafeHwnd());
        session.Key(VK_SPACE);
        xPopupMenu* menu = xPopupMenu::GetActiveMenu();
        ASSERT_NE(menu, nullptr) << "the colour panel dropped";
        xToolbarButton* entry = menu->GetPanel() ? menu->GetPanel()->FindButton(EP_PANEL_BRUSH) : nullptr;
        ASSERT_NE(entry, nullptr) << "the panel's brush entry";
        EXPECT_EQ(std::u16string(entry->GetButtonInfo()->m_short.GetString()), u"Fill Effects...");
        menu->SendMessage(WM_CLOSE);
        session.PumpUntilIdle();
        host.button.SendMessage(WM_XCOLOR_PANEL, EP_PANEL_BRUSH, 0);
        session.ExpectModalsDone();
        if (confirm)
        {
            EXPECT_EQ(ES_BRUSH_HATCH, brush.m_byType);
            EXPECT_EQ(6, brush.m_nHatchStyle);
            EXPECT_EQ(1u, host.reports.size());
            EXPECT_EQ(host.button.IsEmpty(), 0) << "the empty state went with the OK";
        }
        else
        {
            EXPECT_EQ(ES_BRUSH_SOLID, brush.m_byType);
            EXPECT_TRUE(host.reports.empty());
            EXPECT_EQ(host.button.IsEmpty(), 1) << "Cancel changes nothing";
        }
    }
}

TEST_F(FillButtonTest, AFillTheObjectsDisagreeOnShowsBlankUnlessAlwaysShown)
{
    for (int always : {0, 1})
    {
        SCOPED_TRACE(always);
        esBrushInfo brush = Solid(0xFFFF0000);
        brush.m_dwMixed |= ES_BI_SOLID;
        Host<epBrushButton> host(&brush);
        host.button.SetBrushInfo(&brush, always);
        ui::Image image = session.Snapshot(host.button.GetSafeHwnd());
        ASSERT_TRUE(image.valid());
        RECT rc{};
        ::GetClientRect(host.button.GetSafeHwnd(), &rc);
        const DWORD centre = image.Pixel(rc.right / 2, rc.bottom / 2) & 0xFFFFFF;
        EXPECT_EQ(always ? 0xFF0000u : 0xFFFFFFu, centre) << std::hex << centre;
    }
}

TEST_F(FillButtonTest, TheExButtonNamesTheFillsKind)
{
    struct Case
    {
        BYTE kind;
        const char16_t* caption;
    } cases[] = {{ES_BRUSH_GRADIENT, u"Gradient"}, {ES_BRUSH_HATCH_EX, u"Hatch"}, {ES_BRUSH_HATCH, u"Hatch"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE((int)c.kind);
        esBrushInfo brush;
        brush.m_byType = c.kind;
        brush.m_crHatch = 0xFF000000;
        brush.m_crStops[0] = 0xFF000000;
        brush.NormalMasks(1);
        Host<epBrushButtonEx> host(&brush);
        host.button.SetBrushInfo(&brush);
        EXPECT_EQ(std::u16string(c.caption), std::u16string(host.button.GetCaption().GetString()));
        // Picking a colour makes it solid and reports.
        host.button.SendMessage(WM_XCOLOR_PANEL, 10, (LPARAM)0xFF336699);
        EXPECT_EQ(ES_BRUSH_SOLID, brush.m_byType);
        EXPECT_EQ(std::u16string(u"No fill"), std::u16string(host.button.GetCaption().GetString()));
        EXPECT_EQ(1u, host.reports.size());
    }
    // A fill of no usable kind changes nothing.
    esBrushInfo unknown;
    Host<epBrushButtonEx> host(&unknown);
    host.button.SetColor(0xFF123456);
    host.button.SetBrushInfo(&unknown);
    EXPECT_EQ(0xFF123456u, host.button.GetColor());
}

TEST_F(FillButtonTest, TheFillsTransparencyShowsInTheLinkedField)
{
    esBrushInfo brush = Solid(0x80FF0000);
    brush.OnChange(ES_BI_ALPHA); // the selected objects agree on it
    Host<epBrushButton> host(&brush);
    xTransButton field;
    field.SubclassDlgItem(kField, &host);
    field.SetColorButton(&host.button);
    host.button.SetBrushInfo(&brush, 0);
    WCHAR text[16] = {};
    ::GetWindowTextW(field.GetSafeHwnd(), text, 16);
    EXPECT_EQ(std::u16string(u"50 %"), std::u16string(text));
    // The solid colour carries the field's alpha.
    host.button.SendMessage(WM_XCOLOR_PANEL, 10, (LPARAM)0xFF0000FF);
    EXPECT_TRUE(field.IsWindowEnabled());
    EXPECT_EQ(ES_BRUSH_SOLID, brush.m_byType);
    EXPECT_EQ(0xFF0000FFu, host.button.GetColor());
}

// With a transparency in its linked field the face splits: a square of the opaque fill at the
// left, the fill at that transparency over white beside it; without one the whole face is
// opaque.
TEST_F(FillButtonTest, TheFaceSplitsToShowTheFillsTransparency)
{
    esBrushInfo brush = Solid(0xFFFF0000);
    Host<epBrushButton> host(&brush);
    xTransButton field;
    field.SubclassDlgItem(kField, &host);
    field.SetColorButton(&host.button);
    host.button.SetBrushInfo(&brush, 0);
    RECT rc{};
    ::GetClientRect(host.button.GetSafeHwnd(), &rc);
    const int h = rc.bottom - rc.top, midY = h / 2;
    ASSERT_GT(rc.right, 2 * h + 8) << "the button is too narrow to split";

    // An empty field (no transparency offered) leaves the face whole.
    field.SetValue(0, FALSE);
    host.button.Invalidate();
    ui::Image whole = session.Snapshot(host.button.GetSafeHwnd());
    for (int x : {h / 2, h + 2, rc.right - h})
        EXPECT_EQ(0xFF0000u, whole.Pixel(x, midY) & 0xFFFFFF) << x;

    field.EnableWindow(TRUE);
    field.SetValue(128, TRUE); // 50 %
    ui::Image split = session.Snapshot(host.button.GetSafeHwnd());
    split.SavePng(testsupport::OutputDir() + "/fill-button-split.png");
    EXPECT_EQ(0xFF0000u, split.Pixel(h / 2, midY) & 0xFFFFFF) << "the square keeps the opaque fill";
    const DWORD half = split.Pixel(rc.right - h, midY);
    EXPECT_EQ(0xFFu, (half >> 16) & 0xFF);
    EXPECT_NEAR(127, (int)((half >> 8) & 0xFF), 3) << std::hex << half;
    EXPECT_NEAR(127, (int)(half & 0xFF), 3) << std::hex << half;

    // A disabled button shows no split.
    host.button.EnableWindow(FALSE);
    ui::Image disabled = session.Snapshot(host.button.GetSafeHwnd());
    EXPECT_EQ(0xFF0000u, disabled.Pixel(rc.right - h, midY) & 0xFFFFFF);
}

namespace
{
int g_ownedDeleted = 0;
class Owned : public zObject
{
public:
    ~Owned() override { ++g_ownedDeleted; }
};
} // namespace

TEST_F(FillButtonTest, TheExButtonDeletesTheObjectHandedToIt)
{
    g_ownedDeleted = 0;
    {
        esBrushInfo brush = Solid(0xFF00FF00);
        Host<epBrushButtonEx> host(&brush);
        auto* first = new Owned;
        host.button.SetOwnedObject(first);
        host.button.SetOwnedObject(first); // the same object again stays
        EXPECT_EQ(0, g_ownedDeleted);
        host.button.SetOwnedObject(new Owned);
        EXPECT_EQ(1, g_ownedDeleted) << "the replaced object was kept";
    }
    EXPECT_EQ(2, g_ownedDeleted) << "the button's object outlived it";
}

// The fill dialog sets the fill's transparency as well: the linked field shows what it chose,
// and the face splits to show it.
TEST_F(FillButtonTest, TheLinkedFieldFollowsTheTransparencyTheFillDialogChose)
{
    esBrushInfo brush = Solid(0xFF0000FF);
    brush.OnChange(ES_BI_ALPHA);
    Host<epBrushButton> host(&brush);
    xTransButton field;
    field.SubclassDlgItem(kField, &host);
    field.SetColorButton(&host.button);
    host.button.SetBrushInfo(&brush, 0);
    session.OnModal(IDD_EPDLGBRUSH,
                    [&](HWND hwnd)
                    {
                        PickBitmapCell(hwnd, 6);
                        session.Edit(IDC_EPBRUSH_TRANS).Type(u"37");
                        session.Click(IDOK);
                    });
    host.button.SendMessage(WM_XCOLOR_PANEL, EP_PANEL_BRUSH, 0);
    session.ExpectModalsDone();
    ASSERT_EQ(ES_BRUSH_HATCH, brush.m_byType);
    EXPECT_EQ(161, brush.m_byAlpha);
    EXPECT_EQ(161, field.GetValue());
    WCHAR text[16] = {};
    ::GetWindowTextW(field.GetSafeHwnd(), text, 16);
    EXPECT_EQ(std::u16string(u"37 %"), std::u16string(text));
}
