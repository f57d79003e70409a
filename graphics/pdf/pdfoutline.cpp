/*
 * Builds the bookmark tree and, at save time, turns it into the entries a PDF reader follows.
 * Adding a bookmark links it to the collection's owner, numbers it in the document and raises the
 * open counters of its ancestors. PrepareForSave has to run before WriteObject: starting at the
 * root, it derives the sibling and child links from positions in the collections, then descends.
 * The collections are therefore the only record of order, and the dictionaries merely mirror them.
 */
#include "graphics/pdf/pdfoutline.h"

#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/render/xcolor.h"

#include <algorithm>

namespace eg_pdf
{
// ---------------------------------------------------------------- collection

pdfOutlineCollection::pdfOutlineCollection(pdfDocument* document, pdfOutline* owner)
    : pdfObject(document), m_pOwner(owner)
{
    m_items.reserve(64);
}

pdfOutlineCollection::~pdfOutlineCollection()
{
    // Deleting an item also destroys its own child collection, so the whole subtree goes with it.
    for (pdfOutline* item : m_items)
        delete item;
}

pdfOutline* pdfOutlineCollection::Add(const zwstr& title, pdfPage* page, int open, pdfOutlineStyle style,
                                      unsigned long colour)
{
    pdfOutline* outline = new pdfOutline(title, page, open, style, colour);
    AddToOutlinesTree(outline);
    m_items.push_back(outline);
    // An open item counts for its parent and for each ancestor up to the root. Adding open A to
    // the root and then open B to A leaves A with 1 and the root with 2.
    if (outline->IsOpen())
        for (pdfOutline* up = m_pOwner; up; up = up->GetParent())
            up->m_nOpenCount++;
    return outline;
}

void pdfOutlineCollection::AddToOutlinesTree(pdfOutline* outline)
{
    outline->SetParent(m_pOwner);
    // The item's own document, which came from its page, wins; an item without a page falls back
    // to the collection's document. With neither, it is linked but gets no number.
    pdfDocument* document = outline->GetOwner() ? outline->GetOwner() : GetOwner();
    if (document) document->GetReferenceTable().AddObject(outline);
}

int pdfOutlineCollection::IndexOf(const pdfOutline* outline) const
{
    auto it = std::find(m_items.begin(), m_items.end(), outline);
    return it == m_items.end() ? -1 : (int)(it - m_items.begin());
}

void pdfOutlineCollection::EnumOutlines(const std::function<void(pdfOutline*)>& fn) const
{
    for (pdfOutline* item : m_items)
        fn(item);
}

// ---------------------------------------------------------------- outline

pdfOutline::pdfOutline(pdfDocument* document)
    : pdfDictionary(document), m_children(document, this), m_pParent(nullptr), m_bOpen(1), m_pPage(nullptr),
      m_style(pdfOutlinePlain), m_nOpenCount(0), m_left(0), m_top(0), m_right(0), m_bottom(0), m_nDestKind(0),
      m_color(0xFF000000)
{
}

pdfOutline::pdfOutline(const zwstr& title, pdfPage* page, int open, pdfOutlineStyle style,
                       unsigned long colour)
    : pdfDictionary(page ? page->GetOwner() : nullptr), m_children(page ? page->GetOwner() : nullptr, this),
      m_pParent(nullptr), m_bOpen(open), m_pPage(page), m_style(style), m_nOpenCount(0), m_left(-1),
      m_top(-1), m_right(-1), m_bottom(-1), m_nDestKind(0), m_color(colour)
{
    SetWString(m_keys.Title, title, pdfStringUnicode);
}

pdfArray* pdfOutline::CreateDestArray()
{
    if (!m_pPage) return nullptr;
    eAnsiString text;
    auto coordinate = [&](double value)
    {
        // A negative coordinate means unset, and null tells the reader to keep its current
        // position. A new bookmark at (-1, -1) yields "/XYZ null null null"; the last null leaves
        // the zoom alone.
        if (value < 0)
            text.AppendString("null ");
        else
            text.AppendNumber(value, 2, " ");
    };
    switch (m_nDestKind)
    {
    case 0:
        text.AppendString("/XYZ ");
        coordinate(m_left);
        coordinate(m_top);
        text.AppendString("null");
        break;
    case 1:
        text.AppendString("/Fit");
        break;
    case 2:
        text.AppendString("/FitH ");
        text.AppendNumber(m_top, 2);
        break;
    case 3:
        text.AppendString("/FitV ");
        text.AppendNumber(m_left, 2);
        break;
    case 4:
        text.AppendString("/FitR ");
        text.AppendNumber(m_left, 2, " ");
        text.AppendNumber(m_bottom, 2, " ");
        text.AppendNumber(m_right, 2, " ");
        text.AppendNumber(m_top, 2);
        break;
    case 5:
        text.AppendString("/FitB");
        break;
    case 6:
        text.AppendString("/FitBH ");
        text.AppendNumber(m_top, 2);
        break;
    case 7:
        text.AppendString("/FitBV ");
        text.AppendNumber(m_left, 2);
        break;
    default:
        return nullptr;
    }
    pdfArray* array = new pdfArray(m_pPage->GetOwner());
    // A numbered page is entered by its reference, so the destination points at the page object
    // instead of repeating it.
    array->Add(new pdfRefPtr(m_pPage->IsIndirect() ? (pdfItem*)m_pPage->GetReference() : m_pPage));
    array->Add(new pdfLiteral(text.GetBuffer()));
    return array;
}

void pdfOutline::PrepareForSave()
{
    const int n = m_children.GetCount();
    if (!m_pParent && n == 0) return;
    if (m_pParent)
    {
        SetReference(m_keys.Parent, m_pParent);
        if (m_pPage)
            if (pdfArray* dest = CreateDestArray()) SetItem(m_keys.Dest, dest);
        const pdfOutlineCollection& siblings = m_pParent->GetChildren();
        const int i = siblings.IndexOf(this);
        const int m = siblings.GetCount();
        // The first sibling gets no /Prev and the last no /Next. Of three, index 1 gets both. An
        // item its parent doesn't list has index -1 and fails both tests.
        if (i > 0) SetReference(m_keys.Prev, siblings.GetAt((unsigned)(i - 1)));
        if (i >= 0 && i < m - 1) SetReference(m_keys.Next, siblings.GetAt((unsigned)(i + 1)));
    }
    if (n > 0)
    {
        SetReference(m_keys.First, m_children.GetAt(0));
        SetReference(m_keys.Last, m_children.GetAt((unsigned)(n - 1)));
    }
    if (m_pParent)
    {
        // The sign carries the state: three open descendants give 3 on an open item and -3 on a
        // closed one. Zero writes no /Count.
        if (m_nOpenCount > 0) SetInteger(m_keys.Count, m_bOpen ? m_nOpenCount : -m_nOpenCount);
        pdfDocument* document = GetOwner();
        if (document && document->HasVersion(u"1.4"))
        {
            // /C and /F belong to PDF 1.4, hence the version test. Colour 0 and the plain style
            // are left out, since black and plain are what a reader assumes.
            if (m_color != 0)
            {
                eAnsiString colour;
                colour.AppendChar('[');
                colour.AppendAnsiString(XColor((DWORD)m_color).ColorText(0));
                colour.AppendChar(']');
                SetLiteral(m_keys.C, colour.GetBuffer());
            }
            if (m_style != 0) SetInteger(m_keys.F, (int)m_style);
        }
    }
    if (n > 0) m_children.EnumOutlines([](pdfOutline* child) { child->PrepareForSave(); });
}

void pdfOutline::WriteObject(pdfWriter* writer)
{
    if (!m_pParent && m_children.GetCount() == 0 && !IsIndirect()) return;
    pdfDictionary::WriteObject(writer);
}
} // namespace eg_pdf
