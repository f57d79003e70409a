#pragma once
// A saved drawing state of a Direct2D target (transform, antialias modes, tags), which the
// player saves before it maps a page or the camera and restores afterwards. The state holds one
// reference to the block; copies hold one each, so any copy may die first.
#include <d2d1.h>

class D2DState
{
public:
    // Adopts one reference the caller holds (none for null).
    explicit D2DState(ID2D1DrawingStateBlock* state = nullptr) : m_pState(state) {}
    D2DState(const D2DState& other);
    D2DState& operator=(const D2DState& other);
    ~D2DState();

    // Borrowed: valid while this state holds it.
    ID2D1DrawingStateBlock* GetState() const { return m_pState; }
    // 1 while a block is held.
    int IsValid() const { return m_pState ? 1 : 0; }
    // Lets the block go; the state is empty afterwards.
    void Release();
    // Takes over one reference the caller holds, letting the previous block go.
    void Adopt(ID2D1DrawingStateBlock* state);

private:
    ID2D1DrawingStateBlock* m_pState;
};
