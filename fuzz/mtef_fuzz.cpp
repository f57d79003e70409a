// Random bytes read as MathType equation data: as the records of a line in a box of its own (at
// the version the first byte picks), as the slots of a fraction template, as a whole block
// with its header, the way a paste reads it, as the content of an embedded object's "Equation
// Native" stream, and as a metafile whose comments carry the equation. Damage must answer 0, never crash, overflow the
// stack or leak; whatever was read must stay consistent (each placeholder names its object).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <ole2.h>
#include <cstring>
#include <memory>
#include "document/import/docx/mtequation.h"
#include "document/import/docx/oxobject.h"
#include "document/import/mtarchive.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_mtef.h"

namespace
{
void Check(esText& t)
{
    for (int i = 0; i < t.length(); i++)
    {
        if (t.GetAt(i) != 8) continue;
        esChrObj* obj = t.GetChrObj(i);
        if (!obj || obj->Pos() != i || obj->GetParent() != &t) abort();
        if (obj->isKindOf(esTextItem::ID()))
        {
            auto* item = static_cast<esTextItem*>(obj);
            for (int b = 0; b < item->GetBoxCount(); b++)
                for (esTextLine* l = item->box(b) ? item->box(b)->GetFirst() : nullptr; l; l = l->m_pNext) Check(*l);
        }
    }
}

void CheckBox(esEquBox& box)
{
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) Check(*l);
}

void AsLine(const uint8_t* data, size_t size, int version, esStyleSheet* sheet)
{
    esEquBox box;
    ReadMathTypeLine(box, data, size, version, sheet);
    CheckBox(box);
}

void AsTemplate(const uint8_t* data, size_t size, int version, esStyleSheet* sheet)
{
    esEquBox box;
    box.AddLines(1);
    auto* line = static_cast<esEQLine*>(box.GetFirst());
    esObject* made = line->CreateObject(17);
    if (!made || !made->isKindOf(esTextItem::ID()))
    {
        delete made;
        return;
    }
    auto* item = static_cast<esTextItem*>(made);
    item->CreateItem(0x11000000, sheet);
    if (!line->AppendChrObj(item))
    {
        delete item;
        return;
    }
    mtArchive ar(data, (DWORD)size);
    ar.SetVersion(version);
    mtMtefReader reader(sheet, 0);
    item->mtReadMTEF(ar, sheet, &reader);
    CheckBox(box);
}

void AsBlock(const uint8_t* data, size_t size, esStyleSheet* sheet)
{
    mtArchive ar(data, (DWORD)size);
    mtMtefReader reader(sheet, 0);
    if (!reader.ReadHeader(ar)) return;
    if (ar.GetVersion() <= 0) abort();
    esEquBox box;
    box.AddLines(1);
    static_cast<esEQLine*>(box.GetFirst())->mtReadMTEF(ar, sheet, &reader);
    CheckBox(box);
}

// A whole equation converted into the sheet, as a .docx import does with it.
void Convert(mtEquation* read, esStyleSheet* sheet)
{
    std::unique_ptr<mtEquation> eq(read);
    if (!eq) return;
    eq->CheckValid();
    if (!eq->ConvertToLocalEquation(sheet)) abort();
    std::unique_ptr<esTextItem> formula(eq->DetachEquation());
    for (int b = 0; formula && b < formula->GetBoxCount(); b++) CheckBox(*formula->box(b));
}

void AsStream(const uint8_t* data, size_t size, esStyleSheet* sheet)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!h) return;
    if (size) memcpy(GlobalLock(h), data, size), GlobalUnlock(h);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(h, TRUE, &stream)))
    {
        GlobalFree(h);
        return;
    }
    if (size == 0) stream->SetSize(ULARGE_INTEGER{});
    Convert(oxObject::ReadEquationStream(stream), sheet);
    stream->Release();
}

void AsMetafile(const uint8_t* data, size_t size, esStyleSheet* sheet)
{
    HMETAFILE mf = SetMetaFileBitsEx((UINT)size, data);
    if (!mf) return;
    mtMtefReader reader(mf);
    DeleteMetaFile(mf);
    reader.GetBaseLine();
    Convert(reader.GetMathTypeEquation(), sheet);
}

void Seed(const std::string& folder)
{
    auto ch = [](char c) { return std::vector<uint8_t>{0x02, 0x00, 0x83, (uint8_t)c, 0x00}; };
    // Mode 0x10: a line at version 5.
    std::vector<uint8_t> line = {0x10};
    for (char c : std::string("x+1")) for (uint8_t b : ch(c)) line.push_back(b);
    // A fraction with two slots, a prime, a pile in the box.
    const std::vector<uint8_t> more = {0x03, 0x00, 0x0B, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x83, 'a', 0x00, 0x00,
                                       0x01, 0x00, 0x02, 0x00, 0x83, 'b', 0x00, 0x00, 0x00,
                                       0x06, 0x00, 0x05, 0x00,
                                       0x04, 0x00, 0x01, 0x01, 0x01, 0x00, 0x02, 0x00, 0x83, 'c', 0x00, 0x00,
                                       0x01, 0x00, 0x02, 0x00, 0x83, 'd', 0x00, 0x00, 0x00};
    line.insert(line.end(), more.begin(), more.end());
    WriteWholeFile(folder + "/line", line.data(), line.size());
    std::vector<uint8_t> block = {0x02, 5, 1, 1, 6, 0, 'K', 0, 1, 0x01, 0x00};
    block.insert(block.end(), line.begin() + 1, line.end());
    WriteWholeFile(folder + "/block", block.data(), block.size());
    // Mode 0xF1: an "Equation Native" stream (its 28-byte header, then the block).
    std::vector<uint8_t> stream = {0xF1, 28, 0, 0, 0, 2, 0, 0, 0, (uint8_t)(block.size() - 1), 0, 0, 0};
    stream.resize(stream.size() + 16, 0);
    stream.insert(stream.end(), block.begin() + 1, block.end());
    WriteWholeFile(folder + "/stream", stream.data(), stream.size());
    // Mode 0xF0: a metafile with one "MathType" comment holding the block.
    std::vector<uint8_t> comment = {'M', 'a', 't', 'h', 'T', 'y', 'p', 'e', 0x55, 0x55, (uint8_t)(block.size() - 1), 0};
    comment.insert(comment.end(), block.begin() + 1, block.end());
    if (comment.size() % 2) comment.push_back(0);
    const uint32_t words = 3 + 2 + (uint32_t)comment.size() / 2;
    std::vector<uint8_t> wmf = {0xF0, 1, 0, 9, 0, 0, 3};
    const uint32_t total = 9 + words + 3;
    for (int i = 0; i < 4; i++) wmf.push_back((uint8_t)(total >> (8 * i)));
    wmf.insert(wmf.end(), {0, 0});
    for (int i = 0; i < 4; i++) wmf.push_back((uint8_t)(words >> (8 * i)));
    wmf.insert(wmf.end(), {0, 0});
    for (int i = 0; i < 4; i++) wmf.push_back((uint8_t)(words >> (8 * i)));
    wmf.insert(wmf.end(), {0x26, 0x06, 15, 0, (uint8_t)(comment.size() & 0xFF), (uint8_t)(comment.size() >> 8)});
    wmf.insert(wmf.end(), comment.begin(), comment.end());
    wmf.insert(wmf.end(), {3, 0, 0, 0, 0, 0});
    WriteWholeFile(folder + "/metafile", wmf.data(), wmf.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// Room for a 10,000-deep chain of lines.
FUZZ_INPUT_OF(1, 1u << 17)
{
    const uint8_t mode = data[0];
    data++;
    size--;
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    if (mode >= 0xF0)
    {
        if (mode & 1)
            AsStream(data, size, &sheet);
        else
            AsMetafile(data, size, &sheet);
        return 0;
    }
    const int version = 1 + (mode >> 2) % 5;
    switch (mode & 3)
    {
    case 0:
    case 1:
        AsLine(data, size, version, &sheet);
        break;
    case 2:
        AsBlock(data, size, &sheet);
        break;
    default:
        AsTemplate(data, size, version, &sheet);
        break;
    }
    return 0;
}
