// The main frame's answer to the colour buttons' question for the document's colours.
#include "app/shell/epmainframe.h"

#include "app/shell/services/epuifunc.h"
#include "app/view/epdocview.h"
#include "base/zarray.h"

LRESULT epMainFrame::OnGetDocumentColors(WPARAM wParam, LPARAM lParam)
{
    auto* colours = reinterpret_cast<zArray<DWORD>*>(lParam);
    if (!colours) return 0;
    CView* view = epGetActiveView(this);
    if (view && view->IsKindOf(RUNTIME_CLASS(epDocView))) static_cast<epDocView*>(view)->GetDocumentColors((UINT)wParam, *colours);
    return 0;
}
