#include "document/player/direct2d/d2dstate.h"

D2DState::D2DState(const D2DState& other) : m_pState(other.m_pState)
{
    if (m_pState) m_pState->AddRef();
}

D2DState& D2DState::operator=(const D2DState& other)
{
    // Referenced before the old block goes, so that assigning a state to itself keeps it.
    ID2D1DrawingStateBlock* old = m_pState;
    m_pState = other.m_pState;
    if (m_pState) m_pState->AddRef();
    if (old) old->Release();
    return *this;
}

D2DState::~D2DState()
{
    if (m_pState) m_pState->Release();
}

void D2DState::Release()
{
    if (m_pState) m_pState->Release();
    m_pState = nullptr;
}

void D2DState::Adopt(ID2D1DrawingStateBlock* state)
{
    ID2D1DrawingStateBlock* old = m_pState;
    m_pState = state;
    if (old) old->Release();
}
