#pragma once
// A page's content streams: each graphics object that draws on a page writes one stream, after
// the existing ones (on top) or before them (underneath). The list writes itself as the page's
// /Contents: one reference, or an array of references in painting order.
#include "graphics/pdf/pdfobject.h"

namespace eg_pdf
{
class XPdfRenderer;

// One content stream (an indirect stream object).
class pdfContent : public pdfDictionary
{
public:
    explicit pdfContent(pdfDocument* owner);

    int ObjectIs(const WCHAR* className) const override;
    // A writer still attached is finished first, so an unfinished page is completed at save time.
    void WriteObject(pdfWriter* writer) override;

    // The writer still drawing into this stream; null detaches it.
    void SetRenderer(XPdfRenderer* renderer) { m_pRenderer = renderer; }
    XPdfRenderer* GetRenderer() const { return m_pRenderer; }

    // Stores the operators as the stream's data. They stay plain until the stream is written and
    // are deflated then (when the document compresses streams), so that the save/restore wrap
    // always works on operator text.
    void SetContentData(const char* data, int length);
    // The plain operators; empty when there are none.
    const char* GetContentData() const;
    int GetContentLength() const;

private:
    XPdfRenderer* m_pRenderer;
};

class pdfContents : public pdfArray
{
public:
    explicit pdfContents(pdfDocument* document);
    ~pdfContents() override;

    int ObjectIs(const WCHAR* className) const override;
    void WriteObject(pdfWriter* writer) override;

    // A new stream painted after the existing ones.
    pdfContent* AppendContent();
    // A new stream painted before the existing ones.
    pdfContent* PrependContent();
    pdfContent* GetContent(int index) const;
    // Empties the list. Streams of a document stay with the document (its object table numbers
    // them); the list owns and destroys only the streams of a page without a document.
    void RemoveAll();
    void SetDocument(pdfDocument* document);

private:
    pdfContent* NewContent();
    void WrapFirst();

    int m_bWrapped;
};
} // namespace eg_pdf
