#pragma once
// The small font dialog over a property group 0x5000 loaded in mini mode (faces, style, colour
// and size of several paragraph styles at once): template 1836. It shows the values the
// selected styles share (state 1) and nothing for those that differ; each change is written
// into its item at once and marked to be applied. The caller applies the group on IDOK.
#include <afxwin.h>

#include "app/dialogs/controls/epfontsizebox.h"
#include "app/dialogs/text/epfontboxes.h"
#include "app/dialogs/text/epminifonttemplate.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xdialog.h"

class esPropGroup;


class epDlgMiniFontEx : public epMiniFontDialog<xColorButton>
{
public:
    // The group is borrowed. In requested mode the style and colour items are the requested
    // ones (0x5014, 0x5016), else the applied ones (0x5007, 0x5003).
    epDlgMiniFontEx(esPropGroup* group, BOOL requested, CWnd* parent);

    BOOL OnInitDialog() override;
    // Writes int items (size, styles) and DWORD items (colours, faces), marked modified;
    // other ids are ignored. Always 1.
    BOOL OnChangeNotify(UINT id, long value) override;

    WORD GetStyleItem() const { return m_wStyleItem; }
    WORD GetColorItem() const { return m_wColorItem; }

protected:
    EP_MINI_FONT_BOX_OVERRIDES;
    afx_msg void OnBnClickedOk();
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromGroup();

    esPropGroup* m_pGroup; // borrowed
    WORD m_wStyleItem;
    WORD m_wColorItem;
};
