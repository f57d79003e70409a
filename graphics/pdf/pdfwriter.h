#pragma once
// The PDF file writer: the byte syntax of every item, arrays and dictionaries, indirect objects and
// streams, on an archive; and the table that numbers a document's indirect objects. A blank is
// written only between two tokens that both begin with a regular character.
#include "base/zarchive.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "graphics/pdf/pdfobject.h"

#include <cstdint>
#include <map>
#include <vector>

namespace eg_pdf
{
class eAnsiString;

class pdfStackItem
{
public:
    explicit pdfStackItem(pdfObject* object) : m_pObject(object), m_bStreamWritten(0) {}
    virtual ~pdfStackItem() = default;
    Z_NO_COPY(pdfStackItem);

    pdfObject* m_pObject;
    int m_bStreamWritten;
};

class pdfWriter
{
public:
    // Classes of the last byte written.
    enum
    {
        ClassLineStart = 0,
        ClassRegular = 1,
        ClassDelimiter = 2,
    };

    pdfWriter(zArchive* archive, int encrypt);
    virtual ~pdfWriter();
    Z_NO_COPY(pdfWriter);

    // Bytes written since the writer was made.
    int GetPosition();
    // 1 once the archive refused any bytes: the output is incomplete.
    int HasFailed() const { return m_bFailed; }
    int GetEncrypt() const { return m_bEncrypt; }
    void SetEncrypt(int encrypt) { m_bEncrypt = encrypt; }
    int GetLastClass() const { return m_nLastClass; }

    void WriteFileHeader(pdfDocument* document);
    void WriteFileTail(pdfDocument* document, int xrefOffset);

    void BeginObject(pdfObject* object);
    void EndObject();
    void WriteObjectHeader(pdfObject* object);
    void WriteKey(const WCHAR* key);
    void WriteStream(pdfDictionary* dictionary);

    void WriteInteger(int value);
    void WriteReal(double value);
    void WriteBoolean(int value);
    void WriteName(const WCHAR* name);
    void WriteWString(const WCHAR* text, int mode);
    void WriteHexString(const WCHAR* text);
    void WriteLiteralString(const WCHAR* text);
    void WriteUnicodeString(const WCHAR* text);
    void WriteLiteral(const char* text, int length);
    void WriteRect(const pdfRect& rect);
    void WriteTime(const zTime& time);
    void WriteReference(const pdfReference* reference);

    void WriteSeparator(int kind);
    void EndLine();
    void WriteChar(char c);
    void WriteText(const char* text);
    void WriteWide(const WCHAR* text);
    void WriteBytes(const eAnsiString& bytes);

private:
    void Put(const char* data, int length);

    int m_bEncrypt;
    zArchive* m_pArchive;
    int m_nLastClass;
    std::vector<pdfStackItem*> m_stack;
    int64_t m_nStartPosition;
    int m_bFailed;
};

class pdfReferenceTable
{
public:
    explicit pdfReferenceTable(pdfDocument* document) : m_pDocument(document), m_nLastNumber(0) {}
    virtual ~pdfReferenceTable();
    Z_NO_COPY(pdfReferenceTable);

    int NextObjectNumber() { return ++m_nLastNumber; }
    void AddObject(pdfObject* object);
    void AddReference(pdfReference* reference);
    pdfReference* FindReference(const pdfObjectID& id) const;
    // The references by object identifier; empty when the table is.
    std::vector<pdfReference*> GetSortedReferences() const;
    int GetCount() const { return (int)m_references.size(); }

private:
    pdfDocument* m_pDocument;
    std::map<uint32_t, pdfReference*> m_references;
    int m_nLastNumber;
};
} // namespace eg_pdf
