// The global sheet's default style sheet and program-wide lists.
#include "document/style/esglobalsheet.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esstylesheet.h"

esGlobalSheet::esGlobalSheet() {}

esGlobalSheet::~esGlobalSheet() {}

void esGlobalSheet::Initialize()
{
    if (m_pSheet) return;
    // Made before it is kept: the new sheet's own fonts start from the built-in defaults.
    std::unique_ptr<esStyleSheet> sheet(new esStyleSheet(nullptr));
    m_pSheet = std::move(sheet);
}

void esGlobalSheet::Reset()
{
    m_pSheet.reset();
    m_blanks.Clear();
    m_heads.RemoveAll();
    m_edges.RemoveAll();
}

void esGlobalSheet::ResetDefBlanks(const esBlankList* blanks)
{
    m_blanks.CopyFrom(blanks);
}

void esGlobalSheet::AddEdgeStyle(const WCHAR* name, esEdgeStyle* style)
{
    if (!style) return;
    m_edges.SafeAdd(new esEdgeItem(name, style));
}

int esGlobalSheet::RestHeadList(const WORD* indexes, UINT count)
{
    if (!indexes) count = 0;
    if (m_heads.IsSame(indexes, count)) return 0;
    m_heads.Assign(indexes, count);
    return 1;
}

esGlobalSheet* esStyleSheet::GetGlobalSheet()
{
    static esGlobalSheet global;
    return &global;
}

esStyleSheet* esStyleSheet::GetGlobalStyleSheet()
{
    return GetGlobalSheet()->GetStyleSheet();
}

void esStyleSheet::InitGlobalSheet()
{
    GetGlobalSheet()->Initialize();
}

int esGlobalSheet::SaveAsFile()
{
    return 0;
}

int esGlobalSheet::LoadFormSave(esStyleSheet* sheet)
{
    (void)sheet;
    return 0;
}
