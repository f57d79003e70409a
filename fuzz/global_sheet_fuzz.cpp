// Random bytes as the records the global sheet and a document's exam part keep: a question
// record, the exam style (read by a sheet version the input picks) or an answer-space scheme
// list. A damaged record must raise the memory exception or read cleanly, never crash or
// allocate beyond its bytes, and whatever was read must store again in a stable form. (The
// defaults file as a whole is the defaults target's.)
#include <cstddef>
#include <cstdint>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/exam/esques.h"
#include "document/style/esblanklist.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "fuzz_archive.h"
#include "fuzz_entry.h"

namespace
{
template <class Store> std::string Stored(Store store)
{
    zMemory out;
    {
        zArchive w(&out, 0);
        store(w);
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

template <class T, class Store, class Read> void Stable(const T& first, Store store, Read read)
{
    const std::string bytes = Stored([&](zArchive& w) { store(first, w); });
    zMemory in;
    in.CopyFrom(bytes.data(), (unsigned)bytes.size());
    T back;
    zArchive r(&in, 1);
    read(back, r);
    if (Stored([&](zArchive& w) { store(back, w); }) != bytes) __builtin_trap();
}

// Sheet versions across the exam style's layouts.
const DWORD kVersions[] = {0x01090000, 0x01090326, 0x0109092D, 0x02000432, 0x02000533, 0x02000837};
} // namespace

FUZZ_INPUT_OF(1, SIZE_MAX)
{
    const int record = data[0] % 3;
    const DWORD version = kVersions[(data[0] / 3) % 6];
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        if (record == 0)
        {
            esQues q;
            q.Serialize(ar, nullptr, 0);
            auto store = [](const esQues& r, zArchive& w) { const_cast<esQues&>(r).Serialize(w, nullptr, 0); };
            Stable(q, store, [](esQues& r, zArchive& a) { r.Serialize(a, nullptr, 0); });
        }
        else if (record == 1)
        {
            esStyleSheet sheet(nullptr);
            if (!sheet.BeginSerilize(2, version)) return;
            esQuesStyle style;
            try
            {
                style.Serialize(ar, &sheet);
            }
            catch (...)
            {
                sheet.EndSerilize();
                throw;
            }
            sheet.EndSerilize();
            auto store = [](const esQuesStyle& r, zArchive& w) { const_cast<esQuesStyle&>(r).Serialize(w, nullptr); };
            Stable(style, store, [](esQuesStyle& r, zArchive& a) { r.Serialize(a, nullptr); });
        }
        else
        {
            esBlankList list;
            list.Serialize(ar);
            if (list.GetCount() < 1 || list.GetCount() > esBlankList::ES_MAX_SCHEMES + 1) __builtin_trap();
            if (!list.GetFirst()->m_strName.IsEmpty()) __builtin_trap();
        }
    });
    return 0;
}
