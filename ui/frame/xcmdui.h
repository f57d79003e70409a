#pragma once
// The update object of a toolbar button: an MFC command-UI object that carries a working copy
// of the button's style and state word, which the application's update handlers change through
// Enable, SetCheck and SetRadio (0x4 disabled, 0x8 checked, 0x100000 indeterminate, 0x80000000
// a radio call). Its m_nIndex is always 12345678, the marker by which a handler tells a button's
// update from a menu's before it asks cast_ptr for the object (and through it the button).
//
// Every live object is entered in one process-wide table (m_mapObj), so that cast_ptr answers
// only for objects that exist: a menu's update object, a destroyed one or null give null. The
// table is guarded by its own section; objects may be built on any thread. Update objects live
// on the stack of the update that routes them.
#include <afxwin.h>
#include "base/zsafearray.h"

class xToolbarButton;

class xCmdUI : public CCmdUI
{
public:
    // The marker in m_nIndex.
    static const UINT kMarker = 12345678;

    explicit xCmdUI(DWORD dwFlags);
    // Starts from the button's style and state word.
    explicit xCmdUI(xToolbarButton* pButton);
    ~xCmdUI() override;
    xCmdUI(const xCmdUI&) = delete;
    xCmdUI& operator=(const xCmdUI&) = delete;

    // Marks the enable as answered (so the routing does not disable the command); bOn clears
    // 0x4, otherwise it is set.
    void Enable(BOOL bOn = TRUE) override;
    // 0 clears 0x8 and 0x100000, 1 sets 0x8 and clears 0x100000, anything else sets both.
    void SetCheck(int nCheck = 1) override;
    // Sets 0x80000000 whatever the argument: the button only repaints.
    void SetRadio(BOOL bOn = TRUE) override;
    // Handlers do not change a button's text.
    void SetText(LPCWSTR) override {}

    // pCmdUI when it is a live xCmdUI; null otherwise.
    static xCmdUI* cast_ptr(CCmdUI* pCmdUI);

    DWORD m_dwFlags;
    xToolbarButton* m_pButton; // borrowed: the button being updated, or null

    // The live objects; a free slot holds null. Room for 64 at first, grown by 256 when full,
    // never shrunk.
    static zSafeArray<CCmdUI*> m_mapObj;

protected:
    // Takes the first free slot, or appends.
    void Register();
    // Frees the object's slot; nothing when it has none.
    void Unregister();
};
