// The text controller's property bags: what the format dialogs show and write for the selection.
#include "document/edit/estextui.h"

#include "document/core/esprop.h"
#include "document/text/estextline.h"

namespace
{
// The families that belong to the paragraphs themselves: the toolbar's, the paragraph dialog's,
// the ruler's, the tab dialog's, the bullets', the tags' and the drop caps'.
constexpr DWORD kParaFamilies = 1 | 2 | 4 | 8 | 16 | 32 | 128;
} // namespace

void esTextUI::LoadProp(esPropManager* bag, DWORD flags)
{
    if (!bag || !(flags & kParaFamilies)) return;
    EnumTextLines(1, [bag, flags](esTextLine* line) {
        line->LoadProp(bag, flags);
        return 0;
    });
}

void esTextUI::SaveProp(esPropManager* bag, DWORD flags)
{
    if (!bag || !(flags & kParaFamilies)) return;
    EnumTextLines(1, [bag, flags](esTextLine* line) {
        line->SaveProp(bag, flags);
        return 0;
    });
}
