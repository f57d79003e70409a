// Pens: a brush, a width in world units, caps, joins, dashes and alignment.
#include "platform/gdiplus/src/gdiplus_internal.h"

namespace Gdiplus
{

using namespace detail;

Pen::Pen(const Color& color, REAL width) : brush_(new SolidBrush(color)), width_(width) {}

// The pen keeps its own clone, so the caller still owns the brush it passed. A null brush is
// reported through lastResult_, yet a solid brush is installed all the same, because the other
// methods dereference brush_ without a check.
Pen::Pen(const Brush* brush, REAL width) : width_(width)
{
    if (brush)
        brush_.reset(brush->Clone());
    else
    {
        brush_.reset(new SolidBrush(Color()));
        lastResult_ = InvalidParameter;
    }
}

Pen::~Pen() = default;

GDIPLUS_LAST_STATUS(Pen)

Pen* Pen::Clone() const
{
    // The constructor clones the brush, so the two pens share nothing through it. The rest is
    // copied by hand, and a field added to the pen has to be added here too.
    Pen* p = new Pen(brush_.get(), width_);
    p->unit_ = unit_;
    p->startCap_ = startCap_;
    p->endCap_ = endCap_;
    p->dashCap_ = dashCap_;
    p->lineJoin_ = lineJoin_;
    p->miterLimit_ = miterLimit_;
    p->alignment_ = alignment_;
    p->dashStyle_ = dashStyle_;
    p->dashOffset_ = dashOffset_;
    p->dashPattern_ = dashPattern_;
    p->transform_ = transform_;
    return p;
}

Status Pen::SetWidth(REAL width)
{
    // Written as a negation so that NaN, for which each comparison is false, is refused along with
    // negative widths. Zero is accepted.
    if (!(width >= 0)) return SetStatus(InvalidParameter);
    width_ = width;
    return Ok;
}

REAL Pen::GetWidth() const
{
    return width_;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    startCap_ = startCap;
    endCap_ = endCap;
    return SetDashCap(dashCap);
}

Status Pen::SetStartCap(LineCap startCap)
{
    startCap_ = startCap;
    return Ok;
}

Status Pen::SetEndCap(LineCap endCap)
{
    endCap_ = endCap;
    return Ok;
}

Status Pen::SetDashCap(DashCap dashCap)
{
    // Only flat, round and triangle dash ends exist; others fall back to flat.
    dashCap_ = (dashCap == DashCapRound || dashCap == DashCapTriangle) ? dashCap : DashCapFlat;
    return Ok;
}

LineCap Pen::GetStartCap() const
{
    return startCap_;
}

LineCap Pen::GetEndCap() const
{
    return endCap_;
}

DashCap Pen::GetDashCap() const
{
    return dashCap_;
}

Status Pen::SetLineJoin(LineJoin lineJoin)
{
    lineJoin_ = lineJoin;
    return Ok;
}

LineJoin Pen::GetLineJoin() const
{
    return lineJoin_;
}

Status Pen::SetMiterLimit(REAL miterLimit)
{
    // A limit below 1 is raised rather than refused: 0.5 is stored as 1 and Ok is returned.
    miterLimit_ = miterLimit < 1.0f ? 1.0f : miterLimit;
    return Ok;
}

REAL Pen::GetMiterLimit() const
{
    return miterLimit_;
}

Status Pen::SetAlignment(PenAlignment penAlignment)
{
    alignment_ = penAlignment;
    return Ok;
}

PenAlignment Pen::GetAlignment() const
{
    return alignment_;
}

Status Pen::SetTransform(const Matrix* matrix)
{
    // A null or singular matrix leaves the earlier transform in place.
    if (!matrix || !matrix->IsInvertible()) return SetStatus(InvalidParameter);
    transform_ = *matrix;
    return Ok;
}

GDIPLUS_TRANSFORM_STEPS(Pen)

PenType Pen::GetPenType() const
{
    // The cast relies on the pen type and brush type enumerations using the same values for the
    // same kinds.
    return (PenType)brush_->GetType();
}

Status Pen::SetColor(const Color& color)
{
    // A solid brush is recoloured in place, while a brush of another kind is replaced by a new
    // solid one, which also changes what GetPenType reports.
    if (brush_->GetType() == BrushTypeSolidColor)
        return static_cast<SolidBrush*>(brush_.get())->SetColor(color);
    brush_.reset(new SolidBrush(color));
    return Ok;
}

Status Pen::GetColor(Color* color) const
{
    if (!color) return SetStatus(InvalidParameter);
    // Other kinds of brush have no single colour to give, so *color is left untouched.
    if (brush_->GetType() != BrushTypeSolidColor) return SetStatus(WrongState);
    return static_cast<const SolidBrush*>(brush_.get())->GetColor(color);
}

Status Pen::SetBrush(const Brush* brush)
{
    if (!brush) return SetStatus(InvalidParameter);
    brush_.reset(brush->Clone());
    return Ok;
}

Brush* Pen::GetBrush() const
{
    // Returns a fresh clone that the caller must delete; changing it does not affect the pen.
    return brush_->Clone();
}

DashStyle Pen::GetDashStyle() const
{
    return dashStyle_;
}

Status Pen::SetDashStyle(DashStyle dashStyle)
{
    return SetStatus(PutInRange(dashStyle_, dashStyle, DashStyleSolid, DashStyleCustom));
}

REAL Pen::GetDashOffset() const
{
    return dashOffset_;
}

Status Pen::SetDashOffset(REAL dashOffset)
{
    dashOffset_ = dashOffset;
    return Ok;
}

// The whole array is checked before anything is stored, so a refused pattern leaves the old
// pattern and style intact. Success also switches the style to custom.
Status Pen::SetDashPattern(const REAL* dashArray, INT count)
{
    if (!dashArray || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
        if (!(dashArray[i] > 0)) return SetStatus(InvalidParameter);
    dashPattern_.assign(dashArray, dashArray + count);
    dashStyle_ = DashStyleCustom;
    return Ok;
}

INT Pen::GetDashPatternCount() const
{
    // A custom pattern is counted as it was set, before DashLengths doubles an odd one: {2} counts
    // as 1, although its lengths are {2, 2}. A solid pen counts 0.
    return dashStyle_ == DashStyleCustom ? (INT)dashPattern_.size() : (INT)DashLengths().size();
}

Status Pen::GetDashPattern(REAL* dashArray, INT count) const
{
    std::vector<REAL> d = dashStyle_ == DashStyleCustom ? dashPattern_ : DashLengths();
    // The buffer may be larger than needed, and the surplus is not written. A null buffer is
    // refused even when there is nothing to copy.
    if (!dashArray || count < (INT)d.size()) return SetStatus(InvalidParameter);
    for (size_t i = 0; i < d.size(); ++i)
        dashArray[i] = d[i];
    return Ok;
}

// Gives alternating dash and gap lengths, starting with a dash. An empty result means an unbroken
// line, as for the solid style. The custom pattern {3, 1, 2} becomes {3, 1, 2, 3, 1, 2}, so the
// second pass swaps the roles of dash and gap.
std::vector<REAL> Pen::DashLengths() const
{
    switch (dashStyle_)
    {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom:
    {
        std::vector<REAL> d = dashPattern_;
        // An odd count repeats so that dashes and gaps alternate.
        if (d.size() % 2 == 1)
        {
            std::vector<REAL> twice = d;
            twice.insert(twice.end(), d.begin(), d.end());
            return twice;
        }
        return d;
    }
    default:
        return {};
    }
}

} // namespace Gdiplus
