// VML geometry elements, groups with their coordinate spaces, and the content of a w:pict.
#include "document/import/docx/oxpict.h"
#include <algorithm>
#include <climits>
#include "base/zxml.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxrunstyle.h"
#include "document/segments/essegellipse.h"
#include "document/segments/essegrect.h"
#include "document/segments/essegroundrect.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"

// Turns the children of a w:pict into drawing shapes. oxPict::Read walks them in document order
// and gathers the results in one group: v:group goes through oxGroup, v:shape through oxShape and
// the context, and the plain geometry elements through oxGemotry::ReadGeometry. MakeCanvas then
// hands the gathered group to a canvas, while GetEquation tries the OLE object found on the way,
// so Read has to run before either. oxGroup likewise needs Read before TakeShape, which gives its
// group away and leaves a null pointer behind.
const WCHAR oxGemotry::classid_oxGemotry[] = u"oxGemotry";
const WCHAR oxGroup::classid_oxGroup[] = u"oxGroup";
const WCHAR oxPict::classid_oxPict[] = u"oxPict";
ZOBJECT_IDENTITY(oxGemotry, oxShapeBase)
ZOBJECT_IDENTITY(oxGroup, oxShapeBase)
ZOBJECT_IDENTITY(oxPict, oxBase)

namespace
{
// An arcsize with the unit "f" counts in 65536ths; without it the number is the fraction itself.
const float kArcFixed = 65536.0f;
// Means that no v:imagedata child was met; ReadGeometry then leaves brush and pen alone.
const WORD kPictNoImage = 0xFFFF;
} // namespace

// ---------------------------------------------------------------- geometry

int oxGemotry::RoundRadius(int width, int height, const zXmlAttribute* arcsize)
{
    // A missing arcsize keeps the factor at 0 and gives square corners. For a 200 by 100 box,
    // "16384f" and "0.25" both give a factor of 0.25 and a radius of 25, since the shorter side
    // counts.
    float factor = 0;
    if (arcsize)
        arcsize->toFloatEx([&factor](float v, const zwstr& unit) { factor = unit == u"f" ? v / kArcFixed : v; });
    const double r = (double)std::min(width, height) * factor;
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return (int)std::max<double>(INT_MIN, std::min<double>(INT_MAX, r));
}

// Returns 1 only when a path was appended to the target. Other element names, a v:line and a box
// with zero width or height return 0 and leave the target without a new shape.
BOOL oxGemotry::ReadGeometry(esShapeGroup* target, DWORD elementId, const zXmlElement* element, oxContext* context)
{
    if (!target || !element) return 0;
    const bool rect = elementId == oxGetElementID(u"v:rect");
    const bool oval = elementId == oxGetElementID(u"v:oval");
    const bool round = elementId == oxGetElementID(u"v:roundrect");
    const bool line = elementId == oxGetElementID(u"v:line");
    if (!rect && !oval && !round && !line) return 0;
    oxGemotry reader(target);
    element->EnumAttribute([&](const zXmlAttribute* a) { reader.ReadAttribute(oxGetAttributeID(a), a, context); });
    if (line || reader.width == 0 || reader.height == 0) return 0;
    const zPoint corner(reader.left, reader.top);
    const zSize size(reader.width, reader.height);
    auto* path = new esShapePath();
    if (rect)
        path->AddSegObject(new esSegRect(corner, size), 1);
    else if (oval)
        path->AddSegObject(new esSegEllipse(corner, size), 1);
    else
        path->AddSegObject(
            new esSegRoundRect(corner, size, RoundRadius(reader.width, reader.height, element->FindAttribute(u"arcsize"))),
            1);
    target->Append(path);
    reader.ApplyTransform(path, context);
    // A picture of the element fills the path; its outline goes.
    WORD image = kPictNoImage;
    element->EnumElements(
        [&](const zXmlElement* child)
        {
            if (child->Is(u"v:imagedata"))
            {
                // A throwaway oxShape, used just for its image reading. With several v:imagedata
                // children the last result stands.
                oxShape probe(0);
                image = probe.ReadImageData(child, context);
            }
            return 1;
        });
    esStyleSheet* sheet = context ? context->GetStyleSheet() : nullptr;
    // The index is checked against the sheet's count before use; without a context or sheet the
    // path keeps its own brush and outline.
    if (image != kPictNoImage && sheet && image < sheet->m_imageSheet.GetCount())
    {
        path->SetBrush(new esPicBrush(sheet->m_imageSheet[image]));
        path->GetPenInfo()->m_crColor = 0;
    }
    return 1;
}

// ---------------------------------------------------------------- groups

int oxGroup::Read(const zXmlElement* element, oxContext* context)
{
    if (!element) return 1;
    element->EnumAttribute(
        [&](const zXmlAttribute* a)
        {
            if (!a->NameIs(u"editas")) ReadAttribute(oxGetAttributeID(a), a, context);
        });
    const zRect r = GetRect(), c = GetCoordRect();
    // Widened to 64 bits before subtracting, since the difference of two int coordinates can
    // overflow an int.
    const long long rw = (long long)r.right - r.left, rh = (long long)r.bottom - r.top;
    const long long cw = (long long)c.right - c.left, ch = (long long)c.bottom - c.top;
    // A zero coordinate extent would divide by zero and a zero group extent would flatten the
    // children, so in either case m_transform stays as it was.
    if (rw && rh && cw && ch)
    {
        m_transform.Translate((float)c.left, (float)c.top, Gdiplus::MatrixOrderPrepend);
        m_transform.Scale((float)rw / (float)cw, (float)rh / (float)ch, Gdiplus::MatrixOrderPrepend);
        m_transform.Translate((float)-r.left, (float)-r.top, Gdiplus::MatrixOrderPrepend);
    }
    element->EnumElements(
        [&](const zXmlElement* child)
        {
            const std::u16string_view n = child->GetName();
            if (n == u"v:group")
            {
                // Bounds the recursion that nested v:group elements cause. A group that is too
                // deep is skipped with its content, and its siblings are still read.
                if (m_nDepth + 1 >= kMaxDepth) return 1;
                oxGroup nested(m_nDepth + 1);
                nested.Read(child, context);
                if (esShapeBase* s = nested.TakeShape(context))
                {
                    // TakeShape has already applied the nested group's own transform, so this
                    // group's matrix comes after it, working from the inside out.
                    s->AppendMatrix(&m_transform, nullptr);
                    m_pGroup->Append(s);
                }
            }
            else if (n == u"v:shape")
            {
                oxShape shape(0);
                if (shape.Read(child, context) && context)
                {
                    if (esShapeBase* s = context->CreateShape(&shape))
                    {
                        s->AppendMatrix(&m_transform, nullptr);
                        m_pGroup->Append(s);
                    }
                }
            }
            else if (n == u"v:shapetype")
            {
                if (context) context->ReadShapeType(child);
            }
            else if (n != u"v:image")
                oxGemotry::ReadGeometry(m_pGroup, oxGetElementID(child), child, context);
            return 1;
        });
    return 1;
}

// Passes ownership of the group to the caller. A group without members gives null and stays with
// this object, as does a second call after a successful one.
esShapeBase* oxGroup::TakeShape(oxContext* context)
{
    if (!m_pGroup || !m_pGroup->GetFirstMember()) return nullptr;
    m_pGroup->RecalcGroupRect();
    esShapeBase* taken = m_pGroup;
    m_pGroup = nullptr;
    // Detached because the caller appends the shape to a parent of its own.
    taken->SetParent(nullptr);
    ApplyTransform(taken, context);
    return taken;
}

// ---------------------------------------------------------------- w:pict

oxPict::oxPict(oxRunStyle* style, oxBase* parent) : oxBase(0, parent), m_pGroup(new esShapeGroup())
{
    m_pGroup->SetRectObject();
    // Without a run style, imageDesc keeps its initial value. Read passes it to the oxShape of a
    // direct v:shape child, whereas shapes inside a group get 0.
    if (style) imageDesc = style->GetBaselineShift();
}

oxPict::~oxPict()
{
    delete m_pGroup;
}

int oxPict::Read(const zXmlElement* element, oxContext* context)
{
    if (!element) return 1;
    element->EnumElements(
        [&](const zXmlElement* child)
        {
            const std::u16string_view n = child->GetName();
            if (n == u"v:group")
            {
                oxGroup group;
                group.Read(child, context);
                if (esShapeBase* s = group.TakeShape(context)) m_pGroup->Append(s);
            }
            else if (n == u"v:shape")
            {
                oxShape shape(imageDesc);
                if (shape.Read(child, context) && context)
                {
                    if (esShapeBase* s = context->CreateShape(&shape))
                    {
                        m_pGroup->Append(s);
                        // The low three bits hold the wrap and the other flags are kept: flags
                        // 0x0A with wrap 5 become 0x0D. A wrap of 0 leaves an earlier one in
                        // place, so the last shape with a nonzero wrap decides.
                        if (shape.wrap) canvasFlags = (canvasFlags & ~(DWORD)7) | (shape.wrap & 7);
                    }
                }
            }
            else if (n == u"v:shapetype")
            {
                if (context) context->ReadShapeType(child);
            }
            else if (n == u"o:OLEObject")
            {
                // One object serves the whole w:pict. A further o:OLEObject overwrites just the
                // attributes it carries.
                if (!oleObject) oleObject.reset(new oxOLEObject(this));
                oleObject->ReadAttributes(child, context);
            }
            else if (n != u"v:image")
                oxGemotry::ReadGeometry(m_pGroup, oxGetElementID(child), child, context);
            return 1;
        });
    return 1;
}

mtEquation* oxPict::GetEquation(oxContext* context)
{
    // A picture with any wrap bit set gives no equation, even if its object holds one. Read sets
    // these bits.
    if ((canvasFlags & 7) || !oleObject) return nullptr;
    return oleObject->ReadEquation(context);
}

esCanvas* oxPict::MakeCanvas()
{
    // An empty w:pict gives null before a canvas is allocated. The count is checked again after
    // the transfer, so a returned canvas has at least one shape; the caller owns it.
    if (!m_pGroup->GetFirstMember()) return nullptr;
    auto* canvas = new esCanvas();
    canvas->TransferFrom(m_pGroup);
    canvas->SetFlagWord(canvasFlags);
    if (canvas->GetShapeCount() == 0)
    {
        delete canvas;
        return nullptr;
    }
    return canvas;
}
