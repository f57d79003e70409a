#pragma once
// The document view's context menus as lists of command ids, decided from the state of the
// agent's document: the framework takes each entry's caption from the command-to-button table
// and the view's update handlers its enabled state. 0 stands for a separator; a list never
// starts or ends with one, nor holds two in a row.
#include <windows.h>

#include <functional>
#include <vector>

class epUIViewAgent;
class xPopupMenuPanel;
class CWnd;

class epViewMenu
{
public:
    // The menu of the active canvas.
    static std::vector<UINT> CanvasEntries(epUIViewAgent* agent);
    // The menu of the edit handles of the focused canvas's selection.
    static std::vector<UINT> HandleEntries();
    // The menu of the text edit controller: the table-cell entries while cells of a table in table
    // mode are selected, else the text entries. 33242 stands for the cell colour button and 9864
    // for the cell alignment sub-menu, which the view builds itself. correctOffered: command 875
    // is enabled, as its update handler decides. Empty without a controller.
    static std::vector<UINT> TextEntries(epUIViewAgent* agent, int correctOffered);
    // The sub-menu 9864 of the cell entries.
    static std::vector<UINT> CellAlignEntries();
    // The sub-menu 486 of a canvas in text, as the ribbon's menu of the same id holds it: margins,
    // border and lock, then the figure layouts 2001 to 2004 (beside the text or in line).
    static std::vector<UINT> CanvasLayoutEntries();
    // The menu of the presentation page.
    static std::vector<UINT> ProjectEntries(epUIViewAgent* agent);
    // Some page of the agent's document holds ink strokes: the menus offer to clear them.
    static int HasInk(epUIViewAgent* agent);
    // Which menu a right click on the active canvas opens: the handle menu while the focused
    // canvas's selection shows edit handles, else the canvas menu. Empty without a canvas.
    static std::vector<UINT> CanvasMenuFor(epUIViewAgent* agent);
    // The entries the command-to-button table describes, in order: an id absent from the table,
    // or whose description has no text yet, is left out rather than shown blank, and the
    // separators stay single, never first or last.
    static std::vector<UINT> Shown(const std::vector<UINT>& entries);
    // Adds an entry that is no plain command button; 1 when it did.
    using SpecialEntry = std::function<int(xPopupMenuPanel* panel, UINT id)>;
    // A command menu of the shown entries whose chosen command goes to the owner; special, when
    // given, is offered each entry first. Null when nothing is left to show.
    static xPopupMenuPanel* MakePanel(CWnd* owner, const std::vector<UINT>& entries,
                                      const SpecialEntry& special = nullptr);

    // The reference-line word kept between menus (all views share it): the canvas's mode with
    // 0x800 while the mode is on; afterwards the entries stay for four more menus.
    static WORD GetRefLineWord();
    static void SetRefLineWord(WORD word);
};
