// The box agent of dialog editing boxes: a private sheet, controller, undo history and one
// formula box, and the "epMiniBox" window that holds the agent and hands it its messages.
#include "app/agents/epuiboxagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <cstring>

#include "app/agents/epviewcaret.h"
#include "app/dialogs/function/epclipboardguard.h"
#include "app/view/epmfcwnd.h"
#include "app/shell/services/epclipread.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/layout/esupdaterect.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"
#include "document/text/estextobj.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdrager.h"
#include "ui/frame/xpopupmenu.h"

namespace
{
// The edit controllers of every owner kind.
constexpr UINT kBoxAnyOwner = 31;
// Undo steps of the box.
constexpr int kBoxCmdTyping = 501;
constexpr int kBoxCmdPaste = 415;
constexpr int kBoxCmdDelete = 639;
// What the box takes from the clipboard: the program's text and plain text for a formula,
// questions where they may go, else every text format.
constexpr DWORD kBoxPasteFormula = 0x80030001;
constexpr DWORD kBoxPasteExam = 0x807F0037;
constexpr DWORD kBoxPasteText = 0x807F0007;
constexpr WORD kBoxIdsPasteFailed = 2005;
// The formula box of a single-line box.
constexpr WORD kBoxDisplayFlag = 0x0008;
constexpr short kBoxLineOffset = 150;
constexpr WORD kBoxBorder = 2000;
// A press this far outside the text (document units at zoom 100) still places the caret.
constexpr int kBoxNearText = 800;
// The key's previous-state bit, and a gesture in progress.
constexpr UINT kBoxWasDown = 0x4000;
// While this state is stored, OnKeyDown drops the pressed keys. OnKeyUp also assumes it locally
// when another key is released with the space bar still held.
constexpr int kBoxGestureRunning = 7;
// OnKeyUp does nothing more for a release that finds this state.
constexpr int kBoxShortcutRan = 6;
// This state and the next are the two in which releasing the space bar types a space or switches
// the input mode.
constexpr int kBoxSpaceAlone = 2;
constexpr int kBoxSpaceAfterSpace = 5;
constexpr DWORD kBoxOptionSpaceSwitches = 1024;
constexpr DWORD kBoxQuickSpaceMs = 200;
constexpr DWORD kBoxOptionImeByContext = 0x20;
constexpr DWORD kBoxOptionKeysInComposition = 0x10000;
// Presses with the right or middle button, and presses that select cells.
constexpr UINT kBoxOtherButtons = 0x12;
constexpr UINT kBoxCellFlags = 0x3000;
// The clip kind of text.
constexpr BYTE kBoxClipText = 5;
constexpr DWORD kBoxClipStyleParts = 0xF10FFFF;
// The caret can be suppressed for every box while one of them draws by itself.
int g_bBoxCaretSuppressed = 0;

// The virtual-key codes 35 to 40 run End, Home, Left, Up, Right, Down, so one range test covers
// them. Page Up and Page Down, 33 and 34, fall outside it.
bool BoxIsCaretKey(UINT key)
{
    return key >= VK_END && key <= VK_DOWN;
}

// A null object and an object of another kind both give null, so callers need just the one test.
esFormulaBox* BoxFormula(esObject* box)
{
    return box && box->isKindOf(esFormulaBox::ID()) ? static_cast<esFormulaBox*>(box) : nullptr;
}
} // namespace

const WCHAR epUIBoxAgent::classid_epUIBoxAgent[] = u"epUIBoxAgent";
const WCHAR epUIBoxAgent::kMiniBoxClass[] = u"epMiniBox";
ZOBJECT_IDENTITY(epUIBoxAgent, epUIWinAgent)

epUIBoxAgent::epUIBoxAgent()
    : m_pUndo(nullptr), m_pBox(nullptr), m_dwReserved(0), m_sheet(nullptr), m_ui(&m_sheet), m_aPages(64)
{
    m_aPages.Add(nullptr);
    // A 120 % view at the screen's pixel density.
    m_nZoom = zPixel(100) * 120 / 100;
}

// The caret is hidden while the window handle can still be reached, and the controller lets go of
// the box before the box is deleted.
epUIBoxAgent::~epUIBoxAgent()
{
    if (m_pWnd) epViewCaret::Hide(m_pWnd->GetSafeHwnd());
    // The controller must not keep the box it edits.
    m_ui.SetTextUI(nullptr);
    delete m_pBox;
    m_pBox = nullptr;
    delete m_pUndo;
    m_pUndo = nullptr;
}

// Works once per agent. On refusal it deletes the window it was given, so the caller must not
// touch wnd after a 0. The rectangle is not used.
int epUIBoxAgent::Attach(epWindow* wnd, const RECT& rect, int kind)
{
    (void)rect;
    if (!wnd || m_pWnd || m_pBox)
    {
        delete wnd;
        return 0;
    }
    m_pWnd = wnd;
    m_nViewKind = kind;
    m_sheet.CheckMakeFont0();
    m_pUndo = new esUndo(nullptr);
    m_pUndo->Initialize(&m_sheet, &m_aPages, nullptr);
    auto* box = new esFormulaBox;
    box->SetFlags((WORD)(box->GetFlags() | kBoxDisplayFlag));
    box->m_nLineOffset = kBoxLineOffset;
    box->SetBoder_(kBoxBorder);
    // SetBoxText and SelectBoxText work on the first line and return 0 without one, so the box
    // gets its line here.
    box->AddLines(1);
    box->Initialize(&m_sheet);
    m_pBox = box;
    // The box is complete before the controller receives it, since from here on GetTUI can hand
    // its text to the key, mouse and caret code.
    m_ui.SetTextUI(box);
    m_ui.UpdateSelInfo(1, 1);
    return 1;
}

// ---------------------------------------------------------------- document forwards

esTextUI* epUIBoxAgent::GetTUI(UINT)
{
    // The owner-kind argument is ignored: the text is whatever the controller edits now. It is
    // null when there is no owner or the owner is not a text object, and callers must test for
    // that.
    esObject* owner = m_ui.GetOwner();
    if (!owner || !owner->isKindOf(esTextObj::ID())) return nullptr;
    return static_cast<esTextObj*>(owner)->GetTextUI();
}

int epUIBoxAgent::GetPageMatrix(Gdiplus::Matrix* matrix, int)
{
    if (!matrix) return 0;
    // At zoom 120 the scale is 0.012, so 1000 document units become 12 pixels. OnPaint sets the
    // same ratio through its window and viewport extents, and the two must stay equal or the caret
    // and clicks drift from the drawn text.
    const Gdiplus::REAL scale = (Gdiplus::REAL)m_nZoom / 10000.0f;
    matrix->SetElements(scale, 0, 0, scale, 0, 0);
    return 0;
}

// Subtracts the given offset from the document point at the client's top left corner. With the
// corner at (500, 300) and an offset of (200, 100) the result is (300, 200).
POINT epUIBoxAgent::GetInsertPosition(int cx, int cy)
{
    const POINT corner = ClientToDoc(POINT{0, 0}, -1);
    return POINT{corner.x - cx, corner.y - cy};
}

// Null means the history would not open and nothing may be changed. After any other result the
// caller must reach OnEndModify on every path, because that ends the set and closes the history.
esUndo* epUIBoxAgent::OnBeginModify(int command)
{
    if (!m_pUndo || !m_pUndo->Open()) return nullptr;
    m_ui.GetSelector()->RemoveBackupItems();
    m_pUndo->BeginUndoSet(command);
    // The selection is saved before the caller changes the text, so the record holds the state
    // from before the step.
    if (esUnRecoder* record = m_pUndo->GetCurRec())
    {
        int length = 0;
        BYTE* state = m_ui.SaveSelState(length);
        // The record takes the block.
        record->SetWordSelInfo(state, length);
        record->SetGrapSelInfo(nullptr, 0);
    }
    return m_pUndo;
}

// The step is ended and the history closed before the box is looked at, so this happens even when
// nothing changed. The result is 1 only if the box was modified.
int epUIBoxAgent::OnEndModify(int, int link)
{
    if (!m_pUndo) return 0;
    m_pUndo->EndUndoSet(link, nullptr);
    m_pUndo->Close();
    if (!m_pBox || !m_pBox->IsModified())
    {
        // The box itself is unchanged, but the controller may still have a pending update of its
        // own, which is settled here without a repaint.
        if (m_ui.GetOwner() && m_ui.IsModified())
        {
            m_ui.UpdateSelInfo(1, 1);
            ShowCaret(0);
        }
        return 0;
    }
    m_ui.GetSelector()->RemoveBackupItems();
    // Layout comes before the caret, because ShowCaret leaves the caret where it was while the
    // text or the box is still marked modified.
    if (esFormulaBox* formula = BoxFormula(m_pBox)) formula->RecalcLayout();
    if (m_ui.GetOwner())
    {
        m_ui.UpdateSelInfo(1, 1);
        ShowCaret(0);
    }
    Invalidate();
    return 1;
}

// ---------------------------------------------------------------- the caret

void epUIBoxAgent::ShowCaret(int mode)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    if (!epViewCaret::FollowShowMode(hwnd, mode, g_bBoxCaretSuppressed)) return;
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    // Without the focus, without a text, or in a text that wants no caret, the caret is hidden.
    // The input method is then disabled only if no input context has been saved yet.
    if (!m_pWnd->HasFocus() || !ui || !ui->CheckShowCaret())
    {
        epViewCaret::Hide(hwnd);
        if (!m_hSavedImc) DisableIme();
        return;
    }
    ui->RecalcLayoutBoxs();
    // The input method follows the place of the caret: off where the text takes no input,
    // otherwise on, except that with the by-context option set it is off in input modes 2 and 3.
    if (!ui->IsAbleToInput(3))
        DisableIme();
    else if (!esSetting::options1(kBoxOptionImeByContext))
        RestoreIme();
    else if (ui->GetInputMode() == 2 || ui->GetInputMode() == 3)
        DisableIme();
    else
        RestoreIme();
    // Selected table cells have no caret to place, but the input method above has been set for
    // them already.
    if (ui->IsTableSelectMode()) return;
    // The caret follows once the pending layout is done.
    if (ui->IsModified() || (m_pBox && m_pBox->IsModified())) return;
    POINT points[4];
    const int kind = ui->GetPointsOfCaret(points);
    if (kind > 0)
    {
        DocPointsToClient(points, 4, -1);
        epViewCaret::Show(hwnd, nullptr, points, kind);
    }
    else
        epViewCaret::Hide(hwnd);
}

// ---------------------------------------------------------------- keys

int epUIBoxAgent::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui) return 1;
    // Codes up to 47 lie below the digit keys. Up and Down go to the completion list first, and if
    // it takes them they are neither recorded nor handled here. The others close the popup, while
    // Return, Shift and Space leave it alone.
    if (key <= 47 && key != VK_RETURN && key != VK_SHIFT && key != VK_SPACE)
    {
        if (key == VK_UP || key == VK_DOWN)
        {
            if (OnCompletionKeyDown(key)) return 1;
        }
        else
            HidePopup();
    }
    // The key is recorded before the gesture state is tested, so keys swallowed by a running
    // gesture are recorded too.
    RecordKey(key, repeat, flags);
    if (m_ui.m_keyTimes.nSpaceState == kBoxGestureRunning) return 1;
    HandleKeyDown(key, flags);
    return 1;
}

// Relies on OnKeyDown having found a text, since it uses the pointer untested. It leaves the
// handled key in m_nLastKey, or 0 for Return, Ctrl and keys withheld during composition.
void epUIBoxAgent::HandleKeyDown(UINT key, UINT flags)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    const bool firstPress = !(flags & kBoxWasDown);
    UINT last = key;
    if (key == VK_RETURN)
    {
        // A held key repeats its message; posting only on the first press keeps one cursor refresh
        // per press.
        if (firstPress && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        last = 0;
    }
    else if (key == VK_CONTROL)
        last = 0;
    else if (key == VK_SHIFT)
    {
        if (firstPress && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        m_nLastKey = key;
        return;
    }
    else if (BoxIsCaretKey(key))
    {
        if (ui->OnKeyDown(key, (int)GetModifierFlags())) Invalidate();
        ShowCaret(0);
    }
    else if (key == VK_DELETE)
    {
        // Ctrl+Delete and Shift+Delete do nothing in the box.
        if (!(GetModifierFlags() & 0xC) && OnBeginModify(kBoxCmdDelete))
        {
            // OnEndModify runs as an argument of Update, so the undo step is closed and the layout
            // redone before Update receives the rectangle collected by the deletion.
            esUpdateRect rect(0, m_nZoom);
            ui->OnKeyDel(&rect);
            Update(&rect, OnEndModify(0, 0));
        }
    }
    else if (ui->GetCompGroup()->IsCompsitionMode() && !esSetting::options1(kBoxOptionKeysInComposition))
        last = 0;
    m_nLastKey = last;
}

int epUIBoxAgent::OnKeyUp(UINT key, UINT, UINT)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui || key == VK_SHIFT) return 1;
    KEY_TIMES& kt = m_ui.m_keyTimes;
    // Copied before the stored state is cleared below, so the release of the space bar still knows
    // what kind of press it ends.
    int state = kt.nSpaceState;
    if (!IsKeyDown(VK_SPACE) || key == VK_SPACE)
    {
        if (state) kt.nSpaceState = 0;
    }
    else
        state = kBoxGestureRunning;
    // With the space bar still held, the release of another key counts as a running gesture for
    // this call only; the stored state stays as it was.
    if (state == kBoxShortcutRan) return 1;
    if (key == VK_SPACE && (state == kBoxSpaceAlone || state == kBoxSpaceAfterSpace))
    {
        // A lone space released after 120 ms is typed even with the switching option on. After 300
        // ms with that option it closes an open popup, or else toggles the input mode unless the
        // text is in auto mode. Without the option it is typed however long it was held.
        const bool quick = state == kBoxSpaceAlone && ::GetTickCount() - kt.dwFirstPress < kBoxQuickSpaceMs;
        if (!esSetting::options1(kBoxOptionSpaceSwitches) || quick)
        {
            // The popup may take the space as its accept key. Otherwise the base class types it
            // directly, without passing through this class's OnChar.
            if (!PopupAcceptKey(VK_SPACE)) epUIAgent::OnChar(VK_SPACE, 0, 0);
        }
        else if (!HidePopup() && !ui->IsAutoMode())
        {
            ToggleInputMode();
            kt.dwFirstPress = 0;
        }
        return 1;
    }
    // Caret keys and Delete are finished even during a gesture, which is why this stands before
    // the gesture test.
    if (BoxIsCaretKey(key) || key == VK_DELETE)
    {
        if (ui->OnKeyUp(key, (int)GetModifierFlags()))
        {
            UpdateCaret(1, 0);
            Invalidate();
        }
        ShowCaret(0);
        m_nLastKey = 0;
        return 1;
    }
    if (state == kBoxGestureRunning) return 1;
    m_nLastKey = 0;
    if (IsKeyDown(VK_SPACE)) return 1;
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (key == VK_TAB)
    {
        if (hwnd) ::SendMessageW(hwnd, WM_SETCURSOR, 0, 0);
    }
    else
        ShowCompletion(key);
    return 1;
}

// ---------------------------------------------------------------- typed characters

int epUIBoxAgent::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (IsKeyDown(VK_APPS)) return 0;
    // A single-line box takes no line break.
    if ((ch == 13 || ch == 10) && m_nViewKind == EP_VIEW_BOX) return 0;
    // The result is 1 even when the text refuses the character: it counts as handled and is simply
    // not typed.
    if (esTextUI* ui = GetTUI(kBoxAnyOwner))
        if (ui->CheckOnChar((int)ch)) epUIAgent::OnChar(ch, repeat, flags);
    return 1;
}

// Turns all buffered characters into one undo step. A locked text loses its buffer without a step;
// if the history will not open, the buffer is left as it is.
int epUIBoxAgent::FlushTypedChars()
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui || !ui->GetBufferCount()) return 0;
    if (ui->IsLocked())
    {
        ui->ClearBuffer();
        return 0;
    }
    if (!OnBeginModify(kBoxCmdTyping)) return 0;
    ui->EndCharEx(nullptr);
    OnEndModify(0, 0);
    return 1;
}

// ---------------------------------------------------------------- the mouse

void epUIBoxAgent::OnLButtonDown(UINT flags, POINT point)
{
    if (xPopupMenu::GetActiveMenu()) return;
    // An unfinished composition is ended before the button test, so a press that is then ignored
    // ends it as well.
    EndComposition(TRUE);
    if (flags & kBoxOtherButtons) return;
    SelectTextByMouse(ClientToDoc(point, -1), flags);
}

// Runs the whole drag inside this call. The text stays locked from the first hit to the end, so
// every exit after Lock has to unlock it.
int epUIBoxAgent::SelectTextByMouse(POINT doc, UINT flags)
{
    EndComposition(TRUE);
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui) return 0;
    // Hit testing needs a finished layout, so a pending one is done first; if the text is still
    // modified the press is dropped. The zoom test also guards the division below.
    if (ui->IsModified()) ui->UpdateSelInfo(1, 1);
    if (ui->IsModified() || m_nZoom <= 0) return 0;
    // Dividing by the zoom keeps the margin the same width on screen: 800 units at zoom 100, 666
    // at 120, 400 at 200.
    const int tolerance = kBoxNearText * 100 / m_nZoom;
    if (!ui->IsPtInUI(zPoint(doc.x, doc.y), 0, 0, tolerance)) return 0;
    if (!ui->Lock()) return 0;
    if (!SelectTextAtPoint(doc, ES_WM_LBUTTONDOWN, flags))
    {
        ui->Unlock();
        return 0;
    }
    if (!(flags & kBoxCellFlags))
    {
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
        // An ordinary text drag passes no flags with its moves; a cell selection keeps those of
        // the press.
        flags = 0;
    }
    ShowCaret(1);
    if (HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr)
    {
        xDrager drager(hwnd, 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const zPoint& at = drager.GetPoint();
            if (SelectTextAtPoint(ClientToDoc(POINT{at.x, at.y}, -1), ES_WM_MOUSEMOVE, flags)) ShowCaret(1);
        }
        drager.Release();
    }
    // The loop has handled messages in the meantime, so the text is asked whether it is still
    // valid before the final caret and repaint.
    if (ui->IsValid())
    {
        UpdateCaret(1, 0);
        ShowCaret(1);
        Invalidate();
    }
    ui->Unlock();
    return 1;
}

// Passes one press or move to the text and repaints if the selection has an area to update. The
// rectangle serves only as a test, as the whole box is invalidated.
int epUIBoxAgent::SelectTextAtPoint(POINT doc, UINT message, UINT flags)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui) return 0;
    const int first = ui->OnSelectByPoint(zPoint(doc.x, doc.y), message, 0, flags);
    // A result of 2 means the press may be the first of a double click. If no further mouse
    // message turns up, the call ends here; otherwise the text gets the double click at the same
    // point.
    if (first == 2)
    {
        if (!epPeekMouseMessage(200, 0)) return 0;
        ui->OnSelectByPoint(zPoint(doc.x, doc.y), ES_WM_LBUTTONDBLCLK, 0, flags);
    }
    esUpdateRect rect(0, m_nZoom);
    if (ui->GetUpdateRectForSel(&rect, 0))
    {
        UpdateCaret(1, 0);
        Invalidate();
    }
    // Judged by the first answer, so a double click returns 0 although it has selected something.
    // SelectTextByMouse then unlocks and starts no drag.
    return first == 0 || first == 1 ? 1 : 0;
}

// ---------------------------------------------------------------- painting

void epUIBoxAgent::OnPaint()
{
    if (!m_pWnd) return;
    m_pWnd->PaintBuffered([this](CDC* dc, const RECT&) {
        HDC hdc = dc->GetSafeHdc();
        esFormulaBox* formula = BoxFormula(m_pBox);
        if (!hdc || !formula) return;
        // The mapping set below is undone by RestoreDC, so the buffered painting gets its device
        // context back unchanged.
        const int saved = ::SaveDC(hdc);
        ::SetMapMode(hdc, MM_ANISOTROPIC);
        ::SetWindowExtEx(hdc, 100000, 100000, nullptr);
        ::SetViewportExtEx(hdc, m_nZoom * 10, m_nZoom * 10, nullptr);
        ::SetViewportOrgEx(hdc, 0, 0, nullptr);
        ::SetWindowOrgEx(hdc, 0, 0, nullptr);
        eg_gui::GDC gdc(hdc);
        {
            esPageRender render(&gdc, &m_sheet);
            render.SetColorScheme(nullptr);
            m_ui.SetRenderInfo(&render);
            if (eg_graphics::egGraphics* g = render.GetGraphics(0))
            {
                g->BeginDraw();
                formula->OnDraw(&render);
                g->EndDraw();
            }
        }
        // The inner block has ended, so the renderer is destroyed before its device context is
        // detached and restored.
        gdc.Detach();
        ::RestoreDC(hdc, saved);
    });
}

// ---------------------------------------------------------------- the clipboard

UINT epUIBoxAgent::GetPasteFormat(int)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui || ui->GetSelState() == 4) return 0;
    // A formula is tested first and takes the narrowest choice; the question formats are offered
    // only where the text accepts them.
    const DWORD mask = ui->GetFB() ? kBoxPasteFormula : ui->CheckInsertExam() ? kBoxPasteExam : kBoxPasteText;
    return epClipboardGuard::Instance().GetFormat((int)mask, nullptr);
}

// Failures in the clipboard branch are thrown as int and end in one message. A clip that is
// readable but not meant for the box pastes nothing, yet still returns 1 without a message.
int epUIBoxAgent::PasteFormat(UINT format, int flag)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd || !format) return 0;
    zWaitCursor wait;
    try
    {
        epClipboardGuard& guard = epClipboardGuard::Instance();
        if (format == esSetting::YGK_Text || format == esSetting::YGK_Grap ||
            format == epClipboardGuard::GetClientItemFormat())
        {
            if (!guard.Open(hwnd)) throw 0;
            HANDLE data = guard.GetData(nullptr, format);
            int pasted = 0;
            {
                // The archive and the block live in their own scope, so both are gone before the
                // clipboard is closed. Detaching lets go of the data, which belongs to the
                // clipboard.
                zSharedMemory block;
                if (data && block.Attach(data))
                {
                    zArchive ar(&block, 1);
                    pasted = PasteClipData(ar, flag);
                    block.Detach();
                }
            }
            // Closed before the throw, so that the message box does not appear while the clipboard
            // is held open.
            guard.Close();
            if (pasted < 0) throw 0;
            return 1;
        }
        if (format == esSetting::m_nClipFormat_Html || format == CF_UNICODETEXT || format == CF_TEXT)
            return PasteTextFormat(format);
    }
    catch (int)
    {
        esMsgBox(kBoxIdsPasteFailed, MB_ICONINFORMATION);
        return 0;
    }
    // Any other format is not the box's: nothing to tell.
    return 0;
}

int epUIBoxAgent::PasteTextFormat(UINT format)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    if (!ui || !OnBeginModify(kBoxCmdPaste)) return 0;
    // The clipboard text goes through the same buffer as typed characters, and EndCharEx puts it
    // into the text. With nothing buffered the step closes empty and the result is still 1.
    if (epBufferClipText(this, ui, format)) ui->EndCharEx(nullptr);
    OnEndModify(1, 0);
    return 1;
}

// Returns -1 for a clip that cannot be read, which the caller reports, 0 for one the box does not
// take or cannot begin, and 1 for a paste.
int epUIBoxAgent::PasteClipData(zArchive& ar, int flag)
{
    esTextUI* ui = GetTUI(kBoxAnyOwner);
    BYTE kind = 0;
    DWORD version = 0;
    if (!epReadClipHead(ar, kind, version)) return -1;
    // The box holds text only.
    if (!ui || (kind & 0xF) != kBoxClipText || !esObject::IsCanRead(version, 1)) return 0;
    if (!OnBeginModify(kBoxCmdPaste)) return 0;
    if (!m_sheet.BeginSerilize((enmSMode)2, version))
    {
        OnEndModify(1, 0);
        return 0;
    }
    int read = 1;
    try
    {
        // The style parts precede the text in the archive, so they have to be read first.
        m_sheet.Serialize(ar, kBoxClipStyleParts);
        if (ui->PastData(ar, kind, flag, 0) == 0xFFFFFFFF) read = 0;
    }
    catch (int)
    {
        read = 0;
    }
    // Reached after a failure too, because the catch only notes it: the sheet's reading and the
    // undo step are both closed whatever happened.
    m_sheet.EndSerilize();
    OnEndModify(1, 0);
    return read ? 1 : -1;
}

// ---------------------------------------------------------------- the box's text

zwstr epUIBoxAgent::GetBoxText()
{
    esFormulaBox* formula = BoxFormula(m_pBox);
    if (!formula) return zwstr();
    zMemory block(256);
    {
        zArchive ar(&block, 0);
        formula->GetText(ar);
        // Closing the archive completes the writing, so the block's length is read only
        // afterwards.
        ar.Close();
    }
    // The text is stored in two-byte units: a block of 10 bytes holds 5 of them.
    const int units = (int)(block.GetLength() / 2);
    std::u16string text((size_t)units, u'\0');
    if (units > 0) std::memcpy(text.data(), block.GetData(), (size_t)units * 2);
    return zwstr(text.c_str(), units);
}

// Replaces the content of the first line without opening an undo step.
int epUIBoxAgent::SetBoxText(const zwstr& text)
{
    esFormulaBox* formula = BoxFormula(m_pBox);
    esTextLine* line = formula ? formula->GetFirst() : nullptr;
    if (!line) return 0;
    // A new content: the caret goes, the text is set, the caret comes back at its end.
    m_ui.SetTextUI(nullptr);
    if (text.GetLength())
        line->SetText(text.GetString(), text.GetLength(), &m_sheet, 0xFFFF);
    else
        line->DeleteForRange(0, line->length(), 1);
    // Both the line and its box are marked before the layout is recalculated, and the controller
    // gets the box back only after that.
    line->SetModifiedFlags(1);
    formula->SetModifiedFlags(1);
    formula->RecalcLayout();
    m_ui.SetTextUI(formula);
    m_ui.UpdateSelInfo(1, 1);
    m_ui.OnKeyDown(VK_END, 8);
    Invalidate();
    return 1;
}

int epUIBoxAgent::SelectBoxText(int start, int end)
{
    esFormulaBox* formula = BoxFormula(m_pBox);
    esTextLine* line = formula ? formula->GetFirst() : nullptr;
    // The positions count in the box's own first line, so nothing is selected while the controller
    // edits some other object.
    if (!line || m_ui.GetOwner() != formula) return 0;
    const int length = line->length();
    // With 10 characters, (2, -1) selects 2 to 10, (0, 20) selects 0 to 10, and (-1, 5) puts the
    // caret at 5. The end is settled first because a negative start copies it.
    if (end < 0 || end > length) end = length;
    if (start < 0)
        start = end;
    else if (start > length)
        start = length;
    // An empty range becomes a plain caret position instead of a selection of no length.
    if (start == end)
        m_ui.CancelSel(ePos(line, end, ES_TRIM_NORMAL));
    else
        m_ui.GetSelector()->Select(line, start, end);
    Invalidate();
    ShowCaret(0);
    return 1;
}
