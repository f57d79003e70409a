#pragma once
// The reader of the program's own zipped document package (a "profile.xml" beside the template
// and question entries); Office Open XML (.docx) has its reader in import/docx.
//
// This is the reader's first share: it recognises what it can and refuses the rest, so opening
// such a file ends with the failed-to-open message and nothing half read. It answers 0 for an
// archive without "profile.xml" (no such package) and -1 for a package, whose content it does
// not read yet.
//
// The document and the host are borrowed: both must outlive the reader.
#include "base/zstring.h"

class esBaseDoc;
class zOleDoc;
class zipArchive;

class esZipDocReader
{
public:
    esZipDocReader(esBaseDoc& doc, zOleDoc* host) : m_bList(0), m_nVersion(0), m_pOleDoc(host), m_pDoc(&doc) {}
    esZipDocReader(const esZipDocReader&) = default;
    esZipDocReader& operator=(const esZipDocReader&) = default;

    // 0 not such a package, 1 read, -1 failed.
    int ReadDocument(zipArchive* archive);

protected:
    int m_bList;
    int m_nVersion;
    zOleDoc* m_pOleDoc;
    esBaseDoc* m_pDoc;
};
