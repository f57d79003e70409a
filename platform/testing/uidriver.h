#pragma once
// The UI test driver: plays a user at the headless screen, for the tests of every window,
// control, dialog and view. Test support only: nothing here is linked into the product.
//
// A ui::Session owns the conditions of one test on the calling thread: the program clock is
// manual (time moves only by Advance, and while a modal dialog nothing drives waits), input
// starts with every key up, message boxes are answered by the session, and whatever windows the
// test made are destroyed at its end, with their messages handled, so the next test starts from
// nothing. One session at a time, on the thread that owns the windows.
//
// Input goes the user's road: through the back end's entry (PlatformInjectKey,
// PlatformInjectMouse, PlatformInjectImeKey), so windows get hit tests, cursors, activation,
// double clicks and key states exactly as from a screen; or, with another InputRoad set, as a
// display server's own input (the scenarios send it through the X server, so that what a user
// meets on a real screen is what the test meets). Every gesture ends by pumping the queue until
// it is idle, each message handled as the program's loop handles it: the framework's
// pre-translation (PlatformRunLoopMessage: accelerators, dialog keys, the windows' filters)
// before translation and dispatch. PumpUntilIdle is bounded: a window that never validates (a
// WM_PAINT handler without BeginPaint) or a message that keeps posting itself makes it throw
// ui::NotIdle instead of hanging the test; a modal loop nothing drives is bounded too (OnModal).
//
// Points given to gestures are in the window's client coordinates.
#include "platform/user/include/user_backend.h"
#include "platform/user/include/windlg.h"
#include "platform/user/include/wincommdlg.h"
#include "winuser.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui
{

// PumpUntilIdle found no end.
class NotIdle : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum Modifiers : unsigned
{
    kNone = 0,
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

enum class Button
{
    Left,
    Right,
    Middle,
};

// One key of a composition and what the input method shows after it.
struct ComposeStep
{
    UINT key;
    PLATFORM_IME_STEP ime;
};

// A message a spied window received.
struct Spied
{
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A copy of a window's pixels (window coordinates, children included). Owns its surface.
class Image
{
public:
    Image() = default;
    explicit Image(cairo_surface_t* owned) : m_surface(owned) {}
    ~Image();
    Image(Image&& other) noexcept : m_surface(other.m_surface) { other.m_surface = nullptr; }
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool valid() const { return m_surface != nullptr; }
    int width() const;
    int height() const;
    // 0xAARRGGBB; 0 outside.
    DWORD Pixel(int x, int y) const;
    // Pixels of exactly this colour within [left, right) x [top, bottom) (the whole image when
    // right is 0).
    int Count(DWORD argb, int left = 0, int top = 0, int right = 0, int bottom = 0) const;
    // Pixels of the area (clipped to the image) whose brightness (the sum of the three channels)
    // stands more than `levels` apart from the area's commonest colour: what is drawn on a face.
    int InkApart(const RECT& area, int levels) const;
    // Writes the picture as a PNG, making its folder first; false when it cannot.
    bool SavePng(const std::string& path) const;

private:
    cairo_surface_t* m_surface = nullptr;
};

class Session;

// Where a session's gestures enter. The session's own road is the back end's injection entry;
// a road of a display server sends them as that server's input and reads the screen back from
// it. Borrowed by the session: it must outlive its use.
class InputRoad
{
public:
    virtual ~InputRoad() = default;
    // WM_KEYDOWN or WM_KEYUP of a virtual key; VK_PACKET carries one UTF-16 unit of text that
    // no key of the layout types.
    virtual void Key(UINT message, UINT virtualKey, WCHAR unit) = 0;
    // A button, move or wheel message at a point of the screen (the wheel's delta in `data`'s
    // high word, as WM_MOUSEWHEEL carries it).
    virtual void Mouse(UINT message, POINT screen, WPARAM data) = 0;
    // Returns once what was sent so far has reached the window layer's queue.
    virtual void Settle() = 0;
    // The screen's pixels within the area (screen coordinates) as a new ARGB32 image surface
    // the caller owns; null where the road has no screen of its own (snapshots then copy the
    // window layer's surfaces).
    virtual cairo_surface_t* ReadScreen(const RECT& area) = 0;
};

// Plays a user at one edit control.
class EditControl
{
public:
    EditControl(Session& session, HWND hwnd) : m_session(session), m_hwnd(hwnd) {}
    // Moves the focus to the edit as Tab would (its whole text selected, so typing replaces it)
    // and types the text.
    EditControl& Type(const std::u16string& text);
    std::u16string Text() const;
    HWND hwnd() const { return m_hwnd; }

private:
    Session& m_session;
    HWND m_hwnd;
};

// Plays a user at one tab control.
class TabControl
{
public:
    TabControl(Session& session, HWND hwnd) : m_session(session), m_hwnd(hwnd) {}
    // Clicks the tab; the parent may refuse the change (TCN_SELCHANGING).
    TabControl& Select(int index);
    HWND hwnd() const { return m_hwnd; }

private:
    Session& m_session;
    HWND m_hwnd;
};

// The window tree below and including `hwnd` as stable text: one line per window, children
// indented under their parent in z-order, each with its class, control id, rectangle (in the
// parent's client coordinates), style, text and the state its class keeps.
std::string DumpTree(HWND hwnd);

class Session
{
public:
    // The manual clock starts at `startMs`.
    explicit Session(ULONGLONG startMs = 100000);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The first window (top-level windows in z-order, each followed by its children, depth
    // first) of that class and, when given, that text; null when none.
    HWND Find(LPCWSTR className, LPCWSTR text = nullptr) const;
    // The child with that control id, anywhere below `parent`.
    HWND Find(HWND parent, int controlId) const;

    // Move, press and release at the point. Two clicks with no Advance between them are as
    // quick as a double click.
    void Click(HWND hwnd, POINT client, Button button = Button::Left, unsigned modifiers = kNone);
    void DoubleClick(HWND hwnd, POINT client, Button button = Button::Left);
    // Press at `from`, move in `steps` steps, release at `to` (the window's client coordinates;
    // `to` may lie outside it).
    void Drag(HWND hwnd, POINT from, POINT to, int steps = 4);
    // A press held at `from` whose handler may follow the pointer in a loop of its own: the
    // button stays down on the input layer while the loop runs, each point of `path` is sent
    // on a tick of the program clock (which the loop's waits move) once the pointer's previous
    // message was taken, then the release at the last point (`from` for an empty path). A
    // handler without a loop gets the rest afterwards, each step pumped. Points are the
    // window's client coordinates as it stands at the press.
    void HeldDrag(HWND hwnd, POINT from, const std::vector<POINT>& path, Button button = Button::Left);
    // The pointer goes to the point; the wheel turns by `delta` (WHEEL_DELTA a notch).
    void Wheel(HWND hwnd, POINT client, int delta);
    void MoveTo(HWND hwnd, POINT client);

    // Press and release a key with modifiers held around it.
    void Key(UINT virtualKey, unsigned modifiers = kNone);
    void KeyDown(UINT virtualKey);
    void KeyUp(UINT virtualKey);
    // Types UTF-16 text: characters of the layout by their keys (with Shift where needed),
    // every other unit (CJK, each half of a surrogate pair) as a VK_PACKET key.
    void Type(const std::u16string& text);
    // Composes through the input method, one key per step.
    void Compose(const std::vector<ComposeStep>& steps);

    // Moves the program clock and lets the windows handle what came due.
    void Advance(DWORD ms);
    // Gestures go this road from now on (null: the back end's injection entry again).
    // Compositions (Compose) need the injection entry: a display server's input method
    // composes from the keys it is sent.
    void SetRoad(InputRoad* road) { m_road = road; }
    InputRoad* Road() const { return m_road; }
    // Removes and handles messages until nothing is pending, as the loop that would run does
    // (a modal loop inside an OnModal handler, else the thread's loop: PlatformRunLoopMessage,
    // else translation and dispatch after the dialog manager of a modeless dialog), running the
    // thread's idle work (PlatformSetIdleProc: the framework's OnIdle) whenever the queue is
    // empty, until it answers FALSE; returns how many messages it handled. Throws NotIdle after
    // `limit` of them.
    int PumpUntilIdle(int limit = 10000);

    // The next message boxes answer with these buttons, in order; after them, with the box's
    // default button. The texts shown, in order.
    void AnswerMessageBox(int button);
    const std::vector<std::u16string>& MessageBoxTexts() const { return m_boxTexts; }

    // The window's pixels after pending painting, children included: read from the road's
    // screen where it has one, else copied from the window layer's surface.
    Image Snapshot(HWND hwnd);
    // The same from the window layer's surface, whatever the road.
    Image SurfaceSnapshot(HWND hwnd);

    // Runs `fn` inside the loop of the next modal dialog that matches (by template id, or by
    // the predicate), once that loop is idle; handlers run in the order given. A drag loop
    // (COleDataSource::DoDragDrop) counts as a modal loop of the window holding the capture;
    // its handler sends input without pumping (the drag loop takes it itself). While a
    // handler waits, message boxes without an answer become real dialogs for it to drive.
    // Gestures inside the handler go the modal loop's road (the message filter, then the
    // dialog manager). A modal loop that falls idle with nothing to drive it waits 5 s of the
    // program clock (its own timers may end it); then the test fails with the dialog's caption
    // and text, and the dialog ends with IDCANCEL so that the test goes on.
    void OnModal(int templateId, std::function<void(HWND dialog)> fn);
    void OnModal(std::function<bool(HWND dialog)> match, std::function<void(HWND dialog)> fn);
    // The next file dialog (GetOpenFileNameW / GetSaveFileNameW) runs `fn` inside its loop, as
    // OnModal does; FileDialogChoose types a name (a path, or one relative to the dialog's
    // folder) and presses the dialog's Open or Save button.
    void AnswerFileDialog(std::function<void(HWND dialog)> fn);
    void FileDialogChoose(HWND dialog, const std::u16string& name);
    // The next print dialog (PrintDlgW) runs `fn` inside its loop.
    void AnswerPrintDialog(std::function<void(HWND dialog)> fn);
    // Handlers whose dialog has not opened yet.
    size_t PendingModals() const { return m_modals.size(); }
    // Throws NotIdle when a handler's dialog never opened.
    void ExpectModalsDone() const;

    // The window the control gestures below look in: the dialog a handler drives, else the
    // active window.
    HWND Scope() const;
    // The control with that id in the scope (null when none).
    HWND Control(int id) const;
    // Clicks the middle of the control with that id; false when there is none.
    bool Click(int id);
    EditControl Edit(int id);
    TabControl Tab(int id);
    // A visible dialog page (a DS_CONTROL child dialog) of the scope made from that template.
    HWND Page(int templateId) const;

private:
    struct Modal
    {
        std::function<bool(HWND)> match;
        std::function<void(HWND)> fn;
    };
    static BOOL ModalIdle(HWND dialog, void* self);
    std::vector<Modal> m_modals;
    std::vector<HWND> m_driving; // dialogs whose handler runs now, innermost last
    HWND m_undriven = nullptr;   // the idle modal no handler drives, and how long it waited
    DWORD m_undrivenWaited = 0;
    PLATFORM_MODAL_IDLE_PROC m_oldIdle = nullptr;

private:
    static int Answer(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, void* self);
    void Press(UINT message, HWND hwnd, POINT client);
    void Modifiers(unsigned modifiers, bool down);
    void SendKey(UINT message, UINT virtualKey, WCHAR unit);
    void SendMouse(UINT message, POINT screen, WPARAM data);

    InputRoad* m_road = nullptr;

    std::vector<HWND> m_before;
    std::vector<int> m_answers;
    std::vector<std::u16string> m_boxTexts;
    PLATFORM_MESSAGEBOX_PROC m_oldBox = nullptr;
};

// Records the messages a window receives from now on, by subclassing it (the window's own
// procedure still handles them). Restores the procedure when it dies, if the window lives.
class Spy
{
public:
    explicit Spy(HWND hwnd);
    ~Spy();
    Spy(const Spy&) = delete;
    Spy& operator=(const Spy&) = delete;

    const std::vector<Spied>& Log() const { return m_log; }
    // The messages in `only` (all when empty), in order.
    std::vector<Spied> Filtered(const std::vector<UINT>& only = {}) const;
    std::vector<UINT> Messages(const std::vector<UINT>& only = {}) const;
    void Clear() { m_log.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd;
    WNDPROC m_original;
    std::vector<Spied> m_log;
};

} // namespace ui
