// The slider button's kind.
#include "ui/frame/xtunebutton.h"

ZOBJECT_IDENTITY(xToolbarTuneButton, xToolbarButton)

xToolbarTuneButton::xToolbarTuneButton(xBtnInfo* info, DWORD style, xToolbarPanel* panel)
    : xToolbarButton(info, style, 0, 0), m_pPanel(panel)
{
}
