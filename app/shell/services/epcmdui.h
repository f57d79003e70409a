#pragma once
// A command-update object that only records what an update handler decides, so that program
// code can ask whether a command would now be enabled and checked without a menu or a toolbar
// (the context menu decides which commands to show, the mini toolbars refresh their buttons).
//
// Construct it with the command id and the states to assume (0, 0 everywhere here: a command
// without an update rule then counts as disabled), let the target's update routing fill it
// (OnCmdMsg with CN_UPDATE_COMMAND_UI, or one handler directly), then read GetEnabled and
// m_nCheckState. SetRadio and SetText are the framework's: with no element attached, SetRadio
// ends in SetCheck and SetText does nothing.
#include <afxcmdui.h>

class epCmdUI : public CCmdUI
{
public:
    epCmdUI(UINT id, int enabled, int check);

    // Records the state and marks it as set, so that the framework does not disable the
    // command for want of a handler.
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    int GetEnabled() const { return m_nEnabledState; }

    // Read directly by the callers: 0 unchecked, 1 checked, 2 indeterminate.
    int m_nCheckState;
    int m_nEnabledState;
};

// Applies a packed update word as the agents' update rules compute it: bit 0 enabled, bits 1-2
// the check state (0 unchecked, 1 checked, 2 indeterminate).
void SetCmdUIFromWord(CCmdUI* cmdUI, UINT word);
