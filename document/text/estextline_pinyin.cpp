// Pinyin in lines: ideographs turned into pinyin templates that show their reading, turned back,
// and the undo records of both.
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/formula/estemplates.h"
#include "document/text/erange.h"
#include "document/text/espinyin.h"
#include "document/text/estextline.h"
#include <climits>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace estextline_pinyin
{
// Characters that get a reading.
int IsPinyinIdeograph(WCHAR c)
{
    // Extension A, the main CJK block and the compatibility ideographs. The test sees one 16-bit
    // unit, so ideographs stored as surrogate pairs get no reading.
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

// The range's part of the line as [a, b).
void PinyinSpan(const esTextLine* line, const eRange& range, int length, int& a, int& b)
{
    // An end of the range counts only when it lies in this line; otherwise the line's own end
    // stands in. With length 10, a start at 3 here and an end in another line, the span is [3,
    // 10).
    a = 0;
    b = length;
    if (range.pos1().Owner() == line) a = std::max(0, range.pos1().Pos());
    if (range.pos2().Owner() == line && range.pos2().Pos() >= 0) b = std::min(length, range.pos2().Pos());
}

// Hands the archive's bytes over as a block the caller owns. The length is read first, while the
// memory still holds them; a null block is an error only when there were bytes.
void* PinyinDetach(zMemory& memory, int& size)
{
    size = (int)memory.GetLength();
    void* block = memory.Detach();
    if (!block && size) zApiThrowMemoryException();
    return block;
}
} // namespace estextline_pinyin

using namespace estextline_pinyin;

esTmplPinYin* esTextLine::PinyinAt(int i) const
{
    if (i < 0 || i >= m_nLength || GetAt(i) != ES_CHR_OBJECT) return nullptr;
    esChrObj* obj = GetChrObj(i);
    return obj && obj->isKindOf(esTmplPinYin::ID()) ? static_cast<esTmplPinYin*>(obj) : nullptr;
}

// Positions are collected before anything changes. Each ideograph is replaced by exactly one
// object character, so the collected indices stay valid throughout. The result counts new
// templates only: a range holding just templates takes the mode and returns 0.
WORD esTextLine::OnPinYin(const eRange& range, esFontSheet* fonts, esPinYin* data, int mode)
{
    int a = 0, b = 0;
    PinyinSpan(this, range, m_nLength, a, b);
    std::vector<int> ideographs;
    int templates = 0;
    for (int i = a; i < b; i++)
    {
        if (IsPinyinIdeograph(GetAt(i))) ideographs.push_back(i);
        else if (PinyinAt(i)) templates++;
    }
    if (ideographs.empty() && !templates) return 0;
    // Runs before the conversion, so it reaches only templates already in the line; new ones get
    // the mode from Init.
    for (int i = a; i < b; i++)
        if (esTmplPinYin* tmpl = PinyinAt(i)) tmpl->SetStyle((WORD)mode);
    for (int i : ideographs)
    {
        const WCHAR c = GetAt(i);
        const WORD font = GetFontAt(i);
        const WORD pyFont = data ? data->GetPyFont(font, fonts) : font;
        auto* tmpl = new esTmplPinYin();
        // Without data there is no reading, and a reading font of 0xFFFF falls back to the
        // character's own font.
        tmpl->Init(c, font, data ? data->GetPinYin(c) : nullptr, pyFont == 0xFFFF ? font : pyFont, (WORD)mode);
        PlaceObject(i, tmpl);
        OnChrChange(i, 1);
    }
    if (!ideographs.empty())
    {
        if (esUndo* undo = esObject::GetUndo())
        {
            zMemory memory(256);
            {
                zArchive out(&memory, 0);
                // The record is bare positions, four bytes each with no count: 3 and 7 make 8
                // bytes.
                for (int i : ideographs) out.WriteDWord((DWORD)i);
                out.Close();
            }
            int size = 0;
            void* block = PinyinDetach(memory, size);
            undo->Rec_Data(this, ES_UNDO_PINYIN_ADDED, block, size);
        }
    }
    SetModifiedFlags(0);
    return (WORD)ideographs.size();
}

// Every position must hold a pinyin template. The returned block is a count, then a position and
// the serialized template for each, which is the layout OnPinYin(data, size) reads back.
void* esTextLine::UnPinyinAt(const std::vector<int>& positions, esCaret* caret, int& size)
{
    zMemory memory(4096);
    {
        zArchive out(&memory, 0);
        out.WriteDWord((DWORD)positions.size());
        int tell = caret ? 1 : 0;
        for (int i : positions)
        {
            esTmplPinYin* tmpl = PinyinAt(i);
            // Once the caret has moved out of an object it stands in the line: no more telling.
            if (tell && caret->OnDelObject(tmpl)) tell = 0;
            out.WriteDWord((DWORD)i);
            tmpl->Serialize(out, nullptr, 0);
            CloseGap();
            // For an object character the font entry is its index in m_ppObjs, so the slot is
            // cleared before that entry takes the real font.
            m_ppObjs[m_pFonts[i]] = nullptr;
            m_pText[i] = tmpl->GetCharacter();
            m_pFonts[i] = tmpl->GetFont();
            delete tmpl;
            OnChrChange(i, 1);
        }
        out.Close();
    }
    int kept = 0;
    // The cleared slots are squeezed out once, after the loop, because renumbering needs the count
    // of objects that remain.
    for (int k = 0; k < m_wObjCount; k++)
        if (m_ppObjs[k]) kept++;
    RebuildObjectList((WORD)kept);
    return PinyinDetach(memory, size);
}

WORD esTextLine::OnUnPinYin(const eRange& range, esCaret* caret)
{
    int a = 0, b = 0;
    PinyinSpan(this, range, m_nLength, a, b);
    std::vector<int> positions;
    for (int i = a; i < b; i++)
        if (PinyinAt(i)) positions.push_back(i);
    if (positions.empty()) return 0;
    int size = 0;
    void* block = UnPinyinAt(positions, caret, size);
    if (esUndo* undo = esObject::GetUndo())
        undo->Rec_Data(this, ES_UNDO_PINYIN_REMOVED, block, size);
    else
        free(block);
    SetModifiedFlags(0);
    return (WORD)positions.size();
}

// Takes the positions record of a conversion and returns the record that redoes it; size goes in
// as the length of data and comes out as that of the result.
void* esTextLine::OnUnPinYin(void* data, int& size)
{
    if (!data || size < 4) return nullptr;
    std::vector<int> positions;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (int k = 0; k + 3 < size; k += 4)
    {
        // Low byte first: 05 01 00 00 gives position 261.
        const DWORD at = (DWORD)bytes[k] | ((DWORD)bytes[k + 1] << 8) | ((DWORD)bytes[k + 2] << 16) |
                         ((DWORD)bytes[k + 3] << 24);
        if (at > (DWORD)INT_MAX) return nullptr;
        const int i = (int)at;
        // A record that names anything but a template here changes nothing.
        if (!PinyinAt(i)) return nullptr;
        positions.push_back(i);
    }
    void* reverse = UnPinyinAt(positions, nullptr, size);
    SetModifiedFlags(0);
    return reverse;
}

void* esTextLine::OnPinYin(void* data, int& size)
{
    if (!data || size < 4) return nullptr;
    // Every template is read before the line changes, so a damaged record changes nothing.
    std::vector<std::pair<int, esTmplPinYin*>> made;
    auto dropMade = [&made]()
    {
        for (auto& m : made) delete m.second;
    };
    try
    {
        zMemory memory(256);
        memory.Write(static_cast<const BYTE*>(data), (unsigned)size);
        zArchive in(&memory, 1);
        const DWORD count = in.ReadDWord();
        for (DWORD k = 0; k < count; k++)
        {
            const DWORD at = in.ReadDWord();
            const WORD type = in.ReadWord();
            // The unsigned comparison also stops values that would turn negative as an int.
            if (at >= (DWORD)m_nLength)
            {
                dropMade();
                return nullptr;
            }
            const int i = (int)at;
            if (i >= m_nLength || GetAt(i) < 32 || type != 30)
            {
                dropMade();
                return nullptr;
            }
            auto* tmpl = new esTmplPinYin();
            // Listed before it is read, so a throw from Serialize still gets it deleted.
            made.emplace_back(i, tmpl);
            tmpl->SetParent(this);
            tmpl->Serialize(in, nullptr, 0);
        }
    }
    catch (...)
    {
        dropMade();
        return nullptr;
    }
    zMemory memory(256);
    {
        zArchive out(&memory, 0);
        // From here the line owns the templates.
        for (auto& m : made)
        {
            PlaceObject(m.first, m.second);
            OnChrChange(m.first, 1);
            out.WriteDWord((DWORD)m.first);
        }
        out.Close();
    }
    SetModifiedFlags(0);
    return PinyinDetach(memory, size);
}
