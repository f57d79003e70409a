// The archive's stored forms: exact bytes of strings, counts, collections and class tags, round
// trips, and damaged data raising CArchiveException instead of reading past the bytes or
// creating a class nobody asked for.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "testsupport/testsupport.h"

#include <memory>
#include <string>
#include <vector>

// Classes with run-time class information live in a named namespace: their registration
// functions are used through the registry, which an anonymous namespace would call unused.
namespace archive_test
{

// A small serial class with a nested object reference, and a class that is not serial.
class CPoint3 : public CObject
{
    DECLARE_SERIAL(CPoint3)
public:
    // Loading makes the object through its run-time class before Serialize fills it, so a default
    // constructor must exist. The two-argument constructor below suppresses the implicit one.
    CPoint3() = default;
    CPoint3(int x, int y) : m_x(x), m_y(y) {}
    void Serialize(CArchive& ar) override
    {
        // Both branches must name the members in the same order, since nothing in the stream
        // labels them. Each int takes four bytes, low byte first, so (1, 2) is stored as 01 00 00
        // 00 02 00 00 00.
        if (ar.IsStoring())
            ar << m_x << m_y;
        else
            ar >> m_x >> m_y;
    }
    int m_x = 0, m_y = 0;
};
// The schema number goes into the stream with the class name. Changing it breaks the expected
// bytes below and makes the "other schema" case meaningless if it becomes 2.
IMPLEMENT_SERIAL(CPoint3, CObject, 1)

class CLabel : public CObject
{
    // The macro also declares an extraction operator for CLabel pointers, which is what lets a
    // test below read straight into a CLabel* without a cast.
    DECLARE_SERIAL(CLabel)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    CString m_text;
};
IMPLEMENT_SERIAL(CLabel, CObject, 1)

class CPlain : public CObject
{
    // Gives creation through the class but no part in archives. The tests need such a class both
    // to be made by CreateObject and to be refused when a stream names it.
    DECLARE_DYNCREATE(CPlain)
};
IMPLEMENT_DYNCREATE(CPlain, CObject)
} // namespace archive_test

using namespace archive_test;

namespace
{

using Bytes = std::vector<BYTE>;

// Runs `write` into memory and gives the bytes.
template <typename F> Bytes Store(F write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Close flushes the archive's buffer into the file. Without it the length taken below
        // could miss the last bytes.
        ar.Close();
    }
    ULONGLONG n = file.GetLength();
    // Detach hands the block to the caller, so the length is taken beforehand and the block is
    // freed here. CMemFile allocates with the malloc family, hence free and not delete.
    BYTE* block = file.Detach();
    Bytes out(block, block + n);
    free(block);
    return out;
}

// Runs `read` over the bytes; true when it raised CArchiveException (which is deleted).
template <typename F> bool RaisesArchiveException(const Bytes& bytes, F read)
{
    // CMemFile wants a writable pointer, so the const input is copied. The file only attaches to
    // this memory and does not free it; the vector is declared first and so outlives both file and
    // archive.
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        // Another exception type is not caught and fails the calling test. A read that stops early
        // without raising counts as "did not raise", even when bytes are left over.
        read(ar);
    }
    catch (CArchiveException* e)
    {
        // MFC throws exceptions by pointer, so whoever catches one and does not rethrow it must
        // delete it.
        e->Delete();
        return true;
    }
    return false;
}

// For streams that should be good: nothing is caught, so a raised exception ends the calling test
// as a failure. Unread bytes at the end go unnoticed.
template <typename F> void Load(const Bytes& bytes, F read)
{
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    read(ar);
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ArchiveStrings, WideStringsCarryTheMarkAndTheShortestLength)
{
    // Three bytes of mark, a one-byte length counted in UTF-16 units rather than bytes, then each
    // unit low byte first.
    EXPECT_EQ((Bytes{0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c', 0}),
              Store([](CArchive& ar) { ar << CString(u"abc"); }));
    EXPECT_EQ((Bytes{0xFF, 0xFE, 0xFF, 0x00}), Store([](CArchive& ar) { ar << CString(); }));

    const CString long300(u'x', 300);
    Bytes bytes = Store([&](CArchive& ar) { ar << long300; });
    // 300 does not fit the one-byte length, so FF stands there and a 16-bit length follows: 300 is
    // 0x012C, stored 2C 01. That makes 3 + 1 + 2 = 6 bytes ahead of 300 units of two bytes.
    ASSERT_EQ(6u + 600u, bytes.size());
    EXPECT_EQ((Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}), Bytes(bytes.begin(), bytes.begin() + 6));
    CString back;
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(long300, back);

    // 70 000 units take the 32-bit length.
    const CString huge(u'y', 70000);
    bytes = Store([&](CArchive& ar) { ar << huge; });
    // Each length field filled with ones passes on to a wider one: FF, then FF FF, then 70000 =
    // 0x00011170 as 70 11 01 00. The header is 3 + 1 + 2 + 4 = 10 bytes.
    EXPECT_EQ((Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}),
              Bytes(bytes.begin(), bytes.begin() + 10));
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(huge, back);
}

// Without the FF FE mark the text is narrow, in the ANSI code page.
TEST(ArchiveStrings, TheNarrowFormReads)
{
    CString text;
    Load(Bytes{0x03, 'a', 'b', 'c'}, [&](CArchive& ar) { ar >> text; });
    EXPECT_EQ(CString(u"abc"), text);
    Bytes gbk = {0x02, 0xD6, 0xD0}; // one GBK character
    Load(gbk, [&](CArchive& ar) { ar >> text; });
    EXPECT_EQ(CString(u"\u4E2D"), text);
    // The first FF is the escape to a 16-bit length, here 0x0100 = 256. The two bytes after it are
    // not FE FF, so this is not taken for the wide mark.
    Bytes longNarrow = {0xFF, 0x00, 0x01};
    longNarrow.resize(3 + 256, 'z');
    Load(longNarrow, [&](CArchive& ar) { ar >> text; });
    EXPECT_EQ(CString(u'z', 256), text);
}

TEST(ArchiveCollections, CountsAndArraysKeepTheirStoredForm)
{
    CDWordArray words;
    for (DWORD v : {1u, 2u, 3u, 0xA0B0C0D0u, 5u})
        words.Add(v);
    Bytes bytes = Store([&](CArchive& ar) { words.Serialize(ar); });
    ASSERT_EQ(2u + 20u, bytes.size());
    EXPECT_EQ((Bytes{0x05, 0x00, 1, 0, 0, 0, 2, 0, 0, 0}), Bytes(bytes.begin(), bytes.begin() + 10));
    // The fourth element starts after the two-byte count and three elements of four bytes, at 2 +
    // 3 * 4 = 14. Its four different bytes would show a wrong byte order.
    EXPECT_EQ((Bytes{0xD0, 0xC0, 0xB0, 0xA0}), Bytes(bytes.begin() + 14, bytes.begin() + 18));
    CDWordArray back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(5, back.GetSize());
    EXPECT_EQ(0xA0B0C0D0u, back[3]);

    // 0xFFFE is the largest count that fits the short form. 0xFFFF is itself the escape to a
    // 32-bit count, so that value already needs six bytes.
    EXPECT_EQ((Bytes{0xFE, 0xFF}), Store([](CArchive& ar) { ar.WriteCount(0xFFFE); }));
    EXPECT_EQ((Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
              Store([](CArchive& ar) { ar.WriteCount(0xFFFF); }));

    CStringList names;
    names.AddTail(u"one");
    names.AddTail(u"two");
    CStringArray list;
    bytes = Store([&](CArchive& ar) { names.Serialize(ar); });
    Load(bytes, [&](CArchive& ar) { list.Serialize(ar); }); // the same stored form
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(CString(u"two"), list[1]);
}

TEST(ArchiveObjects, ClassesAndObjectsAreStoredOnceAndReferredToByIndex)
{
    // Repeats are recognised by address, not by value, so the same object must be passed twice for
    // the short reference to appear.
    CPoint3 a(1, 2), b(3, 4);
    Bytes bytes = Store(
        [&](CArchive& ar)
        {
            ar << &a << &b << &a;
            ar.WriteObject(nullptr);
        });
    // New class: FFFF, schema 1, name length 7, "CPoint3", then the object; the class is index
    // 1 and the first object 2. The second object's class is 0x8001; the repeated object is 2.
    Bytes expected = {0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, 'C', 'P',  'o',  'i',  'n',  't',
                      '3',  1,    0,    0,    0,    2,    0,   0,    0,    0x01, 0x80, 3,
                      0,    0,    0,    4,    0,    0,    0,   0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(expected, bytes);

    // The last pointer starts out non-null so that the check below proves the stored null really
    // overwrote it.
    CObject *first = nullptr, *second = nullptr, *again = nullptr, *none = &a;
    Load(bytes, [&](CArchive& ar) { ar >> first >> second >> again >> none; });
    // Only two objects were created for four reads. The third pointer is the first one again, and
    // giving it an owner too would delete that object twice.
    std::unique_ptr<CObject> own1(first), own2(second);
    ASSERT_TRUE(first && first->IsKindOf(RUNTIME_CLASS(CPoint3)));
    EXPECT_EQ(2, static_cast<CPoint3*>(first)->m_y);
    EXPECT_EQ(3, static_cast<CPoint3*>(second)->m_x);
    EXPECT_EQ(first, again);
    EXPECT_EQ(nullptr, none);

    CObList objects;
    objects.AddTail(&a);
    objects.AddTail(&b);
    objects.AddTail(&a);
    CObList read;
    Load(Store([&](CArchive& ar) { objects.Serialize(ar); }), [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(3, read.GetCount());
    // The list does not own its elements. Three entries hold two objects, so the head and the
    // middle entry are owned here and the tail, which equals the head, is not.
    std::unique_ptr<CObject> r1(read.GetHead()), r2(read.GetAt(read.FindIndex(1)));
    EXPECT_EQ(read.GetHead(), read.GetTail());
}

// Stored bytes are outside input: every cut of a good stream raises, and so do indices and
// classes the data has not defined.
TEST(ArchiveObjects, DamagedStreamsRaiseInsteadOfReadingOn)
{
    CPoint3 a(1, 2), b(3, 4);
    CLabel label;
    label.m_text = u"label";
    CDWordArray words;
    words.Add(7);
    // The mixture puts cuts inside a new class tag, a reused class, a second class, a short
    // string, a long string and an array.
    const Bytes good = Store(
        [&](CArchive& ar)
        {
            ar << &a << &b << &label << CString(u"text") << CString(u'w', 300);
            words.Serialize(ar);
        });
    auto readAll = [](CArchive& ar)
    {
        // Null to begin with, so that the handler can delete all three whichever read failed;
        // deleting a null pointer does nothing.
        CObject *x = nullptr, *y = nullptr, *z = nullptr;
        CString s, t;
        CDWordArray w;
        try
        {
            ar >> x >> y >> z >> s >> t;
            w.Serialize(ar);
        }
        catch (...)
        {
            delete x;
            delete y;
            delete z;
            throw;
        }
        delete x;
        delete y;
        delete z;
    };
    // The control: were the whole stream refused as well, the cuts below would prove nothing.
    EXPECT_FALSE(RaisesArchiveException(good, readAll));
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_TRUE(RaisesArchiveException(Bytes(good.begin(), good.begin() + n), readAll)) << n;

    enum Reader
    {
        Object,
        String,
        Array
    };
    struct Case
    {
        const char* what;
        Reader reader;
        Bytes bytes;
    };
    // The top bit of a tag marks a class, so 0x8003 asks for class 3. 0x7FFF announces a 32-bit
    // tag, here 0x80000009 for class 9. The overlong name has all its 256 bytes present, so its
    // length is what must be refused, not a shortage of data. The last three cases claim
    // 0x7FFFFFFF units, 0xFFFD characters and 0x7FFFFFFF elements with almost nothing behind them.
    const Case damaged[] = {
        {"object index never stored", Object, {0x05, 0x00}},
        {"class index never stored", Object, {0x03, 0x80}},
        {"big class index never stored", Object, {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}},
        {"unknown class", Object, {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'N', 'o', 'n', 'e'}},
        {"class that is not serial",
         Object,
         {0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x00, 'C', 'P', 'l', 'a', 'i', 'n'}},
        {"other schema", Object, {0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00, 'C', 'P', 'o', 'i', 'n',
                                  't',  '3',  1,    0,    0,    0,    2,   0,   0,   0}},
        {"overlong class name", Object, Concat({0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01}, Bytes(256, 'A'))},
        {"string longer than the data",
         String,
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
        {"narrow string longer than the data", String, {0xFF, 0xFD, 0xFF, 'a'}},
        {"array longer than the data", Array, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}},
    };
    for (const Case& c : damaged)
        EXPECT_TRUE(RaisesArchiveException(c.bytes,
                                           [&](CArchive& ar)
                                           {
                                               CString s;
                                               CDWordArray w;
                                               if (c.reader == Object)
                                                   delete ar.ReadObject(RUNTIME_CLASS(CPoint3));
                                               if (c.reader == String) ar >> s;
                                               if (c.reader == Array) w.Serialize(ar);
                                           }))
            << c.what;

    // A serial class of another kind than the one asked for is refused before it is made.
    const Bytes labelBytes = Store([&](CArchive& ar) { ar << &label; });
    // The same bytes load below as a CLabel, so the class asked for is the only reason for the
    // refusal.
    EXPECT_TRUE(RaisesArchiveException(labelBytes,
                                       [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CPoint3)); }));
    CLabel* back = nullptr;
    Load(labelBytes, [&](CArchive& ar) { ar >> back; });
    std::unique_ptr<CLabel> own(back);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(CString(u"label"), back->m_text);
}

TEST(ArchiveFiles, AnArchiveOverAFileRoundTripsAndAFullReadReportsTheEnd)
{
    testsupport::TempDir dir;
    const std::u16string path = dir.Path("data.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, 16); // a small buffer: values cross it
        // One round writes 4 + 14 + 8 + 8 = 34 bytes, more than twice the buffer. The string takes
        // 14: mark, length and five units.
        for (int i = 0; i < 100; i++)
            ar << i << CString(u"entry") << (LONGLONG)i * (LONGLONG)1000000000 << 2.5;
        ar.Close();
    }
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 16);
    for (int i = 0; i < 100; i++)
    {
        int v;
        CString s;
        LONGLONG big;
        double d;
        ar >> v >> s >> big >> d;
        ASSERT_EQ(i, v);
        ASSERT_EQ(CString(u"entry"), s);
        ASSERT_EQ((LONGLONG)i * (LONGLONG)1000000000, big);
        ASSERT_EQ(2.5, d);
    }
    BYTE extra;
    // Read returns the number of bytes it got, so the end shows as 0, whereas the extraction
    // operators raise.
    EXPECT_EQ(0u, ar.Read(&extra, 1));

    CFileException error;
    CFile missing;
    // Unlike the constructor that takes a path, Open reports failure by its return value and fills
    // the exception object it is given.
    EXPECT_FALSE(missing.Open(dir.Path("missing.bin").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
}

// Run-time classes: kinds, creation by class and by name.
TEST(RuntimeClasses, KindsCreationAndNames)
{
    CPoint3 p;
    EXPECT_TRUE(p.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(p.IsKindOf(RUNTIME_CLASS(CLabel)));
    EXPECT_EQ(&p, DYNAMIC_DOWNCAST(CPoint3, &p));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CLabel, &p));
    EXPECT_EQ(RUNTIME_CLASS(CPoint3), CRuntimeClass::FromName("CPoint3"));
    EXPECT_EQ(RUNTIME_CLASS(CDWordArray), CRuntimeClass::FromName(u"CDWordArray"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CMissing"));
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CPlain)->CreateObject());
    EXPECT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(CPlain)));
    // CException has class information but no creation function, so the result is null rather than
    // an object.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CException)->CreateObject());
}
