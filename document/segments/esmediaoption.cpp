// The media segments' playback options in the property bag.
#include "document/segments/esmediaoption.h"

#include "document/core/esprop.h"

namespace
{
constexpr WORD kMediaGroup = 0x0900;
} // namespace

void esMediaOptionLoadProp(esPropManager* manager, DWORD option, BOOL video)
{
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(kMediaGroup, nullptr);
    if (!group) return;
    const int volume = (int)((option >> 8) & 0x7F);
    const int count = (int)((option >> 16) & 0xF);
    group->AddItem(0x0901, (int)(option & 1));
    group->AddItem(0x0904, (int)((option >> 1) & 1));
    group->AddItem(0x0906, (int)((option >> 2) & 1));
    group->AddItem(0x0907, volume == 0 ? 1 : 0);
    group->AddItem(0x0908, count == 0 ? 1 : 0);
    group->AddItem(0x0905, volume == 0 ? 100 : volume);
    group->AddItem(0x0902, (int)((option >> 4) & 0xF));
    group->AddItem(0x0903, count == 0 ? 1 : count);
    if (video) group->AddItem(0x0909, 0);
}

int esMediaOptionSaveProp(esPropManager* manager, DWORD& option)
{
    esPropGroup* group = manager ? manager->FindGroup(kMediaGroup) : nullptr;
    if (!group) return 0;
    DWORD o = option;
    auto changed = [group](WORD id, int& value)
    {
        esPropItem* item = group->Find(id);
        if (!item || !item->IsModified()) return false;
        value = esPropItemValue(item);
        return true;
    };
    int v = 0;
    if (changed(0x0901, v)) o = (o & ~1u) | (v ? 1u : 0u);
    if (o & 1)
    {
        if (changed(0x0902, v)) o = (o & ~0xF0u) | ((DWORD)(v & 15) << 4);
    }
    else
        o &= ~0xF0u;
    if (changed(0x0908, v)) o = (o & ~0xF0000u) | (v == 0 ? 0x10000u : 0u);
    if (o & 0xF0000)
    {
        if (changed(0x0903, v)) o = (o & ~0xF0000u) | ((DWORD)(v & 15) << 16);
        if (changed(0x0904, v)) o = (o & ~2u) | (v ? 2u : 0u);
    }
    else
        o &= ~2u; // a loop never ends by itself
    if (changed(0x0906, v)) o = (o & ~4u) | (v ? 4u : 0u);
    if (changed(0x0907, v)) o = (o & ~0x7F00u) | (v == 0 ? (100u << 8) : 0u);
    if (o & 0x7F00)
        if (changed(0x0905, v)) o = (o & ~0x7F00u) | ((DWORD)(v & 127) << 8);
    option = o;
    return 1;
}
