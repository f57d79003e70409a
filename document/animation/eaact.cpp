// The play acts' shared state: links, show matrix, icon type and visibility.
#include "document/animation/eaact.h"
#include <algorithm>
#include "document/animation/tagent.h"

const WCHAR eaAct::classid_eaAct[] = u"eaAct";
ZOBJECT_IDENTITY(eaAct, zObject)
const WCHAR eaActCvs::classid_eaActCvs[] = u"eaActCvs";
ZOBJECT_IDENTITY(eaActCvs, eaAct)
const WCHAR eaActPack::classid_eaActPack[] = u"eaActPack";
ZOBJECT_IDENTITY(eaActPack, eaAct)
const WCHAR eaActDiv::classid_eaActDiv[] = u"eaActDiv";
ZOBJECT_IDENTITY(eaActDiv, eaActCvs)

eaAct::eaAct(TAgent* agent) : m_pAgent(agent) {}

eaAct::~eaAct()
{
    OnDetach();
}

eaActor* eaAct::GetActor() const
{
    return m_pAgent ? m_pAgent->GetActor() : nullptr;
}

esObject* eaAct::GetOwnObj() const
{
    return m_pAgent ? m_pAgent->GetOwnObj() : nullptr;
}

void eaAct::AddChild(eaAct* child)
{
    if (!child || child == this) return;
    if (child->m_pParent) child->OnDetach();
    child->m_pParent = this;
    m_children.push_back(child);
    m_wFlags |= kHasChildren;
}

int eaAct::GetDepth() const
{
    int depth = 0;
    for (eaAct* a = m_pParent; a; a = a->m_pParent)
        depth++;
    return depth;
}

void eaAct::AppendMatrixTo(Gdiplus::Matrix* m) const
{
    if (m && !m_showMatrix.IsIdentity()) m->Multiply(&m_showMatrix, Gdiplus::MatrixOrderAppend);
}

void eaAct::NumberRoles(WORD&) {}

void eaAct::OnDetach()
{
    if (m_pParent)
    {
        auto& list = m_pParent->m_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (list.empty()) m_pParent->m_wFlags &= (WORD)~kHasChildren;
        m_pParent = nullptr;
    }
    for (eaAct* child : m_children)
        child->m_pParent = nullptr;
    m_children.clear();
    m_wFlags &= (WORD)~kHasChildren;
}

void eaAct::CopyFrom(const eaAct* other)
{
    if (!other || other == this) return;
    m_showMatrix = other->m_showMatrix;
    m_nVisibility = other->m_nVisibility;
}
