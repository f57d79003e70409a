#pragma once
// The dialog host hook: the library never opens a window for its messages; it hands them to the
// one esDialogManager that the host program registers with esDialog::Initialize.
#include <windows.h>
#include "base/zstring.h"

// Implemented by the host. Both operations are modal and return the Win32 message-box result.
class esDialogManager
{
public:
    esDialogManager() {}
    esDialogManager(const esDialogManager&) {}
    esDialogManager& operator=(const esDialogManager&) { return *this; }
    virtual ~esDialogManager() {}

    // Shows text as a message box of the Win32 type flags.
    virtual int ShowText(const zwstr& text, UINT type) = 0;
    // Shows user-interface string stringId the same way.
    virtual int ShowString(WORD stringId, UINT type) = 0;
};

// A transient front to the registered manager; it holds nothing.
class esDialog
{
public:
    esDialog() {}

    // Registers the manager (borrowed; never deleted), replacing any earlier one; null removes it.
    static void Initialize(esDialogManager* manager) { m_pDM = manager; }

    // 0 when no manager is registered, else the manager's answer.
    int Show(UINT stringId, UINT type);
    int Show(const zwstr& text, UINT type);
    // Nothing.
    void Show(UINT) {}
    void Show(const zwstr&) {}

    static esDialogManager* m_pDM;
};
