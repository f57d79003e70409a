// The animation editor's page: loading the active paper, following document changes, drawing.
#include "document/scene/elfxpage.h"

#include "document/animation/eaact.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tprokpr.h"
#include "document/core/esrender.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"

// Keeps an editor page bound to the paper that is active in its page list. Load stores that
// paper's index; -1 means unloaded, and drawing and document changes are then ignored until Load
// runs again. CheckValidity and OnDocumentChange both unload through Invalidate_, which also
// clears the keeper. DrawPage paints the paper first and then gives the same painter to the acts.
ZOBJECT_IDENTITY(elfXPage, elfPage)

elfXPage::elfXPage(esPageList* list) : elfPage(list)
{
    SetImageMap(&m_images);
    m_pProKpr = new TProKpr(this);
    AdoptKpr(m_pProKpr);
}

int elfXPage::UpdateCommands(int id)
{
    return m_pProKpr->UpdateCommands(id);
}

elfXPage::~elfXPage()
{
    // Clearing happens here while m_images still exists: members are destroyed before the base
    // destructor runs, and the base was given this map's address.
    elfXPage::Clear();
}

void elfXPage::ResetPage()
{
    elfPage::ResetPage();
    m_images.Clear();
}

void elfXPage::Reset()
{
    ResetPage();
    SetPPage(-1);
}

int elfXPage::Load()
{
    if (!GetPPL()) return 0;
    SetPPage(GetPPL()->GetActivePPage());
    return GetPPage() >= 0 ? 1 : 0;
}

int elfXPage::CheckValidity()
{
    if (GetPPage() < 0) return 0;
    esPageList* list = GetPPL();
    if (list && GetPPage() < list->GetPaperCount() && GetPPage() == list->GetActivePPage()) return 1;
    Invalidate_();
    return 0;
}

void elfXPage::Invalidate_()
{
    SetPPage(-1);
    if (TKpr* keeper = GetKpr()) keeper->Clear();
}

void elfXPage::OnDocumentChange(int code)
{
    if (code == 0 || GetPPage() < 0) return;
    // Both ends belong to the animation range: 350 and 390 revive, 349 and 391 unload.
    if (code < 350 || code > 390)
    {
        Invalidate_();
        return;
    }
    if (TKpr* keeper = GetKpr()) keeper->OnRevive(1);
}

int elfXPage::Enable(int on)
{
    if (m_bEnabled == on) return 0;
    m_bEnabled = on;
    return 1;
}

void elfXPage::DrawPage(esPainter* painter)
{
    esRender* render = dynamic_cast<esRender*>(painter);
    if (!render || !GetPPL() || GetPPage() < 0) return;
    esPageDrawInfo info(GetPPage(), nullptr);
    info.m_nPageMode = -1;
    GetPPL()->OnDrawPage(render, &info);
    // The acts take their corners under this paint, where the editor's role numbers stand.
    if (m_pProKpr) m_pProKpr->GetScene()->EnumAllRoleActs([painter](eaAct* act) { act->OnPrePaint(painter); });
}
