// The application's printer defaults following a document's paper: the printer is asked for
// its papers through the spooler, and the nearest one (or the user-defined paper) is chosen.
#include "app/shell/epapp.h"

#include <winspool.h>
#include <wincommdlg.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/doc/esprintlog.h"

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
