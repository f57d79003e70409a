/*
 * Implements the values a PDF file is built from and lets each one write itself through pdfWriter.
 * A container's WriteObject walks its items and calls theirs, so one call on a dictionary or array
 * emits everything nested in it. Objects become indirect through a pdfReference, and the object
 * and its reference normally point at each other; a dictionary entry reaches such an object
 * through a pdfRefPtr, which owns nothing. Dictionaries and arrays delete the items they hold, so
 * an item belongs to one container at a time. The m_nKind code set in each value's constructor
 * decides which casts are valid when items are compared, found or overwritten.
 */
#include "graphics/pdf/pdfobject.h"

#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfwriter.h"
#include "graphics/pdf/render/pdfflatedecode.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eg_pdf
{
namespace
{
// Counts only as far as the limit: 32 characters pass, and at the 33rd n becomes 33 and the scan
// stops. A null or empty key does not fit either.
bool KeyFits(const WCHAR* key)
{
    if (!key || !*key) return false;
    int n = 0;
    while (key[n])
        if (++n > pdfMaxKeyLength) return false;
    return true;
}

// Returns a malloc block of length + 1 bytes ending in zero, which the caller releases with free.
// A negative length counts as 0, and null data with a positive length gives a zero-filled block.
char* CopyBytes(const void* data, int length)
{
    if (length < 0) length = 0;
    // The cast comes before the addition, so the extra byte cannot overflow an int.
    char* p = (char*)malloc((size_t)length + 1);
    if (!p) throw std::bad_alloc();
    if (length > 0 && data) memcpy(p, data, (size_t)length);
    else if (length > 0) memset(p, 0, (size_t)length);
    p[length] = 0;
    return p;
}
} // namespace

int pdfIsClassName(const WCHAR* a, const char* b)
{
    if (!a) return 0;
    // The cast through unsigned char keeps a char above 127 from being sign-extended before it is
    // compared.
    for (; *a && *b; ++a, ++b)
        if (*a != (WCHAR)(unsigned char)*b) return 0;
    // Both strings must end together, so "pdfItem" does not match "pdfItems" although the loop
    // finds no difference.
    return *a == 0 && *b == 0;
}

std::string pdfToAnsi(const WCHAR* text)
{
    std::string out;
    if (!text || !*text) return out;
    // With -1 as the input length the count includes the terminating zero: "abc" gives 4 in a
    // single-byte code page. A result of 1 or less is therefore a failure or an empty text.
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return out;
    out.resize((size_t)n);
    n = WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], n, nullptr, nullptr);
    // The buffer had to hold the terminating zero as well; it is cut off here, so 4 becomes a
    // string of length 3. A failed second call leaves the string empty.
    out.resize(n > 0 ? (size_t)n - 1 : 0);
    return out;
}

// ---------------------------------------------------------------- pdfItem, pdfObject

int pdfItem::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfItem") ? 1 : 0;
}

// The caller owns the result and must expect null, since only the document and reference kinds are
// created here.
pdfItem* pdfItem::CreateEmpty() const
{
    if (m_nKind == pdfKindDocument) return new pdfDocument();
    if (m_nKind == pdfKindReference) return new pdfReference();
    return nullptr;
}

// Returns a negative, zero or positive value. (5,0) sorts before (7,0), (5,0) before (5,1), and
// any numbered object before an unnumbered one; two unnumbered ones compare equal, so their order
// is up to the caller's sort.
int pdfObjectID::Compare(const pdfObjectID& other) const
{
    if (m_nNumber > 0 && other.m_nNumber > 0)
    {
        if (m_nNumber != other.m_nNumber) return m_nNumber < other.m_nNumber ? -1 : 1;
        // Generations are 16 bits wide, so the difference fits an int.
        return (int)m_nGeneration - (int)other.m_nGeneration;
    }
    if (m_nNumber > 0) return -1;
    return other.m_nNumber > 0 ? 1 : 0;
}

// Each override tests its own name and then asks its base class, so a pdfDictionary answers to
// "pdfDictionary", "pdfObject" and "pdfItem".
int pdfObject::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfObject") || pdfItem::ObjectIs(className);
}

pdfItem* pdfObject::CreateEmpty() const
{
    pdfItem* item = pdfItem::CreateEmpty();
    if (item && m_nKind == pdfKindDocument)
    {
        pdfObject* object = static_cast<pdfObject*>(item);
        object->m_pReference = nullptr;
        object->m_pOwner = nullptr;
    }
    return item;
}

void pdfObject::SetOwner(pdfDocument* owner)
{
    if (m_pOwner) return;
    m_pOwner = owner;
    // An object that is already indirect passes the owner on, so that its reference names the same
    // document.
    if (m_pReference) m_pReference->m_pOwner = owner;
}

const pdfObjectID* pdfObject::GetObjectID() const
{
    return m_pReference ? &m_pReference->m_id : nullptr;
}

void pdfObject::SetObjectID(int number, WORD generation)
{
    pdfObjectID id(number, generation);
    pdfReference* reference = m_pReference;
    if (!reference)
    {
        // The document may already have a reference for this identifier; using it keeps whatever
        // points to that reference connected to this object.
        if (m_pOwner) reference = m_pOwner->GetReferenceTable().FindReference(id);
        if (!reference)
        {
            reference = new pdfReference();
            reference->m_id = id;
        }
    }
    // Sets m_pReference too, so IsIndirect is true from here on.
    reference->SetObject(this);
    reference->m_pOwner = m_pOwner;
}

// ---------------------------------------------------------------- references and primitives

pdfReference::pdfReference() : m_pOwner(nullptr), m_nOffset(-1), m_pObject(nullptr)
{
    m_nKind = pdfKindReference;
}

// Links one way only: the object does not learn of this reference until SetObject is called.
pdfReference::pdfReference(pdfObject* object) : m_pOwner(nullptr), m_nOffset(-1), m_pObject(object)
{
    m_nKind = pdfKindReference;
}

int pdfReference::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfReference") || pdfItem::ObjectIs(className);
}

void pdfReference::WriteObject(pdfWriter* writer)
{
    writer->WriteReference(this);
}

void pdfReference::SetObject(pdfObject* object)
{
    m_pObject = object;
    if (object) object->m_pReference = this;
}

void pdfRefPtr::WriteObject(pdfWriter* writer)
{
    if (m_pItem) m_pItem->WriteObject(writer);
}

// Compares the pointers, not the targets' contents: two pointers to equal but separate items are
// unequal.
int pdfRefPtr::IsEqual(const pdfItem* other) const
{
    return other && other->GetKind() == m_nKind && static_cast<const pdfRefPtr*>(other)->m_pItem == m_pItem;
}

void pdfInteger::WriteObject(pdfWriter* writer)
{
    writer->WriteInteger(m_nValue);
}

int pdfInteger::IsEqual(const pdfItem* other) const
{
    return other && other->GetKind() == m_nKind && static_cast<const pdfInteger*>(other)->m_nValue == m_nValue;
}

void pdfReal::WriteObject(pdfWriter* writer)
{
    writer->WriteReal(m_dValue);
}

// An exact comparison without tolerance, so values that differ only by rounding are unequal.
int pdfReal::IsEqual(const pdfItem* other) const
{
    return other && other->GetKind() == m_nKind && static_cast<const pdfReal*>(other)->m_dValue == m_dValue;
}

void pdfBoolean::WriteObject(pdfWriter* writer)
{
    writer->WriteBoolean(m_bValue);
}

int pdfBoolean::IsEqual(const pdfItem* other) const
{
    return other && other->GetKind() == m_nKind && static_cast<const pdfBoolean*>(other)->m_bValue == m_bValue;
}

void pdfTime::WriteObject(pdfWriter* writer)
{
    writer->WriteTime(m_time);
}

int pdfTime::IsEqual(const pdfItem* other) const
{
    return other && other->GetKind() == m_nKind && static_cast<const pdfTime*>(other)->m_time == m_time;
}

void pdfWString::WriteObject(pdfWriter* writer)
{
    writer->WriteWString(m_text, m_nMode);
}

int pdfWString::IsEqual(const pdfItem* other) const
{
    if (!other || other->GetKind() != m_nKind) return 0;
    // pdfName and pdfWString share pdfKindString, so the kind alone does not prove the type and
    // the cast has to be checked at run time.
    const pdfWString* s = dynamic_cast<const pdfWString*>(other);
    return s && s->m_nMode == m_nMode && s->m_text.Compare(m_text) == 0;
}

pdfLiteral::pdfLiteral(const char* text) : m_pText(nullptr), m_nLength(0)
{
    m_nKind = pdfKindLiteral;
    SetText(text);
}

pdfLiteral::~pdfLiteral()
{
    free(m_pText);
}

// The old buffer is freed before the new text is copied, so text must not point into this
// literal's own buffer. Null or empty text leaves a null pointer with length 0.
void pdfLiteral::SetText(const char* text)
{
    free(m_pText);
    m_pText = nullptr;
    m_nLength = 0;
    if (text && *text)
    {
        m_nLength = (int)strlen(text);
        m_pText = CopyBytes(text, m_nLength);
    }
}

void pdfLiteral::WriteObject(pdfWriter* writer)
{
    writer->WriteLiteral(m_pText, m_nLength);
}

int pdfLiteral::IsEqual(const pdfItem* other) const
{
    if (!other || other->GetKind() != m_nKind) return 0;
    const pdfLiteral* l = static_cast<const pdfLiteral*>(other);
    // Empty literals hold a null pointer, so memcmp is reached only when there are bytes to
    // compare.
    return l->m_nLength == m_nLength && (m_nLength == 0 || memcmp(l->m_pText, m_pText, (size_t)m_nLength) == 0);
}

pdfName::pdfName(const WCHAR* name) : m_text(name ? name : u"")
{
    m_nKind = pdfKindString;
    // "Helvetica" becomes "/Helvetica", "/Helvetica" stays as it is, and a null or empty name
    // becomes "/".
    if (m_text.GetLength() == 0 || m_text.GetAt(0) != u'/') m_text.InsertChar(0, u'/');
}

void pdfName::WriteObject(pdfWriter* writer)
{
    writer->WriteName(m_text);
}

int pdfName::IsEqual(const pdfItem* other) const
{
    if (!other || other->GetKind() != m_nKind) return 0;
    const pdfName* n = dynamic_cast<const pdfName*>(other);
    return n && n->m_text.Compare(m_text) == 0;
}

void pdfRect::WriteObject(pdfWriter* writer)
{
    writer->WriteRect(*this);
}

int pdfRect::IsEqual(const pdfItem* other) const
{
    if (!other || other->GetKind() != m_nKind) return 0;
    const pdfRect* r = static_cast<const pdfRect*>(other);
    return r->m_x1 == m_x1 && r->m_x2 == m_x2 && r->m_y1 == m_y1 && r->m_y2 == m_y2;
}

// ---------------------------------------------------------------- pdfStream

pdfStream::pdfStream(const void* data, int length, pdfDictionary* owner)
    : m_pOwner(owner), m_pData(nullptr), m_nLength(0)
{
    // With takeOver 0 the bytes are only read, so casting away const does no harm. m_pData must
    // already be null here because SetData frees the old buffer.
    SetData((char*)data, length, 0);
}

pdfStream::~pdfStream()
{
    free(m_pData);
}

void pdfStream::SetData(char* data, int length, int takeOver)
{
    if (length < 0) length = 0;
    // The copy is made before the old buffer is freed, so data may point into the stream's present
    // contents.
    char* fresh = takeOver ? data : CopyBytes(data, length);
    // Adopting the buffer the stream already holds must not free it.
    if (fresh != m_pData) free(m_pData);
    m_pData = fresh;
    m_nLength = m_pData ? length : 0;
}

// Changes only the bytes and the length. The caller has to record /Filter and the new /Length in
// the dictionary, as SetStream does.
int pdfStream::Deflate()
{
    if (!m_pData || m_nLength <= 0) return 0;
    pdfFlateDecode filter;
    int encoded = filter.Encode(m_pData, m_nLength);
    // Equal size counts as no gain: 100 bytes that encode to 100 stay uncompressed, which also
    // spares the reader a filter.
    if (encoded <= 0 || encoded >= m_nLength) return 0;
    // A block one byte longer, so the data stays zero-terminated.
    char* bytes = CopyBytes(filter.GetMemory().GetData(), encoded);
    free(m_pData);
    m_pData = bytes;
    m_nLength = encoded;
    return 1;
}

int pdfStream::IsEqualData(const pdfStream* other) const
{
    if (!other || other->m_nLength != m_nLength) return 0;
    return m_nLength == 0 || memcmp(other->m_pData, m_pData, (size_t)m_nLength) == 0;
}

// ---------------------------------------------------------------- pdfDictionary

pdfDictionary::~pdfDictionary()
{
    // Deleting a pdfRefPtr entry leaves its target alone, so indirect objects outlive the
    // dictionaries that refer to them.
    for (auto& entry : m_elements)
        delete entry.second;
    m_elements.clear();
    delete m_pStream;
}

int pdfDictionary::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfDictionary") || pdfObject::ObjectIs(className);
}

// The entries come out in the map's key order, not in the order they were set, so the same
// contents always give the same sequence.
void pdfDictionary::WriteObject(pdfWriter* writer)
{
    writer->BeginObject(this);
    for (auto& entry : m_elements)
    {
        writer->WriteKey(entry.first.c_str());
        entry.second->WriteObject(writer);
        writer->EndLine();
    }
    WriteStream(writer);
    WriteExtraEntries(writer);
    writer->EndObject();
}

void pdfDictionary::WriteStream(pdfWriter* writer)
{
    if (m_pStream) writer->WriteStream(this);
}

// Equal counts plus a match for each key on this side prove that the key sets are the same. Values
// compare through IsEqual, which pdfArray and pdfDictionary inherit from pdfItem as a plain 0, so
// a dictionary directly holding one of them equals nothing, not even itself.
int pdfDictionary::IsEqualDictionary(const pdfDictionary* other) const
{
    if (!other || other->GetCount() != GetCount()) return 0;
    for (auto& entry : m_elements)
    {
        auto it = other->m_elements.find(entry.first);
        if (it == other->m_elements.end() || !entry.second->IsEqual(it->second)) return 0;
    }
    // Covers two dictionaries without a stream; after this, a stream on one side only means
    // unequal.
    if (m_pStream == other->m_pStream) return 1;
    if (!m_pStream || !other->m_pStream) return 0;
    return m_pStream->IsEqualData(other->m_pStream);
}

int pdfDictionary::SetItem(const WCHAR* key, pdfItem* item)
{
    if (!item) return 0;
    if (!KeyFits(key))
    {
        // Ownership passes to this method even when the key is refused, so callers such as
        // SetInteger can hand over a new item without keeping a pointer to it.
        delete item;
        return 0;
    }
    // Indexing creates a null slot for a new key. The test below also lets the same item be stored
    // again under its key without being destroyed.
    pdfItem*& slot = m_elements[std::u16string(key)];
    if (slot && slot != item) delete slot;
    slot = item;
    return 1;
}

pdfItem* pdfDictionary::Find(const WCHAR* key) const
{
    if (!key) return nullptr;
    auto it = m_elements.find(std::u16string(key));
    return it == m_elements.end() ? nullptr : it->second;
}

// Lets the typed setters and getters use static_cast on the result. Only pdfKindString needs a
// further dynamic_cast, as two classes share it.
pdfItem* pdfDictionary::FindKind(const WCHAR* key, WORD kind) const
{
    pdfItem* item = Find(key);
    return item && item->GetKind() == kind ? item : nullptr;
}

// An integer already under the key is changed in place, so pointers to that item stay valid. An
// item of another kind is destroyed and replaced by SetItem, which also checks the key. The other
// typed setters follow the same pattern.
int pdfDictionary::SetInteger(const WCHAR* key, int value)
{
    if (pdfItem* item = FindKind(key, pdfKindInteger))
    {
        static_cast<pdfInteger*>(item)->m_nValue = value;
        return 1;
    }
    return SetItem(key, new pdfInteger(value));
}

int pdfDictionary::SetReal(const WCHAR* key, double value)
{
    if (pdfItem* item = FindKind(key, pdfKindReal))
    {
        static_cast<pdfReal*>(item)->m_dValue = value;
        return 1;
    }
    return SetItem(key, new pdfReal(value));
}

int pdfDictionary::SetBoolean(const WCHAR* key, int value)
{
    if (pdfItem* item = FindKind(key, pdfKindBoolean))
    {
        static_cast<pdfBoolean*>(item)->m_bValue = value;
        return 1;
    }
    return SetItem(key, new pdfBoolean(value));
}

int pdfDictionary::SetName(const WCHAR* key, const WCHAR* name)
{
    // A pdfWString under the key has the same kind but fails the cast, and is then replaced by a
    // new pdfName.
    if (pdfName* item = dynamic_cast<pdfName*>(FindKind(key, pdfKindString)))
    {
        item->m_text = name ? name : u"";
        return 1;
    }
    return SetItem(key, new pdfName(name));
}

int pdfDictionary::SetLiteral(const WCHAR* key, const char* text)
{
    if (pdfItem* item = FindKind(key, pdfKindLiteral))
    {
        static_cast<pdfLiteral*>(item)->SetText(text);
        return 1;
    }
    return SetItem(key, new pdfLiteral(text));
}

int pdfDictionary::SetWString(const WCHAR* key, const WCHAR* text, int mode)
{
    if (pdfWString* item = dynamic_cast<pdfWString*>(FindKind(key, pdfKindString)))
    {
        item->m_text = text ? text : u"";
        item->m_nMode = mode;
        return 1;
    }
    return SetItem(key, new pdfWString(text, mode));
}

int pdfDictionary::SetRect(const WCHAR* key, const pdfRect& rect)
{
    if (pdfItem* item = FindKind(key, pdfKindRect))
    {
        *static_cast<pdfRect*>(item) = rect;
        return 1;
    }
    return SetItem(key, new pdfRect(rect));
}

int pdfDictionary::SetTime(const WCHAR* key, const zTime& time)
{
    if (pdfItem* item = FindKind(key, pdfKindTime))
    {
        static_cast<pdfTime*>(item)->m_time = time;
        return 1;
    }
    return SetItem(key, new pdfTime(time));
}

int pdfDictionary::SetReference(const WCHAR* key, pdfObject* object)
{
    // The key is tested before anything else, so a refused key does not leave the object numbered
    // in the table as a side effect.
    if (!object || !KeyFits(key)) return 0;
    pdfItem* target = object;
    if (!object->ObjectIs(u"pdfReference"))
    {
        if (!object->IsIndirect())
        {
            // Without an owner document there is no table to number a direct object in, so nothing
            // is stored.
            if (!m_pOwner) return 0;
            m_pOwner->GetReferenceTable().AddObject(object);
        }
        target = object->GetReference();
    }
    // The wrapper keeps the reference out of this dictionary's ownership: removing the key deletes
    // the pdfRefPtr, not the reference.
    return SetItem(key, new pdfRefPtr(target));
}

int pdfDictionary::SetRefPtr(const WCHAR* key, pdfItem* target)
{
    return SetItem(key, new pdfRefPtr(target));
}

// Gives 0 for a missing key and for another kind as well; a stored pdfReal is not converted. Use
// HasKey to tell a missing key from a stored 0.
int pdfDictionary::GetInteger(const WCHAR* key) const
{
    pdfItem* item = FindKind(key, pdfKindInteger);
    return item ? static_cast<pdfInteger*>(item)->m_nValue : 0;
}

pdfRect pdfDictionary::GetRect(const WCHAR* key) const
{
    pdfItem* item = FindKind(key, pdfKindRect);
    return item ? pdfRect(*static_cast<pdfRect*>(item)) : pdfRect();
}

zwstr pdfDictionary::GetWString(const WCHAR* key) const
{
    if (const pdfWString* item = dynamic_cast<const pdfWString*>(FindKind(key, pdfKindString))) return item->m_text;
    return zwstr();
}

int pdfDictionary::RemoveKey(const WCHAR* key)
{
    if (!key) return 0;
    auto it = m_elements.find(std::u16string(key));
    if (it == m_elements.end()) return 0;
    pdfItem* item = it->second;
    // The entry leaves the map before its item is destroyed, so the map never holds a dangling
    // pointer.
    m_elements.erase(it);
    delete item;
    return 1;
}

pdfStream* pdfDictionary::SetStream(const void* data, int length, int compress)
{
    // Built before the old stream is deleted, so data may point into the old stream's bytes.
    pdfStream* stream = new pdfStream(data, length, this);
    delete m_pStream;
    m_pStream = stream;
    SetInteger(pdfStreamKeys::Length, m_pStream->GetLength());
    // Compression needs the caller's wish, an owner document and that document's option; if one is
    // missing the bytes stay as given.
    if (compress && m_pOwner && m_pOwner->GetOptions().m_bCompressStreams)
    {
        if (m_pStream->Deflate()) SetName(pdfStreamKeys::Filter, u"/FlateDecode");
        // Replaces the length stored above: 1000 bytes deflated to 400 must be announced as 400,
        // the size actually held. When Deflate gains nothing, the value stays the same.
        SetInteger(pdfStreamKeys::Length, m_pStream->GetLength());
    }
    return m_pStream;
}

// ---------------------------------------------------------------- pdfArray

pdfArray::~pdfArray()
{
    // A derived array that has called DetachAll by now has no items left to destroy here.
    RemoveAll();
}

int pdfArray::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfArray") || pdfObject::ObjectIs(className);
}

void pdfArray::WriteObject(pdfWriter* writer)
{
    writer->BeginObject(this);
    for (pdfItem* item : m_elements)
        item->WriteObject(writer);
    writer->EndObject();
}

int pdfArray::Add(pdfItem* item)
{
    m_elements.push_back(item);
    return (int)m_elements.size() - 1;
}

int pdfArray::InsertAt(int index, pdfItem* item)
{
    if (index < 0 || index > (int)m_elements.size())
    {
        delete item;
        return 0;
    }
    m_elements.insert(m_elements.begin() + index, item);
    return 1;
}

pdfItem* pdfArray::GetAt(int index) const
{
    if (index < 0 || index >= (int)m_elements.size()) return nullptr;
    return m_elements[(size_t)index];
}

void pdfArray::RemoveAll()
{
    std::vector<pdfItem*> items;
    // The array is already empty while its items are being destroyed, so a destructor that looks
    // at it finds no half-deleted elements.
    items.swap(m_elements);
    for (pdfItem* item : items)
        delete item;
}

// Appends to whatever out already holds. Only elements that are themselves pdfObjects with a
// reference are listed; a pdfRefPtr or a plain value is passed over.
void pdfArray::AppendReferenceList(eAnsiString& out) const
{
    out.AppendChar('[');
    char text[48];
    for (pdfItem* item : m_elements)
    {
        const pdfObject* object = dynamic_cast<const pdfObject*>(item);
        const pdfObjectID* id = object ? object->GetObjectID() : nullptr;
        if (!id) continue;
        snprintf(text, sizeof text, "%d %d R ", id->GetNumber(), (int)id->GetGeneration());
        out.AppendString(text);
    }
    // Each entry ends in a blank, and the last blank turns into the bracket: objects 4 and 7 of
    // generation 0 give "[4 0 R 7 0 R " and then "[4 0 R 7 0 R]". With no entry the last character
    // is "[", so the bracket is appended.
    if (out.GetLength() > 0 && out.GetBuffer()[out.GetLength() - 1] == ' ')
        out.SetLastChar(']');
    else
        out.AppendChar(']');
}
} // namespace eg_pdf
