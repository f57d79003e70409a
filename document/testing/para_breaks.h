#pragma once
// For the flow tests: a paragraph style like the paragraph's own with the breaks given, taken
// by the paragraph (no undo, no check that the breaks changed).
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace layouttest
{
inline void SetBreaks(esStyleSheet* sheet, esPara* para, WORD breaks)
{
    esParaStyle* style = para->GetStyle(sheet)->Clone();
    style->SetBreaks(breaks);
    para->ResetParaSIdx((WORD)sheet->m_paraSheet.GetIndex(style), nullptr);
}
} // namespace layouttest
