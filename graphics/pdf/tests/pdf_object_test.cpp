// The PDF object model: key order, replacement and ownership, identifiers, arrays, streams and
// equality.
#include <gtest/gtest.h>

#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfobject.h"

#include <memory>
#include <string>
#include <vector>

using namespace eg_pdf;

namespace
{
// An item that counts its own destruction.
class CountingItem : public pdfInteger
{
public:
    // The counter belongs to the test and is written through a bare pointer, so it must still be
    // alive when the item dies. The value 7 only satisfies the base constructor.
    explicit CountingItem(int* deaths) : pdfInteger(7), m_pDeaths(deaths) {}
    ~CountingItem() override { ++*m_pDeaths; }

private:
    int* m_pDeaths;
};

// Copies the keys in the order GetElements yields them, so comparing the result with a vector
// checks the order as well as the contents.
std::vector<std::u16string> Keys(const pdfDictionary& d)
{
    std::vector<std::u16string> keys;
    for (auto& entry : d.GetElements())
        keys.push_back(entry.first);
    return keys;
}
} // namespace

TEST(PdfObjectModel, EntriesAreKeptInKeyOrder)
{
    pdfDictionary font;
    // The keys go in against their sorted order, so a dictionary that kept insertion order would
    // fail.
    font.SetName(u"/Type", u"/Font");
    font.SetName(u"/BaseFont", u"/Arial");
    EXPECT_EQ(Keys(font), (std::vector<std::u16string>{u"/BaseFont", u"/Type"}));

    pdfDictionary trailer;
    trailer.SetInteger(u"/Size", 5);
    trailer.SetInteger(u"/Root", 2);
    trailer.SetInteger(u"/Info", 1);
    trailer.SetInteger(u"/ID", 0);
    // /ID comes ahead of /Info because the second letter decides: D sorts before n.
    EXPECT_EQ(Keys(trailer), (std::vector<std::u16string>{u"/ID", u"/Info", u"/Root", u"/Size"}));
}

TEST(PdfObjectModel, NamesAlwaysBeginWithASlash)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* held;
    } cases[] = {{u"Page", u"/Page"}, {u"/Page", u"/Page"}, {u"", u"/"}};
    // A missing slash is added, an existing one is not doubled, and empty text becomes the slash
    // alone.
    for (const Case& c : cases)
    {
        pdfName name(c.text);
        EXPECT_EQ(std::u16string((const WCHAR*)name.m_text), std::u16string(c.held));
        // Names report pdfKindString, so a switch on GetKind has to expect them under that value.
        EXPECT_EQ(name.GetKind(), pdfKindString);
    }
    // A null pointer is accepted and gives the same "/" as empty text.
    pdfName none(nullptr);
    EXPECT_EQ(std::u16string((const WCHAR*)none.m_text), u"/");
}

TEST(PdfObjectModel, SettersReplaceAndDestroyTheOldItem)
{
    pdfDictionary d;
    d.SetInteger(u"/Count", 1);
    d.SetInteger(u"/Count", 2);
    EXPECT_EQ(d.GetCount(), 1);
    EXPECT_EQ(d.GetInteger(u"/Count"), 2);

    // This counter is declared after d and so goes away before it. No CountingItem may remain in d
    // when the test ends, or its destructor would write to a dead variable; the SetName on /M
    // below removes the last one.
    int deaths = 0;
    d.SetItem(u"/N", new CountingItem(&deaths));
    EXPECT_EQ(deaths, 0);
    d.SetItem(u"/N", new pdfInteger(3));
    // The count moves from 0 to 1 inside SetItem itself: the old item dies at replacement, not
    // when the dictionary does.
    EXPECT_EQ(deaths, 1) << "the replaced item is destroyed";
    EXPECT_EQ(d.GetInteger(u"/N"), 3);

    // Setting the same item again keeps it alive.
    CountingItem* same = new CountingItem(&deaths);
    // The second call finds the very pointer it is asked to store. A setter that deleted the old
    // item without comparing would destroy the new one too, and the count would read 2.
    d.SetItem(u"/M", same);
    d.SetItem(u"/M", same);
    EXPECT_EQ(deaths, 1);

    // A typed setter meeting another kind replaces the item.
    d.SetName(u"/M", u"/X");
    // GetInteger on an entry that now holds a name gives 0 and does not convert.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(d.GetInteger(u"/M"), 0);

    {
        // The inner scope ends the owner's life before the count is read. One item hangs directly
        // under /A and one inside the array under /B, so destruction has to pass through the
        // array: 2 + 1 + 1 = 4.
        pdfDictionary owner;
        owner.SetItem(u"/A", new CountingItem(&deaths));
        pdfArray* a = new pdfArray();
        a->Add(new CountingItem(&deaths));
        owner.SetItem(u"/B", a);
    }
    EXPECT_EQ(deaths, 4) << "dictionaries and arrays destroy what they hold";
}

TEST(PdfObjectModel, MissingKeysAndRemoval)
{
    pdfDictionary d;
    d.SetWString(u"/Title", u"T", pdfStringUnicode);
    d.SetRect(u"/MediaBox", pdfRect(0, 0, 595.2756, 841.8898));
    // RemoveKey returns how many entries went: 0 for an absent key, 1 for a present one.
    EXPECT_EQ(d.RemoveKey(u"/Absent"), 0);
    EXPECT_EQ(d.GetCount(), 2);
    EXPECT_EQ(d.Find(u"/Absent"), nullptr);
    // Getters answer an absent key with zero or empty text and add no entry. A stored 0 looks the
    // same, so only Find or HasKey can tell the two apart.
    EXPECT_EQ(d.GetInteger(u"/Absent"), 0);
    EXPECT_EQ(d.GetWString(u"/Absent").GetLength(), 0);
    pdfRect none = d.GetRect(u"/Absent");
    EXPECT_EQ(none.m_x1 + none.m_x2 + none.m_y1 + none.m_y2, 0.0);
    pdfRect box = d.GetRect(u"/MediaBox");
    // The rectangle comes back with its full double values; rounding belongs to the written file,
    // not to the object.
    EXPECT_DOUBLE_EQ(box.m_x2, 595.2756);
    EXPECT_DOUBLE_EQ(box.m_y2, 841.8898);
    EXPECT_EQ(std::u16string((const WCHAR*)d.GetWString(u"/Title")), u"T");
    EXPECT_EQ(d.RemoveKey(u"/Title"), 1);
    EXPECT_FALSE(d.HasKey(u"/Title"));
    EXPECT_EQ(d.GetCount(), 1);
}

TEST(PdfObjectModel, KeysLongerThanThirtyTwoCharactersAreRefused)
{
    pdfDictionary d;
    int deaths = 0;
    // The slash counts towards the limit: 1 + 31 = 32 characters are accepted, one more is
    // refused.
    std::u16string longest = u"/" + std::u16string(31, u'K');
    std::u16string tooLong = longest + u"K";
    EXPECT_EQ(d.SetItem(longest.c_str(), new pdfInteger(1)), 1);
    // SetItem takes ownership even when it returns 0, so the caller must not delete or reuse the
    // item afterwards.
    EXPECT_EQ(d.SetItem(tooLong.c_str(), new CountingItem(&deaths)), 0);
    EXPECT_EQ(deaths, 1) << "a refused item is not leaked";
    EXPECT_EQ(d.SetInteger(tooLong.c_str(), 3), 0);
    // An empty key is refused as well, which leaves the 32-character key as the only entry.
    EXPECT_EQ(d.SetItem(u"", new pdfInteger(1)), 0);
    EXPECT_EQ(d.GetCount(), 1);
}

TEST(PdfObjectModel, ObjectIdentifierOrderAndKey)
{
    // Identifiers sort by number, then by generation: (1,0), (1,1), (2,0). The empty one, (0,0),
    // sorts after them all despite its zero number.
    pdfObjectID a(1, 0), b(1, 1), c(2, 0), none(0, 0);
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_LT(b.Compare(c), 0);
    EXPECT_LT(c.Compare(none), 0);
    EXPECT_GT(none.Compare(a), 0);
    EXPECT_GT(c.Compare(a), 0);
    EXPECT_EQ(none.Compare(pdfObjectID()), 0);
    EXPECT_EQ(a.Compare(pdfObjectID(1, 0)), 0);
    // The generation fills the bits from 16 up and the number the low 16, so 5 with generation 2
    // gives 131072 + 5 = 131077.
    EXPECT_EQ(pdfObjectID(5, 2).GetKey(), (2u << 16) | 5u);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(a.IsEmpty());
}

TEST(PdfObjectModel, InsertAtAppendsAtTheCountAndRefusesBeyond)
{
    pdfArray a;
    a.Add(new pdfInteger(1));
    // With one element held, index 1 equals the count and appends. The following insert at 0
    // shifts both up, giving 0, 1, 2.
    EXPECT_EQ(a.InsertAt(1, new pdfInteger(2)), 1);
    EXPECT_EQ(a.InsertAt(0, new pdfInteger(0)), 1);
    ASSERT_EQ(a.GetCount(), 3);
    // Each value equals its index only if both inserts landed in the right place.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<pdfInteger*>(a.GetAt(i))->m_nValue, i);
    int deaths = 0;
    // With three elements the valid positions are 0 to 3, so 4 and -1 are both refused and the
    // array stays as it was.
    EXPECT_EQ(a.InsertAt(a.GetCount() + 1, new CountingItem(&deaths)), 0);
    EXPECT_EQ(a.InsertAt(-1, new CountingItem(&deaths)), 0);
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_EQ(deaths, 2) << "a refused item is destroyed, not leaked";
    EXPECT_EQ(a.GetAt(3), nullptr);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
}

TEST(PdfObjectModel, SetReferenceNumbersOnceThroughTheOwnersTable)
{
    pdfDocument doc;
    pdfDictionary* holder = new pdfDictionary(&doc);
    pdfDictionary* target = new pdfDictionary();
    // Nothing in the test deletes these two; they are handed to the document instead.
    doc.RegisterForCleanup(holder);
    doc.RegisterForCleanup(target);
    // Taken before SetReference, which adds one entry to the table: the new object's number is the
    // old count plus one.
    int next = doc.GetReferenceTable().GetCount() + 1;
    ASSERT_EQ(holder->SetReference(u"/A", target), 1);
    ASSERT_TRUE(target->IsIndirect());
    // The target had no owner; being referenced gives it the holder's.
    EXPECT_EQ(target->GetOwner(), &doc);
    EXPECT_EQ(target->GetObjectID()->GetNumber(), next);
    pdfReference* first = target->GetReference();
    EXPECT_EQ(first->GetObject(), target);
    holder->SetReference(u"/B", target);
    EXPECT_EQ(target->GetReference(), first) << "the second reference reuses the first";
    // The table did not grow again, so any number of references to one object share a single
    // entry.
    EXPECT_EQ(doc.GetReferenceTable().GetCount(), next);
    EXPECT_EQ(doc.GetReferenceTable().FindReference(pdfObjectID(next, 0)), first);

    // A dictionary without an owner cannot number anything.
    pdfDictionary orphan;
    pdfDictionary loose;
    EXPECT_EQ(orphan.SetReference(u"/A", &loose), 0);
    EXPECT_FALSE(loose.IsIndirect());
}

TEST(PdfObjectModel, OwnerIsSetOnlyOnce)
{
    pdfDocument a, b;
    pdfDictionary d;
    // The first owner wins; a later call with another document changes nothing.
    d.SetOwner(&a);
    d.SetOwner(&b);
    EXPECT_EQ(d.GetOwner(), &a);
}

TEST(PdfObjectModel, CompressedStreamsGetAFilterOnlyWhenShorter)
{
    pdfDocument doc;
    // The dictionary needs its document here, because the compression option is read from there.
    pdfDictionary text(&doc);
    std::string repetitive(4000, 'a');
    text.SetStream(repetitive.data(), (int)repetitive.size(), 1);
    ASSERT_NE(text.Find(u"/Filter"), nullptr);
    EXPECT_EQ(std::u16string((const WCHAR*)static_cast<pdfName*>(text.Find(u"/Filter"))->m_text), u"/FlateDecode");
    EXPECT_LT(text.GetInteger(u"/Length"), 4000);
    // /Length must describe the bytes as stored after compression, not the 4000 passed in.
    EXPECT_EQ(text.GetInteger(u"/Length"), text.GetStream()->GetLength());
    // The byte just past the length is read on purpose: the buffer holds one more than GetLength
    // reports.
    EXPECT_EQ(text.GetStream()->GetData()[text.GetStream()->GetLength()], 0) << "kept zero-terminated";

    // Five bytes cannot shrink under a zlib header and checksum.
    pdfDictionary small(&doc);
    // The two header bytes and four checksum bytes alone make six, more than the input, so the
    // original bytes are kept and no filter is named.
    small.SetStream("abcde", 5, 1);
    EXPECT_EQ(small.Find(u"/Filter"), nullptr);
    EXPECT_EQ(small.GetInteger(u"/Length"), 5);
    EXPECT_EQ(std::string(small.GetStream()->GetData(), 5), "abcde");

    // Without compression, or with the document's option off, the bytes stay.
    pdfDictionary plain(&doc);
    plain.SetStream(repetitive.data(), (int)repetitive.size(), 0);
    EXPECT_EQ(plain.Find(u"/Filter"), nullptr);
    EXPECT_EQ(plain.GetInteger(u"/Length"), 4000);
    // Switched off only now, since the first case needs it on. It overrides the compress argument
    // of 1 passed below.
    doc.GetOptions().m_bCompressStreams = 0;
    pdfDictionary off(&doc);
    off.SetStream(repetitive.data(), (int)repetitive.size(), 1);
    EXPECT_EQ(off.Find(u"/Filter"), nullptr);

    pdfStream empty(nullptr, 0, nullptr);
    // Deflate reports 0 when there is nothing to compress.
    EXPECT_EQ(empty.Deflate(), 0);
}

TEST(PdfObjectModel, DictionaryEquality)
{
    // Returns a new dictionary the caller owns. Null bytes skip SetStream, which leaves both the
    // stream and its /Length entry out; compression is off so the bytes are compared as given.
    auto make = [](const char* bytes, int n) {
        pdfDictionary* d = new pdfDictionary();
        d->SetName(u"/Type", u"/XObject");
        d->SetInteger(u"/Width", 4);
        d->SetRect(u"/BBox", pdfRect(0, 0, 1, 1));
        d->SetLiteral(u"/Decode", "[1 0]");
        if (bytes) d->SetStream(bytes, n, 0);
        return d;
    };
    std::unique_ptr<pdfDictionary> a(make("abcd", 4)), b(make("abcd", 4)), c(make("abce", 4)), d(make(nullptr, 0)),
        e(make(nullptr, 0));
    EXPECT_TRUE(a->IsEqualDictionary(b.get()));
    EXPECT_FALSE(a->IsEqualDictionary(c.get())) << "same length, different bytes";
    EXPECT_FALSE(a->IsEqualDictionary(d.get())) << "only one has a stream";
    EXPECT_TRUE(d->IsEqualDictionary(e.get()));
    // First a differing value under the same keys, then the value is restored and a fifth key
    // added, so each check fails for one reason only.
    e->SetInteger(u"/Width", 5);
    EXPECT_FALSE(d->IsEqualDictionary(e.get()));
    e->SetInteger(u"/Width", 4);
    e->SetInteger(u"/Height", 4);
    EXPECT_FALSE(d->IsEqualDictionary(e.get())) << "entry counts differ";

    // Value equality of the primitives.
    pdfWString s1(u"x", 6), s2(u"x", 6), s3(u"x", 0);
    EXPECT_TRUE(s1.IsEqual(&s2));
    EXPECT_FALSE(s1.IsEqual(&s3));
    pdfName n1(u"/x");
    EXPECT_FALSE(s1.IsEqual(&n1));
    pdfReal r1(1.5), r2(1.5);
    pdfInteger i1(1);
    EXPECT_TRUE(r1.IsEqual(&r2));
    EXPECT_FALSE(r1.IsEqual(&i1));
    pdfDictionary x, y;
    // Even two empty dictionaries are unequal here, so code that compares items generically must
    // call IsEqualDictionary for them.
    EXPECT_FALSE(x.IsEqual(&y)) << "dictionaries compare only through IsEqualDictionary";
}

TEST(PdfObjectModel, ClassNamesAndKinds)
{
    pdfDocument doc;
    // ObjectIs accepts the object's own class name and those of its bases, and the comparison is
    // case-sensitive.
    EXPECT_TRUE(doc.ObjectIs(u"pdfDocument"));
    EXPECT_TRUE(doc.ObjectIs(u"pdfObject"));
    EXPECT_TRUE(doc.ObjectIs(u"pdfItem"));
    EXPECT_FALSE(doc.ObjectIs(u"pdfdocument"));
    EXPECT_EQ(doc.GetKind(), pdfKindDocument);
    EXPECT_TRUE(doc.GetCatalog().ObjectIs(u"pdfDictionary"));
    EXPECT_TRUE(doc.GetPages().ObjectIs(u"pdfPages"));
    pdfArray a;
    EXPECT_TRUE(a.ObjectIs(u"pdfArray"));
    EXPECT_FALSE(a.ObjectIs(u"pdfDictionary"));
    pdfInteger i(1);
    EXPECT_TRUE(i.ObjectIs(u"pdfItem"));
    // Integers are items but not objects: the two names mark different levels of the hierarchy.
    EXPECT_FALSE(i.ObjectIs(u"pdfObject"));
    // CreateEmpty gives a new item of the same kind, which the caller must delete; the temporary
    // it came from is gone by the next line.
    std::unique_ptr<pdfItem> empty(pdfReference().CreateEmpty());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetKind(), pdfKindReference);
    // Not every kind supports CreateEmpty, so callers have to test for null.
    EXPECT_EQ(i.CreateEmpty(), nullptr);
}
