// The role a holder shape plays in a show; a formula box inside the holder hands its role
// requests here.
#include "document/animation/esrole.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"

namespace
{
// Segment kinds and the type codes of the text objects they carry.
const WORD kHolderSegFormula = 0xA002;
const WORD kHolderSegTextBox = 0xA004;
const WORD kHolderSegTextHolder = 0xA008;
const WORD kHolderSegPlaceHolder = 0xAFFF;
const WORD kHolderTextFormulaBox = 261;
const WORD kHolderTextBox = 7;
// The kind of role of a shape without a text object.
const WORD kHolderRoleShape = 0x330F;
// Role type of shapes.
const WORD kHolderRoleType = 3;
} // namespace

WORD esShapeHolder::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    if (m_pRole) return 0;
    if (!name)
    {
        const WORD seg = m_pSeg ? m_pSeg->type() : 0;
        if (seg == kHolderSegFormula) return kHolderTextFormulaBox;
        if (seg == kHolderSegTextBox || seg == kHolderSegTextHolder || seg == kHolderSegPlaceHolder)
            return kHolderTextBox;
        return kHolderRoleShape;
    }
    if (!sheet) return 0;
    esRole* role = esRole::Create(kHolderRoleType);
    role->SetName(name);
    const int index = sheet->m_roleSheet.GetIndex(role);
    if (index < 0) return 0;
    AttachRole(sheet->m_roleSheet[index]);
    m_pRole->m_wIndex = (WORD)index;
    return m_wType;
}
