// Writes the pinyin table "preview/py_data.lib": for each character from U+4E00 to U+9FA5 a
// little-endian 16-bit entry (tone in bits 0-2, final in 3-8, initial in 9-13; 0 without a
// reading), the readings taken from ICU's Han-Latin transliteration. Usage: plumera-mkpinyin OUT
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr char32_t kFirst = 0x4E00;
constexpr char32_t kLast = 0x9FA5;

// The finals by their identifiers (1 to 32) and the initial letters each allows.
const struct
{
    const char16_t* text;
    const char* initials;
} kFinals[] = {
    {u"a", "abcdfghklmnprstwyz"},   {u"ai", "abcdghklmnpstwz"},     {u"an", "abcdfghklmnprstwyz"},
    {u"ang", "abcdfghklmnprstwyz"}, {u"ao", "abcdghklmnprstyz"},    {u"e", "bcdeghklmnrstyz"},
    {u"ei", "bdefghklmnpswz"},      {u"en", "bcdefghkmnprswyz"},    {u"eng", "bcdefghklmnprstwz"},
    {u"er", "e"},                   {u"i", "bcdjklmnpqrstxyz"},     {u"ia", "djqx"},
    {u"ian", "bdjlmnpqtx"},         {u"iang", "jlnqx"},             {u"iao", "bdfjlmnpqtx"},
    {u"ie", "bdjlmnpqtx"},          {u"in", "bjlmnpqxy"},           {u"ing", "bdjlmnpqtxy"},
    {u"iong", "jqx"},               {u"iu", "djlmnqx"},             {u"o", "bfglmopswyz"},
    {u"ong", "cdghklnrstyz"},       {u"ou", "cdfghjklmnoprstyz"},   {u"u", "bcdfghjklmnpqrstwxyz"},
    {u"ua", "ghksz"},               {u"uai", "cghksz"},             {u"uan", "cdghjklnqrstxyz"},
    {u"uang", "cghksz"},            {u"ue", "jlnqxy"},              {u"ui", "cdghkrstz"},
    {u"un", "cdghjklnqrstxyz"},     {u"uo", "cdghklnrstz"},
};
constexpr int kFirstU = 24;
constexpr int kUCount = 32 - kFirstU + 1;

// The final's identifier (1 to 41) and its initials; 0 for none. The u-umlaut finals (33 to 41)
// are the u finals (24 to 32) with the first letter changed, and allow the same initials.
int FinalId(std::u16string final, const char*& initials)
{
    int shift = 0;
    if (!final.empty() && final[0] == 0x00FC)
    {
        final[0] = u'u';
        shift = kUCount;
    }
    for (int id = 1; id <= (int)(sizeof kFinals / sizeof kFinals[0]); id++)
        if (final == kFinals[id - 1].text && (!shift || id >= kFirstU))
        {
            initials = kFinals[id - 1].initials;
            return id + shift;
        }
    return 0;
}

// A toned vowel's base vowel and tone; 0 for a character that carries no tone mark.
char16_t Untoned(char16_t c, int& tone)
{
    static const struct
    {
        char16_t base;
        char16_t marks[4];
    } kVowels[] = {{u'a', {0x0101, 0x00E1, 0x01CE, 0x00E0}}, {u'e', {0x0113, 0x00E9, 0x011B, 0x00E8}},
                   {u'i', {0x012B, 0x00ED, 0x01D0, 0x00EC}}, {u'o', {0x014D, 0x00F3, 0x01D2, 0x00F2}},
                   {u'u', {0x016B, 0x00FA, 0x01D4, 0x00F9}}, {0x00FC, {0x01D6, 0x01D8, 0x01DA, 0x01DC}}};
    for (const auto& v : kVowels)
        for (int t = 0; t < 4; t++)
            if (v.marks[t] == c)
            {
                tone = t + 1;
                return v.base;
            }
    return 0;
}

// One syllable's entry; 0 when it is none of the table's syllables.
uint16_t Encode(const std::u16string& syllable)
{
    int tone = 0;
    std::u16string bare;
    for (char16_t c : syllable)
    {
        if (const char16_t base = Untoned(c, tone))
            bare.push_back(base);
        else if ((c >= u'a' && c <= u'z') || c == 0x00FC)
            bare.push_back(c);
        else
            return 0;
    }
    if (bare.empty()) return 0;
    int initial = 0;
    std::u16string final;
    char letter = 0;
    if (bare.size() > 2 && bare[1] == u'h' && (bare[0] == u'z' || bare[0] == u'c' || bare[0] == u's'))
    {
        initial = bare[0] == u'z' ? 27 : bare[0] == u'c' ? 28 : 29;
        letter = (char)bare[0];
        final = bare.substr(2);
    }
    else if (bare[0] == u'a' || bare[0] == u'e' || bare[0] == u'o')
    {
        // Without a consonant the first vowel is the initial and the whole syllable the final.
        initial = bare[0] - u'a' + 1;
        letter = (char)bare[0];
        final = bare;
    }
    else if (bare[0] >= u'a' && bare[0] <= u'z' && bare.size() > 1)
    {
        initial = bare[0] - u'a' + 1;
        letter = (char)bare[0];
        final = bare.substr(1);
    }
    else
        return 0;
    const char* initials = nullptr;
    const int id = FinalId(final, initials);
    if (!id || std::string(initials).find(letter) == std::string::npos) return 0;
    return (uint16_t)(tone | id << 3 | initial << 9);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: plumera-mkpinyin OUT\n");
        return 2;
    }
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> latin(
        icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, error));
    if (U_FAILURE(error) || !latin)
    {
        std::fprintf(stderr, "plumera-mkpinyin: no Han-Latin transliteration: %s\n", u_errorName(error));
        return 1;
    }
    std::vector<unsigned char> table;
    table.reserve((kLast - kFirst + 1) * 2);
    int read = 0;
    for (char32_t c = kFirst; c <= kLast; c++)
    {
        icu::UnicodeString text((UChar32)c);
        latin->transliterate(text);
        std::u16string syllable(text.getBuffer(), (size_t)text.length());
        const uint16_t entry = syllable.size() == 1 && syllable[0] == (char16_t)c ? 0 : Encode(syllable);
        read += entry != 0;
        table.push_back((unsigned char)(entry & 0xFF));
        table.push_back((unsigned char)(entry >> 8));
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(table.data(), 1, table.size(), out) != table.size() || std::fclose(out) != 0)
    {
        std::fprintf(stderr, "plumera-mkpinyin: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("plumera-mkpinyin: %d of %d characters have a reading\n", read, (int)(kLast - kFirst + 1));
    return 0;
}
