#pragma once
// The VML shape readers of the .docx import: oxShapeBase, what every VML shape element has (its
// "style", coordinate space, id, rotation and flips) with the group that collects the drawing
// the element produces, and oxShape, which reads "v:shape" and "v:shapetype" with their "path",
// the picture of "v:imagedata" and the wrapping of "w10:wrap".
//
// VML formulas are not evaluated: a shape or shape type that carries any is dropped (Read
// answers 0), and a path that refers to a formula uses the formula's number.
//
// Ownership: a reader owns its group and everything in it until TakeShape hands the drawing on;
// the caller owns what TakeShape and CloneShape answer. The reading context keeps the readers of
// shape types by id (oxContext::ReadShapeType) and makes the library shape of a "v:shape"
// (oxContext::CreateShape).
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/import/docx/oxbase.h"
#include <windows.h>

class esGraphObject;
class esImageObj;
class esShapeBase;
class esShapeGroup;
class oxContext;

// Bits of oxShapeBase::flip.
enum : DWORD
{
    OX_FLIP_X = 1,
    OX_FLIP_Y = 2,
};

class oxShapeBase : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxShapeBase);

    // Mode 0, no parent; the group starts empty with its group rectangle.
    oxShapeBase();
    // Deletes the group unless TakeShape handed it on.
    ~oxShapeBase() override;
    Z_NO_COPY(oxShapeBase);

    // "style", "coordsize", "coordorigin", "id", "o:spt" and "o:connectortype" into the fields;
    // any other attribute is ignored. 1.
    int ReadAttribute(DWORD attributeId, const zXmlAttribute* attribute, oxContext* context);
    // A VML style text: position, left, top, width, height, the margins, rotation, flip,
    // visibility and z-index; other properties change nothing.
    void ReadStyle(const WCHAR* text);
    // The paths of a VML path text, appended to the group; 0 when the text holds a command that
    // is not built (the paths finished before it stay).
    BOOL ReadPath(const WCHAR* text);
    // (left, top, left + width, top + height), each edge kept within the int range.
    zRect GetRect() const;
    // (coordOrigin, coordOrigin + coordSize), likewise.
    zRect GetCoordRect() const;

    // Hands the drawing on: the group's only member taken out of it, or the group itself when it
    // holds more than one; null for an empty group. What is handed on has no parent and has the
    // rotation and margins applied. The caller owns it.
    virtual esShapeBase* TakeShape(oxContext* context);
    // Rotation about the centre of the object's solid rectangle, then the move by the left and
    // top margins. Only shapes are transformed.
    virtual void ApplyTransform(esGraphObject* object, oxContext* context);
    // A copy of the drawing (the only member, or the whole group), made with the context's style
    // sheet; null for an empty group or a drawing the store cannot copy. The caller owns it.
    esShapeBase* CloneShape(oxContext* context);

    esShapeGroup* GetGroup() const { return m_pGroup; }

    zwstr position = u"static";
    int left = 0, top = 0;
    int width = 0, height = 0;
    DWORD flip = 0;
    int marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    // Hundredths of a degree.
    int rotation = 0;
    int zIndex = 0;
    BOOL visible = 1;
    SIZE coordSize = {1000, 1000};
    POINT coordOrigin = {0, 0};
    zwstr connectorType;
    int shapeTypeNumber = 0;
    zwstr id;

protected:
    // Owned until handed on; null afterwards.
    esShapeGroup* m_pGroup = nullptr;
};

class oxShape : public oxShapeBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxShape);

    // imageDesc goes to every picture the shape places (esImageObj::SetImageDesc).
    explicit oxShape(int imageDesc);
    ~oxShape() override;

    // Reads a "v:shape" or "v:shapetype": its attributes, then "v:formulas", "v:imagedata" and
    // "w10:wrap". 0 when a non-empty "v:formulas" stopped the reading.
    int Read(const zXmlElement* element, oxContext* context);
    const WCHAR* GetId() const { return id.GetString(); }
    // The shape type id the "type" attribute refers to ("#id"); null without one.
    const WCHAR* GetTypeRef() const;
    // The image index of the element's "r:id"; 0xFFFF without one.
    WORD ReadImageData(const zXmlElement* imageData, oxContext* context);

    // Null when the width or height is 10 or less. Otherwise a holder of the picture when the
    // shape has one in the style sheet's image list, else a rectangle path; no outline either way.
    esShapeBase* TakeShape(oxContext* context) override;
    // The base's transform; then a path gets the shape's picture as its fill.
    void ApplyTransform(esGraphObject* object, oxContext* context) override;

    int imageDesc;
    WORD imageIndex = 0xFFFF;
    // From "w10:wrap": "none" 0, "square" and "tight" 4, "through" 5, any other type 1.
    WORD wrap = 0;
    zwstr typeRef;

private:
    // The image-list entry of imageIndex; null when the sheet does not hold it.
    esImageObj* GetImageObj(oxContext* context) const;
};
