// The popup menu window's open chain.
#include "ui/frame/xpopupmenu.h"

IMPLEMENT_DYNAMIC(xPopupMenu, CMiniFrameWnd)

xPopupMenu* xPopupMenu::m_pActiveMenu = nullptr;
