// The dialog host hook's forwarding to the registered manager.
#include "document/exam/esdialog.h"

esDialogManager* esDialog::m_pDM = nullptr;

int esDialog::Show(UINT stringId, UINT type)
{
    return m_pDM ? m_pDM->ShowString((WORD)stringId, type) : 0;
}

int esDialog::Show(const zwstr& text, UINT type)
{
    return m_pDM ? m_pDM->ShowText(text, type) : 0;
}
