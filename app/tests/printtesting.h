#pragma once
// What the printing tests share: a printer's device blocks made as the spooler's callers make
// them, and the PDF judges (poppler's tools) run as commands. Test support only.
#include <windows.h>
#include <wincommdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testsupport/testsupport.h"

namespace printtest
{
// DEVNAMES for the spooler's driver, the device and an empty port.
inline HGLOBAL MakeDevNames(const std::u16string& device)
{
    const std::u16string driver = u"winspool";
    const size_t chars = 4 + driver.size() + 1 + device.size() + 1 + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(WCHAR));
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(block));
    auto* text = reinterpret_cast<WCHAR*>(dn);
    dn->wDriverOffset = 4;
    std::copy(driver.begin(), driver.end(), text + 4);
    dn->wDeviceOffset = (WORD)(4 + driver.size() + 1);
    std::copy(device.begin(), device.end(), text + dn->wDeviceOffset);
    dn->wOutputOffset = (WORD)(dn->wDeviceOffset + device.size() + 1);
    GlobalUnlock(block);
    return block;
}

// A portrait DEVMODEW of the paper, with the duplex setting when one is given (not 0).
inline HGLOBAL MakeDevMode(short paper, short duplex = 0)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    auto* dm = static_cast<DEVMODEW*>(GlobalLock(block));
    dm->dmSize = sizeof(DEVMODEW);
    dm->dmFields = DM_PAPERSIZE | DM_ORIENTATION | (duplex ? DM_DUPLEX : 0);
    dm->dmPaperSize = paper;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    dm->dmDuplex = duplex;
    GlobalUnlock(block);
    return block;
}

using testsupport::HaveTool;

// What the command writes (standard output and errors).
inline std::string ToolOutput(const std::string& command)
{
    return testsupport::CommandOutput(command);
}
} // namespace printtest
