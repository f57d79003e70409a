// A tab stop dragged, dropped or pulled off the ruler: the paragraph's stops changed one at a
// time, kept in position order, and entered as a new tab style.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"

namespace
{
const DWORD kTabPosMask = 0x00FFFFFF;
const DWORD kTabLeaderMask = 0x0F000000;
const DWORD kTabKindMask = 0x70000000;
// A tab style holds its count in a byte; the paragraph keeps one below the limit free.
const size_t kTabMostStops = 127;
} // namespace

int esPara::ModifyTabs(DWORD tabWord, int newPos, int tolerance)
{
    esUndo* undo = GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    std::vector<DWORD> stops;
    if (const esTabStyle* tabs = own->m_wTab ? sheet->m_tabSheet[own->m_wTab] : nullptr)
        for (int i = 0; i < tabs->GetCount(); ++i) stops.push_back(tabs->GetStop(i));
    const long long pos = (long long)(tabWord & kTabPosMask);
    const auto found = std::find_if(stops.begin(), stops.end(), [&](DWORD s) {
        return std::llabs((long long)(s & kTabPosMask) - pos) <= (long long)tolerance;
    });
    const DWORD newStopPos = (DWORD)newPos & kTabPosMask;
    if (found == stops.end())
    {
        if (newPos == -1 || stops.size() >= kTabMostStops) return 0;
        stops.push_back(newStopPos | (tabWord & kTabKindMask));
    }
    else if (newPos == -1)
        stops.erase(found);
    else
    {
        const DWORD moved = newStopPos | (*found & kTabLeaderMask) | (tabWord & kTabKindMask);
        if (moved == *found) return 0;
        *found = moved;
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](DWORD a, DWORD b) { return (a & kTabPosMask) < (b & kTabPosMask); });
    WORD tabIndex = 0;
    if (!stops.empty())
    {
        const int at = sheet->m_tabSheet.GetIndex(new esTabStyle(stops.data(), (int)stops.size()));
        if (at < 0) return 0;
        tabIndex = (WORD)at;
    }
    if (tabIndex == own->m_wTab) return 0;
    esParaStyle* style = own->Clone();
    style->m_wTab = tabIndex;
    return ApplyStyleClone(sheet, style, undo);
}
