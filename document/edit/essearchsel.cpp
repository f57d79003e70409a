// Search results as selections: construction from a match, the match following edits, and the
// undo record with its ranges.
#include "document/edit/essearchsel.h"
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/text/esmatch.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

const WCHAR esSelSearch::classid_esSelSearch[] = u"esSelSearch";

ZOBJECT_IDENTITY(esSelSearch, esSelLine)

esSelSearch::esSelSearch(esTextLine* line, int start, int end) : esSelSearch()
{
    m_pOwner = line ? line->GetOwnBox() : nullptr;
    m_site1 = start < 0 ? ePos(line, 0, ES_TRIM_BEFORE) : ePos(line, start, ES_TRIM_NORMAL);
    m_site2 = end < 0 ? ePos(line, 0, ES_TRIM_BEFORE) : ePos(line, end, ES_TRIM_NORMAL);
}

esSelSearch::esSelSearch(const esMatch* match) : esSelSearch()
{
    if (!match) return;
    // Room for exactly the ranges: a find all keeps thousands of these.
    m_pMatch = new esMatch(match->GetCount() ? match->GetCount() : 1);
    for (unsigned i = 0; i < match->GetCount(); i++) m_pMatch->Add(*match->Get_(i));
    SitesFromMatch();
}

esSelSearch::esSelSearch(std::unique_ptr<esMatch> match, esLineBox* box) : esSelSearch()
{
    m_pMatch = match.release();
    if (m_pMatch) SitesFromMatch(box);
}

esSelSearch::esSelSearch(std::unique_ptr<esMatch> match, esLineBox* box, esTextLine* line, int start, int end)
    : esSelSearch()
{
    m_pMatch = match.release();
    if (m_pMatch) SitesFromRange(box, line, start, end);
}

void esSelSearch::SitesFromMatch(esLineBox* box)
{
    const MATCHINFO* whole = m_pMatch->Get_(0);
    if (whole) SitesFromRange(box, whole->line, whole->start, whole->end);
}

void esSelSearch::SitesFromRange(esLineBox* box, esTextLine* line, int start, int end)
{
    if (!line) return;
    m_pOwner = box ? box : line->GetOwnBox();
    m_site1 = start < 0 ? ePos(line, 0, ES_TRIM_BEFORE) : ePos(line, start, ES_TRIM_NORMAL);
    // Past the last character: behind the paragraph's end mark.
    m_site2 = end > line->length() ? ePos(line, line->length(), ES_TRIM_AFTER) : ePos(line, end, ES_TRIM_NORMAL);
}

esSelSearch::~esSelSearch()
{
    delete m_pMatch;
}

eRange esSelSearch::SelRange() const
{
    eRange range(m_site1, m_site2);
    range.RidAnchors();
    return range;
}

void esSelSearch::DeleteSel(esStyleSheet* sheet, esCaret* caret)
{
    esSelLine::DeleteSel(sheet, caret);
}

void esSelSearch::GetSelState(esSelector* selector, DWORD& state) const
{
    esSelLine::GetSelState(selector, state);
    state |= 0x10000000;
    if (m_wFlags & ES_SELF_SEARCH) state |= 0x20000000;
}

int esSelSearch::CheckObjSel(const esChrObj* obj) const
{
    const int selected = esSelLine::CheckObjSel(obj);
    if (selected && (obj->isKindOf(esCvsAnchor::ID()) || obj->isKindOf(esTableAnchor::ID()))) return -1;
    return selected;
}

int esSelSearch::Adjust(const esTextLine* oldLine, esTextLine* newLine, int index, int shift)
{
    const int changed = esSelItem::Adjust(oldLine, newLine, index, shift);
    if (m_pMatch && m_pMatch->GetCount() && m_pMatch->Get_(0)->line == oldLine)
    {
        for (unsigned i = 0; i < m_pMatch->GetCount(); ++i)
        {
            MATCHINFO* info = m_pMatch->GetPointer(i);
            info->line = newLine;
            if (info->start < index) continue;
            info->start += shift;
            info->end += shift;
        }
    }
    return changed;
}

void esSelSearch::Serialize(esUndo* undo, zArchive& ar)
{
    esSelItem::Serialize(undo, ar);
    if (ar.IsStoring())
    {
        const WORD count = m_pMatch ? (WORD)m_pMatch->GetCount() : 0;
        ar.WriteWord(count);
        if (!count) return;
        esTextLine* line = m_pMatch->Get_(0)->line;
        ar.WriteDWord(line ? (DWORD)line->GetID(0) : 0);
        for (unsigned i = 0; i < count; ++i)
        {
            const MATCHINFO* info = m_pMatch->Get_(i);
            ar.WriteInt32(info->start);
            ar.WriteInt32(info->end);
            ar.WriteByte(info->flag ? 1 : 0);
        }
        return;
    }
    const WORD count = ar.ReadWord();
    if (!count)
    {
        delete m_pMatch;
        m_pMatch = nullptr;
        return;
    }
    const DWORD id = ar.ReadDWord();
    esObject* found = id && undo ? undo->GetAt((int)id) : nullptr;
    esTextLine* line = found && found->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(found) : nullptr;
    // The entries are read before the match replaces the item's own: a short record leaves the
    // item as it was.
    esMatch* match = new esMatch(count);
    try
    {
        for (WORD i = 0; i < count; ++i)
        {
            MATCHINFO info;
            info.line = line;
            info.start = ar.ReadInt32();
            info.end = ar.ReadInt32();
            info.flag = ar.ReadByte() ? 1 : 0;
            match->Add(info);
        }
    }
    catch (...)
    {
        delete match;
        throw;
    }
    delete m_pMatch;
    m_pMatch = match;
}

esSelLine* esSelSearch::Replace(esStyleSheet* sheet, esSpider* spider)
{
    return replace(sheet, spider, m_pMatch);
}
