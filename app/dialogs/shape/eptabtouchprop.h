#pragma once
// The object property dialog's "Touch" page (template 1991, group 0x0800): what a user may do
// with the object by touch or mouse while presenting, and what a double click does. An object
// that may be copied or deleted must also be movable (the copy or the deletion starts with a
// drag), so switching either on switches Movable on and locks it; "Invisible before touch"
// needs a movable object.
#include <afxwin.h>

#include "app/dialogs/shape/eptabgroupprop.h"

constexpr UINT IDD_EPTABTOUCHPROP = 1991;
constexpr int IDC_TOUCH_COPYABLE = 5744;
constexpr int IDC_TOUCH_DELETABLE = 5745;
constexpr int IDC_TOUCH_TOPMOST = 5746;
constexpr int IDC_TOUCH_MOVABLE = 5747;
constexpr int IDC_TOUCH_ROTATABLE = 5748;
constexpr int IDC_TOUCH_SCALABLE = 5749;
constexpr int IDC_TOUCH_INVISIBLE = 5046;
constexpr int IDC_TOUCH_OUTGROUP = 5047;
constexpr int IDC_TOUCH_ACTION = 5013;
// The double-click actions, entries ended by tabs.
constexpr UINT IDS_TOUCH_ACTIONS = 3805;

class epTabTouchProp : public epPropBoxPage<8>
{
public:
    static const WORD kItems[kCount];
    static const UINT kControls[kCount];

    explicit epTabTouchProp(CWnd* parent);

    BOOL OnInitDialog() override;
    // Called by the dialog after the page was added. The group is borrowed.
    void LoadGroup(esPropGroup* group);
    int GetAction() const { return m_nAction; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnSelchangeAction();

private:
    // Copyable or Deletable switched on switches Movable on.
    BOOL OnCheckClicked(int index) override;
    void UpdateEnable();

    int m_nAction = -1;
};
