// The single-instance hand-over: the sender in the application's start, the record's form, and
// the main frame's WM_COPYDATA receiver.
#include "app/shell/ephandover.h"
#include "app/shell/epapp.h"
#include "app/shell/epmainframe.h"
#include "base/zmemory.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr UINT kMemFileGrowth = 1024;
constexpr int kArchiveBuffer = 4096;

// A bare path that is no longer than any path this platform can open.
constexpr DWORD kMaxPathChars = AFX_MAX_FULLPATH - 1;
} // namespace

void epApp::SerializeCommandLine(const CCommandLineInfo& info, zBuffer& out)
{
    CMemFile file(kMemFileGrowth);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        ar << (int)info.m_bRunEmbedded << (int)info.m_bRunAutomated << (int)info.m_bRegisterPerUser
           << (int)info.m_nShellCommand;
        ar << info.m_strFileName << info.m_strPrinterName << info.m_strDriverName << info.m_strPortName
           << info.m_strRestartIdentifier;
        ar.Close();
    }
    const int length = (int)file.GetLength();
    BYTE* block = file.Detach();
    auto* copy = new unsigned char[length > 0 ? length : 1];
    if (length > 0) std::memcpy(copy, block, (size_t)length);
    std::free(block);
    out.Attach(copy, length);
}

BOOL ReadCommandLine(const void* data, DWORD count, CCommandLineInfo& info)
{
    if (!data && count) return FALSE;
    // The memory file reads the caller's bytes in place and never writes them.
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(data)), count);
    try
    {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        int embedded = 0, automated = 0, perUser = 0, command = 0;
        ar >> embedded >> automated >> perUser >> command;
        info.m_bRunEmbedded = embedded;
        info.m_bRunAutomated = automated;
        info.m_bRegisterPerUser = perUser;
        info.m_nShellCommand = command;
        ar >> info.m_strFileName >> info.m_strPrinterName >> info.m_strDriverName >> info.m_strPortName >>
            info.m_strRestartIdentifier;
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

LRESULT epApp::HandOverCommandLine(HWND running, CCommandLineInfo& cmdInfo)
{
    zBuffer record;
    SerializeCommandLine(cmdInfo, record);
    COPYDATASTRUCT cds{EP_COPYDATA_COMMANDLINE, (DWORD)record.length(), record.buffer()};
    return ::SendMessageW(running, WM_COPYDATA, 0, (LPARAM)&cds);
}

LRESULT epMainFrame::OnCopyDataMsg(WPARAM wParam, LPARAM lParam)
{
    return OnMainFrameCopyData((HWND)wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
}

LRESULT epMainFrame::OnMainFrameCopyData(HWND, const COPYDATASTRUCT* cds)
{
    CCommandLineInfo request;
    bool recognised = false;
    if (cds && cds->dwData == EP_COPYDATA_PATH)
    {
        const DWORD n = cds->cbData / 2;
        // A path longer than any the platform can open is nobody's document: declined.
        if (n > kMaxPathChars) return 1;
        if (n > 0 && cds->lpData)
        {
            std::vector<WCHAR> path(n + 1);
            std::memcpy(path.data(), cds->lpData, n * sizeof(WCHAR));
            path[n] = 0;
            request.m_strFileName = path.data();
            request.m_nShellCommand = CCommandLineInfo::FileOpen;
            recognised = true;
        }
    }
    else if (cds && cds->dwData == EP_COPYDATA_COMMANDLINE)
    {
        // Only the program sends this record; a damaged one is declined, so that its sender
        // starts by itself instead of losing what it was asked to do.
        if (!ReadCommandLine(cds->lpData, cds->cbData, request)) return 1;
        recognised = true;
    }
    if (!recognised) return Default();

    epApp* app = epGetApp();
    if (!app || app->m_bEmbedded || app->m_nAdminChoice != 0) return 1;

    CFrameWnd* target = this;
    if (request.m_nShellCommand != CCommandLineInfo::FileNew)
    {
        if (app->GetShowCommand(request) == -1) return 0;
    }
    else
    {
        auto* frame = new epMainFrame;
        if (!app->CreateMainFrame(frame, request, [] { return TRUE; })) return 0;
        target = frame;
    }

    // To the front, even when another program has the user's attention.
    HWND hwnd = target->GetSafeHwnd();
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    const DWORD current = ::GetCurrentThreadId();
    const DWORD foreground = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
    ::AttachThreadInput(current, foreground, TRUE);
    ::SetForegroundWindow(hwnd);
    ::AttachThreadInput(current, foreground, FALSE);
    return 0;
}
