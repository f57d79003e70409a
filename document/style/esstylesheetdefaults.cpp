// A style sheet taking its defaults from the global default sheet, and handing its exam style
// back to it.
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// The hide switches of answers, explanations (settings word 3, bits 17 to 20) and answer spaces
// (settings word 4, bits 3 and 4). A new document shows everything, whatever the default hid.
const DWORD kHideSwitches3 = 0x001E0000;
const DWORD kHideSwitches4 = 0x00000018;
} // namespace

void esStyleSheet::LoadStyleForm(const esStyleSheet* src, DWORD flags)
{
    if (!src || src == this) return;
    if (m_colorSheet.GetCount() == 0) m_colorSheet.InsertAt(0, new esColorScheme());
    if (src->m_colorSheet.GetCount() > 0) m_colorSheet[0]->CopyFrom(src->m_colorSheet[0]);

    if (flags & 0x10) CopyStyleFrom(src);
    if (flags & 0x4)
    {
        CopyExamStyleFrom(src);
        m_examStyle.m_dwLayout[2] &= ~kHideSwitches3;
        m_examStyle.m_dwLayout[3] &= ~kHideSwitches4;
    }
    // A sheet keeps the automatic roles it has; the flag marks the defaults taken in any case.
    if (flags & 0x2)
    {
        if (m_roleList.IsEmpty()) m_roleList.CopyFrom(src->m_roleList);
        m_roleList.m_dwFlags |= 1;
    }

    // The body paragraph's template decides the font new text starts with.
    if (m_paraSheet.GetCount() > 0)
    {
        ESCOMPOS compos;
        m_paraSheet[0]->MakeCompos(compos, nullptr, nullptr);
        if (const esParaModel* model = FindModel(compos)) SetActiveFont((int)model->m_wFont);
    }
}

void esStyleSheet::LoadDefault(DWORD flags)
{
    if (const esStyleSheet* global = GetGlobalStyleSheet()) LoadStyleForm(global, flags);
}

int esStyleSheet::SaveAsDefaultExamStyles()
{
    esStyleSheet* global = GetGlobalStyleSheet();
    if (!global) return 0;
    if (global != this) global->CopyExamStyleFrom(this);
    return GetGlobalSheet()->SaveAsFile();
}

int esStyleSheet::SaveDefaultStyles()
{
    return GetGlobalSheet()->SaveAsFile();
}

esBlankList* esStyleSheet::GetBlanks()
{
    return GetGlobalSheet()->GetBlanks();
}
