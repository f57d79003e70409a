// Fonts: families resolved through our own fontconfig configuration (the system's, the folder of
// the program's built fonts and the fonts/ folder beside the executable, plus aliases for Windows
// face names), design metrics read from the font tables,
// private collections and string formats.
#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// Guards the single assignment of g_config in EnsureFontConfig, so threads that arrive together
// all wait until the pointer is set.
std::once_flag g_fcOnce;
// Null until EnsureFontConfig has run, so any path that reaches fontconfig calls that first. It
// holds a reference of its own, given back by ConfigHolder at exit.
FcConfig* g_config = nullptr;
// Not recursive. HbFont and ReadMetrics take it themselves, so a caller must have released it
// before calling them; MatchStyle and the cache accessors instead expect it to be held already.
std::mutex g_fontLock; // fontconfig calls and the caches below

// Folds ASCII letters only. Bytes of 0x80 and above pass through untouched, so UTF-8 sequences
// stay valid, but accented letters still compare by case.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return s;
}

// Font tables store numbers high byte first. The casts to unsigned char stop a byte of 0x80 or
// more from being sign-extended into the upper bits.
uint16_t BE16(const char* p)
{
    return (uint16_t)(((unsigned char)p[0] << 8) | (unsigned char)p[1]);
}

// Reinterprets the same 16 bits as two's complement: the bytes FF 38 give 65336 from BE16 and -200
// here.
int16_t SBE16(const char* p)
{
    return (int16_t)BE16(p);
}

// Identifies a face on disk. The index is needed because one collection file can hold several
// faces. The embolden and obliquen flags are left out on purpose of the key: a synthetic bold
// shares the shaping font and metrics of the file it is made from.
struct FaceKey
{
    std::string file;
    int index;
    // Orders by file, then by index, which gives std::map the strict ordering it needs; two keys
    // are equal only when both parts are.
    bool operator<(const FaceKey& o) const { return file != o.file ? file < o.file : index < o.index; }
};

// Shaping fonts live for the process; they are released at exit.
struct HbFontCache
{
    // Owns one HarfBuzz reference per entry, dropped in the destructor.
    std::map<FaceKey, hb_font_t*> fonts;
    ~HbFontCache()
    {
        for (auto& f : fonts)
            hb_font_destroy(f.second);
    }
};

// Call with g_fontLock held: the static is built on first use, but the map itself has no
// protection of its own.
std::map<FaceKey, hb_font_t*>& HbCache()
{
    static HbFontCache cache;
    return cache.fonts;
}

// Its one instance is a static inside EnsureFontConfig, so the destructor runs at process exit and
// gives back the configuration reference.
struct ConfigHolder
{
    ~ConfigHolder()
    {
        if (g_config) FcConfigDestroy(g_config);
        g_config = nullptr;
    }
};

// Keyed by file and index like the shaping cache, and also to be used under g_fontLock.
// ReadMetrics hands out copies, so no reference into the map outlives the lock.
std::map<FaceKey, FaceMetrics>& MetricsCache()
{
    static std::map<FaceKey, FaceMetrics> cache;
    return cache;
}

// Resolves one style of a family name; false when fontconfig has no font by that name.
bool MatchStyle(const std::string& family, int style, FaceRef* face, std::string* matchedFamily)
{
    // Only the bold and italic bits count here; underline and strikeout do not affect which file
    // is chosen.
    const int weight = (style & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    const int slant = (style & FontStyleItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, weight);
    FcPatternAddInteger(pat, FC_SLANT, slant);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcPattern* match = nullptr;
    bool found = false;
    if (FcPattern* chosen = PlatformInstalledFace(g_config, family.c_str(), weight, slant))
    {
        // An installed family: the face its name selects, as GDI selects it, with the
        // configuration's synthetic styles.
        FcDefaultSubstitute(pat);
        // Merges the request with the chosen face and applies the configuration's font rules,
        // which is how FC_EMBOLDEN can turn up in the result. It returns a new pattern, so the
        // chosen one can be destroyed right after.
        match = FcFontRenderPrepare(g_config, pat, chosen);
        FcPatternDestroy(chosen);
        found = match != nullptr;
    }
    else
    {
        // Adds the configuration's aliases to the family list of the pattern. It has to run before
        // the names are collected below, or a face reached through an alias would be taken for a
        // mismatch.
        FcConfigSubstitute(g_config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        // Names the request stands for: itself and the aliases bound to it, not the generic
        // fallbacks.
        std::vector<std::string> wanted;
        FcValue v;
        FcValueBinding binding;
        // A strong or same binding marks a name that truly stands for the request. Weakly bound
        // names are last-resort substitutes; accepting them would make nearly every unknown family
        // appear to exist.
        for (int i = 0; FcPatternGetWithBinding(pat, FC_FAMILY, i, &v, &binding) == FcResultMatch; ++i)
            if (v.type == FcTypeString && binding != FcValueBindingWeak)
                wanted.push_back(Lower(reinterpret_cast<const char*>(v.u.s)));
        FcResult result;
        // Matching yields the nearest font even when the requested name is unknown, so a result
        // alone proves nothing. The loop below accepts it only if one of its family names is among
        // the wanted ones.
        match = PlatformMatchFont(g_config, pat, &result);
        FcChar8* s = nullptr;
        // A face may carry several family names, for example in different languages, so each is
        // compared until one fits.
        for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &s) == FcResultMatch; ++i)
            if (std::find(wanted.begin(), wanted.end(), Lower(reinterpret_cast<const char*>(s))) !=
                wanted.end())
            {
                found = true;
                break;
            }
    }
    FcPatternDestroy(pat);
    if (!match) return false;
    if (found)
    {
        // The strings read here point into the match pattern, so they are copied into the FaceRef
        // and matchedFamily before the pattern is destroyed at the end.
        FcChar8* file = nullptr;
        // These defaults stand when the pattern lacks a property: first face in the file, regular
        // weight, upright.
        int index = 0, faceWeight = FC_WEIGHT_REGULAR, faceSlant = FC_SLANT_ROMAN;
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &faceWeight);
        FcPatternGetInteger(match, FC_SLANT, 0, &faceSlant);
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && matchedFamily)
            *matchedFamily = reinterpret_cast<const char*>(fam);
        face->file = file ? reinterpret_cast<const char*>(file) : "";
        face->index = index;
        // fontconfig's synthetic rules may mark a regular face for emboldening and report the
        // asked-for weight; either way there is no bold file.
        FcBool emboldened = FcFalse;
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &emboldened);
        // With bold asked for and only a regular file (weight 80, below demibold at 180) the first
        // test sets the flag. If a rule has already rewritten the weight to 200, the second test
        // catches it through FC_EMBOLDEN. A real bold file passes neither, so it is not thickened
        // twice.
        face->embolden = (style & FontStyleBold) && (faceWeight < FC_WEIGHT_DEMIBOLD || emboldened == FcTrue);
        // A face that is already italic or oblique reports another slant and is not sheared a
        // second time.
        face->obliquen = (style & FontStyleItalic) && faceSlant == FC_SLANT_ROMAN;
        // A match without a file path cannot be loaded, so it counts as not found.
        found = !face->file.empty();
    }
    FcPatternDestroy(match);
    return found;
}

// Family and style of each face in a font file.
bool ReadFaces(const std::string& file, FontCollectionData& into)
{
    // This variant returns null when the file cannot be opened, unlike hb_blob_create_from_file in
    // HbFont, which then returns an empty blob.
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) return false;
    // Zero for data that is not a font, in which case the loop is skipped and the function reports
    // false.
    unsigned count = hb_face_count(blob);
    bool any = false;
    for (unsigned i = 0; i < count; ++i)
    {
        hb_face_t* face = hb_face_create(blob, i);
        char name[256];
        unsigned len = sizeof(name);
        // The typographic family name is shared by all weights of a large family, so it is
        // preferred; many fonts lack it and give only the plain family name, tried next.
        unsigned got =
            hb_ot_name_get_utf8(face, HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY, HB_LANGUAGE_INVALID, &len, name);
        if (!got)
        {
            // The length is both input and output: the first call overwrote it with the size of
            // its result, so it must be reset to the buffer size before the second try.
            len = sizeof(name);
            got = hb_ot_name_get_utf8(face, HB_OT_NAME_ID_FONT_FAMILY, HB_LANGUAGE_INVALID, &len, name);
        }
        if (got && hb_face_get_upem(face) > 0)
        {
            int style = 0;
            hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
            unsigned hl = 0;
            const char* hd = hb_blob_get_data(head, &hl);
            // macStyle occupies bytes 44 and 45 of the head table, hence at least 46 bytes. Bit 0
            // is bold and bit 1 italic; with a shorter or absent table the face is listed as
            // regular.
            if (hl >= 46)
            {
                uint16_t macStyle = BE16(hd + 44);
                style = (macStyle & 1 ? FontStyleBold : 0) | (macStyle & 2 ? FontStyleItalic : 0);
            }
            hb_blob_destroy(head);
            // Each usable face adds an entry, while the families list gets a name once, in order
            // of first appearance. FamilyFromCollection reads the entries, the family count and
            // enumeration read the names.
            FontCollectionData::Entry e;
            e.family = name;
            e.file = file;
            e.index = (int)i;
            e.style = style;
            into.entries.push_back(e);
            if (std::find(into.families.begin(), into.families.end(), e.family) == into.families.end())
                into.families.push_back(e.family);
            any = true;
        }
        hb_face_destroy(face);
    }
    hb_blob_destroy(blob);
    return any;
}

// Builds a family from the collection's entries, ignoring ASCII case, and returns null if none has
// the name. The caller must hold the collection's lock while the entries are walked.
std::shared_ptr<FontFamilyData> FamilyFromCollection(const std::string& name, const FontCollectionData& c)
{
    std::string want = Lower(name);
    std::shared_ptr<FontFamilyData> fam;
    for (const auto& e : c.entries)
    {
        if (Lower(e.family) != want) continue;
        if (!fam)
        {
            fam = std::make_shared<FontFamilyData>();
            fam->familyName = e.family;
            // A non-owning pointer; in this file it serves as a mark that makes GetFamilyName
            // report the font's own spelling.
            fam->privateCollection = &c;
        }
        FaceRef ref{e.file, e.index, false, false};
        // The first face fills all four style slots, and a later one replaces only the slot of its
        // exact style. With a regular file followed by a bold one, slot 1 ends with the bold file
        // and no flags, slot 2 with the regular file slanted, and slot 3 with the regular file
        // both emboldened and slanted.
        for (int s = 0; s < 4; ++s)
            if (!fam->available[s] || e.style == s)
            {
                fam->faces[s] = ref;
                fam->faces[s].embolden = (s & FontStyleBold) && !(e.style & FontStyleBold);
                fam->faces[s].obliquen = (s & FontStyleItalic) && !(e.style & FontStyleItalic);
                fam->available[s] = true;
            }
    }
    return fam;
}

} // namespace
} // namespace detail

// Must run before g_config is used, and may be called repeatedly and from several threads; later
// calls do nothing.
void detail::EnsureFontConfig()
{
    // Static so that its destructor releases the configuration at exit; constructing it touches
    // nothing.
    static ConfigHolder holder;
    // GDI's configuration: what GDI measures is what GDI+ draws.
    std::call_once(g_fcOnce, [] { g_config = FcConfigReference(PlatformFontConfig()); });
}

// Looks in the cache, then computes with the lock released, because HbFont takes the same lock.
// Two threads may therefore compute the same face at once; both arrive at the same values and the
// second store is harmless.
FaceMetrics detail::ReadMetrics(const FaceRef& face)
{
    {
        std::lock_guard<std::mutex> lock(g_fontLock);
        auto it = MetricsCache().find({face.file, face.index});
        if (it != MetricsCache().end()) return it->second;
    }
    FaceMetrics m;
    hb_font_t* font = HbFont(face);
    hb_face_t* f = hb_font_get_face(font);
    unsigned upem = hb_face_get_upem(f);
    // Never zero, so Font::GetHeight and InitFromLogFont can use the em height in their scaling
    // without a test of their own.
    m.emHeight = (UINT16)std::clamp<unsigned>(upem, 16, 16384);
    unsigned len = 0;
    hb_blob_t* os2 = hb_face_reference_table(f, HB_TAG('O', 'S', '/', '2'));
    const char* o = hb_blob_get_data(os2, &len);
    int winAscent = 0, winDescent = 0, strikeSize = 0, strikePos = 0;
    // The fields at 74 and 76 end at byte 78. A missing table comes back as an empty blob with
    // length 0, leaving the zeros that trigger the fallbacks below. Windows ascent and descent are
    // unsigned, with descent counted downwards.
    if (len >= 78)
    {
        strikeSize = SBE16(o + 26);
        strikePos = SBE16(o + 28);
        winAscent = BE16(o + 74);
        winDescent = BE16(o + 76);
    }
    hb_blob_destroy(os2);
    hb_blob_t* hhea = hb_face_reference_table(f, HB_TAG('h', 'h', 'e', 'a'));
    const char* h = hb_blob_get_data(hhea, &len);
    int asc = 0, desc = 0, gap = 0;
    // In hhea the descender is signed and normally negative, which is why it is subtracted in the
    // spacing and negated in the fallback.
    if (len >= 10)
    {
        asc = SBE16(h + 4);
        desc = SBE16(h + 6);
        gap = SBE16(h + 8);
    }
    hb_blob_destroy(hhea);
    hb_blob_t* post = hb_face_reference_table(f, HB_TAG('p', 'o', 's', 't'));
    const char* p = hb_blob_get_data(post, &len);
    int ulPos = 0, ulSize = 0;
    if (len >= 12)
    {
        ulPos = SBE16(p + 8);
        ulSize = SBE16(p + 10);
    }
    hb_blob_destroy(post);
    // Without Windows metrics the hhea ones are used, with the descent turned positive.
    if (winAscent == 0 && winDescent == 0)
    {
        winAscent = asc;
        winDescent = -desc;
    }
    // With neither table usable, the em is split 80 to 20: 1000 units give 800 above the baseline
    // and 200 below, so a cell height exists.
    if (winAscent + winDescent <= 0)
    {
        winAscent = (int)(upem * 0.8);
        winDescent = (int)(upem * 0.2);
    }
    // Takes the larger of the hhea line, gap included, and the Windows cell, so lines do not sit
    // closer than the cell height. For ascent 1854, descent -434, gap 67 and a Windows cell of
    // 1854 + 434, it is max(2355, 2288) = 2355.
    int spacing = std::max(asc - desc + gap, winAscent + winDescent);
    m.ascent = (UINT16)std::clamp(winAscent, 0, 65535);
    m.descent = (UINT16)std::clamp(winDescent, 0, 65535);
    // The lower bound is 1, so the line spacing cannot be zero even for a font with odd metrics.
    m.lineSpacing = (UINT16)std::clamp(spacing, 1, 65535);
    // The post table counts upwards, so an underline below the baseline is negative there;
    // negating it stores a distance downwards (-217 becomes 217). The strikeout position keeps the
    // font's upward sign. A size of zero or less makes both position and size fall back to
    // fractions of the em.
    m.underlinePos = ulSize > 0 ? -ulPos : upem * 0.1;
    m.underlineSize = ulSize > 0 ? ulSize : upem * 0.05;
    m.strikeoutPos = strikeSize > 0 ? strikePos : upem * 0.26;
    m.strikeoutSize = strikeSize > 0 ? strikeSize : upem * 0.05;
    std::lock_guard<std::mutex> lock(g_fontLock);
    MetricsCache()[{face.file, face.index}] = m;
    return m;
}

// Returns a pointer that the cache owns; callers must not destroy it. The lock is held through
// loading, so a face is loaded once even when several threads ask for it together.
hb_font_t* detail::HbFont(const FaceRef& face)
{
    std::lock_guard<std::mutex> lock(g_fontLock);
    FaceKey key{face.file, face.index};
    auto it = HbCache().find(key);
    if (it != HbCache().end()) return it->second;
    // An unreadable file yields an empty blob rather than null, and HarfBuzz builds an empty face
    // from it. The result is still a valid font, for which ReadMetrics uses its default
    // proportions.
    hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
    hb_face_t* f = hb_face_create(blob, (unsigned)face.index);
    // Drops only this function's reference; the face keeps its own on the blob, and likewise the
    // font on the face below.
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(f);
    hb_face_destroy(f);
    // The font is handed to callers outside the lock, so it is frozen before it is shared.
    hb_font_make_immutable(font);
    HbCache()[key] = font;
    return font;
}

// Names the exact file and index, so no family matching is involved. The caller owns the returned
// pattern. Emboldening travels in the pattern, but the obliquen flag does not.
FcPattern* detail::CairoPattern(const FaceRef& face)
{
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FILE, reinterpret_cast<const FcChar8*>(face.file.c_str()));
    FcPatternAddInteger(p, FC_INDEX, face.index);
    if (face.embolden) FcPatternAddBool(p, FC_EMBOLDEN, FcTrue);
    // Without hinting, glyph shapes are not fitted to the pixel grid and stay in proportion to the
    // design metrics.
    FcPatternAddBool(p, FC_HINTING, FcFalse);
    return p;
}

// Finds an installed face that has the character. On false, neither output is touched; on true,
// both are filled.
bool detail::FallbackFace(uint32_t ch, int style, FaceRef* face, FaceMetrics* metrics)
{
    EnsureFontConfig();
    // Also remembers failures, as a FaceRef with an empty file, so a character no font covers is
    // not searched for again on every use.
    static std::map<std::pair<uint32_t, int>, FaceRef> cache;
    FaceRef found;
    bool cached = false;
    {
        std::lock_guard<std::mutex> lock(g_fontLock);
        auto it = cache.find({ch, style});
        if (it != cache.end())
        {
            found = it->second;
            cached = true;
        }
    }
    if (!cached)
    {
        // The lock ends with this block, which matters because ReadMetrics below takes it again.
        // Another thread may have stored the same key since the first lookup; the store then just
        // repeats it.
        std::lock_guard<std::mutex> lock(g_fontLock);
        FcPattern* pat = FcPatternCreate();
        FcCharSet* cs = FcCharSetCreate();
        // The character set makes coverage part of the request. No family is named, so the
        // configuration's defaults supply the candidates.
        FcCharSetAddChar(cs, ch);
        FcPatternAddCharSet(pat, FC_CHARSET, cs);
        FcPatternAddInteger(pat, FC_WEIGHT, (style & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, (style & FontStyleItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(g_config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcPattern* match = PlatformMatchCovering(g_config, pat, ch);
        if (match)
        {
            FcCharSet* mcs = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            // Coverage is checked on the returned face itself, since a match may be merely the
            // nearest one. If the check fails, found keeps its empty file.
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &mcs) == FcResultMatch &&
                FcCharSetHasChar(mcs, ch) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                found.file = reinterpret_cast<const char*>(file);
                found.index = index;
            }
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(cs);
        FcPatternDestroy(pat);
        // Stored whether or not a face was found; an empty entry is the remembered failure.
        cache[{ch, style}] = found;
    }
    if (found.file.empty()) return false;
    *face = found;
    *metrics = ReadMetrics(found);
    return true;
}

// Turns a name into four faces with metrics, or null if the name is unknown. Call it without
// g_fontLock and without the collection's lock, since it takes each of them in turn.
std::shared_ptr<FontFamilyData> detail::ResolveFamily(const std::u16string& name,
                                                      const FontCollectionData* collection)
{
    EnsureFontConfig();
    std::string utf8 = PlatformToUtf8(name.c_str(), name.size());
    if (utf8.empty()) return nullptr;
    std::shared_ptr<FontFamilyData> fam;
    // The installed faces are fixed once the configuration is built, so a name resolves the same
    // every time: drawing a string need not match it through fontconfig again.
    static std::map<std::string, std::shared_ptr<const FontFamilyData>> installed;
    // True for no collection and for an installed one alike; both go through fontconfig and share
    // the cache.
    const bool system = !(collection && collection->isPrivate);
    if (system)
    {
        std::lock_guard<std::mutex> lock(g_fontLock);
        auto it = installed.find(utf8);
        if (it != installed.end())
        {
            // A null entry records a name already known to be missing, so drawing with an absent
            // font does not repeat the match.
            if (!it->second) return nullptr;
            // The caller gets its own copy, so changes to it cannot reach the cached family.
            fam = std::make_shared<FontFamilyData>(*it->second);
            fam->name = name;
            return fam;
        }
    }
    if (!system)
    {
        // Private families are looked up anew each time and kept out of the cache: the collection
        // can grow through AddFontFile or AddMemoryFont, and two collections may use the same name
        // for different fonts.
        std::lock_guard<std::mutex> lock(collection->lock);
        fam = FamilyFromCollection(utf8, *collection);
    }
    else
    {
        std::lock_guard<std::mutex> lock(g_fontLock);
        std::string matched;
        // Style 0 must come first. It decides whether the family exists, supplies its name, and
        // gives later styles the face they fall back on. If bold italic (3) finds no match, it
        // becomes the regular file with both synthetic flags set.
        for (int s = 0; s < 4; ++s)
        {
            FaceRef ref;
            if (!MatchStyle(utf8, s, &ref, s == 0 ? &matched : nullptr))
            {
                if (s == 0)
                {
                    installed[utf8] = nullptr;
                    return nullptr;
                }
                ref = fam->faces[0];
                ref.embolden = (s & FontStyleBold) != 0;
                ref.obliquen = (s & FontStyleItalic) != 0;
            }
            if (!fam)
            {
                fam = std::make_shared<FontFamilyData>();
                fam->familyName = matched;
            }
            fam->faces[s] = ref;
            fam->available[s] = true;
        }
    }
    if (!fam) return nullptr;
    fam->name = name;
    // Runs after the scopes above have released their locks, because ReadMetrics locks g_fontLock
    // itself.
    for (int s = 0; s < 4; ++s)
        fam->metrics[s] = ReadMetrics(fam->faces[s]);
    if (system)
    {
        std::lock_guard<std::mutex> lock(g_fontLock);
        // Keeps the existing entry if another thread resolved the same name in the meantime.
        installed.emplace(utf8, std::make_shared<const FontFamilyData>(*fam));
    }
    return fam;
}

// The enum value indexes both tables, so their order must stay serif, sans serif, monospace. The
// Windows name is tried first, then fontconfig's generic one; the result is null if neither
// resolves.
std::shared_ptr<FontFamilyData> detail::ResolveGeneric(GenericFontFamily generic)
{
    static const char16_t* names[] = {u"Times New Roman", u"Arial", u"Courier New"};
    static const char16_t* fallbacks[] = {u"serif", u"sans-serif", u"monospace"};
    std::shared_ptr<FontFamilyData> f = ResolveFamily(names[generic], nullptr);
    if (!f) f = ResolveFamily(fallbacks[generic], nullptr);
    return f;
}

// ---------------------------------------------------------------- FontFamily

FontFamily::FontFamily() = default;

// A null name is an invalid parameter, an unknown one gives FontFamilyNotFound. There is no
// generic fallback here, unlike the Font constructor that takes a name.
FontFamily::FontFamily(const WCHAR* name, const FontCollection* fontCollection)
{
    if (!name)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    data_ = ResolveFamily(name, fontCollection ? &fontCollection->Data() : nullptr);
    if (!data_) lastResult_ = FontFamilyNotFound;
}

FontFamily::~FontFamily() = default;

// Replaces the data and the status together, so null data leaves the object in the not-found
// state.
void FontFamily::Assign(std::shared_ptr<FontFamilyData> data)
{
    data_ = std::move(data);
    lastResult_ = data_ ? Ok : FontFamilyNotFound;
}

GDIPLUS_LAST_STATUS(FontFamily)

namespace detail
{
namespace
{
// Each generic family is built on first request and never deleted, so the returned pointer stays
// valid for the whole process, and callers must not delete it. A failed resolution is kept as
// well, as a family whose status is FontFamilyNotFound.
const FontFamily* Generic(GenericFontFamily g)
{
    static FontFamily* families[3] = {nullptr, nullptr, nullptr};
    static std::once_flag once[3];
    std::call_once(once[g],
                   [g]
                   {
                       families[g] = new FontFamily();
                       families[g]->Assign(ResolveGeneric(g));
                   });
    return families[g];
}
} // namespace
} // namespace detail

const FontFamily* FontFamily::GenericSansSerif()
{
    return Generic(GenericFontFamilySansSerif);
}

const FontFamily* FontFamily::GenericSerif()
{
    return Generic(GenericFontFamilySerif);
}

const FontFamily* FontFamily::GenericMonospace()
{
    return Generic(GenericFontFamilyMonospace);
}

// The clone shares the resolved data through the shared_ptr instead of matching the name again,
// and carries the status along.
FontFamily* FontFamily::Clone() const
{
    FontFamily* f = new FontFamily();
    f->data_ = data_;
    f->lastResult_ = lastResult_;
    return f;
}

// The buffer must hold LF_FACESIZE characters; a longer name is cut to leave room for the
// terminating zero.
Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE], WORD) const
{
    if (!name) return SetStatus(InvalidParameter);
    if (!data_)
    {
        name[0] = 0;
        return SetStatus(FontFamilyNotFound);
    }
    // An installed family reports the name it was asked for, so a Windows name served through an
    // alias keeps that name. A private family reports the spelling in the font.
    std::u16string n = data_->privateCollection ? PlatformFromUtf8(data_->familyName) : data_->name;
    if (n.empty()) n = PlatformFromUtf8(data_->familyName);
    size_t len = std::min<size_t>(n.size(), LF_FACESIZE - 1);
    std::copy(n.begin(), n.begin() + (ptrdiff_t)len, name);
    name[len] = 0;
    return Ok;
}

BOOL FontFamily::IsAvailable() const
{
    return data_ != nullptr;
}

// The mask keeps the bold and italic bits, which index the four faces: bold plus underline, 1 + 4
// = 5, looks at slot 1. The metric getters below do the same.
BOOL FontFamily::IsStyleAvailable(INT style) const
{
    return data_ && data_->available[style & 3];
}

// In font design units, as are the ascent, descent and line spacing below; all return 0 for an
// unresolved family.
UINT16 FontFamily::GetEmHeight(INT style) const
{
    return data_ ? data_->metrics[style & 3].emHeight : 0;
}

UINT16 FontFamily::GetCellAscent(INT style) const
{
    return data_ ? data_->metrics[style & 3].ascent : 0;
}

UINT16 FontFamily::GetCellDescent(INT style) const
{
    return data_ ? data_->metrics[style & 3].descent : 0;
}

UINT16 FontFamily::GetLineSpacing(INT style) const
{
    return data_ ? data_->metrics[style & 3].lineSpacing : 0;
}

// ---------------------------------------------------------------- collections

FontCollection::FontCollection() : data_(std::make_unique<FontCollectionData>()) {}

FontCollection::~FontCollection() = default;

GDIPLUS_LAST_STATUS(FontCollection)

INT FontCollection::GetFamilyCount() const
{
    std::lock_guard<std::mutex> lock(data_->lock);
    return (INT)data_->families.size();
}

Status FontCollection::GetFamilies(INT numSought, FontFamily* gpfamilies, INT* numFound) const
{
    if (!gpfamilies || !numFound || numSought <= 0) return SetStatus(InvalidParameter);
    // The names are copied so the lock can be released: for a private collection ResolveFamily
    // takes the same lock again and would otherwise deadlock.
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(data_->lock);
        names = data_->families;
    }
    INT n = 0;
    for (const std::string& name : names)
    {
        if (n >= numSought) break;
        // Each name fills one slot and is counted even if it fails to resolve; that slot then
        // carries FontFamilyNotFound.
        gpfamilies[n++].Assign(
            ResolveFamily(PlatformFromUtf8(name), data_->isPrivate ? data_.get() : nullptr));
    }
    *numFound = n;
    return Ok;
}

// Fills only the list of names. The entries stay empty, because installed families are resolved
// through fontconfig by name and not from this object.
InstalledFontCollection::InstalledFontCollection()
{
    EnsureFontConfig();
    std::lock_guard<std::mutex> lock(g_fontLock);
    FcPattern* pat = FcPatternCreate();
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Asks for the family alone, so the listed patterns carry nothing else. Several faces of a
    // family can still give the same name, hence the duplicate test below.
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(g_config, pat, os);
    if (set)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcChar8* fam = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) == FcResultMatch)
            {
                std::string f = reinterpret_cast<const char*>(fam);
                if (std::find(data_->families.begin(), data_->families.end(), f) == data_->families.end())
                    data_->families.push_back(f);
            }
        }
        FcFontSetDestroy(set);
    }
    // Sorted by byte value, so capitals come before lower-case letters.
    std::sort(data_->families.begin(), data_->families.end());
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
}

InstalledFontCollection::~InstalledFontCollection() = default;

// The flag sends ResolveFamily to this collection's own entries instead of the installed fonts.
PrivateFontCollection::PrivateFontCollection()
{
    data_->isPrivate = true;
}

PrivateFontCollection::~PrivateFontCollection()
{
    // Deletes the files that AddMemoryFont wrote; fonts added by path are not in this list and
    // stay on disk.
    for (const std::string& f : data_->tempFiles)
        std::remove(f.c_str());
}

Status PrivateFontCollection::AddFontFile(const WCHAR* filename)
{
    if (!filename) return SetStatus(InvalidParameter);
    std::string path = PlatformNativePath(filename);
    // Tells an unreadable path apart early; a readable file with no usable face gives the same
    // FileNotFound status below.
    if (access(path.c_str(), R_OK) != 0) return SetStatus(FileNotFound);
    // Held while ReadFaces appends to the entries and families, which other threads may be
    // reading.
    std::lock_guard<std::mutex> lock(data_->lock);
    if (!ReadFaces(path, *data_)) return SetStatus(FileNotFound);
    return Ok;
}

Status PrivateFontCollection::AddMemoryFont(const VOID* memory, INT length)
{
    if (!memory || length <= 0) return SetStatus(InvalidParameter);
    // The font loaders read files: the bytes go to a private temporary file for the collection's life.
    const char* dir = std::getenv("TMPDIR");
    std::string tmpl = std::string(dir && dir[0] ? dir : "/tmp") + "/gdiplus-font-XXXXXX";
    // mkstemp overwrites the trailing X characters in place, so it needs a writable buffer ending
    // in zero.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    if (fd < 0) return SetStatus(Win32Error);
    const char* p = static_cast<const char*>(memory);
    ssize_t left = length;
    // A single write may take only part of the bytes, so it goes on from where the last one
    // stopped. An error ends the loop with left above zero, which is reported below.
    while (left > 0)
    {
        ssize_t n = write(fd, p, (size_t)left);
        if (n <= 0) break;
        p += n;
        left -= n;
    }
    close(fd);
    std::string file(name.data());
    std::lock_guard<std::mutex> lock(data_->lock);
    // Recorded before the outcome is tested, so the destructor also removes a file that was cut
    // short or held no font.
    data_->tempFiles.push_back(file);
    if (left > 0 || !ReadFaces(file, *data_)) return SetStatus(FileNotFound);
    return Ok;
}

// ---------------------------------------------------------------- Font

Font::Font(std::unique_ptr<FontData> data) : data_(std::move(data)) {}

// Size, style and unit are stored even when the arguments are rejected, so the getters return what
// was passed. The family stays null in that case, and the methods that need it test for that.
Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) : data_(std::make_unique<FontData>())
{
    data_->size = emSize;
    data_->style = style;
    data_->unit = unit;
    if (!family || !family->Data())
    {
        lastResult_ = family ? FontFamilyNotFound : InvalidParameter;
        return;
    }
    // Written as a negated comparison so that NaN is rejected together with zero and negative
    // sizes.
    if (!(emSize > 0) || unit == UnitDisplay || unit < UnitWorld || unit > UnitMillimeter)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    data_->family = family->SharedData();
    if (!data_->family) lastResult_ = FontFamilyNotFound;
}

// Unlike the constructor above, an unknown or null name is no error: the generic sans serif family
// takes its place, and the status fails only if that is missing too.
Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection* fontCollection)
    : data_(std::make_unique<FontData>())
{
    data_->size = emSize;
    data_->style = style;
    data_->unit = unit;
    if (!(emSize > 0) || unit == UnitDisplay || unit < UnitWorld || unit > UnitMillimeter)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    if (familyName)
        data_->family = ResolveFamily(familyName, fontCollection ? &fontCollection->Data() : nullptr);
    if (!data_->family) data_->family = ResolveGeneric(GenericFontFamilySansSerif);
    if (!data_->family) lastResult_ = FontFamilyNotFound;
}

// Shared by the three device-context constructors. The family must be resolved before the size,
// because a positive height is converted with that family's metrics.
void Font::InitFromLogFont(HDC, const LOGFONTW* lf)
{
    data_ = std::make_unique<FontData>();
    if (!lf)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    size_t n = 0;
    // The face name may fill the whole array without a terminating zero, so the scan is bounded by
    // LF_FACESIZE.
    while (n < LF_FACESIZE && lf->lfFaceName[n])
        ++n;
    std::u16string face(lf->lfFaceName, lf->lfFaceName + n);
    data_->family = face.empty() ? nullptr : ResolveFamily(face, nullptr);
    if (!data_->family) data_->family = ResolveGeneric(GenericFontFamilySansSerif);
    if (!data_->family)
    {
        lastResult_ = FontFamilyNotFound;
        return;
    }
    // Weights from 600 up count as bold; the remaining weights are treated as regular, since the
    // style has a single bold bit.
    data_->style = (lf->lfWeight >= 600 ? FontStyleBold : 0) | (lf->lfItalic ? FontStyleItalic : 0) |
                   (lf->lfUnderline ? FontStyleUnderline : 0) | (lf->lfStrikeOut ? FontStyleStrikeout : 0);
    data_->unit = UnitWorld;
    // A negative height is the em height itself, so -16 gives size 16. A positive one is scaled
    // down from cell to em: 20 with em 2048, ascent 1854 and descent 434 gives 20 * 2048 / 2288,
    // about 17.9. Zero selects the default of 12.
    double h = lf->lfHeight;
    if (h < 0)
        data_->size = (REAL)-h;
    else if (h > 0)
    {
        // A positive height is the cell height: ascent plus descent.
        const FaceMetrics& m = data_->family->metrics[data_->style & 3];
        double cell = (double)m.ascent + m.descent;
        data_->size = (REAL)(cell > 0 ? h * m.emHeight / cell : h);
    }
    else
        data_->size = 12.0f;
}

Font::Font(HDC hdc) : data_(std::make_unique<FontData>())
{
    LOGFONTW lf{};
    HGDIOBJ cur = hdc ? GetCurrentObject(hdc, OBJ_FONT) : nullptr;
    if (!cur || !GetObjectW(cur, sizeof(lf), &lf))
    {
        lastResult_ = InvalidParameter;
        return;
    }
    InitFromLogFont(hdc, &lf);
}

Font::Font(HDC hdc, const LOGFONTW* logfont) : data_(std::make_unique<FontData>())
{
    InitFromLogFont(hdc, logfont);
}

Font::Font(HDC hdc, const HFONT hfont) : data_(std::make_unique<FontData>())
{
    LOGFONTW lf{};
    if (!hfont || !GetObjectW(hfont, sizeof(lf), &lf))
    {
        lastResult_ = InvalidParameter;
        return;
    }
    InitFromLogFont(hdc, &lf);
}

Font::~Font() = default;

GDIPLUS_LAST_STATUS(Font)

Font* Font::Clone() const
{
    auto d = std::make_unique<FontData>(*data_);
    Font* f = new Font(std::move(d));
    f->lastResult_ = lastResult_;
    return f;
}

BOOL Font::IsAvailable() const
{
    return data_->family != nullptr && data_->size > 0;
}

INT Font::GetStyle() const
{
    return data_->style;
}

REAL Font::GetSize() const
{
    return data_->size;
}

Unit Font::GetUnit() const
{
    return data_->unit;
}

// Scales the em in pixels by line spacing over em height: an em of 16 pixels with spacing 2355 on
// 2048 units gives about 18.4. Without a family the result is 0.
REAL Font::GetHeight(REAL dpi) const
{
    if (!data_->family) return 0;
    const FaceMetrics& m = data_->family->metrics[data_->style & 3];
    double em = data_->size * UnitToPixels(data_->unit, dpi);
    return (REAL)(em * m.lineSpacing / m.emHeight);
}

REAL Font::GetHeight(const Graphics* graphics) const
{
    if (!graphics)
    {
        SetStatus(InvalidParameter);
        return 0;
    }
    if (!data_->family) return 0;
    const FaceMetrics& m = data_->family->metrics[data_->style & 3];
    // The em is taken in the world units of the graphics, so the height comes out in those units,
    // not in device pixels.
    return (REAL)(FontEmInWorld(*this, &graphics->Data()) * m.lineSpacing / m.emHeight);
}

Status Font::GetFamily(FontFamily* family) const
{
    if (!family) return SetStatus(InvalidParameter);
    // Assigned even when null, so the caller's family object ends up with the not-found status as
    // well.
    family->Assign(data_->family);
    return data_->family ? Ok : SetStatus(FontFamilyNotFound);
}

Status Font::GetLogFontW(const Graphics* g, LOGFONTW* logfontW) const
{
    if (!logfontW) return SetStatus(InvalidParameter);
    *logfontW = LOGFONTW{};
    // World and pixel sizes are used as they are when no graphics is given; other units are
    // converted at 96 dpi.
    double em = data_->size;
    if (g)
    {
        // Device pixels of the em on the graphics.
        const GraphicsData& d = g->Data();
        em = FontEmInWorld(*this, &d);
        cairo_matrix_t m = d.WorldToDevice();
        // Transforms a vertical vector one em long and measures it, so rotation does not alter the
        // height while scaling does: em 16 under a scale of 2 gives 32. Transforming a distance
        // ignores the translation.
        double x = 0, y = em;
        cairo_matrix_transform_distance(&m, &x, &y);
        em = std::sqrt(x * x + y * y);
    }
    else if (data_->unit != UnitWorld && data_->unit != UnitPixel)
        em = data_->size * UnitToPixels(data_->unit, 96.0);
    // Negative to mean em height, which InitFromLogFont reads back as the same size, apart from
    // rounding to a whole pixel.
    logfontW->lfHeight = -(LONG)std::lround(em);
    logfontW->lfWeight = (data_->style & FontStyleBold) ? 700 : 400;
    logfontW->lfItalic = (data_->style & FontStyleItalic) ? 1 : 0;
    logfontW->lfUnderline = (data_->style & FontStyleUnderline) ? 1 : 0;
    logfontW->lfStrikeOut = (data_->style & FontStyleStrikeout) ? 1 : 0;
    logfontW->lfCharSet = DEFAULT_CHARSET;
    logfontW->lfQuality = ANTIALIASED_QUALITY;
    if (data_->family)
    {
        std::u16string n =
            data_->family->name.empty() ? PlatformFromUtf8(data_->family->familyName) : data_->family->name;
        // At most LF_FACESIZE - 1 characters are copied; the structure was zeroed above, so the
        // terminator is already there.
        size_t len = std::min<size_t>(n.size(), LF_FACESIZE - 1);
        std::copy(n.begin(), n.begin() + (ptrdiff_t)len, logfontW->lfFaceName);
    }
    return Ok;
}

// ---------------------------------------------------------------- StringFormat

StringFormat::StringFormat(INT formatFlags, WORD) : flags_(formatFlags) {}

// Clone relies on this copy, so a new setting must be added here too or clones will lose it. The
// source's status is not copied; a null source leaves the defaults and InvalidParameter.
StringFormat::StringFormat(const StringFormat* format)
{
    if (!format)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    flags_ = format->flags_;
    align_ = format->align_;
    lineAlign_ = format->lineAlign_;
    hotkey_ = format->hotkey_;
    trimming_ = format->trimming_;
    firstTab_ = format->firstTab_;
    tabs_ = format->tabs_;
    ranges_ = format->ranges_;
    typographic_ = format->typographic_;
}

StringFormat::~StringFormat() = default;

// One shared object, built on first use and never freed; callers must not delete it.
const StringFormat* StringFormat::GenericDefault()
{
    static StringFormat* f = new StringFormat(0, 0);
    return f;
}

const StringFormat* StringFormat::GenericTypographic()
{
    // The lambda finishes the setup inside the static's initialisation, so no thread can see the
    // object with only some of its fields set.
    static StringFormat* f = []
    {
        StringFormat* s = new StringFormat(
            StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip, 0);
        s->trimming_ = StringTrimmingNone;
        s->typographic_ = true;
        return s;
    }();
    return f;
}

StringFormat* StringFormat::Clone() const
{
    return new StringFormat(this);
}

GDIPLUS_LAST_STATUS(StringFormat)

Status StringFormat::SetFormatFlags(INT flags)
{
    flags_ = flags;
    return Ok;
}

INT StringFormat::GetFormatFlags() const
{
    return flags_;
}

Status StringFormat::SetAlignment(StringAlignment align)
{
    return SetStatus(PutInRange(align_, align, StringAlignmentNear, StringAlignmentFar));
}

StringAlignment StringFormat::GetAlignment() const
{
    return align_;
}

Status StringFormat::SetLineAlignment(StringAlignment align)
{
    return SetStatus(PutInRange(lineAlign_, align, StringAlignmentNear, StringAlignmentFar));
}

StringAlignment StringFormat::GetLineAlignment() const
{
    return lineAlign_;
}

Status StringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    return SetStatus(PutInRange(hotkey_, hotkeyPrefix, HotkeyPrefixNone, HotkeyPrefixHide));
}

HotkeyPrefix StringFormat::GetHotkeyPrefix() const
{
    return hotkey_;
}

// A count of zero with a null array is valid and clears the stops. On invalid input the earlier
// offset and stops are kept.
Status StringFormat::SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops)
{
    if (count < 0 || (count > 0 && !tabStops)) return SetStatus(InvalidParameter);
    firstTab_ = firstTabOffset;
    tabs_.assign(tabStops, tabStops + count);
    return Ok;
}

INT StringFormat::GetTabStopCount() const
{
    return (INT)tabs_.size();
}

// The array must have room for all stored stops, as nothing is returned in part. Only the stored
// number is written, even if count is larger.
Status StringFormat::GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const
{
    if (!firstTabOffset || !tabStops || count < (INT)tabs_.size()) return SetStatus(InvalidParameter);
    *firstTabOffset = firstTab_;
    std::copy(tabs_.begin(), tabs_.end(), tabStops);
    return Ok;
}

// Only checks the range; an accepted value is not stored and changes nothing.
Status StringFormat::SetDigitSubstitution(WORD, StringDigitSubstitute substitute)
{
    // Digits are always drawn as their own characters.
    if (substitute < StringDigitSubstituteUser || substitute > StringDigitSubstituteTraditional)
        return SetStatus(InvalidParameter);
    return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming)
{
    return SetStatus(PutInRange(trimming_, trimming, StringTrimmingNone, StringTrimmingEllipsisPath));
}

StringTrimming StringFormat::GetTrimming() const
{
    return trimming_;
}

// Replaces the whole list, with at most 32 ranges: 33 gives ValueOverflow, while -1 or a null
// array with a positive count gives InvalidParameter. Zero clears the list, and a rejected call
// keeps the old one.
Status StringFormat::SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges)
{
    if (rangeCount < 0 || rangeCount > 32 || (rangeCount > 0 && !ranges))
        return SetStatus(rangeCount > 32 ? ValueOverflow : InvalidParameter);
    ranges_.assign(ranges, ranges + rangeCount);
    return Ok;
}

INT StringFormat::GetMeasurableCharacterRangeCount() const
{
    return (INT)ranges_.size();
}

} // namespace Gdiplus
