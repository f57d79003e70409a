// A box style in the property bag: the frame's shape, minimum width, dash kind and border width
// from its flag word, its colours and its four spacings in quarters.
#include "document/core/esprop.h"
#include "document/style/esboxstyle.h"

namespace
{
const WORD kBoxGroup = 0x6100;
} // namespace

void esBoxStyle::LoadProp(esPropManager* manager) const
{
    esPropGroup* group = manager ? manager->GetPropGroup(kBoxGroup, nullptr) : nullptr;
    if (!group) return;
    group->AddItem(24839, (int)(m_dwFrame & 0x0F));
    group->AddItem(24834, (int)((m_dwFrame >> 8) & 0xFF));
    group->AddItem(24835, (int)((m_dwFrame >> 4) & 0x0F));
    group->AddItem(24836, (int)(m_dwFrame >> 18));
    group->AddItem(24837, m_crBorder);
    group->AddItem(24838, m_crFill);
    group->AddItem(24841, (DWORD)(m_wOuterH / 4));
    group->AddItem(24842, (DWORD)(m_wOuterV / 4));
    group->AddItem(24843, (DWORD)(m_wInnerH / 4));
    group->AddItem(24844, (DWORD)(m_wInnerV / 4));
}

void esBoxStyle::SaveProp(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kBoxGroup) : nullptr;
    if (!group) return;
    if (esPropItem* item = group->Find(24839)) m_dwFrame = (m_dwFrame & ~0x0Fu) | ((DWORD)item->GetIntValue() & 0x0F);
    if (esPropItem* item = group->Find(24834))
        m_dwFrame = (m_dwFrame & ~0xFF00u) | (((DWORD)item->GetIntValue() & 0xFF) << 8);
    if (esPropItem* item = group->Find(24835))
        m_dwFrame = (m_dwFrame & ~0xF0u) | (((DWORD)item->GetIntValue() & 0x0F) << 4);
    if (esPropItem* item = group->Find(24836)) m_dwFrame = (m_dwFrame & 0xFFFF) | ((DWORD)item->GetIntValue() << 18);
    if (esPropItem* item = group->Find(24837)) m_crBorder = item->GetDWordValue();
    if (esPropItem* item = group->Find(24838)) m_crFill = item->GetDWordValue();
    // The spacings are stored in the record's 16-bit fields.
    const auto spacing = [&](WORD id, WORD& field) {
        if (esPropItem* item = group->Find(id)) field = (WORD)(item->GetDWordValue() * 4);
    };
    spacing(24841, m_wOuterH);
    spacing(24842, m_wOuterV);
    spacing(24843, m_wInnerH);
    spacing(24844, m_wInnerV);
}
