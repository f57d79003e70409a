// Save as homework template: the document is written as a homework students fill in, under a
// new identifier, into a ".hwk" file the user names. The document keeps its own path and title.
#include "app/shell/epdoc.h"

#include "app/shell/epdocument.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/doc/eshomework.h"
#include "document/edit/estextui.h"

namespace
{
constexpr int kSaveHomeworkTemplate = 3;
constexpr WORD kIdsHomeworkSaved = 3142;
constexpr int kSelectionLength = 254;
constexpr int kNameLength = 260;
} // namespace

CString epDoc::ProposeHomeworkTemplateName()
{
    CString name;
    if (esTextUI* ui = m_pDocument->GetTUI(ES_TUI_ANY)) name = (LPCWSTR)ui->GetSngleSelString();
    name = name.Left(kSelectionLength);
    if (name.IsEmpty()) name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    // Cut at the first dot of the file's own name, so that a dotted folder stays whole.
    const int separator = epLastPathSeparator(name);
    const int dot = name.Find(u'.', separator + 1);
    if (dot >= 0) name = name.Left(dot);
    name += u"(作业模版)";
    return CString(ReplaceExtension(name, u".hwk"));
}

void epDoc::OnSaveHomeworkTemplate()
{
    if (IsEmbedded() || !m_pDocument) return;
    m_pDocument->CheckOleClose();
    epMainFrame* frame = GetMainFrame();
    if (frame) frame->CheckRecoverShowMode();

    const CString proposal = ProposeHomeworkTemplateName().Left(kNameLength);
    CString path;
    if (!epAskSavePath(u".hwk", proposal, u"作业模版(*.hwk)|*.hwk|", frame, path)) return;
    if (path.IsEmpty() || !SaveWithCode(path, kSaveHomeworkTemplate)) return;

    eString saved(kIdsHomeworkSaved);
    zwstr text((LPCWSTR)saved);
    text += u" (ID: ";
    text += esHomework::m_strLastGUID;
    text += u" )";
    esMsgBox(text, MB_ICONINFORMATION);
}

void epDoc::OnUpdateSaveTemplates(CCmdUI* ui)
{
    ui->Enable(!IsEmbedded() && m_pDocument && !m_pDocument->IsHomeWork(0));
}
