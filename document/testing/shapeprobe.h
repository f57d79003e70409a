#pragma once
// A shape that stands for the shape kinds to come: it keeps a rectangle and writes down each
// draw and load into a shared log ("draw a", "load a"), with the horizontal translation of the
// graphics it drew under, so that tests see order, filtering and transforms.
#include <gdiplus.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/shapes/escontainer.h"
#include "graphics/render/eggraphics.h"

namespace shapeprobe
{
class Probe : public esShapeBase
{
public:
    Probe(std::vector<std::string>* log, std::string name, RECT rect, WORD code = 0x330F)
        : m_log(log), m_name(std::move(name)), m_rect(rect)
    {
        m_wType = code;
    }
    void RecalcLayout() override
    {
        RECT solid = m_rect, bounding = m_rect;
        SetSolidRect(&solid);
        SetBoundingRect(&bounding);
    }
    void Draw(esRender* render) override
    {
        std::string entry = "draw " + m_name;
        if (eg_graphics::egGraphics* g = render->GetGraphics(1))
        {
            Gdiplus::Matrix m;
            g->GetTransform(&m);
            Gdiplus::REAL e[6];
            m.GetElements(e);
            if (e[4] != 0) entry += " dx=" + std::to_string((int)e[4]);
        }
        if (render->IsGrayMode()) entry += " gray";
        m_log->push_back(entry);
    }
    elfSubject* Load(elfPage*, elfSubject* subject) override
    {
        m_log->push_back("load " + m_name);
        return subject;
    }
    void Serialize(zArchive& ar, esStyleSheet*, WORD) override
    {
        if (ar.IsStoring()) ar.WriteWord(m_wType);
    }

protected:
    // The probe logs from Draw itself.
    void Render(esRender*) override {}

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    RECT m_rect;
};
} // namespace shapeprobe
