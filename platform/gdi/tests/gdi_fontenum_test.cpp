// The font queries: the enumeration of installed families, and what the selected font holds
// (Unicode ranges, kerning pairs, table bytes, outline metrics), read from the face that draws.
#include <gtest/gtest.h>

#include <windows.h>

#include <fontconfig/fontconfig.h>

#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdi/src/gdi_internal.h"
#include "testsupport/testsupport.h"
#include "wintext.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// A memory DC with a font of the face at em height px selected.
class FontDc
{
public:
    FontDc(const char16_t* face, int px)
    {
        dc = CreateCompatibleDC(nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -px;
        lf.lfWeight = FW_NORMAL;
        std::u16string name(face);
        std::memcpy(lf.lfFaceName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
        font = CreateFontIndirectW(&lf);
        old = SelectObject(dc, font);
    }
    ~FontDc()
    {
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;
    HDC dc;

private:
    HFONT font;
    HGDIOBJ old;
};

struct Listed
{
    DWORD type;
    BYTE charset;
    std::u16string script;
    LONG height;
    UINT em;
};

int CALLBACK Collect(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD type, LPARAM param)
{
    auto* out = reinterpret_cast<std::map<std::u16string, Listed>*>(param);
    auto* elf = reinterpret_cast<const ENUMLOGFONTEXW*>(lf);
    auto* ntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(tm);
    (*out)[lf->lfFaceName] = {type, lf->lfCharSet, elf->elfScript, ntm->ntmTm.tmHeight, ntm->ntmTm.ntmSizeEM};
    return 1;
}

// Every family the enumeration lists, by name.
std::map<std::u16string, Listed> ListAll()
{
    std::map<std::u16string, Listed> all;
    LOGFONTW any{};
    any.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &any, Collect, reinterpret_cast<LPARAM>(&all), 0);
    ReleaseDC(nullptr, screen);
    return all;
}

int CALLBACK StopAtFirst(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM param)
{
    ++*reinterpret_cast<int*>(param);
    return 0;
}

// A PostScript Type 1 font (the PFA form) of one family, whose only glyph besides .notdef is an
// 'A' drawn as a filled box 500 by 700 units: no installed face draws that, so a match of it shows.
// The private part and the charstrings are encrypted as the format asks.
std::string Type1Font(const std::string& family)
{
    auto number = [](int v)
    {
        std::string out;
        if (v >= -107 && v <= 107)
        {
            out += static_cast<char>(v + 139);
        }
        else
        {
            const int u = (v > 0 ? v : -v) - 108;
            out += static_cast<char>((u >> 8) + (v > 0 ? 247 : 251));
            out += static_cast<char>(u & 0xFF);
        }
        return out;
    };
    auto encrypt = [](const std::string& plain, unsigned key)
    {
        std::string out;
        for (unsigned char p : plain)
        {
            const unsigned char c = static_cast<unsigned char>(p ^ (key >> 8));
            key = ((c + key) * 52845u + 22719u) & 0xFFFFu;
            out += static_cast<char>(c);
        }
        return out;
    };
    constexpr char kHlineto = 6, kVlineto = 7, kClosepath = 9, kHsbw = 13, kEndchar = 14, kRmoveto = 21;
    auto glyph = [&](const std::string& name, const std::string& program)
    {
        const std::string bytes = encrypt(std::string(4, '\0') + program, 4330);
        return "/" + name + " " + std::to_string(bytes.size()) + " RD " + bytes + " ND\n";
    };
    const std::string notdef = number(0) + number(500) + kHsbw + kEndchar;
    const std::string box = number(0) + number(600) + kHsbw + number(50) + number(0) + kRmoveto + number(500) +
                            kHlineto + number(700) + kVlineto + number(-500) + kHlineto + kClosepath + kEndchar;
    const std::string privatePart = std::string(4, '\0') +
                                    "dup /Private 8 dict dup begin\n"
                                    "/RD {string currentfile exch readstring pop} executeonly def\n"
                                    "/ND {noaccess def} executeonly def\n"
                                    "/NP {noaccess put} executeonly def\n"
                                    "/BlueValues [] ND\n/MinFeature {16 16} ND\n/password 5839 def\n"
                                    "2 index /CharStrings 2 dict dup begin\n" +
                                    glyph(".notdef", notdef) + glyph("A", box) +
                                    "end\nend\nreadonly put\nnoaccess put\n"
                                    "dup /FontName get exch definefont pop\nmark currentfile closefile\n";
    std::string font = "%!PS-AdobeFont-1.0: VarnicaProbe 001.000\n"
                       "12 dict begin\n/FontInfo 3 dict dup begin\n/FullName (" +
                       family + ") readonly def\n/FamilyName (" + family +
                       ") readonly def\n/Weight (Regular) readonly def\nend readonly def\n"
                       "/FontName /VarnicaProbe def\n/Encoding StandardEncoding def\n/PaintType 0 def\n"
                       "/FontType 1 def\n/FontMatrix [0.001 0 0 0.001 0 0] readonly def\n"
                       "/FontBBox {0 0 600 700} readonly def\ncurrentdict end\ncurrentfile eexec\n";
    const std::string sealed = encrypt(privatePart, 55665);
    static const char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < sealed.size(); ++i)
    {
        font += kHex[static_cast<unsigned char>(sealed[i]) >> 4];
        font += kHex[static_cast<unsigned char>(sealed[i]) & 0xF];
        if (i % 32 == 31) font += '\n';
    }
    font += '\n';
    for (int line = 0; line < 8; ++line)
    {
        font.append(64, '0');
        font += '\n';
    }
    return font + "cleartomark\n";
}

// What a font of the face draws of "A" at an em of 100 pixels, and its 'name' table.
struct Drawn
{
    std::vector<DWORD> pixels;
    std::vector<BYTE> name;
};

Drawn DrawnBy(const char16_t* face)
{
    testsupport::DibSurface surface(120, 140);
    surface.Fill(0xFFFFFFFF);
    FontDc font(face, 100);
    HGDIOBJ old = SelectObject(surface.dc(), GetCurrentObject(font.dc, OBJ_FONT));
    TextOutW(surface.dc(), 10, 10, u"A", 1);
    SelectObject(surface.dc(), old);
    Drawn drawn;
    drawn.pixels.assign(surface.Words(), surface.Words() + surface.width() * surface.height());
    const DWORD tag = 'n' | 'a' << 8 | 'm' << 16 | 'e' << 24;
    const DWORD size = GetFontData(font.dc, tag, 0, nullptr, 0);
    if (size != GDI_ERROR)
    {
        drawn.name.resize(size);
        GetFontData(font.dc, tag, 0, drawn.name.data(), size);
    }
    return drawn;
}
} // namespace

TEST(FontEnumeration, EveryFamilyOnceWithItsTrueTypeMetrics)
{
    HDC screen = GetDC(nullptr);
    std::map<std::u16string, Listed> all;
    LOGFONTW any{};
    any.lfCharSet = DEFAULT_CHARSET;
    EXPECT_EQ(EnumFontFamiliesExW(screen, &any, Collect, reinterpret_cast<LPARAM>(&all), 0), 1);
    ASSERT_TRUE(all.count(u"Liberation Serif"));
    const Listed& serif = all[u"Liberation Serif"];
    EXPECT_EQ(serif.type, (DWORD)TRUETYPE_FONTTYPE);
    EXPECT_EQ(serif.charset, ANSI_CHARSET);
    EXPECT_EQ(serif.script, u"Western");
    EXPECT_EQ(serif.em, 2048u);
    EXPECT_GT(serif.height, 2048);

    // A face name narrows the enumeration to its family; a callback's 0 ends it.
    std::map<std::u16string, Listed> one;
    LOGFONTW named{};
    named.lfCharSet = DEFAULT_CHARSET;
    std::memcpy(named.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
    EnumFontFamiliesExW(screen, &named, Collect, reinterpret_cast<LPARAM>(&one), 0);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one.count(u"DejaVu Sans"));
    int calls = 0;
    EXPECT_EQ(EnumFontFamiliesExW(screen, &any, StopAtFirst, reinterpret_cast<LPARAM>(&calls), 0), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EnumFontFamiliesExW(nullptr, &any, Collect, reinterpret_cast<LPARAM>(&all), 0), 0);
    ReleaseDC(nullptr, screen);
}

// The families are listed from the configuration that names resolve in, which holds the program's
// own faces, and fonts found without naming a configuration are found there too.
TEST(FontEnumeration, ListsTheConfigurationNamesResolveIn)
{
    FcConfig* shared = PlatformFontConfig();
    EXPECT_EQ(FcConfigGetCurrent(), shared);
    const std::map<std::u16string, Listed> all = ListAll();
    for (const char16_t* own : {u"RI Zadez", u"VY Math Type", u"VY Engineering"})
        EXPECT_TRUE(all.count(own)) << std::string(own, own + std::char_traits<char16_t>::length(own));
}

// A list taken again after the fonts changed (here the whole configuration, as a test pins it) is
// the new one, not the one kept from before; and the old one again once its configuration is back.
TEST(FontEnumeration, AListAfterTheFontsChangedIsNew)
{
    ASSERT_TRUE(ListAll().count(u"Liberation Serif"));
    testsupport::TempDir dir("fonts");
    {
        std::ofstream conf(dir.Native("fonts.conf"));
        conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
             << "<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
             << "<cachedir>" << dir.Native("cache") << "</cachedir>\n</fontconfig>\n";
    }
    testsupport::ScopedEnv file("FONTCONFIG_FILE", dir.Native("fonts.conf").c_str());
    ASSERT_TRUE(FcInitReinitialize());
    std::map<std::u16string, Listed> pinned = ListAll();
    FcConfigSetCurrent(PlatformFontConfig());
    EXPECT_FALSE(pinned.count(u"Liberation Serif"));
    EXPECT_TRUE(pinned.count(u"DejaVu Sans"));
    EXPECT_TRUE(ListAll().count(u"Liberation Serif"));
}

// A listed name must select its own face again: a name longer than a LOGFONT holds comes back cut
// and selects the default face, whose glyphs (CJK ones under a Chinese locale) are then credited
// to a face that cannot draw them.
TEST(FontEnumeration, EveryListedNameFitsALogfontAndSelectsItsOwnFace)
{
    HDC screen = GetDC(nullptr);
    std::map<std::u16string, Listed> all;
    LOGFONTW any{};
    any.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen, &any, Collect, reinterpret_cast<LPARAM>(&all), 0);
    ASSERT_FALSE(all.empty());
    // Asked for by the name it was listed under, each family is found again.
    for (const auto& [name, listed] : all)
    {
        std::map<std::u16string, Listed> again;
        LOGFONTW named{};
        named.lfCharSet = DEFAULT_CHARSET;
        std::copy(name.begin(), name.end(), named.lfFaceName);
        EnumFontFamiliesExW(screen, &named, Collect, reinterpret_cast<LPARAM>(&again), 0);
        EXPECT_EQ(again.size(), 1u) << std::string(name.begin(), name.end());
    }
    // A family whose English name is too long is listed under its short name.
    if (all.count(u"Noto Sans InsParthi"))
    {
        EXPECT_FALSE(all.count(u"Noto Sans Inscriptional Parthia"));
    }
    ReleaseDC(nullptr, screen);
}

TEST(FontTables, RangesKerningTablesAndOutlineMetricsOfTheSelectedFace)
{
    FontDc f(u"Liberation Serif", 2048);
    DWORD size = GetFontUnicodeRanges(f.dc, nullptr);
    ASSERT_GE(size, sizeof(GLYPHSET));
    std::vector<BYTE> bytes(size);
    auto* set = reinterpret_cast<GLYPHSET*>(bytes.data());
    ASSERT_EQ(GetFontUnicodeRanges(f.dc, set), size);
    EXPECT_EQ(set->cbThis, size);
    bool hasA = false, hasIdeograph = false;
    DWORD total = 0;
    for (DWORD i = 0; i < set->cRanges; ++i)
    {
        const WCRANGE& r = set->ranges[i];
        total += r.cGlyphs;
        hasA |= r.wcLow <= u'A' && u'A' < r.wcLow + r.cGlyphs;
        hasIdeograph |= r.wcLow <= 0x4E00 && 0x4E00 < r.wcLow + r.cGlyphs;
    }
    EXPECT_TRUE(hasA);
    EXPECT_FALSE(hasIdeograph);
    EXPECT_EQ(total, set->cGlyphsSupported);

    // At an em of 2048 the pairs are the font's own units: A-V is -264.
    DWORD pairs = GetKerningPairsW(f.dc, 0, nullptr);
    ASSERT_GT(pairs, 100u);
    std::vector<KERNINGPAIR> kern(pairs);
    ASSERT_EQ(GetKerningPairsW(f.dc, pairs, kern.data()), pairs);
    int av = 0;
    for (const KERNINGPAIR& p : kern)
        if (p.wFirst == u'A' && p.wSecond == u'V') av = p.iKernAmount;
    EXPECT_EQ(av, -264);

    // Tags in memory order; the head table's magic number lies at offset 12.
    const DWORD head = 'h' | 'e' << 8 | 'a' << 16 | 'd' << 24;
    DWORD headSize = GetFontData(f.dc, head, 0, nullptr, 0);
    ASSERT_EQ(headSize, 54u);
    BYTE magic[4] = {};
    EXPECT_EQ(GetFontData(f.dc, head, 12, magic, 4), 4u);
    EXPECT_EQ(magic[0], 0x5F);
    EXPECT_EQ(magic[3], 0xF5);
    EXPECT_EQ(GetFontData(f.dc, head, 50, magic, 4), 4u) << "the table's last bytes";
    EXPECT_EQ(GetFontData(f.dc, head, 52, magic, 4), 2u) << "no read past the table";
    EXPECT_EQ(GetFontData(f.dc, head, 55, magic, 4), GDI_ERROR);
    EXPECT_EQ(GetFontData(f.dc, 'z' | 'z' << 8 | 'z' << 16 | 'z' << 24, 0, nullptr, 0), GDI_ERROR);
    DWORD file = GetFontData(f.dc, 0, 0, nullptr, 0);
    BYTE version[4] = {};
    ASSERT_NE(file, GDI_ERROR);
    EXPECT_GT(file, 100000u);
    EXPECT_EQ(GetFontData(f.dc, 0, 0, version, 4), 4u);
    EXPECT_EQ(version[1], 1) << "TrueType 1.0";

    OUTLINETEXTMETRICW otm{};
    EXPECT_EQ(GetOutlineTextMetricsW(f.dc, 0, nullptr), sizeof(OUTLINETEXTMETRICW));
    EXPECT_EQ(GetOutlineTextMetricsW(f.dc, 8, &otm), 0u) << "too small a buffer";
    ASSERT_EQ(GetOutlineTextMetricsW(f.dc, sizeof(otm), &otm), sizeof(OUTLINETEXTMETRICW));
    EXPECT_EQ(otm.otmEMSquare, 2048u);
    EXPECT_EQ(otm.otmfsType, 0u) << "installable embedding";
    EXPECT_GT(otm.otmAscent, 0);
    EXPECT_EQ(GetFontUnicodeRanges(nullptr, nullptr), 0u);
}

// Double-byte systems are those whose ANSI code page is one of the East Asian ones.
// A face of a collection: 'ttcf' gives the whole collection, table 0 the face from its own offset
// table to the end, so the face's tables (whose offsets count from the collection's start) lie
// at C - S of the collection. A lone font has no collection.
TEST(FontTables, ACollectionFaceGivesItsCollectionAndItsOwnBytes)
{
    const DWORD ttcf = 't' | 't' << 8 | 'c' << 16 | 'f' << 24;
    {
        FontDc lone(u"DejaVu Sans", 2048);
        EXPECT_EQ(GetFontData(lone.dc, ttcf, 0, nullptr, 0), GDI_ERROR);
        EXPECT_NE(GetFontData(lone.dc, 0, 0, nullptr, 0), GDI_ERROR);
    }
    FontDc f(u"WenQuanYi Micro Hei", 2048);
    const DWORD c = GetFontData(f.dc, ttcf, 0, nullptr, 0);
    const DWORD s = GetFontData(f.dc, 0, 0, nullptr, 0);
    ASSERT_NE(c, GDI_ERROR);
    ASSERT_NE(s, GDI_ERROR);
    ASSERT_LT(s, c);
    std::vector<BYTE> collection(c), face(s);
    ASSERT_EQ(GetFontData(f.dc, ttcf, 0, collection.data(), c), c);
    ASSERT_EQ(GetFontData(f.dc, 0, 0, face.data(), s), s);
    EXPECT_EQ(std::string(collection.begin(), collection.begin() + 4), "ttcf");
    EXPECT_TRUE(std::equal(face.begin(), face.end(), collection.begin() + (c - s)));
    EXPECT_EQ(face[1], 1) << "the face's own TrueType offset table";
    BYTE tail[8] = {};
    EXPECT_EQ(GetFontData(f.dc, 0, s - 4, tail, 8), 4u) << "no read past the file";
    EXPECT_EQ(GetFontData(f.dc, ttcf, c + 1, tail, 8), GDI_ERROR);
}

TEST(FontSystem, DoubleByteFollowsTheAnsiCodePageAndFontsAreAddedPrivately)
{
    UINT saved = GetACP();
    ASSERT_TRUE(SetAnsiCodePage(936));
    EXPECT_NE(GetSystemMetrics(SM_DBCSENABLED), 0);
    ASSERT_TRUE(SetAnsiCodePage(1252));
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0);
    SetAnsiCodePage(saved);

    EXPECT_EQ(AddFontResourceExW(u"/no/such/face.ttf", FR_PRIVATE, nullptr), 0);
    EXPECT_EQ(AddFontResourceExW(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, nullptr), 0)
        << "only private additions";
    EXPECT_EQ(
        AddFontResourceExW(u"\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf", FR_PRIVATE, nullptr), 1);
}

// A PostScript Type 1 face has none of the tables GetFontData reads, and GDI+ does not draw it.
// Such a face is no font here: it is not added, and its name lists, selects and draws as a name
// no installed face has, so that no road takes the face another road refuses.
TEST(FontSystem, AType1FaceIsNotAddedListedSelectedOrDrawn)
{
    testsupport::TempDir dir("type1");
    dir.Write("probe.pfa", Type1Font("Varnica Type One Probe"));
    // The file is a Type 1 face of that family, as fontconfig reads it.
    int count = 0;
    FcPattern* query =
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(dir.Native("probe.pfa").c_str()), 0, nullptr, &count);
    ASSERT_NE(query, nullptr);
    FcChar8* format = nullptr;
    FcChar8* family = nullptr;
    FcPatternGetString(query, FC_FONTFORMAT, 0, &format);
    FcPatternGetString(query, FC_FAMILY, 0, &family);
    EXPECT_STREQ(reinterpret_cast<const char*>(format), "Type 1");
    EXPECT_STREQ(reinterpret_cast<const char*>(family), "Varnica Type One Probe");
    FcPatternDestroy(query);

    EXPECT_EQ(AddFontResourceExW(dir.Path("probe.pfa").c_str(), FR_PRIVATE, nullptr), 0);
    EXPECT_FALSE(ListAll().count(u"Varnica Type One Probe"));
    const Drawn probe = DrawnBy(u"Varnica Type One Probe");
    const Drawn missing = DrawnBy(u"No Such Family Anywhere");
    EXPECT_FALSE(probe.name.empty()) << "the face selected has the tables";
    EXPECT_EQ(probe.name, missing.name);
    EXPECT_TRUE(probe.pixels == missing.pixels) << "drawn with another face than a missing name's";
}

// A font resolves within the faces of the family that decides its match (its own when installed,
// chosen without the configuration's substitution, else the installed one its name is an alias
// of); the face must be the one a match against every installed face chooses after the
// substitution, for every family, alias, weight and slant, as GDI asks (with the generic family
// after the name) and as GDI+ asks (the name alone, scalable faces).
TEST(FontSystem, MatchesWithinAFamilyChooseWhatMatchingAllFacesChooses)
{
    FcConfig* config = PlatformFontConfig();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcPattern* all = FcPatternCreate();
    FcFontSet* listed = FcFontList(config, all, objects);
    FcPatternDestroy(all);
    FcObjectSetDestroy(objects);
    ASSERT_NE(nullptr, listed);
    std::set<std::string> families{"sans-serif",      "no such family", "Arial",    "SimSun",
                                   "Times New Roman", "Tahoma",         "Segoe UI", "宋体",
                                   "Microsoft YaHei", "Courier New",    "Symbol"};
    for (int i = 0; i < listed->nfont; ++i)
    {
        FcChar8* name = nullptr;
        if (FcPatternGetString(listed->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            families.insert(reinterpret_cast<const char*>(name));
    }
    FcFontSetDestroy(listed);
    auto fileOf = [](FcPattern* p)
    {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(p, FC_FILE, 0, &file);
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        return (file ? std::string(reinterpret_cast<const char*>(file)) : std::string()) + "#" +
               std::to_string(index);
    };
    int compared = 0, installedNames = 0;
    for (const std::string& family : families)
        for (int weight : {FW_NORMAL, FW_BOLD, FW_LIGHT})
            for (bool italic : {false, true})
            {
                LOGFONTW lf{};
                lf.lfWeight = weight;
                lf.lfItalic = italic;
                const std::u16string wide = PlatformFromUtf8(family);
                if (wide.size() >= LF_FACESIZE) continue;
                std::copy(wide.begin(), wide.end(), lf.lfFaceName);
                FcPattern* fast = gdi::MatchFontPattern(lf);
                // The same pattern matched against all faces.
                FcPattern* pattern = FcPatternCreate();
                FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
                FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
                FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
                FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
                FcConfigSubstitute(config, pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern);
                FcResult result = FcResultNoMatch;
                FcPattern* full = FcFontMatch(config, pattern, &result);
                ASSERT_NE(nullptr, full);
                EXPECT_EQ(fileOf(full), fileOf(fast))
                    << family << " weight " << weight << " italic " << italic;
                FcPatternDestroy(full);
                FcPatternDestroy(pattern);
                FcPatternDestroy(fast);
                compared++;

                pattern = FcPatternCreate();
                FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
                FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
                FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
                FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
                FcConfigSubstitute(config, pattern, FcMatchPattern);
                FcDefaultSubstitute(pattern);
                fast = PlatformMatchFont(config, pattern, &result);
                full = FcFontMatch(config, pattern, &result);
                ASSERT_NE(nullptr, full);
                ASSERT_NE(nullptr, fast);
                EXPECT_EQ(fileOf(full), fileOf(fast))
                    << family << " alone, weight " << weight << " italic " << italic;
                // An installed family's name selects its face without the substitution.
                if (FcPattern* installed =
                        PlatformInstalledFace(config, family.c_str(), FcWeightFromOpenType(weight),
                                              italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN))
                {
                    EXPECT_EQ(fileOf(full), fileOf(installed)) << family << " installed, weight " << weight;
                    FcPatternDestroy(installed);
                    ++installedNames;
                }
                FcPatternDestroy(full);
                FcPatternDestroy(fast);
                FcPatternDestroy(pattern);
            }
    EXPECT_GT(compared, 30);
    EXPECT_GT(installedNames, 30);
}
