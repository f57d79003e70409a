// The keyword list's dictionary rows: records read field by field (they are unaligned in the
// mapped file), the typed text's row by bisection in key order, and one row's picture.
#include "app/find/dict/epdictitemdata.h"

#include <algorithm>
#include <cstring>

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "document/exam/esphrase.h"

namespace
{
WCHAR FoldKeyUnit(WCHAR c)
{
    return c >= u'A' && c <= u'Z' ? (WCHAR)(c + 32) : c;
}

int KeyLength(const WCHAR* s)
{
    int n = 0;
    while (s[n]) ++n;
    return n;
}

// Whether key begins with the n units of text, ignoring A-Z case or exactly.
bool BeginsWith(const WCHAR* key, int keyLength, const WCHAR* text, int n, bool exact)
{
    if (keyLength < n) return false;
    for (int i = 0; i < n; ++i)
        if (exact ? key[i] != text[i] : FoldKeyUnit(key[i]) != FoldKeyUnit(text[i])) return false;
    return true;
}

WORD RecordWordAt(const BYTE* p)
{
    WORD w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Message numbers of the header's two column titles.
const WORD kIdsHeaderKey = 3023;
const WORD kIdsHeaderText = 3024;
} // namespace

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

const BYTE* epDictItemData::GetEntry(int index) const
{
    if (!m_pBase || index < 0 || index >= m_nCount) return nullptr;
    DWORD offset = 0;
    std::memcpy(&offset, m_pOffsets + (size_t)index * 4, sizeof offset);
    return m_pBase + offset;
}

int epDictItemData::ReadKey(const BYTE* record, WCHAR* out)
{
    int n = 0;
    for (; n < kMaxKeyUnits; ++n)
    {
        WCHAR c = 0;
        std::memcpy(&c, record + 3 + 2 * n, sizeof c);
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

int epDictItemData::FindMatch(const WCHAR* text, int minLength) const
{
    if (!m_pBase || !text) return -1;
    const int n = KeyLength(text);
    if (minLength > 0 && n < minLength) return -1;
    WCHAR key[kMaxKeyUnits + 1];
    int lo = 0, hi = m_nCount - 1, candidate = -1, probe = -1;
    while (lo <= hi)
    {
        const int mid = lo + (hi - lo) / 2;
        const int length = ReadKey(GetEntry(mid), key);
        const int c = esDict::CompareKeyString(text, key);
        if (c == 0) return mid;
        if (BeginsWith(key, length, text, n, false)) candidate = mid;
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
        const int length = ReadKey(GetEntry(i), key);
        if (!BeginsWith(key, length, text, n, false)) break;
        if (BeginsWith(key, length, text, n, true)) best = i;
    }
    if (best >= 0) return best;
    for (int i = probe + 1; i < m_nCount; ++i)
    {
        const int length = ReadKey(GetEntry(i), key);
        if (!BeginsWith(key, length, text, n, false)) break;
        if (BeginsWith(key, length, text, n, true)) return i;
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
    if (kind == 0 || part.right <= part.left) return;
    const int header = record[1];
    const int block = RecordWordAt(record + header) - 2;
    const BYTE* data = record + header + 2;
    if (kind == 1 && block > 0)
    {
        const esPhrase phrase(data, block, m_pFonts);
        dc->DrawText((const WCHAR*)phrase.m_strText, -1, &part, format | DT_RIGHT);
    }
    else if (kind == 3 && block > 1 && data[0] >= 2 && data[0] <= block - 1)
    {
        // The description: its byte length with the terminator, then the units.
        const int units = data[0] / 2 - 1;
        zwstr description;
        for (int i = 0; i < units; ++i) description += (WCHAR)RecordWordAt(data + 1 + 2 * i);
        dc->DrawText((const WCHAR*)description, -1, &part, format | DT_RIGHT);
    }
}
