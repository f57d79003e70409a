// The table in document-wide walks: its cells, their lines and paragraphs in cell-list order,
// the exam digest of its text, fonts, messages and the table-properties bag.
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/tables/esexammd5s.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"
#include "graphics/render/egmd5.h"

namespace
{
// The property group of the table-properties dialog.
const WORD kTablePropGroup = 0x5700;
// The bag kind that carries the table's own properties.
const DWORD kTablePropKind = 256;
} // namespace

int esTable::EnumCells(const std::function<int(esCell*)>& fn)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (fn(cell)) return 1;
    return 0;
}

int esTable::EnumTextLines(const std::function<int(esTextLine*)>& fn)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esTextLine* line = cell->GetFirst(); line;)
        {
            // Taken first: fn may detach the line.
            esTextLine* next = line->m_pNext;
            if (fn(line) == 1) return 1;
            line = next;
        }
    return 0;
}

int esTable::EnumAllTextLines(const std::function<int(esTextLine*)>& fn, int flag)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (cell->EnumAllTextLines(fn, flag)) return 1;
    return 0;
}

void esTable::GetMd5ForExam(esExamMD5s* digests)
{
    if (!digests) return;
    zMemory memory(4096);
    {
        zArchive ar(&memory, 0);
        GetText(ar);
        ar.Close();
    }
    // An empty text has the digest of no bytes, not the digest's start state.
    static const BYTE kNothing = 0;
    const int length = (int)memory.GetLength();
    eg_gi::egMd5 md5;
    md5.Reset(length ? memory.GetData() : &kNothing, length);
    digests->m_digests.push_back(md5.ToStr32());
}

void esTable::ReplaceFontIndex(esFontSheet* fonts)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) cell->ReplaceFontIndex(fonts);
}

int esTable::OnMessage(esMessage* msg, DWORD pass)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (cell->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esTextObj::OnMessage(msg, pass);
}

void esTable::LoadProp(esPropManager* bag, DWORD kind)
{
    if (!bag) return;
    if (kind == kTablePropKind)
    {
        esPropGroup* group = bag->GetPropGroup(kTablePropGroup, nullptr);
        if (!group) return;
        group->AddItem(ES_UNDO_TABLE_LEFTMARGIN, (int)m_wLeftMargin);
        group->AddItem(ES_UNDO_TABLE_TOPMARGIN, (int)m_wTopMargin);
        group->AddItem(ES_UNDO_TABLE_RIGHTMARGIN, (int)m_wRightMargin);
        group->AddItem(ES_UNDO_TABLE_BOTTOMMARGIN, (int)m_wBottomMargin);
        group->AddItem(ES_UNDO_TABLE_SPACING, (int)m_wCellSpacing);
        group->AddItem(ES_UNDO_TABLE_BACK, (DWORD)m_crBack);
        return;
    }
    if (!(kind & 0xFF)) return;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            line->LoadProp(bag, kind);
}

void esTable::SaveProp(esPropManager* bag, DWORD kind)
{
    if (!bag || IsInvisiable()) return;
    if (kind == kTablePropKind)
    {
        esPropGroup* group = bag->FindGroup(kTablePropGroup);
        if (!group) return;
        int changed = 0;
        changed |= esUndo::CheckWrite(this, m_wLeftMargin, group->Find(ES_UNDO_TABLE_LEFTMARGIN), 1);
        changed |= esUndo::CheckWrite(this, m_wTopMargin, group->Find(ES_UNDO_TABLE_TOPMARGIN), 1);
        changed |= esUndo::CheckWrite(this, m_wRightMargin, group->Find(ES_UNDO_TABLE_RIGHTMARGIN), 1);
        changed |= esUndo::CheckWrite(this, m_wBottomMargin, group->Find(ES_UNDO_TABLE_BOTTOMMARGIN), 1);
        changed |= esUndo::CheckWrite(this, m_wCellSpacing, group->Find(ES_UNDO_TABLE_SPACING), 1);
        changed |= esUndo::CheckWrite(this, m_crBack, group->Find(ES_UNDO_TABLE_BACK), 1);
        if (!changed) return;
        // The closing marker tells the history's readers the table's properties changed.
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Data(this, ES_UNDO_TABLE_PROPS, nullptr, 0);
        SetModifiedFlags(0);
        return;
    }
    if (!(kind & 0xFF)) return;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            line->SaveProp(bag, kind);
}

void esTable::ModifyFonts(const esFont* font, DWORD mask, DWORD value, esFontSheet* sheet, esUndo* undo)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext) cell->esLineBox::ModifyFonts(font, mask, value, sheet, undo);
}
