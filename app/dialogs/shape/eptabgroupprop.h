#pragma once
// The object property dialog's "Group" page (template 818, group 0x0F00): which of its
// properties a member lends to the group it belongs to, and how it shows in the group and on
// the toolbar. One three-state box per item: indeterminate while the selected objects differ;
// a click turns a box on or off (never back to indeterminate) and writes that into the item.
//
// Also the two steps every check-box page of the object property dialog shares: loading an item
// into a box's state, and taking a click into the item; and the page of nothing but such boxes
// that the group and touch pages are.
#include <afxwin.h>

#include "ui/controls/xdialog.h"

class esPropGroup;
class esPropItem;

// No group, or no item: the control is disabled (the state is left alone). One value: the
// state is the item's value; differing values: 2 (indeterminate).
void epLoadPropCheckState(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state);
// A click on a box bound to an item: the state is read from the box; an indeterminate box is
// turned off; the item takes the state and is marked changed. FALSE (nothing written) when the
// group lacks the item.
BOOL epClickPropCheck(xDialog* dialog, esPropGroup* group, UINT item, UINT control, int& state);
// The index in controls of the box a command reports clicked; -1 for another command.
int epClickedBox(WPARAM wParam, const UINT* controls, int count);

// A page of count three-state boxes, box i bound to item i of the page's group by the page's
// tables (static, so they outlive it).
template <int count> class epPropBoxPage : public xDialog
{
public:
    static constexpr int kCount = count;

    int GetState(int index) const { return m_nState[index]; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (const int i = epClickedBox(wParam, m_controls, count); i >= 0)
        {
            OnCheckClicked(i);
            return TRUE;
        }
        return xDialog::OnCommand(wParam, lParam);
    }

protected:
    epPropBoxPage(UINT id, CWnd* parent, const WORD* items, const UINT* controls)
        : xDialog(id, parent), m_items(items), m_controls(controls)
    {
    }

    // Every box from its item. The group is borrowed: it must outlive the page.
    void LoadBoxes(esPropGroup* group)
    {
        for (int i = 0; i < count; i++)
        {
            epLoadPropCheckState(this, group, m_items[i], m_controls[i], m_nState[i]);
            SetButtonCheck(m_controls[i], m_nState[i]);
        }
        m_pGroup = group;
    }
    // The click into the box's item; FALSE when the group lacks it.
    virtual BOOL OnCheckClicked(int index)
    {
        return epClickPropCheck(this, m_pGroup, m_items[index], m_controls[index], m_nState[index]);
    }

    int m_nState[count] = {};
    esPropGroup* m_pGroup = nullptr; // borrowed

private:
    const WORD* m_items;
    const UINT* m_controls;
};

constexpr UINT IDD_EPTABGROUPPROP = 818;
constexpr int IDC_GROUPPROP_KEYAGENT = 5088;

class epTabGroupProp : public epPropBoxPage<12>
{
public:
    // The items and their boxes, in the page's order.
    static const WORD kItems[kCount];
    static const UINT kControls[kCount];

    explicit epTabGroupProp(CWnd* parent);

    // Called by the dialog after the page was added. The group is borrowed: it must outlive the page.
    void LoadGroup(esPropGroup* group) { LoadBoxes(group); }
};
