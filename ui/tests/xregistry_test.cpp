// The registry store: exact stored bytes of each kind, round trips, key paths, whole-tree
// deletion, the holder, and damaged values refused without reading past them or leaking.
// Every test keeps its registry under a private XDG_CONFIG_HOME.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ui/controls/xregistry.h"
#include "ui/frame/xregistrysp.h"
#include "ui/tests/uifixture.h"

// Classes with run-time class information live in a named namespace (see the archive tests).
namespace xregistry_test
{
// Writes its int first and its text second. The hand-made bytes in DamagedValuesAreRefused depend
// on this order.
class RegSample : public CObject
{
    DECLARE_SERIAL(RegSample)
public:
    // Needed by the class macros, which create an empty object before its fields are read.
    RegSample() = default;
    RegSample(int value, LPCWSTR text) : m_value(value), m_text(text) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value << m_text;
        else
            ar >> m_value >> m_text;
    }
    int m_value = 0;
    CString m_text;
};
// The schema number 1 is stored with the class name, and classBytes further down writes the same
// number.
IMPLEMENT_SERIAL(RegSample, CObject, 1)

// A store of the application's own class, made by the holder.
class RegDerived : public xRegistry
{
    DECLARE_DYNCREATE(RegDerived)
};
IMPLEMENT_DYNCREATE(RegDerived, xRegistry)
} // namespace xregistry_test

using namespace xregistry_test;

namespace
{
constexpr const WCHAR* kKey = u"Software\\Test\\Store";

// A value name for a failure's message.
std::string N(LPCWSTR name)
{
    // A null name gives an empty text, which the nullptr case of KeyPath relies on. Each character
    // is narrowed to one byte, enough for the plain names used here.
    std::string s;
    for (; name && *name; ++name)
        s += (char)*name;
    return s;
}

class Registry : public ::testing::Test
{
protected:
    // The raw bytes and type of a value, read beside the store.
    std::vector<BYTE> Raw(LPCWSTR name, DWORD* type = nullptr)
    {
        HKEY key = nullptr;
        std::vector<BYTE> bytes;
        // A key that cannot be opened gives no bytes and leaves *type untouched. A missing value
        // also gives no bytes, but sets the type to 0.
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return bytes;
        DWORD t = 0, size = 0;
        // The first call passes no buffer and asks only for the size and type, and the second
        // fetches the data. An empty value needs no second call.
        if (::RegQueryValueExW(key, name, nullptr, &t, nullptr, &size) == ERROR_SUCCESS)
        {
            bytes.resize(size);
            if (size) ::RegQueryValueExW(key, name, nullptr, &t, bytes.data(), &size);
        }
        if (type) *type = t;
        ::RegCloseKey(key);
        return bytes;
    }
    // Stores raw bytes as the given type, as a damaged or hand-edited file would hold them.
    void PutRaw(LPCWSTR name, DWORD type, const std::vector<BYTE>& bytes)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExW(key, name, 0, type, bytes.data(), (DWORD)bytes.size()), ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    // Declared before writer, so the private folders exist when the store is constructed and
    // outlive it.
    uitest::UserFolders folders;
    // The first argument chooses the administrator's root and the second makes the store
    // read-only. Here both are off.
    xRegistry writer{FALSE, FALSE};
    void SetUp() override { ASSERT_TRUE(writer.CreateKey(kKey)); }
};

TEST_F(Registry, EachKindIsStoredInItsOwnBytes)
{
    // The values are chosen to show byte order and sign: -2 must appear as FE FF FF FF and
    // 0x01020304 as 04 03 02 01.
    ASSERT_TRUE(writer.Write(u"rect", zRect(1, -2, 0x01020304, 4)));
    POINT p{7, -1};
    POINT* pp = &p;
    ASSERT_TRUE(writer.Write(u"point", pp));
    CWordArray words;
    words.Add(1);
    words.Add(0x1234);
    ASSERT_TRUE(writer.Write(u"words", words));
    ASSERT_TRUE(writer.Write(u"text", u"ab"));
    ASSERT_TRUE(writer.Write(u"int", -2));
    ASSERT_TRUE(writer.Write(u"dword", (DWORD)0x0A0B0C0D));
    BYTE raw[] = {9, 8, 7};
    ASSERT_TRUE(writer.Write(u"bytes", raw, 3));

    // The expected bytes are spelled out so that a changed format fails even if writing and
    // reading still agree with each other. The word array has a 4-byte count and 2 bytes for each
    // item, 4 + 2 * 2 = 8; the point has a 2-byte count and five DWORDs, 2 + 5 * 4 = 22.
    const struct
    {
        const WCHAR* name;
        DWORD type;
        std::vector<BYTE> bytes;
    } cases[] = {
        {u"rect", REG_BINARY, {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 4, 0, 0, 0}},
        // The archive's count (a WORD), then five DWORDs: x, y, 0, 0, 0.
        {u"point", REG_BINARY, {5, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {u"words", REG_BINARY, {2, 0, 0, 0, 1, 0, 0x34, 0x12}},
        {u"text", REG_SZ, {'a', 0, 'b', 0, 0, 0}},
        {u"int", REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}},
        {u"dword", REG_DWORD, {0x0D, 0x0C, 0x0B, 0x0A}},
        {u"bytes", REG_BINARY, {9, 8, 7}},
    };
    for (const auto& c : cases)
    {
        DWORD type = 0;
        EXPECT_EQ(Raw(c.name, &type), c.bytes) << N(c.name);
        EXPECT_EQ(type, c.type) << N(c.name);
    }
}

TEST_F(Registry, EveryKindReadsBackAsWritten)
{
    POINT p{-30, 40};
    POINT* pp = &p;
    CWordArray words;
    words.Add(0xFFFF);
    words.Add(0);
    CByteArray bytes;
    bytes.Add(0);
    bytes.Add(200);
    CDWordArray dwords;
    dwords.Add(0xDEADBEEF);
    CStringArray strings;
    strings.Add(u"one");
    strings.Add(u"");
    CStringList list;
    list.AddTail(u"x");
    list.AddTail(u"\u4E2D");
    CObList objects;
    RegSample first(1, u"a"), second(2, u"b");
    // These objects live on the stack. The list holds only pointers and does not delete them when
    // it goes.
    objects.AddTail(&first);
    objects.AddTail(&second);
    RegSample sample(5, u"five");
    BYTE raw[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(writer.Write(u"point", pp));
    ASSERT_TRUE(writer.Write(u"words", words));
    ASSERT_TRUE(writer.Write(u"bytes", bytes));
    ASSERT_TRUE(writer.Write(u"dwords", dwords));
    ASSERT_TRUE(writer.Write(u"strings", strings));
    ASSERT_TRUE(writer.Write(u"list", list));
    ASSERT_TRUE(writer.Write(u"objects", objects));
    // The casts choose between two formats. By reference only the fields are stored, to be read
    // into an existing object; by pointer the class goes with them, so that reading can create the
    // object.
    ASSERT_TRUE(writer.Write(u"object", (CObject&)sample));
    ASSERT_TRUE(writer.Write(u"pointer", (CObject*)&sample));
    ASSERT_TRUE(writer.Write(u"raw", raw, 5));
    ASSERT_TRUE(writer.Write(u"empty", raw, 0));
    ASSERT_TRUE(writer.Write(u"text", u"Hello \u4E16"));
    ASSERT_TRUE(writer.Write(u"blank", u""));
    ASSERT_TRUE(writer.Write(u"rect", zRect(-5, 6, 70, 80)));
    ASSERT_TRUE(writer.Write(u"int", -123456));
    ASSERT_TRUE(writer.Write(u"dword", (DWORD)0xFFFFFFFE));

    // A second store, opened read-only, does the reading, so the values must have passed through
    // the registry and not through the state of writer.
    xRegistry reader(FALSE, TRUE);
    ASSERT_TRUE(reader.Open(kKey));
    POINT q{0, 0};
    POINT* pq = &q;
    ASSERT_TRUE(reader.Read(u"point", pq));
    EXPECT_EQ(q.x, -30);
    EXPECT_EQ(q.y, 40);
    CWordArray words2;
    words2.Add(9); // emptied first
    ASSERT_TRUE(reader.Read(u"words", words2));
    ASSERT_EQ(words2.GetSize(), 2);
    EXPECT_EQ(words2[0], 0xFFFF);
    EXPECT_EQ(words2[1], 0);
    CByteArray bytes2;
    ASSERT_TRUE(reader.Read(u"bytes", bytes2));
    ASSERT_EQ(bytes2.GetSize(), 2);
    EXPECT_EQ(bytes2[1], 200);
    CDWordArray dwords2;
    ASSERT_TRUE(reader.Read(u"dwords", dwords2));
    ASSERT_EQ(dwords2.GetSize(), 1);
    EXPECT_EQ(dwords2[0], 0xDEADBEEFu);
    CStringArray strings2;
    strings2.Add(u"old");
    ASSERT_TRUE(reader.Read(u"strings", strings2));
    ASSERT_EQ(strings2.GetSize(), 2);
    EXPECT_TRUE(strings2[0] == u"one");
    EXPECT_TRUE(strings2[1].IsEmpty());
    CStringList list2;
    list2.AddTail(u"old");
    ASSERT_TRUE(reader.Read(u"list", list2));
    ASSERT_EQ(list2.GetCount(), 2);
    EXPECT_TRUE(list2.GetTail() == u"\u4E2D");
    CObList objects2;
    // Must come from new, because the read deletes what the list held. A stack object like first
    // would not do here.
    objects2.AddTail(new RegSample(9, u"old")); // deleted by the reader
    ASSERT_TRUE(reader.Read(u"objects", objects2));
    ASSERT_EQ(objects2.GetCount(), 2);
    for (POSITION pos = objects2.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the object is deleted. The objects read belong to the
        // caller, as does made further down.
        CObject* o = objects2.GetNext(pos);
        ASSERT_TRUE(o->IsKindOf(RUNTIME_CLASS(RegSample)));
        delete o;
    }
    RegSample sample2;
    ASSERT_TRUE(reader.Read(u"object", (CObject&)sample2));
    EXPECT_EQ(sample2.m_value, 5);
    EXPECT_TRUE(sample2.m_text == u"five");
    CObject* made = nullptr;
    ASSERT_TRUE(reader.Read(u"pointer", made));
    ASSERT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(RegSample)));
    EXPECT_TRUE(static_cast<RegSample*>(made)->m_text == u"five");
    delete made;
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(reader.Read(u"raw", &data, &size));
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(raw, raw + 5));
    delete[] data;
    // The pointer is set to something non-null first, so the null result for an empty value is
    // seen to come from Read. There is then nothing to free.
    data = raw;
    ASSERT_TRUE(reader.Read(u"empty", &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    CString text;
    ASSERT_TRUE(reader.Read(u"text", text));
    EXPECT_TRUE(text == u"Hello \u4E16");
    text = u"old";
    EXPECT_TRUE(reader.Read(u"blank", text));
    EXPECT_TRUE(text.IsEmpty());
    // A missing value and a stored empty text both leave the string empty, so only the result
    // tells them apart: FALSE here, TRUE for blank above.
    text = u"old";
    EXPECT_FALSE(reader.Read(u"missing", text));
    EXPECT_TRUE(text.IsEmpty());
    zRect rect;
    ASSERT_TRUE(reader.Read(u"rect", rect));
    EXPECT_EQ(rect, zRect(-5, 6, 70, 80));
    int i = 0;
    ASSERT_TRUE(reader.Read(u"int", i));
    EXPECT_EQ(i, -123456);
    DWORD d = 0;
    ASSERT_TRUE(reader.Read(u"dword", d));
    EXPECT_EQ(d, 0xFFFFFFFEu);
}

TEST_F(Registry, ATrailingBackslashIsDroppedOnlyOnce)
{
    ASSERT_TRUE(writer.Write(u"v", 3));
    for (const WCHAR* path : {kKey, u"Software\\Test\\Store\\"})
    {
        xRegistry reader(FALSE, TRUE);
        ASSERT_TRUE(reader.Open(path)) << N(path);
        int v = 0;
        EXPECT_TRUE(reader.Read(u"v", v));
        EXPECT_EQ(v, 3);
        EXPECT_TRUE(reader.GetPath() == path) << "the path is kept as given";
    }
    // At most one backslash is removed from the end: two become one, a lone one becomes the empty
    // path, and a null path counts as empty.
    const struct
    {
        const WCHAR* path;
        const WCHAR* key;
    } cases[] = {{u"a\\", u"a"}, {u"a\\\\", u"a\\"}, {u"a", u"a"}, {u"\\", u""}, {u"", u""}, {nullptr, u""}};
    for (const auto& c : cases)
        EXPECT_TRUE(xRegistry::KeyPath(c.path) == c.key) << N(c.path);
}

TEST_F(Registry, AnIntReadsUpToFourRawBytesOfAnyType)
{
    // Four bytes fit an int whatever their type: 61 00 00 00 is 'a'. The two bytes 34 12 give
    // 0x1234. The six bytes of ab with its terminator are too many.
    PutRaw(u"short", REG_SZ, {'a', 0, 0, 0});
    PutRaw(u"two", REG_BINARY, {0x34, 0x12});
    PutRaw(u"long", REG_SZ, {'a', 0, 'b', 0, 0, 0});
    xRegistry reader(FALSE, TRUE);
    ASSERT_TRUE(reader.Open(kKey));
    int v = -1;
    EXPECT_TRUE(reader.Read(u"short", v));
    EXPECT_EQ(v, 'a');
    EXPECT_TRUE(reader.Read(u"two", v));
    EXPECT_EQ(v, 0x1234);
    // Set again so that the final check shows both failed reads leaving the variable alone.
    v = -1;
    EXPECT_FALSE(reader.Read(u"long", v));
    EXPECT_FALSE(reader.Read(u"missing", v));
    EXPECT_EQ(v, -1);
}

TEST_F(Registry, DeleteKeyTakesTheWholeTree)
{
    {
        // The inner block destroys these three stores before the deletion starts, so none of them
        // still stands on a key of the tree.
        xRegistry tree(FALSE, FALSE);
        ASSERT_TRUE(tree.CreateKey(u"Software\\Test\\Tree\\a\\b\\c"));
        ASSERT_TRUE(tree.Write(u"deep", 1));
        xRegistry side(FALSE, FALSE);
        ASSERT_TRUE(side.CreateKey(u"Software\\Test\\Tree\\d"));
        xRegistry keep(FALSE, FALSE);
        // A neighbour under the same parent, which must survive when Tree is deleted.
        ASSERT_TRUE(keep.CreateKey(u"Software\\Test\\Other"));
    }
    xRegistry readOnly(FALSE, TRUE);
    EXPECT_FALSE(readOnly.DeleteKey(u"Software\\Test\\Tree", FALSE));
    EXPECT_TRUE(readOnly.VerifyKey(u"Software\\Test\\Tree\\a\\b\\c"));
    xRegistry store(FALSE, FALSE);
    EXPECT_FALSE(store.DeleteKey(u"Software\\Test\\Tree", TRUE)) << "the other root has no such key";
    // One trailing backslash is accepted here too, and the branch three levels deep goes with its
    // parent.
    EXPECT_TRUE(store.DeleteKey(u"Software\\Test\\Tree\\", FALSE));
    EXPECT_FALSE(store.VerifyKey(u"Software\\Test\\Tree"));
    EXPECT_TRUE(store.VerifyKey(u"Software\\Test\\Other"));
    EXPECT_FALSE(store.DeleteKey(u"Software\\Test\\Tree", FALSE)) << "a missing key";
}

TEST_F(Registry, NamesOfValuesAndSubkeysAreListed)
{
    ASSERT_TRUE(writer.Write(u"first", 1));
    ASSERT_TRUE(writer.Write(u"second", u"x"));
    // A name longer than the 1023 characters the store lists is left out, not cut.
    const CString longName(u'n', 1100);
    ASSERT_TRUE(writer.Write(longName.GetString(), 1));
    xRegistry child(FALSE, FALSE);
    ASSERT_TRUE(child.CreateKey(u"Software\\Test\\Store\\kid"));
    CStringArray names;
    // The names are added behind what the array holds, unlike Read, which empties an array first.
    // The count of 3 is this entry, first and second; the long name is missing.
    names.Add(u"kept");
    EXPECT_TRUE(writer.ReadKeyValues(names));
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_TRUE(names[1] == u"first");
    EXPECT_TRUE(names[2] == u"second");
    CStringArray keys;
    EXPECT_TRUE(writer.ReadSubKeys(keys));
    ASSERT_EQ(keys.GetSize(), 1);
    EXPECT_TRUE(keys[0] == u"kid");
    CStringArray none;
    // A key without values or sub-keys gives FALSE and adds nothing, so FALSE need not mean that
    // the key could not be read.
    EXPECT_FALSE(child.ReadKeyValues(none));
    EXPECT_FALSE(child.ReadSubKeys(none));
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_TRUE(writer.VerifyValue(u"first"));
    EXPECT_TRUE(writer.DeleteValue(u"first"));
    EXPECT_FALSE(writer.VerifyValue(u"first"));
    EXPECT_FALSE(writer.DeleteValue(u"first"));
}

TEST_F(Registry, KeysOpenBelowTheCurrentKeyAndAFailureKeepsIt)
{
    xRegistry store(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey(u"Software\\Test"));
    // The path is taken from the key that is open now, so this creates Software\Test\Nested and
    // moves the store onto it.
    ASSERT_TRUE(store.CreateKey(u"Nested"));
    ASSERT_TRUE(store.Write(u"v", 8));
    EXPECT_FALSE(store.Open(u"NoSuchKey"));
    EXPECT_TRUE(store.VerifyValue(u"v")) << "still on the nested key";
    xRegistry reader(FALSE, TRUE);
    // A new store starts at the root, so the full path is needed, and it confirms where Nested was
    // created.
    ASSERT_TRUE(reader.Open(u"Software\\Test\\Nested"));
    EXPECT_TRUE(reader.VerifyValue(u"v"));
    reader.Close();
    EXPECT_FALSE(reader.Open(u"Software\\Test\\Nested")) << "a closed store has no key to open from";
}

TEST_F(Registry, AReadOnlyStoreChangesNothing)
{
    xRegistry reader(FALSE, TRUE);
    EXPECT_FALSE(reader.CreateKey(u"Software\\Test\\New"));
    // The key is opened with success first, so the refusals below come from the read-only mode and
    // not from the lack of a key.
    ASSERT_TRUE(reader.Open(kKey));
    CStringArray strings;
    CWordArray words;
    BYTE raw[] = {1};
    POINT p{1, 2};
    POINT* pp = &p;
    EXPECT_FALSE(reader.Write(u"a", 1));
    EXPECT_FALSE(reader.Write(u"a", (DWORD)1));
    EXPECT_FALSE(reader.Write(u"a", u"t"));
    EXPECT_FALSE(reader.Write(u"a", raw, 1));
    EXPECT_FALSE(reader.Write(u"a", zRect(0, 0, 1, 1)));
    EXPECT_FALSE(reader.Write(u"a", pp));
    EXPECT_FALSE(reader.Write(u"a", words));
    EXPECT_FALSE(reader.Write(u"a", strings));
    // The cast picks the overload for object pointers; without it the array overload of the line
    // above would be called.
    EXPECT_FALSE(reader.Write(u"a", (CObject*)&strings));
    // No overload may have left a value behind while returning FALSE, and the refused CreateKey
    // must have left no key.
    EXPECT_FALSE(reader.VerifyValue(u"a"));
    EXPECT_FALSE(reader.VerifyKey(u"Software\\Test\\New"));
}

TEST_F(Registry, DamagedValuesAreRefused)
{
    // The class tag of a new class: 0xFFFF, schema, name length, name.
    auto classBytes = [](const char* name, WORD length) {
        // The length is passed apart from the name so that a test can state a wrong one. For
        // RegSample with 9 the result is FF FF 01 00 09 00 and nine letters, 15 bytes.
        std::vector<BYTE> b = {0xFF, 0xFF, 1, 0, (BYTE)length, (BYTE)(length >> 8)};
        for (const char* p = name; *p; ++p)
            b.push_back((BYTE)*p);
        return b;
    };
    std::vector<BYTE> sampleCut = classBytes("RegSample", 9);
    sampleCut.insert(sampleCut.end(), {5, 0, 0}); // the int cut short
    // A rectangle is exactly 16 bytes of REG_BINARY. These three values are one byte short, one
    // byte long, and of the right size but the wrong type.
    PutRaw(u"rect15", REG_BINARY, std::vector<BYTE>(15, 1));
    PutRaw(u"rect17", REG_BINARY, std::vector<BYTE>(17, 1));
    PutRaw(u"rectType", REG_DWORD, std::vector<BYTE>(16, 1));
    // Claims 3 words, 6 bytes, but only 4 bytes follow the count.
    PutRaw(u"wordsLying", REG_BINARY, {3, 0, 0, 0, 1, 0, 2, 0});
    // Twice this count does not fit 32 bits, so a size worked out in 32 bits would wrap to a small
    // number.
    PutRaw(u"wordsHuge", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0});
    // One word needs 4 + 2 = 6 bytes and the value has 7, so the size must match exactly, not
    // merely suffice.
    PutRaw(u"wordsOdd", REG_BINARY, {1, 0, 0, 0, 1, 0, 2});
    PutRaw(u"wordsShort", REG_BINARY, {0, 0, 0});
    // Two strings are claimed; the first says it has 3 characters and the data ends after 2.
    PutRaw(u"stringsCut", REG_BINARY, {2, 0, 3, 'a', 'b'});
    // A first WORD of 0xFFFF means that a DWORD count follows, here 0x7FFFFFFF, with a single byte
    // behind it.
    PutRaw(u"stringsHuge", REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1});
    PutRaw(u"notSerial", REG_BINARY, classBytes("xRegistry", 9));
    PutRaw(u"unknown", REG_BINARY, classBytes("CEvilThing", 10));
    // The name length claims 0xFFF0 characters while 9 are present.
    PutRaw(u"nameLies", REG_BINARY, classBytes("RegSample", 0xFFF0));
    PutRaw(u"sampleCut", REG_BINARY, sampleCut);
    // Meant for reading by reference, where no class tag comes first, so these are three of the
    // int's four bytes.
    PutRaw(u"sampleShort", REG_BINARY, {5, 0, 0});
    // A zero tag is the archive's way to store a null pointer. Read reports it as a failure.
    PutRaw(u"nullObject", REG_BINARY, {0, 0});
    // The count says one DWORD, so there is an x but no y.
    PutRaw(u"point1", REG_BINARY, {1, 0, 7, 0, 0, 0});
    PutRaw(u"pointType", REG_DWORD, {2, 0, 7, 0, 0, 0, 8, 0, 0, 0});
    PutRaw(u"empty", REG_BINARY, {});
    // A list whose second object is cut short: the first must not leak.
    std::vector<BYTE> listCut = {2, 0};
    {
        std::vector<BYTE> one = classBytes("RegSample", 9);
        one.insert(one.end(), {1, 0, 0, 0, 0}); // the int, then an empty text
        listCut.insert(listCut.end(), one.begin(), one.end());
        // 0x8001 is the class flag 0x8000 with index 1, the first entry the archive recorded,
        // which is RegSample. Two bytes of the second object's int follow.
        listCut.insert(listCut.end(), {0x01, 0x80, 2, 0}); // the class again by its tag, then a cut int
    }
    PutRaw(u"listCut", REG_BINARY, listCut);

    xRegistry reader(FALSE, TRUE);
    ASSERT_TRUE(reader.Open(kKey));
    const WCHAR* rects[] = {u"rect15", u"rect17", u"rectType", u"missing"};
    for (const WCHAR* name : rects)
    {
        // The rectangle starts with known values, since a refused read must leave it unchanged.
        zRect r(1, 2, 3, 4);
        EXPECT_FALSE(reader.Read(name, r)) << N(name);
        EXPECT_EQ(r, zRect(1, 2, 3, 4));
    }
    const WCHAR* wordValues[] = {u"wordsLying", u"wordsHuge", u"wordsOdd", u"wordsShort", u"missing"};
    for (const WCHAR* name : wordValues)
    {
        CWordArray w;
        EXPECT_FALSE(reader.Read(name, w)) << N(name);
    }
    // Read as a list of strings, rect15 claims 0x0101 = 257 items with only 13 bytes left.
    const WCHAR* serialValues[] = {u"stringsCut", u"stringsHuge", u"empty", u"rect15", u"missing"};
    for (const WCHAR* name : serialValues)
    {
        CStringArray s;
        EXPECT_FALSE(reader.Read(name, s)) << N(name);
        CStringList l;
        EXPECT_FALSE(reader.Read(name, l)) << N(name);
    }
    // Read as a single object, the leading 2 of listCut is no count but a reference to an object
    // that was not loaded.
    const WCHAR* objectValues[] = {u"notSerial", u"unknown", u"nameLies", u"sampleCut", u"nullObject",
                                   u"empty",     u"missing", u"listCut"};
    for (const WCHAR* name : objectValues)
    {
        // A non-null pointer that is only compared, not followed. A failed read must set it to
        // null so that the caller has nothing to delete.
        CObject* made = reinterpret_cast<CObject*>(&reader);
        EXPECT_FALSE(reader.Read(name, made)) << N(name);
        EXPECT_EQ(made, nullptr) << N(name);
    }
    // The first object is complete when the second one fails. The list must still come back empty,
    // with no half-read contents for the caller to free.
    CObList list;
    EXPECT_FALSE(reader.Read(u"listCut", list));
    EXPECT_EQ(list.GetCount(), 0);
    RegSample sample(4, u"kept");
    EXPECT_FALSE(reader.Read(u"sampleShort", (CObject&)sample));
    // As a point, wordsLying claims 3 DWORDs, 12 bytes, and has 6.
    const WCHAR* pointValues[] = {u"point1", u"pointType", u"wordsLying", u"missing"};
    for (const WCHAR* name : pointValues)
    {
        POINT p{11, 12};
        POINT* pp = &p;
        EXPECT_FALSE(reader.Read(name, pp)) << N(name);
        EXPECT_EQ(p.x, 11);
        EXPECT_EQ(p.y, 12);
    }
    CString text = u"old";
    // A failed text read empties the string, whereas a refused rectangle or point keeps its old
    // value.
    EXPECT_FALSE(reader.Read(u"rect15", text)) << "bytes are no text";
    EXPECT_TRUE(text.IsEmpty());
}

TEST(RegistryHolder, TheFirstCreateDecidesAndOnlyStoresAreRegistered)
{
    uitest::UserFolders folders;
    {
        // The holder hands this number on to the store it makes, where GetUserValue returns it.
        xRegistrySP sp(42);
        xRegistry& first = sp.Create(TRUE, FALSE);
        // The arguments of this call are the opposite of the first ones and have no effect,
        // because the holder already has its store.
        xRegistry& second = sp.Create(FALSE, TRUE);
        EXPECT_EQ(&first, &second);
        EXPECT_TRUE(second.IsAdmin());
        EXPECT_FALSE(second.IsReadOnly());
        EXPECT_EQ(second.GetUserValue(), 42u);
        EXPECT_FALSE(second.IsKindOf(RUNTIME_CLASS(RegDerived)));
    }
    // The registered class is shared by all holders and applies to stores made from now on.
    ASSERT_TRUE(xRegistrySP::SetRuntimeClass(RUNTIME_CLASS(RegDerived)));
    // RegSample does not derive from xRegistry, so it is refused, and the class registered before
    // stays in force.
    EXPECT_FALSE(xRegistrySP::SetRuntimeClass(RUNTIME_CLASS(RegSample)));
    {
        // A fresh holder is needed, because one that has made its store keeps it.
        xRegistrySP sp;
        xRegistry& made = sp.Create(FALSE, TRUE);
        EXPECT_TRUE(made.IsKindOf(RUNTIME_CLASS(RegDerived))) << "the registered class stays";
        EXPECT_TRUE(made.IsReadOnly());
        EXPECT_FALSE(made.IsAdmin());
    }
    // Null brings back the plain xRegistry. The setting is static, so it would otherwise reach the
    // tests that run after this one.
    EXPECT_TRUE(xRegistrySP::SetRuntimeClass(nullptr));
    xRegistrySP sp;
    EXPECT_FALSE(sp.Create(FALSE, TRUE).IsKindOf(RUNTIME_CLASS(RegDerived)));
}
} // namespace
