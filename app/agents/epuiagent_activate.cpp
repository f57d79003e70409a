// The agents' step when their editor view becomes the active one: the input method takes the
// current input language again (another view may have switched it meanwhile), and a view agent
// lays its pages out and shows its zoom and ruler for the frame's shared status bar.
#include "app/agents/epuiviewagent.h"

#include "app/view/epdocview.h"
#include "app/view/epwindow.h"

void epUIAgent::OnViewActivated()
{
    if (IsDetached()) return;
    if (epDocView* view = m_pWnd ? m_pWnd->GetView() : nullptr) view->OnInputLangChange(nullptr);
}

void epUIViewAgent::OnViewActivated()
{
    if (IsDetached()) return;
    epUIAgent::OnViewActivated();
    // The layout pass, the status bar's zoom and the scroll bars.
    OnViewChanged();
    RefreshRuler();
}
