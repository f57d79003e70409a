// The global sheet's default style sheet.
#include "document/style/esglobalsheet.h"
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
