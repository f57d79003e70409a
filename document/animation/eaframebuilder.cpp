#include "document/animation/eaframebuilder.h"
#include <algorithm>
#include <cstring>
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/scene/elfframe.h"

void eaFrameBuilder::CalcMatrix(float, const RECT*, Gdiplus::Matrix& m) const
{
    m = GetSourceMatrix();
}

void eaFrameBuilder::BuildFrame(elfFrame* frame, const RECT& rect, float r) const
{
    if (!frame) return;
    Gdiplus::Matrix m;
    if (!frame->IsIdentity()) m = *frame->GetTransfrom();
    Gdiplus::Matrix motion;
    CalcMatrix(r, &rect, motion);
    m.Multiply(&motion, Gdiplus::MatrixOrderAppend);
    frame->MultiplyMatrix(&m);
    const DWORD a = m_pPrev ? (m_pPrev->dwInfo & 0xFF) : 255, b = m_info.dwInfo & 0xFF;
    if (a == 255 && b == 255) return;
    const DWORD opacity = (DWORD)((int)a + (int)(((float)b - (float)a) * std::clamp(r, 0.0f, 1.0f)));
    if (opacity != 255) frame->SetOpacity(opacity, 0);
}

float eaFrameBuilder::GetRatio(float time, int start, int key, int, int) const
{
    if (key <= start || time >= (float)key) return 1.0f;
    if (time <= (float)start) return 0.0f;
    return (time - (float)start) / (float)(key - start);
}

const Gdiplus::Matrix& eaFrameBuilder::GetSourceMatrix() const
{
    static const Gdiplus::Matrix identity;
    return m_pPrev ? m_pPrev->matrix : identity;
}

eaEffectBuilder::eaEffectBuilder(const anEffect* effect)
{
    if (effect) m_dwEffect = effect->m_dwEffect;
}

int eaEffectBuilder::IsVisible(enmFrameType type, WORD) const
{
    switch (m_dwEffect & 3)
    {
    case 0:
        return type == eftBeforeTween ? 0 : 1;
    case 2:
        return type == eftAfterEnd ? 0 : 1;
    default:
        return 1;
    }
}

void eaEffectBuilder::Initialize(const Gdiplus::Matrix* m, const RECT* keeperRect, const RECT* ownRect,
                                 int tweening)
{
    m_environment = m ? *m : Gdiplus::Matrix();
    if (keeperRect) m_rcKeeper = *keeperRect;
    if (ownRect) m_rcOwn = *ownRect;
    m_nTweening = tweening;
    if (m_pPrev)
    {
        m_info.dwInfo = m_pPrev->dwInfo;
        m_info.matrix = m_pPrev->matrix;
    }
    else
    {
        m_info.dwInfo = 255;
        m_info.matrix.Reset();
    }
}

eaActionBuilder::~eaActionBuilder()
{
    delete[] m_pPath;
}

int eaActionBuilder::IsVisible(enmFrameType type, WORD) const
{
    const int hides = (m_pAction && (*m_pAction & 0x80000)) ? 1 : 0;
    if (hides && (type == eftAfterKey || type == eftAfterEnd)) return 0;
    return 1;
}

void eaActionBuilder::Fill(const DWORD* action, const Gdiplus::Matrix& matrix, const POINT* path, int count)
{
    m_pAction = action;
    m_matrix = matrix;
    delete[] m_pPath;
    m_pPath = nullptr;
    m_nPath = 0;
    if (path && count > 0)
    {
        m_pPath = new POINT[(size_t)count];
        std::memcpy(m_pPath, path, sizeof(POINT) * (size_t)count);
        m_nPath = count;
    }
}

void eaActionBuilder::PartialMatrix(float r, Gdiplus::Matrix& out) const
{
    Gdiplus::REAL e[6];
    m_matrix.GetElements(e);
    static const Gdiplus::REAL id[6] = {1, 0, 0, 1, 0, 0};
    Gdiplus::REAL p[6];
    for (int i = 0; i < 6; i++) p[i] = id[i] + (e[i] - id[i]) * r;
    // In role terms about the core point, then back to page terms.
    out = m_inverted;
    out.Translate(-(Gdiplus::REAL)m_ptCore.x, -(Gdiplus::REAL)m_ptCore.y, Gdiplus::MatrixOrderAppend);
    Gdiplus::Matrix step(p[0], p[1], p[2], p[3], p[4], p[5]);
    out.Multiply(&step, Gdiplus::MatrixOrderAppend);
    out.Translate((Gdiplus::REAL)m_ptCore.x, (Gdiplus::REAL)m_ptCore.y, Gdiplus::MatrixOrderAppend);
    out.Multiply(&m_role, Gdiplus::MatrixOrderAppend);
}

void eaActionBuilder::Initialize(POINT core, const Gdiplus::Matrix& roleMatrix, const Gdiplus::Matrix& inverted,
                                 int tweening)
{
    m_ptCore = core;
    m_role = roleMatrix;
    m_inverted = inverted;
    m_nTweening = tweening;
    CalcMatrix(1.0f, nullptr, m_info.matrix);
    m_info.dwInfo = m_pAction ? (*m_pAction >> 24) : 255;
}

void eaActionBuilder::CalcMatrix(float r, const RECT*, Gdiplus::Matrix& m) const
{
    Gdiplus::Matrix part;
    PartialMatrix(std::clamp(r, 0.0f, 1.0f), part);
    m = GetSourceMatrix();
    m.Multiply(&part, Gdiplus::MatrixOrderAppend);
}

void eaActionBuilder::ResetMatrix(const Gdiplus::Matrix* m)
{
    if (m)
        m_matrix = *m;
    else
        m_matrix.Reset();
}

POINT eaActionBuilder::GetLastPoint() const
{
    return m_nPath > 0 ? m_pPath[m_nPath - 1] : POINT{0, 0};
}
