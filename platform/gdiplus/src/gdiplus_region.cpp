// Regions: trees of set operations over rectangles and paths, rasterised where an exact answer
// needs pixels.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <cfloat>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// The extent GDI+ reports for an infinite region.
const RectF kInfiniteRect(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);

// Answers a point query by walking the tree and applying each set operation to the two boolean
// results, with no rasterising.
bool NodeContains(const RegionNode& n, double x, double y)
{
    switch (n.kind)
    {
    case RegionNode::Empty:
        return false;
    case RegionNode::Infinite:
        return true;
    case RegionNode::Path:
        // Rectangles are half open: one from 0 to 10 holds x = 0 but not x = 10, so two rectangles
        // sharing an edge do not both claim the points on it.
        if (n.isRect)
            return x >= n.rect.X && x < n.rect.X + n.rect.Width && y >= n.rect.Y &&
                   y < n.rect.Y + n.rect.Height;
        return n.path->IsVisible((REAL)x, (REAL)y);
    case RegionNode::Combine:
    {
        bool a = NodeContains(*n.a, x, y), b = NodeContains(*n.b, x, y);
        switch (n.op)
        {
        case CombineModeIntersect:
            return a && b;
        case CombineModeUnion:
            return a || b;
        case CombineModeXor:
            return a != b;
        case CombineModeExclude:
            return a && !b;
        // Complement is the mirror of exclude: what lies in b but not in a.
        case CombineModeComplement:
            return b && !a;
        default:
            return b;
        }
    }
    }
    return false;
}

// Bounds that contain the region (not always tight); `infinite` when unbounded.
bool LooseBounds(const RegionNode& n, double& x0, double& y0, double& x1, double& y1)
{
    switch (n.kind)
    {
    case RegionNode::Empty:
        // Emptiness is expressed as a zero-sized box at the origin. Callers test for x1 <= x0 or
        // y1 <= y0 and must not take the origin for a real position.
        x0 = y0 = 0;
        x1 = y1 = 0;
        return true;
    case RegionNode::Infinite:
        x0 = kInfiniteRect.X;
        y0 = kInfiniteRect.Y;
        x1 = kInfiniteRect.X + kInfiniteRect.Width;
        y1 = kInfiniteRect.Y + kInfiniteRect.Height;
        return true;
    case RegionNode::Path:
    {
        RectF r = n.rect;
        if (!n.isRect) n.path->GetBounds(&r);
        x0 = r.X;
        y0 = r.Y;
        x1 = r.X + r.Width;
        y1 = r.Y + r.Height;
        return true;
    }
    case RegionNode::Combine:
    {
        double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
        LooseBounds(*n.a, ax0, ay0, ax1, ay1);
        LooseBounds(*n.b, bx0, by0, bx1, by1);
        // Noted before the boxes are joined, because an empty side has a box at the origin that
        // must not take part in the join.
        bool aEmpty = ax1 <= ax0 || ay1 <= ay0, bEmpty = bx1 <= bx0 || by1 <= by0;
        switch (n.op)
        {
        case CombineModeIntersect:
            x0 = std::max(ax0, bx0);
            y0 = std::max(ay0, by0);
            x1 = std::min(ax1, bx1);
            y1 = std::min(ay1, by1);
            // Disjoint boxes give crossed edges: 0..10 and 20..30 yield x0 = 20 and x1 = 10. They
            // are reset to the zero box used for an empty node.
            if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
            return true;
        case CombineModeExclude:
            // Taking b away can shrink a but never extend it, so the box of a still contains the
            // result. How much was removed is not worked out, which is one reason the box may be
            // loose.
            x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
            return true;
        case CombineModeComplement:
            x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
            return true;
        default:
            // Union and xor take the hull of both boxes. Without this test, joining an empty side
            // to a box at 100..200 would stretch the result to 0..200.
            if (aEmpty)
            {
                x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
                return true;
            }
            if (bEmpty)
            {
                x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
                return true;
            }
            x0 = std::min(ax0, bx0);
            y0 = std::min(ay0, by0);
            x1 = std::max(ax1, bx1);
            y1 = std::max(ay1, by1);
            return true;
        }
    }
    }
    return true;
}

// Plain rectangles joined by intersections and unions of intersecting-free kind are exact by bounds.
bool BoundsExact(const RegionNode& n)
{
    // Says whether Bounds may trust LooseBounds without rendering. The overlap of two boxes is
    // itself a box, so an intersection stays exact when both sides are. Any other combination
    // answers false, since an exclusion, for example, may have cut away an outer edge.
    switch (n.kind)
    {
    case RegionNode::Empty:
    case RegionNode::Infinite:
        return true;
    case RegionNode::Path:
        return n.isRect;
    case RegionNode::Combine:
        return n.op == CombineModeIntersect && BoundsExact(*n.a) && BoundsExact(*n.b);
    }
    return false;
}

// Fills a path leaf with the context's operator.
void FillLeaf(cairo_t* cr, const RegionNode& n)
{
    // Drops a path left over on the context, which would otherwise be filled together with this
    // one.
    cairo_new_path(cr);
    if (n.isRect)
        cairo_rectangle(cr, n.rect.X, n.rect.Y, n.rect.Width, n.rect.Height);
    else
        AppendPath(cr, *n.path);
    // A path brings its own fill mode, which decides whether its self-overlaps are holes. For a
    // single rectangle the rule makes no difference.
    cairo_set_fill_rule(cr, n.isRect ? CAIRO_FILL_RULE_WINDING : FillRule(n.path->GetFillMode()));
    cairo_fill(cr);
}

// Paints the region's coverage (0 or 255) over what the target holds. `empty` says the target
// holds nothing yet: a combination with a path is then worked out on the target itself, with
// the path filled through the operator of the set operation, instead of through three groups.
// Each group costs a composite per row, which on the tall narrow masks of a paper's shadow
// bands was most of the drawing.
void Paint(cairo_t* cr, const RegionNode& n, int width, int height, bool empty)
{
    // Callers hand over a context with the OVER operator and an opaque source, and each branch
    // leaves it that way. The recursion depends on this, since a sibling is painted straight after
    // with the same context.
    switch (n.kind)
    {
    case RegionNode::Empty:
        return;
    case RegionNode::Infinite:
        cairo_paint(cr);
        return;
    case RegionNode::Path:
        FillLeaf(cr, n);
        return;
    case RegionNode::Combine:
    {
        if (n.op == CombineModeUnion)
        {
            // The first side inherits `empty`, but the second must be told false: the first may
            // have drawn already, and an intersection inside the second would otherwise clear it.
            Paint(cr, *n.a, width, height, empty);
            Paint(cr, *n.b, width, height, false);
            return;
        }
        // Complement is left out because it keeps b and removes a, whereas this shortcut draws a
        // first and then modifies it with b.
        if (n.op != CombineModeComplement && n.b->kind == RegionNode::Path)
        {
            // On binary coverage, DEST_IN keeps a where b covers and clears the rest of the
            // target (it is unbounded), DEST_OUT clears a where b covers, XOR flips it there.
            if (!empty) cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
            // Whether on the bare target or in the new group, a starts from nothing, so `empty` is
            // true here. An operator applied next then touches a and no earlier drawing.
            Paint(cr, *n.a, width, height, true);
            cairo_set_operator(cr, n.op == CombineModeIntersect ? CAIRO_OPERATOR_DEST_IN
                                   : n.op == CombineModeXor     ? CAIRO_OPERATOR_XOR
                                                                : CAIRO_OPERATOR_DEST_OUT);
            FillLeaf(cr, *n.b);
            // The operator must be back to OVER before returning when no group was pushed, because
            // then no popped state restores it.
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            if (!empty)
            {
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
                // The popped group became the source, so the opaque colour is set again for
                // whatever is painted next.
                cairo_set_source_rgba(cr, 0, 0, 0, 1);
            }
            return;
        }
        // Both sides into groups, then combined with the operator that matches the set operation.
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        // Each side is drawn in a group of its own and kept as a pattern, so neither sees the
        // other or the target until they are combined in the third group.
        Paint(cr, *n.a, width, height, true);
        cairo_pattern_t* a = cairo_pop_group(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        Paint(cr, *n.b, width, height, true);
        cairo_pattern_t* b = cairo_pop_group(cr);
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        // The first paint lays down the side to be kept and the second modifies it. Swapping the
        // two turns complement into an exclusion, so both can share DEST_OUT.
        cairo_set_source(cr, n.op == CombineModeComplement ? b : a);
        cairo_paint(cr);
        cairo_set_source(cr, n.op == CombineModeComplement ? a : b);
        switch (n.op)
        {
        case CombineModeIntersect:
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            break;
        case CombineModeXor:
            cairo_set_operator(cr, CAIRO_OPERATOR_XOR);
            break;
        default: // exclude and complement
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            break;
        }
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        // The finished combination is laid over the target with OVER, which adds its coverage and
        // leaves earlier drawing alone.
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_pattern_destroy(a);
        cairo_pattern_destroy(b);
        return;
    }
    }
}

// Tight pixel bounds of the region inside the window; false when nothing is inside.
bool RasterBounds(const RegionData& r, int x0, int y0, int w, int h, int* bx0, int* by0, int* bx1, int* by1)
{
    // Renders the window and scans it for covered pixels. The window's corner x0, y0 is in region
    // coordinates and becomes pixel 0, 0 of the mask.
    cairo_surface_t* mask = r.RenderMask(x0, y0, w, h);
    if (!mask) return false;
    // Cairo requires pending drawing to be flushed before the pixels are read directly.
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    int stride = cairo_image_surface_get_stride(mask);
    // Starting the minimum above the maximum doubles as the test for no hit: if no pixel is
    // covered, minX stays greater than maxX.
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* row = data + (size_t)y * stride;
        // The scan covers w columns and not the stride, because rows may carry padding bytes at
        // the end.
        for (int x = 0; x < w; ++x)
            if (row[x] >= 128)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    cairo_surface_destroy(mask);
    // The outputs are written on success alone, with exclusive right and bottom edges. A single
    // hit in column 4 of a window starting at -10 gives -6 and -5, a width of 1.
    if (minX > maxX) return false;
    *bx0 = x0 + minX;
    *by0 = y0 + minY;
    *bx1 = x0 + maxX + 1;
    *by1 = y0 + maxY + 1;
    return true;
}

} // namespace
} // namespace detail

// ---------------------------------------------------------------- RegionData

std::shared_ptr<const RegionNode> RegionData::MakeEmpty()
{
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Empty;
    return n;
}

std::shared_ptr<const RegionNode> RegionData::MakeInfinite()
{
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Infinite;
    return n;
}

// Normalises the rectangle first, so that later code can count on a positive width and height in a
// rectangle leaf.
std::shared_ptr<const RegionNode> RegionData::MakeRect(const RectF& rect)
{
    auto n = std::make_shared<RegionNode>();
    RectF r = rect;
    // A rectangle given with a negative size covers the same area.
    if (r.Width < 0)
    {
        // The origin moves before the sign is flipped: X = 10 with width -4 becomes X = 6 with
        // width 4. In the other order X would move the wrong way.
        r.X += r.Width;
        r.Width = -r.Width;
    }
    if (r.Height < 0)
    {
        r.Y += r.Height;
        r.Height = -r.Height;
    }
    // A rectangle without area becomes an empty node, which lets Combine use its shortcuts for
    // empty operands.
    if (r.Width == 0 || r.Height == 0) return MakeEmpty();
    n->kind = RegionNode::Path;
    n->isRect = true;
    n->rect = r;
    // The outline is stored beside the rectangle because Transformed needs a path once a rotation
    // or shear makes the shape something other than an upright rectangle.
    auto p = std::make_shared<GraphicsPath>();
    p->AddRectangle(r);
    n->path = p;
    return n;
}

std::shared_ptr<const RegionNode> RegionData::MakePath(const GraphicsPath& path)
{
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Path;
    // The clone separates the node from the caller's path, which may be changed or destroyed
    // afterwards.
    n->path = std::shared_ptr<const GraphicsPath>(path.Clone());
    return n;
}

// Simplifies where the result is known without geometry and builds a tree node otherwise. It may
// return an operand itself, which is sound because nodes are shared as const and are replaced
// rather than edited.
std::shared_ptr<const RegionNode> RegionData::Combine(std::shared_ptr<const RegionNode> a,
                                                      std::shared_ptr<const RegionNode> b, CombineMode mode)
{
    switch (mode)
    {
    case CombineModeReplace:
        return b;
    case CombineModeIntersect:
        // An infinite side is neutral in an intersection, so the other side is the answer. Testing
        // this before emptiness still gives the right result, since infinite with empty returns
        // the empty side.
        if (a->kind == RegionNode::Infinite) return b;
        if (b->kind == RegionNode::Infinite) return a;
        if (a->kind == RegionNode::Empty || b->kind == RegionNode::Empty) return MakeEmpty();
        // Two rectangles fold into one, so repeated rectangular clipping does not grow the tree. A
        // 10 by 10 square at 0, 0 and another at 5, 5 leave a 5 by 5 square at 5, 5.
        if (a->isRect && b->isRect)
        {
            RectF r;
            if (!RectF::Intersect(r, a->rect, b->rect)) return MakeEmpty();
            return MakeRect(r);
        }
        break;
    case CombineModeUnion:
        if (a->kind == RegionNode::Infinite || b->kind == RegionNode::Infinite) return MakeInfinite();
        if (a->kind == RegionNode::Empty) return b;
        if (b->kind == RegionNode::Empty) return a;
        break;
    case CombineModeXor:
        // Xor has no shortcut for an infinite side, so even infinite with infinite becomes a tree
        // node. Region::Equals deals with that pair itself.
        if (a->kind == RegionNode::Empty) return b;
        if (b->kind == RegionNode::Empty) return a;
        break;
    case CombineModeExclude:
        // Exclude is a minus b: nothing is left when a is empty or b covers the plane.
        if (a->kind == RegionNode::Empty || b->kind == RegionNode::Infinite) return MakeEmpty();
        if (b->kind == RegionNode::Empty) return a;
        break;
    case CombineModeComplement:
        // Complement is b minus a, so the tests are those of exclude with the operands exchanged.
        if (b->kind == RegionNode::Empty || a->kind == RegionNode::Infinite) return MakeEmpty();
        if (a->kind == RegionNode::Empty) return b;
        break;
    }
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Combine;
    n->op = mode;
    n->a = std::move(a);
    n->b = std::move(b);
    return n;
}

// Builds a new tree and leaves the old one untouched, because other regions may share its nodes.
// Empty and infinite nodes do not depend on position and are returned as they are.
std::shared_ptr<const RegionNode> RegionData::Transformed(const std::shared_ptr<const RegionNode>& node,
                                                          const cairo_matrix_t& m)
{
    switch (node->kind)
    {
    case RegionNode::Empty:
    case RegionNode::Infinite:
        return node;
    case RegionNode::Path:
    {
        // Without rotation or shear a rectangle stays a rectangle and keeps its shortcuts. A
        // quarter turn has nonzero xy and yx, so it takes the path route even though its result is
        // upright.
        bool axisAligned = m.xy == 0 && m.yx == 0;
        if (node->isRect && axisAligned)
        {
            PointF p0 = Apply(m, PointF(node->rect.X, node->rect.Y));
            PointF p1 = Apply(m, PointF(node->rect.X + node->rect.Width, node->rect.Y + node->rect.Height));
            // A negative scale swaps the corners, hence the minimum and the absolute difference:
            // mirroring 2..5 in x gives -2 and -5, so X is -5 and the width 3. A scale of zero
            // makes MakeRect return an empty node.
            return MakeRect(RectF(std::min(p0.X, p1.X), std::min(p0.Y, p1.Y), std::fabs(p1.X - p0.X),
                                  std::fabs(p1.Y - p0.Y)));
        }
        // The stored path is shared and const, so a clone is transformed and then handed to the
        // new node, which owns it from there.
        GraphicsPath* p = node->path->Clone();
        Matrix mm = FromCairo(m);
        p->Transform(&mm);
        auto n = std::make_shared<RegionNode>();
        n->kind = RegionNode::Path;
        n->path = std::shared_ptr<const GraphicsPath>(p);
        return n;
    }
    case RegionNode::Combine:
    {
        auto n = std::make_shared<RegionNode>();
        n->kind = RegionNode::Combine;
        n->op = node->op;
        // Both sides go through the same matrix and the operation is kept, as mapping the parts
        // and then combining them equals mapping the combination.
        n->a = Transformed(node->a, m);
        n->b = Transformed(node->b, m);
        return n;
    }
    }
    return node;
}

bool RegionData::Contains(double x, double y) const
{
    return NodeContains(*root, x, y);
}

// Goes from cheap to costly: the loose box when it is empty, exact or belongs to a single leaf,
// and a rendered mask otherwise. A rendered result has whole-pixel edges, except for those
// restored from beyond the window.
RectF RegionData::Bounds() const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    LooseBounds(*root, x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0) return RectF(0, 0, 0, 0);
    if (BoundsExact(*root) || root->kind == RegionNode::Path)
        return RectF((REAL)x0, (REAL)y0, (REAL)(x1 - x0), (REAL)(y1 - y0));
    // Clamp unbounded parts to a window that raster bounds can handle.
    double cx0 = std::max(x0, -32768.0), cy0 = std::max(y0, -32768.0);
    double cx1 = std::min(x1, 32768.0), cy1 = std::min(y1, 32768.0);
    // Rounding outward keeps fractional edges inside the window: 1.5 to 3.2 is rendered as 1 to 4.
    int ix0 = (int)std::floor(cx0), iy0 = (int)std::floor(cy0);
    int w = (int)std::ceil(cx1) - ix0, h = (int)std::ceil(cy1) - iy0;
    // Windows above 16777216 pixels are not rendered, and the loose box is returned instead. A
    // window of 4096 by 4096 just fits. The product is taken in double, since 65536 by 65536 would
    // overflow an int.
    if (w <= 0 || h <= 0 || (double)w * h > 16.0 * 1024 * 1024)
        return RectF((REAL)x0, (REAL)y0, (REAL)(x1 - x0), (REAL)(y1 - y0));
    int bx0, by0, bx1, by1;
    if (!RasterBounds(*this, ix0, iy0, w, h, &bx0, &by0, &bx1, &by1)) return RectF(0, 0, 0, 0);
    // Edges touching an unbounded side keep the unbounded extent.
    double rx0 = (bx0 == ix0 && x0 < cx0) ? x0 : bx0;
    double ry0 = (by0 == iy0 && y0 < cy0) ? y0 : by0;
    double rx1 = (bx1 == ix0 + w && x1 > cx1) ? x1 : bx1;
    double ry1 = (by1 == iy0 + h && y1 > cy1) ? y1 : by1;
    return RectF((REAL)rx0, (REAL)ry0, (REAL)(rx1 - rx0), (REAL)(ry1 - ry0));
}

// Never renders, so it is cheaper than Bounds but may be larger than the region, for instance
// after an exclusion.
RectF RegionData::LooseBox() const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    LooseBounds(*root, x0, y0, x1, y1);
    if (x1 <= x0 || y1 <= y0) return RectF(0, 0, 0, 0);
    return RectF((REAL)x0, (REAL)y0, (REAL)(x1 - x0), (REAL)(y1 - y0));
}

bool RegionData::IsEmpty() const
{
    // The two plain kinds are settled without computing bounds. A combination can be empty without
    // being an Empty node, such as a shape minus a larger one, so Bounds has to decide.
    if (root->kind == RegionNode::Empty) return true;
    if (root->kind == RegionNode::Infinite) return false;
    RectF b = Bounds();
    return b.Width <= 0 || b.Height <= 0;
}

// Flattens a tree made purely of intersections into its leaves, with a stack in place of
// recursion. Leaves are appended without clearing the vector, and their pointers are borrowed from
// the tree, so they are valid only while it lives.
bool RegionData::AsIntersection(std::vector<const RegionNode*>& leaves) const
{
    std::vector<const RegionNode*> stack{root.get()};
    while (!stack.empty())
    {
        const RegionNode* n = stack.back();
        stack.pop_back();
        switch (n->kind)
        {
        // An infinite operand does not restrict an intersection and is dropped. An infinite region
        // therefore succeeds without adding a leaf.
        case RegionNode::Infinite:
            break;
        case RegionNode::Empty:
        case RegionNode::Path:
            leaves.push_back(n);
            break;
        case RegionNode::Combine:
            // Leaves found earlier stay in the vector on failure, so the caller must disregard
            // them when this returns false.
            if (n->op != CombineModeIntersect) return false;
            stack.push_back(n->a.get());
            stack.push_back(n->b.get());
            break;
        }
    }
    return true;
}

// Returns a new A8 surface that the caller must destroy, or null if cairo cannot create it. Sizes
// below 1 are raised to 1.
cairo_surface_t* RegionData::RenderMask(int ox, int oy, int width, int height) const
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(width, 1), std::max(height, 1));
    // Cairo reports failure through an error surface rather than a null pointer, so the status is
    // what has to be tested.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    // Without antialiasing each pixel is fully in or out. The operators in Paint and the threshold
    // in RasterBounds are built on such binary coverage.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Moves the region point ox, oy to the mask's first pixel.
    cairo_translate(cr, -ox, -oy);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    // A new image surface starts cleared, so `empty` may be true here, which lets Paint work on
    // the mask directly.
    Paint(cr, *root, width, height, true);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// ---------------------------------------------------------------- Region

Region::Region() : data_(std::make_unique<RegionData>())
{
    data_->root = RegionData::MakeInfinite();
}

Region::Region(const RectF& rect) : data_(std::make_unique<RegionData>())
{
    data_->root = RegionData::MakeRect(rect);
}

Region::Region(const Rect& rect) : data_(std::make_unique<RegionData>())
{
    data_->root =
        RegionData::MakeRect(RectF((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height));
}

// A null path still leaves a usable, empty region, with the error kept in lastResult_.
Region::Region(const GraphicsPath* path) : data_(std::make_unique<RegionData>())
{
    if (!path)
    {
        data_->root = RegionData::MakeEmpty();
        lastResult_ = InvalidParameter;
        return;
    }
    data_->root = RegionData::MakePath(*path);
}

Region::~Region() = default;

GDIPLUS_LAST_STATUS(Region)

Region* Region::Clone() const
{
    Region* r = new Region();
    // Only the root pointer is copied. Sharing the tree is enough because later changes to either
    // region give it a new root.
    r->data_->root = data_->root;
    return r;
}

Status Region::MakeInfinite()
{
    data_->root = RegionData::MakeInfinite();
    return Ok;
}

Status Region::MakeEmpty()
{
    data_->root = RegionData::MakeEmpty();
    return Ok;
}

Status Region::Combine(const Region& other, CombineMode mode)
{
    // Passing the region itself as the other operand works, because both roots are taken as shared
    // pointers before data_->root is assigned.
    data_->root = RegionData::Combine(data_->root, other.data_->root, mode);
    return Ok;
}

// Each combination takes the four kinds of operand; a null path or region is refused.
#define GDIPLUS_REGION_COMBINATION(NAME)                                                                     \
    Status Region::NAME(const Rect& rect)                                                                    \
    {                                                                                                        \
        return Combine(Region(rect), CombineMode##NAME);                                                     \
    }                                                                                                        \
    Status Region::NAME(const RectF& rect)                                                                   \
    {                                                                                                        \
        return Combine(Region(rect), CombineMode##NAME);                                                     \
    }                                                                                                        \
    Status Region::NAME(const GraphicsPath* path)                                                            \
    {                                                                                                        \
        if (!path) return SetStatus(InvalidParameter);                                                       \
        return Combine(Region(path), CombineMode##NAME);                                                     \
    }                                                                                                        \
    Status Region::NAME(const Region* region)                                                                \
    {                                                                                                        \
        if (!region) return SetStatus(InvalidParameter);                                                     \
        return Combine(*region, CombineMode##NAME);                                                          \
    }

// Each name serves both as the method and as the suffix of its CombineMode value, so the two must
// match. The temporary regions made for rectangles and paths may die at once, as the combined tree
// shares ownership of their nodes.
GDIPLUS_REGION_COMBINATION(Intersect)
GDIPLUS_REGION_COMBINATION(Union)
GDIPLUS_REGION_COMBINATION(Xor)
GDIPLUS_REGION_COMBINATION(Exclude)
GDIPLUS_REGION_COMBINATION(Complement)
#undef GDIPLUS_REGION_COMBINATION

Status Region::Translate(REAL dx, REAL dy)
{
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    data_->root = RegionData::Transformed(data_->root, m);
    return Ok;
}

Status Region::Translate(INT dx, INT dy)
{
    return Translate((REAL)dx, (REAL)dy);
}

// Unlike Pen::SetTransform, this accepts a matrix that cannot be inverted; a rectangle scaled to
// zero width simply becomes empty.
Status Region::Transform(const Matrix* matrix)
{
    if (!matrix) return SetStatus(InvalidParameter);
    data_->root = RegionData::Transformed(data_->root, ToCairo(*matrix));
    return Ok;
}

Status Region::GetBounds(RectF* rect, const Graphics* g) const
{
    // The graphics object must be given but takes no part in the calculation.
    if (!rect || !g) return SetStatus(InvalidParameter);
    *rect = data_->Bounds();
    return Ok;
}

Status Region::GetBounds(Rect* rect, const Graphics* g) const
{
    if (!rect || !g) return SetStatus(InvalidParameter);
    RectF r = data_->Bounds();
    // Rounds outward so that the integer rectangle contains the exact one: X = 1.5 with width 2.2
    // ends at 3.7, which gives left 1, right 4 and width 3.
    INT left = (INT)std::floor(r.X), top = (INT)std::floor(r.Y);
    *rect = Rect(left, top, (INT)std::ceil(r.X + r.Width) - left, (INT)std::ceil(r.Y + r.Height) - top);
    return Ok;
}

BOOL Region::IsEmpty(const Graphics* g) const
{
    if (!g)
    {
        // FALSE here means failure and not that the region has content; the last status tells the
        // two apart.
        SetStatus(InvalidParameter);
        return FALSE;
    }
    return data_->IsEmpty();
}

BOOL Region::IsInfinite(const Graphics* g) const
{
    if (!g)
    {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    return data_->IsInfinite();
}

BOOL Region::IsVisible(const PointF& point, const Graphics* g) const
{
    return IsVisible(point.X, point.Y, g);
}

BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const
{
    // Tests the exact point against the tree. The graphics object is ignored, so null is accepted
    // here and in the overloads that forward to it.
    return data_->Contains(x, y);
}

BOOL Region::IsVisible(const Point& point, const Graphics* g) const
{
    return IsVisible((REAL)point.X, (REAL)point.Y, g);
}

BOOL Region::IsVisible(INT x, INT y, const Graphics* g) const
{
    return IsVisible((REAL)x, (REAL)y, g);
}

BOOL Region::IsVisible(const RectF& rect, const Graphics* g) const
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
}

BOOL Region::IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics*) const
{
    // The rectangle is visible if its intersection with the region is not empty. The result goes
    // into a temporary RegionData, which leaves this region unchanged. A rectangle without area
    // becomes an empty node and is never visible.
    std::shared_ptr<const RegionNode> r = RegionData::Combine(
        data_->root, RegionData::MakeRect(RectF(x, y, width, height)), CombineModeIntersect);
    RegionData d;
    d.root = r;
    return !d.IsEmpty();
}

BOOL Region::IsVisible(const Rect& rect, const Graphics* g) const
{
    return IsVisible((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height, g);
}

BOOL Region::IsVisible(INT x, INT y, INT width, INT height, const Graphics* g) const
{
    return IsVisible((REAL)x, (REAL)y, (REAL)width, (REAL)height, g);
}

BOOL Region::Equals(const Region* region, const Graphics* g) const
{
    if (!region || !g)
    {
        SetStatus(InvalidParameter);
        return FALSE;
    }
    RegionData d;
    // Two regions are equal when their symmetric difference is empty. Where that needs a mask, a
    // difference too small to cover a pixel counts as equal.
    d.root = RegionData::Combine(data_->root, region->data_->root, CombineModeXor);
    // Two infinite regions must be caught here: their xor keeps the infinite loose box, whose
    // clamped window of 65536 by 65536 is too large to render, so IsEmpty would answer false.
    if (data_->IsInfinite() && region->data_->IsInfinite()) return TRUE;
    return d.IsEmpty();
}

} // namespace Gdiplus
