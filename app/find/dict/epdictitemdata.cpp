// The keyword list's dictionary rows: records read field by field (they are unaligned in the
// mapped file), the typed text's row by bisection in key order, and one row's picture.
#include "app/find/dict/epdictitemdata.h"
#include "app/shell/services/eppackedbitmap.h"
#include "app/shell/services/epresources.h"

#include <afxcmn.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <gdiplus.h>

#include "app/find/dict/epdictpreview.h"
#include "app/find/dict/eptemplateglyphs.h"
#include "base/zbytes.h"
#include "base/zsystem.h"
#include "winresource.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"
#include "document/core/eptext.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace
{
WCHAR FoldKeyUnit(WCHAR c)
{
    return c >= u'A' && c <= u'Z' ? (WCHAR)(c + 32) : c;
}

int KeyLength(const WCHAR* s)
{
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

// Message numbers of the header's two column titles.
const WORD kIdsHeaderKey = 3023;
const WORD kIdsHeaderText = 3024;

// The kind icons: a strip of four 15 x 15 cells in kind order, white the transparent colour,
// drawn by this project and registered as bitmap 1899.
const UINT kKindBitmapId = 1899;
const int kKindCell = 15, kKinds = 4;
const DWORD kKindKey = 0x00FFFFFF;
const DWORD kKindInk[kKinds] = {0x00406080, 0x00A04020, 0x00207040, 0x00605090};

// Word list: three lines; format text: a letter A; formula: a fraction; text block: a page.
constexpr bool KindInked(int kind, int x, int y)
{
    switch (kind)
    {
    case 0:
        return (y == 3 || y == 7 || y == 11) && x >= 2 && x <= 12;
    case 1:
        return (y >= 2 && y <= 12 && (x == 7 - (y - 2) / 2 || x == 7 + (y - 2) / 2)) ||
               (y == 9 && x >= 5 && x <= 9);
    case 2:
        return (y == 7 && x >= 2 && x <= 12) ||
               (((y >= 1 && y <= 5) || (y >= 9 && y <= 13)) && (x == 5 || x == 9)) ||
               ((y == 1 || y == 5 || y == 9 || y == 13) && x >= 5 && x <= 9);
    default:
        return ((x == 2 || x == 12) && y >= 1 && y <= 13) || ((y == 1 || y == 13) && x >= 2 && x <= 12) ||
               ((y == 4 || y == 7 || y == 10) && x >= 4 && x <= 10);
    }
}

constexpr DWORD KindPixel(int x, int y)
{
    const int kind = x / kKindCell;
    return KindInked(kind, x % kKindCell, y) ? kKindInk[kind] : kKindKey;
}
const auto kKindStrip = epPaintPacked<kKinds * kKindCell, kKindCell>(KindPixel);

HBITMAP KindBitmap()
{
    static const HBITMAP strip = []
    {
        epRegisterResources(RT_BITMAP, {{kKindBitmapId, kKindStrip}});
        return ::LoadBitmapW(reinterpret_cast<HINSTANCE>(::GetModuleHandleW(nullptr)),
                             MAKEINTRESOURCEW(kKindBitmapId));
    }();
    return strip;
}

// The kind icons at 20 x 20 for screens above 100 dpi, the same pictures scaled (bitmap 2133).
const UINT kKindLargeBitmapId = 2133;
const int kKindLargeCell = 20;

HBITMAP KindLargeBitmap()
{
    static const HBITMAP strip = []
    {
        static std::vector<BYTE> bytes(sizeof(BITMAPINFOHEADER) + (size_t)kKinds * kKindLargeCell * kKindLargeCell * 4);
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = kKinds * kKindLargeCell;
        header.biHeight = kKindLargeCell;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        header.biSizeImage = (DWORD)(bytes.size() - sizeof header);
        std::memcpy(bytes.data(), &header, sizeof header);
        DWORD* pixels = reinterpret_cast<DWORD*>(bytes.data() + sizeof header);
        for (int y = 0; y < kKindLargeCell; y++)
            for (int x = 0; x < kKinds * kKindLargeCell; x++)
            {
                const int kind = x / kKindLargeCell;
                const int sx = x % kKindLargeCell * kKindCell / kKindLargeCell, sy = y * kKindCell / kKindLargeCell;
                pixels[(kKindLargeCell - 1 - y) * kKinds * kKindLargeCell + x] =
                    KindInked(kind, sx, sy) ? kKindInk[kind] : kKindKey;
            }
        const PlatformResource resource = {RT_BITMAP, MAKEINTRESOURCEW(kKindLargeBitmapId), bytes.data(),
                                           (DWORD)bytes.size()};
        PlatformRegisterResources(nullptr, &resource, 1);
        return ::LoadBitmapW(reinterpret_cast<HINSTANCE>(::GetModuleHandleW(nullptr)),
                             MAKEINTRESOURCEW(kKindLargeBitmapId));
    }();
    return strip;
}

// Cell kind of the strip at (x, y) of the context, white left out.
void DrawKindIcon(CDC* dc, int kind, int x, int y)
{
    HBITMAP strip = KindBitmap();
    if (!strip || kind < 0 || kind >= kKinds) return;
    HDC source = ::CreateCompatibleDC(dc->m_hDC);
    if (!source) return;
    HGDIOBJ old = ::SelectObject(source, strip);
    ::TransparentBlt(dc->m_hDC, x, y, kKindCell, kKindCell, source, kind * kKindCell, 0, kKindCell, kKindCell,
                     RGB(255, 255, 255));
    ::SelectObject(source, old);
    ::DeleteDC(source);
}
} // namespace

BOOL epDictKindImages(CImageList& images)
{
    const bool small = zApiGetDIP() <= 100;
    HBITMAP strip = small ? KindBitmap() : KindLargeBitmap();
    const int cell = small ? kKindCell : kKindLargeCell;
    if (!strip || !images.Create(cell, cell, ILC_COLOR4 | ILC_MASK, kKinds, 1)) return FALSE;
    return images.Add(strip, RGB(255, 255, 255)) >= 0;
}

// ---------------------------------------------------------------- the base model

const WCHAR* epKeywordItemData::GetKey(int)
{
    return nullptr;
}

void epKeywordItemData::DrawHeader(CDC* dc, const RECT& rect)
{
    if (dc) dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

void epKeywordItemData::DrawFooter(CDC* dc, const RECT& rect)
{
    if (dc) dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
}

// ---------------------------------------------------------------- the dictionary rows

void epDictItemData::SetEntries(const BYTE* base, const BYTE* offsets, int count)
{
    const bool empty = !base || !offsets || count <= 0;
    m_pBase = empty ? nullptr : base;
    m_pOffsets = empty ? nullptr : offsets;
    m_nCount = empty ? 0 : count;
}

void epDictItemData::SetDictInfo(const tag_DICTINFO* info)
{
    // The dictionary's offset table holds native ints, which are the little-endian DWORDs the
    // record table is read as on the machines the program runs on.
    static_assert(sizeof(int) == 4, "offsets are 32-bit");
    if (!info || !info->count)
    {
        SetEntries(nullptr, nullptr, 0);
        return;
    }
    SetEntries(info->data, reinterpret_cast<const BYTE*>(info->index), (int)info->count);
}

void epDictItemData::ShowDict(const esDict* dict)
{
    tag_DICTINFO info;
    if (dict) dict->GetDictInfo(&info);
    SetDictInfo(dict ? &info : nullptr);
}

const BYTE* epDictItemData::GetEntry(int index) const
{
    if (!m_pBase || index < 0 || index >= m_nCount) return nullptr;
    return m_pBase + zDWordAt(m_pOffsets + (size_t)index * 4);
}

int epDictItemData::ReadKey(const BYTE* record, WCHAR* out)
{
    int n = 0;
    for (; n < kMaxKeyUnits; ++n)
    {
        const WCHAR c = (WCHAR)zWordAt(record + 3 + 2 * n);
        if (!c) break;
        out[n] = c;
    }
    out[n] = 0;
    return n;
}

const WCHAR* epDictItemData::GetKey(int index)
{
    const BYTE* record = GetEntry(index);
    if (!record) return nullptr;
    ReadKey(record, m_key);
    return m_key;
}

namespace
{
// Unit i of a record's key, read byte by byte (records are unaligned).
inline WCHAR KeyUnitAt(const BYTE* record, int i)
{
    return (WCHAR)(record[3 + 2 * i] | (record[4 + 2 * i] << 8));
}

// The key order of esDict::CompareKeyString between the text and a record's key, read in place
// in one pass; prefix tells whether the key begins with the n units of text ignoring A-Z case.
int CompareWithRecord(const WCHAR* text, int n, const BYTE* record, bool& prefix)
{
    int tie = 0;
    for (int i = 0;; ++i)
    {
        const WCHAR a = text[i], b = KeyUnitAt(record, i);
        const WCHAR x = FoldKeyUnit(a), y = FoldKeyUnit(b);
        if (x != y)
        {
            prefix = i >= n;
            return x < y ? -1 : 1;
        }
        if (!x)
        {
            prefix = true;
            return tie;
        }
        // Equal without case: the greater code unit sorts first.
        if (!tie && a != b) tie = a > b ? -1 : 1;
    }
}

// Whether a record's key begins with the n units of text, ignoring A-Z case or exactly.
bool RecordBeginsWith(const BYTE* record, const WCHAR* text, int n, bool exact)
{
    for (int i = 0; i < n; ++i)
    {
        const WCHAR k = KeyUnitAt(record, i);
        if (!k || (exact ? k != text[i] : FoldKeyUnit(k) != FoldKeyUnit(text[i]))) return false;
    }
    return true;
}
} // namespace

int epDictItemData::FindMatch(const WCHAR* text, int minLength) const
{
    if (!m_pBase || !text) return -1;
    const int n = KeyLength(text);
    if (minLength > 0 && n < minLength) return -1;
    int lo = 0, hi = m_nCount - 1, candidate = -1, probe = -1;
    while (lo <= hi)
    {
        const int mid = lo + (hi - lo) / 2;
        bool prefix = false;
        const int c = CompareWithRecord(text, n, GetEntry(mid), prefix);
        if (c == 0) return mid;
        if (prefix) candidate = mid;
        probe = mid;
        if (c > 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (minLength >= n || candidate < 0) return -1;
    int best = -1;
    for (int i = candidate; i >= 0; --i)
    {
        const BYTE* record = GetEntry(i);
        if (!RecordBeginsWith(record, text, n, false)) break;
        if (RecordBeginsWith(record, text, n, true)) best = i;
    }
    if (best >= 0) return best;
    for (int i = probe + 1; i < m_nCount; ++i)
    {
        const BYTE* record = GetEntry(i);
        if (!RecordBeginsWith(record, text, n, false)) break;
        if (RecordBeginsWith(record, text, n, true)) return i;
    }
    return -1;
}

void epDictItemData::DrawHeader(CDC* dc, const RECT& rect)
{
    if (!dc) return;
    epKeywordItemData::DrawHeader(dc, rect);
    CRect band(rect);
    band.left += zPixel(20);
    band.right -= zPixel(25);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    if (const WCHAR* left = esHelper::LoadAppString(kIdsHeaderKey))
    {
        const zwstr copy(left);
        dc->DrawText((const WCHAR*)copy, -1, &band, format | DT_LEFT);
    }
    if (const WCHAR* right = esHelper::LoadAppString(kIdsHeaderText))
    {
        const zwstr copy(right);
        dc->DrawText((const WCHAR*)copy, -1, &band, format | DT_RIGHT);
    }
}

epDictItemData::epDictItemData(esFontManager* fonts)
    : m_pFonts(fonts), m_pSheet(std::make_unique<esStyleSheet>(nullptr))
{
    m_pSheet->CheckMakeFont0();
}

epDictItemData::~epDictItemData() = default;

void epDictItemData::PhraseLogFont(esFontSheet& sheet, const esPhrase& phrase, LOGFONTW* lf)
{
    if (!lf) return;
    esPhrase shown;
    shown.Copy(&phrase);
    if (shown.m_byFaceKind == ES_PHRASE_FACE_BY_MODE) shown.m_byFaceKind = shown.m_wFlags ? 4 : 3;
    const esFont* font = sheet.GetStyleObj(sheet.BuildFont(&shown));
    if (font) font->GetLogFontEx(lf, 0xFFFF);
}

// A formatted phrase in the face and style of its font type, through GDI+: right-aligned and
// vertically centred at the height of the list's text; a one-character phrase without template
// flags centred in a box at the right end, 16 pixels high (at 96 dpi).
void epDictItemData::DrawPhrase(CDC* dc, const esPhrase& phrase, const CRect& part, COLORREF colour)
{
    HDC hdc = dc->m_hDC;
    LOGFONTW lf{};
    HGDIOBJ current = ::GetCurrentObject(hdc, OBJ_FONT);
    if (!current || !::GetObjectW(current, sizeof lf, &lf)) ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    const LONG listHeight = lf.lfHeight;
    PhraseLogFont(*m_pSheet, phrase, &lf);
    const bool single = phrase.m_strText.GetLength() == 1 && !phrase.m_wFlags;
    // The sheet's size is a page size: rows take the list's own (or 16 pixels for one character).
    lf.lfHeight = single ? epGetLogFontHeight(16) : listHeight;
    lf.lfWidth = 0;
    Gdiplus::RectF box((Gdiplus::REAL)part.left, (Gdiplus::REAL)part.top, (Gdiplus::REAL)part.Width(),
                       (Gdiplus::REAL)part.Height());
    if (single)
    {
        const int width = zPixel(15);
        box = Gdiplus::RectF((Gdiplus::REAL)(part.right - width - 3), (Gdiplus::REAL)part.top,
                             (Gdiplus::REAL)(width + 6), (Gdiplus::REAL)part.Height());
    }
    Gdiplus::Graphics graphics(hdc);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const Gdiplus::Font font(hdc, &lf);
    const Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    Gdiplus::StringFormat format;
    format.SetAlignment(single ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentFar);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    graphics.DrawString(phrase.m_strText.GetString(), phrase.m_strText.GetLength(), &font, box, &format, &brush);
}

void epDictItemData::DrawItem(CDC* dc, const RECT& rect, int index, BOOL selected)
{
    const BYTE* record = GetEntry(index);
    if (!dc || !record) return;
    CRect content(rect);
    content.left += zPixel(16);
    content.right -= zPixel(2);
    WCHAR key[kMaxKeyUnits + 1];
    const int length = ReadKey(record, key);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc->m_hDC, key, length, &extent);
    CRect keyPart(content);
    keyPart.right = std::min<LONG>(content.left + extent.cx + zPixel(10), content.right - zPixel(20));
    if (selected) dc->FillSolidRect(&content, ::GetSysColor(COLOR_HIGHLIGHT));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect keyText(keyPart);
    keyText.DeflateRect(zPixel(2), 0);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    dc->DrawText(key, length, &keyText, format | DT_LEFT);
    CRect part(keyPart.right + zPixel(2), content.top, content.right - zPixel(2), content.bottom);
    const BYTE kind = record[0];
    DrawKindIcon(dc, kind, rect.left, (rect.top + rect.bottom - 14) / 2);
    if (kind == 0 || part.right <= part.left) return;
    const int header = record[1];
    const int block = zWordAt(record + header) - 2;
    const BYTE* data = record + header + 2;
    if (kind == 1 && block > 0)
    {
        const esPhrase phrase(data, block, m_pFonts);
        if (phrase.m_wFlags)
        {
            // A function-name template: its marks at the right end, the text before them.
            const RECT box{part.right - 16, rect.top, part.right, rect.bottom};
            epDrawTemplateFlags(dc->m_hDC, box, phrase.m_wFlags,
                                ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            part.right -= zPixel(17);
        }
        if (part.right > part.left)
            DrawPhrase(dc, phrase, part, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    else if (kind == 2 && block >= 2)
    {
        // The identifier: low byte the template, high byte its group.
        const WORD id = zWordAt(data);
        const int x = part.right - zPixel(16) + (zPixel(16) - 16) / 2;
        epDrawTemplateGlyph(dc->m_hDC, id >> 8, id & 0xFF, x, (rect.top + rect.bottom - 17) / 2,
                            ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    else if (kind == 3 && block > 1 && data[0] >= 2 && data[0] <= block - 1)
    {
        // The description (its byte length with the terminator, then the units), the option word,
        // then the text block's own data.
        const int units = data[0] / 2 - 1;
        zwstr description;
        for (int i = 0; i < units; ++i)
            description += (WCHAR)zWordAt(data + 1 + 2 * i);
        const int skip = 3 + data[0];
        if (skip < block &&
            epDrawTextBlockRow(dc, data + skip, block - skip, part, rect.bottom - rect.top, selected) &&
            !selected)
            dc->SetTextColor(RGB(160, 160, 170));
        if (part.right > part.left) dc->DrawText((const WCHAR*)description, -1, &part, format | DT_RIGHT);
    }
}
