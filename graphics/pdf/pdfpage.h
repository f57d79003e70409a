#pragma once
// A PDF page as the drawing layer needs it: its size in points and the content streams that
// renderers write into it, in painting order.
#include "graphics/pdf/eansistring.h"

#include <memory>
#include <vector>

namespace eg_pdf
{
class XPdfRenderer;

// One content stream: the operators a renderer wrote.
class pdfContent
{
public:
    pdfContent() : m_pRenderer(nullptr) {}
    pdfContent(const pdfContent&) = delete;
    pdfContent& operator=(const pdfContent&) = delete;

    eAnsiString& GetData() { return m_data; }
    // The writer still drawing into this stream, or null once it has finished.
    XPdfRenderer* GetRenderer() const { return m_pRenderer; }
    void SetRenderer(XPdfRenderer* renderer) { m_pRenderer = renderer; }

private:
    eAnsiString m_data;
    XPdfRenderer* m_pRenderer;
};

class pdfPage
{
public:
    // A4 portrait.
    pdfPage();
    ~pdfPage();
    pdfPage(const pdfPage&) = delete;
    pdfPage& operator=(const pdfPage&) = delete;

    // Size in millimetres, kept in points.
    void SetPageSize(double width, double height);
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

    pdfContent* AppendContent();
    // A new stream painted before the existing ones.
    pdfContent* PrependContent();
    void RemoveAllContents();
    int GetContentCount() const { return (int)m_contents.size(); }
    pdfContent* GetContent(int index) const;
    // The stream a renderer is writing into, or null.
    pdfContent* GetCurrentContent() const { return m_pCurrent; }
    void SetCurrentContent(pdfContent* content) { m_pCurrent = content; }

private:
    double m_width;
    double m_height;
    std::vector<std::unique_ptr<pdfContent>> m_contents;
    pdfContent* m_pCurrent;
};
} // namespace eg_pdf
