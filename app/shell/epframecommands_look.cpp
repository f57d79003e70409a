// The look commands of the main frame: visual style, icon options and texture options; each
// change is told to every main frame (the application's broadcast also saves the look).
#include "app/shell/epframecommands_look.h"

#include "app/shell/epapp.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "document/brushes/esvisualmanager.h"
#include "ui/controls/xvisualmanager.h"

int epSwitchVisualStyle(int current, int target, const std::function<void(int)>& switchTo,
                        const std::function<void()>& broadcast)
{
    int steps = 0;
    if (current > 0 && target > 0)
    {
        switchTo(0);
        broadcast();
        ++steps;
    }
    switchTo(target);
    broadcast();
    return steps + 1;
}

namespace
{
void Broadcast()
{
    if (auto* app = dynamic_cast<epBaseApp*>(AfxGetApp())) app->BroadcastUiChange();
}

// One option of the visual manager set and told to every frame; nothing without a manager.
void SetVisualOption(void (xVisualManager::*set)(DWORD), DWORD value)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    if (!vm) return;
    (vm->*set)(value);
    Broadcast();
}
} // namespace

void epMainFrame::OnVisualStyle(UINT id)
{
    CWaitCursor wait;
    xVisualManager* vm = xVisualManager::GetInstance();
    if (!vm) return;
    epSwitchVisualStyle(esVisualManager::GetVisualStyle(), (int)(id - epcmd::kVisualStyle1),
                        [vm](int style) { vm->SwitchTo(style); }, Broadcast);
}

void epMainFrame::OnUpdateVisualStyle(CCmdUI* ui)
{
    ui->SetCheck(esVisualManager::GetVisualStyle() == (int)(ui->m_nID - epcmd::kVisualStyle1));
}

void epMainFrame::OnIconOption(UINT id)
{
    SetVisualOption(&xVisualManager::SetIconOption, id - epcmd::kIconOption1);
}

void epMainFrame::OnUpdateIconOption(CCmdUI* ui)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    ui->Enable(vm && vm->GetBackroundImage() != nullptr);
    ui->SetCheck(vm && (vm->GetVisualFlags() >> (ui->m_nID - epcmd::kIconOption1) & 1));
}

void epMainFrame::OnTextureOption(UINT id)
{
    SetVisualOption(&xVisualManager::SetTextureOption, id - epcmd::kTexture1);
}

void epMainFrame::OnUpdateTextureOption(CCmdUI* ui)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    ui->SetCheck(vm && ((vm->GetVisualFlags() >> 4) & 3) == ui->m_nID - epcmd::kTexture1);
}
