/*
 * Checks the static state that esSetting::Initialize builds from the fonts a host lists, then the
 * colour conversion, the numbering and label lookups and the property items. Small host classes
 * play the application's part and supply faces, strings or caption ids. Since the settings are
 * static they outlive a test, so a test that initialises them either holds a guard or calls
 * Release itself. Failing lookups are given a preset string, which shows that a refusal leaves the
 * output alone.
 */
#include <gtest/gtest.h>
#include <string>
#include "document/core/esdtimg.h"
#include "document/core/essettings.h"
#include "document/core/esprop.h"
#include "document/core/ephost.h"
#include "document/testing/esobject_fixture.h"
#include "document/segments/essegtext.h"
#include "document/style/esfontlist.h"
#include "testsupport/testsupport.h"

namespace
{
// A host that lists the two faces the default fonts name.
class FontHost : public estest::Host
{
public:
    void OnEnumFonts(esFontList* list) override
    {
        // The names must match the ones looked up below letter for letter. The third argument is
        // the charset, here 0 for Western and 134 for GB2312.
        list->AddFont(u"Times New Roman", u"Western", 0, 0, 4);
        list->AddFont(u"宋体", u"CHINESE_GB2312", 134, 0, 4);
    }
};

// Releases whatever a test left initialised.
struct Settings
{
    // A destructor also runs when an ASSERT leaves the test early, which a Release call at the end
    // of the body would not.
    ~Settings() { esSetting::Release(); }
};
} // namespace

TEST(Settings, InitializeSetsOptionsFontsAndFormats)
{
    FontHost host;
    // Declared after the host so that it is destroyed first: Release then runs while the host
    // still exists.
    Settings guard;
    ASSERT_EQ(esSetting::Initialize(), 1);
    ASSERT_NE(esSetting::m_pFontList, nullptr);
    EXPECT_EQ(esSetting::m_Options.Options1, 0x000014E1u);
    EXPECT_EQ(esSetting::m_Options.Options2, 0x7C000F00u);
    EXPECT_EQ(esSetting::m_Options.BackupTimeOffset, 300000u);
    // The getters give 1 or 0 and not the masked bits: 0x14E1 has bit 0x1 set and bit 0x2 clear,
    // and 0x100 is set in 0x7C000F00.
    EXPECT_EQ(esSetting::options1(0x1), 1);
    EXPECT_EQ(esSetting::options1(0x2), 0);
    EXPECT_EQ(esSetting::options2(0x100), 1);

    // GDI reads a negative lfHeight as character height without internal leading, so -1050 goes
    // with the positive 1050 of the esFont defaults below.
    EXPECT_EQ(esSetting::m_defFont.lfHeight, -1050);
    EXPECT_EQ(std::u16string(esSetting::m_defFont.lfFaceName), u"宋体");

    WORD times = esSetting::m_pFontList->GetFontID(u"Times New Roman", nullptr);
    WORD song = esSetting::m_pFontList->GetFontID(u"宋体", nullptr);
    // If both faces resolved to one ID, the checks below could not tell a main font from a
    // reference font.
    EXPECT_NE(times, song);
    for (esFont* font : {&esSegText::m_def_font, &esSegFormulaBox::m_def_font})
    {
        EXPECT_EQ(font->m_nHeight, 1050);
        EXPECT_EQ(font->m_wFontID, times);
        EXPECT_EQ(font->m_wRefFont1, song);
        EXPECT_EQ(font->m_wRefFont2, times);
        EXPECT_EQ(font->m_dwFlags, 0u);
        EXPECT_EQ(font->m_crColor, 0xFF01u);
    }

    // Registered in this order, under exactly these names.
    const std::pair<UINT*, const WCHAR*> formats[] = {
        {&esSetting::m_nClipFormat_Html, u"HTML Format"},
        {&esSetting::YGK_Text, u"YRK Text"},
        {&esSetting::YGK_Grap, u"YRK Graphics"},
        {&esSetting::YGK_Symbols, u"YRK Symbols"},
        {&esSetting::YGK_Folder, u"YRK Fload"},
        {&esSetting::YGK_ResItem, u"Varnica Resource Item"},
        {&esSetting::YGK_SnglExamData, u"Varnica Single Question Data"},
        {&esSetting::YGK_MultExamData, u"Varnica Multiple Question Data"},
        {&esSetting::YGK_ExamItem, u"Varnica Question Item"},
        {&esSetting::YGK_DocItem, u"Varnica Document Item"},
        {&esSetting::YGK_MathTypeZQ, u"MathType EF"},
    };
    UINT previous = 0;
    for (auto& f : formats)
    {
        // Windows gives registered formats ids from 0xC000 to 0xFFFF, so a lower value means that
        // registration failed or never ran.
        EXPECT_GE(*f.first, 0xC000u);
        // Registering a name again returns its existing id, so equality proves that the stored id
        // belongs to exactly this name.
        EXPECT_EQ(RegisterClipboardFormatW(f.second), *f.first) << testsupport::U8(f.second);
        EXPECT_GT(*f.first, previous) << "registered in order";
        previous = *f.first;
    }
}

// The program's faces alone, as symbol faces, give no default face: the list fails.
class SymbolFacesHost : public estest::Host
{
public:
    void OnEnumFonts(esFontList* list) override
    {
        for (const WCHAR* face : {u"RI Zadez", u"VY Math Type", u"VY Engineering", u"细等线拼音字体"})
            list->AddFont(face, u"", SYMBOL_CHARSET, 0, 4);
    }
};

TEST(Settings, WithoutFontsNothingIsSet)
{
    SymbolFacesHost host; // lists no face with a default script
    Settings guard;
    // The options are static and may still hold values from an earlier Initialize. Zeroing them
    // first makes a write by the failing call visible.
    esSetting::m_Options = {0, 0, 0};
    EXPECT_EQ(esSetting::Initialize(), 0);
    EXPECT_EQ(esSetting::m_pFontList, nullptr);
    EXPECT_EQ(esSetting::m_Options.Options1, 0u);
}

TEST(Settings, ReleaseDeletesTheFillImageAndIsHarmlessTwice)
{
    FontHost host;
    ASSERT_EQ(esSetting::Initialize(), 1);
    // The image is handed over to esSetting: Release deletes it, so the test must not.
    esSetting::m_pFillImage = new esImageObj(nullptr);
    esSetting::Release();
    EXPECT_EQ(esSetting::m_pFillImage, nullptr);
    EXPECT_EQ(esSetting::m_pFontList, nullptr);
    // Both pointers are null by now, so this call covers releasing with nothing left to free.
    esSetting::Release();
}

TEST(Settings, ToEpColorTable)
{
    struct Case
    {
        DWORD colour, version;
        WORD flags;
        DWORD expected;
    };
    // For old versions a colour with a zero high byte ends like its opaque form: 0 gives the same
    // 0xFF01 as 0xFF000000. The flag rows come in pairs on both sides of a version step: bit 1
    // clears the colour from 0x01060308 on, bit 0x10 only up to 0x01060307.
    const Case cases[] = {
        {0x123456, 0x0106070B, 0, 0x123456},     // current files keep their colours
        {0x123456, 0x01060700, 0, 0xFF123456},   // older ones are made opaque
        {0xFF000000, 0x01000000, 0, 0xFF01},     // opaque black
        {0xFFFFFFFF, 0x01000000, 0, 0xFF02},     // opaque white
        {0x80123456, 0x01000000, 0, 0x80123456}, // other ARGB values unchanged
        {0, 0x01000000, 0, 0xFF01},
        {0x00FFFFFF, 0x01000000, 0, 0xFF02},
        {0x00013401, 0x01000000, 0, 0x3401}, // scheme references keep alpha byte and slot
        {0x0002AB02, 0x01000000, 0, 0xAB02},
        {0x00102030, 0x01060308, 1, 0},           // no-colour flag, newer position
        {0x00102030, 0x01060307, 1, 0xFF102030},  // ...not read below that version
        {0x00102030, 0x01060307, 0x10, 0},        // older position
        {0x00102030, 0x01060308, 0x10, 0xFF102030},
    };
    for (const Case& c : cases)
        EXPECT_EQ(esSetting::ToEpColor(c.colour, c.version, c.flags), c.expected)
            << std::hex << c.colour << " " << c.version << " " << c.flags;
}

TEST(Settings, NumberingAlphabets)
{
    const std::pair<int, const WCHAR*> table[] = {
        {4, u"零一二三四五六七八九十百千万亿兆"},
        {5, u"零壹贰叁肆伍陆柒捌玖拾佰仟万亿兆"},
        {8, u"ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩⅪⅫ"},
        {9, u"ⅰⅱⅲⅳⅴⅵⅶⅷⅸⅹ"},
        {10, u"甲乙丙丁戊己庚辛壬癸"},
        {11, u"子丑寅卯辰巳午未申酉戌亥"},
        {13, u"⒈⒉⒊⒋⒌⒍⒎⒏⒐⒑⒒⒓⒔⒕⒖⒗⒘⒙⒚⒛"},
        {14, u"⑴⑵⑶⑷⑸⑹⑺⑻⑼⑽⑾⑿⒀⒁⒂⒃⒄⒅⒆⒇"},
        {15, u"①②③④⑤⑥⑦⑧⑨⑩"},
        {16, u"㈠㈡㈢㈣㈤㈥㈦㈧㈨㈩"},
    };
    for (auto& row : table)
    {
        // A fresh string for each row, so text from the row before cannot satisfy the comparison.
        zwstr out;
        ASSERT_EQ(epGetNumberString(row.first, out), 1) << row.first;
        EXPECT_EQ(std::u16string(out.GetString()), std::u16string(row.second)) << row.first;
    }
    // Code points the numbering relies on.
    zwstr out;
    // The index counts from zero, so entry 11 is the twelfth numeral: 0x2160 + 11 = 0x216B.
    // Reusing the string relies on each call replacing its text and not appending to it.
    epGetNumberString(8, out);
    EXPECT_EQ(out.GetString()[0], 0x2160);
    EXPECT_EQ(out.GetString()[11], 0x216B);
    epGetNumberString(11, out);
    EXPECT_EQ(out.GetString()[10], 0x620C) << "the branch, not its look-alike U+620D";
    epGetNumberString(13, out);
    EXPECT_EQ(out.GetString()[19], 0x249B);
    epGetNumberString(16, out);
    EXPECT_EQ(out.GetString()[9], 0x3229);

    // These are the gaps between the table's styles and values beyond both ends.
    for (int style : {0, 1, 2, 3, 6, 7, 12, 17, -1})
    {
        zwstr kept = u"kept";
        EXPECT_EQ(epGetNumberString(style, kept), 0) << style;
        EXPECT_EQ(std::u16string(kept.GetString()), u"kept");
    }
}

TEST(Settings, PropertyLabelKinds)
{
    estest::Host host;
    std::vector<std::u16string> texts;
    for (WORD n = 2598; n <= 2633; n++)
        texts.push_back(u"label " + testsupport::U16(std::to_string(n)));
    // The pointers are taken in a second loop because push_back may move the strings and leave
    // earlier c_str() results dangling.
    for (WORD n = 2598; n <= 2633; n++)
        host.strings.push_back({n, texts[n - 2598].c_str()});
    // Kinds 1 to 30 map straight to 2598 to 2627. After that the order breaks: 2628 and 2629
    // belong to no kind, and kinds 33 and 34 take 2633 and 2632, in swapped order.
    auto number = [](UINT kind) -> WORD {
        if (kind <= 30) return (WORD)(2597 + kind);
        return kind == 31 ? 2630 : kind == 32 ? 2631 : kind == 33 ? 2633 : 2632;
    };
    for (UINT kind = 1; kind <= 34; kind++)
    {
        zwstr out;
        ASSERT_EQ(epGetPropLableString(kind, out), 1) << kind;
        EXPECT_EQ(std::u16string(out.GetString()), texts[number(kind) - 2598]) << kind;
    }
    // 0 and 35 lie just outside the valid range of 1 to 34.
    for (UINT kind : {0u, 35u, 100u})
    {
        zwstr kept = u"kept";
        EXPECT_EQ(epGetPropLableString(kind, kept), 0);
        EXPECT_EQ(std::u16string(kept.GetString()), u"kept");
    }
}

namespace
{
class CaptionHost : public es_app_implement
{
public:
    UINT GetPropitemStringID(UINT id) override { return id == 0x2402 ? 3823 : 0; }
};
} // namespace

TEST(PropertyItems, DWordItemTakesItsLabelKindAndTheHostsCaption)
{
    esPropDWordItem before(0x2402);
    EXPECT_EQ(before.GetStringID(), 0u) << "no host registered";
    CaptionHost host;
    // The host is registered only around the constructor. The item still reports 3823 afterwards,
    // so the caption id is fetched at construction. Unregistering also keeps the static pointer
    // from outliving the local host.
    es_static_object::set_implement(&host);
    esPropDWordItem item(0x2402);
    es_static_object::set_implement(nullptr);
    EXPECT_EQ(item.GetStringID(), 3823u);
    EXPECT_EQ(item.GetLabelKind(), 34);
    EXPECT_EQ(item.GetValueKind(), 4);
    EXPECT_EQ(item.GetDWordValue(), 0u);
    item.SetValue((DWORD)0x1234);
    EXPECT_EQ(item.GetDWordValue(), 0x1234u);
    item.SetValue(-1);
    EXPECT_EQ(item.GetDWordValue(), 0xFFFFFFFFu);
    EXPECT_EQ(item.IsModified(), 0) << "setting a value leaves the state";

    esPropDWordItem other(0x2105);
    EXPECT_EQ(other.GetLabelKind(), 31);
    EXPECT_EQ(other.GetValueKind(), 3);
    // Label kind 0 is one that epGetPropLableString refuses, so such an item has no label text.
    esPropDWordItem plain(0x3001);
    EXPECT_EQ(plain.GetLabelKind(), 0);
    EXPECT_EQ(plain.GetValueKind(), 2);

    esPropGroup group(0x2400);
    EXPECT_EQ(group.GetID(), 0x2400);
    EXPECT_EQ(group.IsEmpety(), 1);
    esPropItem* owned = new esPropDWordItem(0x2403);
    // The group takes the item over. The raw pointer is kept for comparing and must not be deleted
    // here.
    group.AddNew(owned);
    EXPECT_EQ(group.Find(0x2403), owned);
    // 0x2503 shares its low byte with 0x2403, so a search that compared only that byte would
    // wrongly find the item.
    EXPECT_EQ(group.Find(0x2503), nullptr);
    // The argument is a state and not a yes/no flag: after passing 0 the item counts as modified.
    owned->SetModifyState(0);
    EXPECT_EQ(owned->IsModified(), 1);
}
