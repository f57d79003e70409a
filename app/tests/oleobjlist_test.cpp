// The insertable OLE class list the user keeps, and its file.
#include "app/tests/appfixture.h"

#include "app/shell/services/epoleobjlist.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "ui/controls/xprofile.h"

#include <afxctrls.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
const char16_t kClassA[] = u"{11111111-2222-3333-4444-555555555555}";
const char16_t kClassB[] = u"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

class OleObjLists : public apptest::StartFixture
{
protected:
    static epOleObjEntry* Entry(const char16_t* name, const char16_t* clsid)
    {
        auto* e = new epOleObjEntry;
        e->name = name;
        e->clsid = clsid;
        return e;
    }
    static std::vector<std::u16string> Names(const epOleObjList& list)
    {
        std::vector<std::u16string> out;
        for (epOleObjEntry* e = list.GetHead(); e; e = e->next)
            out.push_back(e->name.GetString());
        return out;
    }
    static std::vector<BYTE> Bytes(const epOleObjList& list)
    {
        zMemory block;
        {
            zArchive out(&block, 0);
            list.WriteTo(out);
        }
        return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
    }
    // The entries the bytes add to a list that holds "kept" already, and the reader's answer.
    static std::vector<std::u16string> ReadOver(std::vector<BYTE> bytes, BOOL* whole = nullptr)
    {
        epOleObjList list;
        list.Append(Entry(u"kept", kClassB));
        zMemory block;
        block.Attach(bytes.data(), (unsigned)bytes.size());
        BOOL ok = FALSE;
        {
            zArchive in(&block, 1);
            ok = list.ReadFrom(in);
        }
        block.Detach();
        if (whole) *whole = ok;
        return Names(list);
    }
    static void Put(std::vector<BYTE>& out, DWORD v)
    {
        for (int i = 0; i < 4; i++)
            out.push_back((BYTE)(v >> (8 * i)));
    }
};

// The file form: version 1, the count, then name and class id of each entry as archive
// strings (FF FE FF, a one-byte length, UTF-16 code units).
TEST_F(OleObjLists, EntriesAreWrittenAsVersionCountAndMarkedStrings)
{
    epOleObjList list;
    list.Append(Entry(u"Ab", u"{x}"));
    list.Append(Entry(u"", u""));
    const std::vector<BYTE> expected = {1, 0, 0, 0, 2, 0, 0, 0,                                     //
                                        0xFF, 0xFE, 0xFF, 2, 'A', 0, 'b', 0,                          //
                                        0xFF, 0xFE, 0xFF, 3, '{', 0, 'x', 0, '}', 0,                  //
                                        0xFF, 0xFE, 0xFF, 0, 0xFF, 0xFE, 0xFF, 0};
    EXPECT_EQ(Bytes(list), expected);
    EXPECT_EQ(ReadOver(expected), (std::vector<std::u16string>{u"kept", u"Ab", u""}));
}

// What the table proves: a list of another version or of count 0 adds nothing and keeps the
// list; damage keeps the entries read before it and is reported; caps refuse before reading on.
TEST_F(OleObjLists, OtherVersionsAndDamageKeepWhatTheListHeld)
{
    epOleObjList three;
    three.Append(Entry(u"one", kClassA));
    three.Append(Entry(u"two", kClassA));
    three.Append(Entry(u"three", kClassA));
    const std::vector<BYTE> good = Bytes(three);
    std::vector<BYTE> version2 = good;
    version2[0] = 2;
    std::vector<BYTE> count0 = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'z', 0};
    // Cut inside the second entry's class id.
    const size_t oneEntry = 8 + (4 + 6) + (4 + 76);
    std::vector<BYTE> cut(good.begin(), good.begin() + (long)oneEntry + 20);
    // The second entry's name without the UTF-16 mark (an ANSI string).
    std::vector<BYTE> unmarked = good;
    unmarked[oneEntry] = 3;
    std::vector<BYTE> manyEntries;
    Put(manyEntries, 1);
    Put(manyEntries, 0xFFFFFFFF);
    std::vector<BYTE> longName;
    Put(longName, 1);
    Put(longName, 1);
    for (BYTE b : {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10})
        longName.push_back(b); // 32-bit length 0x10000000
    const struct
    {
        const char* what;
        std::vector<BYTE> bytes;
        BOOL whole;
        std::vector<std::u16string> names;
    } cases[] = {
        {"version 2", version2, TRUE, {u"kept"}},
        {"count 0", count0, TRUE, {u"kept"}},
        {"empty file", {}, FALSE, {u"kept"}},
        {"cut in the second entry", cut, FALSE, {u"kept", u"one"}},
        {"second name unmarked", unmarked, FALSE, {u"kept", u"one"}},
        {"count past the cap", manyEntries, FALSE, {u"kept"}},
        {"name past the cap", longName, FALSE, {u"kept"}},
        {"whole", good, TRUE, {u"kept", u"one", u"two", u"three"}},
    };
    for (const auto& c : cases)
    {
        BOOL whole = !c.whole;
        EXPECT_EQ(ReadOver(c.bytes, &whole), c.names) << c.what;
        EXPECT_EQ(whole, c.whole) << c.what;
    }
}

// The active class is the first entry whose class id is the profile's exactly; lists mark only
// that one, and an empty setting marks none.
TEST_F(OleObjLists, OnlyTheFirstEntryOfTheActiveClassIsMarked)
{
    epOleObjList list;
    list.Append(Entry(u"First", kClassA));
    list.Append(Entry(u"Second", kClassA));
    list.Append(Entry(u"Other", kClassB));
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Parent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
    const auto lines = [&](const char16_t* active) {
        xProfile().WriteString(u"Settings", u"ActiveClsid", active);
        CListBox box;
        EXPECT_TRUE(box.Create(LBS_NOTIFY, CRect(0, 0, 100, 80), &parent, 1));
        list.FillListBox(&box);
        std::vector<std::u16string> out;
        epOleObjEntry* e = list.GetHead();
        for (int i = 0; i < box.GetCount(); i++, e = e ? e->next : nullptr)
        {
            CString text;
            box.GetText(i, text);
            out.push_back(std::u16string(text.str()));
            EXPECT_EQ(box.GetItemData(i), (DWORD_PTR)e) << "each line's data is its entry";
        }
        box.DestroyWindow();
        return out;
    };
    EXPECT_EQ(lines(u""), (std::vector<std::u16string>{u"First", u"Second", u"Other"}));
    EXPECT_EQ(list.GetActiveClass(), nullptr);
    EXPECT_EQ(lines(kClassA), (std::vector<std::u16string>{u"First (Alt+O)", u"Second", u"Other"}));
    EXPECT_EQ(list.GetActiveClass(), list.GetHead());
    // Case matters: the setting names the class exactly as the list holds it.
    EXPECT_EQ(lines(u"{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}"),
              (std::vector<std::u16string>{u"First", u"Second", u"Other"}));
    parent.DestroyWindow();
}

// Appending after the tail's removal links at the new tail; an entry of another list is left
// alone; every change is reported once.
TEST_F(OleObjLists, RemovalFixesTheTailAndChangesAreReportedOnce)
{
    epOleObjList list;
    EXPECT_FALSE(list.TakeModified());
    epOleObjEntry* a = Entry(u"a", kClassA);
    epOleObjEntry* b = Entry(u"b", kClassA);
    list.Append(a);
    list.Append(b);
    EXPECT_TRUE(list.TakeModified());
    EXPECT_FALSE(list.TakeModified());
    epOleObjEntry stranger;
    list.Remove(&stranger);
    EXPECT_FALSE(list.TakeModified());
    EXPECT_EQ(list.GetCount(), 2);
    list.Remove(b);
    EXPECT_TRUE(list.TakeModified());
    list.Append(Entry(u"c", kClassA));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a", u"c"}));
    list.Remove(a);
    list.Append(Entry(u"d", kClassA));
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"c", u"d"}));
    list.Init();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.TakeModified());
}

// Saved into the data folder and loaded again: the same entries, after those held, and the
// load leaves the list unmodified.
TEST_F(OleObjLists, TheListFileRoundTripsThroughTheDataFolder)
{
    ASSERT_FALSE(epOleObjList::GetFilePath().IsEmpty());
    {
        epOleObjList list;
        list.Load(); // no file yet: nothing
        EXPECT_EQ(list.GetCount(), 0);
        list.Append(Entry(u"Drawing", kClassA));
        list.Append(Entry(u"图表", kClassB));
        list.Save();
    }
    std::ifstream file(testsupport::U8(epOleObjList::GetFilePath().GetString()), std::ios::binary);
    const std::vector<BYTE> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(stored.size(), 8u);
    EXPECT_EQ(stored[0], 1);
    EXPECT_EQ(stored[4], 2);
    epOleObjList again;
    again.Append(Entry(u"held", kClassA));
    again.TakeModified();
    again.Load();
    EXPECT_EQ(Names(again), (std::vector<std::u16string>{u"held", u"Drawing", u"图表"}));
    EXPECT_FALSE(again.TakeModified());
    EXPECT_TRUE(dialogs.shown.empty());
}
} // namespace
