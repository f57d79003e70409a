// Background and format pages: records, equality, styles, fill changes and their undo.
#include "document/doc/esfmtpage.h"
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/doc/esdoc_internal.h"
#include "document/doc/esmstpage.h"
#include "document/style/esfields.h"
#include "document/style/esstylesheet.h"

const WCHAR esBkPage::classid_esBkPage[] = u"esBkPage";
const WCHAR esFmtPage::classid_esFmtPage[] = u"esFmtPage";

// ---------------------------------------------------------------- esBkPage

esBkPage::esBkPage(esObject* parent, WORD type) : esBkPage()
{
    m_wType = type;
    m_pParent = parent;
}

esBkPage::~esBkPage()
{
    delete m_pUndoObj;
}

ZOBJECT_KIND(esBkPage, esUnitObject)

esUndo* esBkPage::GetUndoObj(esBaseDoc* doc)
{
    // Made on first demand and owned by this page, whose destructor deletes it. Without a document
    // none is made, and a page that has none reports itself unchanged.
    if (!m_pUndoObj && doc)
    {
        m_pUndoObj = new esUndo(this);
        m_pUndoObj->Initialize(doc);
    }
    return m_pUndoObj;
}

int esBkPage::IsChanged(int point)
{
    return m_pUndoObj ? m_pUndoObj->IsChanged(point) : 0;
}

void esBkPage::SetSavePoint(int point)
{
    if (m_pUndoObj) m_pUndoObj->SetSavePoint(point);
}

esMstPage* esBkPage::GetMstPage() const
{
    return m_pParent && m_pParent->isKindOf(esMstPage::ID()) ? static_cast<esMstPage*>(m_pParent) : nullptr;
}

// Valid means standing on a master that itself stands in the master manager. The undo methods ask
// this first, so a page taken out of that tree is not altered by an old record.
int esBkPage::IsValide() const
{
    esObject* grand = GetGrand();
    return m_pParent && m_pParent->type() == ES_TYPE_MSTPAGE && grand && grand->type() == ES_TYPE_MSTPGMANAGER;
}

void esBkPage::SetFillStyle(WORD fillStyle, int)
{
    if (fillStyle == m_wFillStyle) return;
    // The old value is recorded before it is overwritten; the equality test above keeps a call
    // without effect from leaving a record.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_PROP_FILL, m_wFillStyle);
    m_wFillStyle = fillStyle;
}

void esBkPage::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (!IsValide())
    {
        // The reverse record becomes a single zero word, and nothing is read from the incoming
        // one.
        out.WriteWord(0);
        return;
    }
    if (code != ES_PROP_FILL)
    {
        esUnitObject::Undo(code, out, in);
        return;
    }
    esSwapFieldValue(code, out, in, m_wFillStyle);
}

// ---------------------------------------------------------------- esFmtPage

esFmtPage::esFmtPage() : m_wIndex(0xFFFF), m_dwFlags(0) {}

ZOBJECT_KIND(esFmtPage, esBkPage)

void esFmtPage::SetFillStyle(WORD fillStyle, int hideBackground)
{
    // Bit 2 hides the background. It is compared and recorded apart from the fill, so a call may
    // leave two records, one or none.
    const DWORD hide = hideBackground ? 2 : 0;
    if (hide != (m_dwFlags & 2))
    {
        if (esUndo* undo = esObject::GetUndo())
        {
            DWORD* old = (DWORD*)malloc(sizeof(DWORD));
            *old = m_dwFlags;
            // The whole flags word is kept, not just the bit: with flags 5 and hiding turned on, 5
            // is recorded and the flags become 7.
            undo->Rec_Data(this, ES_UN_FMTPAGEFLAGS, old, sizeof(DWORD));
        }
        m_dwFlags = (m_dwFlags & ~2u) | hide;
    }
    esBkPage::SetFillStyle(fillStyle, -1);
}

// Bit 1 of the mark's flags hides the number everywhere; bit 2 permits it on the first page. With
// first = 4 and flags 0, g = 4 gives 0 while g = 5 with n = 2 gives 1; with flags 2, g = 4 and n =
// 1 gives 1. A number below 1 is not shown.
int esFmtPage::IsPageNumberShown(int g, int first, int n) const
{
    const WORD flags = m_pageNumber.m_wFlags;
    if (flags & 1) return 0;
    if (!(flags & 2) && g == first) return 0;
    return n >= 1 ? 1 : 0;
}

void* esFmtPage::Undata(WORD& code, void* data, int& size)
{
    if (!IsValide())
    {
        code = 0;
        size = 0;
        return nullptr;
    }
    // The size must match exactly, since the block is read and rewritten as one DWORD. With 5
    // stored and 7 live, the page gets 5 and the block 7, so running the same record again turns
    // it back.
    if (code == ES_UN_FMTPAGEFLAGS && data && size == (int)sizeof(DWORD))
    {
        // Exchanged in place: the block becomes the reverse record's.
        DWORD stored;
        memcpy(&stored, data, sizeof(stored));
        memcpy(data, &m_dwFlags, sizeof(stored));
        m_dwFlags = stored;
        return data;
    }
    return esBkPage::Undata(code, data, size);
}

void esFmtPage::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The page number is offered the code first, and only on a valid page. Whatever it does not
    // take goes to the base, which also answers for an invalid page.
    if (IsValide() && m_pageNumber.Undata(code, out, in)) return;
    esBkPage::Undo(code, out, in);
}

void esFmtPage::SetPageNumber(const esPageNumber& mark)
{
    if (m_pageNumber.IsEqual(&mark, nullptr)) return;
    // Must precede the assignment, while the member still holds the old mark.
    m_pageNumber.Record(esObject::GetUndo(), this);
    m_pageNumber = mark;
}

void esFmtPage::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esBkPage::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_dwFlags);
        m_pageNumber.Serialize(ar, sheet, flags);
        return;
    }
    m_dwFlags = ar.ReadDWord();
    // Sheets older than kVerFmtPageNumber carry no page number here; reading one would eat the
    // bytes of whatever follows. The member then keeps the value it had. Without a sheet the
    // current layout is assumed, which is also what storing writes.
    if (!sheet || sheet->version() >= kVerFmtPageNumber) m_pageNumber.Serialize(ar, sheet, flags);
}

int esFmtPage::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esBkPage::IsEqual(other, sheet)) return 0;
    esFmtPage* o = static_cast<esFmtPage*>(other);
    return m_dwFlags == o->m_dwFlags && m_pageNumber.IsEqual(&o->m_pageNumber, sheet);
}

void esFmtPage::CollectStyles(esStyleSheet* sheet) const
{
    m_pageNumber.CollectStyles(sheet);
    esBkPage::CollectStyles(sheet);
}
