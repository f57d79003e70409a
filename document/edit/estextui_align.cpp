// The controller's choice columns and animation settings of the selection: the paragraphs and
// boxes keep the values and their undo records; the controller picks them from the selection.
#include "document/edit/estextui.h"
#include "document/edit/estextui_align.h"

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/edit/esselector.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/tables/esparabox.h"
#include "document/text/estextline.h"

namespace
{
// Column counts up to this one are set; 7 stands for none.
const int kChoiceColumnsMost = 7;
// Copies the caret paragraph's count to the paragraphs of its composition.
const int kChoiceColumnsCopy = 8;
} // namespace

WORD estextui::EquBoxCodeOfAlign(int align)
{
    switch (align)
    {
    case 0:
    case 1: return 0x00;
    case 2: return 0x10;
    case 3: return 0x20;
    case 4: return 0x30;
    default: return 0x0F;
    }
}

int esTextUI::SetChoiceColumns(int columns)
{
    if (GetFB() || !esObject::GetUndo()) return -1;
    int count = 0;
    if (columns == kChoiceColumnsCopy)
    {
        esTextLine* line = GetCaretOwner();
        if (!line || !line->isKindOf(esPara::ID())) return -1;
        esPara* own = static_cast<esPara*>(line);
        const ESCOMPOS word = own->GetCompos();
        const UINT wanted = (UINT)word.columns();
        EnumAllPara(0, [&](esPara* para) {
            if (para != own && para->GetCompos().IsMatches(word) && para->OnSeChoiceColumn(wanted) == 1) count++;
            return 0;
        });
    }
    else if (columns >= 0 && columns <= kChoiceColumnsMost)
    {
        const UINT wanted = columns == kChoiceColumnsMost ? 0u : (UINT)columns;
        m_selector.EnumParaLines(0, 1, [&](esPara* first, esPara* last) {
            for (esPara* para = first; para; para = para == last ? nullptr : para->next())
                if (para->OnSeChoiceColumn(wanted) == 1) count++;
        });
    }
    if (count) SetModifiedFlags(0);
    return count;
}

int esTextUI::GetAnimatSetting(DWORD& on, DWORD& off)
{
    on = off = 0;
    m_selector.EnumParaBoxs([&](esParaBox* box) {
        on |= box->GetAnmMask();
        off |= ~box->GetAnmMask();
        return 0;
    });
    return (on || off) ? 1 : 0;
}

void esTextUI::SetAnimatSetting(DWORD set, DWORD clear)
{
    m_selector.EnumParaBoxs([&](esParaBox* box) {
        box->SetAnmConfig(set, clear);
        return 0;
    });
}

void esTextUI::GetParaAniSettings(esPropManager& bag)
{
    m_selector.EnumSelPara([&](esPara* para) {
        para->GetDefAnimatSettings(bag);
        return 0;
    });
}

void esTextUI::SetParaAniSettings(esPropManager& bag)
{
    m_selector.EnumSelPara([&](esPara* para) {
        para->SetDefAnimatSettings(bag);
        return 0;
    });
}
