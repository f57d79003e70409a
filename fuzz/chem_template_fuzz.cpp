// Bytes as the stored cells of a chemistry template: a head chooses the kind word and the box
// count, the rest is the cell count and the cell words as a file holds them, read through
// esTmplChem::Serialize. Cells that do not fit their kind must raise the memory exception; a
// record that reads is laid out on a sheet, drawn, loaded as a scene, and stores to the same
// bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/formula/estemplates.h"
#include "document/scene/elfpage.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"
#include "graphics/render/gdc.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
// The item part of a record of the kind with the boxes, each holding one character.
std::string ItemPart(WORD kind, int boxes)
{
    esTextItem item;
    item.AddChild(boxes, 16);
    item.SetStyle(kind);
    for (int i = 0; i < boxes; i++)
        if (esTextLine* l = item.box(i)->GetFirst()) l->AppendChar((WCHAR)(u'A' + i % 26), (WORD)0);
    return StoredObject(item).substr(2);
}

void Exercise(esTmplChem& chem, esStyleSheet& sheet)
{
    HDC screen = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = ::SelectObject(screen, bitmap);
    {
        eg_gui::GDC dc(screen);
        chem.SetModifiedFlags(0);
        chem.RecalcLayout(&dc, &sheet, 0, 1.0f);
        esRender render(&dc, &sheet);
        chem.Draw(&render, nullptr, 0, 0, 0, 1.0f);
    }
    elfPage page(nullptr);
    chem.Load(&page, page.AddPage(nullptr, 0), 0, 0, 0, 1.0f);
    ::SelectObject(screen, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(screen);
}

void Seed(const std::string& folder)
{
    // Head: kind word (2 bytes), box count; then the cell count and cells, little-endian.
    const std::vector<std::vector<uint8_t>> seeds = {
        // A chain of two atoms and a bond.
        {0x30, 0x01, 2, 3, 0, 0x00, 0x00, 0x01, 0x01, 0x00, 0x02},
        // A benzene ring with two substituents.
        {0x45, 0x21, 2, 1, 0, 0x72, 0x10},
        // Electron dots, one box.
        {0x02, 0x51, 1, 2, 0, 0x11, 0x80, 0x20, 0x11},
        // A mapping of three sets, one label.
        {0x00, 0x60, 4, 2, 0, 0x21, 0x20, 0x00, 0x60},
        // Transfer and atomic kinds, no cells.
        {0x1D, 0x30, 3, 0, 0},
        {0x00, 0x40, 1, 0, 0},
    };
    int n = 0;
    for (const auto& s : seeds) WriteWholeFile(folder + "/seed" + std::to_string(n++), s.data(), s.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(3, 1u << 14)
{
    const WORD kind = (WORD)(data[0] | (data[1] << 8));
    const int boxes = data[2] % 32;
    const std::string record = ItemPart(kind, boxes) + std::string(reinterpret_cast<const char*>(data + 3), size - 3);
    zMemory bytes;
    bytes.Write(record.data(), static_cast<unsigned>(record.size()));
    esTmplChem chem;
    try
    {
        zArchive ar(&bytes, 1);
        chem.Serialize(ar, nullptr, 0);
    }
    catch (int)
    {
        if (chem.GetBoxCount() != 0 || !chem.GetCells().empty()) std::abort();
        return 0;
    }
    const std::string once = StoredObject(chem);
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    Exercise(chem, sheet);
    if (StoredObject(chem) != once) std::abort();
    return 0;
}
