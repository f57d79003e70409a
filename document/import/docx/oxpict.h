#pragma once
// The VML readers above single shapes: oxGemotry (v:rect, v:oval, v:roundrect, v:line into a
// target group), oxGroup (v:group and its coordinate space, nested at most 64 deep) and oxPict
// (the content of one w:pict collected into one canvas, or the equation of its OLE object).
#include <windows.h>
#include <memory>
#include <gdiplus.h>
#include "document/import/docx/oxobject.h"
#include "document/import/docx/oxshape.h"

class esCanvas;
class esShapeGroup;
class mtEquation;
class oxRunStyle;

class oxGemotry : public oxShapeBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxGemotry);
    explicit oxGemotry(esShapeGroup* target) : m_pTarget(target) {}

    // One geometry element into the target group; 0 for other elements and for elements that
    // give no shape (v:line, a zero width or height).
    static BOOL ReadGeometry(esShapeGroup* target, DWORD elementId, const zXmlElement* element, oxContext* context);
    // The radius of a v:roundrect: the shorter side times arcsize ("0.5", or "16384f" for
    // 16384/65536), truncated.
    static int RoundRadius(int width, int height, const zXmlAttribute* arcsize);

private:
    esShapeGroup* m_pTarget;
};

class oxGroup : public oxShapeBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxGroup);
    // Groups inside groups nest at most this deep; a deeper group is dropped.
    static const int kMaxDepth = 64;
    explicit oxGroup(int depth = 0) : m_nDepth(depth) {}

    // Its attributes, its coordinate transform and its children; 1.
    int Read(const zXmlElement* element, oxContext* context);
    // The whole group (even of one member) with its rotation and margins; null when empty.
    esShapeBase* TakeShape(oxContext* context) override;
    const Gdiplus::Matrix& GetTransform() const { return m_transform; }

private:
    int m_nDepth;
    Gdiplus::Matrix m_transform;
};

class oxPict : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxPict);
    // The run style (may be null) gives the baseline shift handed to the shapes.
    oxPict(oxRunStyle* style, oxBase* parent);
    ~oxPict() override;

    // The children of the w:pict into the group; 1.
    int Read(const zXmlElement* element, oxContext* context);
    // The OLE object's equation when the picture does not wrap; owned by the caller.
    mtEquation* GetEquation(oxContext* context);
    // A new canvas holding everything read, with the picture's flags; null when nothing was.
    esCanvas* MakeCanvas();

    DWORD canvasFlags = 0x1088;
    int imageDesc = 0;
    std::unique_ptr<oxOLEObject> oleObject;
    esShapeGroup* GetGroup() const { return m_pGroup; }

private:
    esShapeGroup* m_pGroup;
};
