// Random bytes read as a style-sheet stream at a version taken from the input, and as a
// paragraph-style file: a damaged stream must raise the memory exception or read cleanly, a
// damaged file must be refused, never a crash or a leak; whatever a sheet read must write again.
// The corpus is seeded with a stream of the writer's own making (paragraph styles with their
// indents, tabs, bullets, blocks and drop caps) and an empty paragraph-style file.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "platform/win32/include/wintext.h"

namespace
{
// The versions at which the sheet's stream changed, either side of each step.
const DWORD kVersions[] = {0x01060007, 0x01060609, 0x0106060A, 0x0106070A, 0x0106070B, 0x0107010E, 0x0107020E,
                           0x0107020F, 0x01070613, 0x01070614, 0x01080319, 0x01080620, 0x01080923, 0x01090326,
                           0x0109072A, 0x01090527, 0x01090528, 0x0109082A, 0x0109082B, 0x0109082C, 0x0200012E,
                           0x0200012F, 0x0200022F, 0x02000230, 0x02000837};

void SeedFile(const std::string& folder, const char* name, BYTE pick, const std::string& bytes)
{
    if (FILE* f = std::fopen((folder + "/" + name).c_str(), "wb"))
    {
        std::fputc(pick, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void Seed(const std::string& folder)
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
    const BYTE current = (BYTE)(sizeof(kVersions) / sizeof(kVersions[0]) - 1);
    SeedFile(folder, "sheet.bin", current,
             std::string((const char*)block2.GetData(), (size_t)block2.GetLength()));
    std::string file("\xFF\xFE\xFF\x0E", 4);
    for (char c : std::string("VarniParaSyles"))
        file += std::string(1, c) + '\0';
    file += std::string("\x37\x08\x00\x02", 4) + std::string(8, '\0');
    SeedFile(folder, "para.sty", 0xFF, file);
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
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const BYTE pick = data[0];
    if (pick == 0xFF)
        ReadParaStyleFile(data + 1, size - 1);
    else
        ReadSheetStream(data + 1, size - 1, kVersions[pick % (sizeof(kVersions) / sizeof(kVersions[0]))]);
    return 0;
}
