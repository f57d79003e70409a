// The framework's system colours, brushes, fonts and display facts.
#include "ui/controls/xglobaldata.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "ui/frame/xbarsupport.h"

#include <cstring>
#include <vector>

// globalData is built with the library's other objects (ui/frame/xlibrary.cpp).

namespace
{

// The interface face for a language, most preferred last: the installed entry that stands
// latest in the list wins.
const WCHAR* const kKoreanFaces[] = {u"微软雅黑",       u"Microsoft YaHei",        u"Dotum",
                                     u"Gulim",          u"Malgun Gothic Semilight", u"Malgun Gothic"};
// UpdateFonts passes the length of both lists as a literal 6, so each has to keep exactly six
// entries.
const WCHAR* const kOtherFaces[] = {u"Arial",           u"Marlett", u"微软雅黑",
                                    u"Microsoft YaHei", u"Tahoma",  u"Microsoft Sans Serif"};

// Carries the search through the font enumeration by way of its LPARAM: the list being tried and
// how far up it a match has been found.
struct FacePick
{
    const WCHAR* const* list;
    size_t count;
    size_t position; // one past the latest match
};

// Called once per enumerated font. The scan starts at position, so a match can only move up the
// list: once Tahoma (index 4) has set position to 5, a later Arial is no longer compared, while
// Microsoft Sans Serif still raises it to 6.
int CALLBACK PickFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    auto* pick = reinterpret_cast<FacePick*>(param);
    for (size_t j = pick->position; j < pick->count; ++j)
        if (lstrcmpiW(font->lfFaceName, pick->list[j]) == 0)
        {
            pick->position = j + 1;
            break;
        }
    // A nonzero return keeps the enumeration going; a later font may stand higher in the list.
    return 1;
}

// Cuts a long name to LF_FACESIZE - 1 characters, so the terminating zero always fits in the
// array.
void SetFace(LOGFONTW& lf, const WCHAR* face)
{
    size_t n = 0;
    for (; face[n] && n < LF_FACESIZE - 1; ++n)
        lf.lfFaceName[n] = face[n];
    lf.lfFaceName[n] = 0;
}

// CreateFontIndirect attaches a new handle and expects an empty object, so the old font has to be
// deleted first.
void Remake(CFont& font, const LOGFONTW& lf)
{
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

} // namespace

GLOBAL_DATA::GLOBAL_DATA()
{
    UpdateSysColors();
    // No shell image list here: the system's small-icon metrics.
    smallIconSize.cx = GetSystemMetrics(SM_CXSMICON);
    smallIconSize.cy = GetSystemMetrics(SM_CYSMICON);
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    zApiGetVersionEx(&version);
    isNT4 = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion < 5;
    isWin9x = version.dwPlatformId == 1; // the Windows 95 family
    // No desktop window manager on this platform: nothing is loaded and the pointers stay null.
}

// The CBrush members are destroyed after this body and delete whatever handle they still hold,
// which is why the system brushes must be detached by then.
GLOBAL_DATA::~GLOBAL_DATA()
{
    CleanUp();
    // System brushes are only detached, never deleted.
    faceBrush.Detach();
    selectionBrush.Detach();
    darkShadowBrush.Detach();
}

// May run more than once, as when xCleanUp is followed by the destructor: deleting an empty font
// or brush does nothing. With the function pointers null again, the Dwm calls go back to their
// fallback answers.
void GLOBAL_DATA::CleanUp()
{
    lightBrush.DeleteObject();
    for (CFont* font : {&uiFont, &uiBoldFont, &uiUnderlineFont, &verticalFont, &verticalCaptionFont,
                        &statusWeightFont, &uiNormalFont})
        font->DeleteObject();
    themeModule = nullptr;
    dwmModule = nullptr;
    pfnExtendFrame = nullptr;
    pfnDefWindowProc = nullptr;
    pfnIsCompositionEnabled = nullptr;
}

// Reads the colours and the screen depth before it calls MakeLightBrush, which depends on both.
void GLOBAL_DATA::UpdateSysColors()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    zApiGetVersionEx(&version);
    faceColor = GetSysColor(COLOR_BTNFACE);
    shadowColor = GetSysColor(COLOR_BTNSHADOW);
    hiliteColor = GetSysColor(COLOR_BTNHIGHLIGHT);
    buttonTextColor = GetSysColor(COLOR_BTNTEXT);
    frameColor = GetSysColor(COLOR_WINDOWFRAME);
    darkShadowColor = GetSysColor(COLOR_3DDKSHADOW);
    lightColor = GetSysColor(COLOR_3DLIGHT);
    grayTextColor = GetSysColor(COLOR_GRAYTEXT);
    selectionColor = GetSysColor(COLOR_HIGHLIGHT);
    selectionTextColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    hotLinkColor = version.dwMajorVersion < 5 ? RGB(0, 0, 255) : GetSysColor(COLOR_HOTLIGHT);

    shadowSysBrush = GetSysColorBrush(COLOR_BTNSHADOW);
    hiliteSysBrush = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    // Attach needs an empty CBrush. On a repeated call the object still holds the previous system
    // handle, which is let go without being deleted.
    faceBrush.Detach();
    faceBrush.Attach(GetSysColorBrush(COLOR_BTNFACE));
    selectionBrush.Detach();
    selectionBrush.Attach(GetSysColorBrush(COLOR_HIGHLIGHT));
    darkShadowBrush.Detach();
    darkShadowBrush.Attach(GetSysColorBrush(COLOR_3DDKSHADOW));

    HDC screen = GetDC(nullptr);
    // Without a screen context bitsPerPixel keeps its former value, 32 at the start.
    if (screen)
    {
        bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
    }
    MakeLightBrush();
}

// Up to 8 bits per pixel the halfway colour is imitated with a two-colour dither pattern; above
// that a solid brush is mixed. If the dither bitmap can't be made, the brush stays empty.
void GLOBAL_DATA::MakeLightBrush()
{
    lightBrush.DeleteObject();
    if (bitsPerPixel <= 8)
    {
        HDC screen = GetDC(nullptr);
        HBITMAP dither = CreateDitherBitmap(screen);
        if (screen) ReleaseDC(nullptr, screen);
        if (!dither) return;
        lightBrush.Attach(CreatePatternBrush(dither));
        DeleteObject(dither); // the brush keeps its own copy
        return;
    }
    auto half = [&](int shift) -> BYTE
    {
        // The shift picks one channel of the COLORREF: 0 red, 8 green, 16 blue. The arithmetic is
        // signed, so a highlight darker than the face works too: 240 and 255 give 247, 200 and 100
        // give 150.
        int face = (int)((faceColor >> shift) & 0xFF), hilite = (int)((hiliteColor >> shift) & 0xFF);
        return (BYTE)(face + (hilite - face) / 2);
    };
    lightBrush.CreateSolidBrush(RGB(half(0), half(8), half(16)));
}

HBITMAP GLOBAL_DATA::CreateDitherBitmap(HDC hdc)
{
    // BITMAPINFO declares room for one palette entry, but a 1-bit bitmap needs two, hence this
    // local layout with the same beginning.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    COLORREF face = GetSysColor(COLOR_BTNFACE), hilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    // RGBQUAD stores blue first, so the channels are given in reverse. A 0 bit shows the face
    // colour, a 1 bit the highlight.
    info.colors[0] = RGBQUAD{GetBValue(face), GetGValue(face), GetRValue(face), 0};
    info.colors[1] = RGBQUAD{GetBValue(hilite), GetGValue(hilite), GetRValue(hilite), 0};
    // Each row is one 32-bit word, stored little-endian as the system does.
    BYTE rows[8 * 4];
    for (int i = 0; i < 8; ++i)
    {
        // Rows are padded to 32 bits, but at a width of 8 only the first byte is seen. Stored low
        // byte first, even rows begin with 0xAA (10101010) and odd rows with 0x55 (01010101),
        // which makes the checkerboard.
        DWORD pattern = (i % 2) ? 0xAAAA5555u : 0x5555AAAAu;
        for (int b = 0; b < 4; ++b)
            rows[i * 4 + b] = (BYTE)(pattern >> (8 * b));
    }
    return CreateDIBitmap(hdc, &info.header, CBM_INIT, rows, reinterpret_cast<const BITMAPINFO*>(&info),
                          DIB_RGB_COLORS);
}

BOOL GLOBAL_DATA::ReadNonClientMetrics(NONCLIENTMETRICSW& metrics)
{
    memset(&metrics, 0, sizeof(metrics));
    // The system call checks this size, so it must be set after the memset and before the call.
    metrics.cbSize = sizeof(metrics);
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
}

void GLOBAL_DATA::UpdateFonts()
{
    uiFont.DeleteObject();
    statusWeightFont.DeleteObject();
    NONCLIENTMETRICSW metrics;
    // On failure the two fonts deleted above stay empty; the other fonts and the text heights are
    // left as they were.
    if (!ReadNonClientMetrics(metrics)) return;
    LOGFONTW lf = metrics.lfMenuFont;
    // A negative height asks for that character height, without the internal leading, rather than
    // a cell height.
    lf.lfHeight = -zApiGetUIFontHeight(0);

    enmLG language = zAppLange::GetLanguage();
    // Chinese keeps the system's menu face, and so does a menu font whose character set lies above
    // SYMBOL_CHARSET (2), such as SHIFTJIS_CHARSET (128).
    if (language != enmLG_Chinese && lf.lfCharSet <= 2)
    {
        FacePick pick{language == enmLG_Korean ? kKoreanFaces : kOtherFaces, 6, 0};
        LOGFONTW all{};
        all.lfCharSet = DEFAULT_CHARSET;
        HDC screen = GetDC(nullptr);
        EnumFontFamiliesExW(screen, &all, PickFace, reinterpret_cast<LPARAM>(&pick), 0);
        if (screen) ReleaseDC(nullptr, screen);
        // Position 0 means that no listed face is installed; the system's face then stays.
        if (pick.position > 0) SetFace(lf, pick.list[pick.position - 1]);
    }

    uiFont.CreateFontIndirect(&lf);
    Remake(smallFont, lf);

    if (ReadNonClientMetrics(metrics))
    {
        lf.lfWeight = metrics.lfStatusFont.lfWeight;
        lf.lfItalic = metrics.lfStatusFont.lfItalic;
        statusWeightFont.CreateFontIndirect(&lf);
        // Put the menu font's weight and slant back, or the italic flag of the status font would
        // pass into the fonts that UpdateOtherFonts derives from lf.
        lf.lfWeight = metrics.lfMenuFont.lfWeight;
        lf.lfItalic = metrics.lfMenuFont.lfItalic;
    }
    UpdateOtherFonts(&lf);
    // Comes last because it measures uiFont and verticalFont, and the latter is made in
    // UpdateOtherFonts.
    UpdateTextHeights();
}

// A null lf only deletes the fonts. Otherwise one structure is altered step by step from font to
// font, so the order of the steps matters and the caller can't reuse lf as it was.
void GLOBAL_DATA::UpdateOtherFonts(LOGFONTW* lf)
{
    for (CFont* font : {&uiBoldFont, &uiUnderlineFont, &verticalFont, &verticalCaptionFont, &symbolFont, &uiNormalFont})
        font->DeleteObject();
    if (!lf) return;

    lf->lfWeight = FW_BOLD;
    uiBoldFont.CreateFontIndirect(lf);
    lf->lfWeight = FW_NORMAL; // and stays so for the fonts below
    uiNormalFont.CreateFontIndirect(lf);
    lf->lfUnderline = TRUE;
    uiUnderlineFont.CreateFontIndirect(lf);
    lf->lfUnderline = FALSE;

    BYTE charSet = lf->lfCharSet;
    lf->lfCharSet = SYMBOL_CHARSET;
    lf->lfWeight = 0;
    // A positive height is a cell height; the symbols are sized by the system's menu check mark,
    // not by the text font.
    lf->lfHeight = GetSystemMetrics(SM_CYMENUCHECK) - 1;
    SetFace(*lf, u"Marlett");
    symbolFont.CreateFontIndirect(lf);
    lf->lfCharSet = charSet;

    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    // The vertical fonts start from the stock interface font, which overwrites all of lf. If it
    // can't be read, both stay empty.
    if (gui && GetObjectW(gui, sizeof(LOGFONTW), lf))
    {
        lf->lfOrientation = 900;
        // Angles are in tenths of a degree: 2700 makes the text run downwards, 900 in the caption
        // font upwards.
        lf->lfEscapement = 2700;
        verticalFont.CreateFontIndirect(lf);
        lf->lfEscapement = 900;
        verticalCaptionFont.CreateFontIndirect(lf);
    }
}

// Horizontal replaces uiFont with its underlined and bold variants, otherwise only verticalFont
// changes. A font that can't be created ends the call with 0 before the text heights are renewed.
BOOL GLOBAL_DATA::SetMenuFont(LOGFONTW* lf, BOOL horizontal)
{
    if (!lf) return 0;
    if (horizontal)
    {
        uiFont.DeleteObject();
        if (!uiFont.CreateFontIndirect(lf)) return 0;
        LONG weight = lf->lfWeight;
        lf->lfUnderline = TRUE;
        Remake(uiUnderlineFont, *lf);
        lf->lfUnderline = FALSE;
        lf->lfWeight = FW_BOLD;
        uiBoldFont.DeleteObject();
        BOOL bold = uiBoldFont.CreateFontIndirect(lf);
        // Restored before the result is tested, so the caller gets its weight back on failure too.
        lf->lfWeight = weight;
        if (!bold) return 0;
    }
    else
    {
        verticalFont.DeleteObject();
        if (!verticalFont.CreateFontIndirect(lf)) return 0;
    }
    UpdateTextHeights();
    return 1;
}

void GLOBAL_DATA::UpdateTextHeights()
{
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    auto height = [&](CFont& font)
    {
        TEXTMETRICW tm{};
        // A font not yet created counts as height 0; for others 2 is added, so a tmHeight of 16
        // gives 18.
        if (!font.GetSafeHandle()) return 0;
        HGDIOBJ old = SelectObject(screen, font.GetSafeHandle());
        GetTextMetricsW(screen, &tm);
        SelectObject(screen, old);
        return (int)tm.tmHeight + 2;
    };
    textHeightHorz = height(uiFont);
    textHeightVert = height(verticalFont);
    ReleaseDC(nullptr, screen);
}

// Gives an empty string while uiFont doesn't exist.
void GLOBAL_DATA::GetUIFont(zwstr& face)
{
    LOGFONTW lf{};
    face = uiFont.GetSafeHandle() && uiFont.GetLogFont(&lf) ? zwstr(lf.lfFaceName) : zwstr();
}

BOOL GLOBAL_DATA::DrawParentBackground(CWnd* wnd, CDC* dc, RECT* rect)
{
    if (!wnd || !dc) return 0;
    HRGN clip = nullptr;
    if (rect)
    {
        clip = CreateRectRgnIndirect(rect);
        dc->SelectClipRgn(clip);
    }
    // No theme library here: the parent erases its own background under the window.
    BOOL result = 0;
    HWND parent = ::GetParent(wnd->GetSafeHwnd());
    if (parent)
    {
        POINT origin = {0, 0};
        // Finds the window's origin in the parent's client coordinates. For a child at (30, 20)
        // the context's origin moves by that much, so what the parent paints at (30, 20) lands on
        // the child's corner.
        MapWindowPoints(wnd->GetSafeHwnd(), parent, &origin, 1);
        POINT old = dc->OffsetWindowOrg(origin.x, origin.y);
        result = (BOOL)SendMessageW(parent, WM_ERASEBKGND, (WPARAM)dc->GetSafeHdc(), 0);
        dc->SetWindowOrg(old.x, old.y);
    }
    if (rect)
    {
        dc->SelectClipRgn(nullptr);
        // SelectClipRgn works with a copy of the region, so this one is still ours to delete.
        DeleteObject(clip);
    }
    return result;
}

BOOL GLOBAL_DATA::DwmExtendFrameIntoClientArea(HWND hwnd, _WQ_MARGINS* margins)
{
    if (!pfnExtendFrame || aeroDisabled) return 0;
    return pfnExtendFrame(hwnd, margins) == S_OK;
}

LRESULT GLOBAL_DATA::DwmDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pfnDefWindowProc) return -1;
    LRESULT result = 0;
    pfnDefWindowProc(hwnd, message, wParam, lParam, &result);
    return result;
}

BOOL GLOBAL_DATA::DwmIsCompositionEnabled()
{
    if (!pfnIsCompositionEnabled || aeroDisabled) return 0;
    // Stays 0, meaning no composition, if the call writes nothing.
    BOOL enabled = 0;
    pfnIsCompositionEnabled(&enabled);
    return enabled;
}

void xCleanUp()
{
    globalData.CleanUp();
    xBtnInfoList::CleanUp();
    xKeyboardManager::CleanUp();
    wqCleanUp();
}

void wqCleanUp() {}
