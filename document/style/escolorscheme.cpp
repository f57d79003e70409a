// Colour schemes, the scheme in force, background painting and the scheme files.
#include "document/style/escolorscheme.h"
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/escolorset.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

namespace
{
// Slots 1 to 12 in order, already with alpha 0xFF, so they can be copied straight into m_colors;
// the rows of kStandardSchemes lack alpha and have it added in LoadStandardScheme.
const DWORD kDefaultSchemeColours[12] = {0xFF000000, 0xFFFFFFFF, 0xFFEEECFF, 0xFF1F497D, 0xFF4F81BD, 0xFFC0504D,
                                         0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF0000FF, 0xFF800080};

// The nine standard schemes after the default one, slots 1 to 12 as 0xRRGGBB, all opaque.
const DWORD kStandardSchemes[9][12] = {
    {0x000000, 0xFFFFFF, 0xFFFFE9, 0x4D5D2D, 0x808080, 0xC04800, 0xFBDF53, 0xFF9966, 0xC0C000, 0xFF0000, 0xCC3300, 0x996600},
    {0x000000, 0xFFFFFF, 0xE9E9FF, 0x383490, 0x808080, 0x000000, 0x99CCFF, 0xCCCCFF, 0x3333CC, 0xAF66FF, 0x004AFF, 0xAF66FF},
    {0x000000, 0xFFFFFF, 0xDEF6F1, 0x207ADE, 0x808080, 0x000000, 0xFFFFFF, 0x8DC6FF, 0x0066CC, 0x00A800, 0x0066CC, 0x00A800},
    {0x000000, 0xFFFFFF, 0xDEF6F1, 0x1F6699, 0x808080, 0x000000, 0xBEB5F3, 0x57C0FF, 0xC057FF, 0x0080FF, 0x0066CC, 0x00A800},
    {0x000000, 0xFFFFFF, 0xE9FFFF, 0x008080, 0x005A58, 0xFFFF99, 0x006462, 0x6D6FC7, 0x00FFFF, 0x00FF00, 0x00FFFF, 0xC0C000},
    {0x000000, 0xFFFFFF, 0xFFE9E9, 0x800000, 0x803B00, 0xDFD293, 0xC00000, 0xBE7960, 0xFFC000, 0xFF5780, 0xFF8000, 0xC09D00},
    {0x000000, 0xFFFFFF, 0xFFFFE9, 0xB6601A, 0x9D9D00, 0xFEAE88, 0xFF8000, 0xC04800, 0x803B00, 0xD4D400, 0x0000FF, 0x808000},
    {0x000000, 0xFFFFFF, 0xFFE9FF, 0xE618B3, 0xC057FF, 0xFFC0A0, 0xFFA0FF, 0xC00048, 0xFF0042, 0x8000FF, 0x66CCFF, 0xF0E500},
    {0x000000, 0xFFFFFF, 0xF5F5F5, 0x606060, 0x808080, 0xDCDCDC, 0xB0B0B0, 0x809EA8, 0xA0C0FF, 0xD6B8E3, 0xFFCC66, 0xE9DCB9},
};

// SaveToPath writes this and LoadFromPath checks it against kMaxFileVersion; a value above that
// limit would make the program refuse its own files.
const DWORD kSchemeFileVersion = 1;
// A list never holds more; a larger stored count is damage.
const DWORD kMaxStoredSchemes = 32766;
// Depth flag and twelve colours.
const LONG kStoredSchemeSize = 13 * 4;

// Joins folder and name as they stand, so the folder has to end with its own separator. An empty
// result means there is no usable path, and SaveToFile and LoadFromFile then return 0 without
// touching a file.
zwstr SchemeFilePath(const zwstr& name)
{
    zwstr folder = epGetDataPath(u"Prodata", 1);
    if (folder.IsEmpty() || name.IsEmpty()) return zwstr();
    return folder + name;
}
} // namespace

esColorScheme::esColorScheme() : m_wIndex(0xFFFF), m_bSwap(0)
{
    std::memcpy(m_colors, kDefaultSchemeColours, sizeof(m_colors));
}

esColorScheme::esColorScheme(const DWORD* colours) : m_wIndex(0xFFFF), m_bSwap(0)
{
    std::memcpy(m_colors, colours ? colours : kDefaultSchemeColours, sizeof(m_colors));
}

esColorScheme::esColorScheme(DWORD c1, DWORD c2, DWORD c3, DWORD c4, DWORD c5, DWORD c6, DWORD c7, DWORD c8,
                             DWORD c9, DWORD c10, DWORD c11, DWORD c12)
    : m_wIndex(0xFFFF), m_colors{c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12}, m_bSwap(0)
{
}

int esColorScheme::IsEqual(const esColorScheme* other) const
{
    // All 32 bits of each colour count, so two schemes that differ only in alpha are not equal.
    return other && m_bSwap == other->m_bSwap && std::memcmp(m_colors, other->m_colors, sizeof(m_colors)) == 0;
}

esColorScheme* esColorScheme::Clone() const
{
    return esCopyOutOfList(*this);
}

DWORD esColorScheme::GetColor(DWORD reference) const
{
    // A reference without alpha names no colour.
    if ((reference & 0xFF000000) == 0 && (reference & 0xFF00) == 0) return 0;
    return esColorSet::ResolveColor(reference, m_colors);
}

DWORD esColorScheme::GetSchemeColor(UINT index) const
{
    if (index == 0) return 0;
    // index is unsigned, so a negative argument becomes a huge number and ends here too.
    if (index > 12) return 0xFF000000;
    return m_colors[index - 1];
}

void esColorScheme::SetSchemeColor(UINT index, DWORD colour)
{
    if (index >= 1 && index <= 12) m_colors[index - 1] = colour;
}

// A null colours keeps the present palette, but the flag is still taken over.
void esColorScheme::SetColors(const DWORD* colours, int flag)
{
    if (colours) std::memcpy(m_colors, colours, sizeof(m_colors));
    m_bSwap = flag;
}

void esColorScheme::GetColorList(DWORD* out) const
{
    if (out) std::memcpy(out, m_colors, sizeof(m_colors));
}

void esColorScheme::CopyTo(esColorScheme* other) const
{
    if (other) other->SetColors(m_colors, m_bSwap);
}

void esColorScheme::CopyFrom(const esColorScheme* other)
{
    if (other) SetColors(other->m_colors, other->m_bSwap);
}

void esColorScheme::ExchangeDepth()
{
    // Flag and palette change together, so a second call restores both. The array itself is
    // rearranged: after the exchange, slot numbers name the swapped colours directly.
    m_bSwap = m_bSwap ? 0 : 1;
    std::swap(m_colors[0], m_colors[2]);
    std::swap(m_colors[1], m_colors[3]);
}

// m_wIndex is not swapped, because it tells a scheme's place in its list and neither object moves.
void esColorScheme::ExchangeColor(esColorScheme* other)
{
    if (!other || other == this) return;
    for (int i = 0; i < 12; i++)
        std::swap(m_colors[i], other->m_colors[i]);
    std::swap(m_bSwap, other->m_bSwap);
}

int esColorScheme::OnActive() const
{
    return esColorSet::SetColors(m_colors, 12, m_bSwap);
}

void esColorScheme::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord((DWORD)m_bSwap);
        for (DWORD c : m_colors)
            ar.WriteDWord(c);
        return;
    }
    // Read whole before anything changes, so that a short record leaves the scheme as it was.
    DWORD read[13];
    for (DWORD& v : read)
        v = ar.ReadDWord();
    m_bSwap = (int)read[0];
    std::memcpy(m_colors, read + 1, sizeof(m_colors));
}

void esColorScheme::Serialize(zArchive& ar, esStyleSheet*, WORD)
{
    Serialize(ar);
}

COLORREF esColorScheme::GetBackroundColor(int followSystem, BYTE level) const
{
    // ARGB holds red in bits 16 to 23 while a COLORREF holds it in the lowest byte, so the
    // channels are taken apart and reassembled; the alpha is dropped.
    DWORD argb = m_colors[1];
    COLORREF rgb = RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    // The other ten slots and the flag are not looked at, so a scheme that shares just these two
    // values also gets the window colour.
    if (followSystem && m_colors[0] == 0xFF000000 && m_colors[1] == 0xFFFFFFFF) rgb = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    if (level == 255) return rgb;
    // Integer scaling rounds down: level 128 turns a channel of 255 into 128 and one of 100 into
    // 50, and level 0 gives black.
    return RGB(GetRValue(rgb) * level / 255, GetGValue(rgb) * level / 255, GetBValue(rgb) * level / 255);
}

void esColorScheme::FillBackround(eg_graphics::egGraphics* g, int followSystem, BYTE level) const
{
    if (!g) return;
    const COLORREF c = GetBackroundColor(followSystem, level);
    g->Clear(Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
}

void esColorScheme::FillBackround(eg_gui::GDC* dc, const RECT* rect, int followSystem, BYTE level) const
{
    if (!dc || !rect) return;
    // The mapping mode and both origins are reset so that rect is taken in device pixels, whatever
    // mapping the caller had set; RestoreDC brings that mapping back.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->FillSolidRect(rect, GetBackroundColor(followSystem, level));
    dc->RestoreDC(saved);
}

// Callers share one object, and the next call overwrites its colours and flag. A caller that needs
// them to last takes a Clone; changes made through the pointer reach the colour set only through
// OnActive.
esColorScheme* esColorScheme::GetActiveColorScheme()
{
    // Built once (the first call's construction is guarded by the language), then refreshed.
    static esColorScheme active;
    active.m_bSwap = esColorSet::GetColors(active.m_colors);
    return &active;
}

// ---------------------------------------------------------------- the scheme list

int esColorSheet::InsertAt(int position, esColorScheme* scheme)
{
    if (!scheme) return 0;
    // Position 0 is a success, so the result is tested for being negative, not for being zero.
    return InsertItem(position, scheme) < 0 ? 0 : 1;
}

int esColorSheet::DeleteAt(int position)
{
    return DeleteItem(position);
}

void esColorSheet::LoadStandardScheme()
{
    // The list is not emptied first, so schemes already in it stay in front of the standard ones.
    Add(new esColorScheme());
    for (const auto& row : kStandardSchemes)
    {
        // Each row value gets its alpha here, 0x4D5D2D becoming 0xFF4D5D2D; without it the slots
        // would hold fully transparent colours.
        DWORD colours[12];
        for (int i = 0; i < 12; i++)
            colours[i] = 0xFF000000 | row[i];
        Add(new esColorScheme(colours));
    }
}

int esColorSheet::SaveToFile(const zwstr& name) const
{
    const zwstr path = SchemeFilePath(name);
    return path.IsEmpty() ? 0 : SaveToPath(path);
}

int esColorSheet::LoadFromFile(const zwstr& name)
{
    const zwstr path = SchemeFilePath(name);
    return path.IsEmpty() ? 0 : LoadFromPath(path);
}

int esColorSheet::SaveToPath(const WCHAR* path) const
{
    if (!path || !*path) return 0;
    // The file is built in memory first, so a failure while serializing returns 0 before the
    // target path is touched. Ten schemes make 8 + 10 * 52 = 528 bytes.
    zMemory block;
    try
    {
        zArchive ar(&block, 0);
        ar.WriteDWord(kSchemeFileVersion);
        ar.WriteDWord((DWORD)GetCount());
        for (int i = 0; i < GetCount(); i++)
            (*this)[i]->Serialize(ar);
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

int esColorSheet::LoadFromPath(const WCHAR* path)
{
    if (!path || !*path) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    // Schemes are gathered here and the list is replaced only after the last one is read, so every
    // early return leaves the old list intact and frees what was read so far.
    std::vector<std::unique_ptr<esColorScheme>> read;
    try
    {
        zArchive ar(&file, 1);
        if (ar.ReadDWord() > kMaxFileVersion) return 0;
        const DWORD count = ar.ReadDWord();
        // A count outside 1 to 32766 reads no scheme; one the file cannot hold is damage.
        if (count >= 1 && count <= kMaxStoredSchemes)
        {
            // Tested before any scheme is allocated. A file of 528 bytes has 520 left after the
            // two leading words, room for 10 schemes, so a count of 11 is refused; surplus bytes
            // at the end are accepted.
            if ((LONG)count > (file.GetLength() - ar.GetPosition()) / kStoredSchemeSize) return 0;
            for (DWORD i = 0; i < count; i++)
            {
                read.emplace_back(new esColorScheme());
                read.back()->Serialize(ar);
            }
        }
    }
    catch (...)
    {
        return 0;
    }
    // Also reached when no scheme was read: a count of 0 or above 32766 empties the list and still
    // returns 1.
    Clear();
    for (auto& scheme : read)
        Add(scheme.release());
    return 1;
}
