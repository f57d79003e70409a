/*
 * Turns PDF objects and values into file bytes on an archive. Output passes through Put, which
 * notes the class of the last byte written; the value writers consult that state to decide whether
 * a blank must precede the next token. Containers are bracketed by BeginObject and EndObject,
 * whose stack lets nested objects close in the right order and lets WriteStream tell the enclosing
 * dictionary that it is already closed. The reference table stands apart from the byte output: it
 * numbers indirect objects, owns their references and hands them out in identifier order.
 */
#include "graphics/pdf/pdfwriter.h"

#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfhelpers.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace eg_pdf
{
namespace
{
const char kHex[] = "0123456789ABCDEF";
} // namespace

// Flushing first makes the start position count bytes still buffered in the archive. Later
// positions are relative to it: with 100 bytes already in the archive, the first byte written here
// has offset 0.
pdfWriter::pdfWriter(zArchive* archive, int encrypt)
    : m_bEncrypt(encrypt), m_pArchive(archive), m_nLastClass(ClassLineStart), m_nStartPosition(0), m_bFailed(0)
{
    if (m_pArchive)
    {
        m_pArchive->Flush();
        m_nStartPosition = m_pArchive->GetPosition();
    }
}

pdfWriter::~pdfWriter()
{
    // Items remain only when a BeginObject had no matching EndObject. The items are owned here,
    // the objects they point to are not.
    for (pdfStackItem* item : m_stack)
        delete item;
}

int pdfWriter::GetPosition()
{
    if (!m_pArchive) return 0;
    m_pArchive->Flush();
    return (int)(m_pArchive->GetPosition() - m_nStartPosition);
}

// A failed write sets m_bFailed for good, yet the last class still advances, so spacing goes on as
// if the bytes had gone out. An empty write leaves the class as it was.
void pdfWriter::Put(const char* data, int length)
{
    if (length <= 0) return;
    if (!m_pArchive || m_pArchive->Write(data, (DWORD)length) != (LONG)length) m_bFailed = 1;
    m_nLastClass = egPdfCharClass((unsigned char)data[length - 1]);
}

// ---------------------------------------------------------------- low level

void pdfWriter::WriteChar(char c)
{
    Put(&c, 1);
}

void pdfWriter::WriteText(const char* text)
{
    if (text) Put(text, (int)strlen(text));
}

void pdfWriter::WriteWide(const WCHAR* text)
{
    std::string bytes = pdfToAnsi(text);
    Put(bytes.data(), (int)bytes.size());
}

void pdfWriter::WriteBytes(const eAnsiString& bytes)
{
    Put(bytes.GetBuffer(), bytes.GetLength());
}

void pdfWriter::WriteSeparator(int kind)
{
    // Two regular characters in a row would merge into one token: 12 and 34 need a blank, while 12
    // followed by a bracket or a slash does not.
    if (m_nLastClass == ClassRegular && kind == ClassRegular) WriteChar(' ');
}

void pdfWriter::EndLine()
{
    if (m_nLastClass != ClassLineStart) WriteChar('\n');
    // Set by hand because Put classes the newline by its byte. With the state at line start, a
    // second EndLine adds nothing.
    m_nLastClass = ClassLineStart;
}

// ---------------------------------------------------------------- file level

void pdfWriter::WriteFileHeader(pdfDocument* document)
{
    // The version is held as tens and units, so 14 prints as 1.4, which is also the default
    // without a document.
    int version = document ? document->GetVersion() : 14;
    char text[32];
    snprintf(text, sizeof text, "%%PDF-%d.%d\n%%", version / 10, version % 10);
    WriteText(text);
    // These four bytes finish the comment line opened by the percent sign above. Being over 127,
    // they make transfer tools treat the file as binary. The array has no closing NUL, hence Put
    // with its size.
    static const char binary[] = {(char)0xD3, (char)0xF4, (char)0xCC, (char)0xE1, '\n'};
    Put(binary, (int)sizeof binary);
}

void pdfWriter::WriteFileTail(pdfDocument* document, int xrefOffset)
{
    (void)document;
    char text[64];
    snprintf(text, sizeof text, "startxref\n%d\n%%%%EOF\n", xrefOffset);
    WriteText(text);
}

// ---------------------------------------------------------------- objects

void pdfWriter::WriteObjectHeader(pdfObject* object)
{
    const pdfObjectID* id = object->GetObjectID();
    char text[48];
    snprintf(text, sizeof text, "%d %d obj\n", id ? id->GetNumber() : 0, id ? (int)id->GetGeneration() : 0);
    WriteText(text);
}

// An item is pushed for each object, container or not, so each call needs its EndObject, and the
// object must live until then. Indirect containers open on a line of their own, direct arrays stay
// inline and direct dictionaries start a new line.
void pdfWriter::BeginObject(pdfObject* object)
{
    bool indirect = object->IsIndirect() != 0;
    if (indirect) WriteObjectHeader(object);
    m_stack.push_back(new pdfStackItem(object));
    bool array = object->ObjectIs(u"pdfArray") != 0;
    bool dictionary = object->ObjectIs(u"pdfDictionary") != 0;
    if (indirect)
    {
        if (array) WriteText("[\n");
        else if (dictionary) WriteText("<<\n");
        // The object header ended in a newline, so a plain value that follows, such as an integer,
        // gets no blank in front.
        m_nLastClass = ClassLineStart;
    }
    else if (array)
    {
        WriteSeparator(ClassDelimiter);
        WriteChar('[');
    }
    else if (dictionary)
    {
        EndLine();
        WriteText("<<\n");
    }
}

void pdfWriter::EndObject()
{
    if (m_stack.empty()) return;
    pdfStackItem* item = m_stack.back();
    m_stack.pop_back();
    pdfObject* object = item->m_pObject;
    bool indirect = object->IsIndirect() != 0;
    if (object->ObjectIs(u"pdfArray"))
    {
        if (indirect) WriteText("\n]\n");
        else WriteChar(']');
    }
    else if (object->ObjectIs(u"pdfDictionary"))
    {
        // WriteStream has already closed an indirect dictionary that carries a stream; closing it
        // again would put a stray mark after endstream.
        if (!indirect || !item->m_bStreamWritten) WriteText(">>\n");
    }
    delete item;
    if (indirect)
    {
        EndLine();
        WriteText("endobj\r\n");
    }
}

// The key goes out as given, cut to the low byte of each unit: unlike WriteName, no slash is added
// and nothing is escaped.
void pdfWriter::WriteKey(const WCHAR* key)
{
    std::string bytes;
    for (const WCHAR* p = key; p && *p; ++p)
        bytes.push_back((char)(*p & 0xFF));
    Put(bytes.data(), (int)bytes.size());
    // Forces a blank before a following number or word, so /Length and 5 become /Length 5.
    m_nLastClass = ClassRegular;
}

// Must run between BeginObject and EndObject of the dictionary, after its keys, because it closes
// the dictionary itself before the stream data.
void pdfWriter::WriteStream(pdfDictionary* dictionary)
{
    if (!m_stack.empty()) m_stack.back()->m_bStreamWritten = 1;
    WriteText(m_nLastClass != ClassLineStart ? " >>\nstream\n" : ">>\nstream\n");
    pdfStream* stream = dictionary ? dictionary->GetStream() : nullptr;
    if (stream && stream->GetLength() > 0)
    {
        Put(stream->GetData(), stream->GetLength());
        // The added newline only keeps endstream on its own line and is not part of the stream's
        // length: 5 bytes ending in Q take 6 bytes in the file.
        if (stream->GetData()[stream->GetLength() - 1] != '\n') WriteChar('\n');
    }
    WriteText("endstream\n");
    m_nLastClass = ClassLineStart;
}

// ---------------------------------------------------------------- primitives

void pdfWriter::WriteInteger(int value)
{
    WriteSeparator(ClassRegular);
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    WriteText(text);
}

void pdfWriter::WriteReal(double value)
{
    WriteSeparator(ClassRegular);
    eAnsiString text;
    text.AppendNumber(value, 3);
    WriteBytes(text);
}

void pdfWriter::WriteBoolean(int value)
{
    WriteSeparator(ClassRegular);
    WriteText(value ? "true" : "false");
}

void pdfWriter::WriteReference(const pdfReference* reference)
{
    WriteSeparator(ClassRegular);
    char text[48];
    snprintf(text, sizeof text, "%d %d R", reference->GetID().GetNumber(), (int)reference->GetGeneration());
    WriteText(text);
}

void pdfWriter::WriteLiteral(const char* text, int length)
{
    if (!text || length <= 0 || !*text) return;
    WriteSeparator(ClassRegular);
    WriteText(text);
}

// The first pass drops blanks, controls and the listed marks, slash included, so FlateDecode gives
// the same name with or without a leading slash. A null or empty name yields a lone slash.
void pdfWriter::WriteName(const WCHAR* name)
{
    WriteSeparator(ClassDelimiter);
    std::u16string kept;
    for (const WCHAR* p = name; p && *p; ++p)
    {
        WCHAR c = *p;
        if (c < 33 || c == u'#' || c == u'%' || c == u'(' || c == u')' || c == u'/' || c == u'<' || c == u'>')
            continue;
        kept.push_back(c);
    }
    // Bytes a reader would take for the end of the name (or that are not plain ASCII, such as
    // the trail bytes of a double-byte face name) are written in the #xx form.
    std::string bytes = pdfToAnsi(kept.c_str());
    std::string out = "/";
    for (unsigned char b : bytes)
    {
        // The byte 0xE9, for example, is written as #E9.
        if (b < 0x21 || b > 0x7E || b == '#' || egPdfIsDelimiter(b))
        {
            out.push_back('#');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
        else
            out.push_back((char)b);
    }
    Put(out.data(), (int)out.size());
    m_nLastClass = ClassRegular;
}

void pdfWriter::WriteRect(const pdfRect& rect)
{
    WriteSeparator(ClassDelimiter);
    eAnsiString text;
    text.AppendChar('[');
    text.AppendNumber(rect.m_x1, 3);
    text.AppendChar(' ');
    text.AppendNumber(rect.m_y1, 3);
    text.AppendChar(' ');
    text.AppendNumber(rect.m_x2, 3);
    text.AppendChar(' ');
    text.AppendNumber(rect.m_y2, 3);
    text.AppendChar(']');
    WriteBytes(text);
}

void pdfWriter::WriteTime(const zTime& time)
{
    WriteSeparator(ClassDelimiter);
    struct tm local = {};
    if (!time.GetLocalTm(&local)) local = tm{};
    TIME_ZONE_INFORMATION zone;
    LONG bias = GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID ? 0 : zone.Bias;
    // Windows gives the bias as UTC minus local time in minutes, so the sign turns round: 300
    // becomes -5 and -60 becomes +1.
    int hours = (int)(bias / -60);
    char text[64];
    snprintf(text, sizeof text, "(D:%4d%02d%02d%02d%02d%02d%c%02d'00')", local.tm_year + 1900, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, hours >= 0 ? '+' : '-', hours >= 0 ? hours : -hours);
    WriteText(text);
}

// The separator is written here only; the three string writers add none when called directly. A
// mode that is neither hex nor Unicode falls to the literal form.
void pdfWriter::WriteWString(const WCHAR* text, int mode)
{
    WriteSeparator(ClassDelimiter);
    if (mode == pdfStringHex)
        WriteHexString(text);
    else if (mode == pdfStringUnicode)
        WriteUnicodeString(text);
    else
        WriteLiteralString(text);
}

// The text must already consist of hex digits; it is filtered, not encoded. Other characters
// vanish and letters become capitals: 4a-6f gives <4A6F>.
void pdfWriter::WriteHexString(const WCHAR* text)
{
    std::string out = "<";
    for (const WCHAR* p = text; p && *p; ++p)
    {
        WCHAR c = *p;
        if (c >= u'0' && c <= u'9') out.push_back((char)c);
        else if (c >= u'A' && c <= u'F') out.push_back((char)c);
        else if (c >= u'a' && c <= u'f') out.push_back((char)(c - u'a' + 'A'));
    }
    out.push_back('>');
    Put(out.data(), (int)out.size());
}

// Writes UTF-16 with the high byte first, after the byte order mark that tells a reader so: A
// gives <FEFF0041>. Surrogate pairs pass as their two units, and empty text gives <> without a
// mark.
void pdfWriter::WriteUnicodeString(const WCHAR* text)
{
    std::string out = "<";
    if (text && *text)
    {
        out += "FEFF";
        for (const WCHAR* p = text; *p; ++p)
        {
            unsigned u = *p;
            out.push_back(kHex[(u >> 12) & 15]);
            out.push_back(kHex[(u >> 8) & 15]);
            out.push_back(kHex[(u >> 4) & 15]);
            out.push_back(kHex[u & 15]);
        }
    }
    out.push_back('>');
    Put(out.data(), (int)out.size());
}

void pdfWriter::WriteLiteralString(const WCHAR* text)
{
    std::u16string escaped = u"(";
    for (const WCHAR* p = text; p && *p; ++p)
    {
        WCHAR c = *p;
        switch (c)
        {
        case u'(': escaped += u"\\("; break;
        case u')': escaped += u"\\)"; break;
        case u'\\': escaped += u"\\\\"; break;
        case 8: escaped += u"\\b"; break;
        case 9: escaped += u"\\t"; break;
        case 10: escaped += u"\\n"; break;
        // A raw carriage return inside a literal string is read back as a line feed, so it has to
        // be escaped to survive.
        case 13: escaped += u"\\r"; break;
        default: escaped.push_back(c); break;
        }
    }
    escaped.push_back(u')');
    WriteWide(escaped.c_str());
}

// ---------------------------------------------------------------- pdfReferenceTable

pdfReferenceTable::~pdfReferenceTable()
{
    for (auto& entry : m_references)
        delete entry.second;
    m_references.clear();
}

// Number 0 means not yet numbered. The number has to be set before the reference is filed, since
// the table's key comes from it; an object that has a number or an owner keeps it.
void pdfReferenceTable::AddObject(pdfObject* object)
{
    if (!object) return;
    if (!object->GetOwner()) object->SetOwner(m_pDocument);
    const pdfObjectID* id = object->GetObjectID();
    if (!id || id->GetNumber() == 0) object->SetObjectID(NextObjectNumber(), 0);
    AddReference(object->GetReference());
}

void pdfReferenceTable::AddReference(pdfReference* reference)
{
    if (!reference) return;
    if (reference->GetID().GetNumber() == 0)
        reference->GetID() = pdfObjectID(NextObjectNumber(), reference->GetGeneration());
    pdfReference*& slot = m_references[reference->GetKey()];
    // The table owns its references, so a different one under the same key is destroyed and
    // pointers to it become invalid. Adding the same reference twice changes nothing.
    if (slot && slot != reference) delete slot;
    slot = reference;
}

pdfReference* pdfReferenceTable::FindReference(const pdfObjectID& id) const
{
    auto it = m_references.find(id.GetKey());
    return it == m_references.end() ? nullptr : it->second;
}

std::vector<pdfReference*> pdfReferenceTable::GetSortedReferences() const
{
    std::vector<pdfReference*> sorted;
    sorted.reserve(m_references.size());
    for (auto& entry : m_references)
        sorted.push_back(entry.second);
    // The map runs in the order of its packed key, so the order of Compare is established here.
    // The returned pointers still belong to the table.
    std::stable_sort(sorted.begin(), sorted.end(), [](const pdfReference* a, const pdfReference* b) {
        return a->GetID().Compare(b->GetID()) < 0;
    });
    return sorted;
}
} // namespace eg_pdf
