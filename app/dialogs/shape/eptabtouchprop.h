#pragma once
// The object property dialog's "Touch" page (template 1991, group 0x0800): what a user may do
// with the object by touch or mouse while presenting, and what a double click does. An object
// that may be copied or deleted must also be movable (the copy or the deletion starts with a
// drag), so switching either on switches Movable on and locks it; "Invisible before touch"
// needs a movable object.
#include <afxwin.h>

#include "ui/controls/xdialog.h"

class esPropGroup;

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

class epTabTouchProp : public xDialog
{
public:
    static constexpr int kCount = 8;
    static const WORD kItems[kCount];
    static const UINT kControls[kCount];

    explicit epTabTouchProp(CWnd* parent);

    BOOL OnInitDialog() override;
    // Called by the dialog after the page was added. The group is borrowed.
    void LoadGroup(esPropGroup* group);
    int GetState(int index) const { return m_nState[index]; }
    int GetAction() const { return m_nAction; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnSelchangeAction();

private:
    void OnCheckClicked(int index);
    void UpdateEnable();

    esPropGroup* m_pGroup = nullptr; // borrowed
    int m_nAction = -1;
    int m_nState[kCount] = {};
};
