/*
 * Checks dimension style families, their child entries per kind, and the manager that keeps them
 * in a style file. Most manager tests build families with Family(), let Save() write them, and
 * read them back through Init() in a second manager or compare the raw bytes. The file's place
 * depends on environment variables and a remembered data path, so StyleFileFolder must exist
 * before a manager calls Init() or Save(). Init() also sets a static manager pointer, which
 * ManagerPointer clears at the end of a test. Tests that touch neither call work in memory alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/testing/esrecord_fixture.h"
#include "testsupport/testsupport.h"

using namespace testsupport;

namespace
{
// A per-user data folder in a temporary place holding "prodata", so that the style file lands
// there and nowhere else.
class StyleFileFolder
{
public:
    StyleFileFolder()
        : dir("dimstyles"), user(Make(dir.Native("user"))), home("XDG_DATA_HOME", user.c_str()),
          common("XDG_DATA_DIRS", dir.Native("none").c_str())
    {
        // Runs once both variables are set, so that the next path lookup is made from them and not
        // from an earlier result.
        epResetDataPathForTest();
    }
    ~StyleFileFolder()
    {
        // A test that stops at a failed ASSERT may leave the folder read-only, and its contents
        // could then not be deleted. This body runs before the members are destroyed, so Folder()
        // still resolves to the temporary place.
        chmod(Folder().c_str(), 0755);
        epResetDataPathForTest();
    }

    std::string Folder() const { return U8(std::u16string((const WCHAR*)epGetDataPath(u"prodata", 0))); }
    std::string File() const { return Folder() + "/LbStl_Cn.sav"; }
    std::string Read() const
    {
        FILE* f = std::fopen(File().c_str(), "rb");
        std::string bytes;
        // A missing file reads as an empty string, so comparing with earlier, non-empty contents
        // also notices a file that has vanished.
        if (!f) return bytes;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
        return bytes;
    }
    void Write(const std::string& bytes) const
    {
        // Opening with "wb" empties the file first, so a shorter cut leaves no tail of the
        // previous contents behind.
        FILE* f = std::fopen(File().c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // Declaration order is initialization order: the folder comes first, then the user path made
    // inside it, then the variables that point there. Moving a member would make a later one use
    // something not yet constructed.
    TempDir dir;
    std::string user;

private:
    static std::string Make(const std::string& user)
    {
        // mkdir makes one level at a time, so parents come first. The path is returned so that the
        // folders can be created within the member initializer.
        mkdir(user.c_str(), 0755);
        mkdir((user + "/plumera").c_str(), 0755);
        mkdir((user + "/plumera/prodata").c_str(), 0755);
        return user;
    }
    ScopedEnv home;
    ScopedEnv common;
};

std::u16string Text(const zwstr& s)
{
    return std::u16string(s.GetString());
}

// A family with text settings and a main style of its own, and a child of kind 6.
esDimItem* Family(const char16_t* name)
{
    auto* family = new esDimItem;
    family->m_strName = name;
    family->m_strDescription = u"for the tests";
    family->m_strFont1 = u"Times New Roman";
    family->m_strFont2 = u"宋体";
    family->m_dwFontStyle1 = 1;
    family->m_dwFontStyle2 = 2;
    family->m_wFontWidth1 = 80;
    family->m_wFontWidth2 = 0;
    family->m_nFontHeight = 1400;
    family->m_crText = 0xFF123456;
    // The cast relies on a new family starting with an esDS_HV as its main style, which
    // ExpectDefaultFamily confirms for the default family.
    auto* main = static_cast<esDS_HV*>(family->m_pStyle);
    main->m_wLineWidth = 60;
    main->m_wExtBeyond = 700;
    // Differs from the default 0x280050 in two two-bit values: bits 4-5 and bits 6-7 each go from
    // 1 to 2. A copied value can thus be told from an untouched default.
    main->m_dwTextFlags = 0x2800A0;
    auto* child = new esDimBaseItem;
    esDimenStyle* style = esDimenStyle::Create(6);
    // The child's line width stays at its default of 40 while the main style has 60, which lets
    // later tests see which of the two a value came from.
    style->m_crLine = 0xFF00AA00;
    child->m_pStyle = style;
    child->m_strFont1 = u"Arial";
    family->AddNew(child);
    return family;
}

void ExpectDefaultFamily(const esDimManager& manager)
{
    ASSERT_EQ(manager.GetCount(), 1);
    esDimItem* family = manager.m_pFirst;
    EXPECT_EQ(manager.m_pActive, family);
    // The expected name comes from the same string resource, so the check holds in any language; a
    // string that cannot be loaded counts as an empty name.
    const WCHAR* name = esHelper::LoadAppString(2583);
    EXPECT_EQ(Text(family->m_strName), std::u16string(name ? name : u""));
    EXPECT_EQ(Text(family->m_strDescription), Text(family->m_strName));
    EXPECT_EQ(Text(family->m_strFont1), u"VY Engineering");
    EXPECT_EQ(Text(family->m_strFont2), u"楷体");
    EXPECT_EQ(family->m_dwFontStyle1, 2u);
    EXPECT_EQ(family->m_dwFontStyle2, 0u);
    EXPECT_EQ(family->m_wFontWidth1, 0);
    EXPECT_EQ(family->m_wFontWidth2, 71);
    EXPECT_EQ(family->m_nFontHeight, 1050);
    EXPECT_EQ(family->m_crText, 0xFF000000u);
    EXPECT_EQ(family->GetFirstChild(), nullptr);
    esDS_HV plain;
    EXPECT_TRUE(plain.IsEqual(family->m_pStyle));
    EXPECT_TRUE(dynamic_cast<esDS_HV*>(family->m_pStyle));
}

// Restores the application's manager pointer that Init sets.
struct ManagerPointer
{
    // Declared before the manager in each test, this object is destroyed after it and clears the
    // pointer, which would otherwise keep the address of a manager that no longer exists.
    ~ManagerPointer() { esDimenStyle::m_pBzManager = nullptr; }
};
} // namespace

// ---------------------------------------------------------------- families

TEST(DimensionFamilies, LookupByKindFallsBackToTheFamily)
{
    esDimItem family;
    EXPECT_EQ(family.GetBzItem(1), &family) << "no children";
    EXPECT_EQ(family.GetBzItem(13), &family);
    auto* ten = new esDimBaseItem;
    ten->m_pStyle = esDimenStyle::Create(10);
    auto* six = new esDimBaseItem;
    six->m_pStyle = esDimenStyle::Create(6);
    // Six is added before ten, so a lookup that simply returned the first child would fail the
    // checks for 13 and 10.
    family.AddNew(six);
    family.AddNew(ten);
    EXPECT_EQ(family.GetBzItem(13), ten) << "13 looks up as 10";
    EXPECT_EQ(family.GetBzItem(10), ten);
    EXPECT_EQ(family.GetBzItem(6), six);
    EXPECT_EQ(family.GetBzItem(7), &family);
}

TEST(DimensionFamilies, RemovingTheLastChildMovesTheLastPointer)
{
    esDimItem family;
    esDimBaseItem* kids[3];
    for (int i = 0; i < 3; i++)
    {
        kids[i] = new esDimBaseItem;
        kids[i]->m_pStyle = esDimenStyle::Create((BYTE)(6 + i));
        family.AddNew(kids[i]);
    }
    // An entry that was never added must leave the list as it is. It lives on the stack, so
    // RemoveAt must not delete it either.
    esDimBaseItem stranger;
    family.RemoveAt(&stranger);
    EXPECT_EQ(family.GetChildCount(), 3);
    family.RemoveAt(kids[2]);
    EXPECT_EQ(family.GetLastChild(), kids[1]);
    EXPECT_EQ(kids[1]->m_pNext, nullptr);
    // Appending right after the removal shows that the last pointer is usable: had it stayed on
    // the removed child, the new one would be linked there and be lost to the list.
    auto* added = new esDimBaseItem;
    added->m_pStyle = esDimenStyle::Create(12);
    family.AddNew(added);
    EXPECT_EQ(kids[1]->m_pNext, added) << "appends after the new last child";
    // The remaining removals take the head twice and then the sole child left, after which both
    // end pointers must be null.
    family.RemoveAt(kids[0]);
    EXPECT_EQ(family.GetFirstChild(), kids[1]);
    family.RemoveAt(kids[1]);
    family.RemoveAt(added);
    EXPECT_EQ(family.GetFirstChild(), nullptr);
    EXPECT_EQ(family.GetLastChild(), nullptr);
}

TEST(DimensionFamilies, CloneCopiesEveryStoredFieldButNoChildren)
{
    std::unique_ptr<esDimItem> family(Family(u"mine"));
    auto* main = static_cast<esDS_HV*>(family->m_pStyle);
    main->m_wIndex = 4;
    std::unique_ptr<esDimItem> copy(family->Clone());
    EXPECT_EQ(copy->GetFirstChild(), nullptr);
    EXPECT_TRUE(main->IsEqual(copy->m_pStyle));
    EXPECT_EQ(copy->m_pStyle->m_byType, 0);

    // Stored side by side without children, the two are the same bytes.
    family->RemoveAllItems();
    // Comparing whole records covers all stored fields without naming them. The original's
    // children had to go first, because the clone has none and they are part of the record.
    const std::string a = estest::RecordBytes(*family), b = estest::RecordBytes(*copy);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
}

// A child entry whose kind has no class is a damaged record.
TEST(DimensionFamilies, AChildOfAKindWithoutAClassRaises)
{
    std::unique_ptr<esDimItem> family(Family(u"x"));
    // The child's kind byte is the stored style's first byte after its text settings: rewrite it.
    std::string bytes = estest::RecordBytes(*family);
    // The search runs from the end, which works because nothing stored after the child's kind byte
    // is 6; its one changed field, the colour 0xFF00AA00, has no such byte.
    const size_t child = bytes.rfind('\x06');
    ASSERT_NE(child, std::string::npos);
    bytes[child] = '\x05';
    zMemory damaged;
    damaged.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&damaged, 1);
    esDimItem back;
    EXPECT_THROW(back.Serialize(ar, nullptr, 0), int);
}

// Entry text items: widths of 0 show as 100 and 100 stores as 0; styles show their two low bits.
TEST(DimensionFamilies, EntryTextItemsRoundTripThroughTheBag)
{
    std::unique_ptr<esDimItem> family(Family(u"x"));
    family->m_wFontWidth2 = 0;
    // Bit 2 lies outside the two bits the item shows: 7 appears as 3. Since that item is not
    // updated below, saving must keep the 7 and not write the 3 back.
    family->m_dwFontStyle1 = 0x7;
    esPropManager bag;
    family->LoadProp(&bag, 1);
    esPropGroup* group = bag.FindGroup(ES_DIM_PROP_GROUP);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Find(1796)->GetIntValue(), 80);
    EXPECT_EQ(group->Find(1797)->GetIntValue(), 100);
    EXPECT_EQ(group->Find(1798)->GetIntValue(), 3);
    EXPECT_EQ(group->Find(1800)->GetIntValue(), 1400);
    EXPECT_EQ(group->Find(1801)->GetDWordValue(), 0xFF123456u);
    EXPECT_TRUE(group->Find(1830)) << "the style's items too";

    group->UpdateItem((WORD)1796, 100, 1);
    group->UpdateItem((WORD)1797, 71, 1);
    group->UpdateItem((WORD)1799, 1, 1);
    group->UpdateItem((WORD)1800, 1200, 1);
    group->UpdateItem((WORD)1801, (DWORD)0xFF000000, 1);
    // The style's lengths are shown in quarters, so 200 comes back as 800. One SaveProp call must
    // handle both the entry's text items and those of its style.
    group->UpdateItem((WORD)1834, 200, 1);
    family->SaveProp(&bag);
    EXPECT_EQ(family->m_wFontWidth1, 0);
    EXPECT_EQ(family->m_wFontWidth2, 71);
    EXPECT_EQ(family->m_dwFontStyle2, 1u);
    EXPECT_EQ(family->m_dwFontStyle1, 0x7u) << "not set by the dialog";
    EXPECT_EQ(family->m_nFontHeight, 1200);
    EXPECT_EQ(family->m_crText, 0xFF000000u);
    EXPECT_EQ(static_cast<esDS_HV*>(family->m_pStyle)->m_wExtBeyond, 800);

    // Without the font items only the style's are published.
    esPropManager plain;
    family->LoadProp(&plain, 0);
    EXPECT_FALSE(plain.FindGroup(ES_DIM_PROP_GROUP)->Find(1800));
}

// ---------------------------------------------------------------- the manager

TEST(DimensionManager, AFirstStartMakesTheDefaultFamily)
{
    StyleFileFolder folder;
    ManagerPointer restore;
    esDimManager manager;
    EXPECT_EQ(manager.Init(), 1);
    ExpectDefaultFamily(manager);
    EXPECT_EQ(esDimenStyle::m_pBzManager, &manager);
}

TEST(DimensionManager, FamiliesSaveAndReadBackWithTheActiveOne)
{
    StyleFileFolder folder;
    ManagerPointer restore;
    esDimManager manager;
    manager.AddNew(Family(u"first"));
    esDimItem* second = Family(u"second");
    static_cast<esDS_HV*>(second->m_pStyle)->m_crExtLine = 0xFF0000FF;
    manager.AddNew(second);
    // The second family is made active so that the stored index is 1 and cannot be mistaken for a
    // default of 0.
    manager.m_pActive = second;
    ASSERT_EQ(manager.Save(), 1);

    const std::string bytes = folder.Read();
    ASSERT_GE(bytes.size(), 8u);
    // The numbers are little-endian: four bytes of version, then 02 00 for two families and 01 00
    // for the active index.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x37\x08\x00\x02\x02\x00\x01\x00", 8)) << "version, count, active";

    esDimManager back;
    back.Init();
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.IndexOf(back.m_pActive), 1);
    // Both lists are walked in step. The count asserted above guarantees two rounds, so the loop
    // cannot pass by comparing nothing.
    for (esDimItem *a = manager.m_pFirst, *b = back.m_pFirst; a && b;
         a = static_cast<esDimItem*>(a->m_pNext), b = static_cast<esDimItem*>(b->m_pNext))
    {
        EXPECT_EQ(Text(b->m_strName), Text(a->m_strName));
        EXPECT_EQ(Text(b->m_strDescription), Text(a->m_strDescription));
        EXPECT_EQ(Text(b->m_strFont2), u"宋体");
        EXPECT_EQ(b->m_wFontWidth1, 80);
        EXPECT_EQ(b->m_nFontHeight, 1400);
        EXPECT_EQ(b->m_crText, 0xFF123456u);
        EXPECT_TRUE(a->m_pStyle->IsEqual(b->m_pStyle));
        ASSERT_EQ(b->GetChildCount(), 1);
        EXPECT_TRUE(a->GetFirstChild()->m_pStyle->IsEqual(b->GetFirstChild()->m_pStyle));
        // The class is not stored as such; it follows from the kind byte, and kind 6 must come
        // back as esDS_Single.
        EXPECT_TRUE(dynamic_cast<esDS_Single*>(b->GetFirstChild()->m_pStyle));
        EXPECT_EQ(Text(b->GetFirstChild()->m_strFont1), u"Arial");
    }
    EXPECT_EQ(static_cast<esDS_HV*>(back.m_pActive->m_pStyle)->m_crExtLine, 0xFF0000FFu);

    // Saved again, the same bytes.
    ASSERT_EQ(back.Save(), 1);
    EXPECT_EQ(folder.Read(), bytes);
}

// Any cut of a good file, and an active index beyond the families, read safely.
TEST(DimensionManager, ACutFileGivesTheDefaultFamilyOnly)
{
    StyleFileFolder folder;
    ManagerPointer restore;
    {
        esDimManager manager;
        manager.AddNew(Family(u"first"));
        manager.AddNew(Family(u"second"));
        manager.m_pActive = manager.m_pLast;
        ASSERT_EQ(manager.Save(), 1);
    }
    const std::string whole = folder.Read();
    // Covers each proper prefix, from the empty file to one byte short. Families read before the
    // cut must be dropped too: the font name tells the default family from those of Family(),
    // which use Times New Roman.
    for (size_t length = 0; length < whole.size(); length++)
    {
        folder.Write(whole.substr(0, length));
        esDimManager manager;
        manager.Init();
        ASSERT_EQ(manager.GetCount(), 1) << "cut at " << length;
        EXPECT_EQ(manager.m_pActive, manager.m_pFirst);
        EXPECT_EQ(Text(manager.m_pFirst->m_strFont1), u"VY Engineering") << "cut at " << length;
    }

    std::string beyond = whole;
    // Offset 6 is the low byte of the active index, after four bytes of version and two of count.
    // Index 9 with two families must fall back to the first.
    beyond[6] = 9;
    folder.Write(beyond);
    esDimManager manager;
    manager.Init();
    ASSERT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(manager.m_pActive, manager.m_pFirst) << "never none while there are families";
}

TEST(DimensionManager, TheActiveFamilyCannotBeRemoved)
{
    esDimManager manager;
    esDimItem* a = Family(u"a");
    esDimItem* b = Family(u"b");
    esDimItem* c = Family(u"c");
    manager.AddNew(a);
    manager.AddNew(b);
    manager.AddNew(c);
    manager.m_pActive = b;
    // The active family is refused while it stands in the middle. Removing its neighbours then
    // moves the last pointer and the first pointer onto it.
    EXPECT_EQ(manager.RemoveAt(b), 0);
    esDimItem stranger;
    EXPECT_EQ(manager.RemoveAt(&stranger), 0);
    EXPECT_EQ(manager.RemoveAt(c), 1);
    EXPECT_EQ(manager.m_pLast, b);
    EXPECT_EQ(manager.RemoveAt(a), 1);
    EXPECT_EQ(manager.m_pFirst, b);
    EXPECT_EQ(manager.m_pActive, b);
    EXPECT_EQ(manager.GetCount(), 1);
}

// The save replaces the file whole: when it cannot, the old families stay.
TEST(DimensionManager, AFailedSaveKeepsTheOldFile)
{
    StyleFileFolder folder;
    ManagerPointer restore;
    esDimManager manager;
    manager.Init();
    ASSERT_EQ(manager.Save(), 1);
    const std::string old = folder.Read();
    manager.AddNew(Family(u"more"));

    // A read-only folder (which the superuser may still write to).
    chmod(folder.Folder().c_str(), 0555);
    // The check asks whether this user is really held back by the folder's mode. The superuser is
    // not, so the expectations are skipped there and the read-only file below covers that case.
    if (access(folder.Folder().c_str(), W_OK) != 0)
    {
        EXPECT_EQ(manager.Save(), 0);
        EXPECT_EQ(folder.Read(), old);
    }
    chmod(folder.Folder().c_str(), 0755);

    // A read-only file is refused for everyone.
    chmod(folder.File().c_str(), 0444);
    // Mode bits do not stop the superuser, and replacing a file by renaming needs permission on
    // the folder alone, so Save has to look at the file's own mode to refuse.
    EXPECT_EQ(manager.Save(), 0);
    EXPECT_EQ(folder.Read(), old);
    chmod(folder.File().c_str(), 0644);
    EXPECT_EQ(manager.Save(), 1);
    // The family added above reaches the file now, which shows that the refused saves left the
    // manager able to save again.
    EXPECT_NE(folder.Read(), old);
}

// New styles take the values of the active family's entry for their kind, or of its main entry;
// only what their class knows, never the kind.
TEST(DimensionManager, GetStyleFillsFromTheChildOfTheKindOrTheMainEntry)
{
    esDimManager manager;
    // Without an active family there is nothing to fill from, so the style keeps the defaults of
    // its class.
    std::unique_ptr<esDimenStyle> none(esDimenStyle::Create(6));
    manager.GetStyle(none.get(), nullptr);
    EXPECT_EQ(none->m_wLineWidth, 40) << "no active family";

    esDimItem* family = Family(u"f");
    manager.AddNew(family);
    manager.m_pActive = family;

    std::unique_ptr<esDimenStyle> six(esDimenStyle::Create(6));
    manager.GetStyle(six.get(), nullptr);
    EXPECT_EQ(six->m_crLine, 0xFF00AA00u) << "from the child of kind 6";
    // The child's own 40, not the main entry's 60: a matching child supplies the values by itself
    // and is not mixed with the main entry.
    EXPECT_EQ(six->m_wLineWidth, 40);
    EXPECT_EQ(six->m_byType, 6);

    std::unique_ptr<esDimenStyle> one(esDimenStyle::Create(1));
    manager.GetStyle(one.get(), nullptr);
    auto* hv = static_cast<esDS_HV*>(one.get());
    EXPECT_EQ(hv->m_wLineWidth, 60) << "from the main entry";
    EXPECT_EQ(hv->m_wExtBeyond, 700);
    EXPECT_EQ(hv->m_dwTextFlags, 0x2800A0u);
    EXPECT_EQ(hv->m_byType, 1);

    // Kind 4 publishes no optional text item: its flags stay its own.
    std::unique_ptr<esDimenStyle> four(esDimenStyle::Create(4));
    manager.GetStyle(four.get(), nullptr);
    EXPECT_EQ(four->m_wLineWidth, 60);
    // The main entry holds 0x2800A0, yet the default stays, although the line width of 60 was
    // taken over by the same call.
    EXPECT_EQ(static_cast<esDS_Txt*>(four.get())->m_dwTextFlags, 0x280050u);
}

TEST(DimensionManager, NewChildrenStartFromTheMainEntry)
{
    esDimManager manager;
    std::unique_ptr<esDimItem> family(Family(u"f"));
    EXPECT_EQ(manager.CreateNewChild(family.get(), 5), nullptr);
    // The new child is returned unlinked and belongs to the caller until it is added, which is why
    // a unique_ptr can hold it here.
    std::unique_ptr<esDimBaseItem> child(manager.CreateNewChild(family.get(), 3));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->m_pNext, nullptr);
    EXPECT_TRUE(dynamic_cast<esDS_Double*>(child->m_pStyle));
    EXPECT_EQ(child->GetType(), 3);
    EXPECT_EQ(child->m_pStyle->m_wLineWidth, 60);
    // The text settings come from the family itself and not from its existing child, whose first
    // font is Arial.
    EXPECT_EQ(Text(child->m_strFont1), u"Times New Roman");
    EXPECT_EQ(Text(child->m_strFont2), u"宋体");
    EXPECT_EQ(child->m_wFontWidth1, 80);
    EXPECT_EQ(child->m_nFontHeight, 1400);
    EXPECT_EQ(child->m_crText, 0xFF123456u);
    EXPECT_EQ(child->m_dwFontStyle2, 2u);
}
