#pragma once
// The object property dialog's "Group" page (template 818, group 0x0F00): which of its
// properties a member lends to the group it belongs to, and how it shows in the group and on
// the toolbar. One three-state box per item: indeterminate while the selected objects differ;
// a click turns a box on or off (never back to indeterminate) and writes that into the item.
//
// Also the two steps every check-box page of the object property dialog shares: loading an item
// into a box's state, and taking a click into the item.
#include <afxwin.h>

#include "ui/controls/xdialog.h"

class esPropGroup;
class esPropItem;

// An item's value as a number, whether it was added as an int or a DWORD.
int epPropItemValue(esPropItem* item);

// No group, or no item: the control is disabled (the state is left alone). One value: the
// state is the item's value; differing values: 2 (indeterminate).
void epLoadPropCheckState(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state);
// A click on a box bound to an item: the state is read from the box; an indeterminate box is
// turned off; the item takes the state and is marked changed. FALSE (nothing written) when the
// group lacks the item.
BOOL epClickPropCheck(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state);
// The index in controls of the box a command reports clicked; -1 for another command.
int epClickedBox(WPARAM wParam, const UINT* controls, int count);

constexpr UINT IDD_EPTABGROUPPROP = 818;
constexpr int IDC_GROUPPROP_KEYAGENT = 5088;

class epTabGroupProp : public xDialog
{
public:
    static constexpr int kCount = 12;
    // The items and their boxes, in the page's order.
    static const WORD kItems[kCount];
    static const UINT kControls[kCount];

    explicit epTabGroupProp(CWnd* parent);

    // Called by the dialog after the page was added. The group is borrowed: it must outlive the page.
    void LoadGroup(esPropGroup* group);
    int GetState(int index) const { return m_nState[index]; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnCheckClicked(int index);

    int m_nState[kCount] = {};
    esPropGroup* m_pGroup = nullptr; // borrowed
};
