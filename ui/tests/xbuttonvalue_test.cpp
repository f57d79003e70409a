// Button values, their store and the parameters of sent commands.
#include <gtest/gtest.h>
#include "ui/frame/xbuttonvalue.h"

namespace
{
// Counts its destruction, so the store's deletes are seen.
class CountedValue : public xBtnValueEx
{
public:
    CountedValue(eValID key, DWORD value, int* deleted) : xBtnValueEx(key, value), m_deleted(deleted) {}
    ~CountedValue() override { ++*m_deleted; }

private:
    int* m_deleted;
};
} // namespace

TEST(ButtonValues, ClassIdentityNamesTheDirectBase)
{
    xButtonValue plain(1, 2);
    xBtnValueEx extended(1, 2);
    EXPECT_TRUE(zObject::IsSameName(plain.className(), u"zObject"));
    EXPECT_TRUE(zObject::IsSameName(extended.className(), u"xButtonValue"));
    EXPECT_TRUE(extended.isKindOf(u"xButtonValue"));
    EXPECT_TRUE(extended.isOf(u"xBtnValueEx"));
    EXPECT_FALSE(plain.isKindOf(u"xBtnValueEx"));
}

// GetValue never fails: an unknown key gets a plain value of the default.
TEST(ButtonValues, GetValueOfAnUnknownKeyStoresThePlainDefault)
{
    xValueManager store;
    EXPECT_EQ(store.Find(7), nullptr);
    EXPECT_EQ(store.GetValue(7, 0x1234), 0x1234u);
    xButtonValue* v = store.Find(7);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isOf(xButtonValue::ID()));
    EXPECT_EQ(v->GetValue(), 0x1234u);
    EXPECT_EQ(store.GetValue(7, 99), 0x1234u); // stored now: the default is not used again

    xButtonValue* set = store.SetValue(8, 5, TRUE);
    EXPECT_EQ(store.Find(8), set);
    EXPECT_EQ(set->GetValue(), 5u);
    EXPECT_EQ(store.SetValue(8, 6), set);
    EXPECT_EQ(set->GetValue(), 6u);
}

// Setting an extended value's current value leaves its default and posted values alone; posting
// and defaulting move the value along.
TEST(ButtonValues, ExtendedValuesKeepDefaultAndPostedValues)
{
    xValueManager store;
    auto* pen = static_cast<xBtnValueEx*>(store.AddNew(new xBtnValueEx(3, 10)));
    EXPECT_EQ(pen->GetDefValue(), 10u);
    EXPECT_EQ(pen->GetPosValue(), 10u);
    EXPECT_EQ(pen->GetPosFlags(), 0u);
    pen->SetDefValue(11);

    EXPECT_EQ(store.SetValue(3, 20), pen);
    EXPECT_EQ(pen->GetValue(), 20u);
    EXPECT_EQ(pen->GetDefValue(), 11u);
    EXPECT_EQ(pen->GetPosValue(), 10u);

    pen->OnPostCommand(3);
    EXPECT_EQ(pen->GetPosValue(), 20u);
    EXPECT_EQ(pen->GetPosFlags(), 3u);
    pen->SetAsDefValue();
    EXPECT_EQ(pen->GetDefValue(), 20u);

    EXPECT_EQ(pen->SetValue(20), 0);
    EXPECT_EQ(pen->SetValue(21), 1);
    EXPECT_EQ(pen->GetValue(), 21u);
}

// A second value of a stored key is deleted at once; the store deletes the rest when it goes.
TEST(ButtonValues, TheStoreDeletesDuplicatesAndItsValues)
{
    int deleted = 0;
    {
        xValueManager store;
        xButtonValue* first = store.AddNew(new CountedValue(4, 1, &deleted));
        EXPECT_EQ(store.AddNew(new CountedValue(4, 2, &deleted)), first);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(store.AddNew(first), first); // entering the stored one again keeps it
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(first->GetValue(), 1u);
        store.AddNew(new CountedValue(5, 3, &deleted));
        EXPECT_EQ(store.AddNew(nullptr), nullptr);
    }
    EXPECT_EQ(deleted, 3);
}

// A handler takes the parameter only when it was set for its own command, and then only once.
TEST(CommandParameters, OnlyTheCommandThatSetThemTakesThem)
{
    xCommandParameters::m_nCmdID = 35001;
    xCommandParameters::m_strParam = u"Arial";
    xCommandParameters::m_dwParam = xCommandParameters::PackCounts(3, 4);
    EXPECT_EQ(xCommandParameters::m_dwParam, 0x00030004u);

    EXPECT_FALSE(xCommandParameters::Take(35002));
    EXPECT_EQ(xCommandParameters::m_nCmdID, 35001u);
    EXPECT_EQ(std::u16string(xCommandParameters::m_strParam), u"Arial");
    EXPECT_FALSE(xCommandParameters::Take(0));

    EXPECT_TRUE(xCommandParameters::Take(35001));
    EXPECT_EQ(xCommandParameters::m_nCmdID, 0u);
    EXPECT_EQ(std::u16string(xCommandParameters::m_strParam), u"Arial");
    EXPECT_FALSE(xCommandParameters::Take(35001));
    xCommandParameters::m_strParam.Empty();
    xCommandParameters::m_dwParam = 0;
}

TEST(FavoriteStyles, AManagerStartsEmptyAndTransparent)
{
    class Favorites : public xFavoriteStyleManager
    {
    public:
        void DrawFavorite(CDC*, RECT*, int) override {}
        BOOL ApplyFavorite(zObject*, int) override { return FALSE; }
        BOOL FillFavoriteBox(xFavoriteBoxPnael*) override { return FALSE; }
    } favorites;
    EXPECT_EQ(favorites.GetCount(), 0);
    EXPECT_TRUE(favorites.IsTransparent());
    favorites.EnableTransparent(FALSE);
    EXPECT_FALSE(favorites.IsTransparent());
}
