// Process set-up of the graphics tests: GDI+ is started once, as the program does, and the
// program's private symbol font is put where the font resource looks for it, before any font
// is made. The font is built here: one square glyph for 'A' under the family "RI Zadez", with
// cell ascent 1638, descent 410 and line spacing 2048 design units.
#include <gtest/gtest.h>

#include "base/zstring.h"
#include "base/zsystem.h"

#include <gdiplus.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Appends values high byte first, the order TrueType tables use, whatever the byte order of the
// host. Nothing aligns or pads by itself, so callers must write fields in exact table order.
class Bytes
{
public:
    void u16(unsigned v)
    {
        data.push_back((char)((v >> 8) & 0xFF));
        data.push_back((char)(v & 0xFF));
    }
    // Masking keeps the two's complement low half, so -410 is stored as FE 66.
    void s16(int v) { u16((unsigned)(v & 0xFFFF)); }
    void u32(unsigned v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void zeros(int n) { data.append((size_t)n, '\0'); }
    void tag(const char* t) { data.append(t, 4); }
    void pad4()
    {
        while (data.size() % 4)
            data.push_back('\0');
    }
    std::string data;
};

// Sums the table as big-endian 32-bit words, wrapping modulo 2^32. The zero padding goes on a
// copy, so the caller's table keeps its real length for the directory. The casts through unsigned
// char stop bytes of 0x80 and above from being sign-extended into the sum.
unsigned table_checksum(const std::string& table)
{
    std::string padded = table;
    while (padded.size() % 4)
        padded.push_back('\0');
    unsigned sum = 0;
    for (size_t i = 0; i < padded.size(); i += 4)
        sum += ((unsigned)(unsigned char)padded[i] << 24) | ((unsigned)(unsigned char)padded[i + 1] << 16) |
               ((unsigned)(unsigned char)padded[i + 2] << 8) | (unsigned)(unsigned char)padded[i + 3];
    return sum;
}

// Puts a zero high byte before each character, which is right for ASCII text only. "RI Zadez"
// becomes 16 bytes.
std::string utf16be(const char* text)
{
    std::string out;
    for (const char* p = text; *p; p++)
    {
        out.push_back('\0');
        out.push_back(*p);
    }
    return out;
}

// Builds each table as a separate byte string, then joins them behind a directory. Tables are
// pushed in ascending tag order, capitals first, because the directory must be sorted by tag.
// Values shared between tables, such as glyph count 2, advance 1229 and the ascent and descent,
// must be changed together.
std::string make_symbol_font()
{
    const int units = 2048, ascent = 1638, descent = 410;
    std::vector<std::pair<std::string, std::string>> tables;

    Bytes os2;
    os2.u16(1);
    os2.s16(1229);
    os2.u16(400);
    os2.u16(5);
    os2.u16(0);
    for (int i = 0; i < 10; i++)
        os2.s16(i < 8 ? 400 : 100);
    os2.s16(0);
    os2.zeros(10);
    os2.zeros(16);
    os2.tag("VRNC");
    os2.u16(0x40);
    os2.u16(0x41);
    os2.u16(0x41);
    os2.s16(ascent);
    // The descent is negative here and in hhea, as a position below the baseline, but positive in
    // the Windows field two lines further on.
    os2.s16(-descent);
    os2.s16(0);
    os2.u16(ascent);
    os2.u16(descent);
    os2.u32(1);
    os2.u32(0);
    tables.push_back({"OS/2", os2.data});

    Bytes cmap;
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    cmap.u32(12);
    cmap.u16(4);
    // The subtable length counts its 14-byte header, two segments of 8 bytes and the 2-byte pad:
    // 14 + 16 + 2 = 32. Adding a segment changes this and the search fields after it.
    cmap.u16(32);
    cmap.u16(0);
    cmap.u16(4);
    cmap.u16(4);
    cmap.u16(1);
    cmap.u16(0);
    cmap.u16(0x41);
    cmap.u16(0xFFFF);
    cmap.u16(0);
    cmap.u16(0x41);
    cmap.u16(0xFFFF);
    // The delta is added to the character code modulo 65536: 0x41 + 0xFFC0 = 0x10001, which leaves
    // glyph 1. The closing 0xFFFF segment has delta 1 and so wraps to glyph 0.
    cmap.u16((1 - 0x41) & 0xFFFF);
    cmap.u16(1);
    cmap.u16(0);
    cmap.u16(0);
    tables.push_back({"cmap", cmap.data});

    Bytes glyf;
    glyf.s16(1);
    glyf.s16(100);
    glyf.s16(0);
    glyf.s16(900);
    glyf.s16(1400);
    glyf.u16(3);
    glyf.u16(0);
    for (int i = 0; i < 4; i++)
        glyf.data.push_back((char)1);
    // Coordinates are stored as steps from the previous point, so these give (100,0), (100,1400),
    // (900,1400) and (900,0), matching the bounding box above. Flag 1 marks each point as on the
    // curve with 16-bit steps.
    const int xs[4] = {100, 0, 800, 0}, ys[4] = {0, 1400, 0, -1400};
    for (int x : xs)
        glyf.s16(x);
    for (int y : ys)
        glyf.s16(y);
    // 34 bytes grow to 36 here; an even length is needed because loca stores offsets divided by
    // two.
    glyf.pad4();
    const unsigned glyphBytes = (unsigned)glyf.data.size();
    tables.push_back({"glyf", glyf.data});

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);
    head.u32(0x5F0F3CF5);
    head.u16(0x000B);
    head.u16(units);
    head.zeros(16);
    head.s16(0);
    head.s16(-descent);
    head.s16(1024);
    head.s16(ascent);
    head.u16(0);
    head.u16(8);
    head.s16(2);
    // Zero selects the short loca format, which the halved 16-bit offsets below rely on.
    head.s16(0);
    head.s16(0);
    tables.push_back({"head", head.data});

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.s16(ascent);
    hhea.s16(-descent);
    hhea.s16(0);
    hhea.u16(1229);
    hhea.s16(0);
    hhea.s16(0);
    hhea.s16(900);
    hhea.s16(1);
    hhea.s16(0);
    hhea.s16(0);
    hhea.zeros(8);
    hhea.s16(0);
    hhea.u16(2);
    tables.push_back({"hhea", hhea.data});

    Bytes hmtx;
    hmtx.u16(1229);
    hmtx.s16(0);
    hmtx.u16(1229);
    hmtx.s16(100);
    tables.push_back({"hmtx", hmtx.data});

    Bytes loca;
    loca.u16(0);
    loca.u16(0);
    // Three offsets bound two glyphs: glyph 0 is empty (0 to 0) and glyph 1 runs from 0 to 18,
    // meaning bytes 0 to 36.
    loca.u16(glyphBytes / 2);
    tables.push_back({"loca", loca.data});

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(2);
    maxp.u16(4);
    maxp.u16(1);
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    maxp.zeros(16);
    tables.push_back({"maxp", maxp.data});

    const std::pair<int, const char*> names[] = {
        {1, "RI Zadez"}, {2, "Regular"}, {3, "RI Zadez Regular"}, {4, "RI Zadez"}, {6, "RIZadez-Regular"}};
    Bytes name;
    const int count = (int)(sizeof(names) / sizeof(names[0]));
    name.u16(0);
    name.u16(count);
    // The strings start after a 6-byte header and 12 bytes per record: 6 + 12 * 5 = 66.
    name.u16(6 + 12 * count);
    std::string strings;
    for (const auto& n : names)
    {
        std::string s = utf16be(n.second);
        name.u16(3);
        name.u16(1);
        name.u16(0x409);
        name.u16(n.first);
        name.u16((unsigned)s.size());
        // Offsets count from the start of the string area, so this must be written before the
        // string is appended.
        name.u16((unsigned)strings.size());
        strings += s;
    }
    name.data += strings;
    tables.push_back({"name", name.data});

    Bytes post;
    post.u32(0x00030000);
    post.u32(0);
    post.s16(-200);
    post.s16(100);
    post.zeros(20);
    tables.push_back({"post", post.data});

    Bytes file;
    const int numTables = (int)tables.size();
    file.u32(0x00010000);
    file.u16(numTables);
    // The search fields come from the largest power of two not above the table count: 8 * 16 =
    // 128, with exponent 3. They hold for 8 to 15 tables; with ten, the remainder written below is
    // 32.
    file.u16(128);
    file.u16(3);
    file.u16(numTables * 16 - 128);
    // Table data begins after the directory, at 12 + 16 * 10 = 172. The 86-byte OS/2 table is
    // padded to 88, so cmap starts at 260, while the directory still records 86.
    unsigned offset = 12 + 16 * numTables;
    std::string body;
    for (const auto& t : tables)
    {
        file.tag(t.first.c_str());
        file.u32(table_checksum(t.second));
        file.u32(offset + (unsigned)body.size());
        file.u32((unsigned)t.second.size());
        body += t.second;
        while (body.size() % 4)
            body.push_back('\0');
    }
    return file.data + body;
}

// Turns backslashes into slashes for std::filesystem and narrows each other unit to one char, so
// the path is expected to be ASCII.
std::string narrow_path(const zwstr& path)
{
    std::string out;
    for (int i = 0; i < path.GetLength(); i++)
    {
        WCHAR c = path.GetString()[i];
        out.push_back(c == u'\\' ? '/' : (char)c);
    }
    return out;
}

class GravlinEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Written beside the test program, atomically, since test processes may run at once.
        std::filesystem::path folder = narrow_path(zApiGetAppPath());
        folder /= "fonts";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::filesystem::path target = folder / "RiZadez.ttf";
        std::filesystem::path temporary = folder / ("RiZadez.ttf." + std::to_string(getpid()));
        {
            std::ofstream out(temporary, std::ios::binary);
            std::string font = make_symbol_font();
            out.write(font.data(), (std::streamsize)font.size());
        }
        std::filesystem::rename(temporary, target, ec);

        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(m_token); }

private:
    // Filled by GdiplusStartup and handed back to GdiplusShutdown, which ends that same session.
    ULONG_PTR m_token = 0;
};

// Registration happens during static initialisation, before the tests run. GoogleTest takes
// ownership of the object, so nothing here may delete it.
const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GravlinEnvironment);
} // namespace
