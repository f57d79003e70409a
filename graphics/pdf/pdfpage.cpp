// Pages with their boxes and content streams, and the page tree.
#include "graphics/pdf/pdfpage.h"

#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/pdfwriter.h"

namespace eg_pdf
{
namespace
{
// An inch is 25.4 mm or 72 points, so 210 mm becomes about 595.28.
double MillimetresToPoints(double mm)
{
    return mm / 25.4 * 72;
}
} // namespace

// ---------------------------------------------------------------- pdfPage

pdfPage::pdfPage() : m_bOrientation(0), m_pCurrentContent(nullptr), m_contents(nullptr)
{
    Initialize();
}

// Sets no entries at all; the missing /Type is what later tells InsertPage to initialize the page.
pdfPage::pdfPage(pdfDocument* document)
    : pdfDictionary(document), m_bOrientation(0), m_pCurrentContent(nullptr), m_contents(document)
{
}

pdfPage::~pdfPage() = default;

void pdfPage::Initialize()
{
    m_contents.SetDocument(m_pOwner);
    m_bOrientation = 0;
    SetName(pdfPageKeys::Type, u"/Page");
    // A first guess at the parent: InsertPage overwrites it with the tree that really takes the
    // page.
    if (m_pOwner) SetReference(pdfPageKeys::Parent, &m_pOwner->GetPages());
    // A size chosen before the page joined a document survives, because only a missing box is
    // filled in.
    if (!HasKey(pdfInheritablePageKeys::MediaBox)) SetMediaBox(pdfRect(0, 0, 595, 842));
}

pdfResources* pdfPage::GetResources()
{
    if (!m_pResources)
    {
        // The pointer is a shortcut to the object stored under /Resources, so replacing that entry
        // elsewhere would leave it stale.
        m_pResources = new pdfResources(m_pOwner);
        SetItem(pdfInheritablePageKeys::Resources, m_pResources);
    }
    return m_pResources;
}

pdfImageRes* pdfPage::GetImage(Gdiplus::Image* image, const eg_gi::egImgSrc& source)
{
    if (!m_pOwner) return nullptr;
    // Two steps: the document's table supplies one object per picture, then this page gives it a
    // local name. If the first step fails, no resources are created for it.
    pdfImage* shared = m_pOwner->GetImageTable().GetImage(image, source);
    return shared ? GetResources()->AddImage(shared) : nullptr;
}

pdfFontRes* pdfPage::GetFont(XFont* font)
{
    if (!m_pOwner) return nullptr;
    pdfFont* shared = m_pOwner->GetFontTable().GetFont(font);
    return shared ? GetResources()->AddFont(shared) : nullptr;
}

void pdfPage::SetPageSize(double width, double height)
{
    // The origin is reset as well, so an earlier offset box is lost. A size of 210 by 297 gives
    // roughly [0 0 595.28 841.89].
    pdfRect box = GetMediaBox();
    box.m_x1 = 0;
    box.m_y1 = 0;
    box.m_x2 = MillimetresToPoints(width);
    box.m_y2 = MillimetresToPoints(height);
    SetMediaBox(box);
}

void pdfPage::SetPageMeargins(double left, double top, double right, double bottom)
{
    m_margins.SetMargins(MillimetresToPoints(left), MillimetresToPoints(top), MillimetresToPoints(right),
                         MillimetresToPoints(bottom));
}

void pdfPage::SetMediaBox(const pdfRect& rect)
{
    SetRect(pdfInheritablePageKeys::MediaBox, rect);
}

void pdfPage::SetCropBox(const pdfRect& rect)
{
    SetRect(pdfInheritablePageKeys::CropBox, rect);
}

void pdfPage::SetBleedBox(const pdfRect& rect)
{
    SetRect(pdfPageKeys::BleedBox, rect);
}

void pdfPage::SetTrimBox(const pdfRect& rect)
{
    SetRect(pdfPageKeys::TrimBox, rect);
}

void pdfPage::SetArtBox(const pdfRect& rect)
{
    SetRect(pdfPageKeys::ArtBox, rect);
}

pdfRect pdfPage::GetMediaBox() const
{
    return GetRect(pdfInheritablePageKeys::MediaBox);
}

pdfRect pdfPage::GetCropBox() const
{
    return GetRect(pdfInheritablePageKeys::CropBox);
}

pdfRect pdfPage::GetBleedBox() const
{
    return GetRect(pdfPageKeys::BleedBox);
}

pdfRect pdfPage::GetTrimBox() const
{
    return GetRect(pdfPageKeys::TrimBox);
}

pdfRect pdfPage::GetArtBox() const
{
    return GetRect(pdfPageKeys::ArtBox);
}

void pdfPage::GetMediaBox(zRect& rect) const
{
    pdfRect box = GetMediaBox();
    rect.left = (LONG)box.m_x1;
    rect.top = (LONG)box.m_y1;
    rect.right = (LONG)box.m_x2;
    rect.bottom = (LONG)box.m_y2;
}

void pdfPage::SetWidth(XUnit width)
{
    // Only the horizontal edges change. A box of [10 5 605 842] set to a width of 300 becomes [0 5
    // 300 842]; SetHeight does the same for the vertical edges.
    pdfRect box = GetMediaBox();
    box.m_x1 = 0;
    box.m_x2 = width.Point();
    SetMediaBox(box);
}

void pdfPage::SetHeight(XUnit height)
{
    pdfRect box = GetMediaBox();
    box.m_y1 = 0;
    box.m_y2 = height.Point();
    SetMediaBox(box);
}

XUnit pdfPage::GetWidth() const
{
    pdfRect box = GetMediaBox();
    return XUnit(box.m_x2 - box.m_x1);
}

XUnit pdfPage::GetHeight() const
{
    pdfRect box = GetMediaBox();
    return XUnit(box.m_y2 - box.m_y1);
}

pdfContents* pdfPage::GetContents()
{
    // The key test keeps repeated calls from replacing the entry. Because WriteObject drops
    // /Contents for an empty list, a call after that enters it again.
    if (!HasKey(pdfPageKeys::Contents)) SetRefPtr(pdfPageKeys::Contents, &m_contents);
    return &m_contents;
}

void pdfPage::PrepareForSave()
{
    // With two or more streams /Contents becomes a reference to the list itself; with one, the
    // entry made by GetContents stays.
    if (m_contents.GetCount() > 1) SetReference(pdfPageKeys::Contents, &m_contents);
    if (m_margins.m_bSet)
    {
        pdfRect box = GetMediaBox();
        double width = box.m_x2 - box.m_x1;
        double height = box.m_y2 - box.m_y1;
        // Margins of 10 points left and right and 20 above and below turn a 595 by 842 box into
        // 615 by 882. The crop box is set to match, so that a reader shows the margins too.
        pdfRect grown(0, 0, m_margins.m_left.GetValue() + width + m_margins.m_right.GetValue(),
                      m_margins.m_top.GetValue() + height + m_margins.m_bottom.GetValue());
        SetMediaBox(grown);
        SetCropBox(grown);
    }
}

void pdfPage::WriteObject(pdfWriter* writer)
{
    // A group set by a caller is kept. Otherwise colour mode 2 blends in CMYK, and other modes, or
    // a page without a document, in RGB.
    if (!HasKey(pdfPageKeys::Group))
    {
        int colorMode = m_pOwner ? m_pOwner->GetOptions().m_nColorMode : 0;
        pdfDictionary* group = new pdfDictionary();
        group->SetName(u"/CS", colorMode == 2 ? u"/DeviceCMYK" : u"/DeviceRGB");
        group->SetName(u"/S", u"/Transparency");
        SetItem(pdfPageKeys::Group, group);
    }
    // An empty list would leave /Contents without a value.
    if (m_contents.GetCount() == 0) RemoveKey(pdfPageKeys::Contents);
    pdfDictionary::WriteObject(writer);
}

// ---------------------------------------------------------------- pdfPages

pdfPages::pdfPages()
{
    SetName(pdfPageTreeKeys::Type, u"/Pages");
    SetInteger(pdfPageTreeKeys::Count, 0);
}

pdfPages::~pdfPages() = default;

int pdfPages::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfPages") || pdfDictionary::ObjectIs(className);
}

void pdfPages::UpdateCount()
{
    SetInteger(pdfPageTreeKeys::Count, m_kids.GetCount());
}

pdfPage* pdfPages::GetPage(int index) const
{
    // AddKid accepts any dictionary, so a kid need not be a pdfPage; the cast then gives null.
    return dynamic_cast<pdfPage*>(m_kids.GetAt(index));
}

pdfPage* pdfPages::InsertPage(int index, pdfPage* page)
{
    // Index equal to the count is valid and appends.
    if (!page || index < 0 || index > m_kids.GetCount()) return nullptr;
    pdfDocument* document = GetOwner();
    pdfDocument* owner = page->GetOwner();
    if (owner && owner != document) return page;
    // Runs before anything is changed, so a refused page keeps its state.
    for (int i = 0; i < m_kids.GetCount(); ++i)
    {
        if (m_kids.GetAt(i) == page) return nullptr;
    }
    if (!owner) page->SetOwner(document);
    // A page made for this document but never initialized would be written without /Type.
    if (!owner || !page->HasKey(pdfPageKeys::Type)) page->Initialize();
    if (document) document->GetReferenceTable().AddObject(page);
    m_kids.InsertAt(index, page);
    UpdateCount();
    // Needed even after Initialize, which names the document's page tree and is skipped for a page
    // that already has its /Type.
    page->SetReference(pdfPageKeys::Parent, this);
    return page;
}

pdfPage* pdfPages::AddNewPage()
{
    // The null document matters: InsertPage sees an ownerless page, gives it this document and
    // only then initializes it, so /Parent can be set.
    return InsertPage(m_kids.GetCount(), new pdfPage(nullptr));
}

// Unlike InsertPage, this neither looks for duplicates nor initializes, so the caller must pass a
// complete page that is not yet a kid.
void pdfPages::AddKid(pdfDictionary* page)
{
    if (!page) return;
    m_kids.Add(page);
    page->SetOwner(GetOwner());
    if (GetOwner()) GetOwner()->GetReferenceTable().AddObject(page);
    page->SetReference(pdfPageKeys::Parent, this);
    UpdateCount();
}

pdfDictionary* pdfPages::GetKid(int index) const
{
    // Holds because both ways into the list, InsertPage and AddKid, take dictionaries.
    return static_cast<pdfDictionary*>(m_kids.GetAt(index));
}

void pdfPages::PrepareForSave()
{
    // The count is refreshed before the kids settle their own boxes and contents, all of which
    // must happen before writing.
    UpdateCount();
    for (int i = 0; i < m_kids.GetCount(); ++i)
        m_kids.GetAt(i)->PrepareForSave();
}

void pdfPages::WriteExtraEntries(pdfWriter* writer)
{
    writer->EndLine();
    eAnsiString list;
    // The kids live in a member and not under a dictionary key, so the list is built here and
    // follows their order at the time of writing.
    m_kids.AppendReferenceList(list);
    writer->WriteText("/Kids");
    writer->WriteBytes(list);
    writer->WriteText("\n");
}
} // namespace eg_pdf
