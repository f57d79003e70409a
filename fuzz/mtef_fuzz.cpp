// Random bytes read as MathType equation data: as the records of a line in a box of its own (at
// the version the first byte picks), as the slots of a fraction template, and as a whole block
// with its header, the way a paste reads it. Damage must answer 0, never crash, overflow the
// stack or leak; whatever was read must stay consistent (each placeholder names its object).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "document/import/mtarchive.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "fuzz_corpus.h"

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
    box.AddLines(1);
    auto* line = static_cast<esEQLine*>(box.GetFirst());
    mtArchive ar(data, (DWORD)size);
    ar.SetVersion(version);
    mtMtefReader reader(sheet, 0);
    line->mtReadMTEF(ar, sheet, &reader);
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
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Room for a 10,000-deep chain of lines.
    if (size < 1 || size > (1u << 17)) return 0;
    const uint8_t mode = data[0];
    data++;
    size--;
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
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
