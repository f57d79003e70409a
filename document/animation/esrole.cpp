// The role's copies and equality.
#include "document/animation/esrole.h"
#include "document/style/esstylelist.h"
#include "document/style/esstylesheet.h"

esRole* esRole::Clone() const
{
    return esCopyOutOfList(*this);
}

int esRole::IsEqual(const esRole* other) const
{
    return other && m_wType == other->m_wType && m_strName == (const WCHAR*)other->m_strName;
}

esRole* esRole::Create(WORD type)
{
    esRole* role = new esRole();
    role->m_wType = type;
    return role;
}

void esRole::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet || sheet->IsExamMode()) return;
    sheet->m_roleSheet.CollectStyles(m_wIndex, 1);
}

WORD esRole::GetRoleTypeByObject(esObject* object)
{
    if (!object) return 0;
    if (object->isKindOf(u"esTextObj")) return 0x8004;
    if (object->isKindOf(u"esShapeGroup")) return 2;
    if (object->isKindOf(u"esShapeBase")) return 3;
    if (object->isKindOf(u"esCanvas")) return 0x8001;
    return 0;
}

void esRole::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wType);
        ar.WriteWord(m_wIndex);
        ar.WriteWord(m_wStyle);
        ar.WriteDWord(m_crColor);
        const int length = m_strName.GetLength() > 255 ? 255 : m_strName.GetLength();
        ar.WriteByte((BYTE)length);
        const WCHAR* name = m_strName;
        for (int i = 0; i < length; i++)
            ar.WriteWord(name[i]);
        ar.WriteWord(0);
        m_matrix.Serialize(ar);
        return;
    }
    if (esStyleSheet::version(sheet) >= 0x0106070B)
    {
        m_wIndex = ar.ReadWord();
        m_wStyle = ar.ReadWord();
    }
    else
    {
        // Older files keep the flags first and the index in a DWORD.
        m_wStyle = ar.ReadWord();
        m_wIndex = (WORD)ar.ReadDWord();
    }
    m_crColor = ar.ReadDWord();
    const BYTE length = ar.ReadByte();
    WCHAR name[256];
    for (int i = 0; i < length; i++)
        name[i] = ar.ReadWord();
    m_strName.SetString(name, length);
    if (ar.ReadWord() != 0) zApiThrowMemoryException();
    m_matrix.Serialize(ar);
}
