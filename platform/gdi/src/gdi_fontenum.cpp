// The installed families and the selected font's tables: EnumFontFamiliesExW,
// GetFontUnicodeRanges, GetKerningPairsW, GetFontData, GetOutlineTextMetricsW and
// AddFontResourceExW.
//
// A device context's font resolves through fontconfig exactly as its text does (MatchFontPattern),
// and its file is read through FreeType. FreeType faces are not safe across threads, so every
// query runs under one lock; the faces stay open for the process (a handful are ever used).
#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdi/include/wingdi_fontenum.h"
#include "platform/gdi/src/gdi_internal.h"
#include "winfile.h"
#include "wintext.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace gdi;

namespace
{
// fontconfig compares family names without regard to blanks or ASCII case.
std::string FamilyKey(const char* name)
{
    std::string key;
    for (const char* c = name; *c; ++c)
    {
        if (*c == ' ')
        {
            continue;
        }
        key += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
    }
    return key;
}

// What a LOGFONT asks of fontconfig: the face name (UTF-8), and the weight and slant in
// fontconfig's values.
struct FontRequest
{
    std::string family;
    int weight;
    int slant;
};

FontRequest RequestOf(const LOGFONTW& lf)
{
    const WCHAR* end = std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0');
    const int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    return {PlatformToUtf8(lf.lfFaceName, static_cast<size_t>(end - lf.lfFaceName)),
            FcWeightFromOpenType(std::clamp(weight, 1, 1000)),
            lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN};
}

// What a configuration's fonts are now: a table made of them is still good while this is the same
// (a configuration replaced, or a font added, changes it).
using FontsStamp = std::tuple<FcConfig*, FcFontSet*, int, FcFontSet*, int>;
FontsStamp StampOf(FcConfig* config)
{
    FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
    FcFontSet* application = FcConfigGetFonts(config, FcSetApplication);
    return {config, system, system ? system->nfont : 0, application, application ? application->nfont : 0};
}

// The configuration's faces by family name. A match that names an installed family is decided
// among that family's faces (see MatchSubstituted). A start selects every installed family to
// read its tables and names a few more through their aliases; against all faces each match would
// weigh a few hundred fonts.
class FamilyFaces
{
public:
    // The faces of the family, or null when none is installed; a set is never changed once made,
    // so a holder may match against it while the table is refreshed.
    std::shared_ptr<FcFontSet> Find(FcConfig* config, const char* family)
    {
        Refresh(config);
        auto it = m_sets.find(FamilyKey(family));
        return it == m_sets.end() ? nullptr : it->second;
    }

private:
    void Refresh(FcConfig* config)
    {
        const FontsStamp now = StampOf(config);
        if (now == m_stamp)
        {
            return;
        }
        m_sets.clear();
        m_stamp = now;
        for (FcFontSet* set : {std::get<1>(now), std::get<3>(now)})
        {
            for (int i = 0; set && i < set->nfont; ++i)
            {
                FcChar8* name = nullptr;
                std::set<std::string> keys;
                for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                {
                    keys.insert(FamilyKey(reinterpret_cast<const char*>(name)));
                }
                for (const std::string& key : keys)
                {
                    std::shared_ptr<FcFontSet>& faces = m_sets[key];
                    if (!faces)
                    {
                        faces.reset(FcFontSetCreate(), FcFontSetDestroy);
                    }
                    FcPatternReference(set->fonts[i]);
                    FcFontSetAdd(faces.get(), set->fonts[i]);
                }
            }
        }
    }
    FontsStamp m_stamp{nullptr, nullptr, 0, nullptr, 0};
    std::map<std::string, std::shared_ptr<FcFontSet>> m_sets;
};

// Whether the faces hold one that is not variable, or does not say.
bool HasStaticFace(FcFontSet* faces)
{
    for (int i = 0; i < faces->nfont; ++i)
    {
        FcBool variable = FcFalse;
        if (FcPatternGetBool(faces->fonts[i], FC_VARIABLE, 0, &variable) != FcResultMatch || !variable)
        {
            return true;
        }
    }
    return false;
}

// Whether the pattern asks for something the match weighs before the characters a face covers,
// besides the variable flag.
bool AsksBeforeCharacters(FcPattern* pattern)
{
    FcValue v;
    for (const char* object : {FC_FILE, FC_FONTFORMAT, FC_COLOR, FC_FOUNDRY})
    {
        if (FcPatternGet(pattern, object, 0, &v) == FcResultMatch)
        {
            return true;
        }
    }
    return false;
}

// Whether the pattern asks for something the match weighs before the family. A static face is
// asked for by default: the family's faces answer it when one of them is static.
bool AsksBeforeFamily(FcPattern* pattern, FcFontSet* faces)
{
    FcBool variable = FcFalse;
    switch (FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable))
    {
    case FcResultNoMatch:
        break;
    case FcResultMatch:
        if (!variable && HasStaticFace(faces))
        {
            break;
        }
        return true;
    default:
        return true;
    }
    FcValue v;
    return AsksBeforeCharacters(pattern) || FcPatternGet(pattern, FC_CHARSET, 0, &v) == FcResultMatch;
}

// How a face's variable flag weighs against the pattern's: 0 when it agrees or either does not
// say, else 1.
int VariableScore(FcPattern* pattern, FcPattern* font)
{
    FcBool wanted = FcFalse, has = FcFalse;
    if (FcPatternGetBool(pattern, FC_VARIABLE, 0, &wanted) != FcResultMatch ||
        FcPatternGetBool(font, FC_VARIABLE, 0, &has) != FcResultMatch || wanted == FcDontCare ||
        has == FcDontCare)
    {
        return 0;
    }
    return wanted == has ? 0 : 1;
}

// The installed faces of a family, or null; taken out under the table's lock and matched outside
// it, so that threads matching different fonts do not wait for each other.
std::shared_ptr<FcFontSet> InstalledFamily(FcConfig* config, const char* family)
{
    static std::mutex lock;
    static FamilyFaces families;
    std::lock_guard<std::mutex> guard(lock);
    return families.Find(config, family);
}

// The best face for the pattern, substituted and defaulted: within the faces of the first
// installed family it names with a strong binding, else among all. Every face of that family
// matches a name no face bound more weakly or named later can outrank, and no name before it is
// installed, so the family decides as it would among all faces (unless the pattern asks for
// something weighed before the family).
FcPattern* MatchSubstituted(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    FcValue name;
    FcValueBinding binding = FcValueBindingWeak;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &name, &binding) == FcResultMatch; ++i)
    {
        if (name.type != FcTypeString || binding == FcValueBindingWeak)
        {
            continue;
        }
        std::shared_ptr<FcFontSet> faces = InstalledFamily(config, reinterpret_cast<const char*>(name.u.s));
        if (!faces)
        {
            continue;
        }
        if (AsksBeforeFamily(pattern, faces.get()))
        {
            break;
        }
        FcFontSet* sets[] = {faces.get()};
        return FcFontSetMatch(config, sets, 1, pattern, result);
    }
    return FcFontMatch(config, pattern, result);
}
} // namespace

FcPattern* PlatformMatchFont(FcConfig* config, FcPattern* pattern, FcResult* result)
{
    return MatchSubstituted(config, pattern, result);
}

FcPattern* PlatformMatchCovering(FcConfig* config, FcPattern* pattern, uint32_t ch)
{
    if (AsksBeforeCharacters(pattern))
    {
        FcResult result;
        return FcFontMatch(config, pattern, &result);
    }
    FcFontSet* sets[] = {FcConfigGetFonts(config, FcSetSystem), FcConfigGetFonts(config, FcSetApplication)};
    // Faces whose flag disagrees are outranked when any face agrees (as nearly all do).
    int best = 1;
    for (FcFontSet* set : sets)
    {
        for (int i = 0; best > 0 && set && i < set->nfont; ++i)
        {
            best = VariableScore(pattern, set->fonts[i]);
        }
    }
    FcFontSet* covering = FcFontSetCreate();
    for (FcFontSet* set : sets)
    {
        for (int i = 0; set && i < set->nfont; ++i)
        {
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, ch) && VariableScore(pattern, set->fonts[i]) == best)
            {
                FcPatternReference(set->fonts[i]);
                FcFontSetAdd(covering, set->fonts[i]);
            }
        }
    }
    FcPattern* match = nullptr;
    if (covering->nfont > 0)
    {
        FcResult result;
        FcFontSet* candidates[] = {covering};
        match = FcFontSetMatch(config, candidates, 1, pattern, &result);
    }
    FcFontSetDestroy(covering);
    return match;
}

FcPattern* PlatformInstalledFace(FcConfig* config, const char* family, int weight, int slant)
{
    std::shared_ptr<FcFontSet> faces = family && *family ? InstalledFamily(config, family) : nullptr;
    if (!faces)
    {
        return nullptr;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, slant);
    FcDefaultSubstitute(pattern);
    FcPattern* chosen = nullptr;
    if (!AsksBeforeFamily(pattern, faces.get()))
    {
        FcFontSet* sets[] = {faces.get()};
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontSetMatch(config, sets, 1, pattern, &result);
        FcChar8* file = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The family's own face, not the match made of it for drawing.
            for (int i = 0; i < faces->nfont && !chosen; ++i)
            {
                FcChar8* f = nullptr;
                int n = 0;
                if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &f) == FcResultMatch &&
                    std::strcmp(reinterpret_cast<const char*>(f), reinterpret_cast<const char*>(file)) == 0 &&
                    (FcPatternGetInteger(faces->fonts[i], FC_INDEX, 0, &n), n == index))
                {
                    chosen = faces->fonts[i];
                    FcPatternReference(chosen);
                }
            }
        }
        if (match)
        {
            FcPatternDestroy(match);
        }
    }
    FcPatternDestroy(pattern);
    return chosen;
}

namespace gdi
{
FcPattern* MatchFontPattern(const LOGFONTW& lf)
{
    // Names resolve in the configuration GDI+ shares, which maps Windows face names and holds the
    // program's own faces.
    FcConfig* config = PlatformFontConfig();
    const FontRequest request = RequestOf(lf);
    FcPattern* pattern = FcPatternCreate();
    if (!request.family.empty())
    {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, request.slant);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // An installed family's face is the one its name selects; the substituted pattern still
    // gives the drawing its settings.
    FcPattern* chosen = PlatformInstalledFace(config, request.family.c_str(), request.weight, request.slant);
    FcPattern* match =
        chosen ? FcFontRenderPrepare(config, pattern, chosen) : MatchSubstituted(config, pattern, &result);
    if (chosen)
    {
        FcPatternDestroy(chosen);
    }
    if (!match)
    {
        return pattern;
    }
    FcPatternDestroy(pattern);
    return match;
}
} // namespace gdi

namespace
{
std::mutex g_ftLock;

FT_Library Library()
{
    static FT_Library library = []
    {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// The faces open for the process, by file and index (null for a file FreeType cannot read).
// Used under g_ftLock.
using FaceKey = std::pair<std::string, int>;
std::map<FaceKey, FT_Face>& OpenFaces()
{
    static std::map<FaceKey, FT_Face> faces;
    return faces;
}

// The open face of a file; null when FreeType cannot read it. Called under g_ftLock.
FT_Face OpenFace(const std::string& file, int index)
{
    auto key = std::make_pair(file, index);
    auto it = OpenFaces().find(key);
    if (it != OpenFaces().end())
    {
        return it->second;
    }
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face) != 0)
    {
        face = nullptr;
    }
    OpenFaces().emplace(key, face);
    return face;
}

struct SelectedFont
{
    FT_Face face = nullptr;
    double em = 16.0; // the font's em in logical units
};

// The faces fontconfig matched (file and index; no file when none did), by what a match depends
// on (family, weight, italic), so that the many table queries of one font (a start reads several
// tables of every installed font) match once. Emptied when a font is added, which moves the
// generation on. Used under g_ftLock.
using EnumMatchKey = std::tuple<std::u16string, int, bool>;
std::map<EnumMatchKey, FaceKey>& EnumMatchedFaces()
{
    static std::map<EnumMatchKey, FaceKey> matched;
    return matched;
}
unsigned g_matchedGeneration = 0;

EnumMatchKey MatchKey(const LOGFONTW& lf)
{
    return EnumMatchKey(
        std::u16string(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0')),
        lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight), lf.lfItalic != 0);
}

// The file and index fontconfig matches for a font, matched once per (family, weight, italic).
// Called with g_ftLock held in `held`, which it lets go while fontconfig matches, so that threads
// reading different fonts' tables match side by side.
FaceKey MatchedFile(const LOGFONTW& lf, std::unique_lock<std::mutex>& held)
{
    EnumMatchKey key = MatchKey(lf);
    auto known = EnumMatchedFaces().find(key);
    if (known != EnumMatchedFaces().end())
    {
        return known->second;
    }
    const unsigned generation = g_matchedGeneration;
    held.unlock();
    // Only the face is wanted here: an installed family's is found without the configuration's
    // substitution, which the start would otherwise pay for every installed family it reads.
    const FontRequest request = RequestOf(lf);
    FcPattern* installed =
        PlatformInstalledFace(PlatformFontConfig(), request.family.c_str(), request.weight, request.slant);
    FcPattern* match = installed ? installed : MatchFontPattern(lf);
    FcChar8* file = nullptr;
    FaceKey found("", 0);
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    {
        FcPatternGetInteger(match, FC_INDEX, 0, &found.second);
        found.first = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
    held.lock();
    // A font added meanwhile may match better: this answer is not kept then.
    if (generation == g_matchedGeneration)
    {
        EnumMatchedFaces().emplace(std::move(key), found);
    }
    return found;
}

// The open face fontconfig matches for a font. Called with g_ftLock held in `held`.
FT_Face MatchedFace(const LOGFONTW& lf, std::unique_lock<std::mutex>& held)
{
    const FaceKey file = MatchedFile(lf, held);
    return file.first.empty() ? nullptr : OpenFace(file.first, file.second);
}

// The face of the device context's selected font. Called with g_ftLock held in `held`.
bool Selected(HDC hdc, SelectedFont& out, std::unique_lock<std::mutex>& held)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    LOGFONTW lf{};
    if (dc->st.font)
    {
        lf = dc->st.font->lf;
    }
    out.face = MatchedFace(lf, held);
    if (!out.face)
    {
        return false;
    }
    if (lf.lfHeight < 0)
    {
        out.em = -static_cast<double>(lf.lfHeight);
    }
    else if (lf.lfHeight > 0 && out.face->units_per_EM > 0)
    {
        // A cell height: the em is the part of it that ascent and descent leave.
        const double cell = out.face->ascender - out.face->descender;
        out.em = cell > 0 ? lf.lfHeight * out.face->units_per_EM / cell : lf.lfHeight;
    }
    return true;
}

bool IsSymbolFace(FT_Face face)
{
    bool symbol = false;
    for (int i = 0; i < face->num_charmaps; ++i)
    {
        if (face->charmaps[i]->encoding == FT_ENCODING_UNICODE)
        {
            return false;
        }
        symbol |= face->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL;
    }
    return symbol;
}

// The ranges of the Basic Multilingual Plane a face maps to glyphs, ascending, and how many code
// units they hold.
struct Coverage
{
    std::vector<WCRANGE> ranges;
    DWORD units = 0;
};

Coverage CoverageOf(FT_Face face)
{
    Coverage coverage;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 &&
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0)
    {
        return coverage;
    }
    std::vector<WCRANGE>& ranges = coverage.ranges;
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0 && c <= 0xFFFF;
         c = FT_Get_Next_Char(face, c, &glyph))
    {
        if (!ranges.empty() && ranges.back().wcLow + ranges.back().cGlyphs == c &&
            ranges.back().cGlyphs < 0xFFFF)
        {
            ++ranges.back().cGlyphs;
        }
        else
        {
            ranges.push_back({static_cast<WCHAR>(c), 1});
        }
        ++coverage.units;
    }
    return coverage;
}

// The coverage of the open faces, worked out once each: a start asks it of every installed face
// for the enumeration and again, twice, for the glyph set. Used under g_ftLock.
std::map<FT_Face, Coverage>& Coverages()
{
    static std::map<FT_Face, Coverage> coverages;
    return coverages;
}

const Coverage& CoverageOfOpenFace(FT_Face face)
{
    auto it = Coverages().find(face);
    if (it == Coverages().end())
    {
        it = Coverages().emplace(face, CoverageOf(face)).first;
    }
    return it->second;
}

// A big-endian field of a table read out of a face.
unsigned Be16(const std::vector<BYTE>& b, size_t at)
{
    return at + 2 <= b.size() ? (unsigned(b[at]) << 8 | b[at + 1]) : 0;
}

bool LoadTable(FT_Face face, FT_ULong tag, std::vector<BYTE>& out)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
    {
        return false;
    }
    out.resize(length);
    return length == 0 || FT_Load_Sfnt_Table(face, tag, 0, out.data(), &length) == 0;
}

// The horizontal pairs of the face's 'kern' table (format 0 subtables), by character, in font
// units. Tables of other formats, and pairs of glyphs no character maps to, give nothing.
std::vector<KERNINGPAIR> KernPairs(FT_Face face)
{
    std::vector<KERNINGPAIR> pairs;
    std::vector<BYTE> kern;
    if (!LoadTable(face, FT_MAKE_TAG('k', 'e', 'r', 'n'), kern) || Be16(kern, 0) != 0)
    {
        return pairs;
    }
    std::map<FT_UInt, WCHAR> charOf;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 ||
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
    {
        FT_UInt glyph = 0;
        for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0 && c <= 0xFFFF;
             c = FT_Get_Next_Char(face, c, &glyph))
        {
            charOf.emplace(glyph, static_cast<WCHAR>(c));
        }
    }
    const unsigned tables = Be16(kern, 2);
    size_t at = 4;
    for (unsigned t = 0; t < tables && at + 6 <= kern.size(); ++t)
    {
        const unsigned length = Be16(kern, at + 2);
        const unsigned coverage = Be16(kern, at + 4);
        // Format 0, horizontal, not minimum values, not cross-stream.
        if ((coverage >> 8) == 0 && (coverage & 0x7) == 1 && at + 14 <= kern.size())
        {
            const unsigned count = Be16(kern, at + 6);
            size_t p = at + 14;
            for (unsigned k = 0; k < count && p + 6 <= kern.size(); ++k, p += 6)
            {
                auto left = charOf.find(Be16(kern, p));
                auto right = charOf.find(Be16(kern, p + 2));
                if (left != charOf.end() && right != charOf.end())
                {
                    pairs.push_back({left->second, right->second, static_cast<int16_t>(Be16(kern, p + 4))});
                }
            }
        }
        if (length < 6)
        {
            break;
        }
        at += length;
    }
    return pairs;
}

void CopyName(WCHAR* to, size_t capacity, const std::u16string& name)
{
    size_t n = std::min(name.size(), capacity - 1);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), to);
    to[n] = 0;
}

// One family of an enumeration: the face it is described by, and the description.
struct Described
{
    std::u16string name;
    std::string file;
    int index;
    bool scalable;
    ENUMLOGFONTEXW elf{};
    NEWTEXTMETRICEXW ntm{};
    DWORD type = 0;           // the font type the callback is given
    FT_Face opened = nullptr; // a face this enumeration opened, not yet shared
    Coverage coverage{};      // the opened face's
};

// The font type of a family described by the face (null: FreeType cannot read it). Only a face
// with the TrueType tables is a TrueType font: GetFontData reads its tables. An outline face
// without them (the configuration leaves such faces out, but the current one may be another) is
// neither, as GDI lists a PostScript Type 1 face.
DWORD FontTypeOf(FT_Face face, bool scalable)
{
    if (!scalable)
    {
        return RASTER_FONTTYPE;
    }
    return face && FT_IS_SFNT(face) ? TRUETYPE_FONTTYPE : 0;
}

// One family of the enumeration, filled from the face it is described by, with its font type.
void DescribeFamily(FT_Face face, const Coverage* coverage, Described& d)
{
    d.type = FontTypeOf(face, d.scalable);
    const bool truetype = d.type == TRUETYPE_FONTTYPE;
    ENUMLOGFONTEXW& elf = d.elf;
    NEWTEXTMETRICEXW& ntm = d.ntm;
    elf = ENUMLOGFONTEXW{};
    ntm = NEWTEXTMETRICEXW{};
    const bool symbol = face && IsSymbolFace(face);
    const bool fixed = face && FT_IS_FIXED_WIDTH(face);
    LOGFONTW& lf = elf.elfLogFont;
    CopyName(lf.lfFaceName, LF_FACESIZE, d.name);
    CopyName(elf.elfFullName, 64, d.name);
    CopyName(elf.elfStyle, 32, u"Regular");
    CopyName(elf.elfScript, 32, symbol ? u"Symbol" : u"Western");
    lf.lfCharSet = symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    lf.lfPitchAndFamily = fixed ? FIXED_PITCH : VARIABLE_PITCH;
    lf.lfWeight = FW_NORMAL;
    lf.lfOutPrecision = truetype ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    NEWTEXTMETRICW& tm = ntm.ntmTm;
    tm.tmCharSet = lf.lfCharSet;
    tm.tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | (truetype ? 4 : 0));
    tm.tmWeight = FW_NORMAL;
    tm.ntmFlags = NTM_REGULAR;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    if (!face)
    {
        return;
    }
    const UINT em = face->units_per_EM ? face->units_per_EM : 1000;
    tm.ntmSizeEM = em;
    tm.tmAscent = face->ascender;
    tm.tmDescent = -face->descender;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(em));
    tm.tmExternalLeading = std::max<LONG>(0, face->height - tm.tmHeight);
    tm.tmMaxCharWidth = face->max_advance_width;
    tm.ntmCellHeight = static_cast<UINT>(std::max<LONG>(0, tm.tmHeight));
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
    {
        tm.tmAveCharWidth = os2->xAvgCharWidth;
        ntm.ntmFontSig.fsUsb[0] = static_cast<DWORD>(os2->ulUnicodeRange1);
        ntm.ntmFontSig.fsUsb[1] = static_cast<DWORD>(os2->ulUnicodeRange2);
        ntm.ntmFontSig.fsUsb[2] = static_cast<DWORD>(os2->ulUnicodeRange3);
        ntm.ntmFontSig.fsUsb[3] = static_cast<DWORD>(os2->ulUnicodeRange4);
        ntm.ntmFontSig.fsCsb[0] = static_cast<DWORD>(os2->ulCodePageRange1);
        ntm.ntmFontSig.fsCsb[1] = static_cast<DWORD>(os2->ulCodePageRange2);
    }
    else
    {
        tm.tmAveCharWidth = static_cast<LONG>(em / 2);
    }
    tm.ntmAvgWidth = static_cast<UINT>(std::max<LONG>(0, tm.tmAveCharWidth));
    if (coverage && !coverage->ranges.empty())
    {
        tm.tmFirstChar = coverage->ranges.front().wcLow;
        tm.tmLastChar =
            static_cast<WCHAR>(coverage->ranges.back().wcLow + coverage->ranges.back().cGlyphs - 1);
    }
    tm.tmBreakChar = u' ';
    tm.tmDefaultChar = u'?';
}

// The family name a face is listed under: its English name when fontconfig has one. A LOGFONT
// holds LF_FACESIZE - 1 characters, so a longer name would come back cut and select another
// face: such a family is listed under a shorter name of its own, or not at all.
std::u16string FamilyName(FcPattern* font)
{
    FcChar8* name = nullptr;
    FcChar8* lang = nullptr;
    std::u16string fallback;
    for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &name) == FcResultMatch; ++k)
    {
        std::u16string candidate = PlatformFromUtf8(reinterpret_cast<const char*>(name));
        if (candidate.empty() || candidate.size() >= LF_FACESIZE) continue;
        if (FcPatternGetString(font, FC_FAMILYLANG, k, &lang) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
        {
            return candidate;
        }
        if (fallback.empty()) fallback = std::move(candidate);
    }
    return fallback;
}

// Describes the families, opening the faces not open yet. A start lists every installed family
// and opening a few hundred files is most of it, so the new faces are opened and described on a
// few threads, each with a FreeType library of its own (one library must not open faces on two
// threads at once), and join the open faces afterwards; faces already shared are described
// under the lock.
void DescribeFamilies(std::vector<Described>& families)
{
    // The helpers' libraries live as long as the faces they opened: for the process (a plain
    // array, so that they stay reachable after the static objects are gone). Only one
    // enumeration at a time opens faces; one that waited here finds what the other opened.
    constexpr size_t kMostHelpers = 4;
    static std::mutex helpersLock;
    static FT_Library helpers[kMostHelpers];
    static size_t helperCount = 0;
    std::lock_guard<std::mutex> opening(helpersLock);
    std::vector<Described*> fresh;
    {
        std::lock_guard<std::mutex> guard(g_ftLock);
        for (Described& d : families)
        {
            auto it = OpenFaces().find(FaceKey(d.file, d.index));
            if (it != OpenFaces().end())
            {
                DescribeFamily(it->second, it->second ? &CoverageOfOpenFace(it->second) : nullptr, d);
            }
            else
            {
                fresh.push_back(&d);
            }
        }
    }
    if (fresh.empty())
    {
        return;
    }
    const size_t wanted =
        fresh.size() < 16 ? 1
                          : std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), kMostHelpers);
    while (helperCount < wanted && FT_Init_FreeType(&helpers[helperCount]) == 0)
    {
        ++helperCount;
    }
    std::atomic<size_t> next{0};
    auto open = [&](FT_Library library)
    {
        for (size_t k; (k = next.fetch_add(1)) < fresh.size();)
        {
            Described& d = *fresh[k];
            if (!library || FT_New_Face(library, d.file.c_str(), d.index, &d.opened) != 0)
            {
                d.opened = nullptr;
            }
            if (d.opened)
            {
                d.coverage = CoverageOf(d.opened);
            }
            DescribeFamily(d.opened, d.opened ? &d.coverage : nullptr, d);
        }
    };
    std::vector<std::thread> threads;
    for (size_t n = 1; n < helperCount; ++n)
    {
        threads.emplace_back(open, helpers[n]);
    }
    open(helperCount ? helpers[0] : nullptr);
    for (std::thread& t : threads)
    {
        t.join();
    }
    std::lock_guard<std::mutex> guard(g_ftLock);
    for (Described* d : fresh)
    {
        auto [it, added] = OpenFaces().emplace(FaceKey(d->file, d->index), d->opened);
        if (added && d->opened)
        {
            Coverages().emplace(d->opened, std::move(d->coverage));
        }
        // Another thread opened the file meanwhile: its face is the one shared.
        else if (d->opened)
        {
            FT_Done_Face(d->opened);
        }
    }
}

DWORD FreeTypeTag(DWORD gdiTag)
{
    // GDI takes the four characters in memory order; FreeType's tag reads them big-endian.
    return (gdiTag & 0xFF) << 24 | (gdiTag & 0xFF00) << 8 | (gdiTag >> 8 & 0xFF00) | gdiTag >> 24;
}

// The installed families (all of them when wanted is empty), sorted by name so that the order
// does not follow the font cache, each with the face it is described by: its regular face
// when it has one.
std::vector<Described> ReadFamilies(FcConfig* config, const std::u16string& wanted)
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_SCALABLE, FC_STYLE,
                                            FC_SLANT, FC_WEIGHT, FC_WIDTH, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    struct Family
    {
        std::string file;
        int index = 0;
        bool scalable = false;
        // How far the face is from the family's regular one: a face named so, else the upright
        // face nearest the regular weight and width (a family's faces may be named "Roman" or
        // "Medium"); the file decides between equals, so that the list does not follow the cache.
        std::tuple<bool, bool, int, int, std::string, int> rank;
    };
    std::map<std::u16string, Family> families;
    for (int i = 0; set && i < set->nfont; ++i)
    {
        FcPattern* font = set->fonts[i];
        std::u16string name = FamilyName(font);
        if (name.empty() || (!wanted.empty() && name != wanted))
        {
            continue;
        }
        Family f;
        FcChar8* file = nullptr;
        FcChar8* style = nullptr;
        FcBool scalable = FcFalse;
        int slant = FC_SLANT_ROMAN, weight = FC_WEIGHT_REGULAR, width = FC_WIDTH_NORMAL;
        FcPatternGetString(font, FC_FILE, 0, &file);
        FcPatternGetInteger(font, FC_INDEX, 0, &f.index);
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_WIDTH, 0, &width);
        f.file = file ? reinterpret_cast<const char*>(file) : "";
        f.scalable = scalable == FcTrue;
        const bool regular = FcPatternGetString(font, FC_STYLE, 0, &style) == FcResultMatch &&
                             (std::strcmp(reinterpret_cast<const char*>(style), "Regular") == 0 ||
                              std::strcmp(reinterpret_cast<const char*>(style), "Book") == 0);
        f.rank = std::make_tuple(!regular, slant != FC_SLANT_ROMAN, std::abs(weight - FC_WEIGHT_REGULAR),
                                 std::abs(width - FC_WIDTH_NORMAL), f.file, f.index);
        auto it = families.find(name);
        if (it == families.end() || f.rank < it->second.rank)
        {
            families[name] = f;
        }
    }
    if (set)
    {
        FcFontSetDestroy(set);
    }
    std::vector<Described> described;
    described.reserve(families.size());
    for (auto& [name, f] : families)
    {
        described.push_back({name, std::move(f.file), f.index, f.scalable});
    }
    return described;
}

std::vector<Described> ListFamilies(const std::u16string& wanted)
{
    // The current configuration: the shared one, which makes itself current when built. It is
    // held while it is read, since another thread may replace it, and handed to the listing: a
    // listing that names none replaces the current configuration, once its folders have changed,
    // with the system's own, which lacks the program's faces and rules.
    PlatformFontConfig();
    FcConfig* config = FcConfigReference(nullptr);
    if (!wanted.empty())
    {
        std::vector<Described> some = ReadFamilies(config, wanted);
        FcConfigDestroy(config);
        return some;
    }
    // The whole list is kept while the configuration's fonts stay the same: a start lists every
    // family twice (ahead, then for the program's font list). The configuration listed is held
    // with it, so that a replaced one is not freed and followed by a new one at its address (with
    // its fonts at theirs), which would pass for it.
    const FontsStamp now = StampOf(config);
    static std::mutex lock;
    static FontsStamp listed{nullptr, nullptr, 0, nullptr, 0};
    static FcConfig* held = nullptr;
    static std::vector<Described> all;
    std::lock_guard<std::mutex> guard(lock);
    if (listed != now)
    {
        all = ReadFamilies(config, wanted);
        listed = now;
        std::swap(held, config);
    }
    if (config)
    {
        FcConfigDestroy(config);
    }
    return all;
}
} // namespace

int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM param, DWORD)
{
    if (!LookupDc(hdc) || !font || !proc)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::vector<Described> described = ListFamilies(
        std::u16string(font->lfFaceName, std::find(font->lfFaceName, font->lfFaceName + LF_FACESIZE, u'\0')));
    DescribeFamilies(described);
    int result = 1;
    for (Described& d : described)
    {
        // The callback runs without the lock: it may well ask the fonts for more.
        result = proc(&d.elf.elfLogFont, &d.ntm.ntmTm, d.type, param);
        if (result == 0)
        {
            break;
        }
    }
    return result;
}

void PlatformPrepareFonts()
{
    PlatformFontConfig();
    // A program that lists its fonts opens every installed face next, and then reads every
    // family's tables, each selecting the family's regular face: the faces are opened and those
    // matches made ahead here, side by side.
    std::vector<Described> all = ListFamilies(std::u16string());
    std::vector<std::u16string> names;
    names.reserve(all.size());
    for (const Described& d : all)
    {
        names.push_back(d.name);
    }
    std::atomic<size_t> next{0};
    auto match = [&]
    {
        for (size_t k; (k = next.fetch_add(1)) < names.size();)
        {
            LOGFONTW lf{};
            const size_t n = std::min<size_t>(names[k].size(), LF_FACESIZE - 1);
            std::copy(names[k].begin(), names[k].begin() + n, lf.lfFaceName);
            lf.lfWeight = FW_NORMAL;
            std::unique_lock<std::mutex> guard(g_ftLock);
            MatchedFile(lf, guard);
        }
    };
    // Two processors are left to the start itself.
    const unsigned cpus = std::max(std::thread::hardware_concurrency(), 1u);
    const unsigned threads = std::clamp(cpus > 2 ? cpus - 2 : 1u, 1u, 6u);
    std::vector<std::thread> pool;
    for (unsigned h = 1; h < threads; ++h)
    {
        pool.emplace_back(match);
    }
    DescribeFamilies(all);
    match();
    for (std::thread& t : pool)
    {
        t.join();
    }
}

DWORD WINAPI GetFontUnicodeRanges(HDC hdc, LPGLYPHSET set)
{
    std::unique_lock<std::mutex> guard(g_ftLock);
    SelectedFont sel;
    if (!Selected(hdc, sel, guard))
    {
        return 0;
    }
    const Coverage& coverage = CoverageOfOpenFace(sel.face);
    const std::vector<WCRANGE>& ranges = coverage.ranges;
    const size_t count = std::max<size_t>(ranges.size(), 1);
    const DWORD size = static_cast<DWORD>(offsetof(GLYPHSET, ranges) + count * sizeof(WCRANGE));
    if (!set)
    {
        return size;
    }
    set->cbThis = size;
    set->flAccel = 0;
    set->cGlyphsSupported = coverage.units;
    set->cRanges = static_cast<DWORD>(ranges.size());
    WCRANGE* out = set->ranges;
    std::copy(ranges.begin(), ranges.end(), out);
    return size;
}

DWORD WINAPI GetKerningPairsW(HDC hdc, DWORD count, LPKERNINGPAIR pairs)
{
    std::unique_lock<std::mutex> guard(g_ftLock);
    SelectedFont sel;
    if (!Selected(hdc, sel, guard))
    {
        return 0;
    }
    std::vector<KERNINGPAIR> all = KernPairs(sel.face);
    if (!pairs || count == 0)
    {
        return static_cast<DWORD>(all.size());
    }
    const double scale = sel.face->units_per_EM ? sel.em / sel.face->units_per_EM : 1.0;
    const DWORD n = std::min<DWORD>(count, static_cast<DWORD>(all.size()));
    for (DWORD i = 0; i < n; ++i)
    {
        pairs[i] = all[i];
        pairs[i].iKernAmount = static_cast<int>(std::lround(all[i].iKernAmount * scale));
    }
    return n;
}

namespace
{
// 'ttcf' as GDI takes a tag: the whole collection the selected face belongs to.
const DWORD kCollectionTag = 't' | 't' << 8 | 'c' << 16 | 'f' << 24;

DWORD BigEndianAt(FT_Face face, FT_ULong at, bool& ok)
{
    FT_Byte b[4] = {};
    FT_ULong n = 4;
    ok = ok && FT_Load_Sfnt_Table(face, 0, static_cast<FT_Long>(at), b, &n) == 0 && n == 4;
    return static_cast<DWORD>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
}

bool IsCollection(FT_Face face)
{
    bool ok = true;
    return BigEndianAt(face, 0, ok) == 0x74746366 && ok;
}

// Where the face's offset table lies in its file: 0 for a lone font, the collection header's
// entry for the face otherwise; -1 when the header does not hold the face inside the file.
long CollectionFaceOffset(FT_Face face, FT_ULong file)
{
    if (file < 4 || !IsCollection(face))
    {
        return 0;
    }
    bool ok = true;
    const DWORD count = BigEndianAt(face, 8, ok);
    const DWORD index = static_cast<DWORD>(face->face_index & 0xFFFF);
    if (!ok || index >= count || 12 + 4 * static_cast<FT_ULong>(index) + 4 > file)
    {
        return -1;
    }
    const DWORD at = BigEndianAt(face, 12 + 4 * index, ok);
    return ok && at < file ? static_cast<long>(at) : -1;
}
} // namespace

DWORD WINAPI GetFontData(HDC hdc, DWORD table, DWORD offset, PVOID buffer, DWORD size)
{
    std::unique_lock<std::mutex> guard(g_ftLock);
    SelectedFont sel;
    if (!Selected(hdc, sel, guard))
    {
        return GDI_ERROR;
    }
    FT_ULong tag = FreeTypeTag(table);
    FT_ULong start = 0;
    FT_ULong length = 0;
    if (table == 0 || table == kCollectionTag)
    {
        // Whole-file requests: FreeType's tag 0 is the file, which for a collection face is the
        // whole collection; table 0 then gives this face's bytes from its offset table on.
        FT_ULong file = 0;
        if (FT_Load_Sfnt_Table(sel.face, 0, 0, nullptr, &file) != 0)
        {
            return GDI_ERROR;
        }
        const long faceStart = CollectionFaceOffset(sel.face, file);
        if (faceStart < 0 || (table == kCollectionTag && !IsCollection(sel.face)))
        {
            return GDI_ERROR;
        }
        tag = 0;
        start = table == 0 ? static_cast<FT_ULong>(faceStart) : 0;
        length = file - start;
    }
    else if (FT_Load_Sfnt_Table(sel.face, tag, 0, nullptr, &length) != 0)
    {
        return GDI_ERROR;
    }
    if (offset > length)
    {
        return GDI_ERROR;
    }
    const FT_ULong left = length - offset;
    if (!buffer || size == 0)
    {
        return static_cast<DWORD>(left);
    }
    FT_ULong n = std::min<FT_ULong>(left, size);
    if (n > 0 && FT_Load_Sfnt_Table(sel.face, tag, static_cast<FT_Long>(start + offset),
                                    static_cast<FT_Byte*>(buffer), &n) != 0)
    {
        return GDI_ERROR;
    }
    return static_cast<DWORD>(n);
}

UINT WINAPI GetOutlineTextMetricsW(HDC hdc, UINT size, LPOUTLINETEXTMETRICW metrics)
{
    TEXTMETRICW tm{};
    if (metrics && size >= sizeof(OUTLINETEXTMETRICW) && !GetTextMetricsW(hdc, &tm))
    {
        return 0;
    }
    std::unique_lock<std::mutex> guard(g_ftLock);
    SelectedFont sel;
    if (!Selected(hdc, sel, guard) || !FT_IS_SCALABLE(sel.face))
    {
        return 0;
    }
    if (!metrics)
    {
        return sizeof(OUTLINETEXTMETRICW);
    }
    if (size < sizeof(OUTLINETEXTMETRICW))
    {
        return 0;
    }
    *metrics = OUTLINETEXTMETRICW{};
    metrics->otmSize = sizeof(OUTLINETEXTMETRICW);
    metrics->otmTextMetrics = tm;
    FT_Face face = sel.face;
    const double scale = face->units_per_EM ? sel.em / face->units_per_EM : 1.0;
    auto logical = [scale](double v) { return static_cast<int>(std::lround(v * scale)); };
    metrics->otmEMSquare = face->units_per_EM;
    metrics->otmAscent = metrics->otmMacAscent = logical(face->ascender);
    metrics->otmDescent = metrics->otmMacDescent = logical(face->descender);
    metrics->otmLineGap = metrics->otmMacLineGap =
        static_cast<UINT>(std::max(0, logical(face->height - face->ascender + face->descender)));
    metrics->otmsUnderscoreSize = logical(face->underline_thickness);
    metrics->otmsUnderscorePosition = logical(face->underline_position);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)))
    {
        metrics->otmfsType = os2->fsType;
        metrics->otmfsSelection = os2->fsSelection;
    }
    if (auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD)))
    {
        metrics->otmusMinimumPPEM = head->Lowest_Rec_PPEM;
    }
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
    {
        metrics->otmItalicAngle = static_cast<int>(post->italicAngle >> 16) * 10;
    }
    return sizeof(OUTLINETEXTMETRICW);
}

int WINAPI AddFontResourceExW(LPCWSTR path, DWORD flags, PVOID)
{
    if (!path || !*path || flags != FR_PRIVATE)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Either separator, and the case-insensitive resolution of every file function.
    std::string file = PlatformNativePath(path);
    std::lock_guard<std::mutex> guard(g_ftLock);
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), file.c_str(), 0, &face) != 0)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const int faces = static_cast<int>(face->num_faces);
    // An outline face without the TrueType tables (a PostScript Type 1 face, of font type 0) is
    // one the shared configuration leaves out of the installed fonts (see PlatformFontConfig);
    // fontconfig does not sift a file added here, so it is refused here alike.
    const bool served = FontTypeOf(face, FT_IS_SCALABLE(face)) != 0;
    FT_Done_Face(face);
    if (!served)
    {
        SetLastError(ERROR_INVALID_DATA);
        return 0;
    }
    // Into the shared configuration, and into the current one when that has been replaced.
    FcConfig* shared = PlatformFontConfig();
    const FcChar8* name = reinterpret_cast<const FcChar8*>(file.c_str());
    FcConfig* current = FcConfigReference(nullptr);
    bool both = false;
    {
        FontconfigKeeps kept;
        both = FcConfigAppFontAddFile(shared, name) == FcTrue &&
               (current == shared || FcConfigAppFontAddFile(current, name) == FcTrue);
    }
    FcConfigDestroy(current);
    if (!both)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    // The new face may now be the better match of a family asked for before.
    EnumMatchedFaces().clear();
    ++g_matchedGeneration;
    return faces;
}
