#pragma once
// A page of the PDF file: its boxes, size and margins in points, and its content streams; and the
// page tree, the catalog's single /Pages node, whose kids are all the pages.
#include "base/zgeometry.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/pdf/render/pdfcontent.h"
#include "graphics/pdf/render/xunit.h"

namespace Gdiplus
{
class Image;
}

namespace eg_gi
{
class egImgSrc;
}

namespace eg_pdf
{
class pdfResources;
class pdfImageRes;
class pdfFontRes;
class XFont;

class pdfPage : public pdfDictionary
{
public:
    // A page outside any document: /Type /Page and the A4 box, no /Parent. It is never written.
    pdfPage();
    // A page of the document (which may be null); Initialize is left to the page tree.
    explicit pdfPage(pdfDocument* document);
    ~pdfPage() override;

    void PrepareForSave() override;
    void WriteObject(pdfWriter* writer) override;

    // Gives the content list the document, /Type /Page, /Parent (with a document) and, when the
    // page has no media box yet, the A4 box.
    void Initialize();

    // Millimetres; the media box becomes [0 0 width height] in points.
    void SetPageSize(double width, double height);
    // Millimetres, kept in points; the boxes grow by them when the page is saved.
    void SetPageMeargins(double left, double top, double right, double bottom);
    const pdfTrimMargins& GetMargins() const { return m_margins; }

    void SetMediaBox(const pdfRect& rect);
    void SetCropBox(const pdfRect& rect);
    void SetBleedBox(const pdfRect& rect);
    void SetTrimBox(const pdfRect& rect);
    void SetArtBox(const pdfRect& rect);
    // The stored box, or four zeros when the page has none.
    pdfRect GetMediaBox() const;
    pdfRect GetCropBox() const;
    pdfRect GetBleedBox() const;
    pdfRect GetTrimBox() const;
    pdfRect GetArtBox() const;
    // The media box with each number truncated toward zero (left = x1, top = y1, right = x2,
    // bottom = y2).
    void GetMediaBox(zRect& rect) const;

    void SetWidth(XUnit width);
    void SetHeight(XUnit height);
    // Media box width and height, in points.
    XUnit GetWidth() const;
    XUnit GetHeight() const;

    // The page's content list, entered as /Contents on first use.
    pdfContents* GetContents();
    // The stream a renderer is writing into, or null.
    pdfContent* GetCurrentContent() const { return m_pCurrentContent; }
    void SetCurrentContent(pdfContent* content) { m_pCurrentContent = content; }

    // The page's resources, made on first use and stored directly under /Resources.
    pdfResources* GetResources();
    // The document's shared image for the picture, named in this page's resources; null without
    // a document or when the picture gives no image data (nothing is to be drawn then).
    pdfImageRes* GetImage(Gdiplus::Image* image, const eg_gi::egImgSrc& source);
    // The document's shared font for the drawing layer's font, named in this page's resources.
    pdfFontRes* GetFont(XFont* font);

private:
    pdfTrimMargins m_margins;
    int m_bOrientation;
    pdfContent* m_pCurrentContent;
    pdfContents m_contents;
    pdfResources* m_pResources = nullptr; // owned by its /Resources entry
};

// The page tree: /Type /Pages, /Count, and /Kids written after the sorted entries. Owns its kids.
class pdfPages : public pdfDictionary
{
public:
    pdfPages();
    ~pdfPages() override;

    int ObjectIs(const WCHAR* className) const override;
    void PrepareForSave() override;
    void WriteExtraEntries(pdfWriter* writer) override;

    // The page at the index, null when out of range.
    pdfPage* GetPage(int index) const;
    // Null when the page is already a kid or the index is outside 0..count (the caller keeps the
    // page then); a page of another document is returned without being inserted. A page without
    // a document joins this one's and is initialized.
    pdfPage* InsertPage(int index, pdfPage* page);
    // A new page at the end.
    pdfPage* AddNewPage();

    // Takes ownership of a ready page dictionary, numbers it and points its /Parent here.
    void AddKid(pdfDictionary* page);
    int GetKidCount() const { return m_kids.GetCount(); }
    pdfDictionary* GetKid(int index) const;

private:
    void UpdateCount();

    pdfArray m_kids;
};
} // namespace eg_pdf
