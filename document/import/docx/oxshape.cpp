// The VML shape readers: common attributes and style, the shape and shape type elements, and the
// drawing objects they hand on.
#include "document/import/docx/oxshape.h"

#include <algorithm>
#include <iterator>

#include "base/zxml.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esdtimg.h"
#include "document/import/docx/oxattribut.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxpathparser.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include <gdiplus.h>
#include <climits>
#include <cstring>

// Turns VML shape elements into drawing objects. Read sends the path text to the parser, which
// fills the reader's group, and puts the other attributes, the image index and the wrapping into
// fields. TakeShape and ApplyTransform work from these fields, so the element has to be read
// first. The base class hands on or copies the drawing collected in the group, while oxShape
// builds a picture holder or a rectangle from left, top, width and height and leaves its group
// alone. A picture is held as an index into the style sheet's image list, with 0xFFFF for no
// picture.
const WCHAR oxShapeBase::classid_oxShapeBase[] = u"oxShapeBase";
const WCHAR oxShape::classid_oxShape[] = u"oxShape";

ZOBJECT_IDENTITY(oxShapeBase, oxBase)
ZOBJECT_IDENTITY(oxShape, oxShapeBase)

namespace
{
// Outside files may hold any numbers: an edge is the sum kept within the int range.
LONG ShapeEdge(long long a, long long b)
{
    // The parameters widen both terms to 64 bits, so adding two int values cannot overflow here.
    // Left 2147483000 and width 1000 give 2147484000, and the edge becomes INT_MAX, 2147483647.
    const long long sum = a + b;
    return (LONG)(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

// Tells whether what occurs anywhere in the text by comparing at each position in turn. An empty
// text gives false because the loop never starts.
bool ShapeHasText(const zwstr& text, const WCHAR* what)
{
    const WCHAR* s = text.GetString();
    const size_t n = std::char_traits<char16_t>::length(what);
    for (; *s; ++s)
        if (std::char_traits<char16_t>::compare(s, what, n) == 0) return true;
    return false;
}
} // namespace

// ---------------------------------------------------------------- oxShapeBase

oxShapeBase::oxShapeBase() : oxBase(0, nullptr)
{
    m_pGroup = new esShapeGroup();
    m_pGroup->SetRectObject();
}

oxShapeBase::~oxShapeBase()
{
    // The pointer is null once TakeShape has handed on the whole group, and deleting null does
    // nothing. When a single member was handed on, the emptied group is still deleted here.
    delete m_pGroup;
}

int oxShapeBase::ReadAttribute(DWORD attributeId, const zXmlAttribute* attribute, oxContext*)
{
    // An id of 0 is turned away before the comparisons, so it cannot match a name whose own lookup
    // gives 0.
    if (!attribute || !attributeId) return 1;
    if (attributeId == oxGetAttributeID(u"style"))
        ReadStyle(attribute->toString());
    else if (attributeId == oxGetAttributeID(u"coordsize"))
        coordSize = attribute->toSize(u',');
    else if (attributeId == oxGetAttributeID(u"coordorigin"))
        coordOrigin = attribute->toPoint(u',');
    else if (attributeId == oxGetAttributeID(u"id"))
        id = attribute->toString();
    else if (attributeId == oxGetAttributeID(u"o:spt"))
        shapeTypeNumber = attribute->toInt(0);
    else if (attributeId == oxGetAttributeID(u"o:connectortype"))
        connectorType = attribute->toString();
    return 1;
}

void oxShapeBase::ReadStyle(const WCHAR* text)
{
    // The style's lengths by their property names.
    static const struct
    {
        // Pairs a property name with the member it fills, so one assignment below serves all eight
        // lengths.
        const WCHAR* name;
        int oxShapeBase::*field;
    } kLengths[] = {
        {u"left", &oxShapeBase::left},
        {u"top", &oxShapeBase::top},
        {u"width", &oxShapeBase::width},
        {u"height", &oxShapeBase::height},
        {u"margin-left", &oxShapeBase::marginLeft},
        {u"margin-top", &oxShapeBase::marginTop},
        {u"margin-right", &oxShapeBase::marginRight},
        {u"margin-bottom", &oxShapeBase::marginBottom},
    };
    oxAttributs items(text ? text : u"");
    for (const oxAttribut* item = items.GetHead(); item; item = item->Next())
    {
        const DWORD property = oxGetStylePropertyID(item->name);
        // A property without an id is passed over before the table is searched, since 0 could
        // equal another failed lookup.
        if (!property) continue;
        const auto length = std::find_if(std::begin(kLengths), std::end(kLengths),
                                         [property](const auto& l) { return property == oxGetStylePropertyID(l.name); });
        if (property == oxGetStylePropertyID(u"flip"))
        {
            // Bits are added to those already set: "x y" gives 3, and a second flip property in
            // the same style cannot clear an earlier one.
            if (ShapeHasText(item->value, u"x")) flip |= OX_FLIP_X;
            if (ShapeHasText(item->value, u"y")) flip |= OX_FLIP_Y;
        }
        else if (length != std::end(kLengths))
            this->*(length->field) = item->ToLength();
        else if (property == oxGetStylePropertyID(u"rotation"))
            rotation = item->ToAngle();
        else if (property == oxGetStylePropertyID(u"position"))
            position = item->value;
        else if (property == oxGetStylePropertyID(u"visibility"))
            visible = item->value == u"hidden" ? 0 : 1;
        else if (property == oxGetStylePropertyID(u"z-index"))
            zIndex = item->ToInt(0);
    }
}

BOOL oxShapeBase::ReadPath(const WCHAR* text)
{
    // The parser works straight on m_pGroup, so paths have to be read before TakeShape gives the
    // group away.
    oxPathParser parser(m_pGroup);
    return parser.Parse(text);
}

zRect oxShapeBase::GetRect() const
{
    // A negative width or height is not turned round: left 100 with width -30 gives a right edge
    // of 70, to the left of the left edge.
    return zRect(left, top, ShapeEdge(left, width), ShapeEdge(top, height));
}

zRect oxShapeBase::GetCoordRect() const
{
    return zRect(coordOrigin.x, coordOrigin.y, ShapeEdge(coordOrigin.x, coordSize.cx),
                 ShapeEdge(coordOrigin.y, coordSize.cy));
}

esShapeBase* oxShapeBase::TakeShape(oxContext* context)
{
    if (!m_pGroup) return nullptr;
    esShapeBase* taken = nullptr;
    // First and last member are equal for a single member and also for an empty group, where both
    // are null; that null then reaches the return.
    if (m_pGroup->GetFirstMember() == m_pGroup->GetLastMember())
    {
        taken = m_pGroup->GetFirstMember();
        // Unlinking keeps the member from being deleted with the group, which this reader still
        // owns. A further call finds the group empty and answers null.
        if (taken) m_pGroup->Unlink(taken);
    }
    else
    {
        // The group's rectangle is recalculated before the transform, which asks for the solid
        // rectangle when there is a rotation.
        m_pGroup->RecalcGroupRect();
        taken = m_pGroup;
        // Giving up the pointer passes ownership to the caller; the destructor and later calls
        // then see null.
        m_pGroup = nullptr;
    }
    if (taken)
    {
        taken->SetParent(nullptr);
        // The call is virtual, so a derived reader adds its own step to the base transform here.
        ApplyTransform(taken, context);
    }
    return taken;
}

void oxShapeBase::ApplyTransform(esGraphObject* object, oxContext*)
{
    if (!object || !object->isKindOf(esShapeBase::ID())) return;
    auto* shape = static_cast<esShapeBase*>(object);
    Gdiplus::Matrix matrix;
    if (rotation != 0)
    {
        const zRect& solid = object->GetSolidRect(1);
        // Each edge becomes a float before the addition, because the sum of two large int edges
        // could overflow.
        const Gdiplus::PointF centre(((float)solid.left + (float)solid.right) / 2.0f,
                                     ((float)solid.top + (float)solid.bottom) / 2.0f);
        // A rotation of 4500 turns the shape by 45 degrees.
        matrix.RotateAt((float)rotation / 100.0f, centre, Gdiplus::MatrixOrderAppend);
    }
    // Appended after the rotation, so the margins move the turned shape along the unrotated axes.
    // With rotation 9000 and marginLeft 200 the shape still moves 200 along x; applied first, the
    // move itself would be turned by 90 degrees.
    matrix.Translate((float)marginLeft, (float)marginTop, Gdiplus::MatrixOrderAppend);
    shape->AppendMatrix(&matrix, nullptr);
}

// Chooses between the only member and the group as TakeShape does, but leaves the group as it is,
// so it can be called repeatedly. The copy does not get this reader's rotation and margins. Once
// the group has been handed on, the answer is null.
esShapeBase* oxShapeBase::CloneShape(oxContext* context)
{
    if (!m_pGroup) return nullptr;
    esShapeBase* source = m_pGroup;
    if (m_pGroup->GetFirstMember() == m_pGroup->GetLastMember()) source = m_pGroup->GetFirstMember();
    if (!source) return nullptr;
    // The new object is created from the source's own type and then filled by CloneObject. One
    // that is not a shape is deleted instead of being cast.
    esObject* made = m_pGroup->CreateObject(source->type());
    if (!made || !made->isKindOf(esShapeBase::ID()))
    {
        delete made;
        return nullptr;
    }
    try
    {
        source->CloneObject(made, context ? context->GetStyleSheet() : nullptr, source->type());
    }
    catch (int)
    {
        // A drawing the store refuses (a group of more members than its count holds) has no
        // copy: the shape is left out.
        delete made;
        return nullptr;
    }
    return static_cast<esShapeBase*>(made);
}

// ---------------------------------------------------------------- oxShape

oxShape::oxShape(int imageDesc_) : imageDesc(imageDesc_) {}

oxShape::~oxShape() {}

int oxShape::Read(const zXmlElement* element, oxContext* context)
{
    if (!element) return 0;
    const DWORD attrPath = oxGetAttributeID(u"path");
    const DWORD attrType = oxGetAttributeID(u"type");
    const DWORD attrAdj = oxGetAttributeID(u"adj");
    element->EnumAttribute(
        [&](const zXmlAttribute* attribute)
        {
            const DWORD aid = oxGetAttributeID(attribute);
            // Adjustment values and equation text are dropped here and do not reach ReadAttribute.
            if (aid == attrAdj || attribute->NameIs(u"equationxml")) return;
            // The result of ReadPath is not used: a path with a command that cannot be built keeps
            // its finished parts, and the shape is still read.
            if (aid == attrPath)
                ReadPath(attribute->toString());
            else if (aid == attrType)
                typeRef = attribute->toString();
            else
                ReadAttribute(aid, attribute, context);
        });

    const DWORD elFormulas = oxGetElementID(u"v:formulas");
    const DWORD elImageData = oxGetElementID(u"v:imagedata");
    const DWORD elWrap = oxGetElementID(u"w10:wrap");
    // An answer of 0 from the callback ends the enumeration and becomes the answer of Read, so
    // children behind a non-empty formula list are not read.
    return element->EnumElements(
        [&](const zXmlElement* child) -> int
        {
            const DWORD eid = oxGetElementID(child);
            if (eid == elFormulas)
            {
                // Formulas are not evaluated: the first child of any kind stops the shape (its
                // equation text is dropped); an empty list changes nothing.
                return child->EnumElements([](const zXmlElement*) { return 0; });
            }
            if (eid == elImageData)
                imageIndex = ReadImageData(child, context);
            else if (eid == elWrap)
            {
                // Without a type attribute wrap keeps its value, 0 by default.
                if (const zXmlAttribute* type = child->FindAttribute(u"type"))
                {
                    if (type->ValueIs(u"none"))
                        wrap = 0;
                    else if (type->ValueIs(u"square", u"tight"))
                        wrap = 4;
                    else if (type->ValueIs(u"through"))
                        wrap = 5;
                    else
                        wrap = 1;
                }
            }
            return 1;
        });
}

const WCHAR* oxShape::GetTypeRef() const
{
    // "#t1" gives "t1", while a lone "#" or a text without "#" gives null. The answer points into
    // typeRef, so it is valid only while that string is unchanged.
    if (typeRef.GetLength() > 1 && typeRef.GetString()[0] == u'#') return typeRef.GetString() + 1;
    return nullptr;
}

WORD oxShape::ReadImageData(const zXmlElement* imageData, oxContext* context)
{
    if (!imageData) return 0xFFFF;
    const WCHAR* relationship = nullptr;
    const DWORD attrId = oxGetAttributeID(u"r:id");
    imageData->EnumAttribute(
        [&](const zXmlAttribute* attribute)
        {
            if (oxGetAttributeID(attribute) == attrId) relationship = attribute->toString();
        });
    // A missing and an empty id are treated alike. The context is needed because a relationship id
    // has a meaning only within the part being read.
    if (!relationship || !*relationship || !context) return 0xFFFF;
    return context->GetImageIndex(relationship);
}

esImageObj* oxShape::GetImageObj(oxContext* context) const
{
    if (imageIndex == 0xFFFF || !context) return nullptr;
    esStyleSheet* sheet = context->GetStyleSheet();
    if (!sheet || imageIndex >= sheet->m_imageSheet.GetCount()) return nullptr;
    return sheet->m_imageSheet[imageIndex];
}

// The group is neither used nor emptied, so paths collected in it go with the destructor. Each
// successful call builds a new object.
esShapeBase* oxShape::TakeShape(oxContext* context)
{
    if (width <= 10 || height <= 10) return nullptr;
    const zRect rect = GetRect();
    if (esImageObj* image = GetImageObj(context))
    {
        image->SetImageDesc(imageDesc);
        auto* holder = new esShapeHolder();
        holder->SetSeg(new esSegImage(image, &rect, nullptr));
        holder->GetPenInfo()->m_crColor = 0;
        ApplyTransform(holder, context);
        return holder;
    }
    auto* path = new esShapePath();
    path->AddSegObject(new esSegRect(zPoint(left, top), zSize(width, height)), 1);
    path->GetPenInfo()->m_crColor = 0;
    // GetImageObj has already answered null for this context, so the override finds no picture and
    // the rectangle gets just the rotation and the move.
    ApplyTransform(path, context);
    return path;
}

void oxShape::ApplyTransform(esGraphObject* object, oxContext* context)
{
    oxShapeBase::ApplyTransform(object, context);
    // The base accepts any shape, but the brush is set only on a path, so the kind is tested again
    // before the cast.
    if (!object || !object->isKindOf(esShapePath::ID())) return;
    if (esImageObj* image = GetImageObj(context))
    {
        image->SetImageDesc(imageDesc);
        static_cast<esShapePath*>(object)->SetBrush(new esPicBrush(image));
    }
}
