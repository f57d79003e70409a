// The Paste Special dialog over the in-process clipboard: the caller's entries whose formats the
// clipboard holds, the chosen one's result text, and its format on OK.
#include <afxodlgs.h>

#include <afxctrls.h>

// Collects the formats a caller can paste, lists those the clipboard holds and reports the one
// picked. AddFormat and AddStandardFormats fill m_added; DoModal filters it into m_listed before
// the dialog opens, and the window code works on that snapshot. Each list box item carries its
// index in m_listed, which leads from the selection to the result text and, on OK, to m_nSelected.
// PlatformSelectedFormat gives its answer once DoModal has returned.
IMPLEMENT_DYNAMIC(COlePasteSpecialDialog, CDialog)

namespace
{
#include "platform/mfc/src/mfc_olepasteformats.dlg.h"

// A format the clipboard holds; the clipboard is asked without being opened.
bool PasteSpecialHas(UINT format)
{
    return format && ::IsClipboardFormatAvailable(format);
}
} // namespace

COlePasteSpecialDialog::COlePasteSpecialDialog(DWORD flags, COleDataObject*, CWnd* parent) : m_dwFlags(flags)
{
    m_pParentWnd = parent;
    InitModalIndirect(&kPasteSpecialTemplate, parent);
}

void COlePasteSpecialDialog::AddFormat(UINT format, DWORD tymed, UINT stringId, BOOL, BOOL)
{
    CString text;
    if (!text.LoadString(stringId)) return;
    const std::u16string both(text.str());
    // The resource reads name, newline, result: "Bitmap", newline, "A bitmap" gives those two
    // parts. With no newline, find returns npos and the whole text serves as both.
    const size_t cut = both.find(u'\n');
    const std::u16string name = both.substr(0, cut);
    const std::u16string result = cut == std::u16string::npos ? name : both.substr(cut + 1);
    AddFormat(format, tymed, name.c_str(), result.c_str(), OLEUIPASTE_PASTE);
}

void COlePasteSpecialDialog::AddFormat(UINT format, DWORD tymed, LPCWSTR name, LPCWSTR result, DWORD)
{
    // This also drops a registered format whose registration failed, as RegisterClipboardFormatW
    // then returns 0.
    if (!format || !name || !*name) return;
    m_added.push_back({format, tymed, name, result ? result : name});
}

void COlePasteSpecialDialog::AddStandardFormats(BOOL)
{
    // Nothing is linked here: the link formats are never offered.
    AddFormat(::RegisterClipboardFormatW(u"Embed Source"), TYMED_ISTORAGE, u"Object", u"An embedded object",
              OLEUIPASTE_PASTE);
    AddFormat(CF_METAFILEPICT, TYMED_MFPICT, u"Picture (Metafile)", u"A picture", OLEUIPASTE_PASTE);
    AddFormat(CF_DIB, TYMED_HGLOBAL, u"Device Independent Bitmap", u"A bitmap", OLEUIPASTE_PASTE);
    AddFormat(CF_BITMAP, TYMED_GDI, u"Bitmap", u"A bitmap", OLEUIPASTE_PASTE);
}

std::vector<COlePasteSpecialDialog::PlatformEntry> COlePasteSpecialDialog::PlatformListedEntries() const
{
    std::vector<PlatformEntry> list;
    for (const PlatformEntry& e : m_added)
    {
        // The first entry added for a format wins, so a caller's own name added before
        // AddStandardFormats hides the standard one.
        bool listed = false;
        for (const PlatformEntry& l : list)
            listed = listed || l.format == e.format;
        if (!listed && PasteSpecialHas(e.format)) list.push_back(e);
    }
    return list;
}

UINT COlePasteSpecialDialog::PlatformSelectedFormat() const
{
    // After a cancel m_nSelected is still the -1 set by DoModal, and the answer is 0.
    return m_nSelected >= 0 && (size_t)m_nSelected < m_listed.size() ? m_listed[(size_t)m_nSelected].format : 0;
}

INT_PTR COlePasteSpecialDialog::DoModal()
{
    m_nSelected = -1;
    m_listed = PlatformListedEntries();
    // With nothing to paste no window is made, and the caller sees the same result as for a
    // cancel.
    if (m_listed.empty()) return IDCANCEL;
    return CDialog::DoModal();
}

BOOL COlePasteSpecialDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (size_t i = 0; i < m_listed.size(); i++)
    {
        const int at = (int)SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_ADDSTRING, 0, (LPARAM)m_listed[i].name.c_str());
        // A sorting list box may place the item elsewhere than at i, so the index travels as item
        // data.
        if (at >= 0) SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_SETITEMDATA, (WPARAM)at, (LPARAM)i);
    }
    SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_SETCURSEL, 0, 0);
    CheckRadioButton(IDC_PS_PASTE, IDC_PS_PASTE, IDC_PS_PASTE);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the first item's text has to be set here.
    ShowResultText();
    return TRUE;
}

BOOL COlePasteSpecialDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PS_DISPLAYLIST && HIWORD(wParam) == LBN_SELCHANGE)
    {
        ShowResultText();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_PS_DISPLAYLIST && HIWORD(wParam) == LBN_DBLCLK)
    {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void COlePasteSpecialDialog::ShowResultText()
{
    const int at = (int)SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_GETCURSEL);
    // No selection (negative) becomes one past the last entry, which the range check below turns
    // into an empty text.
    const size_t index = at < 0 ? m_listed.size() : (size_t)SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_GETITEMDATA, (WPARAM)at);
    SetDlgItemText(IDC_PS_RESULTTEXT, index < m_listed.size() ? m_listed[index].result.c_str() : u"");
}

void COlePasteSpecialDialog::OnOK()
{
    const int at = (int)SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_GETCURSEL);
    if (at < 0) return; // nothing chosen: the dialog stays
    const size_t index = (size_t)SendDlgItemMessage(IDC_PS_DISPLAYLIST, LB_GETITEMDATA, (WPARAM)at);
    if (index >= m_listed.size()) return;
    // Stored before the dialog ends, so that it is in place when DoModal returns.
    m_nSelected = (int)index;
    EndDialog(IDOK);
}
