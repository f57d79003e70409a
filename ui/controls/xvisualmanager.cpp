/*
 * Fills and serves one colour scheme for the current visual style, along with layout metrics, font
 * measurements and a few text and fill operations. The style is shared state in
 * esVisualManager::m_nVisualStyle, and the options live in m_visualFlags. A change to either
 * through SwitchTo, SetIconOption or SetTextureOption rebuilds the clr fields from the table
 * kScheme first and then tells the image list to reset, so images are redrawn from colours that
 * are already new. GetColor and GetTBColor only look up what that rebuild left in the fields. The
 * constructor fills metrics and scheme itself, so a new manager can be queried at once, before
 * LoadState has run.
 */
#include "ui/controls/xvisualmanager.h"

#include <gdiplus.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/escolorset.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xtoolbarbutton.h"

// Stays null until other code registers a function; ResetImages checks for that before it calls.
void (*xVisualManager::m_pfnResetImages)() = nullptr;
int xVisualManager::m_nImageResets = 0;

namespace
{
// A pointer to a member names a field without an object, so the constant tables below can refer to
// colours and be resolved against the manager in use at the moment of the lookup.
typedef COLORREF xVisualManager::*Colour;

// One colour of the scheme in styles 0, 1 and 2, and, for three colours, the values styles 0
// and 1 take while the ribbon is transparent (0 where there is none).
struct SchemeRow
{
    // The field that OnUpdateSystemColors writes for this row.
    Colour colour;
    COLORREF style[3];
    // Has no slot for style 2, so it may be indexed only with style 0 or 1. Zero means "no
    // alternative", which also means that pure black cannot be given here.
    COLORREF transparent[2];
};

// OnUpdateSystemColors runs through the rows on each rebuild. A new scheme colour needs a row
// here, otherwise it keeps its initial 0, which is black; the assertion below checks the number of
// rows, not whether a field is named twice.
const SchemeRow kScheme[] = {
    {&xVisualManager::clrToolbarPanelBack, {RGB(255, 255, 255), RGB(254, 254, 254), RGB(53, 57, 61)}, {}},
    {&xVisualManager::clrBarBack, {RGB(252, 252, 252), RGB(255, 255, 255), RGB(33, 37, 41)}, {}},
    {&xVisualManager::clrFace, {RGB(255, 255, 255), RGB(250, 250, 250), RGB(65, 70, 76)}, {}},
    {&xVisualManager::clrSeparator, {RGB(220, 221, 222), RGB(205, 205, 205), RGB(45, 50, 55)}, {}},
    {&xVisualManager::clrPanelBack, {RGB(250, 250, 250), RGB(245, 245, 245), RGB(65, 70, 76)}, {}},
    {&xVisualManager::clrBarCaptionBack, {RGB(255, 255, 255), RGB(213, 217, 222), RGB(40, 45, 50)}, {}},
    {&xVisualManager::clrBarCaptionText, {RGB(80, 80, 80), RGB(40, 50, 65), RGB(175, 176, 177)}, {}},
    {&xVisualManager::clrMenuBack, {RGB(255, 255, 255), RGB(252, 253, 254), RGB(55, 60, 66)}, {}},
    {&xVisualManager::clrMenuBorder, {RGB(151, 151, 151), RGB(152, 152, 152), RGB(110, 115, 120)}, {}},
    {&xVisualManager::clrExtra20, {RGB(224, 224, 224), RGB(177, 200, 209), RGB(93, 100, 108)}, {}},
    {&xVisualManager::clrTextAlt, {RGB(40, 40, 40), RGB(40, 50, 65), RGB(225, 226, 227)}, {}},
    {&xVisualManager::clrEdge, {RGB(190, 190, 190), RGB(188, 190, 192), RGB(71, 77, 84)}, {}},
    {&xVisualManager::clrCheckedBorder, {RGB(190, 190, 190), RGB(198, 200, 202), RGB(107, 112, 116)}, {}},
    {&xVisualManager::clrToolbarSeparator, {RGB(204, 204, 204), RGB(177, 180, 183), RGB(93, 100, 108)}, {}},
    {&xVisualManager::clrDockShade, {RGB(240, 240, 240), RGB(203, 208, 214), RGB(33, 37, 41)}, {}},
    {&xVisualManager::clrTabHot, {RGB(255, 222, 134), RGB(235, 235, 235), RGB(107, 112, 116)}, {}},
    {&xVisualManager::clrBarLine, {RGB(190, 190, 190), RGB(188, 190, 192), RGB(33, 37, 41)}, {}},
    {&xVisualManager::clrScrollBorderHot, {RGB(150, 150, 150), RGB(147, 147, 158), RGB(107, 112, 116)}, {}},
    {&xVisualManager::clrMenuCaptionBack, {RGB(250, 250, 250), RGB(214, 219, 233), RGB(77, 80, 86)}, {}},
    {&xVisualManager::clrTextDisabled,
     {RGB(150, 150, 150), RGB(140, 141, 140), RGB(153, 158, 163)},
     {RGB(140, 141, 140), RGB(140, 141, 140)}},
    {&xVisualManager::clrGlyph, {RGB(60, 60, 60), RGB(72, 75, 80), RGB(215, 217, 219)}, {RGB(40, 40, 40), RGB(42, 45, 50)}},
    {&xVisualManager::clrGlyphHot, {RGB(32, 32, 32), RGB(94, 116, 134), RGB(157, 160, 166)}, {}},
    {&xVisualManager::clrCheckedBack, {RGB(226, 240, 252), RGB(255, 255, 255), RGB(55, 60, 66)}, {}},
    {&xVisualManager::clrCheckedFrame, {RGB(213, 234, 251), RGB(210, 210, 210), RGB(110, 115, 120)}, {}},
    {&xVisualManager::clrHotBack, {RGB(213, 234, 251), RGB(250, 240, 213), RGB(110, 115, 120)}, {}},
    {&xVisualManager::clrPressedBack, {RGB(194, 223, 242), RGB(255, 234, 159), RGB(85, 91, 99)}, {}},
    {&xVisualManager::clrHotBorder, {RGB(163, 189, 227), RGB(255, 206, 108), RGB(110, 115, 120)}, {}},
    {&xVisualManager::clrHotFrame, {RGB(188, 210, 237), RGB(239, 206, 139), RGB(133, 138, 143)}, {}},
    {&xVisualManager::clrAccent, {RGB(43, 85, 150), RGB(18, 116, 188), RGB(255, 128, 0)}, {}},
    {&xVisualManager::clrCtrlBack, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(53, 57, 61)}, {}},
    {&xVisualManager::clrWindowBack, {RGB(252, 252, 252), RGB(250, 250, 250), RGB(75, 80, 86)}, {}},
    {&xVisualManager::clrExtra35, {RGB(190, 190, 190), RGB(185, 190, 195), RGB(113, 118, 123)}, {}},
    {&xVisualManager::clrExtra1, {RGB(240, 240, 240), RGB(222, 223, 224), RGB(49, 56, 62)}, {}},
    {&xVisualManager::clrListBack, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(233, 233, 233)}, {}},
    {&xVisualManager::clrGridLine, {RGB(240, 240, 240), RGB(188, 190, 192), RGB(40, 44, 47)}, {}},
    {&xVisualManager::clrScrollBack, {RGB(255, 255, 255), RGB(245, 245, 245), RGB(55, 60, 66)}, {}},
    {&xVisualManager::clrScrollBackHot, {RGB(250, 250, 250), RGB(240, 241, 246), RGB(84, 88, 95)}, {}},
    {&xVisualManager::clrRightAreaHot, {RGB(233, 233, 233), RGB(217, 220, 232), RGB(45, 50, 56)}, {}},
    {&xVisualManager::clrRightArea, {RGB(253, 252, 251), RGB(255, 255, 255), RGB(85, 90, 96)}, {}},
    {&xVisualManager::clrScrollBorder, {RGB(190, 190, 190), RGB(188, 190, 192), RGB(129, 134, 139)}, {}},
    {&xVisualManager::clrExtra5, {RGB(60, 60, 60), RGB(80, 82, 84), RGB(185, 186, 187)}, {}},
    {&xVisualManager::clrDockBack, {RGB(240, 240, 240), RGB(216, 220, 225), RGB(22, 28, 33)}, {}},
    {&xVisualManager::clrCtrlFrame, {RGB(190, 190, 190), RGB(188, 190, 192), RGB(111, 119, 130)}, {}},
    {&xVisualManager::clrText, {RGB(40, 40, 40), RGB(40, 50, 65), RGB(235, 236, 237)}, {RGB(20, 20, 20), RGB(20, 30, 25)}},
    {&xVisualManager::clrLeftArea, {RGB(43, 85, 150), RGB(16, 103, 169), RGB(219, 109, 0)}, {}},
    {&xVisualManager::clrLeftAreaHot, {RGB(63, 117, 190), RGB(22, 121, 202), RGB(249, 124, 0)}, {}},
    {&xVisualManager::clrAccentText, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(210, 210, 210)}, {}},
    {&xVisualManager::clrMainMenuText, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(240, 240, 240)}, {}},
    {&xVisualManager::clrTabFrameLight, {RGB(200, 201, 202), RGB(205, 205, 205), RGB(107, 112, 116)}, {}},
    {&xVisualManager::clrTabFrameDark, {RGB(200, 201, 202), RGB(205, 205, 205), RGB(71, 77, 84)}, {}},
    {&xVisualManager::clrSelBoxText, {RGB(60, 60, 60), RGB(60, 60, 60), RGB(20, 20, 20)}, {}},
    {&xVisualManager::clrItemBack2, {RGB(194, 213, 242), RGB(253, 244, 191), RGB(253, 244, 191)}, {}},
    {&xVisualManager::clrItemBack3, {RGB(213, 225, 252), RGB(252, 238, 163), RGB(247, 219, 123)}, {}},
    {&xVisualManager::clrItemBorder3, {RGB(163, 189, 227), RGB(235, 207, 135), RGB(229, 195, 101)}, {}},
    {&xVisualManager::clrItemBorder2, {RGB(123, 175, 247), RGB(240, 193, 106), RGB(229, 195, 101)}, {}},
    {&xVisualManager::clrTipBack, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(233, 233, 233)}, {}},
    {&xVisualManager::clrTipText, {RGB(60, 60, 60), RGB(50, 50, 50), RGB(20, 20, 20)}, {}},
};
// With the two window-border copies, the scheme's 59 colours.
static_assert(sizeof(kScheme) / sizeof(kScheme[0]) == 57);

// GetColor's indexes 0 to 47; null where the index names no colour (36).
const Colour kColorIndex[48] = {
    &xVisualManager::clrWindowBack,       &xVisualManager::clrExtra1,        &xVisualManager::clrRightAreaHot,
    &xVisualManager::clrRightArea,        &xVisualManager::clrScrollBorder,  &xVisualManager::clrExtra5,
    &xVisualManager::clrEdge,             &xVisualManager::clrTextDisabled,  &xVisualManager::clrGlyph,
    &xVisualManager::clrGlyphHot,         &xVisualManager::clrHotBorder,     &xVisualManager::clrText,
    &xVisualManager::clrAccent,           &xVisualManager::clrPanelBack,     &xVisualManager::clrMenuBorder,
    &xVisualManager::clrHotBack,          &xVisualManager::clrBarBack,       &xVisualManager::clrGridLine,
    &xVisualManager::clrAccentText,       &xVisualManager::clrCtrlBack,      &xVisualManager::clrExtra20,
    &xVisualManager::clrTipBack,          &xVisualManager::clrTipText,       &xVisualManager::clrDockShade,
    &xVisualManager::clrTabHot,           &xVisualManager::clrSeparator,     &xVisualManager::clrBarLine,
    &xVisualManager::clrCheckedBorder,    &xVisualManager::clrBarCaptionText, &xVisualManager::clrBarBack,
    &xVisualManager::clrFace,             &xVisualManager::clrListBack,      &xVisualManager::clrScrollBack,
    &xVisualManager::clrScrollBorderHot,  &xVisualManager::clrPanelBack,     &xVisualManager::clrExtra35,
    nullptr,                              &xVisualManager::clrTextAlt,       &xVisualManager::clrLeftAreaHot,
    &xVisualManager::clrMainMenuText,     &xVisualManager::clrToolbarPanelBack, &xVisualManager::clrTabFrameLight,
    &xVisualManager::clrTabFrameDark,     &xVisualManager::clrSelBoxText,    &xVisualManager::clrItemBack2,
    &xVisualManager::clrItemBack3,        &xVisualManager::clrItemBorder2,   &xVisualManager::clrItemBorder3,
};

// One entry of the toolbar palette: a fixed value, or a colour of the scheme.
struct Toolbar
{
    // Used only when colour is null.
    COLORREF value;
    // When set, the value is read from the manager at lookup time, so the entry follows each
    // rebuild of the scheme.
    Colour colour;
};
// Read as a COLORREF, 255 is RGB(255, 0, 0), so a caller that paints with it gets pure red.
// GetColor returns the same number for an unknown index.
constexpr COLORREF kNone = 255; // what an index without a colour gives

// A null member pointer marks the entry as a literal value for GetTBColor.
Toolbar Fixed(COLORREF value)
{
    return Toolbar{value, nullptr};
}
// The 0 stored as value is never used, because GetTBColor prefers the member pointer.
Toolbar Scheme(Colour colour)
{
    return Toolbar{0, colour};
}

// The row is the index given to GetTBColor and the column is the style. Row 13 differs from the
// others: its values are already in GDI+ byte order with alpha, so they must not be passed through
// ToARGB or to a GDI call that expects a COLORREF.
const Toolbar kToolbar[27][3] = {
    {Fixed(RGB(255, 255, 255)), Fixed(RGB(244, 247, 249)), Scheme(&xVisualManager::clrPanelBack)},
    {Fixed(RGB(245, 245, 245)), Scheme(&xVisualManager::clrFace), Fixed(RGB(50, 55, 60))},
    {Fixed(RGB(245, 245, 245)), Fixed(RGB(232, 235, 237)), Fixed(RGB(50, 55, 60))},
    {Fixed(RGB(235, 235, 235)), Fixed(RGB(224, 227, 229)), Fixed(RGB(60, 65, 70))},
    {Fixed(RGB(235, 235, 235)), Fixed(RGB(232, 235, 237)), Fixed(RGB(50, 55, 60))},
    {Fixed(RGB(240, 240, 240)), Fixed(RGB(217, 220, 225)), Fixed(RGB(83, 89, 99))},
    {Fixed(RGB(210, 210, 210)), Fixed(RGB(172, 177, 182)), Fixed(RGB(101, 112, 126))},
    {Fixed(RGB(255, 255, 255)), Fixed(RGB(255, 255, 255)), Fixed(RGB(83, 89, 99))},
    {Fixed(RGB(130, 131, 132)), Fixed(RGB(124, 131, 144)), Fixed(RGB(165, 170, 175))},
    {Fixed(RGB(172, 173, 174)), Fixed(RGB(189, 200, 215)), Fixed(RGB(118, 122, 128))},
    {Scheme(&xVisualManager::clrSeparator), Scheme(&xVisualManager::clrSeparator), Fixed(RGB(49, 56, 62))},
    {Scheme(&xVisualManager::clrSeparator), Scheme(&xVisualManager::clrSeparator), Fixed(RGB(58, 65, 69))},
    {Fixed(RGB(255, 255, 255)), Scheme(&xVisualManager::clrCtrlBack), Fixed(RGB(83, 89, 98))},
    {Fixed(0x1F000000), Fixed(0x1F000528), Fixed(0x1FDDE7FF)}, // GDI+ colours, alpha on top
    {Fixed(RGB(54, 174, 239)), Fixed(RGB(54, 174, 239)), Scheme(&xVisualManager::clrAccent)},
    {Fixed(RGB(185, 185, 185)), Fixed(RGB(157, 164, 175)), Fixed(RGB(40, 45, 50))},
    {Fixed(RGB(205, 205, 205)), Fixed(RGB(154, 170, 184)), Fixed(RGB(100, 110, 120))},
    {Fixed(RGB(207, 47, 0)), Fixed(RGB(127, 0, 0)), Fixed(RGB(127, 0, 0))},
    {Scheme(&xVisualManager::clrWindowBack), Scheme(&xVisualManager::clrWindowBack), Scheme(&xVisualManager::clrWindowBack)},
    {Fixed(kNone), Fixed(kNone), Fixed(kNone)},
    {Fixed(RGB(205, 205, 205)), Fixed(RGB(175, 180, 185)), Fixed(RGB(92, 95, 98))},
    {Fixed(RGB(108, 157, 223)), Fixed(RGB(108, 157, 223)), Fixed(RGB(95, 165, 207))},
    {Fixed(RGB(108, 205, 29)), Fixed(RGB(108, 205, 29)), Fixed(RGB(55, 154, 18))},
    {Fixed(RGB(228, 35, 35)), Fixed(RGB(228, 35, 35)), Fixed(RGB(191, 23, 23))},
    {Fixed(RGB(255, 255, 255)), Fixed(RGB(250, 250, 250)), Fixed(RGB(255, 255, 255))},
    {Fixed(RGB(255, 255, 255)), Fixed(RGB(222, 223, 224)), Fixed(RGB(49, 56, 62))},
    {Fixed(RGB(255, 255, 255)), Fixed(RGB(235, 235, 235)), Scheme(&xVisualManager::clrPanelBack)},
};

// SwitchTo stores whatever number it is given, so table lookups go through this clamp: a style of
// 5 reads column 2 and a style of -1 reads column 0, never outside the arrays.
int StyleIndex()
{
    return std::clamp(esVisualManager::m_nVisualStyle, 0, 2);
}

// The label's extent in the interface font, measured in the screen DC.
SIZE MeasureUI(const WCHAR* text, int length)
{
    // This zero size is also the answer when no screen DC is available.
    SIZE size{0, 0};
    HDC screen = GetDC(nullptr);
    if (!screen) return size;
    // Without an interface font the measurement uses the font the DC already has.
    HFONT font = (HFONT)globalData.uiFont;
    HGDIOBJ old = font ? SelectObject(screen, font) : nullptr;
    // Takes an explicit length, so CalcTextSize can measure part of a string that has no
    // terminator of its own.
    GetTextExtentPoint32W(screen, text, length, &size);
    // The font goes back before the DC is released, so that the shared interface font is not left
    // selected in it.
    if (old) SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size;
}
} // namespace

xVisualManager::xVisualManager()
{
    // The style is a static shared by both libraries, so constructing any manager sets it to 1 for
    // everyone until LoadState or SwitchTo changes it.
    m_nVisualStyle = 1;
    // This class's own, not an override's: construction is not finished.
    xVisualManager::InitMetrics(0);
    // Runs with the default flags of 16, so the scheme starts without the transparent values. For
    // style 1 it also sets the bit 8, which leaves m_visualFlags at 24.
    xVisualManager::OnUpdateSystemColors();
}

xVisualManager::~xVisualManager()
{
    // Both brushes and the picture belong to this object. The picture is a GDI+ object, so the
    // manager has to be destroyed before GDI+ is shut down.
    DeleteBrushes();
    delete m_background;
    // The framework must not hand out a manager that is gone.
    if (m_pInstance == this) m_pInstance = nullptr;
}

xVisualManager* xVisualManager::GetInstance()
{
    // The pointer stays usable only until another manager is made active, since that deletes this
    // one; callers should ask again instead of storing it.
    if (m_pInstance) return m_pInstance;
    xVisualManager* manager = new xVisualManager();
    // Hands the new object over to m_visual_obj, which is why nothing here deletes it.
    manager->SetAsActiveManager();
    return manager;
}

void xVisualManager::SetAsActiveManager()
{
    // Setting the holder deletes the manager it held before, whose destructor clears m_pInstance
    // if it was the current one. The next line then names the new manager.
    m_visual_obj.Set(this);
    m_pInstance = this;
}

void xVisualManager::LoadState()
{
    xProfile profile;
    // The present value is passed as the default, so a missing entry leaves the flags alone. They
    // are read before the style because SwitchTo rebuilds the scheme, and IsTransRibbin then has
    // to see the stored texture option.
    m_visualFlags = profile.GetInt(u"Settings", u"VisualFlags", (int)m_visualFlags);
    const int style = (int)profile.GetInt(u"Settings", u"VisualStyle", m_nVisualStyle);
    // SwitchTo itself does no range check, so a stored value such as 7 is stopped here and the
    // current style stays.
    if (style >= 0 && style <= 2 && style != m_nVisualStyle) SwitchTo(style);
    // A picture that has been loaded is kept for the life of the manager. If none was found or it
    // failed to load, the member is still null and the next LoadState tries again.
    if (!m_background)
    {
        zwstr path = zApiGetAppPath();
        path += u"\\Images\\BkMap.png";
        if (zApiFileExists(path.GetString()))
        {
            // GDI+ must already be started here. A Bitmap made from a file keeps that file locked
            // until it is deleted, so the picture cannot be replaced on disk while the manager
            // holds it.
            auto* picture = new Gdiplus::Bitmap(path.GetString(), FALSE);
            // A damaged picture is as good as none.
            if (picture->GetLastStatus() == Gdiplus::Ok)
                m_background = picture;
            else
                delete picture;
        }
    }
}

void xVisualManager::SaveStae()
{
    xProfile profile;
    // The style is written as it stands; LoadState accepts it again only if it lies between 0 and
    // 2.
    profile.WriteInt(u"Settings", u"VisualStyle", m_nVisualStyle);
    profile.WriteInt(u"Settings", u"VisualFlags", (int)m_visualFlags);
}

void xVisualManager::SetIconOption(DWORD bit)
{
    // The exclusive or flips the bit, so a second call with the same number undoes the first. The
    // remainder keeps the shift within the 32 bits: 33 flips bit 1. Bit 3 does not stay flipped,
    // because the rebuild on the next line sets it from the style: in style 1, flags of 24 become
    // 16 and then 24 again.
    m_visualFlags ^= 1u << (bit % 32);
    OnUpdateSystemColors();
    ResetImages();
}

void xVisualManager::SetTextureOption(DWORD option)
{
    // Multiplying by 16 moves the option to bits 4 and 5, so it can be compared with the masked
    // flags directly. The early return avoids a needless rebuild of colours and images.
    if (option * 16 == (m_visualFlags & 0x30)) return;
    // Clears the old option and keeps the other bits. With flags of 24 and option 2 this gives 8 |
    // 32 = 40, and 40 & 0x30 is 0x20, the value IsTransRibbin looks for.
    m_visualFlags = (m_visualFlags & ~0x30u) | option * 16;
    OnUpdateSystemColors();
    ResetImages();
}

BOOL xVisualManager::IsTransRibbin() const
{
    // 0x20 is texture option 2 in place. The dark style is excluded because the scheme has no
    // transparent values for it.
    return m_nVisualStyle < 2 && (m_visualFlags & 0x30) == 0x20;
}

HBRUSH xVisualManager::GetBackroundBrush(int forControl)
{
    // A reference to the member, so the brush created below is stored in the cache and not just in
    // a local. If creation fails the member stays null and the next call tries again.
    HBRUSH& brush = forControl ? m_ctrlBrush : m_faceBrush;
    if (!brush) brush = CreateSolidBrush(forControl ? clrCtrlBack : clrFace);
    return brush;
}

int xVisualManager::GetControlHeight(int tall) const
{
    if (tall) return zPixel(20);
    OSVERSIONINFOW version{};
    // Windows requires the size field to be filled in before the version call. If the structure
    // comes back unfilled, the major version is still 0 and the smaller height is used.
    version.dwOSVersionInfoSize = sizeof(version);
    zApiGetVersionEx(&version);
    // Major versions above 5 are Windows Vista and later.
    return zPixel(version.dwMajorVersion > 5 ? 17 : 14);
}

int xVisualManager::GetFontSize(int size)
{
    static const int points[] = {10, 12, 16, 20, 25};
    // Any size outside 1 to 4 falls back to entry 0, so the array is never read out of bounds.
    const int pt = points[size >= 1 && size <= 4 ? size : 0];
    // The cast truncates: where zPixel(12) is 12, 12 * 1.41111111 is 16.93 and the result is 16.
    return (int)(zPixel(pt) * 1.41111111);
}

void xVisualManager::GetLogFont(LOGFONTW* lf)
{
    globalData.uiFont.GetLogFont(lf);
}

void xVisualManager::GetUIFont(zwstr& face)
{
    globalData.GetUIFont(face);
}

zSize xVisualManager::CalcTextSize(const WCHAR* text, int twoLines, int lineHeight)
{
    // Null and empty text give a zero size in both modes, so an empty label takes no line height
    // either.
    if (!text || !*text) return zSize(0, 0);
    const int length = (int)std::char_traits<WCHAR>::length(text);
    if (!twoLines)
    {
        // In this mode a backslash is measured like any other character.
        const SIZE whole = MeasureUI(text, length);
        return zSize(whole.cx, whole.cy);
    }
    // Only the first backslash splits the label; a later one is measured as part of the second
    // line.
    const WCHAR* split = std::char_traits<WCHAR>::find(text, length, u'\\');
    int width = 0, height = 0;
    // The height counts parts only; the measured heights do not enter it.
    auto part = [&](const WCHAR* from, int count)
    {
        // Keeps the wider of the parts seen so far.
        width = std::max(width, (int)MeasureUI(from, count).cx);
        height = lineHeight ? height + lineHeight : height * 2;
    };
    // An empty part still counts as a line. With a lineHeight of 16, "Save\All" gives a height of
    // 32, and so does a label that ends in its backslash, while a label without one gives 16.
    if (split)
    {
        part(text, (int)(split - text));
        part(split + 1, (int)(text + length - split - 1));
    }
    else
        part(text, length);
    return zSize(width, height);
}

int xVisualManager::IsWindowActive(CWnd* window)
{
    if (!window || !window->m_hWnd) return 0;
    // The 1 is the answer for a window without an entry, so after CleanUp every window with a
    // handle counts as active until OnNcActive records it again.
    return m_activation.Find(window->m_hWnd, 1);
}

COLORREF xVisualManager::ToARGB(COLORREF colour, DWORD alpha)
{
    // A COLORREF keeps red in the lowest byte, whereas GDI+ wants blue there and alpha on top, so
    // red and blue change places. RGB(255, 128, 0) with alpha 255 becomes 0xFFFF8000. Only the low
    // 8 bits of alpha survive the shift.
    return alpha << 24 | (DWORD)GetRValue(colour) << 16 | (DWORD)GetGValue(colour) << 8 | GetBValue(colour);
}

COLORREF xVisualManager::GetColor(int index)
{
    // The range test has to come before the table is read; the null test covers index 36.
    if (index < 0 || index >= 48 || !kColorIndex[index]) return 255;
    return this->*kColorIndex[index];
}

COLORREF xVisualManager::GetTBColor(int index)
{
    if (index < 0 || index >= 27) return kNone;
    const Toolbar& entry = kToolbar[index][StyleIndex()];
    // A scheme entry is read from this manager now, not when the table was built.
    return entry.colour ? this->*entry.colour : entry.value;
}

void xVisualManager::GetSelectColor(int state, COLORREF& border, COLORREF& fill)
{
    // The tests run from strongest to weakest state: pressed beats everything, so 0x38 gets the
    // pressed fill. Checked and hot together must be tested before checked alone, otherwise a
    // checked item would not light up under the mouse. Callers must give border and fill a value
    // beforehand, as state 0 writes neither.
    if (state & 0x20)
        fill = clrPressedBack, border = clrHotBorder;
    else if ((state & 0x18) == 0x18)
        fill = clrHotBack, border = clrHotBorder;
    else if (state & 0x08)
        fill = clrCheckedBack, border = clrCheckedBorder;
    else if (state & 0x10)
        fill = clrHotBack, border = clrHotBorder;
}

void xVisualManager::InitMetrics(int frameWidth)
{
    m_metric13 = 32;
    m_metric9 = 25;
    m_metric1 = 25;
    m_metric14 = 18;
    // Zeroed, so if no work area is filled in the height is 0 and the clamp below yields 90.
    RECT work{};
    zMonitor().GetWorkspaceRect(&work);
    const int h = work.bottom - work.top;
    // Takes a tenth of the work height and converts it to 96-dpi units, because GetMetrics scales
    // the number up again through zPixel. A height of 1040 at 96 dpi gives 104; at 192 dpi it
    // gives 52, which the clamp raises to 90.
    m_metric8 = std::clamp(h / 10 * 96 / zApiGetDIP(), 90, 110);
    // Four fifths of the value above, so it lies between 72 and 80: 90 gives 72, while 104 gives
    // 83 and is cut to 80.
    m_metric11 = std::min(m_metric8 * 4 / 5, 80);
    // Reset on every call, so that repeated layouts do not add up in the line that widens it.
    m_metric15 = 5;
    // The constructor passes 0, which makes this negative and leaves the metric at 5.
    const int excess = frameWidth - zPixel(1280);
    // One more unit for each full zPixel(80) beyond zPixel(1280), up to 10. Where zPixel changes
    // nothing, a frame 1450 wide has an excess of 170, which is two full steps, and gets 7.
    if (excess > 0) m_metric15 = std::min(m_metric15 + excess / zPixel(80), 10);
}

zSize xVisualManager::CalcTabTextSize(CString& text, int measure)
{
    if (text.IsEmpty()) return zSize(0, 0);
    // Without measuring, any label that is not empty gets the same fixed square.
    if (!measure) return zSize(zPixel(80), zPixel(80));
    const SIZE size = MeasureUI(text, text.GetLength());
    return zSize(size.cx, size.cy);
}

int xVisualManager::GetMetrics(int metric, int touch) const
{
    int value = 0;
    switch (metric)
    {
    case 1: value = m_metric1; break;
    case 2: value = 22; break;
    case 3: value = 18; break;
    case 4: value = 6; break;
    case 5: value = 12; break;
    case 6: value = 10; break;
    case 7: value = m_nVisualStyle; break;
    // The touch layout replaces the computed heights with fixed ones here and in metrics 11 and
    // 14; for the other metrics touch makes no difference.
    case 8: value = touch ? 74 : m_metric8; break;
    case 9: value = m_metric9; break;
    case 10: value = 25; break;
    case 11: value = touch ? 72 : m_metric11; break;
    case 12: value = m_metric13 + 2; break;
    case 13: value = m_metric13; break;
    case 14: value = touch ? 16 : m_metric14; break;
    case 15: value = m_metric15; break;
    case 16: value = 24; break;
    case 17: value = 50; break;
    case 18: value = 45; break;
    // Metrics 19 and 20 come from the system in pixels already, so they return here without
    // passing through zPixel.
    case 19: return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    case 20: return GetSystemMetrics(SM_CXVSCROLL);
    default: return 0;
    }
    // The values above are in unscaled units; callers receive them scaled and must not scale them
    // again.
    return zPixel(value);
}

BOOL xVisualManager::OnNcActive(CFrameWnd* frame, int active)
{
    CWnd* window = frame;
    if (!window || !window->m_hWnd) return 0;
    int value = active;
    // A disabled frame is recorded as inactive even if it carries the stay-active flag, because
    // this test comes first. For an enabled frame the flag overrides the value the caller passed.
    if (!IsWindowEnabled(window->m_hWnd))
        value = 0;
    else if (window->m_nFlags & WF_STAYACTIVE)
        value = 1;
    m_activation.SetAt(window->m_hWnd, value);
    return 1;
}

void xVisualManager::SwitchTo(int style)
{
    if (style == m_nVisualStyle) return;
    // The new style must be in place before the two calls below, since both the scheme and the
    // rebuilt images depend on it.
    m_nVisualStyle = style;
    OnUpdateSystemColors();
    ResetImages();
}

COLORREF xVisualManager::get_left_area_color(int hot)
{
    // The dark style does not use the left-area colours of the scheme, which are orange there, and
    // takes the grey bar and panel colours instead. The window borders in OnUpdateSystemColors
    // follow the same choice.
    if (m_nVisualStyle == 2) return hot ? clrPanelBack : clrBarBack;
    return hot ? clrLeftAreaHot : clrLeftArea;
}

COLORREF xVisualManager::get_right_area_color(int hot)
{
    // In the dark style the right area looks the same hot or not.
    if (m_nVisualStyle == 2) return clrPanelBack;
    return hot ? clrRightAreaHot : clrRightArea;
}

void xVisualManager::CleanUp()
{
    m_activation.RemoveAllItems();
}

void xVisualManager::OnUpdateSystemColors()
{
    // The cached brushes hold the old colours. Dropping them first makes GetBackroundBrush create
    // new ones on demand, and it ends the life of any handle a caller still has.
    DeleteBrushes();
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    int h = 0, s = 0, l = 0;
    // Only the hue is kept; the other two results are discarded.
    esColorSet::RGBtoHSV(GetRValue(caption), GetGValue(caption), GetBValue(caption), &h, &s, &l);
    m_captionHue = h;

    const int style = StyleIndex();
    const bool transparent = IsTransRibbin();
    // An alternative value applies only when the ribbon is transparent and the row has one. In
    // style 1 clrText then becomes RGB(20, 30, 25) instead of RGB(40, 50, 65), while clrFace,
    // which has none, stays RGB(250, 250, 250). The test for a style below 2 protects the
    // two-element array.
    for (const SchemeRow& row : kScheme)
        this->*row.colour = transparent && style < 2 && row.transparent[style] ? row.transparent[style] : row.style[style];
    m_imageHue = style == 2 ? 142 : 137;

    // This and the two border colours copy fields that the loop has just filled, so they have to
    // come after it.
    m_panelColor = clrPanelBack;
    clrWindowBorderInactive = style == 2 ? clrPanelBack : clrLeftAreaHot;
    clrWindowBorderActive = style == 2 ? clrBarBack : clrLeftArea;
    // Bit 3 is derived from the style and overwritten on each rebuild: off in style 0, on in the
    // others.
    if (style == 0)
        m_visualFlags &= ~8u;
    else
        m_visualFlags |= 8u;
}

void xVisualManager::ResetImages()
{
    // Counts requests, including those made while no function is registered.
    ++m_nImageResets;
    if (m_pfnResetImages) m_pfnResetImages();
}

void xVisualManager::DeleteBrushes()
{
    if (m_ctrlBrush) DeleteObject(m_ctrlBrush);
    if (m_faceBrush) DeleteObject(m_faceBrush);
    // Clearing both handles prevents a second deletion and tells GetBackroundBrush to make new
    // brushes.
    m_ctrlBrush = m_faceBrush = nullptr;
}

COLORREF xVisualManager::GetToolbarButtonTextColor(xToolbarButton* button, int alternate)
{
    // A null button has no flags and is therefore treated as enabled.
    DWORD flags = button ? button->GetFlags() : 0;
    // Bit 0x40 selects which disabled bit counts, and the other one is ignored: flags of 0x44 give
    // the normal text colour, 0x80040 the disabled one.
    DWORD disabled = (flags & 0x40) ? 0x80000 : 0x4;
    if (flags & disabled) return clrTextDisabled;
    return alternate ? clrTextAlt : clrText;
}

void xVisualManager::OnDrawMenuText(CDC* dc, zRect rect, CString& text, DWORD)
{
    if (text.IsEmpty()) return;
    // The rectangle was passed by value, so the caller's own is not changed.
    rect.DeflateRect(3, 0);
    HGDIOBJ font = globalData.uiFont.GetSafeHandle();
    // A stock font needs no deletion, so the fallback adds nothing to clean up.
    if (!font) font = ::GetStockObject(DEFAULT_GUI_FONT);
    // Goes through the virtual GetColor, so a derived manager can change the menu text; in this
    // class index 11 is clrText.
    COLORREF oldColor = dc->SetTextColor(GetColor(11));
    int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(font);
    dc->DrawText(text, text.GetLength(), &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}

namespace
{
// Draws with the font, transparent and in the colour, and gives the DC its own back.
void DrawTextInVisualFont(CDC* dc, CFont& font, COLORREF colour, const std::function<void(HDC)>& draw)
{
    HGDIOBJ face = font.GetSafeHandle();
    if (!face) face = ::GetStockObject(DEFAULT_GUI_FONT);
    const COLORREF oldColor = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(face);
    // The callback runs here, before the DC is restored, so it may capture the caller's locals by
    // reference, as both users below do.
    draw(dc->GetSafeHdc());
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}
} // namespace

void xVisualManager::DrawString(CDC* dc, LPCWSTR text, RECT* rect, UINT format, COLORREF colour)
{
    if (!dc || !text || !rect) return;
    // All bits set cannot come from the RGB macro, which leaves the top byte 0, so -1 is free to
    // mean the default colour.
    if (colour == (COLORREF)-1) colour = clrText;
    if (!(format & DT_SINGLELINE)) format |= DT_WORDBREAK;
    // The caller's rectangle is passed straight through, so with DT_CALCRECT in the format
    // DrawText writes the measured size back into it.
    DrawTextInVisualFont(dc, globalData.uiFont, colour,
                         [&](HDC hdc) { ::DrawTextW(hdc, text, -1, rect, format); });
}

void xVisualManager::DrawSingleString(CDC* dc, LPCWSTR text, RECT* rect, DWORD format, COLORREF colour, int bold)
{
    if (!dc || !text || !rect) return;
    if (colour == (COLORREF)-1) colour = clrText;
    // DT_VCENTER works only together with DT_SINGLELINE, so the flags are added as a group. A
    // format with word break is used exactly as given.
    if (!(format & DT_WORDBREAK)) format |= DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
    // DrawTextEx may change the text it is given (ellipsis modes): a copy goes.
    std::u16string copy(text);
    DrawTextInVisualFont(dc, bold ? globalData.uiBoldFont : globalData.uiFont, colour, [&](HDC hdc) {
        ::DrawTextExW(hdc, copy.data(), (int)copy.size(), rect, (UINT)format, nullptr);
    });
}

// ---------------------------------------------------------------- toolbar button parts

void xVisualManager::DrawMainMenuItemButton(CDC* dc, zRect rect, DWORD state)
{
    if (!dc || rect.Width() <= 0 || rect.Height() <= 0) return;
    // The mask lets either the hot bit 0x10 or the pressed bit 0x20 select the hot colour; a state
    // of 0x8 alone gives the plain one.
    dc->FillSolidRect(&rect, get_left_area_color((int)(state & 0x30)));
}

