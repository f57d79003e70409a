#pragma once
// The print settings of a document. This share holds the settings block that the document
// file stores byte for byte (tag_EPPRINTINFO) and the link to the owning document.
#include <windows.h>

class zArchive;
class esBaseDoc;

// The stored settings, 24 bytes, fields in file order; tenths of a millimetre.
struct tag_EPPRINTINFO
{
    // Bits 0-1 orientation, 2-3 and 4-5 placement, 6-10 rows, 11-15 columns.
    WORD sheetLayout = 0x0014;
    WORD printOptions = 0x0024;
    // The printer driver's paper code: 9 is A4.
    short paperSize = 9;
    short gutter = 0;
    short paperWidth = 2100;
    short paperHeight = 2970;
    WORD gapX = 50;
    WORD gapY = 50;
    short marginLeft = 150;
    short marginRight = 150;
    short marginTop = 200;
    short marginBottom = 200;
};

class esPrintLog
{
public:
    esPrintLog() : m_pDocument(nullptr) {}
    esPrintLog(const esPrintLog&) = delete;
    esPrintLog& operator=(const esPrintLog&) = delete;

    // The document is borrowed: it owns the log.
    void SetDocument(esBaseDoc* doc) { m_pDocument = doc; }
    esBaseDoc* GetDocument() const { return m_pDocument; }
    tag_EPPRINTINFO* GetPrintInfo() { return &m_info; }
    // The 24 bytes of the settings, field by field.
    void Serialize(zArchive& ar);

private:
    esBaseDoc* m_pDocument;
    tag_EPPRINTINFO m_info;
};
