// The underline list and its pattern bitmap.
#include "app/dialogs/text/epulinestylecombobox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kIdsNoUnderline = 2346;
constexpr int kW = epUlineStyleComboBox::kBitmapWidth;
constexpr int kH = epUlineStyleComboBox::kBitmapHeight;
constexpr int kStripLeft = 7;
constexpr DWORD kGround = 0x00FFFFFF;
constexpr DWORD kInk = 0x00000000;

// The layout of a bitmap resource: the header directly followed by the pixels. At 32 bits a pixel
// there is no colour table and rows need no padding, so the two members can simply follow each
// other.
struct PackedBitmap
{
    BITMAPINFOHEADER header;
    DWORD pixels[kW * kH];
};

// A dash pattern: lengths alternating on, off, on, off...
struct Dashes
{
    int count;
    int lengths[6];
};

// Reduces x to one period and walks the lengths until x falls into one; even positions are ink.
// For {5, 2, 1, 2} the period is 10: column 7 lands in the third length and is on, column 8 in the
// fourth and is off. x must not be negative.
bool DashOn(const Dashes& d, int x)
{
    int period = 0;
    for (int i = 0; i < d.count; ++i) period += d.lengths[i];
    int at = x % period;
    for (int i = 0; i < d.count; ++i)
    {
        if (at < d.lengths[i]) return i % 2 == 0;
        at -= d.lengths[i];
    }
    return false;
}

// Top row first.
std::vector<DWORD> DrawPatterns()
{
    std::vector<DWORD> px((size_t)(kW * kH), kGround);
    // Drops points outside the bitmap, so the drawing code below need not check its rows and
    // columns.
    auto put = [&px](int x, int y) {
        if (x >= 0 && x < kW && y >= 0 && y < kH) px[(size_t)(y * kW + x)] = kInk;
    };
    const Dashes solid = {1, {1}};
    const Dashes dotted = {2, {1, 1}};
    const Dashes thickDotted = {2, {2, 2}};
    const Dashes dashed = {2, {4, 2}};
    const Dashes longDashed = {2, {8, 3}};
    const Dashes dashDot = {4, {5, 2, 1, 2}};
    const Dashes dashDotDot = {6, {5, 2, 1, 2, 1, 2}};
    struct Straight
    {
        int entry;
        const Dashes* dashes;
        int thick;
        bool twice;
    } const straight[] = {
        {1, &solid, 1, false},      {2, &solid, 1, true},       {3, &solid, 2, false},
        {4, &dotted, 1, false},     {5, &thickDotted, 2, false}, {6, &dashed, 1, false},
        {7, &dashed, 2, false},     {8, &longDashed, 1, false}, {9, &longDashed, 2, false},
        {10, &dashDot, 1, false},   {11, &dashDot, 2, false},   {12, &dashDotDot, 1, false},
        {13, &dashDotDot, 2, false},
    };
    for (const Straight& s : straight)
    {
        int top = 0, height = 0;
        epUlineStyleComboBox::GetStrip(s.entry, top, height);
        for (int x = kStripLeft; x < kW; ++x)
        {
            if (!DashOn(*s.dashes, x - kStripLeft)) continue;
            if (s.twice)
            {
                // The two lines of the double underline leave two empty rows between them and stay
                // inside the six-row strip.
                put(x, top + 1);
                put(x, top + 4);
            }
            else
                for (int t = 0; t < s.thick; ++t) put(x, top + 2 + t);
        }
    }
    // The waves: a period of 8 columns, two rows up and down.
    auto wave = [&](int top, int thick) {
        for (int x = kStripLeft; x < kW; ++x)
        {
            const double phase = (x - kStripLeft) * 3.14159265358979 / 4.0;
            // The sine rounds to -1, 0 or 1, so a thin wave covers rows top + 1 to top + 3 and a
            // thick one reaches one row lower.
            const int y = top + 2 + (int)std::lround(1.4 * std::sin(phase));
            for (int t = 0; t < thick; ++t) put(x, y + t);
        }
    };
    int top = 0, height = 0;
    epUlineStyleComboBox::GetStrip(14, top, height);
    wave(top, 1);
    epUlineStyleComboBox::GetStrip(15, top, height);
    wave(top, 2);
    epUlineStyleComboBox::GetStrip(16, top, height);
    // The two waves lie four rows apart: with strip 16 starting at row 104 they cover rows 104 to
    // 106 and 108 to 110, which is why this strip is higher than the others.
    wave(top - 1, 1);
    wave(top + 3, 1);
    return px;
}

const std::vector<DWORD>& Patterns()
{
    // Drawn on the first call and kept until the program ends, so the pointer GetPatternPixels
    // hands out stays valid.
    static const std::vector<DWORD> patterns = DrawPatterns();
    return patterns;
}
} // namespace

// Entry 1 gives rows 2 to 7, entry 16 rows 104 to 111. The entry is not checked; entry 0 has no
// strip and would give row -5, so DrawItem treats it as text before coming here.
void epUlineStyleComboBox::GetStrip(int entry, int& top, int& height)
{
    if (entry == 16)
    {
        top = 7 * entry - 8;
        height = 8;
    }
    else
    {
        top = 7 * entry - 5;
        height = 6;
    }
}

const DWORD* epUlineStyleComboBox::GetPatternPixels()
{
    return Patterns().data();
}

void epUlineStyleComboBox::RegisterPatternBitmap()
{
    // The initialiser of the static runs on the first call alone, so later calls cost next to
    // nothing and register nothing twice. The block is kept for the life of the program.
    static const PackedBitmap* packed = [] {
        auto* b = new PackedBitmap{};
        b->header.biSize = sizeof(BITMAPINFOHEADER);
        b->header.biWidth = kW;
        b->header.biHeight = kH; // bottom-up
        b->header.biPlanes = 1;
        b->header.biBitCount = 32;
        b->header.biCompression = BI_RGB;
        b->header.biSizeImage = sizeof(b->pixels);
        const std::vector<DWORD>& px = Patterns();
        // A positive height means that the bottom row comes first in memory, so the rows are
        // turned over: row 0 of the patterns goes to row 113 of the resource.
        for (int y = 0; y < kH; ++y)
            std::memcpy(&b->pixels[(size_t)((kH - 1 - y) * kW)], &px[(size_t)(y * kW)], sizeof(DWORD) * kW);
        static const PlatformResource resources[] = {
            {RT_BITMAP, MAKEINTRESOURCEW(IDB_UNDERLINE_STYLES), b, sizeof(PackedBitmap)}};
        PlatformRegisterResources(nullptr, resources, 1);
        return b;
    }();
    (void)packed;
}

void epUlineStyleComboBox::InitItems(UINT controlId)
{
    m_nNotifyID = controlId;
    RegisterPatternBitmap();
    // Emptying the box first lets the method be called again without doubling the entries.
    ResetContent();
    for (int i = 0; i < kEntries; ++i)
    {
        // The number is just the item's string; DrawItem draws by index and never shows it.
        zwstr name;
        name.Format(u"%d", i);
        AddString(name);
    }
}

void epUlineStyleComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->hDC) return;
    // The context is the box's: borrowed for the drawing, never deleted here.
    CDC dc;
    dc.Attach(item->hDC);
    // An empty selection field arrives with item id -1; the cast keeps it negative, and the other
    // DrawItem returns without drawing.
    DrawItem(&dc, (int)item->itemID, item->rcItem, (item->itemState & ODS_SELECTED) != 0,
             (item->itemState & ODS_DISABLED) == 0, (item->itemState & ODS_COMBOBOXEDIT) != 0);
    dc.Detach();
}

void epUlineStyleComboBox::DrawItem(CDC* dc, int index, const RECT& rect, BOOL selected, BOOL enabled, BOOL editPart)
{
    if (!dc || index < 0 || index >= kEntries) return;
    HDC hdc = dc->GetSafeHdc();
    const COLORREF back = xVisualControl::GetBackColor(enabled);
    const COLORREF text = xVisualControl::GetTextColor(enabled);
    RECT rc = rect;
    // A disabled box shows no highlight, even on its selected entry.
    HBRUSH fill = ::CreateSolidBrush(selected && enabled ? ::GetSysColor(COLOR_HIGHLIGHT) : back);
    ::FillRect(hdc, &rc, fill);
    ::DeleteObject(fill);
    if (selected && enabled && editPart) ::DrawFocusRect(hdc, &rc);
    if (index == 0)
    {
        const eString none(kIdsNoUnderline);
        RECT box = rc;
        box.left += 4;
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, text);
        ::DrawTextW(hdc, none, none.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        return;
    }
    // Makes sure the bitmap exists even if an entry is drawn without InitItems having run.
    RegisterPatternBitmap();
    HBITMAP bitmap = ::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_UNDERLINE_STYLES));
    if (!bitmap) return;
    HDC source = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(source, bitmap);
    int top = 0, height = 0;
    GetStrip(index, top, height);
    // Strip 16 is two rows higher than the others and starts three pixels further up.
    const int below = index == 16 ? 3 : 6;
    // Leaves five pixels free on both sides and never reads past the bitmap's right edge: an entry
    // 80 wide shows 70 columns, one 130 wide shows the full 100. At ten pixels or less no pattern
    // is drawn.
    const int width = std::min((int)(rc.right - rc.left) - 10, kW - kStripLeft);
    if (width > 0) zTransBitBltEx(hdc, rc.left + 5, rc.top + below, width, height, source, kStripLeft, top, 0xFFFFFFFF, text);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    ::DeleteObject(bitmap);
}
