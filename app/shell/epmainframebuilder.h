#pragma once
// The main frame's bar builder: fills toolbar panels from lists of command ids. A command
// without a description yields no button and no error; a pop-up menu button that is not made
// has no items either. Only the bars' build (epmainframebars.cpp, epmainframetabs.cpp) and the
// tabs' tables (eptoolbartabs.h) use it.
#include <initializer_list>

#include <windows.h>

class epMainFrame;
class xDockPanel;
class xPopupMenuPanel;
class xToolbarColorButton;
class xToolbarPanel;

namespace epbars
{
// An item of a pop-up menu: a command, a run of consecutive commands, or a separator (0).
struct Item
{
    Item(UINT id) : first(id), last(id) {}
    UINT first;
    UINT last;
};
inline Item Span(UINT first, UINT last)
{
    Item item(first);
    item.last = last;
    return item;
}
constexpr UINT kSeparator = 0;

// The zoom slider's upper bound at the screen's dpi: the largest view scale a 96-dpi screen has,
// times 96 / dpi (integer division), lowered to a multiple of 5. The view's own largest scale
// grows with the dpi (dpi x 2500 / 96), so it is brought back to 96 dpi first.
inline int ZoomSliderMax(int maxViewScale, int dpi)
{
    if (dpi <= 0) dpi = 96;
    const int at96 = maxViewScale * 96 / dpi;
    return at96 * 96 / dpi / 5 * 5;
}

// The picker entries of a colour button, by the string ids of their texts (0: not offered). The
// favourite colours and brushes are not offered: the program's favourite lists do not serve a
// picker yet.
struct ColorOptions
{
    UINT autoText = 0;
    UINT noneText = 0;
    bool other = false;
    UINT effectText = 0;
    bool transparent = false;
    bool documentColors = false;
};

struct Builder
{
    epMainFrame* frame;
    BOOL full;

    // A plain button with its style word.
    void Add(xToolbarPanel* panel, UINT id, DWORD style = 0) const;
    // Plain buttons, each with style 0.
    void Add(xToolbarPanel* panel, std::initializer_list<Item> ids) const;
    // The pop-up is filled in order; a separator is InsertSeparator.
    static void Fill(xToolbarPanel* popup, std::initializer_list<Item> items);
    xPopupMenuPanel* Menu(xToolbarPanel* panel, UINT id, DWORD style, std::initializer_list<Item> items) const;
    // The corner button with its menu's items.
    void CornerMenu(xToolbarPanel* panel, UINT id, std::initializer_list<Item> items) const;
    // FALSE when one id of the range has no description (the buttons before it stay).
    static BOOL Range(xToolbarPanel* panel, UINT first, UINT count, UINT perRow);
    void Check(xToolbarPanel* panel, UINT id, DWORD style) const;
    void Radio(xToolbarPanel* panel, UINT id, DWORD style) const;
    void Tune(xToolbarPanel* panel, UINT id, DWORD style) const;
    // A colour picker showing the frame's value valueId; null without a description.
    xToolbarColorButton* Color(xToolbarPanel* panel, UINT id, DWORD style, const ColorOptions& options,
                               UINT valueId) const;
    static void ApplyColorOptions(xToolbarColorButton* button, const ColorOptions& options);
    // A line-preview picker of count entries showing the frame's value valueId.
    void CustomPopup(xToolbarPanel* panel, UINT id, DWORD style, int count, UINT valueId) const;
};

// A group of a tab, as CreateToolbarPanel makes it from the caption's description.
xToolbarPanel* Group(xDockPanel* page, UINT caption);
} // namespace epbars
