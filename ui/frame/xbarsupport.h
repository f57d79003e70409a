#pragma once
// What the bars keep process-wide and the controls' clean-up reaches: the keyboard manager's
// accelerator tables and the registry of command-button descriptions. (The bars' hover highlight
// is the panels': "ui/frame/xbasecontrolpanel.h".) All of it lives on the user-interface thread.
#include <afxwin.h>
#include <map>
#include "base/zstring.h"

class xKeyboardManager
{
public:
    xKeyboardManager() = delete;
    // Destroys the current and default accelerator tables (the same table counts once) and
    // forgets the loaded accelerator resource.
    static void CleanUp();

    static HACCEL m_hAccelCur;
    static HACCEL m_hAccelDefault;
    static HACCEL m_hAccelLoaded;
};

// One command button: its command, context and texts.
class xBtnInfo
{
public:
    xBtnInfo(UINT command, WORD context) : m_nID(command), m_context(context) {}
    UINT m_nID;
    WORD m_context;
    WORD m_flags = 0;
    zwstr m_tip;
    zwstr m_extra;
};

class xBtnInfoList
{
public:
    xBtnInfoList() = delete;
    // The list owns what it is given; a second description of a command replaces the first.
    static void Add(xBtnInfo* info);
    static xBtnInfo* Find(UINT command);
    // Deletes every description and empties the map.
    static void CleanUp();

    static std::map<WORD, xBtnInfo*> m_command_map;
};
