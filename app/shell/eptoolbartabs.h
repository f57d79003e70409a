#pragma once
// The contents of the main toolbar's tabs as data: for each tab caption, its groups in order
// with their buttons, pop-up menus, corner menus, ranges, boxes and pickers, one entry each.
// epMainFrame::FillToolbarTab is the one builder that reads them (epmainframetabs.cpp).
#include <span>

#include <windows.h>

#include "app/shell/epmainframebuilder.h"

namespace eptabs
{
// The tab captions.
constexpr UINT kTabHome = 9820, kTabInsert = 9821, kTabPage = 9822, kTabTable = 9823, kTabDrawing = 9824,
               kTabGraphics = 9825, kTabView = 9826, kTabFormula = 9827, kTabSymbol = 9828,
               kTabSlideshow = 9829;

// What an entry makes. A menu's or a corner menu's items follow it up to its End.
enum class Op : BYTE
{
    Group,           // a new group of the tab on caption `id`
    Corner,          // the group's corner button `id`
    CornerMenu,      // the group's corner menu `id`; its items follow
    Button,          // button `id` with `style`
    Buttons,         // buttons `id` to `a`, each with style 0
    Menu,            // pop-up menu button `id` with `style`, its pop-up captioned `a` and
                     // remembering `b` as its recent entry when they are not 0; its items follow
    Item,            // menu items `id` to `a`
    Separator,       // a menu's separator
    End,             // the end of a menu's items
    Range,           // `a` buttons from `id` on in rows of `b`; a missing command stops the build
    Threes,          // buttons `id` to `a` in rows of three, each row starting a column
    Check,           // check box `id` with `style`
    Radio,           // radio box `id` with `style`
    Tune,            // tune button `id` with `style`
    Color,           // colour button `id` with `style` and `colour`, showing the frame's value `a`
    LinePicker,      // line-preview picker `id` with `style`: `a` entries, showing value `b`
    TablePicker,     // pop-up `id` with `style` whose pop-up picks a table's size
    CellColor,       // the cells' colour picker `id`, large
    EmptyMenu,       // pop-up menu button `id` with `style` and no items
    InputModes,      // the input-mode group `id` with its dimension switch; the next entries go to it
    UnderlinePicker, // the underline picker `id`: its colour button `a`, then the underline styles
    BrushButton,     // the fill picker `id` with `colour`, the command `a` appended to it
    NumberingMenu,   // pop-up `id` with `style`: the sub-menu `a`, then the items that follow
    CanvasGroup,     // the canvas group, with the guides entry where `a` is not 0
    FontBoxes,       // the face box sending `id` beside the size box sending `a`
};

// When an entry is made.
enum When : BYTE
{
    kAlways = 0,
    kFullStart = 1,  // only in a full start
    kWithGuides = 2, // only in the canvas group that offers the guides
};

struct Entry
{
    Op op;
    UINT id = 0;
    DWORD style = 0;
    UINT a = 0;
    UINT b = 0;
    BYTE when = kAlways;
    epbars::ColorOptions colour = {};
};

// The entries of the tab on caption, empty for a caption that is no tab.
std::span<const Entry> ToolbarTab(UINT caption);
// The canvas group's entries (the drawing and the slideshow tabs).
std::span<const Entry> CanvasGroup();
} // namespace eptabs
