#pragma once
// A drop-down list of fixed texts, made at run time by pages that build their controls from
// property descriptors. Its entries come from one interface string, each ended by a tab; a
// selection the user makes is reported to the dialog that holds it as OnChangeNotify(notify id,
// index).
#include <afxwin.h>

class xCboStrBox : public CComboBox
{
    DECLARE_DYNAMIC(xCboStrBox)
public:
    xCboStrBox() = default;

    // A visible drop-down list at rect (its edit line; the list drops below it).
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // Fills the list from the string (empty for 0) and remembers the notify id (0: no reports).
    void Init(UINT notifyId, UINT stringId);

protected:
    afx_msg void OnSelchange();
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nNotifyID = 0;
};
