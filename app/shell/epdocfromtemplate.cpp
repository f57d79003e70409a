// A document opened from a template becomes a new, untitled document: the template's title is
// forgotten and it has no path, so saving asks for a name (proposed from the opened template).
#include "app/shell/epdoc.h"

#include "app/shell/epdocument.h"

void epDoc::OnNewFromTemplate()
{
    m_pDocument->OnNewDocTmplate();
    m_strPathName.Empty();
    const zwstr& title = m_pDocument->GetDocText(ES_DOC_TITLE);
    if (!title.IsEmpty())
        SetTitle((const WCHAR*)title);
    else if (CDocTemplate* tmpl = GetDocTemplate())
        tmpl->SetDefaultTitle(this);
    POSITION pos = GetFirstViewPosition();
    if (CView* view = pos ? GetNextView(pos) : nullptr)
        if (CFrameWnd* frame = view->GetParentFrame()) frame->SetWindowText(GetTitle());
}
