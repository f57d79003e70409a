#include "app/shell/epdocument.h"

#include "app/agents/epuiagent.h"

const WCHAR epDocument::classid_epDocument[] = u"epDocument";

epDocument::epDocument(zOleDoc* host) : esDocument(host), m_pFirstAgent(nullptr), m_pLastAgent(nullptr) {}

epDocument::~epDocument() {}

int epDocument::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int epDocument::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esDocument::isKindOf(name);
}

void epDocument::OnActivePageChange()
{
    esDocument::OnActivePageChange();
}

void epDocument::OnRelayoutPages() {}

void epDocument::UpdateAllViews() {}

void epDocument::OnDocTitleChanged() {}

void epDocument::OnNotifyEmbedChanged() {}

void epDocument::OnResetScrollSizes() {}

void epDocument::OnCloseDocument()
{
    esBaseDoc::OnCloseDocument();
}

int epDocument::OnCheckPassword(DWORD*, zwstr& password)
{
    password.Empty();
    return 0;
}

void epDocument::AttachAgent(epUIAgent* agent)
{
    if (!agent)
        return;
    agent->m_pPrevAgent = m_pLastAgent;
    agent->m_pNextAgent = nullptr;
    if (m_pLastAgent)
        m_pLastAgent->m_pNextAgent = agent;
    else
        m_pFirstAgent = agent;
    m_pLastAgent = agent;
}

void epDocument::DetachAgent(epUIAgent* agent)
{
    if (!agent)
        return;
    // An agent that is not ours must not cut our list.
    if (!agent->m_pPrevAgent && m_pFirstAgent != agent)
        return;
    if (agent->m_pPrevAgent)
        agent->m_pPrevAgent->m_pNextAgent = agent->m_pNextAgent;
    else
        m_pFirstAgent = agent->m_pNextAgent;
    if (agent->m_pNextAgent)
        agent->m_pNextAgent->m_pPrevAgent = agent->m_pPrevAgent;
    else
        m_pLastAgent = agent->m_pPrevAgent;
    agent->m_pPrevAgent = nullptr;
    agent->m_pNextAgent = nullptr;
}

epUIAgent* epDocument::GetActiveAgent() const
{
    return nullptr;
}

void epDocument::ForEachAgent(const std::function<void(epUIAgent*)>& callback) const
{
    for (epUIAgent* agent = m_pFirstAgent; agent;)
    {
        epUIAgent* next = agent->m_pNextAgent;
        callback(agent);
        agent = next;
    }
}

void epDocument::DrawEditDecorations(esRender*) {}

void epDocument::SaveStateTo(esUnRecoder* recorder, esUnRecoder* other)
{
    esDocument::SaveStateTo(recorder, other);
}

void epDocument::RestoreStateFrom(esUnRecoder* recorder)
{
    esDocument::RestoreStateFrom(recorder);
}

int epDocument::DoUndoRedo(esUndo* history, esUnRecoder* set)
{
    return esDocument::DoUndoRedo(history, set);
}
