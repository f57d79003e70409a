// The main toolbar's drawing page: its groups and their buttons, pop-up menus and corner buttons,
// built from the command-to-button model. A command without a description yields no button and
// no error; a pop-up menu button that is not made has no items either.
#include "app/shell/epmainframe.h"

#include <initializer_list>

#include "app/shell/epapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

namespace
{
// An item of a pop-up menu: a command, or a separator (0).
constexpr UINT kSeparator = 0;

// Command ids of the drawing page's group lists.
constexpr UINT kDrawingPage = 9824;

struct Builder
{
    BOOL full;

    // Plain buttons, each with its style word.
    void Add(xToolbarPanel* panel, UINT id, DWORD style = 0) const { panel->AddButton(id, style, 0, 0); }
    // The pop-up panel is filled in order; a separator is InsertSeparator.
    static void Fill(xToolbarPanel* popup, std::initializer_list<UINT> items)
    {
        if (!popup) return;
        for (UINT id : items)
            if (id == kSeparator)
                popup->InsertSeparator();
            else
                popup->AddButton(id, 0, 0, 0);
    }
    xPopupMenuPanel* Menu(xToolbarPanel* panel, UINT id, DWORD style, std::initializer_list<UINT> items) const
    {
        xPopupMenuPanel* popup = panel->AddPopupMenuButton(id, style);
        Fill(popup, items);
        return popup;
    }
    static void Range(xToolbarPanel* panel, UINT first, UINT last)
    {
        for (UINT id = first; id <= last; ++id)
            panel->AddButton(id, 0, 0, 0);
    }
};

xToolbarPanel* Group(xDockPanel* page, UINT caption)
{
    return page->CreateToolbarPanel(xBtnInfoList::Find(caption));
}
} // namespace

xToolbarContainer* epMainFrame::BuildDrawingPage(BOOL full)
{
    const Builder b{full};
    auto* page = new xDockPanel(xBtnInfoList::Find(kDrawingPage));
    xToolbarContainer* container = DockMainToolbar(page);
    if (!container)
    {
        delete page;
        return nullptr;
    }

    // The page's settings: the page and its layout.
    xToolbarPanel* g = Group(page, 9871);
    b.Menu(g, 1129, 0x60082, {1129, 1130, 1131, kSeparator, 1137, 1134, 1135, 1136, kSeparator, 1138});
    if (full) b.Menu(g, 33314, 130, {33315, 33316, kSeparator, 33431});
    b.Menu(g, 624, 384, {626, 625});
    b.Menu(g, 627, 384, {628, 629});

    g = Group(page, 9872);
    if (full)
        b.Menu(g, 32874, 130, {32875, 571, kSeparator, 34908});
    else
        b.Menu(g, 32874, 130, {32875, 571, kSeparator});
    b.Add(g, 33402, 130);

    // The drawing tools: lines, shapes and curves in rows of small buttons, then the menus of
    // further shapes.
    g = Group(page, 9873);
    g->SetConerButton(630);
    b.Add(g, 607, 2178);
    b.Add(g, 1501, 512);
    for (UINT id : {1502u, 1515u, 1503u, 1509u, 1514u})
        b.Add(g, id);
    b.Add(g, 1511, 256);
    for (UINT id : {1513u, 1508u, 1504u, 1505u, 1512u})
        b.Add(g, id);
    b.Add(g, 1506, 256);
    for (UINT id : {1507u, 1519u, 1516u, 1517u, 1518u})
        b.Add(g, id);
    b.Add(g, 1083, 2178);
    b.Menu(g, 1657, 0x40200, {1661, 1662, 1663});
    b.Menu(g, 1660, 0x40000, {1689, 1690, 1691});
    if (xPopupMenuPanel* popup = g->AddPopupMenuButton(1658, 0x40100))
    {
        Builder::Fill(popup, {1664, 1665, 1666, kSeparator, 1667, 1668, kSeparator, 1669, 1670, kSeparator});
        Builder::Range(popup, 1671, 1675);
    }
    b.Menu(g, 1659, 0x40000, {1676, 1680, 1678, 1684, kSeparator, 1685, kSeparator, 1679, 1683, 1681, 1677, 1688});
    b.Add(g, 608, 2178);
    b.Add(g, 1651, 512);
    b.Menu(g, 1652, 128, {1474, kSeparator, 34461});
    b.Add(g, 33237, 256);
    for (UINT id : {1653u, 1622u, 33441u})
        b.Add(g, id);
    if (full) g->AddPopupMenuButton(34964, 130);

    // Arranging: order, alignment, grouping and rotation of what is drawn.
    g = Group(page, 9875);
    for (UINT id : {33372u, 32792u, 33051u})
        b.Add(g, id);
    b.Add(g, 546, 256);
    b.Add(g, 521);
    b.Add(g, 545);
    b.Add(g, 34687, 256);
    b.Add(g, 33313);
    b.Add(g, 33320);
    if (xPopupMenuPanel* popup = g->AddPopupMenuButton(33435, 130)) Builder::Range(popup, 547, 551);
    b.Menu(g, 33383, 130, {531, 532, 533, kSeparator, 534, 535});

    g = Group(page, 9876);
    b.Menu(g, 34381, 130, {33134, 33136, 33135, 33137, kSeparator, 33147, kSeparator, 33139, 33140, kSeparator, 1138});
    if (xPopupMenuPanel* popup = g->AddPopupMenuButton(33120, 0x20082))
    {
        popup->SetInfo(xBtnInfoList::Find(9877));
        Builder::Fill(popup, {33120, 33123, 33121, 33122, kSeparator});
        Builder::Range(popup, 33124, 33127);
        Builder::Fill(popup, {kSeparator, 33128, 33129, 33130, kSeparator});
        Builder::Range(popup, 34333, 34336);
    }
    if (xPopupMenuPanel* popup = g->AddPopupMenuButton(34447, 0x20082))
    {
        popup->SetInfo(xBtnInfoList::Find(9878));
        Builder::Fill(popup, {34445, 34446, 34448, 34447, 34449, 34450});
    }
    return container;
}
