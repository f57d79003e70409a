// A PDF page: its size in points and its content streams.
#include "graphics/pdf/pdfpage.h"

namespace eg_pdf
{
pdfPage::pdfPage() : m_width(595), m_height(842), m_pCurrent(nullptr) {}

pdfPage::~pdfPage() = default;

void pdfPage::SetPageSize(double width, double height)
{
    m_width = width / 25.4 * 72;
    m_height = height / 25.4 * 72;
}

pdfContent* pdfPage::AppendContent()
{
    m_contents.push_back(std::make_unique<pdfContent>());
    return m_contents.back().get();
}

pdfContent* pdfPage::PrependContent()
{
    m_contents.insert(m_contents.begin(), std::make_unique<pdfContent>());
    return m_contents.front().get();
}

void pdfPage::RemoveAllContents()
{
    m_pCurrent = nullptr;
    m_contents.clear();
}

pdfContent* pdfPage::GetContent(int index) const
{
    if (index < 0 || index >= (int)m_contents.size()) return nullptr;
    return m_contents[index].get();
}
} // namespace eg_pdf
