// The stored animation model: identity, stored bytes, old files, damaged records, copies,
// comparison, the property bag and undo.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/testing/esobject_fixture.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/esdocpage.h"
#include "document/style/esstrres.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/animation/tests/anim_fixture.h"

namespace
{
// Pins down the animation model (films holding effects and actions, owned by roles) mostly by
// comparing exact bytes, item ids and packed words. Store serialises an object, type code first;
// Body drops that code because a film's reader expects its role to have consumed it, and Load
// feeds the rest to Serialize, where a short or damaged record surfaces as a thrown int. OldFilm
// writes the layout of a given version by hand and OldRead supplies a sheet opened at that
// version, so conversions run as for a real old file. ApplyItems drives the property writers
// through a bag, while Modify brackets a change so that the undo tests can step back and forth
// over it.
typedef std::vector<BYTE> Bytes;

// Little-endian bytes written field by field.
struct Writer
{
    Bytes b;
    // Each writer returns the object itself, so a record is spelled out as one chain in stored
    // order.
    Writer& w8(BYTE v)
    {
        b.push_back(v);
        return *this;
    }
    // Low byte first, and w32 builds on it low word first: 0x12310345 comes out as 45 03 31 12,
    // whatever the byte order of the machine running the test.
    Writer& w16(WORD v) { return w8((BYTE)v).w8((BYTE)(v >> 8)); }
    Writer& w32(DWORD v) { return w16((WORD)v).w16((WORD)(v >> 16)); }
    Writer& put(const Bytes& more)
    {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// The result begins with the object's WORD type code. With a null sheet the object is stored
// without style context, as an undo snapshot would be.
Bytes Store(esObject& obj, esStyleSheet* sheet = nullptr)
{
    return estest::StoreBytes(obj, sheet);
}

// Loads bytes into obj; the memory exception propagates.
void Load(esObject& obj, const Bytes& bytes, esStyleSheet* sheet = nullptr)
{
    zMemory mem;
    // An empty vector may have a null data pointer, so nothing is written for it; the archive then
    // reads from an empty block, which the truncation test uses for its cut at 0.
    if (!bytes.empty()) mem.Write(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    obj.Serialize(ar, sheet, 0);
}

// A film's stored bytes without the type code its role reads first.
Bytes Body(anFilm& film)
{
    // Stored films begin with 03 00. Handing those two bytes to Load would shift every later
    // field, since Serialize does not read the code back when loading.
    Bytes b = Store(film);
    return Bytes(b.begin() + 2, b.end());
}

using animtest::AddEffect;

using animtest::AddAction;

// Two effects and an action with a path, repeats and a start condition.
std::unique_ptr<anFilm> SampleFilm()
{
    // The values are chosen away from the defaults, so a field that is dropped or read in the
    // wrong order makes the copy differ. The caller owns the film, and the film owns its three
    // shows.
    auto film = std::make_unique<anFilm>(12, 30);
    AddEffect(*film, 0, 5, 0x12310345);
    AddEffect(*film, 9, 3, 0x40000001);
    anAction* a = AddAction(*film, 14, 16, {{0, 0}, {40, -7}, {90, 12}});
    // Bit 0x10000, the relative bit, is clear in this word, so the core point set next takes part
    // in comparisons; with the default word 0xFF010000 a lost core point would go unnoticed.
    a->m_dwAction = 0x80100005;
    a->m_ptCore = {11, -3};
    // Scaling and translation both differ from the identity, so matrix elements really are stored
    // rather than just the single zero byte of an identity.
    Gdiplus::Matrix m(1.5f, 0, 0, 2, 10, -4);
    a->GetMatrixObj().CopyFrom(m);
    film->m_dwRepeat = 0x00010540;
    film->m_dwReserved = 0x5A5A0001;
    film->m_stop = {0x01802103, 0x00FF8000, 0x00070A05};
    return film;
}

using animtest::Doc;
using animtest::ExpectUndoRedo;
using animtest::Modify;

// The codes of the open set's data records.
std::vector<WORD> OpenCodes()
{
    // Call this while a change is still open, from inside the Modify bracket: it reads the current
    // record set without checking that there is one. The type is tested before the cast because
    // only data records carry a code.
    std::vector<WORD> codes;
    for (esUnBase* r = esObject::GetUndo()->GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (r->GetType() == ES_UN_DATA) codes.push_back(static_cast<esUnData*>(r)->GetCode());
    return codes;
}

// A bag loaded from obj, the group's item ids in order.
std::vector<WORD> ItemIds(esPropGroup* group)
{
    // A null group gives an empty list, so a missing group shows up as a failed comparison and not
    // as a crash. Returning 0 from the callback lets the enumeration go on to the next item.
    std::vector<WORD> ids;
    if (group)
        group->EnumItem([&](esPropItem* item) {
            ids.push_back(item->GetID());
            return 0;
        });
    return ids;
}

// A missing group or item answers -1, which none of the expected values equals, so absence cannot
// be mistaken for an item holding 0.
int IntOf(esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item ? item->GetIntValue() : -1;
}

// The dialog's round: obj fills a bag, the items of the group are set, obj takes them back.
void ApplyItems(esObject& obj, WORD group, const std::vector<std::pair<WORD, int>>& items)
{
    // The bag is filled from the object first, so items a row does not name keep the object's
    // present values and only the named ones can change the word. The group must be one that
    // LoadProp creates, because the pointer is used unchecked.
    esPropManager bag;
    obj.LoadProp(&bag, 0);
    for (auto& [id, value] : items)
        bag.GetPropGroup(group, nullptr)->UpdateItem(id, value, 1);
    obj.SaveProp(&bag, 0);
}

// One case of a property writer: the word before, the items set (id, value), the word after.
template <class Word> struct WriterRow
{
    // Word is DWORD for the effect and repeat words and tag_STOPBIT for a film's three stop words.
    // The items are applied together in one SaveProp, so a row can test how they influence each
    // other.
    Word before;
    std::vector<std::pair<WORD, int>> items;
    Word after;
};
} // namespace

// ---------------------------------------------------------------- identity

TEST(AnimationIdentity, EveryClassNamesItselfItsBaseAndItsTypeCode)
{
    anFilm film;
    anEffect effect;
    anAction action;
    struct Row
    {
        esObject* obj;
        const WCHAR* id;
        const WCHAR* base;
        WORD type;
    };
    const Row rows[] = {
        {&effect, u"anEffect", u"anShow", 1},
        {&action, u"anAction", u"anShow", 2},
        {&film, u"anFilm", u"anObject", 3},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::u16string(r.id).size());
        // className() answers the name of the base, not the object's own: an effect gives anShow.
        // The object's own name is checked through isOf.
        EXPECT_EQ(std::u16string(r.obj->className()), std::u16string(r.base));
        EXPECT_EQ(r.obj->type(), r.type);
        EXPECT_TRUE(r.obj->isOf(r.id));
        EXPECT_FALSE(r.obj->isOf(r.base)) << "isOf names the own class only";
        EXPECT_TRUE(r.obj->isKindOf(r.base));
        EXPECT_TRUE(r.obj->isKindOf(u"anObject"));
        EXPECT_TRUE(r.obj->isKindOf(u"esObject"));
        EXPECT_FALSE(r.obj->isKindOf(u"anobject")) << "names compare exactly";
    }
    // The two base classes have no row above, so their names are read through the static ID().
    EXPECT_EQ(std::u16string(anObject::ID()), u"anObject");
    EXPECT_EQ(std::u16string(anShow::ID()), u"anShow");
    // isKindOf climbs the base chain only: a film hangs directly under anObject beside anShow, and
    // effects and actions are siblings.
    EXPECT_FALSE(film.isKindOf(u"anShow"));
    EXPECT_FALSE(effect.isKindOf(u"anAction"));
}

// Loading relies on this factory: the code in the record decides which show is made, and a null
// answer is how an unknown code is noticed.
TEST(AnimationIdentity, AFilmCreatesEffectsAndActionsOnly)
{
    anFilm film;
    // Codes 0 to 15 are tried one by one, then the step of 0xFFF samples 16 codes from 0x10 to
    // 0xF001, each with a different high part. A factory that looked at only some bits of the code
    // would be likely to fail here.
    for (int code = 0; code < 0x10000; code += (code < 16 ? 1 : 0xFFF))
    {
        // The caller owns what CreateObject returns, so the unique_ptr frees the two shows that
        // are made and holds null otherwise.
        std::unique_ptr<esObject> obj(film.CreateObject((WORD)code));
        if (code == 1 || code == 2)
        {
            ASSERT_NE(obj, nullptr) << code;
            EXPECT_EQ(obj->type(), code);
        }
        else
            EXPECT_EQ(obj, nullptr) << code;
    }
    // An effect contains no objects, so even a code its film would accept gives null.
    EXPECT_EQ(anEffect().CreateObject(1), nullptr);
}

// ---------------------------------------------------------------- stored bytes

TEST(StoredFilm, ADefaultEffectInsideAFilmStoresTypeCodesPositionsAndZeroWords)
{
    anFilm film;
    // The film takes ownership of the show. Nothing else is set, so the bytes below also fix the
    // defaults: position 0, length 1 and an effect word of 0.
    film.Add(new anEffect());
    Writer w;
    w.w16(3).w32(0).w32(1).w16(1);                   // film: code, pos, length, one show
    w.w16(1).w32(0).w32(1);                          // the effect's code, pos, length
    w.put(Bytes(8, 0)).w32(0);                       // reserved block, effect word
    // These 20 bytes close a film record after the last show. The huge path count test counts back
    // over them from the end.
    w.w32(0).w32(0).w32(0).w32(0).w32(0);            // repeat bits, reserved, stop words
    EXPECT_EQ(Store(film), w.b);
}

// Pins the action's field order: header, reserved block, matrix, core point, action word, then a
// WORD count and two LONGs for each point. Changing the order or a width makes existing files
// unreadable.
TEST(StoredFilm, AnActionStoresMatrixCorePointWordCountAndPoints)
{
    anFilm film(7, 9);
    anAction* a = AddAction(film, 2, 4, {{1, 2}, {-3, 4}});
    a->m_ptCore = {5, -6};
    film.m_dwRepeat = 0x140;
    film.m_dwReserved = 0xA1B2C3D4;
    film.m_stop = {0x11, 0x22, 0x33};
    // The film has one show, so this copies the action onto itself. The bytes below match only if
    // CopyFrom leaves the path intact in that case instead of dropping it before reading it.
    film.GetFirstShow()->CopyFrom(a, nullptr);
    Writer w;
    w.w16(3).w32(7).w32(9).w16(1);
    w.w16(2).w32(2).w32(4).put(Bytes(8, 0));
    w.w8(0);                                         // identity matrix: no element differs
    // The y coordinate -6 is stored as its two's complement, FA FF FF FF. The word 0xFF010000 was
    // never set here: it is what a new action starts with.
    w.w32(5).w32((DWORD)-6).w32(0xFF010000).w16(2);  // core point, default word, WORD count
    w.w32(1).w32(2).w32((DWORD)-3).w32(4);
    w.w32(0x140).w32(0xA1B2C3D4).w32(0x11).w32(0x22).w32(0x33);
    EXPECT_EQ(Store(film), w.b);
}

// The round trip is judged twice, by IsEqual and by storing again, because IsEqual leaves the
// reserved block out and would not notice it being lost.
TEST(StoredFilm, SavedAndLoadedAtTheCurrentVersionItComparesEqual)
{
    std::unique_ptr<anFilm> film = SampleFilm();
    anFilm back;
    Load(back, Body(*film));
    EXPECT_TRUE(back.IsEqual(film.get()));
    // Comparison is asked from both sides throughout, since a version that walked only its own
    // shows could answer differently when the other film has more of them.
    EXPECT_TRUE(film->IsEqual(&back));
    ASSERT_EQ(back.GetShowCount(), 3);
    for (anShow* s = back.GetFirstShow(); s; s = s->GetNext())
        EXPECT_EQ(s->GetFilm(), &back) << "every show is owned by the film";
    EXPECT_EQ(Store(back), Store(*film));

    // The reserved block takes part in no comparison.
    memset(const_cast<BYTE*>(back.GetFirstShow()->GetReserved()), 0x77, 8);
    EXPECT_TRUE(back.IsEqual(film.get()));

    // What does count: a show's word, a path point, the stop words, a missing show.
    static_cast<anEffect*>(back.GetFirstShow())->m_dwEffect ^= 0x100;
    EXPECT_FALSE(back.IsEqual(film.get()));
    static_cast<anEffect*>(back.GetFirstShow())->m_dwEffect ^= 0x100;
    back.m_stop.dwParam ^= 1;
    EXPECT_FALSE(back.IsEqual(film.get()));
    back.m_stop.dwParam ^= 1;
    // Delete unlinks the show from the film and destroys it, leaving two shows against three with
    // the first two equal. Equality must notice the missing tail from either side.
    back.GetLastShow()->Delete();
    EXPECT_FALSE(back.IsEqual(film.get()));
    EXPECT_FALSE(film->IsEqual(&back));
}

// A relative action ignores its core point, so two actions that differ only there are equal while
// bit 0x10000 is set.
TEST(StoredFilm, AnActionsCorePointCountsOnlyWhenItIsNotRelative)
{
    anAction a, b;
    b.m_ptCore = {3, 3};
    EXPECT_TRUE(a.IsEqual(&b)) << "the default word has the relative bit";
    // 0xFF000000 is the default word without the relative bit. Both actions get the same word,
    // leaving the core points (0,0) and (3,3) as the only difference.
    a.m_dwAction = b.m_dwAction = 0xFF000000;
    EXPECT_FALSE(a.IsEqual(&b));
    b.m_ptCore = {0, 0};
    POINT p[2] = {{1, 1}, {2, 2}};
    b.SetPath(p, 2);
    // The core points agree again by now, so this failure to match comes from the path alone: none
    // in a, two points in b.
    EXPECT_FALSE(a.IsEqual(&b));
    a.SetPath(p, 2);
    EXPECT_TRUE(a.IsEqual(&b));
    // b was given its path from this same array. The expected difference arises only if SetPath
    // copies the points; had b kept the pointer, both actions would now show x as 9.
    p[1].x = 9;
    a.SetPath(p, 2);
    EXPECT_FALSE(a.IsEqual(&b));
    anEffect e;
    EXPECT_FALSE(a.IsEqual(&e)) << "different type codes";
}

// Covers the nesting: the role reads each film's type code itself, creates the film and links it,
// so the owner pointers and the chain must be rebuilt on loading.
TEST(StoredFilm, ARoleStoresItsFilmsAndReadsThemBack)
{
    esRole role;
    role.SetType(3);
    role.SetName(u"Ball");
    // release() hands the film over, as the role owns the films added to it.
    role.AddFilm(SampleFilm().release());
    role.AddFilm(new anFilm(50, 2));
    const Bytes bytes = Store(role);
    esRole back;
    // The type is set by hand because the two bytes holding it are cut off below. Without it the
    // final byte comparison would differ in the first WORD.
    back.SetType(3);
    Load(back, Bytes(bytes.begin() + 2, bytes.end()));
    ASSERT_NE(back.GetFirstFilm(), nullptr);
    EXPECT_TRUE(back.GetFirstFilm()->IsEqual(role.GetFirstFilm()));
    ASSERT_NE(back.GetFirstFilm()->GetNextFilm(), nullptr);
    EXPECT_EQ(back.GetLastFilm(), back.GetFirstFilm()->GetNextFilm());
    EXPECT_EQ(back.GetLastFilm()->pos(), 50);
    // Both the film and the show inside it must reach the role that was loaded, not the one that
    // was stored.
    EXPECT_EQ(back.GetFirstFilm()->GetRole(), &back);
    EXPECT_EQ(back.GetFirstFilm()->GetFirstShow()->GetRole(), &back);
    EXPECT_EQ(Store(back), bytes);

    // A copy of the role carries copies of its films.
    esRole copy(role);
    ASSERT_NE(copy.GetFirstFilm(), nullptr);
    EXPECT_NE(copy.GetFirstFilm(), role.GetFirstFilm());
    EXPECT_TRUE(copy.GetFirstFilm()->IsEqual(role.GetFirstFilm()));
    // Copied films must point to their new owner; a pointer still naming the source role would
    // dangle once that role is gone.
    EXPECT_EQ(copy.GetFirstFilm()->GetRole(), &copy);
}

// ---------------------------------------------------------------- damaged records

TEST(DamagedFilm, EveryTruncationRaisesTheMemoryException)
{
    const Bytes body = Body(*SampleFilm());
    // Tries every proper prefix, from no bytes to one byte short, so a field read without a length
    // check is found wherever it sits. The whole body is left out because it loads.
    for (size_t n = 0; n < body.size(); n++)
    {
        anFilm film;
        EXPECT_THROW(Load(film, Bytes(body.begin(), body.begin() + (long)n)), int) << n;
    }
}

// The code is read before the show exists, so a damaged one must stop the load rather than leave
// the reader guessing how many bytes to skip.
TEST(DamagedFilm, AnUnknownShowCodeRaises)
{
    Bytes body = Body(*SampleFilm());
    // The first show's code follows pos, length and the show count.
    ASSERT_EQ(body[10], 1);
    // Code 3 is a film, which cannot sit inside a film. 0x8001 has the same low byte as an effect,
    // so a reader that compared only that byte would wrongly accept it.
    for (WORD code : {0, 3, 4, 0x8001})
    {
        body[10] = (BYTE)code;
        body[11] = (BYTE)(code >> 8);
        anFilm film;
        EXPECT_THROW(Load(film, body), int) << code;
    }
}

// A film joins its role only once it has been read completely. A failed load may leave earlier
// films behind, but those must be whole.
TEST(DamagedFilm, ARoleKeepsNoHalfFilm)
{
    esRole role;
    role.AddFilm(new anFilm(1, 2));
    role.AddFilm(SampleFilm().release());
    const Bytes bytes = Store(role);
    const Bytes body(bytes.begin() + 2, bytes.end());
    int refused = 0;
    // A step of 3 keeps the run short while still cutting at varied places inside the fields. The
    // loop stops before the full length, and only cuts that raise are examined.
    for (size_t n = 0; n + 1 < body.size(); n += 3)
    {
        esRole back;
        try
        {
            Load(back, Bytes(body.begin(), body.begin() + (long)n));
        }
        catch (int)
        {
            refused++;
            // What stays is a run of whole films from the start.
            anFilm* want = role.GetFirstFilm();
            // Both chains advance together, so each film kept is compared with the one at the same
            // place in the source. Running out of source films means the reader invented one.
            for (anFilm* f = back.GetFirstFilm(); f; f = f->GetNextFilm(), want = want->GetNextFilm())
            {
                ASSERT_NE(want, nullptr) << n;
                EXPECT_TRUE(f->IsEqual(want)) << n;
            }
        }
    }
    // Without this the test would pass even if no cut raised and the checks in the handler never
    // ran.
    EXPECT_GT(refused, 10);

    // A film record that does not start with the film code.
    Bytes wrong = body;
    // The sum is 11, counted from behind the role's own type code. The empty name takes a single
    // byte.
    const size_t at = 2 + 2 + 4 + 1 + 2;  // index, flags, colour, empty name, film count
    ASSERT_EQ(wrong[at], 3);
    // Code 1 is valid for a show inside a film but not for a film inside a role, so the role has
    // to check the code itself.
    wrong[at] = 1;
    esRole back;
    EXPECT_THROW(Load(back, wrong), int);
    EXPECT_EQ(back.GetFirstFilm(), nullptr);
}

// The count is a WORD taken from the file, so the reader must find out that the points are not
// there instead of trusting it.
TEST(DamagedFilm, AHugePathCountFailsOnTheShortRead)
{
    anFilm film;
    AddAction(film, 0, 1, {{1, 1}});
    Bytes body = Body(film);
    // The path count sits 10 bytes from the end of the action (one point follows it).
    const size_t count = body.size() - 20 - 8 - 2;
    ASSERT_EQ(body[count], 1);
    // 0xFFFF points would need 524280 bytes, while only 28 follow the count.
    body[count] = 0xFF;
    body[count + 1] = 0xFF;
    anFilm back;
    EXPECT_THROW(Load(back, body), int);
}

// ---------------------------------------------------------------- older files

namespace
{
// A film as a file of version v holds it: an effect and an action, then the repeat part and the
// stop words (two of them before 1.7.1.14).
Bytes OldFilm(DWORD v, DWORD effect, DWORD action, DWORD stop, DWORD second, DWORD param, bool obsoleteLists = false)
{
    auto tail = [&](Writer& w) {
        if (v >= 0x0107010E)
            for (BYTE b = 1; b <= 8; b++)
                w.w8(b);
        else if (v >= 0x0106070B)
            w.w32(0xDEADBEEF);
        if (v >= 0x01070613 && v <= 0x0200002E)
        {
            if (!obsoleteLists)
                w.w16(0);
            else
                w.w16(1).w16(0x1234).w16(2).w32(0).w32(0);  // one entry of two empty segment lists
        }
    };
    Writer w;
    // The bytes start at the position, without a type code, because Load passes them straight to
    // the film: position 5, length 10, two shows.
    w.w32(5).w32(10).w16(2);
    w.w16(1).w32(0).w32(4);
    tail(w);
    w.w32(effect);
    w.w16(2).w32(4).w32(6);
    tail(w);
    // One zero byte stands for the identity matrix, then come the core point (1, 2), the action
    // word and a path count of 0.
    w.w8(0).w32(1).w32(2).w32(action).w16(0);
    // Up to 0x0106060A a single WORD stands where later files have two DWORDs. Its value is
    // deliberately not 0, so that taking it for repeat bits would show.
    if (v <= 0x0106060A)
        w.w16(0xABCD);
    else
        w.w32(0x40).w32(0x99);
    w.w32(stop).w32(second);
    // Older films have no parameter word, so the param argument has no effect for them and the
    // reader derives the parameter from the other two words.
    if (v >= 0x0107010E) w.w32(param);
    return w.b;
}

// Reads bytes as a file of version v through a sheet in its reading pass.
struct OldRead
{
    // The sheet carries the file version to the readers, which is why every load through this
    // struct must also pass the sheet. The destructor ends the pass even when a test leaves early.
    OldRead(DWORD v) : sheet(nullptr) { sheet.BeginSerilize(4, v); }
    ~OldRead() { sheet.EndSerilize(); }
    esStyleSheet sheet;
    anFilm film;
};
} // namespace

// The conversion stops exactly at 0x0106060A. Rows two and three store the same words one version
// apart: the first pair is rewritten, the second comes back untouched.
TEST(OldFilms, EffectAndActionWordsOfTheOldestFilesAreConverted)
{
    // Each row: version, stored effect, effect read, stored action, action read.
    struct Row
    {
        DWORD v, effectIn, effectOut, actionIn, actionOut;
    };
    const Row rows[] = {
        {0x0106060A, 0x00000000, 0x00010300, 0x00000000, 0xFF000000},
        {0x0106060A, 0x8FF0FF0F, 0x0FF10303, 0x00FFFFFF, 0xFF2900FF},
        {0x0106060B, 0x8FF0FF0F, 0x8FF0FF0F, 0x00FFFFFF, 0x00FFFFFF},
        {0x02000837, 0x0000000C, 0x0000000C, 0x00000000, 0x00000000},
    };
    for (const Row& r : rows)
    {
        // A fresh sheet and film for each row, since the sheet holds the version and a second load
        // into the same film would add to it.
        OldRead read(r.v);
        Load(read.film, OldFilm(r.v, r.effectIn, r.actionIn, 0, 0, 0), &read.sheet);
        auto* e = static_cast<anEffect*>(read.film.GetFirstShow());
        auto* a = static_cast<anAction*>(read.film.GetLastShow());
        EXPECT_EQ(e->m_dwEffect, r.effectOut) << std::hex << r.v;
        EXPECT_EQ(a->m_dwAction, r.actionOut) << std::hex << r.v;
        // The core point lies just before the action word, so it also confirms that the reader was
        // aligned when it took that word.
        EXPECT_EQ(a->m_ptCore.x, 1);
        EXPECT_EQ(a->m_ptCore.y, 2);
    }
    OldRead read(0x0106060A);
    Load(read.film, OldFilm(0x0106060A, 0, 0, 0, 0, 0), &read.sheet);
    // In the converted word 0x00010300 the second byte holds the number 3 and bits 16 to 19 the
    // group 1, which together give the id 0x1003. A stored 0 thus becomes a real effect.
    EXPECT_EQ(anEffect::EffectID(static_cast<anEffect*>(read.film.GetFirstShow())->m_dwEffect), 0x1003);
    EXPECT_EQ(read.film.m_dwRepeat, 0u) << "the oldest files keep a WORD in place of the repeat bits";
    EXPECT_EQ(read.film.m_dwReserved, 0u);
}

// The versions come in neighbouring pairs around each change of layout, such as 0x0200002E with
// the lists and 0x0200002F without, so a limit that is off by one fails.
TEST(OldFilms, TheReservedBlockAndTheObsoleteListsFollowTheVersion)
{
    // Each row: version, whether the show carries the 8 reserved bytes.
    struct Row
    {
        DWORD v;
        bool reserved;
        bool lists;
    };
    const Row rows[] = {
        {0x0106070A, false, false}, {0x0106070B, false, false}, {0x0107010D, false, false},
        {0x0107010E, true, false},  {0x01070613, true, true},   {0x0200002E, true, true},
        {0x0200002F, true, false},  {0x02000837, true, false},
    };
    for (const Row& r : rows)
    {
        OldRead read(r.v);
        Load(read.film, OldFilm(r.v, 0x1000, 0xFF000000, 0, 0, 0, r.lists), &read.sheet);
        const BYTE* reserved = read.film.GetFirstShow()->GetReserved();
        // The block was written as 1 to 8, so its first and last bytes prove both the start and
        // the length. Where a file has no such block it must stay zero, and the older DWORD must
        // not leak into it.
        EXPECT_EQ(reserved[0], r.reserved ? 1 : 0) << std::hex << r.v;
        EXPECT_EQ(reserved[7], r.reserved ? 8 : 0) << std::hex << r.v;
        // The effect word follows the variable part directly and the repeat bits come after both
        // shows, so skipping too many or too few bytes spoils one of these values.
        EXPECT_EQ(static_cast<anEffect*>(read.film.GetFirstShow())->m_dwEffect, 0x1000u) << std::hex << r.v;
        EXPECT_EQ(read.film.m_dwRepeat, 0x40u) << std::hex << r.v;
    }
    // A damaged segment list inside the obsolete block raises.
    Bytes bytes = OldFilm(0x01070613, 0x1000, 0xFF000000, 0, 0, 0, true);
    // Adds up to 34: the film's 10 bytes, the effect's code, position and length (10), its
    // reserved block (8), then three WORDs, the last being the list count checked below.
    const size_t list = 4 + 4 + 2 + 2 + 4 + 4 + 8 + 2 + 2 + 2;
    ASSERT_EQ(bytes[list - 2], 2);
    // This is the high byte of the first list's leading DWORD, turning 0 into 0x7F000000. The
    // lists are discarded after reading, but they must still be read with checks.
    bytes[list + 3] = 0x7F;
    OldRead read(0x01070613);
    EXPECT_THROW(Load(read.film, bytes, &read.sheet), int);
}

TEST(OldFilms, StartConditionsAreRenumberedAndTheirParametersRemapped)
{
    // Tells how the expected parameter is completed: Page goes through the sheet's id map, String
    // through its string sheet, and Kept is compared as written in the row.
    enum Remap
    {
        Kept,
        Page,
        String
    };
    // Each row: version, stop word, second word, parameter word (newer files only), stop word
    // read, mask read, parameter read before the sheet's remap, how the sheet remaps it.
    struct Row
    {
        DWORD v, stop, second, param, stopOut, maskOut, paramOut;
        Remap remap;
    };
    const DWORD kOld = 0x01070100, kB = 0x0200012E, kNow = 0x02000837;
    // The kind sits in the low three bits, the target from bit 4 and the delay from bit 22. For
    // example 0x01400002 is kind 2 with delay 5; it becomes kind 3 and the 5 moves to the high
    // half of the parameter, giving 0x00050000.
    const Row rows[] = {
        // Kind 2 with target 2 was a page jump: the page comes from the second word's high half.
        {kOld, 0x00000022, 0x00070055, 0, 0x00000044, 0, 0x00070000, Page},
        // Kind 1 without a target loses its delay and becomes kind 2.
        {kOld, 0x02400001, 123, 0, 0x00000002, 0, 0, Kept},
        // Kind 1 with target 2 waits for the trigger in the second word's low byte: kind 3.
        {kOld, 0x00000021, 0x0000000C, 0, 0x00000003, 0, 0x000C0000, Kept},
        {kOld, 0x00000021, 0x00000000, 0, 0x00000004, 0, 0, Kept},
        // Kind 2's target kinds move up by one, 3 and 4 swap, the rest become 1.
        {kOld, 0x00000002, 0, 0, 0x00000014, 0, 0, Kept},
        {kOld, 0x00000032, 0x00090000, 0, 0x00000034, 0, 0, Kept},
        {kOld, 0x00000052, 0, 0, 0x00000014, 0, 0, Kept},
        {kOld, 0x00000072, 0, 0, 0x00000004, 0, 0, Kept},
        {kOld, 0x00000000, 0x00FF00FF, 0, 0, 0, 0, Kept},
        // Before 2.0.1.47 a delay made odd kinds; kind 3 waits for the trigger the delay named.
        {kB, 0x01400002, 0x00112233, 0, 0x00000003, 0x00112233, 0x00050000, Kept},
        {kB, 0x00000001, 0x00112233, 0x00090000, 0x00000002, 0x00112233, 0, Kept},
        {kB, 0x000000FA, 0, 0x00090000, 0x000000FC, 0, 0, Kept},
        // Today's films: only the remap.
        {kNow, 0x00000054, 0, 0x00030000, 0x00000054, 0, 0x00030000, String},
        {kNow, 0x00000044, 0, 0x0007FF00, 0x00000044, 0, 0x0007FF00, Page},
        {kNow, 0x00000008, 0, 0x00090000, 0x00000008, 0, 0, Kept},
        {kNow, 0x00000003, 0, 0x00090000, 0x00000003, 0, 0x00090000, Kept},
    };
    for (const Row& r : rows)
    {
        OldRead read(r.v);
        Load(read.film, OldFilm(r.v, 0x1000, 0xFF000000, r.stop, r.second, r.param), &read.sheet);
        SCOPED_TRACE(testing::Message() << std::hex << r.v << " " << r.stop);
        EXPECT_EQ(read.film.m_stop.dwStop, r.stopOut);
        EXPECT_EQ(read.film.m_stop.crMask, r.maskOut);
        DWORD want = r.paramOut;
        const WORD param = (WORD)(r.paramOut >> 16);
        // Only the high half is an index, so the low half passes unchanged, as in 0x0007FF00. The
        // same sheet is asked again after the load, so the test relies on it giving one number the
        // same answer twice.
        if (r.remap == Page) want = (want & 0xFFFF) | (DWORD)read.sheet.GetSerialIdMap().Acquire(param) << 16;
        if (r.remap == String) want = (want & 0xFFFF) | (DWORD)read.sheet.m_stringSheet.UpdateIndex(param) << 16;
        EXPECT_EQ(read.film.m_stop.dwParam, want);
    }
    // Without a sheet (an undo snapshot) the parameter is kept.
    anFilm film;
    // No sheet means no version and no map, so the bytes are taken as current and the bookmark
    // index 3 in the high half stays.
    Load(film, OldFilm(kNow, 0x1000, 0xFF000000, 0x00000054, 0, 0x00030000));
    EXPECT_EQ(film.GetParam(), 3u);
}

// ---------------------------------------------------------------- replay

TEST(FilmReplay, SettingTheReplayBitClearsItOnEveryOtherTriggeredFilmAndUndoRestoresIt)
{
    Doc doc;
    esRole role;
    // Borrowed pointers for the checks; the role owns the films.
    anFilm* films[4];
    for (int i = 0; i < 4; i++)
    {
        films[i] = new anFilm(i * 10, 5);
        role.AddFilm(films[i]);
    }
    films[0]->m_stop.dwStop = 0x09;  // kind 1, replay
    films[1]->m_stop.dwStop = 0x02;  // kind 2, the one to be set
    films[2]->m_stop.dwStop = 0x08;  // replay without a trigger: not a rival
    films[3]->m_stop.dwStop = 0x0B;  // kind 3, replay
    esPropManager bag;
    // The bag is filled outside the bracket, so the records counted later come from SaveProp
    // alone.
    films[1]->LoadProp(&bag, 0);
    bag.FindGroup(0x8600)->UpdateItem(0x8607, 1, 1);
    std::vector<WORD> codes;
    EXPECT_EQ(Modify(doc,
                     [&] {
                         films[1]->SaveProp(&bag, 0);
                         // The set closes when Modify returns, so the codes have to be gathered
                         // inside the bracket.
                         codes = OpenCodes();
                     }),
              1);
    EXPECT_EQ(films[1]->IsReplay(), 1);
    EXPECT_EQ(films[0]->IsReplay(), 0);
    EXPECT_EQ(films[2]->IsReplay(), 1);
    EXPECT_EQ(films[3]->IsReplay(), 0);
    // Three films change and each leaves one record, two of them with the same code. Sorting keeps
    // the test independent of the order in which the films are visited.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<WORD>{0x8601, 0x8607, 0x8607}));

    // An argument of 1 steps back and 0 steps forward again. One step must restore all three
    // films, since the change formed a single set.
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(films[0]->m_stop.dwStop, 0x09u);
    EXPECT_EQ(films[1]->m_stop.dwStop, 0x02u);
    EXPECT_EQ(films[3]->m_stop.dwStop, 0x0Bu);
    ASSERT_EQ(doc.OnUnset(0), 1);
    // The weights 1, 2 and 4 give every combination its own sum, so 2 means that only the film
    // that was set has the bit.
    EXPECT_EQ(films[0]->IsReplay() + films[1]->IsReplay() * 2 + films[3]->IsReplay() * 4, 2);
}

// With a null history CheckResualbe only searches, forwards for 0 and backwards for 1, and answers
// the position of the film found or -1. It can therefore be used as a query without changing the
// model.
TEST(FilmReplay, WithoutAHistoryTheNearestReplayedFilmAnswersItsPosition)
{
    esRole role;
    for (int i = 0; i < 3; i++)
        role.AddFilm(new anFilm(i * 10, 5));
    anFilm* first = role.GetFirstFilm();
    anFilm* last = role.GetLastFilm();
    EXPECT_EQ(first->CheckResualbe(0, nullptr), -1);
    last->m_stop.dwStop = 0x09;
    EXPECT_EQ(first->CheckResualbe(0, nullptr), 20);
    // The search includes the film it starts from, so the last film finds itself at position 20.
    EXPECT_EQ(last->CheckResualbe(1, nullptr), 20);
    EXPECT_EQ(first->CheckResualbe(1, nullptr), -1) << "backwards from the first film finds nothing";
    EXPECT_EQ(last->IsReplay(), 1) << "without a history nothing is cleared";
}

// ---------------------------------------------------------------- property bag

TEST(FilmProperties, EffectItemsComeInTheirOrderWithTheMarkedIdAsFifteen)
{
    anEffect e;
    // From the top, the digits read 2 (after), A7 (repeat), B (group), 2A (number), 5 (direction)
    // and E, whose low two bits are the mode and whose next two are start and end.
    e.m_dwEffect = 0x2A7B2A5E;  // mode 2, start, end, direction 5, id 0xB02A, repeat 0xA7, after 2
    esPropManager bag;
    e.LoadProp(&bag, 0);
    esPropGroup* g = bag.FindGroup(0x8300);
    EXPECT_EQ(ItemIds(g), (std::vector<WORD>{0x8302, 0x8307, 0x8303, 0x8304, 0x8306, 0x8305, 0x8308, 0x8309}));
    const int values[] = {2, 0, 1, 1, 0xB02A, 5, 0xA7, 2};
    int i = 0;
    // The values are listed in the order of the ids, so the index may only advance once per item;
    // the comparison above has already fixed that order.
    for (WORD id : ItemIds(g))
        EXPECT_EQ(IntOf(g, id), values[i++]) << std::hex << id;

    anEffect marked;
    // Bit 31 marks number 15. The direction digit still holds 5, but such an effect reports
    // direction 0.
    marked.m_dwEffect = 0x80000F50;
    esPropManager bag2;
    marked.LoadProp(&bag2, 0);
    EXPECT_EQ(IntOf(bag2.FindGroup(0x8300), 0x8306), 15);
    EXPECT_EQ(IntOf(bag2.FindGroup(0x8300), 0x8305), 0);
}

// The writers depend on each other: an id is accepted only together with a mode, and under mode 1
// the fade bit 0x40000000 follows the group instead of item 0x8307.
TEST(FilmProperties, EffectWritersFollowTheModeRules)
{
    // Each row: word before, items set (id, value), word after.
    using Row = WriterRow<DWORD>;
    // Id 0x4001 has group 4, whose third bit is set, so the fade bit appears although the item
    // asks for 0; group 1 clears it although the item asks for 1. In the last row 200 is 0xC8 at
    // bit 20, 3 lands at bit 28, and 9 with start and end gives 0x9C.
    const Row rows[] = {
        // The mode takes the effect id with it; number 15 sets bit 31.
        {0, {{0x8302, 2}, {0x8306, 0x200F}}, 0x80020F02},
        {0x80020F02, {{0x8302, 0}, {0x8306, 0x1003}}, 0x00010300},
        // Without the mode the id item alone changes nothing.
        {0, {{0x8306, 0x1003}}, 0},
        // Mode 1 fades exactly when the group's third bit is set.
        {0, {{0x8302, 1}, {0x8306, 0x4001}, {0x8307, 0}}, 0x40040101},
        {0x40000000, {{0x8302, 1}, {0x8306, 0x1001}, {0x8307, 1}}, 0x00010101},
        {0, {{0x8307, 1}}, 0x40000000},
        {0, {{0x8303, 1}, {0x8304, 1}, {0x8305, 9}, {0x8308, 200}, {0x8309, 3}}, 0x3C80009C},
    };
    for (const Row& r : rows)
    {
        anEffect e;
        e.m_dwEffect = r.before;
        ApplyItems(e, 0x8300, r.items);
        EXPECT_EQ(e.m_dwEffect, r.after) << std::hex << r.before;
    }
}

// The clip item 0x840E exists only when the role's owner can be clipped, and the writer checks
// this again, so an item forced into the bag has no effect elsewhere.
TEST(FilmProperties, ActionItemsAndTheClipBitNeedARoleThatCanClip)
{
    anFilm film;
    anAction* a = AddAction(film, 0, 1, {});
    esPropManager bag;
    a->LoadProp(&bag, 0);
    EXPECT_EQ(ItemIds(bag.FindGroup(0x8400)),
              (std::vector<WORD>{0x8402, 0x8403, 0x8404, 0x8405, 0x840A, 0x8408, 0x8409, 0x8406, 0x8407}));
    EXPECT_EQ(IntOf(bag.FindGroup(0x8400), 0x840A), 255);
    esPropGroup* g = bag.FindGroup(0x8400);
    g->UpdateItem(0x8402, 3, 1);
    g->UpdateItem(0x8403, 63, 1);
    g->UpdateItem(0x8405, 2, 1);
    g->UpdateItem(0x840A, 128, 1);
    g->UpdateItem(0x8407, 2, 1);
    g->UpdateItem(0x840E, 1, 1);
    // Sets the angle bit after the bag was filled. The item holds 2, which is not 1, so saving
    // must clear the bit rather than leave it.
    a->m_dwAction |= 1u << 20;
    a->SaveProp(&bag, 0);
    // 3 plus 63 shifted by 2 fills the low byte with FF, item 0x8405 gives 0x800, and 128 replaces
    // the top byte. The relative bit 0x10000 stays from the default word.
    EXPECT_EQ(a->m_dwAction, 0x800108FFu) << "only 1 sets the angle bit; no clip without a role";

    // A canvas's role offers clipping.
    esRole role;
    // The role looks at its owner's type code, so a bare object carrying 0x2020 is enough to stand
    // as a canvas.
    struct Canvas : esObject
    {
        Canvas() { m_wType = 0x2020; }
    } owner;
    role.SetParent(&owner);
    anFilm* f = new anFilm();
    role.AddFilm(f);
    anAction* b = AddAction(*f, 0, 1, {});
    esPropManager bag2;
    b->LoadProp(&bag2, 0);
    EXPECT_EQ(ItemIds(bag2.FindGroup(0x8400)).back(), 0x840E);
    bag2.FindGroup(0x8400)->UpdateItem(0x840E, 1, 1);
    b->SaveProp(&bag2, 0);
    // The default 0xFF010000 plus the clip bit 0x200000; saving the other items unchanged must
    // leave the rest of the word alone.
    EXPECT_EQ(b->m_dwAction, 0xFF210000u);
}

// The high half of the parameter has several meanings, and only the item that fits the kind and
// target reports it; the others read 0.
TEST(FilmProperties, FilmItemsReportCloseUpDefaultsAndTheParameterByKind)
{
    anFilm film;
    // 0x53 holds kind 3 in its low three bits, 0x4A is the byte above, and 0x0580 at the top is 22
    // shifted to bit 22. The mask 0x1234 is there to show that it is hidden without a close-up.
    film.m_stop = {0x05804A53, 0x1234, 0x00070000};  // kind 3, delay 22, close-up 0
    esPropManager bag;
    film.LoadProp(&bag, 0);
    EXPECT_EQ(ItemIds(bag.FindGroup(0x8100)), (std::vector<WORD>{0x8103, 0x8104, 0x8105, 0x8106}));
    esPropGroup* g = bag.FindGroup(0x8600);
    EXPECT_EQ(ItemIds(g), (std::vector<WORD>{0x8609, 0x8605, 0x8606, 0x8602, 0x8604, 0x8607, 0x860B, 0x860D, 0x860E,
                                             0x860C, 0x860F, 0x860A}));
    EXPECT_EQ(IntOf(g, 0x8609), 7);
    EXPECT_EQ(IntOf(g, 0x8605), 0);
    EXPECT_EQ(IntOf(g, 0x8602), 3);
    EXPECT_EQ(IntOf(g, 0x8604), 0x4A);
    EXPECT_EQ(IntOf(g, 0x860B), 0);
    EXPECT_EQ(g->Find(0x860E)->GetDWordValue(), 0u) << "no close-up: no mask";
    EXPECT_EQ(IntOf(g, 0x860C), 0);
    // The stored second value is 0, yet 150 is reported, so a dialog opens with the value a first
    // close-up would receive.
    EXPECT_EQ(IntOf(g, 0x860F), 150);
    EXPECT_EQ(IntOf(g, 0x860A), 22);

    // A bookmark jump with close-up style 4.
    anFilm jump;
    // 0xD4 is kind 4, target 5 and the no-return bit 0x80, and 0x00080000 is style 4 at bit 17. In
    // the parameter 0x0123 is the bookmark, 0x78 value two and 0x96 value one.
    jump.m_stop = {0x000800D4, 0x00FF00FF, 0x01237896};
    esPropManager bag2;
    jump.LoadProp(&bag2, 0);
    esPropGroup* j = bag2.FindGroup(0x8600);
    EXPECT_EQ(ItemIds(j).front(), 0x8605);
    EXPECT_EQ(ItemIds(j).back(), 0x8608);
    EXPECT_EQ(IntOf(j, 0x8606), 0x0123);
    EXPECT_EQ(IntOf(j, 0x8605), 0);
    EXPECT_EQ(IntOf(j, 0x8603), 5);
    EXPECT_EQ(IntOf(j, 0x8608), 1);
    EXPECT_EQ(IntOf(j, 0x860D), 4);
    EXPECT_EQ(IntOf(j, 0x860C), 0) << "style 4 has no value one";
    EXPECT_EQ(IntOf(j, 0x860F), 0x78);
    EXPECT_EQ(j->Find(0x860E)->GetDWordValue(), 0x00FF00FFu);
}

// The type lies in bits 6 and 7, the count in the byte above, and two flags at 0x10000 and
// 0x20000. Changing the type must also drop whatever the new type cannot use, or stale bits would
// be stored.
TEST(FilmProperties, RepeatWritersKeepOnlyWhatTheRepeatTypeAllows)
{
    // Each row: bits before, batchable, items set, bits after.
    using Row = WriterRow<DWORD>;
    // Type 1 with count 7 and both flags gives 0x40 + 0x700 + 0x30000. In the last row the bits
    // 0x180000 are cleared although the items ask for 3 and 1, and 0x200000 survives.
    const Row rows[] = {
        {0, {{0x8103, 1}}, 0x00000140},                                     // a counted repeat counts at least once
        {0, {{0x8103, 1}, {0x8104, 7}, {0x8105, 1}, {0x8106, 1}}, 0x00030740},
        {0x00030740, {{0x8103, 2}}, 0x00030080},                             // the count goes
        {0x00030740, {{0x8103, 0}}, 0},                                      // reversal and sub-frames go
        {0x000307C0, {{0x8105, 0}}, 0x000000C0},                             // type 3 keeps no sub-frames
        {0x00380000, {{0x8108, 3}, {0x8109, 1}}, 0x00200000},                // not batchable
    };
    for (const Row& r : rows)
    {
        anFilm film;
        film.m_dwRepeat = r.before;
        ApplyItems(film, 0x8100, r.items);
        EXPECT_EQ(film.m_dwRepeat, r.after) << std::hex << r.before;
    }
}

// Items have to be applied in a fixed sense whatever the row's order: the kind decides which
// targets are allowed, the target decides which item feeds the parameter, and the close-up decides
// over the mask and the low half.
TEST(FilmProperties, StopWritersFollowTheKindTheTargetAndTheCloseUp)
{
    // Each row: stop words before, items set, stop words after.
    using Row = WriterRow<tag_STOPBIT>;
    // In the first row 0xC4 becomes 0x83: kind and target change but bit 0x80 stays. A first
    // close-up of style 2 is 0x40000 at bit 17, with 150 stored as 0x9600. Going from style 2 to 4
    // keeps the mask and value two, since a close-up was already there, and drops only value one.
    const Row rows[] = {
        // A new kind clears the target and the parameter.
        {{0x000000C4, 0, 0x00090000}, {{0x8602, 3}}, {0x00000083, 0, 0}},
        {{0x00000003, 0, 0}, {{0x8609, 0x42}}, {0x00000003, 0, 0x00420000}},
        // A page jump takes the page item, a bookmark jump the bookmark item, both no-return.
        {{0x00000004, 0, 0}, {{0x8603, 4}, {0x8605, 0x321}, {0x8606, 9}, {0x8608, 1}}, {0x000000C4, 0, 0x03210000}},
        {{0x000000C4, 0, 0x03210000}, {{0x8603, 5}, {0x8606, 9}}, {0x000000D4, 0, 0x00090000}},
        {{0x000000C4, 0, 0x03210000}, {{0x8603, 2}}, {0x00000024, 0, 0}},
        // Other kinds keep no target, parameter or no-return bit.
        {{0x000000C1, 0, 0x00050000}, {{0x860A, 200}}, {0x32000001, 0, 0}},
        // A first close-up takes 150 for value two and clears the others unless set.
        {{0x00000001, 0x55, 0x00000000}, {{0x860D, 2}}, {0x00040001, 0, 0x00009600}},
        {{0x00000001, 0, 0}, {{0x860D, 1}, {0x860C, 7}, {0x860E, 0x00ABCDEF}}, {0x00020001, 0x00ABCDEF, 0x00009607}},
        {{0x00040001, 0x11, 0x00002233}, {{0x860D, 4}}, {0x00080001, 0x11, 0x00002200}},
        {{0x00040001, 0x11, 0x00002233}, {{0x860D, 0}}, {0x00000001, 0, 0}},
        {{0, 0, 0}, {{0x860B, 1}, {0x8604, 100}, {0x8607, 1}}, {0x00016408, 0, 0}},
    };
    for (const Row& r : rows)
    {
        anFilm film;
        film.m_stop = r.before;
        ApplyItems(film, 0x8600, r.items);
        SCOPED_TRACE(testing::Message() << std::hex << r.before.dwStop);
        EXPECT_EQ(film.m_stop.dwStop, r.after.dwStop);
        EXPECT_EQ(film.m_stop.crMask, r.after.crMask);
        EXPECT_EQ(film.m_stop.dwParam, r.after.dwParam);
    }
}

// ---------------------------------------------------------------- undo

TEST(FilmUndo, EveryCodeRoundTripsThroughUndoAndRedo)
{
    // Each row: what the change does inside the bracket (with the history open).
    struct Row
    {
        const char* name;
        std::function<void(anFilm&, anEffect&, anAction&)> change;
    };
    // Wraps the property writers, which make their own undo records from the open history; rows
    // that write a member directly must record the old value themselves.
    auto bag = [](esObject& obj, WORD group, WORD id, int value) { ApplyItems(obj, group, {{id, value}}); };
    const Row rows[] = {
        {"pos", [](anFilm&, anEffect& e, anAction&) { e.SetPos(3); }},
        {"length", [](anFilm& f, anEffect&, anAction&) { f.SetLength(77); }},
        {"offset", [](anFilm& f, anEffect&, anAction&) { f.Offset(-4); }},
        {"adjust", [](anFilm&, anEffect&, anAction& a) { a.AdjustLength(9); }},
        {"core point",
         [](anFilm&, anEffect&, anAction& a) {
             // The record has to be made before the assignment, because it keeps the value passed
             // in as the one to go back to.
             esObject::GetUndo()->Rec_Point(&a, AN_UNDO_COREPOINT, a.m_ptCore);
             a.m_ptCore = {-8, 8};
         }},
        {"effect word", [&](anFilm&, anEffect& e, anAction&) { bag(e, 0x8300, 0x8305, 12); }},
        {"action word", [&](anFilm&, anEffect&, anAction& a) { bag(a, 0x8400, 0x840A, 3); }},
        {"whole path",
         [](anFilm&, anEffect&, anAction& a) {
             const int bytes = a.GetPathCount() * (int)sizeof(POINT);
             // The old points are copied to the heap because SetPath replaces the action's own
             // array. The block is handed to the history and must not be freed here.
             void* old = malloc((size_t)bytes);
             memcpy(old, a.GetPath(), (size_t)bytes);
             esObject::GetUndo()->Rec_Data(&a, AN_UNDO_PATH, old, bytes);
             POINT p[1] = {{5, 5}};
             a.SetPath(p, 1);
         }},
        {"no path",
         [](anFilm&, anEffect&, anAction& a) {
             const int bytes = a.GetPathCount() * (int)sizeof(POINT);
             void* old = malloc((size_t)bytes);
             memcpy(old, a.GetPath(), (size_t)bytes);
             esObject::GetUndo()->Rec_Data(&a, AN_UNDO_PATH, old, bytes);
             // Removing the path entirely checks that undo can rebuild an array from nothing, and
             // that redo can record and restore an empty one.
             a.SetPath(nullptr, 0);
         }},
        {"path slice",
         [](anFilm&, anEffect&, anAction& a) {
             // Points 1 and 2 as they were.
             BYTE* block = static_cast<BYTE*>(malloc(8 + 2 * sizeof(POINT)));
             const int first = 1, count = 2;
             memcpy(block, &first, 4);
             memcpy(block + 4, &count, 4);
             memcpy(block + 8, a.GetPath() + 1, 2 * sizeof(POINT));
             esObject::GetUndo()->Rec_Data(&a, AN_UNDO_PATHSLICE, block, 8 + 2 * (int)sizeof(POINT));
             // Point 0 keeps its value because the slice covers only points 1 and 2; a change to
             // it would not be undone.
             POINT p[3] = {a.GetPath()[0], {100, 100}, {200, 200}};
             a.SetPath(p, 3);
         }},
        {"matrix",
         [](anFilm&, anEffect&, anAction& a) {
             Gdiplus::Matrix m(0, 1, -1, 0, 30, 40);
             // AppendMatrix receives the owner and the history and records the old matrix itself,
             // so no separate record is made.
             a.GetMatrixObj().AppendMatrix(&m, &a, esObject::GetUndo());
         }},
        {"repeat", [&](anFilm& f, anEffect&, anAction&) { bag(f, 0x8100, 0x8103, 1); }},
        {"stop words", [&](anFilm& f, anEffect&, anAction&) { bag(f, 0x8600, 0x860D, 3); }},
        {"trigger kind", [](anFilm& f, anEffect&, anAction&) { f.SetExtype(2); }},
        {"replay", [](anFilm& f, anEffect&, anAction&) { f.CheckResualbe(0, esObject::GetUndo()); }},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Doc doc;
        esRole role;
        anFilm* film = new anFilm(4, 20);
        role.AddFilm(film);
        // The replay bit 0x08 has to be set for the last row, whose whole change is that
        // CheckResualbe clears it, and kind 4 makes SetExtype(2) a real change.
        film->m_stop = {0x0000004C, 0, 0x00120000};  // kind 4 to a page, replay
        anEffect* e = AddEffect(*film, 0, 4, 0x00010300);
        anAction* a = AddAction(*film, 6, 14, {{0, 0}, {1, 1}, {2, 2}});
        // With the relative bit set, the core point row would compare equal before and after and
        // prove nothing.
        a->m_dwAction = 0xFF000000;  // the core point counts
        // Clones serve as snapshots, as the undo steps change the film in place. The second one
        // must be taken before the first undo.
        std::unique_ptr<anFilm> before(film->Clone());
        ASSERT_EQ(Modify(doc, [&] { r.change(*film, *e, *a); }), 1);
        std::unique_ptr<anFilm> after(film->Clone());
        EXPECT_FALSE(after->IsEqual(before.get())) << "the change changed something";
        ASSERT_NO_FATAL_FAILURE(ExpectUndoRedo(doc, *film, before.get(), after.get()));
        // The helper leaves the change applied, so one more undo is possible. It shows that redo
        // produced a usable record of its own.
        ASSERT_EQ(doc.OnUnset(1), 1);
        EXPECT_TRUE(film->IsEqual(before.get())) << "undo again";
    }
}

// Modify answers 0 when the bracket recorded nothing, so a call that changes nothing adds no empty
// step for the user.
TEST(FilmUndo, PlainResetsAndUnchangedValuesRecordNothing)
{
    Doc doc;
    anFilm film(3, 4);
    EXPECT_EQ(Modify(doc,
                     [&] {
                         // The Reset calls change the film without recording. They come first
                         // because SetPos(9) counts as unchanged only once the position is already
                         // 9.
                         film.ResetPos(9);
                         film.ResetLength(2);
                         film.SetPos(9);
                         film.Offset(0);
                         film.AdjustLength(0);
                         film.SetExtype(0);
                     }),
              0);
    EXPECT_EQ(film.pos(), 9);
    EXPECT_EQ(film.length(), 2);
}

// ---------------------------------------------------------------- copies

TEST(FilmCopies, ABookmarkJumpMapsThroughTheExchangerAndAClonedOneKeepsItsIndex)
{
    esStyleSheet source(nullptr), destination(nullptr);
    const WCHAR* names[] = {u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight"};
    for (const WCHAR* n : names)
        if (source.m_stringSheet.GetCount() <= 7) source.m_stringSheet.Append(new esStrRes(n));
    ASSERT_GT(source.m_stringSheet.GetCount(), 7);
    destination.m_stringSheet.Append(new esStrRes(u"other"));

    anFilm film(1, 2);
    AddEffect(film, 0, 2, 0x1000);
    film.m_stop = {0x000000D4, 0, 0x00070000};  // kind 4, bookmark 7, no-return
    esStyleExchanger exchanger(&source, &destination, nullptr);
    // A copy of the exchanger is asked first, to learn the index that the paste below must arrive
    // at through the original. The different content of the destination keeps it from being 7
    // again, so an index passed through unmapped would be noticed.
    const WORD mapped = esStyleExchanger(exchanger).GetStringIdx(7);
    ASSERT_NE(mapped, 7);
    anFilm pasted;
    pasted.CopyFrom(&film, &exchanger);
    EXPECT_EQ(pasted.GetParam(), mapped);
    // The index alone proves little: the bookmark has to name the same text in the destination
    // document.
    EXPECT_EQ(std::u16string(destination.m_stringSheet.GetText(mapped)), std::u16string(source.m_stringSheet.GetText(7)));
    EXPECT_EQ(pasted.GetShowCount(), 1);

    std::unique_ptr<anFilm> clone(film.Clone());
    EXPECT_EQ(clone->GetParam(), 7u);
    EXPECT_TRUE(clone->IsEqual(&film));

    // Within one document the exchanger passes the index unchanged; other kinds lose it.
    esStyleExchanger same(&source, nullptr, nullptr);
    anFilm kept;
    kept.CopyFrom(&film, &same);
    EXPECT_EQ(kept.GetParam(), 7u);
    // Kind 1 takes no parameter, so the copy clears it even though the exchanger would have passed
    // the 7 through.
    film.m_stop.dwStop = 0x1;
    anFilm cleared;
    cleared.CopyFrom(&film, &same);
    EXPECT_EQ(cleared.GetParam(), 0u);
    film.m_stop.dwStop = 0x3;
    anFilm waits;
    waits.CopyFrom(&film, &exchanger);
    // Kind 3 keeps a trigger id in the same half of the word; sending it through the string
    // mapping would make the film wait for a different trigger.
    EXPECT_EQ(waits.GetParam(), 7u) << "a trigger id is no index";
}

// Equality ignores the reserved block, so the difference between the two kinds of show is checked
// on the bytes directly.
TEST(FilmCopies, CopiesTakeOnlyWhatTheirKindKnows)
{
    anAction a;
    a.ResetPos(4);
    memset(const_cast<BYTE*>(a.GetReserved()), 0x33, 8);
    POINT p[2] = {{1, 2}, {3, 4}};
    a.SetPath(p, 2);
    std::unique_ptr<anShow> copy(a.Clone());
    EXPECT_TRUE(copy->IsEqual(&a));
    EXPECT_EQ(copy->GetReserved()[0], 0) << "an action does not copy the reserved block";
    // Shared points would be freed twice and would change in both actions at once.
    EXPECT_NE(static_cast<anAction*>(copy.get())->GetPath(), a.GetPath()) << "a path of its own";

    anEffect e;
    memset(const_cast<BYTE*>(e.GetReserved()), 0x44, 8);
    e.m_dwEffect = 7;
    std::unique_ptr<anShow> ecopy(e.Clone());
    EXPECT_EQ(ecopy->GetReserved()[0], 0x44);
    EXPECT_TRUE(ecopy->IsEqual(&e));

    // The action's position is 4, so a copy that took even the common part before checking the
    // kind would be seen at once.
    e.CopyFrom(&a, nullptr);
    EXPECT_EQ(e.pos(), 0) << "an action is no effect: the effect keeps its values";
    EXPECT_EQ(e.m_dwEffect, 7u);
}

// ---------------------------------------------------------------- chains and frames

// Without a neighbour of the chain an insert after goes to the front and one before to the end;
// with one it goes beside it; the back links follow in every case, for shows and for films.
TEST(FilmChains, InsertsGoBesideTheirNeighbourOrToAnEndWithTheBackLinksKept)
{
    esRole role;
    auto* middle = new anFilm(0, 5);
    role.AddFilm(middle);
    auto* front = new anFilm(0, 5);
    auto* back = new anFilm(0, 5);
    auto* beside = new anFilm(0, 5);
    role.Insert(front, nullptr, 1);
    role.Insert(back, nullptr, 0);
    role.Insert(beside, middle, 1);
    std::vector<anFilm*> films, filmsBack;
    for (anFilm* f = role.GetFirstFilm(); f; f = f->GetNextFilm()) films.push_back(f);
    // Walks the back links and inserts at the front, so the list comes out in forward order and
    // can be compared directly. A missed back link changes or shortens it.
    for (anFilm* f = role.GetLastFilm(); f; f = f->GetPrevFilm()) filmsBack.insert(filmsBack.begin(), f);
    EXPECT_EQ(films, (std::vector<anFilm*>{front, middle, beside, back}));
    EXPECT_EQ(filmsBack, films);

    anEffect* a = AddEffect(*middle, 0, 2, 0);
    auto* first = new anEffect();
    auto* last = new anEffect();
    auto* before = new anEffect();
    middle->Insert(first, nullptr, 1);
    middle->Insert(last, nullptr, 0);
    // Inserting before the show that already has a neighbour on each side exercises the case where
    // four links must change.
    middle->Insert(before, a, 0);
    std::vector<anShow*> shows, showsBack;
    for (anShow* x = middle->GetFirstShow(); x; x = x->GetNext()) shows.push_back(x);
    for (anShow* x = middle->GetLastShow(); x; x = x->GetPrev()) showsBack.insert(showsBack.begin(), x);
    EXPECT_EQ(shows, (std::vector<anShow*>{first, before, a, last}));
    EXPECT_EQ(showsBack, shows);
    EXPECT_EQ(before->GetFilm(), middle);
}

// A show stores only its key position and length; its start comes from where the previous show
// ends. Inserting or moving one therefore changes the measures of the next without touching it.
TEST(FilmChains, ShowsInsertDetachAndMeasureTheirFrames)
{
    esRole role;
    anFilm* before = new anFilm(0, 5);
    anFilm* film = new anFilm(100, 20);
    role.AddFilm(before);
    role.AddFilm(film);
    anEffect* last = AddEffect(*before, 1, 4, 0);
    anEffect* a = AddEffect(*film, 2, 3, 0);  // extent 0..5
    anEffect* c = new anEffect();
    c->Set(12, 8);                            // extent 5..20 (inserted behind a)
    film->Insert(c, a, 1);
    anEffect* b = new anEffect();
    b->Set(7, 2);
    film->Insert(b, c, 0);                    // before c
    std::vector<anShow*> order;
    for (anShow* s = film->GetFirstShow(); s; s = s->GetNext())
        order.push_back(s);
    EXPECT_EQ(order, (std::vector<anShow*>{a, b, c}));
    EXPECT_EQ(film->GetLastShow(), c);
    EXPECT_EQ(b->GetFilm(), film);

    EXPECT_EQ(a->GetPrevious(), last) << "the first show follows the previous film's last";
    EXPECT_EQ(c->GetPrevious(), b);
    // b ends at 7 + 2 = 9, so c starts there and has 12 - 9 = 3 frames to its key. With the film
    // at 100 this gives start frame 109, key frame 112 and end frame 100 + 12 + 8 = 120.
    EXPECT_EQ(c->GetStartPos(), 9);
    EXPECT_EQ(c->GetTweeningLenght(), 3);
    EXPECT_EQ(c->GetStartFrame(), 109);
    EXPECT_EQ(c->GetKeyFrame(), 112);
    EXPECT_EQ(c->GetEndFrame(), 120);
    EXPECT_EQ(a->GetStartPos(), 0);
    // b now ends at 3, which moves c's start back. Its own key, 1, lies before a's end at 5, which
    // is the case checked two lines on.
    b->ResetPos(1);
    EXPECT_EQ(c->GetStartPos(), 3);
    EXPECT_EQ(b->GetStartPos(), 0) << "a key frame before the previous end starts at 0";

    FRAMESELINFO single{112, 112}, range{100, 104};
    film->m_stop.dwStop = 3;
    // The low byte stays 8 in all three calls. The byte above tells the selection: 0 for none, 1
    // for a single frame and 2 for a range.
    EXPECT_EQ(film->GetHoldInfo(nullptr), 8u);
    EXPECT_EQ(film->GetHoldInfo(&single), 0x108u);
    EXPECT_EQ(film->GetHoldInfo(&range), 0x208u);

    // Detach only unlinks and clears the owner, so the caller has to delete the show; Delete does
    // both, and the pointer must not be used afterwards.
    b->Detach();
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(b->GetFilm(), nullptr);
    delete b;
    c->Delete();
    EXPECT_EQ(film->GetLastShow(), a);
    a->Delete();
    EXPECT_EQ(film->GetFirstShow(), nullptr);
    EXPECT_EQ(film->GetLastShow(), nullptr);

    film->Delete();
    // Removing the tail must move the role's last pointer back and clear the previous film's
    // forward link, or later walks would reach a destroyed film.
    EXPECT_EQ(role.GetLastFilm(), before);
    EXPECT_EQ(before->GetNextFilm(), nullptr);
    before->Detach();
    EXPECT_EQ(role.GetFirstFilm(), nullptr);
    delete before;
}

// A bookmark film refers to a string by index, so it must mark the string when the sheet collects
// what is in use, and follow when the sheet renumbers it.
TEST(FilmChains, BookmarkStringsAreCollectedAndRenumbered)
{
    esStyleSheet sheet(nullptr);
    while (sheet.m_stringSheet.GetCount() < 6)
        sheet.m_stringSheet.Append(new esStrRes(u"name"));
    anFilm film;
    // 0x54 is kind 4 with target 5, the combination in which the parameter's high half is a string
    // index; here it is 5, the last of the six.
    film.m_stop = {0x54, 0, 0x00050000};
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    film.CollectStyles(&sheet);
    // The marks are read before the pass ends. String 4 exists as well but nothing names it, so it
    // has to stay unmarked.
    EXPECT_NE(sheet.m_stringSheet.GetMark(5), 0);
    EXPECT_EQ(sheet.m_stringSheet.GetMark(4), 0);
    sheet.EndSerilize();

    // Announces that index 4 became 9. The film names 5, so it must compare the old index before
    // taking the new one.
    esMessage other(&sheet, EPM_STYLE_REPLACED, 4, 9);
    EXPECT_EQ(film.OnMessage(&other, 0), 0);
    EXPECT_EQ(film.GetParam(), 5u);
    esMessage renumber(&sheet, EPM_STYLE_REPLACED, 5, 9);
    EXPECT_EQ(film.OnMessage(&renumber, 0), 0);
    EXPECT_EQ(film.GetParam(), 9u);
}
