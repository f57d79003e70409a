// Range data of a character store: the rich form (header, codes, font words and the objects'
// stored forms) that clipboard, exam code and deletion undo use, and the raw form (no objects)
// of typed insertions. Range data is outside input when a history or a paste is read back:
// every count is bounded by the bytes left and checked against the characters before anything
// is allocated, and the objects are read in full before the text changes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace estextrange_detail
{
// Rich data: int32 start, int32 n, int32 object count, then codes and font words.
const int kRichHead = 12;
const int kRawHead = 8;

bool IsTrimSpace(WCHAR c)
{
    return c == 32 || c == 160 || c == 0x3000 || c == 0xFF00;
}

bool IsObjectCode(WCHAR c)
{
    return c >= 4 && c <= 8;
}

// One run of rich data read in full; the objects stay here until the text takes them.
struct RichRun
{
    int start = 0;
    std::vector<WCHAR> codes;
    std::vector<WORD> fonts;
    std::vector<std::unique_ptr<esChrObj>> objs;
};

// Reads rich data from ar (at its header) with text's factory; damage raises the memory
// exception.
void ReadRichRun(const esText& text, zArchive& ar, RichRun& run)
{
    if (esArchiveBytesLeft(ar) < kRichHead) zApiThrowMemoryException();
    run.start = ar.ReadInt32();
    const int n = ar.ReadInt32();
    const int count = ar.ReadInt32();
    // Every character takes its code and its font word.
    if (n < 0 || n > esArchiveBytesLeft(ar) / 4 || count < 0 || count > ES_MAX_TEXT_OBJS)
        zApiThrowMemoryException();
    run.codes.resize((size_t)n);
    run.fonts.resize((size_t)n);
    if (n)
    {
        ar.Read(run.codes.data(), (DWORD)n * 2);
        ar.Read(run.fonts.data(), (DWORD)n * 2);
    }
    int objects = 0;
    for (WCHAR c : run.codes)
        if (IsObjectCode(c)) objects++;
    if (objects != count) zApiThrowMemoryException();
    for (int i = 0; i < n; i++)
    {
        if (!IsObjectCode(run.codes[(size_t)i])) continue;
        std::unique_ptr<esObject> made(text.CreateObject(ar.ReadWord()));
        if (!made || !made->isKindOf(esChrObj::ID())) zApiThrowMemoryException();
        run.objs.emplace_back(static_cast<esChrObj*>(made.release()));
        esChrObj* obj = run.objs.back().get();
        obj->SetParent(const_cast<esText*>(&text));
        obj->SetPos(i);
        obj->Serialize(ar, nullptr, 0);
        run.codes[(size_t)i] = obj->GetPlaceHolder();
    }
}

// The run's objects as plain pointers, which the text takes over once placed.
std::vector<esChrObj*> TakeObjects(RichRun& run)
{
    std::vector<esChrObj*> list;
    for (auto& obj : run.objs)
        list.push_back(obj.release());
    run.objs.clear();
    return list;
}
} // namespace estextrange_detail

using namespace estextrange_detail;

void esText::PlaceRun(int at, const WCHAR* codes, const WORD* fonts, int n, esChrObj* const* objs, int nObjs)
{
    if (n <= 0) return;
    if (m_wObjCount + nObjs > ES_MAX_TEXT_OBJS) zApiThrowMemoryException();
    if (at < 0) at = 0;
    if (at > m_nLength) at = m_nLength;
    const int base = m_wObjCount;
    AllocMemory(at, n, nObjs);
    memcpy(m_pText + at, codes, sizeof(WCHAR) * (size_t)n);
    memcpy(m_pFonts + at, fonts, sizeof(WORD) * (size_t)n);
    int k = 0;
    for (int i = 0; i < n && k < nObjs; i++)
    {
        if (!IsObjectCode(codes[i])) continue;
        esChrObj* obj = objs[k];
        m_ppObjs[base + k] = obj;
        obj->SetParent(this);
        obj->SetPos(at + i);
        m_pFonts[at + i] = (WORD)(base + k);
        k++;
    }
    OnChrChange(at, n);
}

int esText::GetTextData(zMemory& memory, int start, int n, int trim) const
{
    if (start < 0) start = 0;
    if (start > m_nLength) start = m_nLength;
    if (n < 0 || n > m_nLength - start) n = m_nLength - start;
    if (trim)
    {
        while (n > 0 && IsTrimSpace(GetAt(start)))
            start++, n--;
        while (n > 0 && IsTrimSpace(GetAt(start + n - 1)))
            n--;
        if (n == 0) return 0;
    }
    zArchive ar(&memory, 0);
    ar.WriteInt32(start);
    ar.WriteInt32(n);
    ar.WriteInt32(0);
    std::vector<esChrObj*> objs;
    std::vector<WCHAR> codes((size_t)n);
    std::vector<WORD> fonts((size_t)n);
    for (int i = 0; i < n; i++)
    {
        codes[(size_t)i] = GetAt(start + i);
        fonts[(size_t)i] = GetFontAt(start + i);
        if (!IsObjectCode(codes[(size_t)i])) continue;
        esChrObj* obj = GetChrObj(start + i);
        if (obj)
            objs.push_back(obj);
        else
        {
            // A placeholder whose object is gone is kept as a plain space.
            codes[(size_t)i] = 32;
            fonts[(size_t)i] = 0;
        }
    }
    if (n)
    {
        ar.Write(codes.data(), (DWORD)n * 2);
        ar.Write(fonts.data(), (DWORD)n * 2);
    }
    for (esChrObj* obj : objs)
        obj->Serialize(ar, nullptr, 0);
    ar.Close();
    const int count = (int)objs.size();
    memcpy(memory.GetData() + 8, &count, sizeof(count));
    return (int)memory.GetLength();
}

void esText::SetTextData(zMemory& memory)
{
    ClearAllContent(1);
    RichRun run;
    zArchive ar(&memory, 1);
    ReadRichRun(*this, ar, run);
    const int n = (int)run.codes.size();
    std::vector<esChrObj*> objs = TakeObjects(run);
    try
    {
        PlaceRun(0, run.codes.data(), run.fonts.data(), n, objs.data(), (int)objs.size());
    }
    catch (...)
    {
        // PlaceRun refuses before it changes anything; the objects are still ours.
        for (esChrObj* obj : objs)
            delete obj;
        throw;
    }
}

void* esText::GetData(int start, int n, int& size, int raw) const
{
    if (!raw)
    {
        // A run without objects is what most records hold (every replacement of a replace all
        // records the text it deletes): its bytes are written straight into a block of their
        // size, as the archive below would write them.
        const int a = std::clamp(start, 0, m_nLength);
        const int count = n < 0 || n > m_nLength - a ? m_nLength - a : n;
        bool objects = false;
        for (int i = 0; i < count && !objects; i++) objects = IsObjectCode(GetAt(a + i));
        if (!objects)
        {
            size = kRichHead + 4 * count;
            BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
            if (!block) zApiThrowMemoryException();
            const int32_t head[3] = {a, count, 0};
            memcpy(block, head, sizeof(head));
            GetChars(a, count, reinterpret_cast<WCHAR*>(block + kRichHead));
            for (int i = 0; i < count; i++)
            {
                const WORD f = GetFontAt(a + i);
                memcpy(block + kRichHead + 2 * count + 2 * i, &f, 2);
            }
            return block;
        }
        zMemory memory(4096);
        GetTextData(memory, start, n, 0);
        size = (int)memory.GetLength();
        return memory.Detach();
    }
    if (start < 0) start = 0;
    if (start > m_nLength) start = m_nLength;
    if (n < 0 || n > m_nLength - start) n = m_nLength - start;
    size = kRawHead + 4 * n;
    BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
    if (!block) zApiThrowMemoryException();
    memcpy(block, &start, 4);
    memcpy(block + 4, &n, 4);
    for (int i = 0; i < n; i++)
    {
        const WCHAR c = GetAt(start + i);
        const WORD f = GetFontAt(start + i);
        memcpy(block + kRawHead + 2 * i, &c, 2);
        memcpy(block + kRawHead + 2 * n + 2 * i, &f, 2);
    }
    return block;
}

void esText::ReviveChars(const void* block, int size, zOleDoc*)
{
    if (!block || size < kRichHead) zApiThrowMemoryException();
    zMemory memory(256);
    memory.Write(block, (unsigned)size);
    zArchive ar(&memory, 1);
    RichRun run;
    ReadRichRun(*this, ar, run);
    if (run.start < 0 || run.start > m_nLength) zApiThrowMemoryException();
    std::vector<esChrObj*> objs = TakeObjects(run);
    try
    {
        PlaceRun(run.start, run.codes.data(), run.fonts.data(), (int)run.codes.size(), objs.data(),
                 (int)objs.size());
    }
    catch (...)
    {
        for (esChrObj* obj : objs)
            delete obj;
        throw;
    }
}

esChrObj* esText::ReviveObj(const void* block, int size, zOleDoc*)
{
    if (!block || size < 2 || m_wObjCount >= ES_MAX_TEXT_OBJS) return nullptr;
    std::unique_ptr<esChrObj> obj;
    try
    {
        zMemory memory(256);
        memory.Write(block, (unsigned)size);
        zArchive ar(&memory, 1);
        std::unique_ptr<esObject> made(CreateObject(ar.ReadWord()));
        if (!made || !made->isKindOf(esChrObj::ID())) return nullptr;
        obj.reset(static_cast<esChrObj*>(made.release()));
        obj->SetParent(this);
        obj->SerializeForRevive(ar);
    }
    catch (int)
    {
        return nullptr;
    }
    const int p = obj->Pos();
    if (p < 0 || p > m_nLength) return nullptr;
    esChrObj* placed = obj.release();
    const WCHAR code = placed->GetPlaceHolder();
    const WORD font = 0;
    try
    {
        PlaceRun(p, &code, &font, 1, &placed, 1);
    }
    catch (...)
    {
        delete placed;
        throw;
    }
    return placed;
}
