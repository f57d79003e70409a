// Random bytes read as the stored form of a formula template, the way a line reads one: the type
// code first, the object made by the text's factory, then its record with or without a style
// sheet. Only the templates with a layout of their own are taken, with the one-character script
// and accent objects that stand beside them. A damaged record must raise the memory exception or
// read cleanly, never crash or leak; whatever was read is laid out (without a sheet and with one),
// drawn, and must store and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/formula/estemplates.h"
#include "document/tables/esintext.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "graphics/render/gdc.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const WORD kTypes[] = {17, 20, 22, 26, 27, 33, 34,
                       // matrix, function name, big operator, framed box
                       23, 24, 25, 48,
                       // chemistry
                       29};
// Radical and delimiter pair.
const WORD kRootBraceTypes[] = {18, 19};

bool Taken(WORD type)
{
    for (WORD t : kTypes)
        if (t == type) return true;
    for (WORD t : kRootBraceTypes)
        if (t == type) return true;
    return false;
}

void Check(esTextItem& item, WORD type, esStyleSheet& sheet)
{
    item.RecalcLayout(nullptr, nullptr, 0, 1.0f);
    HDC screen = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = ::SelectObject(screen, bitmap);
    {
        eg_gui::GDC dc(screen);
        esRender render(&dc, nullptr);
        item.Draw(&render, nullptr, 0, 0, 0, 1.0f);
    }

    const std::string once = StoredObject(item);
    esEQLine line;
    std::unique_ptr<esObject> back(line.CreateObject(type));
    ReadStored(once, 2, *back);
    if (StoredObject(*back) != once) std::abort();

    // Once more on a sheet, at a nested level, so that fonts are measured and glyphs drawn (a
    // layout on a sheet may keep what it found in the template, such as a fraction's nesting).
    item.SetModifiedFlags(0);
    sheet.CheckMakeFont0();
    {
        eg_gui::GDC dc(screen);
        item.RecalcLayout(&dc, &sheet, 1, 1.0f);
        esRender render(&dc, &sheet);
        item.Draw(&render, nullptr, 0, 0, 1, 1.0f);
    }
    ::SelectObject(screen, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(screen);
}

void Seed(const std::string& folder)
{
    int n = 0;
    auto store = [&](esTextItem& item) {
        WriteSeed(folder, n, '\0', StoredObject(item));
    };
    auto write = [&](esTextItem& item, DWORD kind) {
        item.CreateItem(kind, nullptr);
        store(item);
    };
    esTmplFrac frac;
    write(frac, 0);
    esTmplVector vector;
    write(vector, 0x4111);
    esTmplScript script;
    write(script, 0xD3);
    esTmplHorzBrace brace;
    write(brace, 1);
    esTmplSuper primes;
    write(primes, 0x303);
    esTmplSuper square;
    write(square, 0x102);
    esTmplAcc accent;
    write(accent, 0x00030078);
    esTmplAcc stacked;
    stacked.CreateItem(0x00060061, nullptr);
    stacked.AppendMark(0xF029);
    store(stacked);
    // Written arithmetic: a long division with its working lines, and a binary conversion.
    esTmplArith division;
    division.CreateFromOperands(0x43, nullptr, {zwstr(u"100"), zwstr(u"4")}, 0);
    store(division);
    esTmplArith binary;
    write(binary, 0x62);
    // Matrix, function name, big operator and framed box.
    esTmplMatrix matrix;
    write(matrix, 0x22);
    esTmplFunc func;
    func.CreateItem(0x0882, nullptr);
    func.SetName(u"log", 3);
    store(func);
    esTmplGiant giant;
    write(giant, 0x1383);
    esTmplBox framed;
    write(framed, 0x50);
    // Square root, root with an index; parentheses, a lone curly bracket, double bars.
    esTmplRoot root;
    write(root, 0x0301);
    esTmplRoot indexed;
    write(indexed, 0x12000302);
    for (DWORD kind : {0x44C4u, 0x1100u, 0x36B6u})
    {
        esTmplBrace pair;
        write(pair, kind);
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// One byte: bit 0 reads with a style sheet; then the type code and the record.
FUZZ_INPUT_OF(3, 1u << 16)
{
    const int withSheet = data[0] & 1;
    const WORD type = (WORD)(data[1] | (data[2] << 8));
    if (!Taken(type)) return 0;
    zMemory bytes;
    bytes.Write(data + 3, static_cast<unsigned>(size - 3));
    esStyleSheet sheet(nullptr);
    esEQLine line;
    std::unique_ptr<esObject> obj(line.CreateObject(type));
    if (!ReadOnSheetOrAlone(*obj, bytes, sheet, withSheet, esStyleSheet::kCurrentVersion)) return 0;
    Check(*static_cast<esTextItem*>(obj.get()), type, sheet);
    return 0;
}
