#pragma once
// The entry of the .docx import: esOxmlReader fills an empty document from an opened Office
// Open XML package (settings, theme, font table, numbering, styles, then the main part).
#include <windows.h>
#include "document/import/docx/oxbase.h"

class esBaseDoc;
class oxContext;
class zipArchive;
class zXmlElement;

// The common base of the part readers: the package reader, the table reader and the header,
// footer and drawing readers.
class oxReader : public oxBase
{
public:
    static const WCHAR classid_oxReader[];
    static const WCHAR* ID() { return classid_oxReader; }

    oxReader(int mode, oxBase* parent) : oxBase(mode, parent) {}
    ~oxReader() override;
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // Where floating drawings are placed and what receives them; (0, 0) and null here, headers
    // and footers answer their own.
    virtual POINT GetFloatOffset();
    virtual class esCanvas* GetFloatCanvas();
};

class esOxmlReader : public oxReader
{
public:
    static const WCHAR classid_esOxmlReader[];
    static const WCHAR* ID() { return classid_esOxmlReader; }

    // The document is borrowed; nothing of it is freed here.
    explicit esOxmlReader(esBaseDoc& document);
    esOxmlReader(const esOxmlReader& other);
    ~esOxmlReader() override;
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The import: 1 on success, 0 when a present document-level part is unreadable, the main
    // part or its "w:document" is missing, or the body fails. On 0 the document may hold what
    // was read so far; the caller discards it.
    int ReadDocument(zipArchive* archive);

    esBaseDoc* GetDocument() const { return m_pDocument; }
    // What the last import could not read yet and left out of the document: the body's
    // paragraphs and tables. The host tells the user, so that a blank page is never taken for
    // the file's content.
    int GetParagraphsLeftOut() const { return m_nParagraphsLeftOut; }
    int GetTablesLeftOut() const { return m_nTablesLeftOut; }

protected:
    // The children of "w:document": the body, then the masters are listed again, then the
    // background.
    int ReadDocument(const zXmlElement* document, oxContext* context);
    // The body's paragraphs and tables come with the body reader; until then a body adds
    // nothing, is read successfully, and what it holds is counted as left out.
    int ReadBody(const zXmlElement* body, oxContext* context);
    // The page background comes with the section reader; until then it adds nothing.
    int ReadBackround(const zXmlElement* background, oxContext* context);

private:
    esBaseDoc* m_pDocument;
    int m_nParagraphsLeftOut = 0;
    int m_nTablesLeftOut = 0;
};
