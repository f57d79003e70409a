// The view's Paste Special: the formats the target may take, offered in the standard dialog;
// the chosen one is pasted.
#include "app/view/epdocview.h"

#include <afxodlgs.h>

#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/function/epclipboardguard.h"
#include "app/shell/epmainframe.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/edit/estextui.h"

namespace
{
const UINT kSpecialAnyOwner = 31;
// The controllers that take questions.
const UINT kSpecialExamOwners = 23;
// The format names: "name\nresult text" in the string table.
const WORD kSpecialIdsHtml = 109;
const WORD kSpecialIdsUnicode = 110;
const WORD kSpecialIdsGraphics = 111;
const WORD kSpecialIdsText = 112;
const WORD kSpecialIdsMetafile = 113;
const WORD kSpecialIdsQuestions = 4095;
const WORD kSpecialIdsQuestionsResult = 4096;
const WORD kSpecialIdsAnsiText = 61591;

void AddNamedFormat(COlePasteSpecialDialog& dialog, UINT format, DWORD tymed, WORD id)
{
    const WCHAR* text = esHelper::LoadAppString(id);
    if (!text) return;
    const std::u16string both(text);
    const size_t cut = both.find(u'\n');
    const std::u16string name = both.substr(0, cut);
    const std::u16string result = cut == std::u16string::npos ? name : both.substr(cut + 1);
    dialog.AddFormat(format, tymed, name.c_str(), result.c_str(), OLEUIPASTE_PASTE);
}

void AddQuestionFormat(COlePasteSpecialDialog& dialog, UINT format)
{
    // The string service hands out one text at a time: the name is copied before the next ask.
    const WCHAR* loaded = esHelper::LoadAppString(kSpecialIdsQuestions);
    if (!loaded) return;
    const std::u16string name(loaded);
    const WCHAR* result = esHelper::LoadAppString(kSpecialIdsQuestionsResult);
    dialog.AddFormat(format, TYMED_HGLOBAL, name.c_str(), result, OLEUIPASTE_PASTE);
}
} // namespace

void epDocView::AddPasteSpecialFormats(COlePasteSpecialDialog& dialog)
{
    dialog.AddStandardFormats(FALSE);
    const int homework = m_agent.IsHomeWork(0);
    if (m_agent.GetTUI(kSpecialAnyOwner))
    {
        if (!homework) AddNamedFormat(dialog, esSetting::YGK_Text, TYMED_HGLOBAL, kSpecialIdsText);
        AddNamedFormat(dialog, esSetting::m_nClipFormat_Html, TYMED_HGLOBAL, kSpecialIdsHtml);
        AddNamedFormat(dialog, CF_TEXT, TYMED_HGLOBAL, kSpecialIdsAnsiText);
        AddNamedFormat(dialog, CF_UNICODETEXT, TYMED_HGLOBAL, kSpecialIdsUnicode);
        if (m_agent.GetTUI(kSpecialExamOwners))
            for (UINT format : {esSetting::YGK_SnglExamData, esSetting::YGK_MultExamData, esSetting::YGK_ExamItem})
                AddQuestionFormat(dialog, format);
    }
    AddNamedFormat(dialog, CF_ENHMETAFILE, TYMED_ENHMF, kSpecialIdsMetafile);
    if (!homework) AddNamedFormat(dialog, esSetting::YGK_Grap, TYMED_HGLOBAL, kSpecialIdsGraphics);
    AddNamedFormat(dialog, epClipboardGuard::GetClientItemFormat(), TYMED_HGLOBAL, kSpecialIdsGraphics);
}

void epDocView::OnPasteSpecial()
{
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE, nullptr, (CWnd*)m_agent.GetMainFrame());
    AddPasteSpecialFormats(dialog);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    const UINT format = dialog.PlatformSelectedFormat();
    if (!format) return;
    SetCapture();
    m_agent.PasteFormat(format, 0);
    ::ReleaseCapture();
}
