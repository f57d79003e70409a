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
#include "document/edit/escaret.h"
#include "document/text/estextitem.h"

void esEquBox::Draw(esRender* render, esDrawInfo* info, int x, int y, int level, float scale)
{
    if (!render || IsModified()) return;
    ToLocal(level, scale, render->GetStyleSheet());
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

void esEquBox::LoadEx(elfPage* page, elfSubject* subject, int level, float scale, const Gdiplus::Matrix& matrix)
{
    if (!page || IsModified()) return;
    RECT rc{0, 0, m_nWidth, Height()};
    elfSubject* own = page->NewSubj(this, subject, &rc, 1, GetRole());
    own->SetMatrixA(matrix);
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) static_cast<esEQLine*>(l)->Load(page, own, 0, 0, level, scale);
}

// ---------------------------------------------------------------- caret

void esEquBox::CaretMove(int key, int mode, esCaret* caret)
{
    if (!caret || !m_pParent || !m_pParent->isKindOf(esTextItem::ID())) return;
    esTextItem* item = static_cast<esTextItem*>(m_pParent);
    esTextLine* owner = item->GetOwnLine();
    const int left = key == 37;
    // Beside the item in the line that holds it: before it (trim 2) or after it (trim 1).
    auto beside = [&](int after) {
        if (owner) caret->Reset(owner, item->Pos() + after, after ? ES_TRIM_ROWEND : ES_TRIM_NORMAL);
    };
    if (mode == 4)
    {
        if (left)
        {
            if (esEquBox* back = item->Back(this))
                back->CaretMove(37, 2, caret);
            else
                beside(0);
        }
        else if (esEquBox* next = item->Next(this))
            next->CaretMove(key, 1, caret);
        else if ((m_wType & 0xFF) == ES_BOX_EQUATION)
            beside(1);
        return;
    }
    esStyleSheet* sheet = item->GetStyleSheet();
    if (!sheet || !item->IsEditable(sheet))
    {
        beside(left ? 0 : 1);
        return;
    }
    // Entering: at the end of the last line from the right, at the start of the first from the
    // left.
    if (left)
    {
        if (m_pLast) caret->ResetEx(m_pLast, m_pLast->length());
    }
    else if (m_pFirst)
        caret->ResetEx(m_pFirst, 0);
}
