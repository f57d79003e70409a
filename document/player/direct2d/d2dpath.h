#pragma once
// A new path geometry opened for writing: the path with its sink in *sink, or null (nothing
// held) where either could not be made.
#include <d2d1_1.h>

inline ID2D1PathGeometry* D2DOpenPath(ID2D1Factory* factory, ID2D1GeometrySink** sink)
{
    *sink = nullptr;
    ID2D1PathGeometry* path = nullptr;
    if (!factory || factory->CreatePathGeometry(&path) < 0 || !path) return nullptr;
    if (path->Open(sink) < 0 || !*sink)
    {
        path->Release();
        return nullptr;
    }
    return path;
}
