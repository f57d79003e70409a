#pragma once
// The object property dialog's private page (template 763): the properties only one kind of
// object has (a polygon's corners, an axis' ticks...), laid out at run time from the display
// descriptors of the items in the object's private group. One row per item, 28 design pixels
// apart: a number edit, a list or a colour button beside a right-aligned label; a check item
// takes the page's one check box instead. An item of a kind the page does not know still takes
// its row, so rows keep their places whatever the object reports.
#include <afxwin.h>

#include "base/zarray.h"
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "ui/controls/xdialog.h"

class esPropGroup;
class esPropItem;

constexpr UINT IDD_EPTABPROPS = 763;
constexpr int IDC_PROPS_CHECK = 5046;

// One row of the private page. Owns its control: deleting the row destroys it.
struct epPropData
{
    epPropData() = default;
    ~epPropData();
    Z_NO_COPY(epPropData);

    int nLabel = 0;
    zRect rcLabel;
    CWnd* pWnd = nullptr;         // owned
    esPropItem* pItem = nullptr;  // borrowed from the group
    int nReserved = 0;
};

class epTabProps : public xDialog
{
public:
    // The group is borrowed: it must outlive the page.
    epTabProps(esPropGroup* group, CWnd* parent);

    BOOL OnInitDialog() override;
    // The first item with the id takes the control's value and is marked changed.
    BOOL OnChangeNotify(UINT id, long value) override;
    // Takes the check box into its item and validates every number; FALSE keeps the page.
    BOOL CheckDDX() override;

    void BuildControls(esPropGroup* group);
    int GetRowCount() const { return (int)m_rows.GetCount(); }
    const epPropData* GetRow(int index) const { return m_rows.GetAt((unsigned)index); }
    esPropItem* GetCheckItem() const { return m_pCheckItem; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    esPropGroup* m_pGroup; // borrowed
    zTypedPtrArray<epPropData> m_rows{64};
    esPropItem* m_pCheckItem = nullptr; // borrowed
};
