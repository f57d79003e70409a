// Building, printing and saving XML documents.
#include "base/zmemory.h"
#include "base/tests/zxml_test_util.h"
#include "base/zxml.h"
#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The printed text of one node at depth 0, as the printer writes it inside a document.
std::u16string PrintNode(zXmlNode* node)
{
    // The local document takes over the node and destroys it on return, so callers must pass a
    // node made with new and not use it afterwards.
    zXmlDocument doc;
    doc.Append(node);
    // For an empty element a, the text "<a />", CR, LF and the zero make 8 units; cutting 3 leaves
    // the 5 of the tag.
    std::u16string s = Printed(doc);
    // Drop the line end after the node and the terminating zero.
    return s.substr(0, s.size() - 3);
}

// Binary mode keeps CR LF pairs as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The readers under test look only at the value, so the attribute name is arbitrary.
zXmlAttribute Value(const char16_t* v)
{
    return zXmlAttribute(u"v", v);
}
} // namespace

TEST(XmlDocument, BeginDocumentPrintsExactly)
{
    zXmlDocument doc;
    zXmlElement* root = doc.BeginDocument(u"T", u"1");
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(std::u16string(u"Document"), root->GetName());
    std::u16string expected = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
                              u"<Document version=\"1\" type=\"T\" producer=\"Varnica\" />\r\n";
    // The terminating zero counts in the length that GetData reports, so it has to be added as a
    // real code unit; a literal would lose it.
    expected.push_back(0);
    EXPECT_EQ(expected, Printed(doc));
}

TEST(XmlDocument, GetDataRewritesTheWholeBlock)
{
    zXmlDocument big;
    big.BeginDocument(u"a long type name", u"1");
    zXmlDocument small;
    small.AddElement(u"s");
    zMemory memory;
    ASSERT_EQ(1, big.GetData(memory));
    // The same memory now receives a shorter text, and its length must shrink with it. "<s />",
    // CR, LF and the zero are 8 units, so 16 bytes; leftovers of the first document would make it
    // longer.
    ASSERT_EQ(1, small.GetData(memory));
    std::u16string expected = u"<s />\r\n";
    expected.push_back(0);
    ASSERT_EQ((LONG)(expected.size() * 2), memory.GetLength());
    EXPECT_EQ(expected, std::u16string(reinterpret_cast<const char16_t*>(memory.GetData()), expected.size()));
}

TEST(XmlDocument, ElementLayouts)
{
    zXmlElement* empty = new zXmlElement(u"a");
    empty->AddAttribute(u"x", u"1");
    EXPECT_EQ(u"<a x=\"1\" />", PrintNode(empty));

    zXmlElement* text = new zXmlElement(u"a");
    zXmlText* hello = new zXmlText(0);
    hello->GetText() = u"hello";
    text->Append(hello);
    // A lone plain text stays on the line of its tags. Other children each get a line of their
    // own, indented by four spaces per level.
    EXPECT_EQ(u"<a>hello</a>", PrintNode(text));

    zXmlElement* two = new zXmlElement(u"a");
    zXmlElement* b = two->AddElement(u"b");
    b->AddElement(u"c");
    zXmlComment* comment = new zXmlComment();
    comment->Content() = u" note ";
    two->Append(comment);
    EXPECT_EQ(u"<a>\r\n    <b>\r\n        <c />\r\n    </b>\r\n    <!-- note -->\r\n</a>", PrintNode(two));

    // A value holding a double quote goes between single quotes; nothing is escaped.
    zXmlElement* quoted = new zXmlElement(u"q");
    quoted->AddAttribute(u"say", u"\"hi\" & <bye>");
    quoted->AddAttribute(u"plain", u"it's");
    EXPECT_EQ(u"<q say='\"hi\" & <bye>' plain=\"it's\" />", PrintNode(quoted));

    zXmlElement* cdata = new zXmlElement(u"d");
    zXmlText* raw = new zXmlText(0);
    raw->SetCDATA(1);
    raw->GetText() = u"<b>";
    cdata->Append(raw);
    // Unlike plain text, a CDATA section moves to its own line even as the only child, and its
    // content is written as it stands.
    EXPECT_EQ(u"<d>\r\n    <![CDATA[<b>]]>\r\n</d>", PrintNode(cdata));

    zXmlUnknown* nothing = new zXmlUnknown();
    // With an empty value no angle brackets are printed, only the line end that PrintNode cuts
    // off. That line end is the blank first line in the document below.
    EXPECT_EQ(u"", PrintNode(nothing));
    zXmlDocument doc;
    doc.Append(new zXmlUnknown());
    zXmlUnknown* doctype = new zXmlUnknown();
    doctype->Value() = u"!DOCTYPE x";
    doc.Append(doctype);
    std::u16string expected = u"\r\n<!DOCTYPE x>\r\n";
    expected.push_back(0);
    EXPECT_EQ(expected, Printed(doc));
}

TEST(XmlDocument, SaveWritesUtf8WithCrLfAndReadsBack)
{
    testsupport::TempDir tmp("xml");
    std::filesystem::path dir = tmp.path();
    std::filesystem::path file = dir / "profile.xml";
    std::u16string path;
    // Widening one char at a time gives the right path only while the temporary folder's name is
    // ASCII.
    for (char c : file.string())
        path += (char16_t)c;

    zXmlDocument doc;
    zXmlElement* root = doc.BeginDocument(u"题库", u"2");
    zXmlElement* item = root->AddElement(u"item");
    item->AddAttribute(u"name", u"名字");
    zXmlText* text = new zXmlText(0);
    text->GetText() = u"正文";
    item->Append(text);
    ASSERT_EQ(1, doc.SaveAsFile(path.c_str()));

    std::string bytes = ReadFile(file);
    // The file differs from the GetData text in two ways: it is UTF-8, where the first character
    // of the type becomes E9 A2 98, and it ends after the last CR LF with no terminating zero. No
    // byte order mark is written.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
              "<Document version=\"2\" type=\"\xE9\xA2\x98\xE5\xBA\x93\" producer=\"Varnica\">\r\n"
              "    <item name=\"\xE5\x90\x8D\xE5\xAD\x97\">\xE6\xAD\xA3\xE6\x96\x87</item>\r\n"
              "</Document>\r\n",
              bytes);

    zXmlDocument back;
    ASSERT_EQ(1, back.LoadFromFile(path.c_str()));
    zXmlElement* readRoot = back.FindElement(u"Document");
    ASSERT_NE(nullptr, readRoot);
    EXPECT_EQ(std::u16string(u"题库"), readRoot->FindAttribute(u"type")->toString());
    zXmlElement* readItem = readRoot->FindElement(u"item");
    ASSERT_NE(nullptr, readItem);
    EXPECT_EQ(std::u16string(u"名字"), readItem->FindAttribute(u"name")->toString());
    ASSERT_NE(nullptr, readItem->FirstChild());
    // The cast is unchecked. It holds because the item was saved with a text as its only child.
    EXPECT_EQ(std::u16string(u"正文"), static_cast<zXmlText*>(readItem->FirstChild())->GetText().c_str());

    // A text that cannot become UTF-8 leaves the saved file as it was.
    zXmlDocument broken;
    zXmlElement* e = broken.BeginDocument(u"x", u"1");
    // D800 is a high surrogate with no low one after it, which has no UTF-8 form, so the
    // conversion fails.
    e->AddAttribute(u"bad", u"\xD800");
    EXPECT_EQ(0, broken.SaveAsFile(path.c_str()));
    EXPECT_EQ(bytes, ReadFile(file));
    EXPECT_FALSE(std::filesystem::exists(dir / "profile.xml.~tmp"));

    EXPECT_EQ(0, doc.SaveAsFile(u"/no/such/folder/x.xml"));
}

TEST(XmlDocument, DocumentsOnlyAtTheRoot)
{
    zXmlDocument doc;
    zXmlElement* root = doc.AddElement(u"r");
    EXPECT_EQ(0, root->Append(new zXmlDocument()));
    // The error is recorded on the document that owns the tree, not on the element whose Append
    // refused the node.
    EXPECT_EQ(1, doc.IsError());
    EXPECT_EQ(ZXML_ERROR_DOCUMENT_TOP_ONLY, doc.GetErrorCode());
    EXPECT_EQ(
        std::u16string(
            u"Error when zXmlDocument added to document, because zXmlDocument can only be at the root."),
        doc.GetErrorDesc());
    EXPECT_EQ(nullptr, root->FirstChild());
    // GetData clears the error before printing.
    zMemory memory;
    EXPECT_EQ(1, doc.GetData(memory));
    EXPECT_EQ(0, root->Append(nullptr));

    zXmlElement loose(u"loose");
    // An element outside any document has nowhere to record the error, so the return value is the
    // only sign of refusal.
    EXPECT_EQ(0, loose.Append(new zXmlDocument()));
    EXPECT_EQ(nullptr, loose.GetDocument());
}

TEST(XmlDocument, ClassIdentityAndTreeWalks)
{
    zXmlDocument doc;
    zXmlElement* root = doc.AddElement(u"root");
    zXmlElement* a = root->AddElement(u"a");
    zXmlText* t = new zXmlText(0);
    t->GetText() = u"42";
    root->Append(t);
    zXmlElement* b = root->AddElement(u"b");
    root->Append(new zXmlComment());

    EXPECT_EQ(&doc, a->GetDocument());
    EXPECT_EQ(&doc, static_cast<const zXmlElement*>(a)->GetDocument());
    // className gives a base name for elements and documents alike, so it cannot tell node types
    // apart. isOf matches only the exact class, and isKindOf also accepts its bases up to zObject;
    // the comparison is case-sensitive.
    EXPECT_EQ(std::u16string(u"zXmlNode"), a->className());
    EXPECT_EQ(std::u16string(u"zXmlNode"), doc.className());
    EXPECT_EQ(std::u16string(u"zXmlBase"), zXmlAttribute().className());
    EXPECT_EQ(1, a->isOf(u"zXmlElement"));
    EXPECT_EQ(0, a->isOf(u"zXmlNode"));
    EXPECT_EQ(1, a->isKindOf(u"zXmlNode"));
    EXPECT_EQ(1, a->isKindOf(u"zXmlBase"));
    EXPECT_EQ(1, a->isKindOf(u"zObject"));
    EXPECT_EQ(0, a->isKindOf(u"zXmlDocument"));
    EXPECT_EQ(0, a->isKindOf(u"zxmlelement"));
    EXPECT_EQ(1, doc.isKindOf(u"zXmlDocument"));
    EXPECT_EQ(std::u16string(u"a"), a->GetName());
    // A text node has no name and returns null, not an empty string, so check the result before
    // building a string from it.
    EXPECT_EQ(nullptr, t->GetName());

    EXPECT_EQ(b, root->FindElement(u"b"));
    EXPECT_EQ(nullptr, root->FindElement(u"B"));
    EXPECT_EQ(root, a->Parent());
    EXPECT_EQ(a, t->PreviousSibling());
    EXPECT_EQ(b, t->NextSibling());
    EXPECT_EQ(42, t->toInt());

    int visited = 0;
    // The comma counts the node and then answers 1, which means continue. The four children are a,
    // the text, b and the comment.
    EXPECT_EQ(1, root->Enum([&](const zXmlNode*) { return ++visited, 1; }));
    EXPECT_EQ(4, visited);
    visited = 0;
    // The step answers 1 on the first node and 0 on the second, so the walk stops after two, and
    // Enum returns 0 to say it was cut short.
    EXPECT_EQ(0, root->Enum([&](const zXmlNode*) { return ++visited < 2; }));
    EXPECT_EQ(2, visited);
    std::u16string names;
    // Only elements reach the step: the text between a and b and the comment after them are
    // skipped.
    EXPECT_EQ(1, root->EnumElements([&](const zXmlElement* e) { return names += e->GetName(), 1; }));
    EXPECT_EQ(u"ab", names);
    EXPECT_EQ(0, root->EnumElements([&](const zXmlElement*) { return 0; }));
    // The direct walk: a step that returns nothing sees every element; one that answers 0 stops.
    names.clear();
    EXPECT_EQ(1, root->EachElement([&](const zXmlElement* e) { names += e->GetName(); }));
    EXPECT_EQ(u"ab", names);
    visited = 0;
    EXPECT_EQ(0, root->EachElement([&](const zXmlElement*) { return ++visited, 0; }));
    EXPECT_EQ(1, visited);
    int texts = 0;
    root->EnumText([&](const zXmlText*) { ++texts; });
    EXPECT_EQ(1, texts);

    root->Clear();
    EXPECT_EQ(1, root->IsEmpty());
}

TEST(XmlDocument, AttributesOfAnElement)
{
    zXmlElement e(u"e");
    e.AddAttribute(u"flag", u"true");
    e.AddAttribute(u"off", u"f");
    e.AddAttribute(u"kind", u"b");
    EXPECT_EQ(1, e.Is(u"e"));
    EXPECT_EQ(1, e.IsTrue(u"flag"));
    EXPECT_EQ(0, e.IsTrue(u"off"));
    EXPECT_EQ(0, e.IsTrue(u"missing"));
    // The two readers differ only in how they treat a missing attribute: IsTrue takes it as false,
    // IsTrueEx as true. A present "f" is false for both.
    EXPECT_EQ(1, e.IsTrueEx(u"missing"));
    EXPECT_EQ(0, e.IsTrueEx(u"off"));
    EXPECT_EQ(1, e.CheckAttribute(u"kind", u"a", u"b"));
    EXPECT_EQ(1, e.CheckAttribute(u"kind", u"b"));
    // The value has to equal one of the alternatives; a null alternative matches nothing and does
    // not end the check with an error.
    EXPECT_EQ(0, e.CheckAttribute(u"kind", nullptr, u"c"));
    EXPECT_EQ(0, e.CheckAttribute(u"none", u"b"));
    EXPECT_EQ(e.FindAttribute(u"kind"), e.Attributes().Find(u"kind"));
    EXPECT_EQ(1, e.FindAttribute(u"kind")->NameIs(u"kind"));
    EXPECT_EQ(1, e.FindAttribute(u"kind")->ValueIs(u"x", u"b"));
    std::u16string order;
    e.EnumAttribute([&](const zXmlAttribute* a) { order += a->GetName(); });
    EXPECT_EQ(u"flagoffkind", order);
    e.AddElement(u"child");
    // Afterwards the element also reports itself empty, although a child was added just before.
    e.RemoveAllAttribute();
    EXPECT_EQ(0u, e.Attributes().GetCount());
    EXPECT_EQ(1, e.IsEmpty());
}

TEST(XmlDocument, TypedReadersOfValues)
{
    // Bad text returns the default: an empty value, a leading space, a letter after the digits or
    // eleven digits. A lone minus is the exception and gives 0. Ten characters still parse, so
    // "0000000042" gives 42.
    struct
    {
        const char16_t* v;
        int def;
        int expected;
    } ints[] = {{u"12", 7, 12},         {u"-", 7, 0}, {u"1a", 7, 7},
                {u"12345678901", 7, 7}, {u"", 7, 7},  {u"-214748364", 7, -214748364},
                {u"0000000042", 7, 42}, {u" 1", 7, 7}};
    for (const auto& c : ints)
        EXPECT_EQ(c.expected, Value(c.v).toInt(c.def)) << c.expected;

    // Exactly two hex digits with capital letters are accepted, so "0A" is 10, while "ff", "F" and
    // "0AB" return the default 9.
    struct
    {
        const char16_t* v;
        unsigned short expected;
    } bytes[] = {{u"0A", 10}, {u"ff", 9}, {u"F", 9}, {u"FF", 255}, {u"00", 0}, {u"0AB", 9}, {u"G0", 9}};
    for (const auto& c : bytes)
        EXPECT_EQ(c.expected, Value(c.v).toByte(9));

    // Up to six hex digits of either case are read as one number, with FF put in the top byte:
    // "abc" becomes 000ABC, its digits are not doubled. Names are case-sensitive, so "red" is
    // known and "Red" is not. Text that cannot be read gives 0x0000FF01, which no hex value can
    // produce because its top byte is zero.
    struct
    {
        const char16_t* v;
        DWORD expected;
    } colors[] = {{u"FF0000", 0xFFFF0000},    {u"abc", 0xFF000ABC},  {u"1234567", 0x0000FF01},
                  {u"xyz", 0x0000FF01},       {u"none", 0},          {u"red", 0xFFFF0000},
                  {u"Red", 0x0000FF01},       {u"auto", 0x0000FF01}, {u"darkYellow", 0xFF808000},
                  {u"lightGray", 0xFFD3D3D3}, {u"", 0x0000FF01},     {u"0", 0xFF000000}};
    for (const auto& c : colors)
        EXPECT_EQ(c.expected, Value(c.v).toColor());

    EXPECT_EQ(1, Value(u"0").IsFalse());
    EXPECT_EQ(1, Value(u"false").IsFalse());
    // Case matters here too: a capital T is not true.
    EXPECT_EQ(0, Value(u"T").IsTrue());
    EXPECT_EQ(1, Value(u"t").IsTrue());
    EXPECT_EQ(1, Value(u"1").IsTrue());
    EXPECT_EQ(u'題', Value(u"題目").toChar());
    EXPECT_EQ(0, Value(u"").toChar());

    // Hex digits of either case are accepted. Five digits or a stray character give 0, which a
    // caller cannot tell from a real zero.
    EXPECT_EQ(0x1Fu, Value(u"1f").toSymbol());
    EXPECT_EQ(0xF02Du, Value(u"F02D").toSymbol());
    EXPECT_EQ(0u, Value(u"12345").toSymbol());
    EXPECT_EQ(0u, Value(u"1-").toSymbol());

    // Text after the number is ignored. A number too large for the type gives 0, not infinity.
    EXPECT_FLOAT_EQ(1.5f, Value(u"1.5cm").toFloat());
    EXPECT_FLOAT_EQ(0.0f, Value(u"1e999").toFloat());
    EXPECT_FLOAT_EQ(-2.0f, Value(u"-2").toFloat());

    // A missing side counts as 0. Without the separator both sides are 0: "34" gives (0, 0), not
    // (34, 0).
    struct
    {
        const char16_t* v;
        LONG x, y;
    } points[] = {{u"3,4", 3, 4}, {u",4", 0, 4}, {u"3,", 3, 0}, {u"34", 0, 0}, {u"-3,-4", -3, -4}};
    for (const auto& c : points)
    {
        POINT p = Value(c.v).toPoint(u',');
        EXPECT_EQ(c.x, p.x);
        EXPECT_EQ(c.y, p.y);
    }
    SIZE s = Value(u"10x20").toSize(u'x');
    EXPECT_EQ(10, s.cx);
    EXPECT_EQ(20, s.cy);
}

TEST(XmlDocument, ValuesWithUnits)
{
    int number = 0;
    std::u16string unit;
    int calls = 0;
    // The step receives the number and whatever text follows it as the unit, which is empty when
    // nothing follows. It writes to outer variables so that the test can see both the values and
    // whether it ran.
    auto intFn = [&](int n, const zwstr& u)
    {
        number = n;
        unit = u.GetString();
        ++calls;
    };
    EXPECT_EQ(1, Value(u"12pt").toIntEx(intFn));
    EXPECT_EQ(12, number);
    EXPECT_EQ(u"pt", unit);
    EXPECT_EQ(1, Value(u"-3").toIntEx(intFn));
    EXPECT_EQ(-3, number);
    EXPECT_EQ(u"", unit);
    // Resetting the count here lets the last check prove that none of the three failed parses ran
    // the step.
    calls = 0;
    EXPECT_EQ(0, Value(u"pt").toIntEx(intFn));
    EXPECT_EQ(0, Value(u"-pt").toIntEx(intFn));
    EXPECT_EQ(0, Value(u"12345678901").toIntEx(intFn));
    EXPECT_EQ(0, calls);

    float f = 0;
    auto floatFn = [&](float v, const zwstr& u)
    {
        f = v;
        unit = u.GetString();
    };
    EXPECT_EQ(1, Value(u"2.5mm").toFloatEx(floatFn));
    EXPECT_FLOAT_EQ(2.5f, f);
    EXPECT_EQ(u"mm", unit);
    EXPECT_EQ(1, Value(u".5").toFloatEx(floatFn));
    EXPECT_FLOAT_EQ(0.5f, f);
    EXPECT_EQ(0, Value(u"mm").toFloatEx(floatFn));
    EXPECT_EQ(0, Value(u"").toFloatEx(floatFn));

    // The step turns number and unit into the final value, and toInt then rounds it: 1.5in becomes
    // 1.5 * 96 = 144, and 2.6 without a unit becomes 3, not 2. Text without a valid number gives
    // 0.
    auto scale = [&](float v, const zwstr& u)
    {
        unit = u.GetString();
        return u == u"in" ? v * 96 : v;
    };
    EXPECT_EQ(144, Value(u"1.5in").toInt(scale));
    EXPECT_EQ(3, Value(u"2.6").toInt(scale));
    EXPECT_EQ(0, Value(u"1.2.3in").toInt(scale));
    EXPECT_EQ(0, Value(u"-in").toInt(scale));
    EXPECT_EQ(0, Value(u"").toInt(scale));
}

TEST(XmlDocument, StringGrowth)
{
    zXmlString empty;
    EXPECT_EQ(0u, empty.capacity());
    // A string with no capacity still returns a readable empty text, never null.
    EXPECT_EQ(std::u16string(u""), empty.c_str());
    EXPECT_EQ(1, empty.isEmpty());

    zXmlString s(u"abc");
    EXPECT_EQ(3u, s.length());
    EXPECT_EQ(3u, s.capacity());
    // The string needs 4 units but has room for 3, so it grows to 4 + 3 = 7. The spare room lets
    // the next append, up to 6 units, keep the same block.
    s += u'd';
    EXPECT_EQ(7u, s.capacity()); // new length + old capacity
    s += u"ef";
    EXPECT_EQ(7u, s.capacity());
    // The source is the string's own buffer. Twelve units do not fit in 7, so the block is
    // replaced while it is being read; the old one must stay alive until it has been copied.
    s += s;
    EXPECT_EQ(std::u16string(u"abcdefabcdef"), s.c_str());
    EXPECT_EQ(3u, s.find(u'd'));
    // The search starts at index 4, past the d at 3, and finds the one at 9. A start equal to the
    // length, as with 12 below, finds nothing.
    EXPECT_EQ(9u, s.find(u'd', 4));
    EXPECT_EQ(zXmlString::npos, s.find(u'z'));
    EXPECT_EQ(zXmlString::npos, s.find(u'a', 12));

    // A string far below its capacity gives the memory back on assignment.
    zXmlString big;
    big.reserve(100);
    big = u"x";
    EXPECT_EQ(1u, big.capacity());
    zXmlString fits;
    fits.reserve(20);
    // Five units in a block of 20 are not far enough below the capacity to give it back, unlike
    // one unit in 100 above.
    fits = u"hello";
    EXPECT_EQ(20u, fits.capacity());
    fits.Assign(u"xyz", 0);
    EXPECT_EQ(0u, fits.capacity());

    zXmlString a(u"one"), b(u"two");
    a.swap(b);
    EXPECT_EQ(1, a == u"two");
    EXPECT_EQ(0, a == u"one");
    zXmlString copy(a);
    zXmlString moved(std::move(copy));
    EXPECT_EQ(1, moved == u"two");
    // Reading copy after the move is intended: a moved-from string must be empty.
    EXPECT_EQ(1, copy.isEmpty());
    moved.Empty();
    EXPECT_EQ(0u, moved.capacity());
}

namespace
{
// A store that holds only so many bytes, then runs out of memory as a full block does.
class SmallMemory : public zMemory
{
public:
    explicit SmallMemory(unsigned limit) : m_limit(limit) {}
    // The limit counts bytes and is checked before the base class writes, so a write that does not
    // fit throws and adds nothing.
    int Write(const void* data, unsigned count) override
    {
        if ((unsigned)GetLength() + count > m_limit) zApiThrowMemoryException();
        return zMemory::Write(data, count);
    }

private:
    unsigned m_limit;
};

// A chain of elements depth levels deep under the document.
zXmlElement* Chain(zXmlDocument& doc, int depth)
{
    // Keep depth at 1 or more: with 0 the loop does not run and the cast below would treat the
    // document itself as an element.
    zXmlNode* node = &doc;
    for (int i = 0; i < depth; ++i)
        node = node->AddElement(u"e");
    return static_cast<zXmlElement*>(node);
}
} // namespace

TEST(XmlDocument, DeepTreesAreDestroyedAndPrintedWithoutRecursion)
{
    {
        zXmlDocument doc;
        // Destruction that called itself once per level would need 200000 nested calls here.
        Chain(doc, 200000)->AddElement(u"leaf");
        // Leaves the scope: destroying the chain must not exhaust the stack.
    }
    zXmlDocument doc;
    zXmlElement* bottom = Chain(doc, 300);
    zXmlText* text = new zXmlText(0);
    text->GetText() = u"t";
    bottom->Append(text);
    std::u16string printed = Printed(doc);
    // The bottom element holds its text inline, every other one closes on a line of its own.
    EXPECT_NE(std::u16string::npos, printed.find(u"<e>t</e>"));
    // The last 7 units are "</e>", CR, LF and the zero; taking 6 of them leaves out the zero.
    EXPECT_EQ(u"</e>\r\n", printed.substr(printed.size() - 7, 6));
    // Each of the 300 elements has content, so each is closed by one end tag, and the text adds no
    // slash.
    EXPECT_EQ(300u, (size_t)std::count(printed.begin(), printed.end(), u'/'));

    // A text that does not fit in memory fails by the result: nothing is thrown.
    SmallMemory small(100000);
    int result = -1;
    EXPECT_NO_THROW(result = doc.GetData(small));
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, doc.IsError());
    EXPECT_EQ(0, small.GetLength());
}

TEST(XmlDocument, LoadFromFileReadsTheWholeSize)
{
    testsupport::TempDir dir;
    // Four gibibytes and sixteen bytes, sparse: the low 32 bits of the size say 16, and the first
    // 16 bytes are a document of their own.
    dir.Write("huge.xml", "<a>012345678</a>");
    ASSERT_EQ(0, truncate(dir.Native("huge.xml").c_str(), (4ll << 30) + 16));
    zXmlDocument doc;
    EXPECT_EQ(0, doc.LoadFromFile(dir.Path("huge.xml").c_str()));
    EXPECT_EQ(ZXML_ERROR_OPENING_FILE, doc.GetErrorCode());
    // A missing file gives the same error code, so only the description shows that the size was
    // the reason.
    EXPECT_NE(std::u16string::npos, std::u16string(doc.GetErrorDesc()).find(u"too large"));
    EXPECT_EQ(nullptr, doc.FirstChild());

    zXmlDocument missing;
    EXPECT_EQ(0, missing.LoadFromFile(dir.Path("missing.xml").c_str()));
    EXPECT_EQ(ZXML_ERROR_OPENING_FILE, missing.GetErrorCode());
}

TEST(XmlDocument, SavingCannotBeRedirected)
{
    testsupport::TempDir dir;
    zXmlDocument doc;
    doc.BeginDocument(u"t", u"1");
    zMemory memory;
    ASSERT_EQ(1, doc.GetData(memory));

    // A link planted at the name the save once wrote through must not receive the document.
    dir.Write("victim.txt", "victim");
    dir.Write("doc.xml", "old");
    ASSERT_EQ(0, symlink(dir.Native("victim.txt").c_str(), dir.Native("doc.xml.~tmp").c_str()));
    ASSERT_EQ(1, doc.SaveAsFile(dir.Path("doc.xml").c_str()));
    // The save must neither write through the link nor use up its name, so the link's target and
    // the link itself are both checked.
    EXPECT_EQ("victim", dir.Read("victim.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Native("doc.xml.~tmp")));
    std::string saved = dir.Read("doc.xml");
    EXPECT_EQ(0u, saved.find("<?xml"));

    // A document that is a link: the link stays, the file it names is the one saved.
    std::filesystem::create_directory(dir.Native("real"));
    dir.Write("real/target.xml", "old");
    // The target is a relative path, which is resolved from the folder that holds the link, not
    // from the working directory.
    ASSERT_EQ(0, symlink("real/target.xml", dir.Native("link.xml").c_str()));
    ASSERT_EQ(1, doc.SaveAsFile(dir.Path("link.xml").c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Native("link.xml")));
    EXPECT_EQ(saved, dir.Read("real/target.xml"));

    // A read-only document is not replaced, and nothing is left beside it.
    dir.Write("ro.xml", "old");
    // Replacing a file by renaming needs write permission on the folder, not on the file, so mode
    // 0444 alone would not prevent it; the save has to respect the file's own mode.
    chmod(dir.Native("ro.xml").c_str(), 0444);
    EXPECT_EQ(0, doc.SaveAsFile(dir.Path("ro.xml").c_str()));
    EXPECT_EQ("old", dir.Read("ro.xml"));
    // The six entries are victim.txt, doc.xml, doc.xml.~tmp, real, link.xml and ro.xml. The
    // iterator does not enter folders, so target.xml is not counted, and any leftover temporary
    // file would make it seven.
    EXPECT_EQ(6, std::distance(std::filesystem::directory_iterator(dir.path()),
                               std::filesystem::directory_iterator()));
}
