// The view's command of the frame's fill button: the agent does the work.
#include "app/view/epdocview.h"

void epDocView::OnApplyBrushButton()
{
    m_agent.ApplyBrushButton();
}
