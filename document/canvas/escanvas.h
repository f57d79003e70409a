#pragma once
// The drawing containers of a page: esCanvas and the page's list of them, esCanvasList. This
// share is what the editor view and its agents ask of them: which canvas is active and whether
// it has the focus, a canvas's transform from its internal coordinates to the page, its place
// in the list, and its guide lines. The shapes a canvas holds, its file form, its layout,
// drawing and editing build on it.
//
// The list owns its canvases (in stacking order, the first being the page's fixed drawing
// layer) and keeps which canvas is active and which holds the selection; a canvas owns its
// transform and its guide lines. Both are one place in one tree, so neither is copyable.
//
// Canvases are stored with their pages, with their role and their shapes in order. The shape
// count is checked against the bytes left before anything is made, and an unknown shape code
// raises the memory exception; a shape joins the canvas before it reads itself, so a record that
// breaks off leaves it to the canvas, and the canvas's owner destroys the canvas whole.
//
// A canvas owns its shapes, its custom outline and its 3-D space, and holds its role (the style
// sheet's role list owns that); a member-wise copy would share them, so a canvas is copied with
// CopyFrom.
#include <windows.h>

#include <functional>
#include <vector>

#include "base/znocopy.h"
#include "document/animation/eacanvastarget.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/segments/esrefline.h"
#include "document/shapes/escontainer.h"
#include "document/text/esanchoredobj.h"

namespace Gdiplus
{
class Matrix;
class Graphics;
} // namespace Gdiplus
namespace eg_graphics
{
class egGraphics;
}
namespace eg_gui
{
class GDC;
}
class esAreaBoder;
class esHitTest;
class esShapeList;
class esUndo;
class zwstr;
class esCanvasList;
class esRgn;
template <class N> struct zLinks;
class esRender;
class elfPage;
class elfSubject;
class esStyleSheet;
class esShapePath;
class esSegList;
class wqTwinsLineList;
class esChrObj;
class esRole;
class es3DSpace;
class esShapeGroup;
class esColorScheme;
class esCanvasState;
class esSelState;
class esSegImage;
class esPara;
class esAcmeList;
class esEdgeStyle;
class esSnapManager;
class esMoldPath;
class esBrush;
class esBrushInfo;
struct esPenInfo;
class esJunctor;
class esPropManager;
class esDrawingModifier;
class esShapeHolder;
namespace Gdiplus
{
class Bitmap;
class Metafile;
}
template <class T> class zArray;

// Type codes of the family.
enum : WORD
{
    ES_TYPE_CANVAS = 0x2020,
    ES_TYPE_CANVAS_OWNER_TEXTPAGE = 0x2001,
    ES_TYPE_CANVAS_OWNER_OLEPAGE = 0x200F,
    ES_TYPE_CANVASLIST_TEXT = 0x2010,
    ES_TYPE_CANVASLIST = 0x2011,
    ES_TYPE_CANVASLIST_OLE = 0x2012,
};

class esCanvas : public esContainer, public esAnchoredObj, public eaCanvasTarget
{
public:
    esCanvas();
    // What the acts that animate the canvas ask of it (escanvas_act.cpp): a free canvas
    // anchor may carry the perform bit; the act's clearing drops the canvas's selection.
    int IsPerformableCanvas() const override;
    int CancelActSelection() override;
    // A canvas of that border rectangle at the origin.
    esCanvas(int width, int height);
    // A new canvas placed as model is (origin, transform, the guide lines' option and origin),
    // without its shapes: flags 0xC (wrap square, follow text) when model has a host, with 0x1000
    // when model's frame type is 1; 0x1000 without a host.
    explicit esCanvas(esCanvas* model);
    // Deletes the 3-D space and the shapes, lets the role go; a host in text forgets the
    // canvas.
    ~esCanvas() override;
    // Shapes, outline points and 3-D space are owned: copy with CopyFrom instead.
    Z_NO_COPY(esCanvas);

    static const WCHAR classid_esCanvas[];
    static const WCHAR* ID() { return classid_esCanvas; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The container family answers its base's name.
    const WCHAR* className() const override;

    // The solid rectangle: the border rectangle on the page.
    void RecalcLayout() override;

    // The border rectangle in internal coordinates; the frame becomes of type 1.
    void SetAsBorderRect(int left, int top, int right, int bottom);

    // ------------------------------------------------ layout and frame
    // In line with text, frame of margins 400 on every side.
    void SetAsDefaultEmbeddedStyle();
    DWORD GetFlags() const override { return m_dwFlags; }
    // The whole flag word, as an insert gives a new canvas (0x1000 in text, 0 a recorder canvas).
    void SetFlagWord(DWORD flags) { m_dwFlags = flags; }
    // Flag 0x4000: vertex editing shows the dynamic handles.
    int IsDynamicMode() const override { return (m_dwFlags & 0x4000) ? 1 : 0; }
    // 0 margins, 1 border rectangle, 2 custom outline.
    int GetFrameType() const { return (int)((m_dwFlags >> 12) & 3); }
    // Margins (frame type 0) or the border rectangle (frame type 1).
    const zRect& GetMargins() const { return m_rcBorder; }
    // The background colour reference; 0 for none.
    DWORD GetBackground() const { return m_dwBackground; }
    // The custom outline of frame type 2, around the solid rectangle's centre.
    const std::vector<POINT>& GetCustomBorderPts() const { return m_customPts; }
    // The shapes the canvas holds (its children, in drawing order).
    int GetShapeCount() const override { return GetChildCount(); }
    // The shape becomes the canvas's last (last nonzero) or first shape; the canvas its parent.
    // A shape marked selected joins the selection, and leads it when nothing does.
    void AddItem(esShapeBase* shape, int last);
    // The point goes to each dimension shape in order; the first positive answer is returned,
    // and unless testOnly is set that dimension makes the child and alone is selected; in test
    // mode no dimension changes. 0 when none takes it.
    int CreateChildLable(zPoint pt, int kind, int testOnly);
    // A figure in text that is one picture: the picture segment of its only shape, a holder;
    // null for anything else. Borrowed from the shape.
    esSegImage* IsImageFigure() const;
    // Its picture's label kind, as the text's picture search asks (escanvas_anchor.cpp).
    int GetPictureKind(WORD& kind) const override;
    // The paragraphs of the holders' text boxes and of groups, shape by shape; 1 when the function
    // stopped the walk (escanvas_paras.cpp).
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags) override;
    // Every shape of the group moves to the end of the canvas; the group keeps none.
    void TransferFrom(esShapeGroup* group);
    // 1 when every shape is selected, also when there is none.
    int IsSelectedAllItems() const;
    // fn for each selected shape in order, until it answers nonzero.
    void EnumSelectedItem(const std::function<int(esShapeBase*)>& fn) const;
    // Each shape adds its colours in order; the first that answers nonzero stops the walk.
    void GetGrapColors(zArray<DWORD>* colors, DWORD request) const;
    // The selected shapes take the scheme's fixed colours.
    void ToFixColor(const esColorScheme* scheme);
    // The animation role; borrowed from the style sheet's role list.
    esRole* GetRole() const { return m_pRole; }
    // 0 without a role; else its number is recorded (1315) in the open history, the role is let
    // go, 1.
    int DeleteRole() override;
    // Data records, each answering the record of the way back: 520 the page, 534 the six
    // transform elements, 524 one custom point (index, x, y), 525 every custom point moved
    // back by (dx, dy), 543 the host told of a change, 1315 the role (escanvas_store.cpp); 521
    // the outline snapshot, 522/523 one custom point removed/inserted, 61445/61446 a group
    // ungrouped/regrouped (escanvas_undo.cpp).
    void* Undata(WORD& code, void* data, int& size) override;
    // Value records: 516-519 the margins, 520 the page, 526 the flags, 528 the selection's
    // rotation origin (only while the canvas holds the selection), 530 the background.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // The selection as undo keeps it: the shapes' marks, 16 to a WORD, the leader's undo
    // identifier and the selected vertices. Null (size 0) unless the canvas is focused and a
    // selected shape leads; the block is malloc'ed and the caller's.
    void* GetSelInfo(int& size);
    // Puts such a block back: marks of at most as many shapes as it holds, the leader when its
    // identifier still names one of the shapes, then the vertices; without a leader nothing
    // stays selected.
    void RestoreSelInfo(void* data, int size);
    // The role becomes the canvas's (the previous one released); null for none.
    void AttachRole(esRole* role);
    // The 3-D space; owned, null until created.
    es3DSpace* Get3DSpace() const { return m_p3DSpace; }
    // Creates the 3-D space when there is none; whether one exists.
    int Create3DSpace();
    // 0 when there was none.
    int Delete3DSpace();
    // Transient state bits, never stored: 0x1 locked, 0x2 drawn apart, 0x4 text edited inside,
    // 0x8 outline changed during that edit.
    void SetState(WORD bits) { m_wState |= bits; }
    void RemoveState(WORD bits) { m_wState &= (WORD)~bits; }
    int CheckState(WORD bits) const { return (m_wState & bits) ? 1 : 0; }
    void Lock() { SetState(1); }
    void Unlock() { RemoveState(1); }
    int IsLocked() const { return CheckState(1); }
    // Whether the canvas stands in text: its host link is set.
    int IsHostedBox() const { return m_pHost ? 1 : 0; }
    // Flag 0x8: an anchored canvas follows its anchor's text down the column.
    int IsFollowed() const override { return (m_dwFlags & 0x8) ? 1 : 0; }
    void SetFollowed(int on) override { m_dwFlags = on ? (m_dwFlags | 0x8u) : (m_dwFlags & ~0x8u); }
    // Flag bit 31: the anchor's x offset was stored by an older layout, measured otherwise; the
    // first layout converts it once.
    int IsLegacyPosition() const override { return (m_dwFlags & 0x80000000u) ? 1 : 0; }
    void SetLegacyPosition(int on) override { m_dwFlags = on ? (m_dwFlags | 0x80000000u) : (m_dwFlags & ~0x80000000u); }
    // Flag 0x400: placed relative to the page rather than to the text's column.
    int IsAlignToPage() const override { return (m_dwFlags & 0x400) ? 1 : 0; }
    // Flag 0x800: an anchored canvas keeps its anchor where it is however far it moves.
    int IsAnchorLocked() const override { return (m_dwFlags & 0x800) ? 1 : 0; }
    void SetAnchorLocked(int on) { m_dwFlags = on ? (m_dwFlags | 0x800u) : (m_dwFlags & ~0x800u); }
    // The outline on the page: the solid rectangle, laid out first when the canvas changed
    // (escanvas_wrap.cpp).
    const zRect& GetOutlineRect() override;
    // The wrap region with the outline's top-left at (x, y): a polygon of the custom outline
    // (frame type 2) or the outline rectangle, with the wrap mode; null for modes 5 and up (in
    // front of or behind the text). The caller owns it.
    esRgn* MakeRgn(int x, int y) override;
    // Bits 0-2 of the flags: 0 in line, 1-4 text wraps around it, 5 in front of the text, 6
    // behind it.
    DWORD GetWrapMode() const override { return m_dwFlags & 7; }
    void SetWrapMode(DWORD mode) override { m_dwFlags = (m_dwFlags & ~(DWORD)7) | (mode & 7); }
    int IsInline() const { return GetWrapMode() == 0 ? 1 : 0; }
    int IsWrapped() const { return GetWrapMode() != 0 ? 1 : 0; }
    // Bits 8-9: 0 no horizontal alignment, 1 left, 2 centre, 3 right.
    DWORD GetAlign() const { return (m_dwFlags >> 8) & 3; }
    // Bits 16-17: the exam mark.
    DWORD GetExamMark() const { return (m_dwFlags >> 16) & 3; }
    // Flag 0x100000: the default animation is allowed.
    int IsAllowDefAnimat() const override { return (m_dwFlags & 0x100000) ? 1 : 0; }
    // Switches the default animation; the old flags go to the open undo history.
    void OnAllowDefAnimat();
    // Layout places the canvas on a page.
    void SetPage(WORD page) override { m_wPage = page; }

    // ------------------------------------------------ stored form, comparison, drawing
    // Type code, role, guide lines, flags, background, shapes, frame data, transform, object
    // part. Reading starts after the type code, which the list reads.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Roles, guide lines, frame data and shapes pair by pair; flags, background and transform do
    // not count.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // From another canvas only: role, background, flags, guide lines, margins, transform and the
    // shapes re-made in order. Page, host, origin, 3-D space and custom outline points stay.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // The shapes', then the role's.
    void CollectStyles(esStyleSheet* sheet) const override;
    // The role first (a change marks the canvas modified), then the shapes; the shapes' answer.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Draws the canvas's shapes in list order in the canvas's coordinates; nothing for a canvas
    // without shapes that is the first of its list. Under render flag 0x100000 (gray editing)
    // only the selected shapes of the render's active canvas keep their colours.
    void Draw(esRender* render, int outline) override;
    // The canvas's part of the play-mode scene: nothing without shapes; else a subject for the
    // canvas under subject with every loadable shape under it.
    void Load(elfPage* scene, elfSubject* subject) override;
    // The shape's selection mark.
    int IsSelected(const esShapeBase* shape) const { return shape && shape->m_nObjKey ? 1 : 0; }
    // The shape that leads the selection and takes property edits; null or selected.
    esShapeBase* GetActive() const { return m_pActiveShape; }
    // The shape becomes the leading one (the old one told it stops, the new one that it
    // starts); selection marks stay.
    void SetActive(esShapeBase* shape);
    // Mode 0 selects all, 1 deselects the shape, 2 selects it and makes it lead, 3 (or a null
    // shape) selects it alone, 4 toggles it. The lead then falls to the topmost selected shape
    // when it is not selected; the canvas takes the focus and its vertex selection empties.
    // The leading shape.
    esShapeBase* SetSelObj(esShapeBase* shape, int mode);
    // No shape selected, none leading; the summary is marked out of date.
    void CancelAllSelect();
    // The canvas is activated (1) or deactivated (0) in its list: a pending outline change goes
    // to the host, the transient state clears, and deactivation drops the selection.
    void OnActive_(int active);
    // No shapes and every stored field as a new canvas has it: storing it says nothing.
    int IsBlank() const;
    // Back to a new canvas's layout: page 0, no role, state 0, flags 0x1000, no background,
    // identity transform at the origin, empty frame data. Guide lines, host and links stay.
    void Initialize();

    // ------------------------------------------------ place on the page
    WORD page() const override { return m_wPage; }
    int offx() const override { return m_nOffX; }
    int offy() const override { return m_nOffY; }
    void SetOffset(int x, int y) override;
    // The transform from internal to page coordinates, before the origin.
    esMatrixObj* matrix() { return &m_matrix; }
    // out: the transform, then the translation by the origin when it is not (0, 0).
    void GetMatrix(Gdiplus::Matrix* out) const;

    // ------------------------------------------------ the list
    esCanvas* GetNext() const { return m_pNext; }
    esCanvas* GetPrev() const { return m_pPrev; }
    esAnchoredObj* GetNextInList() const override { return m_pNext; }
    // The first canvas of a list: the page's own drawing layer.
    int IsFixed() const override { return GetParent() && !m_pPrev; }
    // Fixed, and the owner is of that type code.
    int IsFixed(WORD code) const { return IsFixed() && GetParent()->type() == code; }
    // A box floating on a drawing page: not first, no host, in a drawing list.
    int IsFloatBox() const;
    // The next (prev 0) or previous canvas of the list, past the first and round the end; null
    // outside a list or without another box.
    esCanvas* GetNextBox(int prev) const;
    // Outside a list 1, the page's own layer 0; a large hosted frame with shapes only while none
    // of them is active; else 1.
    int IsDeletable() const;
    // keep set: nothing, the canvas answers itself. Else it leaves its list (which is marked
    // modified) and is deleted: null.
    esObject* DeleteSlef(int whole, int keep) override;
    // Leaves its list (the page's own layer stays); the links and the parent are cleared
    // (escanvas_move.cpp).
    void Detach() override;
    // The undo identifier of the next canvas of the list; 0 for the last.
    int GetNextObjID() override;
    // The owning list; for a canvas in no list and with up set, the list of the canvas that
    // holds it in its text (GetOwnCanvas), and so on up; else null.
    esCanvasList* GetOwnList(int up) const;
    // The canvas whose text holds this one: the canvas of the first embedder or anchor among
    // the host's ancestors; null for a free canvas.
    esCanvas* GetOwnCanvas() const;
    // The page layer of GetOwnList(1), or null.
    esCanvas* GetFixedCanvas() const;
    // Active and holding the selection. 0 outside a list.
    int IsFocused() const override;
    // Becomes the list's active canvas; 0 outside a list.
    int SetActive();
    // Becomes active and takes the selection: 0 when it already had the focus (or is in no
    // list), else 1.
    int SetFocus();
    // The list's selection state about this canvas; 0 or null outside a list, and State() and
    // GetAcmeList() null unless this canvas holds the selection.
    int InvalidateState();
    esSelState* State();
    esAcmeList* GetAcmeList();

    // The guide lines; owned by the canvas.
    esRefLine* GetRefLine() { return &m_refLine; }
    // The selected shapes as a clipboard block the caller owns; null while the canvas holds no
    // shapes, as every canvas does until shapes are stored in one (escanvas_clip.cpp).
    void* GetCurrentData(esStyleSheet* sheet) override;

    // ------------------------------------------------ place in the text
    // The canvas as the text flow holds it (esanchoredobj.h).
    esObject* GetAnchoredObject() override { return this; }
    const zRect& GetAnchoredSolidRect() override { return GetSolidRect(1); }
    // Leaves the list that owns it (GetOwnList(0)) and is appended to list, unless list is its
    // parent already (escanvas_move.cpp).
    void MoveToList(esCanvasList* list) override;
    // The in-text object that places the canvas: its anchor when the canvas floats beside the
    // text (null for an in-line or free canvas). Borrowed: the host keeps the canvas.
    esChrObj* GetAnchor() const override;
    // The host leaves its text (with undo, so that the text can bring it back) and the canvas
    // forgets it: 1, or 0 without a host (escanvas_anchor.cpp).
    int RemoveEnvoy();
    // The host leaves its text first, then the canvas's removal is recorded.
    void SetUnDelInfo() override;
    // The style sheet's anchor-mark record from the canvas's anchor; 0 without one.
    BOOL UpdateAnchorPos(esStyleSheet* sheet);
    // 532 takes the anchor host out (its site record comes back under 533); 533 brings an
    // anchor back from such a record. Anything else: null with code 0.
    void* UndataAnchorHost(WORD& code, void* data, int& size);
    // The in-text object that holds the canvas, anchor or in-line embedder; null for a free
    // canvas.
    esChrObj* GetHost() const override { return m_pHost; }
    // The host sets itself (null when it lets the canvas go).
    void SetHost(esChrObj* host) override { m_pHost = host; }
    // A hosted canvas whose host is in no text, or in hidden text.
    int IsInvisiable() const;
    // 0 for a free canvas; a hosted one is shown unless a hidden paragraph holds its host, or
    // the canvas around it is not shown.
    int IsVisibleIllustration() const;
    // While a text edit works inside (state 0x4) a change marks only the canvas, so the host's
    // text is not laid out again at every key; else the base behaviour.
    void SetModifiedFlags(int force) override;
    // The host not yet marked is marked: an embedder as its line, an anchor with force.
    void SetModifiesForHost();
    // A hosted canvas: a text edit controller starts (state 0x4) or ends; at its end a changed
    // outline (0x8) is handed to the host, and both bits clear.
    void OnSetTextUI(esObject* controller);
    // The canvas shown as selected as a whole (its anchor is in the text selection): its solid
    // rectangle filled with the selection colour of the mode. The shapes' own selection marks
    // come with the canvas's selection state.
    void DrawSelState(esRender* render, int mode) override;
    // The host when it holds the canvas in a line of text rather than anchoring it beside the
    // text; null otherwise (escanvas_hit.cpp).
    esChrObj* GetEmbedder() const override;
    // Whether a page point lies inside the outline: the custom outline of frame type 2, else the
    // outline rectangle (escanvas_hit.cpp).
    int IsPointInsideOutlines(zPoint pt) override;
    // Page points into the canvas's internal coordinates, through the inverse of its matrix;
    // 0, the points unchanged, when the matrix cannot be inverted (escanvas_hit.cpp).
    int ToInternal(Gdiplus::PointF* pts, int n) const;
    // A canvas answers level 11 itself.
    esObject* SearchUp(UINT level) override;

private:
    friend class esCanvasList;

    WORD m_wPage;
    esCanvas* m_pNext;
    esCanvas* m_pPrev;
    int m_nOffX;
    int m_nOffY;
    esMatrixObj m_matrix;
    esRefLine m_refLine;
    // Margins (frame type 0) or the border rectangle (frame type 1).
    zRect m_rcBorder;
    // Bits 12-13 the frame type; 0x1000 (a border rectangle) at construction.
    DWORD m_dwFlags;
    DWORD m_dwBackground;
    std::vector<POINT> m_customPts;
    // Borrowed: the in-text object that holds the canvas, null for a free canvas.
    esChrObj* m_pHost = nullptr;
    // Borrowed from the style sheet's role list.
    esRole* m_pRole = nullptr;
    // Owned.
    es3DSpace* m_p3DSpace = nullptr;
    // One of the shapes, or null.
    esShapeBase* m_pActiveShape = nullptr;
    WORD m_wState = 0;

public:
    // ------------------------------------------------ layout, coordinates, border and frames
    // (escanvas_layout.cpp, escanvas_border.cpp). A point p inside is at M·p + origin on the
    // page; the frame rect is internal, the outline rect on the page.
    void ToExternal(Gdiplus::Point* pts, int n) const;
    void ToExternal(Gdiplus::PointF* pts, int n) const;
    // 0, the points unchanged, when the transform cannot be inverted.
    int ToInternal(Gdiplus::Point* pts, int n) const;
    // The bounding box of the rectangle's corners under the transform (its inverse); a
    // transform that cannot be inverted leaves the rectangle as it is. Always 1.
    void ToExternal(RECT* rc) const;
    int ToInternal(RECT* rc) const;
    // Later drawing in internal coordinates lands on the page.
    void ModifyTransfrom(Gdiplus::Graphics* g) const;
    void ModifyTransfrom(eg_graphics::egGraphics* g) const;
    void ModifyTransfrom(eg_gui::GDC* dc) const;
    // Saves the graphics state, then ModifyTransfrom; the state for Restore.
    UINT InToCanvas(eg_graphics::egGraphics* g) const;
    // A shape built in page coordinates moves into internal ones.
    void ConvertAsInternal(esShapeBase* shape) const;
    // The frame rect, internal; laid out first when the canvas is marked modified.
    const zRect& GetFrameRect();
    // What to repaint, on the page: the shapes and the border rectangle. withSel asks for the
    // selection frame too, which comes with the canvas's selection state.
    zRect GetBoundsForUpdate(DWORD withSel);
    // Whether the canvas reaches past a page's own area (a box without margins on a drawing
    // page, or a canvas not on one); 0 for a canvas in text.
    int IsExtArea() const;
    // The edit bracket of a figure in text: open 1 saves the outline and flags; open 0 closes,
    // telling the host about a changed place or outline (always when force is set). One
    // bracket at a time across all canvases, on the editing thread.
    void OnEdit(int open, int force);
    // The quick layout commands of a figure in text, through the layout (kinds 0-3) or frame (4)
    // properties: 0 at the left with text on its right, 1 at the right with text on its left, 2
    // (3) in line in a paragraph of its own before (after) the text, 4 toggles margins and a
    // border rectangle. Nothing for a free or modified canvas or another kind.
    void ChangeFitureLayout(UINT kind, esStyleSheet* sheet);
    // ------------------------------------------------ the eraser (escanvas_erase.cpp)
    // The eraser's outline (page coordinates; borrowed, converted and closed here) over the
    // selected paths when the active shape is a path: a filled path loses the area, a line the
    // stretches inside; other shapes are deselected. A canvas left empty that may go is deleted:
    // 2 then (this is dead), 1 after an erase, 0 when nothing ran.
    int EraseSelectedItems(esStyleSheet* sheet, esShapePath* eraser);
    // ------------------------------------------------ the paint bucket (escanvas_fill.cpp)
    // The region the outlines around point (page coordinates) close, as a new path of the brush
    // inserted above the filled shape or group it lies in, else at the bottom (only selected
    // shapes bound it while there is a selection), and recorded as added; with recolour and a history, a filled path hit is given the
    // brush instead. Null without a brush, outside the canvas or without a closed region, and
    // for a region of this series already filled with that brush. merge is taken for uniting
    // with a neighbouring region of the series, which the canvas does not do yet.
    esShapeBase* CreateFillRgn(zPoint point, esBrushInfo* brush, int merge, int recolour);
    // Ends a series of fills: the regions made so far count as ordinary paths.
    void InitCreateRgn();
    // ------------------------------------------------ Boolean operations (escanvas_boolean.cpp)
    // The selected paths against the closed path under point (page coordinates, the caller's
    // zoom and input kind): the low four bits of mode intersect (0), unite (1), subtract the tool
    // from each operand (2) or the operands from the tool (3); 0x40 removes the operands and 0x80
    // the tool afterwards; -1 only asks. Each result goes above its operand (above the tool for
    // 3), selected, in the open history. 0 (canvas unchanged) without a tool, when the tool is
    // selected, or when a result is impossible (message 2591) or none comes and the user keeps
    // the shapes (message 2592).
    int GraphicOperation(esStyleSheet* sheet, zPoint point, int mode, int zoom, int kind);
    // The topmost closed path hit at point; null when it is selected or none is hit.
    esShapePath* FindBooleanTool(zPoint point, int zoom, int kind);
    // ------------------------------------------------ cutting by a clicked line (escanvas_cutline.cpp)
    // Every selected path cut by the unselected line under point (page coordinates, the caller's
    // zoom and input kind): a closed path into closed faces, an open one at the crossings; the
    // pieces go below it, selected, with its presentation, in the open history. Mode 0x40
    // removes each path cut, 0x80 the line; -1 only asks. 0 (canvas unchanged) on an empty
    // canvas, without a line hit, when the path hit or a line shape above it is selected, or
    // when no path is cut.
    int CuttingByLBCLine(esStyleSheet* sheet, zPoint point, int mode, int zoom, int kind);
    // The topmost unselected path hit, or line shape hit below every selected one, as *cutter;
    // 0 when none is, or a selected one comes first.
    int FindCuttingLine(zPoint point, int zoom, int kind, esShapeBase** cutter);

protected:
    // One path cut by cutter (as lines with asLines, or when open); the pieces are inserted
    // below it and the path stays. 1 when a piece was inserted.
    int CuttingPath(esStyleSheet* sheet, esShapePath* path, esShapeBase* cutter, int asLines);
    esShapePath* EraseRegion(esStyleSheet* sheet, esShapePath* path, esShapePath* eraser);
    esShapePath* EraseLines(esStyleSheet* sheet, esShapePath* path, esShapePath* eraser);
    esShapePath* OnItemErased(esShapePath* path, esShapePath* result);

public:

protected:
    // After a property change: a figure that went between in line and wrapped is placed in the
    // text again (kinds 0-3 by OnQuickLayout, else by its page table); one staying in line moves
    // to a paragraph of its own for kinds 2 and 3. 1 when it moved. Needs the open history.
    int CheckLayoutChange(DWORD oldFlags, int kind);
    // The host leaves the text and a new one takes the figure: an anchor for a wrapped figure
    // (an empty paragraph left behind gives way to a neighbour), an embedder at the start of a
    // new centred paragraph before (kind 2) or after the text.
    void OnQuickLayout(esStyleSheet* sheet, int kind);
    // An in-line figure goes to a centred paragraph of its own before (before nonzero) or after
    // its text; a paragraph that holds nothing else moves past its visible neighbour.
    void MoveEmbeddedCanvas(esStyleSheet* sheet, int before);

public:
    // The custom outline's point count (frame type 2), 0 without points.
    int GetCustomBorderPtCount() const { return (int)m_customPts.size(); }
    // The outline's points, their count and the frame type go to the editor.
    void GetOutlineInfo(esAreaBoder* editor);
    // The edited outline comes back (with undo); null resets the frame to margins 800/400
    // without undo.
    void SetOutlineInfo(esAreaBoder* editor);
    void SetMargin(int left, int top, int right, int bottom);
    // Left and top from rc; right and bottom stay.
    void SetMargin(const zRect& rc);
    // A border rectangle fits its shapes again on each axis whose edges differ. query nonzero
    // only asks whether it would change anything. 1 when it does (would).
    int ShrinkageMargin(int query);
    // Frame type 1: the four edges become 0, recorded.
    void ResetCanvasBoder();
    // Dragging a border handle (frame type 1). A negative handle brackets the drag: before it
    // (no history open) the margins are saved, after it (history open) the changed ones are
    // recorded with their saved values. 1 when something changed.
    int AdjustEdeg(int handle, zPoint pt);
    // Dragging a margin handle (frame type 0); a margin never becomes negative.
    void SetBorder(zPoint pt, int handle);
    // The frame band around a floating or hosted canvas; 1 on a hit (recorded in the test).
    int HitTestCanvasFrame(esHitTest* test, int band);

    // The one drag snapshot of the process (editing thread only), reset for this canvas.
    esShapeList* GetShapeList();
    static esShapeList m_shape_list;

    // ------------------------------------------------ transforms (escanvas_transform.cpp)
    // The selected shapes register with a drag: each as a shape that follows the drag matrix,
    // then its outlines.
    void LoadSelectShapes(esDrawingModifier* modifier);
    // Moves the origin; a canvas anchored in text with shapes moves by whole millimetres
    // (remainders above half round up), a fixed canvas not at all.
    void Offset(int dx, int dy) override;
    // The canvas matrix translated in that order, recorded (0x216); nothing for a fixed canvas
    // or no move.
    void Translate(int dx, int dy, Gdiplus::MatrixOrder order);
    // The rotation of the canvas matrix in degrees.
    double GetAngle() const;
    // Drag rotation: phase 0 at the press saves the matrix, 1 per move turns the saved matrix
    // about the frame's centre in steps of 5 degrees (1 with flag 0x8, none with 0x4), 2 at the
    // release records the saved matrix when it changed. 1 when something changed; a fixed
    // canvas 0.
    int Rotate(int phase, float angle, UINT flags);
    // Scale-box drag of a hosted canvas to newRect by handle (corners 0-3 keep the proportions
    // and never go below a diagonal of 200).
    void ScaleFrame(RECT* newRect, int handle);
    // Every selected shape is transformed with undo; 0 and nothing recorded for the identity.
    int MultiplyMatrix(Gdiplus::Matrix* m, int unused, int links);
    // The selection's rotation origin follows m, recorded (0x210) when it moves.
    void TransfromOrgine(Gdiplus::Matrix* m);
    // The selected shapes move from one view projection to another about their centre.
    void ChangePerspective(DWORD oldMode, DWORD newMode);
    void MirrSel(DWORD viewMode, int horizontal);
    // Turns the selection by angle about origin, or makes count rotated copies of it (keep 0:
    // the source counts as one and takes the ring's last place).
    void RotateSelected(DWORD viewMode, int keep, float angle, POINT origin, int count, esStyleSheet* sheet);
    // Copies at multiples of (dx, dy): a row, a column, or a grid without its first cell.
    void MakeArray(DWORD viewMode, int dx, int dy, int columns, int rows, esStyleSheet* sheet);
    // The selection pasted through m; the copies become the selection, the sources stay.
    void CopyMove(Gdiplus::Matrix* m, esStyleSheet* sheet);
    // Keeps a move of the whole selection of an embedded drawing inside its frame; 1 when a move
    // remains.
    int OnPreOffsetSelected(int& dx, int& dy);

    // ------------------------------------------------ controls and connectors (escanvas_links.cpp)
    // Stale control points and group link points for the reason (1 delete, 2 group, 3 ungroup).
    void CheckRemoveControlAndLinkInfo(UINT reason);
    // Every control passes the offset on to its controller.
    void OffsetCtrolPoint(esSeg* from, esSeg* to, int count);
    // Every control drops its points that refer to seg.
    void RemoveControlPoints(esSeg* seg);
    // Before shape is replaced or removed: what refers to it lets go, and it lets go of others;
    // a connector comes loose at both ends, a group from all its connectors (with undo).
    void RemoveControlAndLinkPoints(esShapeBase* shape);
    // Every control drops its links and every group its connectors.
    void RemoveAllControlAndLinkPoints();

protected:
    void UpdateLinkPotions(int all);
    // Marks the anchoring text object for layout on undo.
    void RecordAnchorMark();

public:

protected:
    // The outline's points moved by (dx, dy) and once more the first; count excludes that one.
    // The caller frees the array with delete[].
    POINT* GetOutlinePoints(int& count, int dx, int dy);
    // Length of the corner marks of a frame of that size.
    static int CalceCornerSize(int width, int height);
    int HitTestGlobalBoxFrame(esHitTest* test, int band);

private:
    // Records each edge that differs from was (codes 516-519) and takes now.
    void RecordMargins(const zRect& was, const zRect& now);
    zRect m_rcFrame;
    zRect m_rcOutline;

public:
    // ------------------------------------------------ drawing, selection, hit tests
    // Selection (escanvas_select.cpp). Selection is view state: nothing here records undo, and
    // every operation answers 0 and changes nothing on a canvas outside a list.
    // Rubber band in internal coordinates. objects nonzero selects shapes: flags 0x8 those the
    // band touches (their solid rectangle inflated by 1), else those it encloses; flags 0x4 adds
    // to the selection instead of replacing it. objects 0 selects the vertices inside the band
    // (of the selected shapes while one leads, unless 0x8). The first selected shape leads.
    void SelectFromRect(RECT* rect, UINT flags, int objects);
    // Selects the shapes of the same segment kind as the selection; 1 when any was added, 0 with
    // no leading shape.
    int SelectAllEqualShapeTypes();
    // The union of the selected shapes' solid rectangles, (0, 0, 0, 0) for none; with flag set
    // and a controller leading, the canvas's bounding rectangle. A first selected shape leads
    // when none does.
    zRect GetSelBounds(int flag);
    // 1 as soon as a selected shape's segment (any segment of a path) grants the feature.
    int CheckOperationFeasible(WORD feature) const;
    // Names the selection (or, with no leading shape, the canvas) as an animation role; null
    // name only asks what kind of object would carry it. Several shapes take name1, name2...
    // Answers the kind (0xFFFE for mixed kinds, 0 for no target, 0x2020 for a canvas that
    // already has a role, 0xFFFF for a page's own layer).
    WORD SetRole(esStyleSheet* sheet, const WCHAR* name);
    // Whether the canvas's role carries that name; 0 without a role.
    int IsEqualRoleName(const WCHAR* name) const;
    // Toggles the dynamic vertex handles (flag 0x4000).
    void SetDynamicMode() { m_dwFlags ^= 0x4000; }
    // A free canvas that is the first of an ordinary page's list.
    int IsWrittingCanvas() const;
    // The selected shapes' decorated edges into style: 4 for nothing or two formula boxes, a
    // shape's own refusal (that shape alone selected), else 0.
    UINT MakeEdgeStyle(esStyleSheet* sheet, esEdgeStyle* style);
    // How far an in-line canvas of one object reaches below the text baseline; -1 unless it holds
    // exactly one object with a baseline inside it. flag: from the outline, else the solid
    // rectangle.
    int GetBoxDesc(int flag) override;

    // Hit tests and snapping (escanvas_hit.cpp). Each writes its hit into the test (kind,
    // object, index) and answers 1, or 0 for a miss; tests in internal coordinates push the
    // canvas matrix on the test for their span only.
    // The canvas's entry: 1 hit, 0 miss and stop, -1 miss and let the list test further.
    int HitTestGraphics(esHitTest* test);
    // Shapes and vertex handles (the selection frame's handles in mode 0x2).
    int HitTestNormal(esHitTest* test);
    // Vertex handles: the selected vertices, then the selected shapes' handles; a click
    // remembers the handle and makes its shape lead.
    int HitTestAcme(esHitTest* test);
    // Shape bodies from the top down, the selected shapes first while one leads.
    int HitTestObjClick(esHitTest* test);
    // The kind a selected shape's own click test writes; 0 for a miss.
    int HitTestFirstObjClick(esHitTest* test);
    // The eight scale handles of a hosted canvas of frame type 0 with no leading shape (kind 51).
    int HitTestScaleBox(esHitTest* test);
    // The custom or rectangular outline of a hosted canvas: vertices (49, 50), edge middles (50),
    // edges (33), the inside (8).
    int HitTestOutlines(esHitTest* test);
    // A page point inside the frame rect.
    int IsPtInFrameRect(POINT pt);
    // Guide lines from the shapes' snap points near rect, moving with a drag. mode 0 every
    // shape, 1 all but the leading one, 2 the unselected ones.
    void LoadSnapLines(esSnapManager* manager, zRect rect, int mode, int tolerance);
    // Offers the groups' link points, then the shapes that the edit state allows, to the
    // manager; stops at the first snap.
    void SnapSnapPoint(int editState, esSnapManager* manager);

protected:
    // The selection frame's rotation origin (28), scale handles (14), inside (12) and rotation
    // and shear handles (13).
    int HitTestExPoints(esHitTest* test);
    // Controllable shapes' handles, and the controller handle beside each (19).
    int HitTestCtrlPoint(esHitTest* test);
    // Dynamic vertex editing: a handle under the pointer is remembered even without a click.
    int HitTestVertex(esHitTest* test);
    // The corners (31) and side middles (32 free, 31 hosted) of a border-rectangle frame; a free
    // canvas's side elsewhere is its frame (29).
    int HitTestEdgeFrame(esHitTest* test);
    // The x (y) values a moving rectangle aligns by: its left (top), its right (bottom) when
    // different, its middle when wider (taller) than the tolerance. Their counts.
    static int AlignCandidates(LONG from, LONG to, int tolerance, LONG out[3]);

public:
    // Drawing (escanvas_draw.cpp, escanvas_drawframe.cpp). The editing decorations read the
    // render's flags: 0x2 the host draws the selection controls, 0x8 outline mode, 0x10
    // control-point editing, 0x20 canvas frames, 0x100 a drop in progress, 0x70000 the empty
    // figure's border, 0x100000 gray editing.
    // Into a foreign target: the device rectangle (x, y, cx, cy) shows the logical window (wx,
    // wy, wcx, wcy).
    void Draw(eg_graphics::egGraphics* graphics, int x, int y, int cx, int cy, int wx, int wy, int wcx, int wcy,
              esStyleSheet* sheet, esColorScheme* scheme);
    void Draw(eg_gui::GDC* dc, int x, int y, int cx, int cy, int wx, int wy, int wcx, int wcy, esStyleSheet* sheet,
              esColorScheme* scheme);
    // Background, 3-D space and shapes, in internal coordinates.
    void DrawGraphics(esRender* render);
    // Each shape's outlines, fills and pens through fn, under the canvas transform.
    void DrawForInternal(esRender* render,
                         const std::function<void(esMoldPath*, esPenInfo*, esBrush*, Gdiplus::Matrix*)>& fn);
    // The outline polygon: editing, dash-dot with square handles; else a faint line (not in
    // outline mode).
    void DrawOutline(esRender* render, int editing);
    // Outline, drop outline or frame, as the render's mode asks; nothing for a page's own layer.
    void DrawEditRelevants(esRender* render);
    // Vertex handles or the host's selection controls, and the selected vertices.
    void DrawEditCtrlStates(esRender* render);
    // The frame decorations of a box, a hosted canvas or any other canvas.
    void DrawFrame(esRender* render);

protected:
    void FillBackround(esRender* render);
    void DrawDropOutline(esRender* render);
    void DrawControlVertex(esRender* render);
    void DrawCtrlServer(esRender* render);
    void DrawGlobalBoxFrame(esRender* render);
    void DrawScaleBoxFrame(esRender* render);
    void DrawCanvasFrame(esRender* render);
    void DrawAdjustbleBorder(esRender* render);
    // The corner-band thickness of a box's frame at that zoom: 2 to 5 device pixels.
    static int CanvasFrameSize(const zRect& frame, float scale);

    // ------------------------------------------------ editing, undo, export, clipboard
public:
    // Vertex editing (escanvas_vertex.cpp); p in internal coordinates. Each answers 0 and changes
    // nothing without a vertex selection (the canvas must hold the selection).
    // The vertices within 25 units of p of the selected shapes (every shape with all) whose
    // bounding rectangle grown by 25 holds p join the vertex selection (emptied first with
    // clear); a shape that gave one is selected. 1 when the selection state changed.
    int SelectAcmeByPoint(zPoint p, int clear, int all);
    // Drops the selected vertex within 10 units of p: 1 when one went.
    int RemoveAcmeByPoint(zPoint p);
    // The lines break at the selected vertices.
    void BreakLines();
    // The junctors learn what the selected vertices allow: 1.
    int TestConnect(esJunctor* pathJunctor, esJunctor* lineJunctor, int unused);
    // A junctor that can close makes its link in the open history; the vertex selection empties.
    // 1 when it did.
    int ConnectLines(esJunctor* junctor);
    // border set: AddBorderPoint. Else p (on the page) goes to the first selected shape whose
    // solid rectangle grown by tolerance holds it; 1 when that shape took the point.
    int AddNewPoint(zPoint p, int query, int border, int tolerance);
    // Frame type 2 only: the custom point within tolerance of p (page) is removed (0x20B), never
    // below three points. 1 when a point lay within reach (query only asks).
    int DelBorderPoint(zPoint p, int query, int tolerance);
    // Closes the gap at index: 0 (nothing changes) below four points or for an index outside.
    int RemoveBorderPoint(int index);

    // Undo snapshots (escanvas_undo.cpp). The outline snapshot: WORD custom point count, the
    // points, the outline rect, the margins; malloc'ed, the caller's.
    void* GetOutlineUndoInfo(int& size);
    // Takes such a snapshot and answers the one of the state it replaced (null for a damaged
    // one, which changes nothing).
    void* SetOutlineUndoInfo(void* data, int& size);

    // The property bag (escanvas_prop.cpp): the selected shapes, then the layout (256) and frame
    // (512) groups of a canvas in a text page's list.
    void LoadProp(esPropManager* manager, DWORD mode) override;
    void SaveProp(esPropManager* manager, DWORD mode) override;

    // Clipboard and deletion (escanvas_clip.cpp). Paste from a block of GetCurrentData: tag 4, a
    // version this program reads, the styles, the rectangle (ignored), the shapes. The whole
    // block is read before any shape joins: a short or damaged block adds nothing.
    void AppendGraphics(void* block, esStyleSheet* sheet);
    // Copies placed through matrix, inside an open history (each addition recorded).
    void OnPast(void* block, Gdiplus::Matrix* matrix, esStyleSheet* sheet);
    // The count and the shapes from an archive already there; with dropControls control shapes
    // are skipped. Raises the memory exception on a damaged record before adding anything.
    void OnPast(zArchive& ar, esStyleSheet* sheet, esUndo* undo, Gdiplus::Matrix* matrix, int dropControls);
    // 2 when the canvas deleted itself (nothing would be left and it may go), else 1.
    UINT DeleteSel();
    // The selected control shapes (and control-only groups) go: 1 when any did.
    int DeleteControlPoints();

    // Export (escanvas_export.cpp). The logical rectangle to export: the selected shapes with a
    // lead, else the frame rect (less 200 for frame type 1, plus 200 otherwise); 0 when a side
    // is 100 or less.
    int GetOutputRect(RECT* rc);
    // A bitmap of the output rectangle grown by margins, at dpi; transparent background with
    // alpha. Null when there is nothing to export. The caller owns it.
    Gdiplus::Bitmap* CreateBitmap(esStyleSheet* sheet, int dpi, RECT* margins, int alpha, int smooth);
    // Gray point shapes over the dark pixels of the selection, every 400 units.
    void CreateDotmap(esStyleSheet* sheet);
    // A picture file at path, for the device hdc: kind 0 EMF+ dual, 1 EMF+ only, other kinds
    // below 3 plain EMF, 3 and up a Windows metafile. Written under a temporary name and renamed,
    // so a failure leaves no file. 1 on success.
    int SaveAsMetafile(const WCHAR* path, int kind, HDC hdc, esStyleSheet* sheet);
    // An enhanced metafile (EMF type 3, 4 or 5) of the selection (grown by 200) or of the whole
    // canvas; null when there is nothing to export. The caller deletes it.
    HENHMETAFILE CreateEnhMetafile_FormCurSel(HDC hdc, esStyleSheet* sheet, int emfType);
    // The same of the logical rectangle rc; whole nonzero draws every shape, else the selection.
    HENHMETAFILE CreateEnhMetafile(HDC hdc, RECT* rc, esStyleSheet* sheet, int emfType, int whole);

protected:
    int AddBorderPoint(zPoint p, int query, int tolerance);
    void InsertBorderPoint(int index, zPoint p);
    // Draws the shapes of rc (whole or the selection) into the recording metafile at sx, sy.
    void DrawToMetafile(Gdiplus::Metafile* metafile, RECT* rc, float sx, float sy, esStyleSheet* sheet, int whole);
    // Data records 521-523 and the ungrouping and regrouping 61445/61446 (escanvas_undo.cpp);
    // 0 for a code it does not know. A record that does not fit the canvas changes nothing.
    int UndataEdit(WORD& code, void*& data, int& size);
    // The shape of this canvas that the open history names by id; null for any other.
    esShapeBase* OwnShapeByID(int id) const;
    void* UndoUngroup(void* data, int& size);
    void* UndoRegroup(void* data, int& size);

    // ------------------------------------------------ placeholders (escanvas_holder.cpp)
public:
    // The first empty placeholder whose hold type offers a video (0x2000); null when none.
    esShapeHolder* FindVideoPlaceHolder();
    // A pasted holder fits this canvas (esShapeHolder::NormalObject; a background page keeps
    // placeholders): 1 when it may stay. Other shapes always may.
    int KeepPastedHolder(esShapeBase* shape);
    // 1 when the canvas lies on a background page.
    int IsOnBackground() const;

protected:
    // GetBoxDesc of a single holder: a formula box or a picture gives its baseline, width and
    // height (and its segment); 0 when the holder has none.
    static int HolderBaseline(esShapeBase* shape, int& base, int& w, int& h, esSeg*& seg);
    // GetBoxDesc when the one shape is a holder; -1 when it gives no baseline.
    int HolderBoxDesc(esShapeBase* shape, int flag);
    // The click test shows placeholders' icons: the canvas lies in a drawing page's list.
    int IsHolderMode() const;
    // Placeholder mode of the click test: an empty placeholder whose icons are hit; 1 then.
    static int HitTestHolderIcons(esShapeBase* shape, esHitTest* test);

    // ------------------------------------------------ arranging the selection (escanvas_arrange*.cpp)
public:
    // Stacking: the selection passes unselected shapes upwards (downwards): mode 0 until it has
    // passed one it overlaps, 1 one place, 2 and up to the end. 1 when anything moved.
    int MoveToTop(int mode);
    int MoveToUnder(int mode);

private:
    // Both stacking moves: the children walked from the bottom up (up) or the top down. Going
    // up one place (mode 1), each selected shape is the next pivot; going down the first stays.
    int PassUnselected(int mode, int up);

public:
    // The selection becomes one group in place of its first shape (0xF005 recorded); null when
    // nothing was grouped. Messages 2589, 3300 and 2590 as the kind asks.
    esShapeGroup* CreateGroupObj(DWORD kind, short a, short b, DWORD viewMode);
    // Every selected group gives its members back to the canvas; ReGroup lays them out again.
    void UnGroupObj();
    void ReGroup(DWORD viewMode);
    // Align (0-5), distribute (6, 7) or size (8-10) the selected shapes by the active one; with
    // query only whether it can. 1 when done (possible).
    int Alignment(UINT mode, DWORD viewMode, int query);
    // The selection's edge (0 left, 1 right, 2 top, 3 bottom) onto the nearest line of a grid of
    // step from origin; a step of 0 only asks. 1 when possible.
    int Alignment_ForGrid(UINT edge, DWORD viewMode, zPoint origin, int step);
    // Every shape, moved by (dx, dy) unrecorded, goes on top of target (a selected one stays so).
    void TransferTo(esCanvas* target, int dx, int dy);
    // align 0x100 left, 0x200 centre, 0x300 right within width: an anchored, wrapped canvas
    // stores it in its flags (recorded); a free one moves its selection, or itself.
    void SetHorzAlign(WORD align, int width);
    // Path operations (escanvas_arrange_paths.cpp): merge the selected paths into the active one,
    // split multi-figure paths, join open paths into closed rings (the count, or -1 nothing open,
    // -2 no chain, -3 not a path), break shapes into paths (the count).
    int HeBing(int query);
    int FenJie(int query);
    int LinkClose(int query);
    int BreakShape(esStyleSheet* sheet);
    // Cuts every selected path (but the line itself) along the cutting line's figures
    // (escanvas_cutting.cpp): a path of straight pieces that the line crosses is replaced by its
    // pieces between the crossings, each a selected path with the old presentation; a closed
    // path's pieces stay open unless closePieces is set, which closes each along its cut.
    // Curved paths are not cut. Every change goes into the open history; 1 when any was cut.
    int Cutting(esStyleSheet* sheet, esShapeBase* line, int closePieces);
    // The line made solid and wider (type 1) or dashed and narrower (type 2); one already so is
    // only selected. Changes are recorded in undo when given.
    void HoldLine(int type, esShapePath* path, esUndo* undo);
    // ------------------------------------------------ scissors (escanvas_pathops.cpp)
public:
    // The figure of the topmost unselected path hit at point (page coordinates) is trimmed
    // between the crossings on either side of the point, by the selected shapes' outlines, or
    // without a selection by the path's other figures and every other shape: the stretch goes
    // (with hold 1 or 2 it stays as its own path, made solid or dashed) and the rest stays as an
    // open path, in the open history. query, or no open history, only asks whether a figure is
    // hit. 0 when nothing was hit or nothing lies between crossings there; a miss with a
    // selection clears it (1).
    int Clips(zPoint point, int hold, int zoom, int kind, int query);

protected:
    esSegList* FindClipTarget(zPoint point, int zoom, int kind, esShapePath** source);
    // A: the target figure; B: the cutting outlines. 0 when a selection gives no outline.
    int LoadClipLines(wqTwinsLineList& twins, esSegList* target, esShapePath* source);
    // 1 when the canvas was deleted with its only shape (this is dead then).
    int ReplaceClipped(esShapePath* source, esSegList* target, esShapePath* piece, esShapePath* rest, int hold,
                       esUndo* undo);
};

class esCanvasList : public esGraphObject
{
public:
    esCanvasList();
    // Deletes the canvases, except those in text, which go with their hosts.
    ~esCanvasList() override;
    Z_NO_COPY(esCanvasList);

    ZOBJECT_IDENTITY_DECL(esCanvasList);

    // The union of the canvases' solid rectangles.
    void RecalcLayout() override;

    // Takes the owner's kind (a text page's list, an OLE page's, or any other) and gives the
    // list its fixed canvas when it has none; that canvas becomes active.
    void Initialize(esObject* owner);
    // Owned from now on: linked last, the list marked modified.
    void Append(esCanvas* canvas);
    esCanvas* GetFirst() const { return m_pFirst; }
    esCanvas* GetLast() const { return m_pLast; }

    // which non-zero: the active canvas; 0: the canvas holding the selection. The first canvas
    // when there is none.
    esCanvas* GetActive(int which) const;
    // Active and holding the selection.
    int IsFocused(const esCanvas* canvas) const;
    // The canvas becomes both the active canvas and the one holding the selection.
    void ReseCanvas(esCanvas* canvas);
    // Clears the selection of the canvas holding it when a shape leads it (1 when cleared). With
    // leave the user leaves that canvas too (esCanvasState::CanceActiveCanvas), whose answer
    // then counts.
    int CancelSelect(int leave);
    // Which canvas is active and holds the selection, its selected vertices and the summary of
    // its selected shapes. Owned by the list.
    esCanvasState* GetStae() const { return m_pState; }
    int GetCount() const;
    // Takes a canvas, out of its present list first: before ref, or last when ref is null
    // (after 0); after ref, or first when ref is null (after not 0). Anything but a canvas is
    // ignored (escanvas_move.cpp).
    void Insert(esObject* obj, esObject* ref, int after) override;
    // Unlinks the canvas (the page canvas too) and hands it to the caller; it forgets the list.
    void RemoveCanvas(esCanvas* canvas);

    // ------------------------------------------------ stored form and changes
    // A text page's list stores its page canvas alone, an OLE page's and every other list the
    // count and each canvas; old layouts as their versions had them.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Same count and equal canvases in order.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CollectStyles(esStyleSheet* sheet) const override;
    // Every canvas gets the message; a changed one marks the list modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Canvases by type code: only canvases.
    esObject* CreateObject(WORD type) const override;
    int IsChanged() const { return m_wChangeFlags & 1; }
    void SetChangeFlag() { m_wChangeFlags |= 1; }
    void RemoveChangeFlag() { m_wChangeFlags &= (WORD)~1; }
    // The page canvas's content placeholder inside rect, which narrows to it; null without one
    // (placeholders are shapes, which no canvas holds yet).
    esObject* GetContentPlaceObj(RECT* rect) const;

private:
    friend class esCanvas;

    // Reads a canvas's type code, which must be a canvas's.
    static void ReadCanvasCode(zArchive& ar);
    // The links of the canvases, first to last.
    zLinks<esCanvas> Canvases();

    esCanvas* m_pFirst;
    esCanvas* m_pLast;
    // Owned.
    esCanvasState* m_pState;
    WORD m_wChangeFlags = 0;

public:
    // ------------------------------------------------ stacking, merging, names and hit tests
    // (escanvaslist.cpp). The commands that move canvases or shapes add their undo records to
    // the open history; without one they do nothing.
    // Deletes a canvas of the list (never the first); the list is marked modified.
    void RemoveItem(esCanvas* canvas);
    // Every canvas leaves the list: one hosted by a text object only forgets the list (its host
    // keeps it), every other is deleted. First and last stay as they were (destruction only).
    void RemoveAllItems();
    // Deletes every canvas placed on page or later, recording each deletion when undo is given.
    void DeleteGraps(int page, esUndo* undo);
    // 0 when the canvas is already active and holds the selection; else it becomes both: 1.
    int SetActiveCanvas(esCanvas* canvas);
    // Drawing lists only: the floating canvases that hold shapes, except that one.
    int GetCountOnPage(const esCanvas* except) const;
    // name becomes name followed by the first number from 1 that no canvas's role carries.
    void GetUniqueCanvassName(zwstr& name) const;
    // The active canvas moves up (down) the stack: mode 0 past the next canvas it overlaps,
    // 1 one step, 2 to the end; never below the page's own layer. 1 when it moved.
    int MoveToTop(int mode);
    int MoveToUnder(int mode);
    // Drawing lists only: the selected shapes of the active canvas go to a new canvas just above
    // it, which becomes active. 1 when it was made.
    int DetachCanvas(esStyleSheet* sheet);
    // Drawing lists only: the active floating canvas gives its shapes (in page coordinates) to
    // the page's own layer and is deleted. 1 when it was.
    int AtachCanvas(esStyleSheet* sheet);
    // Drawing lists only: source's shapes join the canvas holding the selection, under its own
    // shapes when source lies below it, over them otherwise; source is deleted. 1 when merged.
    int UnionCanvas(esCanvas* source);
    // The canvases from the top down; 1 on a hit, recorded in the test.
    int HitTestGraphics(esHitTest* test);
    // Frame mode (0x20) on a drawing list: the frames of the boxes other than the active one.
    int HitTestCanvasBoxes(esHitTest* test);

private:
    // The active canvas passes its next (up) or previous neighbours: MoveToTop, MoveToUnder.
    int MoveInStack(int mode, int up);
    // ------------------------------------------------ page placeholders (escanvas_holder.cpp)
public:
    // The largest content placeholder (hold word 2) of the page canvas whose solid rectangle
    // counts more 100 x 100 cells than half of rect's; its rectangle into rect. Null when none.
    esShapeHolder* GetContentPlaceObj(RECT* rect);
    // Fits the page canvas's placeholders to the layout canvas's (outside rect when given): the
    // matching ones take the layout's place, an empty page gets new ones, empty placeholders the
    // layout no longer has go, the others lose their link. Records in the open history.
    void UpdatePlaceholders(esCanvas* layout, RECT* rect, esStyleSheet* sheet);

protected:
    // The page holder that matches the layout placeholder takes its place: 1, 0 when none does.
    int ApplyPalceHolder(esShapeHolder* layout);
};
