// A page's content streams and their list.
#include "graphics/pdf/render/pdfcontent.h"

#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfwriter.h"
#include "graphics/pdf/render/xpdfrenderer.h"

#include <cstring>
#include <vector>

namespace eg_pdf
{
// ---------------------------------------------------------------- pdfContent

pdfContent::pdfContent(pdfDocument* owner) : pdfDictionary(owner), m_pRenderer(nullptr)
{
}

// Answering for the base class too is what makes pdfWriter bracket a content stream as a
// dictionary.
int pdfContent::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfContent") || pdfDictionary::ObjectIs(className);
}

void pdfContent::SetContentData(const char* data, int length)
{
    SetStream(data, length > 0 ? length : 0, 0);
}

const char* pdfContent::GetContentData() const
{
    // Gives an empty string instead of null, so the first bytes can be examined after a length
    // check alone.
    return m_pStream && m_pStream->GetData() ? m_pStream->GetData() : "";
}

int pdfContent::GetContentLength() const
{
    return m_pStream ? m_pStream->GetLength() : 0;
}

void pdfContent::WriteObject(pdfWriter* writer)
{
    // Closing comes before the compression below, because a stream that has a Filter is not
    // compressed again.
    if (m_pRenderer) m_pRenderer->Close();
    if (m_pStream && !HasKey(pdfStreamKeys::Filter) && m_pOwner && m_pOwner->GetOptions().m_bCompressStreams)
    {
        // The Filter key is set only when Deflate succeeds, and it keeps a second save from
        // deflating twice. Length is refreshed in both cases.
        if (m_pStream->Deflate()) SetName(pdfStreamKeys::Filter, u"/FlateDecode");
        SetInteger(pdfStreamKeys::Length, m_pStream->GetLength());
    }
    pdfDictionary::WriteObject(writer);
}

// ---------------------------------------------------------------- pdfContents

pdfContents::pdfContents(pdfDocument* document) : pdfArray(document), m_bWrapped(0)
{
}

pdfContents::~pdfContents()
{
    // The choice between detaching and destroying has to be made here, since the base destructor
    // cannot reach this class's RemoveAll.
    RemoveAll();
}

int pdfContents::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfContents") || pdfArray::ObjectIs(className);
}

void pdfContents::RemoveAll()
{
    if (m_pOwner)
        DetachAll();
    else
        pdfArray::RemoveAll();
}

void pdfContents::SetDocument(pdfDocument* document)
{
    // The first document stays for good; null or a later document is ignored.
    if (!document || m_pOwner) return;
    SetOwner(document);
    // Streams made before the page had a document pass to the document now.
    for (int i = 0; i < GetCount(); ++i)
    {
        pdfContent* content = GetContent(i);
        if (!content) continue;
        content->SetOwner(document);
        document->GetReferenceTable().AddObject(content);
        document->RegisterForCleanup(content);
    }
}

pdfContent* pdfContents::GetContent(int index) const
{
    // The cast is unchecked and relies on the list holding nothing but pdfContent objects.
    return static_cast<pdfContent*>(GetAt(index));
}

pdfContent* pdfContents::NewContent()
{
    pdfContent* content = new pdfContent(m_pOwner);
    if (m_pOwner)
    {
        m_pOwner->GetReferenceTable().AddObject(content);
        m_pOwner->RegisterForCleanup(content);
    }
    return content;
}

// Puts q and Q around the existing operators, so that graphics state they change does not leak
// into streams added around them. The flag is set before the tests, so only the first call can
// wrap, and a call on an empty list counts too.
void pdfContents::WrapFirst()
{
    if (m_bWrapped) return;
    m_bWrapped = 1;
    if (GetCount() != 1) return;
    pdfContent* content = GetContent(0);
    // A stream already deflated is not operator text and is left alone.
    if (!content || content->HasKey(pdfStreamKeys::Filter)) return;
    int length = content->GetContentLength();
    const char* data = content->GetContentData();
    if (length <= 0 || (length >= 2 && data[0] == 'q' && data[1] == '\n')) return;
    std::vector<char> wrapped;
    // Two bytes in front and three behind: the 3 bytes of 0 g become 8. The blank before Q keeps
    // it apart from the last operator.
    wrapped.reserve((size_t)length + 5);
    wrapped.push_back('q');
    wrapped.push_back('\n');
    wrapped.insert(wrapped.end(), data, data + length);
    const char tail[] = " Q\n";
    wrapped.insert(wrapped.end(), tail, tail + 3);
    content->SetContentData(wrapped.data(), (int)wrapped.size());
}

pdfContent* pdfContents::AppendContent()
{
    // Has to precede Add, because WrapFirst acts only on a list of exactly one stream.
    WrapFirst();
    pdfContent* content = NewContent();
    Add(content);
    return content;
}

pdfContent* pdfContents::PrependContent()
{
    WrapFirst();
    pdfContent* content = NewContent();
    InsertAt(0, content);
    return content;
}

void pdfContents::WriteObject(pdfWriter* writer)
{
    int count = GetCount();
    // An empty list writes nothing, a single stream a bare reference such as 4 0 R, and more than
    // one an array. Streams without a reference are left out.
    if (count == 0) return;
    if (count == 1)
    {
        const pdfReference* reference = GetContent(0)->GetReference();
        if (reference) writer->WriteReference(reference);
        return;
    }
    writer->BeginObject(this);
    for (int i = 0; i < count; ++i)
    {
        const pdfReference* reference = GetContent(i)->GetReference();
        if (reference) writer->WriteReference(reference);
    }
    writer->EndObject();
}
} // namespace eg_pdf
