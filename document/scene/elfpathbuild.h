#pragma once
// One path geometry on a render target's factory, its figures written into the open sink by the
// caller: made, opened, written and closed, or given back on any failure.
#include <functional>

#include "document/player/direct2d/d2drendertarget.h"

// Null without a factory, or when the path cannot be made, opened, written (write answers
// false) or closed.
inline ID2D1PathGeometry* ElfBuildPath(D2DRenderTarget* target, const std::function<bool(ID2D1GeometrySink*)>& write)
{
    ID2D1Factory* factory = target && target->GetDevice() ? target->GetDirect2dFactory() : nullptr;
    ID2D1PathGeometry* path = nullptr;
    if (!factory || factory->CreatePathGeometry(&path) < 0 || !path) return nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (path->Open(&sink) < 0 || !sink)
    {
        path->Release();
        return nullptr;
    }
    const bool written = write(sink);
    const HRESULT closed = sink->Close();
    sink->Release();
    if (!written || closed < 0)
    {
        path->Release();
        return nullptr;
    }
    return path;
}
