// The application base: closing frames, the bars' registry path and the log file.
#include "ui/controls/xwinapp.h"
#include "document/core/ephost.h"
#include "ui/frame/xmdiframewnd.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNCREATE(xWinApp, CWinApp)

BEGIN_MESSAGE_MAP(xWinApp, CWinApp)
END_MESSAGE_MAP()

xWinApp* xWinApp::g_app = nullptr;
int xWinApp::m_nLogLines = 0;

xWinApp::xWinApp() : CWinApp(nullptr)
{
    g_app = this;
}

BOOL xWinApp::InitInstance()
{
    return 1;
}

int xWinApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

int xWinApp::OnLoadFonts(xFontComboBoxEx*)
{
    return 0;
}

BOOL xWinApp::IsLastFrame() const
{
    return 1;
}

BOOL xWinApp::SaveModified(xMDIFrameWnd*)
{
    return SaveAllModified();
}

void xWinApp::CloseFrame(xMDIFrameWnd* frame)
{
    if (!frame || !::IsWindow(frame->GetSafeHwnd())) return;
    if (frame == m_pMainWnd) HideApplication();
    frame->OnPreCloseWindow();
    CloseAllDocuments(FALSE);
    frame->DestroyWindow();
    // The frame's own destruction may have cleared the main window already; a frame that was
    // not the main window leaves the application running.
    if (m_pMainWnd == frame) m_pMainWnd = nullptr;
    if (m_pMainWnd) return;
    if (AfxOleCanExitApp())
        ::PostQuitMessage(0);
    else
        AfxOleSetUserCtrl(FALSE);
}

CString xWinApp::GetRegSectionPath(const WCHAR* sub)
{
    CString path(u"Software\\");
    CWinApp* app = AfxGetApp();
    if (app && app->m_pszRegistryKey && app->m_pszRegistryKey[0])
    {
        path += app->m_pszRegistryKey;
        path += u"\\";
    }
    if (app && app->m_pszProfileName) path += app->m_pszProfileName;
    path += u"\\";
    path += m_strRegSection;
    path += u"\\";
    if (sub && sub[0])
    {
        path += sub;
        path += u"\\";
    }
    return path;
}

void xWinApp::WriteLogFile(const char* text)
{
    zwstr folder = epGetDataPath(u"EState", 1);
    if (folder.IsEmpty()) return;
    std::string file = PlatformNativePath(folder + u"logfile.txt");
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (m_nLogLines == 0 ? O_TRUNC : O_APPEND);
    int fd = open(file.c_str(), flags, 0600);
    if (fd < 0) return;
    // A file left from before may carry wider permissions; the log stays the user's own.
    if (m_nLogLines == 0) fchmod(fd, 0600);
    ++m_nLogLines;
    zstr line;
    if (line.Format("%02d: %s \r\n", m_nLogLines, text ? text : ""))
    {
        // A short or failed write loses the line; the log never stops the program.
        const char* bytes = line;
        size_t left = strlen(bytes);
        while (left > 0)
        {
            ssize_t n = write(fd, bytes, left);
            if (n <= 0) break;
            bytes += n;
            left -= (size_t)n;
        }
    }
    close(fd);
}
