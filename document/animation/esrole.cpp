// The role's copies and equality.
#include "document/animation/esrole.h"
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/animation/anfilm.h"
#include "document/core/esundo.h"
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
    for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
        f->CollectStyles(sheet);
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

void esRole::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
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
        WORD films = 0;
        for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
            films++;
        ar.WriteWord(films);
        for (anFilm* f = m_pFirstFilm; f; f = f->GetNextFilm())
            f->Serialize(ar, sheet, flags);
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
    RemoveAllFilms();
    const WORD films = ar.ReadWord();
    for (WORD i = 0; i < films; i++)
    {
        if (ar.ReadWord() != 3) zApiThrowMemoryException();
        anFilm* film = new anFilm();
        try
        {
            film->Serialize(ar, sheet, flags);
        }
        catch (...)
        {
            delete film;
            throw;
        }
        AddFilm(film);
    }
    m_matrix.Serialize(ar);
}

esRole::~esRole()
{
    RemoveAllFilms();
}

void esRole::AddFilm(anFilm* film)
{
    if (!film) return;
    film->SetParent(this);
    film->m_pNext = nullptr;
    film->m_pPrev = m_pLastFilm;
    if (m_pLastFilm) m_pLastFilm->m_pNext = film;
    else m_pFirstFilm = film;
    m_pLastFilm = film;
}

void esRole::RemoveAllFilms()
{
    while (m_pFirstFilm)
    {
        anFilm* film = m_pFirstFilm;
        m_pFirstFilm = film->m_pNext;
        delete film;
    }
    m_pLastFilm = nullptr;
}

void esRole::CopyFilms(const esRole& other)
{
    RemoveAllFilms();
    for (anFilm* f = other.m_pFirstFilm; f; f = f->GetNextFilm())
        AddFilm(f->Clone());
}

// ---------------------------------------------------------------- how objects keep roles

namespace
{
// The undo data of an object's role: the WORD index it held (0xFFFF none).
const WORD kRoleUndoData = 1315;
} // namespace

esRole* esRole::CreateRole(esObject* obj, esStyleSheet* sheet, int record)
{
    if (!obj || !sheet) return nullptr;
    esRole* role = sheet->m_roleSheet.CreateNew(obj);
    if (!role) return nullptr;
    esUndo* undo = esObject::GetUndo();
    if (record && undo)
    {
        WORD* data = static_cast<WORD*>(malloc(sizeof(WORD)));
        if (!data) zApiThrowMemoryException();
        *data = 0xFFFF;
        undo->Rec_Data(obj, kRoleUndoData, data, sizeof(WORD));
    }
    return role;
}

void esRole::Write(const esRole* role, zArchive& ar, esStyleSheet* sheet)
{
    ar.WriteWord(role && !(sheet && sheet->IsExamMode()) ? role->m_wIndex : (WORD)0xFFFF);
}

esRole* esRole::Read(esObject* owner, zArchive& ar, esStyleSheet* sheet, DWORD minVersion)
{
    if (sheet && esStyleSheet::version(sheet) < minVersion) return nullptr;
    WORD index = ar.ReadWord();
    if (index == 0xFFFF) return nullptr;
    esStyleSheet* from = sheet;
    if (sheet)
    {
        // The read buffer maps every index the file's list held; one beyond it names nothing.
        if (sheet->m_roleSheet.GetBufferSize() && index >= sheet->m_roleSheet.GetBufferSize())
            zApiThrowMemoryException();
        sheet->m_roleSheet.Update(index);
    }
    else
    {
        esUndo* undo = esObject::GetUndo();
        from = undo ? undo->GetStyleSheet() : nullptr;
        if (!from) return nullptr;
    }
    esRoleSheet& roles = from->m_roleSheet;
    if (index >= roles.GetCount()) zApiThrowMemoryException();
    esRole* role = roles[index];
    if (role->GetParent() && role->GetParent() != owner)
    {
        const int copy = roles.GetIndex(role->Clone());
        if (copy < 0) return nullptr;
        role = roles[copy];
    }
    role->SetParent(owner);
    return role;
}

void esRole::ConvertToRelative(const zRect&)
{
    m_matrix.Reset();
    m_wType |= 0x8000;
}
