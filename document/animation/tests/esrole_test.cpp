// Roles: stored bytes, old files, names, shared indexes, flags with undo, templates and the
// frame-range edits over their films.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/esobject_fixture.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/style/esstylesheet.h"
#include "document/animation/tests/anim_fixture.h"

namespace roletest
{
typedef std::vector<BYTE> Bytes;

Bytes Store(esObject& obj, esStyleSheet* sheet = nullptr)
{
    return estest::StoreBytes(obj, sheet);
}

// Loads bytes after the type code, which the role's container reads.
void LoadBody(esObject& obj, const Bytes& bytes, esStyleSheet* sheet = nullptr)
{
    zMemory mem;
    if (bytes.size() > 2) mem.Write(bytes.data() + 2, (unsigned)bytes.size() - 2);
    zArchive ar(&mem, 1);
    obj.Serialize(ar, sheet, 0);
}

using animtest::Doc;
using animtest::ExpectUndoRedo;
using animtest::Modify;

using animtest::AddEffect;

using animtest::AddAction;

std::u16string Name(const esRole& role)
{
    return role.GetName() ? std::u16string(role.GetName()) : std::u16string();
}

// A sheet that reads as a file of version v.
struct OldSheet
{
    explicit OldSheet(DWORD v) : sheet(nullptr) { sheet.BeginSerilize(4, v); }
    ~OldSheet() { sheet.EndSerilize(); }
    esStyleSheet sheet;
};
} // namespace roletest

using namespace roletest;

TEST(RoleStore, TheEmptyUnnamedRoleStoresFourteenBytesAndReadsBackUnnamed)
{
    esRole role;
    const Bytes bytes = Store(role);
    EXPECT_EQ(bytes,
              (Bytes{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    esRole back;
    back.SetName(u"was named");
    LoadBody(back, bytes);
    EXPECT_EQ(back.GetName(), nullptr);
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_TRUE(back.IsEqual(&role));
}

TEST(RoleStore, ANamedRoleWithAFilmRoundTrips)
{
    esRole role;
    role.SetType(3);
    role.SetName(u"Box");
    role.m_wStyle = 0x1014;
    role.m_crColor = 0xFF102030;
    anFilm* film = new anFilm(4, 12);
    AddEffect(*film, 2, 10);
    role.AddFilm(film);
    const Bytes bytes = Store(role);
    // The name: length byte 3, then three UTF-16 units.
    ASSERT_GE(bytes.size(), 17u);
    EXPECT_EQ(bytes[10], 3);
    EXPECT_EQ(bytes[11], 'B');
    EXPECT_EQ(bytes[13], 'o');
    EXPECT_EQ(bytes[15], 'x');
    esRole back;
    LoadBody(back, bytes);
    EXPECT_TRUE(back.IsEqual(&role));
    EXPECT_EQ(Name(back), u"Box");
    EXPECT_EQ(back.m_crColor, 0xFF102030u);
    ASSERT_NE(back.GetFirstFilm(), nullptr);
    EXPECT_EQ(back.GetFirstFilm()->GetRole(), &back);

    // Every cut of the record raises and leaves no half film.
    for (size_t n = 2; n < bytes.size(); n++)
    {
        esRole cut;
        EXPECT_THROW(LoadBody(cut, Bytes(bytes.begin(), bytes.begin() + (long)n)), int) << n;
        for (anFilm* f = cut.GetFirstFilm(); f; f = f->GetNextFilm())
            EXPECT_TRUE(f->IsEqual(role.GetFirstFilm())) << n;
    }
}

TEST(RoleStore, FilesBeforeTheIndexMovedStoreFlagsFirstAndADwordIndex)
{
    esRole role;
    role.SetName(u"Old");
    role.m_wStyle = 0x0012;
    role.m_wIndex = 7;
    role.AddFilm(new anFilm(0, 5));
    // Stored at the current version, then the index and the flags rewritten as old files keep
    // them: WORD flags, DWORD index.
    const Bytes now = Store(role);
    Bytes old(now.begin(), now.begin() + 2);
    old.insert(old.end(), {0x12, 0x00, 0x07, 0x00, 0x00, 0x00});
    old.insert(old.end(), now.begin() + 6, now.end());
    OldSheet file(0x0106070A);
    esRole back;
    LoadBody(back, old, &file.sheet);
    EXPECT_EQ(back.m_wIndex, 7);
    EXPECT_EQ(back.m_wStyle, 0x0012);
    EXPECT_EQ(Name(back), u"Old");
    EXPECT_TRUE(back.IsEqual(&role));

    // The current layout at the version where it began reads to the same role.
    OldSheet moved(0x0106070B);
    esRole same;
    LoadBody(same, now, &moved.sheet);
    EXPECT_EQ(same.m_wIndex, 7);
    EXPECT_TRUE(same.IsEqual(&back));
}

TEST(RoleStore, FilesBeforeRelativePathsFoldTheRoleMatrixIntoEveryAction)
{
    const DWORD v = 0x02000020;
    OldSheet file(v);
    esRole role;
    anFilm* film = new anFilm(0, 10);
    anAction* a = AddAction(*film, 0, 5, {{0, 0}, {10, 0}, {10, 10}});
    a->m_dwAction = 0xFF000000; // absolute
    a->m_ptCore = {4, 6};
    AddAction(*film, 5, 5, {{1, 1}})->m_dwAction = 0xFF000000;
    role.AddFilm(film);
    Gdiplus::Matrix shift(1, 0, 0, 1, 100, 50);
    role.AppendMatrix(&shift, nullptr);
    const Bytes bytes = Store(role, &file.sheet);
    esRole back;
    LoadBody(back, bytes, &file.sheet);
    EXPECT_TRUE(back.GetMatrix().IsIdentity()) << "the role matrix is absorbed";
    anAction* first = static_cast<anAction*>(back.GetFirstFilm()->GetFirstShow());
    ASSERT_EQ(first->GetPathCount(), 3);
    EXPECT_EQ(first->GetPath()[0].x, 100);
    EXPECT_EQ(first->GetPath()[0].y, 50);
    EXPECT_EQ(first->GetPath()[2].x, 110);
    EXPECT_EQ(first->GetPath()[2].y, 60);
    // The matrix was re-pivoted from the origin to the core point (an identity stays one).
    EXPECT_TRUE(first->GetMatrix().IsIdentity());
    anAction* second = static_cast<anAction*>(first->GetNext());
    EXPECT_EQ(second->GetPath()[0].x, 101);

    // Read at the current version nothing is folded.
    esRole current;
    LoadBody(current, Store(role));
    EXPECT_FALSE(current.GetMatrix().IsIdentity());
    EXPECT_EQ(static_cast<anAction*>(current.GetFirstFilm()->GetFirstShow())->GetPath()[2].x, 10);
}

TEST(RoleNames, NamesAreCutAt255AndNothingLongerReachesAFile)
{
    struct Row
    {
        int length;
        int kept;
    };
    for (const Row& r : {Row{0, 0}, Row{1, 1}, Row{255, 255}, Row{256, 255}, Row{300, 255}})
    {
        SCOPED_TRACE(r.length);
        std::u16string text((size_t)r.length, u'n');
        esRole role;
        role.SetName(text.c_str());
        EXPECT_EQ((int)Name(role).size(), r.kept);
        const Bytes bytes = Store(role);
        EXPECT_EQ(bytes[10], (BYTE)r.kept);
        EXPECT_EQ(bytes.size(), 14u + 2u * (size_t)r.kept);
        esRole back;
        LoadBody(back, bytes);
        EXPECT_EQ((int)Name(back).size(), r.kept);
    }
    // Rename cuts the same way.
    esRole role;
    zwstr longName;
    std::u16string text(300, u'r');
    longName.SetString(text.c_str(), 300);
    role.Rename(longName);
    EXPECT_EQ((int)Name(role).size(), 255);
    EXPECT_TRUE(role.IsEqualName(std::u16string(255, u'R').c_str()));
    EXPECT_FALSE(role.IsEqualName(u"r"));
    esRole unnamed;
    EXPECT_FALSE(unnamed.IsEqualName(u""));
}

TEST(RoleNames, RenameRecordsTheOldNameAndIgnoresEmptyAndEqualNames)
{
    Doc doc;
    esRole role;
    role.SetName(u"First");
    zwstr empty, same, other;
    same = u"First";
    other = u"Second";
    EXPECT_EQ(Modify(doc, [&] { role.Rename(empty); }), 0);
    EXPECT_EQ(Modify(doc, [&] { role.Rename(same); }), 0);
    EXPECT_EQ(Name(role), u"First");
    ASSERT_EQ(Modify(doc, [&] { role.Rename(other); }), 1);
    EXPECT_EQ(Name(role), u"Second");
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(Name(role), u"First");
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(Name(role), u"Second");

    // From unnamed: undo leaves the role unnamed again.
    esRole fresh;
    ASSERT_EQ(Modify(doc, [&] { fresh.Rename(other); }), 1);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(fresh.GetName(), nullptr);
}

TEST(RoleIndex, TwoObjectsReadingOneIndexGetRolesOfTheirOwn)
{
    esStyleSheet sheet(nullptr);
    esObject a, b;
    esRole* stored = esRole::Create(3);
    stored->SetName(u"Shared");
    stored->AddFilm(new anFilm(0, 4));
    const int index = sheet.m_roleSheet.GetIndex(stored);
    ASSERT_EQ(index, 0);
    auto readFrom = [](esStyleSheet* from, esObject* owner, WORD value)
    {
        zMemory mem;
        zArchive out(&mem, 0, 1);
        out.WriteWord(value);
        zArchive in(&mem, 1);
        return esRole::Read(owner, in, from, 0);
    };
    auto read = [&](esObject* owner, WORD value) { return readFrom(&sheet, owner, value); };
    esRole* first = read(&a, 0);
    ASSERT_EQ(first, stored);
    EXPECT_EQ(first->GetParent(), &a);
    EXPECT_EQ(read(&a, 0), stored) << "the same owner keeps its role";
    esRole* second = read(&b, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, stored);
    EXPECT_EQ(second->GetParent(), &b);
    EXPECT_EQ(sheet.m_roleSheet.GetCount(), 2);
    EXPECT_EQ(sheet.m_roleSheet[1], second) << "the clone is added to the sheet";
    EXPECT_TRUE(second->IsEqual(stored));
    EXPECT_NE(second->GetFirstFilm(), stored->GetFirstFilm());

    // No role, and an index beyond the sheet (a sheet without roles holds none).
    EXPECT_EQ(read(&a, 0xFFFF), nullptr);
    esStyleSheet empty(nullptr);
    EXPECT_EQ(readFrom(&empty, &a, 0), nullptr);
    EXPECT_EQ(readFrom(&empty, &a, 9), nullptr);
    // A file older than the object's role index stores none.
    OldSheet old(0x01000000);
    zMemory mem;
    zArchive in(&mem, 1);
    EXPECT_EQ(esRole::Read(&a, in, &old.sheet, 0x02000000), nullptr);
}

TEST(RoleFlags, AddAndRemoveAnswerWhetherTheyChangedAnythingAndUndoKeepsSetLowBits)
{
    esRole role;
    EXPECT_EQ(role.AddStyle(0x0005, nullptr), 1);
    EXPECT_EQ(role.AddStyle(0x0004, nullptr), 0) << "a bit already set";
    EXPECT_EQ(role.RemoveStyle(0x0100, nullptr), 0) << "none of the bits set";
    EXPECT_EQ(role.GetStyle(), 0x0005);

    struct Row
    {
        const char* name;
        WORD start;
        std::function<void(esRole&)> change;
        WORD changed;
        // Set between the change and its undo.
        WORD setBeforeUndo;
        WORD undone;
    };
    const Row rows[] = {
        {"a high bit goes", 0x0001, [](esRole& r) { r.AddStyle(0x1000, esObject::GetUndo()); }, 0x1001, 0,
         0x0001},
        {"a removed low bit returns", 0x0013, [](esRole& r) { r.RemoveStyle(0x0002, esObject::GetUndo()); },
         0x0011, 0, 0x0013},
        {"an added low bit stays", 0x0000, [](esRole& r) { r.AddStyle(0x0004, esObject::GetUndo()); }, 0x0004,
         0, 0x0004},
        {"a low bit set meanwhile stays", 0x0300,
         [](esRole& r) { r.RemoveStyle(0x0200, esObject::GetUndo()); }, 0x0100, 0x0002, 0x0302},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Doc doc;
        esRole role;
        role.m_wStyle = r.start;
        ASSERT_EQ(Modify(doc, [&] { r.change(role); }), 1);
        EXPECT_EQ(role.GetStyle(), r.changed);
        role.m_wStyle |= r.setBeforeUndo;
        ASSERT_EQ(doc.OnUnset(1), 1);
        EXPECT_EQ(role.GetStyle(), r.undone);
    }
}

TEST(RoleTemplates, AnAutoRoleDropsItsPlaceAndItsJumps)
{
    esRole role;
    role.SetType(3);
    role.SetName(u"Ball");
    role.m_wStyle = 0x1011;
    role.m_crColor = 0xFF00FF00;
    Gdiplus::Matrix m(2, 0, 0, 2, 5, 5);
    role.AppendMatrix(&m, nullptr);
    anFilm* jump = new anFilm(0, 5);
    jump->m_stop = {0x00000044, 0x11, 0x00090007}; // page jump, target kind 4
    anFilm* wait = new anFilm(5, 5);
    wait->m_stop = {0x00000033, 0x22, 0x00090007}; // kind 3, target kind 3
    role.AddFilm(jump);
    role.AddFilm(wait);
    role.SetAsAutoRole();
    EXPECT_EQ(role.GetType(), 0x8000);
    EXPECT_TRUE(role.IsRelative());
    EXPECT_EQ(Name(role), u"Auto");
    EXPECT_EQ(role.GetStyle(), 0);
    EXPECT_EQ(role.GetColor(), 0u);
    EXPECT_TRUE(role.GetMatrix().IsIdentity());
    EXPECT_EQ(jump->m_stop.dwStop, 0x00000004u);
    EXPECT_EQ(jump->m_stop.dwParam, 0x00000007u) << "a page jump loses its parameter";
    EXPECT_EQ(wait->m_stop.dwStop, 0x00000003u);
    EXPECT_EQ(wait->m_stop.dwParam, 0x00090007u);
    EXPECT_EQ(wait->m_stop.crMask, 0x22u);
}

TEST(RoleTemplates, OnlyRelativeRolesOfKnownObjectsCanServeAsTemplates)
{
    struct Owner : esObject
    {
        Owner(WORD type, const WCHAR* kind) : name(kind) { m_wType = type; }
        int isKindOf(const WCHAR* n) const override { return IsSameName(n, name) || esObject::isKindOf(n); }
        const WCHAR* name;
    };
    Owner table(0x80, u"esDataTable"), tableEx(0x81, u"esDataTable"), cell(6, u"esCell"),
        cellEx(0x106, u"esCell");
    Owner blank(1, u"esBlankBox"), box(2, u"esEquBox"), plain(9, u"esObject");
    box.SetParent(&blank);
    struct Row
    {
        esObject* owner;
        WORD kind;
        WORD want;
    };
    const Row rows[] = {
        {&table, 0x8000, 0x8080},  {&tableEx, 0x8000, 0xFFFF}, {&cell, 0x8000, 0x8006},
        {&cellEx, 0x8000, 0xFFFF}, {&box, 0x8000, 0x8010},     {&plain, 0x8000, 0xFFFF},
        {&table, 0x0000, 0xFFFF},  {nullptr, 0x8000, 0xFFFF},
    };
    for (const Row& r : rows)
    {
        esRole role;
        role.SetType(r.kind);
        role.SetParent(r.owner);
        EXPECT_EQ(role.CheckAutoable(), r.want) << (r.owner ? r.owner->type() : -1) << " " << r.kind;
    }
}

TEST(RoleCopies, CloneFromCopyFromAndEqualityCoverFilmsAndNotKindOrColour)
{
    esRole role;
    role.SetType(3);
    role.SetName(u"Box");
    role.m_crColor = 0xFF0000FF;
    anFilm* film = new anFilm(0, 8);
    AddEffect(*film, 0, 8);
    role.AddFilm(film);
    esRole copy;
    copy.AddFilm(new anFilm(30, 1));
    copy.CloneFrom(&role);
    EXPECT_TRUE(copy.IsEqual(&role));
    EXPECT_EQ(copy.GetType(), 3);
    EXPECT_EQ(copy.GetFirstFilm()->GetNextFilm(), nullptr) << "the films before are gone";

    esRole other;
    other.SetType(0);
    other.m_crColor = 1;
    other.CopyFrom(&role, nullptr);
    EXPECT_EQ(other.GetType(), 0) << "the kind is not copied";
    EXPECT_TRUE(other.IsEqual(&role)) << "kind and colour do not count";
    other.CopyFrom(&role, nullptr);
    EXPECT_EQ(other.GetFirstFilm()->GetNextFilm(), nullptr) << "a second copy does not double the films";
    other.m_wStyle = 1;
    EXPECT_FALSE(other.IsEqual(&role));

    std::unique_ptr<esRole> clone(role.Clone());
    EXPECT_TRUE(clone->IsForgin());
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_TRUE(clone->IsEqual(static_cast<esObject*>(&role), nullptr));

    copy.CloneFrom(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(RoleFrames, UnionMergesTheFilmsTheSelectionTouches)
{
    Doc doc;
    esRole role;
    anFilm* a = new anFilm(0, 10);
    AddEffect(*a, 2, 8);
    anFilm* b = new anFilm(15, 5);
    AddEffect(*b, 1, 4);
    anFilm* c = new anFilm(40, 5);
    AddEffect(*c, 0, 5);
    role.AddFilm(a);
    role.AddFilm(b);
    role.AddFilm(c);
    std::unique_ptr<esRole> before(role.Clone());
    FRAMESELINFO none{11, 14};
    EXPECT_EQ(role.UnionFilms(&none), 0) << "only gaps";
    FRAMESELINFO sel{5, 16};
    int merged = 0;
    ASSERT_EQ(Modify(doc, [&] { merged = role.UnionFilms(&sel); }), 1);
    EXPECT_EQ(merged, 1);
    ASSERT_EQ(role.GetFirstFilm(), a);
    EXPECT_EQ(a->GetNextFilm(), c);
    EXPECT_EQ(a->GetShowCount(), 2);
    EXPECT_EQ(a->length(), 20);
    EXPECT_EQ(a->GetLastShow()->GetKeyFrame(), 16) << "the moved show keeps its frames";
    EXPECT_EQ(a->GetLastShow()->GetEndFrame(), 20);
    std::unique_ptr<esRole> after(role.Clone());
    ASSERT_NO_FATAL_FAILURE(ExpectUndoRedo(doc, role, before.get(), after.get()));
}

TEST(RoleFrames, DeleteFrameClosesTheGapAndRefusesAnEmptyRange)
{
    esRole role;
    anFilm* a = new anFilm(0, 10);
    AddEffect(*a, 2, 8);
    anFilm* b = new anFilm(20, 5);
    AddEffect(*b, 0, 5);
    role.AddFilm(a);
    role.AddFilm(b);
    FRAMESELINFO reversed{6, 3};
    EXPECT_EQ(role.DeleteFrame(&reversed), 0);
    EXPECT_EQ(a->length(), 10);
    Doc doc;
    std::unique_ptr<esRole> before(role.Clone());
    FRAMESELINFO sel{4, 5};
    int changed = 0;
    ASSERT_EQ(Modify(doc, [&] { changed = role.DeleteFrame(&sel); }), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(a->length(), 8);
    EXPECT_EQ(b->pos(), 18);
    std::unique_ptr<esRole> after(role.Clone());
    ASSERT_NO_FATAL_FAILURE(ExpectUndoRedo(doc, role, before.get(), after.get()));
}

TEST(RoleGeometry, ResetMatrixHandsTheRoleMatrixToEveryAbsoluteAction)
{
    esRole role;
    anFilm* film = new anFilm(0, 10);
    anAction* a = AddAction(*film, 0, 10, {{0, 0}, {10, 0}});
    a->m_dwAction = 0xFF000000;
    role.AddFilm(film);
    Gdiplus::Matrix shift(1, 0, 0, 1, 7, 3);
    role.AppendMatrix(&shift, nullptr);
    role.ResetMatrix(nullptr);
    EXPECT_TRUE(role.GetMatrix().IsIdentity());
    EXPECT_EQ(a->GetPath()[1].x, 17);
    EXPECT_EQ(a->GetPath()[1].y, 3);
    EXPECT_EQ(a->m_ptCore.x, 7);

    // Points go through the role matrix only when the role is absolute.
    role.AppendMatrix(&shift, nullptr);
    POINT p{1, 1};
    role.TransfrmPoints(&p, 1);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(role.InvertPoints(&p, 1), 1);
    EXPECT_EQ(p.x, 1);
    role.SetType(0x8003);
    role.TransfrmPoints(&p, 1);
    EXPECT_EQ(p.x, 1);
}
