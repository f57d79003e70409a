/*
 * Checks the stored forms of the bullet and numbering galleries, the table that ties heading keys
 * to bullet indexes, and the way a style sheet finds a heading label. Gallery tests write the
 * static lists of esBulletsManager to memory or to a temporary data folder, load them back and
 * compare bytes and entries. Those lists and m_wFlags outlive a test, so tests reset them before
 * relying on their contents. Table tests write index and key pairs and read them back, in one case
 * through two sheets whose bullet lists differ. The last tests build labels, styles and templates
 * in a sheet and query it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/style/esautoheadlist.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/testing/compos_fixture.h"
#include "document/testing/tempdata_folder.h"
#include "testsupport/testsupport.h"

using namespace testsupport;
using compostest::Compos;

namespace
{
// A data folder in a temporary place; the program's folder is spelled in another case than the
// one the galleries ask for, which the data folder's lookups must resolve.
class DataFolder : public datatest::TempDataFolder
{
public:
    // With m_wFlags at 0, the next GetSymbolList call looks for the gallery file again instead of
    // trusting entries loaded by an earlier test.
    DataFolder() : TempDataFolder("gallery", "prodata") { esBulletsManager::m_wFlags = 0; }
    ~DataFolder()
    {
        // The remembered data path must be dropped, or later lookups could still point into this
        // temporary folder. The flags and both lists are put back for the same reason: they are
        // static.
        epResetDataPathForTest();
        esBulletsManager::m_wFlags = 0;
        esBulletsManager::ResetSymbols(1);
        esBulletsManager::ResetSymbols(0);
    }
    std::string Folder() const { return user + "/plumera/prodata"; }
};

template <class Store> std::string Stored(Store store)
{
    // The memory is read only after the archive is closed and gone, so that nothing is still
    // waiting in the archive when the bytes are copied.
    zMemory out;
    {
        zArchive w(&out, 0);
        store(w);
        w.Close();
    }
    return std::string((const char*)out.GetData(), (size_t)out.GetLength());
}

std::string Gallery(int kind)
{
    return Stored([&](zArchive& w) { esBulletsManager::StoreGallery(w, kind); });
}

int LoadFrom(const std::string& bytes, int kind, esBulletObj* out)
{
    // Returns what LoadGallery returns: 1 when all entries were taken, 0 when the bytes were
    // refused.
    zMemory in;
    in.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive r(&in, 1);
    return esBulletsManager::LoadGallery(r, kind, out);
}

std::string Word(WORD w)
{
    // Low byte first, as in the stored form: 0x0108 becomes 08 01.
    return std::string{(char)(w & 0xFF), (char)(w >> 8)};
}

// The stored form of the table: (index, key)* then 0.
std::string Heads(std::initializer_list<std::pair<WORD, WORD>> pairs)
{
    // One pair {2, 0x0001} gives 02 00 01 00 00 00. The closing 0 stands where the next index
    // would, which is why index 0 cannot be stored as a pair.
    std::string s;
    for (const auto& p : pairs) s += Word(p.first) + Word(p.second);
    return s + Word(0);
}

// Reads into the list as it stands, without emptying it, so tests can see how stored pairs merge
// with those already set.
void ReadHeads(esAutoHeadList& list, const std::string& bytes, esStyleSheet* sheet)
{
    zMemory in;
    in.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive r(&in, 1);
    list.Serialize(r, sheet);
}
} // namespace

// The file is version 3 and the seven entries, each in the entry's own stored form, and reads
// back to the same entries and the same bytes.
TEST(BulletGalleryFile, VersionThreeAndSevenEntriesRoundTripByteForByte)
{
    for (int kind : {1, 0})
    {
        // Puts the built-in entries back first, since another test may have changed the static
        // list. Kind 1 is the bullets, kind 0 the numberings.
        esBulletsManager::ResetSymbols(kind);
        const esBulletObj* list = kind ? esBulletsManager::m_bullets : esBulletsManager::m_numbers;
        const std::string bytes = Gallery(kind);
        // The version is a double word, so the first entry begins at byte 4.
        std::string expected("\x03\x00\x00\x00", 4);
        for (int i = 0; i < esBulletsManager::kEntries; i++)
            expected += Stored([&](zArchive& w) { list[i].Save(w, kind); });
        EXPECT_EQ(bytes, expected) << kind;
        // Each entry starts with its code: the symbol face's private-area mark, or the numbering.
        EXPECT_EQ(bytes.substr(4, 2), kind ? std::string("\x6C\xF0", 2) : std::string("\x00\x00", 2)) << kind;

        esBulletObj back[esBulletsManager::kEntries];
        ASSERT_EQ(LoadFrom(bytes, kind, back), 1) << kind;
        // The font goes by its names form, which gives face numbers only through a font list.
        for (int i = 0; i < esBulletsManager::kEntries; i++)
        {
            EXPECT_EQ(back[i].m_wCode, list[i].m_wCode) << kind << " entry " << i;
            EXPECT_EQ(back[i].m_strPrefix, list[i].m_strPrefix) << kind << " entry " << i;
            EXPECT_EQ(back[i].m_strSuffix, list[i].m_strSuffix) << kind << " entry " << i;
            EXPECT_EQ(back[i].m_dwFlags, list[i].m_dwFlags) << kind << " entry " << i;
            EXPECT_EQ(back[i].m_font.m_nHeight, list[i].m_font.m_nHeight) << kind << " entry " << i;
        }
        // Saving the loaded entries again and comparing all the bytes also covers stored parts
        // that the field checks above pass over.
        EXPECT_EQ(Stored([&](zArchive& w) {
                      w.WriteDWord(3);
                      for (const esBulletObj& e : back) e.Save(w, kind);
                  }),
                  bytes)
            << kind;
    }
}

TEST(BulletGalleryFile, TheSymbolGalleryNamesTheSymbolFacesPrivateMarks)
{
    esBulletsManager::ResetSymbols(1);
    // Only the low bytes are listed. The entries hold them in the private area: 0xF000 | 0x6C is
    // 0xF06C, stored as 6C F0.
    const WCHAR marks[] = {0x6C, 0x6E, 0x75, 0x6F, 0xFC, 0xAF, 0x7B};
    for (int i = 0; i < esBulletsManager::kEntries; i++)
    {
        EXPECT_EQ(esBulletsManager::m_bullets[i].m_wCode, 0xF000 | marks[i]) << i;
        EXPECT_EQ(esBulletsManager::m_bullets[i].GetBulletType(), ES_BULLET_SYMBOL) << i;
    }
}

// Truncated at every length, or of a newer version: nothing is taken, and the caller keeps the
// entries it had.
TEST(BulletGalleryFile, DamagedTruncatedOrNewerBytesReadNothing)
{
    esBulletsManager::ResetSymbols(0);
    const std::string bytes = Gallery(0);
    // The same array serves every length, so an entry filled by a partial load would be noticed.
    // 32 is the code of an entry nobody has loaded.
    esBulletObj out[esBulletsManager::kEntries];
    // Runs from no bytes up to one byte short of the whole, so it cuts inside the version, between
    // entries and inside their fields.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        ASSERT_EQ(LoadFrom(bytes.substr(0, n), 0, out), 0) << n;
        for (const esBulletObj& e : out) ASSERT_EQ(e.m_wCode, 32) << "entries untouched at " << n;
    }
    std::string newer = bytes;
    // Byte 0 is the low byte of the version, which turns 3 into 4 while the entries stay well
    // formed. The refusal can then come only from the version.
    newer[0] = 4;
    EXPECT_EQ(LoadFrom(newer, 0, out), 0);
    EXPECT_EQ(LoadFrom(std::string("\x04\x00\x00\x00", 4), 0, out), 0) << "newer and empty";
    for (const esBulletObj& e : out) EXPECT_EQ(e.m_wCode, 32);
}

TEST(BulletGalleryFile, SavedGalleriesAreReadBackFromTheDataFolder)
{
    DataFolder data;
    esBulletsManager::ResetSymbols(0);
    // One entry is made to differ from the built-in ones, as otherwise a failed load that fell
    // back to them would look like success.
    esBulletsManager::m_numbers[3].SetABChar(u"第", u"章");
    esBulletsManager::m_numbers[3].m_dwFlags = 0x0544;
    const std::string expected = Gallery(0);
    ASSERT_EQ(esBulletsManager::SaveToFile(0), 1);
    EXPECT_EQ(data.dir.Read("user/plumera/prodata/nunbers.sav"), expected);

    // Both steps are needed: the reset removes the changed entry from memory, and clearing the
    // flags makes GetSymbolList go to the file.
    esBulletsManager::ResetSymbols(0);
    esBulletsManager::m_wFlags = 0;
    const esBulletObj* list = esBulletsManager::GetSymbolList(0);
    EXPECT_EQ(list[3].m_strPrefix, zwstr(u"第"));
    EXPECT_EQ(list[3].m_strSuffix, zwstr(u"章"));
    EXPECT_EQ(list[3].m_dwFlags, 0x0544u);
    // Loading kind 0 sets the bit of value 2 and must leave the bit of value 1 clear, so the two
    // galleries load independently.
    EXPECT_EQ(esBulletsManager::m_wFlags & 3, 2) << "only the numberings were loaded";
}

// Missing, truncated or newer files all leave the built-in entries, once per process.
TEST(BulletGalleryFile, AnUnusableFileGivesTheBuiltInEntries)
{
    esBulletsManager::ResetSymbols(1);
    const std::string good = Gallery(1);
    std::string newer = good;
    newer[0] = 9;
    const struct
    {
        const char* what;
        std::string bytes; // "missing": no file
    } rows[] = {
        {"missing", "missing"},
        {"truncated", good.substr(0, good.size() - 3)},
        {"newer", newer},
        {"newer and empty", std::string("\x05\x00\x00\x00", 4)},
        {"empty", ""},
    };
    for (const auto& r : rows)
    {
        DataFolder data;
        if (r.bytes != "missing") data.dir.Write("user/plumera/prodata/BULLTS.SAV", r.bytes);
        // The entries are blanked, so 0xF06C and 0xF07B below prove that GetSymbolList put the
        // built-in entries in after the read failed.
        for (esBulletObj& e : esBulletsManager::m_bullets) e = esBulletObj();
        EXPECT_EQ(esBulletsManager::ReadSymbolFromFile(1), 0) << r.what;
        esBulletObj* list = esBulletsManager::GetSymbolList(1);
        EXPECT_EQ(list[0].m_wCode, 0xF06C) << r.what;
        EXPECT_EQ(list[6].m_wCode, 0xF07B) << r.what;
        // Loaded once: a good file put there now is not read.
        data.dir.Write("user/plumera/prodata/BULLTS.SAV", good);
        // The good file holds the built-in entries, so reading it could not be told from falling
        // back again. The mark 0x41 settles it: it survives only if the second call loads nothing
        // at all.
        list[0].m_wCode = 0x41;
        EXPECT_EQ(esBulletsManager::GetSymbolList(1)[0].m_wCode, 0x41) << r.what;
    }
}

TEST(BulletGalleryFile, AFileOfAnotherCaseIsFound)
{
    DataFolder data;
    esBulletsManager::ResetSymbols(1);
    // The changed code is stored under a mixed-case name and then reset in memory, so 0xF0D8 can
    // return only through the file. DataFolder has already cleared the flags that would stop the
    // load.
    esBulletsManager::m_bullets[2].m_wCode = 0xF0D8;
    data.dir.Write("user/plumera/prodata/Bullts.SAV", Gallery(1));
    esBulletsManager::ResetSymbols(1);
    EXPECT_EQ(esBulletsManager::GetSymbolList(1)[2].m_wCode, 0xF0D8);
}

TEST(BulletGalleryFile, WithoutADataFolderNothingIsReadOrSaved)
{
    TempDir empty("nogallery");
    // All three variables point to a folder that was never made. The remembered path is dropped
    // after they are set, or the lookup could answer from before.
    ScopedEnv home("XDG_DATA_HOME", empty.Native("none").c_str());
    ScopedEnv list("XDG_DATA_DIRS", empty.Native("none").c_str());
    ScopedEnv user("HOME", empty.Native("none").c_str());
    epResetDataPathForTest();
    zwstr base;
    // The lookup can still find a folder beside the program; the test has nothing to prove then,
    // so it is skipped.
    if (epGetDataPath(base))
    {
        epResetDataPathForTest();
        GTEST_SKIP() << "the program's own folder holds a data folder";
    }
    EXPECT_EQ(esBulletsManager::ReadSymbolFromFile(1), 0);
    EXPECT_EQ(esBulletsManager::SaveToFile(1), 0);
    epResetDataPathForTest();
}

// The table is written in ascending key order without entries of index 0, and read back.
TEST(AutoHeadList, StoresPairsInKeyOrderEndedByZero)
{
    esAutoHeadList list;
    // The keys are set out of order on purpose: 0x2009 goes in first and is written last. Key
    // 0x1000 has index 0 and is left out, as its 0 would be read as the end of the table.
    list.Set(0x2009, 4);
    list.Set(0x0108, 7);
    list.Set(0x1000, 0);
    list.Set(0x0001, 2);
    const std::string bytes = Stored([&](zArchive& w) { list.Serialize(w, nullptr); });
    EXPECT_EQ(bytes, Heads({{2, 0x0001}, {7, 0x0108}, {4, 0x2009}}));

    esAutoHeadList back;
    ReadHeads(back, bytes, nullptr);
    // Four keys were set but three come back, the one with index 0 having never been stored.
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.Get(0x0001), 2);
    EXPECT_EQ(back.Get(0x0108), 7);
    EXPECT_EQ(back.Get(0x2009), 4);
    EXPECT_EQ(Stored([&](zArchive& w) { back.Serialize(w, nullptr); }), bytes);

    esAutoHeadList empty;
    EXPECT_EQ(Stored([&](zArchive& w) { empty.Serialize(w, nullptr); }), Word(0));
}

TEST(AutoHeadList, ReadingAppendsAndStopsAtZero)
{
    esAutoHeadList list;
    list.Set(0x0005, 3);
    list.Set(0x0006, 4);
    // Traced through: key 7 takes 6, key 5 changes from 3 to 8, key 7 changes from 6 to 2, and key
    // 6 keeps 4. The pair for key 8 lies behind the first closing 0.
    ReadHeads(list, Heads({{6, 0x0007}, {8, 0x0005}, {2, 0x0007}}) + Heads({{9, 0x0008}}), nullptr);
    EXPECT_EQ(list.GetCount(), 3) << "what follows the closing 0 is not read";
    EXPECT_EQ(list.Get(0x0005), 8) << "a key read again takes the later bullet";
    EXPECT_EQ(list.Get(0x0006), 4);
    EXPECT_EQ(list.Get(0x0007), 2);
    std::vector<WORD> order;
    list.Enum([&](WORD key, WORD) { order.push_back(key); });
    // Enum follows the order of first setting, and setting a key again does not move it. Only the
    // stored form is sorted by key.
    EXPECT_EQ(order, (std::vector<WORD>{0x0005, 0x0006, 0x0007})) << "in the order first set";
    // A removed key must be usable again, with the new value and not the old 4.
    list.Remove(0x0006);
    list.Set(0x0006, 1);
    EXPECT_EQ(list.Get(0x0006), 1);
    EXPECT_EQ(list.Find(0x0008), nullptr);
    esAutoHeadList cut;
    zMemory in;
    const std::string bytes = Heads({{6, 0x0007}});
    // The six bytes are cut to three: a whole index and half a key.
    in.CopyFrom(bytes.data(), (unsigned)bytes.size() - 3);
    zArchive r(&in, 1);
    EXPECT_ANY_THROW(cut.Serialize(r, nullptr)) << "a truncated table is damage";
}

// Written with the bullet it names and read into a sheet whose bullet list already differs: the
// index follows the bullet, and keys of two genres changed number after 2.0.8.54.
TEST(AutoHeadList, ReadIndexesFollowTheBulletsAndOldKeysTakeTheNewGenres)
{
    const struct
    {
        DWORD version;
        WORD key, expected;
    } rows[] = {
        {0x02000836, 0x0118, 0x010F}, {0x02000836, 0x0128, 0x010C}, {0x02000836, 0x3218, 0x320F},
        {0x02000836, 0x0108, 0x0108}, {0x02000836, 0x0F0C, 0x0F0C}, {0x02000837, 0x0118, 0x0118},
        {0x02000837, 0x0128, 0x0128},
    };
    for (const auto& r : rows)
    {
        esStyleSheet writer(nullptr);
        (void)writer.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
        const WORD star = (WORD)writer.m_bulletSheet.GetIndex(new esBultStyle(u'*'));
        std::string bytes;
        ASSERT_TRUE(writer.BeginSerilize(1, r.version));
        // EndSerilize has to follow on the failing path too, so the exception is caught, the sheet
        // is closed and only then does FAIL leave the test.
        try
        {
            esAutoHeadList heads(&writer);
            heads.Set(r.key, star);
            // The order counts: the star is marked as used first, then the bullet list is written,
            // then the table that refers to it. The reader takes the two parts in the same order,
            // because the table's indexes are translated through the bullet list.
            heads.CollectStyles();
            bytes = Stored([&](zArchive& w) {
                writer.m_bulletSheet.Serialize(w, &writer, 0);
                heads.Serialize(w, &writer);
            });
        }
        catch (...)
        {
            writer.EndSerilize();
            FAIL() << "writing";
        }
        writer.EndSerilize();

        // Two other bullets are already in place, so the star lands on a different index than in
        // the writer. With equal lists, an index copied unchanged would pass unnoticed.
        esStyleSheet reader(nullptr);
        (void)reader.m_bulletSheet.GetIndex(new esBultStyle(u'+'));
        (void)reader.m_bulletSheet.GetIndex(new esBultStyle(u'-'));
        esAutoHeadList list(&reader);
        ASSERT_TRUE(reader.BeginSerilize(2, r.version));
        try
        {
            zMemory in;
            in.CopyFrom(bytes.data(), (unsigned)bytes.size());
            zArchive ar(&in, 1);
            reader.m_bulletSheet.Serialize(ar, &reader, 0);
            list.Serialize(ar, &reader);
        }
        catch (...)
        {
            reader.EndSerilize();
            FAIL() << "reading " << std::hex << r.key;
        }
        reader.EndSerilize();
        const std::string what = std::to_string(r.version) + " key " + std::to_string(r.key);
        ASSERT_EQ(list.GetCount(), 1) << what;
        // A renumbered key must not also remain under its old number. Where the key does not
        // change, 0 is looked up instead, a key the table does not hold.
        EXPECT_EQ(list.Find(r.key == r.expected ? 0 : r.key), nullptr) << what;
        // Get is called only once the key is known to be there; otherwise the pointer stays null
        // and the assertion below reports it.
        const esBultStyle* bullet = list.Find(r.expected) ? reader.m_bulletSheet[list.Get(r.expected)] : nullptr;
        ASSERT_NE(bullet, nullptr) << what;
        EXPECT_EQ(bullet->m_wCode, u'*') << what;
        EXPECT_NE(list.Get(r.expected), star) << "the reader's list put it elsewhere";
    }
}

TEST(AutoHeadList, CollectStylesMarksEveryHeadingsBullet)
{
    esStyleSheet sheet(nullptr);
    const WORD a = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    const WORD b = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'*'));
    const WORD c = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'+'));
    esAutoHeadList list(&sheet);
    list.Set(0x0001, a);
    list.Set(0x0002, c);
    // The buffer holds the marks, so it is created before CollectStyles sets them and cleared
    // after the last GetMark.
    sheet.m_bulletSheet.CreateBuffer(0);
    list.CollectStyles();
    EXPECT_NE(sheet.m_bulletSheet.GetMark(a), 0);
    // Bullet b is in the sheet but no heading names it, so it must stay unmarked.
    EXPECT_EQ(sheet.m_bulletSheet.GetMark(b), 0);
    EXPECT_NE(sheet.m_bulletSheet.GetMark(c), 0);
    sheet.m_bulletSheet.ClearBuffer();
}

TEST(StyleSheetHeads, TheDefaultHeadIsAParagraphLabelInTheBulletList)
{
    esStyleSheet sheet(nullptr);
    const ESCOMPOS unnamed = Compos(9, 11, 0, 2);
    const int before = sheet.m_bulletSheet.GetCount();
    const WORD head = sheet.MakeDefaultHead(unnamed, 0);
    // 0 would mean that no label was made, so it is ruled out before the index is used.
    ASSERT_NE(head, 0);
    ASSERT_LT(head, sheet.m_bulletSheet.GetCount());
    EXPECT_EQ(sheet.m_bulletSheet[head]->m_wCode, 127);
    EXPECT_EQ(sheet.m_bulletSheet[head]->m_strPrefix, zwstr(u"[Head]"));
    EXPECT_EQ(sheet.MakeDefaultHead(unnamed, 0), head) << "an equal label is shared";
    // Two calls add one bullet: the second finds the equal label and returns its index.
    EXPECT_EQ(sheet.m_bulletSheet.GetCount(), before + 1);
}

// The label of the best-fitting template's style: a closer fit wins, a style without a label
// is passed over, and the search ends at the closest fit.
TEST(StyleSheetHeads, FindSimilaHeadTakesTheLabelOfTheBestTemplate)
{
    esStyleSheet sheet(nullptr);
    auto label = [&](const WCHAR* text) {
        auto* b = new esBultStyle(u' ');
        b->m_wCode = 127;
        b->m_byFlags = 16;
        // Code 127 with flag 16 and a prefix text makes a bullet count as a label; the plain
        // symbol added below has neither.
        b->m_strPrefix = text;
        return (WORD)sheet.m_bulletSheet.GetIndex(b);
    };
    const WORD near = label(u"[near]");
    const WORD best = label(u"[best]");
    const WORD late = label(u"[late]");
    const WORD symbol = (WORD)sheet.m_bulletSheet.GetIndex(new esBultStyle(u'•'));
    auto style = [&](WORD head, WORD block) {
        auto* s = new esParaStyle();
        s->m_wAutoHead = head;
        s->m_wBlock = block; // keeps the styles apart
        return (WORD)sheet.m_paraSheet.GetIndex(s);
    };
    ESCOMPOS wanted = Compos(15, 8, 0);
    wanted.set_bullet(1);
    // A copy that differs in the bullet alone, giving a weaker fit than the exact one.
    ESCOMPOS otherBullet = wanted;
    otherBullet.set_bullet(2);
    const ESCOMPOS otherKind = Compos(15, 9, 0);
    auto add = [&](const ESCOMPOS& c, WORD s) {
        auto* t = new esParaTmpl();
        t->m_compos = c;
        t->m_wStyle = s;
        sheet.m_paraTmpls.Add(t);
    };
    // An arbitrary value that comes back unchanged whenever no template fits well enough, so it
    // shows that the search found nothing.
    const WORD given = 77;
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 0), given) << "no templates";
    add(otherKind, style(best, 1));
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 0), given) << "another kind does not fit";
    add(otherBullet, style(near, 2));
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 0), near);
    // The last argument is a grade the fit has to exceed. The template with another bullet is
    // accepted for 0 and refused for 1.
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 1), given) << "not above the grade asked";
    // This template fits exactly, but its style carries a symbol, so the weaker fit found before
    // still wins.
    add(wanted, style(symbol, 3));
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 0), near) << "a symbol is no label";
    add(wanted, style(best, 4));
    add(wanted, style(late, 5));
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 0), best) << "the first closest fit";
    // Even the exact fit does not exceed grade 2, so the given value is returned.
    EXPECT_EQ(sheet.FindSimilaHead(given, wanted, 2), given);
}
