#include "document/scene/elfframe.h"
#include <algorithm>
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/tagent.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfxpage.h"

float elfExShow::GetRatio() const
{
    return m_pShow ? m_pShow->GetRatio(m_fPosition, 0) : 0.0f;
}

DWORD* elfExShow::GetEffect() const
{
    if (!m_pShow || !m_pShow->isKindOf(eaEffect::ID())) return nullptr;
    DWORD* effect = m_pShow->GetEffect();
    return effect && ((*effect & 0xFFFF) >> 8) == 0x31 ? effect : nullptr;
}

elfFrame::elfFrame(eaActor* actor, eaAct* act, elfPage* page) : m_pAct(act), m_pActor(actor), m_pPage(page)
{
    m_pSavedExShow = page ? page->GetExShow() : nullptr;
    if (act)
    {
        float position = 0;
        m_pShow = act->GetExecuteShow(position);
        if (m_pShow)
        {
            // Builders work in times inside the show's film.
            m_fPosition = position - (float)(m_pShow->GetFilm() ? m_pShow->GetFilm()->pos() : 0);
            m_wBatchMode = act->GetBatchMode(m_pShow);
        }
    }
}

elfFrame::~elfFrame()
{
    // A drawing that raised never reached EndShow: the page must not keep this frame's record.
    if (m_pPage && m_pPage->GetExShow() == &m_exShow) m_pPage->SetExShow(m_pSavedExShow);
}

void elfFrame::ResetRecoder()
{
    m_matrix.Reset();
    m_dwOpacity = 255;
    m_wFlags = 0;
    m_clip.Reset();
}

void elfFrame::EndShow()
{
    if (m_pPage) m_pPage->SetExShow(m_pSavedExShow);
}

void elfFrame::NoteClip(const RECT* asRect)
{
    if (asRect && !(m_wFlags & kClip))
    {
        m_wFlags |= kClip | kClipRect;
        m_rcClip = *asRect;
        return;
    }
    m_wFlags = (WORD)((m_wFlags & ~kClipRect) | kClip);
}

void elfFrame::AddClipRect(const RECT* rect)
{
    if (!rect) return;
    m_clip.AddRect(rect);
    NoteClip(rect);
}

void elfFrame::AddClipRect(const Gdiplus::Rect& r)
{
    const RECT rect{r.X, r.Y, r.X + r.Width, r.Y + r.Height};
    AddClipRect(&rect);
}

void elfFrame::AddClipRect(LONG x, LONG y, LONG w, LONG h)
{
    const RECT rect{x, y, x + w, y + h};
    AddClipRect(&rect);
}

void elfFrame::AddClipGon(const POINT* points, int count)
{
    if (!points || count <= 0) return;
    m_clip.AddPolygon(points, count);
    const POINT* p = points;
    const int box = count == 5 && p[4].x == p[0].x && p[4].y == p[0].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                    p[0].y == p[1].y && p[2].y == p[3].y;
    const RECT rect{p[0].x, p[0].y, count > 2 ? p[2].x : 0, count > 2 ? p[2].y : 0};
    NoteClip(box ? &rect : nullptr);
}

void elfFrame::AddClipEllipse(LONG x, LONG y, LONG w, LONG h)
{
    m_clip.AddEllipse(x, y, w, h);
    NoteClip(nullptr);
}

void elfFrame::AddClipPie(const RECT* rect, float start, float end)
{
    m_clip.AddPie(rect, start, end);
    NoteClip(nullptr);
}

void elfFrame::AddClipPie(const Gdiplus::Rect& r, float start, float end)
{
    const RECT rect{r.X, r.Y, r.X + r.Width, r.Y + r.Height};
    AddClipPie(&rect, start, end);
}

void elfFrame::SetOpacity(DWORD opacity, int)
{
    m_dwOpacity = opacity;
    m_wFlags |= kOpacity;
}

void elfFrame::MultiplyMatrix(const Gdiplus::Matrix* m)
{
    if (!m) return;
    m_matrix.Multiply(m, Gdiplus::MatrixOrderPrepend);
    m_wFlags |= kMatrix;
}

void elfFrame::SetExecuteShow(eaShow* show, float position)
{
    m_exShow.Reset(show, position);
    if (show && show->isKindOf(eaAction::ID()))
    {
        const DWORD* info = static_cast<eaAction*>(show)->GetActionInfo();
        const RECT* obj = GetObjRect();
        if (info && (*info & 0x200000) && obj)
        {
            const RECT grown{obj->left - 100, obj->top - 100, obj->right + 100, obj->bottom + 100};
            AddClipRect(&grown);
        }
    }
    ApplyShow();
}

DWORD elfFrame::GetColorInfo(DWORD& alpha, DWORD&) const
{
    if ((m_wFlags & kOpacity) && m_dwOpacity != 255) alpha = alpha * m_dwOpacity / 255;
    return alpha;
}

const RECT* elfFrame::GetObjRect() const
{
    TAgent* agent = m_pActor ? m_pActor->GetAgent() : nullptr;
    return agent ? &static_cast<const RECT&>(agent->GetRectA()) : nullptr;
}

int elfFrame::OnPreShow(int count)
{
    if (m_nBatchCount >= 0) m_nBatchCount = count;
    if (m_wBatchMode && m_nBatchCount >= 2 && m_pShow)
    {
        m_nBatchIndex = 0;
        return 1;
    }
    return 0;
}

int elfFrame::Build(const RECT* rect, float position)
{
    m_exShow.Reset(nullptr, 0);
    if (!m_pShow) return 1;
    ResetRecoder();
    m_pShow->MackFrame(this, rect, position);
    if (!m_exShow.GetShow()) return 0;
    if (m_exShow.GetEffect() && m_pPage) m_pPage->SetExShow(&m_exShow);
    return 1;
}

int elfFrame::BeginOverallShow()
{
    return Build(GetObjRect(), m_fPosition);
}

int elfFrame::BeginBatchedShow(const RECT* part)
{
    float f = 0.0f;
    if (m_nBatchCount >= 2)
    {
        const int n = m_nBatchCount, i = m_nBatchIndex;
        f = (m_wBatchMode & 0x80) ? (float)(n - i - 1) / (float)(n - 1) : (float)i / (float)(n - 1);
        f = std::clamp(f, 0.0f, 1.0f);
    }
    m_nBatchIndex++;
    const float delay = m_pShow ? (float)m_pShow->GetBatchSpace() * f : 0.0f;
    return Build(part, m_fPosition - delay);
}

int elfFrame::ExcuteLastShow()
{
    m_exShow.Reset(nullptr, 0);
    if (!m_pShow) return 1;
    ResetRecoder();
    m_pShow->MackFrame(this, GetObjRect(), (float)(m_pShow->tweeningLenght() + 1));
    return m_exShow.GetShow() ? 1 : 0;
}

elfProjectTester::elfProjectTester(elfXPage* page) : m_pPage(page)
{
    if (m_pPage) m_pPage->SetTesting(1);
}

elfProjectTester::~elfProjectTester()
{
    if (m_pPage) m_pPage->SetTesting(0);
}
