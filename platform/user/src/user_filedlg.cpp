// The file dialog behind GetOpenFileNameW and GetSaveFileNameW: a folder list (sub-folders in
// brackets first, then the files the chosen type lets through), the file-name field and the
// type list. A name typed into the field may be a folder (the list moves there), a pattern
// (the list filters by it) or a file (checked against the flags, then returned). The list starts
// in the folder of the name given, else in the caller's folder, else where the process's last
// dialog ended, else in the user's documents.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/include/user_dlgtext.h"
#include "platform/user/include/wincommdlg.h"
#include "winfile.h"
#include "winsys.h"
#include "wintext.h"

#include <algorithm>
#include <mutex>

namespace user
{

// Returns a reference to a slot each thread has for itself, so the same call serves to read and to
// assign. Run resets it to 0 at the start, and CommDlgExtendedError must be called on the thread
// that ran the dialog to see its result.
DWORD& CommDlgError()
{
    thread_local DWORD error = 0;
    return error;
}

namespace filedlg
{


// One entry of the type list: the text shown and the patterns it stands for, already split at the
// semicolons.
struct Filter
{
    std::u16string text;
    std::vector<std::u16string> patterns;
};

// Lives on Run's stack while the modal dialog runs. DialogProc gets its address through
// WM_INITDIALOG and keeps it in DWLP_USER, so nothing may hold on to it after Run returns.
struct State
{
    // The caller's structure, not owned. Accept and a change of type write results straight into
    // it.
    LPOPENFILENAMEW ofn = nullptr;
    bool save = false;
    std::u16string folder; // no trailing separator, except the root
    // The separator Join inserts. WM_INITDIALOG takes it from the first one found in the starting
    // folder, so a path written with backslashes goes on with backslashes.
    char16_t sep = u'/';
    std::vector<Filter> filters;
    // Counts from 0, while nFilterIndex in the caller's structure counts from 1.
    int filter = 0;
    std::u16string typedPattern; // a pattern typed into the name field overrides the type's
    std::u16string defExt;
    // Stays null unless the caller set OFN_ENABLEHOOK and gave a procedure; Notify then answers 0
    // at once.
    HWND hook = nullptr;
    std::u16string chosenFolder; // the folder of the name the dialog ended with
};

#include "platform/user/src/user_filedlg.dlg.h"

// The dialog's caption: its warnings carry it, as a file dialog's do.
std::u16string Caption(HWND dialog)
{
    WCHAR text[256] = {};
    GetWindowTextW(dialog, text, 256);
    return text;
}

State* StateOf(HWND dialog)
{
    return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

bool IsSep(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// A leading separator or a colon in second place is enough, so "/tmp", "\tmp" and "C:x" all pass.
bool IsAbsolute(const std::u16string& p)
{
    return (!p.empty() && IsSep(p[0])) || (p.size() >= 2 && p[1] == u':');
}

// An absolute name replaces the folder altogether. The test for a separator at the end is for the
// root: "/" and "a" give "/a", "/home" and "a" give "/home/a".
std::u16string Join(const State& s, const std::u16string& name)
{
    if (IsAbsolute(name)) return name;
    if (!s.folder.empty() && IsSep(s.folder.back())) return s.folder + name;
    return s.folder + s.sep + name;
}

DWORD Attributes(const std::u16string& path)
{
    return GetFileAttributesW(path.c_str());
}

bool IsFolder(const std::u16string& path)
{
    DWORD a = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit too, so it must be ruled out
    // first or a missing path would count as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool HasWildcard(const std::u16string& s)
{
    return s.find_first_of(u"*?") != std::u16string::npos;
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? (char16_t)(c + 32) : c;
}

// * and ? without regard to ASCII case; "*.*" takes every name, as on Windows.
bool Match(const char16_t* p, const char16_t* n)
{
    if (*p == 0) return *n == 0;
    if (*p == u'*')
    {
        // Without this case the dot would have to be in the name, and "Makefile" would not pass
        // "*.*".
        if (p[1] == u'.' && p[2] == u'*' && p[3] == 0) return true;
        // The star tries each rest of the name, the empty one included, as the match is tried
        // before the end is tested. For "*.txt" and "a.TXT" the rest "a.TXT" fails, then ".TXT"
        // matches.
        for (const char16_t* k = n;; k++)
        {
            if (Match(p + 1, k)) return true;
            if (*k == 0) return false;
        }
    }
    if (*n == 0) return false;
    if (*p == u'?' || Lower(*p) == Lower(*n)) return Match(p + 1, n + 1);
    return false;
}

// Drops leading spaces and empty parts: "*.c; *.h;" split at the semicolon gives "*.c" and "*.h".
std::vector<std::u16string> Split(const std::u16string& text, char16_t by)
{
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (;;)
    {
        size_t at = text.find(by, start);
        std::u16string part = text.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start);
        while (!part.empty() && part.front() == u' ')
            part.erase(part.begin());
        if (!part.empty()) parts.push_back(part);
        if (at == std::u16string::npos) break;
        start = at + 1;
    }
    return parts;
}

// The filter is a run of null-terminated strings, text and pattern by turns, closed by an empty
// one. With "Text\0*.txt\0\0", p moves 5 to the pattern, then 6 to the closing null, which ends
// the loop. A null filter skips the loop.
void ParseFilters(State& s, LPCWSTR filter)
{
    for (const char16_t* p = filter; p && *p;)
    {
        Filter f;
        f.text = p;
        p += f.text.size() + 1;
        if (!*p) break; // a text without a pattern ends the list
        f.patterns = Split(p, u';');
        p += u16len(p) + 1;
        s.filters.push_back(std::move(f));
    }
    // The list must not stay empty, since Patterns indexes it without a check.
    if (s.filters.empty()) s.filters.push_back({u"*.*", {u"*.*"}});
}

std::vector<std::u16string> Patterns(const State& s)
{
    if (!s.typedPattern.empty()) return Split(s.typedPattern, u';');
    // The index is in range because Run and the cmb1 handler test it against the list's size
    // before they store it.
    return s.filters[(size_t)s.filter].patterns;
}

// Sends a CDN_ code to the hook dialog and returns its answer, which may come as the message's
// result or through DWLP_MSGRESULT. Only CDN_FILEOK's answer is used by the callers.
LRESULT Notify(HWND dialog, State& s, UINT code)
{
    if (!s.hook) return 0;
    OFNOTIFYW n{};
    n.hdr.hwndFrom = dialog;
    n.hdr.idFrom = 0;
    n.hdr.code = code;
    n.lpOFN = s.ofn;
    n.pszFile = s.ofn->lpstrFile;
    // Cleared first, so that an answer left from an earlier message is not taken for this one.
    SetWindowLongPtrW(s.hook, DWLP_MSGRESULT, 0);
    LRESULT r = SendMessageW(s.hook, WM_NOTIFY, 0, (LPARAM)&n);
    // The hook's window may be gone once its handler has run, and then there is no answer left to
    // read.
    if (!IsWindow(s.hook)) return 0;
    return r ? r : GetWindowLongPtrW(s.hook, DWLP_MSGRESULT);
}

void Fill(HWND dialog, State& s)
{
    HWND list = GetDlgItem(dialog, lst1);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    SetDlgItemTextW(dialog, stc1, s.folder.c_str());
    std::vector<std::u16string> folders, files;
    WIN32_FIND_DATAW fd{};
    // Asks for all names and applies the patterns below, because folders must be listed whatever
    // type is chosen.
    std::u16string pattern = Join(s, u"*");
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        std::vector<std::u16string> patterns = Patterns(s);
        do
        {
            std::u16string name = fd.cFileName;
            if (name == u".") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            {
                // ".." starts with a dot but must stay, as it is the way up. Other names with a
                // leading dot are hidden unless OFN_FORCESHOWHIDDEN is set.
                if (name == u".." || (name[0] != u'.' || (s.ofn->Flags & OFN_FORCESHOWHIDDEN)))
                    folders.push_back(u"[" + name + u"]");
                continue;
            }
            if (name[0] == u'.' && !(s.ofn->Flags & OFN_FORCESHOWHIDDEN)) continue;
            for (const std::u16string& p : patterns)
                if (Match(p.c_str(), name.c_str()))
                {
                    files.push_back(name);
                    // One match is enough; without the break, a name that fits two patterns would
                    // be listed twice.
                    break;
                }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // The sort compares character codes, so "Zoo" comes before "apple".
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    for (auto& f : folders)
        SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)f.c_str());
    for (auto& f : files)
        SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)f.c_str());
}

void ChangeFolder(HWND dialog, State& s, const std::u16string& to)
{
    std::u16string path = to;
    // ".." climbs one level; the root stays.
    if (path.size() >= 2 && path.compare(path.size() - 2, 2, u"..") == 0 && path.size() > 2 &&
        IsSep(path[path.size() - 3]))
    {
        // Cuts off the separator and the two dots, then the last folder: "/home/ann/.." becomes
        // "/home/ann", then "/home".
        path.resize(path.size() - 3);
        size_t cut = path.find_last_of(u"/\\");
        // When the only separator left is the first character, one character is kept: "/home"
        // gives "/", not an empty string.
        path = cut == std::u16string::npos ? path : path.substr(0, cut == 0 ? 1 : cut);
    }
    while (path.size() > 1 && IsSep(path.back()))
        path.pop_back();
    s.folder = path;
    Fill(dialog, s);
    // The hook is told last, so a CDM_GETFOLDERPATH it sends from its handler already gets the new
    // folder.
    Notify(dialog, s, CDN_FOLDERCHANGE);
}

std::u16string FieldText(HWND dialog)
{
    return ctl::TextOf(GetDlgItem(dialog, cmb13));
}

// Returned without the dot. A dot before the last separator belongs to a folder, so "/a.b/c" has
// no extension, while "x.tar.gz" has "gz".
std::u16string Extension(const std::u16string& name)
{
    size_t dot = name.find_last_of(u'.');
    size_t sep = name.find_last_of(u"/\\");
    if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
    return name.substr(dot + 1);
}

// The chosen name's checks; true when the dialog may end with it.
bool Accept(HWND dialog, State& s)
{
    // The order of the tests matters: pattern, then folder, then file. A false result leaves the
    // dialog open for another try, except where the buffer is too small, which ends it here.
    std::u16string name = FieldText(dialog);
    while (!name.empty() && name.back() == u' ')
        name.pop_back();
    if (name.empty()) return false;
    if (HasWildcard(name))
    {
        // Stays in force when the folder changes, until another type is chosen.
        s.typedPattern = name;
        Fill(dialog, s);
        return false;
    }
    std::u16string path = Join(s, name);
    if (IsFolder(path))
    {
        ChangeFolder(dialog, s, path);
        SetDlgItemTextW(dialog, cmb13, u"");
        return false;
    }
    OPENFILENAMEW* ofn = s.ofn;
    // Added only when nothing exists under the bare name. With "txt", a new "notes" becomes
    // "notes.txt", but an existing file "notes" is taken as typed.
    if (Extension(name).empty() && !s.defExt.empty() && Attributes(path) == INVALID_FILE_ATTRIBUTES)
        path += u"." + s.defExt;
    size_t cut = path.find_last_of(u"/\\");
    // Taken from the finished path, not from s.folder, since the name typed may lead into another
    // folder.
    std::u16string folder = cut == std::u16string::npos ? s.folder : path.substr(0, cut == 0 ? 1 : cut);
    bool exists = Attributes(path) != INVALID_FILE_ATTRIBUTES;
    if ((ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder))
    {
        MessageBoxW(dialog, (path + PlatformDialogText(u"\nThe folder does not exist.")).c_str(), Caption(dialog).c_str(),
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    // Applies to opening only; a file to be saved need not exist yet.
    if (!s.save && (ofn->Flags & OFN_FILEMUSTEXIST) && !exists)
    {
        MessageBoxW(dialog, (path + PlatformDialogText(u"\nFile not found.")).c_str(), Caption(dialog).c_str(),
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    if (s.save && exists && (ofn->Flags & OFN_OVERWRITEPROMPT) &&
        MessageBoxW(dialog, (path + PlatformDialogText(u" already exists.\nDo you want to replace it?")).c_str(),
                    Caption(dialog).c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    // The caller's buffer gets the path before the hook sees it (the hook reads it there).
    if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile)
    {
        CommDlgError() = FNERR_BUFFERTOOSMALL;
        // Tells the caller the length needed, null included and capped at 65535, in the buffer's
        // first character. IDABORT then makes Run return FALSE with the error set above.
        if (ofn->lpstrFile && ofn->nMaxFile >= 2) ofn->lpstrFile[0] = (WCHAR)std::min<size_t>(path.size() + 1, 0xFFFF);
        EndDialog(dialog, IDABORT);
        return false;
    }
    std::copy(path.begin(), path.end(), ofn->lpstrFile);
    ofn->lpstrFile[path.size()] = 0;
    // Both offsets are indexes into the full path: for "/home/a.txt" the name starts at 6 and the
    // extension at 11 - 3 = 8.
    size_t offset = cut == std::u16string::npos ? 0 : cut + 1;
    ofn->nFileOffset = (WORD)offset;
    std::u16string ext = Extension(path.substr(offset));
    ofn->nFileExtension = ext.empty() ? 0 : (WORD)(path.size() - ext.size());
    ofn->nFilterIndex = (DWORD)s.filter + 1;
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0)
    {
        std::u16string title = path.substr(offset);
        // A title that is too long is cut to leave room for the null, and is not an error.
        size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::copy(title.begin(), title.begin() + (long)n, ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[n] = 0;
    }
    if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED)
        ofn->Flags |= OFN_READONLY;
    else
        ofn->Flags &= ~OFN_READONLY;
    // A name without an extension does not count as different.
    if (s.defExt.size() && !ext.empty() && !ctl::IsClassName(ext.c_str(), s.defExt.c_str()))
        ofn->Flags |= OFN_EXTENSIONDIFFERENT;
    // Any answer but 0 refuses the name: the dialog stays open, though the caller's buffer is
    // already filled. The folder is noted after this, so a refused name does not change it.
    if (Notify(dialog, s, CDN_FILEOK)) return false;
    s.chosenFolder = folder;
    return true;
}

// CDM_ answers: the text copied into lParam's buffer of wParam characters; the length needed.
LRESULT CopyOut(const std::u16string& text, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    // With no buffer or a size of 0 only the length is returned, so a caller can measure first.
    // Otherwise the text is cut to fit: "abc" with size 3 copies "ab" and returns 4.
    if (out && size > 0)
    {
        size_t n = std::min<size_t>(text.size(), size - 1);
        std::copy(text.begin(), text.begin() + (long)n, out);
        out[n] = 0;
    }
    return (LRESULT)text.size() + 1;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    State* s = msg == WM_INITDIALOG ? reinterpret_cast<State*>(lParam) : StateOf(dialog);
    // Messages that come before WM_INITDIALOG find no state yet and are left to the default
    // handling.
    if (!s) return FALSE;
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        SetWindowLongPtrW(dialog, DWLP_USER, (LONG_PTR)s);
        OPENFILENAMEW* ofn = s->ofn;
        // The texts of the thread's interface language, as the template's are.
        std::u16string title = ofn->lpstrTitle ? ofn->lpstrTitle : PlatformDialogText(s->save ? u"Save As" : u"Open");
        SetWindowTextW(dialog, title.c_str());
        SetDlgItemTextW(dialog, IDOK, PlatformDialogText(s->save ? u"&Save" : u"&Open"));
        if (s->save || (ofn->Flags & OFN_HIDEREADONLY)) ShowWindow(GetDlgItem(dialog, chx1), SW_HIDE);
        if (ofn->Flags & OFN_READONLY) CheckDlgButton(dialog, chx1, BST_CHECKED);
        HWND types = GetDlgItem(dialog, cmb1);
        for (const Filter& f : s->filters)
            SendMessageW(types, CB_ADDSTRING, 0, (LPARAM)f.text.c_str());
        SendMessageW(types, CB_SETCURSEL, (WPARAM)s->filter, 0);
        // The initial name may carry a folder: the list starts there.
        std::u16string initial = ofn->lpstrFile ? ofn->lpstrFile : u"";
        size_t cut = initial.find_last_of(u"/\\");
        // "/tmp/a.txt" starts the list in "/tmp" and leaves "a.txt" in the field. If the folder
        // does not exist, the whole name stays in the field and the list starts where Run put it.
        if (cut != std::u16string::npos && IsAbsolute(initial) && IsFolder(initial.substr(0, cut == 0 ? 1 : cut)))
        {
            s->folder = initial.substr(0, cut == 0 ? 1 : cut);
            initial = initial.substr(cut + 1);
        }
        for (char16_t c : s->folder)
            if (IsSep(c))
            {
                s->sep = c;
                break;
            }
        SetDlgItemTextW(dialog, cmb13, initial.c_str());
        // Needs the folder, the separator and the type settled, so it comes after all three.
        Fill(dialog, *s);
        // The caller's procedure runs a child dialog of its own and gets the OPENFILENAMEW with
        // its WM_INITDIALOG. It is created after the field and the list are filled, so it can
        // already query them.
        if (ofn->Flags & OFN_ENABLEHOOK && ofn->lpfnHook)
            s->hook = CreateDialogIndirectParamW(ofn->hInstance, &kHookTemplate, dialog,
                                                 reinterpret_cast<DLGPROC>(ofn->lpfnHook), (LPARAM)ofn);
        Notify(dialog, *s, CDN_INITDONE);
        SetFocus(GetDlgItem(dialog, cmb13));
        // FALSE keeps the dialog manager from moving the focus away from the name field.
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam))
        {
        case IDOK:
            if (Accept(dialog, *s)) EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case cmb1:
            if (HIWORD(wParam) == CBN_SELCHANGE)
            {
                int sel = (int)SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0);
                // Choosing the current type again does nothing, so a typed pattern survives it.
                // The test for 0 also stops CB_ERR.
                if (sel >= 0 && sel < (int)s->filters.size() && sel != s->filter)
                {
                    s->filter = sel;
                    s->typedPattern.clear();
                    s->ofn->nFilterIndex = (DWORD)sel + 1;
                    Fill(dialog, *s);
                    Notify(dialog, *s, CDN_TYPECHANGE);
                }
            }
            return TRUE;
        case lst1:
        {
            HWND list = GetDlgItem(dialog, lst1);
            int sel = (int)SendMessageW(list, LB_GETCURSEL, 0, 0);
            if (sel < 0) return TRUE;
            std::u16string item;
            // Room for a name, the two brackets and the null. LB_GETTEXT takes no buffer size, so
            // the length is checked before the copy.
            WCHAR text[MAX_PATH + 3];
            LRESULT n = SendMessageW(list, LB_GETTEXTLEN, (WPARAM)sel, 0);
            if (n < 0 || n > MAX_PATH + 2) return TRUE;
            SendMessageW(list, LB_GETTEXT, (WPARAM)sel, (LPARAM)text);
            item.assign(text, (size_t)n);
            // The brackets Fill put round folders are the mark, and are taken off again before the
            // name is joined.
            bool folder = item.size() >= 2 && item.front() == u'[' && item.back() == u']';
            if (HIWORD(wParam) == LBN_DBLCLK)
            {
                // For a file, Accept reads the name from the field, where LBN_SELCHANGE put it,
                // and not from the list.
                if (folder)
                    ChangeFolder(dialog, *s, Join(*s, item.substr(1, item.size() - 2)));
                else if (Accept(dialog, *s))
                    EndDialog(dialog, IDOK);
            }
            else if (HIWORD(wParam) == LBN_SELCHANGE && !folder)
            {
                SetDlgItemTextW(dialog, cmb13, item.c_str());
                Notify(dialog, *s, CDN_SELCHANGE);
            }
            return TRUE;
        }
        default:
            return FALSE;
        }
    case CDM_GETSPEC:
        // A dialog procedure hands back a message's result through DWLP_MSGRESULT and returns
        // TRUE; the other CDM_GET answers do the same.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, CopyOut(FieldText(dialog), wParam, lParam));
        return TRUE;
    case CDM_GETFILEPATH:
        // The path as typed so far, without the default extension that Accept may add.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, CopyOut(Join(*s, FieldText(dialog)), wParam, lParam));
        return TRUE;
    case CDM_GETFOLDERPATH:
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, CopyOut(s->folder, wParam, lParam));
        return TRUE;
    case CDM_SETCONTROLTEXT:
        // The name field answers to both of its classic ids.
        SetDlgItemTextW(dialog, (int)wParam == edt1 ? cmb13 : (int)wParam, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case CDM_HIDECONTROL:
        ShowWindow(GetDlgItem(dialog, (int)wParam), SW_HIDE);
        return TRUE;
    case CDM_SETDEFEXT:
        s->defExt = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        return TRUE;
    default:
        return FALSE;
    }
}

// The folder the last dialog of the process ended in, for the next one that is given none.
std::mutex g_lastFolderLock;
// Read and written under the lock above, since dialogs may run on several threads. It is held in
// memory, so it starts empty with each process.
std::u16string g_lastFolder;

// Where the list starts when lpstrFile names no folder: the caller's folder, else the last
// dialog's, else the user's documents. Never the working folder: that is wherever the
// program was started from, not a place the user chose.
std::u16string StartFolder(LPCWSTR initialDir)
{
    // A relative folder is passed over, as it would depend on the working folder.
    if (initialDir && IsAbsolute(initialDir) && IsFolder(initialDir)) return initialDir;
    {
        std::lock_guard<std::mutex> lock(g_lastFolderLock);
        // Tested again because the folder may have been removed since that dialog ended.
        if (!g_lastFolder.empty() && IsFolder(g_lastFolder)) return g_lastFolder;
    }
    WCHAR documents[MAX_PATH];
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        return documents;
    return u"/";
}

BOOL Run(LPOPENFILENAMEW ofn, bool save)
{
    CommDlgError() = 0;
    // Shorter structures that end just before pvReserved are accepted; the code here uses no field
    // from there on. A null pointer gets the same error.
    if (!ofn || ofn->lStructSize < offsetof(OPENFILENAMEW, pvReserved))
    {
        CommDlgError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    State s;
    s.ofn = ofn;
    s.save = save;
    ParseFilters(s, ofn->lpstrFilter);
    // 0 or an index past the end leaves the first type chosen.
    if (ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= s.filters.size()) s.filter = (int)ofn->nFilterIndex - 1;
    s.defExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : u"";
    // Accept adds the dot itself, so ".txt" is stored as "txt".
    if (!s.defExt.empty() && s.defExt[0] == u'.') s.defExt.erase(0, 1);
    // A folder in lpstrFile overrides this when the dialog starts.
    s.folder = StartFolder(ofn->lpstrInitialDir);
    while (s.folder.size() > 1 && IsSep(s.folder.back()))
        s.folder.pop_back();
    INT_PTR r = DialogBoxIndirectParamW(ofn->hInstance, &kTemplate, ofn->hwndOwner, &DialogProc, (LPARAM)&s);
    // -1 means the dialog could not be run. Cancelling gives IDCANCEL and leaves the error at 0,
    // which is how a caller tells the two apart.
    if (r == -1 && !CommDlgError()) CommDlgError() = CDERR_DIALOGFAILURE;
    if (r != IDOK) return FALSE;
    std::lock_guard<std::mutex> lock(g_lastFolderLock);
    // Reached only after IDOK, so a cancelled dialog does not change where the next one starts.
    g_lastFolder = s.chosenFolder;
    return TRUE;
}

} // namespace filedlg
} // namespace user

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW ofn)
{
    return user::filedlg::Run(ofn, false);
}

BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW ofn)
{
    return user::filedlg::Run(ofn, true);
}

DWORD WINAPI CommDlgExtendedError()
{
    return user::CommDlgError();
}

// Recognises the dialog by its procedure, which open and save dialogs share; a null or destroyed
// window gives FALSE.
BOOL PlatformIsFileDialog(HWND dialog)
{
    return dialog && IsWindow(dialog) &&
           GetWindowLongPtrW(dialog, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(&user::filedlg::DialogProc);
}
