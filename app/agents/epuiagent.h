#pragma once
// The agents: the controllers between one window and the document library. The view's message
// handlers hand almost every input to an agent, and the agent reaches its window only through
// its epWindow and its document only through the document services below, so that a detached
// agent (no window, no document) answers every question with a default and does nothing.
//
// epUIAgent holds what every agent has: the zoom, the view flags, the view kind, the window,
// the active mouse tool and the two edit-mode words (one for the entire-page view, one for the
// others); epUIWinAgent adds the input-method context the agent took away from its window.
//
// Agents are not copyable. An agent owns its epWindow (never the framework window behind it)
// and links itself into its document's list of agents through the two links that only
// epDocument sets. Everything here runs on the user-interface thread.
#include <windows.h>
#include <vector>

#include "app/find/dict/epwndcontext.h"
#include "base/znocopy.h"
#include "base/zobject.h"

class esCtrlPoint;
class esGraphObject;

namespace Gdiplus
{
class Matrix;
}
class CDialog;
class epDlgFitting;
struct epFittingBuild;
class epDocView;
class epDocument;
class epMainFrame;
class epWindow;
class esCanvas;
class esSegLable;
class esSegMatchMan;
struct tag_REFLINE_OPTION;
class esDocument;
class esObject;
class esPageList;
class esPointList;
class esSearchItem;
class esSeqs;
class esShapeBase;
class esSpider;
class esStyleSheet;
class esTextUI;
class esUndo;
class esUpdateRect;
class zOleDoc;
// The fill button's brush and the selection summary it updates.
class esBrushInfo;
class esSelState;
class xBtnValueEx;
class TProKpr;
class eaAction;

// The undo record of an object's 16-bit code and 32-bit value: 6 bytes, little-endian, through
// an archive; nothing without a history or value.
void epRecordUndoValue(esUndo* undo, esObject* object, WORD code, const DWORD* value);

// The clipboard's text of the format (CF_UNICODETEXT, CF_TEXT or the HTML format) into the
// controller's input buffer, for the caller's EndCharEx; 1 when something was buffered.
class epUIAgent;
int epBufferClipText(epUIAgent* agent, esTextUI* ui, UINT format);

// View kinds of an agent.
enum : int
{
    EP_VIEW_DETACHED = 0,
    EP_VIEW_DOCUMENT = 1,
    EP_VIEW_BOX = 4,
    EP_VIEW_EMBEDDED = 5,
};

// View flag bits.
enum : DWORD
{
    EP_VF_RULER = 0x01,
    EP_VF_INVERTED = 0x02,
    EP_VF_EDITMARKS = 0x20,
};

// The message an agent posts to its own window (wParam and lParam 255) after each typed
// character; the view answers it with FlushTypedChars.
const UINT EPM_FLUSHCHARS = 4789;

// Edit modes: the low 16 bits of an edit-mode word hold the current mode, bits 16 to 27 the
// mode a temporary mode (0x1000, 0x2000, 0x4000) was pushed onto.
enum : DWORD
{
    EP_EDIT_NORMAL = 1,
    EP_EDIT_TEMPORARY = 0xF000,
    EP_EDIT_INITIAL = 0x10001,
};

// The caret, page matrix, insert place, paste format and modification bracket that each window
// agent answers in its own way.
#define EP_UI_AGENT_PLACING_OVERRIDES                                                                        \
    void ShowCaret(int mode) override;                                                                       \
    int GetPageMatrix(Gdiplus::Matrix* matrix, int vpage) override;                                          \
    POINT GetInsertPosition(int cx, int cy) override;                                                        \
    UINT GetPasteFormat(int special) override;                                                               \
    int OnEndModify(int full, int link) override;                                                            \
    esUndo* OnBeginModify(int command) override

class epUIAgent : public zObject
{
public:
    epUIAgent();
    Z_NO_COPY(epUIAgent);
    // Deletes the window interface; the framework window stays.
    ~epUIAgent() override;

    ZOBJECT_IDENTITY_DECL(epUIAgent);

    // ------------------------------------------------ the agent's operations, in slot order
    virtual void DisableIme() = 0;
    virtual void RestoreIme() = 0;
    // Cancels a running composition (its text is dropped, what was already committed stays);
    // hide also hides the input-completion pop-up.
    virtual void EndComposition(BOOL hide) = 0;
    virtual int UpdateCaret(int scroll, int flag) = 0;
    // Moves the composed text the controller buffered into the text as one undo step; final
    // ends the composition. The controller's result.
    virtual int ImeResult(int final) = 0;
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // The view was activated: nothing while detached; else the input method takes the current
    // input language again (epuiagent_activate.cpp).
    virtual void OnViewActivated();
    virtual int OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    virtual int OnKeyUp(UINT key, UINT repeat, UINT flags) = 0;
    virtual void CancelTool() {}
    virtual int IsProjectMode() { return 0; }
    virtual void CancelUndoSave() = 0;
    // -1 hides the caret and suppresses it, 1 lifts the suppression, 0 shows it where it is.
    virtual void ShowCaret(int mode) = 0;
    // The document-to-client transform of a volume page (-1 the active one).
    virtual int GetPageMatrix(Gdiplus::Matrix* matrix, int vpage) = 0;
    virtual POINT GetInsertPosition(int cx, int cy) = 0;
    virtual UINT GetPasteFormat(int special) = 0;
    virtual int OnEndModify(int full, int link) = 0;
    // The open history, or null: the change is refused and nothing may be changed.
    virtual esUndo* OnBeginModify(int command) = 0;
    virtual esDocument* GetDocument() = 0;
    // The document's edit controller when its owner kind is in the mask (ES_TUI_ bits), else null.
    virtual esTextUI* GetTUI(UINT mask) = 0;
    // The canvas that takes drawing input (none while a text is being edited), and the
    // document's active canvas.
    virtual esCanvas* GetEditCanvas() { return nullptr; }
    virtual esCanvas* GetActiveCanvas() { return nullptr; }
    virtual esStyleSheet* GetStyleSheet() = 0;
    virtual int GetActiveGPage() { return 0; }
    // Redraws after an edit: full invalidates the window; the caret follows.
    virtual int Update(esUpdateRect* rect, BOOL full);
    virtual void Invalidate();
    virtual int PasteFormat(UINT format, int flag) = 0;
    // The format brush of the edit controller (epuiviewagent_textsel.cpp): 0 picks up the format
    // and answers the brush's tool id (0: nothing picked up); the kind picked up paints it onto
    // the selection as one command and is answered; another kind, or no controller, gives 0.
    UINT ApplyFormatBrush(UINT brush);
    virtual void OnSpaceShortcut(UINT key) { (void)key; }
    // Word completion at Space or Enter, and hiding the completion pop-up: the window agents'.
    virtual int CompleteWord(UINT key)
    {
        (void)key;
        return 0;
    }
    virtual int HidePopup() { return 0; }
    virtual void OnMenuKeyShortcut(UINT key) { (void)key; }
    // The edit-handle commands of the active canvas (types 0 to 3; 1 connects the lines at the
    // selected handle, 3 breaks them): whether one is available, and running it through
    // EditVertex. They need a selected vertex of the canvas's edit handles; 0 and 2 ask in the
    // point dialog, which the view opens (epDocView::EditVertexByDialog).
    int CanAcmeCommand(int type);
    int AcmeCommand(int type);
    // The selected vertex (epuiagent_vertex.cpp): kind 1 joins it to the line end it touches, 3
    // breaks the lines there (both only while the selected vertices lie close together and
    // the joint allows it); kinds 0 and 2 ask for its point in the view's point dialog and do
    // nothing here (0). One undo step (8004 in edit mode 4, else 8002);
    // OnEndModify's result, 0 when nothing ran.
    int EditVertex(int kind);
    // The joint flags of the vertex selection (1 can connect, 2 can break; 0 when the vertices
    // lie apart), -1 without a selected vertex.
    int GetVertexJoints();
    // The selected vertex moved to the point (the canvas's internal coordinates) as one undo
    // step; the same point gives an empty step. OnEndModify's result, 0 without a selected
    // vertex or a granted step.
    int MoveSelectedVertex(POINT target);
    // The word target (at point index, -1 the whole object) follows controller with: its
    // controller's dialog edits it (Add sets it, Remove detaches); for the plain controller point
    // a question attaches (word 0x1000) or detaches. A cancelled dialog drops the caller's step
    // (CancelUndoSave). 1 when the binding changed (epuiagent_ctrl.cpp).
    int EditCtrlPoint(esCtrlPoint* controller, esGraphObject* target, int index);
    // The control list dialog on the controller of a control shape, as one undo step (971): the
    // list's changes are recorded (62194) and the shape's two options (flags 0x400, 0x800, 1293)
    // on OK and Edit Control, which stays in the control-editing mode 16; Cancel writes the
    // list back as it was. 1 when the step was kept (epuiagent_ctrl.cpp).
    int EditControlShape(esObject* controller);
    // Command 33389: EditControlShape on the active object when it is a control shape with a
    // controller that keeps a list; else the message that says why not (2416, 2186).
    int EditActiveControl();

    // ------------------------------------------------ state
    int GetZoom() const { return m_nZoom; }
    DWORD GetViewFlags() const { return m_dwViewFlags; }
    void SetViewFlags(DWORD bits) { m_dwViewFlags |= bits; }
    void ClearViewFlags(DWORD bits) { m_dwViewFlags &= ~bits; }
    int GetViewKind() const { return m_nViewKind; }
    UINT GetLastKey() const { return m_nLastKey; }
    // Borrowed: the agent owns it.
    epWindow* GetWindow() const { return m_pWnd; }

    // ------------------------------------------------ accessors (defaults without a document)
    int IsDetached() const { return m_nViewKind == EP_VIEW_DETACHED; }
    int IsEmbedded() const { return m_nViewKind == EP_VIEW_EMBEDDED; }
    int IsInverted() const { return (m_dwViewFlags & EP_VF_INVERTED) ? 1 : 0; }
    int GetActiveTool() const { return m_nActiveTool; }
    epDocView* GetView() const;
    epMainFrame* GetMainFrame() const;
    void GetClientRect(RECT* rect) const;
    void InvalidateRect(const RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ClientToScreen(POINT* point) const;
    esPageList* GetPageList();
    int IsHomeWork(int kind);
    int IsEntirePageMode();
    // 256 without a document.
    int GetViewType();
    int IsNormalViewType();
    // 1 unless a text is being edited while no shape is being created.
    int IsCanvasInput();
    int CanUndo(int back);
    // Whether the window is the active view of its child frame.
    int IsActiveView() const;
    // Whether the view's document is being edited in place inside a container.
    int IsInPlaceActive() const;
    // Outside the normal view type the view's scroll bars are redrawn at once.
    void RedrawScrollBars();
    // 4 while Shift is down, plus 8 while Ctrl is, as of the key message being handled.
    static UINT GetModifierFlags();
    int ShowsEditMarks();
    // From the guide lines of the active canvas: bits 0 and 1 the dot grid's style, bit 2 the
    // origin arrows; 0 without a canvas.
    int GetRefLineFlags();
    // The document's guide-line option and origin (esBaseDoc::GetOrigin); null without a document.
    esCanvas* GetOrigin(tag_REFLINE_OPTION& option);
    // The reference mode of the active canvas's guide lines; 0 in project mode or without one.
    int GetRefLineMode();
    // After the focus may have moved: the page turn takes the page list's focus object over,
    // and when it changed (or when forced) the view moves to it (TurnToFocus). 0 while an
    // undo step is open; else what the move returned (non-zero when it drew the view itself).
    int UpdateFocusObject(int force, int arg);

    // ------------------------------------------------ the active tool and the edit modes
    // Makes the command the active mouse tool (0: none). 0 without a change while the document
    // has changes not yet laid out, unless forced; else 1.
    int SetActiveTool(int id, int force);
    // Tools from kToolOwnDrawing up draw by themselves over a greyed page; the one just below
    // them takes part of it. The page is drawn alike for the tools of one class.
    static constexpr int kToolLastCommand = 0x7FFFFFF;
    static constexpr int kToolOwnDrawing = 0x8000000;
    static int ToolDrawClass(int tool) { return tool >= kToolOwnDrawing ? 2 : tool >= kToolLastCommand ? 1 : 0; }
    // The word of the current page mode; a mask other than 0 is ANDed in.
    DWORD GetEditMode(DWORD mask);
    // 0 restores the saved mode (1 without one); 1 to 128 set a mode and drop the saved one;
    // 0x1000, 0x2000 and 0x4000 push a temporary mode; anything else changes nothing. The
    // current mode after the call.
    int SetEditMode(DWORD mode);
    // The frame's Escape, before the command runs: ends the mouse tool and the capture of an
    // interaction in progress. 1 when something was ended (the command then does not run).
    int EscapeInteraction();

    // ------------------------------------------------ the cutting line and the outline tool
    // (epuiagent_cutline.cpp). Their points are process-wide: two views share one line in
    // progress, which belongs to the view whose press began it. DrawPolyline, tool 953: step 1
    // a press adds points (a drag follows the mouse) and finishes the line when it is two
    // clicks or a stroke of more than five points (Alt held keeps adding); the selected paths
    // are then cut along it as undo step 953. Step 0 the rubber band, 2 cancels (a first cancel
    // drops the points, a second one leaves the tool). DrawArea, tool 1082: a negative step
    // cancels (the outline dropped, the capture released, the tool left), 0 drops the outline,
    // 1 a press adds a point or closes the outline (more than three points; undo 1082, then
    // edit mode 8), 2 the rubber band; 0 when no canvas standing in text takes the outline.
    void DrawPolyline(POINT point, int step);
    int DrawArea(POINT point, int step);
    // Command 32929: the outline tool on the canvas in text; 0 when there is none.
    int BeginDrawArea();
    // Command 32792: the cutting line over the selected paths of the active canvas (whose
    // active object must be a path); 1 when the tool started.
    int BeginCutPaths();
    // Ends the tool in progress (the cutting line and the outline with their cancel steps), then
    // puts a mode without bit 1 back to 1. 1 when anything ended.
    int EndActiveTool();
    // The points of the cutting line in progress, in the canvas's internal coordinates.
    static int GetPolylinePointCount();
    // Drops the cutting line in progress when the agent began it (an agent that goes away).
    static void ForgetPolyline(const epUIAgent* agent);

    // ------------------------------------------------ the last input event, program-wide
    // The last key press of the program: this agent's window (null while detached), the key,
    // the two message values and the tick it came at.
    void RecordKeyEvent(UINT key, UINT value1, UINT value2);
    // 0 when no key was recorded or the window or key differs; 1 when maxAge is 0; else
    // whether less than maxAge ms passed since it.
    int IsRecentKeyEvent(UINT key, DWORD maxAge) const;

    // ------------------------------------------------ coordinates (page -1: the active page)
    // Points round to the nearest unit, halves away from zero.
    POINT DocToClient(POINT pt, int vpage = -1);
    POINT ClientToDoc(POINT pt, int vpage = -1);
    void DocPointsToClient(POINT* points, int count, int vpage = -1);
    RECT DocRectToClient(const RECT& rect, int vpage = -1);
    // A rectangle in the canvas's internal coordinates (page coordinates without a canvas) on
    // the active page, as the bounding box of its client corners.
    RECT CanvasRectToClient(const RECT& rect, esCanvas* canvas);
    // Repaints that rectangle of the canvas, grown by 15 pixels and clipped to the client area;
    // 0 when nothing of it shows.
    int InvalidateCanvasRect(const RECT& rect, esCanvas* canvas);
    // Lengths: pixels from document units and back, at the agent's zoom.
    SIZE DocToDevice(int cx, int cy) const;
    SIZE DeviceToDoc(int cx, int cy) const;
    // The mouse in client coordinates (document coordinates with toDoc); (0, 0) when unknown.
    POINT GetCursorPoint(int toDoc);
    void SetCursorPosDoc(POINT pt, int fromDoc);

    // Ends the tool, then runs the dialog through the application's modal runner.
    INT_PTR DoModal(CDialog* dialog, BOOL leftTop);

    // The exam style dialog on the document's exam style (epuiagent_examstyle.cpp); on OK one
    // undo step (662) keeps the old style's changed parts, the paragraphs hear what to lay out
    // again, and the style is kept as the default when asked. 1 when the step ran.
    int EditExamStyle();

    // ------------------------------------------------ the object property dialog (epuiagent_objprop.cpp)
    // The properties of the active canvas's selected shapes; what OK brings back is one undo
    // step, and pen defaults saved there reach the toolbar's pen buttons. 1 when saved. In the
    // rotation mode the rotation dialog; dimensions take their style dialog. With openObject
    // (a double click) a canvas in text without a selection takes its own dialog, and a lone
    // axis or formula box its own.
    int EditObjectStyle(int openObject = 0);
    // That lone object's own dialog: its result, -1 for an object without one.
    int OpenObjectOwnDialog(esCanvas* canvas, esShapeBase* active);
    // Command 611: the liquid dialog on the shape, or (null) on the canvas's selected shapes
    // that can hold a liquid; nothing when none can. One undo step (416) on OK; 1 when saved.
    int EditShapeProperties(esShapeBase* shape);
    // The dimension style dialog on the canvas's selected dimensions, one undo step on OK.
    int EditDimensionStyle(esCanvas* canvas);
    // The wrapping and container of the active canvas when it stands in text (not on drawing
    // pages); one undo step. 1 when saved.
    int EditCanvasProperties();
    // The formula boxes' text style dialog; with selected formula boxes (and no text being
    // edited) and its apply choice on, the dialog's font goes to each of them as one undo step.
    // 1 when the boxes changed.
    int EditFormulaBoxStyle();
    // The label dialog over one label's properties; OK writes them back as one undo step (950),
    // with "modify all" first to every label of the same look. 1 when written.
    int EditLabelProperties(esSegLable* label);
    // The stick-figure dialog on the lone selected figure; its result in undo step 1280.
    int EditMatchMan(esCanvas* canvas, esSegMatchMan* figure);

    // ------------------------------------------------ the frame's fill button (epuiagent_fill.cpp)
    // The brush onto the active canvas's selected shapes as one undo step (normalised first);
    // the canvas's selection state, null without an active canvas, shape or state.
    esSelState* ApplyBrush(const esBrushInfo* info);
    // Command 33091: the fill button's chosen brush onto the selection, whose summary is then
    // rebuilt. 1 when applied.
    int ApplyBrushButton();

    // ------------------------------------------------ the frame's pen buttons and line ends (epuiagent_pen.cpp)
    // Kind 1 colour (part flags: 1 the colour part, 2 the alpha part; both, or colour 0, the
    // whole colour), 2 width, 3 dash onto the selection as one undo step (1280); the canvas's
    // selection state, null without an active canvas, shape or state.
    esSelState* ApplyPenValue(int kind, int value, UINT partFlags);
    // Commands 33107, 33094, 33108: the button's posted value onto the selection; with nothing
    // selected it becomes the button's default for new shapes. 1 when applied.
    int ApplyPenButton(int kind);
    // The same with the button given (the frame's value of that kind).
    int ApplyPenButtonValue(int kind, xBtnValueEx* button);
    // Command 33312 (useDefault): the library's default line ends onto the selected lines as
    // one undo step; command 33311: the arrow style dialog on them, its changes one undo step
    // after OK. A selection without line ends is left alone. The step's result, else 0.
    int SetLineEnds(int useDefault);
    // The view's double click on a photo frame: the camera dialog in photo mode, and its
    // picture shown by the frame as one undo step (978). The step's result; 0 for another
    // object, Cancel, or no picture.
    int TakePhoto(esObject* segment);

    // ------------------------------------------------ rotations (epuiagent_tools.cpp)
    // The rule of the rotation commands: on the presentation page 0 for the mode command, else
    // whether its selection can be transformed; elsewhere 1 in edit mode 1 or 2 with shapes of
    // the active canvas selected and no text edited.
    int CanRotate(int isModeCommand);

    // ------------------------------------------------ the presentation page (epuiagent_xpage.cpp)
    // Command 34816: the path-editing mode (edit mode 128) on for the pointed action, or off
    // again; 0 when there is no action to edit. Its rule: 0 without a pointed action, 3 on, 1 off.
    int TogglePathEdit();
    int CanTogglePathEdit();
    // Command 34827: the pointed action's motion path dropped as one undo step (364); its rule
    // is whether the action has a path.
    int DeleteActionPath();
    int CanDeleteActionPath();
    // Commands 33134-33136 on the presentation page: how 0, 1, 2 turn the selected graphics by
    // 90, 270 and 180 degrees about the rotation centre as one undo step (350).
    int RotateProjectSelection(int how);
    // The presentation page's editor in project mode, else null; the action its motion
    // selection points at.
    TProKpr* XPageKeeper();
    eaAction* PointedAction();

    // ------------------------------------------------ picture colour options (epuiagent_ops.cpp)
    // Commands 1089 (kind 0: the colouring button's value), 1090 and 1091 (options 1 and 2, each
    // a toggle that clears the other) onto the selected pictures as one undo step; the step's
    // result.
    int SetImageColorOptions(int kind);
    // The same with the colouring value given.
    int ApplyImageColorOption(int kind, DWORD colouring);
    // Their update rule: 1 enabled, 2 checked, 4 mixed; 0 when anything but pictures is
    // selected, and for the options when no picture is coloured.
    int GetImageColorOptionsState(int kind);
    // An option word with one option chosen (bit 1 or 2): set unless it was, the other cleared.
    static int ToggleImageOption(int options, int bit);

    // ------------------------------------------------ typed characters and the input method
    // (epuiagent_input.cpp). A typed character waits in the edit controller's buffer and the
    // agent posts EPM_FLUSHCHARS for it; the flush then moves whatever arrived meanwhile into
    // the text as one undo step, so a burst of keys is one step and one relayout.
    // From the view's WM_CHAR and the box agent: 1 when handled.
    int OnChar(UINT ch, UINT repeat, UINT flags);
    // The view's answer to EPM_FLUSHCHARS: 1 when buffered characters became text.
    int FlushTypedChars();
    // Widens (grow) or narrows the fill-in blank at the caret: OnEndModify's result, 0 when
    // nothing ran.
    int AdjustBlank(int grow);
    // Inserts at the caret as one undo step: a code whose top byte is 0x80 is a table size
    // (columns in bits 16-30, rows below) and makes a data table, which needs the page's text
    // around the caret (command 503); any other code is a formula template (command 502)
    // replacing the length characters typed before the caret. 1 when inserted.
    int InsertFormula(DWORD code, int length);
    // A dictionary's formula code (group in the high byte, entry in the low one) as the edit
    // controller's insert code; 0 for a group or entry that inserts nothing
    // (epuiagent_complete.cpp).
    static DWORD FormulaInsertCode(WORD code);
    // The code's formula in place of the length characters before the caret; 0 when the code
    // inserts nothing, else InsertFormula's result.
    int InsertFormulaCode(WORD code, int length);
    // Every key-down, before the key is handled: keeps the key-time record and its double-key
    // gesture state (Space and Enter pressed quickly after a letter, Space or Apps held down).
    void RecordKey(UINT key, UINT repeat, UINT flags);
    // Text mode, or back to the controller's last other mode; 1 when the mode changed.
    int ToggleInputMode();
    // 0 flips the automatic mode; otherwise the selection takes the mode's font kind (2 math,
    // 3, 4, 5 dimension text, others plain text). 1 when done.
    int SetInputMode(int mode);
    // A tab of kind 0 to 8 (0 plain, 1-4 leaders, 5-8 from the tab-kind setting); 1 when
    // inserted.
    int InsertOtherTab(int kind);
    // An empty line after the caret's; 1 when inserted.
    int InsertEqualLine();
    // One of the bracket templates 0 to 13 at the caret; 1 when inserted.
    int InsertCommandChar(int code);
    // The process-wide tab-kind setting (0 to 5, the settings' "OtherTab") that the view's
    // commands change; other values are ignored.
    static int GetTabKind();
    static void SetTabKind(int kind);

    // ------------------------------------------------ find and replace (epuiagent_search.cpp)
    // The find dialog's run on the document's text: find (one hit or all) or replace (one step
    // of undo, command 505). 0 in project mode, without a controller or while it is locked;
    // else 1. Progress is counted in the spider; its Stop ends a run.
    int SearchNormal(esSpider* spider);
    // The terms one after another into one merged selection of all their hits.
    int SearchMulti(esSpider* spider, const std::vector<esSearchItem>& items);
    // Command 5071: the head-and-tail dialog, then the stretches from each head text to a tail
    // text (that contain, or do not contain, the middle text) become the selection.
    void SelectBetween();

    // ------------------------------------------------ select all (epuiagent_select.cpp)
    // Command 32900: the whole text of any edit controller, else every object of the active
    // canvas. CanSelectAll is its update rule: never in project mode.
    void SelectAll(int mode);
    BOOL CanSelectAll();
    // ------------------------------------------------ selection by similarity (epuiagent_select.cpp)
    // Each opens its filter dialog over the document's text and, on OK, selects what matches;
    // nothing found is said in a message. Command 5069: text runs of a format.
    void SelectTextByStyle();
    // Command 5068: paragraphs by category, type, level and item type (paragraph mode only).
    void SelectParaByFeature();
    // Command 5070: questions by class, level and type (paragraph mode only).
    void SelectQuestions();
    // Command 5072: the notice that the feature awaits approval; the message box's answer.
    int ShowPendingNotice();

    // ------------------------------------------------ fitted-curve axes (epuiagent_fitting.cpp)
    // The function-curve dialog for new axes at point (shape null) or for the given axes shape
    // (its settings in the dialog, its acme point 0 as the point). 1 when OK changed the document.
    int CreateAxisByFitting(POINT point, esShapeBase* shape);
    // What OK of that dialog does: one undo step that inserts the axes (when the dialog asks for
    // them) and one path shape per kept curve set into the active canvas, selected. For a given
    // shape its settings are saved back first. 0 when the step is refused or nothing is made.
    int InsertFittedAxis(epDlgFitting* dialog, POINT point, esShapeBase* shape);

    // ------------------------------------------------ the document's list of agents
    epUIAgent* GetPrevAgent() const { return m_pPrevAgent; }
    epUIAgent* GetNextAgent() const { return m_pNextAgent; }

protected:
    // The controller whose key-time record the key gestures keep: the document's controller,
    // whatever it edits at the moment; null without a document.
    virtual esTextUI* KeyTimesController();
    // Removes the marks of the snapping engine; non-zero when any were shown.
    virtual int ClearSnapMarks() { return 0; }
    // The cutting line's and the outline tool's work with the window, snapping and drawing
    // (epuiagent_polyline.cpp); an agent without a view has none.
    virtual void TrackPolyline(POINT point, int step) { (void)point, (void)step; }
    virtual int TrackArea(POINT point, int step) { (void)point, (void)step; return 0; }
    // The one cutting line of the program.
    static esPointList& CutLinePoints();
    // The view's move to a new focus (changed: the page turn's probe, 0 with force). A view
    // without states to move between only repaints: 0.
    virtual int TurnToFocus(int changed, int force);
    // The edit-mode word of the document's current page mode.
    DWORD& EditModeWord();
    // One curve piece into the shapes being made by InsertFittedAxis: loose points become point
    // markers, a run a segment list of the entry's path.
    void AddFittedCurve(const esSeqs* piece);

    int m_nZoom;
    UINT m_nLastKey;
    DWORD m_dwViewFlags;
    int m_nViewKind;
    // Owned.
    epWindow* m_pWnd;
    int m_nActiveTool;
    // Entire-page mode, then every other mode.
    DWORD m_dwEditMode[2];

private:
    friend class epDocument;
    epUIAgent* m_pPrevAgent;
    epUIAgent* m_pNextAgent;
    // The shapes InsertFittedAxis is making, while it runs.
    epFittingBuild* m_pFitting = nullptr;
};

class epUIWinAgent : public epUIAgent, public epDictEntryTarget
{
public:
    epUIWinAgent() : m_hSavedImc(nullptr) {}
    ~epUIWinAgent() override;

    // ------------------------------------------------ word completion (epuiagent_complete.cpp)
    // The main frame's completion pop-up: made on demand unless visibleOnly, which answers only
    // a shown one; null without a main frame.
    epWndContext* GetPopup(BOOL visibleOnly);
    // Hides a shown pop-up; 1 when one was shown.
    int HidePopup() override;
    // A key's release: letters, digits, punctuation and Backspace (without Ctrl or Alt) look the
    // word before the caret up once the typing pause (option bits 12-15: index d waits
    // d x 100 + 100 ms, 0 none) passes without another key; Tab, Esc and the keys with Ctrl or
    // Alt hide. 1 when the pop-up was shown now.
    int ShowCompletion(UINT key);
    // The lookup itself: the word (from its backslash where the input mode takes no
    // dictionary) matched and the pop-up shown at the caret; 1 when shown.
    int ShowCompletionAt();
    // The command that opens the pop-up's input box at the caret; 1 when shown.
    int ShowCompletionForCommand();
    // Enter or Space given to a shown pop-up; 1 when it took the key.
    int PopupAcceptKey(UINT key);
    // Enter (option 0x40) or Space (0x80) completing the word before the caret: directly while
    // the key timing says so and there is no pause, else through a shown pop-up. 1 when
    // something was inserted.
    int CompleteWord(UINT key) override;
    // Up and Down move a shown pop-up's row (1: used); other keys below 48 but Enter, Shift and
    // Space hide it. Any key but Shift ends a typing pause.
    int OnCompletionKeyDown(UINT key);
    // The entry (size bytes, outside data: every field is checked against size) in place of
    // the length characters before the caret, as one undo step: kind 0 its key as text, 1 its
    // phrase, 2 its formula code, 3 its program data. 1, or 0 for a refused entry; 1 without an
    // edit controller.
    int InsertDictEntry(const BYTE* entry, size_t size, int length);
    // Kind 3's program data (a canvas, a data table or text) in place of the length
    // characters; the result of OnEndModify, or 0 when nothing could be read or inserted.
    int InsertDictData(const BYTE* data, size_t size, int length, WORD tag);
    int OnPopupChoice(const BYTE* entry, size_t size, int position) override;
    // Losing the focus hides the pop-up, unless the focus went into it.
    void OnKillFocus() override;
    void RunCompletion(UINT key) override;

    ZOBJECT_IDENTITY_DECL(epUIWinAgent);

    // Takes the input method away from the window (kept until RestoreIme gives it back).
    void DisableIme() override;
    void RestoreIme() override;
    void EndComposition(BOOL hide) override;
    int ImeResult(int final) override;
    virtual zOleDoc* GetOleDoc() { return nullptr; }

    // Null while the input method is associated with the window.
    HIMC GetSavedImc() const { return m_hSavedImc; }

protected:
    HIMC m_hSavedImc;
};
