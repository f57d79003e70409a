// The tooltip window's process-wide settings.
#include "ui/controls/xwndtooltip.h"

BOOL xWndToolTip::m_bEditMode = 0;
