#pragma once
// The presentation scene: the graph of small items a page is turned into when it is played
// (Direct2D, on an elfPPage) or drawn for editing and export (GDI+, on an elfPage with a
// painter). Attributes set the current pen, brush or font of a pass, contents draw with them,
// subjects order both and carry the presentation agents that animation and touch move. The
// page's item table owns every item; subjects refer to them by index.
#include <windows.h>
#include <d2d1.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "document/core/esimageattrib.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "graphics/render/eggradient.h"
#include <algorithm>
#include <memory>
#include <vector>

class D2DBitmap;
class D2DRenderTarget;
class DWFont;
class DWGlyphRun;
class DWTextLayout;
class elfFont;
class eaAct;
class eaActor;
class elfActor;
class elfLiguid;
class elfPage;
class elfPPage;
class elfFrame;
class elfPainterFrame;
class elfRenderFrame;
class elfSubject;
class elfTabula;
class esColorScheme;
class esPainter;
class TAgent;
class TAgtSub;
class zArchive;
// A page's picture source, which bitmap brushes are made on, and its renditions.
class srcImage;
class srcImgItem;
namespace eg_graphics
{
class egBaseObject;
class egBrush;
class egFont;
class egPath;
class egPen;
class egSolidBrush;
} // namespace eg_graphics

// The identity of a scene class: its own ID, and the base's name as its class name.
#define ELF_ITEM_IDENTITY(CLASS, BASE)                                                                      \
    static const WCHAR* ID() { return u"" #CLASS; }                                                         \
    int isOf(const WCHAR* name) const override { return zObject::IsSameName(name, ID()); }                  \
    int isKindOf(const WCHAR* name) const override                                                          \
    {                                                                                                       \
        return zObject::IsSameName(name, ID()) || BASE::isKindOf(name);                                     \
    }                                                                                                       \
    const WCHAR* className() const override { return BASE::ID(); }

// The two passes an item class overrides: GDI+ onto a painter, Direct2D onto a render target.
#define ELF_ATTRIBUTE_OVERRIDES                                                                             \
    void GetAttribute(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity,              \
                      DWORD replacement) override;                                                          \
    void GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,         \
                      DWORD replacement) override
#define ELF_RENDER_OVERRIDES                                                                                \
    void Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity,                    \
                DWORD replacement) override;                                                                \
    void Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,               \
                DWORD replacement) override
#define ELF_BATCH_RENDER_OVERRIDES                                                                          \
    void BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES* sources,      \
                     DWORD opacity, DWORD replacement) override;                                            \
    void BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,  \
                     DWORD opacity, DWORD replacement) override

// The item root. Every node of the scene derives from elfItem: attributes set the current pen,
// brush or font of a pass, contents draw with them, subjects group items. A page's item table
// owns every item and gives each its 16-bit index; subjects list their elements by index, so one
// item may be listed by more than one subject.
class elfItem : public zObject
{
public:
    ELF_ITEM_IDENTITY(elfItem, zObject)
    elfItem() = default;
    elfItem(const elfItem&) = default;
    elfItem& operator=(const elfItem&) = default;
    ~elfItem() override {}

    // 0xFFFF until the page's table stores the item.
    WORD GetIndex() const { return m_wIndex; }
    WORD GetKind() const { return m_wKind; }
    // The page's item table only.
    void SetIndex(WORD index) { m_wIndex = index; }

    // Runs once, right after the item has its index and its place in its subject's list.
    virtual int OnLoad(elfPage*) { return 1; }
    virtual void OnDetach(elfPage*) {}
    virtual void OnAttach(elfPage*, TAgent*, eaAct*) {}

protected:
    explicit elfItem(WORD kind) : m_wKind(kind) {}
    WORD m_wKind = 0;
    WORD m_wIndex = 0xFFFF;
};

// Kind tests that fall through as "not of that kind" for a missing item.
inline int elfIsKindOf(const elfItem* item, const WCHAR* name)
{
    return item && item->isKindOf(name) ? 1 : 0;
}

// The colour rule of every render call: opacity 255 or more keeps the colour; below, the alpha
// byte is scaled (unsigned integers) and the colour bytes stay.
DWORD elfScaleAlpha(DWORD argb, DWORD opacity);

// The Direct2D resources of one element pass of one subject: a stack record of borrowed
// pointers. The attribute items keep the resources alive between frames, so a pass allocates
// nothing.
struct D2D_SOURCES
{
    explicit D2D_SOURCES(elfSubject* owner) : subject(owner) {}
    Z_NO_COPY(D2D_SOURCES);
    // The stroke style slot, else the stroke brush's default pen style, else null.
    ID2D1StrokeStyle* GetStrokeStyle() const;

    elfSubject* subject;
    float fPenWidth = 0;
    D2DBrush* pStroke = nullptr;
    D2DBrush* pFill = nullptr;
    ID2D1StrokeStyle* pStrokeStyle = nullptr;
    DWFont* pFont = nullptr;
    D2DBitmap* pImage = nullptr;
    elfLiguid* pLiquid = nullptr;
};

// The GDI+ resources of one element pass. The pen, brush, font and image are owned: storing a
// new one deletes the one it replaces, and the end of the pass deletes what is left, whether the
// pass ends normally or by an exception.
struct GDIP_SOURCES
{
    explicit GDIP_SOURCES(elfSubject* owner) : subject(owner) {}
    Z_NO_COPY(GDIP_SOURCES);
    ~GDIP_SOURCES();
    // Each takes ownership (null clears the slot).
    void SetPen(eg_graphics::egPen* p);
    void SetBrush(eg_graphics::egBrush* b);
    void SetFont(eg_graphics::egFont* f);
    void SetImage(eg_graphics::egBaseObject* i);

    elfSubject* subject;
    eg_graphics::egPen* pPen = nullptr;
    eg_graphics::egBrush* pBrush = nullptr;
    eg_graphics::egFont* pFont = nullptr;
    eg_graphics::egBaseObject* pImage = nullptr;
    // Borrowed.
    elfLiguid* pLiquid = nullptr;
};

// The record of one play-mode hit test, on the stack for one pointer position. When it ends
// with a hit mode, it publishes the hot rectangle of a clickable hit (codes 1 and 5) or clears
// the published page.
struct ELFHITTAG
{
    ELFHITTAG(elfPPage* page, int x, int y, int hitMode);
    Z_NO_COPY(ELFHITTAG);
    ~ELFHITTAG();

    void SetItem(elfItem* item, WORD part);
    void SetHit(elfItem* item, WORD code, WORD part, const D2DMatrix& m);
    ELFHITTAG& SetSubjectIfNone(elfSubject* s);
    void SetActorHit(elfActor* actor, eaAct* act, const D2DMatrix& m, const zRect& rc);
    void SetRect(const zRect& rc) { rect = rc; }
    int IsHit() const { return wHitCode ? 1 : 0; }
    elfItem* GetHitItem() const { return pHitItem; }
    elfSubject* GetHitSubject() const { return pHitSubject; }
    WORD GetHitCode() const { return wHitCode; }
    WORD GetHitPart() const { return wHitPart; }
    const POINT& GetPoint() const { return point; }
    // The point through the inverse of m (unchanged when m cannot be inverted).
    POINT GetPoint(const D2DMatrix& m) const;
    POINT GetLocalPoint() const { return GetPoint(matrix); }

    // The hot-rectangle state the player reads; one per process, shared by the input and the
    // render threads, so every access takes its lock.
    static void GetHotState(elfPPage** page, zRect* rc, D2DMatrix* m, int* changed);
    static void ClearHotChanged();
    // Forgets the hot page when it is the given one.
    static void ClearHotPage(elfPPage* page);

    float fTolerance;
    elfPPage* pPage;
    int nHitMode;
    zRect rect;
    D2DMatrix matrix;
    POINT point;
    eaAct* pAct = nullptr;
    float fReserved[2] = {0.5f, 0.5f};
    elfItem* pHitItem = nullptr;
    elfSubject* pHitSubject = nullptr;
    WORD wHitPart = 0;
    WORD wHitCode = 0;
};

// Contents draw with the resources of the pass and can be hit-tested.
class elfContent : public elfItem
{
public:
    ELF_ITEM_IDENTITY(elfContent, elfItem)
    // Content flag: the subject's hit test passes over the content.
    static const DWORD kNoHitTest = 0x1;
    elfContent() : elfItem(234) {}

    void AddContentFlags(DWORD flags) { m_dwContentFlags |= flags; }
    DWORD GetContentFlags() const { return m_dwContentFlags; }

    virtual void HitTest(ELFHITTAG&, const D2DMatrix&, DWORD /*opacity*/, DWORD /*flags*/) {}
    virtual void Render(elfPage*, esPainter*, GDIP_SOURCES*, DWORD /*opacity*/, DWORD /*replacement*/) {}
    virtual void Render(elfPPage*, D2DRenderTarget*, D2D_SOURCES*, DWORD /*opacity*/, DWORD /*replacement*/) {}

protected:
    explicit elfContent(WORD kind) : elfItem(kind) {}
    DWORD m_dwContentFlags = 0;
};

// Attributes load the current drawing resources of a pass into its bundle.
class elfAttribute : public elfItem
{
public:
    ELF_ITEM_IDENTITY(elfAttribute, elfItem)
    elfAttribute() = default;
    virtual void GetAttribute(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity,
                              DWORD replacement) = 0;
    virtual void GetAttribute(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                              DWORD replacement) = 0;

protected:
    explicit elfAttribute(WORD kind) : elfItem(kind) {}
};

// Texts: they count their characters for an actor's batched show.
class elfBaseText : public elfContent
{
public:
    ELF_ITEM_IDENTITY(elfBaseText, elfContent)
    virtual int GetCharCount() const = 0;
    // One character after another as parts of the frame's batched show. A text that cannot be
    // cut into characters is shown as one part of the batch.
    virtual void BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES* sources,
                             DWORD opacity, DWORD replacement);
    virtual void BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources,
                             DWORD opacity, DWORD replacement);
    // Copies the transform the characters are shown through (a format's width scale, rotated
    // lace runs); a null matrix keeps the one held.
    void SetMatrix(const Gdiplus::Matrix* matrix);
    // The six elements m11, m12, m21, m22, dx, dy; null while none was set.
    const float* GetMatrix() const { return m_bMatrix ? m_fMatrix : nullptr; }

protected:
    explicit elfBaseText(WORD kind) : elfContent(kind) {}

private:
    float m_fMatrix[6] = {1, 0, 0, 1, 0, 0};
    int m_bMatrix = 0;
};

// The page's background item: its colour scheme (a copy), rectangle and matrix.
class elfMainItem : public elfItem
{
public:
    ELF_ITEM_IDENTITY(elfMainItem, elfItem)
    // Each argument may be null: an empty rectangle, the default scheme, the identity.
    elfMainItem(const RECT* rect, const esColorScheme* scheme, const Gdiplus::Matrix* matrix);
    ~elfMainItem() override;
    // Fills the rectangle with the scheme's background colour (slot 2, opaque) when draw is set.
    void FillBackground(elfPPage* page, D2DRenderTarget* target, int draw);
    // The same on the painter, while its draw mode is 3 or less.
    void FillBackground(elfPage* page, esPainter* painter, int draw);
    esColorScheme* GetColorScheme() { return m_pScheme.get(); }
    const zRect& GetRect() const { return m_rect; }
    const D2DMatrix& GetMatrix() const { return m_matrix; }

private:
    std::unique_ptr<esColorScheme> m_pScheme;
    zRect m_rect;
    D2DMatrix m_matrix;
};

class esObject;
struct esPenInfo;
class esRole;

// A subject's child list (16-bit item indices in drawing order; hit tests walk it backwards)
// and its parent (not owned; null for a root).
class elfBaseSubject : public elfItem
{
public:
    ELF_ITEM_IDENTITY(elfBaseSubject, elfItem)
    elfBaseSubject() = default;
    Z_NO_COPY(elfBaseSubject);

    int GetChildIndexCount() const { return (int)m_children.size(); }
    WORD GetChildIndex(int i) const { return m_children[(size_t)i]; }
    const std::vector<WORD>& GetChildList() const { return m_children; }
    elfBaseSubject* GetParent() const { return m_pParent; }
    void SetParent(elfBaseSubject* parent) { m_pParent = parent; }
    // Appends the item's index and adopts it when it is a subject; 0 for an item without index.
    int AppendChild(elfItem* item);
    // 0 for a bad position or an item without index.
    int InsertChild(elfItem* item, int position);
    // Takes the index out of the list; 0 when it is not there.
    int RemoveChildIndex(WORD index);

protected:
    explicit elfBaseSubject(WORD kind) : elfItem(kind) {}
    std::vector<WORD> m_children;
    elfBaseSubject* m_pParent = nullptr;
};

// A page's root list of subjects: the background list (flag 0, kind 187) paints the page's
// main item; the foreground list (any other flag, kind 186) does not.
class elfItemList : public elfBaseSubject
{
public:
    ELF_ITEM_IDENTITY(elfItemList, elfBaseSubject)
    // The page is borrowed.
    elfItemList(elfPage* page, int flag) : elfBaseSubject(flag ? 186 : 187), m_pPage(page) {}
    elfPage* GetPage() const { return m_pPage; }
    // Every child item in order, with opacity 255 and no replacement.
    void Draw(esPainter* painter);
    // 0 at once when the page is not a play page.
    int Draw(D2DRenderTarget* target);
    // Every child item attaches under the keeper and its scene act.
    void AttachAll(TAgent* keeper);
    // The child subjects from last to first: 1 as soon as the tag holds a hit item.
    int HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags);
    int GetCount() const { return (int)m_children.size(); }
    // The i-th child item, or null when it is missing.
    elfItem* GetItem(int i) const;
    void Clear() { m_children.clear(); }

private:
    elfPage* m_pPage;
};

// One object of a page in the scene: its elements (attributes, contents, child subjects) in
// drawing order, an overlay list drawn after them outside the clip and without matrix B, the
// presentation agent that carries its rectangles and matrices, and its marks.
class elfSubject : public elfBaseSubject
{
public:
    ELF_ITEM_IDENTITY(elfSubject, elfBaseSubject)
    enum : WORD
    {
        elf_subject_types = 0x000F,
        elf_subject_canvas = 1,
        elf_subject_pack = 2,
        elf_subject_para = 3,
        elf_subject_other = 4,
        elf_submark_stand = 0x0010,
        elf_submark_core = 0x0020,
        elf_submark_object = 0x0100,
        elf_submark_cliprect = 0x0200,
        elf_submark_hiden = 0x0400,
        elf_submark_source = 0x0800,
        elf_submark_dbcode = 0xF000,
        elf_dbcode_horze_mirr = 0x1000,
        elf_dbcode_vert_mirr = 0x2000,
        elf_dbcode_rotate90 = 0x3000,
        elf_dbcode_rotate180 = 0x4000,
        elf_dbcode_full = 0x5000,
    };

    // A subject of no object over an empty rectangle, with its agent.
    elfSubject() : elfSubject(nullptr, nullptr) {}
    // obj is borrowed (may be null); rect may be null (empty). The agent is chosen by obj.
    elfSubject(esObject* obj, const RECT* rect);
    // The copy for play: the source's owner, a divided agent over the source's rectangle B,
    // type canvas; the elements are not copied.
    explicit elfSubject(const elfSubject* source);
    // A member-wise copy would share the agent and the overlay list: Clone is the only copy.
    Z_NO_COPY(elfSubject);
    // Deletes the agent and the overlay list; the listed items belong to the page.
    ~elfSubject() override;

    // ------------------------------------------------ filling
    // The page's table takes item; with child set its index joins the child list (a subject
    // gets this one as parent), else the overlay list. Then the item's OnLoad runs. Without a
    // page nobody could own the item: it is deleted.
    void Add(elfPage* page, elfItem* item, int child);
    // The pen of the following stroked geometries, from a pen description (at least 40 wide):
    // 0 for a null description, else 1.
    int AddPen(elfPage* page, const esPenInfo* pen, int child);
    // A pen of that colour, width and flags as a child: 1.
    int AddPenEx(elfPage* page, DWORD colour, float width, int flags);
    // With mode bit 2 and a colour, a solid brush of it; then with any mode a simple geometry
    // of that draw mode holding rect.
    void AddRectangle(elfPage* page, DWORD colour, const RECT* rect, BYTE mode);
    void AddClip() { m_wFlags |= elf_submark_cliprect; }
    // Moves the whole child list in front of the overlay list.
    void TransferItems();

    // The elements that are not subjects, child list first, then the overlay list; through the
    // page that holds them.
    int GetCount() const;
    elfItem* GetAt(int i) const;
    // The child subjects in order.
    int GetChildCount() const;
    elfSubject* GetChild(int i) const;
    const std::vector<WORD>* GetOverlayList() const { return m_pOverlay.get(); }
    // The page whose table holds the listed items (borrowed; null before the first Add).
    elfPage* GetItemPage() const { return m_pPage; }

    // ------------------------------------------------ marks
    // Keeps bits 3 to 7: the high byte (object, clip, hidden, copy marks, display code) goes.
    void SetSubjectType(BYTE type) { m_wFlags = (WORD)((m_wFlags & 0x00F8) | type); }
    BYTE GetSubjectType() const { return (BYTE)(m_wFlags & elf_subject_types); }
    int IsCanvas() const { return GetSubjectType() == elf_subject_canvas ? 1 : 0; }
    void MarkAsStandObj() { m_wFlags |= elf_submark_stand; }
    void MarkAsCoreObj() { m_wFlags |= elf_submark_core; }
    void SetObjMark() { m_wFlags |= elf_submark_object; }
    void MarkAsHiden() { m_wFlags |= elf_submark_hiden; }
    // The display code, and the copy mark with bit 0.
    void MarkProperty(WORD props);
    void RemoveProps(WORD bits) { m_wFlags &= (WORD)~bits; }
    int IsStandObj() const { return (m_wFlags & elf_submark_stand) ? 1 : 0; }
    int IsCoreObj() const { return (m_wFlags & elf_submark_core) ? 1 : 0; }
    int IsMarkedObj() const { return (m_wFlags & elf_submark_object) ? 1 : 0; }
    int GetObjMark() const { return IsMarkedObj(); }
    int IsClipped() const { return (m_wFlags & elf_submark_cliprect) ? 1 : 0; }
    int IsVisible() const { return (m_wFlags & elf_submark_hiden) ? 0 : 1; }
    int IsCopyable() const { return m_wFlags & elf_submark_source; }
    WORD GetDbCode() const { return (WORD)(m_wFlags & elf_submark_dbcode); }
    WORD GetFlags() const { return m_wFlags; }

    // ------------------------------------------------ agent, geometry, matrices
    TAgtSub* GetAgent() const;
    // The agent whatever its kind; null before InitAgent.
    TAgent* GetAnyAgent() const { return m_pAgent; }
    esObject* GetOwner() const { return m_pOwner; }
    esObject* GetObject() const { return m_pOwner; }
    // The device transform of the last Direct2D element pass.
    const D2DMatrix& GetMatrix() const { return m_matrix; }
    // The subject's own ink layer while it is in front, made empty on first use.
    elfTabula* GetTablet();
    // Grows rectangles A and B to hold rect; an empty rect adds nothing, and a subject still
    // without area takes rect as it is.
    void UnionRect(const RECT* rect);
    // Rectangle B, and matrix B when m is given.
    void SetRectB(const RECT* rect, const Gdiplus::Matrix* m);
    // Rectangle A and B (empty without an agent).
    const zRect& GetRect() const;
    const zRect& GetRectB() const;
    // Matrix B's translation.
    float GetOffsetX() const;
    float GetOffsetY() const;
    void GetMatrixA(Gdiplus::Matrix& m) const;
    const D2DMatrix& GetMatrixA() const;
    void SetMatrixA(const Gdiplus::Matrix& m);
    // 0 when m is matrix A already; else m becomes the switched-on matrix A and the hidden
    // mark goes: 1.
    int OnTouch(const Gdiplus::Matrix& m);
    zRect GetObjRect(const Gdiplus::Matrix* m, int flag) const;
    POINT GetCenterPoint() const;
    void GetTotalMatrix(Gdiplus::Matrix& m, WORD what, elfSubject* upTo) const;
    void SerializeOutMatrix(zArchive& ar);
    // Rectangle A a quarter turn about its centre.
    void RotateRect90();
    // Applies the display code: mirrors and turns matrix B about rectangle A's centre (0);
    // the full-view code and above come back unchanged for the stage.
    WORD OnDbCode(elfPPage* page);
    // 0 near the centre, 1 far away, the square of the normalised distance between.
    float GetCloseness(zPoint pt, int radius) const;
    // pt through the inverse of matrix A, in rectangle A.
    int InRegion(D2DPointF pt) const;

    // ------------------------------------------------ tree
    int Attach(elfSubject* child, int position);
    void Detach();
    void Release(elfPPage* page);
    // 1 when s is a proper ancestor.
    int ChildOf(const elfSubject* s) const;
    int IsChild(const elfBaseSubject* s) const { return s && s->GetParent() == this ? 1 : 0; }
    int IsTopObject(const elfSubject* s) const;
    virtual elfSubject* Clone(elfPPage* page);
    void CopyFrom(elfPPage* page, const elfSubject* source);
    void OnAttach(elfPage* page, TAgent* parent, eaAct* parentAct) override;
    void OnDetach(elfPage* page) override;
    // The subject's agent (made once, chosen by its object).
    TAgent* InitAgent(const RECT* rect);

    // ------------------------------------------------ render and hit test
    // Nothing when hidden; else matrix A and the elements.
    void Render(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement)
    {
        OnRender(page, painter, opacity, replacement);
    }
    // The page's focused subject is only recorded for the hover, which draws it in front.
    void Render(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement);
    virtual void OnRender(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement);
    virtual void OnRender(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement);
    virtual void RenderElements(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement);
    virtual void RenderElements(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement);
    virtual void SavePoint(zArchive&) {}
    virtual void RestorePoint(zArchive&) {}
    void HitTest(DWORD opacity, ELFHITTAG& tag, const D2DMatrix& m, DWORD flags);
    virtual void HittestElements(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags, DWORD opacity);
    // The units an actor's frame spreads its effect over.
    int GetBatchObjectCount(elfPage* page) const;
    // The subject as one part of an actor's batched show (it carries the object mark).
    void BatchRender(elfPPage* page, D2DRenderTarget* target, elfRenderFrame* frame, DWORD opacity,
                     DWORD replacement);
    void BatchRender(elfPage* page, esPainter* painter, elfPainterFrame* frame, DWORD opacity, DWORD replacement);

protected:
    // For subclasses and clones: no agent yet.
    explicit elfSubject(esObject* owner, int);
    elfItem* Item(WORD index) const;
    // Matrix A on the frame's stack when switched on: the level to restore to.
    int PushMatrixA(elfFrame* frame) const;
    void OnRenderElements(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement);
    void OnRenderElements(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement);

    std::unique_ptr<std::vector<WORD>> m_pOverlay;
    D2DMatrix m_matrix;
    // Owned.
    TAgent* m_pAgent = nullptr;
    esObject* m_pOwner = nullptr;
    WORD m_wFlags = 0;
    elfPage* m_pPage = nullptr;
    std::unique_ptr<elfTabula> m_pTablet;
};

// The subject of an object that plays a role: its items appear through the role's effects. The
// ex-type says how they appear: 0 with the paragraphs before it, 2 one part after another (a
// run of characters or a drop cap). A part cut at a row's edge knows where: 1 its start, 2 its
// end.
class elfActor : public elfSubject
{
public:
    ELF_ITEM_IDENTITY(elfActor, elfSubject)
    // obj and role are borrowed.
    // Makes the object's actor from the role's films.
    elfActor(esObject* obj, const RECT* rect, esRole* role);
    Z_NO_COPY(elfActor);
    ~elfActor() override;
    esRole* GetRole() const { return m_pRole; }
    int IsEqualRole(const esRole* role) const { return m_pRole == role ? 1 : 0; }
    // The act takes the type too: its first film waits as the type says.
    void SetExType(int type);
    int GetExType() const { return m_nExType; }
    void SetCutFlags(int flags) { m_nCutFlags = flags; }
    int GetCutFlags() const { return m_nCutFlags; }
    // The object's actor: none until the page's actors are made.
    eaActor* GetActor() const { return m_pActor; }
    // The act of the actor, or null.
    eaAct* GetAct() const;
    // When the agent's act changed since it was last asked (the change is taken), a play page
    // redraws the layer that holds the actor.
    void UpdateFrame(elfPage* page);
    // The units the batched show spreads over: counted on the first render, then kept.
    int GetObjectCount() const { return m_nObjectCount; }

    // The editor's pass: in draw mode 3 and above an act in box 1 is left out, except in mode 4,
    // where it is drawn as in mode 2.
    void OnRender(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement) override;
    using elfSubject::OnRender;
    // The elements through a frame of the agent's act: as one piece (the overall show), or part
    // by part when the act's effect is batched over two parts or more.
    void RenderElements(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement) override;
    void RenderElements(elfPage* page, esPainter* painter, DWORD opacity, DWORD replacement) override;
    // Under the act's show matrix; a clickable act answers on its rectangle B alone, and a
    // hidden act only when its film is armed.
    void HittestElements(ELFHITTAG& tag, const D2DMatrix& m, DWORD flags, DWORD opacity) override;
    elfSubject* Clone(elfPPage* page) override;

protected:
    // The copy a clone starts from: the source's owner and role, a new actor of that role with
    // its shows, no agent (CopyFrom gives it one).
    explicit elfActor(const elfActor* source);

private:
    // Counts the batch units on the first render.
    int ObjectCount(elfPage* page);
    void PushMatrixB(elfFrame& frame) const;
    // The child walk of a batched show (the frame has started its parts).
    void BatchWalk(elfPPage* page, D2DRenderTarget* target, elfRenderFrame& frame, DWORD opacity,
                   DWORD replacement);
    void BatchWalk(elfPage* page, esPainter* painter, elfPainterFrame& frame, DWORD opacity, DWORD replacement);

    esRole* m_pRole;
    eaActor* m_pActor = nullptr;
    int m_nExType = 1;
    int m_nCutFlags = 0;
    short m_nObjectCount = -1;
};

// One entry of a font's effect pattern (the same type as the style's, esfont.h).
typedef DWORD FONT_PATTERN;

// The brush and pen a text draws with in the GDI+ path, made on first use and recoloured for
// every part after, so that a batched show makes nothing per part or per frame.
struct elfTextInk
{
    elfTextInk();
    Z_NO_COPY(elfTextInk);
    ~elfTextInk();
    eg_graphics::egSolidBrush* Brush(DWORD argb);
    eg_graphics::egPen* Pen(DWORD argb, float width);

private:
    std::unique_ptr<eg_graphics::egSolidBrush> m_pBrush;
    std::unique_ptr<eg_graphics::egPen> m_pPen;
};

// Characters placed one by one at their own origins, in one sheet font and one colour.
class elfFixedText : public elfBaseText
{
public:
    ELF_ITEM_IDENTITY(elfFixedText, elfBaseText)
    elfFixedText(const WORD* chars, const float* originsXY, int count);
    ~elfFixedText() override;
    int GetCharCount() const override { return (int)m_chars.size(); }
    // A text named by its sheet font takes that font's LOGFONT while the page loads.
    int OnLoad(elfPage* page) override;
    // Direct2D: one glyph run in the sheet font, else in the pass's current font; nothing
    // without a font or at opacity 0. GDI+: the characters at their origins in the sheet font,
    // else the pass's font, anti-aliased; inside the clip rectangle when there is one. Nothing
    // without a font or at opacity 0.
    ELF_RENDER_OVERRIDES;
    // Character by character, each in the box the frame delays it by.
    ELF_BATCH_RENDER_OVERRIDES;
    // The same with the given font attribute's font (answer boxes walk their own items).
    void DrawWithFont(D2DRenderTarget* target, elfPage* page, elfFont* font, DWORD opacity, DWORD replacement);
    // The colour as stored (a scheme reference or ARGB); resolved by the page when played.
    void SetTextColor(DWORD colour) { m_crText = colour; }
    DWORD GetTextColor() const { return m_crText; }
    // The style sheet's font index the characters are shown in.
    void SetFont(WORD font) { m_wFont = font; }
    WORD GetFont() const { return m_wFont; }
    const std::vector<WORD>& GetChars() const { return m_chars; }
    // x and y of each character's origin (on the baseline), in pairs.
    const std::vector<float>& GetOrigins() const { return m_origins; }
    // Nothing is drawn outside the rectangle (page units); null keeps the clip held.
    void SetClipRect(const RECT* clip);
    const D2D_RECT_F* GetClipRect() const { return m_pClip.get(); }

private:
    void DrawRun(D2DRenderTarget* target, DWORD argb);
    // The GDI+ font: the sheet font's (made once) or the pass's.
    eg_graphics::egFont* GdipFont(GDIP_SOURCES* sources);

    std::vector<WORD> m_chars;
    std::vector<float> m_origins;
    std::unique_ptr<D2D_RECT_F> m_pClip;
    DWORD m_crText = 0xFF01;
    WORD m_wFont = 0xFFFF;
    // Made on the thread that draws: the sheet font's attribute and the run.
    std::unique_ptr<elfFont> m_pSheetFont;
    std::unique_ptr<DWGlyphRun> m_pRun;
    std::unique_ptr<eg_graphics::egFont> m_pGdipFont;
    elfTextInk m_ink;
};

// The font a subject's following text lines are shown in.
class elfFont : public elfAttribute
{
public:
    ELF_ITEM_IDENTITY(elfFont, elfAttribute)
    // A copy of the LOGFONT with lfHeight made positive; none (left unset) for null.
    explicit elfFont(const LOGFONTW* font = nullptr);
    // Copies take the LOGFONT only: each makes its own DirectWrite font when first drawn, so
    // that no two items own one font.
    elfFont(const elfFont& other);
    elfFont& operator=(const elfFont& other);
    ~elfFont() override;
    // A new font of the LOGFONT in the GDI+ path's slot, whatever the opacity.
    void GetAttribute(elfPage*, esPainter*, GDIP_SOURCES* sources, DWORD, DWORD) override;
    // Stores the DirectWrite font in the pass's slot (empty when none can be made).
    void GetAttribute(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD, DWORD) override;
    const LOGFONTW& GetLogFont() const { return m_font; }
    // With a target: the font, made on its device when needed; without: the font once made.
    // Null when DirectWrite has no such font.
    DWFont* GetDWFont(D2DRenderTarget* target);

private:
    LOGFONTW m_font{};
    std::unique_ptr<DWFont> m_pDWFont;
};

// A run of glyphs in the subject's current font (the last elfFont before it), each at its own
// origin on the baseline, inside a rectangle; a transform (the format's width scale) applies
// about the first origin.
class elfTextLine : public elfBaseText
{
public:
    ELF_ITEM_IDENTITY(elfTextLine, elfBaseText)
    // The pattern's entries are read from the first until one whose low four bits are not 0
    // (the end, at most the third); each earlier entry is a layer drawn under the text: a signed
    // colour type in bits 4-7 (elfPage::CalcColor), a signed offset in bits 8-31 moving it by
    // (offset, offset) further than the layers before it. Without a pattern: 3, 0, 0 (none).
    elfTextLine(const WORD* glyphs, const float* originsXY, int count, const RECT* rect,
                const FONT_PATTERN* pattern = nullptr);
    ~elfTextLine() override;
    int GetCharCount() const override { return (int)m_glyphs.size(); }
    // Character by character, each in its slice of the line with the pattern's layers under it.
    ELF_BATCH_RENDER_OVERRIDES;
    // GDI+: the layers and the text in the pass's current font, anti-aliased.
    // Direct2D: one glyph run in the pass's current font; nothing without one or at opacity 0.
    ELF_RENDER_OVERRIDES;
    void SetTextColor(DWORD colour) { m_crText = colour; }
    DWORD GetTextColor() const { return m_crText; }
    const std::vector<WORD>& GetGlyphs() const { return m_glyphs; }
    // x and y of each glyph's origin, in pairs.
    const std::vector<float>& GetOrigins() const { return m_origins; }
    const RECT& GetRect() const { return m_rect; }
    const FONT_PATTERN* GetPattern() const { return m_pattern; }
    // Hit inside the line's rectangle (the subject passes over a line marked kNoHitTest).
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;

private:
    std::vector<WORD> m_glyphs;
    std::vector<float> m_origins;
    RECT m_rect{0, 0, 0, 0};
    FONT_PATTERN m_pattern[3] = {3, 0, 0};
    DWORD m_crText = 0xFF01;
    std::unique_ptr<DWGlyphRun> m_pRun;
    elfTextInk m_ink;
};

// The pen a subject's following stroked geometries are drawn with. Flags: dash kind in bits 0-3
// (bit 7: a GDI+ dash style instead of the program's own dash table), 0x10000 one device pixel
// wide at any zoom; the Direct2D stroke style takes the whole word.
class elfPen : public elfAttribute
{
public:
    ELF_ITEM_IDENTITY(elfPen, elfAttribute)
    explicit elfPen(DWORD colour = 0, float width = 0, int flags = 0)
        : elfAttribute(211), m_crColor(colour), m_fWidth(width), m_nDash(flags)
    {
    }
    DWORD GetColor() const { return m_crColor; }
    float GetWidth() const { return m_fWidth; }
    int GetDash() const { return m_nDash; }
    void SetOpacity(int opacity) { m_byOpacity = (BYTE)opacity; }
    BYTE GetOpacity() const { return m_byOpacity; }
    // A new pen of the same colour, width, flags and opacity (the caller owns it).
    elfPen* Colne() const;
    // GDI+: a pen of the resolved colour with the factor in its alpha (the item's opacity plays
    // no part), dashed by its kind; none when that alpha is 0.
    // Direct2D: the stroke brush at item opacity times the factor, kept between frames and made
    // again only for another target; the stroke style of the flags.
    ELF_ATTRIBUTE_OVERRIDES;

private:
    D2DSolidBrush m_brush;
    D2DStrokeStyle m_style;
    DWORD m_crColor;
    float m_fWidth;
    int m_nDash;
    BYTE m_byOpacity = 255;
};

// The opacity rules of the attributes: a x b / 255 (unsigned, truncated); a colour with the
// replacement put in when it is set, then its alpha scaled (0 clears it, 255 keeps it).
DWORD elfScaleOpacity(DWORD a, DWORD b);
DWORD elfApplyAlpha(DWORD colour, DWORD replacement, DWORD alpha);

// The brushes a subject's following filled geometries are filled with. Each keeps an opacity
// (255 opaque) that the subject's own opacity scales when played.
class elfBrush : public elfAttribute
{
public:
    ELF_ITEM_IDENTITY(elfBrush, elfAttribute)
    void SetOpacity(int opacity) { m_byOpacity = (BYTE)opacity; }
    BYTE GetOpacity() const { return m_byOpacity; }
    // The fill slot is reset; each kind that draws fills it again.
    ELF_ATTRIBUTE_OVERRIDES;

protected:
    elfBrush() = default;
    explicit elfBrush(WORD kind) : elfAttribute(kind) {}

private:
    BYTE m_byOpacity = 255;
};

// Brushes laid out over the page with a transform of their own (identity at first).
class elfBrushEx : public elfBrush
{
public:
    ELF_ITEM_IDENTITY(elfBrushEx, elfBrush)
    // Replaces the transform with the six elements m11, m12, m21, m22, dx, dy.
    void SetTransfrom(const float* elements);
    void SetTransfrom(const Gdiplus::Matrix& m) { SetTransfrom(m.Elements()); }
    // The given matrix after the transform (order non-zero) or before it.
    void Multiply(const Gdiplus::Matrix* m, int order);
    const float* GetTransfrom() const { return m_fMatrix; }
    D2DMatrix GetMatrix() const
    {
        return D2DMatrix(m_fMatrix[0], m_fMatrix[1], m_fMatrix[2], m_fMatrix[3], m_fMatrix[4], m_fMatrix[5]);
    }

protected:
    elfBrushEx() = default;
    explicit elfBrushEx(WORD kind) : elfBrush(kind) {}

private:
    float m_fMatrix[6] = {1, 0, 0, 1, 0, 0};
};

class elfSolidBrush : public elfBrush
{
public:
    ELF_ITEM_IDENTITY(elfSolidBrush, elfBrush)
    explicit elfSolidBrush(DWORD colour) : elfBrush(212), m_crColor(colour) {}
    DWORD GetColor() const { return m_crColor; }
    ELF_ATTRIBUTE_OVERRIDES;

private:
    D2DSolidBrush m_brush;
    DWORD m_crColor;
};

// A hatch of a GDI+ hatch style in ARGB colours; a back colour of 0 leaves the gaps clear.
class elfHatchBrush : public elfBrush
{
public:
    ELF_ITEM_IDENTITY(elfHatchBrush, elfBrush)
    elfHatchBrush() : elfHatchBrush(0, 0, 0) {}
    elfHatchBrush(BYTE style, DWORD fore, DWORD back) : elfBrush(213), m_byStyle(style), m_crFore(fore), m_crBack(back)
    {
    }
    BYTE GetStyle() const { return m_byStyle; }
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }
    ELF_ATTRIBUTE_OVERRIDES;

private:
    D2DHatchBrush m_brush;
    BYTE m_byStyle;
    DWORD m_crFore;
    DWORD m_crBack;
};

// A hatch of the program's own patterns (kind 0-39) at a size, drawn as tiles.
class elfHatchBrushEx : public elfBrushEx
{
public:
    ELF_ITEM_IDENTITY(elfHatchBrushEx, elfBrushEx)
    // The tile of one render: the cell and tile in page units / 100, the transform's scale, the
    // bitmap side (pixels, 8..4096) and line width, and the platform brush's scale.
    struct Tile
    {
        int cell;
        int tile;
        float scale;
        int side;
        float line;
        float k;
    };
    elfHatchBrushEx() : elfHatchBrushEx(0, 0, 0, 0) {}
    elfHatchBrushEx(BYTE kind, BYTE size, DWORD fore, DWORD back)
        : elfBrushEx(215), m_byKind(kind), m_bySize(size), m_crFore(fore), m_crBack(back)
    {
    }
    BYTE GetKind() const { return m_byKind; }
    BYTE GetSize() const { return m_bySize; }
    DWORD GetForeColor() const { return m_crFore; }
    DWORD GetBackColor() const { return m_crBack; }
    Tile GetTile() const;
    ELF_ATTRIBUTE_OVERRIDES;

private:
    D2DHatchBrushEx m_brush;
    BYTE m_byKind;
    BYTE m_bySize;
    DWORD m_crFore;
    DWORD m_crBack;
};

// Colour stops: a position from 0 to 1 and an ARGB colour.
struct elfGradientStop
{
    float position;
    DWORD colour;
};

// A gradient along a direction across a rectangle (page units): from its left edge to its right
// edge, turned by the brush transform.
class elfLinearGradientBrush : public elfBrushEx
{
public:
    ELF_ITEM_IDENTITY(elfLinearGradientBrush, elfBrushEx)
    elfLinearGradientBrush() : elfBrushEx(216), m_rect{0, 0, 0, 0}, m_fAngle(0) {}
    // From the first colour to the second at angle degrees across rect: the transform turns the
    // gradient about the rectangle's centre and stretches it to reach the corners.
    elfLinearGradientBrush(DWORD from, DWORD to, float angle, RECT rect);
    // The stops become the colours at the positions (count of each; nothing for fewer than two).
    void SetInterpolationColors(const DWORD* colours, const float* positions, int count);
    // The stops mix the two colours by the factors (clamped to 0..1, channels truncated).
    void SetBolend(DWORD from, DWORD to, const float* factors, const float* positions, int count);
    // The line of the gradient at the angle through the rectangle's centre, to the farther
    // corner's reach; either output may be null.
    void GetStartEndPoint(Gdiplus::PointF* start, Gdiplus::PointF* end, float angle) const;
    // 0 tile, 1-3 tiles flipped, 4 clamp.
    void SetWrapMode(BYTE mode) { m_byWrapMode = mode; }
    BYTE GetWrapMode() const { return m_byWrapMode; }
    float GetAngle() const { return m_fAngle; }
    const RECT& GetRect() const { return m_rect; }
    const std::vector<elfGradientStop>& GetStops() const { return m_stops; }
    // Hands the stops to the Direct2D brush.
    int OnLoad(elfPage* page) override;
    ELF_ATTRIBUTE_OVERRIDES;

private:
    D2DLinearGradientBrush m_brush;
    RECT m_rect;
    float m_fAngle;
    BYTE m_byWrapMode = 0;
    std::vector<elfGradientStop> m_stops;
};

// A gradient from a centre point out to the edge of a shape (the graphics layer's gradient mode)
// filling a rectangle. The description renders the gradient in both paths: GDI+ takes a brush
// of it, Direct2D a bitmap of it stretched over the rectangle.
class elfPathGradientBrush : public elfBrush
{
public:
    ELF_ITEM_IDENTITY(elfPathGradientBrush, elfBrush)
    // An empty description.
    elfPathGradientBrush() : elfBrush(217), m_gradient(eg_gi::egGradientNone) {}
    elfPathGradientBrush(eg_gi::egGradientMode mode, const Gdiplus::RectF& rect) : elfBrush(217), m_gradient(mode, rect)
    {
    }
    elfPathGradientBrush(int mode, float left, float top, float width, float height);
    // Fewer than two stops change nothing.
    void SetInterpolationColors(const DWORD* colours, const float* positions, int count);
    void SetCenterPoint(float x, float y) { m_gradient.set_center_point(Gdiplus::PointF(x, y)); }
    // The description the creator fills (stops, centre, wrap mode and transform).
    eg_gi::eg_gradient_brush* GetData() { return &m_gradient; }
    const eg_gi::eg_gradient_brush* GetData() const { return &m_gradient; }
    int GetMode() const { return (int)m_gradient.get_mode(); }
    ELF_ATTRIBUTE_OVERRIDES;

private:
    D2DShapeGradientBrush m_brush;
    eg_gi::eg_gradient_brush m_gradient;
};

// A picture as a brush, found by its digest among the page's image sources when played and shown
// with its display attributes (colour-scheme references already resolved) through the source's
// rendition for them, which brushes of equal attributes share; the wrap mode tiles it (0-3) or
// stretches it once over the brush's placement (4, clamp). The brush keeps looking the picture
// up on every render until the page has it.
class elfBitmapBrush : public elfBrushEx
{
public:
    ELF_ITEM_IDENTITY(elfBitmapBrush, elfBrushEx)
    elfBitmapBrush() : elfBrushEx(214) { std::fill(m_digest, m_digest + 16, (BYTE)0); }
    // On a page's picture source (its digest and its rendition for the attributes; none for a
    // null source), with a copy of the attributes when given (else the default record).
    elfBitmapBrush(srcImage* image, const ES_IMAGE_ATTRIB* attrib);
    void SetDigest(const BYTE* digest) { std::copy(digest, digest + 16, m_digest); }
    const BYTE* GetDigest() const { return m_digest; }
    void SetImageAttrib(const ES_IMAGE_ATTRIB& attrib) { m_attrib = attrib; }
    const ES_IMAGE_ATTRIB& GetImageAttrib() const { return m_attrib; }
    void SetWrapMode(BYTE mode) { m_byWrapMode = mode; }
    BYTE GetWrapMode() const { return m_byWrapMode; }
    // Registers the digest with the page and, without a rendition yet, looks the picture up.
    int OnLoad(elfPage* page) override;
    // The rendition found (owned by the page's source), or null.
    srcImgItem* GetImgItem() const { return m_pItem; }
    ELF_ATTRIBUTE_OVERRIDES;

private:
    // The rendition of the digest's source for the attributes (borrowed), looked up while none
    // is found.
    srcImgItem* Item(elfPage* page);
    BYTE m_byWrapMode = 4;
    BYTE m_digest[16];
    ES_IMAGE_ATTRIB m_attrib;
    srcImgItem* m_pItem = nullptr;
    D2DBitmapBrush m_brush;
};

class esFont;

// Collects characters of one font with their baseline origins (page units) while model code
// lays them out, then loads them into a subject as a font attribute and one fixed text.
class elfCharRun
{
public:
    // The font is borrowed.
    explicit elfCharRun(esFont* font) : m_pFont(font) {}
    void Add(WORD ch, Gdiplus::PointF position);
    int GetCount() const { return (int)m_chars.size(); }
    // Adds the font's attribute and a fixed text in the font's colour (and, when transformed,
    // under its matrix) to the subject; nothing without a font or characters.
    void Load(elfPage* page, elfSubject* subject, BOOL transformed);

private:
    esFont* m_pFont;
    std::vector<WORD> m_chars;
    std::vector<float> m_origins;
};

// The outline of one character as the text loader captured it from a GDI path: float points
// with their kinds (0 start of a figure, 1 line, 3 cubic Bézier of three points; 0x80 added to a
// point that closes its figure) and their integer bounds in page units.
struct GLYPH_PATH
{
    zRect bounds;
    int count = 0;
    std::vector<Gdiplus::PointF> points;
    std::vector<BYTE> types;
    // Reads the context's current path: 1, or 0 when it has none or cannot be read whole.
    int LoadFromDC(HDC hdc);
};

// Characters drawn as filled glyph outlines (hollow, outlined and layered letters), with a font
// pattern: its layers (as a text line's) under the letters, then its end entry: low four bits 1
// hollow letters (white, outlined in the text colour), else letters in the text colour outlined
// in white; the outline's width in bits 8-31.
class elfGlyphText : public elfBaseText
{
public:
    ELF_ITEM_IDENTITY(elfGlyphText, elfBaseText)
    // Takes the array (made with new[]); without a pattern: 3, 0, 0.
    elfGlyphText(GLYPH_PATH* glyphs, WORD count, const FONT_PATTERN* pattern);
    ~elfGlyphText() override;
    int GetCharCount() const override { return m_nCount; }
    // Hit inside the union of the glyphs' bounds.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;
    // Direct2D: all outlines as one geometry, made on the first frame; nothing at opacity 0.
    // GDI+: all outlines as one path (made once, winding fill), with the same layers and end entry.
    ELF_RENDER_OVERRIDES;
    // Glyph by glyph, each in its bounds, through the glyph's own geometry or path (made once).
    ELF_BATCH_RENDER_OVERRIDES;
    void SetTextColor(DWORD colour) { m_crText = colour; }
    DWORD GetTextColor() const { return m_crText; }
    const zRect& GetBounds() const { return m_bounds; }
    const FONT_PATTERN* GetPattern() const { return m_pattern; }
    const GLYPH_PATH* GetGlyphs() const { return m_pGlyphs.get(); }

private:
    int m_nCount = 0;
    zRect m_bounds;
    FONT_PATTERN m_pattern[3] = {3, 0, 0};
    std::unique_ptr<GLYPH_PATH[]> m_pGlyphs;
    DWORD m_crText = 0xFF01;
    // Made on the thread that draws; one reference.
    ID2D1PathGeometry* m_pGeometry = nullptr;
    // The glyphs' own geometries of the batched play show (one reference each); released when
    // the whole text draws again.
    std::vector<ID2D1PathGeometry*> m_glyphGeometries;
    int m_bDeviceInUse = 0;
    std::unique_ptr<eg_graphics::egPath> m_pPath;
    std::vector<std::unique_ptr<eg_graphics::egPath>> m_glyphPaths;
    elfTextInk m_ink;

    void ReleaseGlyphGeometries();
};

// The geometry contents (they need the complete item classes above).
#include "document/scene/elfgeometry.h"
