#pragma once
// What the bars keep process-wide and the controls' clean-up reaches: the keyboard manager's
// accelerator tables and the registry of command-button descriptions ("ui/frame/xbtninfo.h").
// The bars' hover highlight is the panels' ("ui/frame/xbasecontrolpanel.h"). All of it lives on
// the user-interface thread.
#include <afxwin.h>
#include "ui/frame/xbtninfo.h"

// The keyboard manager: copies of the main window's accelerator table and of the table last
// looked up for a document or frame, and the shortcut text of a command in them.
class xKeyboardManager
{
public:
    xKeyboardManager() = delete;
    // Deletes both entry copies; releases the main table only when the manager loaded it from
    // a resource itself (a table handed over by the frame stays the frame's). The handles and
    // counts keep their values, so a later load is refused.
    static void CleanUp();
    // Loads accelerator resource nID as the main table: FALSE when a main table is set, or the
    // resource is missing or cannot be loaded.
    static BOOL LoadMainAccelTable(UINT nID);
    // The main window's accelerator table, handed over once at the end of loading: TRUE at once
    // when one is set already (the argument is ignored), FALSE for null, else it becomes the
    // main table (borrowed: the frame owns it).
    static BOOL LoadMainAccelTable(HACCEL accel);
    static HACCEL GetMainAccelerator() { return m_hAccel; }
    // The shortcut text of the command for the frame: the active document's own table first,
    // then the main table; without a document, the frame's default table. FALSE and an empty
    // text when no table or no entry has it.
    static BOOL FindAccelerator(UINT cmd, zwstr& text, CFrameWnd* frame);

    static HACCEL m_hAccel;
    static ACCEL* m_lpAccel;
    static int m_nAccelSize;
    static HACCEL m_hAccelDefault;
    static ACCEL* m_lpAccelDefault;
    static int m_nAccelDefaultSize;

protected:
    // Copies the source table's entries, unless the handle already is the source.
    static void SetAccelTable(ACCEL*& entries, HACCEL& handle, int& count, HACCEL source);
    // The first entry of the command, formatted.
    static BOOL FindAccelerator(UINT cmd, zwstr& text, ACCEL* entries, int count);

private:
    static HACCEL m_hAccelLoaded; // the main table when loaded from a resource here
};

// Formats one accelerator entry as its shortcut text ("Ctrl+Shift+S").
class xKeyHelper
{
public:
    xKeyHelper() = default;
    explicit xKeyHelper(ACCEL* accel) : m_lpAccel(accel) {}
    void SetAccelerator(ACCEL* accel) { m_lpAccel = accel; }
    void Format(zwstr& text) const;

protected:
    // Appends the key's name, and "+" unless it is the last.
    void AddVirtKeyStr(zwstr& text, UINT vk, BOOL last) const;

private:
    ACCEL* m_lpAccel = nullptr;
};
