/*
 * Builds the skeleton of a PDF document and writes it out as a complete file. The constructor
 * enters the information dictionary, the catalog and the page tree in the reference table and
 * points the trailer at the first two. Saving fills in defaults, writes the objects in sorted
 * order while noting the offset of each, and then writes the cross-reference table and the trailer
 * from those notes. Preparation therefore has to come before the references are collected. A
 * read-only document refuses both saving and new pages.
 */
#include "graphics/pdf/pdfdocument.h"

#include "base/zmemory.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfwriter.h"

#include <windows.h>
#include <ole2.h>
#include <winrand.h>

#include <cstdio>
#include <string>

namespace eg_pdf
{
namespace
{
// The default creator text without its parentheses, for text that is written as a string.
zwstr DefaultCreatorInner()
{
    const zwstr& text = pdfDefaultCreatorText;
    int n = text.GetLength();
    // For "(abc)" the length is 5, so the result is the 3 characters from index 1. Text without
    // both parentheses is returned unchanged.
    if (n >= 2 && text.GetAt(0) == u'(' && text.GetAt((unsigned)(n - 1)) == u')') return zwstr((const WCHAR*)text + 1, n - 2);
    return text;
}
} // namespace

// ---------------------------------------------------------------- catalog, trailer, information

pdfCatalog::pdfCatalog() : m_version(u"1.4")
{
    SetName(pdfCatalogKeys::Type, u"/Catalog");
}

// Accepts its own class name and otherwise asks the base class, so an object also answers to the
// names of its ancestors. The other ObjectIs methods here work the same way.
int pdfCatalog::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfCatalog") || pdfDictionary::ObjectIs(className);
}

void pdfCatalog::Initialize(pdfReferenceTable& table)
{
    // The catalog and the page tree enter the table before the Pages key is set, since that entry
    // refers to the tree as an indirect object.
    table.AddObject(this);
    table.AddObject(&m_pages);
    SetReference(pdfCatalogKeys::Pages, &m_pages);
}

void pdfCatalog::PrepareForSave()
{
    m_pages.PrepareForSave();
    // An outline root without children is neither prepared nor allowed to change how the document
    // opens.
    if (m_pOutlineRoot && m_pOutlineRoot->GetChildren().GetCount() > 0)
    {
        // A page mode that is already set wins over the outline view.
        if (!HasKey(pdfCatalogKeys::PageMode)) SetName(pdfCatalogKeys::PageMode, u"/UseOutlines");
        m_pOutlineRoot->PrepareForSave();
    }
}

pdfOutline* pdfCatalog::GetOutlineRoot()
{
    // Created on first use and owned by the catalog. It is not yet in the reference table;
    // pdfDocument::GetOutlineRoot adds it and sets the Outlines key.
    if (!m_pOutlineRoot) m_pOutlineRoot = std::make_unique<pdfOutline>(GetOwner());
    return m_pOutlineRoot.get();
}

int pdfTrailer::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfTrailer") || pdfDictionary::ObjectIs(className);
}

void pdfTrailer::WriteObject(pdfWriter* writer)
{
    // The file is written with a plain cross-reference table, so a key pointing to a
    // cross-reference stream would lead nowhere.
    RemoveKey(pdfTrailerKeys::XRefStm);
    int encrypt = writer->GetEncrypt();
    // Strings in the trailer, such as the file ID, must stay readable before decryption is set up.
    // Encryption is therefore turned off for this dictionary and then put back.
    writer->SetEncrypt(0);
    pdfDictionary::WriteObject(writer);
    writer->SetEncrypt(encrypt);
}

int pdfDocumentInformation::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfDocumentInformation") || pdfDictionary::ObjectIs(className);
}

void pdfDocumentInformation::SetTitle(zwstr title)
{
    // An empty title leaves an earlier one in place. The other setters store empty text as well.
    if (title.GetLength() == 0) return;
    SetWString(pdfDocumentInformationKeys::Title, title, pdfStringUnicode);
}

void pdfDocumentInformation::SetAuthor(zwstr author)
{
    SetWString(pdfDocumentInformationKeys::Author, author, pdfStringUnicode);
}

void pdfDocumentInformation::SetSubject(zwstr subject)
{
    SetWString(pdfDocumentInformationKeys::Subject, subject, pdfStringUnicode);
}

void pdfDocumentInformation::SetKeywords(zwstr keywords)
{
    SetWString(pdfDocumentInformationKeys::Keywords, keywords, pdfStringUnicode);
}

void pdfDocumentInformation::SetCreator(zwstr creator)
{
    SetWString(pdfDocumentInformationKeys::Creator, creator, pdfStringUnicode);
}

void pdfDocumentInformation::SetProducer(zwstr producer)
{
    SetWString(pdfDocumentInformationKeys::Producer, producer, pdfStringUnicode);
}

zwstr pdfDocumentInformation::GetTitle() const
{
    return GetWString(pdfDocumentInformationKeys::Title);
}

// ---------------------------------------------------------------- document

pdfDocument::pdfDocument()
    : m_references(this), m_fontTable(this), m_imageTable(this), m_patternTable(this), m_functionTable(this),
      m_extGStateTable(this), m_colorSpaceTable(this)
{
    m_nKind = pdfKindDocument;
    m_bReadOnly = 0;
    m_creationTime = zTime::GetTickCount();
    m_nVersion = 14;
    m_nJpegQuality = 60;
    ClearAllStaticTables();
    Initialize();
}

pdfDocument::~pdfDocument()
{
    // This runs before the members are destroyed, so the registered items are deleted while the
    // catalog and the tables still exist.
    ClearAllStaticTables();
}

int pdfDocument::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfDocument") || pdfObject::ObjectIs(className);
}

void pdfDocument::Initialize()
{
    m_trailer.SetOwner(this);
    m_references.AddObject(&m_information);
    m_catalog.Initialize(m_references);

    GUID guid = {};
    CoCreateGuid(&guid);
    char text[40];
    // 8 + 4 + 4 + 8 * 2 = 32 hex digits, which with the terminating zero fit the 40 bytes.
    snprintf(text, sizeof text, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", (unsigned)guid.Data1,
             (unsigned)guid.Data2, (unsigned)guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
             guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    zwstr id(text);
    pdfArray* ids = new pdfArray();
    // The ID is a pair: the first string stays with the file for good, the second changes with
    // later versions. A new file has the same value in both.
    ids->Add(new pdfWString(id, pdfStringHex));
    ids->Add(new pdfWString(id, pdfStringHex));
    m_trailer.SetItem(pdfTrailerKeys::ID, ids);
    m_trailer.SetReference(pdfTrailerKeys::Info, &m_information);
    m_trailer.SetReference(pdfTrailerKeys::Root, &m_catalog);
}

void pdfDocument::PrepareForSave()
{
    // The date is the one taken in the constructor, so it tells when the document was created, not
    // when it was saved.
    m_information.SetTime(pdfDocumentInformationKeys::CreationDate, m_creationTime);

    // The default text carries its own parentheses and is written as it stands. Text a caller
    // set stays a string, so that it is escaped like any other.
    zwstr creator = m_information.GetWString(pdfDocumentInformationKeys::Creator);
    if (creator.GetLength() == 0)
        m_information.SetItem(pdfDocumentInformationKeys::Creator,
                              new pdfLiteral(pdfToAnsi(pdfDefaultCreatorText).c_str()));

    zwstr producer = m_information.GetWString(pdfDocumentInformationKeys::Producer);
    if (producer.GetLength() == 0)
        m_information.SetItem(pdfDocumentInformationKeys::Producer,
                              new pdfLiteral(pdfToAnsi(pdfDefaultCreatorText).c_str()));
    else
    {
        // SetWString writes a string with its own delimiters, so the default text is used without
        // its parentheses here.
        zwstr inner = DefaultCreatorInner();
        // A producer "X" becomes the default text followed by " (Original: X)". A producer that
        // already occurs within the default text is left as it is, so nothing is repeated.
        if (inner.Find((const WCHAR*)producer, 0) < 0)
        {
            zwstr text = inner;
            text += u" (Original: ";
            text += producer;
            text += u")";
            m_information.SetWString(pdfDocumentInformationKeys::Producer, text, pdfStringUnicode);
        }
    }

    m_fontTable.PrepareForSave();
    m_catalog.PrepareForSave();
}

int pdfDocument::Save(const WCHAR* path)
{
    if (m_bReadOnly || !path || !*path) return 0;
    // The file is made whole in memory and then replaces the target in one step, so a failed
    // save leaves the old file as it was.
    zMemory memory(4096);
    int result = 0;
    {
        zArchive archive(&memory, 0);
        try
        {
            result = Save(archive);
        }
        catch (...)
        {
            result = 0;
        }
        // The archive is closed and goes out of scope before the memory is read, so that no output
        // is still waiting in it.
        archive.Close();
    }
    // The target path has not been touched up to here, so returning now leaves an existing file
    // alone.
    if (!result) return 0;
    return PlatformAtomicSaveFile(path, memory.GetData(), (size_t)memory.GetLength()) ? 1 : 0;
}

// Writes straight into the caller's archive and does not close it. After a result of 0 the archive
// may already hold part of a file.
int pdfDocument::Save(zArchive& archive)
{
    if (m_bReadOnly) return 0;
    pdfWriter writer(&archive, 0);
    try
    {
        return DoSave(&writer);
    }
    catch (...)
    {
        return 0;
    }
}

int pdfDocument::DoSave(pdfWriter* writer)
{
    if (m_catalog.GetCount() == 0) return 0;
    // An Encrypt entry would make a reader try to decrypt a file that was written plainly.
    if (writer->GetEncrypt() == 0) m_trailer.RemoveKey(pdfTrailerKeys::Encrypt);
    PrepareForSave();
    writer->WriteFileHeader(this);

    // Collected after PrepareForSave, so that objects added during preparation are written and
    // listed too.
    std::vector<pdfReference*> references = m_references.GetSortedReferences();
    for (pdfReference* reference : references)
    {
        // The offset must be taken right before the object is written; the table below sends
        // readers to exactly this byte.
        reference->m_nOffset = writer->GetPosition();
        if (reference->GetObject()) reference->GetObject()->WriteObject(writer);
    }

    int xref = writer->GetPosition();
    char line[64];
    writer->WriteText("xref\n");
    // One section covers all objects, and its rows carry no object numbers. The sorted references
    // must therefore be numbered from 1 without gaps. The extra row is object 0, the head of the
    // free list.
    snprintf(line, sizeof line, "0 %d\n", (int)references.size() + 1);
    writer->WriteText(line);
    // Each row has to be exactly 20 bytes, as readers compute its position: 10 + 1 + 5 + 1 + 1,
    // then a space and a line feed.
    snprintf(line, sizeof line, "%010d %05d %s \n", 0, 65535, "f");
    writer->WriteText(line);
    for (pdfReference* reference : references)
    {
        snprintf(line, sizeof line, "%010d %05d %s \n", reference->m_nOffset, (int)reference->GetGeneration(), "n");
        writer->WriteText(line);
    }

    writer->WriteText("trailer\n");
    m_trailer.SetInteger(pdfTrailerKeys::Size, (int)references.size() + 1);
    m_trailer.WriteObject(writer);
    writer->WriteFileTail(this, xref);
    // Write errors are not checked along the way; the writer remembers them and they decide the
    // result here.
    return writer->HasFailed() ? 0 : 1;
}

pdfPage* pdfDocument::AddPage()
{
    if (m_bReadOnly) return nullptr;
    return GetPages().AddNewPage();
}

pdfOutline* pdfDocument::GetOutlineRoot()
{
    pdfOutline* root = m_catalog.GetOutlineRoot();
    // Only the first call registers the root and sets the Outlines key; later calls find it
    // indirect and just return it.
    if (!root->IsIndirect())
    {
        m_references.AddObject(root);
        m_catalog.SetReference(pdfCatalogKeys::Outlines, root);
    }
    return root;
}

int pdfDocument::HasVersion(const zwstr& version) const
{
    // True when the catalog's version is at least the one asked for: "1.4" satisfies "1.3" but not
    // "1.5".
    return m_catalog.GetVersion().Compare(version) >= 0 ? 1 : 0;
}

void pdfDocument::GetFontSubsetTag(zwstr& tag)
{
    // Two calls within the same tick start from the same seed and draw the same first tag. The set
    // of used tags rejects the repeat, and the loop draws on until it finds a new one.
    PlatformSrand(GetTickCount());
    std::u16string candidate;
    do
    {
        candidate.clear();
        for (int i = 0; i < 6; ++i)
            candidate.push_back((char16_t)(u'A' + PlatformRand() % 26));
    } while (m_subsetTags.count(candidate));
    m_subsetTags.insert(candidate);
    tag = zwstr(candidate);
}

void pdfDocument::RegisterForCleanup(pdfItem* item)
{
    // The document takes ownership of the item, so nobody else may delete it. Being kept in a set,
    // an item registered twice is deleted once.
    if (item) m_cleanup.insert(item);
}

void pdfDocument::ClearAllStaticTables()
{
    ClearFontDescriptors();
    std::set<pdfItem*> items;
    // The set is emptied before anything is deleted, so a destructor that registers another item
    // does not disturb the loop, and a second call does not delete these items again.
    items.swap(m_cleanup);
    for (pdfItem* item : items)
        delete item;
}
} // namespace eg_pdf
