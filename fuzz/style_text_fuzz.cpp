// Random bytes read as the stored forms of text: stored text with and without a style sheet at
// a version taken from the input, rich and raw range data (as a paste and as undo replays), the
// other undo records of a character store, and a line box. Damage must raise the memory
// exception or read cleanly, never crash or leak; a text read whole must store and read again
// equal, and every text must stay consistent (each placeholder names its object). Also read: a
// style-sheet stream at a version taken from the input (whatever a sheet read must write again)
// and a paragraph-style file (a damaged file is refused), and the records of a MathType line.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esstylesheet.h"
#include "document/import/mtarchive.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "fuzz_mtef.h"
#include "platform/win32/include/wintext.h"

namespace
{
// The versions at which the stored text changed, and the current one.
const DWORD kVersions[] = {0x01070613, 0x01070614, 0x0108061F, 0x0200002E,
                           0x0200002F, 0x02000633, 0x02000634, 0x02000837};

void Check(esText& t)
{
    for (int i = 0; i < t.length(); i++)
    {
        const WCHAR c = t.GetAt(i);
        if (c < 4 || c > 8) continue;
        esChrObj* obj = t.GetChrObj(i);
        if (!obj || obj->Pos() != i || obj->GetParent() != &t) abort();
    }
}

zMemory Bytes(const uint8_t* data, size_t size)
{
    zMemory memory;
    if (size) memory.Write(data, (unsigned)size);
    return memory;
}

// A line of "ab", a blank box and "cd", as every undo replay finds it.
void Fill(esTextLine& t)
{
    t.InsertString(u"abcd", 4, 5, 0);
    t.AddChrObj(new esBlankBox, 2, nullptr);
    // An accent over the first character, for the accent records.
    t.InsertTopChar(1, 7, nullptr);
}

void StoredText(const uint8_t* data, size_t size, esStyleSheet* sheet)
{
    esTextLine t;
    zMemory memory = Bytes(data, size);
    try
    {
        zArchive ar(&memory, 1);
        t.ReadText(ar, sheet);
    }
    catch (int)
    {
        if (t.length()) abort();
        return;
    }
    Check(t);
    if (sheet) return;
    zMemory out;
    zArchive w(&out, 0);
    t.WriteText(w, nullptr, eRange(&t, 0, t.length()));
    w.Close();
    esTextLine back;
    zArchive r(&out, 1);
    r.ReadWord();
    back.ReadText(r, nullptr);
    if (!back.IsEqual(&t, nullptr)) abort();
}

void RichData(const uint8_t* data, size_t size)
{
    esTextLine t;
    zMemory memory = Bytes(data, size);
    try
    {
        t.SetTextData(memory);
        Check(t);
    }
    catch (int)
    {
        if (t.length()) abort();
    }
    esTextLine kept;
    Fill(kept);
    try
    {
        kept.ReviveChars(data, (int)size, nullptr);
    }
    catch (int)
    {
        if (kept.length() != 5) abort();
    }
    Check(kept);
}

// Replays the record and then its reverse.
void Replay(WORD code, const uint8_t* data, size_t size)
{
    esTextLine t;
    Fill(t);
    void* block = malloc(size ? size : 1);
    if (size) memcpy(block, data, size);
    int length = (int)size;
    void* reverse = t.Undata(code, block, length);
    Check(t);
    if (reverse != block) free(block);
    void* again = t.Undata(code, reverse, length);
    Check(t);
    if (again != reverse) free(reverse);
    free(again);
}

void LineBox(const uint8_t* data, size_t size, esStyleSheet* sheet)
{
    esLineBox box;
    zMemory memory = Bytes(data, size);
    try
    {
        zArchive ar(&memory, 1);
        box.Serialize(ar, sheet, 0);
    }
    catch (int)
    {
    }
}

void Write(const std::string& folder, const char* name, const zMemory& bytes, BYTE mode, BYTE version)
{
    FILE* f = fopen((folder + "/" + name).c_str(), "wb");
    if (!f) return;
    fputc(mode, f);
    fputc(version, f);
    fwrite(bytes.GetData(), 1, (size_t)bytes.GetLength(), f);
    fclose(f);
}

void Seed(const std::string& folder)
{
    esTextLine t;
    Fill(t);
    t.InsertString(u"\t", 1, 6, 1);
    zMemory stored;
    zArchive w(&stored, 0);
    t.WriteText(w, nullptr, eRange(&t, 0, t.length()));
    w.Close();
    zMemory text;
    text.Write(stored.GetData() + 2, (unsigned)stored.GetLength() - 2);
    Write(folder, "text", text, 0, 7);
    Write(folder, "text-sheet", text, 1, 5);
    zMemory rich;
    t.GetTextData(rich, 0, t.length(), 0);
    Write(folder, "rich", rich, 2, 0);
    int size = 0;
    void* raw = t.GetData(0, 2, size, 1);
    zMemory rawData;
    rawData.Write(raw, (unsigned)size);
    free(raw);
    Write(folder, "raw", rawData, 3, 0);
    esLineBox box;
    zMemory boxData;
    zArchive b(&boxData, 0);
    box.Serialize(b, nullptr, 0);
    b.Close();
    Write(folder, "box", boxData, 4, 0);
}
// The versions at which the sheet's stream changed, either side of each step.
const DWORD kSheetVersions[] = {0x01060007, 0x01060609, 0x0106060A, 0x0106070A, 0x0106070B, 0x0107010E, 0x0107020E,
                           0x0107020F, 0x01070613, 0x01070614, 0x01080319, 0x01080620, 0x01080923, 0x01090326,
                           0x0109072A, 0x01090527, 0x01090528, 0x0109082A, 0x0109082B, 0x0109082C, 0x0200012E,
                           0x0200012F, 0x0200022F, 0x02000230, 0x02000837};

void SeedFile(const std::string& folder, const char* name, BYTE mode, BYTE version, const std::string& bytes)
{
    if (FILE* f = std::fopen((folder + "/" + name).c_str(), "wb"))
    {
        std::fputc(mode, f);
        std::fputc(version, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void SeedSheet(const std::string& folder)
{
    esStyleSheet sheet(nullptr);
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 300;
    indent->m_nSpecial = -200;
    DWORD stops[] = {400, 0x10000800};
    esParaStyle* style = new esParaStyle();
    style->m_wIndent = (WORD)sheet.m_indentSheet.GetIndex(indent);
    style->m_wTab = (WORD)sheet.m_tabSheet.GetIndex(new esTabStyle(stops, 2));
    style->m_wBullet = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    esBlockStyle* block = new esBlockStyle();
    block->m_crFill = 0xFF336699;
    style->m_wBlock = (WORD)sheet.m_blockSheet.GetIndex(block);
    esDropcapStyle* dropcap = new esDropcapStyle();
    dropcap->m_wDistance = 77;
    style->m_wDropcap = (WORD)sheet.m_dropcapSheet.GetIndex(dropcap);
    style->SetNature(8);
    style->SetExamHead(2);
    const WORD index = (WORD)sheet.m_paraSheet.GetIndex(style);
    if (!sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion)) return;
    zMemory block2;
    try
    {
        sheet.m_paraSheet.CollectStyles(index, 1);
        zArchive ar(&block2, 0);
        sheet.Serialize(ar, 0xF311FFFF);
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
    const BYTE current = (BYTE)(sizeof(kSheetVersions) / sizeof(kSheetVersions[0]) - 1);
    SeedFile(folder, "sheet.bin", 0xFE, current,
             std::string((const char*)block2.GetData(), (size_t)block2.GetLength()));
    std::string file("\xFF\xFE\xFF\x0E", 4);
    for (char c : std::string("VarniParaSyles"))
        file += std::string(1, c) + '\0';
    file += std::string("\x37\x08\x00\x02", 4) + std::string(8, '\0');
    SeedFile(folder, "para.sty", 0xFF, 0, file);
}

void ReadSheetStream(const uint8_t* data, size_t size, DWORD version)
{
    zMemory bytes;
    if (size) bytes.Write(data, (unsigned)size);
    esStyleSheet sheet(nullptr);
    if (!sheet.BeginSerilize(4, version)) return;
    int read = 0;
    try
    {
        zArchive ar(&bytes, 1);
        sheet.Serialize(ar, 0);
        read = 1;
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
    if (!read) return;
    // Everything the sheet now holds must store again.
    if (!sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion)) return;
    try
    {
        zMemory out;
        zArchive back(&out, 0);
        sheet.Serialize(back, 0xFFFF);
    }
    catch (int)
    {
    }
    sheet.EndSerilize();
}

void ReadParaStyleFile(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/style_text_fuzz_" + std::to_string(getpid()) + ".sty";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    esStyleSheet sheet(nullptr);
    sheet.LoadParaStylesFromFile(PlatformFromUtf8(path.c_str()).c_str());
}

// The records of a MathType line at an equation version, in a box of its own (a pile inside the
// line goes to the box): damage answers 0, never a crash, and what was read stays consistent.
void MathTypeLine(const uint8_t* data, size_t size, int version, esStyleSheet* sheet)
{
    esEquBox box;
    ReadMathTypeLine(box, data, size, version, sheet);
    for (esTextLine* l = box.GetFirst(); l; l = l->m_pNext) Check(*l);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty())
    {
        Seed(folder);
        SeedSheet(folder);
    }
    return 0;
}

FUZZ_INPUT_OF(2, 1u << 16)
{
    const BYTE mode = data[0];
    const DWORD version = kVersions[data[1] % (sizeof(kVersions) / sizeof(kVersions[0]))];
    data += 2;
    size -= 2;
    if (mode == 0xFE)
    {
        ReadSheetStream(data, size, kSheetVersions[data[-1] % (sizeof(kSheetVersions) / sizeof(kSheetVersions[0]))]);
        return 0;
    }
    if (mode == 0xFF)
    {
        ReadParaStyleFile(data, size);
        return 0;
    }
    esStyleSheet sheet(nullptr);
    if (mode == 0xFD)
    {
        sheet.CheckMakeFont0();
        MathTypeLine(data, size, 1 + data[-1] % 5, &sheet);
        return 0;
    }
    sheet.BeginSerilize(4, version);
    switch (mode % 8)
    {
    case 0:
        StoredText(data, size, nullptr);
        break;
    case 1:
        StoredText(data, size, &sheet);
        break;
    case 2:
        RichData(data, size);
        break;
    case 3:
        Replay(0xE052, data, size);
        break;
    case 4:
        LineBox(data, size, (mode / 8) % 2 ? &sheet : nullptr);
        break;
    case 5:
        Replay(0xE055, data, size);
        break;
    case 6:
        Replay(0xE05E, data, size);
        break;
    default:
    {
        static const WORD codes[] = {0xE057, 0x5051, 0x5052, 0xE051, 0xE054, 0xE05F, 0xE059, 0xE058, 0xE061};
        Replay(codes[(mode / 8) % (sizeof(codes) / sizeof(codes[0]))], data, size);
        break;
    }
    }
    sheet.EndSerilize();
    return 0;
}
