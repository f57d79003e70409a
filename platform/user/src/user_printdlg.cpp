// The print dialog behind PrintDlgW: the printers (the built-in PDF printer; others come with
// the print spooler), copies, the page range and printing to a file. The device blocks are made
// from the default printer when the caller gives none, and kept in step with the choice.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/include/user_dlgtext.h"
#include "platform/user/include/wincommdlg.h"
#include "winmem.h"
#include "wintext.h"

#include <algorithm>
#include <cstring>

namespace user
{
namespace printdlg
{

using user::CommDlgError;

// Stands in when there is no device block to read a name from, and is the first entry in the
// dialog's printer list.
constexpr const char16_t* kDefaultPrinter = PDF_PRINTER_NAME;

// Lives on PrintDlgW's stack, which is enough because the dialog is modal and ends before that
// function returns.
struct State
{
    // The caller's own structure: the dialog fills its controls from it and writes to it once OK
    // is accepted.
    LPPRINTDLGW pd = nullptr;
};

#include "platform/user/src/user_printdlg.dlg.h"

// Builds one movable block: the DEVNAMES header, then the driver, device and port strings, each
// ending in a zero. The offsets count characters from the start of the block, not bytes. The
// handle goes to whoever asked for it; null means the memory could not be had.
HGLOBAL MakeDevNames(LPCWSTR device)
{
    // driver "winspool", the device, port "" (the built-in printer needs none).
    std::u16string driver = u"winspool", dev = device, port;
    // The header is four WORDs, each as wide as a WCHAR, so the text starts at 4. The driver name
    // has 8 characters, which puts the device at 4 + 8 + 1 = 13.
    size_t chars = 4 + driver.size() + 1 + dev.size() + 1 + port.size() + 1;
    // The zeroed memory supplies the end of each string, so only the characters are copied.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(WCHAR));
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(block));
    if (!dn) return nullptr;
    auto* text = reinterpret_cast<WCHAR*>(dn);
    WORD at = 4;
    dn->wDriverOffset = at;
    std::copy(driver.begin(), driver.end(), text + at);
    at = (WORD)(at + driver.size() + 1);
    dn->wDeviceOffset = at;
    std::copy(dev.begin(), dev.end(), text + at);
    at = (WORD)(at + dev.size() + 1);
    // Nothing is copied for the empty port: the offset points at a zero that is already there.
    dn->wOutputOffset = at;
    dn->wDefault = DN_DEFAULTPRN;
    GlobalUnlock(block);
    return block;
}

HGLOBAL MakeDevMode(LPCWSTR device)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    auto* dm = static_cast<DEVMODEW*>(GlobalLock(block));
    if (!dm) return nullptr;
    // A longer name is cut so that the last place in the fixed array stays zero and ends the
    // string.
    size_t n = std::min<size_t>(u16len(device), CCHDEVICENAME - 1);
    std::copy(device, device + n, dm->dmDeviceName);
    dm->dmSize = sizeof(DEVMODEW);
    dm->dmSpecVersion = DM_SPECVERSION;
    // Tells readers which of the members below hold a value.
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmPaperSize = DMPAPER_A4;
    dm->dmCopies = 1;
    dm->dmPrintQuality = 600;
    GlobalUnlock(block);
    return block;
}

// Falls back to the default printer when the handle is null or can't be locked. The name is copied
// into a string before the block is unlocked, so the result doesn't depend on the block.
std::u16string DeviceOf(HGLOBAL names)
{
    auto* dn = names ? static_cast<DEVNAMES*>(GlobalLock(names)) : nullptr;
    if (!dn) return kDefaultPrinter;
    std::u16string device = reinterpret_cast<const WCHAR*>(dn) + dn->wDeviceOffset;
    GlobalUnlock(names);
    return device;
}

// The device blocks for the default printer, where the caller gave none.
void EnsureBlocks(LPPRINTDLGW pd)
{
    // The names come first because the device mode takes its printer name from them. A block the
    // caller supplied is kept.
    if (!pd->hDevNames) pd->hDevNames = MakeDevNames(kDefaultPrinter);
    if (!pd->hDevMode) pd->hDevMode = MakeDevMode(DeviceOf(pd->hDevNames).c_str());
}

// Succeeds at once when neither a device context nor an information context was asked for; both
// requests are met by CreateDCW.
BOOL MakeDC(LPPRINTDLGW pd)
{
    if (!(pd->Flags & (PD_RETURNDC | PD_RETURNIC))) return TRUE;
    auto* dm = static_cast<DEVMODEW*>(GlobalLock(pd->hDevMode));
    std::u16string device = DeviceOf(pd->hDevNames);
    pd->hDC = CreateDCW(nullptr, device.c_str(), nullptr, dm);
    if (dm) GlobalUnlock(pd->hDevMode);
    if (!pd->hDC) CommDlgError() = CDERR_DIALOGFAILURE;
    return pd->hDC != nullptr;
}

void SetNumber(HWND dialog, int id, UINT value)
{
    SetDlgItemInt(dialog, id, value, FALSE);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The state arrives with WM_INITDIALOG and is stored in the dialog for later messages. Those
    // that come before it find null and are left to the default handling.
    auto* s = msg == WM_INITDIALOG ? reinterpret_cast<State*>(lParam)
                                   : reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!s) return FALSE;
    LPPRINTDLGW pd = s->pd;
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        SetWindowLongPtrW(dialog, DWLP_USER, (LONG_PTR)s);
        HWND printers = GetDlgItem(dialog, cmb4);
        std::u16string device = DeviceOf(pd->hDevNames);
        SendMessageW(printers, CB_ADDSTRING, 0, (LPARAM)kDefaultPrinter);
        // The caller's printer is added only if it differs from the default, so it is the second
        // entry, index 1, and no name is listed twice.
        if (device != kDefaultPrinter) SendMessageW(printers, CB_ADDSTRING, 0, (LPARAM)device.c_str());
        SendMessageW(printers, CB_SETCURSEL, device == kDefaultPrinter ? 0 : 1, 0);
        if (pd->Flags & PD_HIDEPRINTTOFILE) ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
        if (pd->Flags & PD_DISABLEPRINTTOFILE) EnableWindow(GetDlgItem(dialog, chx1), FALSE);
        if (pd->Flags & PD_PRINTTOFILE) CheckDlgButton(dialog, chx1, BST_CHECKED);
        EnableWindow(GetDlgItem(dialog, rad2), !(pd->Flags & PD_NOSELECTION));
        bool pages = !(pd->Flags & PD_NOPAGENUMS);
        for (int id : {rad3, edt1, edt2})
            EnableWindow(GetDlgItem(dialog, id), pages);
        // A page range wins over a selection, and printing everything is what remains. PD_PAGENUMS
        // has no effect when PD_NOPAGENUMS is set too.
        int checked = (pd->Flags & PD_PAGENUMS) && pages ? rad3 : (pd->Flags & PD_SELECTION) ? rad2 : rad1;
        CheckRadioButton(dialog, rad1, rad3, checked);
        SetNumber(dialog, edt1, pd->nFromPage);
        SetNumber(dialog, edt2, pd->nToPage);
        // A count of zero is shown as one copy.
        UINT copies = pd->nCopies ? pd->nCopies : 1;
        if (auto* dm = static_cast<DEVMODEW*>(GlobalLock(pd->hDevMode)))
        {
            // With this flag the device mode holds the count, and nCopies is passed over; zero or
            // less becomes 1.
            if ((pd->Flags & PD_USEDEVMODECOPIES) && (dm->dmFields & DM_COPIES)) copies = (UINT)std::max<short>(dm->dmCopies, 1);
            GlobalUnlock(pd->hDevMode);
        }
        SetNumber(dialog, edt3, copies);
        if (pd->Flags & PD_PRINTSETUP) SetWindowTextW(dialog, PlatformDialogText(u"Print Setup"));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) != IDOK) return FALSE;
        {
            BOOL ok = FALSE;
            UINT copies = GetDlgItemInt(dialog, edt3, &ok, FALSE);
            // Both checks, this and the one on the pages, come before the first write to pd, so a
            // refused OK leaves the caller's structure as it was and the dialog open.
            if (!ok || copies < 1 || copies > 9999)
            {
                MessageBoxW(dialog, PlatformDialogText(u"Enter a number of copies from 1 to 9999."), nullptr,
                            MB_OK | MB_ICONWARNING);
                return TRUE;
            }
            // The three flags that the controls decide are cleared and set anew; the caller's
            // other flags pass through.
            DWORD flags = pd->Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
            if (IsDlgButtonChecked(dialog, rad3) == BST_CHECKED)
            {
                BOOL okFrom = FALSE, okTo = FALSE;
                UINT from = GetDlgItemInt(dialog, edt1, &okFrom, FALSE);
                UINT to = GetDlgItemInt(dialog, edt2, &okTo, FALSE);
                // A range outside the document, or backwards, is refused here rather than
                // printing nothing.
                if (!okFrom || !okTo || from < pd->nMinPage || to > pd->nMaxPage || from > to)
                {
                    WCHAR buf[96];
                    wsprintfW(buf, PlatformDialogText(u"Enter pages from %u to %u."), (UINT)pd->nMinPage, (UINT)pd->nMaxPage);
                    MessageBoxW(dialog, buf, nullptr, MB_OK | MB_ICONWARNING);
                    return TRUE;
                }
                pd->nFromPage = (WORD)from;
                pd->nToPage = (WORD)to;
                flags |= PD_PAGENUMS;
            }
            else if (IsDlgButtonChecked(dialog, rad2) == BST_CHECKED)
            {
                flags |= PD_SELECTION;
            }
            if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED) flags |= PD_PRINTTOFILE;
            pd->Flags = flags;
            if (auto* dm = static_cast<DEVMODEW*>(GlobalLock(pd->hDevMode)))
            {
                if (pd->Flags & PD_USEDEVMODECOPIES)
                {
                    dm->dmCopies = (short)copies;
                    dm->dmFields |= DM_COPIES;
                }
                GlobalUnlock(pd->hDevMode);
            }
            // The count is handed back in one place only, so that the caller doesn't multiply the
            // two: 3 copies give dmCopies 3 and nCopies 1 with the flag, and nCopies 3 without it.
            pd->nCopies = (WORD)((pd->Flags & PD_USEDEVMODECOPIES) ? 1 : copies);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
    default:
        return FALSE;
    }
}

} // namespace printdlg
} // namespace user

// Makes sure both device blocks exist, runs the dialog unless only the defaults are wanted, and
// then creates the context if asked. Blocks made here stay in pd for the caller, even after a
// cancel.
BOOL WINAPI PrintDlgW(LPPRINTDLGW pd)
{
    using namespace user::printdlg;
    using user::CommDlgError;
    // Cleared first so that a cancel, which also returns FALSE, can be told from a failure by its
    // zero error.
    CommDlgError() = 0;
    if (!pd || pd->lStructSize != sizeof(PRINTDLGW))
    {
        CommDlgError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (pd->Flags & PD_RETURNDEFAULT)
    {
        // The default printer's settings; the caller's blocks must be empty, as on Windows.
        if (pd->hDevMode || pd->hDevNames)
        {
            CommDlgError() = CDERR_INITIALIZATION;
            return FALSE;
        }
        EnsureBlocks(pd);
        return MakeDC(pd);
    }
    EnsureBlocks(pd);
    State s{pd};
    INT_PTR r = DialogBoxIndirectParamW(pd->hInstance, &kTemplate, pd->hwndOwner, &DialogProc, (LPARAM)&s);
    // The dialog could not be run at all; a cancel returns IDCANCEL and sets no error.
    if (r == -1) CommDlgError() = CDERR_DIALOGFAILURE;
    if (r != IDOK) return FALSE;
    return MakeDC(pd);
}

// Knows the dialog by the address of its procedure, so neither its title nor its controls matter.
BOOL PlatformIsPrintDialog(HWND dialog)
{
    return dialog && IsWindow(dialog) &&
           GetWindowLongPtrW(dialog, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(&user::printdlg::DialogProc);
}
