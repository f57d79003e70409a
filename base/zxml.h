#pragma once
// A small wide-character XML tree: reading (UTF-8, UTF-16 of either byte order or ANSI text),
// building, typed attribute readers and printing as UTF-8 without byte-order mark.
#include "base/znocopy.h"
#include "base/zobject.h"
#include "base/zlist.h"
#include "base/zstring.h"
#include <functional>
#include <type_traits>

class zArchive;
class zMemory;
class zXmlDocument;
class zXmlElement;
class zXmlAttribute;
class zXmlText;

// Row and column, counted from 0; -1 when unknown.
struct XML_CURSOR
{
    int row;
    int col;

    XML_CURSOR() : row(-1), col(-1) {}
    void Clear() { row = col = -1; }
};

// The DOM's own string: one block holding length, capacity and the zero-terminated code units.
class zXmlString
{
public:
    static constexpr unsigned int npos = (unsigned int)-1;

    zXmlString();
    zXmlString(const WCHAR* text);
    zXmlString(const WCHAR* text, unsigned int count);
    zXmlString(const zXmlString& other);
    zXmlString(zXmlString&& other) noexcept;
    ~zXmlString();

    const WCHAR* c_str() const { return m_rep->str; }
    const WCHAR* data() const { return m_rep->str; }
    unsigned int length() const { return m_rep->size; }
    unsigned int size() const { return m_rep->size; }
    unsigned int capacity() const { return m_rep->capacity; }
    int isEmpty() const { return m_rep->size == 0; }
    void Empty();

    const WCHAR& at(unsigned int i) const { return m_rep->str[i]; }
    WCHAR& operator[](unsigned int i) { return m_rep->str[i]; }
    const WCHAR& operator[](unsigned int i) const { return m_rep->str[i]; }

    unsigned int find(WCHAR ch) const { return find(ch, 0); }
    unsigned int find(WCHAR ch, unsigned int start) const;
    int operator==(const WCHAR* text) const;
    int operator!=(const WCHAR* text) const { return !(*this == text); }

    zXmlString& operator=(const zXmlString& other);
    zXmlString& operator=(zXmlString&& other) noexcept;
    zXmlString& operator=(const WCHAR* text);
    zXmlString& Assign(const WCHAR* text, unsigned int count);
    zXmlString& operator+=(const WCHAR* text);
    zXmlString& operator+=(WCHAR ch);
    zXmlString& operator+=(const zXmlString& other);
    zXmlString& Append(const WCHAR* text, unsigned int count);
    void reserve(unsigned int n);
    void swap(zXmlString& other) noexcept;

protected:
    struct Rep
    {
        UINT size;
        UINT capacity;
        WCHAR str[1];
    };
    void Init(unsigned int size, unsigned int capacity);
    void Init(unsigned int size) { Init(size, size); }
    void Quit();

    Rep* m_rep;
    static Rep nullrep;
};

// The reading position of one parse; only the document creates one.
class zXmlParsingData
{
public:
    void Stamp(const WCHAR* now);
    const XML_CURSOR& Cursor() const { return m_cursor; }

private:
    zXmlParsingData(const WCHAR* start, int tabSize, int row, int col);

    XML_CURSOR m_cursor;
    const WCHAR* m_stamp;
    int m_tabsize;

    friend class zXmlDocument;
};

class zXmlBase : public zObject
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlBase);

    zXmlBase();
    ~zXmlBase() override;
    Z_NO_COPY(zXmlBase);

    // Reads the object from text; the position after it, or null on failure or at the end.
    virtual const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) = 0;

    // Start of the construct, counted from 1; 0 when unknown.
    int Row() const { return m_location.row + 1; }
    int Column() const { return m_location.col + 1; }
    void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* data) { m_pUserData = data; }

    static int IsWhiteSpaceCondensed() { return _bCondenseWhiteSpace; }
    static void SetCondenseWhiteSpace(bool condense) { _bCondenseWhiteSpace = condense ? 1 : 0; }

    static int IsWhiteSpace(WCHAR ch);
    static int IsAlpha(WCHAR ch);
    static int IsAlphaNum(WCHAR ch);
    static const WCHAR* SkipWhiteSpace(const WCHAR* p);
    static int StringEqual(const WCHAR* p, const WCHAR* tag, int ignoreCase);
    static const WCHAR* ReadName(const WCHAR* p, zXmlString& name);
    // One character or reference at p into out, which holds two code units (a reference above
    // U+FFFF gives a surrogate pair); count is the number of units, 0 for a dropped "&". Null
    // for a reference that names no character.
    static const WCHAR* GetChar(const WCHAR* p, WCHAR* out, int* count);
    static const WCHAR* GetEntity(const WCHAR* p, WCHAR* out, int* count);
    static const WCHAR* ReadText(const WCHAR* p, zXmlString& text, int trim, const WCHAR* endTag,
                                 int ignoreCase);

    struct Entity
    {
        const WCHAR* str;
        unsigned int strLength;
        WCHAR chr;
    };
    static const Entity _entity[5];

protected:
    static int _bCondenseWhiteSpace;

    void* m_pUserData;
    XML_CURSOR m_location;
};

class zXmlNode : public zXmlBase
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlNode);

    zXmlNode();
    ~zXmlNode() override;

    virtual const WCHAR* GetName() const { return nullptr; }
    virtual void Print(zArchive& out, int depth) const = 0;

    // Takes ownership; a document node is refused (deleted, error 15) and gives 0.
    int Append(zXmlNode* node);
    // The new element, or null when it cannot be added (out of memory included).
    zXmlElement* AddElement(const WCHAR* name);
    void Clear();
    int IsEmpty() const { return m_pFirstChild == nullptr; }
    zXmlDocument* GetDocument();
    const zXmlDocument* GetDocument() const;
    zXmlElement* FindElement(const WCHAR* name) const;
    int Enum(std::function<int(const zXmlNode*)> fn) const;
    int EnumElements(std::function<int(const zXmlElement*)> fn) const;
    // Each child element in order to fn, called directly (no std::function between); fn answers
    // 0 to stop, or returns nothing to see them all. 1 when every child element was visited.
    template <class Fn> int EachElement(Fn&& fn) const;

    zXmlNode* Parent() const { return m_pParent; }
    zXmlNode* FirstChild() const { return m_pFirstChild; }
    zXmlNode* LastChild() const { return m_pLastChild; }
    zXmlNode* PreviousSibling() const { return m_pPrev; }
    zXmlNode* NextSibling() const { return m_pNext; }

protected:
    // The node that starts at p (after white space), or null when p does not start with "<".
    zXmlNode* Identify(const WCHAR* p);
    static void PrintIndent(zArchive& out, int depth);

    zXmlNode* m_pParent;
    zXmlNode* m_pFirstChild;
    zXmlNode* m_pLastChild;
    zXmlNode* m_pPrev;
    zXmlNode* m_pNext;
};

class zXmlAttribute : public zXmlBase, public zItem<zXmlAttribute>
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlAttribute);

    zXmlAttribute();
    zXmlAttribute(const WCHAR* name, const WCHAR* value);
    ~zXmlAttribute() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;

    const WCHAR* GetName() const { return m_name.c_str(); }
    const WCHAR* toString() const { return m_value.c_str(); }
    zXmlString& Name() { return m_name; }
    zXmlString& Value() { return m_value; }
    int NameIs(const WCHAR* name) const;
    int ValueIs(const WCHAR* value) const;
    int ValueIs(const WCHAR* a, const WCHAR* b) const;
    void SetDocument(zXmlDocument* document) { m_pDocument = document; }
    void Print(zArchive& out) const;

    int IsTrue() const;
    int IsFalse() const;
    WCHAR toChar() const;
    int toInt(int def) const;
    unsigned short toByte(unsigned short def) const;
    unsigned int toSymbol() const;
    float toFloat() const;
    POINT toPoint(WCHAR sep) const;
    SIZE toSize(WCHAR sep) const;
    int toIntEx(std::function<void(int, const zwstr&)> fn) const;
    int toFloatEx(std::function<void(float, const zwstr&)> fn) const;
    int toInt(std::function<float(float, const zwstr&)> fn) const;
    DWORD toColor() const;

protected:
    zXmlDocument* m_pDocument;
    zXmlString m_name;
    zXmlString m_value;
};

class zXmlAttributeList : public zList<zXmlAttribute>
{
public:
    zXmlAttribute* Find(const WCHAR* name) const;
};

class zXmlElement : public zXmlNode
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlElement);

    zXmlElement();
    explicit zXmlElement(const WCHAR* name);
    ~zXmlElement() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;
    const WCHAR* GetName() const override { return m_name.c_str(); }
    void Print(zArchive& out, int depth) const override;

    int Is(const WCHAR* name) const;
    zXmlAttribute* AddAttribute(const WCHAR* name, const WCHAR* value);
    zXmlAttribute* FindAttribute(const WCHAR* name) const;
    int CheckAttribute(const WCHAR* name, const WCHAR* a, const WCHAR* b = nullptr) const;
    int IsTrue(const WCHAR* name) const;
    int IsTrueEx(const WCHAR* name) const;
    void EnumAttribute(std::function<void(const zXmlAttribute*)> fn) const;
    void EnumText(std::function<void(const zXmlText*)> fn) const;
    void RemoveAllAttribute();
    zXmlAttributeList& Attributes() { return m_attributes; }
    const zXmlAttributeList& Attributes() const { return m_attributes; }

protected:
    // The content up to the end tag; the position of "</", or null after error 5.
    const WCHAR* ReadValue(const WCHAR* p, zXmlParsingData* data);
    // The start tag (and, for an empty element or one text, the whole element); true when the
    // children and the end tag are still to print.
    bool PrintStart(zArchive& out, int depth) const;
    void PrintEnd(zArchive& out) const;

    zXmlString m_name;
    zXmlAttributeList m_attributes;
};

template <class Fn> int zXmlNode::EachElement(Fn&& fn) const
{
    for (const zXmlNode* n = m_pFirstChild; n; n = n->m_pNext)
    {
        if (!n->isOf(zXmlElement::ID())) continue;
        const auto* e = static_cast<const zXmlElement*>(n);
        if constexpr (std::is_void_v<std::invoke_result_t<Fn&, const zXmlElement*>>)
            fn(e);
        else if (!fn(e))
            return 0;
    }
    return 1;
}

class zXmlDeclaration : public zXmlNode
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlDeclaration);

    zXmlDeclaration();
    ~zXmlDeclaration() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;
    void Print(zArchive& out, int depth) const override;

    zXmlString& Version() { return m_version; }
    zXmlString& Encoding() { return m_encoding; }
    zXmlString& Standalone() { return m_standalone; }

protected:
    zXmlString m_version;
    zXmlString m_encoding;
    zXmlString m_standalone;
};

class zXmlText : public zXmlNode
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlText);

    explicit zXmlText(int trim = 0);
    ~zXmlText() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;
    void Print(zArchive& out, int depth) const override;

    zXmlString& GetText() { return m_text; }
    const zXmlString& GetText() const { return m_text; }
    void SetCDATA(int cdata) { m_bCDATA = cdata; }
    int IsCDATA() const { return m_bCDATA; }
    int toInt() const;
    int IsBlank() const;

protected:
    int m_bTrim;
    int m_bCDATA;
    zXmlString m_text;
};

class zXmlComment : public zXmlNode
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlComment);

    zXmlComment();
    ~zXmlComment() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;
    void Print(zArchive& out, int depth) const override;

    zXmlString& Content() { return m_value; }
    const zXmlString& Content() const { return m_value; }

protected:
    zXmlString m_value;
};

class zXmlUnknown : public zXmlNode
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlUnknown);

    zXmlUnknown();
    ~zXmlUnknown() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;
    void Print(zArchive& out, int depth) const override;

    zXmlString& Value() { return m_value; }
    const zXmlString& Value() const { return m_value; }

protected:
    zXmlString m_value;
};

// Error codes of a document, in the order of their texts.
enum
{
    ZXML_NO_ERROR = 0,
    ZXML_ERROR,
    ZXML_ERROR_OPENING_FILE,
    ZXML_ERROR_PARSING_ELEMENT,
    ZXML_ERROR_FAILED_TO_READ_ELEMENT_NAME,
    ZXML_ERROR_READING_ELEMENT_VALUE,
    ZXML_ERROR_READING_ATTRIBUTES,
    ZXML_ERROR_PARSING_EMPTY,
    ZXML_ERROR_READING_END_TAG,
    ZXML_ERROR_PARSING_UNKNOWN,
    ZXML_ERROR_PARSING_COMMENT,
    ZXML_ERROR_PARSING_DECLARATION,
    ZXML_ERROR_DOCUMENT_EMPTY,
    ZXML_ERROR_EMBEDDED_NULL,
    ZXML_ERROR_PARSING_CDATA,
    ZXML_ERROR_DOCUMENT_TOP_ONLY,
    ZXML_ERROR_STRING_COUNT
};

class zXmlDocument : public zXmlNode
{
public:
    ZOBJECT_IDENTITY_DECL(zXmlDocument);

    // Elements nested deeper than this fail the read with error 5.
    static constexpr int MaxDepth = 512;
    // Files larger than this are refused by LoadFromFile (error 2).
    static constexpr long long MaxFileSize = 0x40000000;

    zXmlDocument();
    ~zXmlDocument() override;

    const WCHAR* Parse(const WCHAR* text, zXmlParsingData* data) override;
    void Print(zArchive& out, int depth) const override;

    // 1 when the text was read without error. The bytes must be followed by a zero byte
    // (a zero code unit for UTF-16); big-endian input is byte-swapped in place.
    int LoadFromMemory(unsigned char* const data, int length);
    int LoadFromFile(const WCHAR* path);
    // Returns IsError(): 1 means that reading failed.
    int Load(const WCHAR* text);

    int IsError() const { return m_bError; }
    int GetErrorCode() const { return m_nErrorId; }
    const WCHAR* GetErrorDesc() const { return m_strErrorDesc.GetString(); }
    const XML_CURSOR& GetErrorLocation() const { return m_errorLocation; }
    int TabSize() const { return m_nTabsize; }
    // A tab size of 0 or less switches row and column tracking off.
    void SetTabSize(int size) { m_nTabsize = size; }
    void ClearError();
    void SetError(int code, const WCHAR* at, zXmlParsingData* data);
    static const WCHAR* GetErrorText(int code);

    // The document as UTF-16LE text with one terminating zero code unit; 0 (error 1) when the
    // text does not fit in memory.
    int GetData(zMemory& memory);
    // The document as UTF-8 without byte-order mark.
    int SaveAsFile(const WCHAR* path);
    // A declaration and the root element "Document" (version, type, producer).
    zXmlElement* BeginDocument(const WCHAR* type, const WCHAR* version);

protected:
    int ReadBytes(unsigned char* const data, int length);

    int m_bError;
    int m_nErrorId;
    int m_nTabsize;
    zwstr m_strErrorDesc;
    XML_CURSOR m_errorLocation;
};
