#pragma once
// The agent of the editor view. The view embeds one, attaches it to its document in its initial
// update and forwards its messages to it. The agent owns what turns the document into a
// scrolling picture (the volume's page layout, the dot grid, the ruler, the snap manager),
// forwards the document services to its document, brackets every change as one undo step and
// decides how the windows are refreshed afterwards.
//
// The document is borrowed: the agent joins its list of agents on Attach and leaves it when it
// is destroyed. Every view of one document sees its changes, because refreshing goes through
// the document to all of its agents.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/agents/epshapecreator.h"
#include "app/agents/epsnapmanager.h"
#include "app/agents/epuiagent.h"
#include "app/agents/epviewmap.h"
#include "app/view/epruler.h"
#include "base/zstring.h"
#include "document/doc/esvolume.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esdotgrid.h"

struct tag_VIEW_STATUS;
struct esPenInfo;
struct tag_TABLELINE;
class esQuesStyle;
class esImageObj;
class CBitmap;
class CDC;
class xMemDC;
class CWnd;
class zArchive;
class zSharedMemory;
class esPainter;
class esPageRender;
class esRender;
class esPageRotation;
class esShapeBase;
class epOleItem;
class esColorScheme;
class esParaRow;
class esTextUI;
class esBaseDoc;
namespace Gdiplus
{
class Image;
class Matrix;
class Point;
class PointF;
}
class esRefLine;
class esDtImg;
namespace eg_graphics
{
class egGraphics;
}

class esDocPage;
class TProKpr;
class esCvsAnchor;
class esTextLine;
class esPara;

class epUIViewAgent : public epUIWinAgent
{
public:
    epUIViewAgent();
    // Leaves the document's list when attached.
    ~epUIViewAgent() override;

    ZOBJECT_IDENTITY_DECL(epUIViewAgent);

    // Joins the document's agents and takes the window over (the agent owns it from now on).
    // Kind 1 for a document's view, 5 for an embedded document's. A second attach, or a null
    // document or window, is refused (0) and a refused window is deleted.
    int Attach(epDocument* doc, epWindow* wnd, int kind);

    // ------------------------------------------------ the agent's operations
    int UpdateCaret(int scroll, int flag) override;
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    int OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    // The editing keys of the view (epuiviewagent_keys.cpp): Delete deletes in an undo step;
    // the arrows move the caret on the press, Home and End on the release (with Ctrl: to the
    // text's start or end). Both answer 1.
    int HandleViewKeyDown(UINT key, UINT modifiers);
    int HandleViewKeyUp(UINT key, UINT modifiers);
    // A Space that the gesture held back (state 2 or 5): typed, or the input mode switched.
    void OnSpaceRelease(esTextUI* owner, int state);
    // A Space held back without an edit controller: the axis dialog of a lone selected axis,
    // a right click for the active tool, else (a Space on its own) the active object's style.
    void OnSpaceReleaseOnCanvas(int state);
    // A key pressed while Space is held: a command of the text or of the active canvas, sent
    // to the window as WM_COMMAND.
    void OnSpaceShortcut(UINT key) override;
    // Page Up (up) or Page Down: the page before or after in single-page mode, the paper before
    // or after with Ctrl (8 in modifiers), else the view scrolls one page and the page at its
    // top-left corner becomes active. 1.
    int PageUpDown(int up, UINT modifiers);
    // An arrow key moves the selection of the active canvas by the grid step (Ctrl a tenth of
    // it, Shift one pixel) as one undo step that merges with the nudges before it. 1 when moved.
    int NudgeSelection(UINT key, int down);
    // Whether the edit handles of the active canvas allow a command: query 0 a handle is
    // selected, 1 it can be connected, 2 there are handles, 3 it can be broken apart.
    int GetAcmeConnectState(int query);
    // The formula box of the active canvas's active object becomes the floating text box with
    // the caret at its end; 0 without one or when refused.
    int EditFloatFormulaBox();
    // The shape creation edited an existing item: it is refreshed, and a linear dimension's
    // new item recorded, in one undo step.
    void OnShapeEdited(esShapeBase* shape);
    // The keys of a presentation page (project mode).
    int HandleXPageKey(CWnd* view, UINT key, UINT repeat, UINT flags, BOOL down);
    // Writes the document's mark-up (mode 1 XML) to the file, replacing it only once the whole
    // document was written; 0 without a document or when anything failed (the file stays).
    int SaveDocumentToFile(const zwstr& path, int mode);
    // In the control-editing mode: the object under the point (a vertex, the whole object, a
    // group's handle) follows the active controller as its dialog says, as one undo step. 0
    // without a controller, a hit or a granted step (epuiagent_ctrl.cpp).
    int EditCtrlPointAt(POINT docPt);
    // A click in the control-editing mode on another controller's point: that point follows the
    // active controller as its dialog (or question) says, as one undo step; the double click
    // that may follow leaves it so. 0 without a controller, such a point or a granted step.
    int ConnectControlPoint(POINT docPt);
    // Ends the active tool.
    void CancelTool() override;
    void CancelUndoSave() override;
    EP_UI_AGENT_PLACING_OVERRIDES;
    esDocument* GetDocument() override;
    esTextUI* GetTUI(UINT mask) override;
    // Null while a text is being edited.
    esCanvas* GetEditCanvas() override;
    esCanvas* GetActiveCanvas() override;
    esStyleSheet* GetStyleSheet() override;
    int GetActiveGPage() override { return m_volume.GetActiveGPage(); }
    int Update(esUpdateRect* rect, BOOL full) override;
    // Every view of the document is repainted.
    void Invalidate() override;
    int PasteFormat(UINT format, int flag) override;
    zOleDoc* GetOleDoc() override;

    // ------------------------------------------------ refreshing
    // In a page mode other than writing the views repaint whole; else each view repaints the
    // update rectangle's pages.
    void InvalidateUpdateRectAll(esUpdateRect* rect);
    // This view's share of InvalidateUpdateRectAll; 0 when the pages lie outside its volume.
    int InvalidateUpdateRect(esUpdateRect* rect);
    // In a page mode other than writing the views repaint whole; else each view repaints the
    // rectangle of the canvas (page coordinates without one).
    void InvalidateDocRectAll(const RECT& rect, esCanvas* canvas);
    // Paints the window at once.
    void RedrawNow();

    // ------------------------------------------------ exam mark-up and display (epuiviewagent_exam.cpp)
    // The mark-up dialog on the selection's parts; on IDYES and a valid plan the selection is
    // marked up as one undo step and the counts told (a refused step tells nothing). The
    // mark-up's result (low 16 bits new questions, high 16 corrected), -1 when nothing ran.
    int MarkupExam();
    // The additions of kind 9, 10 or 11 removed as one undo step (664 to 666); with a body text
    // and no selection the user confirms the whole document first. 1 when removed.
    int RemoveAddition(int kind);
    // The exam style changed by fn (the selection cancelled first), then the display refreshed;
    // nothing without a page list.
    void ChangeExamView(const std::function<void(esQuesStyle*)>& fn);
    // After a display change: the document told by message 273 whether state 9 changed, laid
    // out again when modified, the caret put where it may stand.
    void OnExamVisualChanged(int oldState);
    // The selected paragraphs' kinds hidden; 1 when any was hidden.
    int HideSimpleParagraphs();
    // Answer space after the selected questions of classes 1 to 3 with blank scheme n, as one
    // undo step (689); n < 0 only asks whether the selection holds question parts. 1 when
    // allowed (asked) or when blanks were added.
    int AppendBlanks(int n);
    // The hidden-paragraph dialog on what is hidden; what the user shows again is shown. The
    // message box's answer when nothing is hidden, else 0.
    int ManageHiddenParagraphs();

    // ------------------------------------------------ answer space and numbers (epuiagent_exam.cpp)
    // 1 while a question text (body, frame, text box or notes) is being edited.
    int HasTextController();
    // 1 while the selection holds question parts that take answer space.
    int CanAppendBlanks();
    // The selected questions' properties in their dialog, written back to the questions of
    // kinds 1 to 3 as one undo step (679); 1 when written. Refused in project mode.
    int EditExamInfo();
    // Space after the selected questions by the dialog's range and scheme, as one undo step
    // (690). Always 0.
    int AppendBlanksByDialog();
    // The program-wide blank schemes edited in their dialog; 1 when the edited list replaced them.
    int EditDefaultBlanks();
    // The separator after question numbers (0 a point, 0x800 a dash); the document is told only
    // of a change: 1 then, else 0.
    int SetNumberSeparator(DWORD sep);
    // 0 without a style sheet, 3 (enabled and checked) for the current separator, else 1.
    int GetNumberSeparatorState(DWORD sep);

    // ------------------------------------------------ undo and the view state kept with it
    // Undo (back 1) or redo (back 0) from the view's commands.
    void UndoRedo(int back);
    // The zoom, both edit-mode words and the document point under the client centre.
    void SaveViewState(tag_VIEW_STATUS* status);
    void RestoreViewState(const tag_VIEW_STATUS* status);
    // The document calls it for each of its views after an undo or redo.
    void AfterUndoRedo(const tag_VIEW_STATUS* status);

    // ------------------------------------------------ layout and scrolling (epuiviewagent_scroll.cpp)
    // On a detached agent every one of these answers 0 and does nothing.
    // Lays the papers out for the client size and zoom and follows with the scroll extent: the
    // result of SetScrollExtent, 0 when nothing was laid out (no document, changes not yet laid
    // out, or an embedded view whose volume is still valid). Inputs that did not change since
    // the last layout (client, zoom, mode, every paper record) are no relayout.
    int LayoutPages();
    // The laid-out extent (document units) becomes the scroll state: the view origin centres a
    // smaller picture, the scroll bars follow; 1 when anything of it changed.
    int SetScrollExtent(int cx, int cy);
    // Pushes the extent to the view's scroll bars.
    void UpdateScrollSizes();
    // Lays out again keeping the picture under the client centre (the same document point with
    // keepDocPoint, else the same place of the volume).
    void RelayoutKeepCenter(int keepDocPoint);
    // The greatest position of the bar (SB_HORZ, SB_VERT); 0 while it is hidden or disabled.
    int GetScrollLimit(int bar);
    // The view's usable client rectangle.
    void GetViewClientRect(RECT* rect);
    // How many times LayoutPages laid the papers out (a layout it found unchanged does not count).
    int GetPaperLayoutCount() const { return m_nPaperLayouts; }
    // The document size of the last layout (document units).
    SIZE GetDocExtent() const { return m_szDocExtent; }
    // Pixel deltas in, the deltas scrolled out; 1 when anything scrolled.
    int ScrollBy(int* dx, int* dy, int updateNow);
    // Brings the point (a client point unless pointIsDoc) to the client centre.
    void ScrollToDocPoint(int x, int y, int pointIsDoc);
    // Scrolls so that the point (a client point unless pointIsDoc) shows at the client point.
    void ScrollDocPointTo(int x, int y, int clientX, int clientY, int pointIsDoc);
    void CenterActivePage(int invalidate);
    // While the mouse is dragged beyond the window's edge: scrolls the faster the nearer the
    // cursor comes to the edge of the screen's work area. 1 when it scrolled.
    int AutoScrollAtEdge(int updateNow);
    // Ctrl held with the cursor at the window's edge scrolls towards it (repeat 1); the first
    // press (repeat 0) only notes whether the cursor was inside.
    int ScrollOnCtrlKey(int repeat);
    void ScrollPageIntoView(int keepTop);
    void OnViewChanged();
    // The agent's part of the view's activation, then a layout pass, the zoom display and the
    // ruler (epuiagent_activate.cpp).
    void OnViewActivated() override;
    // Repaints the ruler strips (the corner, the top and the left one).
    void UpdateRuler(int corner, int horz, int vert);
    // Lays the rulers out and draws only the parts whose picture changed (a paint, a caret or
    // selection move); UpdateRuler draws the parts asked for whatever they show.
    void RefreshRuler();

    // ------------------------------------------------ pages (epuiviewagent_scroll.cpp)
    // Shows the global page; the page rotation is reset even when the page was shown. 0
    // without a page list.
    int GotoPage(int globalPage);
    void SetActivePage(int physicalPage, int scroll);
    // 0 when the page was already active or does not exist.
    int SetActiveVPage(int volumePage, int invalidate);
    void ShowVPage(int volumePage);
    // The paper's page becomes active and the paper's top shows near the client's top
    // (epuiagent_paperpage.cpp); nothing for a paper that does not exist.
    void ShowPaperPage(int physicalPage);
    // Whether a section can go in after the current page: a view of its own document in page
    // mode 0, not homework, the active page inside the current page at its first or last page
    // or with the text being edited (epuiviewagent_section.cpp).
    int CanInsertSection();
    // A new section of the page kind after the current page.
    void InsertSection(WORD type);
    // The library's new section (place 0 before, 1 after the current page), laid out and shown;
    // null when refused.
    esDocPage* InsertNewSection(WORD type, int place, int option);
    // ------------------------------------------------ page commands and inserted files (epuiagent_pages.cpp)
    // Another file read into the document after the current page: 0 done (an empty file or an
    // old binary word-processing file add nothing), 1 a .docx the reader refused, 2 to 6 the
    // own format's open codes (6 a wrong password), -1 anything else; on failure the document
    // stays as it was.
    int InsertDocumentFile(const WCHAR* path);
    // The same into any document (the agent's, or one of a test's).
    static int InsertFileInto(esDocument* doc, const WCHAR* path);
    // The message for a non-zero result of InsertDocumentFile.
    static void ShowInsertFileResult(int result);
    // Deletes the page (null: the current one, unless text is selected) as one undo step; with
    // confirm the user is asked first with the page's page count.
    void DeletePage(esDocPage* page, int confirm);
    // ------------------------------------------------ mouse editing of canvas objects (epuiagent_modify*.cpp)
    // A left press reaches the agent as PressCanvasObject, its moves and its release as
    // ModifyMouseMove and ModifyMouseUp, so that a click and a drag are told apart by the
    // program clock: a release within 200 ms of the press with no move between is a click
    // (ClickSelect), a move or a later release a drag (BeginDragEdit, DragModify, TrackModify per
    // move), applied at the release as one undo step named by its edit type.
    // The press at the document point with no drawing tool: the active canvas hit-tested (its
    // frame's scale handles first) and the hit handed to OnLabelHit. 1 when taken.
    int PressCanvasObject(POINT docPt);
    // 0 when no press of PressCanvasObject is under way; commit 0 abandons the drag.
    int ModifyMouseMove(POINT docPt);
    int ModifyMouseUp(int commit);
    // The hit by its edit state: 14 a click in a canvas, 16 the hit object's text, 655 the
    // master border, 883/977 on a canvas anchor the canvas itself; any other waits for the click
    // or the drag. 0 only without a hit object (and for the kinds this view does not edit).
    int OnLabelHit(esHitTest* test);
    // A press on a shape that is not selected: selected alone (with Shift or Ctrl toggled), then
    // the press goes on as one on a selected shape. 1 when handled.
    int ClickCanvasObject(esHitTest* test);
    // The quick click: move states select the shape alone (or deselect it with Shift or Ctrl),
    // vertex states pick vertices. 1 when something changed or was handled.
    int ClickSelect(esHitTest* test);
    // The press became a drag: 880 scales the frame; else the start point (a handle's own
    // place for the vertex states) and the drag. 1 when a canvas is active.
    int BeginDragEdit(esHitTest* test);
    // The drawing modifier of the hit becomes the drag (its edit type the edit state).
    void DragModify(esHitTest* test);
    // One frame of the drag at the document point: snapped, applied, and when it changed the
    // picture is the back buffer of the still page, the moving shapes and the overlays, copied
    // to the window in one blit.
    void TrackModify(esDrawingModifier* modifier, POINT docPt);
    // The frame-scale drag of edit state 880.
    void ScaleCanvasFrame(esHitTest* test);
    // The vertex tools (960 add, 959 delete) at the document point; query only asks (and shows
    // the tool's cursor). Non-zero when a point can be or was added / deleted.
    int AddControlPoint(POINT docPt, int query);
    int EditAcme(POINT docPt, int query);
    // The edit state of the press or drag under way (400: it became a drag-and-drop), 0 none.
    int GetModifyState() const { return m_modify.state; }
    // Whether the drag's frames are drawn from the back buffer of the still page.
    int IsDrawingFromBackBuffer() const { return m_modify.back ? 1 : 0; }
    // With whole set, every frame of a drag repaints the whole client from the back buffer.
    void SetModifyFramesWhole(int whole) { m_modify.whole = whole; }
    // ------------------------------------------------ transform by points (epuiagent_transform.cpp)
    // The points each mode takes (1 move 2, 2 rotate 3, 3 rotate and scale 3, 4 move and rotate
    // 4, 5 move, rotate and scale 4, 6 mirror 2); 0 for no mode.
    static int PointsOfTransformMode(int mode);
    // The mode's operations on the points appended to m; 0 for no mode.
    static int BuildPointsTransform(int mode, const Gdiplus::PointF* points, Gdiplus::Matrix& m);
    // The program's one set: its mode and the points collected so far.
    static int GetTransformMode();
    static int GetTransformPointCount();
    // Tool 1125 in the mode, its set emptied and taken over by this view. 1 when started.
    int BeginTransformByPoints(int mode);
    // Message 0 sets the mode (flags) and empties the set; 512, 513, 514 (the view's move, press
    // and release at the document point) snap the point, a release adds it, and the set applies
    // as one undo step once full (Ctrl copies). 1 when a transform was applied, else the
    // preview is drawn and 0.
    int TransformByPoints(UINT message, POINT docPt, UINT flags);
    // The preview in page coordinates: the points as a white-haloed red line with red dots.
    void PaintTransformPreview(eg_graphics::egGraphics* g, const Gdiplus::Point* world, int count);
    // The full set applied to the canvas (or the presentation page); the preview over the view.
    int ApplyPointsTransform(esCanvas* canvas, UINT flags);
    void DrawTransformPreview(zPoint current);
    // ------------------------------------------------ page commands (epuiagent_pages.cpp)
    // The document properties command: only in a document view and outside homework.
    int CanEditDocProperties();
    // The dialog over the document's texts; on OK the document takes them and is marked
    // modified, so that closing asks to save (no undo step). 1 when applied.
    int EditDocProperties();
    // The header and footer command: only in a document view, outside project mode and homework.
    int CanEditHeaderFooter();
    // The dialog over the current page's section, applied as one undo step; a header it adds
    // switches to header editing (before a footer it adds), a footer alone to footer editing.
    // 1 when applied.
    int EditHeaderFooter();
    // The new-page dialog over the current page: a section of the chosen kind before or after
    // it. Refused for an embedded or in-place view, without a current page holding the active
    // page, or for a current page of another kind. 1 when a section came in.
    int InsertPageByDialog();
    // ------------------------------------------------ the canvas frame's scale drag (epuiagent_modify.cpp)
    // The frame a handle drag gives (handles: 0-3 corners from the top left clockwise, sliding
    // on the diagonal and collapsing onto the kept corner past it; 4 left, 5 top, 6 right,
    // 7 bottom, each stopping at the opposite edge), and a handle's point on a frame.
    static RECT ScaleFrameRect(const RECT& frame, int handle, POINT pt);
    static POINT FrameHandlePoint(const RECT& frame, int handle);
    // A press on a frame handle (edit state 880) of the hit canvas: the pointer goes onto the
    // handle and the drag follows until EndFrameScale, which records one undo step (880) when
    // committed with a changed frame. 1 when the press began it.
    int BeginFrameScale(esHitTest* test);
    int MoveFrameScale(POINT docPt);
    int EndFrameScale(int commit);
    // The frame being dragged, in document units.
    RECT GetScaledFrame() const { return m_frameScale.frame; }
    // The page under the document point becomes active; unless anyDocPage only a page of the
    // active page's document page. SetActiveVPage's result.
    int ActivatePageAt(int x, int y, int anyDocPage);
    // The editable volume page under the document point (of the active page), else the nearest
    // one (the first on a tie); -1 when none is editable.
    int GetVPageAtPoint(POINT pt);
    int IsPointOnEditablePage(POINT pt, int volumePage);
    // The page under the point; the point becomes a point of that page.
    int MapPointToVPage(POINT& pt);
    // The edit mode restored, no tool, the window repainted.
    void ResetToolAndMode();
    // Ends the canvas's own operations (edit modes 2 and 4) and drops its selection, all of it
    // with all (the canvas itself too); a floating box then takes the focus again. 0 without an
    // active canvas or when its list had nothing to drop.
    int CancelCanvasSelection(int all, int focus);
    // Switches the presentation page off; 0 when none was shown.
    int EndXPageMode();
    // The paragraph animation dialog over the edited text's selected paragraphs; OK with a
    // change applies it as one undo step (585). 1 when applied.
    int EditParaAnimation();
    // A key pressed with the Apps key held: Shift opens the paragraph animation dialog.
    void OnMenuKeyShortcut(UINT key) override;
    // Makes the global page active (without scrolling) and brings the document rectangle into
    // view: its centre, or for a rectangle lower than the view its top a little below the
    // client's top; the zoom is lowered to the fit zoom when that is smaller
    // (epuiagent_paperpage.cpp).
    void ShowDocRect(int globalPage, const RECT* rect);

    // Brings a position of a text line into view: outside the single-page view its row's
    // rectangle on its page; in it the row's page becomes the shown one (scrolled into view
    // when it is so already). Nothing for a line outside a text page or a position without a
    // laid-out row (epuiagent_textcmds.cpp).
    void ShowTextPosition(esTextLine* line, int pos);
    // Brings the row holding the paragraph's start into view (its page becomes the active one);
    // nothing for a paragraph without a page or a row. The second argument is not used.
    void ShowParagraph(esPara* para, int);

    // The upright style of the selection, or of the letter before the caret, inside the undo
    // step the command opened: a changed caret letter closes it without a new layout and
    // repaints its area; anything else closes it whole and puts the caret back. 0 without a
    // text being edited (the step is closed all the same).
    int SetFontUpright(DWORD flags);

    // Another program's MathType object, alone in the canvas just before the caret, becomes a
    // formula of the equation its picture carries, as one undo step (670); 1 when done, 0 (no
    // step) for anything else there, an object whose picture carries no equation or an empty one.
    int ConvertMathTypeObject();
    // A page (0) or column break at the caret of the page text or a frame table, as one undo
    // step (508); 1 when inserted, 0 (no step) in any other text.
    int InsertBreak(int kind);

    // ------------------------------------------------ bookmarks (epuiagent_textcmds.cpp)
    // 1 while the body text's controller has its caret or selection in one text line.
    int CanEditBookmarks();
    // The bookmarks dialog, then what it chose: 1 when that was done.
    int EditBookmarks();
    // One of the dialog's actions with its name: add at the caret, delete, go to (the page
    // becomes active, or the mark's point comes into view), clear all. 0 for a missing name, a
    // bookmark gone or a refused change; the view stays where it was then.
    int RunBookmarkAction(int action, const WCHAR* name);

    // ------------------------------------------------ the editor view's calls (epuiviewagent_view.cpp)
    // The last mouse event of the process, one for all views; the tick only for a button-down
    // (and message 0), else 0.
    struct MouseEvent
    {
        HWND hwnd;
        UINT message;
        UINT flags;
        int extra;
        DWORD tick;
        int x;
        int y;
    };
    static MouseEvent& LastMouseEvent();
    // Fills the last mouse event with the agent's window.
    void RecordMouseEvent(UINT message, int x, int y, UINT flags, int extra);
    // A press soon after a double click selects the paragraph; 1 when it took the press.
    int CheckTripleClick(int doubleClick);
    // Mouse selection of text (epuiviewagent_textsel.cpp). The press at a document point and
    // the drag that follows it until the button comes up; flags are the press's, with 0x1000
    // or 0x2000 for presses that select table cells. 1 when it ran.
    int DragSelectText(int x, int y, UINT flags);
    // One selection step of the edit controller at the point; 1 when it took it.
    int SelectTextAtPoint(POINT client, POINT doc, UINT message, UINT flags);
    // The view's double click on text: the word at the press's caret, and the start of the
    // time in which a third press selects the paragraph. 1 when something was selected.
    int SelectWordAtCaret(int whole);
    // The selection dragged out of the view (epuiviewagent_dragout.cpp): kind 4 its graphics,
    // 5 its text (with the questions in it); nothing without data for it. The drag's loop runs
    // until the drop or a cancel.
    void DragOut(int kind);
    // A press held on a canvas that stands in a line of text: the tool ends, the canvas becomes
    // the selected character of its line and, while the left button is still down, is dragged
    // out as text. 0 for no canvas or one not in a text.
    int DragEmbedder(esCanvas* canvas);
    // The document's clipboard data of the selection, and the questions that go with a text
    // selection with their format; the caller's, null when none.
    HGLOBAL GetClipData(BYTE kind);
    HGLOBAL GetClipExamData(UINT& format);
    // The active canvas's selected shapes as an enhanced metafile's bytes in a global block (the
    // caller's), for other programs a drag reaches; null without a selection.
    HGLOBAL SelectionPictureBlock();
    // The document whose content a view is dragging out now; null when none is.
    static esBaseDoc* GetDragSourceDoc();
    // Repaints what the changed selection covers in all views of the document and, with full,
    // the rulers and the caret (kept in view). 1 when an area was invalidated.
    int InvalidateSelection(int full);
    // Copy and paste (epuiviewagent_paste.cpp). refuse: nothing in a homework document. The
    // best format on the clipboard the target takes, 0 when none.
    int CanPaste(int refuse);
    // The best format pasted with the argument as the paste mode; 1 when pasted.
    int Paste(int refuse, int argument);
    // The clipboard's text of that format into the edit controller's buffer (its caller types it
    // with EndCharEx); 1 when something was buffered.
    int PasteUnicodeText();
    int PasteAnsiText();
    int PasteHtmlText();
    // A block of the program's clip data (the clipboard keeps it): PasteClipData's result.
    int PasteClipHandle(HANDLE memory, int argument);
    // MathType paste (epuiviewagent_mathtype.cpp): another program's MathType equation block
    // (the clipboard keeps it) into the text at the caret in one undo step; 1 when it went in,
    // 0 when the block is missing, damaged or refused (nothing changes).
    int PasteMathTypeHandle(HANDLE memory);
    // Reads and inserts the program's clip data in one undo step: OnEndModify's result, 0 for a
    // kind or version not taken, -1 for a damaged block (nothing of it stays).
    int PasteClipData(zArchive& ar, POINT point, int drop, int argument, int caretFlag);
    // A serialized clip of length bytes (kind byte 4 drawing, 5 text or 21 table, then its
    // version) pasted over the selection of the active text (flag: keep the clip's fonts), read
    // within the length: PasteClipData's result, 0 for another kind, a version not taken or a
    // damaged clip, each with nothing changed (epuiviewagent_measure.cpp).
    int PasteBuffer(const void* buffer, LONG length, int flag);
    // Command 5420: the quantity typed before the caret replaced by its measurement form as one
    // paste step; the caret follows. 1 when replaced.
    int ConvertMeasurement();
    // A drawing's rectangle and shapes onto the active canvas, placed where new objects go or,
    // dropped, centred on the point; a damaged block raises the archive's exception.
    void PasteClipDrawing(zArchive& ar, POINT point, int drop, int selectFlag);
    // Questions from the clipboard (its block, not taken over) at the caret in one undo step: a
    // question bank's tree path asks first when it holds more than one; a damaged block is
    // refused with message 2005. 1 when inserted.
    int PasteExamItems(zSharedMemory* memory, UINT format);
    // A pasted embedded object (taken over) as one shape at the place new objects go: on a new
    // canvas in line at the caret while a text is edited, else on the active canvas; one undo
    // step. 1 when a canvas holds it, else the item is gone.
    int InsertOleItem(epOleItem* item);
    // The mark-up dialog's text or document at the caret; 1 when something was inserted.
    int InsertMarkup();
    // The selection onto the clipboard: the program's clip data and, outside homework, a
    // metafile of a canvas selection or the selected text with its questions; asPicture puts
    // only a metafile of the text. A single embedded object then copies itself. 1 when copied.
    int Copy(int asPicture);
    // The selection deleted as one undo step: the text's, else the active canvas's objects, or
    // the canvas itself when it is not focused (a canvas in text leaves the caret where it
    // stood). 0 in project mode or with nothing to delete.
    int DeleteSelection();
    // Pictures for the clipboard (epuiviewagent_picture.cpp). Text or table clip data (the
    // caller's, not freed) laid out at the page's width as an enhanced metafile for the
    // reference DC, the caller's; null for another kind, refused data or without an active page.
    HENHMETAFILE MetafileFromClipData(HDC reference, HGLOBAL data);
    // The selected paragraphs (one text range in paragraph mode, the caret's row laid out in a
    // column) as an enhanced metafile at the column's width on the clipboard; testOnly only
    // tells whether it could. 0 when they hold no character.
    int CopyParagraphAsPicture(int testOnly);
    // The embedded object when it is the one selected object of the active canvas; else null.
    epOleItem* GetSingleSelectedOleItem();
    // The object's own data ("Embed Source", its picture) and the document's graphics under
    // "EP Client Item" replace the clipboard's contents; 0 without an object block.
    int CopyOleItemToClipboard(epOleItem* item);
    // Placing new drawing objects (epuiviewagent_place.cpp). The chain from first goes onto the
    // canvas (null: the one FindTargetCanvas gives, else a new one the document inserts) inside
    // the open undo step and is selected (mode 3: the selection cleared first); outside a step,
    // or when the document takes no new canvas, the objects are deleted. link: link lines
    // record their links.
    void AddObjectsToCanvas(esCanvas* canvas, esShapeBase* first, int mode, int link);
    // The canvas that takes new objects: the active one unless it is fixed while body text is
    // edited; then the floating canvas in the text under the first object, focused, with the
    // chain's matrices taking its inverse so that the objects keep their page place; else null.
    esCanvas* FindTargetCanvas(esShapeBase* first);
    // The page of a canvas in the text becomes active (or, with alsoWhenActive, stays) and the
    // view moves to centre the canvas, which takes the focus with giveFocus.
    void FocusCanvasPage(esCanvas* canvas, int giveFocus, int alsoWhenActive);
    // A picture from the clipboard (taken in every case): into the text at the caret while a
    // text is edited, else onto the active canvas; 1 when placed.
    int PastePicture(Gdiplus::Image* image);
    // A picture at the caret of the text (a canvas made there) or onto the active canvas at the
    // insert position, as one undo step of that number; select: the new shape is selected.
    int PlacePicture(const esImageObj& picture, int undo, int select);
    // The clipboard's picture of the format (the clipboard open), read within its block; the
    // caller's. Null when missing or damaged.
    static Gdiplus::Image* ReadClipPicture(UINT format);
    // The zoom rule: the magnitude, at least 10, above 50 down to a multiple of 5, at most the
    // maximum zoom.
    static int ClampViewZoom(int zoom);
    // The greatest zoom: 2500 per cent of the screen's natural size.
    static int GetMaxZoom();
    // A zoom command: the zoom by the rule, the pages laid out again around the client centre
    // and the turn scale kept; the zoom asked for.
    int SetZoomCommand(int zoom);
    // The zoom with the rule, the layout, the scroll and the repaint left to the caller.
    void SetZoomValue(int zoom) { m_nZoom = ClampViewZoom(zoom); }
    // The zoom by the rule, laid out and scrolled so that the anchor stays at the client centre:
    // the active canvas's centre with keepObjectCentre (unless it is fixed), else the point at
    // the centre. A detached agent only stores it. The zoom afterwards.
    int SetZoom(int zoom, int keepObjectCentre);
    // The next zoom step up or down (100 150 200 400 ... and back), applied with SetZoom.
    int StepZoom(int zoomIn);
    // The turn scale remembers the explicit zoom (negated) so that a focus does not undo it.
    void SyncTurnScale();
    // The zoom that fits the document rectangle into the client less 10 pixels (300 on an empty
    // axis), scaled by percent when that is at least 25, by the zoom rule.
    int FitZoom(const RECT& rect, float percent);
    // The zoom that fits the page width (fitWidth) or the page to the client.
    int ComputeFitZoom(int fitWidth, int forceWidth);
    void ZoomToFit();
    // One pass of the wheel's continuous zoom: the zoom that follows `zoom` while the wheel
    // direction is d (held: the button or Alt still down; previous: the direction before).
    static int NextWheelZoom(int zoom, int d, int held, int previous);
    // The continuous zoom of a wheel turn while the middle button or Alt is held (direction +1
    // away from the user, -1 towards). Ends on the release, on Escape, when the view loses the
    // focus or the capture, or after a minute without a wheel turn.
    void WheelZoomLoop(int direction);
    // The view's state between which a focus transition runs.
    struct ViewState
    {
        int page;
        float angle;
        POINT centre;
        POINT rotationCentre;
        POINT secondRotationCentre;
        int zoom;
    };
    void CaptureViewState(ViewState& state);
    // Where a focus goes from the state: mode 0 or 1, a zoom of 10 or more, or 2 to 9 for tens
    // of per cent. The focused object upright and fitted, else the focused canvas, else the page
    // fit; the cursor's height with atCursor. Mode for a mode other than 1 with nothing
    // focused, else 1.
    int ComputeFocusTarget(int mode, int focusChanged, const ViewState& from, ViewState& to, int atCursor);
    // A point of the guide lines (units of 4) in the document, through the guide lines' mode.
    POINT RefLineToDoc(int a, int b);
    // The inverting band of a rectangle drag: step 0 starts at the point (captured), 1 moves
    // the free corner there, 2 takes the band away and releases. The point goes back through
    // the matrix when one is given, and the band is drawn through it. The stored rectangle.
    RECT TrackRubberRect(RECT* result, POINT point, int step, const Gdiplus::Matrix* matrix);
    // Turns, zooms and scrolls from one state to the other over up to one second, drawing each
    // frame itself. 1 when it animated; 0 when the change was too small to show, or when the
    // window went away meanwhile (the agent is not used after that).
    int AnimateViewTransition(const ViewState& from, const ViewState& to);
    // The rubber-band zoom from the client point; button 1 tracks the left button, else the
    // right one. The drags of the temporary modes likewise.
    int ZoomToRectangle(int x, int y, int button);
    // The magnifier cursor of the zoom rectangle (the program's cursor 168).
    static HCURSOR GetZoomCursor();
    // ---- the zoom and hand drags (epuiagent_zoompan.cpp): modal loops under the pressed
    // button (1 the left). The zoom follows the vertical travel, the point under the client's
    // centre staying there; a hand press that never moved and lasted under 250 ms focuses the
    // active canvas.
    int PanDrag(POINT client, int button);
    int ZoomDrag(POINT client, int button);
    // One step of the zoom drag: dy device units down from zoom, clamped.
    static int ZoomDragStep(int zoom, int dy);
    // The page under the client point becomes active; 0 when the active page stayed.
    int ActivatePageAtPoint(POINT client);
    // ------------------------------------------------ guide lines, snapping reads and margins (epuiagent_refline.cpp)
    // The shift that snaps a document point onto the guide lines within the snap tolerance and,
    // on the axes no line took, onto the grid around their origin (the fine step with Ctrl).
    POINT SnapPointToRefLines(POINT pt);
    // The same for a moved rectangle; the grid (not with Shift) takes the nearer corner per axis.
    POINT SnapRectToRefLines(const RECT& rect);
    // The mouse in document coordinates: raw with Shift, on the fine grid with Ctrl, else
    // snapped (no object snapping with noObjectSnap); pointF in the active canvas's own units.
    void GetSnappedCursorPoint(POINT& point, Gdiplus::PointF& pointF, int noObjectSnap);
    // While a kind is armed: the creation starts at the (snapped) point and takes the press.
    // 0 when nothing started.
    int BeginCreationAtPoint(POINT& point, UINT flags);
    // A guide line (orientation 1 horizontal, 0 vertical; index -1 a new one) dragged from a ruler
    // press until the release: a new line dropped inside the page is added, an existing one moves
    // or, dropped past the page, goes; one undo step. 0 for a click, while a text is edited or
    // without guide lines; else 1.
    int DragRefLine(int orientation, int index);
    // A page margin (marginMode 1) or an edge of the text area (0) on side 1 left, 2 right, 3 top,
    // 4 bottom dragged until the release, on the grid (Ctrl half steps, Shift free) and within
    // the limits; the document records the change. 1 when the drag ran.
    int DragPageMargin(int marginMode, int side);
    // The drag's limits for the page's client rectangle and the master's margins.
    static RECT PageMarginLimits(int marginMode, int side, const RECT& page, const RECT& margins);
    // A dragged point truncated to the grid step (MK_CONTROL half, MK_SHIFT none), then clamped.
    static POINT SnapMarginPoint(POINT p, int step, UINT keys, const RECT& limits);
    // Whether a line released at client coordinate current stays: a new one inside the limits,
    // an existing one not past them.
    static int IsRefLineDropInside(int isNew, int orientation, int current, const RECT& limits);
    int AreRefLinesHidden();
    // The pieces of the drags.
    // The rectangle goes into the guide lines' coordinates; their snap flags.
    int HitRefLines(RECT& rect, POINT& offset);
    void InvertRefLine(int orientation, int at, const RECT& limits);
    int RefLineDragLimits(RECT& limits);
    void ApplyRefLineDrag(esRefLine* lines, int orientation, int index, int position, int current, const RECT& limits);
    int MarginDragFrame(int marginMode, int side, RECT& edges, RECT& limits);
    // ------------------------------------------------ canvases made and moved (epuiagent_canvasdrag.cpp)
    // With a text edited: a band dragged from the mouse (snapped unless Shift) becomes a new
    // empty canvas on the page when at least 1000 units high and reaching 1000 down (undo 653).
    // 0 without a text or window.
    int DragNewCanvas();
    static int IsNewCanvasBandLarge(const RECT& band);
    // The canvas dragged whole under the held left button over the page rendered once without
    // it: a focused canvas on the grid, another on the guide lines and their grid, Shift freely;
    // the move is one undo step (883), an anchored canvas may land on another page. 0 without a
    // canvas or with a page matrix that cannot be inverted, else 1.
    int MoveCanvas(esCanvas* canvas);
    // A picture floating beside the text: a canvas anchored in text whose only child is its
    // picture. A held press on it moves the canvas, not the picture inside it.
    static int IsFloatingPicture(const esCanvas* canvas);
    // A focused canvas's offset brought onto the grid step by its solid rectangle's top left.
    static POINT SnapMovedCanvasToGrid(const RECT& solid, POINT offset, int g);
    // One axis of a canvas on a guide line (onLine) and the grid: the smaller shift wins.
    static LONG CombineCanvasSnap(int onLine, LONG delta, LONG correction);
    static int MoveCanvasTolerance(int zoom);
    // How many times a canvas move rendered the page (once per move).
    int GetMoveCanvasRenders() const { return m_nMoveCanvasRenders; }
    // The pieces of the canvas drags.
    POINT SnapDragPoint(POINT p);
    void InvertNewCanvasBand(const RECT& band, COLORREF colour);
    POINT SnapMovedCanvas(esCanvas* canvas, const RECT& solid, POINT offset, esRefLine* lines, POINT origin);
    // A frame repaints from back only what the canvas covered in the last frame and covers now;
    // the first frame after RenderPageWithoutCanvas or ForgetMovedCanvasFrame is whole.
    void PaintMovedCanvasFrame(CDC* dc, CBitmap* back, esCanvas* canvas, DWORD rop);
    CBitmap* RenderPageWithoutCanvas(esCanvas* canvas);
    // The next frame is whole, and the scratch frame is freed.
    void ForgetMovedCanvasFrame();
    // What a moved canvas covers in client pixels, with room for its frame and handles.
    RECT MovedCanvasClientRect(esCanvas* canvas);
    std::vector<esCanvas*> CanvasesMovedWith(esCanvas* canvas);
    void CommitCanvasMove(esCanvas* canvas, const std::vector<esCanvas*>& group, POINT d, POINT centre);

private:
    int m_nMoveCanvasRenders = 0;
    // Owned scratch of the canvas move's frames; the last frame's canvas area (empty: whole).
    CBitmap* m_pMoveCanvasFrame = nullptr;
    RECT m_rcMoveCanvasLast{0, 0, 0, 0};

public:
    // ------------------------------------------------ focus and Escape (epuiviewagent_select.cpp)
    // The active canvas takes the focus unless it is fixed or has it; the focus object is
    // updated (forced when nothing moved and update is set).
    int SetFocusCanvas(int update, int redraw);
    // One level back: the composition, a temporary mode, the tool (then on with keepGoing),
    // the canvas selection without a text, a text's composition or selection.
    void CancelEdit(int keepGoing);
    // Command 923: a text's selection or composition ends, else a second Escape within 500 ms
    // gives the canvas the focus; without a text the canvas list's selection is dropped, else
    // the canvas takes the focus.
    void OnEscape();
    // Floating text (epuiagent_floattext.cpp): the controller takes the text of the box on
    // the focused canvas, the caret at the pointer; null ends floating-text editing. 0 when the
    // box is on no focused canvas or holds no text, else 1.
    int BeginFloatTextBox(esObject* box);
    // Commands 2001 to 2005 (layout = command - 2001): the canvas with a selection beside the
    // text (0 left, 1 right), in a paragraph of its own before (2) or after (3) it, or its frame
    // toggled (4), as undo step 672. The update rule: never while a text is edited; layout 4
    // needs an object and no custom outline.
    void SetFigureLayout(UINT layout);
    int CanSetFigureLayout(UINT layout);
    // ------------------------------------------------ label texts, placeholders, temporary modes
    // (epuiagent_labeldrag.cpp, epuiagent_holder.cpp)
    // Back from a temporary mode (bits 0xF006) to mode 1; a floating box then updates the focus
    // object, anything else repaints.
    void LeaveTempMode();
    // The text of a label (0x600D), formula box (0xA002) or axis (0x5006) segment dragged from
    // the pointer: a button message within 150 ms is a click, which opens the text when the
    // press was shorter than 500 ms; a drag moves the text at the release as undo step 975 (with
    // placing, inside the caller's step). 1 when the text moved.
    int DragLabelText(esSeg* label, int placing);
    // The text drag of the segment by delta (canvas units): preview limits delta and changes
    // nothing, else the offset is stored. 0 when the segment's text cannot be dragged.
    static int MoveLabelText(esSeg* label, POINT& delta, int preview);
    // One frame of that drag: the view's snapshot with the carrier drawn moved by the offset.
    void DrawLabelDragFrame(esShapeBase* carrier, esCanvas* canvas, POINT offset);
    // The highlighted placeholder item converted: 0x200 a picture chosen by OpenImageFile,
    // 0x100 a table from the table dialog, each as undo step 321 that selects the holder. 1 when
    // the document changed.
    int ConvertHolder();
    // The open dialog over picture files (filter string 2318): the chosen file's picture
    // (reference count 0); null when cancelled or when the file holds no picture, which a
    // message naming the file says.
    esDtImg* OpenImageFile();
    // The drawing tools that start from what the user chose before (epuiviewagent_create.cpp):
    // a child label of the selected dimension, a picture stamp of the pending fill picture, a
    // user symbol of the tool box's selection read as untrusted data. 0 when nothing started.
    int StartChildLabel();
    // A formula box at the snapped point (epuiagent_labels.cpp): its text follows the pointer
    // until the click and the box goes in as one undo step (0x8000000), selected; with the
    // default style's bit 0x100 the tool ends and the box's text opens for typing. A refused
    // step makes nothing. 1 when placed.
    int CreateFormulaBoxHolder();
    // A label at the snapped point from the label dialog's state (epuiagent_labels.cpp): its
    // carrier line goes in as one undo step (0x8000000), selected, with the text placed by the
    // pointer until the click. Placing continuously keeps the tool armed; otherwise the dialog
    // runs again and its OK keeps the tool, Cancel ends it. 1 when placed.
    int CreateLabel();
    int StartPictureStamp();
    int StartUserSymbol();
    // A user symbol's group placed: its children one by one onto the target canvas (controls
    // dropped), the group itself deleted; inside the caller's undo step.
    void InsertUserSymbol(esShapeBase* group);
    // The symbol data read into a group at the snapped point (the caller's); null when it is
    // missing, of another kind or version, or damaged.
    esShapeBase* ReadUserSymbol(const BYTE* data, size_t size);
    // A symbol whose placement ends unplaced (cancelled, or another tool armed) is deleted.
    void DropPlacingSymbol();

    // The view's state kept in the agent.
    int IsFirstErased() const { return m_bFirstErased; }
    void SetFirstErased(int erased) { m_bFirstErased = erased; }
    POINT GetPrevClientOffset() const { return m_ptPrevClientOffset; }
    void SetPrevClientOffset(POINT offset) { m_ptPrevClientOffset = offset; }
    WORD GetPrevViewType() const { return m_wPrevViewType; }
    void SetPrevViewType(WORD type) { m_wPrevViewType = type; }
    // Which ruler marks are drawn (1 on the top ruler, 2 on the left one) and where, in window
    // coordinates.
    UINT GetRulerMarks() const { return m_nRulerMarks; }
    void SetRulerMarks(UINT marks) { m_nRulerMarks = marks; }
    POINT GetRulerMarkPoint() const { return m_ptRulerMark; }
    void SetRulerMarkPoint(POINT pt) { m_ptRulerMark = pt; }

    // ------------------------------------------------ state
    void SetZoom(int zoom) { m_nZoom = zoom; }
    // The zoom that fits the page, or the natural size outside single-page mode when the fit
    // is smaller: 1 when the fit was kept.
    int ApplyFitZoom();
    int GetMouseLock() const { return m_nMouseLock; }
    void SetMouseLock(int lock) { m_nMouseLock = lock; }
    int GetGridStep() const { return m_nGridStep; }
    // Fine hitting: smaller handles and hit sizes.
    int GetFineHit() const { return m_bFineHit; }
    void SetFineHit(int fine) { m_bFineHit = fine; }
    // The background colour member; -1 follows the visual manager.
    COLORREF GetBackground() const { return m_crBackground; }
    void SetBackground(COLORREF colour) { m_crBackground = colour; }
    POINT GetViewOrigin() const { return m_ptViewOrigin; }
    esVolume* GetVolume() { return &m_volume; }
    epRuler* GetRuler() { return &m_ruler; }
    epSnapManager* GetSnapManager() { return &m_snapManager; }
    esDotGrid* GetDotGrid() { return &m_dotGrid; }
    // Whether the process-wide caret suppression is on.
    static int IsCaretSuppressed();

    // ------------------------------------------------ the view's presses (epuiviewagent_press.cpp)
    // A press on another volume page than the active one (no tool of 900 or more, a valid
    // volume): edit mode 1 unless a temporary mode is on, onSwitch with the new page, the page
    // made active and the input method switched off. -1 when the pages differ only in the top
    // byte, 1 for another page, 0 when nothing changed.
    int SwitchPageAtPress(POINT docPt, const std::function<void(int)>& onSwitch);
    // Follows the mouse under the capture until endMessage (1), Escape, another button or the
    // capture's loss (0); onMove gets each move's client point.
    int TrackUnderCapture(UINT endMessage, const std::function<void(POINT)>& onMove);
    // Drags the guide line (horizontal 1, else vertical) of the page list's guide lines until
    // endMessage: a moved line is one undo step; a cancel puts it back. 1 when it took the mouse.
    int DragGuideLine(int index, UINT endMessage, int horizontal);
    // Drags the active canvas (not the page's fixed one) from the document point until the left
    // release: the move is one undo step, a cancel leaves it where it was. 1 when it took the mouse.
    int DragCanvas(POINT docPt);
    // The active page's border on side (1 left, 2 right, 3 top, 4 bottom) dragged from the
    // document point until the left release (epuiviewagent_border.cpp): the master's margin on
    // that side moves by the distance as one undo step; Escape, another button or a lost
    // capture leave it. 1 when it took the mouse.
    int DragPageBorder(int byMouse, int side, POINT docPt);

    // Whole columns of the hit cell's table selected from the hit cell's column to the one under
    // the pointer until the left release (epuiviewagent_tableline.cpp); Escape, another button
    // or a lost capture keep the press's column. No undo step: a selection changes no document.
    int DragSelectTableColumns(const tag_TABLELINE& hit, UINT flags);

    // The anchor mark of the active canvas's anchor (epuiviewagent_anchor.cpp): the anchor whose
    // mark lies under a point of a volume page (-1 the active one), else null; and the drag that
    // carries the anchor to another paragraph of its text container, one undo step at the
    // release. A release within 150 ms is a click: 0, and the anchor stays. 1 when it moved.
    esCvsAnchor* HitTestAnchorMark(int volumePage, POINT docPt);
    int DragAnchorMark(esCvsAnchor* anchor);
    // The mark's rectangle on its local page from the style sheet's record, as the page table
    // draws it (10 pixels high, twice as wide, ending at the mark point).
    RECT AnchorMarkRect();
    int IsDraggingAnchorMark() const { return m_bAnchorDragging; }
    // Hands the page table the active canvas's anchor mark to draw, the record read anew from
    // the anchor's row unless a drag holds it.
    void PendAnchorMark(esRender* render);

    // The snapping grid (epuiviewagent_grid.cpp): the step at the zoom (fine: the finer steps
    // of the zoom-step flag), and (x, y) taken to the nearest grid point around (ox, oy); a mode
    // with any of bits 0x0F is an oblique or isometric projection (outside the presentation).
    int GridStepAt(int fine) const;
    POINT SnapToGrid(int x, int y, int ox, int oy, DWORD mode, int fine);
    // Reference-line coordinates (units of 4 from the origin, axes as the option turns them)
    // of a document point, halves away from zero.
    POINT DocToRefLine(POINT pt);
    // SnapToGrid around the guide lines' origin in their reference mode.
    POINT SnapToRefGrid(int x, int y, int fine);
    // The grid step along one axis of the reference mode (direction set: the x axis); the
    // point is taken along the projection, kind becomes 5 for the half-step axes.
    double GetProjectionStep(int direction, Gdiplus::PointF& pt, int& kind);
    // The offset that moves an object with this top-left to where inserted objects go: the
    // snapped corner of what of the page or canvas is in view, a margin and a grid step in.
    POINT GetInsertPosition(POINT topLeft);

    // ------------------------------------------------ the cursor (epuiviewagent_cursor.cpp)
    // The view's WM_SETCURSOR: the cursor for what a click at the pointer would do. 1 when it
    // was decided here (possibly left as it is), 0 for the window's default.
    int OnSetCursor(UINT hitTest, UINT message);
    // The cursor for the client point: a system cursor by its IDC_* number, one of the
    // program's by its own number (1 the I-beam), kCursorKeep to leave it, 0 for the default.
    static const int kCursorKeep = -1;
    int ChooseCursor(POINT client);
    // Shows a cursor of ChooseCursor's numbers; a program number without a picture shows the
    // arrow. 0 for 0 or below.
    int ShowCursorId(int id);
    // One of the program's numbered cursors, null when it has no picture. The set drawn at build
    // time is registered at the first call (RegisterCursorSet with the file beside the program).
    static HCURSOR LoadProgramCursor(int id);
    // Registers the cursors of a set file (null: the one beside the program); how many. A damaged
    // file gives those before the damage.
    static int RegisterCursorSet(const WCHAR* path);
    // The number last shown.
    int GetLastCursorId() const { return m_nLastCursorId; }
    // The cursor of a shape hit by its selection type, handle, object type code and the
    // reference-line mode; 1 the I-beam, 0 none.
    static int GetHitCursorId(int selType, int handle, WORD objectType, int refLineMode);
    // The border of the active page's text area at the document point: mode 1 the left (1) or
    // right (2) side within 400 units at zoom 100, mode 2 the top (3) or bottom (4), neither with
    // the caret in a table of the text; mode 0 the border lines' extension beside the page. 0
    // none, and always while busy, for homework, in an embedded or in-place view.
    int HitTestPageBorder(int mode, POINT docPt);
    // The cursor steps: a shape under the point (the test filled), its cursor, a guide line's,
    // and the hover without a mouse tool.
    int HitCanvasAt(esHitTest& test, POINT docPt);
    int HitCursorOf(esHitTest& test);
    // The placeholder icon a hover hit names becomes the lit one (null or another hit puts the
    // light out); the cells that changed are repainted.
    void FollowHolderHighlight(esHitTest* test);
    // At idle time: the lit placeholder icon goes out once the pointer is no longer over it (it
    // left the view, or the icon moved away from under it).
    void UpdateActiveHolder();
    // The child-label tool's cursor over the active canvas: 622 where a dimension would take a
    // new row, 623 a chain link, else 1110.
    int ChildLabelCursor(POINT docPt);
    // Inverts the table drags' outline (client pixels) on the window.
    void ShowTableOutline(const POINT* clientPts, int count);
    int GuideLineCursor(POINT docPt);
    int TextToolCursor(POINT docPt, int onActivePage, int page);

    // A table line (the hit test's record) dragged from the press until the left release
    // (epuiviewagent_tableline.cpp): a column line of a data table keeps the table's width
    // unless Shift is held, a row line only with Shift (and always with a cell selection). The
    // line moves to the release's place as one undo step; Escape, another button or a lost
    // capture leave it. 1 when it took the mouse.
    int DragTableLine(const tag_TABLELINE& hit, UINT flags);
    // A table border taken from its mark on a ruler strip (epuiagent_rulertable.cpp): the
    // ruler hit test's line dragged as DragTableLine drags one, the strip's marks and a guide
    // line following the pointer, one undo step at the release. 1 when it took the mouse.
    int DragRulerTableLine(const tag_TABLELINE& hit, UINT flags);
    // The table pencil (epuiagent_tablelines.cpp): from the press at docPt a stroke held past
    // the click time over a cell of a table in table mode draws a new column or row line at the
    // release, as one undo step; a click, a short or slanted stroke, Escape or a lost capture
    // draw nothing. 1 when it took the mouse.
    int DrawFreehandTableLine(POINT docPt);
    // A stroke's candidate from start to at (controller units): 2 a column line (mostly
    // vertical), 1 a row line (mostly horizontal), 0 too short or slanted.
    static int FreehandStrokeKind(POINT start, POINT at);
    // The pencil's line style, width and colour from the main frame's values; 0 without one.
    int GetTableLinePen(BYTE& style, BYTE& width, DWORD& colour);
    // The table eraser (tool 636): action 0 forgets the mark, 1 (a move to docPt) marks the
    // deletable table line there in XOR, 2 (a click) deletes it as one undo step and makes the
    // page under docPt the active one. 1 while a mark is shown afterwards.
    int TrackTableEraser(int action, POINT docPt);
    // Command 33264: the table eraser on (any old mark forgotten) or off.
    void ToggleTableEraser();
    // The active data table sized by its bottom-right corner (the width only when not
    // automatic) or moved by its top-left handle, from the press until the left release
    // (epuiviewagent_tabledrag.cpp); the change is one undo step at the release; Escape, another
    // button or a lost capture leave the table. A moved table takes the page it is dropped on;
    // only the body's tables leave their page; Ctrl held at the release drops it by the row's
    // halves. 1 when it took the mouse.
    int ResizeTableByDrag();
    int MoveTableByDrag(UINT flags);
    // The outline a corner drag of the table rectangle `rc` by (dx, dy) shows: from the left
    // edge down to the new bottom, along it, up the new right edge, and back along the top when
    // the table widens. Returns the number of points (5, or 4 without the top piece).
    static int TableSizeOutline(const RECT& rc, int dx, int dy, POINT out[5]);
    // A point of a text controller's owner space in document space, through the controller's
    // transform when its container is transformed (the table drags' and the pencil's).
    static POINT OwnerToDoc(esTextUI* ui, POINT pt);
    // The start of a drag of a table line of the controller's table: the mode word a press on
    // the line in the text sets (nMove; typed: the table keeps its width unless Shift is held),
    // and the page of the body table the line is set on (epuiviewagent_tableline.cpp).
    int StartTableLineDrag(esTextUI* ui, tag_TABLELINE& line, bool typed, UINT flags);
    // A dotted outline inverted over what it covers (drawing it again takes it away), clipped
    // to `clip`; the table drags' rubber band.
    static void DrawXorOutline(HDC dc, const RECT& clip, const POINT* points, int count);
    // The volume page a table moved by its handle goes to, given the page found under its new
    // top-left (-1 when none): a body table takes that page (the active one when none), any
    // other keeps to the active page; -1 when the move is refused (epuiviewagent_tablemovepage.cpp).
    static int TableMovePage(int bodyTable, int activeVPage, int foundVPage);
    // A press on the empty part of the active canvas (epuiviewagent_band.cpp): a button
    // message within 200 ms makes it a click (0 with noClick, else ClickCanvas); otherwise the
    // dotted band follows the mouse and, at the release, selects the shapes inside it (Ctrl:
    // those it touches). Shift or a band ended by the right button selects the vertices inside
    // it instead; Escape or a lost capture selects nothing; a band under one unit is a click.
    // 0 without an active canvas, else 1.
    int SelectByRect(POINT docPt, int noClick);
    // A click on the empty part of the canvas: one with a selection drops it; outside its frame
    // the canvas lets go and the caret goes into the body text there; inside it becomes active.
    void ClickCanvas(esCanvas* canvas, POINT docPt);
    // The body text (or its notes) under the document point takes the caret there.
    void SetCaretInBody(POINT docPt);
    // TrackUnderCapture telling what ended it: the end message, another button's press (taken
    // from the queue), WM_KEYDOWN for Escape, 0 for a lost capture or the quit message.
    int TrackUnderCapture(UINT endMessage, const std::function<void(POINT)>& onMove, UINT* endedBy);
    // The shapes of the canvas wholly inside the band (document coordinates), in list order.
    static std::vector<esShapeBase*> ShapesInBand(esCanvas* canvas, const RECT& band);
    // A band dragged from the document point in the text: at the release an empty canvas of
    // the band's size goes into the text at the band's top left corner, one undo step. A band
    // of less than a few pixels, Escape, another button or a lost capture insert nothing. 1 when
    // it took the mouse.
    int DrawNewCanvas(POINT docPt);
    // The mini table command (epuiviewagent_minitable.cpp): the waiting command parameter's grid
    // (columns in the high word) inserted at the caret in undo step 651, the parameter cleared;
    // the new canvas is brought into view and focused. TRUE when a canvas was made.
    BOOL InsertMiniTable();
    // The band of both: from the document point to the release (1) or a cancel (0); the band
    // normalised in document coordinates.
    int TrackBand(POINT docPt, RECT* band);
    // The rotation mode (edit mode 2, epuiviewagent_rotate.cpp), a toggle: from mode 2 back to
    // mode 1; else with shapes selected on the active canvas, no tool, the rotation origin at
    // the selection's centre and mode 2. 1 when the mode changed.
    int EnterRotateMode();
    // Whether EnterRotateMode would change the mode (the mode's command is enabled by it).
    int CanEnterRotateMode();
    // In the rotation mode outside the presentation page with shapes of the active canvas
    // selected: their handles are drawn, even while the text keeps its controller.
    int IsRotatingShapes();
    // In edit mode 2 the active canvas's frame handles stand a fixed number of pixels outside
    // the selection at the view's zoom, as they are drawn; 1 when they stand.
    int PlaceRotateHandles(esCanvas* canvas);
    // The edit-mode bits a canvas hit test carries: the rotation mode's frame handles replace
    // the shapes' own in mode 2.
    DWORD HitTestViewMode();
    // The transform drag of a presentation page's selection from the document point (on the
    // volume's left page): kind 2 move, 3 scale, 4 rotate, 5 shear with the handle. Every move
    // applies the keeper's matrix from the start; the release closes it in one undo step (350),
    // Escape, another button or a lost capture put the frame back. 1 when it took the mouse.
    int DragTransform(int kind, int handle, POINT start);
    // A press on the presentation page (epuiviewagent_xpage.cpp): the page's editor answers what
    // the point meets (0 nothing, 1 selected or clicked, 2 newly selected, 3 a selected
    // transformable object, 4 a vertex handle); with flag 1 (a press) answer 3 runs the move drag
    // and the others redraw. The point lies on the volume's left page.
    int HitTestXPage(POINT docPt, UINT flags);
    // The selection's rotation centre under the cursor, held past a click: dragged (snapped
    // unless Shift is held) and handed to the actions in undo step 361. 0 when nothing was under
    // the cursor, for a click, or when the step was refused.
    int DragCorePoint();
    // In the path mode: a point of the pointed action's motion path under the cursor becomes the
    // active one and, held past a click, is dragged (undo step 363). 0 when no path point is hit.
    int EditPathPoint();
    // The cursor over the presentation page at a client point: a path point, the rotation
    // centre, the frame's handles in the transform mode, the page's objects, then guide lines.
    // 0 for the default cursor.
    int ProjectCursor(POINT client);
    // The keeper of the presentation page shown in project mode, or null.
    TProKpr* PresentationKeeper();

    // ------------------------------------------------ shape creation (epuiviewagent_create.cpp)
    // While a kind is armed the active tool is the kind with 0x8000000; while a shape is being
    // made it is 0x8000000 alone.
    // Arms a kind (0 arms the last one again); 1 when armed.
    int BeginCreateShape(int kind);
    // The first press while a kind is armed (the point already snapped): the creator gets ready
    // for the kind. 0 when nothing could start.
    int StartCreation();
    // One mouse event of the creation: 513 press, 512 move, 514 release, 517 right release, 31
    // cancel. A finished shape joins the active canvas as one undo step and the kind is armed
    // again.
    void CreateShapeLoop(POINT& point, int flags, int message);
    // The view's mouse event (513 press, 512 move, 514 release, 517 right release) at the
    // document point while a drawing tool is armed or a shape is being made: 1 when it was the
    // creation's.
    int OnCreateMouse(POINT docPt, UINT keys, int message);
    // A finished bond joins the canvas, or gives way to its ring's bonds or to the bond it was
    // dropped on; the bond kept, or null.
    esShapeBase* InsertBond(esCanvas* canvas, esShapeBase* shape);
    // A table segment just inserted sets up its table and ends the tool instead of arming the
    // kind again, and a text box opens its text for typing; 1 when the shape was one.
    int FinishTableHolder(esShapeBase* shape);
    // An engineering symbol just drawn gets its texts: the measured value of radius and
    // diameter marks, the next item number of a part-number mark, empty texts for the others
    // (epuiviewagent_dims.cpp).
    void FinishDimension(esShapeBase* shape);
    // The texts of an engineering symbol (a shape of type 0x3E00) arriving or edited: a cutting
    // line's letters from its dialog, any other symbol's value, tag and deviations from the
    // dimension text dialog over the value it shows; then the texts the symbol builds itself.
    void EditSymbolTexts(esShapeBase* object);
    // After a plain bond the next one starts at its first end and points away from it.
    void ContinueBondChain(esShapeBase* finished);
    // The pen of the drawing tools: the tool buttons' colour, width and dash over the default.
    void GetToolPen(esPenInfo& out);
    // ------------------------------------------------ the snap entry (epuiagent_snap.cpp)
    // Snaps one document point (flags: 4 Shift, 8 Ctrl, 0x20 Alt; -1 reads the keyboard);
    // the result is the snap manager's GetSnapPoint(0), in the guide lines' canvas's
    // coordinates. modifier: the drag of a vertex or selection, null while creating.
    void SnapPoint(int x, int y, UINT flags, esDrawingModifier* modifier);
    // SnapPoint off the presentation page.
    void SnapPointOnCanvas(int x, int y, UINT flags, esDrawingModifier* modifier);
    // The capture distance in document units: ten pixels (five on a presentation page) and one
    // more for every further 500 % of zoom.
    int SnapTolerance();
    // The engine initialised for the point (taken into the guide lines' canvas) and the keys;
    // the page list's guide lines, null without them.
    esRefLine* PrepareSnap(POINT& point, UINT& flags);
    // One snap run over the area: the object-snap step for a point, the guide lines and other
    // objects' lines the tool allows, then the engine's choice with the grid alignment.
    void RunSnap(esRefLine* lines, esDrawingModifier* modifier, zRect area, int tolerance,
                 const std::function<void()>& snapObjects);
    // The grid alignment of a moved area: the correction that brings its nearer edge onto the
    // dot grid added to pt, per axis unless kind says it is aligned already (1 y, 2 x).
    void AlignAreaToGrid(const zRect& area, WORD kind, Gdiplus::PointF& pt, int fine);
    // The snap marks are drawn outside painting through the agent's page-space drawing.
    friend class epSnapManager;
    epShapeCreator* GetShapeCreator() { return &m_shapeCreator; }
    // The kind armed last, one for the program.
    static int GetLastCreateKind();
    // Bond tools: arms the bond kind with kinds 0 to 17, or with ring rings 0 to 4; 0 for any
    // other value.
    int BeginCreateBond(int kind, int ring);
    // ------------------------------------------------ the tool commands' record (epuiviewagent_toolcmd.cpp)
    // The command that armed the running creation, kept only while the active tool carries
    // 0x8000000 (else 0), so that the update rules can check the armed button; and the tool
    // parameter the creator gets with the pen.
    void SetCreationCommand(UINT id);
    UINT GetCreationCommand() const;
    void SetToolParam(int param);
    int GetToolParam() const;
    // 0 when the kind's shape or segment class is not built, so that a press would make an
    // empty shape: its tools are not offered. The kinds that go their own roads (labels,
    // formula boxes, symbols, stamps, axes) answer 1.
    static int CanCreateKind(int kind);
    // A mouse tool of the canvas from its button: pressed again, or without an active canvas, it
    // ends the tool; else the tool starts, and with clearSelection the selection is dropped.
    // Edit handles shown are cleared either way.
    void SelectTool(int tool, int clearSelection);
    // ------------------------------------------------ path-operation and clip tools (epuiviewagent_pathtools.cpp)
    // Arms the path-operation tool (952) with a Boolean operation (0 intersection, 1 union, 2 the
    // clicked path taken from the selected ones, 3 the selected ones from it, 4 cutting them by
    // the clicked line; 5 asks in the geometric operations dialog, 0 when it is cancelled) when
    // only paths are selected; messages 1001/1002 otherwise. 1 when armed.
    int InsertBuer(int operation);
    // The armed operation at the click (page coordinates), Shift keeping the clicked path and
    // Ctrl the selected ones, as one undo step; query only asks. 1 when it applies.
    int ApplyPathOperation(POINT point, int query, UINT keys);
    // The scissors at the click, Ctrl keeping the stretch solid and Shift dashed, as one undo
    // step; query: whether a path lies under the point. The tool ends when the canvas empties.
    int ClipAtPoint(POINT point, int query, UINT keys);
    // ------------------------------------------------ object inserts and the brush (epuiviewagent_objinsert.cpp)
    // The open dialog over picture files: the chosen file's picture (reference count 0), null
    // when cancelled or when the file holds no picture (the loader said why).
    esDtImg* ChooseImageFile();
    // With inText and a text being edited: the picture at the caret on a new canvas in the
    // text, one undo step, 1 when it went in. Otherwise it becomes the pending picture (one
    // still pending is deleted) and the picture stamp starts, 1. The picture is taken
    // (released when it did not go in).
    int InsertImage(esDtImg* picture, int inText);
    // The open dialog over video and audio files: 1 and the chosen path, else 0 and the path
    // as it was. Its filter, as the dialog gets it.
    int SelectMediaFile(zwstr& path);
    static const WCHAR* MediaFilter();
    // An empty canvas in line at the caret of the body text, one undo step, brought into view;
    // 1 when made.
    int InsertCanvas();
    // A video (0xA030), sound (0xA040) or photo frame (0xA100): with a text being edited, on a
    // new canvas at the caret in one undo step, brought into view (FALSE when the step could not
    // end); without one the user draws it, as the creation tool's answer.
    BOOL InsertMediaObject(WORD kind);
    // The format brush: a running brush ends; else the format at the caret is picked up and its
    // brush becomes the tool. The tool after the call.
    int StartFormatBrush();
    // Packed: bit 0 enabled (a text is edited, or the brush runs), bits 1-2 checked (the brush
    // runs).
    DWORD CanStartFormatBrush();

    // ------------------------------------------------ page drawing
    // Paints the view into its paint DC: the visible pages through one memory DC the size of the
    // clip box and one blit. Nothing while the mouse lock is set or a writer holds the document.
    void Draw(CDC* dc);
    // Draws the pages into the painter as Draw does, without a memory DC of its own; copies the
    // picture to the target DC (may be null) at its clip box.
    void DrawTo(esPainter* painter, CDC* target);
    // Maps the DC so that document coordinates of the volume page (-1 the active one) draw at
    // their screen place; rotate also applies the page rotation.
    void PrepareDC(CDC* dc, int vpage, int rotate);
    // The view background as a colour code for esRender::GetColor (ARGB, or the single-page
    // mode's own code).
    DWORD GetBackColor();
    // Sets the render's mode, flags, active canvas and edit controller before drawing.
    void SetupRender(esPageRender* render);
    // The client area drawn into a new bitmap: a render set up by SetupRender, then `draw` on it;
    // null when no memory surface came. The window must be there.
    CBitmap* RenderClientBitmap(RECT client, const std::function<void(esPageRender*)>& draw);
    // A render on the memory surface (anisotropic mapping), set up by SetupRender, then `draw`
    // on it.
    void RenderInto(xMemDC& memory, const std::function<void(esPageRender*)>& draw);
    // The document's animation project is shown (its scene page drawn in place of the page).
    int IsProjectMode() override;
    // ------------------------------------------------ overlays (epuiviewagent_overlays.cpp)
    // After the active page is drawn: its margins (not on homework), the editing states of the
    // canvas or the presentation page, the dot grid, the arrows of the reference-line origin,
    // the guide lines and the header or footer band being edited, none below zoom 30. The
    // render stands at the paper's first page; a second page's overlays are shifted to it.
    void DrawPageOverlays(esRender* render, int volumePage);
    void DrawViewOverlays(esRender* render);
    void DrawPagedOverlays(esRender* render);
    // The embedded view's: the canvas's editing states, with graphics editing the grid and the
    // origin arrows, then the guide lines.
    void DrawEmbeddedOverlays(esRender* render);
    void DrawDotGrid(esRender* render);
    // The guide-line flags the paged view's grid is drawn with (bits 0-1 the grid, bit 2 the
    // origin arrows), 0 when it draws none.
    int ShownDotGridFlags();
    // The guide lines unless the document hides them, in the canvas's space.
    void DrawCanvasRefLines(esRender* render);
    // In canvas space: an arrow along each axis, sides flipped by the option's reversed bits.
    void DrawOriginArrows(Gdiplus::Graphics* graphics, POINT origin, esRefLine* lines);
    // Mode 2 a header's band, 3 a footer's; from zoom 50 with a tab holding its label.
    void DrawHeaderFooterBand(esPainter* painter, int mode);
    // The snapshot of the last full picture, the background of drawing outside WM_PAINT.
    epViewMap* GetViewMap() { return &m_viewMap; }

    // The outline editor of edit mode 8 (epuiagent_polyline.cpp): query sets the cursor for
    // what lies under the point; else a quick click on an edge adds a vertex and on a vertex
    // deletes it (undo 1084), a drag moves a vertex or the whole outline (1081) or the canvas.
    // Non-zero when the point is on the outline (query) or an edit was made.
    int EditAreaBorder(POINT docPt, int query);

protected:
    int ClearSnapMarks() override { return m_snapManager.Clear(); }
    // The cutting line's press and move, and the outline tool's press and move.
    void TrackPolyline(POINT point, int step) override;
    int TrackArea(POINT point, int step) override;
    // The snapped point in the canvas's internal coordinates.
    POINT SnappedPolylinePoint(POINT doc, UINT flags);
    // From the state now to the one the focus asks for (mode 0): set at once when nothing
    // turns and nothing is asked (0), else the animated transition's result.
    int TurnToFocus(int changed, int force) override;

private:
    // ------------------------------------------------ clipboard pictures (epuiviewagent_picture.cpp)
    int HasActivePage();
    // The colour scheme the active page's master selects; null without one.
    const esColorScheme* GetActivePageScheme();
    // The caret's laid-out paragraph row in a column, for one text range in paragraph mode;
    // null otherwise.
    esParaRow* GetPictureParaRow(esTextUI* ui);
    // DeleteSelection without a text controller: the active canvas's objects or the canvas.
    int DeleteCanvasSelection();
    // Copy's forms beside the clip data (outside homework): the metafile of a canvas selection,
    // of the text with asPicture, else the selected text and its questions.
    void PutCopyPictureAndText(esTextUI* ui, BYTE kind, HGLOBAL data, int asPicture);

    // ------------------------------------------------ page drawing (epuiviewagent_draw.cpp)
    // The memory DC over the clip box, the render on it, and the view kind's drawing.
    void DrawPages(CDC* dc);
    void DrawNormal(esRender* render, CDC* target);
    void DrawEmbedded(esRender* render, CDC* target);
    // Begins drawing on the render's graphics mapped for the view (and, with pageTransform,
    // for the active page), runs the body and puts the graphics back.
    void DrawFrame(esRender* render, CDC* target, int pageTransform,
                   const std::function<void(eg_graphics::egGraphics*)>& body);
    // One drag frame drawn into the memory DC: a render set up for the view (`prepare`, where
    // given, changes it first), whose drawing is clipped to the dirty device rectangle, all that
    // goes to the window.
    void DrawDragFrame(HDC into, const RECT& dirty, const std::function<void(esPageRender&)>& prepare,
                       const std::function<void(esPageRender&, eg_graphics::egGraphics*)>& draw);
    // Copies the finished picture to the target's clip box (inverted when the view is).
    void CopyToTarget(eg_graphics::egGraphics* graphics, CDC* target);
    // One volume page, skipped when it lies outside the clip; active draws it as the edited one.
    void DrawPage(esRender* render, int vpage, int active);
    void DrawPageNumber(esRender* render, eg_graphics::egGraphics* graphics, const RECT& page, int number);
    // The scene page of the animation project over the active page.
    void DrawProjectPage(esRender* render);
    // The guide lines in their canvas's space; the paged view skips a canvas with a 3-D space.
    void DrawRefLines(esRender* render, int paged);
    // The dot grid's tile for the option's grid state (flags bits 0-1); 0 when there is none.
    int PrepareGridTile(esRender* render, int flags);
    // The page list's rotation, or null while detached.
    esPageRotation* GetPageRotation();

    // Home (volume or physical page 0) or End (the last paper) without an edit controller.
    void ShowFirstOrLastPage(int last);
    // Writes what a paper layout depends on into key: the client, zoom and mode, and the page
    // list's paper table (its storage, which the volume points into, and every record).
    void ReadLayoutInputs(esPageList* list, const RECT& client, std::vector<intptr_t>& key);

    // The scroll state of the last SetScrollExtent: the client size (pixels), the document
    // extent (document units) and the zoom it was made at.
    SIZE m_szClient{0, 0};
    SIZE m_szDocExtent{0, 0};
    int m_nLayoutZoom = 0;
    // In the embedded view the document point at the client centre after the last scroll.
    POINT m_ptEmbeddedCentre{0, 0};
    // What the papers were last laid out from, and a buffer to read the current inputs into.
    std::vector<intptr_t> m_layoutKey;
    std::vector<intptr_t> m_layoutScratch;
    int m_nPaperLayouts = 0;
    int m_bFineHit;
    int m_nMouseLock;
    POINT m_ptViewOrigin;
    int m_nGridStep;
    int m_nLastCursorId = 0;
    COLORREF m_crBackground;
    esVolume m_volume;
    esDotGrid m_dotGrid;
    epRuler m_ruler;
    epSnapManager m_snapManager;
    epShapeCreator m_shapeCreator{this};
    epViewMap m_viewMap{this};
    // Handed to the creator with the pen.
    int m_nCreateParam = 0;
    // The tool commands' record: the command that armed the creation.
    UINT m_nCreationCommand = 0;
    // The press or drag of the mouse editing under way (state 0: none). The hit is the press's;
    // the modifier lives from the drag's start to its end; the back buffer holds the page
    // without the moving shapes for the drag's frames.
    struct ModifyPress
    {
        int state = 0;
        int pending = 0;
        int started = 0;
        DWORD tick = 0;
        UINT keys = 0;
        POINT press{0, 0};
        std::unique_ptr<esHitTest> test;
        std::unique_ptr<esDrawingModifier> modifier;
        int tracking = 0;
        // The press selected the shape: a drag that moves nothing leaves it selected.
        int selectedAtPress = 0;
        // Owned: the page without the moving shapes, and the last frame as the window shows it.
        CBitmap* back = nullptr;
        CBitmap* frame = nullptr;
        // What moved in the last frame, in client pixels: the next frame redraws it and its own.
        RECT lastMoving{0, 0, 0, 0};
        int whole = 0;
        int buffering = 0;
        int page = 0;
    } m_modify;
    // The pieces of the drag's life (epuiagent_modify_drag.cpp).
    int HitTestCanvasAt(esHitTest& test, esCanvas* canvas, POINT docPt);
    void EndDragModify(int commit);
    // The drag's first move: the copies of a copy-move, the modifier's start and the back
    // buffer. 0 when it could not start (or became a drag-and-drop).
    int StartModifyFrames(esDrawingModifier* modifier);
    void RenderModifyBackBuffer();
    void ReleaseModifyBackBuffer();
    // The back buffer, the moving shapes, the overlays and the snap marks into the frame, and the
    // frame onto the DC: the whole client with full, else only where the shapes were and are.
    void DrawModifyFrame(CDC* dc, int full);
    // Where the moving shapes and their handles lie now, in client pixels.
    RECT ModifyMovingRect();
    void ResetModifyPress();
    // The canvas frame's scale drag in progress (canvas null: none).
    struct FrameScale
    {
        esCanvas* canvas = nullptr;
        int handle = 0;
        RECT start{0, 0, 0, 0};
        RECT frame{0, 0, 0, 0};
        int drawn = 0;
    } m_frameScale;
    void DrawFrameOutline(const RECT& frame);
    // A move of the selection that turns into a drag-and-drop of it (Shift at its first move,
    // or the pointer out of the window).
    int TurnDragIntoDragOut();
    // The anchor mark follows the mouse: its record is the drag's, not the layout's.
    int m_bAnchorDragging = 0;
    // Borrowed; null while detached.
    epDocument* m_pDocument;

    // The editor view's state (epuiviewagent_view.cpp).
    int m_bFirstErased = 0;
    POINT m_ptPrevClientOffset{0, 0};
    WORD m_wPrevViewType = 0;
    UINT m_nRulerMarks = 0;
    POINT m_ptRulerMark{0, 0};

    // The rubber band: its anchor and free corner, and whether it is drawn now.
    RECT m_rcRubber{0, 0, 0, 0};
    // The keys of the point being snapped (PrepareSnap's), for the grid step of the run.
    UINT m_nSnapFlags = 0;
    int m_bRubberDrawn = 0;
};
