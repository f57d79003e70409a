#include <gtest/gtest.h>
#include <memory>
#include <set>
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

namespace
{
// The codes stored text may hold and the placeholder each object gets.
const struct
{
    WORD code;
    WCHAR placeholder;
    const char16_t* className;
} kAccepted[] = {
    {16, 8, u"esBlankBox"},     {17, 8, u"esTmplFrac"},    {18, 8, u"esTmplRoot"},      {19, 8, u"esTmplBrace"},
    {20, 8, u"esTmplVector"},   {21, 8, u"esTmplArrow"},   {22, 8, u"esTmplScript"},    {23, 8, u"esTmplMatrix"},
    {24, 8, u"esTmplFunc"},     {25, 8, u"esTmplGiant"},   {26, 8, u"esTmplHorzBrace"}, {27, 8, u"esTmplArith"},
    {28, 8, u"esTmplTree"},     {29, 8, u"esTmplChem"},    {30, 8, u"esTmplPinYin"},    {31, 8, u"esTmplCirceld"},
    {33, 8, u"esTmplSuper"},    {34, 8, u"esTmplAcc"},     {35, 8, u"esWordObj"},       {36, 8, u"esAutoText"},
    {37, 8, u"esPrivateChar"},  {38, 8, u"esChoiBox"},     {39, 8, u"esChoice"},        {48, 8, u"esTmplBox"},
    {64, 8, u"esEmbedder"},     {80, 6, u"esTableAnchor"}, {128, 6, u"esTableAnchor"},  {129, 5, u"esCvsAnchor"},
    {130, 4, u"esTmplBookMark"}, {192, 7, u"esTmplNote"},
};
} // namespace

// Each accepted code makes its own class with that type code (128 the table anchor of type 80),
// unplaced and without a parent; the templates and the fill-in blank are text items.
TEST(TextFactory, EachAcceptedCodeMakesItsClass)
{
    esText text;
    for (const auto& a : kAccepted)
    {
        std::unique_ptr<esObject> made(text.CreateObject(a.code));
        ASSERT_NE(made, nullptr) << a.code;
        EXPECT_TRUE(made->isOf(reinterpret_cast<const WCHAR*>(a.className))) << a.code;
        EXPECT_EQ(made->type(), a.code == 128 ? 80 : a.code);
        ASSERT_TRUE(made->isKindOf(esChrObj::ID())) << a.code;
        auto* obj = static_cast<esChrObj*>(made.get());
        EXPECT_EQ(obj->GetPlaceHolder(), a.placeholder) << a.code;
        EXPECT_EQ(obj->GetParent(), nullptr);
        EXPECT_EQ(obj->Pos(), 0);
        const bool templ = (a.code >= 16 && a.code <= 31) || (a.code >= 33 && a.code <= 34) || a.code == 48;
        EXPECT_EQ(obj->isKindOf(esTextItem::ID()) != 0, templ) << a.code;
    }
}

// Every other 16-bit code is damaged data: the memory exception, and nothing made.
TEST(TextFactory, EveryOtherCodeRaisesTheMemoryException)
{
    std::set<WORD> accepted;
    for (const auto& a : kAccepted) accepted.insert(a.code);
    esText text;
    int refused = 0;
    for (int code = 0; code <= 0xFFFF; code++)
    {
        if (accepted.count((WORD)code)) continue;
        EXPECT_THROW(text.CreateObject((WORD)code), int) << code;
        refused++;
    }
    EXPECT_EQ(refused, 0x10000 - 30);
}

// A created object goes into text where its placeholder says.
TEST(TextFactory, CreatedObjectsTakeTheirPlaceholderInText)
{
    esText text;
    text.Append(u"ab", 2, 0);
    for (WORD code : {128, 129, 130, 192, 16})
        ASSERT_EQ(text.AddChrObj(static_cast<esChrObj*>(text.CreateObject(code)), 1, nullptr), 1);
    EXPECT_EQ(text.GetAt(1), 8);
    EXPECT_EQ(text.GetAt(2), 7);
    EXPECT_EQ(text.GetAt(3), 4);
    EXPECT_EQ(text.GetAt(4), 5);
    EXPECT_EQ(text.GetAt(5), 6);
    EXPECT_EQ(text.GetChrObj(5)->type(), 80);
}
