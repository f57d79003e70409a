/*
 * Reads XML text into a tree of nodes and prints such a tree back, using a UTF-16 string type of
 * its own. Loading turns bytes or a file into one terminated UTF-16 text; the document then
 * identifies the node at the current position, appends it to the tree and lets it parse itself,
 * and elements do the same for their content. A parse step returns the position after what it
 * read, or nullptr on failure, and the first error reported stays in the document. Per-thread
 * state holds the text buffer, the nesting depth and the current document.
 */
#include "base/zxml.h"
#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include <windows.h>
#include "platform/win32/include/winsave.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// ================================================================ zXmlString

zXmlString::Rep zXmlString::nullrep = {0, 0, {0}};

// Empty strings share the static nullrep instead of allocating. It must never be written or freed:
// its capacity of 0 sends a non-empty Assign or Append to a fresh block, and Quit skips the free.
zXmlString::zXmlString() : m_rep(&nullrep) {}

zXmlString::zXmlString(const WCHAR* text) : m_rep(&nullrep)
{
    unsigned int n = text ? (unsigned int)lstrlenW(text) : 0;
    Init(n);
    if (n) std::memcpy(m_rep->str, text, n * sizeof(WCHAR));
}

zXmlString::zXmlString(const WCHAR* text, unsigned int count) : m_rep(&nullrep)
{
    if (!text) count = 0;
    Init(count);
    if (count) std::memcpy(m_rep->str, text, count * sizeof(WCHAR));
}

zXmlString::zXmlString(const zXmlString& other) : m_rep(&nullrep)
{
    Init(other.length());
    if (other.length()) std::memcpy(m_rep->str, other.c_str(), other.length() * sizeof(WCHAR));
}

// Takes over the block without copying; the source is left as a valid empty string, so its
// destructor frees nothing.
zXmlString::zXmlString(zXmlString&& other) noexcept : m_rep(other.m_rep)
{
    other.m_rep = &nullrep;
}

zXmlString::~zXmlString()
{
    Quit();
}

// Does not release the current block, so it may be called only while m_rep is nullrep. The
// characters stay uninitialized apart from the terminator at str[size]; the caller copies them in,
// and size must not exceed capacity.
void zXmlString::Init(unsigned int size, unsigned int capacity)
{
    if (capacity == 0)
    {
        m_rep = &nullrep;
        return;
    }
    // Two header words, capacity + 1 code units, rounded up to whole 32-bit words.
    size_t bytes = sizeof(UINT) * 2 + ((size_t)capacity + 1) * sizeof(WCHAR);
    // Capacity 4 needs 8 + 5 * 2 = 18 bytes and is rounded up to 20; capacity 5 needs exactly 20.
    bytes = (bytes + 3) & ~(size_t)3;
    Rep* rep = static_cast<Rep*>(std::malloc(bytes));
    // Thrown before m_rep changes, so the string is still the shared empty one and can be
    // destroyed normally.
    if (!rep) throw std::bad_alloc();
    rep->size = size;
    rep->capacity = capacity;
    rep->str[size] = 0;
    m_rep = rep;
}

void zXmlString::Quit()
{
    if (m_rep != &nullrep) std::free(m_rep);
    m_rep = &nullrep;
}

void zXmlString::Empty()
{
    Quit();
}

unsigned int zXmlString::find(WCHAR ch, unsigned int start) const
{
    if (start >= length()) return npos;
    for (unsigned int i = start; i < length(); ++i)
        if (m_rep->str[i] == ch) return i;
    return npos;
}

int zXmlString::operator==(const WCHAR* text) const
{
    return lstrcmpW(c_str(), text ? text : u"") == 0;
}

zXmlString& zXmlString::operator=(const zXmlString& other)
{
    if (this != &other) Assign(other.c_str(), other.length());
    return *this;
}

// The old content moves into the other string and is freed when that one is destroyed or
// reassigned. Nothing is allocated, which is what lets this be noexcept.
zXmlString& zXmlString::operator=(zXmlString&& other) noexcept
{
    swap(other);
    return *this;
}

zXmlString& zXmlString::operator=(const WCHAR* text)
{
    return Assign(text, text ? (unsigned int)lstrlenW(text) : 0);
}

// The text may lie inside this string: the fresh copy is complete before the old block is freed,
// and the in-place branch uses memmove.
zXmlString& zXmlString::Assign(const WCHAR* text, unsigned int count)
{
    if (!text || count == 0)
    {
        Quit();
        return *this;
    }
    unsigned int cap = capacity();
    // A block far too large for the new text is given up as well. With capacity 100, a count of 10
    // allows 3 * 10 + 24 = 54 and so reallocates, while a count of 30 allows 114 and reuses the
    // block.
    if (cap < count || (size_t)cap > 3 * (size_t)count + 24)
    {
        zXmlString fresh(text, count);
        swap(fresh);
    }
    else
    {
        std::memmove(m_rep->str, text, count * sizeof(WCHAR));
        m_rep->size = count;
        m_rep->str[count] = 0;
    }
    return *this;
}

zXmlString& zXmlString::operator+=(const WCHAR* text)
{
    return Append(text, text ? (unsigned int)lstrlenW(text) : 0);
}

zXmlString& zXmlString::operator+=(WCHAR ch)
{
    return Append(&ch, 1);
}

zXmlString& zXmlString::operator+=(const zXmlString& other)
{
    // Appending would read the other string's text while this one changes, so a string added to
    // itself goes through a copy.
    if (&other == this)
    {
        zXmlString copy(other);
        return Append(copy.c_str(), copy.length());
    }
    return Append(other.c_str(), other.length());
}

zXmlString& zXmlString::Append(const WCHAR* text, unsigned int count)
{
    if (!text || count == 0) return *this;
    unsigned int newLength = length() + count;
    if (newLength > capacity())
    {
        // The text may lie inside this string's own block.
        zXmlString keep(text, count);
        // Growing by the old capacity on top of the new length keeps repeated single-character
        // appends cheap: a full block of 10 that gains one unit gets capacity 11 + 10 = 21. The
        // old block is gone after this call, hence the copy in keep.
        reserve(newLength + capacity());
        std::memcpy(m_rep->str + length(), keep.c_str(), count * sizeof(WCHAR));
    }
    else
    {
        std::memmove(m_rep->str + length(), text, count * sizeof(WCHAR));
    }
    m_rep->size = newLength;
    m_rep->str[newLength] = 0;
    return *this;
}

// Only ever grows. The new block is built in a local string and swapped in, so a failed allocation
// leaves this string as it was, and the old block is freed with the local.
void zXmlString::reserve(unsigned int n)
{
    if (capacity() >= n) return;
    zXmlString grown;
    grown.Init(length(), n);
    if (length()) std::memcpy(grown.m_rep->str, c_str(), length() * sizeof(WCHAR));
    swap(grown);
}

void zXmlString::swap(zXmlString& other) noexcept
{
    Rep* r = m_rep;
    m_rep = other.m_rep;
    other.m_rep = r;
}

// ================================================================ reading helpers

namespace
{
// The text being collected by ReadText. One per thread, so that documents read on different
// threads never share it.
thread_local std::u16string t_scratch;
// Element nesting of the parse running on this thread.
thread_local int t_depth = 0;

// Raises the nesting count for one element's parse. The destructor lowers it again on every way
// out, early returns and exceptions included; otherwise later parses on this thread would start
// with a depth above zero.
struct DepthGuard
{
    DepthGuard() { ++t_depth; }
    ~DepthGuard() { --t_depth; }
};

// The document whose parse runs on this thread: every node it parses hangs below it, so the
// nodes need not climb their parents to find it (a climb per element is quadratic in the depth).
thread_local zXmlDocument* t_parsing = nullptr;

struct ParsingGuard
{
    // The previous document is saved in the initializer, before the body overwrites it, and the
    // destructor puts it back, also when the parse throws.
    explicit ParsingGuard(zXmlDocument* document) : was(t_parsing) { t_parsing = document; }
    ~ParsingGuard() { t_parsing = was; }
    zXmlDocument* was;
};

// Keeps where a node's text starts, for the row and column its errors name; without parsing
// data or text there is nothing to keep.
void Locate(zXmlParsingData* data, const WCHAR* p, XML_CURSOR& location)
{
    if (!data || !p) return;
    data->Stamp(p);
    location = data->Cursor();
}

// Indexed directly by error code in GetErrorText, so the order here must follow the order of the
// ZXML_ERROR constants.
const WCHAR* const kErrorTexts[ZXML_ERROR_STRING_COUNT] = {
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

// Folds the ASCII letters alone; other characters compare as they are, whatever the locale.
WCHAR FoldCase(WCHAR ch)
{
    return ch >= 'A' && ch <= 'Z' ? (WCHAR)(ch + 32) : ch;
}

// Gives -1 for a unit that is no hexadecimal digit; callers test for it before using the value.
// GetEntity uses it for decimal digits too and refuses values above 9 there.
int HexValue(WCHAR ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Exact comparison of element and attribute names.
int IsName(const WCHAR* name, const WCHAR* id)
{
    return zObject::IsSameName(name, id);
}

void Write(zArchive& out, const WCHAR* text)
{
    out.WriteText(text, -1);
}

void Write(zArchive& out, const zXmlString& text)
{
    if (text.length()) out.WriteText(text.c_str(), (int)text.length());
}

// The decimal value of an optional "-" and digits, without overflow checks beyond 64 bits.
long long DecimalValue(const WCHAR* p, const WCHAR* end)
{
    bool negative = false;
    if (p < end && *p == '-')
    {
        negative = true;
        ++p;
    }
    long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
    {
        v = v * 10 + (*p - '0');
        // Stopping above 0xFFFFFFFFFF, about 1.1 * 10^12, keeps the next multiplication far from
        // the 64-bit limit. The callers pass at most 10 units, so at most 9,999,999,999, and do
        // not reach it.
        if (v > 0xFFFFFFFFFFLL) break;
    }
    return negative ? -v : v;
}

// The float value of a text of at most a few dozen ASCII characters.
float FloatValue(const WCHAR* p, unsigned int n)
{
    // strtof takes narrow text, hence the copy, which ends at the first zero or non-ASCII unit.
    // strtof reads the longest number at the front and gives 0 when there is none.
    std::string narrow;
    for (unsigned int i = 0; i < n && p[i]; ++i)
    {
        if (p[i] > 126) break;
        narrow += (char)p[i];
    }
    return std::strtof(narrow.c_str(), nullptr);
}
} // namespace

// ================================================================ zXmlParsingData

zXmlParsingData::zXmlParsingData(const WCHAR* start, int tabSize, int row, int col)
    : m_stamp(start), m_tabsize(tabSize)
{
    m_cursor.row = row;
    m_cursor.col = col;
}

// Advances the row and column from the last stamped position to now, so that the whole text is
// counted once however many nodes ask. It moves forward only: a position before the last stamp
// leaves the cursor where it is. A tab size below 1 switches the counting off.
void zXmlParsingData::Stamp(const WCHAR* now)
{
    if (m_tabsize < 1 || !now || !m_stamp) return;
    int row = m_cursor.row;
    int col = m_cursor.col;
    const WCHAR* p = m_stamp;
    while (p < now)
    {
        switch (*p)
        {
        case 0:
            // The text ends before the position asked for.
            return;
        // "\r\n" and "\n\r" count as one line end each. Stepping over the pair can leave p one
        // unit past now, which the stamp then keeps.
        case '\r':
            ++row;
            col = 0;
            ++p;
            if (*p == '\n') ++p;
            break;
        case '\n':
            ++row;
            col = 0;
            ++p;
            if (*p == '\r') ++p;
            break;
        case '\t':
            ++p;
            // Moves to the next tab stop: with a tab size of 4, column 5 becomes (5 / 4 + 1) * 4 =
            // 8, and column 0 becomes 4.
            col = (col / m_tabsize + 1) * m_tabsize;
            break;
        default:
            ++p;
            ++col;
            break;
        }
    }
    m_cursor.row = row;
    m_cursor.col = col;
    m_stamp = p;
}

// ================================================================ zXmlBase

const WCHAR zXmlBase::classid_zXmlBase[] = u"zXmlBase";
const WCHAR zXmlNode::classid_zXmlNode[] = u"zXmlNode";
const WCHAR zXmlElement::classid_zXmlElement[] = u"zXmlElement";
const WCHAR zXmlAttribute::classid_zXmlAttribute[] = u"zXmlAttribute";
const WCHAR zXmlDeclaration::classid_zXmlDeclaration[] = u"zXmlDeclaration";
const WCHAR zXmlText::classid_zXmlText[] = u"zXmlText";
const WCHAR zXmlComment::classid_zXmlComment[] = u"zXmlComment";
const WCHAR zXmlUnknown::classid_zXmlUnknown[] = u"zXmlUnknown";
const WCHAR zXmlDocument::classid_zXmlDocument[] = u"zXmlDocument";

// Shared by all documents. ReadText looks at it only when its caller asks for trimming, so
// untrimmed text keeps its white space whatever this is set to.
int zXmlBase::_bCondenseWhiteSpace = 1;

// GetEntity steps over a match by the stored length, so each number must equal the length of its
// text, "&" and ";" included.
const zXmlBase::Entity zXmlBase::_entity[5] = {
    {u"&amp;", 5, '&'}, {u"&lt;", 4, '<'}, {u"&gt;", 4, '>'}, {u"&quot;", 6, '"'}, {u"&apos;", 6, '\''},
};

zXmlBase::zXmlBase() : m_pUserData(nullptr) {}

zXmlBase::~zXmlBase() = default;

ZOBJECT_IDENTITY(zXmlBase, zObject)

int zXmlBase::IsWhiteSpace(WCHAR ch)
{
    // The wide white-space class of the C run time, line ends included.
    if ((ch >= 0x09 && ch <= 0x0D) || ch == 0x20) return 1;
    switch (ch)
    {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return 1;
    default:
        return ch >= 0x2000 && ch <= 0x200A;
    }
}

// Any unit above 126 counts as a letter, surrogate halves included, so names in other scripts are
// accepted without a character table.
int zXmlBase::IsAlpha(WCHAR ch)
{
    if (ch > 126) return 1;
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

int zXmlBase::IsAlphaNum(WCHAR ch)
{
    return IsAlpha(ch) || (ch >= '0' && ch <= '9');
}

// Gives nullptr for a null or empty text, but a pointer to the terminator when the text holds
// nothing except white space. Callers that go on reading therefore check both p and *p.
const WCHAR* zXmlBase::SkipWhiteSpace(const WCHAR* p)
{
    if (!p || !*p) return nullptr;
    while (*p && IsWhiteSpace(*p))
        ++p;
    return p;
}

// A prefix test, not a full comparison: "<?xml version" matches the tag "<?xml". A null or empty p
// never matches, so the result of SkipWhiteSpace can be passed in unchecked.
int zXmlBase::StringEqual(const WCHAR* p, const WCHAR* tag, int ignoreCase)
{
    if (!p || !*p || !tag) return 0;
    for (; *tag; ++p, ++tag)
    {
        if (!*p) return 0;
        if (ignoreCase ? FoldCase(*p) != FoldCase(*tag) : *p != *tag) return 0;
    }
    return 1;
}

// The name is emptied first, so after a failure it holds nothing stale. It must start with a
// letter or "_"; a ":" is accepted later on, which keeps a namespace prefix as part of the name.
// The returned position may be the terminator, which callers check.
const WCHAR* zXmlBase::ReadName(const WCHAR* p, zXmlString& name)
{
    name.Empty();
    if (!p || !*p || !(IsAlpha(*p) || *p == '_')) return nullptr;
    const WCHAR* start = p;
    while (*p && (IsAlphaNum(*p) || *p == '_' || *p == '-' || *p == '.' || *p == ':'))
        ++p;
    name.Assign(start, (unsigned int)(p - start));
    return p;
}

// The out buffer needs room for two units, as a numeric reference beyond U+FFFF yields a surrogate
// pair. count comes back as 0, 1 or 2, and nullptr means a damaged reference.
const WCHAR* zXmlBase::GetChar(const WCHAR* p, WCHAR* out, int* count)
{
    if (*p == '&') return GetEntity(p, out, count);
    *out = *p;
    *count = 1;
    return p + 1;
}

const WCHAR* zXmlBase::GetEntity(const WCHAR* p, WCHAR* out, int* count)
{
    *count = 0;
    if (p[1] == '#' && p[2])
    {
        // A numeric reference: "&#x" hexadecimal or "&#" decimal digits up to ";".
        int hex = p[2] == 'x';
        const WCHAR* digits = p + (hex ? 3 : 2);
        const WCHAR* q = digits;
        while (*q && *q != ';')
            ++q;
        // A missing ";" or an empty digit run fails the read.
        if (!*q || q == digits) return nullptr;
        // Beyond U+10FFFF, NUL and lone surrogates are no characters: the read fails.
        unsigned int value = 0;
        for (const WCHAR* d = digits; d < q; ++d)
        {
            int v = HexValue(*d);
            if (v < 0 || (!hex && v > 9)) return nullptr;
            value = value * (hex ? 16 : 10) + (unsigned int)v;
            // Checked after each digit, not once at the end: the value is at most 0x10FFFF before
            // the next step, so multiplying by 16 cannot overflow and a long digit run cannot wrap
            // round to a valid character.
            if (value > 0x10FFFF) return nullptr;
        }
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return nullptr;
        if (value > 0xFFFF)
        {
            // For "&#x1F600;" the value becomes 0xF600; its upper bits give 0xD800 + 0x3D = 0xD83D
            // and its lower ten bits 0xDC00 + 0x200 = 0xDE00.
            value -= 0x10000;
            out[0] = (WCHAR)(0xD800 + (value >> 10));
            out[1] = (WCHAR)(0xDC00 + (value & 0x3FF));
            *count = 2;
        }
        else
        {
            *out = (WCHAR)value;
            *count = 1;
        }
        return q + 1;
    }
    // Reached by named references and by a "&#" at the very end of the text. "&lt;" gives "<" and
    // skips 4 units; "&foo;" matches nothing, so count stays 0 and "foo;" is read as ordinary
    // text.
    for (const Entity& e : _entity)
    {
        if (StringEqual(p, e.str, 0))
        {
            *out = e.chr;
            *count = 1;
            return p + e.strLength;
        }
    }
    // An unknown reference: the "&" is dropped and the rest reads as text.
    return p + 1;
}

namespace
{
// The end of the run from p of units that read as themselves: no reference, no unit that could
// begin the end tag, and (when white space is condensed) no white space.
const WCHAR* PlainRun(const WCHAR* p, WCHAR endFirst, int ignoreCase, bool condense)
{
    // endFirst is only the first unit of the end tag. Stopping there is a cheap test; the caller
    // then compares the whole tag and, if it does not match, reads that one unit as text.
    const WCHAR end = ignoreCase ? FoldCase(endFirst) : endFirst;
    for (; *p && *p != '&'; ++p)
    {
        if ((ignoreCase ? FoldCase(*p) : *p) == end) break;
        if (condense && (*p == '\r' || *p == '\n' || zXmlBase::IsWhiteSpace(*p))) break;
    }
    return p;
}

// Appends the plain run at p, or else the one character (a reference or a unit) there; the
// position after it, or nullptr at a damaged reference.
const WCHAR* AppendRunOrChar(const WCHAR* p, std::u16string& buffer, const WCHAR* endTag, int ignoreCase,
                             bool condense)
{
    // An empty run means that p stands at "&" or at a unit that could begin the end tag. GetChar
    // then consumes at least one unit, so the caller's loop makes progress on each pass.
    const WCHAR* plain = PlainRun(p, endTag ? endTag[0] : 0, ignoreCase, condense);
    if (plain != p)
    {
        buffer.append(p, (size_t)(plain - p));
        return plain;
    }
    WCHAR c[2] = {0, 0};
    int n = 0;
    p = zXmlBase::GetChar(p, c, &n);
    if (p) buffer.append(c, (size_t)n);
    return p;
}
} // namespace

const WCHAR* zXmlBase::ReadText(const WCHAR* p, zXmlString& text, int trim, const WCHAR* endTag,
                                int ignoreCase)
{
    // Collecting in the thread's buffer and assigning once at the end avoids growing the result
    // string piece by piece. The buffer's content is valid only within this call.
    std::u16string& buffer = t_scratch;
    buffer.clear();
    if (!p)
    {
        text.Empty();
        return nullptr;
    }
    // Untrimmed reading keeps white space exactly; references are still decoded.
    if (!trim || !_bCondenseWhiteSpace)
    {
        while (*p && !StringEqual(p, endTag, ignoreCase))
        {
            p = AppendRunOrChar(p, buffer, endTag, ignoreCase, false);
            if (!p)
            {
                text.Empty();
                return nullptr;
            }
        }
    }
    else
    {
        // White space is only remembered in a flag and written as one space before the next
        // character. Leading and trailing runs therefore vanish: "  a \n b  " becomes "a b".
        p = SkipWhiteSpace(p);
        bool whitespace = false;
        while (p && *p && !StringEqual(p, endTag, ignoreCase))
        {
            if (*p == '\r' || *p == '\n' || IsWhiteSpace(*p))
            {
                whitespace = true;
                ++p;
                continue;
            }
            if (whitespace)
            {
                buffer += u' ';
                whitespace = false;
            }
            p = AppendRunOrChar(p, buffer, endTag, ignoreCase, true);
            if (!p)
            {
                text.Empty();
                return nullptr;
            }
        }
    }
    // The text collected so far is stored even when the end tag is missing; the nullptr below then
    // tells the caller that the read was incomplete.
    text.Assign(buffer.data(), (unsigned int)buffer.size());
    if (!p || !*p) return nullptr;
    p += lstrlenW(endTag);
    // Steps past the end tag. If nothing follows it the result is nullptr as well, since a quoted
    // value or a text is never the last thing in a complete document.
    return *p ? p : nullptr;
}

// ================================================================ zXmlNode

zXmlNode::zXmlNode()
    : m_pParent(nullptr), m_pFirstChild(nullptr), m_pLastChild(nullptr), m_pPrev(nullptr), m_pNext(nullptr)
{
}

zXmlNode::~zXmlNode()
{
    Clear();
}

ZOBJECT_IDENTITY(zXmlNode, zXmlBase)

int zXmlNode::Append(zXmlNode* node)
{
    // Takes ownership of the node in both outcomes: it is linked as the last child, or deleted
    // when it is a document. After a 0 the caller must not touch it. The node's links are
    // overwritten, not undone, so it must not hang in another tree.
    if (!node) return 0;
    if (node->isKindOf(zXmlDocument::ID()))
    {
        delete node;
        if (zXmlDocument* document = GetDocument())
            document->SetError(ZXML_ERROR_DOCUMENT_TOP_ONLY, nullptr, nullptr);
        return 0;
    }
    node->m_pParent = this;
    node->m_pPrev = m_pLastChild;
    node->m_pNext = nullptr;
    if (m_pLastChild)
        m_pLastChild->m_pNext = node;
    else
        m_pFirstChild = node;
    m_pLastChild = node;
    return 1;
}

zXmlElement* zXmlNode::AddElement(const WCHAR* name)
{
    zXmlElement* element;
    try
    {
        element = new zXmlElement(name);
    }
    catch (...)
    {
        // Out of memory: reported by the result, as every other failure to add.
        return nullptr;
    }
    if (!Append(element)) return nullptr;
    return element;
}

void zXmlNode::Clear()
{
    // Without recursion, however deep the tree: a node's children join the chain of nodes still
    // to delete before the node goes, so that no destructor finds children of its own.
    zXmlNode* pending = m_pFirstChild;
    m_pFirstChild = m_pLastChild = nullptr;
    while (pending)
    {
        zXmlNode* node = pending;
        pending = node->m_pNext;
        if (node->m_pFirstChild)
        {
            // The children are spliced in front of the remaining chain. With A (children a1, a2)
            // followed by B, a2 is linked to B and the chain becomes a1, a2, B before A is
            // deleted. This relies on m_pLastChild being set whenever m_pFirstChild is.
            node->m_pLastChild->m_pNext = pending;
            pending = node->m_pFirstChild;
            node->m_pFirstChild = node->m_pLastChild = nullptr;
        }
        delete node;
    }
}

// Starts with the node itself, so a document finds itself; a node outside any document gets
// nullptr. The cost grows with the depth of the node.
zXmlDocument* zXmlNode::GetDocument()
{
    for (zXmlNode* node = this; node; node = node->m_pParent)
        if (node->isKindOf(zXmlDocument::ID())) return static_cast<zXmlDocument*>(node);
    return nullptr;
}

const zXmlDocument* zXmlNode::GetDocument() const
{
    for (const zXmlNode* node = this; node; node = node->m_pParent)
        if (node->isKindOf(zXmlDocument::ID())) return static_cast<const zXmlDocument*>(node);
    return nullptr;
}

namespace
{
// The node's document: the one being parsed while a parse runs, else found by climbing.
zXmlDocument* DocumentOf(zXmlNode* node)
{
    return t_parsing ? t_parsing : node->GetDocument();
}
} // namespace

// Looks at direct children only and returns the first element with that name, or nullptr.
zXmlElement* zXmlNode::FindElement(const WCHAR* name) const
{
    for (zXmlNode* node = m_pFirstChild; node; node = node->m_pNext)
    {
        const WCHAR* n = node->GetName();
        if (n && node->isOf(zXmlElement::ID()) && IsName(name, n)) return static_cast<zXmlElement*>(node);
    }
    return nullptr;
}

// Stops at the first child for which fn returns 0 and passes that 0 on; 1 means that all children
// were visited, which includes having none. The next link is read after fn returns, so fn must
// leave the node alive.
int zXmlNode::Enum(std::function<int(const zXmlNode*)> fn) const
{
    for (const zXmlNode* node = m_pFirstChild; node; node = node->m_pNext)
        if (!fn(node)) return 0;
    return 1;
}

int zXmlNode::EnumElements(std::function<int(const zXmlElement*)> fn) const
{
    return EachElement(fn);
}

// Chooses the node type from the first units without consuming them; the node's own Parse reads
// the same position again. The new node belongs to the caller until it is appended. nullptr means
// that no tag starts here.
zXmlNode* zXmlNode::Identify(const WCHAR* p)
{
    p = SkipWhiteSpace(p);
    if (!p || *p != '<') return nullptr;
    if (StringEqual(p, u"<?xml", 1)) return new zXmlDeclaration();
    // Comments and CDATA also begin with "<!", so they have to be tested before the general case
    // below, which would otherwise read them as unknown tags.
    if (StringEqual(p, u"<!--", 0)) return new zXmlComment();
    if (StringEqual(p, u"<![CDATA[", 0))
    {
        zXmlText* text = new zXmlText(0);
        text->SetCDATA(1);
        return text;
    }
    if (StringEqual(p, u"<!", 0)) return new zXmlUnknown();
    // A "<" followed by something that cannot start a name, as in "<1>" or "<?other ?>", is kept
    // as an unknown tag rather than refused.
    if (!IsAlpha(p[1]) && p[1] != '_') return new zXmlUnknown();
    return new zXmlElement();
}

void zXmlNode::PrintIndent(zArchive& out, int depth)
{
    static const WCHAR kIndent[] = u"    ";
    for (int i = 0; i < depth; ++i)
        out.WriteText(kIndent, 4);
}

// ================================================================ zXmlAttribute

zXmlAttribute::zXmlAttribute() : m_pDocument(nullptr) {}

zXmlAttribute::zXmlAttribute(const WCHAR* name, const WCHAR* value)
    : m_pDocument(nullptr), m_name(name), m_value(value)
{
}

zXmlAttribute::~zXmlAttribute() = default;

ZOBJECT_IDENTITY(zXmlAttribute, zXmlBase)

const WCHAR* zXmlAttribute::Parse(const WCHAR* p, zXmlParsingData* data)
{
    // Reads a name, "=" and a value, with white space allowed around the "=". Returns the position
    // after the value or nullptr. Errors go to the document set through SetDocument; without one
    // the nullptr is the only sign.
    p = SkipWhiteSpace(p);
    if (!p || !*p) return nullptr;
    Locate(data, p, m_location);
    // ReadName returns nullptr on failure, so the start is kept to give the error a position.
    const WCHAR* start = p;
    p = ReadName(p, m_name);
    if (!p || !*p)
    {
        if (m_pDocument) m_pDocument->SetError(ZXML_ERROR_READING_ATTRIBUTES, start, data);
        return nullptr;
    }
    p = SkipWhiteSpace(p);
    if (!p || *p != '=')
    {
        if (m_pDocument) m_pDocument->SetError(ZXML_ERROR_READING_ATTRIBUTES, p ? p : start, data);
        return nullptr;
    }
    p = SkipWhiteSpace(p + 1);
    if (!p || !*p)
    {
        if (m_pDocument) m_pDocument->SetError(ZXML_ERROR_READING_ATTRIBUTES, start, data);
        return nullptr;
    }
    if (*p == '\'' || *p == '"')
    {
        // The quote that opened the value also ends it, so the other kind may appear inside.
        // ReadText decodes references and, as trim is 0, keeps white space; a missing closing
        // quote comes back as nullptr.
        const WCHAR end[2] = {*p, 0};
        return ReadText(p + 1, m_value, 0, end, 0);
    }
    // An unquoted value, taken literally.
    const WCHAR* value = p;
    // An unquoted value ends at white space, "/" or ">", so that "a=1/>" gives "1" and leaves "/>"
    // for the element. A quote inside it is an error.
    while (*p && !IsWhiteSpace(*p) && *p != '/' && *p != '>')
    {
        if (*p == '\'' || *p == '"')
        {
            if (m_pDocument) m_pDocument->SetError(ZXML_ERROR_READING_ATTRIBUTES, p, data);
            return nullptr;
        }
        ++p;
    }
    if (p == value)
    {
        if (m_pDocument) m_pDocument->SetError(ZXML_ERROR_READING_ATTRIBUTES, p, data);
        return nullptr;
    }
    m_value.Assign(value, (unsigned int)(p - value));
    return p;
}

int zXmlAttribute::NameIs(const WCHAR* name) const
{
    return lstrcmpW(m_name.c_str(), name) == 0;
}

int zXmlAttribute::ValueIs(const WCHAR* value) const
{
    return lstrcmpW(m_value.c_str(), value) == 0;
}

int zXmlAttribute::ValueIs(const WCHAR* a, const WCHAR* b) const
{
    return ValueIs(a) || ValueIs(b);
}

void zXmlAttribute::Print(zArchive& out) const
{
    Write(out, m_name);
    // A value that contains a double quote is written between single quotes, so that the quote
    // inside does not end it when the text is read again.
    if (m_value.find('"') != zXmlString::npos)
    {
        Write(out, u"='");
        Write(out, m_value);
        Write(out, u"'");
    }
    else
    {
        Write(out, u"=\"");
        Write(out, m_value);
        Write(out, u"\"");
    }
}

// Accepts exactly these three spellings. IsFalse has its own three, so for any other value, an
// empty one included, both return 0.
int zXmlAttribute::IsTrue() const
{
    return m_value == u"true" || m_value == u"1" || m_value == u"t";
}

int zXmlAttribute::IsFalse() const
{
    return m_value == u"false" || m_value == u"0" || m_value == u"f";
}

WCHAR zXmlAttribute::toChar() const
{
    return m_value.length() ? m_value[0] : 0;
}

// The whole value must be digits after an optional "-", in 1 to 10 units with the sign counted.
// "12px" or an empty value gives def; toIntEx is the variant that accepts a suffix.
int zXmlAttribute::toInt(int def) const
{
    unsigned int n = m_value.length();
    if (n < 1 || n > 10) return def;
    const WCHAR* p = m_value.c_str();
    unsigned int i = p[0] == '-' ? 1 : 0;
    for (; i < n; ++i)
        if (p[i] < '0' || p[i] > '9') return def;
    return (int)DecimalValue(p, p + n);
}

// Exactly two hexadecimal digits, letters in upper case only: "1F" gives 1 * 16 + 15 = 31, while
// "1f", "F" or "01F" give def.
unsigned short zXmlAttribute::toByte(unsigned short def) const
{
    if (m_value.length() != 2) return def;
    int v = 0;
    for (unsigned int i = 0; i < 2; ++i)
    {
        WCHAR c = m_value[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return def;
        v = v * 16 + d;
    }
    return (unsigned short)v;
}

unsigned int zXmlAttribute::toSymbol() const
{
    unsigned int n = m_value.length();
    if (n < 1 || n > 4) return 0;
    unsigned int v = 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        WCHAR c = m_value[i];
        unsigned int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'z')
            d = (unsigned int)(c - 'a') + 10;
        else if (c >= 'A' && c <= 'Z')
            d = (unsigned int)(c - 'A') + 10;
        else
            return 0;
        v = v * 16 + d;
    }
    return v;
}

float zXmlAttribute::toFloat() const
{
    // Looks at no more than the first 64 units. A number too large for a float, such as "1e99",
    // reads as positive infinity and is returned as 0.
    float f = FloatValue(m_value.c_str(), m_value.length() < 64 ? m_value.length() : 64);
    return std::isinf(f) && f > 0 ? 0.0f : f;
}

// With "," as separator, "12,34" has it at index 2, so x is read from the start and y from index
// 3, giving (12, 34). Without the separator the result is (0, 0).
POINT zXmlAttribute::toPoint(WCHAR sep) const
{
    POINT pt = {0, 0};
    unsigned int i = m_value.find(sep);
    if (i == zXmlString::npos) return pt;
    const WCHAR* p = m_value.c_str();
    pt.x = (LONG)u16tol(p, nullptr, 10);
    // A separator in front means that there is no x part, so x is 0 whatever was read from the
    // start of the text.
    if (i == 0) pt.x = 0;
    pt.y = (LONG)u16tol(p + i + 1, nullptr, 10);
    return pt;
}

SIZE zXmlAttribute::toSize(WCHAR sep) const
{
    POINT pt = toPoint(sep);
    SIZE size = {pt.x, pt.y};
    return size;
}

// Splits a number from its suffix and passes both to fn: "12px" calls fn(12, "px") and returns 1.
// A value without a leading digit returns 0. The limit of 10 units covers the suffix too. With an
// empty fn it only tests the form.
int zXmlAttribute::toIntEx(std::function<void(int, const zwstr&)> fn) const
{
    unsigned int n = m_value.length();
    if (n == 0 || n > 10) return 0;
    const WCHAR* p = m_value.c_str();
    unsigned int i = p[0] == '-' ? 1 : 0;
    unsigned int digits = i;
    while (digits < n && p[digits] >= '0' && p[digits] <= '9')
        ++digits;
    if (digits == i) return 0;
    int number = (int)DecimalValue(p, p + digits);
    if (fn) fn(number, zwstr(p + digits, (int)(n - digits)));
    return 1;
}

int zXmlAttribute::toFloatEx(std::function<void(float, const zwstr&)> fn) const
{
    unsigned int n = m_value.length();
    if (n == 0) return 0;
    const WCHAR* p = m_value.c_str();
    unsigned int i = p[0] == '-' ? 1 : 0;
    unsigned int end = i;
    while (end < n && ((p[end] >= '0' && p[end] <= '9') || p[end] == '.'))
        ++end;
    if (end == i) return 0;
    // Only the scanned part is converted, so an "e" never counts as an exponent: "2e3" gives 2
    // with the suffix "e3".
    float f = FloatValue(p, end);
    if (std::isinf(f) && f > 0) return 0;
    if (fn) fn(f, zwstr(p + end, (int)(n - end)));
    return 1;
}

// Lets fn turn the number and its suffix into a final amount, for instance by unit, and rounds
// that to an integer. It returns 0 when there is no number, when a second dot appears or when fn
// is empty, so a 0 does not tell failure from a real zero.
int zXmlAttribute::toInt(std::function<float(float, const zwstr&)> fn) const
{
    unsigned int n = m_value.length();
    if (n == 0) return 0;
    const WCHAR* p = m_value.c_str();
    unsigned int i = p[0] == '-' ? 1 : 0;
    unsigned int end = i;
    int dots = 0;
    while (end < n && ((p[end] >= '0' && p[end] <= '9') || p[end] == '.'))
    {
        if (p[end] == '.' && ++dots > 1) return 0;
        ++end;
    }
    if (end == i) return 0;
    float f = FloatValue(p, end);
    if ((std::isinf(f) && f > 0) || !fn) return 0;
    // Adding 0.5 before the cast rounds a positive result to the nearest integer: 18.7 becomes
    // 19.2 and then 19.
    float r = fn(f, zwstr(p + end, (int)(n - end))) + 0.5f;
    // Converting a float outside the range of int is undefined, so the range is checked first. The
    // largest int rounds up to 2147483648 as a float, which the strict "<" keeps out. The
    // condition is negated so that a NaN, for which both comparisons fail, also gives 0.
    if (!(r > (float)std::numeric_limits<int>::min() && r < (float)std::numeric_limits<int>::max())) return 0;
    return (int)r;
}

// A name from the table or 1 to 6 hexadecimal digits. Anything else, "#FF0000" with its 7 units
// included, gives the value of "auto", whose zero alpha byte sets it apart from every colour read
// from digits.
DWORD zXmlAttribute::toColor() const
{
    static const struct
    {
        const WCHAR* name;
        DWORD color;
    } kColors[] = {
        {u"red", 0xFFFF0000},         {u"blue", 0xFF0000FF},      {u"cyan", 0xFF00FFFF},
        {u"black", 0xFF000000},       {u"green", 0xFF00FF00},     {u"white", 0xFFFFFFFF},
        {u"yellow", 0xFFFFFF00},      {u"magenta", 0xFFFF00FF},   {u"darkRed", 0xFF8B0000},
        {u"darkBlue", 0xFF00008B},    {u"darkCyan", 0xFF008B8B},  {u"darkGray", 0xFFA9A9A9},
        {u"darkGreen", 0xFF006400},   {u"lightGray", 0xFFD3D3D3}, {u"darkYellow", 0xFF808000},
        {u"darkMagenta", 0xFF800080}, {u"none", 0x00000000},      {u"auto", 0x0000FF01},
    };
    for (const auto& c : kColors)
        if (m_value == c.name) return c.color;
    unsigned int n = m_value.length();
    if (n < 1 || n > 6) return 0x0000FF01;
    DWORD v = 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        int d = HexValue(m_value[i]);
        if (d < 0) return 0x0000FF01;
        v = v * 16 + (DWORD)d;
    }
    // Digits fill from the right and alpha is set to opaque: "FF8000" gives 0xFFFF8000, and the
    // short "FF" gives 0xFF0000FF, a full blue.
    return 0xFF000000 | v;
}

zXmlAttribute* zXmlAttributeList::Find(const WCHAR* name) const
{
    for (zXmlAttribute* a = GetHead(); a; a = a->Next())
        if (IsName(name, a->GetName())) return a;
    return nullptr;
}

// ================================================================ zXmlElement

zXmlElement::zXmlElement() {}

zXmlElement::zXmlElement(const WCHAR* name) : m_name(name) {}

zXmlElement::~zXmlElement()
{
    RemoveAllAttribute();
}

ZOBJECT_IDENTITY(zXmlElement, zXmlNode)

int zXmlElement::Is(const WCHAR* name) const
{
    return lstrcmpW(m_name.c_str(), name) == 0;
}

// Appends without looking for an attribute of the same name; FindAttribute returns the earlier one
// if there are two. The result is nullptr when memory runs out.
zXmlAttribute* zXmlElement::AddAttribute(const WCHAR* name, const WCHAR* value)
{
    zXmlAttribute* attribute;
    try
    {
        attribute = new zXmlAttribute(name, value);
    }
    catch (...)
    {
        return nullptr;
    }
    // An element that is not yet in a tree has no document, in which case nullptr is stored here.
    attribute->SetDocument(DocumentOf(this));
    m_attributes.Append(attribute);
    return attribute;
}

zXmlAttribute* zXmlElement::FindAttribute(const WCHAR* name) const
{
    for (zXmlAttribute* a = m_attributes.GetHead(); a; a = a->Next())
        if (lstrcmpW(a->GetName(), name) == 0) return a;
    return nullptr;
}

// True when the value equals either candidate. A null candidate is skipped, and a missing
// attribute never matches.
int zXmlElement::CheckAttribute(const WCHAR* name, const WCHAR* a, const WCHAR* b) const
{
    zXmlAttribute* attribute = FindAttribute(name);
    if (!attribute) return 0;
    return (a && attribute->ValueIs(a)) || (b && attribute->ValueIs(b));
}

int zXmlElement::IsTrue(const WCHAR* name) const
{
    zXmlAttribute* attribute = FindAttribute(name);
    return attribute && attribute->IsTrue();
}

// Unlike IsTrue, a missing attribute counts as true here; one that is present must still hold a
// true value.
int zXmlElement::IsTrueEx(const WCHAR* name) const
{
    zXmlAttribute* attribute = FindAttribute(name);
    return !attribute || attribute->IsTrue();
}

void zXmlElement::EnumAttribute(std::function<void(const zXmlAttribute*)> fn) const
{
    for (const zXmlAttribute* a = m_attributes.GetHead(); a; a = a->Next())
        fn(a);
}

// Visits the direct text children only, CDATA sections included, as they are the same node type;
// text inside nested elements is not reached.
void zXmlElement::EnumText(std::function<void(const zXmlText*)> fn) const
{
    for (const zXmlNode* node = FirstChild(); node; node = node->NextSibling())
        if (node->isOf(zXmlText::ID())) fn(static_cast<const zXmlText*>(node));
}

void zXmlElement::RemoveAllAttribute()
{
    Clear();
    m_attributes.RemoveAllItems();
}

// Reads "<name", the attributes, and then either "/>" or ">", the content and the matching end
// tag. It recurses through ReadValue for each nested element. On failure it returns nullptr and
// the partly read element stays in the tree.
const WCHAR* zXmlElement::Parse(const WCHAR* p, zXmlParsingData* data)
{
    p = SkipWhiteSpace(p);
    zXmlDocument* document = DocumentOf(this);
    if (!p || !*p) return nullptr;
    Locate(data, p, m_location);
    if (*p != '<')
    {
        if (document) document->SetError(ZXML_ERROR_PARSING_ELEMENT, p, data);
        return nullptr;
    }
    // Must come before the check below, which compares a count that already includes this element.
    // Parsing recurses once per nesting level, so this limit is what bounds the stack.
    DepthGuard depth;
    if (t_depth > zXmlDocument::MaxDepth)
    {
        // Deeper nesting than any real document has: refuse it rather than run out of stack.
        if (document) document->SetError(ZXML_ERROR_READING_ELEMENT_VALUE, p, data);
        return nullptr;
    }
    p = SkipWhiteSpace(p + 1);
    const WCHAR* nameStart = p;
    p = ReadName(p, m_name);
    if (!p || !*p)
    {
        if (document) document->SetError(ZXML_ERROR_FAILED_TO_READ_ELEMENT_NAME, nameStart, data);
        return nullptr;
    }
    // Whether p starts this element's end tag ("</" and the name), without building it per element.
    auto atEndTag = [this](const WCHAR* q)
    {
        if (q[0] != '<' || q[1] != '/') return false;
        const WCHAR* name = m_name.c_str();
        // Name units are never zero, so a text that ends early differs at its terminator and the
        // loop reads no further. Only the prefix is compared: "</ab>" passes for the name "a" and
        // is refused later, where ">" must follow.
        for (unsigned int i = 0; i < m_name.length(); ++i)
            if (q[2 + i] != name[i]) return false;
        return true;
    };
    // The names read so far, once there are many (views into the attributes, which stay).
    std::unordered_set<std::u16string_view> names;
    const unsigned int kAttributesWithoutIndex = 8;
    unsigned int count = 0;

    while (p && *p)
    {
        const WCHAR* before = p;
        p = SkipWhiteSpace(p);
        if (!p || !*p)
        {
            if (document) document->SetError(ZXML_ERROR_READING_ATTRIBUTES, before, data);
            return nullptr;
        }
        if (*p == '/')
        {
            ++p;
            if (*p != '>')
            {
                if (document) document->SetError(ZXML_ERROR_PARSING_EMPTY, p, data);
                return nullptr;
            }
            return p + 1;
        }
        if (*p == '>')
        {
            // ReadValue stops at "</" without consuming it. If it failed, an inner node has
            // normally reported the cause already, and SetError keeps that first report, not the
            // one made here.
            p = ReadValue(p + 1, data);
            if (!p || !*p || !atEndTag(p))
            {
                if (document) document->SetError(ZXML_ERROR_READING_END_TAG, p, data);
                return nullptr;
            }
            p = SkipWhiteSpace(p + 2 + m_name.length());
            if (p && *p == '>') return p + 1;
            if (document) document->SetError(ZXML_ERROR_READING_END_TAG, p, data);
            return nullptr;
        }
        zXmlAttribute* attribute = new zXmlAttribute();
        // Set before parsing, since the attribute reports its own errors through this document.
        attribute->SetDocument(document);
        const WCHAR* start = p;
        p = attribute->Parse(p, data);
        if (!p || !*p)
        {
            if (document) document->SetError(ZXML_ERROR_PARSING_ELEMENT, start, data);
            // Until it is appended the attribute belongs to this function, so each failure path
            // has to delete it.
            delete attribute;
            return nullptr;
        }
        // A few names are compared one by one; past that an index keeps the check linear.
        std::u16string_view name(attribute->GetName());
        bool duplicate;
        if (++count <= kAttributesWithoutIndex)
            duplicate = m_attributes.Find(attribute->GetName()) != nullptr;
        else
        {
            // The ninth attribute finds the index empty and fills it with the eight names already
            // in the list; from then on each new name is one lookup.
            if (names.empty())
                for (const zXmlAttribute* a = m_attributes.GetHead(); a; a = a->Next())
                    names.emplace(a->GetName());
            // A refused insert stores nothing, so the index holds no view into the duplicate that
            // is deleted below.
            duplicate = !names.insert(name).second;
        }
        if (duplicate)
        {
            if (document) document->SetError(ZXML_ERROR_PARSING_ELEMENT, start, data);
            delete attribute;
            return nullptr;
        }
        m_attributes.Append(attribute);
    }
    return p;
}

// Appends child nodes until it meets an end tag, and returns the position of its "</" so that the
// element can check the name. At the end of the text it returns the terminator, which the element
// treats as a missing end tag.
const WCHAR* zXmlElement::ReadValue(const WCHAR* p, zXmlParsingData* data)
{
    while (p && *p)
    {
        zXmlNode* node;
        if (*p == '<')
        {
            if (StringEqual(p, u"</", 0)) return p;
            node = Identify(p);
        }
        else
        {
            // Everything up to the next "<" becomes a text node, untrimmed. The line breaks and
            // indentation between two child elements are therefore nodes as well; IsBlank
            // recognizes them.
            node = new zXmlText(0);
        }
        const WCHAR* start = p;
        // Appended before it is parsed, so the tree already owns the node if parsing fails or
        // throws.
        if (!node || !Append(node)) return nullptr;
        p = node->Parse(p, data);
        if (!p)
        {
            if (zXmlDocument* document = DocumentOf(this))
                document->SetError(ZXML_ERROR_READING_ELEMENT_VALUE, start, data);
            return nullptr;
        }
    }
    return p;
}

// Returns true when children remain to be printed, in which case the caller must print them and
// then call PrintEnd. An element without children, or with one text child, is finished here.
bool zXmlElement::PrintStart(zArchive& out, int depth) const
{
    PrintIndent(out, depth);
    Write(out, u"<");
    Write(out, m_name);
    for (const zXmlAttribute* a = m_attributes.GetHead(); a; a = a->Next())
    {
        Write(out, u" ");
        a->Print(out);
    }
    const zXmlNode* first = FirstChild();
    if (!first)
    {
        Write(out, u" />");
        return false;
    }
    Write(out, u">");
    // A lone text stays on the line of its tags, as in "<a>text</a>". Line breaks and indentation
    // around it would become part of the text when it is read again.
    if (first == LastChild() && first->isOf(zXmlText::ID()))
    {
        first->Print(out, depth + 1);
        PrintEnd(out);
        return false;
    }
    return true;
}

void zXmlElement::PrintEnd(zArchive& out) const
{
    Write(out, u"</");
    Write(out, m_name);
    Write(out, u">");
}

void zXmlElement::Print(zArchive& out, int depth) const
{
    // Nested elements are walked with a stack of their own rather than by recursion, so that a
    // tree built in code prints however deep it is.
    struct Open
    {
        const zXmlElement* element;
        const zXmlNode* next;
        int depth;
    };
    std::vector<Open> open;
    if (PrintStart(out, depth)) open.push_back({this, FirstChild(), depth});
    while (!open.empty())
    {
        Open& top = open.back();
        const zXmlNode* node = top.next;
        // All children are done. The end tag goes on a line of its own, at the indentation of its
        // start tag.
        if (!node)
        {
            out.EndLine(1);
            PrintIndent(out, top.depth);
            top.element->PrintEnd(out);
            open.pop_back();
            continue;
        }
        // Advanced before the child is printed: push_back below may move the vector's storage and
        // leave top dangling, so top must not be used after it. childDepth is copied out for the
        // same reason.
        top.next = node->NextSibling();
        int childDepth = top.depth + 1;
        out.EndLine(1);
        // Exactly an element (a subclass prints itself): its children come next.
        if (node->isOf(zXmlElement::ID()))
        {
            const zXmlElement* element = static_cast<const zXmlElement*>(node);
            if (element->PrintStart(out, childDepth)) open.push_back({element, element->FirstChild(), childDepth});
        }
        else
            node->Print(out, childDepth);
    }
}

// ================================================================ zXmlDeclaration

zXmlDeclaration::zXmlDeclaration() : m_version(u"1.0"), m_encoding(u"UTF-8"), m_standalone(u"yes") {}

zXmlDeclaration::~zXmlDeclaration() = default;

ZOBJECT_IDENTITY(zXmlDeclaration, zXmlNode)

const WCHAR* zXmlDeclaration::Parse(const WCHAR* p, zXmlParsingData* data)
{
    // Each field keeps its default from the constructor unless the text names it. Returns the
    // position after ">", or nullptr when the declaration is not closed.
    p = SkipWhiteSpace(p);
    zXmlDocument* document = DocumentOf(this);
    Locate(data, p, m_location);
    if (!StringEqual(p, u"<?xml", 1))
    {
        if (document) document->SetError(ZXML_ERROR_PARSING_DECLARATION, p, data);
        return nullptr;
    }
    p += 5;
    while (p && *p)
    {
        p = SkipWhiteSpace(p);
        if (!p || !*p) return nullptr;
        if (*p == '>') return p + 1;
        zXmlString* field = nullptr;
        // These tests only pick the field; p is not moved, and the attribute reads the name again
        // along with its value.
        if (StringEqual(p, u"version", 1))
            field = &m_version;
        else if (StringEqual(p, u"encoding", 1))
            field = &m_encoding;
        else if (StringEqual(p, u"standalone", 1))
            field = &m_standalone;
        if (field)
        {
            // A temporary attribute serves to read name, "=" and value. If it fails, p is nullptr
            // and the loop ends with a failure.
            zXmlAttribute attribute;
            attribute.SetDocument(document);
            p = attribute.Parse(p, data);
            *field = attribute.Value();
        }
        else
        {
            // Skips an unrecognized word. This is also how the "?" of the closing "?>" is passed,
            // so that the next round finds the ">".
            while (*p && *p != '>' && !IsWhiteSpace(*p))
                ++p;
        }
    }
    return nullptr;
}

void zXmlDeclaration::Print(zArchive& out, int) const
{
    Write(out, u"<?xml ");
    const struct
    {
        const WCHAR* name;
        const zXmlString* value;
    } fields[] = {{u"version", &m_version}, {u"encoding", &m_encoding}, {u"standalone", &m_standalone}};
    for (const auto& f : fields)
    {
        // An emptied field is left out of the output altogether.
        if (f.value->isEmpty()) continue;
        Write(out, f.name);
        Write(out, u"=\"");
        Write(out, *f.value);
        Write(out, u"\" ");
    }
    Write(out, u"?>");
}

// ================================================================ zXmlText

zXmlText::zXmlText(int trim) : m_bTrim(trim), m_bCDATA(0) {}

zXmlText::~zXmlText() = default;

ZOBJECT_IDENTITY(zXmlText, zXmlNode)

const WCHAR* zXmlText::Parse(const WCHAR* p, zXmlParsingData* data)
{
    if (!p) return nullptr;
    Locate(data, p, m_location);
    static const WCHAR kStart[] = u"<![CDATA[";
    // Either the flag set by Identify or the marker itself selects CDATA. Its content is copied as
    // it stands: references are not decoded and "<" is ordinary text until "]]>".
    if (m_bCDATA || StringEqual(p, kStart, 0))
    {
        m_bCDATA = 1;
        if (!StringEqual(p, kStart, 0))
        {
            if (zXmlDocument* document = DocumentOf(this)) document->SetError(ZXML_ERROR_PARSING_CDATA, p, data);
            return nullptr;
        }
        p += 9;
        const WCHAR* start = p;
        while (*p && !StringEqual(p, u"]]>", 0))
            ++p;
        m_text.Assign(start, (unsigned int)(p - start));
        // An unclosed section keeps the text read so far but fails the parse.
        return *p ? p + 3 : nullptr;
    }
    p = ReadText(p, m_text, m_bTrim, u"<", 0);
    // ReadText steps past the "<" that ended the text, but the caller needs to see it. For
    // "abc</a>" it returns the position of "/a>", and one step back gives "</a>".
    return p ? p - 1 : nullptr;
}

void zXmlText::Print(zArchive& out, int depth) const
{
    // A section is put on lines of its own; plain text is written without any line break or
    // indentation, because these would change it.
    if (m_bCDATA)
    {
        out.EndLine(1);
        PrintIndent(out, depth);
        Write(out, u"<![CDATA[");
        Write(out, m_text);
        Write(out, u"]]>");
        out.EndLine(1);
        return;
    }
    Write(out, m_text);
}

int zXmlText::toInt() const
{
    // Borrows the attribute's strict conversion, so a text such as " 5" or "5px" gives 0.
    zXmlAttribute value(u"", m_text.c_str());
    return value.toInt(0);
}

// True for an empty text too.
int zXmlText::IsBlank() const
{
    for (unsigned int i = 0; i < m_text.length(); ++i)
        if (!IsWhiteSpace(m_text[i])) return 0;
    return 1;
}

// ================================================================ zXmlComment and zXmlUnknown

zXmlComment::zXmlComment() = default;
zXmlComment::~zXmlComment() = default;

ZOBJECT_IDENTITY(zXmlComment, zXmlNode)

const WCHAR* zXmlComment::Parse(const WCHAR* p, zXmlParsingData* data)
{
    p = SkipWhiteSpace(p);
    Locate(data, p, m_location);
    if (!StringEqual(p, u"<!--", 0))
    {
        if (zXmlDocument* document = DocumentOf(this)) document->SetError(ZXML_ERROR_PARSING_COMMENT, p, data);
        return nullptr;
    }
    p += 4;
    const WCHAR* start = p;
    while (*p && !StringEqual(p, u"-->", 0))
        ++p;
    m_value.Assign(start, (unsigned int)(p - start));
    // An unclosed comment is not reported here: it takes the rest of the text and returns the
    // terminator. Inside an element this still fails, because the end tag is then missing.
    return *p ? p + 3 : p;
}

void zXmlComment::Print(zArchive& out, int depth) const
{
    PrintIndent(out, depth);
    Write(out, u"<!--");
    Write(out, m_value);
    Write(out, u"-->");
}

zXmlUnknown::zXmlUnknown() = default;
zXmlUnknown::~zXmlUnknown() = default;

ZOBJECT_IDENTITY(zXmlUnknown, zXmlNode)

const WCHAR* zXmlUnknown::Parse(const WCHAR* p, zXmlParsingData* data)
{
    p = SkipWhiteSpace(p);
    Locate(data, p, m_location);
    if (!p || *p != '<')
    {
        if (zXmlDocument* document = DocumentOf(this)) document->SetError(ZXML_ERROR_PARSING_UNKNOWN, p, data);
        return nullptr;
    }
    // Keeps what lies between the brackets, up to the first ">": "<!DOCTYPE html>" is stored as
    // "!DOCTYPE html" and printed back with the brackets added.
    ++p;
    const WCHAR* start = p;
    while (*p && *p != '>')
        ++p;
    m_value.Assign(start, (unsigned int)(p - start));
    return *p ? p + 1 : p;
}

void zXmlUnknown::Print(zArchive& out, int depth) const
{
    if (m_value.isEmpty()) return;
    PrintIndent(out, depth);
    Write(out, u"<");
    Write(out, m_value);
    Write(out, u">");
}

// ================================================================ zXmlDocument

zXmlDocument::zXmlDocument() : m_bError(0), m_nErrorId(0), m_nTabsize(0) {}

zXmlDocument::~zXmlDocument() = default;

ZOBJECT_IDENTITY(zXmlDocument, zXmlNode)

const WCHAR* zXmlDocument::GetErrorText(int code)
{
    // A code outside the table gets the general error text instead of reading past the array.
    return code >= 0 && code < ZXML_ERROR_STRING_COUNT ? kErrorTexts[code] : kErrorTexts[ZXML_ERROR];
}

void zXmlDocument::ClearError()
{
    m_bError = 0;
    m_nErrorId = 0;
    m_strErrorDesc.Empty();
    m_errorLocation.row = m_errorLocation.col = 0;
}

void zXmlDocument::SetError(int code, const WCHAR* at, zXmlParsingData* data)
{
    // The first error wins. A failure travels outwards and the enclosing elements report it again,
    // so the innermost and most exact report has to be the one kept.
    if (m_bError) return;
    m_bError = 1;
    m_nErrorId = code;
    m_strErrorDesc = GetErrorText(code);
    m_errorLocation.Clear();
    if (at && data)
    {
        // The tracker only moves forward, so an error at a position already passed is given the
        // row and column of the last stamp.
        data->Stamp(at);
        m_errorLocation = data->Cursor();
    }
}

const WCHAR* zXmlDocument::Parse(const WCHAR* p, zXmlParsingData* data)
{
    ClearError();
    // Afresh, so that one huge text does not keep its memory for the life of the thread.
    std::u16string().swap(t_scratch);
    t_scratch.reserve(256);
    if (!p || !*p)
    {
        SetError(ZXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr);
        return nullptr;
    }
    // The tracker below starts from this position, so that rows and columns continue from the
    // caller's cursor when there is one.
    m_location.Clear();
    if (data)
        m_location = data->Cursor();
    else
        m_location.row = m_location.col = 0;
    zXmlParsingData tracker(p, TabSize(), m_location.row, m_location.col);
    // While this lives, DocumentOf returns this document directly for the nodes being parsed on
    // this thread.
    ParsingGuard parsing(this);

    p = SkipWhiteSpace(p);
    while (p && *p)
    {
        zXmlNode* node = Identify(p);
        // Text outside any tag gives no node. The loop then ends without setting an error, and the
        // nodes read so far stay.
        if (!node) break;
        if (!Append(node)) return nullptr;
        p = node->Parse(p, &tracker);
        // Turns a failed parse into an end of the loop as well, since SkipWhiteSpace passes
        // nullptr through.
        p = SkipWhiteSpace(p);
    }
    if (!FirstChild())
    {
        SetError(ZXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr);
        return nullptr;
    }
    return p;
}

// Returns nonzero on failure, the opposite of LoadFromMemory and LoadFromFile, which return
// nonzero on success.
int zXmlDocument::Load(const WCHAR* text)
{
    try
    {
        Parse(text, nullptr);
    }
    catch (...)
    {
        SetError(ZXML_ERROR, nullptr, nullptr);
    }
    return IsError();
}

// Decodes the bytes to UTF-16 and parses the result. Big-endian input is swapped in place, so the
// caller's buffer may be changed.
int zXmlDocument::ReadBytes(unsigned char* const data, int length)
{
    if (!data || length < 0) length = 0;
    std::u16string text;
    zCodec codec = data ? zEncoder::GetCodec(data, length) : zCodec_Utf8;
    // A UTF-8 or ANSI text ends at its first zero byte, so a buffer whose second byte (or first)
    // is zero cannot hold a document in them: it is unmarked UTF-16 of plain ASCII text.
    if (codec == zCodec_Utf8 && length >= 2 && (data[0] == 0) != (data[1] == 0))
        codec = data[1] == 0 ? zCodec_Utf16Le : zCodec_Utf16Be;

    switch (codec)
    {
    case zCodec_Utf16Be:
    case zCodec_Utf16BeBom:
        zEncoder::ExchangeUnicodeTail(data, length);
        [[fallthrough]];
    case zCodec_Utf16Le:
    case zCodec_Utf16LeBom:
    {
        int skip = (codec == zCodec_Utf16LeBom || codec == zCodec_Utf16BeBom) ? 2 : 0;
        // An odd last byte is dropped: 11 bytes with a byte order mark leave (11 - 2) / 2 = 4
        // units.
        int units = (length - skip) / 2;
        text.resize((size_t)(units > 0 ? units : 0));
        if (units > 0) std::memcpy(text.data(), data + skip, (size_t)units * 2);
        // Parsing works on terminated text and would stop at the first zero unit anyway, so the
        // text is cut there, as it is for the byte encodings.
        size_t end = text.find(u'\0');
        if (end != std::u16string::npos) text.resize(end);
        break;
    }
    case zCodec_Ansi:
    case zCodec_Utf8:
    case zCodec_Utf8Bom:
    default:
    {
        // Never read past the given length, even when the caller left no terminator.
        std::string bytes(reinterpret_cast<const char*>(data ? data : (const unsigned char*)""),
                          data ? strnlen(reinterpret_cast<const char*>(data), (size_t)length) : 0);
        text = codec == zCodec_Ansi ? zEncoder::AnsiToUnicode(bytes.c_str(), 0)
                                    : zEncoder::Utf8ToUnicode(bytes.c_str());
        break;
    }
    }
    Parse(text.c_str(), nullptr);
    return !IsError();
}

int zXmlDocument::LoadFromMemory(unsigned char* const data, int length)
{
    try
    {
        return ReadBytes(data, length);
    }
    catch (...)
    {
        // Out of memory: the document is incomplete, and says so.
        SetError(ZXML_ERROR, nullptr, nullptr);
        return 0;
    }
}

int zXmlDocument::LoadFromFile(const WCHAR* path)
{
    ClearError();
    zFile file;
    try
    {
        LARGE_INTEGER size;
        if (!file.Open(path, 0, 1) || !GetFileSizeEx(file.GetHandle(), &size))
        {
            SetError(ZXML_ERROR_OPENING_FILE, nullptr, nullptr);
            return 0;
        }
        // The whole size, not its low 32 bits: a larger file is refused, never cut short.
        if (size.QuadPart > MaxFileSize)
        {
            SetError(ZXML_ERROR_OPENING_FILE, nullptr, nullptr);
            // Replaces the general text that SetError has just stored, so it has to come after
            // that call.
            m_strErrorDesc = u"Failed to open file: the file is too large";
            return 0;
        }
        unsigned length = (unsigned)size.QuadPart;
        zMemory memory(4096);
        // Two extra bytes, zeroed below, end the buffer for 8-bit and 16-bit text alike.
        unsigned char* bytes = memory.GetBuffer(length + 2);
        // An empty file is not read at all; it goes on to Parse, which reports an empty document.
        int ok = length == 0 || file.Read(bytes, length) == 1;
        file.Close();
        if (!ok)
        {
            SetError(ZXML_ERROR_OPENING_FILE, nullptr, nullptr);
            return 0;
        }
        bytes[length] = 0;
        bytes[length + 1] = 0;
        return LoadFromMemory(bytes, (int)length);
    }
    catch (...)
    {
        file.Close();
        SetError(ZXML_ERROR, nullptr, nullptr);
        return 0;
    }
}

void zXmlDocument::Print(zArchive& out, int depth) const
{
    for (const zXmlNode* node = FirstChild(); node; node = node->NextSibling())
    {
        node->Print(out, depth);
        out.EndLine(1);
    }
    // The zero unit ends the output, which lets SaveAsFile read the block from GetData as
    // terminated text.
    out << (WCHAR)0;
}

int zXmlDocument::GetData(zMemory& memory)
{
    ClearError();
    try
    {
        zArchive out(&memory, 0, 1);
        Print(out, 0);
        // A block that held a longer text before must not keep its old tail.
        memory.SetSize((unsigned)out.GetPosition());
        out.Close();
    }
    catch (...)
    {
        // Out of memory (a text too large for one block): reported by the result, never thrown.
        SetError(ZXML_ERROR, nullptr, nullptr);
        try
        {
            memory.SetSize(0);
        }
        catch (...)
        {
        }
        return 0;
    }
    return !IsError();
}

int zXmlDocument::SaveAsFile(const WCHAR* path)
{
    if (!path || !*path) return 0;
    std::string utf8;
    try
    {
        zMemory memory(4096);
        if (!GetData(memory)) return 0;
        const WCHAR* text = reinterpret_cast<const WCHAR*>(memory.GetData());
        if (!text) return 0;
        // A leading byte order mark is not text and must not be carried into the UTF-8 output.
        if (*text == 0xFEFF) ++text;
        utf8 = zEncoder::UnicodeToUtf8(text);
        // A text that does not convert (a broken surrogate) must not replace the file with nothing.
        if (utf8.empty() && *text) return 0;
    }
    catch (...)
    {
        return 0;
    }
    // A failed save leaves the old file as it was; a link stays a link.
    return PlatformAtomicSaveFile(path, utf8.data(), utf8.size()) ? 1 : 0;
}

// Appends a declaration with its default fields and a root element with its first attributes. The
// returned root belongs to the document, and the caller adds the content below it.
zXmlElement* zXmlDocument::BeginDocument(const WCHAR* type, const WCHAR* version)
{
    Append(new zXmlDeclaration());
    zXmlElement* root = new zXmlElement(u"Document");
    if (!Append(root)) return nullptr;
    root->AddAttribute(u"version", version);
    root->AddAttribute(u"type", type);
    root->AddAttribute(u"producer", u"Varnica");
    return root;
}
