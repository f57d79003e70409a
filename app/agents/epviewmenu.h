#pragma once
// The document view's context menus as lists of command ids, decided from the state of the
// agent's document: the framework takes each entry's caption from the command-to-button table
// and the view's update handlers its enabled state. 0 stands for a separator; a list never
// starts or ends with one, nor holds two in a row.
#include <windows.h>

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
    // The menu of the presentation page.
    static std::vector<UINT> ProjectEntries(epUIViewAgent* agent);
    // Some page of the agent's document holds ink strokes: the menus offer to clear them.
    static int HasInk(epUIViewAgent* agent);
    // Which menu a right click on the active canvas opens: the handle menu while the focused
    // canvas's selection shows edit handles, else the canvas menu. Empty without a canvas.
    static std::vector<UINT> CanvasMenuFor(epUIViewAgent* agent);
    // A command menu of the entries whose chosen command goes to the owner; null for no entries.
    static xPopupMenuPanel* MakePanel(CWnd* owner, const std::vector<UINT>& entries);

    // The reference-line word kept between menus (all views share it): the canvas's mode with
    // 0x800 while the mode is on; afterwards the entries stay for four more menus.
    static WORD GetRefLineWord();
    static void SetRefLineWord(WORD word);
};
