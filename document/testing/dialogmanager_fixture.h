#pragma once
// The base of a test's stand-in for the program's dialog manager: the library's message boxes
// go to the test's object while it lives, and whatever manager was in place comes back after.
#include "base/znocopy.h"
#include "document/exam/esdialog.h"

namespace estest
{
// Installs itself as the dialog manager for its lifetime and gives the previous one back after.
class ScopedDialogManager : public esDialogManager
{
public:
    ScopedDialogManager() : m_old(esDialog::m_pDM) { esDialog::Initialize(this); }
    ~ScopedDialogManager() override { esDialog::Initialize(m_old); }
    Z_NO_COPY(ScopedDialogManager);

private:
    esDialogManager* m_old;
};
} // namespace estest
