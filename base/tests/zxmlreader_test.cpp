// Reading XML from memory and files: encodings, damage, and readers on several threads.
#include "base/zmemory.h"
#include "base/tests/zxml_test_util.h"
#include "base/zxml.h"
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Reads in binary mode, so line ends and byte order marks arrive unchanged. A missing or empty
// file is reported without stopping the test, and the caller goes on with an empty vector.
std::vector<unsigned char> ReadFixture(const char* name)
{
    std::ifstream in(std::string(VARNICA_TESTDATA) + "/xml/" + name, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. Stream buffer iterators also copy white space, which extraction with >> would
    // skip.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// Makes UTF-16 text printable in failure messages. A unit of 128 or above becomes "?", so a
// surrogate pair shows as two of them, and null gives an empty string.
std::string Narrow(const char16_t* s)
{
    std::string out;
    for (; s && *s; ++s)
        out += *s < 128 ? (char)*s : '?';
    return out;
}

// The text of the first text child of the root element of a one-element document.
std::u16string RootText(const char16_t* xml)
{
    zXmlDocument doc;
    // Load returns 0 for success and 1 for failure, the reverse of LoadFromMemory and
    // LoadFromFile. The check is not fatal, so whatever was read is still examined below.
    EXPECT_EQ(0, doc.Load(xml)) << std::u16string(xml).size();
    zXmlNode* root = doc.FirstChild();
    // The marker keeps "no text node" apart from an empty text. Only the first child counts: for
    // "<a><b/>x</a>" the result is the marker, although a text follows.
    if (!root || !root->FirstChild() || !root->FirstChild()->isOf(zXmlText::ID())) return u"<none>";
    // The return type copies the text into a std::u16string before doc is destroyed at the end of
    // the function.
    return static_cast<zXmlText*>(root->FirstChild())->GetText().c_str();
}
} // namespace

TEST(XmlReader, AllEncodingsGiveTheSameTree)
{
    const char* files[] = {"utf8.xml",        "utf8_bom.xml", "utf16le_bom.xml",
                           "utf16be_bom.xml", "utf16le.xml",  "gbk.xml"};
    // Filled from the first file in the list; the later files, and then all of them again through
    // the file reader, must print exactly the same.
    std::u16string expected;
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        std::vector<unsigned char> bytes = ReadFixture(file);
        // Two zero bytes end the buffer with a zero unit even when the text is UTF-16. They are
        // not part of the input: a file of 100 bytes makes a vector of 102, and the length passed
        // is 100.
        bytes.push_back(0);
        bytes.push_back(0);
        zXmlDocument doc;
        ASSERT_EQ(1, doc.LoadFromMemory(bytes.data(), (int)bytes.size() - 2)) << Narrow(doc.GetErrorDesc());
        zXmlElement* root = doc.FindElement(u"Document");
        ASSERT_NE(nullptr, root);
        ASSERT_NE(nullptr, root->FindAttribute(u"type"));
        EXPECT_EQ(std::u16string(u"题库"), root->FindAttribute(u"type")->toString());
        zXmlElement* item = root->FindElement(u"item");
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(std::u16string(u"a&b"), item->FindAttribute(u"name")->toString());
        std::u16string printed = Printed(doc);
        if (expected.empty()) expected = printed;
        EXPECT_EQ(expected, printed);
    }
    // Agreement alone would also hold if every file were read wrongly in the same way, so the
    // printed form is checked against a literal too. It shows text unescaped, hence the bare & and
    // <.
    EXPECT_NE(std::u16string::npos, expected.find(u"<item id=\"1\" name=\"a&b\">文本 <x></item>"));

    // The same files through the file reader.
    for (const char* file : files)
    {
        zXmlDocument doc;
        std::u16string path = testsupport::U16(std::string(VARNICA_TESTDATA) + "/xml/" + file);
        ASSERT_EQ(1, doc.LoadFromFile(path.c_str())) << file;
        EXPECT_EQ(expected, Printed(doc)) << file;
    }
    zXmlDocument missing;
    // A file that cannot be opened gives 0, the failure value of this reader.
    EXPECT_EQ(0, missing.LoadFromFile(u"/no/such/file.xml"));
}

// LoadFromMemory may rewrite the caller's buffer, so the bytes must be writable and are not the
// original input afterwards. Here FE FF 00 3C becomes FF FE 3C 00.
TEST(XmlReader, BigEndianInputIsSwappedInPlace)
{
    const unsigned char be[] = {0xFE, 0xFF, 0, '<', 0, 'a', 0, '/', 0, '>', 0, 0};
    std::vector<unsigned char> bytes(be, be + sizeof(be));
    zXmlDocument doc;
    // The length is 10: two bytes of mark and four units of two bytes. The closing zero unit is
    // left out.
    ASSERT_EQ(1, doc.LoadFromMemory(bytes.data(), 10));
    EXPECT_NE(nullptr, doc.FindElement(u"a"));
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFE, bytes[1]);
    EXPECT_EQ('<', bytes[2]);
    EXPECT_EQ(0, bytes[3]);

    // Unmarked big-endian ASCII text.
    const unsigned char unmarked[] = {0, '<', 0, 'b', 0, '/', 0, '>', 0, 0};
    std::vector<unsigned char> plain(unmarked, unmarked + sizeof(unmarked));
    zXmlDocument doc2;
    // Four units make 8 bytes. With no mark, the byte order has to be found from the text itself,
    // which starts with a zero byte before "<".
    ASSERT_EQ(1, doc2.LoadFromMemory(plain.data(), 8));
    EXPECT_NE(nullptr, doc2.FindElement(u"b"));
}

// Input without a node is an error, not an empty success. The two return conventions meet here:
// Load reports the failure as 1, LoadFromMemory as 0.
TEST(XmlReader, EmptyInput)
{
    zXmlDocument doc;
    EXPECT_EQ(1, doc.Load(u""));
    EXPECT_EQ(std::u16string(u"Error document empty."), doc.GetErrorDesc());
    EXPECT_EQ(1, doc.Load(nullptr));
    unsigned char zero[2] = {0, 0};
    zXmlDocument doc2;
    EXPECT_EQ(0, doc2.LoadFromMemory(zero, 0));
    EXPECT_EQ(ZXML_ERROR_DOCUMENT_EMPTY, doc2.GetErrorCode());
    zXmlDocument doc3;
    EXPECT_EQ(1, doc3.Load(u"  \r\n  "));
    // Text with no markup before it leaves the document without a node, so it counts as empty,
    // just as white space does.
    EXPECT_EQ(1, doc3.Load(u"just text"));
    EXPECT_EQ(ZXML_ERROR_DOCUMENT_EMPTY, doc3.GetErrorCode());
}

TEST(XmlReader, ErrorTexts)
{
    // The position in this table is the error code, so the order must follow the codes. "Error
    // document empty.", for example, is entry 12 and must be the text for code 12.
    const char16_t* texts[] = {
        u"No error",
        u"Error",
        u"Failed to open file",
        u"Error parsing Element.",
        u"Failed to read Element name",
        u"Error reading Element value.",
        u"Error reading Attributes.",
        u"Error: empty tag.",
        u"Error reading end tag.",
        u"Error parsing Unknown.",
        u"Error parsing Comment.",
        u"Error parsing Declaration.",
        u"Error document empty.",
        u"Error null (0) or unexpected EOF found in input stream.",
        u"Error parsing CDATA.",
        u"Error when zXmlDocument added to document, because zXmlDocument can only be at the root.",
    };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::u16string(texts[i]), zXmlDocument::GetErrorText(i)) << i;
}

TEST(XmlReader, MalformedInputReportsTheFirstError)
{
    // Each input is paired with the code of its first error. Some codes are less obvious: a
    // repeated attribute and an unclosed quote are errors of the element, not of its attributes,
    // and "&#X41;" fails because the hexadecimal mark must be a small x. "<a" fails on the name,
    // while "<a " has a complete name and fails on the attributes.
    struct Case
    {
        const char16_t* xml;
        int code;
    } cases[] = {
        {u"<a>x</b>", ZXML_ERROR_READING_END_TAG},
        {u"<a>x</ab>", ZXML_ERROR_READING_END_TAG},
        {u"<a>", ZXML_ERROR_READING_END_TAG},
        {u"<a></a", ZXML_ERROR_READING_END_TAG},
        {u"<a x='1' x='2'/>", ZXML_ERROR_PARSING_ELEMENT},
        {u"<a x=\"1/>", ZXML_ERROR_PARSING_ELEMENT},
        {u"<a/ >", ZXML_ERROR_PARSING_EMPTY},
        {u"<a>&#x12G;</a>", ZXML_ERROR_READING_ELEMENT_VALUE},
        {u"<a>&#x;</a>", ZXML_ERROR_READING_ELEMENT_VALUE},
        {u"<a>&#;</a>", ZXML_ERROR_READING_ELEMENT_VALUE},
        {u"<a>&#65</a>", ZXML_ERROR_READING_ELEMENT_VALUE},
        {u"<a>&#X41;</a>", ZXML_ERROR_READING_ELEMENT_VALUE},
        {u"<a x>", ZXML_ERROR_READING_ATTRIBUTES},
        {u"<a x= >", ZXML_ERROR_READING_ATTRIBUTES},
        {u"<a x=y\"z>", ZXML_ERROR_READING_ATTRIBUTES},
        {u"<a ", ZXML_ERROR_READING_ATTRIBUTES},
        {u"<a", ZXML_ERROR_FAILED_TO_READ_ELEMENT_NAME},
        // A second error on the way out does not replace the first one.
        {u"<r><a x='1' x='2'/></r>", ZXML_ERROR_PARSING_ELEMENT},
        {u"<r><s><t/ ></s></r>", ZXML_ERROR_PARSING_EMPTY},
    };
    for (const Case& c : cases)
    {
        // A fresh document for each case, since a later Load adds to the tree already there.
        zXmlDocument doc;
        EXPECT_EQ(1, doc.Load(c.xml)) << Narrow(c.xml);
        EXPECT_EQ(c.code, doc.GetErrorCode()) << Narrow(c.xml);
        // The description stored with the error must be the one the static table gives for the
        // same code.
        EXPECT_EQ(std::u16string(zXmlDocument::GetErrorText(c.code)), doc.GetErrorDesc());
    }

    // What was read before the error stays in the tree.
    zXmlDocument doc;
    // The comment is complete before the end tag fails, so a failed Load does not mean an empty
    // tree.
    EXPECT_EQ(1, doc.Load(u"<!--kept--><a>x</b>"));
    ASSERT_NE(nullptr, doc.FirstChild());
    EXPECT_EQ(1, doc.FirstChild()->isOf(zXmlComment::ID()));
}

// Once a node has been read, plain text at the top level ends the reading with success. The "<b>"
// behind it is never parsed; if it were, its missing end tag would make Load return 1.
TEST(XmlReader, DamageAfterTheLastNodeIsIgnored)
{
    zXmlDocument doc;
    EXPECT_EQ(0, doc.Load(u"<a/>  junk <b>"));
    EXPECT_NE(nullptr, doc.FindElement(u"a"));
    EXPECT_EQ(nullptr, doc.FindElement(u"b"));
}

TEST(XmlReader, AttributesQuotedAndUnquoted)
{
    zXmlDocument doc;
    ASSERT_EQ(0, doc.Load(u"<a x=1 y='2' z=\"3\" w='say \"hi\"' v=\"&lt;&#x41;\"/>"));
    zXmlElement* a = doc.FindElement(u"a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(5u, a->Attributes().GetCount());
    EXPECT_EQ(std::u16string(u"1"), a->FindAttribute(u"x")->toString());
    EXPECT_EQ(std::u16string(u"2"), a->FindAttribute(u"y")->toString());
    EXPECT_EQ(std::u16string(u"3"), a->FindAttribute(u"z")->toString());
    EXPECT_EQ(std::u16string(u"say \"hi\""), a->FindAttribute(u"w")->toString());
    // References are decoded inside quotes: &lt; gives "<" and 0x41 is 65, the letter A.
    EXPECT_EQ(std::u16string(u"<A"), a->FindAttribute(u"v")->toString());
    // Attributes keep their order.
    EXPECT_EQ(std::u16string(u"x"), a->Attributes().GetHead()->GetName());
    EXPECT_EQ(std::u16string(u"v"), a->Attributes().GetTail()->GetName());
    // Unquoted values are taken literally; names may hold a prefix.
    zXmlDocument doc2;
    ASSERT_EQ(0, doc2.Load(u"<w:p w:val=a&amp;b>t</w:p>"));
    // Without quotes the reference is not decoded, so all seven units of "a&amp;b" remain in the
    // value.
    EXPECT_EQ(std::u16string(u"a&amp;b"), doc2.FindElement(u"w:p")->FindAttribute(u"w:val")->toString());
}

TEST(XmlReader, CharacterReferences)
{
    // Decimal 65 is A and hexadecimal 42 is 66, which is B. The blanks between the references
    // survive as well.
    EXPECT_EQ(u"<b> & A B", RootText(u"<a>&lt;b&gt; &amp; &#65; &#x42;</a>"));
    // An unknown name is no error: only the ampersand is dropped and the rest stays as ordinary
    // text.
    EXPECT_EQ(u"nbsp;x", RootText(u"<a>&nbsp;x</a>"));
    EXPECT_EQ(u"\"'", RootText(u"<a>&quot;&apos;</a>"));
    // Above U+FFFF: a surrogate pair.
    EXPECT_EQ(u"\U0001F600", RootText(u"<a>&#x1F600;</a>"));
    // 65601 is 0x10041. Cut to 16 bits it would become 0x41, a plain A, so this shows that the
    // high part is kept.
    EXPECT_EQ(u"\U00010041", RootText(u"<a>&#65601;</a>"));
    // The same check with a more harmful result: cut to 16 bits, 0x1003C would become "<".
    EXPECT_EQ(u"\U0001003C", RootText(u"<a>&#x1003C;</a>"));
    // The highest code point there is; one more, 0x110000, must fail, as the next test shows.
    EXPECT_EQ(u"\U0010FFFF", RootText(u"<a>&#x10FFFF;</a>"));
    EXPECT_EQ(u"\uFFFF", RootText(u"<a>&#xFFFF;</a>"));
    EXPECT_EQ(u"\u4E2D", RootText(u"<a>&#20013;</a>"));
    // Hexadecimal digits may mix upper and lower case. The value is 20013, the same character as
    // in the decimal line above.
    EXPECT_EQ(u"\u4E2D", RootText(u"<a>&#x4e2D;</a>"));
    // White space is kept exactly.
    EXPECT_EQ(u"  two  words \r\n", RootText(u"<a>  two  words \r\n</a>"));
}

TEST(XmlReader, ReferencesThatNameNoCharacterFail)
{
    // Values must neither wrap to another character (a "<" would change the structure a later
    // reader sees) nor put a NUL or half a pair into the text.
    for (const char16_t* xml :
         {u"<a>&#0;</a>", u"<a>&#x0000;</a>", u"<a>&#xD800;</a>",
          u"<a>&#xDFFF;</a>", u"<a>&#56320;</a>", u"<a>&#x110000;</a>", u"<a>&#1114112;</a>",
          u"<a>&#x100000000000003C;</a>", u"<a>&#4294967356;</a>"})
    {
        // The list covers zero, surrogates on their own (56320 is 0xDC00), values just past the
        // last code point (1114112 is 0x110000) and values that overflow. 4294967356 is 2 to the
        // 32nd plus 60, so 32-bit arithmetic would turn it into 60, which is "<".
        zXmlDocument doc;
        EXPECT_EQ(1, doc.Load(xml)) << Narrow(xml);
        EXPECT_EQ(ZXML_ERROR_READING_ELEMENT_VALUE, doc.GetErrorCode()) << Narrow(xml);
    }
    zXmlDocument attribute;
    EXPECT_EQ(1, attribute.Load(u"<a v='&#x110000;'/>"));
    // The same bad reference inside an attribute is reported as an error of the element, not of an
    // element value.
    EXPECT_EQ(ZXML_ERROR_PARSING_ELEMENT, attribute.GetErrorCode());
    zXmlDocument pair;
    ASSERT_EQ(0, pair.Load(u"<a v='&#x1F600;'/>"));
    EXPECT_EQ(std::u16string(u"\U0001F600"),
              static_cast<zXmlElement*>(pair.FirstChild())->FindAttribute(u"v")->toString());
}

TEST(XmlReader, ManyAttributesAreCheckedForDuplicatesInLinearTime)
{
    // Forty thousand attributes once took seconds; the duplicate at the very end is still found.
    auto element = [](int count, bool duplicateLast)
    {
        // Builds one empty element with attributes n0, n1 and so on. With duplicateLast the last
        // one is named n0 again, so a count of 2 gives n0 twice.
        std::u16string s = u"<a";
        for (int i = 0; i < count; ++i)
        {
            std::string name = " n" + std::to_string(duplicateLast && i == count - 1 ? 0 : i) + "='v'";
            s += std::u16string(name.begin(), name.end());
        }
        return s + u"/>";
    };
    zXmlDocument unique;
    // No time is measured. Comparing each attribute with all earlier ones would take about 800
    // million comparisons here, which would show only as a slow run.
    ASSERT_EQ(0, unique.Load(element(40000, false).c_str()));
    int count = 0;
    static_cast<zXmlElement*>(unique.FirstChild())->EnumAttribute([&](const zXmlAttribute*) { ++count; });
    EXPECT_EQ(40000, count);
    // Short lists are tried beside the long one, because the duplicate must be found whatever the
    // number of attributes.
    for (int n : {2, 8, 9, 10, 40000})
    {
        zXmlDocument duplicate;
        EXPECT_EQ(1, duplicate.Load(element(n, true).c_str())) << n;
        EXPECT_EQ(ZXML_ERROR_PARSING_ELEMENT, duplicate.GetErrorCode()) << n;
    }
}

TEST(XmlReader, CommentsCdataUnknownsAndDeclarations)
{
    zXmlDocument doc;
    // The declaration is recognised although XML is in capitals, and its unknown attribute foo
    // does not make the read fail.
    ASSERT_EQ(0, doc.Load(u"<?XML version='1.1' encoding=\"GBK\" foo=bar ?><!DOCTYPE x><?pi data?>"
                          u"<r><!----><![CDATA[]]><![CDATA[<b>&amp;</b>]]></r><!-- open"));
    zXmlNode* node = doc.FirstChild();
    ASSERT_TRUE(node && node->isOf(zXmlDeclaration::ID()));
    zXmlDeclaration* decl = static_cast<zXmlDeclaration*>(node);
    EXPECT_EQ(std::u16string(u"1.1"), decl->Version().c_str());
    EXPECT_EQ(std::u16string(u"GBK"), decl->Encoding().c_str());
    // The input gives no standalone value, so "yes" is what the reader fills in.
    EXPECT_EQ(std::u16string(u"yes"), decl->Standalone().c_str());

    node = node->NextSibling();
    ASSERT_TRUE(node && node->isOf(zXmlUnknown::ID()));
    // An unknown node keeps everything between "<" and ">", including the leading "!" or the
    // question marks.
    EXPECT_EQ(std::u16string(u"!DOCTYPE x"), static_cast<zXmlUnknown*>(node)->Value().c_str());
    node = node->NextSibling();
    ASSERT_TRUE(node && node->isOf(zXmlUnknown::ID()));
    EXPECT_EQ(std::u16string(u"?pi data?"), static_cast<zXmlUnknown*>(node)->Value().c_str());

    zXmlNode* r = node->NextSibling();
    ASSERT_TRUE(r && r->isOf(zXmlElement::ID()));
    zXmlNode* comment = r->FirstChild();
    ASSERT_TRUE(comment && comment->isOf(zXmlComment::ID()));
    EXPECT_TRUE(static_cast<zXmlComment*>(comment)->Content().isEmpty());
    // The cast comes before the type check, so nothing may be called through the pointer for text
    // until isOf has confirmed the kind on the next line.
    zXmlText* empty = static_cast<zXmlText*>(comment->NextSibling());
    ASSERT_TRUE(empty && empty->isOf(zXmlText::ID()));
    // An empty CDATA section still makes a node, which is why the section with content is the next
    // sibling and not this one.
    EXPECT_EQ(1, empty->IsCDATA());
    EXPECT_TRUE(empty->GetText().isEmpty());
    zXmlText* cdata = static_cast<zXmlText*>(empty->NextSibling());
    ASSERT_TRUE(cdata && cdata->isOf(zXmlText::ID()));
    // References inside CDATA are not decoded.
    EXPECT_EQ(std::u16string(u"<b>&amp;</b>"), cdata->GetText().c_str());

    // An unclosed comment takes the rest of the text without error.
    zXmlNode* last = doc.LastChild();
    ASSERT_TRUE(last && last->isOf(zXmlComment::ID()));
    EXPECT_EQ(std::u16string(u" open"), static_cast<zXmlComment*>(last)->Content().c_str());
}

// Code that walks children must expect this: the first child of an indented element is usually the
// white space before its first child element, and b comes only after it.
TEST(XmlReader, WhiteSpaceBetweenElementsIsAText)
{
    zXmlDocument doc;
    ASSERT_EQ(0, doc.Load(u"<a>\r\n    <b/></a>"));
    zXmlNode* a = doc.FindElement(u"a");
    ASSERT_NE(nullptr, a);
    zXmlNode* first = a->FirstChild();
    ASSERT_TRUE(first && first->isOf(zXmlText::ID()));
    EXPECT_EQ(std::u16string(u"\r\n    "), static_cast<zXmlText*>(first)->GetText().c_str());
    EXPECT_EQ(1, static_cast<zXmlText*>(first)->IsBlank());
    ASSERT_TRUE(first->NextSibling() && first->NextSibling()->isOf(zXmlElement::ID()));
}

TEST(XmlReader, RowsAndColumns)
{
    for (int tab : {4, 8})
    {
        zXmlDocument doc;
        // The tab size has to be set before Load, because positions are recorded while reading.
        doc.SetTabSize(tab);
        ASSERT_EQ(0, doc.Load(u"<a>\r\n\t<b/></a>"));
        zXmlElement* a = doc.FindElement(u"a");
        zXmlElement* b = a->FindElement(u"b");
        EXPECT_EQ(1, a->Row());
        EXPECT_EQ(1, a->Column());
        EXPECT_EQ(2, b->Row());
        // CR LF counts as one line end, so b is on row 2. The tab before it moves the column from
        // 1 to 5 with a tab size of 4, and to 9 with 8.
        EXPECT_EQ(1 + tab, b->Column());
    }
    // LF CR counts as one line end; a lone CR as one.
    zXmlDocument doc;
    doc.SetTabSize(4);
    ASSERT_EQ(0, doc.Load(u"<a>\n\r\r  <b x='1'/></a>"));
    zXmlElement* b = doc.FindElement(u"a")->FindElement(u"b");
    // LF CR ends row 1 and the lone CR ends row 2, leaving b on row 3. Two blanks put it in column
    // 3, and its attribute starts three units later, in column 6.
    EXPECT_EQ(3, b->Row());
    EXPECT_EQ(3, b->Column());
    EXPECT_EQ(6, b->FindAttribute(u"x")->Column());

    // The error location is kept.
    zXmlDocument bad;
    bad.SetTabSize(4);
    EXPECT_EQ(1, bad.Load(u"<a>\n  <b x='1' x='2'/></a>"));
    // The error location counts from 0, unlike Row() and Column(), which count from 1. It points
    // at the second x, which is on the second line after eleven units.
    EXPECT_EQ(1, bad.GetErrorLocation().row);
    EXPECT_EQ(11, bad.GetErrorLocation().col);

    // Without a tab size nothing is tracked.
    zXmlDocument untracked;
    ASSERT_EQ(0, untracked.Load(u"<a>\n<b/></a>"));
    // b stands on the second line, yet its row stays at the starting value.
    EXPECT_EQ(1, untracked.FindElement(u"a")->FindElement(u"b")->Row());
}

// Load does not clear the tree, so a caller who wants only the new content needs a new document.
// The error state, in contrast, starts fresh with each read.
TEST(XmlReader, ReadingAppendsToAFilledDocument)
{
    zXmlDocument doc;
    ASSERT_EQ(0, doc.Load(u"<a/>"));
    ASSERT_EQ(0, doc.Load(u"<b/>"));
    EXPECT_NE(nullptr, doc.FindElement(u"a"));
    EXPECT_NE(nullptr, doc.FindElement(u"b"));
    // A new read clears the error of the last one.
    ASSERT_EQ(1, doc.Load(u"<c>"));
    ASSERT_EQ(0, doc.Load(u"<d/>"));
    EXPECT_EQ(0, doc.GetErrorCode());
}

TEST(XmlReader, DeepNestingFailsInsteadOfExhaustingTheStack)
{
    auto nested = [](int depth)
    {
        // Opening and closing tags balance, so depth is the only thing that can make such a text
        // fail.
        std::u16string s;
        for (int i = 0; i < depth; ++i)
            s += u"<e>";
        for (int i = 0; i < depth; ++i)
            s += u"</e>";
        return s;
    };
    zXmlDocument ok;
    // The limit is inclusive: exactly MaxDepth levels are accepted and one more is refused.
    EXPECT_EQ(0, ok.Load(nested(zXmlDocument::MaxDepth).c_str()));
    zXmlDocument deep;
    EXPECT_EQ(1, deep.Load(nested(zXmlDocument::MaxDepth + 1).c_str()));
    // A nested element is read as part of its parent's value, which explains the code.
    EXPECT_EQ(ZXML_ERROR_READING_ELEMENT_VALUE, deep.GetErrorCode());
    zXmlDocument huge;
    EXPECT_EQ(1, huge.Load(nested(100000).c_str()));
    // A read after the failed one starts from depth 0 again.
    zXmlDocument after;
    EXPECT_EQ(0, after.Load(nested(zXmlDocument::MaxDepth).c_str()));
}

TEST(XmlReader, ReadTextHelpers)
{
    zXmlString text;
    // With the third argument set, leading and trailing white space goes and each inner run
    // becomes one blank. The last argument ignores case, so "</x>" matches "</X>", and the result
    // points just behind the end.
    const char16_t* rest = zXmlBase::ReadText(u"  a  \r\n b &amp; </x>tail", text, 1, u"</X>", 1);
    EXPECT_EQ(std::u16string(u"a b &"), text.c_str());
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(std::u16string(u"tail"), rest);
    // This setting is static and not tied to a document, so it must be put back below or later
    // tests would read with it. While it is off, white space stays even though the third argument
    // is 1.
    zXmlBase::SetCondenseWhiteSpace(false);
    zXmlBase::ReadText(u"  a  b</x>", text, 1, u"</x>", 0);
    EXPECT_EQ(std::u16string(u"  a  b"), text.c_str());
    zXmlBase::SetCondenseWhiteSpace(true);
    EXPECT_EQ(nullptr, zXmlBase::ReadText(u"abc", text, 0, u"<", 0));
    // Null is returned when the end is missing and also when nothing follows it, so null alone
    // does not tell the two apart.
    EXPECT_EQ(nullptr, zXmlBase::ReadText(u"abc<", text, 0, u"<", 0));

    zXmlString name;
    // A name may not start with a digit.
    EXPECT_EQ(nullptr, zXmlBase::ReadName(u"1abc", name));
    const char16_t* after = zXmlBase::ReadName(u"_a-b.c:d e", name);
    EXPECT_EQ(std::u16string(u"_a-b.c:d"), name.c_str());
    EXPECT_EQ(std::u16string(u" e"), after);
    EXPECT_EQ(1, zXmlBase::StringEqual(u"<?XmL", u"<?xml", 1));
    EXPECT_EQ(0, zXmlBase::StringEqual(u"<?XmL", u"<?xml", 0));
    EXPECT_EQ(0, zXmlBase::StringEqual(u"<?x", u"<?xml", 1));
    // Two empty strings do not count as equal, a case callers must handle themselves.
    EXPECT_EQ(0, zXmlBase::StringEqual(u"", u"", 0));
    EXPECT_EQ(nullptr, zXmlBase::SkipWhiteSpace(u""));
    EXPECT_EQ(1, zXmlBase::IsWhiteSpace(u'\u3000'));
    EXPECT_EQ(1, zXmlBase::IsAlpha(u'题'));
    EXPECT_EQ(0, zXmlBase::IsAlpha(u'1'));
}

// Text is taken in runs up to a reference, white space or a unit that could begin the end; what
// stops a run is read one unit at a time as before.
TEST(XmlReader, TextRunsStopWhereAReferenceOrTheEndCanBegin)
{
    struct Case
    {
        const char16_t* xml;
        const char16_t* text;
    } cases[] = {
        {u"<a>plain words and more</a>", u"plain words and more"},
        {u"<a>x&lt;y&amp;z&#65;w</a>", u"x<y&zAw"},
        {u"<a>a&unknown;b</a>", u"aunknown;b"},
        {u"<a>\u4E2D\u6587 and \u00E9</a>", u"\u4E2D\u6587 and \u00E9"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::u16string(c.text), RootText(c.xml)) << Narrow(c.xml);

    zXmlString text;
    // A multi-unit end: its first unit inside the text does not end it.
    const char16_t* rest = zXmlBase::ReadText(u"a-b--c-->tail", text, 0, u"-->", 0);
    // At "--c" two units of the end match and the third does not, so they are kept as text and the
    // search goes on.
    EXPECT_EQ(std::u16string(u"a-b--c"), text.c_str());
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(std::u16string(u"tail"), rest);
    // The end compared without case stops a run at either case of its first unit.
    rest = zXmlBase::ReadText(u"aEnEND!", text, 0, u"end", 1);
    // At the first E the text reads "EnE", which is not the end, so only E is taken there. The
    // match comes two units later at "END".
    EXPECT_EQ(std::u16string(u"aEn"), text.c_str());
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(std::u16string(u"!"), rest);
    rest = zXmlBase::ReadText(u"ab<x<EnD>r", text, 0, u"<end>", 1);
    EXPECT_EQ(std::u16string(u"ab<x"), text.c_str());
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(std::u16string(u"r"), rest);
    // Condensed white space: every run of it inside the text becomes one blank.
    rest = zXmlBase::ReadText(u"  spaced \r\n\t out&amp;in  <", text, 1, u"<", 0);
    // The end is the last unit here, so rest is not examined.
    EXPECT_EQ(std::u16string(u"spaced out&in"), text.c_str());
    // Attribute values stop at their own quote only.
    zXmlDocument doc;
    ASSERT_EQ(0, doc.Load(u"<a v='say \"hi\" &amp; go' w=\"it's\"/>"));
    const zXmlElement* a = doc.FindElement(u"a");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(std::u16string(u"say \"hi\" & go"), a->FindAttribute(u"v")->toString());
    EXPECT_EQ(std::u16string(u"it's"), a->FindAttribute(u"w")->toString());
    // An end tag must name the element whole.
    struct Bad
    {
        const char16_t* xml;
        int code;
    } bad[] = {{u"<ab>x</a>", ZXML_ERROR_READING_END_TAG}, {u"<a>x</a", ZXML_ERROR_READING_END_TAG}};
    for (const Bad& b : bad)
    {
        zXmlDocument d;
        EXPECT_EQ(1, d.Load(b.xml)) << Narrow(b.xml);
        EXPECT_EQ(b.code, d.GetErrorCode()) << Narrow(b.xml);
    }
}

TEST(ConcurrencyXmlReader, DocumentsReadOnSeveralThreadsAtOnce)
{
    // Each thread uses its own documents and its own counter, so a failure points to state shared
    // inside the reader. Failures are counted here and checked on the main thread.
    auto work = [](int id, int* failures)
    {
        for (int i = 0; i < 200; ++i)
        {
            // The thread number is written into the content: thread 2 uses the attribute value "c"
            // and the text "text2". Text leaking from another thread would carry a different
            // digit.
            std::u16string text = u"<r>";
            for (int k = 0; k < 20; ++k)
                text += u"<v n='" + std::u16string(1, (char16_t)(u'a' + id)) + u"'>text" +
                        std::u16string(1, (char16_t)(u'0' + id)) + u"</v>";
            text += u"</r>";
            zXmlDocument doc;
            if (doc.Load(text.c_str()))
            {
                ++*failures;
                continue;
            }
            doc.FindElement(u"r")->EnumElements(
                [&](const zXmlElement* v)
                {
                    // The cast relies on the form built above, where each v has a text as its
                    // first child.
                    const zXmlText* t = static_cast<const zXmlText*>(v->FirstChild());
                    if (std::u16string(t->GetText().c_str()) !=
                        u"text" + std::u16string(1, (char16_t)(u'0' + id)))
                        ++*failures;
                    return 1;
                });
        }
    };
    int failures[4] = {0, 0, 0, 0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t, &failures[t]);
    // Joining comes before the counters are read, and a thread still joinable when the vector is
    // destroyed would end the program.
    for (std::thread& t : threads)
        t.join();
    for (int f : failures)
        EXPECT_EQ(0, f);
}
