#pragma once
// One PDF file under construction: catalog with its page tree, trailer, document information and
// the table that numbers the indirect objects. Built in memory, then written in one pass by Save.
#include "base/zarchive.h"
#include "base/zminimap.h"
#include "base/zstring.h"
#include "base/ztime.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/pdf/pdfoutline.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/pdfwriter.h"
#include "graphics/render/egimgsrc.h"

#include <memory>
#include <set>
#include <string>

namespace eg_pdf
{
class pdfDocumentOptions
{
public:
    virtual ~pdfDocumentOptions() = default;
    pdfDocumentOptions() = default;
    pdfDocumentOptions(const pdfDocumentOptions&) = default;
    pdfDocumentOptions& operator=(const pdfDocumentOptions&) = default;

    int m_nColorMode = 0; // 2: CMYK transparency groups
    int m_bCompressStreams = 1;
    int m_bUncompressedFontFiles = 0;
    int m_bFontHinting = 0; // embedded subsets keep their hinting programs
};

class pdfDocumentSettings
{
public:
    virtual ~pdfDocumentSettings() = default;
};

class pdfCatalog : public pdfDictionary
{
public:
    pdfCatalog();
    int ObjectIs(const WCHAR* className) const override;
    void PrepareForSave() override;

    // Registers the catalog and its page tree and links /Pages.
    void Initialize(pdfReferenceTable& table);
    pdfPages& GetPages() { return m_pages; }
    const zwstr& GetVersion() const { return m_version; }
    // The outline root, made on first use; it is not numbered here (see pdfDocument).
    pdfOutline* GetOutlineRoot();
    int HasOutlineRoot() const { return m_pOutlineRoot != nullptr; }

private:
    zwstr m_version;
    pdfPages m_pages;
    std::unique_ptr<pdfOutline> m_pOutlineRoot;
};

class pdfTrailer : public pdfDictionary
{
public:
    int ObjectIs(const WCHAR* className) const override;
    void WriteObject(pdfWriter* writer) override;
};

class pdfDocumentInformation : public pdfDictionary
{
public:
    int ObjectIs(const WCHAR* className) const override;

    // An empty title leaves /Title as it was; the others store even an empty text.
    void SetTitle(zwstr title);
    void SetAuthor(zwstr author);
    void SetSubject(zwstr subject);
    void SetKeywords(zwstr keywords);
    void SetCreator(zwstr creator);
    void SetProducer(zwstr producer);
    zwstr GetTitle() const;
};

// The identities of the pictures drawn into a document, by the picture drawn.
typedef zMiniMap<const Gdiplus::Image*, eg_gi::egImgSrc> pdfImageSourceCache;

class pdfDocument : public pdfObject
{
public:
    pdfDocument();
    ~pdfDocument() override;

    int ObjectIs(const WCHAR* className) const override;
    void PrepareForSave() override;

    // 1 when the whole file was written to path; 0 leaves an existing file as it was.
    int Save(const WCHAR* path);
    void Initialize();
    // A new page at the end of the page tree, which owns it; null while the document is read-only.
    pdfPage* AddPage();
    // The catalog's outline root; the first call numbers it and enters it as /Outlines.
    pdfOutline* GetOutlineRoot();

    int GetVersion() const { return m_nVersion; }
    int GetJpegQuality() const { return m_nJpegQuality; }
    void SetJpegQuality(int quality) { m_nJpegQuality = quality; }
    int HasVersion(const zwstr& version) const;
    int IsCanModify() const { return !m_bReadOnly; }
    int IsReadOnly() const { return m_bReadOnly; }
    // A new six-capital tag, unique within this document.
    void GetFontSubsetTag(zwstr& tag);

    pdfCatalog& GetCatalog() { return m_catalog; }
    pdfPages& GetPages() { return m_catalog.GetPages(); }
    pdfTrailer& GetTrailer() { return m_trailer; }
    pdfDocumentInformation& GetInformation() { return m_information; }
    pdfReferenceTable& GetReferenceTable() { return m_references; }
    pdfDocumentOptions& GetOptions() { return m_options; }
    const zTime& GetCreationTime() const { return m_creationTime; }

    pdfImageSourceCache& GetImageSourceCache() { return m_imageSources; }
    pdfFontTalbe& GetFontTable() { return m_fontTable; }
    pdfImageTable& GetImageTable() { return m_imageTable; }
    pdfPatternTable& GetPatternTable() { return m_patternTable; }
    pdfFunctionTable& GetFunctionTable() { return m_functionTable; }
    pdfExtGStateTable& GetExtGStateTable() { return m_extGStateTable; }
    pdfColorSpaceTable& GetColorSpaceTable() { return m_colorSpaceTable; }

    // Auxiliary objects without another owner; the document destroys them with itself.
    void RegisterForCleanup(pdfItem* item);
    int GetCleanupCount() const { return (int)m_cleanup.size(); }

protected:
    int Save(zArchive& archive);
    int DoSave(pdfWriter* writer);
    void ClearAllStaticTables();

    int m_nVersion;
    pdfImageSourceCache m_imageSources;
    int m_bReadOnly;
    zTime m_creationTime;
    pdfDocumentOptions m_options;
    pdfDocumentSettings m_settings;
    pdfCatalog m_catalog;
    pdfTrailer m_trailer;
    pdfDocumentInformation m_information;
    pdfReferenceTable m_references;
    pdfFontTalbe m_fontTable;
    pdfImageTable m_imageTable;
    pdfPatternTable m_patternTable;
    pdfFunctionTable m_functionTable;
    pdfExtGStateTable m_extGStateTable;
    pdfColorSpaceTable m_colorSpaceTable;
    int m_nJpegQuality;
    std::set<std::u16string> m_subsetTags;
    std::set<pdfItem*> m_cleanup;
};
} // namespace eg_pdf
