#pragma once
// The framework's application class. The program's application derives from it, so that every
// frame, bar and control reaches the running application as an xWinApp: the hooks a closing
// frame calls (SaveModified, then CloseFrame), the font combo boxes' filling hook, the registry
// path of the bars' layout, and the numbered log file "logfile.txt" in the data folder "EState".
//
// One application object exists per process, built before the start-up calls InitInstance;
// everything here runs on the user-interface thread.
#include <afxwin.h>
#include "base/zstring.h"

class xMDIFrameWnd;
class xFontComboBoxEx;

class xWinApp : public CWinApp
{
    DECLARE_DYNCREATE(xWinApp)
    DECLARE_MESSAGE_MAP()
protected:
    xWinApp();

public:
    ~xWinApp() override = default;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The application fills a font combo box (its recent fonts, then all); the base does nothing.
    virtual int OnLoadFonts(xFontComboBoxEx* box);
    virtual BOOL IsLastFrame() const;
    // Hides the application when the frame is its main window, lets the frame prepare, closes
    // the documents and destroys the frame; after the last frame the application quits when
    // no OLE client holds it, else it stays under the user's control. A frame whose window is
    // already gone is left alone.
    virtual void CloseFrame(xMDIFrameWnd* frame);
    // Nonzero when the caller may go on closing (the platform's save-all prompt).
    virtual BOOL SaveModified(xMDIFrameWnd* frame);

    // "Software\<registry key>\<profile name>\<m_strRegSection>\[<sub>\]".
    static CString GetRegSectionPath(const WCHAR* sub = nullptr);
    // Appends "NN: <text> \r\n" to the log: the first line of a run replaces the file left by
    // the previous run. A line of 1024 bytes or more is not written, but uses its number; a
    // missing data folder, a file that cannot be opened or a failed write loses the line
    // silently. The file is private to the user (0600). One thread at a time.
    static void WriteLogFile(const char* text);

    // The most recently constructed application; never cleared.
    static xWinApp* g_app;
    static CString m_strRegSection;

private:
    static int m_nLogLines;
};
