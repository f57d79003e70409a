// The application's printer defaults following a document's paper (the printer is asked for
// its papers through the spooler, and the nearest one or the user-defined paper is chosen), and
// the program's print dialog run for a job on those defaults.
#include "app/shell/epapp.h"

#include <afxdlgs.h>
#include <winspool.h>
#include <wincommdlg.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/dialogs/page/print/epdlgprint.h"
#include "app/shell/services/epuifunc.h"
#include "document/doc/esprintlog.h"

// The print dialog errors after which the printer defaults are given up.
#ifndef PDERR_DNDMMISMATCH
#define PDERR_DNDMMISMATCH 0x1009
#endif
#ifndef PDERR_PRINTERNOTFOUND
#define PDERR_PRINTERNOTFOUND 0x100B
#endif
#ifndef PDERR_DEFAULTDIFFERENT
#define PDERR_DEFAULTDIFFERENT 0x100C
#endif

namespace
{
// The device name inside a DEVNAMES block.
std::u16string DeviceOf(HGLOBAL devNames)
{
    std::u16string name;
    if (auto* dn = static_cast<DEVNAMES*>(GlobalLock(devNames)))
    {
        name = reinterpret_cast<const WCHAR*>(dn) + dn->wDeviceOffset;
        GlobalUnlock(devNames);
    }
    return name;
}
} // namespace

BOOL epApp::MatchPrinterPaper(short& id, DWORD& flags, int width, int length)
{
    flags = 0;
    if (!m_hDevNames) return FALSE;
    std::u16string device = DeviceOf(m_hDevNames);
    HANDLE printer = nullptr;
    if (device.empty() || !OpenPrinterW(device.data(), &printer, nullptr)) return FALSE;
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(std::max<DWORD>(needed, sizeof(PRINTER_INFO_2W)));
    const BOOL read = GetPrinterW(printer, 2, info.data(), (DWORD)info.size(), &needed);
    ClosePrinter(printer);
    if (!read) return FALSE;
    const LPCWSTR port = reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pPortName;

    const int count = DeviceCapabilitiesW(device.c_str(), port, DC_PAPERS, nullptr, nullptr);
    if (count <= 0 || DeviceCapabilitiesW(device.c_str(), port, DC_PAPERSIZE, nullptr, nullptr) != count) return FALSE;
    std::vector<WORD> papers(count);
    std::vector<POINT> sizes(count);
    DeviceCapabilitiesW(device.c_str(), port, DC_PAPERS, reinterpret_cast<LPWSTR>(papers.data()), nullptr);
    DeviceCapabilitiesW(device.c_str(), port, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr);

    int best = -1;
    long bestDistance = 0;
    for (int i = 0; i < count; i++)
    {
        if (papers[i] == (WORD)id) return TRUE;
        if (papers[i] == DMPAPER_USER) flags |= kPrinterHasUserPaper;
        // The worse of the two sides decides; the earlier paper wins a tie.
        const long distance = std::max(std::labs((long)width - sizes[i].x), std::labs((long)length - sizes[i].y));
        if (best < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    if (bestDistance > 4 && (flags & kPrinterHasUserPaper)) return FALSE;
    id = (short)papers[best];
    return TRUE;
}

BOOL epApp::SetPrinterPaper(esPrintLog* log)
{
    if (!m_hDevMode || !m_hDevNames) return FALSE;
    if (!log) return TRUE;
    const tag_EPPRINTINFO* info = log->GetPrintInfo();
    short id = info->paperSize;
    DWORD flags = 0;
    const BOOL matched = MatchPrinterPaper(id, flags, info->paperWidth, info->paperHeight);
    // A printer whose papers cannot be read keeps its defaults.
    if (!matched && !(flags & kPrinterHasUserPaper)) return FALSE;
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(m_hDevMode));
    if (!mode) return FALSE;
    if (matched && id != DMPAPER_USER)
    {
        mode->dmPaperSize = id;
        mode->dmFields &= ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    else
    {
        mode->dmPaperSize = DMPAPER_USER;
        mode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        mode->dmPaperWidth = info->paperWidth;
        mode->dmPaperLength = info->paperHeight;
    }
    GlobalUnlock(m_hDevMode);
    return TRUE;
}

int epApp::RunPrintDialog(CPrintInfo* info, esPrintLog* log)
{
    // Refreshed before the check: the default printer is taken on first use, and a printer
    // gone from the spooler gives way to the default.
    UpdatePrinterSelection(FALSE);
    if (!m_hDevMode || !m_hDevNames) return IDCANCEL;
    if (!info || !info->m_pPD) AfxThrowInvalidArgException();
    PRINTDLGW& pd = info->m_pPD->m_pd;
    pd.Flags |= PD_USEDEVMODECOPIESANDCOLLATE;
    pd.hDevMode = m_hDevMode;
    pd.hDevNames = m_hDevNames;

    epDlgPrint dialog(info->m_pPD, log, info, m_pMainWnd);
    INT_PTR result = RunModalDialog(&dialog);
    if (info->m_bPreview)
        result = IDOK;
    else
    {
        while (result != IDOK && result != IDCANCEL && result != kPrintPreviewResult)
        {
            const DWORD error = CommDlgExtendedError();
            if (error != PDERR_DNDMMISMATCH && error != PDERR_PRINTERNOTFOUND && error != PDERR_DEFAULTDIFFERENT)
                return (int)result;
            if (pd.hDevMode && pd.hDevMode != m_hDevMode) GlobalFree(pd.hDevMode);
            if (pd.hDevNames && pd.hDevNames != m_hDevNames) GlobalFree(pd.hDevNames);
            if (m_hDevMode) GlobalFree(m_hDevMode);
            if (m_hDevNames) GlobalFree(m_hDevNames);
            pd.hDevMode = pd.hDevNames = m_hDevMode = m_hDevNames = nullptr;
            result = IDCANCEL;
        }
    }
    // The dialog freed the blocks it replaced: only the new ones are taken, nothing is freed.
    m_hDevMode = pd.hDevMode;
    m_hDevNames = pd.hDevNames;
    if (result == kPrintPreviewResult)
    {
        result = IDCANCEL;
        if (m_pMainWnd) m_pMainWnd->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    }
    return (int)result;
}
