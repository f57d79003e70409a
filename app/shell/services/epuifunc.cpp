// The program's shared user-interface functions.
#include "app/shell/services/epuifunc.h"
#include "app/shell/services/epsettings.h"
#include "base/zsystem.h"
#include "document/core/epdraw.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/exam/esdict.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

#include <gdiplus.h>
#include <objidl.h>

#include <cstring>

namespace
{
// The program's version number in the backup files' names.
constexpr int kVersionNumber = 55;

// Covers the 26 unaccented Latin letters only; a digit or an accented letter answers false, and
// ReplaceExtension then keeps the ending it is testing.
bool IsAsciiLetter(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// GDI wants the scheme's ARGB as 0x00BBGGRR.
COLORREF ToGdi(DWORD argb)
{
    // The alpha byte is dropped and red and blue change places: 0x00FF8000 gives red FF, green 80
    // and blue 00, which is the COLORREF 0x000080FF.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
} // namespace

BOOL epIsFocusInEdit()
{
    CWnd* focus = CWnd::GetFocus();
    if (!focus) return FALSE;
    // A class name longer than 15 characters is cut to fit, which cannot turn it into "Edit". The
    // comparison covers the whole name, so a rich edit control does not count.
    WCHAR name[16] = {};
    ::GetClassNameW(focus->GetSafeHwnd(), name, 16);
    return zwstr(name).CompareNoCase(u"Edit") == 0;
}

INT_PTR RunModalDialog(CDialog* dialog, BOOL leftTop)
{
    // -1 is also what DoModal answers when the dialog cannot be created, so callers need one test
    // for both.
    if (!dialog) return -1;
    epDoEvent(-1);
    auto* framework = dynamic_cast<xDialog*>(dialog);
    if (leftTop && framework) framework->AlignToLeftTop();
    BOOL switchedOff = FALSE, wasOn = FALSE;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // Drawing is switched off only for dialogs that are not xDialog, and only from major version
    // 6, that is Windows Vista, upwards.
    if (!framework && zApiGetVersionEx(&version) && version.dwMajorVersion > 5)
    {
        wasOn = xVisualControl::EnableVisual(0);
        switchedOff = TRUE;
    }
    INT_PTR result = dialog->DoModal();
    // Turned on again only if it was on before: when one such dialog runs inside another, the
    // inner one finds it off and leaves it off for the outer.
    if (switchedOff && wasOn) xVisualControl::EnableVisual(1);
    return result;
}

CString GetBackupFileName(int n)
{
    CString name;
    // With n = 3 the name is "bk55_3.tmp". The version in the name keeps backups of differently
    // numbered versions apart; the caller supplies the folder.
    name.Format(u"bk%d_%d.tmp", kVersionNumber, n);
    return name;
}

CString GetBackupListFileName()
{
    CString name;
    name.Format(u"BkList%d.lst", kVersionNumber);
    return name;
}

CString MakeUniqueDataFileName(const WCHAR* subPath, const WCHAR*, const WCHAR* suffix)
{
    zwstr folder = epGetDataPath(u"Data", 1);
    if (folder.IsEmpty()) return CString();
    CString base((const WCHAR*)folder);
    // Joined as it stands: a subPath that names a folder must bring its own closing separator, or
    // the number is glued to the folder's name.
    if (subPath) base += subPath;
    // With "1.png" and "2.png" present and the suffix ".png" the answer ends in "3.png". The file
    // is not created here, so a second call before the caller creates it gives the same name.
    for (int n = 1;; ++n)
    {
        CString candidate;
        candidate.Format(u"%d%s", n, suffix ? suffix : u"");
        candidate = base + candidate;
        if (!epFileExist(candidate, 0)) return candidate;
    }
}

const WCHAR* ReplaceExtension(const WCHAR* path, const WCHAR* extension)
{
    static CString buffer;
    buffer = path ? path : u"";
    const int dot = buffer.ReverseFind(u'.');
    const int slash = std::max(buffer.ReverseFind(u'\\'), buffer.ReverseFind(u'/'));
    // A dot before the last separator belongs to a folder: in "C:\a.b\file" the dot is at 4 and
    // the slash at 6, so nothing is cut. With neither present both are -1 and the test fails too.
    if (dot > slash)
    {
        bool letters = true;
        for (int i = dot + 1; i < buffer.GetLength() && letters; ++i)
            letters = IsAsciiLetter(buffer[i]);
        // "a.txt" is cut to "a", while "a.mp3" keeps its ending because of the digit and becomes
        // "a.mp3.txt" for ".txt". A lone closing dot has no character to fail the test and is cut
        // as well.
        if (letters) buffer = buffer.Left(dot);
    }
    if (extension) buffer += extension;
    return buffer;
}

Gdiplus::Bitmap* LoadPngResource(UINT id)
{
    HINSTANCE module = AfxGetResourceHandle();
    // "PNG" is a resource type named by a string, not one of the predefined types, so the lookup
    // must use the same name as the resource script.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), u"PNG");
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    Gdiplus::Bitmap* bitmap = nullptr;
    if (SUCCEEDED(CreateStreamOnHGlobal(block, FALSE, &stream)) && stream)
    {
        bitmap = Gdiplus::Bitmap::FromStream(stream);
        stream->Release();
    }
    GlobalFree(block);
    // FromStream can return an object even when the data is no picture; only its status tells, and
    // such an object is deleted here so that callers need to test for null alone.
    if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok)
    {
        delete bitmap;
        bitmap = nullptr;
    }
    return bitmap;
}

void epDrawString(CDC* dc, LPCWSTR text, RECT* rect, UINT format, COLORREF colour)
{
    if (colour == (COLORREF)-1) colour = ::GetSysColor(COLOR_BTNTEXT);
    xVisualManager::GetInstance()->DrawString(dc, text, rect, format, colour);
}

void epDrawSingleString(CDC* dc, LPCWSTR text, RECT* rect, DWORD format, COLORREF colour)
{
    xVisualManager::GetInstance()->DrawSingleString(dc, text, rect, format, colour, 0);
}

void epDrawFlatFrame(CDC* dc, RECT* rect, BOOL hot)
{
    HDC hdc = dc->GetSafeHdc();
    // The face is filled first, as the frame is drawn inside the same rectangle and would be
    // painted over. The system's brush is shared and must not be deleted; the frame's own brush
    // must be.
    FillRect(hdc, rect, GetSysColorBrush(COLOR_BTNFACE));
    HBRUSH frame = CreateSolidBrush(GetSysColor(hot ? COLOR_HOTLIGHT : COLOR_BTNSHADOW));
    FrameRect(hdc, rect, frame);
    DeleteObject(frame);
}

void epDrawButtonFrame(CDC* dc, RECT* rect, BOOL pressed)
{
    HDC hdc = dc->GetSafeHdc();
    if (esSetting::m_nWindowMode)
    {
        FillRect(hdc, rect, GetSysColorBrush(pressed ? COLOR_WINDOW : COLOR_BTNHIGHLIGHT));
        HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_HOTLIGHT));
        FrameRect(hdc, rect, frame);
        DeleteObject(frame);
        return;
    }
    // BF_RECT draws the four edges alone, so in this mode the inside keeps what was there, unlike
    // the flat mode above, which fills it.
    DrawEdge(hdc, rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

void epDrawShapeWithPen(CDC* dc, RECT* rect, COLORREF pen, COLORREF brush, int penStyle)
{
    HDC hdc = dc->GetSafeHdc();
    // A width of 0 gives a pen one pixel wide whatever the mapping mode of the DC.
    HPEN newPen = CreatePen(penStyle, 0, pen);
    HBRUSH newBrush = brush == (COLORREF)-1 ? nullptr : CreateSolidBrush(brush);
    HGDIOBJ oldPen = SelectObject(hdc, newPen);
    // Rectangle always fills with the selected brush, so the stock null brush has to stand in when
    // no fill is wanted.
    HGDIOBJ oldBrush = SelectObject(hdc, newBrush ? (HGDIOBJ)newBrush : GetStockObject(NULL_BRUSH));
    Rectangle(hdc, rect->left, rect->top, rect->right, rect->bottom);
    // The old objects go back before the new ones are deleted, because GDI does not delete a pen
    // or brush that is still selected into a DC.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(newPen);
    if (newBrush) DeleteObject(newBrush);
}

CView* epGetActiveView(CWnd* wnd)
{
    // The search starts with the window itself, so passing the MDI frame works too. The first MDI
    // frame decides: without an active child the answer is null and no outer frame is tried.
    for (CWnd* w = wnd; w; w = w->GetParentFrame())
    {
        if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(w))
        {
            CMDIChildWnd* child = mdi->MDIGetActive();
            return child ? child->GetActiveView() : nullptr;
        }
    }
    return nullptr;
}

namespace
{
// One line of the sample's text in a colour, single-line and vertically centred.
void SampleText(HDC hdc, WORD stringId, RECT rect, UINT format, COLORREF colour)
{
    eString text(stringId);
    SetTextColor(hdc, colour);
    DrawTextW(hdc, text, -1, &rect, format);
}

HFONT SampleFont(const LOGFONTW& base, int height, int weight)
{
    LOGFONTW lf = base;
    // Callers pass a negative height, which GDI takes as the character height without the internal
    // leading. A width of 0 lets it choose the width that suits the height. The caller deletes the
    // font.
    lf.lfHeight = height;
    lf.lfWidth = 0;
    lf.lfWeight = weight;
    return CreateFontIndirectW(&lf);
}
} // namespace

void epPaintSchemeSample(GDC* dc, RECT* rect, esColorScheme* scheme, int titleSize, BOOL largeTitle, BOOL wide)
{
    if (!dc || !rect || !scheme) return;
    HDC hdc = dc->GetSafeHdc();
    // Indexed by the scheme's own colour numbers 1 to 12; element 0 is never set and must not be
    // read.
    DWORD c[13];
    for (UINT i = 1; i <= 12; ++i)
        c[i] = scheme->GetSchemeColor(i);
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;

    const int saved = SaveDC(hdc);
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, 10000, 10000, nullptr);
    // Makes 7200 x 5400 logical units cover the rectangle: for a width of 144 pixels the extent is
    // 144 / 0.72 = 200, and 7200 * 200 / 10000 is 144 again. The window extent must be set first.
    SetViewportExtEx(hdc, (int)(width / 0.72), (int)(height / 0.54), nullptr);
    SetViewportOrgEx(hdc, rect->left, rect->top, nullptr);

    {
        // The block ends the GDI+ object before plain GDI draws on the same DC again.
        Gdiplus::Graphics g(hdc);
        g.SetSmoothingMode((Gdiplus::SmoothingMode)2);
        const int right = wide ? 14300 : 7100;
        const Gdiplus::Point title[] = {{0, 0},       {0, 750},    {400, 1150}, {0, 1150},  {0, 1400},
                                        {5100, 1400}, {4000, 300}, {right, 300}, {right, 0}, {0, 0}};
        // GDI+ takes ARGB in the scheme's own byte order, so ToGdi is not used here; the alpha is
        // forced to opaque.
        Gdiplus::SolidBrush fill(Gdiplus::Color(0xFF000000 | (c[4] & 0xFFFFFF)));
        g.FillPolygon(&fill, title, 10);
    }

    LOGFONTW base{};
    if (xVisualManager* vm = xVisualManager::GetInstance())
        vm->GetLogFont(&base);
    else
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
    // Seven eighths of the title size, multiplied before dividing to keep the precision: 720 gives
    // 45360 / 72 = 630, so a height of -630.
    const int normalHeight = -(titleSize * 63 / 72);
    HFONT font = largeTitle ? SampleFont(base, -titleSize, FW_BOLD) : SampleFont(base, normalHeight, base.lfWeight);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColour = GetTextColor(hdc);
    SampleText(hdc, 3301, RECT{800, 100, 7200, 1500}, DT_SINGLELINE | DT_VCENTER, ToGdi(c[3]));
    if (largeTitle)
    {
        // The title font must leave the DC before it is deleted; the smaller one then serves the
        // rest of the text.
        SelectObject(hdc, oldFont);
        DeleteObject(font);
        font = SampleFont(base, normalHeight, FW_NORMAL);
        SelectObject(hdc, font);
    }
    RECT text{1200, 1600, 6800, 2600};
    SampleText(hdc, 3302, text, DT_SINGLELINE | DT_VCENTER, ToGdi(c[1]));
    RECT bullet{800, 2000, 1000, 2200};
    epFillRect(dc, &bullet, ToGdi(c[4]));
    POINT origin{};
    GetViewportOrgEx(hdc, &origin);
    // The viewport origin counts in device units, so the step to the second panel is the pixel
    // width, not 7200.
    if (wide) SetViewportOrgEx(hdc, origin.x + width, origin.y, &origin);
    if (largeTitle)
    {
        RECT link{1200, 1600, 6800, 2600};
        const int half = (link.bottom - link.top) / 2;
        // The two links straddle the subtitle's line: the box 1600 to 2600 moves up by 500 to 1100
        // to 2100, and with a title size of 700 the second link lies 800 lower, at 1900 to 2900.
        link.top -= half;
        link.bottom -= half;
        SampleText(hdc, 3303, link, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, ToGdi(c[11]));
        link.top += titleSize + 100;
        link.bottom += titleSize + 100;
        SampleText(hdc, 3303, link, DT_SINGLELINE | DT_VCENTER | DT_RIGHT, ToGdi(c[12]));
    }
    SetTextColor(hdc, oldColour);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
    DeleteObject(font);

    if (wide)
    {
        GetViewportOrgEx(hdc, &origin);
        SetViewportOrgEx(hdc, origin.x, origin.y + height, nullptr);
    }
    else
    {
        const struct
        {
            RECT box;
            // The boxes overlap between 800 and 1900 across and 3600 and 4200 down, so their order
            // decides that the one in colour 5 lies on top.
            DWORD colour;
        } boxes[] = {{{400, 3200, 1900, 4200}, c[6]}, {{800, 3600, 2300, 4600}, c[5]}};
        for (const auto& b : boxes)
        {
            RECT r = b.box;
            COLORREF corners[4] = {RGB(255, 255, 255), RGB(255, 255, 255), ToGdi(b.colour), ToGdi(b.colour)};
            wqGradientRectXP(hdc, &r, corners);
            DrawRectangle(dc, &r, ToGdi(b.colour), 9);
        }
    }

    const struct
    {
        int left, top;
        DWORD fill;
        UINT sides;
    } bars[] = {{2600, 4500, c[5], 3}, {3200, 4000, c[6], 3}, {3800, 3500, c[7], 3},
                {5600, 4200, c[10], 6}, {5000, 3800, c[9], 6}, {4400, 2900, c[8], 7}};
    // The width is in logical units and scales with the sample: at 144 pixels across, 50 units are
    // one pixel.
    HPEN pen = CreatePen(PS_SOLID, 50, ToGdi(c[1]));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    for (const auto& b : bars)
    {
        RECT r{b.left, b.top, b.left + 600, 5000};
        epFillRect(dc, &r, ToGdi(b.fill));
        MyDrawRect(dc, &r, b.sides);
    }
    MoveToEx(hdc, 2200, 5000, nullptr);
    LineTo(hdc, 6800, 5000);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);

    if (!wide)
    {
        RECT all{0, 0, 7200, 5400};
        DrawRectangle(dc, &all, ToGdi(c[2]), 100);
    }
    RestoreDC(hdc, saved);
}

void epReleaseRef(epRefObject* object)
{
    if (!object) return;
    // A plain decrement, which relies on everything running on the user-interface thread. A new
    // object starts at 1, so its first unmatched release deletes it and the caller's pointer is
    // dead afterwards.
    if (object->m_nRef != 0) --object->m_nRef;
    if (object->m_nRef < 1) delete object;
}

int epCheckDictKey(const WCHAR* key)
{
    if (esDict::CheckKey(key)) return 1;
    const int length = key ? lstrlenW(key) : 0;
    // The reason is found by elimination, in order: a key of 40 characters with a leading
    // backslash gets 3029, not the length message, and 3047 is what remains for a key of 30 or
    // fewer. Testing the length first also keeps key[0] from being read through a null pointer.
    WORD message = 3040;
    if (length == 0)
        message = 3028;
    else if (key[0] == u'\\')
        message = 3029;
    else if (length <= 30)
        message = 3047;
    esMsgBox(message, MB_ICONINFORMATION);
    return 0;
}

// ---------------------------------------------------------------- font defaults

void epWriteFontProfile(const esFont* font, const WCHAR* prefix)
{
    xProfile profile;
    WriteDefaultFont(profile, font, prefix);
}
