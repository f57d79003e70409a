// Identities of the marks paragraphs place in text.
#include "document/layout/estmplmark.h"
#include "base/zarchive.h"
#include "document/core/epgeometry.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/tables/esnotebox.h"
#include "document/para/espara.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/epos.h"

// Saves, copies and collects styles for the bookmarks and note references in a paragraph, and
// places bookmarks on pages. A bookmark carries a name index and finds its registry through the
// page list above it; without a registry its flag has no shape. CalcMarkPosition turns laid-out
// rows into a page, a point and that shape, and GetLocationString and IsPtInMark answer from the
// last placement stored. A note owns a text box and passes storage and style calls on to it after
// its base part.
const WCHAR esTmplBookMark::classid_esTmplBookMark[] = u"esTmplBookMark";
ZOBJECT_IDENTITY(esTmplBookMark, esChrObj)
const WCHAR esTmplNote::classid_esTmplNote[] = u"esTmplNote";
ZOBJECT_IDENTITY(esTmplNote, esCharEx)

esTmplNote::esTmplNote() : m_pNoteBox(new esNoteBox(this))
{
    // Set after the box is built, so the box's constructor, which already receives this note,
    // cannot rely on the type yet.
    m_wType = 192;
}

esTmplNote::~esTmplNote()
{
    delete m_pNoteBox;
}

void esTmplNote::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCharEx::Serialize(ar, sheet, flags);
    m_pNoteBox->Serialize(ar, sheet, flags);
}

void esTmplNote::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (other && other->isKindOf(esTmplNote::ID()))
        m_pNoteBox->CopyFrom(static_cast<const esTmplNote*>(other)->GetNoteBox(), exchanger);
}

void esTmplNote::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    esCharEx::CollectStyles(sheet, flags);
    // The box gets 0xFF whatever flags the caller passed; the flags narrow only the base part.
    m_pNoteBox->CollectStyles(sheet, 0xFF);
}

esTmplBookMark::~esTmplBookMark()
{
    if (m_pRegistry) m_pRegistry->Unregister(this);
}

void esTmplBookMark::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esChrObj::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wName);
        return;
    }
    WORD name = ar.ReadWord();
    // The index read belongs to the stored string table, so it is remapped before it is kept and
    // before Register hands the mark to a registry.
    if (sheet) sheet->m_stringSheet.Update(name);
    m_wName = name;
    Register();
}

int esTmplBookMark::Register()
{
    if (m_pRegistry) return 1;
    esObject* above = SearchUp(1);
    if (!above || !above->isKindOf(esPageList::ID())) return 0;
    static_cast<esPageList*>(above)->RegisterBookmark(this);
    // Read back from m_pRegistry, so a list that does not take the mark gives 0.
    return IsRegistered();
}

void esTmplBookMark::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esChrObj::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esTmplBookMark::ID())) return;
    const WORD name = static_cast<const esTmplBookMark*>(other)->m_wName;
    m_wName = exchanger ? exchanger->GetStringIdx(name) : name;
}

void esTmplBookMark::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (sheet) sheet->m_stringSheet.CollectStyles(m_wName, 1);
    esChrObj::CollectStyles(sheet, flags);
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
    // Fixed widths let the strings order by page, then by height, for non-negative values: page 5
    // and y 500 give 00000005000001F4.
    out.Format(u"%08d%08X", m_pPage->GetStartGPage() + m_nLocal, (unsigned)m_pt.y);
    return 1;
}

void esTmplBookMark::ResetMarkShape(int h)
{
    if (!m_pRegistry || h <= 0)
    {
        for (POINT& p : m_shape) p = POINT{0, 0};
        return;
    }
    const int foot = h * 9 / 10;
    const int notch = 3 * h / 8;
    const int width = 3 * h / 4;
    // For h = 1000 the foot is 900, the notch 375 and the width 750, so the notch point is (-375,
    // 525). The last point repeats the first to close the outline.
    const POINT shape[6] = {{0, 0}, {0, foot}, {-notch, foot - notch}, {-width, foot}, {-width, 0}, {0, 0}};
    for (int i = 0; i < 6; i++) m_shape[i] = shape[i];
}

WORD esTmplBookMark::CalcMarkPosition(esStyleSheet* sheet)
{
    // Cleared before the early returns, which leave an earlier page and point as they were.
    EraseModifyFlags(0);
    esTextLine* line = GetOwnLine();
    if (!line || !line->isKindOf(esPara::ID())) return 0;
    esPara* para = static_cast<esPara*>(line);
    esParaRow* row = para->GetRow(ePos(para, Pos(), ES_TRIM_BEFORE));
    esColumn* column = row ? row->m_pColumn : nullptr;
    if (!column) return 0;
    int x = 0, y = 0;
    row->OffXY(x, y);
    esMainColumn* main = column->OffXY(x, y, 1);
    if (const tag_ZABC* rec = para->GetChrPositions(); rec && Pos() >= 0 && Pos() <= para->length()) x += rec[Pos()].x;
    sheet = para->LayoutSheet(sheet);
    ResetMarkShape(sheet ? sheet->GetFontHeight(para->m_wFont, 1.0f) : 0);
    // Needs the shape just set: a foot of 900 adds 112 to the ascent.
    y += (m_shape[1].y - m_shape[0].y) / 8 + row->GetAscent();
    const WORD local = main ? main->m_wPageIndex : column->GetPgIdx();
    esObject* page = para->SearchUp(ES_LEVEL_PAGE);
    ResetPagePositon(page && page->isKindOf(esDocPage::ID()) ? static_cast<esDocPage*>(page) : nullptr, local,
                     POINT{x, y});
    // 0 is also a valid page index, so the result alone does not tell whether the mark was placed.
    return local;
}

int esTmplBookMark::IsPtInMark(zPoint pt) const
{
    if (!m_pRegistry || m_shape[1].y <= 0) return 0;
    // The outline is lifted by the foot's height: a mark at y 2000 with a foot of 900 is hit
    // between 1100 and 2000.
    POINT placed[6];
    for (int i = 0; i < 6; i++)
        placed[i] = POINT{m_pt.x + m_shape[i].x, m_pt.y + m_shape[i].y - m_shape[1].y};
    return epIsPtInGon(pt, placed, 6);
}
