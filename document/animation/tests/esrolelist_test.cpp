// Automatic roles: which item serves which object, the play mask, deep copies, the stored form
// of the list and its old type words, and records cut short.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/animation/esrolelist.h"
#include "document/core/esobject.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"

namespace rolelisttest
{
typedef std::vector<BYTE> Bytes;

// The object the fake probe describes, whatever it is asked about.
esAutoRoleSubject g_subject;
// What the fake box answers and the mask it was last asked with. FakeProbe resets both, so a value
// set by one test does not reach the next.
int g_boxAllows = 1;
DWORD g_boxMask = 0;

// The object argument is ignored: whatever g_subject holds when the list asks is the description,
// so it has to be set before GetAutoRole runs.
void Describe(esObject*, esAutoRoleSubject& out)
{
    out = g_subject;
}

// Keeps the mask so that a test can check which kind's bit the list asked about, not just what
// came of the answer.
int BoxAllows(esObject*, DWORD mask)
{
    g_boxMask = mask;
    return g_boxAllows;
}

// Installs the fake probe for one test and puts the installed one back.
struct FakeProbe
{
    // The member initialiser reads the installed probe before the body replaces it. Reading it
    // after SetProbe would save the fake itself.
    FakeProbe() : saved(esRoleList::GetProbe())
    {
        esAutoRoleProbe probe;
        probe.describe = &Describe;
        probe.boxAllows = &BoxAllows;
        esRoleList::SetProbe(probe);
        g_subject = esAutoRoleSubject();
        g_boxAllows = 1;
        g_boxMask = 0;
    }
    // Runs also when an ASSERT leaves the test early, so the probe, which all lists share, does
    // not stay fake for later tests.
    ~FakeProbe() { esRoleList::SetProbe(saved); }
    esAutoRoleProbe saved;
};

esRole* RoleWithFilm(const WCHAR* name)
{
    esRole* role = esRole::Create(0x8000);
    role->SetName(name);
    // A role without a film is passed over when the list looks for a match, so ordinary test items
    // need one.
    role->AddFilm(new anFilm(0, 10));
    return role;
}

// Builds an item for a list to take over; the tests append it and never delete it. Being selected
// is bit 0x8000 of the flags. With film 0 the role has neither film nor name, though the item is
// still named.
esRoleItem* Item(WORD type, const WCHAR* name, int selected = 1, int film = 1)
{
    esRole* role = film ? RoleWithFilm(name) : esRole::Create(0x8000);
    return new esRoleItem(role, name, type, selected ? 0x8000 : 0);
}

// A null role and an unnamed role both give "(none)", so tests that must tell roles apart give
// each a name.
std::u16string RoleName(const esRole* role)
{
    return role && role->GetName() ? std::u16string(role->GetName()) : std::u16string(u"(none)");
}

esAutoRoleSubject Para(WORD feature, WORD exclusions = 0, int visible = 1)
{
    esAutoRoleSubject s;
    s.nKind = esAutoRoleSubject::kPara;
    s.wWord = feature;
    s.bQualifies = visible;
    s.wExclusions = exclusions;
    // Any non-null address will do: the pointer only says that a paragraph exists, and the fake
    // probe never follows it.
    s.pPara = reinterpret_cast<esObject*>(&g_boxAllows);
    return s;
}

// Starts from Para, so bQualifies is 1 and the paragraph pointer is set; inPara 0 clears the
// pointer to describe a box outside any paragraph.
esAutoRoleSubject Box(WORD code, WORD exclusions, int inPara = 1)
{
    esAutoRoleSubject s = Para(code, exclusions);
    s.nKind = esAutoRoleSubject::kTextItem;
    if (!inPara) s.pPara = nullptr;
    return s;
}

// The role the list lends the described object after play began.
std::u16string Ask(esRoleList& list, const esAutoRoleSubject& subject)
{
    // Play gathers the mask anew from the present items and options, so a change made since the
    // last question counts in this one.
    list.OnBeginPlay();
    g_subject = subject;
    // Only a non-null object to ask about; its content does not matter because Describe answers
    // from g_subject.
    esRole probe;
    return RoleName(list.GetAutoRole(&probe));
}

Bytes Store(esRoleList& list)
{
    zMemory mem;
    zArchive ar(&mem, 0, 1);
    list.Serialize(ar, nullptr);
    // Copied while the archive is still open, so Serialize's output must already have reached the
    // memory by now.
    return Bytes(mem.GetData(), mem.GetData() + mem.GetLength());
}

// Reads the bytes with the given sheet, whose version decides whether type words are converted.
// With no bytes nothing is written, and the archive starts on an empty memory.
void Load(esRoleList& list, const Bytes& bytes, esStyleSheet* sheet = nullptr)
{
    zMemory mem;
    if (!bytes.empty()) mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    list.Serialize(ar, sheet);
}

// A sheet that reads as a file of version v.
struct OldSheet
{
    // The version holds only between BeginSerilize and EndSerilize, so the object has to live
    // until the load is over.
    explicit OldSheet(DWORD v) : sheet(nullptr) { sheet.BeginSerilize(4, v); }
    ~OldSheet() { sheet.EndSerilize(); }
    esStyleSheet sheet;
};
} // namespace rolelisttest

using namespace rolelisttest;

TEST(RoleItem, TypeWordsMatchByKindOwnerAndLevel)
{
    // The match is not symmetric. A non-zero item level n serves objects of level n-1, so item
    // 0x0103 takes object 0x0003, while item level 0 takes objects of every level listed here.
    const struct
    {
        WORD item, object;
        int match;
    } rows[] = {
        {0x0003, 0x0003, 1}, {0x0003, 0x0203, 1}, {0x0003, 0x0703, 1}, // level 0: any level
        {0x0203, 0x0103, 1}, {0x0203, 0x0003, 0}, {0x0203, 0x0203, 0}, // level 2: object level 1
        {0x0103, 0x0003, 1}, {0x0003, 0x0004, 0}, {0x1003, 0x0003, 0}, // kind and owner must agree
        {0x8010, 0x8010, 1}, {0x8010, 0x8030, 0}, {0x80FF, 0x80FF, 1},
        {0x0903, 0x0003, 0}, // level 9 asks for level 8, which three bits cannot hold
    };
    for (const auto& r : rows)
    {
        // The role is null because the match rests on the type word alone.
        esRoleItem item(nullptr, u"x", r.item, 0x8000);
        EXPECT_EQ(item.Authentication(r.object), r.match) << std::hex << r.item << " " << r.object;
    }
}

TEST(RoleItem, OldTypeWordsConvert)
{
    // With the top bit set, only that bit and the low byte remain: 0xA106 becomes 0x8006. Without
    // it the high byte stays and just the low byte is mapped, 0x18 to 0x0F and 0x28 to 0x0C, so
    // 0x2228 becomes 0x220C; 0x05 stays as it is.
    const struct
    {
        WORD stored, read;
    } rows[] = {
        {0x9012, 0x8012}, {0xA106, 0x8006}, {0x8010, 0x8010}, {0x0118, 0x010F},
        {0x2228, 0x220C}, {0x0005, 0x0005}, {0x7018, 0x700F},
    };
    for (const auto& r : rows)
        EXPECT_EQ(esRoleItem::ConvertOldType(r.stored), r.read) << std::hex << r.stored;
}

TEST(RoleItem, CloneAndUpdateOwnTheirRoles)
{
    esRoleItem item(RoleWithFilm(u"A"), u"first", 0x0003, 0x8001);
    std::unique_ptr<esRoleItem> copy(item.Clone());
    // Each item owns its role. A shared pointer would be deleted twice when copy and item both go.
    ASSERT_NE(copy->GetRole(), item.GetRole());
    EXPECT_TRUE(copy->GetRole()->IsEqual(static_cast<const esRole*>(item.GetRole())));
    EXPECT_EQ(copy->GetType(), 0x0003);
    EXPECT_EQ(copy->GetFlags(), 0x8001);
    EXPECT_EQ(std::u16string(copy->GetName()), u"first");

    EXPECT_EQ(copy->UpdaetFrom(&item), 0) << "nothing differs";
    esRoleItem other(RoleWithFilm(u"B"), u"second", 0x0105, 0);
    // Taken before the update, since afterwards other holds the role that item had.
    esRole* otherRole = other.GetRole();
    EXPECT_EQ(item.UpdaetFrom(&other), 1);
    EXPECT_EQ(item.GetRole(), otherRole) << "the roles are exchanged";
    // An exchange leaves each item with exactly one role, so nothing is leaked or owned twice.
    EXPECT_EQ(RoleName(other.GetRole()), u"A");
    EXPECT_EQ(item.GetType(), 0x0105);
    EXPECT_EQ(item.GetSelState(), 0);
    EXPECT_EQ(std::u16string(item.GetName()), u"second");
}

TEST(RoleList, PlayGathersTheSelectedItemsBitsUnlessSwitchedOff)
{
    FakeProbe fake;
    esRoleList list(nullptr);
    list.Append(Item(0x8010, u"blank"));
    list.Append(Item(0x80FF, u"canvas", 0));
    list.Append(Item(0x8080, u"table"));
    list.OnBeginPlay();
    // The two selected items give bits 29 and 32. The second lies beyond 32 bits, so the one is
    // widened to 64 bits before the shift.
    EXPECT_EQ(list.GetAniMask(), (uint64_t(1) << 29) | (uint64_t(1) << 32)) << "unselected items add nothing";

    // Option 1 switches automatic roles off. It acts at the next OnBeginPlay, which then leaves
    // the mask at 0, and no item can serve even though its type matches.
    list.m_wOptions = 1;
    list.OnBeginPlay();
    EXPECT_EQ(list.GetAniMask(), 0u);
    esAutoRoleSubject table;
    table.nKind = esAutoRoleSubject::kDataTable;
    table.bQualifies = 1;
    EXPECT_EQ(Ask(list, table), u"(none)");
    EXPECT_EQ(Ask(list, Box(16, 0)), u"(none)");
    // Ask starts play again, so the mask is rebuilt from the same items and both roles come back.
    list.m_wOptions = 0;
    EXPECT_EQ(Ask(list, table), u"table");
    EXPECT_EQ(Ask(list, Box(16, 0)), u"blank");
}

TEST(RoleList, ObjectKindsNeedTheirBitAndTheirOwnConsent)
{
    FakeProbe fake;
    esRoleList list(nullptr);
    list.Append(Item(0x80FF, u"canvas"));
    list.Append(Item(0x8006, u"cell"));
    // Two conditions are needed together. The cell item is selected, yet a cell that does not
    // qualify gets nothing; a data table qualifies, yet no item sets its bit.
    const struct
    {
        int kind, qualifies;
        const char16_t* role;
    } rows[] = {
        {esAutoRoleSubject::kCanvas, 1, u"canvas"},   {esAutoRoleSubject::kCanvas, 0, u"(none)"},
        {esAutoRoleSubject::kCell, 1, u"cell"},       {esAutoRoleSubject::kCell, 0, u"(none)"},
        {esAutoRoleSubject::kDataTable, 1, u"(none)"}, // no item enables data tables
        {esAutoRoleSubject::kOther, 1, u"(none)"},
    };
    for (const auto& r : rows)
    {
        esAutoRoleSubject s;
        s.nKind = r.kind;
        s.bQualifies = r.qualifies;
        EXPECT_EQ(Ask(list, s), r.role) << r.kind << " " << r.qualifies;
    }
}

TEST(RoleList, ParagraphLevelsAndTheKindEightFallback)
{
    FakeProbe fake;
    esRoleList list(nullptr);
    list.Append(Item(0x0003, u"any"));
    list.Append(Item(0x0204, u"second"));
    list.Append(Item(0x0008, u"eight"));
    // Item 0x0204 serves only object level 1, so 0x0104 gets "second" while 0x0004 and 0x0204 get
    // none. Kinds 0x0C and 0x0F have no item of their own and fall back to 0x0008, at level 1 too;
    // 0x0D and 0x05 do not.
    const struct
    {
        WORD feature;
        const char16_t* role;
    } rows[] = {
        {0x0003, u"any"},     {0x0103, u"any"},     {0x0503, u"any"},    {0x0104, u"second"},
        {0x0004, u"(none)"},  {0x0204, u"(none)"},  {0x000C, u"eight"},  {0x000F, u"eight"},
        {0x010C, u"eight"},   {0x000D, u"(none)"},  {0x0005, u"(none)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Ask(list, Para(r.feature)), r.role) << std::hex << r.feature;

    // Asked again because the loop ended with another feature, and g_boxMask only keeps the latest
    // question.
    EXPECT_EQ(Ask(list, Para(0x000C)), u"eight");
    EXPECT_EQ(g_boxMask, (DWORD)ESCOMPOS::get_ani_mask(0x0008)) << "the box is asked with the fallback's bit";
    g_boxAllows = 0;
    EXPECT_EQ(Ask(list, Para(0x0003)), u"(none)") << "the paragraph box does not animate";
    g_boxAllows = 1;
    // Exclusion bit 1 holds the paragraph itself; 6 is bits 2 and 4, which hold boxes inside it.
    EXPECT_EQ(Ask(list, Para(0x0003, 1)), u"(none)") << "the paragraph excludes itself";
    EXPECT_EQ(Ask(list, Para(0x0003, 6)), u"any") << "box exclusions do not hold the paragraph";
    EXPECT_EQ(Ask(list, Para(0x0003, 0, 0)), u"(none)") << "shows nothing and has no animatable head";
}

TEST(RoleList, BoxesInExcludingParagraphsGetNone)
{
    FakeProbe fake;
    esRoleList list(nullptr);
    list.Append(Item(0x8010, u"blank"));
    list.Append(Item(0x8030, u"template"));
    // The codes are the low bytes of the item types: 16 is 0x10 and 48 is 0x30. Bit 2 holds code
    // 16 and bit 4 holds code 48, each leaving the other alone. A box without a paragraph gets
    // none, and code 17 has no item.
    const struct
    {
        WORD code, exclusions;
        int inPara;
        const char16_t* role;
    } rows[] = {
        {16, 0, 1, u"blank"},     {16, 2, 1, u"(none)"},   {16, 4, 1, u"blank"},
        {48, 0, 1, u"template"},  {48, 4, 1, u"(none)"},   {48, 2, 1, u"template"},
        {16, 0, 0, u"(none)"},    {17, 0, 1, u"(none)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Ask(list, Box(r.code, r.exclusions, r.inPara)), r.role) << r.code << " " << r.exclusions;
}

TEST(RoleList, TheEarlierMatchWinsUnlessItsRoleHasNoFilm)
{
    FakeProbe fake;
    esRoleList list(nullptr);
    list.Append(Item(0x8010, u"first"));
    list.Append(Item(0x8010, u"second"));
    EXPECT_EQ(Ask(list, Box(16, 0)), u"first");

    // The first item matches but has no film and the next is not selected, so the search must go
    // on past both to the third.
    esRoleList empty(nullptr);
    empty.Append(Item(0x8010, u"filmless", 1, 0));
    empty.Append(Item(0x8010, u"unselected", 0));
    empty.Append(Item(0x8010, u"second"));
    EXPECT_EQ(Ask(empty, Box(16, 0)), u"second");
}

TEST(RoleList, WithoutAProbeNoObjectGetsARole)
{
    // Saved by hand because this test needs an empty probe, not the fake. The checks below are
    // EXPECTs, which do not leave the test, so the restoring line at the end is reached.
    const esAutoRoleProbe saved = esRoleList::GetProbe();
    esRoleList::SetProbe(esAutoRoleProbe());
    esRoleList list(nullptr);
    list.Append(Item(0x8010, u"blank"));
    // Play fills the mask from the selected item, so the null below comes from the empty probe and
    // not from an empty mask.
    list.OnBeginPlay();
    esRole obj;
    EXPECT_EQ(list.GetAutoRole(&obj), nullptr);
    EXPECT_EQ(list.GetAutoRole(nullptr), nullptr);
    esRoleList::SetProbe(saved);
}

TEST(RoleList, CopiesAreDeepAndOutliveTheirSource)
{
    esRoleList copy(nullptr);
    // An item already in the target shows that CopyFrom replaces the content and does not add to
    // it.
    copy.Append(Item(0x0005, u"old"));
    {
        // The inner scope destroys the source before the last checks, so a role still shared with
        // it would be read after deletion.
        esRoleList source(nullptr);
        source.m_dwFlags = 0x0108;
        source.m_wOptions = 1;
        source.Append(Item(0x8010, u"blank"));
        source.Append(Item(0x0203, u"level", 0));
        copy.CopyFrom(source);
        EXPECT_TRUE(copy.IsEqual(source));
        ASSERT_EQ(copy.GetCount(), 2u) << "the old items are gone";
        EXPECT_NE(copy.GetHead()->GetRole(), source.GetHead()->GetRole());
        // Clearing the target before reading the source would empty the list here, as both are the
        // same object.
        copy.CopyFrom(copy);
        EXPECT_EQ(copy.GetCount(), 2u) << "a copy of itself changes nothing";
    }
    EXPECT_EQ(copy.m_dwFlags, 0x0108u);
    EXPECT_EQ(copy.m_wOptions, 1);
    EXPECT_EQ(RoleName(copy.GetHead()->GetRole()), u"blank");
    EXPECT_EQ(RoleName(copy.GetTail()->GetRole()), u"level");
}

TEST(RoleListStore, AListRoundTripsWithItsWords)
{
    esRoleList list(nullptr);
    list.m_dwFlags = 0x0101;
    list.m_wOptions = 1;
    list.Append(Item(0x8010, u"blank"));
    // A null role and a null name are allowed: they are stored as an empty role and an empty
    // string.
    list.Append(new esRoleItem(nullptr, nullptr, 0x0203, 0x0042));
    const Bytes bytes = Store(list);
    ASSERT_GE(bytes.size(), 6u);
    // Three little-endian words: flags 0x0101, options 1 and the item count 2. The flags member is
    // a DWORD, but two bytes of it are stored.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0x01, 0x01, 0x01, 0x00, 0x02, 0x00}));
    // The last item: the empty role's kind first, then type, flags and an empty wide name.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), (Bytes{0x03, 0x02, 0x42, 0x00, 0xFF, 0xFE, 0xFF, 0x00}));

    esRoleList back(nullptr);
    Load(back, bytes);
    ASSERT_EQ(back.GetCount(), 2u);
    esRoleList expected(nullptr);
    expected.m_dwFlags = 0x0101;
    expected.m_wOptions = 1;
    expected.Append(Item(0x8010, u"blank"));
    // A null role comes back as an empty role object of type 0x8000, so the expected list is built
    // with one.
    expected.Append(new esRoleItem(esRole::Create(0x8000), nullptr, 0x0203, 0x0042));
    EXPECT_TRUE(back.IsEqual(expected));
    // Storing the loaded list gives the same bytes, so a null role and an empty one have the same
    // stored form.
    EXPECT_EQ(Store(back), bytes);
    EXPECT_EQ(back.GetHead()->GetRole()->GetType(), 0x8000) << "read roles are relative templates";
}

TEST(RoleListStore, SheetsUpToTheOldVersionConvertTypes)
{
    esRoleList list(nullptr);
    list.Append(Item(0x9012, u"old"));
    list.Append(Item(0x0118, u"para"));
    // Written without a sheet, the type words go out unconverted; conversion happens on reading
    // only.
    const Bytes bytes = Store(list);
    // 0x02000836 is the last version that converts: 0x9012 reads as 0x8012. One version later the
    // same bytes keep their words.
    const struct
    {
        DWORD version;
        WORD first, second;
    } rows[] = {
        {0x02000836, 0x8012, 0x010F},
        {0x02000837, 0x9012, 0x0118},
    };
    for (const auto& r : rows)
    {
        OldSheet old(r.version);
        esRoleList back(&old.sheet);
        Load(back, bytes, &old.sheet);
        ASSERT_EQ(back.GetCount(), 2u) << std::hex << r.version;
        EXPECT_EQ(back.GetHead()->GetType(), r.first) << std::hex << r.version;
        EXPECT_EQ(back.GetTail()->GetType(), r.second) << std::hex << r.version;
    }
}

TEST(RoleListStore, ARecordCutShortLeavesTheListAsItWas)
{
    esRoleList list(nullptr);
    list.Append(Item(0x8010, u"blank"));
    list.Append(Item(0x0003, u"para"));
    const Bytes bytes = Store(list);
    // Tries every proper prefix, from no bytes to one byte less than the whole record, so the cut
    // falls inside each field in turn.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        esRoleList target(nullptr);
        // The flags and the kept item differ from the stored ones, so a partial load would show. A
        // load may change the target only once the whole record has been read.
        target.m_dwFlags = 7;
        target.m_wOptions = 0;
        target.Append(Item(0x8030, u"kept"));
        EXPECT_ANY_THROW(Load(target, Bytes(bytes.begin(), bytes.begin() + (long)n))) << n;
        ASSERT_EQ(target.GetCount(), 1u) << n;
        EXPECT_EQ(RoleName(target.GetHead()->GetRole()), u"kept") << n;
        EXPECT_EQ(target.m_dwFlags, 7u) << n;
    }
}

TEST(RoleListStore, ANameWithoutTheWideMarkerIsRefused)
{
    esRoleList list(nullptr);
    list.Append(new esRoleItem(nullptr, u"ab", 0x8010, 0x8000));
    Bytes bytes = Store(list);
    // The name is last: marker FF FE FF, length 2, two units. A narrow string drops the marker.
    ASSERT_GE(bytes.size(), 8u);
    // The name "ab" takes 3 marker bytes, 1 length byte and two 2-byte units, 8 in all. Cutting
    // them leaves the rest of the item intact, so only the form of the name can cause the refusal.
    Bytes narrow(bytes.begin(), bytes.end() - 8);
    narrow.insert(narrow.end(), {0x02, 'a', 'b'});
    esRoleList back(nullptr);
    EXPECT_ANY_THROW(Load(back, narrow));
    EXPECT_EQ(back.GetCount(), 0u);
}
