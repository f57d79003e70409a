// The key messages of the document view: which keys the edit controller takes and when.
//
// The controller moves the caret for the arrows, Home and End on the press, with the modifiers
// of the press's own message (a quick hand has let go of them before the release is handled);
// Delete deletes on the press, inside its own undo step. A Space gesture (a Space
// shortcut that ran, or another key released while Space is held) keeps the release from the
// controller. On a canvas without text the keys nudge the selection, and a Space or Backspace
// release opens what is selected: the style, an axis's curves, a formula for editing.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epwindow.h"
#include "base/zfile.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/core/esmatrix.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/geometry/eshittest.h"
#include "document/layout/esupdaterect.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esjunctor.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"
#include "platform/win32/include/winsave.h"

namespace
{
// The undo step of a deletion by the Delete key.
constexpr int kViewKeysCmdDelete = 639;
// A key's first press (not an auto-repeat), as the controller reads it.
constexpr UINT kViewKeysFirstPress = 0x200;
// WM_KEYDOWN's previous-state bit in the flags word.
constexpr UINT kViewKeysWasDown = 0x4000;
// The Space gesture's states: a shortcut ran; the present key needs no further handling.
constexpr int kViewKeysShortcutRan = 6;
constexpr int kViewKeysNoFurther = 7;
// A Space pressed on its own, and one after a Space: both wait for the release.
constexpr int kViewKeysSpaceAlone = 2;
constexpr int kViewKeysSpaceAfterSpace = 5;
// The option by which a Space held longer switches the input mode, and how quick a Space is.
constexpr DWORD kViewKeysOptionSpaceSwitches = 1024;
constexpr DWORD kViewKeysQuickSpaceMs = 200;

// The zoom keys "=" and "-".
constexpr UINT kViewKeysZoomIn = 187;
constexpr UINT kViewKeysZoomOut = 189;
// The undo step of a nudge, and the link that merges a run of nudges into one step.
constexpr int kViewKeysCmdNudge = 100;
constexpr int kViewKeysNudgeLink = 2;
// How the edited selection records a nudge.
constexpr int kViewKeysNudgeMatrixCode = 1106;
// The vertical scroll codes of a page up or down with no horizontal code.
constexpr UINT kViewKeysPageUpCode = 0x2FF;
constexpr UINT kViewKeysPageDownCode = 0x3FF;
// The edit handles' state in which one handle is described.
constexpr WORD kViewKeysAcmeOneHandle = 16;
// The undo step of an edit by the shape creation.
constexpr int kViewKeysCmdShapeEdit = 0x8000000;
// Engineering symbols, and the axes whose dialog Space opens.
constexpr WORD kViewKeysSymbolKind = 0x3E00;
constexpr WORD kViewKeysAxisSeg = 0x5006;

bool ViewKeysIsCaretKey(UINT key)
{
    return key >= VK_END && key <= VK_DOWN;
}

// The commands of the keys pressed while Space is held.
struct SpaceCommand
{
    UINT key;
    UINT command;
};
constexpr SpaceCommand kSpaceTextCommands[] = {
    {VK_BACK, 32865}, {'4', 1851},  {'5', 1852},  {'6', 33699}, {'7', 33701}, {'8', 33940}, {'A', 34250},
    {'B', 5494},      {'C', 33486}, {'D', 34753}, {'E', 1850},  {'F', 33683}, {'G', 33395}, {'I', 5492},
    {'J', 5420},      {'K', 34251}, {'L', 897},   {'M', 34681}, {'N', 5493},  {'O', 34383}, {'P', 33393},
    {'Q', 34945},     {'R', 33680}, {'S', 33990}, {'T', 34280}, {'U', 5491},  {'V', 5495},  {'W', 33991},
    {'X', 34252},     {'Y', 34281}, {187, 33923}, {189, 33700}, {190, 33942}, {191, 33941}, {192, 34282},
    {220, 33637},
};
// The paragraph commands, only while the controller stands in a paragraph.
constexpr SpaceCommand kSpaceParagraphCommands[] = {{'1', 1854}, {'2', 1855}, {'3', 1856}};
constexpr SpaceCommand kSpaceCanvasCommands[] = {{'A', 33312}, {'C', 1092}, {'G', 32875}, {'S', 34676}, {220, 34512}};

template <size_t N>
UINT FindSpaceCommand(const SpaceCommand (&table)[N], UINT key)
{
    for (const SpaceCommand& c : table)
        if (c.key == key) return c.command;
    return 0;
}

// The input method draws its composition at the caret itself (its keys then reach the view).
bool ImeDrawsAtCaret()
{
    return (::ImmGetProperty(::GetKeyboardLayout(0), IGP_PROPERTY) & IME_PROP_AT_CARET) != 0;
}

// The item a child creation of the dimension (straight or angular) has just appended: its
// active item, when that is the last of its row list or chain, has nothing after it and its list
// could still grow (a full list refuses the new item and leaves an old one active, which must
// not be recorded as added). headOf is the item's way to the head of its chain.
template <class Dim, class Item, class Row> Item* ViewKeysAddedItem(Dim* dim, Row* (Item::*headOf)())
{
    Item* item = dim->m_pActive;
    if (!item || item->m_pChainNext || item->m_pFirstRow) return nullptr;
    if (item->isKindOf(Row::ID()))
    {
        esObject* parent = item->GetParent();
        if (parent == dim) return dim->m_pLastRow == item && dim->GetRowCount() < ES_HL_MAX_COUNT ? item : nullptr;
        if (!parent || !parent->isKindOf(Item::ID())) return nullptr;
        auto* owner = static_cast<Item*>(parent);
        return owner->m_pLastRow == item && owner->GetRowCount() < ES_HL_MAX_COUNT ? item : nullptr;
    }
    Row* head = (item->*headOf)();
    return head && head->GetChainCount() < ES_HL_MAX_COUNT ? item : nullptr;
}
} // namespace

int epUIViewAgent::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    esDocument* doc = GetDocument();
    if (!doc) return 1;
    esBaseDoc::Clock();
    // A shown completion pop-up takes Up and Down; other keys end its typing pause.
    if (OnCompletionKeyDown(key))
    {
        m_nLastKey = key;
        return 1;
    }
    RecordKey(key, repeat, flags);
    if (esTextUI* owner = doc->GetTextUI())
        if (owner->m_keyTimes.nSpaceState == kViewKeysNoFurther) return 1;
    const bool firstPress = !(flags & kViewKeysWasDown);
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (key == VK_SHIFT)
    {
        if (firstPress && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        return 1;
    }
    if (IsProjectMode())
    {
        HandleXPageKey(GetView(), key, repeat, flags, TRUE);
        return 1;
    }
    if (key == VK_CONTROL)
    {
        if (firstPress)
        {
            ScrollOnCtrlKey(0);
            if (hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        }
        else if (ScrollOnCtrlKey(1))
            return 1;
    }
    if (key == VK_RETURN && firstPress && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    UINT handled = key;
    if (!ui || ImeDrawsAtCaret() || !ui->GetCompGroup()->IsCompsitionMode())
    {
        const UINT modifiers = GetModifierFlags() | (firstPress ? kViewKeysFirstPress : 0);
        if (key == VK_PRIOR || key == VK_NEXT)
            PageUpDown(key == VK_PRIOR, modifiers);
        else if ((key == VK_HOME || key == VK_END) && !ui)
            ShowFirstOrLastPage(key == VK_END);
        else
            HandleViewKeyDown(key, modifiers);
    }
    else
        handled = 0; // the input method's composition has the key
    m_nLastKey = handled;
    return 1;
}

void epUIViewAgent::ShowFirstOrLastPage(int last)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list) return;
    if (m_pDocument->IsSinglePageMode())
    {
        const int target = last ? list->GetPaperCount() - 1 : 0;
        if (target >= 0 && target != list->GetActivePPage()) SetActivePage(target, 1);
        return;
    }
    if (m_volume.GetPaperCount() <= 0) return;
    ShowVPage(last ? m_volume.GetPaperCount() - 1 : 0);
}

int epUIViewAgent::PageUpDown(int up, UINT modifiers)
{
    esPageList* list = GetPageList();
    if (IsDetached() || !list) return 1;
    if (m_pDocument->IsSinglePageMode())
    {
        const int target = list->GetActivePPage() + (up ? -1 : 1);
        if (target >= 0 && target < list->GetPaperCount()) SetActivePage(target, 1);
        return 1;
    }
    if (modifiers & 8)
    {
        const int count = m_volume.GetPaperCount();
        if (count <= 0) return 1;
        int target = (m_volume.GetActiveVPage() & esVolume::INDEX_MASK) + (up ? -1 : 1);
        target = std::max(0, std::min(target, count - 1));
        ShowVPage(target);
        return 1;
    }
    epDocView* view = GetView();
    if (!view || !view->OnScroll(up ? kViewKeysPageUpCode : kViewKeysPageDownCode, 0, TRUE)) return 1;
    // The page at the top-left corner becomes the active one, and the caret follows the page.
    const POINT corner = ClientToDoc(POINT{0, 0}, -1);
    int changed = ActivatePageAt(corner.x, corner.y, 1);
    if (esTextUI* body = GetTUI(ES_TUI_BODY))
    {
        const POINT again = ClientToDoc(POINT{0, 0}, -1);
        if (body->PageDownUp(GetActiveGPage(), zPoint(again), (modifiers & 4) ? 1 : 0)) changed = 1;
    }
    if (changed) Invalidate();
    return 1;
}

int epUIViewAgent::NudgeSelection(UINT key, int down)
{
    if (key < VK_LEFT || key > VK_DOWN) return 0;
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    const int focused = canvas->IsFocused();
    if (focused ? !canvas->GetActive() : canvas->IsFixed()) return 0;
    if (!down) return 0;
    const UINT modifiers = GetModifierFlags();
    int step = m_nGridStep;
    if (modifiers & 4)
        step = 10000 / std::max(m_nZoom, 1); // one pixel
    else if (modifiers & 8)
        step = m_nGridStep / 10;
    int dx = key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
    int dy = key == VK_UP ? -step : key == VK_DOWN ? step : 0;
    if (!canvas->OnPreOffsetSelected(dx, dy)) return 0;
    if (!OnBeginModify(kViewKeysCmdNudge)) return 0;
    canvas->OnEdit(1, 0);
    if (focused)
    {
        esMatrix move;
        move.Translate((float)dx, (float)dy);
        if (const int mode = GetRefLineMode())
        {
            // Points leave the view projection, move, and go back into it.
            esMatrix view;
            view.SetViewMode((DWORD)mode, zPoint(0, 0));
            esMatrix out;
            out.Multiply(&view, Gdiplus::MatrixOrderAppend);
            if (out.Invert() == Gdiplus::Ok)
            {
                out.Multiply(&move, Gdiplus::MatrixOrderAppend);
                out.Multiply(&view, Gdiplus::MatrixOrderAppend);
                float e[6];
                out.GetElements(e);
                move.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
            }
        }
        esAcmeList* handles = canvas->GetAcmeList();
        if (handles && !handles->IsEmpty())
            handles->MutplayEx(&move);
        else
            canvas->MultiplyMatrix(&move, kViewKeysNudgeMatrixCode, 1);
    }
    else
        canvas->Translate(dx, dy, Gdiplus::MatrixOrderAppend);
    canvas->OnEdit(0, 0);
    OnEndModify(1, kViewKeysNudgeLink);
    return 1;
}

int epUIViewAgent::HandleViewKeyDown(UINT key, UINT modifiers)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        if (key >= VK_LEFT && key <= VK_DOWN)
        {
            if (GetActiveCanvas()) NudgeSelection(key, 1);
        }
        else if (key == kViewKeysZoomIn || key == kViewKeysZoomOut)
            StepZoom(key == kViewKeysZoomIn);
        return 1;
    }
    if (key == VK_DELETE)
    {
        if (modifiers & 0xC) return 1;
        if (!OnBeginModify(kViewKeysCmdDelete)) return 1;
        esUpdateRect rect(GetActiveGPage(), GetZoom());
        ui->OnKeyDel(&rect);
        const int result = OnEndModify(0, 0);
        Update(&rect, result);
        return 1;
    }
    if (!ViewKeysIsCaretKey(key) || !ui->OnKeyDown(key, (int)modifiers)) return 1;
    if (key == VK_HOME || key == VK_END)
    {
        // A move across rows or pages: the caret first, then the whole view.
        UpdateCaret(1, 0);
        Invalidate();
    }
    else
        InvalidateSelection(1);
    return 1;
}

int epUIViewAgent::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (key == VK_SHIFT)
    {
        if (!GetActiveTool() && hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        return 1;
    }
    esDocument* doc = GetDocument();
    esTextUI* owner = doc ? doc->GetTextUI() : nullptr;
    int state = 0;
    if (owner)
    {
        KEY_TIMES& kt = owner->m_keyTimes;
        state = kt.nSpaceState;
        // The gesture ends with the Space's release, or with any release while Space is up.
        if (key == VK_SPACE || !IsKeyDown(VK_SPACE))
            kt.nSpaceState = 0;
        else
            state = kViewKeysNoFurther;
    }
    if (state == kViewKeysShortcutRan) return 1;
    zUI::UpdateCommandUI(1);
    if (IsProjectMode())
    {
        HandleXPageKey(GetView(), key, repeat, flags, FALSE);
        return 1;
    }
    if (key == VK_SPACE)
    {
        // Space ends the in-place editing of an embedded document with nothing selected.
        esCanvas* canvas = GetActiveCanvas();
        if (IsEmbedded() && (!canvas || !canvas->GetActive()))
        {
            if (HWND frame = hwnd ? ::GetParent(hwnd) : nullptr) ::PostMessageW(frame, WM_CLOSE, 0, 0);
            return 1;
        }
        if (GetTUI(ES_TUI_ANY))
            OnSpaceRelease(owner, state);
        else if (state == kViewKeysSpaceAlone || state == kViewKeysSpaceAfterSpace)
            OnSpaceReleaseOnCanvas(state);
        return 1;
    }
    if (state == kViewKeysNoFurther) return 1;
    if (key == VK_BACK)
    {
        EditFloatFormulaBox();
        return 1;
    }
    if (key == VK_CONTROL)
    {
        if (hwnd) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
        return 1;
    }
    m_nLastKey = 0;
    if (!ViewKeysIsCaretKey(key) && key != VK_DELETE) ShowCompletion(key);
    return HandleViewKeyUp(key, GetModifierFlags());
}

void epUIViewAgent::OnSpaceRelease(esTextUI* owner, int state)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (!ui || !owner || (state != kViewKeysSpaceAlone && state != kViewKeysSpaceAfterSpace)) return;
    KEY_TIMES& kt = owner->m_keyTimes;
    const bool quick = state == kViewKeysSpaceAlone && ::GetTickCount() - kt.dwFirstPress < kViewKeysQuickSpaceMs;
    // A Space held back by the gesture is typed on its release, unless the option makes a slow
    // Space switch the input mode instead.
    if (!esSetting::options1(kViewKeysOptionSpaceSwitches) || quick)
    {
        OnChar(VK_SPACE, 0, 0);
        return;
    }
    if (ui->IsAutoMode()) return;
    ToggleInputMode();
    kt.dwFirstPress = 0;
}

void epUIViewAgent::OnSpaceReleaseOnCanvas(int state)
{
    esCanvas* canvas = GetActiveCanvas();
    // A selected edit handle: its point dialog comes with the vertex commands, so Space leaves it.
    if (GetAcmeConnectState(0)) return;
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    esSeg* seg = active ? active->GetSeg() : nullptr;
    esSelState* sel = canvas ? canvas->State() : nullptr;
    if (seg && seg->type() == kViewKeysAxisSeg && sel && sel->GetCount() == 1)
    {
        CreateAxisByFitting(POINT{0, 0}, active);
        return;
    }
    if (GetActiveTool())
    {
        // With a tool, Space acts as a right click at the cursor.
        if (epDocView* view = GetView()) view->OnDocRButtonUp(0, GetCursorPoint(1), GetCursorPoint(0));
        return;
    }
    if (state == kViewKeysSpaceAlone && active) EditObjectStyle();
}

int epUIViewAgent::HandleViewKeyUp(UINT key, UINT modifiers)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    if (ViewKeysIsCaretKey(key) || key == VK_DELETE)
    {
        if (!ui)
        {
            if (key != VK_DELETE && GetActiveCanvas()) NudgeSelection(key, 0);
            return 1;
        }
        // Home and End have acted on the press; the arrows end their selection gesture.
        if (ui->OnKeyUp(key, (int)modifiers))
        {
            UpdateCaret(1, 0);
            InvalidateSelection(1);
        }
        ShowCaret(0);
        return 1;
    }
    if (key == VK_TAB)
    {
        HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
        if (hwnd) ::SendMessageW(hwnd, WM_SETCURSOR, 0, 0);
    }
    return 1;
}

void epUIViewAgent::OnSpaceShortcut(UINT key)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    UINT command = 0;
    if (esTextUI* ui = GetTUI(ES_TUI_ANY))
    {
        switch (key)
        {
        case VK_TAB:
            InsertOtherTab(0);
            return;
        case VK_RETURN:
            InsertEqualLine();
            return;
        case '0':
            InsertCommandChar(1);
            return;
        case '9':
            InsertCommandChar(0);
            return;
        case 219:
            InsertCommandChar(2);
            return;
        case 221:
            InsertCommandChar(3);
            return;
        default:
            break;
        }
        command = FindSpaceCommand(kSpaceTextCommands, key);
        if (!command && ui->IsParagraphCase()) command = FindSpaceCommand(kSpaceParagraphCommands, key);
    }
    else if (GetActiveCanvas())
        command = FindSpaceCommand(kSpaceCanvasCommands, key);
    // Sent whether or not a handler takes the command yet.
    if (command && hwnd) ::SendMessageW(hwnd, WM_COMMAND, command, 0);
}

int epUIViewAgent::SaveDocumentToFile(const zwstr& path, int mode)
{
    esDocument* doc = GetDocument();
    if (!doc || path.IsEmpty()) return 0;
    // The document goes to a scratch file first and then replaces the target in one step, so
    // that a save that fails halfway leaves the old file as it was.
    WCHAR folder[MAX_PATH] = {};
    WCHAR scratch[MAX_PATH] = {};
    if (!::GetTempPathW(MAX_PATH, folder) || !::GetTempFileNameW(folder, u"sav", 0, scratch)) return 0;
    int saved = 0;
    std::vector<unsigned char> bytes;
    {
        zFile file;
        if (!file.Open(scratch, zFile::modeWrite, 0))
        {
            ::DeleteFileW(scratch);
            return 0;
        }
        try
        {
            saved = doc->Save(&file, mode);
        }
        catch (...)
        {
            saved = 0;
        }
        file.Close();
    }
    if (saved)
    {
        zFile file;
        saved = file.Open(scratch, zFile::modeRead, 0);
        if (saved)
        {
            bytes.resize((size_t)std::max<LONG>(file.GetLength(), 0));
            saved = bytes.empty() || file.Read(bytes.data(), (unsigned)bytes.size()) == 1;
        }
    }
    ::DeleteFileW(scratch);
    if (!saved) return 0;
    return PlatformAtomicSaveFile((const WCHAR*)path, bytes.data(), bytes.size()) ? 1 : 0;
}

int epUIViewAgent::GetAcmeConnectState(int query)
{
    if (query < 0 || query >= 4) return 0;
    esCanvas* canvas = GetActiveCanvas();
    esAcmeList* handles = canvas ? canvas->GetAcmeList() : nullptr;
    if (!handles || handles->IsEmpty()) return 0;
    if (query == 2) return 1;
    esHitTest test;
    if (!handles->CheckState(kViewKeysAcmeOneHandle) || !handles->GetAcmeInfo(&test)) return 0;
    if (query == 0) return 1;
    esPointLinker linker;
    esExJunctor junctor;
    canvas->TestConnect(&linker, &junctor, 1);
    const WORD bit = query == 1 ? ES_JUNCTOR_CLOSE : ES_JUNCTOR_BREAK;
    return ((linker.GetState() | junctor.GetState()) & bit) ? 1 : 0;
}

int epUIViewAgent::EditFloatFormulaBox()
{
    esCanvas* canvas = GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    esSeg* seg = active ? active->GetSeg() : nullptr;
    esDocument* doc = GetDocument();
    if (!seg || !doc || !seg->isKindOf(esSegFormulaBox::ID())) return 0;
    esFormulaBox* formula = static_cast<esSegFormulaBox*>(seg)->GetFormula();
    if (!formula) return 0;
    canvas->SetSelObj(active, 3);
    SetEditMode(EP_EDIT_NORMAL);
    if (!doc->SetFloatTextboxUI(formula)) return 0;
    UpdateFocusObject(0, 0);
    Invalidate();
    // The caret goes to the end of the box's text.
    if (esTextUI* ui = GetTUI(ES_TUI_FORMULA))
        if (esFormulaBox* box = ui->GetFB())
            if (esTextLine* line = box->GetFirst()) ui->CancelSel(line->last());
    return 1;
}

void epUIViewAgent::OnShapeEdited(esShapeBase* shape)
{
    if (!shape) return;
    if (shape->type() == kViewKeysSymbolKind)
    {
        Invalidate();
        EditSymbolTexts(shape);
    }
    shape->OnItemModified();
    Invalidate();
    if (!OnBeginModify(kViewKeysCmdShapeEdit)) return;
    // The item a dimension's child creation added is recorded, so that undo takes it away.
    esSeg* seg = shape->GetSeg();
    if (seg && (seg->type() == ES_SEG_HDIM || seg->type() == ES_SEG_VDIM) && seg->isKindOf(esHDim::ID()))
        if (esHL* added = ViewKeysAddedItem(static_cast<esHDim*>(seg), &esHL::GetMainHL)) added->SetAddUndo();
    if (seg && seg->type() == ES_SEG_VDIM && seg->isKindOf(esVDim::ID()))
        if (esVL* added = ViewKeysAddedItem(static_cast<esVDim*>(seg), &esVL::GetMainVL)) added->SetAddUndo();
    OnEndModify(1, 0);
}

int epUIViewAgent::HandleXPageKey(CWnd* view, UINT key, UINT repeat, UINT flags, BOOL down)
{
    // The presentation page's own keys belong to the animation project; until it takes them the
    // view's keys do nothing on it.
    (void)view;
    (void)key;
    (void)repeat;
    (void)flags;
    (void)down;
    return 1;
}
