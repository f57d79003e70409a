// Identities of the marks paragraphs place in text.
#include "document/layout/estmplmark.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"

const WCHAR esTmplBookMark::classid_esTmplBookMark[] = u"esTmplBookMark";
ZOBJECT_IDENTITY(esTmplBookMark, esChrObj)
const WCHAR esTmplNote::classid_esTmplNote[] = u"esTmplNote";
ZOBJECT_IDENTITY(esTmplNote, esChrObj)

esTmplBookMark::~esTmplBookMark()
{
    if (m_pRegistry) m_pRegistry->Unregister(this);
}

void esTmplBookMark::ResetPagePositon(esDocPage* page, int localGPage, POINT pt)
{
    m_pPage = page;
    m_nLocal = localGPage;
    m_pt = pt;
}

esDocPage* esTmplBookMark::GetPositionInfo(int& localGPage, POINT& pt) const
{
    localGPage = m_nLocal;
    pt = m_pt;
    return m_pPage;
}

int esTmplBookMark::GetLocationString(zwstr& out) const
{
    if (!m_pPage) return 0;
    out.Format(u"%08d%08X", m_pPage->GetStartGPage() + m_nLocal, (unsigned)m_pt.y);
    return 1;
}
