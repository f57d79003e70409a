// Presentation agents: the tree, the transform layers and their composition, the editor's hit
// tests and bounds, and the stored layers.
#include "document/animation/tagent.h"
#include <d2d1.h>
#include "base/zarchive.h"
#include "base/zlinks.h"
#include "base/zsystem.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esanimation.h"
#include "document/core/esmatrix.h"
#include "document/core/esobject.h"
#include "document/scene/elfscene.h"

// Places presentation content through a tree of agents, which hold two matrix layers, A and B,
// round an optional act. A content point passes B, then the act, then A, and goes on through the
// parents until a focus matrix, a divided agent or the root ends the walk, depending on the
// method. The flag bits for A and B decide whether a layer counts in composition, so they must
// follow the matrices; Initialize brings them into line. The editor's hit tests, snapping and
// bounds walk the tree downwards with the layers on a matrix stack. Agents own their act but not
// their children.
const WCHAR TAgent::classid_TAgent[] = u"TAgent";
ZOBJECT_IDENTITY(TAgent, zObject)
const WCHAR TAgtSub::classid_TAgtSub[] = u"TAgtSub";
ZOBJECT_IDENTITY(TAgtSub, TAgent)
const WCHAR TAgtCvs::classid_TAgtCvs[] = u"TAgtCvs";
ZOBJECT_IDENTITY(TAgtCvs, TAgtSub)
const WCHAR TAgtPack::classid_TAgtPack[] = u"TAgtPack";
ZOBJECT_IDENTITY(TAgtPack, TAgtSub)
const WCHAR TAgtDiv::classid_TAgtDiv[] = u"TAgtDiv";
ZOBJECT_IDENTITY(TAgtDiv, TAgtCvs)
const WCHAR TAgtTxt::classid_TAgtTxt[] = u"TAgtTxt";
ZOBJECT_IDENTITY(TAgtTxt, TAgtSub)

const TAgentHitOps* TAgent::m_pHitOps = nullptr;

namespace
{
// Pushes m on the stack unless it is absent; answers the level to restore.
int PushLayer(esMatrixStack* stack, const Gdiplus::Matrix* m)
{
    return m ? stack->Multiply(m) : stack->Save();
}

int IsAgentVisible(const TAgent* agent)
{
    return agent->IsVisible();
}
} // namespace

// ---------------------------------------------------------------- construction and tree

TAgent::TAgent(elfSubject* subject, const RECT* rect) : m_pSubject(subject)
{
    if (rect)
        m_rectA = *rect;
    else
        m_rectA.SetRect(0, 0, 0, 0);
    m_rectB = m_rectA;
}

// Layers, flags and rects are copied; tree links and the act are not, so Clone makes the act
// separately.
TAgent::TAgent(elfSubject* subject, const TAgent& other)
    : m_wFlags(other.m_wFlags), m_pSubject(subject), m_matrixA(other.m_matrixA), m_matrixB(other.m_matrixB),
      m_rectA(other.m_rectA), m_rectB(other.m_rectB)
{
}

// Owns the act alone: children are cut loose, not deleted, and the subject is left untouched.
TAgent::~TAgent()
{
    // A child never keeps a pointer to a parent that is gone, nor a parent to a dead child.
    if (m_pParent) m_pParent->Remove(this);
    for (TAgent* c = m_pFirstChild; c;)
    {
        TAgent* next = c->m_pNext;
        c->m_pParent = c->m_pNext = c->m_pPrev = nullptr;
        c = next;
    }
    delete m_pAct;
}

eaAct* TAgent::NewAct()
{
    return dynamic_cast<elfActor*>(m_pSubject) ? new eaAct(this) : nullptr;
}

void TAgent::MakeActObject()
{
    if (!m_pSubject || m_pAct) return;
    m_pAct = NewAct();
}

void TAgent::Add(TAgent* child)
{
    // The caller must not pass an ancestor: that would close a ring and the walks up the parents
    // would not end.
    if (!child || child == this) return;
    // The links sit in the child, so it must leave its old list first; adding it to the same
    // parent again moves it to the tail.
    if (child->m_pParent) child->m_pParent->Remove(child);
    child->m_pParent = this;
    zLinks<TAgent>{&TAgent::m_pNext, &TAgent::m_pPrev, m_pFirstChild, m_pLastChild}.AtTail(child);
}

void TAgent::Remove(TAgent* child)
{
    if (!child || child->m_pParent != this) return;
    zLinks<TAgent>{&TAgent::m_pNext, &TAgent::m_pPrev, m_pFirstChild, m_pLastChild}.Unlink(child);
    child->m_pNext = child->m_pPrev = nullptr;
    child->m_pParent = nullptr;
}

void TAgent::OnDetach()
{
    if (m_pParent) m_pParent->Remove(this);
    m_pNext = m_pPrev = nullptr;
    m_pParent = nullptr;
    for (TAgent* c = m_pFirstChild; c;)
    {
        TAgent* next = c->m_pNext;
        c->m_pParent = c->m_pNext = c->m_pPrev = nullptr;
        c = next;
    }
    // Unlike the destructor this leaves a living agent, so the list ends must be cleared as well.
    m_pFirstChild = m_pLastChild = nullptr;
    if (m_pAct) m_pAct->OnDetach();
}

// Takes the whole subtree apart, deepest agents first; nothing is deleted. The recursion comes
// before the child's own links are cut.
void TAgent::ReleaseAllAgents()
{
    for (TAgent* c = m_pFirstChild; c;)
    {
        TAgent* next = c->m_pNext;
        c->ReleaseAllAgents();
        c->m_pParent = c->m_pNext = c->m_pPrev = nullptr;
        c = next;
    }
    m_pFirstChild = m_pLastChild = nullptr;
}

int TAgent::IsChildOf(const TAgent* other) const
{
    if (!other) return 0;
    for (const TAgent* a = m_pParent; a; a = a->m_pParent)
        if (a == other) return 1;
    return 0;
}

eaActor* TAgent::GetActor() const
{
    elfActor* actor = dynamic_cast<elfActor*>(m_pSubject);
    return actor ? actor->GetActor() : nullptr;
}

esObject* TAgent::GetOwnObj() const
{
    return m_pSubject ? m_pSubject->GetObject() : nullptr;
}

int TAgent::IsDivided() const
{
    return isKindOf(TAgtDiv::ID());
}

// Runs parents before children with one counter for the walk, so role numbers follow tree order. A
// divided agent restarts it at 0 for its children, and because the counter is passed by reference,
// siblings after it go on from there.
void TAgent::Initialize(WORD& counter)
{
    if (m_pAct) m_pAct->NumberRoles(counter);
    const D2DMatrix identity;
    if (m_matrixA != identity)
        m_wFlags |= kMatrixA;
    else
        m_wFlags &= (WORD)~kMatrixA;
    if (m_matrixB != identity)
        m_wFlags |= kMatrixB;
    else
    {
        m_wFlags &= (WORD)~kMatrixB;
        m_rectB = m_rectA;
    }
    if (IsDivided()) counter = 0;
    for (TAgent* c = m_pFirstChild; c; c = c->m_pNext)
        c->Initialize(counter);
}

void TAgent::UpdateActorItems(elfPage* page)
{
    if (elfActor* actor = dynamic_cast<elfActor*>(m_pSubject)) actor->UpdateFrame(page);
    for (TAgent* c = m_pFirstChild; c; c = c->m_pNext)
        c->UpdateActorItems(page);
}

void TAgent::SetModifiedFlags()
{
    // Goes up, not down: ancestors learn that something below changed, children are not marked.
    for (TAgent* a = this; a; a = a->m_pParent)
        a->m_wFlags |= kModified;
}

int TAgent::IsVisible() const
{
    return m_pAct ? m_pAct->IsVisible() : 1;
}

// ---------------------------------------------------------------- layers

void TAgent::SetTouchMatrix(const Gdiplus::Matrix& m)
{
    m_matrixA.CopyFrom(m);
    m_wFlags |= kMatrixA;
}

void TAgent::SetTouchMatrix(const D2DMatrix& m)
{
    m_matrixA = m;
    m_wFlags |= kMatrixA;
}

void TAgent::MultiplyToMatrixA(const D2DMatrix* m, int order)
{
    // A null m leaves the matrix alone but still brings the bit into line with it.
    if (m) m_matrixA.Multiply(*m, order);
    if (m_matrixA != D2DMatrix())
        m_wFlags |= kMatrixA;
    else
        m_wFlags &= (WORD)~kMatrixA;
}

void TAgent::MultiplyToMatrixB(const D2DMatrix* m, int order)
{
    if (m) m_matrixB.Multiply(*m, order);
    if (m_matrixB != D2DMatrix())
        m_wFlags |= kMatrixB;
    else
        m_wFlags &= (WORD)~kMatrixB;
}

void TAgent::SetRectA(const RECT* r)
{
    if (!r) return;
    m_rectA = *r;
    // Rect B is overwritten too, so a different one must be set after this call.
    m_rectB = *r;
}

void TAgent::SetRectA(const zRect& r, const Gdiplus::Matrix* m)
{
    m_rectA = r;
    m_rectB = r;
    // The bit is left as it was: while it is clear, composition skips the matrix until Initialize
    // or MultiplyToMatrixA sets it.
    if (m) m_matrixA.CopyFrom(*m);
}

void TAgent::SetRectB(const zRect& r, const Gdiplus::Matrix* m)
{
    m_rectB = r;
    if (m) m_matrixB.CopyFrom(*m);
}

void TAgent::UnionRectA(const RECT* r)
{
    if (r) m_rectA.UnionRect(&m_rectA, r);
}

void TAgent::UnionRectB(const RECT* r)
{
    if (r) m_rectB.UnionRect(&m_rectB, r);
}

void TAgent::GetRectA(RECT* r) const
{
    if (r) *r = m_rectA;
}

void TAgent::GetRectB(RECT* r) const
{
    if (r) *r = m_rectB;
}

void TAgent::MultiplyMatrixA(D2DMatrix* m, int order) const
{
    if (m && (m_wFlags & kMatrixA)) m->Multiply(m_matrixA, order);
}

void TAgent::MultiplyMatrixB(D2DMatrix* m, int order) const
{
    if (m && (m_wFlags & kMatrixB)) m->Multiply(m_matrixB, order);
}

void TAgent::MultiplyMatrixA(Gdiplus::Matrix* m, int append) const
{
    if (m && (m_wFlags & kMatrixA))
        m->Multiply(&(const Gdiplus::Matrix&)m_matrixA,
                    append ? Gdiplus::MatrixOrderAppend : Gdiplus::MatrixOrderPrepend);
}

void TAgent::MultiplyMatrixB(Gdiplus::Matrix* m, int append) const
{
    if (m && (m_wFlags & kMatrixB))
        m->Multiply(&(const Gdiplus::Matrix&)m_matrixB,
                    append ? Gdiplus::MatrixOrderAppend : Gdiplus::MatrixOrderPrepend);
}

namespace
{
// The combined transform stays on the target; a caller that needs the old one must save and
// restore it.
void MultiplyTarget(ID2D1RenderTarget* target, const D2DMatrix& layer)
{
    D2D1_MATRIX_3X2_F current;
    target->GetTransform(&current);
    D2DMatrix m(current);
    m.Multiply(layer, 0);
    target->SetTransform(&m);
}
} // namespace

void TAgent::MultiplyTransformA(ID2D1RenderTarget* target) const
{
    if (target && (m_wFlags & kMatrixA)) MultiplyTarget(target, m_matrixA);
}

void TAgent::MultiplyTransformB(ID2D1RenderTarget* target) const
{
    if (target && (m_wFlags & kMatrixB)) MultiplyTarget(target, m_matrixB);
}

// ---------------------------------------------------------------- composition

void TAgent::AppendMatrixTo(Gdiplus::Matrix* m, WORD parts) const
{
    if (!m) return;
    // B first, A last. With no act, B moving by 10 and A scaling by 2, x = 5 becomes 15 and then
    // 30; the other order would give 20.
    if ((parts & kPartB) && (m_wFlags & kMatrixB)) MultiplyMatrixB(m, 1);
    if ((parts & kPartAct) && m_pAct) m_pAct->AppendMatrixTo(m);
    if ((parts & kPartA) && (m_wFlags & kMatrixA)) MultiplyMatrixA(m, 1);
}

// Composes this agent's layers and its ancestors' into m, up to but without stop. Answers 1 when
// the agents counted are visible, 0 when one is hidden or m is null.
int TAgent::GetTotalMatrix(Gdiplus::Matrix* m, WORD parts, const TAgent* stop) const
{
    if (!m) return 0;
    m->Reset();
    int result = 1;
    for (const TAgent* a = this; a && a != stop; a = a->m_pParent)
    {
        if (a->IsDivided())
        {
            // A divided agent adds no layers; without kStopAtDiv the walk passes through it to its
            // parents.
            if (parts & kStopAtDiv) break;
        }
        else
        {
            if (!(a == this && (parts & kSkipSelf)) && (parts & (kPartA | kPartAct | kPartB)))
                a->AppendMatrixTo(m, parts);
            // A focus matrix stands in for everything above this agent, so the walk ends. It
            // applies even when kSkipSelf left out the agent's own layers.
            if (const Gdiplus::Matrix* focus = a->FocusMatrix())
            {
                m->Multiply(focus, Gdiplus::MatrixOrderAppend);
                break;
            }
        }
        // The caller's choice of parts limits the first agent only: from its parent on, A, act and
        // B are all taken.
        parts |= kPartA | kPartAct | kPartB;
        result = result && IsAgentVisible(a);
    }
    return result;
}

int TAgent::GetBasedMatrix(Gdiplus::Matrix* m) const
{
    if (!m) return 0;
    if (m_pParent) m_pParent->GetTotalMatrix(m, 7, nullptr);
    return m->IsIdentity() ? 1 : 0;
}

// The returned rect is the agent's own rect B, good while the agent lives; it comes back without m
// too. m takes content to the parent's space, with no focus matrix applied.
const RECT* TAgent::GetLocalMatrix(Gdiplus::Matrix* m, int withAct) const
{
    if (m)
    {
        if (m_wFlags & kMatrixB)
            m_matrixB.CloneTo(m);
        else
            m->Reset();
        if (withAct && m_pAct) m_pAct->AppendMatrixTo(m);
        MultiplyMatrixA(m, 1);
    }
    return &m_rectB;
}

void TAgent::GetCoreObjMatrix(Gdiplus::Matrix& m, const Gdiplus::Matrix* replace, int walk) const
{
    MultiplyMatrixB(&m, 1);
    if (m_pAct) m_pAct->AppendMatrixTo(&m);
    // The replacement stands in for A, so a caller can test another A without changing the agent.
    if (replace)
        m.Multiply(replace, Gdiplus::MatrixOrderAppend);
    else
        MultiplyMatrixA(&m, 1);
    if (!walk) return;
    // Starts at this agent although its layers are in m already: its focus matrix or being divided
    // can end the walk at once.
    for (const TAgent* a = this; a; a = a->m_pParent)
    {
        if (a->IsDivided()) break;
        if (a != this) a->AppendMatrixTo(&m, 7);
        if (const Gdiplus::Matrix* focus = a->FocusMatrix())
        {
            m.Multiply(focus, Gdiplus::MatrixOrderAppend);
            break;
        }
    }
}

// Starts from layer A alone, without the agent's own B and act, and adds the parents' layers up to
// the nearest TKpr, whose own stay out. Without one the answer is 0 and the rects are not written.
int TAgent::GetRoleEnvironment(Gdiplus::Matrix& m, RECT* keeperRect, RECT* ownRect) const
{
    if (m_wFlags & kMatrixA)
        m_matrixA.CloneTo(&m);
    else
        m.Reset();
    for (const TAgent* a = m_pParent; a; a = a->m_pParent)
    {
        if (a->isKindOf(TKpr::ID()))
        {
            if (keeperRect) *keeperRect = a->m_rectA;
            if (ownRect) *ownRect = m_rectA;
            return 1;
        }
        a->AppendMatrixTo(&m, 7);
    }
    return 0;
}

// ---------------------------------------------------------------- editor support

esMatrixStack* TAgent::EnterHitTest(esHitTest* test, int& level, eaActor*& actor)
{
    actor = nullptr;
    if (!test || !m_pHitOps) return nullptr;
    // An invisible agent or a package takes its whole subtree out of the test. A null return comes
    // before the Save, so the caller has nothing to restore; otherwise it must restore level.
    if (m_pAct && (m_pAct->IsInvisible() || m_pAct->IsPackage())) return nullptr;
    esMatrixStack* stack = m_pHitOps->stack(test);
    level = stack->Save();
    PushLayer(stack, (m_wFlags & kMatrixA) ? &(const Gdiplus::Matrix&)m_matrixA : nullptr);
    if (m_pAct)
    {
        stack->Multiply(&m_pAct->GetShowMatrix());
        actor = m_pAct->GetActor();
    }
    return stack;
}

void TAgent::FillHitBox(HITBOX* box, esObject* obj, eaActor* actor)
{
    box->pShape = obj && obj->isKindOf(u"esShapeBase") ? reinterpret_cast<esShapeBase*>(obj) : nullptr;
    box->pActor = actor;
    if (actor) box->nState = actor->exIsFrameSelected() ? 1 : 2;
}

int TAgent::edtHitTest(esHitTest* test, HITBOX* box)
{
    int level = 0;
    eaActor* actor = nullptr;
    esMatrixStack* stack = EnterHitTest(test, level, actor);
    if (!stack) return 0;
    const int own = m_pHitOps->ptInRect(test, &m_rectA);
    if (m_pFirstChild)
    {
        PushLayer(stack, (m_wFlags & kMatrixB) ? &(const Gdiplus::Matrix&)m_matrixB : nullptr);
        for (TAgent* c = m_pLastChild; c; c = c->m_pPrev)
            if (!c->IsDivided() && c->edtHitTest(test, box)) break;
    }
    stack->Restore(level);
    if (!own) return 0;
    if (box)
    {
        esObject* obj = GetOwnObj();
        box->pObject = obj;
        FillHitBox(box, obj, actor);
    }
    return 1;
}

int TAgent::edtHitTestGraphics(esHitTest* test, HITBOX* box)
{
    int level = 0;
    eaActor* actor = nullptr;
    esMatrixStack* stack = EnterHitTest(test, level, actor);
    if (!stack) return 0;
    if (m_pFirstChild)
    {
        // A second level, so that B can come off before the agent's own test while A and the act
        // stay on.
        const int inner = stack->Save();
        PushLayer(stack, (m_wFlags & kMatrixB) ? &(const Gdiplus::Matrix&)m_matrixB : nullptr);
        // A text or other plain object answers with its whole rectangle: it takes the press only
        // when nothing below it that the editor can select (a shape or an actor) does.
        HITBOX plain{};
        int plainHit = 0;
        for (TAgent* c = m_pLastChild; c; c = c->m_pPrev)
        {
            HITBOX found{};
            if (c->IsDivided() || !c->edtHitTestGraphics(test, box ? &found : nullptr)) continue;
            if (!box || found.pActor || found.pShape)
            {
                if (box) *box = found;
                stack->Restore(level);
                return 1;
            }
            if (!plainHit) plain = found, plainHit = 1;
        }
        // A plain hit is recorded only when box is set, as without one the loop has already
        // returned; the write below needs no check.
        if (plainHit)
        {
            *box = plain;
            stack->Restore(level);
            return 1;
        }
        stack->Restore(inner);
    }
    esObject* obj = GetOwnObj();
    // A negative value hands the decision to rect A, as with no object; 0 is a miss and stands.
    int hit = obj ? m_pHitOps->hitShape(obj, test) : -1;
    if (hit < 0) hit = m_pHitOps->ptInRect(test, &m_rectA);
    stack->Restore(level);
    if (!hit) return 0;
    if (box)
    {
        FillHitBox(box, obj, actor);
    }
    return 1;
}

// Saving and restoring is the caller's job. The answer is nonzero for a package, whose children
// the callers then leave out.
int TAgent::PushEditMatrices(esMatrixStack* stack)
{
    PushLayer(stack, (m_wFlags & kMatrixA) ? &(const Gdiplus::Matrix&)m_matrixA : nullptr);
    PushLayer(stack, (m_wFlags & kMatrixB) ? &(const Gdiplus::Matrix&)m_matrixB : nullptr);
    if (!m_pAct) return 0;
    stack->Multiply(&m_pAct->GetShowMatrix());
    return m_pAct->IsPackage();
}

int TAgent::edtSnapPoints(TKpr* kpr, esSnapManager* manager, UINT flags)
{
    if (!manager || !m_pHitOps || !m_pHitOps->snapStack) return 0;
    if (m_pAct && m_pAct->IsInvisible()) return 0;
    esMatrixStack* stack = m_pHitOps->snapStack(manager);
    const int level = stack->Save();
    const int package = PushEditMatrices(stack);
    esObject* obj = GetOwnObj();
    int snapped = obj && m_pHitOps->snapShape ? m_pHitOps->snapShape(obj, manager) : -1;
    // Negative means no answer from the object, counted as no snap so that the children are asked.
    if (snapped < 0) snapped = 0;
    if (!snapped && !package)
        for (TAgent* c = m_pLastChild; c; c = c->m_pPrev)
            if (!c->IsDivided() && c->edtSnapPoints(kpr, manager, flags) == 1)
            {
                snapped = 1;
                break;
            }
    stack->Restore(level);
    return snapped;
}

void TAgent::edtLoadVertexs(TKpr* kpr, esVertexList* list)
{
    if (!list || !m_pHitOps || !m_pHitOps->vertexStack) return;
    esMatrixStack* stack = m_pHitOps->vertexStack(list);
    const int level = stack->Save();
    const int package = PushEditMatrices(stack);
    if (esObject* obj = GetOwnObj())
        if (m_pHitOps->loadVertices) m_pHitOps->loadVertices(obj, list);
    if (!package)
        for (TAgent* c = m_pFirstChild; c; c = c->m_pNext)
            if (!c->IsDivided()) c->edtLoadVertexs(kpr, list);
    stack->Restore(level);
}

void TAgent::edtLoadBounds(TActiveBounding& bounding, int frame)
{
    const int level = bounding.Save();
    // Outermost layer first: the focus lies outside A, as in GetTotalMatrix, where it is appended
    // after it.
    PushLayer(&bounding, FocusMatrix());
    PushLayer(&bounding, (m_wFlags & kMatrixA) ? &(const Gdiplus::Matrix&)m_matrixA : nullptr);
    int package = 0;
    eaActor* actor = nullptr;
    if (m_pAct)
    {
        bounding.Multiply(&m_pAct->GetShowMatrix());
        package = m_pAct->IsPackage();
        actor = m_pAct->GetActor();
    }
    // Unselected agents add nothing themselves, but the walk still goes on to their children.
    if (actor && actor->exIsFrameSelected())
    {
        const RECT r = m_rectA;
        bounding.AddRect(&r);
        if (eaAction* action = actor->exGetPointedAction(frame)) bounding.AddPoint(action->GetRailPoint());
    }
    if (m_pFirstChild && !package)
    {
        PushLayer(&bounding, (m_wFlags & kMatrixB) ? &(const Gdiplus::Matrix&)m_matrixB : nullptr);
        for (TAgent* c = m_pFirstChild; c; c = c->m_pNext)
            if (!c->IsDivided()) c->edtLoadBounds(bounding, frame);
    }
    bounding.Restore(level);
}

// ---------------------------------------------------------------- storage

void TAgent::Serialize(zArchive& ar)
{
    // Order: rect A, the flags, then A if flagged, then B with rect B if flagged. The flags come
    // before the matrices because the reader needs them to know which follow.
    if (ar.IsStoring())
    {
        ar << (const RECT&)m_rectA;
        ar.WriteWord(m_wFlags);
        if (m_wFlags & kMatrixA) m_matrixA.Serialize(ar);
        if (m_wFlags & kMatrixB)
        {
            m_matrixB.Serialize(ar);
            ar << (const RECT&)m_rectB;
        }
        return;
    }
    // Read into locals first: a short record leaves the agent as it was.
    RECT a;
    ar >> a;
    const WORD flags = ar.ReadWord();
    D2DMatrix ma = m_matrixA, mb = m_matrixB;
    // A record without B has no rect B, so rect A serves for both.
    RECT b = a;
    if (flags & kMatrixA) ma.Serialize(ar);
    if (flags & kMatrixB)
    {
        mb.Serialize(ar);
        ar >> b;
    }
    m_rectA = a;
    m_rectB = b;
    m_wFlags = flags;
    m_matrixA = ma;
    m_matrixB = mb;
}

void TAgent::SerializeOutMatrix(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFlags);
        // Written whatever the A bit says, so this record has no optional parts; B and the rects
        // are not in it.
        m_matrixA.SerializeEx(ar);
        return;
    }
    const WORD flags = ar.ReadWord();
    D2DMatrix m = m_matrixA;
    m.SerializeEx(ar);
    m_wFlags = flags;
    m_matrixA = m;
}

// ---------------------------------------------------------------- kinds

TAgent* TAgtSub::Clone(elfSubject* subject) const
{
    TAgtSub* copy = new TAgtSub(subject, *this);
    if (m_pAct)
    {
        copy->MakeActObject();
        // The new subject may allow no act, so the copy can lack one though the source has it.
        if (copy->m_pAct) copy->m_pAct->CopyFrom(m_pAct);
    }
    return copy;
}

TAgtCvs::~TAgtCvs()
{
    delete m_pFocus;
}

void TAgtCvs::SetFocusMatrix(const Gdiplus::Matrix* m)
{
    // Null ends the focus. Otherwise the matrix made on first use is overwritten, so a pointer to
    // it holds until the next null.
    if (!m)
    {
        delete m_pFocus;
        m_pFocus = nullptr;
        return;
    }
    if (!m_pFocus) m_pFocus = new Gdiplus::Matrix();
    *m_pFocus = *m;
}

namespace
{
// T keeps the exact type, so the virtual NewAct called by MakeActObject builds the matching act
// before CopyFrom fills it.
template <class T> TAgent* CloneAgent(const T& source, elfSubject* subject)
{
    T* copy = new T(subject, source);
    if (source.GetAct())
    {
        copy->MakeActObject();
        if (copy->GetAct()) copy->GetAct()->CopyFrom(source.GetAct());
    }
    return copy;
}
} // namespace

TAgent* TAgtCvs::Clone(elfSubject* subject) const
{
    return CloneAgent(*this, subject);
}

TAgent* TAgtPack::Clone(elfSubject* subject) const
{
    return CloneAgent(*this, subject);
}

TAgent* TAgtDiv::Clone(elfSubject* subject) const
{
    return CloneAgent(*this, subject);
}

eaAct* TAgtCvs::NewAct()
{
    return dynamic_cast<elfActor*>(m_pSubject) ? new eaActCvs(this) : nullptr;
}

eaAct* TAgtPack::NewAct()
{
    return new eaActPack(this);
}

eaAct* TAgtDiv::NewAct()
{
    return new eaActDiv(this);
}

// The kind check makes the static_cast valid; the answer is null while no act was made.
eaActDiv* TAgtDiv::GetScript() const
{
    return m_pAct && m_pAct->isKindOf(eaActDiv::ID()) ? static_cast<eaActDiv*>(m_pAct) : nullptr;
}

// Remembers the left and right edges given at the start apart from rect A; both are 0 without a
// rect.
TAgtTxt::TAgtTxt(elfSubject* subject, const RECT* rect)
    : TAgtSub(subject, rect), m_nInitLeft(rect ? rect->left : 0), m_nInitRight(rect ? rect->right : 0)
{
}

TAgent* TAgtTxt::Clone(elfSubject* subject) const
{
    return CloneAgent(*this, subject);
}
