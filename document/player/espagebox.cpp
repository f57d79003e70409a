// The page box's pages and history, and the page manager's moves through them.
#include "document/player/espagebox.h"

#include "document/player/esstage.h"

elfPPage* esPageBox::GetLoaded(int index) const
{
    if (index < 0 || index >= m_nPageCount || (size_t)index >= m_slots.size()) return nullptr;
    return m_slots[(size_t)index];
}

elfPPage* esPageBox::LoadPage(int index)
{
    // The count is checked before any slot is touched.
    if (index < 0 || index >= m_nPageCount || (DWORD)index > kIndexMask) return nullptr;
    if ((size_t)index < m_slots.size() && m_slots[(size_t)index]) return m_slots[(size_t)index];
    esStageScene* scene = m_pStage ? m_pStage->GetScene() : nullptr;
    if (!scene) return nullptr;
    int hasKeeper = 0;
    elfPPage* page = scene->LoadPlayPage(m_pStage, index, &hasKeeper);
    if (!page) return nullptr;
    if (m_slots.size() <= (size_t)index) m_slots.resize((size_t)index + 1, nullptr);
    m_slots[(size_t)index] = page;
    if (hasKeeper) m_pStage->OnNewPageLoaded(page, index);
    UpdateSource();
    return page;
}

void esPageBox::Push(int index)
{
    if (index < 0 || (DWORD)index > kIndexMask) return;
    // Going back from the first page shown replaces it: the show started there.
    if (m_history.size() == 1 && m_nPosition == 0 && (m_history[0] & kIndexMask) == (DWORD)index + 1)
    {
        m_history[0] = (DWORD)index;
        UpdateSource();
        return;
    }
    if (m_nPosition >= 0 && (m_history[(size_t)m_nPosition] & kIndexMask) == (DWORD)index) return;
    if (m_history.size() > (size_t)(m_nPosition + 1)) m_history.resize((size_t)(m_nPosition + 1));
    m_history.push_back((DWORD)index);
    m_nPosition = (int)m_history.size() - 1;
    UpdateSource();
}

elfPPage* esPageBox::OpenPage(int index)
{
    elfPPage* page = LoadPage(index);
    if (page) Push(index);
    return page;
}

void esPageBox::SetPosition(int pos)
{
    if (pos == m_nPosition || pos < 0 || pos >= GetEntryCount()) return;
    m_nPosition = pos;
    m_history.resize((size_t)pos + 1);
    m_history[(size_t)pos] &= kIndexMask;
    UpdateSource();
}

elfPPage* esPageBox::CurrentPage()
{
    if (m_nPosition < 0) return nullptr;
    return LoadPage((int)(m_history[(size_t)m_nPosition] & kIndexMask));
}

int esPageBox::MarkSource()
{
    if (m_nPosition < 0) return 0;
    m_history[(size_t)m_nPosition] |= kSourceBit;
    UpdateSource();
    return 1;
}

int esPageBox::PreviousEntry() const
{
    const int n = GetEntryCount();
    if (n < 2) return -1;
    return GetLoaded((int)(m_history[(size_t)n - 2] & kIndexMask)) ? n - 2 : -1;
}

void esPageBox::UpdateSource()
{
    m_nSourceEntry = -1;
    for (int i = GetEntryCount() - 1; i >= 0; --i)
    {
        const DWORD e = m_history[(size_t)i];
        if ((e & kSourceBit) && GetLoaded((int)(e & kIndexMask)))
        {
            m_nSourceEntry = i;
            return;
        }
    }
}

void esPageBox::Clear()
{
    esStageScene* scene = m_pStage ? m_pStage->GetScene() : nullptr;
    for (elfPPage* page : m_slots)
        if (page && scene) scene->DeletePlayPage(page);
    m_slots.clear();
    m_history.clear();
    m_nPosition = -1;
    m_nSourceEntry = -1;
}

void esPageManager::Reset()
{
    m_box.Clear();
    m_bBox = 0;
}

elfPPage* esPageManager::LoadPage(int index)
{
    if (!m_bBox)
    {
        esStageScene* scene = m_pStage ? m_pStage->GetScene() : nullptr;
        m_box.SetPageCount(scene ? scene->GetPlayPageCount() : 1);
        m_bBox = 1;
    }
    return m_box.OpenPage(index);
}

int esPageManager::Record(int index)
{
    if (!m_bBox) return 0;
    m_box.Push(index);
    return 1;
}

elfPPage* esPageManager::CurrentPage()
{
    return m_bBox ? m_box.CurrentPage() : nullptr;
}

elfPPage* esPageManager::HistoryBack()
{
    if (!m_bBox || !m_box.CurrentPage()) return nullptr;
    const int pos = m_box.GetPosition();
    if (pos > 0)
    {
        m_box.SetPosition(pos - 1);
        elfPPage* page = m_box.CurrentPage();
        esStageScene* scene = m_pStage ? m_pStage->GetScene() : nullptr;
        if (page && scene) scene->OnBackIn(page);
        return page;
    }
    const int source = m_box.FindSourceEntry();
    if (source < 0) return nullptr;
    m_box.SetPosition(source);
    return m_box.CurrentPage();
}

elfPPage* esPageManager::ReturnToSource()
{
    if (!m_bBox || !m_box.CurrentPage()) return nullptr;
    int entry = m_box.FindSourceEntry();
    if (entry < 0) entry = m_box.PreviousEntry();
    if (entry < 0) return nullptr;
    m_box.SetPosition(entry);
    return m_box.CurrentPage();
}

elfPPage* esPageManager::Restart()
{
    elfPPage* page = CurrentPage();
    esStageScene* scene = m_pStage ? m_pStage->GetScene() : nullptr;
    if (page && scene) scene->ActRestart(page);
    return page;
}

elfPPage* esPageManager::Rollback(int previous)
{
    elfPPage* page = CurrentPage();
    esStageScene* scene = m_pStage ? m_pStage->GetScene() : nullptr;
    if (!page || !scene) return nullptr;
    return scene->ActRollback(page, previous) ? page : nullptr;
}
