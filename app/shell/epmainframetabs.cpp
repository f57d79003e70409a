// The main toolbar's tabs, built from their tables (eptoolbartabs.cpp): each entry makes a
// group, a button, a pop-up with the items that follow it, a range, a box or a picker. Entries
// of the full start are left out of an embedded start, and with a menu its items, with a group
// its entries.
#include "app/dialogs/shape/epfavoritestyles.h"
#include "app/shell/epmainframe.h"

#include "app/shell/epcommandids.h"
#include "app/shell/epframeservice.h"
#include "app/shell/epmainframebuilder.h"
#include "app/shell/eptoolbarbrushbutton.h"
#include "app/shell/eptoolbartabs.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xpopuptablepanel.h"
#include "ui/frame/xtoolbarcolorbutton.h"
#include "ui/frame/xtoolbarfontbutton.h"
#include "ui/frame/xtoolbarpanel.h"

using namespace epbars;
using eptabs::Entry;
using eptabs::Op;

namespace
{
// Where a tab's entries go while it is built.
struct Cursor
{
    epMainFrame* frame;
    const Builder& b;
    xDockPanel* page;
    BOOL guides;
    xToolbarPanel* group = nullptr;
    xToolbarPanel* menu = nullptr; // the pop-up taking the items; null when it was not made
    UINT caption = 0;              // the pop-up's caption and recent entry, set at its end
    UINT recent = 0;
};

// A pop-up menu button whose pop-up is the table-size picker sending the button's command, with
// the table command itself below the grid for its dialog.
void TablePicker(xToolbarPanel* g, UINT id, DWORD style)
{
    xBtnInfo* info = g ? xBtnInfoList::Find(id) : nullptr;
    if (!info) return;
    auto* button = new xToolbarPopupMenuButton(info, style);
    auto* picker = new xPopupTablePanel;
    picker->SetContextCommand(info);
    // Below the table's grid, the same command as a menu item: without a picked size it asks in
    // its dialog.
    if (id == epcmd::kInsertTable) picker->AddButton(id, 0, 0, 0);
    button->SetMenuPanel(picker);
    g->AddTail(button);
}

// The input-mode group is its own panel, with the frame's dimension switch on it.
xToolbarPanel* InputModes(epMainFrame* frame, xDockPanel* page, UINT caption)
{
    xBtnInfo* info = xBtnInfoList::Find(caption);
    if (!info) return nullptr;
    auto* modes = new xInputModePanel(info, 34720, 34741);
    frame->SetDimenSwitch(new epDimenSwitch(modes, 34724, 34725));
    page->Insert(modes, nullptr, TRUE);
    return modes;
}

// The underline picker: its colour, then the sixteen underline styles.
void UnderlinePicker(epMainFrame* frame, xToolbarPanel* g, UINT id, UINT colourId)
{
    xBtnInfo* info = g ? xBtnInfoList::Find(id) : nullptr;
    if (!info) return;
    auto* underline = new xToolbarPopupMenuButton(info, 0);
    underline->InitValue(frame->GetButtonValue(8, 0));
    auto* list = new xPopupListPanel(nullptr, FALSE);
    if (xBtnInfo* colourInfo = xBtnInfoList::Find(colourId))
    {
        auto* colour = new xToolbarColorButton(colourInfo, 0);
        Builder::ApplyColorOptions(colour, {.autoText = 2447, .noneText = 2448, .documentColors = true});
        colour->InitValue(frame->GetButtonValue(9, 0xFF01));
        list->AddTail(colour);
    }
    for (int i = 0; i < 16; ++i) list->AddTail(new xCustomeButton(info, i, 0, 0));
    underline->SetMenuPanel(list);
    g->AddTail(underline);
}

// The font item: the face box and the size box, each with its own command.
void FontBoxes(xToolbarPanel* g, UINT nameId, UINT sizeId)
{
    xBtnInfo* name = g ? xBtnInfoList::Find(nameId) : nullptr;
    xBtnInfo* size = xBtnInfoList::Find(sizeId);
    if (!name || !size) return;
    g->AddTail(new xToolbarFontButton(name, size));
}

// The fill picker of what is drawn, with the frame's brush value.
void BrushButton(epMainFrame* frame, xToolbarPanel* g, const Entry& e)
{
    xBtnInfo* info = g ? xBtnInfoList::Find(e.id) : nullptr;
    if (!info) return;
    auto* fill = new epToolbarBrushButton(info, e.style);
    Builder::ApplyColorOptions(fill, e.colour);
    fill->EnableFavoriteButton(&epFavoriteBrushStyles_);
    fill->AppendCommand(e.a);
    fill->InitValue(frame->GetButtonValue(4, 0xFF02));
    g->AddTail(fill);
}

// The numbering pop-up: the sub-menu of the numbering kinds and a separator lead its items.
xPopupMenuPanel* NumberingMenu(xToolbarPanel* g, const Entry& e)
{
    xPopupMenuPanel* popup = g ? g->AddPopupMenuButton(e.id, e.style) : nullptr;
    if (!popup) return nullptr;
    if (xBtnInfo* info = xBtnInfoList::Find(e.a))
    {
        auto* inner = new xToolbarPopupMenuButton(info, 128);
        auto* menu = new xPopupMenuPanel(nullptr, FALSE);
        Builder::Fill(menu, {34976, 34977});
        inner->SetMenuPanel(menu);
        popup->AddTail(inner);
        popup->InsertSeparator();
    }
    return popup;
}

// A menu's item, separator or end.
void PlaceItem(Cursor& c, const Entry& e)
{
    if (e.op == Op::Item)
        Builder::Fill(c.menu, {Span(e.id, e.a)});
    else if (e.op == Op::Separator)
        Builder::Fill(c.menu, {kSeparator});
    else if (auto* popup = dynamic_cast<xPopupMenuPanel*>(c.menu))
    {
        if (c.caption) popup->SetInfo(xBtnInfoList::Find(c.caption));
        if (c.recent) popup->SetRecentInfo(c.recent);
    }
}

// A group, a corner or a menu that takes the items after it.
void PlaceFrame(Cursor& c, const Entry& e)
{
    xToolbarPanel* g = c.group;
    c.caption = c.recent = 0;
    switch (e.op)
    {
    case Op::Group: c.group = Group(c.page, e.id); break;
    case Op::InputModes: c.group = InputModes(c.frame, c.page, e.id); break;
    case Op::Corner:
        if (g) g->SetConerButton(e.id);
        break;
    case Op::CornerMenu: c.menu = g ? g->SetConerMenuButton(e.id) : nullptr; break;
    case Op::Menu:
        c.menu = c.b.Menu(g, e.id, e.style, {});
        c.caption = e.a;
        c.recent = e.b;
        break;
    case Op::NumberingMenu: c.menu = NumberingMenu(g, e); break;
    default: break;
    }
}

// One entry; FALSE when a range stops the build.
BOOL Place(Cursor& c, const Entry& e)
{
    xToolbarPanel* g = c.group;
    const Builder& b = c.b;
    switch (e.op)
    {
    case Op::Button: b.Add(g, e.id, e.style); break;
    case Op::Buttons: b.Add(g, {Span(e.id, e.a)}); break;
    case Op::Range: return Builder::Range(g, e.id, e.a, e.b);
    case Op::Threes: // each first of three starts a column (512), the others a row (256)
        for (UINT id = e.id; id <= e.a; ++id) b.Add(g, id, (id - e.id) % 3 == 0 ? 512 : 256);
        break;
    case Op::Check: b.Check(g, e.id, e.style); break;
    case Op::Radio: b.Radio(g, e.id, e.style); break;
    case Op::Tune: b.Tune(g, e.id, e.style); break;
    case Op::Color: b.Color(g, e.id, e.style, e.colour, e.a); break;
    case Op::LinePicker: b.CustomPopup(g, e.id, e.style, int(e.a), e.b); break;
    case Op::TablePicker: TablePicker(g, e.id, e.style); break;
    case Op::CellColor:
        if (g) AddColorPickerButton(c.frame, g, e.id, TRUE);
        break;
    case Op::EmptyMenu:
        if (g) g->AddPopupMenuButton(e.id, e.style);
        break;
    case Op::UnderlinePicker: UnderlinePicker(c.frame, g, e.id, e.a); break;
    case Op::BrushButton: BrushButton(c.frame, g, e); break;
    case Op::FontBoxes: FontBoxes(g, e.id, e.a); break;
    case Op::CanvasGroup: c.frame->FillCanvasGroup(b, c.page, e.a ? TRUE : FALSE); break;
    case Op::Item:
    case Op::Separator:
    case Op::End: PlaceItem(c, e); break;
    default: PlaceFrame(c, e); break;
    }
    return TRUE;
}

BOOL StartsGroup(Op op)
{
    return op == Op::Group || op == Op::InputModes || op == Op::CanvasGroup;
}

// The index after entries[i] and what belongs to it: a menu's items up to its end, a group's
// entries up to the next group.
size_t PastOwned(std::span<const Entry> entries, size_t i)
{
    const Op op = entries[i].op;
    if (op == Op::Menu || op == Op::CornerMenu || op == Op::NumberingMenu)
    {
        while (i < entries.size() && entries[i].op != Op::End) ++i;
        return i + 1;
    }
    if (op == Op::Group)
        while (i + 1 < entries.size() && !StartsGroup(entries[i + 1].op)) ++i;
    return i + 1;
}

BOOL Build(Cursor& c, std::span<const Entry> entries)
{
    for (size_t i = 0; i < entries.size();)
    {
        const Entry& e = entries[i];
        if ((e.when == eptabs::kFullStart && !c.b.full) || (e.when == eptabs::kWithGuides && !c.guides))
        {
            i = PastOwned(entries, i);
            continue;
        }
        if (!Place(c, e)) return FALSE;
        ++i;
    }
    return TRUE;
}
} // namespace

BOOL epMainFrame::FillToolbarTab(const Builder& b, xDockPanel* page, UINT caption)
{
    Cursor c{this, b, page, FALSE};
    return Build(c, eptabs::ToolbarTab(caption));
}

void epMainFrame::FillCanvasGroup(const Builder& b, xDockPanel* page, BOOL withGuides)
{
    Cursor c{this, b, page, withGuides};
    Build(c, eptabs::CanvasGroup());
}

int AddColorPickerButton(epMainFrame* frame, xToolbarPanel* panel, UINT id, BOOL large)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!frame || !panel || !info || id != 33242) return 0;
    auto* button = new xToolbarColorButton(info, large ? 130 : 128);
    Builder::ApplyColorOptions(button, {.autoText = 2447, .noneText = 2010, .other = true});
    button->InitValue(frame->GetButtonValue(10, 0xFF02));
    panel->AddTail(button);
    return 1;
}
