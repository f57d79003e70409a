#pragma once
// Presentation agents: one beside every subject of a loaded page, in a tree that mirrors the
// nesting of the page's objects and is rooted at the page's keeper. An agent carries two
// transform layers (the outer one maps its own space into its parent's, the inner one its
// children's space into its own), its play act, and the tree links. From these the agents
// compose an object's total transform, hit-test and collect bounds for the animation editor,
// and apply their layers to render targets.
//
// Children are not owned: every agent belongs to its scene subject. The act is owned.
//
// Stored: the outer rectangle (four LONGs), WORD flags, the outer matrix (six floats) when
// flag 0x2 is set, and with flag 0x4 the inner matrix (six floats) and the inner rectangle.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zobject.h"
#include "document/player/direct2d/d2dmatrix.h"

class eaAct;
class eaActor;
class eaActDiv;
class elfPage;
class elfSubject;
class esHitTest;
class esMatrixStack;
class esObject;
class esShapeBase;
class esSnapManager;
class esVertexList;
class esRender;
class esCanvas;
class esTypedObject;
class TActiveBounding;
class TKpr;
class zArchive;
struct ID2D1RenderTarget;

// What a hit test of the editor found; the caller initialises it.
struct HITBOX
{
    // 1 when the hit object's actor has a frame selection, 2 when it has none.
    int nState;
    // The hit object when it is a shape, else null.
    esShapeBase* pShape;
    // The hit page object (only edtHitTest sets it).
    esObject* pObject;
    eaActor* pActor;
};

// What the hit tests need of the hit-test context and of shapes, both of which live above the
// animation model; the shapes install it.
struct TAgentHitOps
{
    // The context's transform stack.
    esMatrixStack* (*stack)(esHitTest* test);
    // Whether the test point lies in r under the current transform.
    int (*ptInRect)(esHitTest* test, const RECT* r);
    // The object's own click test when it is a shape that is not a shape group: 1 hit, 0 miss,
    // -1 when the object is not such a shape.
    int (*hitShape)(esObject* obj, esHitTest* test);
    // Whether the object is a package group.
    int (*isPackage)(esObject* obj);
    // The snap manager's transform stack.
    esMatrixStack* (*snapStack)(esSnapManager* manager);
    // A shape path offers its points: 1 when one snapped, 0 when none did, -1 when the object is
    // no shape path.
    int (*snapShape)(esObject* obj, esSnapManager* manager);
    // The vertex list's transform stack.
    esMatrixStack* (*vertexStack)(esVertexList* list);
    // A shape with content adds its editable vertices.
    void (*loadVertices)(esObject* obj, esVertexList* list);
    // -1 when the shape's parent is no canvas holding the focus; else whether the canvas has
    // the shape selected.
    int (*canvasShapeState)(esShapeBase* shape);
    // The shape's canvas selects it in a selection mode (2 add and lead, 3 alone).
    void (*selectCanvasShape)(esShapeBase* shape, int mode);
    // The editor's handle list: made with a mode, freed, emptied, hit (1 when a handle took
    // the test) and drawn.
    esVertexList* (*newVertexList)(DWORD mode);
    void (*freeVertexList)(esVertexList* list);
    void (*clearVertexList)(esVertexList* list);
    int (*hitVertexList)(esVertexList* list, esHitTest* test);
    void (*drawVertexList)(esVertexList* list, esRender* render);
    // The object as a canvas, or null.
    esCanvas* (*asCanvas)(esObject* obj);
    // The canvas as the object an act animates, or null when the canvas is fixed.
    esObject* (*movableCanvas)(esCanvas* canvas);
};

// A record that nothing builds or reads beyond its construction.
struct TLaterParam
{
    TLaterParam(esTypedObject* obj, int a, int b, int c, float f)
        : pObject(obj), n1(a), n2(b), n3(c), fValue(f)
    {
    }
    esTypedObject* pObject;
    int n1;
    int n2;
    int n3;
    float fValue;
    int nState = 0;
};

class TAgent : public zObject
{
public:
    // Flags.
    enum : WORD
    {
        kModified = 0x1,
        kMatrixA = 0x2,
        kMatrixB = 0x4,
    };
    // Parts of the total transform.
    enum : WORD
    {
        kPartA = 0x1,
        kPartAct = 0x2,
        kPartB = 0x4,
        kSkipSelf = 0x10,
        kStopAtDiv = 0x20,
    };

    // Both rectangles are rect (empty without one); both matrices the identity.
    TAgent(elfSubject* subject, const RECT* rect);
    // Flags, rectangles and matrices of other; the act is made and copies other's.
    TAgent(elfSubject* subject, const TAgent& other);
    Z_NO_COPY(TAgent);
    // Deletes the act; a parent lets go of the agent, and the children lose their parent.
    ~TAgent() override;

    ZOBJECT_IDENTITY_DECL(TAgent);

    // ------------------------------------------------ tree and act
    // Creates the act when there is a subject and none yet.
    void MakeActObject();
    void Add(TAgent* child);
    void Remove(TAgent* child);
    // Leaves the parent, drops the children and detaches the act.
    void OnDetach();
    // Every descendant loses its links; nothing is deleted.
    void ReleaseAllAgents();
    // 1 when other is an ancestor.
    int IsChildOf(const TAgent* other) const;
    TAgent* next() const { return m_pNext; }
    TAgent* GetFirstChild() const { return m_pFirstChild; }
    TAgent* GetLastChild() const { return m_pLastChild; }
    TAgent* GetParent() const { return m_pParent; }
    void SetParent(TAgent* parent) { m_pParent = parent; }
    eaAct* GetAct() const { return m_pAct; }
    elfSubject* GetSubject() const { return m_pSubject; }
    void SetSubject(elfSubject* subject) { m_pSubject = subject; }
    eaActor* GetActor() const;
    esObject* GetOwnObj() const;

    // Numbers the act's roles, fixes flags 0x2 and 0x4 by the matrices (an absent inner layer
    // takes the outer rectangle), then the children; a divided copy restarts the counter.
    void Initialize(WORD& counter);
    // Refreshes the actor subjects' frames for the page.
    void UpdateActorItems(elfPage* page);
    // Flag 0x1 on the agent and every ancestor.
    void SetModifiedFlags();
    WORD Is(WORD bits) const { return (WORD)(m_wFlags & bits); }
    WORD GetFlags() const { return m_wFlags; }
    // The act's visibility; 1 without an act.
    int IsVisible() const;

    // ------------------------------------------------ layers
    void SetMatrixA(const Gdiplus::Matrix& m) { m_matrixA.CopyFrom(m); }
    void SetTouchMatrix(const Gdiplus::Matrix& m);
    void SetTouchMatrix(const D2DMatrix& m);
    void MultiplyToMatrixA(const D2DMatrix* m, int order);
    void MultiplyToMatrixB(const D2DMatrix* m, int order);
    void SetRectA(const RECT* r);
    void SetRectA(const zRect& r, const Gdiplus::Matrix* m);
    void SetRectB(const zRect& r, const Gdiplus::Matrix* m);
    void UnionRectA(const RECT* r);
    void UnionRectB(const RECT* r);
    const zRect& GetRectA() const { return m_rectA; }
    const zRect& GetRectB() const { return m_rectB; }
    void GetRectA(RECT* r) const;
    void GetRectB(RECT* r) const;
    void GetMatrixA(Gdiplus::Matrix& m) const { m_matrixA.CloneTo(&m); }
    void GetMatrixB(Gdiplus::Matrix& m) const { m_matrixB.CloneTo(&m); }
    const D2DMatrix& GetMatrixA() const { return m_matrixA; }
    const D2DMatrix& GetMatrixB() const { return m_matrixB; }
    int IsPtInRectA(POINT p) const { return m_rectA.PtInRect(p); }
    int IsPtInRectB(POINT p) const { return m_rectB.PtInRect(p); }
    // The given matrix is multiplied by the layer when the layer is present.
    void MultiplyMatrixA(D2DMatrix* m, int order) const;
    void MultiplyMatrixB(D2DMatrix* m, int order) const;
    // Appended when append is set, else prepended.
    void MultiplyMatrixA(Gdiplus::Matrix* m, int append) const;
    void MultiplyMatrixB(Gdiplus::Matrix* m, int append) const;
    // The render target's transform takes the layer first (it applies before the target's).
    void MultiplyTransformA(ID2D1RenderTarget* target) const;
    void MultiplyTransformB(ID2D1RenderTarget* target) const;

    // ------------------------------------------------ composition
    // Appends the inner layer (parts 0x4), the act's motion (0x2) and the outer layer (0x1).
    void AppendMatrixTo(Gdiplus::Matrix* m, WORD parts) const;
    // m := the object's transform from this agent up to stop (excluded); whether every agent
    // asked was visible.
    int GetTotalMatrix(Gdiplus::Matrix* m, WORD parts, const TAgent* stop) const;
    // m := the parent's whole transform; whether it is the identity.
    int GetBasedMatrix(Gdiplus::Matrix* m) const;
    // m := the inner layer (identity when absent), the act's motion when withAct is set, the
    // outer layer. The inner rectangle.
    const RECT* GetLocalMatrix(Gdiplus::Matrix* m, int withAct) const;
    // Appends the inner layer, the motion and replace (else the outer layer); with walk set the
    // ancestors follow, up to a divided copy or a canvas with a focus matrix.
    void GetCoreObjMatrix(Gdiplus::Matrix& m, const Gdiplus::Matrix* replace, int walk) const;
    // The transform to the keeper's space, the keeper's rectangle and this agent's: 1 under a
    // keeper, else 0.
    int GetRoleEnvironment(Gdiplus::Matrix& m, RECT* keeperRect, RECT* ownRect) const;

    // ------------------------------------------------ editor support
    // Each restores the stack it was given.
    int edtHitTest(esHitTest* test, HITBOX* box);
    int edtHitTestGraphics(esHitTest* test, HITBOX* box);
    // Offers the points of the shape paths to the manager, this agent's before its children's
    // (last to first): 1 when a point snapped.
    int edtSnapPoints(TKpr* kpr, esSnapManager* manager, UINT flags);
    // The selection's bounds: the rectangle of every actor with selected frames and the rotation
    // centre of its action at frame, under the agents' transforms.
    void edtLoadBounds(TActiveBounding& bounding, int frame);
    // The editable vertices of the agent's object, then of its children (first to last), each
    // under its transform.
    void edtLoadVertexs(TKpr* kpr, esVertexList* list);
    static void SetHitOps(const TAgentHitOps* ops) { m_pHitOps = ops; }
    static const TAgentHitOps* GetHitOps() { return m_pHitOps; }
    // Whether obj is a package group (0 until the shapes install their operations).
    static int IsPackageObject(esObject* obj)
    {
        return m_pHitOps && m_pHitOps->isPackage ? m_pHitOps->isPackage(obj) : 0;
    }

    // ------------------------------------------------ storage
    // A short or damaged record raises the memory exception.
    void Serialize(zArchive& ar);
    // WORD flags, then the outer matrix in its compact form.
    void SerializeOutMatrix(zArchive& ar);

protected:
    // Creates the act of this agent's kind.
    virtual eaAct* NewAct();
    // The focus matrix of a canvas agent; null for others.
    virtual const Gdiplus::Matrix* FocusMatrix() const { return nullptr; }
    int IsDivided() const;

    WORD m_wFlags = 0;
    TAgent* m_pParent = nullptr;
    TAgent* m_pNext = nullptr;
    TAgent* m_pPrev = nullptr;
    TAgent* m_pFirstChild = nullptr;
    TAgent* m_pLastChild = nullptr;
    // Owned.
    eaAct* m_pAct = nullptr;
    // Borrowed; null for a keeper.
    elfSubject* m_pSubject;
    D2DMatrix m_matrixA;
    D2DMatrix m_matrixB;
    zRect m_rectA;
    zRect m_rectB;

private:
    // The hit tests' common entry: the stack with this agent's outer layer and show matrix
    // pushed (level is where to restore it), or null for an agent that cannot be hit.
    esMatrixStack* EnterHitTest(esHitTest* test, int& level, eaActor*& actor);
    // Pushes matrix A, matrix B (each when switched on) and the act's show matrix; 1 when the
    // act is a package, whose children the editor's walks leave out.
    int PushEditMatrices(esMatrixStack* stack);
    static void FillHitBox(HITBOX* box, esObject* obj, eaActor* actor);

    static const TAgentHitOps* m_pHitOps;
};

// The agent of an ordinary object.
class TAgtSub : public TAgent
{
public:
    TAgtSub(elfSubject* subject, const RECT* rect) : TAgent(subject, rect) {}
    TAgtSub(elfSubject* subject, const TAgtSub& other) : TAgent(subject, other) {}
    ZOBJECT_IDENTITY_DECL(TAgtSub);
    // A copy for another subject; the caller owns it.
    virtual TAgent* Clone(elfSubject* subject) const;
};

// The agent of a canvas: a zoom topic may give it a focus matrix, which ends every walk up.
class TAgtCvs : public TAgtSub
{
public:
    TAgtCvs(elfSubject* subject, const RECT* rect) : TAgtSub(subject, rect) {}
    // Copies start without a focus matrix.
    TAgtCvs(elfSubject* subject, const TAgtCvs& other) : TAgtSub(subject, other) {}
    ~TAgtCvs() override;
    ZOBJECT_IDENTITY_DECL(TAgtCvs);
    TAgent* Clone(elfSubject* subject) const override;

    const Gdiplus::Matrix* GetFocusMatrix() const { return m_pFocus; }
    // A copy of m, or none with null.
    void SetFocusMatrix(const Gdiplus::Matrix* m);

protected:
    const Gdiplus::Matrix* FocusMatrix() const override { return m_pFocus; }
    eaAct* NewAct() override;

private:
    Gdiplus::Matrix* m_pFocus = nullptr;
};

// The agent of a package group.
class TAgtPack : public TAgtSub
{
public:
    TAgtPack(elfSubject* subject, const RECT* rect) : TAgtSub(subject, rect) {}
    TAgtPack(elfSubject* subject, const TAgtPack& other) : TAgtSub(subject, other) {}
    ZOBJECT_IDENTITY_DECL(TAgtPack);
    TAgent* Clone(elfSubject* subject) const override;

protected:
    eaAct* NewAct() override;
};

// The agent of a divided copy of a subject.
class TAgtDiv : public TAgtCvs
{
public:
    TAgtDiv(elfSubject* subject, const RECT* rect) : TAgtCvs(subject, rect) {}
    TAgtDiv(elfSubject* subject, const TAgtDiv& other) : TAgtCvs(subject, other) {}
    ZOBJECT_IDENTITY_DECL(TAgtDiv);
    TAgent* Clone(elfSubject* subject) const override;
    eaActDiv* GetScript() const;

protected:
    eaAct* NewAct() override;
};

// The agent of a paragraph; it keeps the left and right edges it was made with.
class TAgtTxt : public TAgtSub
{
public:
    TAgtTxt(elfSubject* subject, const RECT* rect);
    TAgtTxt(elfSubject* subject, const TAgtTxt& other)
        : TAgtSub(subject, other), m_nInitLeft(other.m_nInitLeft), m_nInitRight(other.m_nInitRight)
    {
    }
    ZOBJECT_IDENTITY_DECL(TAgtTxt);
    TAgent* Clone(elfSubject* subject) const override;
    LONG GetInitLeft() const { return m_nInitLeft; }
    LONG GetInitRight() const { return m_nInitRight; }

private:
    LONG m_nInitLeft;
    LONG m_nInitRight;
};
