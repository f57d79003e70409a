// The small button kinds: the main menu's text item and the framed placeholder with their fixed
// sizes and faces, the check box's indeterminate mark from an update pass, and the login text's
// part in measuring.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtoolbarcheckbox.h"
#include "ui/tests/framefixture.h"

namespace
{
using uitest::Info;

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Pixels within the rectangle near (or, with near false, away from) the colour.
int CountNear(const testsupport::DibSurface& s, DWORD colour, const zRect& r, bool near = true)
{
    int n = 0;
    for (int y = std::max(0, (int)r.top); y < std::min(s.height(), (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(s.width(), (int)r.right); ++x)
            if (testsupport::NearColor(s.Pixel(x, y), colour, 8) == near) ++n;
    return n;
}

// The ink's horizontal extent in the rectangle: pixels away from the background colour.
struct Extent
{
    int left = 1 << 20, right = -1;
};
Extent InkColumns(const testsupport::DibSurface& s, DWORD background, const zRect& r)
{
    Extent e;
    for (int y = std::max(0, (int)r.top); y < std::min(s.height(), (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(s.width(), (int)r.right); ++x)
            if (!testsupport::NearColor(s.Pixel(x, y), background, 24))
            {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x + 1);
            }
    return e;
}

// Opens the protected font description.
class OpenTextButton : public xToolbarTextButton
{
public:
    using xToolbarTextButton::xToolbarTextButton;
    using xToolbarTextButton::get_log_font;
};

// A command target whose update handler leaves its check box indeterminate.
class IndeterminateTarget : public CWnd
{
protected:
    void OnUpdate(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(2);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(IndeterminateTarget, CWnd)
ON_UPDATE_COMMAND_UI(300, OnUpdate)
END_MESSAGE_MAP()
} // namespace

TEST(ToolbarSmallKinds, TextAndListButtonsMeasureTheirFixedSizeInEveryMode)
{
    xBtnInfo shortText = Info(100, u"A", u"A");
    xBtnInfo longText = Info(101, u"A caption far wider than fifty pixels", u"A short caption far wider than fifty pixels");
    const struct
    {
        const char* what;
        xBtnInfo* info;
        panel_mode mode;
    } rows[] = {
        {"short, normal", &shortText, panel_normal}, {"long, normal", &longText, panel_normal},
        {"long, compact", &longText, panel_compact}, {"long, menu", &longText, panel_menu},
        {"no description", nullptr, panel_normal},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        xToolbarTextButton text(row.info, 0x2);
        const zSize textSize(zPixel(50), zPixel(32));
        EXPECT_EQ(text.CalcButtonSize(row.mode), textSize);
        EXPECT_EQ(text.GetSize(), textSize);
        EXPECT_EQ(text.GetContentSize(), textSize);
        EXPECT_EQ(text.GetPanelMode(), row.mode);

        xToolbarListButton list(row.info);
        const zSize listSize(zPixel(400), zPixel(78));
        EXPECT_EQ(list.CalcButtonSize(row.mode), listSize);
        EXPECT_EQ(list.GetSize(), listSize);
        EXPECT_EQ(list.GetContentSize(), listSize);
        EXPECT_EQ(list.GetFlags(), 0u);
    }
    EXPECT_EQ(xToolbarListButton().CalcButtonSize(panel_normal), zSize(zPixel(400), zPixel(78)));
}

TEST(ToolbarSmallKinds, ATextButtonShowsItsShortCaptionInEveryModeAndHasNoImageColumn)
{
    xBtnInfo info = Info(100, u"Open a document", u"Open");
    info.m_nSmallImage = 0;
    info.m_nLargeImage = 0;
    for (panel_mode mode : {panel_normal, panel_compact, panel_menu})
    {
        xToolbarTextButton button(&info, 0);
        button.CalcButtonSize(mode);
        SCOPED_TRACE(mode);
        ASSERT_NE(button.GetText(), nullptr);
        EXPECT_EQ(std::u16string(button.GetText()), u"Open");
        EXPECT_FALSE(button.IsHasImageArea()) << "even with image ids";
        EXPECT_NE(button.GetFlags() & 0x80, 0u);
    }
    EXPECT_EQ(xToolbarTextButton(nullptr, 0).GetText(), nullptr);
    EXPECT_NE(xToolbarTextButton().GetFlags() & 0x80, 0u);
    EXPECT_TRUE(xToolbarTextButton().isKindOf(xToolbarButton::ID()));
    EXPECT_TRUE(xToolbarListButton().isOf(xToolbarListButton::ID()));
    EXPECT_EQ(std::u16string(xToolbarTextButton().className()), std::u16string(xToolbarButton::ID()));
    EXPECT_EQ(std::u16string(xToolbarListButton().className()), std::u16string(xToolbarButton::ID()));

    // The font: the interface font's face at the height of the size-0 interface font.
    OpenTextButton open(&info, 0);
    LOGFONTW lf{};
    lf.lfHeight = 1;
    open.get_log_font(&lf);
    EXPECT_EQ(lf.lfHeight, -xVisualManager::GetFontSize(0));
    LOGFONTW ui{};
    if (globalData.uiFont.GetSafeHandle() && globalData.uiFont.GetLogFont(&ui))
    {
        EXPECT_EQ(std::u16string(lf.lfFaceName), std::u16string(ui.lfFaceName));
    }
}

// The main menu's face over the whole rectangle; the text in the accent text colour (the
// disabled colour when disabled), 25 px in from each side, a long one cut with an ellipsis.
TEST(ToolbarSmallKinds, ATextButtonPaintsTheMainMenuFaceAndItsTextInsideTheInsets)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    xBtnInfo info = Info(100, u"Caption", u"Recent documents");
    xBtnInfo wide = Info(101, u"Caption", u"Recent documents of every kind opened lately on this computer");
    const DWORD face = Argb(vm->clrAccent);
    const int w = zPixel(200), h = zPixel(32), inset = zPixel(25);
    const struct
    {
        const char* what;
        xBtnInfo* info;
        DWORD style;
        int state;
        COLORREF ink;
        COLORREF notInk;
    } rows[] = {
        {"enabled", &info, 0, 0, vm->GetColor(18), vm->GetColor(7)},
        {"disabled", &info, 0x4, 0, vm->GetColor(7), vm->GetColor(18)},
        {"too long", &wide, 0, 0, vm->GetColor(18), vm->GetColor(7)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        testsupport::DibSurface surface(w + 20, h + 20);
        surface.Fill(0xFF00FF00);
        CDC dc;
        dc.Attach(surface.dc());
        xToolbarTextButton button(row.info, row.style);
        button.CalcButtonSize(panel_normal);
        button.SetRect(10, 10, w, h);
        button.DrawButton(&dc, nullptr, row.state);
        dc.Detach();
        const zRect whole(10, 10, 10 + w, 10 + h);
        EXPECT_EQ(CountNear(surface, 0xFF00FF00, zRect(0, 0, w + 20, h + 20)), (w + 20) * (h + 20) - w * h)
            << "the face covers the rectangle and nothing else";
        EXPECT_GT(CountNear(surface, Argb(row.ink), whole), 4);
        EXPECT_EQ(CountNear(surface, Argb(row.notInk), whole), 0);
        const Extent ink = InkColumns(surface, face, whole);
        EXPECT_GE(ink.left, 10 + inset);
        EXPECT_LE(ink.right, 10 + w - inset);
        if (row.info == &wide)
        {
            EXPECT_GT(ink.right, 10 + w - inset - zPixel(20)) << "the cut text fills the line";
            // The end of the line is the ellipsis' dots: low ink only, no letter's height.
            int top = 1 << 20, bottom = -1;
            for (int y = whole.top; y < whole.bottom; ++y)
                for (int x = ink.right - zPixel(3); x < ink.right; ++x)
                    if (!testsupport::NearColor(surface.Pixel(x, y), face, 24))
                    {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y + 1);
                    }
            EXPECT_LE(bottom - top, zPixel(3)) << "the cut is marked";
        }
        surface.SavePng(testsupport::OutputDir() + "/toolbar_textbutton_" + std::to_string(&row - rows) + ".png");
    }

    // Hot: the lighter face; a rectangle outside the clip draws nothing.
    testsupport::DibSurface surface(w, h);
    surface.Fill(0xFF00FF00);
    CDC dc;
    dc.Attach(surface.dc());
    xToolbarTextButton button(&info, 0);
    button.SetRect(0, 0, w, h);
    const RECT away{w, h, w + 10, h + 10};
    button.DrawButton(&dc, &away, 0);
    EXPECT_EQ(surface.CountNot(0xFF00FF00), 0);
    button.DrawButton(&dc, nullptr, 0x10);
    dc.Detach();
    EXPECT_NE(surface.Pixel(1, 1), face);
    EXPECT_NE(surface.Pixel(1, 1), 0xFF00FF00u);
}

TEST(ToolbarSmallKinds, AListButtonDrawsOnlyItsGreyFrame)
{
    xBtnInfo info = Info(100);
    for (int state : {0, 0x10, 0x20, 0x8})
    {
        SCOPED_TRACE(state);
        testsupport::DibSurface surface(zPixel(400) + 20, zPixel(78) + 20);
        surface.Fill(0xFFFFFFFF);
        CDC dc;
        dc.Attach(surface.dc());
        xToolbarListButton list(&info);
        const zSize size = list.CalcButtonSize(panel_normal);
        list.SetRect(10, 10, size.cx, size.cy);
        list.DrawButton(&dc, nullptr, state);
        dc.Detach();
        const DWORD grey = 0xFFCCCCCC;
        const int frame = 2 * (size.cx + size.cy) - 4;
        EXPECT_EQ(surface.Count(grey, 10, 10, 10 + size.cx, 10 + size.cy), frame);
        EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), frame) << "nothing but the frame";
        EXPECT_EQ(surface.Pixel(10, 10), grey);
        EXPECT_EQ(surface.Pixel(9 + size.cx, 9 + size.cy), grey);
    }
}

// An update handler's SetCheck(2) leaves the box indeterminate: a filled square in the middle
// of the mark instead of the tick.
TEST(ToolbarSmallKinds, ACheckBoxLeftIndeterminateByItsHandlerDrawsTheSquareMark)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    xBtnInfo info = Info(300, u"Show grid");
    IndeterminateTarget target;
    xToolbarCheckBox box(&info, 0);
    box.OnUpdateCmdUI(&target);
    EXPECT_EQ(box.GetFlags() & 0x10000C, 0x100008u);

    auto paint = [&](DWORD flags, testsupport::DibSurface& s) {
        s.Fill(0xFFFFFFFF);
        CDC dc;
        dc.Attach(s.dc());
        xToolbarCheckBox other(&info, 0);
        other.SetFlags(flags);
        other.SetRect(0, 0, zPixel(120), zPixel(22));
        other.DrawButton(&dc, nullptr, 0);
        dc.Detach();
        return other.GetImageRect();
    };
    testsupport::DibSurface mixed(zPixel(120), zPixel(22)), ticked(zPixel(120), zPixel(22));
    const zRect mark = paint(box.GetFlags(), mixed);
    paint(0x88, ticked);
    const DWORD glyph = Argb(vm->clrGlyph);
    // The box's border is in the glyph colour: what lies inside it is the mark.
    auto inside = [&](const testsupport::DibSurface& s) {
        zRect box(mark.right, mark.bottom, mark.left, mark.top);
        for (int y = mark.top; y < mark.bottom; ++y)
            for (int x = mark.left; x < mark.right; ++x)
                if (testsupport::NearColor(s.Pixel(x, y), glyph, 8))
                    box = zRect(std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                                std::max<LONG>(box.bottom, y + 1));
        const int border = zApiGetDIP() * 2 / 96 - 1;
        box.DeflateRect(border, border);
        return box;
    };
    const zRect inner = inside(mixed);
    zRect dot(mark.right, mark.bottom, mark.left, mark.top);
    for (int y = inner.top; y < inner.bottom; ++y)
        for (int x = inner.left; x < inner.right; ++x)
            if (testsupport::NearColor(mixed.Pixel(x, y), glyph, 8))
                dot = zRect(std::min<LONG>(dot.left, x), std::min<LONG>(dot.top, y), std::max<LONG>(dot.right, x + 1),
                            std::max<LONG>(dot.bottom, y + 1));
    ASSERT_GT(dot.Width(), 1);
    EXPECT_EQ(dot.Width(), dot.Height()) << "a square";
    EXPECT_EQ(CountNear(mixed, glyph, dot), dot.Width() * dot.Height()) << "the square is filled";
    EXPECT_EQ(CountNear(mixed, glyph, inner), dot.Width() * dot.Height()) << "and no tick";
    EXPECT_NEAR((dot.left + dot.right) / 2, (inner.left + inner.right) / 2, 1) << "in the middle";
    const zRect tickInner = inside(ticked);
    EXPECT_LT(CountNear(ticked, glyph, dot), dot.Width() * dot.Height()) << "a tick does not fill it";
    EXPECT_GT(CountNear(ticked, glyph, tickInner), 0);
    mixed.SavePng(testsupport::OutputDir() + "/toolbar_checkbox_indeterminate.png");
}

// The login text takes part in measuring; emptied, the caption's size comes back.
TEST(ToolbarSmallKinds, TheLoginButtonMeasuresWhatItShows)
{
    xBtnInfo info = Info(813, u"Sign in");
    xToolbarLoginButton login(&info);
    const zSize caption = login.CalcButtonSize(panel_normal);
    login.SetLoginInfo(u"someone@example.org");
    EXPECT_EQ(std::u16string(login.GetText()), u"Sign in : someone@example.org");
    const zSize named = login.CalcButtonSize(panel_normal);
    EXPECT_EQ(named.cx - caption.cx,
              xVisualManager::CalcTextSize(login.GetText(), FALSE, zPixel(13)).cx -
                  xVisualManager::CalcTextSize(u"Sign in", FALSE, zPixel(13)).cx);
    login.SetLoginInfo(nullptr);
    EXPECT_EQ(std::u16string(login.GetText()), u"Sign in");
    EXPECT_EQ(login.CalcButtonSize(panel_normal), caption);
}
