// The master and format page lists: merging masters while reading, the format-page map.
#include "document/style/espagesheet.h"
#include <memory>
#include "document/style/esstylesheet.h"

// Lists the master and format pages of a style sheet and translates page indexes while a sheet is
// read. Each master is read with its format pages and compared with those already listed; an equal
// one takes over its pages and the new one is dropped. The shared state is the inherited buffer
// m_pBuffer, which maps stored indexes to current ones during reading and holds use entries during
// writing. The format-page list must have sized its buffer before stored indexes can be mapped
// through it.
esMstPage* esMstPageSheet::FindEqual(esMstPage* page, esStyleSheet* sheet) const
{
    for (int i = 0; page && i < GetCount(); i++)
        if ((*this)[i]->IsEqual(page, sheet)) return (*this)[i];
    return nullptr;
}

void esMstPageSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esStyleList::Serialize(ar, sheet, flags);
        return;
    }
    const WORD count = ReadBlockHead(ar);
    for (WORD n = 0; n < count; n++)
    {
        const WORD stored = ReadBlockIndex(ar);
        // The pointer owns the master until it is listed, so an exception while reading, or a
        // merge, frees it.
        std::unique_ptr<esMstPage> master(new esMstPage());
        master->Serialize(ar, sheet, flags);
        master->SerializeFmtPages(ar, sheet, flags);
        esMstPage* equal = FindEqual(master.get(), sheet);
        if (!equal)
        {
            const int index = Add(master.release());
            m_pBuffer[stored] = index < 0 ? 0 : (WORD)index;
            continue;
        }
        master->TransferFormatPagesTo(sheet, equal);
        // Pages that merged into equal ones stay in the format-page list unused; none may keep
        // the dropped master as its parent.
        for (int k = 0; sheet && k < master->GetFmtPageCount(); k++)
        {
            const WORD index = master->GetFmtPage((UINT)k);
            if (index < sheet->m_fmtPageSheet.GetCount() && sheet->m_fmtPageSheet[index]->GetParent() == master.get())
                sheet->m_fmtPageSheet[index]->SetParent(nullptr);
        }
        m_pBuffer[stored] = equal->m_wIndex;
    }
}

int esFmtPageSheet::Append(WORD stored, esFmtPage* page)
{
    // Checked before Add, so a damaged index leaves the list unchanged and the page is freed
    // before the throw.
    if (stored != 0xFFFF && m_pBuffer && stored >= m_wBufSize)
    {
        delete page;
        zApiThrowMemoryException();
    }
    const int index = Add(page);
    if (index >= 0 && stored != 0xFFFF && m_pBuffer) m_pBuffer[stored] = (WORD)index;
    return index;
}

void esFmtPageSheet::SetConvertMap(WORD stored, WORD index)
{
    if (m_pBuffer && stored < m_wBufSize) m_pBuffer[stored] = index;
}

void esFmtPageSheet::ResetMap(WORD from, WORD to)
{
    if (!m_pBuffer) return;
    for (WORD i = 0; i < m_wBufSize; i++)
        if (m_pBuffer[i] == from) m_pBuffer[i] = to;
}

int esFmtPageSheet::IsUsed(int index) const
{
    if (!m_pBuffer || index < 0 || index >= GetCount() || index >= m_wBufSize) return 0;
    return m_pBuffer[index];
}

void esFmtPageSheet::Serialize(zArchive& ar, esStyleSheet*, WORD)
{
    if (ar.IsStoring())
    {
        // With use entries at 0, 2 and 5 this stores 5; reading then creates 6 entries, for
        // indexes 0 to 5.
        WORD highest = 0;
        for (int i = 0; m_pBuffer && i < m_wBufSize && i < GetCount(); i++)
            if (m_pBuffer[i]) highest = (WORD)i;
        ar.WriteWord(highest);
        return;
    }
    const WORD highest = ar.ReadWord();
    // Indexes stop below 0xFFFF ("none"): a buffer one larger would wrap to nothing.
    if (highest == 0xFFFF) zApiThrowMemoryException();
    CreateBuffer((WORD)(highest + 1));
}
