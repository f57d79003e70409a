// Class identity, the application-language object and the library entry.
#include "base/zobject.h"
#include "base/zsystem.h"
#include <gtest/gtest.h>
#include <string>

namespace
{
// A class joining the identity scheme the way the system's own classes do.
class zShape : public zObject
{
public:
    static const WCHAR* ID() { return u"zShape"; }
    int isOf(const WCHAR* name) const override { return IsSameName(name, ID()); }
    // Asks for the class's own name first and then passes the question to the base, so a name
    // matches anywhere up the chain. isOf() stops at the own name.
    int isKindOf(const WCHAR* name) const override { return isOf(name) || zObject::isKindOf(name); }
    const WCHAR* className() const override { return ID(); }
};

// Restores the language the process started with.
struct LanguageGuard
{
    // Both values are read when the guard is created. The destructor writes the members directly
    // instead of calling SetLanguage(), so the id returns as it was found and is not derived anew
    // from the language.
    enmLG language = zAppLange::GetLanguage();
    unsigned short id = zAppLange::GetLangeID();
    ~LanguageGuard()
    {
        zAppLange::m_language = language;
        zAppLange::m_lange_id = id;
    }
};
} // namespace

TEST(zObject, NamesAreExactAndCaseSensitive)
{
    zObject o;
    struct Case
    {
        const WCHAR* name;
        int expected;
    };
    // The misses differ from the real name by case, by being shorter, by being longer and by being
    // empty.
    const Case cases[] = {{u"zObject", 1}, {u"zobject", 0}, {u"zObj", 0}, {u"zObjectX", 0}, {u"", 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(o.isOf(c.name), c.expected);
        EXPECT_EQ(o.isKindOf(c.name), c.expected);
    }
    EXPECT_EQ(std::u16string(zObject::ID()), u"zObject");
    EXPECT_EQ(std::u16string(zObject::class_name), u"zObject");
    // Compares pointers, not text: className() must return the very array that ID() returns.
    EXPECT_EQ(o.className(), zObject::ID());
}

TEST(zObject, DerivedClassAnswersForItsBases)
{
    zShape s;
    // The questions go through a base reference, so the answers come from the overrides in zShape.
    const zObject& base = s;
    EXPECT_EQ(base.isOf(u"zShape"), 1);
    EXPECT_EQ(base.isOf(u"zObject"), 0);
    EXPECT_EQ(base.isKindOf(u"zObject"), 1);
    EXPECT_EQ(base.isKindOf(u"zShape"), 1);
    EXPECT_EQ(base.isKindOf(u"zText"), 0);
    EXPECT_EQ(std::u16string(base.className()), u"zShape");
}

TEST(zObject, KindChecksAnswerTheSameForTheClassIdAndForACopyOfItsName)
{
    // The same array answers at once; copies of the name elsewhere in memory must answer alike.
    const std::u16string objectCopy(zObject::ID());
    const std::u16string shapeCopy(u"zShape");
    // Its own storage, apart from the literal and the string copies, so a match has to come from
    // comparing characters.
    const WCHAR shapeArray[] = u"zShape";
    struct Case
    {
        const WCHAR* a;
        const WCHAR* b;
        int expected;
    };
    // A null name matches nothing, not even another null, while two empty names do match.
    const Case cases[] = {
        {zObject::ID(), zObject::ID(), 1},   {objectCopy.c_str(), zObject::ID(), 1},
        {zObject::ID(), objectCopy.c_str(), 1}, {shapeArray, shapeCopy.c_str(), 1},
        {shapeArray, zObject::ID(), 0},      {nullptr, nullptr, 0},
        {nullptr, zObject::ID(), 0},         {zObject::ID(), nullptr, 0},
        {u"", u"", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(zObject::IsSameName(c.a, c.b), c.expected);

    zShape s;
    const zObject& base = s;
    // The two tables below go by this order. The base's name counts for isKindOf() but not for
    // isOf(), and an unrelated or null name counts for neither.
    const WCHAR* names[] = {zObject::ID(), objectCopy.c_str(), shapeCopy.c_str(), shapeArray, u"zText", nullptr};
    const int kinds[] = {1, 1, 1, 1, 0, 0};
    const int exact[] = {0, 0, 1, 1, 0, 0};
    for (size_t i = 0; i < sizeof(kinds) / sizeof(kinds[0]); i++)
    {
        EXPECT_EQ(base.isKindOf(names[i]), kinds[i]) << i;
        EXPECT_EQ(base.isOf(names[i]), exact[i]) << i;
    }
}

TEST(zAppLange, StartsChineseAndSwitches)
{
    // Has to exist before the first SetLanguage() call, so that it saves the starting language and
    // later tests find it again.
    LanguageGuard guard;
    // Nothing in the tests sets the language before this point.
    EXPECT_EQ(zAppLange::GetLanguage(), 1);
    EXPECT_EQ(zAppLange::GetLangeID(), 2052);
    struct Case
    {
        int language;
        int expectedId;
    };
    // Only 1 and 2 have an id shared with no lower value: 7 gets the same id as 2, and 0 the same
    // as 3. The language itself is stored as given, even for 7.
    const Case cases[] = {{2, 1033}, {7, 1033}, {3, 1042}, {0, 1042}, {1, 2052}};
    for (const Case& c : cases)
    {
        zAppLange::SetLanguage((enmLG)c.language);
        EXPECT_EQ(zAppLange::GetLanguage(), c.language);
        EXPECT_EQ(zAppLange::GetLangeID(), c.expectedId) << c.language;
        EXPECT_EQ(zAppLange::GetLocalID(), (unsigned long)zAppLange::GetLangeID());
    }
}

TEST(zTamrixEntry, LoadingSetsTheCaption)
{
    // The caption must be there before this test calls anything. The two entry calls below report
    // success and leave it as it is.
    EXPECT_EQ(std::u16string(zApiGetCaption()), u"Varnica");
    EXPECT_EQ(zTamrixDllMain(nullptr, DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(zTamrixDllMain(nullptr, DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_EQ(std::u16string(zApiGetCaption()), u"Varnica");
}
