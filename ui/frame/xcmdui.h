#pragma once
// The update object of a toolbar button: an MFC command-UI object that carries a working copy
// of the button's style and state word, which the application's update handlers change through
// Enable, SetCheck and SetRadio (0x4 disabled, 0x8 checked, 0x100000 indeterminate, 0x80000000
// a radio call). Its m_nIndex is always 12345678, the marker by which a handler tells a button's
// update from a menu's before it asks cast_ptr for the object (and through it the button).
//
// Every live object is entered in the table of live objects, so that cast_ptr answers only for
// objects that exist: a menu's update object, a destroyed one or null give null. Objects may be
// built, cast and destroyed on any thread. Update objects live on the stack of the update that
// routes them, one per toolbar button and pass, so entering and leaving the table takes no lock:
// the table is one part a thread, written only by its thread (a slot taken) or by whoever
// destroys an object (its slot freed), read by any cast.
#include <afxwin.h>
#include <atomic>
#include "base/znocopy.h"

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
    Z_NO_COPY(xCmdUI);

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

    // The number of the object's slot in the part of the table of the thread that built it; -1
    // when it has none.
    int GetSlot() const;
    // The live objects over all threads.
    static unsigned GetLiveCount();
    // The room of the calling thread's part: 64 slots at first, grown by 256 when full, never
    // shrunk (0 before the thread builds its first object).
    static unsigned GetThreadCapacity();

protected:
    // Takes the first free slot of the calling thread's part, or appends. Both are the
    // library's own (hidden), so that every update object's construction and destruction calls
    // them directly, or inline.
    __attribute__((visibility("hidden"))) void Register();
    // Frees the object's slot (from any thread); nothing when it has none.
    __attribute__((visibility("hidden"))) void Unregister();

private:
    std::atomic<CCmdUI*>* m_pSlot = nullptr;
    int m_nSlot = -1;
};
