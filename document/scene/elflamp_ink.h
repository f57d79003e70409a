#pragma once
// The page's ink and focus as the presenter asks for them: the page's own tabula, its focused
// subject, that subject's tablet and its hover layer.
#include <windows.h>

#include "document/player/direct2d/d2dmatrix.h"
#include "document/scene/elftabula.h"

class D2DRenderTarget;
class elfPPage;
class elfSubject;

class elfPageInk
{
public:
    virtual ~elfPageInk() = default;
    // The page's own tabula, or null.
    virtual elfTabula* GetTabula(elfPPage* page) = 0;
    // The page's focused subject, or null.
    virtual elfSubject* GetFocusSubj(elfPPage* page) = 0;
    // The focused subject's tablet and its render matrix (page units to view), or null.
    virtual elfTabula* GetTablet(elfSubject* subject, D2DMatrix* matrix) = 0;
    // The hover layer of the focused subject, drawn in page units; 1 when it drew.
    virtual int DrawHover(elfPPage* page, elfSubject* subject, D2DRenderTarget* target) = 0;
};
