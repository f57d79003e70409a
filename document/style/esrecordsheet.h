#pragma once
// The frame shared by the role, question and string lists, whose stored form differs from the
// generic list block: a count of the used records (CountT: DWORD for roles and strings, WORD for
// questions; below 1 nothing follows), the highest used index, then the used records in list
// order, each carrying its own index in its record.
//
// Read as outside input: a highest index above 32766, a count above highest + 1 or a record
// index above highest raise the memory exception; a record that fails to read is deleted first.
#include <windows.h>
#include <functional>
#include <type_traits>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylelist.h"

template <class T, class CountT> class esRecordSheet : public esStyleList<T>
{
public:
    explicit esRecordSheet(esStyleSheet* owner) : esStyleList<T>(owner) {}

protected:
    using esStyleList<T>::m_pBuffer;
    using esStyleList<T>::m_wBufSize;

    void WriteUsed(zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        CountT count = 0, highest = 0;
        for (int i = 0; m_pBuffer && i < m_wBufSize && i < this->GetCount(); i++)
            if (m_pBuffer[i])
            {
                count++;
                highest = (CountT)i;
            }
        Put(ar, count);
        if (count < 1) return;
        Put(ar, highest);
        for (int i = 0; i <= (int)highest; i++)
            if (m_pBuffer[i]) StoreRecord(*(*this)[i], ar, sheet, flags);
    }

    // make reads what comes before the record proper (a type code) and answers a new record;
    // place lists it and answers its index (negative: none, the default entry then).
    void ReadUsed(zArchive& ar, esStyleSheet* sheet, WORD flags, const std::function<T*(zArchive&)>& make,
                  const std::function<int(T*)>& place)
    {
        const CountT count = Take(ar);
        if ((long long)(std::make_signed_t<CountT>)count < 1) return;
        const CountT highest = Take(ar);
        if (highest >= (CountT)ES_MAX_STYLES || (unsigned long long)highest + 1 < count) zApiThrowMemoryException();
        this->CreateBuffer((WORD)(highest + 1));
        for (CountT n = 0; n < count; n++)
        {
            T* record = make(ar);
            try
            {
                StoreRecord(*record, ar, sheet, flags);
            }
            catch (...)
            {
                delete record;
                zApiThrowMemoryException();
            }
            const WORD stored = record->m_wIndex;
            if (stored > highest)
            {
                delete record;
                zApiThrowMemoryException();
            }
            const int index = place(record);
            m_pBuffer[stored] = index < 0 ? 0 : (WORD)index;
        }
    }

private:
    static void Put(zArchive& ar, CountT v)
    {
        if constexpr (sizeof(CountT) == 2)
            ar.WriteWord((WORD)v);
        else
            ar.WriteDWord((DWORD)v);
    }
    static CountT Take(zArchive& ar)
    {
        if constexpr (sizeof(CountT) == 2)
            return (CountT)ar.ReadWord();
        else
            return (CountT)ar.ReadDWord();
    }
    static void StoreRecord(T& record, zArchive& ar, esStyleSheet* sheet, WORD flags)
    {
        if constexpr (esHasStoredForm<T>)
            record.Serialize(ar, sheet, flags);
        else
        {
            (void)record, (void)ar, (void)sheet, (void)flags;
            zApiThrowMemoryException();
        }
    }
};
