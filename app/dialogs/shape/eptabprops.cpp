// The private property page.
#include "app/dialogs/shape/eptabprops.h"
#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/core/esprop.h"
#include "ui/controls/xcbostrbox.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xnumedit.h"

namespace
{
enum
{
    kPropsNumber = 1,
    kPropsList = 2,
    kPropsCheck = 3,
    kPropsColour = 4,
};
constexpr int kPropsRowStep = 28;

#include "app/dialogs/shape/eptabprops.dlg.h"

void RegisterPropsTemplate()
{
    epRegisterDialogTemplate(IDD_EPTABPROPS, kPropsTemplate);
}
} // namespace

epPropData::~epPropData()
{
    if (!pWnd) return;
    if (pWnd->GetSafeHwnd()) pWnd->DestroyWindow();
    delete pWnd;
}

BEGIN_MESSAGE_MAP(epTabProps, xDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabProps::epTabProps(esPropGroup* group, CWnd* parent) : xDialog(IDD_EPTABPROPS, parent), m_pGroup(group)
{
    RegisterPropsTemplate();
}

BOOL epTabProps::OnInitDialog()
{
    // The check box waits hidden for a check item.
    HideDlgItem(IDC_PROPS_CHECK);
    BuildControls(m_pGroup);
    xDialog::OnInitDialog();
    return TRUE;
}

void epTabProps::BuildControls(esPropGroup* group)
{
    m_rows.Clear();
    m_pCheckItem = nullptr;
    if (!group) return;
    zRect label(0, zPixel(40), zPixel(122), zPixel(60));
    zRect edit(zPixel(125), zPixel(40), zPixel(220), zPixel(60));
    zRect list(zPixel(125), zPixel(40), zPixel(260), zPixel(60));
    // The controls take the page's font with the others in the base OnInitDialog.
    group->EnumItem(
        [&](esPropItem* item)
        {
            const UINT id = item->GetID();
            const BOOL single = item->GetModifyState() == 1;
            CWnd* control = nullptr;
            switch (item->GetValueKind())
            {
            case kPropsNumber:
            {
                auto* number = new xNumEdit;
                number->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, edit, this, id, 0);
                number->SetID((int)id);
                INT64 min = 0, max = 3276700;
                int unit = -1, decimals = 0;
                if (auto* described = dynamic_cast<esPropIntItem*>(item))
                {
                    min = described->GetMin();
                    max = described->GetMax();
                    unit = described->GetParamA();
                    decimals = described->GetParamB();
                }
                number->Format(min, max, unit, decimals, 0, -1);
                if (single) number->SetValue(esPropItemValue(item));
                control = number;
                break;
            }
            case kPropsList:
            {
                auto* combo = new xCboStrBox;
                combo->Create(list, this, id);
                const auto* described = dynamic_cast<esPropDWordItem*>(item);
                combo->Init(id, described ? described->GetStringID() : 0);
                if (single) combo->SetCurSel(esPropItemValue(item));
                control = combo;
                break;
            }
            case kPropsCheck:
            {
                m_pCheckItem = item;
                SetButtonCheck(IDC_PROPS_CHECK, esPropItemValue(item) != 0);
                zwstr text;
                if (epGetPropLableString((UINT)item->GetLabelKind(), text) && !text.IsEmpty())
                {
                    SetDlgItemText(IDC_PROPS_CHECK, text);
                    if (CWnd* check = GetDlgItem(IDC_PROPS_CHECK))
                    {
                        CRect r;
                        check->GetWindowRect(&r);
                        ScreenToClient(&r);
                        check->MoveWindow(edit.left, edit.top, r.Width(), edit.Height(), FALSE);
                        check->ShowWindow(SW_SHOW);
                    }
                }
                break;
            }
            case kPropsColour:
            {
                auto* colour = new xColorButton;
                colour->Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, edit, this, id);
                colour->EnableAutoButton(1, nullptr);
                const auto* described = dynamic_cast<esPropDWordItem*>(item);
                if (described && described->GetStringID())
                {
                    eString none((WORD)described->GetStringID());
                    if (!none.IsEmpty()) colour->EnableNoneButton(1, none.GetString());
                }
                colour->SetNotifyProtocol(id);
                if (single) colour->InitColor(item->GetDWordValue());
                control = colour;
                break;
            }
            default: break;
            }
            if (control)
            {
                auto* row = new epPropData;
                row->nLabel = item->GetLabelKind();
                row->rcLabel = label;
                row->pWnd = control;
                row->pItem = item;
                m_rows.Add(row);
            }
            // Every item moves the rows below it, whatever its kind.
            for (zRect* r : {&label, &edit, &list}) r->OffsetRect(0, zPixel(kPropsRowStep));
            return 0;
        });
    m_pGroup = group;
    if (m_hWnd) UpdateWindow();
}

void epTabProps::OnPaint()
{
    CPaintDC dc(this);
    HFONT font = (HFONT)SendMessage(WM_GETFONT, 0, 0);
    HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    for (unsigned i = 0; i < m_rows.GetCount(); i++)
    {
        const epPropData* row = m_rows.GetAt(i);
        zwstr text;
        if (!epGetPropLableString((UINT)row->nLabel, text) || text.IsEmpty()) continue;
        RECT r = row->rcLabel;
        dc.DrawText(text.GetString(), -1, &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
}

BOOL epTabProps::OnChangeNotify(UINT id, long value)
{
    esPropItem* item = m_pGroup ? m_pGroup->Find((WORD)id) : nullptr;
    if (!item) return 0;
    item->SetModifyState(0);
    if (item->GetValueKind() == kPropsNumber)
        item->SetValue((int)value);
    else
        item->SetValue((DWORD)value);
    return 0;
}

BOOL epTabProps::CheckDDX()
{
    if (m_pCheckItem)
    {
        const int value = GetButtonCheck(IDC_PROPS_CHECK, TRUE) != 0 ? 1 : 0;
        if (value != (esPropItemValue(m_pCheckItem) != 0 ? 1 : 0))
        {
            m_pCheckItem->SetValue(value);
            m_pCheckItem->SetModifyState(0);
        }
    }
    for (unsigned i = 0; i < m_rows.GetCount(); i++)
        if (auto* number = dynamic_cast<xNumEdit*>(m_rows.GetAt(i)->pWnd))
            if (!number->UpdateData(TRUE)) return FALSE;
    return TRUE;
}
