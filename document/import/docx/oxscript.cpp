// Theme colour names and language scripts of the .docx reader.
#include "document/import/docx/oxscript.h"
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace
{
// Translates names met in a .docx into values the reader works with: theme colour names into slot
// numbers and language tags into script codes. Colour names are searched straight through a small
// constant array. Languages go through a hash table that is filled once, on first need, from the
// constant key lists and only read afterwards. Both lookups are case-sensitive and report an
// unknown name, as 0 or as null.
struct oxThemeColorName
{
    const WCHAR* name;
    int slot;
};

// Slots start at 1, which leaves 0 free for unknown names. Several spellings may share a slot, as
// dk1, dark1 and text1 do.
const oxThemeColorName kOxThemeColorNames[] = {
    {u"dk1", 1},     {u"dark1", 1},      {u"text1", 1},       {u"lt1", 2},
    {u"light1", 2},  {u"bg1", 2},        {u"background1", 2}, {u"lt2", 3},
    {u"light2", 3},  {u"bg2", 3},        {u"background2", 3}, {u"dk2", 4},
    {u"dark2", 4},   {u"text2", 4},      {u"accent1", 5},     {u"accent2", 6},
    {u"accent3", 7}, {u"accent4", 8},    {u"accent5", 9},     {u"accent6", 10},
    {u"hlink", 11},  {u"hyperlink", 11}, {u"folHlink", 12},   {u"followedHyperlink", 12},
};

// Language codes (ISO 639-1) written in other scripts than Latin, by script.
struct oxScriptKeys
{
    const WCHAR* script;
    const WCHAR* keys; // two letters each, one space between
};

// The filling loop steps by three characters, so a longer code or a double space would shift every
// key after it in that row.
const oxScriptKeys kOxScriptKeys[] = {
    {u"Arab", u"ar fa kr ks ku ps sd tg ug ur"},
    {u"Armn", u"hy"},
    {u"Avst", u"ae"},
    {u"Beng", u"as bn"},
    {u"Cans", u"cr iu oj"},
    {u"Cyrl", u"ab av ba be bg ce cu cv kk kv ky mk mo os ru sh sr tt uk uz"},
    {u"Deva", u"bh hi mr ne pi sa"},
    {u"Ethi", u"aa am ti"},
    {u"Geor", u"ka"},
    {u"Grek", u"el"},
    {u"Gujr", u"gu"},
    {u"Guru", u"pa"},
    {u"Hang", u"ko"},
    {u"Hans", u"zh"},
    {u"Hebr", u"he yi"},
    {u"Java", u"jv"},
    {u"Jpan", u"ja"},
    {u"Khmr", u"km"},
    {u"Knda", u"kn"},
    {u"Laoo", u"lo"},
    {u"Mlym", u"ml"},
    {u"Mong", u"mn"},
    {u"Mymr", u"my"},
    {u"Orya", u"or"},
    {u"Sinh", u"si"},
    {u"Taml", u"ta"},
    {u"Telu", u"te"},
    {u"Thaa", u"dv"},
    {u"Thai", u"th"},
    {u"Tibt", u"bo dz"},
    {u"Yiii", u"ii"},
    // "ee" is Ewe.
    {u"Latn", u"af ak an ay az bi bm br bs ca co cs cy da de ee en eo es et eu ff fi fj fo fr fy ga gd gl "
              u"gn gv ha ho hr ht hu hz ia id ie ig ik io is it kg ki kj kl kw la lb lg li ln lt lu lv mg "
              u"mh mi ms mt na nb nd ng nl nn no nr nv ny oc om pl pt qu rm rn ro rw sc se sg sk sl sm sn "
              u"so sq ss st su sv sw tk tl tn to tr ts tw ty ve vi vo wa wo xh yo za zu"},
};

// Keys are views into the constant texts above: nothing is copied and nothing is ever freed.
std::unordered_map<std::u16string_view, const WCHAR*>& OxScriptTable()
{
    static std::unordered_map<std::u16string_view, const WCHAR*> table;
    return table;
}

std::once_flag g_oxScriptTableFilled;

void OxFillScriptTable()
{
    auto& table = OxScriptTable();
    for (const oxScriptKeys& entry : kOxScriptKeys)
    {
        std::u16string_view keys(entry.keys);
        // For "he yi", five characters long, the keys start at 0 and 3 and the loop ends at 6. A
        // code listed twice would keep its first script, since emplace does not overwrite.
        for (size_t at = 0; at + 2 <= keys.size(); at += 3)
            table.emplace(keys.substr(at, 2), entry.script);
    }
}
} // namespace

int oxGetThemeColorIndex(const WCHAR* name)
{
    if (!name) return 0;
    std::u16string_view text(name);
    for (const oxThemeColorName& entry : kOxThemeColorNames)
        if (text == entry.name) return entry.slot;
    return 0;
}

void oxInitScriptTable()
{
    // Calling this repeatedly or from several threads fills the table once; later callers wait
    // until it is complete.
    std::call_once(g_oxScriptTableFilled, OxFillScriptTable);
}

const WCHAR* oxGetLanguageScript(const WCHAR* tag)
{
    if (!tag) return nullptr;
    oxInitScriptTable();
    std::u16string_view key(tag);
    // Only the language part counts: "ru-RU" is looked up as "ru" and gives Cyrl. An empty tag
    // finds nothing.
    if (key.size() > 2) key = key.substr(0, 2);
    auto found = OxScriptTable().find(key);
    // The result points at constant text, so the caller must not free it.
    return found == OxScriptTable().end() ? nullptr : found->second;
}
