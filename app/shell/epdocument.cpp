#include "app/shell/epdocument.h"

#include <afxwin.h>
#include <afxdoc.h>


#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/core/zoledoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"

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

namespace
{
// The agent as the editor view's agent, or null for another kind.
epUIViewAgent* AsViewAgent(epUIAgent* agent)
{
    return (agent && agent->isKindOf(epUIViewAgent::ID())) ? static_cast<epUIViewAgent*>(agent) : nullptr;
}

// The program's own document behind the host, or null (no host, or another kind of document).
epDoc* ProgramDocument(zOleDoc* host)
{
    return host ? dynamic_cast<epDoc*>(host->GetDocument()) : nullptr;
}
} // namespace

void epDocument::OnActivePageChange()
{
    esDocument::OnActivePageChange();
}

void epDocument::OnRelayoutPages()
{
    ForEachAgent([](epUIAgent* agent) {
        if (epUIViewAgent* view = AsViewAgent(agent)) view->RelayoutKeepCenter(1);
    });
}

void epDocument::UpdateAllViews()
{
    ForEachAgent([](epUIAgent* agent) {
        if (epWindow* wnd = agent->GetWindow()) wnd->Invalidate();
    });
}

void epDocument::OnDocTitleChanged()
{
    if (epDoc* doc = ProgramDocument(m_pOleDoc)) doc->UpdateDocTitle();
}

void epDocument::OnNotifyEmbedChanged()
{
    // Only containers of an embedded document have a picture of it to repaint.
    epDoc* doc = ProgramDocument(m_pOleDoc);
    if (doc && doc->IsEmbedded()) m_pOleDoc->NotifyChanged();
}

void epDocument::OnResetScrollSizes()
{
    if (epUIViewAgent* view = AsViewAgent(GetActiveAgent())) view->RelayoutKeepCenter(1);
}

void epDocument::OnCloseDocument()
{
    esBaseDoc::OnCloseDocument();
}

int epDocument::OnCheckPassword(DWORD* digest, zwstr& password)
{
    password.Empty();
    // Only the program's own document, inside a main frame, can ask the user; a scratch
    // document read on the side, or a file opened before the frame exists, is refused.
    epDoc* doc = ProgramDocument(m_pOleDoc);
    epMainFrame* frame = doc ? doc->GetMainFrame() : nullptr;
    if (!frame || !digest) return 0;
    epDlgCheckPwd dialog(digest, frame);
    if (RunModalDialog(&dialog) != IDOK) return 0;
    password = (LPCWSTR)dialog.GetPassword();
    return 1;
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
    for (epUIAgent* agent = m_pFirstAgent; agent; agent = agent->m_pNextAgent)
        if (agent->IsActiveView()) return agent;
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

void epDocument::DrawEditDecorations(esRender* render)
{
    // Only a render working on a canvas has decorations to draw.
    esCanvas* canvas = render ? render->GetCanvas() : nullptr;
    if (!canvas) return;
    if (render->GetModeFlags() & 0x20)
    {
        if (esDocPage* page = get_ppl() ? get_ppl()->GetPage(-1) : nullptr)
            page->EnumCanvas([render](esCanvas* each) { each->DrawFrame(render); });
        return;
    }
    if (!canvas->IsFixed()) canvas->DrawEditRelevants(render);
    if (render->IsGraphMode()) canvas->DrawEditCtrlStates(render);
}

void epDocument::SaveStateTo(esUnRecoder* recorder, esUnRecoder* other)
{
    if (recorder)
        if (epUIViewAgent* view = AsViewAgent(GetActiveAgent()))
        {
            tag_VIEW_STATUS status{};
            view->SaveViewState(&status);
            recorder->SetViewStatus(&status);
        }
    esDocument::SaveStateTo(recorder, other);
}

void epDocument::RestoreStateFrom(esUnRecoder* recorder)
{
    esDocument::RestoreStateFrom(recorder);
}

int epDocument::DoUndoRedo(esUndo* history, esUnRecoder* set)
{
    // Read first: the step about to be undone gives its record back to the history.
    tag_VIEW_STATUS status{};
    if (set) set->GetViewStatus(&status);
    if (!esDocument::DoUndoRedo(history, set)) return 0;
    ForEachAgent([&status](epUIAgent* agent) {
        if (epUIViewAgent* view = AsViewAgent(agent)) view->AfterUndoRedo(&status);
    });
    return 1;
}
