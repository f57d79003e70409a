// The favourite colours and brushes: adding entries, and the two files that keep them.
#include "app/dialogs/shape/epfavoritestyles.h"

#include <winsave.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/shell/services/epbrushbuttonvalue.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/core/ephost.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xcolorpanel.h"

epFavoritePenStyles epFavoritePenStyles_;
epFavoriteBrushStyles epFavoriteBrushStyles_;

namespace
{
constexpr DWORD kFavouritesTag = 0x02000432;
// What a full colour list keeps before taking a new colour.
constexpr int kColoursKeptWhenFull = 18;

// Reads the tag and the count; -1 for another tag or a count outside 0..limit.
int FavouritesCount(zArchive& ar, int limit)
{
    if (ar.ReadDWord() != kFavouritesTag) return -1;
    const int count = ar.ReadInt32();
    return count >= 0 && count <= limit ? count : -1;
}

// Reads a whole valid file of the folder: `read` takes the entries (count of them, up to the
// limit) and may throw on a short file; another tag, a larger count or a missing file read
// nothing.
void LoadFavouritesFile(const zwstr& folder, const WCHAR* name, int limit,
                        const std::function<void(zArchive&, int)>& read)
{
    if (folder.IsEmpty()) return;
    const zwstr path = folder + name;
    if (!epFileExist(path.GetString(), 0)) return;
    try
    {
        zFile file(path.GetString(), zFile::modeRead, 1);
        if (!file.IsOpen()) return;
        zArchive ar(&file, 1);
        const int count = FavouritesCount(ar, limit);
        if (count >= 0) read(ar, count);
    }
    catch (...)
    {
        // A short or damaged file leaves the list as it was.
    }
}

// The tag, the count and each entry; the whole file's bytes replace the old file in one step.
// No folder writes nothing; a folder without write permission or a full disk leaves the old file.
void SaveFavouritesFile(const zwstr& folder, const WCHAR* name, int count,
                        const std::function<void(zArchive&, int)>& writeEntry)
{
    if (folder.IsEmpty()) return;
    try
    {
        zMemory block;
        zArchive ar(&block, 0);
        ar << (unsigned int)kFavouritesTag << count;
        for (int i = 0; i < count; ++i)
            writeEntry(ar, i);
        ar.Close();
        PlatformAtomicSaveFile((folder + name).GetString(), block.GetData(), (size_t)block.GetLength());
    }
    catch (...)
    {
        // An entry that cannot be written keeps the old file.
    }
}
} // namespace

void epFavoritePenStyles::AddColor(DWORD colour)
{
    if (colour == 0) return;
    DWORD* end = m_colors + m_nCount;
    DWORD* found = std::find(m_colors, end, colour);
    if (found != end)
    {
        std::rotate(found, found + 1, end);
        return;
    }
    if (m_nCount > kColoursKeptWhenFull)
    {
        // The oldest go: the entries from the second on move down.
        std::copy(m_colors + (m_nCount - kColoursKeptWhenFull), end, m_colors);
        m_nCount = kColoursKeptWhenFull;
    }
    m_colors[m_nCount++] = colour;
}

void epFavoritePenStyles::Load(const zwstr& folder)
{
    LoadFavouritesFile(folder, FileName(), kFileLimit, [this](zArchive& ar, int count) {
        DWORD colours[kFileLimit] = {};
        for (int i = 0; i < count; ++i)
            colours[i] = ar.ReadDWord();
        std::copy(colours, colours + kFileLimit, m_colors);
        m_nCount = count;
    });
}

void epFavoritePenStyles::Save(const zwstr& folder) const
{
    SaveFavouritesFile(folder, FileName(), m_nCount,
                       [this](zArchive& ar, int i) { ar << (unsigned int)m_colors[i]; });
}

epFavoriteBrushStyles::~epFavoriteBrushStyles()
{
    for (esBrushInfo* brush : m_brushes)
        delete brush;
}

void epFavoriteBrushStyles::AddBrush(const esBrushInfo& brush)
{
    if (brush.m_byType == 0) return;
    if (m_nCount > 0 && m_brushes[m_nCount - 1]->IsEqual(&brush)) return;
    int slot = -1;
    for (int i = 0; i < m_nCount; ++i)
        if (m_brushes[i]->IsEqual(&brush)) slot = i;
    if (slot < 0 && m_nCount >= kAddLimit) slot = 0; // the oldest goes
    if (slot >= 0)
    {
        // The entry's object moves to the end and takes the copy.
        std::rotate(m_brushes + slot, m_brushes + slot + 1, m_brushes + m_nCount);
        brush.CopyTo(m_brushes[m_nCount - 1]);
        return;
    }
    if (!m_brushes[m_nCount]) m_brushes[m_nCount] = new esBrushInfo();
    brush.CopyTo(m_brushes[m_nCount]);
    ++m_nCount;
}

void epFavoriteBrushStyles::Load(const zwstr& folder)
{
    LoadFavouritesFile(folder, FileName(), kFileLimit, [this](zArchive& ar, int count) {
        std::unique_ptr<esBrushInfo> read[kFileLimit];
        for (int i = 0; i < count; ++i)
        {
            read[i] = std::make_unique<esBrushInfo>();
            // A record of another version reads as an empty brush; the next one follows.
            read[i]->Serialize(ar);
        }
        for (int i = 0; i < kFileLimit; ++i)
        {
            delete m_brushes[i];
            m_brushes[i] = read[i].release();
        }
        m_nCount = count;
    });
}

void epFavoriteBrushStyles::Save(const zwstr& folder) const
{
    SaveFavouritesFile(folder, FileName(), m_nCount,
                       [this](zArchive& ar, int i) { m_brushes[i]->Serialize(ar); });
}

// ---------------------------------------------------------------- the panels

void epFavoriteStyle::DrawAddBox(CDC* dc, RECT* rect)
{
    if (!dc || !rect) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const COLORREF face = vm ? vm->GetColor(13) : ::GetSysColor(COLOR_BTNFACE);
    const COLORREF edge = vm ? vm->GetColor(8) : ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF fill = vm ? vm->GetColor(19) : ::GetSysColor(COLOR_WINDOW);
    const HDC hdc = dc->GetSafeHdc();
    HBRUSH back = ::CreateSolidBrush(face);
    ::FillRect(hdc, rect, back);
    ::DeleteObject(back);
    const int cx = (rect->left + rect->right) / 2, cy = (rect->top + rect->bottom) / 2;
    const int b = (rect->right - rect->left) / 4, a = zPixel(1);
    const POINT plus[12] = {{cx - a, cy - b}, {cx - a, cy - a}, {cx - b, cy - a}, {cx - b, cy + a},
                            {cx - a, cy + a}, {cx - a, cy + b}, {cx + a, cy + b}, {cx + a, cy + a},
                            {cx + b, cy + a}, {cx + b, cy - a}, {cx + a, cy - a}, {cx + a, cy - b}};
    HPEN pen = ::CreatePen(PS_SOLID, 1, edge);
    HBRUSH inside = ::CreateSolidBrush(fill);
    const HGDIOBJ oldPen = ::SelectObject(hdc, pen), oldBrush = ::SelectObject(hdc, inside);
    ::Polygon(hdc, plus, 12);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    ::DeleteObject(inside);
}

BOOL epFavoriteStyle::FillBoxes(xFavoriteBoxPnael* panel, int boxSize, int columns)
{
    if (!panel) return FALSE;
    panel->SetReplaceInfo(boxSize, columns);
    for (int i = 0; i <= m_nCount; ++i) panel->AddBox(i);
    return TRUE;
}

DWORD epFavoritePenStyles::OpaqueColour(DWORD colour)
{
    if (colour & 0xFF000000) return colour | 0xFF000000;
    if (colour & 0x0000FF00) return colour | 0x0000FF00;
    return 0;
}

void epFavoritePenStyles::DrawFavorite(CDC* dc, RECT* rect, int index)
{
    if (!dc || !rect) return;
    if (index >= m_nCount)
    {
        DrawAddBox(dc, rect);
        return;
    }
    HBRUSH brush = ::CreateSolidBrush((COLORREF)esColorSet::GetGdiColor(m_colors[index]));
    ::FillRect(dc->GetSafeHdc(), rect, brush);
    ::DeleteObject(brush);
}

BOOL epFavoritePenStyles::ApplyFavorite(zObject* value, int index)
{
    auto* button = dynamic_cast<xButtonValue*>(value);
    if (!button || index < 0) return FALSE;
    if (index < m_nCount)
    {
        button->SetValue(IsTransparent() ? m_colors[index] : OpaqueColour(m_colors[index]));
        return TRUE;
    }
    AddColor(button->GetValue());
    return FALSE;
}

BOOL epFavoritePenStyles::FillFavoriteBox(xFavoriteBoxPnael* panel)
{
    return FillBoxes(panel, zPixel(13), 10);
}

void epFavoriteBrushStyles::DrawFavorite(CDC* dc, RECT* rect, int index)
{
    if (!dc || !rect) return;
    if (index >= m_nCount)
    {
        DrawAddBox(dc, rect);
        return;
    }
    const esBrushInfo* brush = m_brushes[index];
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    if (!brush || width <= 0 || height <= 0) return;
    esBrushInfo normal(*brush);
    normal.NormalMasks(0);
    // On a transparency checkerboard, as the fill button shows its brush.
    xMemDC mem(dc, rect);
    RECT area{0, 0, width, height};
    wqFillTrsBackround(&mem, &area, zPixel(8), zPixel(8), 0, 0);
    eg_gui::GDC gdc(mem.GetSafeHdc());
    normal.FillRect(&gdc, &area, normal.m_byAlpha, esColorScheme::GetActiveColorScheme());
    mem.EndPaint(SRCCOPY);
}

BOOL epFavoriteBrushStyles::ApplyFavorite(zObject* value, int index)
{
    if (!value || index < 0 || !value->isKindOf(epBrushButtonValue::ID())) return FALSE;
    auto* button = static_cast<epBrushButtonValue*>(value);
    if (index < m_nCount)
    {
        if (!m_brushes[index]) return FALSE;
        button->SetBrush(*m_brushes[index]);
        return TRUE;
    }
    AddBrush(button->GetBrushInfo());
    return FALSE;
}

BOOL epFavoriteBrushStyles::FillFavoriteBox(xFavoriteBoxPnael* panel)
{
    return FillBoxes(panel, zPixel(30), 5);
}
