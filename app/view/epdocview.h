#pragma once
// The document view: the window of one open document that receives its menu, toolbar,
// accelerator, key and mouse input and hands almost all of it to the view agent it embeds
// (epBaseView's member); the agent calls the document library. It owns no editing logic.
//
// The message map is one table searched in order, first match winning, then epView's map: an
// entry whose id lies inside an earlier range never runs, so the command families are kept in
// the order the table gives (34809 ahead of the keeper range 34799-34825, the tool range
// 1500-1693 ahead of 1636-1639). Command handlers follow one anatomy, built from the helpers
// below so that every handler reads the same: guard (project mode, playing), target lookup
// (text controller, canvas), undo bracket (epViewModify), redraw (Refresh).
//
// Keys: WM_KEYDOWN/WM_KEYUP go to the agent, WM_CHAR through the character filter, and the
// agent's posted EPM_FLUSHCHARS back to the agent's flush, so that a burst of typed keys becomes
// one undo step (epdocview_keys.cpp). Printing goes through the document's print manager to the
// printer the print dialog chose, the built-in PDF printer by default (epdocview_print.cpp).
//
// Everything runs on the user-interface thread.
#include <vector>

#include "app/dialogs/page/print/epprintsource.h"
#include "app/find/epfindtarget.h"
#include "app/panes/eppageview.h"
#include "app/slideshow/epeffectpreview.h"
#include "app/view/epview.h"
#include "app/view/epviewmessages.h"
#include "base/znocopy.h"
#include "platform/user/include/winkeyhook.h"

#include <oleidl.h>

class COlePasteSpecialDialog;

class CCmdUI;
class COleDataObject;
class COleDropTarget;
class esCanvas;
class esDocPage;
class esRefLine;
class xDrager;
class esHitTest;
class esObject;
class esPara;
class esShapeBase;
class esShapePath;
class esSeg;
class esSegText;
namespace Gdiplus
{
class Bitmap;
class Image;
}
class esTextUI;
class esRole;
class esUndo;
class TProKpr;
class eaActor;
class eaActSlice;
class epWndTimeLine;
class xPopupMenuPanel;
struct CPrintInfo;
struct tag_TABLELINE;
class epPlayView;
template <class T> class zArray;


// The key table in force while a text is edited.
const UINT EP_ACCEL_TEXT = 1119;

// The label tool's id: a shape-creation tool (0x8000000) of kind 0x600D.
const int EP_TOOL_LABEL = 0x800600D;

// The view's commands. The keeper range holds the animation timeline's commands (the action
// properties among them); the question tools lie inside the shape tools' range.
// The figure layouts of the active canvas (epdocview_figure.cpp): 2001 to 2005, layout 0 to 4.
constexpr UINT EP_ID_FIGURE_LAYOUT_FIRST = 2001;
constexpr UINT EP_ID_FIGURE_LAYOUT_LAST = 2005;
// The undo step of a character format change (the font dialog and the quick formats).
constexpr int EP_UNDO_CHAR_FORMAT = 641;
// Character formats (epdocview_char.cpp): the width scale and its presets 467-478, stylizing
// 5400-5403, the toolbar's face and size boxes, the input modes 34720-34725.
constexpr UINT EP_ID_WIDTH_SCALE = 33323;
constexpr UINT EP_ID_WIDTH_PRESET_FIRST = 467;
constexpr UINT EP_ID_WIDTH_PRESET_LAST = 478;
constexpr UINT EP_ID_STYLIZE_FIRST = 5400;
constexpr UINT EP_ID_STYLIZE_LAST = 5403;
constexpr UINT EP_ID_FONT_NAME = 33111;
constexpr UINT EP_ID_FONT_SIZE = 33112;
constexpr UINT EP_ID_INPUT_MODE_FIRST = 34720;
constexpr UINT EP_ID_INPUT_MODE_LAST = 34725;
// The coordinate-system (origin) dialog command (epdocview_coord.cpp).
constexpr UINT EP_ID_COORDINATE_SYSTEM = 734;
// The text ruler's units, millimetres to pixels.
constexpr UINT EP_ID_RULER_UNIT_FIRST = 34762;
constexpr UINT EP_ID_RULER_UNIT_LAST = 34767;
// Text tools (epdocview_textcmd.cpp): the pinyin modes 34945-34955.
constexpr UINT EP_ID_PINYIN_FIRST = 34945;
constexpr UINT EP_ID_PINYIN_LAST = 34955;
// The quantity typed before the caret in measurement form (Ctrl+J).
constexpr UINT EP_ID_MEASUREMENT = 5420;
constexpr UINT EP_ID_EDIT_FIND = 57636;
constexpr UINT EP_ID_EDIT_REPLACE = 57641;
constexpr UINT EP_ID_EDIT_COPY = 57634;
constexpr UINT EP_ID_EDIT_CUT = 57635;
constexpr UINT EP_ID_EDIT_PASTE = 57637;
// The document's password, from the file menu.
constexpr UINT EP_ID_DOC_PASSWORD = 1454;
// The table commands on the cells of the caret's table.
constexpr UINT EP_ID_EQUAL_ROW_HEIGHTS = 33240;
constexpr UINT EP_ID_EQUAL_COLUMN_WIDTHS = 33490;
// A data table's default animation allowed or not (the table's text menu).
constexpr UINT EP_ID_TABLE_DEF_ANIMAT = 34875;
constexpr UINT EP_ID_BLANK_GROW = 34298;
// New sections after the current page: a flowing text page, a text page of the second kind, a
// drawing page.
constexpr UINT EP_ID_INSERT_SECTION_FIRST = 34866;
constexpr UINT EP_ID_DOC_PROPERTIES = 34786;
// Transform by points: move, rotate, move and rotate, rotate and scale, move-rotate-scale, mirror.
constexpr UINT EP_ID_POINTS_TRANSFORM_FIRST = 34445;
constexpr UINT EP_ID_POINTS_TRANSFORM_LAST = 34450;
constexpr UINT EP_ID_INSERT_SECTION_LAST = 34868;
constexpr UINT EP_ID_BLANK_SHRINK = 34299;
constexpr UINT EP_ID_ACTION_PROPERTIES = 34809;
// The paint bucket tool's number.
constexpr int EP_TOOL_FILL_REGION = 0x7FFFFFF;
constexpr UINT EP_ID_KEEPER_FIRST = 34799;
constexpr UINT EP_ID_KEEPER_LAST = 34825;
// The second keeper range: 34901 starts the show from the current page, 34899 and 34903 are
// enabled and do nothing, 34900 and 34902 disabled.
constexpr UINT EP_ID_TEXT_ANIMATION = 2197;
constexpr UINT EP_ID_DEFAULT_ROLE = 34835;
constexpr UINT EP_ID_STYLE_SHIELD_FIRST = 34520;
constexpr UINT EP_ID_STYLE_SHIELD_LAST = 34533;
constexpr UINT EP_ID_KEEPER_EXTRA_FIRST = 34899;
constexpr UINT EP_ID_KEEPER_EXTRA_LAST = 34903;
// The timeline menu's starting show states, films' hold types and perform unit.
constexpr UINT EP_ID_SHOW_STATE_FIRST = 34850;
constexpr UINT EP_ID_SHOW_STATE_LAST = 34853;
constexpr UINT EP_ID_FILM_HOLD_FIRST = 34854;
constexpr UINT EP_ID_FILM_HOLD_LAST = 34858;
constexpr UINT EP_ID_PERFORM_UNIT = 34944;
// The canvas's default animation, the role group, leaving the presentation page.
constexpr UINT EP_ID_CANVAS_DEF_ANIMAT = 34874;
constexpr UINT EP_ID_ROLE_GROUP = 34908;
constexpr UINT EP_ID_LEAVE_XPAGE = 34842;
constexpr UINT EP_ID_TOOL_FIRST = 1500;
constexpr UINT EP_ID_TOOL_LAST = 1693;
constexpr UINT EP_ID_EXAM_MARK_FIRST = 1636;
constexpr UINT EP_ID_EXAM_MARK_LAST = 1639;
// The eraser: its styles, the tool and its start; the drawing tools and object commands the
// agent runs (epdocview_eraser*.cpp, epdocview_agentcmd*.cpp).
constexpr UINT EP_ID_ERASER_STYLE_FIRST = 531;
constexpr UINT EP_ID_ERASER_STYLE_LAST = 535;
// The operations armed for the path-operation tool: intersection, union, the two differences
// and cutting along a clicked line.
constexpr UINT EP_ID_PATH_OPERATION_FIRST = 547;
constexpr UINT EP_ID_PATH_OPERATION_LAST = 551;
constexpr int EP_TOOL_PATH_OPERATION = 952;
constexpr int EP_TOOL_CLIP = 957;
constexpr int EP_TOOL_ERASER = 956;
constexpr UINT EP_ID_START_ERASER = 33383;
// Formula-template commands: the palettes' ranges.
constexpr UINT EP_ID_TEMPLATE_FIRST = 33625;
constexpr UINT EP_ID_TEMPLATE_LAST = 33886;
constexpr UINT EP_ID_TEMPLATE2_FIRST = 34196;
constexpr UINT EP_ID_TEMPLATE2_LAST = 34198;
constexpr UINT EP_ID_TEMPLATE3_FIRST = 34230;
constexpr UINT EP_ID_TEMPLATE3_LAST = 34297;
constexpr UINT EP_ID_SYMBOL_FIRST = 33920;
constexpr UINT EP_ID_SYMBOL_LAST = 34195;
constexpr UINT EP_ID_AUTOTEXT_FIRST = 34390;
constexpr UINT EP_ID_AUTOTEXT_LAST = 34399;
constexpr UINT EP_ID_GRID_STYLE_FIRST = 34464;
constexpr UINT EP_ID_CREATE_DOTMAP = 34512;
// The text tools' clean-ups 864-872 (epdocview_insert*.cpp).
constexpr UINT EP_ID_CLEANUP_FIRST = 864;
constexpr UINT EP_ID_CLEANUP_LAST = 872;
// The phrase dictionaries (epdocview_dict.cpp): the selection added as an entry.
constexpr UINT EP_ID_ADD_TO_DICT = 34773;
// The Page tab: page modes 681-683, the inverted view, clearing ink, deleting the current
// page, the page design commands that do nothing here.
constexpr UINT EP_ID_PAGE_MODE_FIRST = 681;
constexpr UINT EP_ID_PAGE_MODE_LAST = 683;
constexpr UINT EP_ID_INVERT_VIEW = 883;
constexpr UINT EP_ID_CLEAR_INK = 34678;
constexpr UINT EP_ID_DELETE_CURRENT_PAGE = 34791;
constexpr UINT EP_ID_PAGE_NOTHING = 34864;
// The style sheet's display flag, shown beside the input mode.
constexpr UINT EP_ID_SHEET_DISPLAY_FLAG = 34741;
// The page-mode shape tool: a placeholder of the master page's kinds.
constexpr UINT EP_ID_PAGE_SHAPE_FIRST = 34885;
constexpr UINT EP_ID_PAGE_SHAPE_LAST = 34889;
// Snap switches 34690-34710 (34701 the grid's), the origin marker and the reference line's kinds.
constexpr UINT EP_ID_SNAP_FIRST = 34690;
constexpr UINT EP_ID_SNAP_GRID = 34701;
constexpr UINT EP_ID_SNAP_LAST = 34710;
constexpr UINT EP_ID_SHOW_ORIGIN = 940;
constexpr UINT EP_ID_REFLINE_FIRST = 1129;
constexpr UINT EP_ID_REFLINE_LAST = 1137;
// The Picture tab: filters 1071-1077 and revisions 1078-1081, the sliders 1084-1088, the two
// colour options.
constexpr UINT EP_ID_PICTURE_FILTER_FIRST = 1071;
constexpr UINT EP_ID_PICTURE_FILTER_LAST = 1081;
constexpr UINT EP_ID_PICTURE_SLIDER_FIRST = 1084;
constexpr UINT EP_ID_PICTURE_SLIDER_LAST = 1088;
constexpr UINT EP_ID_PICTURE_OPTION_FIRST = 1090;
constexpr UINT EP_ID_PICTURE_OPTION_LAST = 1091;
// The page or the canvas saved as a picture (either id).
constexpr UINT EP_ID_SAVE_PICTURE_FIRST = 34675;
constexpr UINT EP_ID_SAVE_PICTURE_LAST = 34676;
constexpr UINT EP_ID_ICON_VIEW = 34677;
constexpr UINT EP_ID_INSERT_PICKED_SYMBOL = 33481;
// Paragraph commands (epdocview_para.cpp): the alignments (left, justified, centred, right,
// distributed), the special tabs, the bullet kinds, levels, outline levels, the breaks, a new
// style and the caret object's properties.
constexpr UINT EP_ID_PARA_KIND_FIRST = 1840;
constexpr UINT EP_ID_PARA_KIND_LAST = 1848;
// The exam parts: question (1850), answer, analysis, blank space (1853), then the question
// classes 1 to 3 (1854-1856).
constexpr UINT EP_ID_EXAM_PART_FIRST = 1850;
constexpr UINT EP_ID_EXAM_PART_LAST = 1856;
// Exam mark-up (epdocview_exam.cpp): choice columns 0-7 (701-708) and the caret's count spread
// (709), the display states of answers, analyses and blanks (1701-1709), removing one kind of
// addition (1694-1696).
constexpr UINT EP_ID_CHOICE_COLUMNS_FIRST = 701;
constexpr UINT EP_ID_CHOICE_COLUMNS_LAST = 708;
constexpr UINT EP_ID_CHOICE_COLUMNS_SPREAD = 709;
constexpr UINT EP_ID_EXAM_VIEW_FIRST = 1701;
constexpr UINT EP_ID_EXAM_VIEW_LAST = 1709;
constexpr UINT EP_ID_REMOVE_ADDITION_FIRST = 1694;
constexpr UINT EP_ID_REMOVE_ADDITION_LAST = 1696;
// Answer space with blank scheme 0 to 19 (1711-1730).
constexpr UINT EP_ID_APPEND_BLANKS_FIRST = 1711;
constexpr UINT EP_ID_APPEND_BLANKS_LAST = 1730;
// Inserting other programs' objects: the dialog, the active class (Alt+O), the button classes.
constexpr UINT EP_ID_INSERT_ACTIVE_OBJECT = 2089;
constexpr UINT EP_ID_INSERT_OBJECT_CLASS_LAST = 2099;
constexpr UINT EP_ID_DELETE_SAME_IMAGES = 881;
constexpr UINT EP_ID_ALIGN_FIRST = 32816;
constexpr UINT EP_ID_ALIGN_LAST = 32820;
constexpr UINT EP_ID_OTHER_TAB_FIRST = 34503;
constexpr UINT EP_ID_OTHER_TAB_KIND_LAST = 34508;
constexpr UINT EP_ID_OTHER_TAB_LAST = 34511;
constexpr UINT EP_ID_BULLET_FIRST = 34924;
constexpr UINT EP_ID_BULLET_HEADING = 34928;
constexpr UINT EP_ID_LEVEL_LOWER = 33267;
constexpr UINT EP_ID_LEVEL_RAISE = 33268;
constexpr UINT EP_ID_OUTLINE_FIRST = 5073;
constexpr UINT EP_ID_OUTLINE_LAST = 5080;
constexpr UINT EP_ID_SECTION_BREAK_FIRST = 33328;
constexpr UINT EP_ID_SECTION_BREAK_LAST = 33331;
constexpr UINT EP_ID_NEW_PARA_STYLE = 1743;
constexpr UINT EP_ID_CARET_OBJECT_PROPERTIES = 1007;
// The home tab's line spacing: one step wider or tighter, and the menu's preset offsets.
constexpr UINT EP_ID_LINE_OFFSET_WIDER = 32829;
constexpr UINT EP_ID_LINE_OFFSET_TIGHTER = 32815;
constexpr UINT EP_ID_LINE_OFFSET_PRESET_FIRST = 34561;
constexpr UINT EP_ID_LINE_OFFSET_PRESET_LAST = 34567;
// Table line, alignment and placement commands (epdocview_table*.cpp): the border kinds from
// 34200 (34216 removes them), the nine cell alignments, the placements from 34321.
constexpr UINT EP_ID_TABLE_LINES_FIRST = 34200;
constexpr UINT EP_ID_CELL_ALIGN_FIRST = 33254;
constexpr UINT EP_ID_CELL_ALIGN_LAST = 33262;
constexpr UINT EP_ID_TABLE_PLACE_FIRST = 34321;

// Canvas and shape commands, canvas arrange, group and path commands (epdocview_canvas*.cpp,
// epdocview_arrange*.cpp).
constexpr UINT EP_ID_DELETE_CONTROLS = 34332;
constexpr UINT EP_ID_GRID_ALIGN_FIRST = 34333;
constexpr UINT EP_ID_GRID_ALIGN_LAST = 34336;
constexpr UINT EP_ID_ROTATE_FIRST = 33134;
constexpr UINT EP_ID_ROTATE_LAST = 33136;
constexpr UINT EP_ID_TOP_FIRST = 624;
constexpr UINT EP_ID_TOP_LAST = 626;
constexpr UINT EP_ID_BOTTOM_FIRST = 627;
constexpr UINT EP_ID_BOTTOM_LAST = 629;
constexpr UINT EP_ID_ALIGN_OBJECTS_FIRST = 33120;
constexpr UINT EP_ID_ALIGN_OBJECTS_LAST = 33130;

class epDocView : public epView,
                  public epPreviewPages,
                  public epFindTarget,
                  public epPageView,
                  public epPreviewTarget
{
    DECLARE_DYNCREATE(epDocView)
public:
    epDocView();
    ~epDocView() override;

    // ------------------------------------------------ the effect chooser's live preview
    CWnd* GetPreviewWindow() override { return this; }
    TProKpr* GetPreviewKeeper() override;
    void DrawPreviewPage(CDC* dc, int mode) override;

    // ------------------------------------------------ the framework's view operations
    // Paints through the agent's page drawing.
    void OnDraw(CDC* dc) override;
    // epBaseView's: the scroll sizes, then the agent joins the document.
    void OnInitialUpdate() override;
    // The caret at the start of the first page's body text when nothing holds it yet.
    void PlaceFirstCaret();
    // Escape under an input method: see epdocview_keys.cpp.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    // The printer's context is turned to the current paper; nothing for the screen.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    // ------------------------------------------------ what the find panel searches (epdocview_find.cpp)
    CView* GetFindView() override { return this; }
    // The agent's text of any kind.
    esTextUI* GetFindText() override;
    // The agent's SearchNormal and SearchMulti.
    int RunSearch(esSpider* spider) override;
    int RunSearchMulti(esSpider* spider, const std::vector<esSearchItem>& items) override;

    // ------------------------------------------------ what the page panes ask (epdocview_show.cpp)
    // The view and its agent's document, page list and page operations.
    CView* GetPageViewWindow() override { return this; }
    esDocument* GetPageViewDocument() override;
    esPageList* GetPageViewList() override;
    void ScrollActivePageIntoView(int keepTop) override;
    void ShowPaperPageFromPane(int physicalPage) override;
    void ShowParagraphFromPane(esPara* para) override;
    void InsertSectionFromPane(WORD type) override;
    void ZoomToFitFromPane() override;
    int StartShowFromPane(int topMost, int start) override { return StartShow(topMost, start); }
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

    // ------------------------------------------------ used by the agent and the application
    // Scrolls by the deltas (pixels), clamped to 0 and the scroll limits; a direction without a
    // usable bar is not scrolled. 0 when neither position would change; 1 otherwise, and the
    // window scrolls only with doScroll. The sums are taken in 64 bits, so no delta overflows.
    int ScrollByLimited(int dx, int dy, int doScroll);
    // The agent's scroll that keeps the caret in view: as ScrollByLimited with doScroll, the
    // input method left as it is (the user is typing).
    int ScrollByPixels(int dx, int dy);
    // The part of the client area the pages show in: the window's own scroll bars lie outside
    // the client, so a hidden bar leaves its room to the pages; no panel stands over this view.
    void GetUsableClientRect(RECT* rect);
    // A key of the application's key filter: WM_KEYDOWN and WM_KEYUP reach the view's own key
    // handlers (flags word (hook flags << 8) | (scan code & 0x0F)); other messages are ignored.
    void ForwardHookKey(UINT message, const KBDLLHOOKSTRUCT* key);
    // The next print preparation builds the print pages as the preview does (argument 0); the
    // flag is consumed by that preparation. The preview's Print command sets it.
    static void SetPrintFromPreview() { epSetPrintFromPreview(); }
    // The print preview command: the program's preview over the main frame.
    afx_msg void OnPrintPreview();
    // Registers the view's key tables with the program's resources (once; the first view does).
    static void RegisterKeyTables();
    // The main frame's Alt taps (epdocview_keys.cpp): a press (not an auto-repeat) is remembered;
    // a release within 500 ms of this view's press switches the text's input mode when the
    // Alt-switch option (bit 0x40 of the first options word) is on and the mode is not automatic.
    // Both do nothing while the agent holds the mouse.
    void OnAltKeyDown();
    void OnAltKeyUp();

    // ------------------------------------------------ slideshows (epdocview_show.cpp)
    // Plays the document top-most (or in the frame) from the first page (start 0) or the current
    // one (-1); 0 when no show started.
    int StartShow(int topMost, int start);
    // Puts the play view in the frame's pane as a print preview does and starts its update; it
    // is deleted when it cannot be placed (0).
    int AttachPlayView(epPlayView* play);
    // Back from a show of this document (its last played page is shown, its ink kept or
    // cleared), then the agent's activation step.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void ReturnFromShow();
    afx_msg void OnPlayFromFirst();
    afx_msg void OnPlayFromCurrent();
    afx_msg void OnPreviewPlay();
    afx_msg void OnUpdatePlay(CCmdUI* cmdUI);

    // ------------------------------------------------ the handler anatomy
    // Guard of a command that edits: project mode (the element, when given, is disabled) or a
    // playing document. Non-zero when the handler must stop.
    int RefuseEdit(CCmdUI* cmdUI = nullptr);
    // Target lookup: the edit controller whose owner kind is in the mask (ES_TUI_ bits), or the
    // active canvas (graphic: null while a text is edited). Null disables the element.
    esTextUI* GetTextTarget(UINT mask, CCmdUI* cmdUI = nullptr);
    esObject* GetCanvasTarget(int graphic, CCmdUI* cmdUI = nullptr);
    // Update rules shared by families of commands, both after the project-mode guard: the text
    // rule (enabled while a text of any kind is edited), and the rule of the text-input commands
    // (the text must take input; the table commands ask the controller's own rules).
    afx_msg void OnUpdateTextRule(CCmdUI* cmdUI);
    afx_msg void OnUpdateTextInput(CCmdUI* cmdUI);
    // The check state of an input-mode command (34720-34725) for the text's mode and its last
    // non-text mode: 0, 1, or 2 (indeterminate).
    static int InputModeCheck(UINT id, int mode, int active);
    // The colours a colour button of the main frame offers for this view's document: 33107 and
    // 33091 the active canvas's graphics colours, 33266 the style sheet's font colours; any other
    // id leaves the array alone.
    void GetDocumentColors(UINT id, zArray<DWORD>& colours);
    // The width-scale preset the document remembers; null without the program's document.
    DWORD* WidthPresetOf();

    // ---- the corner box (epruler_corner.cpp): a click steps the text ruler's unit, a press
    // dragged out drops the guide origin (one undo step), released on the box opens 734.
    void OnRulerCornerClick();
    // Follows the cross out of the corner until the release; whether the origin moved.
    int DragGuideCross(xDrager& drager);
    // The units' menu at the corner (client point); 1 when it was shown.
    int ShowRulerCornerMenu(POINT client);

protected:
    // ------------------------------------------------ window messages
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcLButtonDblClk(UINT hitTest, CPoint point);
    afx_msg LRESULT OnNcRButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcRButtonDblClk(WPARAM wParam, LPARAM lParam);
    // ---- the rulers' strips (epdocview_ruler.cpp): the press on the top strip drags an indent
    // marker or a tab stop of the caret's paragraph, each change one undo step.
    void ApplyRulerIndentDrag(int code);
    void ApplyRulerTabDrag(DWORD code);
    // A press on a strip (top: the top one) away from its markers: a margin under the pointer is
    // dragged, else without a text a new guide line; 1 when a drag took the press.
    int PressOnRulerStrip(POINT client, int top);
    // A press on a movable table border mark of a strip drags that border; 1 when it did.
    int PressOnRulerTableMark(POINT client, int top);
    afx_msg void OnRulerUnit(UINT id);
    afx_msg void OnUpdateRulerUnit(CCmdUI* cmdUI);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    // The end of a pending symbol placement (the tool box's notice): the placing tool ends.
    afx_msg LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
    // 33481: the symbol picked in the tool box goes in (a drawing through the placing tool).
    afx_msg void OnInsertPickedSymbol();
    afx_msg LRESULT OnFlushChars(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertSymbol(WPARAM wParam, LPARAM lParam);

    // ------------------------------------------------ commands
    // 923: Escape.
    afx_msg void OnEscape();
    afx_msg void OnUpdateEscape(CCmdUI* cmdUI);
    // 34298, 34299: grow or shrink the fill-in blank at the caret.
    afx_msg void OnBlankSize(UINT id);
    afx_msg void OnInsertSection(UINT id);
    afx_msg void OnUpdateInsertSection(CCmdUI* cmdUI);
    // The document properties and header and footer dialogs (epdocview_section.cpp).
    afx_msg void OnDocProperties();
    afx_msg void OnUpdateDocProperties(CCmdUI* cmdUI);
    afx_msg void OnHeaderFooter();
    afx_msg void OnUpdateHeaderFooter(CCmdUI* cmdUI);
    // The new-page dialog (epdocview_section.cpp); enabled as the new-section commands.
    afx_msg void OnNewPage();
    // Transform by points (epdocview_pointstransform.cpp): the tool in the command's mode.
    afx_msg void OnPointsTransform(UINT id);
    afx_msg void OnUpdatePointsTransform(CCmdUI* cmdUI);
    afx_msg void OnUpdateBlankSize(CCmdUI* cmdUI);
    // 34809 and the keeper range 34799-34825 of the animation timeline; 1500-1693 the shape
    // tools, 1636-1639 the exam marks behind them. Their work comes with the timeline, the
    // presentation page and the shape kinds; until then they stop at their guards.
    // 630 and 486: the object property dialog of the selection and of a canvas in text.
    afx_msg void OnObjectProperties();
    afx_msg void OnUpdateObjectProperties(CCmdUI* cmdUI);
    afx_msg void OnCanvasProperties();
    afx_msg void OnUpdateCanvasProperties(CCmdUI* cmdUI);
    // 34461: the formula boxes' text style dialog, for the defaults and the selected boxes.
    afx_msg void OnFormulaBoxStyle();
    // 33091: the fill button's brush onto the selection (epdocview_fill.cpp).
    afx_msg void OnApplyBrushButton();
    // Its rule: offered without a selection or when a selected shape takes a fill; the button
    // shows the selection's brush.
    afx_msg void OnUpdateApplyBrushButton(CCmdUI* cmdUI);
    // 33107, 33094, 33108: the pen buttons' values onto the selection, or their defaults with
    // nothing selected; 33312 the default line ends (epdocview_fill.cpp).
    afx_msg void OnPenButton(UINT id);
    afx_msg void OnUpdatePenButton(CCmdUI* cmdUI);
    afx_msg void OnDefaultLineEnds();
    afx_msg void OnLineEndsDialog();
    afx_msg void OnEditControl();
    afx_msg void OnUpdateEditControl(CCmdUI* cmdUI) { UpdateCreationRule(cmdUI); }
    // 1089-1091: the colouring and the two colour options of the selected pictures.
    afx_msg void OnPictureColourOption(UINT id);
    afx_msg void OnUpdatePictureColourOption(CCmdUI* cmdUI);
    // 34972-34975: the selected vertex's point dialog, joined, moved only, broken
    // (epdocview_canvas.cpp).
    afx_msg void OnVertexCommand(UINT id);
    // The point dialog on the selected vertex: its position (or an offset; always an offset for
    // several vertices), or its link to the line end it touches. The step's result, else 0.
    int EditVertexByDialog(BOOL offset);
    afx_msg void OnUpdateVertexCommand(CCmdUI* cmdUI);
    // 611: the liquid dialog on the selected vessels.
    afx_msg void OnLiquidProperties();
    afx_msg void OnUpdateLiquidProperties(CCmdUI* cmdUI);
    // 33051: the paint bucket tool on or off, and its rule.
    afx_msg void OnRegionTool();
    afx_msg void OnUpdateRegionTool(CCmdUI* cmdUI);
    afx_msg void OnActionProperties();
    afx_msg void OnUpdateActionProperties(CCmdUI* cmdUI);
    afx_msg void OnKeeperCommand(UINT id);
    // 34827: the pointed action's motion path deleted (epdocview_timeline.cpp).
    afx_msg void OnDeleteActionPath();
    afx_msg void OnUpdateDeleteActionPath(CCmdUI* cmdUI);
    // 34837: the page-play dialog on the active page, written back in one undo step.
    afx_msg void OnSlidePageOption();
    afx_msg void OnUpdateSlidePageOption(CCmdUI* cmdUI);
    // 34839: the transition dialog on the active page (or every page), in one undo step.
    afx_msg void OnTransition();
    // 34920: the show options; the document's resolution choice changes the document.
    afx_msg void OnPlayOptions();
    afx_msg void OnUpdateKeeperCommand(CCmdUI* cmdUI);
    // The kind of role the selection can be named as (0: nothing to name) while the timeline
    // shows; then the role name dialog, whose name the document takes in an undo step.
    WORD RoleToName();
    void OnRoleObjName();
    // The default animations (epdocview_defanim.cpp): the manager (2195), the selected role made
    // a default (34835) and the text's loading settings (2197); and the style shield (34520-34533).
    void OnAnimatManager();
    void OnUpdateAnimatManager(CCmdUI* cmdUI);
    // The one selected actor's role while the timeline is active, when it can be a default.
    esRole* DefaultableRole();
    void OnDefaultRole();
    void OnUpdateDefaultRole(CCmdUI* cmdUI);
    void OnTextAnimation();
    void OnUpdateTextAnimation(CCmdUI* cmdUI);
    void OnStyleShield(UINT id);
    void OnUpdateStyleShield(CCmdUI* cmdUI);
    // The presentation page's keeper while the timeline is active and the selected frames make
    // one range, else null; then a new effect show there, whose effect the chooser picks.
    TProKpr* EffectKeeper();
    void OnAddEffect();
    // A show of kind 2 inserted in its undo step, no effect chosen.
    void InsertShowOfKind(WORD kind);
    // The keeper range's table (epdocview_anim.cpp): the keeper's command n of the id in its
    // undo step (none for the copy), and whether the keeper offers it now.
    void RunKeeperCommand(UINT id);
    int KeeperCommandAvailable(UINT id);
    // The presentation page's keeper while the project timeline is active, else null; the
    // timeline's first selected actor (null: none).
    TProKpr* ActiveKeeper();
    eaActor* FirstSelectedActor();
    void OnActorColour();
    void OnRenameActors();
    void OnDeleteRole();
    afx_msg void OnKeeperExtra(UINT id);
    // The selected films' hold type (34854-34858), the selected actors' starting show state
    // (34850-34853), and one actor's perform unit (34944), each in its undo step.
    eaActSlice* ActiveSlice();
    eaActor* PerformUnitActor();
    afx_msg void OnFilmHold(UINT id);
    afx_msg void OnUpdateFilmHold(CCmdUI* cmdUI);
    afx_msg void OnShowState(UINT id);
    afx_msg void OnUpdateShowState(CCmdUI* cmdUI);
    afx_msg void OnPerformUnit();
    afx_msg void OnUpdatePerformUnit(CCmdUI* cmdUI);
    // 34874: the canvas edited without a text takes the default animation (or no longer), one
    // undo step; a fixed canvas does nothing.
    afx_msg void OnCanvasDefAnimat();
    // The active canvas while no text is edited.
    esCanvas* GraphicCanvas();
    afx_msg void OnUpdateCanvasDefAnimat(CCmdUI* cmdUI);
    // 34908: the canvas selection grouped as a role group.
    afx_msg void OnRoleGroup();
    // 34842: back from the presentation page; enabled while the frame's timeline is active.
    afx_msg void OnLeaveXPage();
    afx_msg void OnUpdateLeaveXPage(CCmdUI* cmdUI);
    afx_msg void OnUpdateKeeperExtra(CCmdUI* cmdUI);

public:
    // The visible timeline while the document exists, does not play, is in project mode and the
    // timeline shows a presentation page of a document that allows projects; else null.
    epWndTimeLine* GetProjectTimeline();
    // The selected actors, in timeline order, renamed to text: one keeps it as it is, several
    // get it numbered from 1. An empty text (after trimming) does nothing. 1 when renamed.
    int RenameSelectedActors(const WCHAR* text);
    // The key gestures of project mode: a Space tap under 300 ms opens the action properties
    // while the keeper's selection touches a film, else leaves the presentation page.
    void TrackProjectKey(UINT key, UINT flags, BOOL down);

    // 1636-1639, the exam marks of a canvas in an exam (epdocview_symbolcmd.cpp): the command
    // sets nothing; the update enables them only for the active canvas anchored in an exam
    // paragraph and checks the one whose number (id - 1636) the canvas's mark kind is. Their
    // entries stand behind the tool range, which takes these ids first.
    afx_msg void OnExamMark(UINT id);
    afx_msg void OnUpdateExamMark(CCmdUI* cmdUI);

protected:
    // ------------------------------------------------ shape tools, eraser, forwarded object commands
    // (epdocview_tools*.cpp, epdocview_eraser*.cpp, epdocview_agentcmd*.cpp)
public:
    // The kind a shape-tool command arms (0: none), and the kind and multiplier of the count it
    // asks first (0: no dialog).
    static int ToolKindOf(UINT id, int* dialogKind, int* multiplier);
    // 1 when a press with the command's tool armed makes a shape (a kindless command counts).
    static int ToolMakesItsShape(UINT id);
    // 1500-1693: arms the command's kind, after its dialog where it has one. The view re-arms
    // the formula-box tool through it too.
    afx_msg void OnToolCommand(UINT id);
    // The count dialog for the kind: the snap parameter becomes multiplier times the count; 1
    // when confirmed.
    int AskToolParameter(int kind, int multiplier);
    // The dialogs of 1516, 1517, 1518 and 1651: the kind to arm, 0 when cancelled.
    int AskSpecialTool(UINT id);
    // The eraser's square or bar for the style (0-4): half its width and height in pixels.
    static SIZE EraserSize(int style);
    // The free-hand eraser of tool 956 from the pressed client point until the release; the
    // traced outline erases the active canvas's selection (EraseSelectedItems).
    void TrackEraser(POINT clientPt);
    // The traced outlines of the eraser's bitmap (client pixels, the work rectangle's origin at
    // origin) as one closed path in document coordinates; null when nothing was traced. The
    // caller owns it.
    esShapePath* EraserPathFromBitmap(HDC memDC, HBITMAP bitmap, POINT origin);
    // Erases along the path (owned: deleted on every road) in undo step 956.
    void EraseSelectedItems(esShapePath* path);
    // In canvas mode a click on a box's frame: its shapes join the box holding the selection in
    // one undo step. 1 when the step ran, 0 when the preconditions failed.
    int UnionCanvas(esCanvas* canvas);
    // The canvas-mode release: the box whose frame lies under the point is merged (UnionCanvas).
    int UnionCanvasAt(POINT docPt);
    // The paint bucket at a document point: the fill button's brush fills the region closed
    // around it on the active canvas in one undo step; keys are the press's (Ctrl keeps the
    // region apart, Shift recolours a filled shape hit).
    void FillRegionAt(POINT docPt, UINT keys);
    // The main frame's picture (a captured one, taken: deleted here) inserted as 33393 inserts
    // a file's; 1 when in.
    int InsertPicture(Gdiplus::Image* image);

protected:
    afx_msg void OnUpdateToolCommand(CCmdUI* cmdUI);
    // 531-535: the eraser's size and shape; starts the eraser unless it runs.
    afx_msg void OnEraserStyle(UINT id);
    afx_msg void OnUpdateEraserStyle(CCmdUI* cmdUI);
    // The tools the agent runs: 33313 add control points, 33320 edit handles, 33383 the eraser,
    // 33372 clip.
    afx_msg void OnSelectAgentTool(UINT id);
    afx_msg void OnUpdateHandleTool(CCmdUI* cmdUI);
    afx_msg void OnUpdatePathTool(CCmdUI* cmdUI);
    // 547-550: the path-operation tool armed with that operation; its click and the clip tool's
    // click (epdocview_pathtools.cpp).
    afx_msg void OnPathOperation(UINT id);
    afx_msg void OnUpdatePathOperation(CCmdUI* cmdUI);
    void ApplyToolClick(int tool, POINT docPt, UINT flags);
    // 1161-1183: the bond tools, remembered by their id.
    afx_msg void OnBondTool(UINT id);
    // 1474: the chemical formula box tool.
    afx_msg void OnChemFormulaTool();
    // 33393, 33394 a picture from a file; 33395 a canvas at the caret; 33403-33408 media.
    afx_msg void OnInsertPictureFile(UINT id);
    afx_msg void OnInsertCanvasAtCaret();
    afx_msg void OnInsertMedia(UINT id);
    // The shape kind a media command inserts (0: none).
    static WORD MediaKindOf(UINT id);
    afx_msg void OnUpdateInsertObject(CCmdUI* cmdUI);
    // 33486: the format brush.
    afx_msg void OnFormatBrush();
    afx_msg void OnUpdateFormatBrush(CCmdUI* cmdUI);
    // 32865 (Space with Backspace): the MathType object before the caret becomes an equation.
    afx_msg void OnConvertMathType();
    // 34936: the bookmarks dialog.
    afx_msg void OnBookmarks();
    // The completion pop-up's input box at the caret.
    afx_msg void OnInputCompletion();
    afx_msg void OnUpdateInputCompletion(CCmdUI* cmdUI);
    afx_msg void OnUpdateBookmarks(CCmdUI* cmdUI);
    // The creation rule shared by the tool families; the element's id decides.
    void UpdateCreationRule(CCmdUI* cmdUI);
    // 34771: the selected axes open in the function-curve dialog; otherwise the axes tool is armed.
    afx_msg void OnAxisCommand();
    // 844: the paragraph dialog over the selected paragraphs, saved as one undo step.
    afx_msg void OnFormatParagraph();
    afx_msg void OnUpdateFormatParagraph(CCmdUI* cmdUI);
    // 32821: the font dialog over the selected characters; a changed font is one undo step.
    afx_msg void OnFormatFont();
    afx_msg void OnUpdateFormatFont(CCmdUI* cmdUI);
    // ------------------------------------------------ character formats (epdocview_char.cpp)
    // 32822, 32823, 33113: bold, italic or strike the other way round from the current font.
    afx_msg void OnFontToggle(UINT id);
    // 32824: the underline of the toolbar's kind and colour, or off where the font has it.
    afx_msg void OnFontUnderline();
    // 32826: the toolbar's underline colour (the automatic colour when it holds none).
    afx_msg void OnFontUnderlineColour();
    // The four checked while the current font has their attribute.
    afx_msg void OnUpdateFontStyle(CCmdUI* cmdUI);
    // 33245, 33244, 33246: the break lines of the selected blocks take the table toolbar's line
    // kind, width or colour (one undo step); enabled for a table in table mode, and in the
    // running page body for a selection over its blocks.
    afx_msg void OnBreakLineStyle(UINT id);
    afx_msg void OnUpdateBreakLineStyle(CCmdUI* cmdUI);
    // 33323: the width scale off, or on at the document's preset; 467-478 pick a preset.
    afx_msg void OnWidthScaleToggle();
    afx_msg void OnWidthScalePreset(UINT id);
    afx_msg void OnUpdateWidthScale(CCmdUI* cmdUI);
    // 5400-5402: the selection in one typing kind; 5403 in all three.
    afx_msg void OnStylize(UINT id);
    afx_msg void OnUpdateStylize(CCmdUI* cmdUI);
    // 33111, 33112: the face and size the toolbar's boxes put in the command parameters.
    afx_msg void OnFontName();
    afx_msg void OnFontSize();
    // 32923, 32924: the character spacing one step wider or narrower.
    afx_msg void OnCharSpacing(UINT id);
    afx_msg void OnUpdateCharSpacing(CCmdUI* cmdUI);
    // 34720-34725: the input modes, checked by the text's mode.
    afx_msg void OnInputMode(UINT id);
    afx_msg void OnUpdateInputMode(CCmdUI* cmdUI);
    // ------------------------------------------------ text tools (epdocview_textcmd.cpp)
    // 34945-34955 pinyin of a form, 34956 its settings, 34957 its removal.
    afx_msg void OnPinYin(UINT id);
    afx_msg void OnPinYinSettings();
    afx_msg void OnPinYinRemove();
    // The coordinate-system dialog: the rulers' and guide lines' axis directions and origin,
    // written back in one undo step.
    afx_msg void OnCoordinateSystem();
    afx_msg void OnUpdatePinYin(CCmdUI* cmdUI);
    // 33266, 32828: the toolbar's text colour and second colour onto the text.
    afx_msg void OnTextColour();
    afx_msg void OnSecondColour();
    // 5420: the agent pastes the measurement form over the quantity typed before the caret.
    afx_msg void OnConvertMeasurement();
    // Find, replace and the selection filters: offered while an unlocked text is edited.
    afx_msg void OnUpdateFindCommand(CCmdUI* cmdUI);
    afx_msg void OnUpdateParaFilter(CCmdUI* cmdUI);
    // 32900: the whole text, else every object of the active canvas.
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* cmdUI);
    // 33250: the new-table dialog, the table inserted at the caret as one undo step.
    afx_msg void OnInsertTable();
    // 1454: the password dialog; a changed password goes to the document.
    afx_msg void OnDocPassword();
    // 33251: the Insert tab's mini table, only while the command parameter is this command's.
    afx_msg void OnInsertMiniTable();
    // 415: the selected cells merged as one undo step; offered for a block of several cells.
    afx_msg void OnMergeCells();
    afx_msg void OnUpdateMergeCells(CCmdUI* cmdUI);
    // ------------------------------------------------ table commands (epdocview_table*.cpp)
    // The table rule (the table tab's commands on the active table of a page-body text or of a
    // frame's own table: a header's, a footer's or a canvas's; text boxes' tables disabled), the
    // cell-alignment rule and the width rule.
    afx_msg void OnUpdateTableRule(CCmdUI* cmdUI);
    afx_msg void OnUpdateCellAlignment(CCmdUI* cmdUI);
    afx_msg void OnUpdateTableWidth(CCmdUI* cmdUI);
    // 418-421: a column left or right, a row above or below the selection, as one undo step.
    afx_msg void OnInsertTableRC(UINT id);
    // 34200-34216: the command's borders of the selected cells in the bar's line style, width and
    // colour; 34216 removes every line.
    afx_msg void OnTableLines(UINT id);
    // 33254-33262: the selected cells' alignment.
    afx_msg void OnCellAlignment(UINT id);
    // 33243: the bar's table colour onto the active table.
    afx_msg void OnTableColour();
    // 34321-34328 a data table's placement, 34329 its width mode the other way round.
    afx_msg void OnTableWidth(UINT id);
    // 5296: the selected rows take automatic heights.
    afx_msg void OnTightenRows();
    // ------------------------------------------------ a data table's default animation
    // 34875: the active data table may take the default animation (or no longer), one undo step;
    // offered checked while it may (epdocview_tableanimat.cpp).
    afx_msg void OnTableDefAnimat();
    afx_msg void OnUpdateTableDefAnimat(CCmdUI* cmdUI);
    // The controller of a command on a table: a page-body text with an active table that is the
    // body's or a data table; with inFrames, also a frame's own table (a header's, a footer's,
    // a canvas's). Null otherwise: text boxes keep their tables to themselves.
    esTextUI* TableCommandTarget(int inFrames = 1);
    // Whether the controller edits a frame table itself (a header's, a footer's, a canvas's) in
    // table mode.
    static int OwnFrameTable(esTextUI* ui);

public:
    // The edge mask of a line command (0 for another id) and the alignment code of a cell
    // alignment command (-1 for another id).
    static DWORD TableLineMask(UINT id);
    static int CellAlignmentCode(UINT id);
    // Paste Special's entries: the standard ones, then the program's by the controller and
    // homework (epdocview_pasteformats.cpp).
    void AddPasteSpecialFormats(COlePasteSpecialDialog& dialog);

protected:
    // The table commands on the cells of a page-body table or a frame's own table (a header's,
    // a footer's, a canvas's; epdocview_tablecmd*.cpp), each one undo step; a text box's table
    // answers them disabled.
    // 416 split (its dialog), 33240 / 33490 equal row heights / column widths, 448 delete cells
    // (its dialog when the table asks for a choice), 34794 / 34793 delete the rows / columns,
    // 34795 delete the table, 979 clear the cells, 33242 the toolbar's cell colour, 875 the
    // table properties dialog.
    afx_msg void OnSplitCells();
    afx_msg void OnEqualRowHeights();
    afx_msg void OnEqualColumnWidths();
    afx_msg void OnDeleteCells();
    afx_msg void OnDeleteTableRows();
    afx_msg void OnDeleteTableColumns();
    afx_msg void OnDeleteTable();
    afx_msg void OnClearCells();
    afx_msg void OnCellBkColor();
    afx_msg void OnTableProperties();
    afx_msg void OnUpdateTableProperties(CCmdUI* cmdUI);
    // The table tools (epdocview_tabletool.cpp): 33237 arms drawing a table segment, 33238 too,
    // or over a table in table mode makes the table pencil (tool 637) active.
    afx_msg void OnTableSegmentTool();
    afx_msg void OnTableTool();
    // 33264 switches the table eraser (tool 636) on or off.
    afx_msg void OnTableEraser();
    // Arms the table segment's creation recorded as 33238; 0 when it did not arm.
    int BeginTableSegment();
    // The controller of a page-body text or of a frame's own table, else null (cmdUI, when
    // given, disabled).
    esTextUI* GetTableCmdTarget(CCmdUI* cmdUI = nullptr);
    // The controller's edit in its own undo step; nothing without a target or an open step.
    void RunTableEdit(int undo, int (*edit)(esTextUI* ui, int arg), int arg);
    // 57636, 57641: the main frame's find panel at this view, without and with the replace row,
    // taking the selection as the text to find or as the range (epdocview_find.cpp).
    afx_msg void OnEditFind();
    afx_msg void OnEditReplace();
    // The filters 5068 to 5072 (paragraphs, text style, questions, head and tail, the notice).
    afx_msg void OnSelectFilter(UINT id);
    void ShowFindPanel(int replaceMode);
    // The clipboard rule of Cut and Copy: in text the controller decides by its code.
    void UpdateClipboardState(CCmdUI* cmdUI, UINT code);
    // 57634 Copy, 57635 Cut (copy, then the selection deleted as one step), 57637 Paste (Shift
    // held: the paste mode 1), enabled while the clipboard holds a format the target takes.
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    // In text, Cut and Copy are offered while something is selected.
    afx_msg void OnUpdateEditCopy(CCmdUI* cmdUI);
    afx_msg void OnUpdateEditCut(CCmdUI* cmdUI);
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* cmdUI);
    // Paste Special and the clipboard's other commands (epdocview_clip*.cpp): 32995 pastes in
    // mode 1; 32996 offers the formats the target may take in the standard dialog, enabled
    // while a special paste finds one (never in homework); 32886 deletes the selection in edit
    // mode 1; 34681 copies the caret's paragraph as a picture, enabled while it could.
    afx_msg void OnPasteText();
    // The clipboard's text through the mark-up paste dialog, inserted at the caret.
    afx_msg void OnMarkupPaste();
    afx_msg void OnPasteSpecial();
    afx_msg void OnUpdatePasteSpecial(CCmdUI* cmdUI);
    afx_msg void OnEditDelete();
    // The canvas menu's item template of the selected shapes.
    afx_msg void OnMakeItemTemplate();
    afx_msg void OnCopyParagraphAsPicture();
    afx_msg void OnUpdateCopyParagraphAsPicture(CCmdUI* cmdUI);
    // 2162: the selected lines' formulas corrected (epdocview_correct.cpp), while there is
    // nothing to undo; no undo step.
    afx_msg void OnCorrectFormulas();
    afx_msg void OnUpdateCorrectFormulas(CCmdUI* cmdUI);
    // The text tools (epdocview_insert*.cpp): a clean-up of the selection as one step, its count
    // told after.
    afx_msg void OnCleanUp(UINT id);
    afx_msg void OnUpdateCleanUp(CCmdUI* cmdUI);
    // 905 the selection's or the document's counts in the count dialog; 2151 the selection's
    // punctuation revised as one step, the number told.
    afx_msg void OnCharCount();
    afx_msg void OnReviseContents();
    afx_msg void OnUpdateReviseContents(CCmdUI* cmdUI);
    // 892 a number, 894 a date from their dialogs at the caret (epdocview_insert.cpp).
    afx_msg void OnInsertNumber();
    afx_msg void OnInsertDate();
    // The text inserted at the caret in the undo step; nothing and no step for an empty text.
    void InsertTextAsStep(const zwstr& text, int command);
    // 34898: the value of the arithmetic before the caret typed after it as one step (506);
    // a failure's reason shown, nothing changed.
    afx_msg void OnInsertValue();
    afx_msg void OnUpdateInsertValue(CCmdUI* cmdUI);
    // Function names and matrices from their dialogs (epdocview_insert_obj.cpp): 34316 a
    // function name at the caret as one step (502); Cancel opens none.
    afx_msg void OnInsertFunction();
    // 34501 a written-out calculation from the arithmetic dialog at the caret as one step (502).
    afx_msg void OnInsertArithmetic();
    // The phrase dictionaries (epdocview_dict.cpp): 34773 the selected text or objects added to
    // a dictionary through its dialog, 34386 the dictionary manager; neither opens an undo step.
    afx_msg void OnAddToDict();
    afx_msg void OnUpdateAddToDict(CCmdUI* cmdUI);
    afx_msg void OnDictManager();

public:
    // A structure dialog's result at the caret as one step (502): 33884-33886 the matrix dialog
    // of kind id - 33884; flag, when positive, the length of typed text before the caret that the
    // structure replaces; 34273-34278 the chemistry dialogs. 1 when inserted.
    int InsertStructureByDialog(int id, int flag);
    // The chemistry dialogs (34273 structure, 34274 benzene ring, 34275 electron transfer, 34277
    // electron formula, 34278 mapping frame): their diagram at the caret as one step, as above;
    // 0 for another id (epdocview_insert_chem.cpp).
    int InsertChemByDialog(int id, int flag);
    int InsertChemStructure(int flag);
    int AddChemByDialog(WORD kind, const WORD* data, WORD extra, int flag);
    // Tools 1576 (roughness), 1577 (part number) and 1583 (tolerance frame): their dialog's code
    // armed as the kind to create, the tool recorded; 0 when cancelled or not armed
    // (epdocview_insert_symbol.cpp).
    int InsertSymbolByDialog(UINT tool);

protected:

public:
    // The forms the date dialog offers for the time (seconds since 1970, local time).
    static std::vector<zwstr> DateForms(INT64 time);

protected:
    // The high half of a symbol pair waiting for its low half (EPM_INSERTSYMBOL); 0 when none.
    WCHAR m_wSymbolHigh = 0;

    // ------------------------------------------------ paragraph commands (epdocview_para.cpp)
    // The alignment a command would change: the text controller, or the paragraph an in-text
    // canvas stands in; none in project mode, for mixed alignments, and for justified where the
    // controller marks it not allowed (current 15 then).
    struct AlignTarget
    {
        int current = 0;
        int wanted = 0;
        esTextUI* ui = nullptr;
        esPara* para = nullptr;
    };
    AlignTarget FindAlignTarget(UINT id);
    // 1840-1848: body text, the title levels and the special paragraph (1848); checked on the
    // caret paragraph's kind.
    afx_msg void OnParaKind(UINT id);
    afx_msg void OnUpdateParaKind(CCmdUI* cmdUI);
    // 1850-1856: the exam parts and question classes of the selected paragraphs; 713/714 the
    // exam page break. Enabled in paragraph mode of a document that is not hosted elsewhere;
    // the answer, analysis and blank kinds only on parts of questions.
    afx_msg void OnExamPart(UINT id);
    afx_msg void OnUpdateExamPart(CCmdUI* cmdUI);
    afx_msg void OnExamBreak(UINT id);
    afx_msg void OnUpdateExamBreak(CCmdUI* cmdUI);
    // Paragraph mode of a body, frame, text box or note text in a document of its own.
    esTextUI* ExamPartTUI();
    // ------------------------------------------------ drops onto the view (epdocview_drop.cpp)
public:
    // The data's kind by the first format it offers: 1 text, 2 graphics, 3 exam items, 4 plain
    // text of another program, 0 none.
    static int DropKindOf(const COleDataObject* data);
    // The answer over a text of that kind: graphics copy, exam items copy where they may go,
    // text a move inside its own document without Ctrl, else a copy.
    static DROPEFFECT DropEffectOverText(int kind, int sameDocument, int ctrl, int examAllowed);
    // The drag's steps, as the view's drop target hears them (client points).
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    void OnDragLeave();
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    // The text controller that shows where a drop would land (show), or takes the mark away;
    // null when no text takes it at the point.
    esTextUI* ShowDropFeedback(POINT client, int anyText, int show, UINT flags);
protected:
    // A homework document takes only drags that started in itself.
    int RefuseForeignDrag();
    void RegisterDropTarget();
    void RevokeDropTarget();
    COleDropTarget* m_pDropTarget = nullptr;
    // ------------------------------------------------ exam mark-up (epdocview_exam.cpp)
    afx_msg void OnMarkupExam();
    afx_msg void OnChoiceColumns(UINT id);
    afx_msg void OnUpdateChoiceColumns(CCmdUI* cmdUI);
    afx_msg void OnExamView(UINT id);
    afx_msg void OnUpdateExamView(CCmdUI* cmdUI);
    afx_msg void OnRemoveAddition(UINT id);
    afx_msg void OnUpdateRemoveAddition(CCmdUI* cmdUI);
    afx_msg void OnRemoveBlankBoxes();
    afx_msg void OnUpdateRemoveBlankBoxes(CCmdUI* cmdUI);
    afx_msg void OnHideSimpleParas();
    afx_msg void OnUpdateHideSimpleParas(CCmdUI* cmdUI);
    afx_msg void OnHiddenParas();
    afx_msg void OnAppendBlanks(UINT id);
    afx_msg void OnUpdateAppendBlanks(CCmdUI* cmdUI);
    afx_msg void OnServiceNotOffered(UINT id);
    // Compiled sections at the caret (2080 contents, 2083 answers and explanations) and the
    // blank line (1199), each one undo step.
    afx_msg void OnInsertBlankLine();
    afx_msg void OnInsertContents();
    afx_msg void OnInsertAnswers();
    // The exam style dialog (1742), offered in paragraph mode of a page, frame or box text.
    afx_msg void OnExamStyle();
    afx_msg void OnUpdateExamStyle(CCmdUI* cmdUI);
    // 1741: the selected questions' properties, offered while the selection holds questions.
    afx_msg void OnExamInfo();
    afx_msg void OnUpdateExamInfo(CCmdUI* cmdUI);
    // 2050: the program-wide blank schemes; 2051: space after the selected questions.
    afx_msg void OnDefaultBlanks();
    afx_msg void OnAppendBlanksByDialog();
    afx_msg void OnUpdateAppendBlanksByDialog(CCmdUI* cmdUI);
    // 34976 / 34977: a point or a dash after question numbers.
    afx_msg void OnNumberSeparator(UINT id);
    afx_msg void OnUpdateNumberSeparator(CCmdUI* cmdUI);
    // answers 0: the contents; else the answer mode (1 answers, 2 explanations, 3 both).
    void InsertCompiledSection(int answers);
    // 881: every picture of the text like the active picture figure deleted, after the user
    // agrees to the count found.
    afx_msg void OnDeleteSameImages();
    // ------------------------------------------------ other programs' objects (epdocview_ole.cpp)
    // 32784 the Insert Object dialog; 2089 the active class of the user's list, 2090-2099 the
    // class id a button carries as its first text. Enabled whenever the view has the focus.
    afx_msg void OnInsertObject();
    afx_msg void OnInsertObjectClass(UINT id);
public:
    // An object of the class made and placed on the active page (shown with activate, else
    // opened): 1 when inserted. The program's own class is refused with message 2303, and a
    // class nothing here can make with message 2460; neither inserts anything.
    int InsertOleObject(REFCLSID clsid, int activate);
    // Command 881's work: 1 when pictures were deleted.
    int DeleteSameImages();
    // The exam style's display words after command 1701-1709 on them; other ids change nothing.
    static void ApplyExamViewCommand(UINT id, DWORD& first, DWORD& second);
protected:
    // 995 deletes every occurrence of the selected text; 34934 gives each the selection's
    // formatting and says how many. Enabled for a selection inside one line.
    static constexpr UINT kDeleteSame = 995, kFormatSame = 34934;
    afx_msg void OnReplaceSame(UINT id);
    afx_msg void OnUpdateReplaceSame(CCmdUI* cmdUI);
    afx_msg void OnHorzAlign(UINT id);
    afx_msg void OnUpdateHorzAlign(CCmdUI* cmdUI);
    // The indent toggles (epdocview_indent.cpp): the selected paragraphs take the toolbar item.
    afx_msg void OnIndentToggle(UINT id);
    // Line spacing (epdocview_lineoffset.cpp): steps and presets on the selected lines.
    afx_msg void OnLineOffsetStep(UINT id);
    afx_msg void OnLineOffsetPreset(UINT id);
    afx_msg void OnUpdateLineOffset(CCmdUI* cmdUI);
    // 34503-34511: kinds 0-5 are remembered, then the agent inserts the tab.
    afx_msg void OnOtherTab(UINT id);
    afx_msg void OnUpdateTabKind(CCmdUI* cmdUI);
    afx_msg void OnDropcap();
    afx_msg void OnTabs();
    // The paragraph-mode rule and the text rule of the paragraph dialogs.
    afx_msg void OnUpdateParaMode(CCmdUI* cmdUI);
    afx_msg void OnUpdateParaText(CCmdUI* cmdUI);
    // 34923-34929: the bullets dialog, the bullet kinds 4, 1, 2, 3 and the heading change
    // (a tagged paragraph's opens the tag dialog), the tag dialog.
    afx_msg void OnBullet(UINT id);
    // The bullet and style tools: a controller of kind 7 in paragraph mode.
    afx_msg void OnUpdateParaStyleTool(CCmdUI* cmdUI);
    afx_msg void OnMoveParagraph(UINT id);
    afx_msg void OnUpdateMoveParagraph(CCmdUI* cmdUI);
    afx_msg void OnParaLevel(UINT id);
    afx_msg void OnUpdateParaLevel(CCmdUI* cmdUI);
    afx_msg void OnOutlineLevel(UINT id);
    afx_msg void OnUpdateOutlineLevel(CCmdUI* cmdUI);
    afx_msg void OnCellColumns();
    afx_msg void OnUpdateCellColumns(CCmdUI* cmdUI);
    // 33325 the line feed through the typing road, 33326/33327 page and column breaks,
    // 33328-33331 section breaks.
    afx_msg void OnParaBreak(UINT id);
    // 874 the caret paragraph's styles, 1743 a new composition's.
    afx_msg void OnParaStyleManager(UINT id);
    afx_msg void OnRefreshParaStyles();
    // 822 the document's text styles; 34935 the selected paragraphs' looks learnt by the sheet;
    // 34933 every paragraph takes the look of the selected one of its kind.
    afx_msg void OnTextStyleSheet();
    afx_msg void OnRegisterParaStyles();
    afx_msg void OnApplyToSimilar();
    // 1007: nothing while keys wait; the style manager of a paragraph, a template box's
    // properties, or on a canvas every shape of the selected one's type selected.
    afx_msg void OnCaretObjectProperties();
    // ------------------------------------------------ canvas and shape commands (epdocview_canvas*.cpp)
    // 33431 lock or unlock the active canvas; 5308 shrink its margin or enter margin editing;
    // 34687 break shapes into paths; 34967 the 3-D space, 34968 its isometric mode; 34332 delete
    // control points; 34333-34336 the selection's edge onto the grid; 33134-33136 turns.
    afx_msg void OnLockCanvas();
    afx_msg void OnUpdateLockCanvas(CCmdUI* cmdUI);
    // 32792 the cutting line over the active canvas's selected paths; 32929 the outline tool on
    // the canvas in text (epdocview_polyline.cpp).
    afx_msg void OnCutPaths();
    afx_msg void OnUpdateCutPaths(CCmdUI* cmdUI);
    afx_msg void OnDrawOutline();
    afx_msg void OnUpdateDrawOutline(CCmdUI* cmdUI);
    afx_msg void OnShrinkMargin();
    afx_msg void OnUpdateShrinkMargin(CCmdUI* cmdUI);
    afx_msg void OnBreakShapes();
    afx_msg void OnUpdateBreakShapes(CCmdUI* cmdUI);
    afx_msg void On3DSpace();
    afx_msg void OnUpdate3DSpace(CCmdUI* cmdUI);
    afx_msg void OnIsometric();
    afx_msg void OnUpdateIsometric(CCmdUI* cmdUI);
    afx_msg void OnDeleteControls();
    afx_msg void OnUpdateDeleteControls(CCmdUI* cmdUI);
    afx_msg void OnGridAlign(UINT id);
    afx_msg void OnUpdateGridAlign(CCmdUI* cmdUI);
    // 2001 to 2005: the active canvas's figure layout (epdocview_figure.cpp).
    afx_msg void OnFigureLayout(UINT id);
    afx_msg void OnUpdateFigureLayout(CCmdUI* cmdUI);
    afx_msg void OnRotateSelection(UINT id);
    afx_msg void OnUpdateTransformSelection(CCmdUI* cmdUI);
    // 33137: the rotation dialog's turn of the selection, or its Adjust (the rotation mode with
    // the centre it gave).
    afx_msg void OnRotateByDialog();
    // 33314 canvas mode on or off, 33315 the selection into a box of its own, 33316 a box back
    // into the page's own layer (epdocview_arrange.cpp).
    afx_msg void OnCanvasMode();
    afx_msg void OnUpdateCanvasMode(CCmdUI* cmdUI);
    afx_msg void OnDetachCanvas();
    afx_msg void OnUpdateDetachCanvas(CCmdUI* cmdUI);
    afx_msg void OnAttachCanvas();
    afx_msg void OnUpdateAttachCanvas(CCmdUI* cmdUI);
    // ------------------------------------------------ canvas arrange, group and path commands
    // (epdocview_arrange*.cpp): stacking, grouping, splitting, merging, closing, mirroring,
    // array copies, alignment and the view transform, each one undo step.
    afx_msg void OnMoveToTop(UINT id);
    afx_msg void OnUpdateMoveToTop(CCmdUI* cmdUI);
    afx_msg void OnMoveToBottom(UINT id);
    afx_msg void OnUpdateMoveToBottom(CCmdUI* cmdUI);
    afx_msg void OnGroup(UINT id);
    afx_msg void OnUpdateGroup(CCmdUI* cmdUI);
    afx_msg void OnUngroup(UINT id);
    afx_msg void OnUpdateUngroup(CCmdUI* cmdUI);
    afx_msg void OnSplitPaths();
    afx_msg void OnUpdateSplitPaths(CCmdUI* cmdUI);
    afx_msg void OnMergePaths();
    afx_msg void OnUpdateMergePaths(CCmdUI* cmdUI);
    afx_msg void OnClosePaths();
    afx_msg void OnUpdateClosePaths(CCmdUI* cmdUI);
    afx_msg void OnMirror(UINT id);
    afx_msg void OnArrayCopy();
    afx_msg void OnAlignObjects(UINT id);
    afx_msg void OnUpdateAlignObjects(CCmdUI* cmdUI);
    afx_msg void OnViewTransform();
    // The group made with the kind and spacings (32874 and the dialog's 32875); 1 when made.
    int MakeGroup(DWORD kind, short horizontal, short vertical, int handleStyle);
    // The array copies (33147) and the view transform (1138) once their dialogs answered.
    void MakeArrayCopies(int columns, int rows, int dx, int dy);
    void ChangeViewPerspective(DWORD from, DWORD to);
    // Detach (1) or attach (0) the canvas's box in undo step 425; the view refreshes unless the
    // focus object's update did.
    void ArrangeBoxStep(esCanvas* canvas, int detach);

    // ------------------------------------------------ the mouse (epdocview_mouse.cpp)
    // Each hook runs epView's first and stops when that consumed the event. The press decides
    // by tool, edit mode, project mode and what lies under the point; the release finishes what
    // the press began; the double click opens what fits; the right press clears snap marks.
    BOOL OnDocLButtonDown(UINT flags, POINT docPt, POINT clientPt) override;
    BOOL OnDocLButtonUp(UINT flags, POINT docPt, POINT clientPt) override;
    BOOL OnDocLButtonDblClk(UINT flags, POINT docPt, POINT clientPt) override;
    BOOL OnDocRButtonDown(UINT flags, POINT docPt, POINT clientPt) override;
    BOOL OnDocMouseMove(UINT flags, POINT docPt, POINT clientPt) override;
    BOOL PressInEditMode(UINT flags, POINT docPt, POINT clientPt);
    BOOL PressInProjectMode(UINT flags, POINT docPt, POINT clientPt);
    BOOL PressOnCanvasOrText(UINT flags, POINT docPt, POINT clientPt);
    // The two press handlers of a focused canvas with or without a text controller (inText:
    // the press lies in the edited text), and a press on a guide line.
    BOOL PressOnText(UINT flags, POINT docPt, int inText);
    void RearmFormulaBoxTool();
    BOOL PressOnCanvas(esCanvas* canvas, esTextUI* ui, int inText, POINT docPt);
    BOOL PressOnGuideLine(POINT docPt);
    // A held press on a picture floating beside the text moves its canvas (the text reflows).
    BOOL PressOnFloatingPicture(POINT docPt);
    // Ctrl and Shift on a shape of the focused canvas: its vertex deleted or a point added
    // (epdocview_mouse_vertex.cpp).
    BOOL PressEditsShapePoint(UINT flags, POINT docPt);
    // The double click on a canvas's frame (-1: not on it; else what the reset or the dialog
    // answered) and on a selected shape whose properties it opens (epdocview_mouse_dblclk.cpp).
    int DblClkOnCanvasFrame(esCanvas* canvas, POINT docPt);
    BOOL DblClkOnShapeProperties(esCanvas* canvas, POINT docPt);
    afx_msg void OnCaptureChanged(CWnd* wnd);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    // 34381: the rotation mode on and off (epdocview_mouse_transform.cpp).
    afx_msg void OnRotateMode();
    afx_msg void OnUpdateRotateMode(CCmdUI* cmdUI);
    // 34797: the animation timeline's bar beside the single-page view (epdocview_timeline.cpp).
    afx_msg void OnAnimationTimeline();
    afx_msg void OnUpdateAnimationTimeline(CCmdUI* cmdUI);
    // A press in the transform mode of a presentation page: the handle of the selection's
    // frame under it is dragged; beside the frame the mode ends.
    void PressOnTransformHandle(TProKpr* keeper, POINT docPt);

public:
    // How far around the edited text a press still counts as in it, in document units at the
    // zoom (per cent).
    static int InTextTolerance(int zoom);
    // The reach of the transform handles on a presentation page, in document units at the zoom.
    static int ProjectHandleTolerance(int zoom);
    // The drag a transform handle starts: its kind (2 move, 3 scale, 4 rotate, 5 shear, -1
    // none) and the handle the drag takes.
    static void TransformDragOf(int handle, int& kind, int& dragHandle);

    // Canvas objects opened by a double click (epdocview_objedit.cpp). The editor that fits the
    // hit object: 1 when the double click was handled, 0 when the caller goes on with its own.
    int EditObjectByHit(esShapeBase* shape, esHitTest* test);
    // An OLE object's double click: a press inside an embedded object that is not open opens it
    // in its own window (1); an open one closes (0, the caller goes on); anything else 1.
    int EditOleShape(esShapeBase* shape, esHitTest* test);
    // A text segment's text through its dialog, one undo step when it changed; always 1.
    int EditTextSegment(esSegText* seg);
    // A video's or sound's file chosen again, in one undo step; a video takes its film's size
    // when that can be read. A cancelled choice changes nothing.
    void ChangeMediaFile(esSeg* seg);
    // The same for a chosen path (null: the open-file dialog asks).
    void ChangeMediaFileTo(esSeg* seg, const WCHAR* chosen);
    // The name stored for a chosen media file: under the document's folder, the rest of the
    // path after it with backslashes, beginning with one; else the whole path.
    static zwstr MediaFileName(const WCHAR* docFolder, const WCHAR* chosen);
    // The folder of the document's file, without its last separator.
    zwstr DocumentFolder();
    // A press on an object in the text: a picture's canvas becomes the active canvas, so that
    // its menu and layouts apply to it. 1 when it acted.
    int EditTextObjectAt(POINT docPt);
    // A press on a bookmark in the text: its dialog renames or deletes it (no undo step of the
    // view's own). 1 when a bookmark was there.
    int EditBookMarkAt(int gpage, POINT docPt);
    // An undo item of the object's old text under the change code, added to the open history.
    static void RecordTextChangeUndo(esUndo* history, esObject* obj, WORD code, const WCHAR* value, int length);
    // The right button's release: it finishes the running tool or shows the view's context menu
    // (epdocview_menu.cpp).
    BOOL OnDocRButtonUp(UINT flags, POINT docPt, POINT clientPt) override;
    // A context menu of the entries for the main frame to show: the cell colour button and the
    // cell alignment sub-menu built as the frame builds them; null when nothing is left to show.
    static xPopupMenuPanel* MakeContextMenu(epMainFrame* main, const std::vector<UINT>& entries);

protected:
    // The double click on the active canvas while no text is edited.
    BOOL OnCanvasDblClk(POINT docPt);
    // The double click that enters or leaves a header or footer; FALSE when it hits neither.
    BOOL OnHeaderFooterDblClk(POINT docPt);
    // The double click on a column line: the column fitted to its content as one undo step;
    // FALSE without a line or when the step is refused (epdocview_mouse_table.cpp).
    BOOL FitColumnsAtLine(tag_TABLELINE& line);
    // A press on a table's column or row line in the edited text drags it (the agent's loop), on
    // a cell's corner selects the cell, in the column-select zone selects columns by dragging;
    // FALSE elsewhere.
    BOOL PressOnTableLine(UINT flags, POINT docPt);
    // A press on the active data table's size handle or move handle (epdocview_mouse_tabledrag.cpp):
    // held, the table is sized or moved at the release; a click on the move handle selects the
    // whole table. TRUE when the press was taken.
    BOOL ResizeTableByDrag(UINT flags);
    BOOL MoveTableByDrag(UINT flags);
    // A press on the active page's border (the text area's edge) of an unrotated page drags that
    // margin; FALSE elsewhere (epdocview_mouse_border.cpp).
    BOOL PressOnPageBorder(POINT docPt);

public:
    // Formula templates (epdocview_formula.cpp): the formula code of a template command, 0 for
    // an id without one; whether the id opens a template dialog instead.
    static DWORD GetTemplateCode(UINT id);
    static int IsTemplateDialog(UINT id);
    // The id's template inserted through the agent at position (-1: the caret); 0 when the id
    // has no code or nothing was inserted.
    int InsertTemplateCode(int id, int position);

    // The character a symbol command types (33920-34195), 0 for an id without one
    // (epdocview_symbolcmd.cpp).
    static WCHAR SymbolCharOf(UINT id);

protected:
    // 33625-33886, 34196-34198, 34230-34297: the palettes' template commands at the caret.
    afx_msg void OnInsertTemplate(UINT id);
    // Symbols, auto texts, the circled word, the page grid and the dot map
    // (epdocview_symbolcmd.cpp): a symbol is typed as one typing step; 34390-34399 put an auto
    // text at the caret; 34462 switches the grid's auto-hide, 34463 cycles the grid style,
    // 34464-34467 set style 0 to 3 and 34468 makes the style the default for new pages.
    afx_msg void OnSymbolCommand(UINT id);
    afx_msg void OnInsertAutoText(UINT id);
    afx_msg void OnInsertCircleWord();
    afx_msg void OnUpdateInsertCircleWord(CCmdUI* cmdUI);
    afx_msg void OnGridCommand(UINT id);
    afx_msg void OnUpdateGridCommand(CCmdUI* cmdUI);
    afx_msg void OnCreateDotmap();
    // The page list's reference-line object, which keeps the grid style; null without one.
    esRefLine* GridLines();

    // The editing marks (epdocview_marks.cpp): 33605 shows or hides the marks the options choose.
    afx_msg void OnShowMarks();
    afx_msg void OnUpdateShowMarks(CCmdUI* cmdUI);

public:
    // The Page tab (epdocview_page.cpp). 681-683 switch page mode 1, 4 or 8 on, or back to 0
    // when it is on already; the panes hear the new mode (PaneOfPageMode).
    static int PageModeOfCommand(UINT id);
    static UINT PaneOfPageMode(int mode);
    // The other file read into the document at the current page; the reader's result (-1 when
    // there is no page or no such file), its message shown.
    int InsertDocumentAt(const WCHAR* path);
    // The snap switches and the reference line (epdocview_snap.cpp): the option bit of a snap
    // command (0 for none), the kind of a reference-line command and back.
    static DWORD SnapBitOfCommand(UINT id);
    static DWORD RefKindOfCommand(UINT id);
    static UINT RefCommandOfKind(DWORD kind);
    // The guide point of a position (hundredths of a millimetre) from the guide origin of the
    // page, both axes alike, mirrored where the option word reverses an axis.
    static Gdiplus::PointF GuidePoint(const esRefLine* lines, esDocPage* page, int position);
    // A guide at the position, vertical or horizontal, in one undo step; nothing while text is
    // edited or without guide lines. 1 when the step recorded it.
    int AddGuideAt(int vertical, int position);
    // The Picture tab (epdocview_picture.cpp): a slider's value on every selected picture, one
    // undo step per drag (drag: the tune button's drag number); 1 when a step was recorded.
    int ApplyPictureSlider(UINT id, int value, int drag);
    // The page (canvas null) or the canvas saved as a picture: format 0-3 a metafile, 4-8 BMP,
    // JPEG, GIF, PNG, TIFF after the picture options dialog. 1 saved (or rendered and the
    // encoder's refusal shown), 0 failed, -1 the options dialog cancelled.
    int SavePictureAs(const WCHAR* path, int format, esCanvas* canvas);
    // The encoder's status for the bitmap at path; a refusal is shown (status 2 by its own text).
    static int EncodePicture(Gdiplus::Bitmap* bitmap, const WCHAR* path, int format, int quality);
    // The save dialog's proposal after the remembered picture name, the name remembered from a
    // saved path (no folder, nothing from its first dot), and the remembered filter index.
    static zwstr NextPictureName();
    static void RememberPictureName(const WCHAR* path);
    static int SavedPictureFilter();

protected:
    afx_msg void OnPageMode(UINT id);
    afx_msg void OnUpdatePageMode(CCmdUI* cmdUI);
    afx_msg void OnInvertView();
    afx_msg void OnUpdateInvertView(CCmdUI* cmdUI);
    afx_msg void OnClearInk();
    afx_msg void OnDeleteCurrentPage();
    afx_msg void OnUpdateDeleteCurrentPage(CCmdUI* cmdUI);
    afx_msg void OnNothingOnPage();
    afx_msg void OnUpdatePageDesign(CCmdUI* cmdUI);
    // 34862: the colour scheme dialog on the current page's master; OK recolours the document.
    afx_msg void OnColourScheme();
    // 34865: the background dialog on the pages being edited; OK sets it in one undo step.
    // Offered as the page design commands are, and not for a homework document.
    afx_msg void OnPageBackground();
    afx_msg void OnUpdatePageBackground(CCmdUI* cmdUI);
    afx_msg void OnInsertDocument();
    afx_msg void OnUpdateInsertDocument(CCmdUI* cmdUI);
    // The style sheet's display flag 0x100, checked while it is clear; no undo step.
    afx_msg void OnSheetDisplayFlag();
    // 34885-34889: the placeholder tool of the format page's mode, its kind as the tool's
    // parameter; offered in page mode 4 only.
    afx_msg void OnPageShapeTool(UINT id);
    afx_msg void OnUpdatePageShapeTool(CCmdUI* cmdUI);
    afx_msg void OnUpdateSheetDisplayFlag(CCmdUI* cmdUI);
    afx_msg void OnSnapOption(UINT id);
    // 1120: the Auto Snap dialog over the snap manager's option word.
    afx_msg void OnSnapPoints();
    afx_msg void OnUpdateSnapOption(CCmdUI* cmdUI);
    afx_msg void OnGuideFlag(UINT id);
    afx_msg void OnUpdateGuideFlag(CCmdUI* cmdUI);
    afx_msg void OnUpdateAddGuide(CCmdUI* cmdUI);
    afx_msg void OnClearGuides();
    afx_msg void OnAddGuide();
    afx_msg void OnGuideStyle();
    afx_msg void OnShowOrigin();
    afx_msg void OnUpdateShowOrigin(CCmdUI* cmdUI);
    afx_msg void OnRefLineKind(UINT id);
    afx_msg void OnUpdateRefLineKind(CCmdUI* cmdUI);
    afx_msg void OnPictureSlider(UINT id);
    afx_msg void OnUpdatePictureSlider(CCmdUI* cmdUI);
    afx_msg void OnPictureOption(UINT id);
    afx_msg void OnUpdatePictureOption(CCmdUI* cmdUI);
    afx_msg void OnPictureFilter(UINT id);
    afx_msg void OnUpdatePictureFilter(CCmdUI* cmdUI);
    afx_msg void OnCropPicture();
    afx_msg void OnUpdateCropPicture(CCmdUI* cmdUI);
    // Both ids run the same save.
    afx_msg void OnSavePicture(UINT id);
    afx_msg void OnUpdateSavePicture(CCmdUI* cmdUI);
    // 34677: the active canvas in the icon view.
    afx_msg void OnIconView();
    // The canvas saved instead of the page (null: the page), and whether saving is possible.
    esCanvas* PictureCanvas(int& usable);

public:
    // A slideshow (34778, 34779) or print preview (57609) about to start closes the find panel
    // first when it lies in this view's frame (epdocview_find.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Both bars moved by the deltas within 0 and their limits; see ScrollByLimited.
    int ScrollWithinLimits(int dx, int dy, int doScroll);
    // The capture went to another window while a tool was under way: the next right release
    // ends the tool.
    BOOL m_bCaptureLostInTool = FALSE;
};

// The undo bracket of a handler: opens the agent's step (OnBeginModify with the command's undo
// number); when it did not open, nothing may change. End closes it with (refresh, link); an
// early return closes it through the destructor with a refresh and no link, so no step is ever
// left open. The agent is borrowed.
class epViewModify
{
public:
    epViewModify(epUIAgent* agent, int command);
    ~epViewModify();
    Z_NO_COPY(epViewModify);

    explicit operator bool() const { return m_pUndo != nullptr; }
    esUndo* GetUndo() const { return m_pUndo; }
    // OnEndModify's result; 0 when the step did not open or was ended already.
    int End(int refresh, int link);
    // The step changed nothing after all.
    void Cancel();

private:
    epUIAgent* m_pAgent;
    esUndo* m_pUndo;
};
