#pragma once
// A drawing page whose page layer holds a selection test's shapes in order, with the marks of
// the selected ones and the place of the lead among them.
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/testing/drawfigures_fixture.h"

template <class Shape> struct ShapesPage : shapetest::LayerPage
{
    // The shape goes on the page layer after the others; the layer owns it.
    void Add(Shape* shape)
    {
        shapes.push_back(shape);
        layer->AddItem(shape, 1);
    }
    // "1" for each selected shape, in order.
    std::string Marks() const
    {
        std::string m;
        for (const Shape* s : shapes) m += s->m_nObjKey ? '1' : '0';
        return m;
    }
    // The place of the layer's active shape among the shapes; -1 for none of them.
    int Lead() const
    {
        for (size_t i = 0; i < shapes.size(); i++)
            if (layer->GetActive() == shapes[i]) return (int)i;
        return -1;
    }
    std::vector<Shape*> shapes;
};
