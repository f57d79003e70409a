#pragma once
// The character-width map of a relayout (esAbcMap): the advance of each (format, code) pair
// measured so far, so that repeated relayouts of one paragraph measure each character once.
//
// A map belongs to one layout context (a thread's typing relayout, a print run): never shared
// between threads. It remembers the paragraph it serves and is emptied when bound to another,
// since a paragraph's formats may have changed meanwhile only through edits that relayout it.
#include <windows.h>
#include <unordered_map>
#include "base/znocopy.h"

class esFont;
class esFontSheet;
namespace eg_gui
{
class GDC;
}

class esAbcMap
{
public:
    esAbcMap() = default;
    Z_NO_COPY(esAbcMap);

    // Empties the map unless it already serves owner (compared, never used).
    void Bind(const void* owner)
    {
        if (owner == m_pOwner) return;
        m_map.clear();
        m_pOwner = owner;
    }
    void Clear() { m_map.clear(); }
    int GetCount() const { return (int)m_map.size(); }
    // The advance of c in format font, measured through the sheet on first use.
    int GetAdvance(esFontSheet* sheet, eg_gui::GDC* dc, WORD font, WCHAR c);
    // The A, B and C widths of c in format font, measured through the sheet on first use.
    ABC GetWidths(esFontSheet* sheet, eg_gui::GDC* dc, WORD font, WCHAR c);
    // The widths of c in font, keyed by (c << 16) | the font's index: 1 and abc when stored.
    int Lookup(const esFont* font, WCHAR c, ABC& abc) const;
    // Stores the widths; a key already present keeps its first record.
    void Store(const esFont* font, WCHAR c, const ABC& abc);

    // The calling thread's map for typing relayouts, made on first use.
    static esAbcMap* GetThreadMap();

private:
    static DWORD Key(WORD font, WCHAR c) { return ((DWORD)c << 16) | font; }

    std::unordered_map<DWORD, ABC> m_map;
    // Compared only.
    const void* m_pOwner = nullptr;
};
