// Paragraph templates: their stored form, comparison, learning from a line and level matching.
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

namespace
{
// From it templates carry the group leading.
const DWORD kTmplVerGroupLeading = 0x02000432;
// From it the list replaces the sheet's and has no extra words; automatic numbers moved out of
// the templates' styles then.
const DWORD kTmplVerNewList = 0x0200012F;
// Before it compositions were stored in their old arrangement.
const DWORD kTmplVerNewCompos = 0x02000938;
const DWORD kTmplPerfectedBit = 0x80;

// The old arrangement of the kinds in a stored composition, rewritten to the current one.
void NormaliseOldTmplCompos(ESCOMPOS& c)
{
    const int nature = c.nature();
    c.set_exambit(nature >= 8 && nature <= 11 ? 1 : 0);
    if (nature == 8)
    {
        if (c.examhead())
            c.set_genre(15);
        else if (c.genre() == 6 || c.follower() == 2)
            c.set_genre(12);
        else if (c.genre() != 12)
            c.set_genre(8);
    }
    else
        c.set_genre(nature);
    if (c.IsTitle())
        c.set_position(1);
    else
    {
        if (c.examhead()) c.set_position(c.examhead() + 1);
        c.set_follower(0);
    }
}
} // namespace

int esParaTmpl::IsEqual(const esParaTmpl* other) const
{
    if (!other) return 0;
    return m_wStyle == other->m_wStyle && m_wFont == other->m_wFont && m_nLeading == other->m_nLeading &&
           m_nSpacing == other->m_nSpacing && m_nMargin == other->m_nMargin && m_compos == other->m_compos;
}

void esParaTmpl::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wStyle);
        ar.WriteWord(m_wFont);
        ar.WriteInt16(m_nLeading);
        ar.WriteInt16(m_nSpacing);
        ar.WriteInt16(m_nMargin);
        // The template itself keeps its word; the stored one says whether it is selected.
        ar.WriteDWord((m_compos.value() & ~kTmplPerfectedBit) | ((m_wFlags & 1) ? kTmplPerfectedBit : 0));
        return;
    }
    const DWORD version = esStyleSheet::version(sheet);
    ReadFields(ar, version);
    AfterRead(sheet, version);
}

void esParaTmpl::ReadFields(zArchive& ar, DWORD version)
{
    m_wStyle = ar.ReadWord();
    m_wFont = ar.ReadWord();
    m_nLeading = ar.ReadInt16();
    m_nSpacing = ar.ReadInt16();
    if (version >= kTmplVerGroupLeading) m_nMargin = ar.ReadInt16();
    m_compos = ESCOMPOS(ar.ReadDWord());
}

void esParaTmpl::AfterRead(esStyleSheet* sheet, DWORD version)
{
    // Without a sheet the template stays as stored.
    if (!sheet) return;
    if (version < kTmplVerNewCompos) NormaliseOldTmplCompos(m_compos);
    m_wFlags = (WORD)((m_wFlags & ~1) | (m_compos.perfected() ? 1 : 0));
    m_wStyle = sheet->m_paraSheet.UpdateIndex(m_wStyle);
    m_wFont = sheet->UpdateIndex(m_wFont);
    if (version < kTmplVerNewList && m_wStyle < sheet->m_paraSheet.GetCount())
    {
        const esParaStyle* style = sheet->m_paraSheet[m_wStyle];
        const WORD bulletIndex = style->m_wBullet;
        const esBultStyle* bullet =
            bulletIndex && bulletIndex < sheet->m_bulletSheet.GetCount() ? sheet->m_bulletSheet[bulletIndex] : nullptr;
        if (bullet && bullet->IsAutomatic())
        {
            // An automatic number belongs to the sheet's heading table now, not to the style.
            esParaStyle* bare = style->Clone();
            bare->m_wBullet = 0;
            const int index = sheet->m_paraSheet.GetIndex(bare);
            if (index >= 0) m_wStyle = (WORD)index;
            m_compos.set_bullet(0);
            sheet->SetAutoHead(m_compos.feature(), bulletIndex, nullptr);
        }
        else if (bullet)
            m_compos.set_bullet(bullet->GetBulletType());
    }
    m_compos.set_perfected(1);
}

BOOL esParaTmplList::AddTmplate(const esParaLine* line)
{
    if (!m_pSheet) return 0;
    Add(new esParaTmpl(line));
    return 1;
}

esParaTmpl* esParaTmplList::FindLevelTmpl(const ESCOMPOS& wanted) const
{
    esParaTmpl* choice = nullptr;
    int best = 0;
    for (esParaTmplItem* item = GetHead(); item; item = item->Next())
    {
        esParaTmpl* tmpl = item->m_pTmpl;
        if (!tmpl) continue;
        const ESCOMPOS& t = tmpl->m_compos;
        if (t.level() != wanted.level() || t.nature() != wanted.nature() || t.position() != wanted.position() ||
            t.examhead() != wanted.examhead())
            continue;
        int grade = 1;
        if (t.bullet() == wanted.bullet()) grade |= 0x20;
        if (t.genre() == wanted.genre()) grade |= 0x10;
        // The first of equal grades stays.
        if (grade > best)
        {
            best = grade;
            choice = tmpl;
        }
    }
    return choice;
}

void esParaTmplList::CollectStyles()
{
    if (!m_pSheet) return;
    for (esParaTmplItem* item = GetHead(); item; item = item->Next())
    {
        if (!item->m_pTmpl) continue;
        m_pSheet->CollectStyles(item->m_pTmpl->m_wFont, 1);
        m_pSheet->m_paraSheet.CollectStyles(item->m_pTmpl->m_wStyle, 1);
    }
}

void esParaTmplList::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        std::vector<esParaTmpl*> stored;
        for (esParaTmplItem* item = GetHead(); item; item = item->Next())
            if (item->m_pTmpl) stored.push_back(item->m_pTmpl);
        ar.WriteWord((WORD)stored.size());
        for (esParaTmpl* tmpl : stored)
            tmpl->Serialize(ar, sheet, 0);
        return;
    }
    const DWORD version = esStyleSheet::version(sheet);
    const bool old = version < kTmplVerNewList;
    const WORD count = ar.ReadWord();
    if (old && count) (void)ar.ReadWord();
    // Every template's bytes first: a stream cut short changes nothing.
    std::vector<std::unique_ptr<esParaTmpl>> read;
    read.reserve(count);
    for (WORD i = 0; i < count; i++)
    {
        if (old) (void)ar.ReadWord();
        auto tmpl = std::make_unique<esParaTmpl>();
        tmpl->ReadFields(ar, version);
        read.push_back(std::move(tmpl));
    }
    if (!old) RemoveAllItems();
    for (auto& tmpl : read)
    {
        tmpl->AfterRead(sheet, version);
        Add(tmpl.release());
    }
}
