#pragma once
// The canvas's transform on a transform stack for the length of a scope, taken off on every way
// out: what the canvas's hit tests, cuts and path operations push before they test its shapes.
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"

class esCanvasMatrixScope
{
public:
    esCanvasMatrixScope(esMatrixStack* stack, const esCanvas* canvas) : m_stack(stack)
    {
        Gdiplus::Matrix m;
        canvas->GetMatrix(&m);
        m_level = stack->Multiply(&m);
    }
    ~esCanvasMatrixScope() { m_stack->Restore(m_level); }
    Z_NO_COPY(esCanvasMatrixScope);

private:
    esMatrixStack* m_stack;
    int m_level;
};
