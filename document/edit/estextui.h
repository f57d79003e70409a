#pragma once
// The edit controller (esTextUI): the one object through which the program edits the text of
// one container at a time (the body text or the notes of the page list, a text box, a formula
// box, a frame table). It binds to and releases its owner, answers which kind of owner it edits
// and in which input mode, guards commands against re-entry (Lock, esUILocker), brackets a
// command's control flags, maps between the owner's space and the page, and runs the typing
// road: OnChar only buffers; the program posts itself a flush, and EndCharEx turns the whole
// buffer into one command or one inserted run, so that a burst of keys is one undo step and one
// relayout of the touched range.
//
// The controller owns its caret, its input buffer, its search text and its scratch transform; it
// borrows its owner, the style sheet and the dimension switch. The partial-update record of a
// flush and the key-timing state are the controller's own, so that two controllers never share
// them. Everything runs on the thread that edits the document.
//
// The selector (caret and selection items) is embedded: its caret reports its moves back here.
#include <windows.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/core/esobject.h"
#include "document/edit/esselector.h"
#include "document/para/escompgroup.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/estextsink.h"

class ESCOMPOS;
class esMainColumn;
class esCell;
class esChrObj;
class esTextItem;
class esCharInfo;
class esDimenModeSwitch;
class esCellEx;
class esDataTable;
class esDimenStyle;
class esDocument;
class esFont;
class esPropManager;
class esFormulaBox;
class esFrameTable;
class esTextBox;
class esPageList;
class esPara;
class esQues;
class eRange;
class esParaTmplList;
class esParaModel;
class esPhrase;
class esPinYin;
class esSelManager;
class esSpider;
class esTextObj;
class esStyleSheet;
class esTable;
class esTextLine;
class esCanvas;
class esImageObj;
class zWstrArray;
class zMemory;
class esRender;
class esUpdateRect;

// Mouse messages the view passes on.
enum : UINT
{
    ES_WM_MOUSEMOVE = 512,
    ES_WM_LBUTTONDOWN = 513,
    ES_WM_LBUTTONUP = 514,
    ES_WM_LBUTTONDBLCLK = 515,
};

// HitTest's answers (the view picks its cursor from them).
enum : int
{
    ES_HIT_NONE = 0,
    ES_HIT_COLUMN_BORDER = 1,
    ES_HIT_ROW_BORDER = 2,
    ES_HIT_MOVE_HANDLE = 3,
    ES_HIT_MOVE_HANDLE_LOCKED = 4,
    ES_HIT_SIZE_HANDLE = 5,
    ES_HIT_CELL_CORNER = 6,
    ES_HIT_COLUMN_SELECT = 7,
    ES_HIT_ROW_MARGIN = 8,
    ES_HIT_SELECTION = 9,
    ES_HIT_BOOKMARK = 10,
    ES_HIT_OBJECT = 11,
};

namespace Gdiplus
{
class Matrix;
}
namespace eg_gui
{
class GCmdUI;
}

// Input modes, from the kind of the font sheet's active font.
enum eInputMode : int
{
    ES_INPUT_AUTO = 0,
    ES_INPUT_TEXT = 1,
    ES_INPUT_MATH = 2,
    ES_INPUT_CHEMISTRY = 3,
    ES_INPUT_KIND4 = 4,
    ES_INPUT_KIND5 = 5,
};

// Results of a flush and of the key commands run during one.
enum : int
{
    ES_EDIT_NONE = 0,
    ES_EDIT_LINE = 1,
    ES_EDIT_STRUCTURE = 2,
    ES_EDIT_CARET = 3,
    ES_EDIT_CONSUMED = 4,
};

// The undo command of a typing flush.
const int ES_CMD_TYPING = 501;
// The undo command the host opens around the Delete key.
const int ES_CMD_DELETE = 639;
// The paragraph commands' undo steps: levels, a dragged tab stop, the exam break; the first
// level command, and the tab word's bits a drag keeps (the leader is cleared).
const int ES_CMD_PARA_LEVEL = 650;
const int ES_CMD_TAB_DRAG = 573;
const int ES_CMD_EXAM_BREAK = 683;
const UINT ES_CMD_LEVEL_FIRST = 5073;
const DWORD ES_TAB_DRAG_MASK = 0xF0FFFFFF;

// The Space-key timing the view sets from key-down events (state 0 to 7).
struct KEY_TIMES
{
    int nSpaceState = 0;
    // The agents' key recording: the last key, the tick of its first press, the key before
    // the last Space or Enter and its first press, and how often the last key repeated. Tick
    // differences are taken unsigned, so they survive the counter's wrap.
    UINT nLastKey = 0;
    DWORD dwFirstPress = 0;
    UINT nPrevKey = 0;
    DWORD dwPrevPress = 0;
    int nRepeat = 0;
};

// The caret's text state for the status bar (esTextUI::GetTextState): the character at the
// caret, the paragraph's type, bullet kind and level, the row, column and embedding depth; the
// line and index (with the line's stamp) it was computed for.
struct TEXT_STATE
{
    WCHAR wChar = 0;
    int nParaType = -1;
    int nBullet = 0;
    int nIndex = 0;
    int nRow = 0;
    int nColumn = 0;
    int nLevel = 0;
    int nDepth = 0;
    esTextLine* pLine = nullptr;
    DWORD dwStamp = 0;
};

// Host object told whether a dimension style became active (1) or not (0) whenever the
// controller's owner changes.
class esDimenModeSwitch
{
public:
    virtual ~esDimenModeSwitch() = default;
    virtual void OnDimenModeChanged(int active) = 0;
};

// A detached global memory block (GlobalAlloc) handed from the controller to its host, with the
// number of bytes written into it (its global size may be larger). The owner frees it on every
// path unless Release hands it on.
class esGlobalBlock
{
public:
    esGlobalBlock() = default;
    esGlobalBlock(HGLOBAL handle, LONG length) : m_hGlobal(handle), m_nLength(handle ? length : 0) {}
    Z_NO_COPY(esGlobalBlock);
    esGlobalBlock(esGlobalBlock&& other) noexcept : m_hGlobal(other.m_hGlobal), m_nLength(other.m_nLength)
    {
        other.m_hGlobal = nullptr;
        other.m_nLength = 0;
    }
    esGlobalBlock& operator=(esGlobalBlock&& other) noexcept
    {
        if (this != &other)
        {
            Free();
            m_hGlobal = other.m_hGlobal;
            m_nLength = other.m_nLength;
            other.m_hGlobal = nullptr;
            other.m_nLength = 0;
        }
        return *this;
    }
    ~esGlobalBlock() { Free(); }
    explicit operator bool() const { return m_hGlobal != nullptr; }
    HGLOBAL Get() const { return m_hGlobal; }
    LONG GetLength() const { return m_nLength; }
    // The handle, no longer owned.
    HGLOBAL Release()
    {
        HGLOBAL handle = m_hGlobal;
        m_hGlobal = nullptr;
        m_nLength = 0;
        return handle;
    }

private:
    void Free()
    {
        if (m_hGlobal) ::GlobalFree(m_hGlobal);
        m_hGlobal = nullptr;
    }
    HGLOBAL m_hGlobal = nullptr;
    LONG m_nLength = 0;
};

class esTextUI : public esObject, public esTextSink
{
public:
    // The sheet is borrowed (it may be null for a controller that only follows an owner).
    explicit esTextUI(esStyleSheet* sheet = nullptr);
    Z_NO_COPY(esTextUI);
    ~esTextUI() override;

    ZOBJECT_IDENTITY_DECL(esTextUI) { return esObject::ID(); }
    // The controller records no undo data of its own.
    void* Undata(WORD&, void*, int&) override { return nullptr; }
    // A moved caret: the controller is modified whatever the argument; row metrics are stale.
    void SetModifiedFlags(int) override;
    // The caret's place was computed again.
    void EraseModifyFlags(int) override { m_bModified = 0; }

    // ------------------------------------------------ the owner
    // Binds the container (a body or note table binds its page list); null unbinds. 0 when
    // nothing changed or no caret line was found (the controller is then idle), else 1.
    int SetTextUI(esObject* obj);
    // 0 when idle; exact: the body text only; else body text or notes.
    int IsBodyUI(int exact) const;
    // mask ANDed with the owner type's bit (ES_TUI_BODY, ES_TUI_NOTES, ES_TUI_TEXTBOX, ...).
    UINT CheckUIType(UINT mask) const;
    // Text boxes, formula boxes and frame tables on a canvas float over the page.
    int IsFloattingUI() const;
    esFormulaBox* GetFB() const;
    esFrameTable* GetFT() const;
    esTextBox* GetTB() const;
    // The style of the dimension whose label is the edited formula box, else null.
    esDimenStyle* GetActiveDimenStyle() const;
    int IsValid() const { return m_pOwner ? 1 : 0; }
    // Not owned.
    esObject* GetOwner() const { return m_pOwner; }
    WORD GetOwnerType() const { return m_wOwnerType; }
    esStyleSheet* GetSheet() const { return m_pSheet; }
    // Borrowed; it must outlive the controller or be unset first.
    void SetDimenSwitch(esDimenModeSwitch* sw) { m_pDimenSwitch = sw; }
    // Sets the owner field alone, for the views that only show a controller's owner.
    void SetOwner(esObject* owner) { m_pOwner = owner; }

    // ------------------------------------------------ lock
    // 0 when locked already or idle.
    int Lock();
    int Unlock();
    int IsLocked() const { return m_nLocked; }

    // ------------------------------------------------ input modes
    eInputMode GetInputMode();
    // The last non-text mode seen (math before any other).
    eInputMode GetActiveInputMode();
    int IsAutoMode() const { return m_nAutoMode; }
    void SetAutoMdoe(int mode) { m_nAutoMode = mode; }

    // ------------------------------------------------ control bracket
    // The old flags; set added, then clear removed.
    WORD BeginContrl(WORD set, WORD clear);
    // The old flags; flags stored.
    WORD EndContrl(WORD flags);
    WORD GetContrlFlags() const { return m_wContrl; }

    // ------------------------------------------------ selection and caret
    // 0 caret only, 1 one text range, 2 cells, 3 a cross selection, 4 several items.
    virtual int GetSelState() const { return m_selector.GetState(); }
    // After a layout: the caret's place is computed again and the controller's pending mark
    // cleared once the owner is laid out (estextui_update.cpp). 1 when brought up to date or
    // nothing is bound; 0 while the owner's layout is still pending.
    virtual int UpdateSelInfo(int onlyIfModified, int updateFont);
    esSelector* GetSelector() { return &m_selector; }
    const esCaret& caret() const { return m_selector.caret(); }
    int GetSelCount() const { return m_selector.GetSelCount(); }
    DWORD GetSelFlags() { return m_selector.GetFlags(); }
    // 1 when any bit of mask is among the selection's flags.
    DWORD CheckSelFlags(DWORD mask) { return (GetSelFlags() & mask) ? 1 : 0; }
    // The data table whose cells are selected as a block, else null.
    esDataTable* IsTableSelectMode() const { return m_selector.IsTableSelectMode(); }
    // Whether a caret belongs on screen: not while a block of cells is selected.
    int CheckShowCaret() const { return (GetSelCount() == 0 || !IsTableSelectMode()) ? 1 : 0; }
    // The selected text when the selection is one range inside the caret's line, without the
    // white space around it; else empty.
    zwstr GetSngleSelString();
    // The caret or selection lies in paragraph text, not in a formula line.
    int IsParaMode() { return (GetSelFlags() & 0xC0) == 0x40 ? 1 : 0; }
    // Moves the caret (and collapses the selection) to pos.
    void CancelSel(const ePos& pos) override { m_selector.CancelSel(pos); }
    // Deletes the selection item by item, last first; 0 without a selection.
    int DeleteSel(int, int update);
    esTextLine* GetCaretOwner() const override { return caret().Owner(); }
    int IsCaretInHidden() const { return m_selector.is_caret_in_hidden(); }
    esTable* GetActiveTable() const { return m_selector.GetActiveTable(); }
    int IsParagraphCase() const;
    // The body table of a page of the page list (negative: the active page); a drawing or form
    // page borrows the nearer writing page's, the point's half of the page deciding a tie (no
    // point: the next). Null when the owner is not the page list (estextui_pagetables.cpp).
    esTopTable* GetTopTable(int page, POINT* pt) const;
    // The page table of the body text the caret stands in: the caret may have gone on to another
    // text page's text since the body was bound. The one bound while the caret stands nowhere.
    esObject* BodyTable() const;
    void SetTopTable(esObject* table) { m_pTopTable = table; }

    // ------------------------------------------------ coordinates
    // The owner's origin on the page.
    POINT GetOffset() const;
    // Owner space into page space for owners on a canvas; null otherwise. Owned here.
    Gdiplus::Matrix* GetUITransfrom();
    // Page space into owner space through the inverse transform, when there is one.
    POINT Invert(zPoint pt);
    // The caret's four corners in page space (top-left, top-right, bottom-right, bottom-left):
    // the caret's kind, or 0 while the layout is pending or the caret has no line.
    int GetPointsOfCaret(POINT pts[4]);
    // The area of a changed selection (page space, the UI transform applied) into rect; 0 when
    // the owner is laid out again or nothing changed. The backed-up items are dropped either way.
    int GetUpdateRectForSel(esUpdateRect* rect, int flag);
    // The bounding rectangle of those corners; 0 when GetPointsOfCaret gives 0.
    int GetCaretRect(RECT* rect);

    // The selection's clipboard record in a movable global block (the caller owns it); null
    // without a copy mode or while the sheet is busy with another pass (esselector_clip.cpp).
    void* GetSelData();
    // The selected questions as an exam block in a movable global block (the caller owns it):
    // "EXAM", a WORD count and one question record per question. format becomes the single or
    // the multiple question format; null without a selection or a question written
    // (estextui_exam.cpp).
    void* GetSelectedExam(UINT& format);
    // Each distinct question of the selected paragraphs fills props; the number of questions.
    DWORD LoadExamInfo(esPropManager* props);
    // Each distinct selected question whose head's class is in the mask (bit 1 << class) takes
    // the properties of props.
    void SaveExamInfo(esPropManager* props, int classes);
    // A negative scheme asks whether the selection holds a question (1) or not (0); else the
    // blank scheme of that index goes to every selected question, whose number is answered (0
    // without such a scheme).
    int OnSetExamBlanks(int scheme);
    // Questions pasted at the caret: 1 when nothing is selected and the caret is in a paragraph.
    int CheckInsertExam();
    // Inserts the questions of plain exam data blocks after the caret's question (in front of an
    // empty paragraph at the caret), restyled to their neighbours unless Shift is down.
    void InserExamObjects(zTypedPtrArray<zMemory>& blocks, int restyle);

    // ------------------------------------------------ saved selection state
    // The caller owns the block and frees it with free(); null when idle.
    BYTE* SaveSelState(int& length);
    // Null unbinds. The owner is found in the open undo history; the block stays the caller's.
    void RestoreSelState(BYTE* data, int length);

    // ------------------------------------------------ caret keys, paging, Delete (estextui_keys.cpp)
    // Keys are virtual-key codes (35 End, 36 Home, 37-40 arrows, 46 Delete); flags carry 4 Shift,
    // 8 Ctrl, 0x100 keep the pending repaint, 0x200 begin a selection at the old caret.
    // Arrows, Home and End, all on the press: 1 when the caret or the selection moved.
    int OnKeyDown(UINT key, int flags);
    // Moves caret in place: Shift+Left/Right by one character inside its line, everything else
    // through the caret's own move with the remembered x. 1 when it moved.
    int OnCrateMove(esCaret& caret, int key, UINT flags);
    // Arrows end the selection gesture: its answer; 0 for other keys.
    int OnKeyUp(UINT key, int flags);
    // Home (end 0) and End move to the row's, line's or (Ctrl) box's ends, the body text's box
    // reaching over all its text pages; Shift selects, from the far end of a selection inside
    // the line. 1 when there was a place to go.
    int OnHomeEnd(int end, UINT flags);
    // After the view scrolled to page (a global page) at point: the caret follows onto that page
    // of the body text. 1 when the caret or the selection changed.
    int PageDownUp(int page, zPoint point, int shift);
    // The Delete key inside the undo step the host opened; 0 when it has no effect.
    int OnKeyDel(esUpdateRect* rect);
    // Moves the caret out of hidden paragraphs and hidden answers.
    void SetCaretToSafePosition();
    // Keeps the sheet's active font equal to the font at the caret: mode 0 normal, 1 force,
    // 2 record only, 3 suppress for the next 100 ms of the program clock.
    void UpdateActiveFont(UINT mode);

    // ------------------------------------------------ caret and layout updates (estextui_update.cpp)
    // 1 when done; 0 without owner or while the owner's layout is pending.
    int UpdateCaretPos();
    // Lays out what is pending of the owner; 1 when laid out.
    int RecalcLayout();
    // The same for owners that are not the page list; 0 for the body text and notes.
    int RecalcLayoutBoxs();
    // A character object is about to remove count characters from index of line: the caret
    // moves back with its text (the caller cancels the selection this leaves).
    void OnCharDel(esTextLine* line, int index, int count) override;
    void CancelSelection() override;
    esTextLine* GetCompositionLine() const override { return m_compGroup.GetLine(); }
    void EndComposition() override { m_compGroup.EndCompsition(); }
    // What the owners and the document ask through the sink: the members above by other names.
    int BindOwner(esObject* owner) override { return SetTextUI(owner); }
    esObject* GetBoundOwner() const override { return m_pOwner; }
    WORD GetBoundType() const override { return m_wOwnerType; }
    int IsBindingLocked() const override { return IsLocked(); }
    int IsFloatingOwner() const override { return IsFloattingUI(); }
    void OwnerChanged(int force) override { SetModifiedFlags(force); }
    void CaretPlaced() override { EraseModifyFlags(0); }
    int IsLayoutPending() const override { return IsModified(); }
    int Relayout() override { return RecalcLayout(); }
    int RefreshSelection(int onlyIfModified, int updateFont) override
    {
        return UpdateSelInfo(onlyIfModified, updateFont);
    }
    void* GetSelectionData() override { return GetSelData(); }
    void* GetSelectedExamData(UINT& format) override { return GetSelectedExam(format); }
    BYTE* SaveSelection(int& length) override { return SaveSelState(length); }
    WORD GiveSelectionRole(esStyleSheet* sheet, const WCHAR* name) override { return SetRole(sheet, name); }
    void RestoreSelection(BYTE* data, int length) override { RestoreSelState(data, length); }
    esRowSelection* PrepareDrawSelection() override;
    // The page table cell around the caret; null outside one.
    esCellEx* GetCurMainCell();
    // The caret's line when it is an equation line, else null.
    esTextLine* GetActiveEqu() const;
    // Before the owner is drawn: marks the render as the editing view's and hands it the
    // equation being edited (without a selection) and the running composition.
    void SetRenderInfo(esRender* render);
    // Mode 4 and above: always; 1-3: the caret's page spans page; 0: the caret's own column or
    // canvas is on page.
    int IsCaretOnPage(int page, int mode) const;
    // The global page whose column holds the caret's row; -1 when it is not on a laid-out page.
    int GetCaretGPage() const;
    // The global page that shows the caret: the first G page of the page holding the caret's
    // body table plus its column's page; -1 unless the owner is the page list and the caret has
    // a column and a body table on a page.
    int GetPageByCaret() const;
    // The page column holding the caret's row, or null when the row is not laid out.
    esMainColumn* CaretColumn() const;
    // 1 when point (page space of page; the controller's page is pointPage) lies in the edited
    // container, grown by margin.
    int IsPtInUI(zPoint point, int page, int pointPage, int margin);
    // The owner when it is the page list (body text or notes), else null.
    esPageList* get_ppl() const;

    // ------------------------------------------------ the typing road (estextui_typing.cpp)
    // The one filter of typed characters, asked by every road that types (the agents first, so
    // that a refused character ends and moves nothing, and OnChar): the character, or 0 for a
    // code beyond 16 bits, a control other than Backspace, Tab, line feed and Enter, and text
    // (Tab, line feed, 32 and above) where the caret takes no input (IsAbleToInput(3)).
    WCHAR TypedChar(UINT ch) const;
    // Buffers a character repeat times; 0 when the filter refuses it, and a Backspace after
    // buffered text (a Backspace is always flushed alone).
    int OnChar(UINT ch, UINT repeat, UINT flags);
    // Whether the key's character is passed on now: not while locked, and as the space gesture
    // state allows.
    int CheckOnChar(int ch) const;
    UINT GetBufferCount() const { return (UINT)m_buffer.GetLength(); }
    void ClearBuffer();
    // The flush: one of the ES_EDIT_ results; the rectangle receives the dirty area.
    int EndCharEx(esUpdateRect* rect);
    // How the new typing step merges with the previous one (0 never, 1 short runs, 2 always).
    int GetCharLinkMode() const;
    // What one flush did: whether the undo step ran (else nothing was buffered, a lock dropped
    // the buffer, or the step was refused and the characters wait for the next flush), EndCharEx's
    // result, and the bracket end's answer whether the document changed (the view then
    // repaints around the dirty area).
    struct TypingFlush
    {
        int ran = 0;
        int edit = ES_EDIT_NONE;
        int changed = 0;
    };
    // The flush as the program runs it, the view's answer to the message posted after each
    // typed character: under a lock the buffer is dropped; else one undo step (command 501)
    // with the control bracket around EndCharEx, whose dirty area goes to rect; the views are
    // not updated (the caller repaints rect). The step joins the previous typing step only while
    // the caret stays in the line of the previous flush and joinable is set (an input method's
    // result since the last flush clears it).
    TypingFlush FlushTyping(esDocument* doc, esUpdateRect* rect, int joinable = 1);
    // Inserts the phrase's text into the caret's line at pos (-1: the caret), in the font the
    // sheet builds for the phrase, after deleting the selection; the caret follows. 1 when
    // something was inserted.
    int InsertByPhrase(esPhrase* phrase, int pos);
    // A page break (kind 0, body text only) or a column break (kind non-zero) at the caret:
    // the paragraph at the caret (at its start or at the end of the one before) takes the break
    // mark, else the paragraph is split there. 1 when done, 0 where breaks cannot go.
    int InsertBreak(int kind);
    // A new data table of the code (rows in the low word, columns in bits 16-23, the type 0x80
    // in bits 24-31) as its own paragraph at the caret, as wide as the paragraph's usable width
    // less the border: a paragraph holding text is split around it. Only without a selection;
    // a caret in a line that is not a paragraph sets the last error 2584. 1 when inserted, the
    // caret at the table's start (estextui_table.cpp).
    int InsertDataTable(DWORD code);
    // Fits the column before a data table's inner or right column line to its content (the
    // double click on the line): the column shrinks by its spare width, or grows by 2800 when its
    // text wraps; the selection is dropped. 1 when the line was moved (estextui_colfit.cpp).
    int AutosetColWidth(tag_TABLELINE* line);
    // A table line dragged to point (page space): the point in owner space, and unless testOnly
    // the line moved there (the table keeps its own limits). With several selection items, or a
    // cell selection (moving part of a line is not built), the point only (estextui_colfit.cpp).
    POINT SetColOrRowPos(tag_TABLELINE* line, int page, zPoint point, int testOnly);
    // ---- the active data table sized and moved as a whole (estextui_tablemove.cpp)
    // The caret's table when it is a data table; else null.
    esDataTable* GetActiveDataTable() const;
    // The active data table and its area on global page (owner space of the page): with a its
    // first slice there (the move handle's), else its last (the size handle's); null without.
    esDataTable* GetActiveTableRect(int a, int page, RECT* rect);
    // The active data table's width (unless automatic) and height changed by the deltas.
    void ResizeTable(int dx, int dy);
    // The active data table's top-left to point (page space) on global page; flags 8 for the
    // Ctrl variant of the main table's reposition. 1 when the anchor moved (the caret then goes
    // to the table's start); nothing in table-select mode or with several selection items.
    int MoveTable(zPoint point, int page, UINT flags);
    // The picture (referenced, not consumed) on a new canvas in line at the caret, a selection
    // replaced: scaled down to the paragraph's usable width and, in the body text, to the page's
    // text height. The canvas (owned by its in-text object) or null when the caret's line is no
    // paragraph or refuses it (estextui_insert.cpp).
    esCanvas* InsertImage(esImageObj* picture);
    // The canvas in line at the caret through a new in-text object, which owns it from then on
    // (1), its flag word 0x1000; first OnPreInsert(index) removes a typed completion key (-1
    // none) or the selection. 0, the canvas still the caller's, when the caret's line is no
    // paragraph or refuses it.
    int InsertCanvas(esCanvas* canvas, int index);

    // ------------------------------------------------ canvas inserts at the caret (estextui_canvas.cpp)
    // An empty canvas in line at the caret, of the default size (DefaultCanvasSize), in the
    // paragraph's font there: only without a selection, in a paragraph of a main table. The
    // canvas (owned by its in-text object) or null, nothing changed.
    esCanvas* InsertCanvas();
    // A canvas of frame flag word 0 holding a recorder shape of the kind over the default size;
    // a selection is deleted first. The canvas or null (also for a kind whose shape the holder
    // cannot make, which could not be stored).
    esCanvas* InsertRecorderObject(WORD kind);
    // The caret's paragraph of a main table, after the selection was deleted, for a drawing to
    // go in at the caret; null (with nothing deleted when the caret is not in one) otherwise.
    esPara* ParaForDrawingInsert();
    // ------------------------------------------------ mini table at the caret (estextui_minitable.cpp)
    // A canvas holding a table segment of the description (columns in bits 16-23, rows in bits
    // 0-15) under an invisible pen, in line at the caret; a selection is deleted first. Only in a
    // paragraph of a main table. The canvas (owned by its in-text object) or null.
    esCanvas* InsertMiniTable(DWORD description);

    // The usable width at pos less the first-line indent, at least 4000; the height half the
    // unclamped width, in the body text at most a third of the page's text height, at least 4000.
    zSize DefaultCanvasSize(esPara* para, int pos) const;
    // The canvas in line at pos through a new in-text object (given a font unless 0xFFFF), the
    // caret after it: 1. Refused by the paragraph: the caret at its start, the canvas still the
    // caller's, 0.
    int EmbedCanvasAt(esCanvas* canvas, esPara* para, int pos, WORD font);

    // ------------------------------------------------ completion's removal (estextui_preinsert.cpp)
    // A selection is deleted and nothing more; else the key typed from index to the caret goes
    // (with one backslash right before it, not with an escaped pair), the caret where it was.
    void OnPreInsert(int index);

    // ------------------------------------------------ math offset switch (estextui_mathoffset.cpp)
    // The caret line's math-offset switch turned over: through its equation box, else for the
    // selected paragraphs; nothing on a line without the switch.
    void OnEnableMathOffset();
    // Dragged data dropped at the caret: a selection is deleted first when the drop moves it
    // (effect 2), else it collapses to the caret; then PastData with Shift as the paste mode.
    UINT OnDrap(zArchive& ar, BYTE kind, DWORD effect, int flag);
    // The format brush (estextui_brush.cpp). 0 picks up the format at the caret: the paragraph
    // format without a selection in a paragraph (3), the current font with a one-range
    // selection or in a formula box (2), else nothing (0). The kind picked up paints it onto
    // the selection (0 returned); any other kind does nothing (0).
    UINT OnBrushFormat(UINT type);
    UINT GetFormatBrushType() const { return m_nBrushType; }
    // Paints a picked-up framed-box format: onto the boxes in the selection, else around the
    // text of a one-line selection as a new box, else onto the box holding the caret; 1 when it
    // did (estextui_brush.cpp).
    int BrushTmplBoxFormat(esPropManager* props);
    // A section break at the caret in the body text, where input is allowed and the caret's box
    // is a page table's section cell outside table mode. Kind 0x10 only asks: the body table
    // where a break could go, nothing changed. The selection is deleted first; kind 3 breaks the
    // block at the caret (the body table answers), the other kinds start a new section of that
    // type on a new page holding the text from the caret on (its table answers); the caret goes
    // to the start of the moved text. With atEnd, a caret at the very end of the body changes
    // nothing and the body table answers. Null when no break could be made (estextui_section.cpp).
    esTopTable* InsertSectionBreak(DWORD kind, int atEnd) override;
    // Merges every selected rectangle of more than one cell; the caret goes to the beginning of
    // the last merged cell. 1 when anything merged.
    int MergeCells();
    // Cell editing over the selection's tables (estextui_table.cpp).
    // The cell under the stroke's start (owner point): cell, its rectangle (cellX, cellY,
    // reserved1, reserved2: left, top, right, bottom) and the local page filled; 1 when the
    // point lies inside it.
    int GetFreehandTableInfo(tag_SELCELL* stroke, int page);
    // The stroke's cell's table splits along it (table mode only); the caret to the cell's start.
    void FreeHandTableLine(int kind, tag_SELCELL* stroke, BYTE a, BYTE b, DWORD c);
    // Whole columns from the pressed cell's (press) or the pointer's column (cell null, a move
    // probed 400 units below the press) to the pressed column's last row; 1 when selected.
    int OnSelTableColumns(esCell* cell, zPoint point, int page, UINT flags);
    // The cell alone selected.
    void SelectCell(esTextObj* obj);
    // Equal row heights (rows 1) or column widths over the selected cells or the selected table.
    int EqualizeCellSize(int rows);
    // Every selected cell (the caret's cell included) cut into columns x rows; 1 x 1 refused.
    int SplitCells(int columns, int rows);
    // A column (columns 1) or row after (after 1) or before the selection; in a flowing page
    // body a full-width section takes a section break instead (1 either way).
    int InsertTableRC(int columns, int after, int);
    // The selected table's or cells' background; unchanged values record nothing.
    void SetCellBkColor(DWORD colour);
    // Border lines of the selected table, else of the active table's selected cells.
    void SetTableLineStyle(DWORD which, BYTE a, BYTE b, DWORD colour);
    // The selected boxes' common alignment: -1 without a box, 256 when they differ.
    int GetCellAlignment();
    int SetCellAlignment(int alignment);
    // Types one tab whose font carries the leader (font code) through the ordinary insert; in
    // a paragraph with choice columns the caret then goes on to the next visible character.
    // Nothing where the caret takes no input.
    void InsertOterTab(WORD font);
    // 0 with a selection, no caret line or at position 0; else the character before the caret.
    WCHAR GetBeforeChar() const;

    // ------------------------------------------------ paragraph commands (estextui_para.cpp)
    // The alignment of the caret's paragraph (0 to 4), 15 when the selected paragraphs differ;
    // in a formula line the box's alignment with 0x10 (justified is not offered there); in
    // table-select mode the table's (4 automatic width); 31 without a caret line.
    DWORD GetHorzAlign();
    // The selected paragraphs (or the formula box at the caret, or the table in table-select
    // mode) take the alignment; when the open history recorded anything, the layout is pending.
    void SetHorzAlign(int alignment);
    // Every selected paragraph takes the bullet kind (its own kind again removes it, a negative
    // kind changes the heading); a caret at the start of its line stays at index 0.
    void SetBullet(int bullet);
    // The level (0 to 7) of the selected paragraphs, the paragraph model of the level with it
    // unless Alt is held; 0 above 7 or with the caret outside a paragraph.
    int ResetParaLevel(BYTE level);
    // One level up (raise) or down for every selected paragraph; 0 when one of them is at the
    // end already. checkOnly only answers.
    int RaiseOrReduceParaLevel(int raise, int checkOnly);
    // The selected paragraphs change place with the question part (or the dependent paragraph
    // of the same question) above (up) or below them; breaks stay where they were in the text.
    // 1 when possible (checkOnly) or done.
    int OnMoveParagraph(int up, int checkOnly);
    // Every selected paragraph whose position class has its bit in belongs is brought in line
    // with the sheet's model for it (how: the model kind); the number changed. 0 without the
    // open history or in a formula box.
    int UpdateParaStyles(int belongs, WORD how);
    // The selected paragraphs take the kind (the low byte of type): each run of them from its
    // first paragraph, a question head of class part when part is not 0; the kind the whole run
    // has already is taken away (a toggle). A class with a bare caret in a question goes to
    // that question's head, and the question's paragraphs follow. Nothing without the open
    // history or in a formula box (estextui_examtype.cpp).
    void SetParagraphTypes(WORD type, int part);
    // The exam page break set or cleared on every selected paragraph that starts another
    // question than the paragraph before it.
    void OnExamBreak(int set);
    // 1 when every selected paragraph (the caret's without a selection) is a part of a question
    // other than its head.
    int IsSelectionOfExamParts();
    // The drop-cap bag (group 0x80) saved into every paragraph of the owner that has a drop
    // cap, not only the selected ones; other groups change nothing (estextui_prop.cpp).
    void ApplyAll(esPropManager* bag, DWORD flags);
    // The tag dialog's bag made the header of para (estextui_header.cpp): its shown tag (else
    // its bullet) copied with the bag's label items, or none for item 0x5125 set to 0, in the
    // mode of a changed 0x5134. With spread, every other paragraph of the owner of para's kind
    // whose header is that tag takes the new one, and one whose header shares a changed part
    // with it takes those parts. Needs the open history.
    void ApplyHeader(esPara* para, esPropManager* bag, int spread);

    // ------------------------------------------------ choice columns and animation settings (estextui_align.cpp)
    // Columns 0 to 7 (7 means none) for every selected paragraph; 8 copies the caret paragraph's
    // count to the owner's other paragraphs of its composition; larger changes nothing. The
    // number changed; -1 in a formula box, without the open history, or (8) off a paragraph.
    int SetChoiceColumns(int columns);
    // on: bits set in some selected paragraph box, off: bits clear in some; 1 when any box.
    int GetAnimatSetting(DWORD& on, DWORD& off);
    // Every selected paragraph box's animation word becomes (word | set) & ~clear.
    void SetAnimatSetting(DWORD set, DWORD clear);
    // The selected paragraphs' default animation settings merged into, or taken from, the bag.
    void GetParaAniSettings(esPropManager& bag);
    void SetParaAniSettings(esPropManager& bag);

    // ------------------------------------------------ paragraph clean-ups (estextui_move.cpp)
    // Paragraphs of the nature leave the whole document (with a page list), else the selection
    // or the edited text; a question head and a box's only paragraph stay and only lose their
    // additions of the nature. The caret ends at a safe place, nothing selected.
    void RemoveAddition(esPageList* wholeDocument, UINT nature);
    // The selected paragraphs' kinds and levels hidden in the sheet; 1 when any was not before.
    int HideSimplePara();

    // ------------------------------------------------ tab stops and the paragraph commands' steps (estextui_level.cpp)
    // Every selected paragraph moves, adds (newPosition not -1) or removes (-1) the stop within
    // tolerance of the tab word's position; a paragraph refuses a stop beyond its most.
    void ModifyTabs(int tabWord, int newPosition, int tolerance);
    // A ruler drag of the stop tabWord to newPosition at the zoom: the leader bits cleared, a
    // tolerance of 500 / zoom, one undo step (573). 0 with no zoom above 0 or nothing changed.
    int OnDragTabStop(esDocument* doc, int tabWord, int newPosition, double zoom);
    // The level command id (5073 + level) as one undo step (650); ResetParaLevel's answer.
    int OnParaLevelCommand(esDocument* doc, UINT id);
    // The exam break set or cleared as one undo step (683); 1 when the step changed anything.
    int OnExamBreakCommand(esDocument* doc, int set);

    // ------------------------------------------------ paragraph styles learnt and spread (estextui_para.cpp)
    // The selected paragraphs' looks learnt by list (its selection marks cleared first); the
    // paragraphs it took go to added when given, else the marks are cleared again. The count.
    int RegisterParaStyles(esParaTmplList* list, std::vector<esPara*>* added);
    // Every paragraph of the owner takes the look of the selected paragraph of its kind; in a
    // framed box without a template word, that box's format goes to the owner's similar boxes.
    void ApplyParaStyleToSimilar();
    // Every framed box of the owner's paragraphs (and of the templates in them) whose style is
    // boxStyle or similar to it takes the bag, with an open history.
    void ApplyTmpleBoxStyle(esPropManager* bag, WORD boxStyle);

    // ------------------------------------------------ text before the caret (estextui_nearby.cpp)
    // Each looks back from the caret at what was just typed and answers 0 (null), with nothing
    // changed, while anything is selected, in a line inside a pinyin template or at a line's
    // start. The run before the caret (one trailing space or "." passed over) that the
    // installed face of math slot 9 (Curst1) or slot 0 (Curst2) shows, or of mathematical
    // characters and embedded objects, as a range of the caret's line.
    int GetNearbyCurst1TextRange(eRange& range);
    int GetNearbyCurst2TextRange(eRange& range);
    int GetNearbyMathTextRange(eRange& range);
    // The range's first text restyled in the measurement kind with the sheet's shield, recorded
    // in the open history; nothing for a type with a bit outside 0x1C0000 or an empty range.
    void SetTextStyleForRange(const eRange& range, DWORD type);
    // The quantity typed before the caret (number, unit letters, slash or bullet operator,
    // superscripts 1 to 3, a unit symbol; a trailing space or "." kept with it) converted into
    // measurement style, as a text clip (kind 5, the current stored form) for the host to paste
    // over [start, caret). An empty block when nothing is found or the conversion refuses.
    esGlobalBlock GetConvertedMeasurement(int& start);
    // The word typed before the caret: at most 32 ASCII characters of one font or font kind,
    // up to a comma, semicolon, question mark, exclamation mark, space or non-ASCII character.
    int GetNearbyWord(esTextLine*& line, int& start, zwstr& word);
    // Whether the edit options (g_dwEditOption, bits 0 to 4) switch completion on for the
    // current input mode.
    int IsAllowDictionary() const;

    // ------------------------------------------------ arithmetic typed in the text (estextui_calc.cpp)
    // The selected expression, or the one before the caret (with a typed "=", "＝" or "≈"),
    // computed: 1 with the text to type after it ("=3", "≈0.3333333333", the bare value after a
    // typed sign; UI string 2887 when there is nothing to compute); 0 with the evaluator's error
    // text, also for a value not finite or beyond a 64-bit integer; 0 with result untouched when
    // a closing bracket does not match.
    int GetExpressionResult(zwstr& result) const;

protected:
    // The selector's expression text appended to expression; non-zero when one was found.
    int GetArithmeticType(zwstr& expression) const;

protected:
    // 1 when the text before the caret may be examined: nothing selected, a caret line not in
    // a pinyin template.
    int CheckCommandEenvironment();
    // The common start: the caret's line and index (end), after one space or "." when skip is
    // set; null when the examination is refused or nothing stands before end.
    esTextLine* NearbyStart(int& end, int skip);
    // The selected paragraphs, or the caret's; a non-zero answer stops: 1.
    int EnumSelParas(const std::function<int(esPara*)>& fn);
    // The level commands' common steps: change runs on every selected paragraph with the model
    // flag (0 while Alt is held) and the open history, then the active font follows; 1.
    int ChangeSelParaLevels(const std::function<void(esPara*, int adjust, esUndo*)>& change);
    // After a paragraph change in the open history since point: graphics re-placed, layout pending.
    void AfterParaChange(DWORD point);
    // Runs of consecutive selected paragraphs (first, last); the caret's paragraph without a
    // selection.
    std::vector<std::pair<esPara*, esPara*>> SelectedParaRuns();

public:
    // ------------------------------------------------ pasted content (estextui_paste.cpp)
    // Text from outside the keyboard into the input buffer, for the caller's EndCharEx: controls
    // other than tab and carriage return are dropped, a carriage return and line feed pair is one
    // break, and a lone line feed asks once (UI string 2762) whether it becomes a break; Cancel
    // leaves the buffer empty. toCell replaces the main table's first cell's text instead.
    void InsertText(const WCHAR* text, UINT count, int toCell);
    // The body of the program's clip data (the kind byte, version and styles already read) at
    // the caret, in the open undo step: kind 5 text lines, 21 table data, 37 paragraph stream.
    // 1 done, 2 into a table's partial cell, 0 nothing (or into selected cells, the caret then at
    // the end of the block's last cell), 0xFFFFFFFF for data a line that is not a paragraph
    // cannot take (last error 2584). A damaged block raises the archive's memory exception;
    // nothing of it is inserted.
    UINT PastData(zArchive& ar, BYTE kind, int a, int b);
    // Kind 4: the drawing (its bounding rectangle, then its objects) on a new canvas in line at
    // the caret, its objects moved to the canvas's origin; flag goes to the canvas's reader. 0 in
    // every case.
    UINT PasteDrawing(zArchive& ar, int flag = 0);

    // ------------------------------------------------ command states (estextui_cmdui.cpp)
    // Whether the text command of the condition code (1 to 32, the views' update handlers map
    // their ids to them) is possible now; enabled and the check state go to cmdUI when one is
    // given. Enabled is returned; unknown codes are disabled and unchecked.
    int UpdateCommandUI(eg_gui::GCmdUI* cmdUI, UINT code);

    // ------------------------------------------------ what the agents' typing asks (estextui_input.cpp)
    // 1 when text may be typed: a controller with an owner, the selection state's bit (1 <<
    // state) in mask, and a visible caret line (and a visible line at the selection's start).
    int IsAbleToInput(UINT mask) const;
    // The style sheet's shield word for restyling; 0x400000 in small-selection mode and
    // 0x800000 while Shift is held narrow it to the kind bits.
    DWORD GetStyleShield() const;
    // The selection restyled in the typing kind (0x40000 math, 0x80000, 0x100000, 0xC0000
    // dimension text, 0 plain) under the shield; typing then continues in that kind.
    void OnStylizeFont(DWORD typingKind, DWORD shield);
    // The selection, or without one every line of the edited text, restyled in the three typing
    // kinds in turn (0x40000, 0x80000, 0x100000).
    void OnStylizeText();
    // Character spacing one step wider (step non-zero) or narrower: the caret's paragraph row
    // without a selection, each range of a text selection; other selections change nothing.
    // The changed area goes to rect.
    void OnAdustCharSpacing(int step, esUpdateRect* rect);
    // The font bag (group 0x5000) of the characters the selection covers and the current font;
    // with fromSelection 0 or without a selection, of the current font alone.
    void LoadFontProp(esPropManager* manager, int fromSelection);
    // Applies the members of font (null: the current font) that mask names to the selection;
    // a caret in an empty line re-fonts the line, any caret sets the font typing continues in.
    void OnModifyFonts(const esFont* font, DWORD mask, DWORD shield);
    // Underline of the kind in the colour, or off where the current font already has that kind;
    // only the underline's type and colour change.
    void OnSetUnderLine(DWORD kind, DWORD color);
    // Widens (grow) or narrows by one step the fill-in blank whose first line holds the caret;
    // 1 when its size changed, with the dirty area in rect.
    int OnAdjustBlankSize(int grow, esUpdateRect* rect);
    // An empty line after the caret's line (a paragraph styled like the caret paragraph, without
    // its breaks, and inside a question after the question's last paragraph; or a formula line
    // after the caret's formula line); the caret goes to it.
    void InsertEqualLine();
    // Types ch in the font fontId (0: the typing mode's own font) whatever the input mode, with
    // no selection or one text selection: a font other than the mode's marks the character
    // (0x800000) and, outside formulas and plain text, makes it plain text. The repaint area
    // goes to rect (estextui_symbol.cpp).
    void InsertSymbolChar(WCHAR ch, WORD fontId, esUpdateRect* rect);
    // The bracket template code (0 to 13) at the caret: a typed delimiter closes a pending
    // bracket template, else a new one is inserted (around the selection when there is one);
    // the repaint area goes to rect (estextui_paren.cpp).
    void InsertCmmandChar(WCHAR code, int, esUpdateRect* rect);
    // Inserts the formula template of the code (type code in bits 24-31, the template's own
    // word below) at the caret; a selection on one line goes into the template's box. from:
    // -1, or where typed text that triggered the formula starts (it is removed).
    void InsertFormula(DWORD code, int from);
    // MathType paste (estextui_mathtype.cpp): a MathType equation block (header, then records)
    // put in at the caret over the selection. The block is outside input: it is read whole into a
    // box of its own first, and a damaged, refused or empty equation changes nothing. 1 when the
    // formula went in.
    int PasteMathType(const BYTE* data, DWORD size);
    // A written calculation of the rows at the caret (around a selection, as InsertFormula):
    // op '+', '-', '*' or '/' (flags bit 2: the second division form) names the kind, the
    // template writes every working line, and flags pass on as its options. Nothing for another
    // operator, or when the template refuses the rows (see esTmplArith::GenerateSteps).
    void InsertVerticalFormula(const zWstrArray* rows, WCHAR op, WORD flags);
    // Puts the object create makes for a line (null: nothing) at the caret, or over each selected
    // text range of one line: a template receives the range's text in its receiving box (a
    // root's last, any other's first). With a selection the new objects stay selected and the
    // caret goes to the end of the first; without one the caret goes into a template's first
    // line, else behind the object. The first argument is not used.
    void OnInsertChrObj(int, const std::function<esChrObj*(esTextLine*)>& create);
    // Prepares the text a circled word takes: without a selection the character before the
    // caret (a digit with the digits before it), selected unless testOnly; with one, every range
    // must lie in one line and hold printable characters or objects. 1 when usable.
    int OnPreInsertCircelWord(int testOnly);
    // ------------------------------------------------ object inserts (estextui_objinsert.cpp)
    // A function-name template of name (style: its phrase flags word, the argument slots and
    // kind; size its size factor) at the caret, around each selected range as InsertFormula.
    // Style 0 asks for a plain word object, which inserts nothing yet.
    void AddFunction(const WCHAR* name, float size, DWORD style);
    // A matrix of the kind word (columns bits 0-3, rows 4-7, layout above) with an ellipsis in
    // each marked cell (1 midline, 2 vertical, 3 down-right, other up-right) and the column and
    // row separator kinds, in place of the selection (or, without one, of the typed text from
    // from to the caret); the caret goes into the first cell. 0, changing nothing, when the kind
    // makes no grid or the caret line is full.
    int AddMatrix(DWORD kind, const BYTE cells[][15], const BYTE* columnMarks, const BYTE* rowMarks, int from);
    // A chemistry diagram built from kind | extra and the data words (font mode 2), in place of
    // the selection (or of the typed text from from to the caret); the caret goes into its first
    // box. 0, changing nothing, when the template refuses the data or the caret line is full.
    int AddChemObj(WORD kind, const WORD* data, WORD extra, int from);
    // Before an object insert: deletes the selection (when asked), or without one the typed
    // text [from, caret); 0 without a caret line.
    int ClearForObjectInsert(int from, bool deleteSelection);
    // Makes the object of the code in the caret line under the font mode, has build fill it (the
    // item when it took its data, else nullptr), and puts it in place of the selection or of the
    // typed text from from, the caret in its first box; 0, changing nothing, when it was refused.
    int InsertBuiltItem(esTextLine* line, int code, WORD fontMode,
                        const std::function<esTextItem*(esObject*)>& build, int from);
    // The line the previous flush typed into: the program's own flush links its typing step to
    // the previous one only while the caret stays there.
    esTextLine* GetLastTarget() const { return m_pLastTarget; }
    void SetLastTarget(esTextLine* line) { m_pLastTarget = line; }
    // 1 when the count characters before the caret all equal ch.
    int IsBeforeHas(WCHAR ch, int count) const;

    // ------------------------------------------------ formula correction (estextui_correct.cpp)
    // Tidies every line a text, cell or cross-page selection touches, whole: the line's clean-up
    // pass, then its brackets around tall content become delimiter pairs. Nothing for a caret
    // alone or several separate items; 1 in every case. Records no undo step of its own.
    int CorrectionFormulas();

    // ------------------------------------------------ selection conversions and counting
    // (estextui_revise.cpp). Each keeps the caret valid across what it deletes.
    // The blank runs of every selected range removed by kinds (1 leading, 2 trailing, 4 inner,
    // 8 inner runs whole); the number removed.
    UINT RemoveSpaceCharacters(UINT kinds);
    // 681: the selection's punctuation to full width; 682: its letters to vectors by option.
    // The number changed; 0 for other commands or without a selection.
    int OnReviseContents(UINT command, UINT option);
    // The selected characters added to the counters; 0 without a selection.
    int CountCharacters(esCharInfo* info);

    // ------------------------------------------------ input method (estextui_ime.cpp)
    // While the user composes, the composition string stands in the text as ordinary
    // characters, replaced with every change; the group only remembers where. The group's line
    // is trusted only while it is the caret's line (an undo, another owner or another edit may
    // have moved the text away), and its range is clamped to that line.
    // Clears the input buffer, then buffers count characters: controls and the space become
    // 127, the rest is checked as typed. Nothing more for no text.
    void ImeBufferCompString(const WCHAR* text, int count);
    // Replaces the composed range (or the selection, deleted first, or nothing at the caret)
    // by the buffered string and leaves the caret behind it; final ends the composition with
    // the text in place. 0, with both buffers cleared, when the line is hidden.
    int ImeCompsitionWord(int final, esUpdateRect* rect);
    // From the caret to where the candidate window may start: a formula line's height, a
    // paragraph row's height plus 300, 0 without a row.
    int ImeGetCandWindowOffset();
    // The candidate window's place on the page: below the composition's target, else below
    // the caret.
    POINT ImeGetCandiPos();
    // 1 when the program should close the system input method now: in the math and chemistry
    // modes, and in text mode inside a pinyin template.
    int CheckDemandCloseIME();
    // The caret paragraph's composition word; 0 outside paragraphs.
    int GetActiveCompos(ESCOMPOS& out) const;
    esCompGroup* GetCompGroup() { return &m_compGroup; }
    // Pinyin of form mode over every ideograph of the selection from the dictionary; without a
    // dictionary the selection's pinyin is removed.
    void OnPinYin(UINT mode, esPinYin* dictionary);

    // ------------------------------------------------ hit-testing and mouse selection
    // (estextui_mouse.cpp). View points are in document coordinates; the owner point undoes the
    // owner's own placement (Invert), the local point is the owner point less the owner's
    // offset. Nothing is answered while the layout is pending.
    // The caret at an owner point on page (-1: any page). 0 when it was clamped to the start or
    // end of the body, or no page or box took it; else 1.
    int MakeCaretByPoint(esCaret& caret, zPoint point, int page);
    // What lies under a view point (ES_HIT_...); a border fills the record. zoom in percent.
    int HitTest(zPoint point, tag_TABLELINE* line, int page, int zoom, int bookmarks);
    // The clickable object in the text under the point; null with a selection.
    esChrObj* GetTextObj(int page, zPoint point);
    // A click: the caret goes to the point (flags 4 extend, 8 add a range). 1 when placed.
    int OnSetCaretByPoint(zPoint point, int page, UINT flags);
    // One mouse message of a press-drag-release gesture. 2 answers a press inside the
    // selection, which the view may start dragging; then nothing changed.
    int OnSelectByPoint(zPoint point, UINT message, int page, UINT flags);
    int EndDragSelect();
    // While a selection is dragged: 1 when it may be dropped at the point (the caret follows).
    int OnDragDrop(int drop, zPoint point, int page, UINT flags);
    // Selects the question part the caret lies in, else everything.
    void OnThreeClick();
    int SelAll(int);
    // The word at the caret; whole lets a double click take a table or a paragraph.
    int SelectWord(int whole);
    // Every picture of the kind as its own range; the number of items selected.
    int SelectAllImage(WORD kind);
    // The one line that holds the caret or the whole single selection; null otherwise.
    esTextLine* IsSingleLineMode(int paraOnly) const override;
    // A bookmark of the sheet's string identifier at the caret's place, only in a paragraph
    // with a caret or a text selection (dropped, not deleted); the caret stands before it.
    int InsertBookMark(WORD identifier) override;
    // Editing goes into the notes at the start of the note's text: the note given, or with a
    // caret alone the note reference just before it in a paragraph. 1 when it went, else 0.
    int SetNoteUI();
    int SetNoteUI(esObject* note);
    // A role for the caret's box, the selected table or the selection; a null name only asks.
    // The taker's type code, 0 when none would or it has a role (estextui_input.cpp).
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    // The lines of the selection (sel 1), or of the whole owner; a non-zero answer stops: 1.
    int EnumTextLines(int sel, const std::function<int(esTextLine*)>& fn);
    // ------------------------------------------------ enumerators and selection text (estextui_enum.cpp)
    // With sel the selector's walks; else every box of the owner (body cells page by page, note
    // boxes, the cells of the caret's own table, or the owner box). A non-zero answer stops: 1.
    int EnumAllParaEx(int sel, const std::function<int(esPara* first, esPara* last)>& fn);
    // Each paragraph of every pair, the next taken before fn runs.
    int EnumAllPara(int sel, const std::function<int(esPara*)>& fn);
    int EnumAllText(int sel, const std::function<int(const eRange&)>& fn);
    // A formula-box owner answers 1 at once.
    int EnumAllParaLines(int sel, const std::function<int(const eRange&)>& fn);
    // Every text line of the owner, nested ones too; the selection is dropped first. 0 when idle.
    int EnumCurTextLines(const std::function<int(esTextLine*)>& fn, int);
    // Each distinct question of the selected paragraphs.
    int EnumExam(const std::function<int(esQues*)>& fn);
    // The plain text of the selection (esSelector::GetSelText) in a global block the caller
    // owns (GlobalFree); null without a selection.
    void* GetSelText(int);
    // 1 when the selection is a short piece of one line's text without runs of white space or
    // controls, in fonts of one kind.
    int IsSmallSelMode();
    // The bag of a dialog's group (estextui_prop.cpp): 0x100 the table in table select mode or
    // the active table; any group with a low byte the selected paragraphs (the caret's without
    // a selection); other groups nothing. Saving also goes to an edited formula box or the
    // table in table select mode first, applies a placeholder box's bag to every paragraph of
    // the touched levels, and carries a caret paragraph's new background to its neighbours.
    void LoadProp(esPropManager* bag, DWORD flags) override;
    void SaveProp(esPropManager* bag, DWORD flags) override;

    // ------------------------------------------------ the property bag's background spread (estextui_prop.cpp)
    // The caret paragraph's background, changed from oldBackground, taken by the unbroken runs
    // of neighbours before and after it that still have oldBackground; into the open history.
    void ExpandBackround(WORD oldBackground);

    // The composition in progress; its line is borrowed from the owner.
    esCompGroup m_compGroup;

    // Bit 0: Space may end the math input mode (for the duration of one command).
    static const WORD ES_CONTRL_SPACE_ENDS_MATH = 1;
    // The key timing of this controller (the view agent writes it).
    KEY_TIMES m_keyTimes;

protected:
    int SetUIOwner(esObject* owner, WORD type);
    eInputMode GetCurrentInputMode();
    // The typing road's steps (estextui_typing.cpp).
    int EndChar();
    int CheckCharCommand();
    int OnInputChar();
    esTextLine* BreakAtCaret(const esCaret& caret, WORD kind, esUndo* undo);
    // The bracket code's template word closes a pending bracket at the caret (1) or goes in as
    // a new bracket template: 1 at the caret, 2 around the selection; 0 for a code beyond 13.
    int CheckInputParen(UINT code);
    // A digit typed in chemistry input after a letter (or after a subscript made so) becomes a
    // subscript, when the edit option bit 0x1 is on and nothing is selected; 1 when it did.
    int CheckChemicalInput(WCHAR digit);
    int CheckPartUpdateRect(esUpdateRect* rect);
    // The editing keys a flush of one character turns into (estextui_typing.cpp); each answers one of
    // the ES_EDIT_ results. Shift is read from the keyboard state where a key has a Shift form.
    int OnKeySpace();
    // The argument (the Control key) is not used.
    int OnKeyBackspace(int ctrl);
    int OnKey0x7F() { return OnKeyBackspace(1); }
    int OnKeyEnter();
    int OnKeyTab();
    // A character below 128 typed in a pinyin box: letters are typed (a lone v as u with
    // diaeresis), tone keys and "-" "=" change the reading, Tab and Enter move out or on.
    int OnCharPinyinBox(WCHAR c);
    // Space's punctuation correction behind the mark before the caret: the result, or -1 when
    // nothing was corrected.
    int CorrectPuncBeforeSpace(esTextLine* line, int pos);
    // Where the selection starts in the line (its earlier end there), else pos.
    int SelectionStartIn(const esTextLine* line, int pos) const;
    // The type code of the object holding the caret line's box; 0 without one.
    WORD GetCurrentBoxType() const;

public:
    // ------------------------------------------------ find and replace (estextui_search.cpp)
    // The driver hands the spider's matches to the manager (all of them) or to the step check;
    // 1 when something was taken. 0 at once without a search text.
    int OnSearch(esSpider* spider, esSelManager* manager);
    // Walks the search range: the selection (range 3), the active table (range 2, when there is
    // one) or the whole owner; a step run starts at the caret and wraps once.
    void EnumSearch(esSpider* spider, const std::function<int()>& found);
    // The four locked runs; search calls OnSearch with the manager it gets (or null). A second
    // call while one runs answers 0.
    int OnSearchForNormal(esSpider* spider, const std::function<int(esSelManager*)>& search);
    int OnReplaceForNormal(esSpider* spider, const std::function<int(esSelManager*)>& search);
    int OnSearchForMulti(esSpider* spider, const std::function<int(esSelManager*)>& search);
    // The between search: search collects the opening and then the closing matches into the
    // manager; unless stopped, second becomes the text the stretches must (not) contain and the
    // paired stretches are selected. The selector's end-of-search answer, or 0.
    int OnSearchForBetween(esSpider* spider, const zwstr& second, const std::function<int(esSelManager*)>& search);
    // Select-similar: every run of text in the font (level, position class and genre of its
    // paragraph, -1 any), of the selection (scope 1) or the whole owner; the number of ranges,
    // 0 with the selection unchanged.
    int SelTextByStyle(int scope, const esFont* font, DWORD flags, int level, int positionClass, int genre);
    // Every question whose kinds share a bit with what & 0xFF80, whose head's exam part is among
    // what & 0xE and whose head's level is (what >> 16 & 0xF) - 1 (0: any); the number selected.
    int SelExam(DWORD what);
    // Every run of paragraphs of the position class (belong) whose genre (cls), level and
    // bullet kind match (-1 any), in which scope finds its text (when given); with sections the
    // paragraphs under a match instead. enumScope 1 walks only the selection. The number of
    // ranges, 0 with the selection unchanged.
    int SelParaByGenre(int belong, int cls, int level, int bullet, esSpider* scope, int enumScope, int sections);
    // 0 check only (-1 when the selection qualifies), 1 copy its formatting onto every
    // occurrence, 2 replace every occurrence by the replace text; the count.
    int ReplaceSame(int mode, const zwstr& replace = zwstr());
    // The caret's line and index.
    esTextObj* GetFindPostion(esSpider* spider, int& pos);

protected:
    // The paragraphs of the selection (sel 1) or of the whole owner as runs of consecutive
    // paragraphs, first and last of each; a non-zero answer stops: 1.
    int ParaRuns(int sel, const std::function<int(esPara*, esPara*)>& fn);
    // Walks target (null: the owner) from its start for a run over everything.
    void SearchAll(esSpider* spider, esObject* target, const std::function<int()>& found);

public:
    // 1 when the caret stands at the start of the first line of a fill-in blank, no selection.
    int IsCaretFrontFillingBox() const;

    // ------------------------------------------------ Home tab formatting: upright letters and line spacing
    // flags non-zero: with a selection, the upright bits (16-17, or 0-1 moved up) restyle it when
    // exactly one is set (-1, the caller lays out); without one, the letter before the caret is
    // corrected. flags 0: the selection's letters become vectors (0), or the one letter before
    // the caret. 1 when the caret's letter changed, its repaint area in rect (estextui_upright.cpp).
    int OnFontUpright(DWORD flags, esUpdateRect* rect);
    // The selected paragraphs' line spacing one toolbar step wider (up) or narrower, or set to
    // value; without paragraphs the formula box at the caret takes its own offset step or value
    // (estextui_lineoffset.cpp).
    void OnAdjustLineOffset(int up);
    void OnSetLineOffset(int value);

    // ------------------------------------------------ empty lines removed (estextui_cleanup.cpp)
    // Every selected range's first paragraph removed when it is an empty line its kind lets go
    // (mode 1: only one behind another empty line); tables anchored in the range are cleaned
    // too. The number removed; the selection collapses to the kept caret when any went.
    UINT DeleteEmptyLines(int mode);
    // ------------------------------------------------ body hit test (estextui_bodyhit.cpp)
    // The page list's note box or body table at pt on G page flag (HitTestNoteBox); null when
    // the controller's owner is no page list.
    esObject* HitTestBodyUI(POINT pt, int flag);

    // ------------------------------------------------ line-break clean-up (estextui_breaks.cpp)
    // The selected paragraphs' line breaks removed (esPara::RemoveBreaks, mode 1 smart, 0 every
    // break splits); the count of breaks removed, 0 when the selection held none.
    UINT RemoveLineBreaks(int mode);

    // ------------------------------------------------ page tables (estextui_pagetables.cpp)
    // The note table of GetTopTable for a notes owner, else null.
    esNoteTable* GetNoteTable(int page, POINT* pt) const;
    // GetTopTable for a body owner, the owner itself for a frame table that is a main table,
    // else null.
    esMainTable* GetMainTable(int page, POINT* pt) const;

    // ------------------------------------------------ page query (estextui_pages.cpp)
    // The page of its body table that the caret's column is on; 0 when the caret has no column.
    int GetActivePage() const;

    // ------------------------------------------------ table deletes (estextui_tabledelete.cpp)
    // Cells of the active table by the kind (DoDeleteCells' modes) over the selected cell ranges,
    // the caret's cell without a selection; only without a selection or with cells selected,
    // outside table-select mode. -1 asks: the kinds allowed, nothing changed. 1 when cells went,
    // also when the kind left none and the table went with its anchor; else 0.
    int DeleteCells(int mode);
    // The contents of the selection deleted, the cells kept; the selection collapses.
    void ClearCells();
    // The selected table in table-select mode, else the active data table through its anchor
    // character; 0 for another kind of table or a table without an anchor.
    int DeleteTable();
    // The rows of the selected table (table-select mode) or of every selected cell range take
    // automatic heights.
    void TightenTableHeight();

    // ------------------------------------------------ dictionary entries and formula lines (estextui_dict.cpp, estextui_equation.cpp)
    // The completion entry (the caller's) at the caret after OnPreInsert(index): fitted to a line
    // that is no paragraph, its fonts localised by flags (0 none); the caret behind it or in the
    // first empty box of a formula it brought.
    void InsertDictEntries(esTextLine* entry, int index, UINT flags);
    // The box's lines (not consumed; their fonts become formula fonts in the caret's height) go
    // in at the caret as a pasted text-lines payload; nothing without lines, a line box or a font.
    void InsertEquation(class esEquBox* box);
    // The text-lines payload of box's lines (source type, width 2000, count, lines, end 0) after
    // the sheet's styles, as InsertEquation pastes it; 0 when the sheet cannot begin writing.
    static int WriteEquationPayload(zArchive& ar, class esEquBox* box, esStyleSheet* sheet);

    // ------------------------------------------------ paragraph models and belongs (estextui_parastyle.cpp)
    // The model applied to the selected paragraphs (all: to every paragraph of the owner of the
    // selected ones' kind); refusals are counted and told once in an information box. The
    // number changed; 0 without the open history or in a formula box.
    int ApplyParaStyles(const esParaModel* model, int all);
    // Bit n set when a selected paragraph (the caret's without a selection) has belong n.
    WORD GetSelectedBelongs();

    // ------------------------------------------------ character restyling (estextui_style.cpp)
    // 1 when the edited text box is an empty layout placeholder's (type 0xAFFF) whose saved box
    // is empty: font changes then go to every paragraph of the selected levels.
    int IsPlaceHolderTextBox();
    // Every fill-in blank of the selection taken apart, its text kept in its place; nothing
    // without a selection.
    void RemoveAllBlankBoxs();

    // ------------------------------------------------ answer space after questions (estextui_appendblanks.cpp)
    // Every selected question whose head's class (1 to 3) has its bit in classes and that does
    // not end with an answer-space paragraph gets one after its last paragraph (recorded for
    // undo); each such question then takes blank scheme `scheme` of the program's list (none
    // beyond it: the first), or the default one for -1. With a scheme and a sheet of no
    // document nothing happens. The number of paragraphs inserted; needs the open history.
    int AppendBlanks(int classes, int scheme);

    // ------------------------------------------------ compiled sections (estextui_examinsert.cpp)
    // A table of contents from the outline headings (levels above 7 as 7, each entry with a tab
    // and its page number) in place of the empty body paragraph at the caret; 1 inserted. A
    // wrong place or an empty outline is told and changes nothing.
    int InsertContents();
    // The questions' answers (parts bit 1: box answers and answer paragraphs) and explanations
    // (bit 2) as body paragraphs in place of the empty body paragraph at the caret; 1 inserted.
    int InsertAnserAndExplan(int parts);
    // Reads the caret line; changes nothing and answers 0.
    int OnInsertBlankLine(int flag);

private:
    // The caret's paragraph when it is empty body text (nature 0) straight in a body cell.
    esPara* GetEmptyBodyTarget();
    // The caret to the start of last, then target recorded as deleted and removed.
    void ReplaceEmptyTarget(esPara* target, esPara* last);

public:
    // ------------------------------------------------ exam mark-up (estextui_exam.cpp)
    // The selected paragraphs marked up by the plan: high 16 bits the questions whose head
    // already belonged to a question, low 16 bits the new ones; 0 for an invalid plan. Needs
    // the caller's open undo step.
    DWORD MarkupExam(const class esMarkPlan* plan);
    // Typed choice labels (options 0x2000) become choices, question paragraphs review their
    // choices and blanks (0x38300), and styles with tab stops but no tab character lose them.
    static void ReplaceQuesElements(esStyleSheet* sheet, esPara* first, esPara* last, DWORD options);

protected:
    // One run of selected paragraphs; the same counts for the run.
    DWORD MarkupExam(const class esMarkPlan* plan, esPara* first, esPara* last);
    // One question's paragraphs head to last, recognised by basis (null: none).
    void MarkupExam(esPara* head, esPara* last, const class esMarkPlan* plan, const class esHeadBasis* basis);

private:
    // The line-spacing commands' common road: the bag part saved into each selected paragraph,
    // else formula on the caret's formula box.
    void ApplyLineOffsetBag(esPropManager* bag, DWORD part, const std::function<void(class esEquBox*)>& formula);
    // Each selected cell range of table, the caret's cell without a selection; non-zero stops.
    int EnumActiveCellRanges(esTable* table, const std::function<int(const eCellRange&)>& fn);

private:
    // The first line the caret takes in an owner of the type; null when there is none.
    static esTextLine* FirstLineOf(esObject* owner, WORD type);
    // HitTest's table part: handles, borders, corners and row margins (estextui_mouse.cpp).
    int HitTestTables(zPoint owner, zPoint local, tag_TABLELINE* line, int page, int unit, int zoom);

    esSelector m_selector;
    // Borrowed; null while idle.
    esObject* m_pOwner;
    WORD m_wOwnerType;
    int m_nLocked;
    // Characters typed since the last flush.
    zwstr m_buffer;
    // Borrowed: the row the UI metrics were made for; null = stale.
    void* m_pMetricsRow;
    zwstr m_strLastSearch;
    DWORD m_dwLastSearch;
    WORD m_wContrl;
    // Borrowed.
    esStyleSheet* m_pSheet;
    esDimenModeSwitch* m_pDimenSwitch;
    // Owned.
    Gdiplus::Matrix* m_pTransform;
    int m_nAutoMode;
    eInputMode m_nLastInputMode;
    // Borrowed; null outside tables.
    esObject* m_pTopTable;

    // The partial-update record of the running flush: the line the caret was in when it began
    // and the lowest and highest caret index seen there.
    struct PartUpdate
    {
        esObject* pObj = nullptr;
        int nLow = 0;
        int nHigh = 0;
    } m_part;
    // The line the previous flush typed into, for the link mode of the next one.
    esTextLine* m_pLastTarget = nullptr;
    // The leader code typed tabs take while InsertOterTab runs; 0 for plain tabs.
    WORD m_wTabLeader = 0;
    // The format brush (estextui_brush.cpp): what was picked up and its kind (0 none, 2 the
    // font, 3 the paragraph format). Made where the types are whole, so shared handles.
    UINT m_nBrushType = 0;
    std::shared_ptr<esPropManager> m_pBrushProps;
    std::shared_ptr<esFont> m_pBrushFont;

public:
    // ------------------------------------------------ text state and ruler metrics (estextui_state.cpp)
    // The shared caret state, recomputed (all but wChar) only when the caret moved; null while a
    // layout is pending or the caret's line is hidden or modified.
    TEXT_STATE* GetTextState();
    // The ruler metrics of the caret's row merged over the selected paragraphs, recomputed only
    // for another row; null without an owner or caret line, in a formula box, or with the
    // caret paragraph modified. Valid while the controller lives.
    tag_UIMETRICS* GetUiMetrics();
    // Both caches forgotten (the owner changed).
    void ForgetTextState();
    static TEXT_STATE m_text_state;
    // How often the text state was computed in full; tests read it.
    static int m_nTextStateRuns;

private:
    tag_UIMETRICS m_metrics{};
    // The stamp of the paragraph the metrics were computed for (with m_pMetricsRow the key).
    DWORD m_dwMetricsStamp = 0;
};

// Scope guard of the controller's lock: keeps the controller only when it got the lock, and
// unlocks only that one.
class esUILocker
{
public:
    explicit esUILocker(esTextUI* ui) : m_pUI(ui && ui->Lock() ? ui : nullptr) {}
    ~esUILocker()
    {
        if (m_pUI) m_pUI->Unlock();
    }
    Z_NO_COPY(esUILocker);
    int IsLocked() const { return m_pUI && m_pUI->IsLocked() ? 1 : 0; }

private:
    esTextUI* m_pUI;
};
