// The thread and application objects: the message loop and idle work, the profile in the
// registry, the recent-file list and the command line.
#include "platform/mfc/src/mfc_internal.h"

#include "platform/win32/include/winidle.h"
#include "platform/mfc/include/afxres.h"

#include <atomic>
#include <cstring>
#include <vector>

// Drives the application's life from AfxWinMain to ExitInstance. AfxWinMain fills in the instance,
// command line and names, runs InitApplication and InitInstance, then enters Run, which alternates
// idle passes with PumpMessage until WM_QUIT arrives. A removed message goes through
// RunLoopMessage, where pre-translation may consume it before dispatch. The constructors record
// the objects in g_app and State().thread, and the global accessors read those two pointers.
// Profile calls open a section key under HKEY_CURRENT_USER, so SetRegistryKey has to come before
// them; the recent-file list is loaded and saved through the same calls.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp* mfc_internal::g_app = nullptr;
using mfc_internal::State;

namespace
{
BOOL CALLBACK RunAppIdle(LONG count, void* context)
{
    return static_cast<CWinThread*>(context)->OnIdle(count);
}

// The one road of a message the thread's loop removed: the thread's pre-translation (its
// windows' filters, accelerators, dialog keys), then translation and dispatch. PumpMessage takes
// it, and so does every loop that pumps for the thread through the platform (the test driver).
void CALLBACK RunLoopMessage(MSG* msg, void* context)
{
    // A WM_KICKIDLE ends here without dispatch. It still counts as an idle message in Run, so its
    // arrival is enough to start the idle passes again from count 0.
    if (msg->message == WM_KICKIDLE || static_cast<CWinThread*>(context)->PreTranslateMessage(msg)) return;
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
}
} // namespace

// ---------------------------------------------------------------- CWinThread

CWinThread::CWinThread()
{
    // This is the id of the constructing thread, so the object has to be constructed on the thread
    // it stands for.
    m_nThreadID = GetCurrentThreadId();
    State().thread = this;
}

CWinThread::~CWinThread()
{
    // A thread object constructed later may have taken the slot; only this object's own entry is
    // cleared.
    if (State().thread == this) State().thread = nullptr;
}

// After WM_QUIT, m_msgCur still holds that message, and its wParam is the code given to
// PostQuitMessage. That is the result Run hands back to AfxWinMain.
int CWinThread::ExitInstance()
{
    CWnd::DeleteTempMap();
    return (int)m_msgCur.wParam;
}

// TRUE means the message is used up and RunLoopMessage must not dispatch it. The walk goes from
// the message's window up to the main window, giving each window on the way its turn.
BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    CWnd* main = GetMainWnd();
    HWND stop = main ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(stop, msg)) return TRUE;
    // A message of another top-level window still gives the main window its turn.
    if (main && main->m_hWnd && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOT) != main->m_hWnd)
        return main->PreTranslateMessage(msg);
    return FALSE;
}

// FALSE comes with WM_QUIT, which stays in m_msgCur for ExitInstance to read. With an empty queue
// GetMessageW blocks, so Run does its idle work first.
BOOL CWinThread::PumpMessage()
{
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0)) return FALSE;
    RunLoopMessage(&m_msgCur, this);
    return TRUE;
}

// Tells Run whether the message just handled should start a new round of idle work.
BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE)
    {
        // A mouse message repeated at the same point changes nothing. After a WM_MOUSEMOVE at
        // (10,20), a second one at (10,20) gives FALSE, while one at (11,20) gives TRUE and
        // becomes the new reference.
        if (msg->message == m_nMsgLast && msg->pt.x == m_ptCursorLast.x && msg->pt.y == m_ptCursorLast.y)
            return FALSE;
        m_ptCursorLast = msg->pt;
        m_nMsgLast = msg->message;
        return TRUE;
    }
    // Idle updates can themselves cause painting; if WM_PAINT counted, an update that repaints
    // would lead to the next update without end. System timer messages would likewise restart idle
    // work at each tick.
    return msg->message != WM_PAINT && msg->message != WM_SYSTIMER;
}

// Works in two passes: count 0 updates the command state of the windows and asks for another call,
// count 1 frees the temporary window objects and returns FALSE to end the round.
BOOL CWinThread::OnIdle(LONG count)
{
    if (count <= 0)
    {
        CWnd* main = GetMainWnd();
        if (main && main->m_hWnd && main->IsWindowVisible())
        {
            // The main window gets the message by itself, because SendMessageToDescendants reaches
            // only the windows below it. Both calls are made directly and do not pass through the
            // queue.
            AfxCallWndProc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            // A view in a top-level window of its own that a window of the main one owns (a show
            // over the whole screen) is no descendant of it, yet one of its frame's views.
            for (HWND top = ::GetWindow(main->m_hWnd, GW_HWNDFIRST); top; top = ::GetWindow(top, GW_HWNDNEXT))
                if (top != main->m_hWnd && ::IsWindowVisible(top) && ::GetAncestor(top, GA_ROOTOWNER) == main->m_hWnd)
                    if (auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(top)))
                    {
                        // GA_ROOTOWNER follows the whole chain of parents and owners, so a view is
                        // found here even when its owner is itself owned by the main window.
                        AfxCallWndProc(view, top, WM_IDLEUPDATECMDUI, TRUE, 0);
                        // A view that closed in its update is gone with its object.
                        if (CWnd::FromHandlePermanent(top) == view)
                            view->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
                    }
        }
        return TRUE;
    }
    // Temporary objects handed out for window handles end here, so a pointer to one must not be
    // kept beyond the handling of the current message.
    CWnd::DeleteTempMap();
    return FALSE;
}

// Trace for a quiet start: OnIdle(0) returns TRUE, OnIdle(1) returns FALSE and clears idle, then
// PumpMessage blocks. A key press is dispatched, counts as an idle message, and sets idle and
// idleCount back for another two passes once the queue is empty.
int CWinThread::Run()
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    MSG peek;
    for (;;)
    {
        // PM_NOREMOVE only looks, leaving the message for PumpMessage. A message that arrives
        // between two passes stops the idle work at once, and idleCount keeps its place unless an
        // idle message resets it.
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++)) idle = FALSE;
        do
        {
            if (!PumpMessage()) return ExitInstance();
            // This is asked after dispatch, so if a handler pumped messages through this object,
            // m_msgCur holds the last message of that inner loop.
            if (IsIdleMessage(&m_msgCur))
            {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Supplies the result of a message whose handler threw. For WM_CREATE it is -1, which makes the
// window's creation fail; for other messages it is 0. A CUserException is passed over without a
// report, since it stands for an operation the user has already been told about.
LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* msg)
{
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONEXCLAMATION);
    return msg && msg->message == WM_CREATE ? -1 : 0;
}

// ---------------------------------------------------------------- the application

CWinApp::CWinApp(LPCWSTR appName)
{
    // The object has to exist before AfxWinMain runs, which finds it through this pointer and
    // returns -1 without it.
    mfc_internal::g_app = this;
    mfc_internal::RegisterFrameworkStrings();
    // Without a name m_pszAppName is left for FillNames to set.
    if (appName) SetText(m_strAppName, m_pszAppName, appName);
    m_hInstance = GetModuleHandleW(nullptr);
    // The type the procedures cast back to.
    PlatformSetIdleProc(&RunAppIdle, static_cast<CWinThread*>(this));
    PlatformSetLoopMessageProc(&RunLoopMessage, static_cast<CWinThread*>(this));
}

CWinApp::~CWinApp()
{
    // The procedures hold a pointer to this object, so they are withdrawn before anything it owns
    // is freed.
    PlatformSetIdleProc(nullptr, nullptr);
    PlatformSetLoopMessageProc(nullptr, nullptr);
    delete m_pDocManager;
    delete m_pRecentFileList;
    // The printer settings' blocks are the application's.
    if (m_hDevMode) ::GlobalFree(m_hDevMode);
    if (m_hDevNames) ::GlobalFree(m_hDevNames);
    if (mfc_internal::g_app == this) mfc_internal::g_app = nullptr;
}

// The pointer refers to the buffer inside owner, so the two must change together: assigning to
// owner alone could leave the pointer on a released buffer. A null text gives a null pointer,
// which the callers read as "not set".
void CWinApp::SetText(CString& owner, LPCWSTR& pointer, LPCWSTR text)
{
    owner = text;
    pointer = text ? owner.GetString() : nullptr;
}

// Sets only the names that are still null, so a name given to the constructor stays.
void CWinApp::FillNames()
{
    WCHAR path[4096];
    DWORD n = GetModuleFileNameW(nullptr, path, 4096);
    CString exe(path, (int)n);
    // For C:\Tools\Edit.exe the last backslash is at 8 and no slash is found (-1), so Mid(9) gives
    // Edit.exe, and the next line leaves Edit. Without any separator both are -1 and Mid(0) keeps
    // the whole name.
    exe = exe.Mid(std::max(exe.ReverseFind(u'\\'), exe.ReverseFind(u'/')) + 1);
    if (exe.Right(4).CompareNoCase(u".exe") == 0) exe = exe.Left(exe.GetLength() - 4);
    // This comes before the application name, which falls back on it when there is no title
    // string.
    if (!m_pszExeName) SetText(m_strExeName, m_pszExeName, exe);
    if (!m_pszAppName)
    {
        CString title;
        SetText(m_strAppName, m_pszAppName,
                title.LoadString(AFX_IDS_APP_TITLE) ? (LPCWSTR)title : m_pszExeName);
    }
}

// The list is saved here because WriteList needs the application object and its registry key.
int CWinApp::ExitInstance()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList();
    return CWinThread::ExitInstance();
}

// TRUE after the first pass makes sure that Run comes back with count 1, where the base class
// frees the temporary objects.
BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0)
    {
        CWinThread::OnIdle(count);
        return TRUE;
    }
    return CWinThread::OnIdle(count);
}

// The application name becomes the last part of the registry path, so it must be set by now. In
// InitInstance it is, because AfxWinMain has called FillNames before.
void CWinApp::SetRegistryKey(LPCWSTR key)
{
    SetText(m_strRegistryKey, m_pszRegistryKey, key);
    SetText(m_strProfileName, m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT stringId)
{
    CString key;
    key.LoadString(stringId);
    SetRegistryKey(key);
}

// With the key Vendor and the profile name Editor this opens Software\Vendor\Editor, creating what
// is missing. The result is null until SetRegistryKey has set both parts; otherwise the caller has
// to close the key.
HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
    CString path = CString(u"Software\\") + m_pszRegistryKey + u"\\" + m_pszProfileName;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The section is created when missing, even if the caller only means to read. The caller closes
// the returned key.
HKEY CWinApp::GetSectionKey(LPCWSTR section)
{
    HKEY app = GetAppRegistryKey();
    if (!app) return nullptr;
    HKEY key = nullptr;
    LSTATUS s = RegCreateKeyExW(app, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                &key, nullptr);
    // An open subkey does not depend on its parent's handle, so the parent can be closed on
    // success and failure alike.
    RegCloseKey(app);
    return s == ERROR_SUCCESS ? key : nullptr;
}

namespace
{
// The value's bytes of the section's entry; false when missing.
bool QueryProfile(CWinApp& app, LPCWSTR section, LPCWSTR entry, DWORD& type, std::vector<BYTE>& data)
{
    HKEY key = app.GetSectionKey(section);
    if (!key) return false;
    DWORD size = 0;
    // The first query has no buffer and yields only the type and size; the second fetches the
    // bytes.
    LSTATUS s = RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size);
    if (s == ERROR_SUCCESS)
    {
        data.resize(size);
        s = RegQueryValueExW(key, entry, nullptr, &type, data.data(), &size);
        // The second query reports how much it really wrote, and the vector is cut to that.
        data.resize(size);
    }
    RegCloseKey(key);
    return s == ERROR_SUCCESS;
}

// The size is in bytes and, for a string, takes in the terminator.
BOOL SetProfile(CWinApp& app, LPCWSTR section, LPCWSTR entry, DWORD type, const void* data, DWORD size)
{
    HKEY key = app.GetSectionKey(section);
    if (!key) return FALSE;
    LSTATUS s = RegSetValueExW(key, entry, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return s == ERROR_SUCCESS;
}
} // namespace

// A missing entry, another type or a length other than four bytes gives the default.
UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!QueryProfile(*this, section, entry, type, data) || type != REG_DWORD || data.size() != 4)
        return (UINT)defaultValue;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x100 = 300.
    return (UINT)data[0] | (UINT)data[1] << 8 | (UINT)data[2] << 16 | (UINT)data[3] << 24;
}

// A REG_EXPAND_SZ value is returned as stored, with its variables not expanded.
CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!QueryProfile(*this, section, entry, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ))
        return CString(defaultValue);
    // The text "ab" is stored as 6 bytes, which make 3 units including the terminator; the cut
    // below leaves 2. A value stored without a terminator is kept whole, because c_str() supplies
    // one.
    std::u16string text(data.size() / 2, u'\0');
    std::memcpy(text.data(), data.data(), text.size() * 2);
    text.resize(u16len(text.c_str())); // up to the stored terminator
    return CString(text);
}

// On success the caller owns the array and frees it with delete[]. An empty value also succeeds,
// with a null pointer and a count of 0.
BOOL CWinApp::GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes)
{
    *data = nullptr;
    *bytes = 0;
    DWORD type = 0;
    std::vector<BYTE> value;
    if (!QueryProfile(*this, section, entry, type, value) || type != REG_BINARY) return FALSE;
    *bytes = (UINT)value.size();
    if (!value.empty())
    {
        *data = new BYTE[value.size()];
        std::memcpy(*data, value.data(), value.size());
    }
    return TRUE;
}

// A negative number keeps its bits: -1 is stored as FFFFFFFF, and GetProfileInt returns it as a
// UINT.
BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value)
{
    return SetProfile(*this, section, entry, REG_DWORD, &value, 4);
}

// Null arguments delete: a null entry removes the whole section with everything below it, a null
// value removes the one entry. WriteList depends on the first form.
BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    if (!entry)
    {
        HKEY app = GetAppRegistryKey();
        if (!app) return FALSE;
        LSTATUS s = RegDeleteTreeW(app, section);
        RegCloseKey(app);
        return s == ERROR_SUCCESS;
    }
    if (!value)
    {
        // GetSectionKey creates a missing section, so the deletion then fails for want of the
        // value and the result is FALSE.
        HKEY key = GetSectionKey(section);
        if (!key) return FALSE;
        LSTATUS s = RegDeleteValueW(key, entry);
        RegCloseKey(key);
        return s == ERROR_SUCCESS;
    }
    // The terminator is stored too: "ab" takes (2 + 1) * 2 = 6 bytes.
    return SetProfile(*this, section, entry, REG_SZ, value, (DWORD)(u16len(value) + 1) * 2);
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes)
{
    return SetProfile(*this, section, entry, REG_BINARY, data, bytes);
}

// Call it after SetRegistryKey, since ReadList reads through the profile. A count of 0 leaves the
// present state alone, and with no list AddToRecentFileList does nothing.
void CWinApp::LoadStdProfileSettings(UINT maxMru)
{
    if (maxMru == 0) return;
    delete m_pRecentFileList;
    m_pRecentFileList = new CRecentFileList(0, u"Recent File List", u"File%d", (int)maxMru);
    m_pRecentFileList->ReadList();
}

// Changes only the list in memory; ExitInstance writes it to the registry.
void CWinApp::AddToRecentFileList(LPCWSTR path)
{
    if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

HCURSOR CWinApp::LoadCursor(UINT id) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

// ---------------------------------------------------------------- the command line

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    std::vector<std::u16string> args =
        PlatformSplitCommandLine(m_lpCmdLine ? std::u16string(m_lpCmdLine) : std::u16string());
    // Without arguments ParseParam is not called at all, so ParseLast does not run either and info
    // keeps the command it came with.
    for (size_t i = 0; i < args.size(); i++)
    {
        const std::u16string& a = args[i];
        // A Linux path starts with '/' too: an argument with a second '/' is a path, since no
        // flag holds one.
        BOOL flag = !a.empty() && (a[0] == u'-' || (a[0] == u'/' && a.find(u'/', 1) == std::u16string::npos));
        // The flag's leading sign is dropped: -pt arrives as pt, while /home/a.txt has a second
        // slash and arrives whole as a path.
        info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == args.size());
    }
}

// Plain arguments fill the empty fields in order. After the flag pt, the arguments a.txt, Laser,
// Drv and Port become file, printer, driver and port; without that flag whatever follows the file
// name is ignored.
void CCommandLineInfo::ParseParam(LPCWSTR param, BOOL flag, BOOL last)
{
    if (flag)
        ParseFlag(param);
    else if (m_strFileName.IsEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = param;
    // Called for flags as well, because the last argument may be either kind.
    ParseLast(last);
}

// Flags match without regard to case, and an unknown one is ignored.
void CCommandLineInfo::ParseFlag(LPCWSTR flag)
{
    CString f(flag);
    if (f.CompareNoCase(u"p") == 0)
        m_nShellCommand = FilePrint;
    else if (f.CompareNoCase(u"pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (f.CompareNoCase(u"dde") == 0)
        m_nShellCommand = FileDDE;
    else if (f.CompareNoCase(u"Embedding") == 0)
    {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (f.CompareNoCase(u"Automation") == 0)
    {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (f.CompareNoCase(u"Register") == 0 || f.CompareNoCase(u"Regserver") == 0)
        m_nShellCommand = AppRegister;
    else if (f.CompareNoCase(u"Unregister") == 0 || f.CompareNoCase(u"Unregserver") == 0)
        m_nShellCommand = AppUnregister;
}

// Settles the command once all arguments are known. FileNew doubles as "no command given": a lone
// a.txt turns it into FileOpen, but after the flag p it stays FilePrint. The file test comes
// first, so an embedded start with a file name still opens that file.
void CCommandLineInfo::ParseLast(BOOL last)
{
    if (!last) return;
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
    // Started by a container or for automation: no new document of its own.
    if ((m_bRunEmbedded || m_bRunAutomated) && m_nShellCommand == FileNew) m_nShellCommand = FileNothing;
}

// ---------------------------------------------------------------- the recent-file list

CRecentFileList::CRecentFileList(UINT start, LPCWSTR section, LPCWSTR entryFormat, int size,
                                 int maxDisplayLength)
    : m_nSize(size > 0 ? size : 0), m_arrNames((size_t)(size > 0 ? size : 0)), m_strSectionName(section),
      m_strEntryFormat(entryFormat), m_nStart(start), m_nMaxDisplayLength(maxDisplayLength)
{
}

// Valid indexes run from 0 to m_nSize - 1, and the rest throw. The reference lets the caller
// change the entry in place.
CString& CRecentFileList::operator[](int index)
{
    if (index < 0 || index >= m_nSize) AfxThrowInvalidArgException();
    return m_arrNames[(size_t)index];
}

namespace
{
// C:/Docs/A.txt and c:\docs\a.txt count as the same file, so the list does not show it twice.
bool SamePath(const CString& a, LPCWSTR b)
{
    CString x(a), y(b);
    x.Replace(u'/', u'\\');
    y.Replace(u'/', u'\\');
    return x.CompareNoCase(y) == 0;
}
} // namespace

// With a, b, c in a list of three, adding c gives c, a, b, and then adding d gives d, c, a: a
// known path moves up, a new one pushes out the last.
void CRecentFileList::Add(LPCWSTR path)
{
    if (!path || !*path || m_nSize == 0) return;
    // The path's place, or the last one: everything above moves down by one.
    int at = m_nSize - 1;
    for (int i = 0; i < m_nSize; i++)
        if (SamePath(m_arrNames[(size_t)i], path))
        {
            at = i;
            break;
        }
    for (int i = at; i > 0; i--)
        m_arrNames[(size_t)i] = m_arrNames[(size_t)i - 1];
    // The stored text is the one just given, even where it differs from the old entry in case or
    // slashes.
    m_arrNames[0] = path;
}

void CRecentFileList::Add(LPCWSTR path, LPCWSTR)
{
    Add(path);
}

// The later entries move up and an empty one is added at the end, since other methods index the
// array up to m_nSize.
void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_nSize) AfxThrowInvalidArgException();
    m_arrNames.erase(m_arrNames.begin() + index);
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    for (int i = 0; i < m_nSize; i++)
    {
        CString entry;
        // Stored names count from 1: index 0 is read from File1 when the format is File%d.
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[(size_t)i] = app->GetProfileString(m_strSectionName, entry);
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    // Without a registry key there is nowhere to store the list.
    if (!app || !app->m_pszRegistryKey) return;
    // The section is written afresh, so that entries past the list's end do not come back.
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    // The number follows the index, so an empty slot leaves a gap: entries at 0 and 2 become File1
    // and File3, and ReadList puts them back in the same places.
    for (int i = 0; i < m_nSize; i++)
    {
        if (m_arrNames[(size_t)i].IsEmpty()) continue;
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        app->WriteProfileString(m_strSectionName, entry, m_arrNames[(size_t)i]);
    }
}

// With a limit of 10, the 18 characters of C:\Docs\Letter.txt come out as Letter.txt when
// atLeastName is set and as the full path when it is not. An index out of range or an empty entry
// gives FALSE and leaves name alone.
BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCWSTR, int, BOOL atLeastName) const
{
    if (index < 0 || index >= m_nSize || m_arrNames[(size_t)index].IsEmpty()) return FALSE;
    const CString& path = m_arrNames[(size_t)index];
    if (path.GetLength() <= m_nMaxDisplayLength || !atLeastName)
    {
        name = path;
        return TRUE;
    }
    int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    name = path.Mid(slash + 1);
    return TRUE;
}

// ---------------------------------------------------------------- global access

CWinApp* AFXAPI AfxGetApp()
{
    return mfc_internal::g_app;
}

// The application object serves as the thread when no thread object is recorded.
CWinThread* AFXAPI AfxGetThread()
{
    CWinThread* t = State().thread;
    return t ? t : mfc_internal::g_app;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* t = AfxGetThread();
    return t ? t->GetMainWnd() : nullptr;
}

// Falls back on the module handle while there is no application object or its instance is not set.
HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return mfc_internal::g_app && mfc_internal::g_app->m_hInstance ? mfc_internal::g_app->m_hInstance
                                                                   : GetModuleHandleW(nullptr);
}


// The pointer belongs to the application's own string, so copy the text if it must outlast a
// change of name.
LPCWSTR AFXAPI AfxGetAppName()
{
    return mfc_internal::g_app ? mfc_internal::g_app->m_pszAppName : nullptr;
}

void AFXAPI AfxPostQuitMessage(int exitCode)
{
    ::PostQuitMessage(exitCode);
}

// The main window becomes the owner and is disabled while the box is open; without one the box has
// no owner.
int AFXAPI AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    return ::MessageBoxW(main ? main->m_hWnd : nullptr, text, AfxGetAppName(), type);
}

int AFXAPI AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}

int AFXAPI AfxWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCmd)
{
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_hInstance = instance ? instance : GetModuleHandleW(nullptr);
    app->m_lpCmdLine = commandLine;
    app->m_nCmdShow = showCmd;
    // The names must be ready before InitInstance, where SetRegistryKey uses the application name.
    app->FillNames();
    // A failed start skips Run but still goes through ExitInstance, so its cleanup happens either
    // way.
    if (!app->InitApplication() || !app->InitInstance())
    {
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

// ---------------------------------------------------------------- closing the application

void CWinApp::HideApplication()
{
    if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd)) return;
    const HWND main = m_pMainWnd->m_hWnd;
    // Owned windows first (tool windows, modeless dialogs): they would stay behind alone.
    std::vector<HWND> owned;
    // The handles are collected before any window is hidden, because hiding can change the window
    // order that this walk follows.
    for (HWND w = ::GetWindow(main, GW_HWNDFIRST); w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (w != main && ::GetWindow(w, GW_OWNER) == main && ::IsWindowVisible(w)) owned.push_back(w);
    for (HWND w : owned)
        ::ShowWindow(w, SW_HIDE);
    ::ShowWindow(main, SW_HIDE);
    ::SetWindowPos(main, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

namespace mfc_internal
{
// Counts the reasons to keep the application running; AfxOleCanExitApp agrees to an exit only at
// 0.
std::atomic<long> g_oleLocks{0};
std::atomic<bool> g_oleUserCtrl{true};
} // namespace mfc_internal

void AFXAPI AfxOleLockApp()
{
    ++mfc_internal::g_oleLocks;
}

void AFXAPI AfxOleUnlockApp()
{
    // An unlock too many takes the count from 0 to -1 and is set back to 0, so that the next lock
    // counts as 1.
    if (--mfc_internal::g_oleLocks < 0) mfc_internal::g_oleLocks = 0;
}

BOOL AFXAPI AfxOleCanExitApp()
{
    return mfc_internal::g_oleLocks.load() == 0;
}

void AFXAPI AfxOleSetUserCtrl(BOOL userCtrl)
{
    mfc_internal::g_oleUserCtrl = userCtrl != FALSE;
}

BOOL AFXAPI AfxOleGetUserCtrl()
{
    return mfc_internal::g_oleUserCtrl.load();
}
