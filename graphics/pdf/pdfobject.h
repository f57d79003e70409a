#pragma once
// The PDF object model: typed values, arrays, dictionaries (optionally with a stream), indirect
// objects with their identifiers and references. The whole file is built from these in memory and
// written in one pass by pdfWriter. Dictionaries and arrays own their items; references and
// reference pointers own nothing.
#include "base/znocopy.h"
#include "base/zstring.h"
#include "base/ztime.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eg_pdf
{
class eAnsiString;
class pdfWriter;
class pdfDocument;
class pdfReference;
class pdfDictionary;

// Kind codes of the items.
enum
{
    pdfKindItem = 0,
    pdfKindDocument = 1,
    pdfKindReference = 3,
    pdfKindInteger = 11,
    pdfKindReal = 12,
    pdfKindString = 13,
    pdfKindLiteral = 14,
    pdfKindRect = 15,
    pdfKindRefPtr = 16,
    pdfKindBoolean = 17,
    pdfKindTime = 18,
};

// 1 when the wide class name equals the ASCII name.
int pdfIsClassName(const WCHAR* className, const char* name);
// Wide text in the ANSI code page; empty when it converts to nothing.
std::string pdfToAnsi(const WCHAR* text);

// The longest dictionary key the writer accepts, without the terminating zero.
const int pdfMaxKeyLength = 32;

class pdfItem
{
public:
    pdfItem() : m_nKind(pdfKindItem) {}
    virtual ~pdfItem() = default;
    Z_NO_COPY(pdfItem);

    virtual void PrepareForSave() {}
    virtual int ObjectIs(const WCHAR* className) const;
    virtual void WriteObject(pdfWriter* writer) { (void)writer; }
    virtual int IsEqual(const pdfItem* other) const
    {
        (void)other;
        return 0;
    }
    // A new default item of the same kind, or null for kinds that have none.
    virtual pdfItem* CreateEmpty() const;

    WORD GetKind() const { return m_nKind; }

protected:
    WORD m_nKind;
};

// The pair (object number, generation). Number 0 is "not yet numbered".
class pdfObjectID
{
public:
    pdfObjectID() : m_nNumber(0), m_nGeneration(0) {}
    pdfObjectID(int number, WORD generation) : m_nNumber(number), m_nGeneration(generation) {}
    virtual ~pdfObjectID() = default;
    pdfObjectID(const pdfObjectID&) = default;
    pdfObjectID& operator=(const pdfObjectID&) = default;

    // Cross-reference order: numbered objects by number then generation, unnumbered ones last.
    int Compare(const pdfObjectID& other) const;
    uint32_t GetKey() const { return ((uint32_t)m_nGeneration << 16) | (uint32_t)m_nNumber; }
    int IsEmpty() const { return m_nNumber == 0; }
    int GetNumber() const { return m_nNumber; }
    WORD GetGeneration() const { return m_nGeneration; }

private:
    int m_nNumber;
    WORD m_nGeneration;
};

// An item that can become an indirect object.
class pdfObject : public pdfItem
{
public:
    pdfObject() : m_pReference(nullptr), m_pOwner(nullptr) {}
    explicit pdfObject(pdfDocument* owner) : m_pReference(nullptr), m_pOwner(owner) {}

    int ObjectIs(const WCHAR* className) const override;
    pdfItem* CreateEmpty() const override;

    int IsIndirect() const { return m_pReference != nullptr; }
    pdfReference* GetReference() const { return m_pReference; }
    pdfDocument* GetOwner() const { return m_pOwner; }
    // Sets the owner once; later calls change nothing.
    void SetOwner(pdfDocument* owner);
    // The identifier of the object's reference, or null while it is direct.
    const pdfObjectID* GetObjectID() const;
    // Makes the object indirect under the identifier.
    void SetObjectID(int number, WORD generation);

protected:
    friend class pdfReference;
    pdfReference* m_pReference;
    pdfDocument* m_pOwner;
};

class pdfReference : public pdfItem
{
public:
    pdfReference();
    explicit pdfReference(pdfObject* object);

    int ObjectIs(const WCHAR* className) const override;
    void WriteObject(pdfWriter* writer) override;

    pdfObject* GetObject() const { return m_pObject; }
    // Links both ways.
    void SetObject(pdfObject* object);
    uint32_t GetKey() const { return m_id.GetKey(); }
    WORD GetGeneration() const { return m_id.GetGeneration(); }
    pdfObjectID& GetID() { return m_id; }
    const pdfObjectID& GetID() const { return m_id; }
    pdfDocument* GetOwner() const { return m_pOwner; }
    void SetOwner(pdfDocument* owner) { m_pOwner = owner; }

    pdfDocument* m_pOwner;
    pdfObjectID m_id;
    // Byte offset of the object in the file; -1 until it is written.
    int m_nOffset;
    pdfObject* m_pObject;
};

// A non-owning pointer that writes itself as its target.
class pdfRefPtr : public pdfItem
{
public:
    explicit pdfRefPtr(pdfItem* target) : m_pItem(target) { m_nKind = pdfKindRefPtr; }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    pdfItem* GetItem() const { return m_pItem; }

private:
    pdfItem* m_pItem;
};

class pdfInteger : public pdfItem
{
public:
    explicit pdfInteger(int value) : m_nValue(value) { m_nKind = pdfKindInteger; }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    int m_nValue;
};

class pdfReal : public pdfItem
{
public:
    explicit pdfReal(double value) : m_dValue(value) { m_nKind = pdfKindReal; }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    double m_dValue;
};

class pdfBoolean : public pdfItem
{
public:
    explicit pdfBoolean(int value) : m_bValue(value) { m_nKind = pdfKindBoolean; }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    int m_bValue;
};

class pdfTime : public pdfItem
{
public:
    explicit pdfTime(const zTime& time) : m_time(time) { m_nKind = pdfKindTime; }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    zTime m_time;
};

// String forms of pdfWString.
enum
{
    pdfStringUnicode = 6, // <FEFF...> UTF-16BE with byte-order mark
    pdfStringHex = 128,   // the caller's hexadecimal digits
    pdfStringLiteral = 0, // (escaped text); any other value too
};

class pdfWString : public pdfItem
{
public:
    pdfWString(const WCHAR* text, int mode) : m_text(text ? text : u""), m_nMode(mode) { m_nKind = pdfKindString; }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    zwstr m_text;
    int m_nMode;
};

// Ready-made PDF syntax, written as stored.
class pdfLiteral : public pdfItem
{
public:
    explicit pdfLiteral(const char* text);
    ~pdfLiteral() override;
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    void SetText(const char* text);
    const char* GetText() const { return m_pText ? m_pText : ""; }
    int GetLength() const { return m_nLength; }

private:
    char* m_pText;
    int m_nLength;
};

class pdfName : public pdfItem
{
public:
    // A "/" is put in front of a text that does not begin with one.
    explicit pdfName(const WCHAR* name);
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;
    zwstr m_text;
};

class pdfRect : public pdfItem
{
public:
    pdfRect() : m_x1(0), m_x2(0), m_y1(0), m_y2(0) { m_nKind = pdfKindRect; }
    pdfRect(const pdfRect& other) : pdfItem(), m_x1(other.m_x1), m_x2(other.m_x2), m_y1(other.m_y1), m_y2(other.m_y2)
    {
        m_nKind = pdfKindRect;
    }
    pdfRect& operator=(const pdfRect& other)
    {
        m_x1 = other.m_x1;
        m_x2 = other.m_x2;
        m_y1 = other.m_y1;
        m_y2 = other.m_y2;
        return *this;
    }
    pdfRect(double left, double lower, double right, double upper) : m_x1(left), m_x2(right), m_y1(lower), m_y2(upper)
    {
        m_nKind = pdfKindRect;
    }
    void WriteObject(pdfWriter* writer) override;
    int IsEqual(const pdfItem* other) const override;

    double m_x1; // left
    double m_x2; // right
    double m_y1; // lower
    double m_y2; // upper
};

// The bytes of a stream dictionary; the buffer is kept zero-terminated.
class pdfStream
{
public:
    pdfStream(const void* data, int length, pdfDictionary* owner);
    virtual ~pdfStream();
    Z_NO_COPY(pdfStream);

    const char* GetData() const { return m_pData; }
    int GetLength() const { return m_nLength; }
    pdfDictionary* GetOwner() const { return m_pOwner; }
    // With takeOver the buffer (from malloc, one byte longer than length) is adopted, else copied.
    void SetData(char* data, int length, int takeOver);
    // Deflates in place when that makes the data shorter: 1 then, else 0 and nothing changes.
    int Deflate();
    int IsEqualData(const pdfStream* other) const;

private:
    pdfDictionary* m_pOwner;
    char* m_pData;
    int m_nLength;
};

// Keys compare by UTF-16 code units, a prefix before the longer key.
typedef std::map<std::u16string, pdfItem*> pdfDictionaryElements;

class pdfDictionary : public pdfObject
{
public:
    pdfDictionary() : m_pStream(nullptr) {}
    explicit pdfDictionary(pdfDocument* owner) : pdfObject(owner), m_pStream(nullptr) {}
    ~pdfDictionary() override;

    int ObjectIs(const WCHAR* className) const override;
    void WriteObject(pdfWriter* writer) override;
    virtual void WriteStream(pdfWriter* writer);
    virtual int IsEqualDictionary(const pdfDictionary* other) const;
    virtual void WriteExtraEntries(pdfWriter* writer) { (void)writer; }

    // Takes ownership of item; a different item under key is destroyed. A key longer than
    // pdfMaxKeyLength (or none) is refused: the item is destroyed and 0 returned.
    int SetItem(const WCHAR* key, pdfItem* item);
    int SetInteger(const WCHAR* key, int value);
    int SetReal(const WCHAR* key, double value);
    int SetBoolean(const WCHAR* key, int value);
    int SetName(const WCHAR* key, const WCHAR* name);
    int SetLiteral(const WCHAR* key, const char* text);
    int SetWString(const WCHAR* key, const WCHAR* text, int mode);
    int SetRect(const WCHAR* key, const pdfRect& rect);
    int SetTime(const WCHAR* key, const zTime& time);
    // Stores a pointer to the object's reference, numbering the object in the owner document's
    // table when it has none yet.
    int SetReference(const WCHAR* key, pdfObject* object);
    int SetRefPtr(const WCHAR* key, pdfItem* target);

    pdfItem* Find(const WCHAR* key) const;
    int HasKey(const WCHAR* key) const { return Find(key) != nullptr; }
    int GetInteger(const WCHAR* key) const;
    pdfRect GetRect(const WCHAR* key) const;
    zwstr GetWString(const WCHAR* key) const;
    int RemoveKey(const WCHAR* key);
    int GetCount() const { return (int)m_elements.size(); }
    const pdfDictionaryElements& GetElements() const { return m_elements; }

    pdfStream* SetStream(const void* data, int length, int compress);
    pdfStream* GetStream() const { return m_pStream; }

protected:
    // The stored item when it has the kind, else null (a wrong kind is replaced by the setter).
    pdfItem* FindKind(const WCHAR* key, WORD kind) const;

    pdfStream* m_pStream;
    pdfDictionaryElements m_elements;
};

class pdfArray : public pdfObject
{
public:
    pdfArray() { m_elements.reserve(64); }
    explicit pdfArray(pdfDocument* owner) : pdfObject(owner) { m_elements.reserve(64); }
    ~pdfArray() override;

    int ObjectIs(const WCHAR* className) const override;
    void WriteObject(pdfWriter* writer) override;

    // Takes ownership; returns the index.
    int Add(pdfItem* item);
    // Before index; index == count appends. A larger index (or a negative one) destroys the
    // item and returns 0. Returns 1 when stored.
    int InsertAt(int index, pdfItem* item);
    pdfItem* GetAt(int index) const;
    int GetCount() const { return (int)m_elements.size(); }
    void RemoveAll();
    // "[n g R n g R]" of the elements, which must all be indirect objects; "[]" when empty.
    void AppendReferenceList(eAnsiString& out) const;

protected:
    // Empties the array without destroying the items, for arrays that hold items owned elsewhere.
    void DetachAll() { m_elements.clear(); }

private:
    std::vector<pdfItem*> m_elements;
};
} // namespace eg_pdf
