#pragma once
// The shape that holds other shapes (esShapeGroup, 0x3008): a plain group made by the group
// command, a repeat group that draws its members as a grid (esShapeRepeater), or a symbol group
// read from a symbol library with control members of its own.
//
// A group owns its members, chained through their own next and previous links with the group as
// their owner, its rectangle segment (esSegGroupRect, in the shape's segment slot) and its
// repeater. It carries two transforms: the rectangle segment's matrix, which takes the group's
// moves, and the matrix layer, used instead while shape flag bit 27 is set. Regroup pushes both
// down into the members, so that a group at rest has identity matrices.
//
// Stored after the line shape's record (the shape base's before file version 1.9.9.45): the
// repeater when the kind has any of 0x7000, a WORD member count, each member's record behind its
// WORD type code, the layer, and a WORD of presentation flags (absent up to version 1.7.6.20).
// A member code outside the group's table, a record that breaks off, or repeat grids asking for
// more member copies than kMaxDrawnCopies raise the memory exception; a group of more than
// 65,535 members refuses to be written the same way.
#include <windows.h>
#include <functional>
#include "document/core/esmatrix.h"
#include "document/shapes/esshapeline.h"

template <class N> struct zLinks;
class esBrushInfo;
class esCanvas;
class esLiquid;
class esSegGroupRect;
class esShapeRepeater;
class esHitTest;
class wqLbcList;
struct tag_POINTD;
class esSnapManager;
class esSegLinkLine;
class esGraphWorker;

// Undo data of a group. Pushing transforms down is bracketed by 0xF0D (replayed first when
// undoing) and 0xF0E; 0xF0F holds the repeater's former columns and rows (WORD each); 0xF10 the
// user link array dropped or rebuilt; 0x804 the former presentation flags (WORD).
enum : WORD
{
    ES_UNDO_GROUP_BEGIN = 0xF0D,
    ES_UNDO_GROUP_END = 0xF0E,
    ES_UNDO_GROUP_COUNTS = 0xF0F,
    ES_UNDO_GROUP_LINKS = 0xF10,
    ES_UNDO_GROUP_PRESENT = 0x804,
};
// The canvas's undo data of grouping and ungrouping.
const WORD ES_UNDO_CANVAS_GROUP = 0xF005;
const WORD ES_UNDO_CANVAS_UNGROUP = 0xF006;

// Group kinds (shape flag bits 12-15) and the group's own flag bits.
enum : DWORD
{
    ES_GROUP_KIND = 0xF000,
    ES_GROUP_REPEAT = 0x7000,
    ES_GROUP_RING = 0x7000,
    ES_GROUP_SYMBOL = 0x8000,
    ES_GROUP_PACKAGE = 0x100,
    ES_GROUP_LAYER = 0x8000000,
    // Member bits that a group takes over when a member is appended (and again shifted down).
    ES_GROUP_INHERITED = 0x0CFF0000,
};

// The property group of the presentation flags and its items.
const WORD ES_PROP_GROUP_PRESENT = 2048;

class esPara;

class esShapeGroup : public esShapeLine
{
public:
    // Empty: no rectangle segment yet, identity layer, presentation flags 0.
    esShapeGroup();
    // The members, the repeater and the user link array go.
    ~esShapeGroup() override;

    ZOBJECT_IDENTITY_DECL(esShapeGroup);

    // ------------------------------------------------ overrides of the object core
    // The shape part, then every member.
    void CollectStyles(esStyleSheet* sheet) const override;
    // The shape part; then (not with request bit 0x200) the members that offer a group property
    // of the request, and the text segments of the others; then the presentation items.
    void LoadProp(esPropManager* manager, DWORD request) override;
    // As LoadProp; a changed presentation word records its old value (0x804).
    void SaveProp(esPropManager* manager, DWORD request) override;
    // The line shape's part; from a group its members, layer and presentation flags.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void* Undata(WORD& code, void* data, int& size) override;
    // A member in order: after ref (first when null) with after set, else before ref (last when
    // null). A rectangle segment goes to the segment slot.
    void Insert(esObject* obj, esObject* ref, int after) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Every member; one that answers marks the group modified.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // The shape part, the repeaters, the layers and the members pairwise.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // A repeat group, or a group that is not a package and counts more than one shape.
    int IsBatchble() const override;
    // The group's member table (and 0xB001, its rectangle); null for any other code.
    esObject* CreateObject(WORD code) const override;
    // The rectangle of the members (the rectangle segment's for a repeat group) under the
    // transforms.
    void RecalcLayout() override;

    // ------------------------------------------------ overrides of the shape
    // The layer (bit 27) or the rectangle segment takes m, and the role; members are untouched.
    void AppendMatrix(const Gdiplus::Matrix* m, esUndo* undo) override;
    void MatrixProc(UINT step) override;
    // Members in order; 1 at the first that answers 1.
    int GetColors(zArray<DWORD>* colours, DWORD request) override;
    void ToFixColor(const esColorScheme* scheme) override;

    // ------------------------------------------------ members
    // Takes the member last: it loses its next link and selection mark, and the group gains
    // its flags & 0x0CFF0000 and the same shifted down by 16.
    void Append(esShapeBase* member);
    esShapeBase* GetFirstMember() const { return m_pFirstMember; }
    esShapeBase* GetLastMember() const { return m_pLastMember; }
    // The paragraphs of the member holders' text boxes, nested groups included, in member order;
    // 1 when the function stopped the walk.
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& fn, DWORD flags);
    // Takes the member out of the chain (it stays alive and keeps no owner).
    void Unlink(esShapeBase* member);
    // The layer.
    const esMatrixObj* GetMatrix() const { return &m_layer; }
    esShapeRepeater* GetGroupInfo() const { return m_pRepeater; }
    esSegGroupRect* GetRectObject() const;
    // A new rectangle segment at the origin when the slot is empty.
    void SetRectObject();
    int IsPackage() const { return (m_dwFlags & ES_GROUP_PACKAGE) ? 1 : 0; }
    // Shapes counted as the user sees them: each non-control member counts 1; the first control
    // member halves the count and each further one takes 1 off; at least 1.
    int GetShapeCount() const;
    // Every member a control member or a control-only group (an empty group is).
    int IsCtrolOnly() const;
    // The fill of the first member that offers its fill to the group (flag 0x80000; a group
    // asks its members, a path answers esShapePath::GetBrushInfo): 1; 0 when none gives one.
    int GetBrushInfo(esBrushInfo* info);
    // The liquid of the first member that offers its liquid (flag 0x400000; a group asks its
    // members); null when it has none.
    esLiquid* GetLiquidObj() const;
    WORD GetPresentFlags() const { return m_presentFlags; }
    // The controllers of the link points among the control members, in member order.
    int GetUserLinkCount() const { return m_userLinkCount; }
    esSeg* GetUserLink(int i) const { return i >= 0 && i < m_userLinkCount ? m_ppUserLinks[i] : nullptr; }
    void CreateUserLinkPoints();

    // ------------------------------------------------ transforms
    // The rectangle segment's matrix, and with bit 27 the layer after it.
    void GetMatrixEx(Gdiplus::Matrix& out) const;
    // Appends the layer (its matrix before a change in progress) and the enclosing groups'.
    void GetTotalMatrixEx(Gdiplus::Matrix& out) const;
    // The rectangle segment's move bracket: with bit 27 the layer follows, and the role.
    void OnMovePoint(int storing);
    // The layer goes into the rectangle segment.
    void ReleaseMatrixLayer(esUndo* undo);
    // Pushes both transforms into the members and sets the repeater to one cell. With a view
    // mode the rectangle segment keeps that view's projection about the group's centre and the
    // members take the rest.
    void RelaseAllTransfrom(DWORD viewMode, esUndo* undo);
    void Regroup(int withUndo, DWORD viewMode);
    // The kind (bits 12-15 replaced by kind's); a repeat kind gets a repeater with the gaps.
    void InitGroupInfo(DWORD kind, short gapX, short gapY);
    // The members' rectangle, which the repeater and the rectangle segment take.
    zRect RecalcGroupRect();
    // After a change: the layout again.
    void CheckRectModify();

    // ------------------------------------------------ grouping
    // The members replace the group in the canvas's chain, selected, with the group's transform;
    // the group leaves the chain empty for the caller to delete. The member count less 1.
    int UnGroup(esCanvas* canvas);
    // The ungroup undo block (C run-time heap, the caller's) and its size.
    void* GetUnGroupInfo(int& size);
    // The tail of such a block, from the shape flags on.
    void SetGroupInfo(zArchive& ar);
    // Drops control members, control-only member groups and the user link array: 1 when
    // anything went.
    int RemoveControls();
    // A symbol library's record: members only.
    void LoadUserStymbol(zArchive& ar, esStyleSheet* sheet);

    // ------------------------------------------------ link points, hit tests, snapping, drawing
    // (esshapegroup_hit.cpp). Each works in the group's coordinates: GetMatrixEx is pushed on the
    // stack it is given for its span.
    // The points connectors attach to, a new[] array the caller frees: the user link points
    // (count their number), else four on each side of the rectangle (count -16).
    POINT* GetLinkPts(int& count);
    // Entry index of GetLinkPts' answer; (0, 0) outside it.
    POINT GetLinkPoint(int index);
    // The rectangle's four corners under the layer, a new[] array the caller frees; null without
    // a rectangle.
    POINT* GetRectPoints() const;
    // Index 1 the solid rectangle's centre; from 2 point 0 of member index - 2's controller.
    POINT GetGroupHandel(int index);
    // Where a placed symbol starts, and the point it aligns by; 1 when found.
    int GetStartPoint(POINT& pt, Gdiplus::Matrix* m);
    int GetAlignPoint(POINT& pt, Gdiplus::Matrix* m);
    // The one group-move controller's point 0; 0 when there is none or more than one.
    int FindGroupMoveOffset(int& x, int& y);
    // The n-th creation control (control members with flag 0x800); with deep, through a lone
    // member symbol group. Borrowed; null when there is none.
    esSeg* GetCreateCtrlObj(int n, int deep);
    int GetSnapPoints(POINT* pts, zRect& rc) override;
    // Members from the top down; a border-repeat group's hollow misses.
    int HitTestObjClick(esHitTest* test, int a) override;
    int HitTestForRole(esHitTest* test) override;
    int HitTestAcme(esHitTest* test, DWORD flags) override;
    int SnapPoint(esSnapManager* manager, int all) override;
    // Only when the render shows the solid rectangle.
    void Draw(esRender* render) override;
    // The handles of the controls the group offers, then (unless the list asks for members'
    // handles only, mode 0x80000) its own frame handles.
    void GetCtrInfo(esVertexList* list, DWORD flags, void* active, int index) override;
    // The members' outlines (kind 1 without controls, kind 4 with them), over every cell of a
    // repeat group; the group's own outline when that gives none.
    void GetLineList(esLineList* list, DWORD kind) const override;
    // With flag 0x80 and no repeater: the outline pieces of the members with flag 0x800000.
    void LoadLbcLines(wqLbcList* list, const Gdiplus::Matrix* m) override;
    // The decorated edges of the members in a new group of target; 3 for a repeat group or at
    // a member's refusal.
    UINT LoadEdge(etGroup* target, Gdiplus::Matrix* m) const override;
    // Closing a fill region at pt: the outline pieces of the members with flag 0x800000 whose
    // pen shows; 1 as soon as a filled path member (or a member group) holds pt. 0 for a repeat
    // group.
    int GetFillBorders(wqLbcList* list, tag_POINTD pt);
    // Drawing through a caller's function and loading into the scene (esshapegroup_draw.cpp):
    // the members under the group's transform, over every cell of a repeat group in the scene.
    void DrawForInternal(esRender* render, Gdiplus::Matrix* matrix, const esDrawInternalFn& fn) override;
    elfSubject* Load(elfPage* page, elfSubject* parent) override;

protected:
    int HitTestAcmeProc(esHitTest* test, DWORD flags);
    int SnapPointProc(esSnapManager* manager, int all);
    // The members in order, each under the group's transform.
    void Render(esRender* render) override;
    // Deletes every member, first to last.
    void RemoveAll();
    // 1 when obj is a direct member.
    int FindObj(const esObject* obj) const;

private:
    void FreeUserLinks();
    // The links of the members, first to last.
    zLinks<esShapeBase> Members();
    // The repeater's record while the kind repeats (a one-cell grid when it has none).
    void WriteRepeater(zArchive& ar, esStyleSheet* sheet) const;
    // A new repeater read while the kind repeats; none otherwise.
    void ReadRepeater(zArchive& ar, esStyleSheet* sheet);
    // Reads one member record behind its code; an unknown code raises the memory exception.
    esShapeBase* ReadMember(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The word of the presentation items that the manager holds modified.
    WORD PresentFromItems(esPropManager* manager) const;

    esShapeBase* m_pFirstMember = nullptr;
    esShapeBase* m_pLastMember = nullptr;
    // Owned array of borrowed controllers.
    esSeg** m_ppUserLinks = nullptr;
    WORD m_presentFlags = 0;
    WORD m_userLinkCount = 0;
    // Owned; null unless the kind repeats.
    esShapeRepeater* m_pRepeater = nullptr;
    esMatrixObj m_layer;

    // ------------------------------------------------ connectors glued to the group (esshapegroup_link.cpp)
public:
    // A node (line, end) at the head of the list.
    void AddLinkPoint(esSegLinkLine* line, WORD end);
    // The first node of that line and end goes.
    void RemoveLinkPoint(esSegLinkLine* line, WORD end);
    // Empties the list; each line comes loose at its end, with undo.
    void RemoveAllLinkPoints();
    // how 1: nodes where the group or the line's shape is selected; 2: where their selection
    // marks differ; 3: where the line's shape is a selected group; else all. The count removed.
    int RemoveLinkPoints(UINT how);
    // Each glued line joins the worker as a connector to re-route.
    void LoadLinkLines(esGraphWorker* worker);
    // With self the group itself, then its glued lines.
    void LoadLines(esGraphWorker* worker, int self) override;
    // The rectangle grows by each glued line's solid rectangle.
    void UnionLinks(zRect& rc);
    // The number of nodes of that line (any end with end -1).
    int CountLinks(const esSegLinkLine* line, int end) const;
    struct LINKNODE
    {
        esSegLinkLine* line;
        WORD end;
        LINKNODE* next;
    };
    const LINKNODE* GetLinkNodes() const { return m_pLinkNodes; }

private:
    // Tells every glued line to forget the group, and frees the nodes.
    void ReleaseLinks();
    // Owned nodes of borrowed lines, newest first.
    LINKNODE* m_pLinkNodes = nullptr;

    // ------------------------------------------------ repeat grids from outside (esshapegroup_copies.cpp)
public:
    // Drawing walks every cell of every repeat grid, nested grids multiplying: more member
    // copies than this (more than the pixels of a page at full size) is more than any real
    // drawing holds, and a stored group asking for it is damaged.
    static constexpr unsigned long long kMaxDrawnCopies = 1ull << 20;
    // The copies of shapes drawing the group makes: its cells (columns times rows) times the
    // members' own copies (1 for a shape that is not a group; an empty group counts 1). Counting
    // stops above cap, so the answer is at most cap + 1.
    unsigned long long DrawnCopies(unsigned long long cap) const;
    // 1 when the group or a group inside it repeats its members over more than one cell.
    int RepeatsCells() const;
    // Raises the memory exception when repeating takes DrawnCopies over kMaxDrawnCopies (a
    // large group that repeats nothing is as large as its stored bytes, and is not refused).
    void CheckDrawnCopies() const;
};
