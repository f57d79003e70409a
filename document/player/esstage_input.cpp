// The stage's input chain: every mouse, touch and pen sample of the play window passes the input
// filter, the touch log, the hold detector, the object tracker, the toolbar and ink, in that
// order; clicks that reach the end advance the show. The second and third buttons have handlers
// of their own. All of it runs on the play window's thread and only changes input state, posts
// commands to the Player thread and asks for redraws.
#include "document/player/esstage.h"

#include <cmath>
#include <cstdio>

#include "base/zsystem.h"

namespace
{
// Flag of the primary pointer. OnMouseEvent puts it into each value it builds, and OnInput uses it
// to separate the pointer that steers cursor, clicks and ink from further contacts.
constexpr int kInputPrimary = 0x2000;
constexpr DWORD kInputClickFollowMs = 200;
// Ripples not yet drawn beyond these many are dropped, oldest first.
constexpr size_t kStageMaxRipples = 32;

// The tags have equal width, so log columns line up; a kind that is not listed becomes WM_ER.
const char* InputKindTag(int kind)
{
    switch (kind)
    {
    case 0x100: return "WM_MV ";
    case 0x200: return "WM_DN ";
    case 0x300: return "WM_UP ";
    case 0x400: return "WM_DB ";
    case 0x500: return "WM_AV ";
    case 0x600: return "WM_ET ";
    case 0x700: return "WM_LV ";
    default: return "WM_ER ";
    }
}

// Widens byte by byte; the cast through unsigned char keeps bytes above 0x7F from being
// sign-extended. At most 255 characters are copied, which leaves room for the terminator, and a
// longer line is cut.
void WriteInputLine(esDebugWriter* log, const char* line)
{
    WCHAR wide[256];
    size_t i = 0;
    for (; line[i] && i + 1 < sizeof wide / sizeof wide[0]; ++i) wide[i] = (WCHAR)(unsigned char)line[i];
    wide[i] = 0;
    log->WriteLine(wide);
}
} // namespace

// ---------------------------------------------------------------- entries

void esStage::OnMouseEvent(const POINT& point, UINT message, int keyFlags)
{
    // The value combines primary flag, kind and button: 0x2302 is 0x2000 primary, 0x300 release
    // and 0x2 right button. A move with no button stays 0x2100, which OnInput treats as a hover.
    int flags = 0;
    switch (message)
    {
    case WM_MOUSEMOVE:
        // A move carries one button: the left, else the right, else the middle.
        flags = 0x2100;
        if (keyFlags & MK_LBUTTON)
            flags |= 0x1;
        else if (keyFlags & MK_RBUTTON)
            flags |= 0x2;
        else if (keyFlags & MK_MBUTTON)
            flags |= 0x10;
        break;
    case WM_LBUTTONDOWN: flags = 0x2201; break;
    case WM_LBUTTONUP: flags = 0x2301; break;
    case WM_LBUTTONDBLCLK: flags = 0x2401; break;
    case WM_RBUTTONDOWN: flags = 0x2202; break;
    case WM_RBUTTONUP: flags = 0x2302; break;
    case WM_RBUTTONDBLCLK: flags = 0x2402; break;
    case WM_MBUTTONDOWN: flags = 0x2210; break;
    case WM_MBUTTONUP: flags = 0x2310; break;
    case WM_MBUTTONDBLCLK: flags = 0x2410; break;
    case WM_MOUSELEAVE: flags = 0x2700; break;
    default: return;
    }
    TOUCHPOINT tp{};
    tp.x = (float)point.x;
    tp.y = (float)point.y;
    tp.flags = flags;
    // This is the clock OnInput also passes to IsAwayFromWrite, so sample times and write times
    // can be compared.
    tp.time = GetTickCount();
    OnInput(tp, 0);
}

void esStage::OnTouchInput(const zPoint& origin, UINT count, const TOUCHINPUT* inputs)
{
    // Each sample handed to the lambda runs through the whole chain with type 1, so the wait for a
    // following mouse click in OnPrimaryInput does not apply to it.
    esInputChecker::EnumInputs(origin, count, inputs, [this](TOUCHPOINT& tp) { OnInput(tp, 1); });
}

void esStage::LogInput(const TOUCHPOINT& sample, int accepted, int inputType)
{
    esDebugWriter* log = m_pDebugWriter.get();
    if (!log) return;
    // Moves with the flags and id of the last logged sample are skipped, so a long drag gives one
    // line until a button, a kind or the contact changes.
    if (sample.GetKind() == 0x100 && sample.flags == m_logFlags && sample.id == m_logId) return;
    m_logFlags = sample.flags;
    m_logId = sample.id;
    char line[160];
    std::snprintf(line, sizeof line, "%s%sflags:%08X, ID:%08X, type:%d, time:%d, xy(%d,%d)", InputKindTag(sample.GetKind()),
                  accepted ? "<OK> " : "<NO> ", (unsigned)sample.flags, (unsigned)sample.id, inputType, (int)sample.time,
                  (int)sample.x, (int)sample.y);
    WriteInputLine(log, line);
}

// Passes one sample down the chain and returns at the first step that takes it. A sample the
// filter refuses is still logged and still updates the input state, but changes neither the
// indicator nor the tracker.
void esStage::OnInput(const TOUCHPOINT& input, int inputType)
{
    // The end page: a left release ends the show, nothing else does anything.
    if (GetState() == ePlayEndPage)
    {
        if ((input.flags & kInputPrimary) && input.GetKind() == 0x300 && (input.flags & 0x1) && m_pWindow) m_pWindow->EndShow();
        return;
    }
    const TOUCHPOINT* accepted = m_inputFilter.OnInput(input);
    LogInput(input, accepted ? 1 : 0, inputType);
    const WORD state = m_inputFilter.GetInputState();
    if (state != m_wInputState)
    {
        // XOR leaves the bits that differ. Going from 0x4 to 0x8 gives 0xC and asks for a redraw,
        // while a change in bit 0x1 alone just stores the new state.
        const int modes = (state ^ m_wInputState) & 0xC;
        m_wInputState = state;
        if (!state) SetCursorID(0);
        if (modes)
        {
            m_wRedraw.fetch_or(0x0800);
            if (m_pWindow) m_pWindow->UpdateCursor();
        }
    }
    if (!accepted) return;
    m_nIndicator.store(inputType);
    const TOUCHPOINT sample = *accepted;
    // The primary pointer chooses the cursor (moving: a button is held).
    if (sample.flags & kInputPrimary)
        OnCheckCursor(zPoint((LONG)sample.x, (LONG)sample.y), sample.GetKind() == 0x100 && (sample.flags & 0x13));
    const int primary = (sample.flags & kInputPrimary) ? 1 : 0;
    // Left is 0x1, right 0x2 and middle 0x10. A primary sample with none of them ends below; a
    // secondary contact goes on.
    const int button = sample.flags & 0x13;
    if (primary)
    {
        // A hover move goes to the toolbar's hover, unless a stroke was written just now.
        if (sample.GetKind() == 0x100 && !button && m_hold.IsAwayFromWrite(GetTickCount()))
        {
            TOUCHPOINT hover = sample;
            m_toolbar.OnInput(hover);
        }
        if (!button) return;
    }
    // The middle button has already updated the cursor above but takes no part in tracking or ink.
    if (sample.flags & 0x10) return;
    if (sample.flags & 0x2)
    {
        OnRButtonEvent(sample, inputType);
        return;
    }
    // Nothing plays: no sample reaches a page. The Renderer thread is started on demand by the
    // Player thread, so the Player thread is what tells a running show.
    if (!IsPlayerRunning() || !GetPlayedPage())
    {
        // A show that stops in the middle of a press would otherwise leave the tracker busy for
        // the next one.
        if (m_tracker.IsBusy()) m_tracker.Reset();
        return;
    }
    // Tried before the hold detector and the tracker, so a double click that zooms a subject
    // starts neither a hold nor a stroke.
    if (primary && sample.GetKind() == 0x400 && OnFocusGesture(sample.GetPoint())) return;
    // The hold detector gets a copy it may change, and that same copy goes on to the long press
    // and the tracker.
    TOUCHPOINT copy = sample;
    const int held = m_hold.OnInput(copy, GetBaton());
    // Any nonzero result ends the sample here: 1 is a long press, 2 zooms to the marked area, 3
    // tries the focusing gesture on release. 4 leaves the tracker as it is, where the others reset
    // it.
    if (held)
    {
        if (m_pDebugWriter)
        {
            char line[32];
            std::snprintf(line, sizeof line, "Process as: %d", held);
            WriteInputLine(m_pDebugWriter.get(), line);
        }
        // A glyph of 5 or more stays in hand through a hold; lesser ones are cancelled before the
        // hold's action runs.
        if (GetGlyphType() < 5) CancelStroke(1);
        if (held == 2) ScalePartialArea();
        if (held == 1) OnLongPress(copy);
        // The release of a press held in cursor mode: the long press of the focusing gesture.
        if (held == 3 && primary && copy.GetKind() == 0x300) OnFocusGesture(copy.GetPoint());
        if (held != 4) m_tracker.Reset();
        return;
    }
    if (!m_tracker.SetTouchPoint(copy))
    {
        if (m_pDebugWriter) m_pDebugWriter->WriteLine(u"Ignored!");
        return;
    }
    const TOUCHPOINT in = m_tracker.GetInput();
    if (in.flags & kInputPrimary)
        OnPrimaryInput(in, m_tracker.GetState(), inputType);
    else
        OnSecondaryInput(in, m_tracker.GetState());
}

// The press decides who owns the gesture and the tracker state remembers it, so later moves and
// the release go to the same owner. A press is offered in order to recent ink, the toolbar, a
// glyph in hand and the page's items; what none of them takes becomes ink.
void esStage::OnPrimaryInput(const TOUCHPOINT& in, WORD state, int inputType)
{
    const int kind = in.GetKind();
    if (kind == 0x200)
    {
        // A press while the tracker is busy means the previous gesture did not end in the usual
        // way; it must not own this one.
        if (m_tracker.IsBusy()) m_tracker.Reset();
        // A quick follow-up stroke stays with the ink.
        if (m_hold.HasRecentWrite() && !m_hold.IsAwayFromWrite(in.time))
            OnHandWrite();
        else if (OnToolbarInput(in))
            ;
        else if (GetGlyphType() >= 5)
            OnHandWrite();
        else if (!m_tracker.Track())
            OnHandWrite();
        else if (m_tracker.GetState() == esInputTracker::kItem)
            MakeRipplePoint(in.GetPoint(), 0);
        return;
    }
    if (state != 0)
    {
        RECT area;
        // Once the hold detector has an area, the marking wins: the stroke is cancelled and the
        // tracker gives up the press.
        if ((m_hold.GetState() & 0x1) && m_hold.GetAreaRect(&area))
        {
            CancelStroke(1);
            m_tracker.Reset();
        }
        else if (state == esInputTracker::kToolbar)
            OnToolbarInput(in);
        else if (state == esInputTracker::kInk)
            OnHandWrite();
        else
            m_tracker.Track();
        return;
    }
    if (kind != 0x300) return;
    // A press on the page itself leaves the tracker idle: its double tap is taken here.
    if ((in.flags & esHoldPoint::kDoubleTap) && m_tracker.OnDoubleTap()) return;
    // A mouse click followed at once by another press is the start of a double click.
    if (inputType == 0 && PeekPointerMessage()) return;
    // Clicks advance the show from here with tool 0 alone. Taps made with tools 5 and 6 go through
    // OnClickInWriting instead.
    if (GetBaton() == 0 && (in.flags & esHoldPoint::kTap)) OnAnyClick(zPoint(in.GetPoint().x, in.GetPoint().y));
}

// Handles contacts beyond the primary one. Shortly after writing they are ignored, except that a
// new press ends ink in progress; otherwise a second contact may turn the gesture into one on the
// page.
void esStage::OnSecondaryInput(const TOUCHPOINT& in, WORD state)
{
    if (m_hold.HasRecentWrite())
    {
        if (in.GetKind() == 0x200 && state == esInputTracker::kInk)
        {
            m_tracker.Reset();
            CancelStroke(1);
        }
        return;
    }
    // TakeOverPage comes last in the condition because it acts as well as answers: it is tried
    // only for a press outside the page state with no pen dot, and the stroke is cancelled only if
    // it succeeds.
    if (state != esInputTracker::kPage && in.GetKind() == 0x200 && m_hold.GetPenDotState() == 0 && m_tracker.TakeOverPage())
        CancelStroke(1);
    // Read again because the takeover may have changed the state passed in.
    state = m_tracker.GetState();
    if (state == esInputTracker::kInk)
    {
        m_tracker.Reset();
        CancelStroke(1);
    }
    else if (state == esInputTracker::kObjects || state == esInputTracker::kPage)
        m_tracker.Track();
    else if (GetBaton() != 0 && (in.flags & esInputChecker::kSecondTap))
    {
        // The tool number is the ripple's kind, so MakeRipplePoint draws something for tools 5 and
        // 6 at most.
        MakeRipplePoint(in.GetPoint(), GetBaton());
        m_tracker.Reset();
    }
}

// ---------------------------------------------------------------- the second and third buttons

void esStage::OnRButtonEvent(const TOUCHPOINT& sample, int)
{
    switch (sample.GetKind())
    {
    case 0x200:
        // 0 means the press may still be a click. OnRButtonUp reads this to choose between ending
        // a drag and the click actions.
        m_bRDrag = 0;
        m_ptRDown = m_ptRCur = sample.GetPoint();
        // A shape in hand is dropped: the drag belongs to the second button.
        if (GetGlyphType() >= 5)
        {
            // Counting the press as a drag keeps its release from changing the tool or opening the
            // menu.
            m_bRDrag = 1;
            CancelStroke(0);
        }
        break;
    case 0x100: OnRButtonMove(sample); break;
    case 0x300: OnRButtonUp(sample); break;
    default: break;
    }
}

// The first move past the threshold starts the drag and returns; later moves feed it. With tool 0
// the drag marks an area to zoom, with tools 1 to 6 it may start a sweep.
void esStage::OnRButtonMove(const TOUCHPOINT& sample)
{
    m_ptRCur = sample.GetPoint();
    const int baton = GetBaton();
    esInkInput* builder = GetBuilder();
    if (!m_bRDrag)
    {
        const double dx = (double)m_ptRCur.x - m_ptRDown.x, dy = (double)m_ptRCur.y - m_ptRDown.y;
        // Measured from the press, not from the last move. If zPixel(10) is 10, an offset of 6 and
        // 8 is exactly 10 and still counts as a click.
        if (std::sqrt(dx * dx + dy * dy) <= zPixel(10)) return;
        // Set before the tool is looked at, so a drag that starts nothing still suppresses the
        // click actions on release.
        m_bRDrag = 1;
        if (baton == 0)
            m_hold.BeginArea(m_ptRCur);
        else if (baton <= 6 && builder && (GetPlayOptions().playOption & 0x800000) && m_pScene)
        {
            // A sweep starts only when there is a tabula and its empty bit is clear.
            const int tabula = m_pScene->GetTabulaState();
            if (tabula != esStageScene::kNoTabula && !(tabula & esStageScene::kEmpty))
            {
                builder->OnPreWrite(GetCurLamp());
                builder->StartMiniSweep(sample.x, sample.y);
            }
        }
        return;
    }
    if (baton == 0)
        m_hold.MoveArea(m_ptRCur);
    else if (builder && builder->GetScriptType() == 8)
    {
        builder->MoveEvent(sample.x, sample.y, GetTickCount());
        SetCursorID(9);
    }
}

// Ends a drag, or takes an undragged press as a click. A click with tool 3 selects tool 5, and a
// second click then opens the menu; with tools 7 and 8 it leaves erase mode.
void esStage::OnRButtonUp(const TOUCHPOINT& sample)
{
    const int baton = GetBaton();
    esInkInput* builder = GetBuilder();
    if (m_bRDrag)
    {
        if (baton != 0 && builder && builder->GetScriptType() == 8)
            builder->UpEvent(sample.x, sample.y, GetTickCount());
        else if (baton == 0 && m_hold.EndArea())
            ScalePartialArea();
        m_bRDrag = 0;
    }
    else if (baton == 7 || baton == 8)
        esScriptWorkshop::ExitEraseMode();
    else if (baton >= 1 && baton <= 4)
        esScriptWorkshop::SetBaton(5);
    else
        OnShowContextMemu(zPoint(sample.GetPoint().x, sample.GetPoint().y));
}

// Undoes one thing per click, the first that applies: the page zoom, then the subject in front.
// With neither, tools up to 6 click an item or, failing that, advance the show.
void esStage::OnMButtonDown(const POINT& point, int)
{
    if (!m_pScene || !GetPlayedPage()) return;
    m_tracker.ClearCurrentInput();
    int unzoomed = 0;
    {
        // The lock ends with this block; the result is carried out so that CancelStroke runs
        // without it.
        zSectionLocker lock(&m_lock);
        unzoomed = m_pScene->RemovePageScale(point);
    }
    if (unzoomed)
    {
        CancelStroke(1);
        return;
    }
    // A zoomed subject is a zoom too: the click leaves it.
    if (m_pScene->GetFocusState() == 2)
    {
        ExitFocusMode();
        return;
    }
    if (GetBaton() <= 6 && !m_tracker.ClickItemAt(point)) OnAnyClick(zPoint(point.x, point.y));
}

void esStage::OnShowContextMemu(zPoint point)
{
    // Must be set before UpdateCursor, because GetCursorID reads this bit to hand the cursor to
    // the other side while the menu shows.
    m_wMenuState.fetch_or(0x1);
    if (m_pWindow)
    {
        m_pWindow->UpdateCursor();
        m_pWindow->ShowContextMenu(point);
    }
    // The mask 0xFFFE clears this one bit and keeps the others, even if they changed meanwhile.
    m_wMenuState.fetch_and((WORD)~0x1);
}

void esStage::OnAnyClick(zPoint point)
{
    if (GetState() == ePlayEndPage || !GetPlayedPage()) return;
    // A click lets a subject in front go and does nothing while one zooms; a click on a subject
    // marked to come in front brings it there.
    if (m_pScene && m_pScene->GetFocusState() > 0)
    {
        ExitFocusMode();
        return;
    }
    if (OnFocusGesture(POINT{point.x, point.y})) return;
    // The command depends on the play state, read anew here. A state without a case posts nothing,
    // yet the ripple below is still made.
    switch (GetState())
    {
    case ePlayPlaying: PostCommand(10); break;
    case ePlayUntilFilmCommand: PostCommand(2); break;
    case ePlayPaused: PostCommand(5, 1); break;
    default: break;
    }
    MakeRipplePoint(point, 0);
}

// Returns 1 if the toolbar took the sample. A taken press claims the tracker, so moves outside the
// toolbar still reach it; a taken release frees the tracker again.
int esStage::OnToolbarInput(const TOUCHPOINT& sample)
{
    if (sample.flags & 0x12) return 0;
    TOUCHPOINT taken = sample;
    if (!m_toolbar.OnInput(taken)) return 0;
    if (sample.GetKind() == 0x200)
        m_tracker.SetState(esInputTracker::kToolbar);
    else if (sample.GetKind() == 0x300)
        m_tracker.SetState(esInputTracker::kIdle);
    return 1;
}

// ---------------------------------------------------------------- the page and its items

int esStage::OnTapPage(POINT point)
{
    if (!m_pScene) return 0;
    // While the camera runs, its shutter takes the photo.
    if (m_shutter.Contains(point) && m_pScene->IsCameraCapturing())
    {
        PostCommand(25);
        return 1;
    }
    int taken = 0;
    void* act = nullptr;
    void* photo = nullptr;
    {
        // The tap and the fetching of what it hit share one lock, so the act and the photo belong
        // to this tap. The commands are posted after it is released.
        zSectionLocker lock(&m_lock);
        taken = m_pScene->TapPage(point);
        act = m_pScene->TakeTappedAct();
        photo = m_pScene->TakeTappedPhoto();
    }
    // A hot zone's act is triggered, and a photo's camera opened, on the Player thread.
    if (act) PostCommand(26, 0, 0, act);
    if (photo) PostCommand(24, 0, 0, photo);
    if (taken) Repaint();
    return taken;
}

// Returns 1 whenever the scene took the double tap, even if a zoom under way means that nothing
// new starts.
int esStage::OnDoubleTapAt(POINT point)
{
    if (!m_pScene || !GetPlayedPage()) return 0;
    int taken = 0;
    void* photo = nullptr;
    {
        zSectionLocker lock(&m_lock);
        taken = m_pScene->DoubleTapPage(point);
        photo = m_pScene->TakeTappedPhoto();
    }
    // The camera opens on the Player thread, after the lock.
    if (photo) PostCommand(24, 0, 0, photo);
    if (taken == esStageScene::kDoubleTapPhoto) InvalidateCanvas(0);
    if (taken == esStageScene::kDoubleTapFocusSubject)
    {
        // A zoom under way in either direction is left to finish.
        const int state = m_pScene->GetFocusState();
        if (state == 2)
            ExitFocusMode();
        else if (state == 0)
        {
            zSectionLocker lock(&m_lock);
            m_pScene->BeginFocusAt(point);
        }
    }
    if (!taken) return 0;
    Repaint();
    return 1;
}

int esStage::HitPageItem(POINT point)
{
    if (!m_pScene) return 0;
    zSectionLocker lock(&m_lock);
    // The running camera's shutter takes the tap as a page item would.
    if (m_shutter.Contains(point) && m_pScene->IsCameraCapturing()) return 1;
    return m_pScene->HitPageItem(point);
}

// The matrix is unpacked into its six elements before the lock is taken, so the lock covers the
// drag alone.
int esStage::ApplyPageGesture(const Gdiplus::Matrix& gesture)
{
    if (!m_pScene) return 0;
    float m[6];
    gesture.GetElements(m);
    zSectionLocker lock(&m_lock);
    return m_pScene->DragPage(m);
}

void esStage::BeginPageGesture()
{
    if (!m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->BeginPageDrag();
}

void esStage::EndPageGesture(float dy, DWORD ms)
{
    if (!m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->ReleasePageDrag(dy, ms);
}

void esStage::AnimatePageGesture()
{
    if (!m_pScene) return;
    zSectionLocker lock(&m_lock);
    m_pScene->AnimatePageDrag();
}

int esStage::PeekPointerMessage()
{
    // Without a scene the answer is 0, and the click is acted on at once.
    return m_pScene ? m_pScene->PeekMouseMessage(kInputClickFollowMs) : 0;
}

// The result is positive in every case: a missing scene or a scale of 0 or less gives 1, so a pen
// width multiplied by it is not wiped out.
float esStage::GetPageScale() const
{
    if (!m_pScene) return 1.0f;
    const float scale = m_pScene->GetPageScale();
    return scale > 0 ? scale : 1.0f;
}

// ---------------------------------------------------------------- holds, zoom and ripples

int esStage::OnLongPress(const TOUCHPOINT& sample)
{
    if (!m_pScene || !GetPlayedPage()) return 0;
    const POINT at = sample.GetPoint();
    if (OnFocusGesture(at)) return 1;
    if (m_tracker.GetState() == esInputTracker::kPage)
    {
        // The lower left corner of the page dragged: the touch log starts.
        const zRect client = GetViewRect();
        // Integer division: a view 1920 wide gives a corner square of 38 pixels, its border
        // included.
        const LONG side = client.Width() / 50;
        if (at.x - client.left <= side && client.bottom - at.y <= side) OpenLongFile(1);
        return 1;
    }
    m_tracker.ClearCurrentInput();
    // Leaving the zoom does not use up the press; the configured action below still follows.
    if (GetPageScale() > 1.0f)
    {
        const zRect client = GetViewRect();
        const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
        {
            zSectionLocker lock(&m_lock);
            m_pScene->RemovePageScale(centre);
        }
        CancelStroke(1);
    }
    const int baton = GetBaton();
    if (baton > 6) return 1;
    const int pen = baton != 0;
    // The same action number can differ by tool. Action 3 double taps the spot with tool 0 but
    // clicks an item or advances the show with a pen; action 4 does something with a pen only.
    switch (m_hold.GetLongPressAction(pen))
    {
    case 1:
        OnToolButtonClicked(pen ? 1 : 9);
        Repaint();
        break;
    case 2: OnShowContextMemu(zPoint(at.x, at.y)); break;
    case 3:
        if (!pen)
            OnDoubleTapAt(at);
        else if (!m_tracker.ClickItemAt(at))
            PostCommand(10);
        break;
    case 4:
        if (pen) OnDoubleTapAt(at);
        break;
    default: break;
    }
    return 1;
}

// The stroke is cancelled first, even if the zoom is then refused. Returns 0 when there is no
// area, no played page, or a page gesture or focalizer at work.
int esStage::ScalePartialArea()
{
    CancelStroke(1);
    if (!m_pWindow || !m_pScene || !GetPlayedPage() || m_tracker.IsPageCoreActive()) return 0;
    RECT area;
    if (!m_hold.GetAreaRect(&area)) return 0;
    zSectionLocker lock(&m_lock);
    if (m_pScene->IsFocalizerBusy()) return 0;
    return m_pScene->ZoomPageToArea(area);
}

void esStage::MakeRipplePoint(POINT point, int kind)
{
    // Kind 0 is a click; 5 and 6 are tools, each with its own option bit. Other kinds leave colour
    // and size at 0 and make no ripple.
    const esPlayOptions options = GetPlayOptions();
    DWORD colour = 0;
    int size = 0;
    if (kind == 0)
        colour = options.rippleColour, size = 1500;
    else if ((kind == 5 && (options.ripple & 0x1)) || (kind == 6 && (options.ripple & 0x2)))
        colour = GetPenColor(5), size = 1000;
    // A colour of 0 switches the ripple off, so pure black cannot be shown.
    if (!(colour & 0xFFFFFF) || size <= 500) return;
    esInkInput* builder = GetBuilder();
    // The added 1 keeps the starting size above zero even when 100 converts to 0.
    const int start = (builder ? builder->LtoD(100) : 100) + 1;
    const int end = builder ? builder->LtoD(size) : size;
    std::lock_guard<std::mutex> guard(m_rippleLock);
    // The newest goes to the front, which is why pop_back removes the oldest.
    m_ripples.insert(m_ripples.begin(), Ripple{point, colour & 0xFFFFFF, start, start, end});
    if (m_ripples.size() > kStageMaxRipples) m_ripples.pop_back();
}

// Returns a copy made under the lock, so the caller can walk the list while input adds to it.
std::vector<esStage::Ripple> esStage::GetRipples() const
{
    std::lock_guard<std::mutex> guard(m_rippleLock);
    return m_ripples;
}

// Turns a press that has been held long enough into a hold, in a way that depends on who owns it.
// Toolbar holds and tracker resets are only requested here and carried out elsewhere.
void esStage::OnCheckHoldPoint()
{
    const int baton = GetBaton();
    const WORD state = m_tracker.GetState();
    esInkInput* builder = GetBuilder();
    if (state == esInputTracker::kToolbar)
    {
        if (m_hold.HoldDue(baton))
        {
            m_hold.ClearArmed();
            m_bToolbarHoldDue.store(1);
        }
    }
    else if (state == esInputTracker::kPage)
    {
        if (m_hold.HoldDue(baton)) m_hold.HoldReached();
    }
    else if (baton == 0 || baton >= 5)
    {
        if (!m_hold.HoldDue(baton)) return;
        m_hold.HoldReached();
        if ((baton == 5 || baton == 6) && state == esInputTracker::kInk && builder) builder->CancelScript(1);
        m_tracker.RequestReset();
    }
    else if (state == esInputTracker::kInk && builder)
    {
        if (builder->OnTimer()) m_hold.ClearArmed();
        // For tools 1 to 4. Ink that cannot be held is converted once the pointer rests; ink that
        // can be held becomes a hold only while still at its first point, so a drawn line does not
        // turn into a long press.
        if (!builder->IsHoldble(baton))
        {
            if (m_hold.IsHoldingStill() && builder->CheckConvert(1)) Repaint();
        }
        else if (builder->IsFirstPoint() && m_hold.HoldDue(baton))
            m_hold.HoldReached();
    }
}

void esStage::RunToolbarHold()
{
    // Reading and clearing in one step delivers each due hold once.
    if (!m_bToolbarHoldDue.exchange(0)) return;
    // A sample of no kind is the toolbar's long press.
    TOUCHPOINT hold{};
    m_toolbar.OnInput(hold);
}

// Packs both coordinates into 16 bits each. An x of -5 travels as 0xFFFB, and the SHORT cast in
// OnWritingTapMessage turns it back into -5 rather than 65531.
void esStage::PostWritingTap(WORD kind, POINT point)
{
    if (!m_pWindow) return;
    m_pWindow->PostMessage(kWritingTapMessage, kind, MAKELPARAM((WORD)(SHORT)point.x, (WORD)(SHORT)point.y));
}

void esStage::OnWritingTapMessage(WPARAM kind, LPARAM point)
{
    OnClickInWriting((WORD)kind, POINT{(SHORT)LOWORD(point), (SHORT)HIWORD(point)});
}

// For kind 0x100, bit 0x1000 or 0x100000 allows a click on an item, but only 0x1000 lets a tap
// elsewhere go on to advance the show. Kind 0x200 needs bit 0x200000.
void esStage::OnClickInWriting(WORD kind, POINT point)
{
    const int baton = GetBaton();
    if (baton != 5 && baton != 6) return;
    const DWORD option = GetPlayOptions().playOption;
    if (kind == 0x100)
    {
        if ((option & 0x101000) && m_tracker.ClickItemAt(point))
        {
            PostCommand(10);
            return;
        }
        if (!(option & 0x1000)) return;
    }
    else if (kind == 0x200)
    {
        if (!(option & 0x200000)) return;
    }
    else
        return;
    OnAnyClick(zPoint(point.x, point.y));
}

// ---------------------------------------------------------------- ink

int esStage::GetGlyphType() const
{
    // The cast is there only to call GetBuilder from a const method. No builder gives 0, which
    // passes for no glyph in hand.
    esInkInput* builder = const_cast<esStage*>(this)->GetBuilder();
    return builder ? builder->GetGlyphType() : 0;
}

void esStage::CancelStroke(int make)
{
    if (esInkInput* builder = GetBuilder()) builder->CancelScript(make);
}

// Phases 1, 2 and 3 are down, move and up. The position comes from the tracker, which must
// therefore hold the sample already; the write time is marked after each phase that was fed.
void esStage::FeedInk(int phase)
{
    esInkInput* builder = GetBuilder();
    if (!builder) return;
    const TOUCHPOINT& in = m_tracker.GetInput();
    switch (phase)
    {
    case 1:
        builder->OnPreWrite(GetCurLamp());
        builder->DownEvent(in.x, in.y, in.time);
        break;
    case 2: builder->MoveEvent(in.x, in.y, in.time); break;
    case 3: builder->UpEvent(in.x, in.y, in.time); break;
    default: return;
    }
    m_tracker.MarkupLastWriteTime();
}

// Writes with the primary left button and a tool other than 0. The release decides what the stroke
// was: an eraser pass, a glyph, a tap or a line.
void esStage::OnHandWrite()
{
    const TOUCHPOINT in = m_tracker.GetInput();
    const int tool = GetBaton();
    if (tool == 0 || !(in.flags & kInputPrimary) || !(in.flags & 0x1)) return;
    esInkInput* builder = GetBuilder();
    switch (in.GetKind())
    {
    case 0x200:
        // Ink starts only if the tracker accepts the state; otherwise the builder sees no down
        // event.
        if (m_tracker.SetState(esInputTracker::kInk)) FeedInk(1);
        return;
    case 0x100: FeedInk(2); return;
    case 0x300: break;
    default: return;
    }
    // Set before the release is worked out, so the early return below cannot leave the tracker in
    // the ink state.
    m_tracker.SetState(esInputTracker::kIdle);
    const int glyph = GetGlyphType();
    if (tool == 7 || tool == 8)
    {
        // One stroke per eraser selection.
        FeedInk(3);
        esScriptWorkshop::ExitEraseMode();
    }
    else if (glyph >= 5)
        FeedInk(3);
    else if (in.flags & esHoldPoint::kTap)
    {
        // If the builder's script is not of this tool's type, the tap may convert it, and is then
        // used up.
        if (builder && !builder->IsTypeOf(tool) && builder->CheckConvert(0)) return;
        // Taken before the stroke is finished or cancelled, so the test below uses the state the
        // tap was made in.
        const int dot = m_hold.GetPenDotState();
        if (glyph == 4)
            FeedInk(3);
        else
            CancelStroke(1);
        if (dot != 0 && (tool == 5 || tool == 6)) m_hold.NoteWritingTap(in);
    }
    else if (glyph == 4)
    {
        FeedInk(3);
        MakeRipplePoint(in.GetPoint(), tool);
    }
    else
        CancelStroke(1);
}

void esStage::OnWrittenScript(int glyphType, DWORD time)
{
    m_hold.SetWriteTime(glyphType, time);
}

UINT esStage::GetPenWidth(int tool) const
{
    const UINT width = esScriptWorkshop::GetPenWidth(tool);
    // Tools outside 1 to 6 keep their stored width. The rest grow with the page zoom, truncated: 5
    // at scale 1.5 gives 7.
    if (tool < 1 || tool > 6 || !m_pScene || !GetPlayedPage()) return width;
    return (UINT)((float)width * GetPageScale());
}
