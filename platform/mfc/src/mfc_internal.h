#pragma once
// The framework stand-in's shared internals: the per-thread state (handle maps, the message
// being handled, the window being created) and the process's application object.
#include <afxwin.h>

#include <unordered_map>
#include <vector>

namespace mfc_internal
{

struct ThreadState
{
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, CWnd*> temporary;
    // The message the innermost AfxCallWndProc is handling (Default() repeats it).
    MSG lastSent{};
    // The object whose window CreateEx is making, attached by the creation hook.
    CWnd* wndInit = nullptr;
    HHOOK createHook = nullptr;
    CWinThread* thread = nullptr;
    // The message filter of framework dialogs running modally, and how many run.
    HHOOK modalFilter = nullptr;
    int modalDepth = 0;

    // The thread's end frees the temporary objects its idle work has not freed yet (a window
    // destroyed without a following idle pass, as at exit, may leave some).
    ~ThreadState()
    {
        auto temp = std::move(temporary);
        temporary.clear();
        for (auto& [hwnd, w] : temp)
        {
            w->m_hWnd = nullptr; // the window is not the temporary object's to destroy
            delete w;
        }
    }
};

ThreadState& State();

// While it lives, the next window this thread creates is attached to `wnd` and gets AfxWndProc
// before its first message (its class's procedure becomes the one Default() calls).
class CreationScope
{
public:
    explicit CreationScope(CWnd* wnd);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    CWnd* m_outerInit;
    HHOOK m_outerHook;
};

// The one application object of the process (set by its constructor).
extern CWinApp* g_app;

// Our own texts of the print loop, in the framework's range: the caption of the save dialog
// that names a printer's output file, and the notice of where a job's file went ("%1": the
// file's path), or that it could not be written.
constexpr UINT kIdsPrintOutputCaption = 0xF0A0;
constexpr UINT kIdsPrintedToFile = 0xF0A1;
constexpr UINT kIdsPrintFileFailed = 0xF0A2;

// Registers the framework's texts in the program's module, once.
void RegisterFrameworkStrings();

// The running program's full path.
CString ExePath();
// The default value of a key under HKEY_CLASSES_ROOT (the per-user file registry), made when
// missing; and its text (empty when missing or not a string).
bool SetDefault(LPCWSTR key, LPCWSTR value);
CString GetDefault(LPCWSTR key);
// Each extension of the template's filter, with its dot (".qrd").
std::vector<CString> Extensions(CDocTemplate* t);

// The window's whole text.
CString WindowText(HWND hwnd);

// Where a window's scroll bar (SB_HORZ, SB_VERT) keeps its state: the control that stands for
// it (a splitter's shared bar, GetScrollBarCtrl) as SB_CTL, else the window's own bar. A pane
// that set its own bar would grow a second one beside the shared bar, which nothing paints.
struct ScrollBarRef
{
    HWND hwnd;
    int bar;
};
ScrollBarRef ScrollBarOf(const CWnd* wnd, int bar);

// Copies text into a caller's buffer of maxChars (terminator included); FALSE when it is null.
BOOL CopyText(LPCWSTR text, LPWSTR out, UINT maxChars);

// A rectangle's width and height as the window calls take them: CW_USEDEFAULT corners (the
// frames' default rectangle) give CW_USEDEFAULT sizes, computed without signed overflow.
inline int RectWidth(const RECT& r)
{
    return (int)((unsigned)r.right - (unsigned)r.left);
}
inline int RectHeight(const RECT& r)
{
    return (int)((unsigned)r.bottom - (unsigned)r.top);
}
} // namespace mfc_internal
