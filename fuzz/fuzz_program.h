#pragma once
// What the targets that start the whole program share: a data folder of their own that a start
// finds complete, and the program started with every dialog cancelled the moment it shows.
#include <cstdlib>
#include <string>

#include "app/shell/epapp.h"
#include "app/shell/ephelper.h"
#include "document/exam/esdialog.h"
#include "fuzz_corpus.h"
#include "fuzz_window.h"

// The program with an empty command line.
class FuzzApp : public epApp
{
public:
    FuzzApp() { m_lpCmdLine = m_line; }

private:
    WCHAR m_line[1] = {0};
};

// The bytes of an ASCII path as a wide string.
inline std::u16string Wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

inline BOOL CancelEveryDialog(HWND dialog, void*)
{
    ::EndDialog(dialog, IDCANCEL);
    return TRUE;
}

// Makes the folder /tmp/<name>XXXXXX that the program takes its settings and data from, with
// the files a start needs; no display, and never a second process (the faces come from the
// fonts/ folder beside the target). Answers the folder.
inline std::string MakeProgramFolder(const char* name)
{
    std::string folder = std::string("/tmp/") + name + "XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", folder.c_str(), 1);
    const std::string prodata = folder + "/data/plumera/Prodata";
    std::system(("mkdir -p '" + prodata + "'").c_str());
    WriteWholeFile(prodata + "/Dict1_Cn.sav", "data", 4);
    WriteWholeFile(prodata + "/LbStl_Cn.sav", "data", 4);
    unsetenv("DISPLAY");
    setenv("PLUMERA_RELAUNCHED", "1", 1);
    return folder;
}

// Starts the program once, with quiet message boxes and every dialog cancelled at once.
inline void StartProgram()
{
    static epHelper helper;
    static QuietDialogs dialogs;
    esDialog::Initialize(&dialogs);
    static FuzzApp app;
    if (!app.InitInstance()) std::abort();
    // The program ends as it does when the user quits: its windows go before the leak check.
    // The window layer keeps its windows per thread, and a thread's objects go before the
    // exit handlers run, so the quitting is a thread object made after the layer's own.
    struct Quit
    {
        ~Quit()
        {
            if (CWnd* main = app.m_pMainWnd) ::DestroyWindow(main->GetSafeHwnd());
            app.ExitInstance();
        }
    };
    static thread_local Quit quit;
    (void)&quit;
    PlatformSetModalIdleHook(&CancelEveryDialog, nullptr);
}
