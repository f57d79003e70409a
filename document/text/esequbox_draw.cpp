// Drawing an equation box and loading it into the play scene: the box only places its lines,
// which draw and load themselves.
#include <gdiplus.h>
#include <algorithm>
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/escaret.h"
#include "document/text/estextitem.h"

void esEquBox::Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float scale)
{
    // A box still marked modified has stale metrics and line positions, so it is skipped until a
    // layout has run.
    if (!render || IsModified()) return;
    ToLocal(level, scale, render->GetStyleSheet());
    // From here on x and y are the box's own corner. Both the visibility rectangle and the lines
    // start from it, so the offset has to be added first.
    OffXY(x, y);
    const RECT rc{x, y, x + m_nWidth, y + Height()};
    if (!render->IsVisible(&rc)) return;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) static_cast<esEQLine*>(l)->Draw(render, info, x, y, level, scale);
}

void esEquBox::Load(elfPage* page, elfSubject* subject, int x, int y, int level, float scale, RECT* rect,
                    esRole* role)
{
    if (!page || IsModified()) return;
    if (!role) role = GetRole();
    ToLocal(level, scale, page->GetStyleSheet());
    OffXY(x, y);
    RECT rc{x, y, x + m_nWidth, y + Height()};
    // The subject covers the box and the given rectangle together: a box spanning 100 to 300 and a
    // rect spanning 50 to 250 give 50 to 300. The lines still load at the box's corner.
    if (rect)
    {
        rc.left = std::min(rc.left, rect->left);
        rc.top = std::min(rc.top, rect->top);
        rc.right = std::max(rc.right, rect->right);
        rc.bottom = std::max(rc.bottom, rect->bottom);
    }
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, role);
    own->MarkAsStandObj();
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) static_cast<esEQLine*>(l)->Load(page, own, x, y, level, scale);
}

// Unlike Load, this applies neither the box's offset nor its size class: placement comes from the
// matrix alone, and level and scale reach the lines as given.
void esEquBox::LoadEx(elfPage* page, elfSubject* subject, int level, float scale, const Gdiplus::Matrix& matrix)
{
    if (!page || IsModified()) return;
    RECT rc{0, 0, m_nWidth, Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, GetRole());
    own->SetMatrixA(matrix);
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) static_cast<esEQLine*>(l)->Load(page, own, 0, 0, level, scale);
}

