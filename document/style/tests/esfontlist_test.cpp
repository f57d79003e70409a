#include <gtest/gtest.h>
#include <string>
#include "document/core/tests/esobject_fixture.h"
#include "document/style/esfontlist.h"

using namespace estest;

namespace
{
// A host whose enumeration is given by the test.
class FontHost : public Host
{
public:
    void OnEnumFonts(esFontList* list) override { enumerate(list); }
    std::function<void(esFontList*)> enumerate = [](esFontList*) {};
};

std::u16string S(const zwstr& s)
{
    return std::u16string(s.GetString());
}
} // namespace

TEST(FontList, WithoutAHostOrWithoutFacesNothingIsListed)
{
    esFontList list;
    EXPECT_EQ(list.Initialize(), 0);
    FontHost host;
    EXPECT_EQ(list.Initialize(), 0);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(list.GetFont(0), nullptr);
    EXPECT_EQ(list.GetFontID(u"Arial", nullptr), 0xFFFF);
}

// Faces that cover no script leave no default face: the user is told, and the list fails.
TEST(FontList, NoDefaultFaceShowsTheMessageAndFails)
{
    FontHost host;
    host.strings.push_back({2587, u"No usable font. "});
    host.enumerate = [](esFontList* list) { list->AddFont(u"Nothing Sans", u"", 0, 0, 4); };
    esFontList list;
    EXPECT_EQ(list.Initialize(), 0);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, u"No usable font. [Retcode:INVALID_OBJID]");
    EXPECT_EQ(host.shown[0].second, (UINT)MB_ICONINFORMATION);
}

// Wide names sort first, the symbol font takes id 0, named faces become the defaults, and a
// missing name gets one substitute entry for the run.
TEST(FontList, NumberingDefaultsAndSubstitutes)
{
    FontHost host;
    host.enumerate = [](esFontList* list) {
        EXPECT_NE(list->AddFont(u"Times New Roman", u"Western", 0, 0, 4), nullptr);
        EXPECT_NE(list->AddFont(u"宋体", u"CHINESE_GB2312", 134, 0, 4), nullptr);
        EXPECT_NE(list->AddFont(u"RI Zadez", u"", 2, 0, 4), nullptr);
        esFontItem* arial = list->AddFont(u"arial", u"Western", 0, 0, 4);
        ASSERT_NE(arial, nullptr);
        arial->SetLanguage(ES_LANG_ENGLISH);
        EXPECT_EQ(list->AddFont(u"Times New Roman", u"", 0, 0, 4), nullptr) << "listed already";
        EXPECT_EQ(list->AddFont(u"@宋体", u"", 134, 0, 4), nullptr);
        EXPECT_EQ(list->AddFont(u"Raster", u"", 0, 0, 1), nullptr) << "neither TrueType nor device";
        EXPECT_EQ(list->AddFont(u"Mac", u"", 77, 0, 4), nullptr);
    };
    esFontList list;
    ASSERT_EQ(list.Initialize(), 1);
    EXPECT_EQ(esFontList::m_nErrorCode, 0);
    EXPECT_EQ(list.GetFontCount(), 4);
    EXPECT_EQ(S(list.GetFirstItem()->GetDisplayName()), u"宋体");
    EXPECT_EQ(S(list.GetFont(0)->GetDisplayName()), u"RI Zadez");
    EXPECT_EQ(S(list.GetFont(1)->GetDisplayName()), u"宋体");
    EXPECT_EQ(S(list.GetFont(2)->GetDisplayName()), u"arial");
    EXPECT_EQ(S(list.GetFont(3)->GetDisplayName()), u"Times New Roman");
    EXPECT_EQ(S(list.GetFont(77)->GetDisplayName()), u"RI Zadez");
    EXPECT_EQ(esFontList::GetDefaultFontID(0x10), 1);
    EXPECT_EQ(esFontList::GetDefaultFontID(4), 0);
    EXPECT_EQ(esFontList::GetDefaultFontID(1), 3) << "Times New Roman is the English default by name";
    EXPECT_EQ(esFontList::GetDefaultFontID(64), 3) << "no Japanese face: the first present default";

    EXPECT_EQ(list.GetFontID(u"ARIAL", nullptr), 2) << "names compare without case";
    EXPECT_EQ(list.GetFontID(u"Unknown", u"Arial"), 2) << "the alternate name";
    EXPECT_EQ(list.GetFontID(u"", nullptr), 1) << "the default face (Chinese)";
    int before = list.GetModifier();
    WORD sub = list.GetFontID(u"Calibri", nullptr);
    EXPECT_EQ(sub, 4);
    EXPECT_EQ(list.GetFontCount(), 5);
    EXPECT_EQ(list.GetFontID(u"Calibri", nullptr), sub) << "one entry per missing name";
    EXPECT_GT(list.GetModifier(), before);
    esFontItem* entry = list.GetFont(sub);
    EXPECT_EQ(entry->IsSubstitute(), 1);
    EXPECT_EQ(S(entry->GetDisplayName()), u"Calibri");
    EXPECT_EQ(S(entry->GetFontName()), u"Times New Roman");
    EXPECT_EQ(S(list.GetFont(list.GetFontID(u"新宋体SimSun", nullptr))->GetFontName()), u"宋体");
}

// The platform's enumeration lists the installed scalable faces with their native names and
// scripts; id 0 names the default face while the symbol font is not installed.
TEST(FontList, InstalledFacesAreListedThroughFontconfig)
{
    FontHost host;
    int listed = 0;
    host.enumerate = [&](esFontList* list) { listed = list->EnumInstalledFonts(); };
    esFontList list;
    ASSERT_EQ(list.Initialize(), 1);
    EXPECT_GT(listed, 0);
    WORD serif = list.GetFontID(u"Liberation Serif", nullptr);
    ASSERT_NE(serif, 0xFFFF);
    EXPECT_EQ(S(list.GetFont(serif)->GetDisplayName()), u"Liberation Serif");
    EXPECT_EQ(list.GetFont(serif)->IsSubstitute(), 0);
    esFontItem* cjk = list.Find(u"WenQuanYi Micro Hei");
    ASSERT_NE(cjk, nullptr);
    ASSERT_FALSE(cjk->GetAliasName().IsEmpty()) << "its native family name";
    EXPECT_EQ(list.Find(cjk->GetAliasName()), cjk) << "found by its second family name";
    EXPECT_NE(cjk->GetLanguage() & ES_LANG_CHINESE, 0u);
    // The Chinese default is the first listed face that covers an East Asian script: WenQuanYi,
    // unless an installed face sorts before it (Noto's Nüshu face holds U+4E00).
    esFontItem* firstAsian = nullptr;
    for (esFontItem* i = list.GetFirstItem(); i && !firstAsian; i = i->m_pNext)
        if (i->GetLanguage() & 0x200030) firstAsian = i;
    ASSERT_NE(firstAsian, nullptr);
    bool cjkFollows = false;
    for (esFontItem* i = firstAsian; i; i = i->m_pNext)
        cjkFollows |= i == cjk;
    EXPECT_TRUE(cjkFollows) << "WenQuanYi or a face listed before it";
    EXPECT_EQ(esFontList::m_pFontCN, firstAsian) << "the first face that covers Chinese";
    EXPECT_EQ(list.GetFont(0), firstAsian);
    WORD song = list.GetFontID(u"宋体", nullptr);
    EXPECT_EQ(S(list.GetFont(song)->GetFontName()), S(firstAsian->GetFontName()));
}
