#include "app/view/epdocview.h"

IMPLEMENT_DYNCREATE(epDocView, CScrollView)
