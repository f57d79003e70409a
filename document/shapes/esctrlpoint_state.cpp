// What a controller shows of its bindings: each binding's number in a small box with the
// picture of its role (or its move arrows), a leader to the driven point, the controller's own
// arrows; and the role pictures and texts the state display and the edit dialog share.
#include "document/shapes/esctrlpoint.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/zarray.h"
#include "document/core/epcolor.h"
#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/shapes/esctrlitem.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
const double kPi = 3.14159265358979;
// GDI colours of the x-motion and y-motion arrows.
const DWORD kXMotion = 0x0000C0;
const DWORD kYMotion = 0xC00000;

// Entry i of the caller's texts; empty past its end.
const WCHAR* Entry(const zWstrArray* texts, int i)
{
    // A null array, a negative or too large index and a null entry all give an empty string, so
    // callers can append the result unchecked.
    if (!texts || i < 0 || (unsigned)i >= texts->GetCount()) return u"";
    const WCHAR* t = texts->GetAt(i);
    return t ? t : u"";
}

// The general details: the x motion, then the y motion, each as "name(left or right,up or down)".
void MotionDetails(const zWstrArray* texts, WORD role, zwstr& details)
{
    // One row per nibble of the role's low byte: the y row tests the same four directions as the x
    // row, four bits higher. Role 0x0024 gives entry 5 with entry 7 in brackets, a comma, then
    // entry 6 with entry 10 in brackets.
    struct Axis
    {
        WORD any, left, right, up, down;
        int name;
    };
    for (const Axis& a : {Axis{0x000F, 0x04, 0x08, 0x01, 0x02, 5}, Axis{0x00F0, 0x40, 0x80, 0x10, 0x20, 6}})
    {
        if (!(role & a.any)) continue;
        if (a.name == 6 && !details.IsEmpty()) details.Append(u",");
        details.Append(Entry(texts, a.name));
        details.Append(u"(");
        int written = 0;
        // Left is tested before right, and below up before down, so a role with both bits of a
        // pair names just the first.
        if (role & a.left)
            details.Append(Entry(texts, 7)), written = 1;
        else if (role & a.right)
            details.Append(Entry(texts, 8)), written = 1;
        if (role & (a.up | a.down))
        {
            if (written) details.Append(u",");
            details.Append(Entry(texts, role & a.up ? 9 : 10));
        }
        details.Append(u")");
    }
}

// The first of the scale roles set (no move bit), as its position in the role table; -1.
int ScaleRole(WORD role)
{
    // A move bit outranks the scale bits and sends both callers on to their shared move tests.
    if (role & 0x00FF) return -1;
    // The position found indexes pictures in GetImageIndex and titles in MakeString, so the three
    // lists must keep one order. Role 0x0A00 matches 0x0200 first and returns 1, which selects
    // picture 3 and title 11.
    const WORD order[5] = {0x1000, 0x0200, 0x0400, 0x0800, 0x0100};
    for (int i = 0; i < 5; i++)
        if (role & order[i]) return i;
    return -1;
}
} // namespace

// The controller's type picks the group of tests and the first match on the role decides, so
// reordering them changes the result for roles with several bits. A result of -1 means the role
// has no picture.
int esCtrlPoint::GetImageIndex(const esCtrlItem* item) const
{
    if (!item) return -1;
    const WORD role = item->m_wRole;
    switch (m_wType)
    {
    case ES_CTRL_ANY_ROT:
        // Bits 0x0300 are read as a pair: one alone decides, both or neither pass on to the 0x0C00
        // pair. Role 0x0500 gives 8, role 0x0700 gives 11.
        if ((role & 0x0300) == 0x0100) return 8;
        if ((role & 0x0300) == 0x0200) return 9;
        if ((role & 0x0C00) == 0x0400) return 11;
        if ((role & 0x0C00) == 0x0800) return 12;
        return 10;
    case ES_CTRL_SCALE:
    {
        const int scale = ScaleRole(role);
        const int pictures[5] = {5, 3, 4, 6, 7};
        if (scale >= 0) return pictures[scale];
        break;
    }
    case ES_CTRL_ROTATE:
        if (role == 1) return 1;
        if (role == 0x000F) return 2;
        if (!(role & 0x6000)) return 0;
        return role & 0x4000 ? 14 : 13;
    case ES_CTRL_SCROT:
        if (role == 1) return 1;
        // 0x000F contains 0x0002, so it has to be tested before that bit is.
        if (role == 0x000F) return 2;
        if (role & 0x0002) return 15;
        return role & 0x2000 ? 13 : 14;
    default: break;
    }
    // Reached by types without a case of their own, and by a scale controller whose role has a
    // move bit or no scale bit.
    if (role == 0x000F) return 2;
    if (role == 0x1000) return 1;
    if (role & 0x00FF) return 0;
    return -1;
}

// Runs type and role tests parallel to those of GetImageIndex, so a new role needs a look at both.
// The two strings are emptied first and stay empty for a null item.
void esCtrlPoint::MakeString(const zWstrArray* texts, const esCtrlItem* item, zwstr& title, zwstr& details) const
{
    title.Empty();
    details.Empty();
    if (!item) return;
    const WORD role = item->m_wRole;
    auto set = [&](int t) { title = Entry(texts, t); };
    switch (m_wType)
    {
    case ES_CTRL_ANY_ROT:
        if ((role & 0x0300) == 0x0100) return set(23);
        if ((role & 0x0300) == 0x0200) return set(24);
        set(25);
        if ((role & 0x0C00) == 0x0400) details = Entry(texts, 26);
        if ((role & 0x0C00) == 0x0800) details = Entry(texts, 27);
        return;
    case ES_CTRL_SCALE:
    {
        const int scale = ScaleRole(role);
        const int titles[5] = {15, 11, 12, 13, 14};
        if (scale >= 0) return set(titles[scale]);
        break;
    }
    case ES_CTRL_ROTATE:
        if (role == 1) return set(3);
        if (role == 0x000F) return set(4);
        if (role & 0x6000)
        {
            set(role & 0x4000 ? 17 : 16);
            if (role & 0x1000) details = Entry(texts, 18);
            return;
        }
        break;
    case ES_CTRL_SCROT:
    {
        if (role == 1) return set(3);
        if (role == 0x000F) return set(4);
        if (role & 0x0002)
        {
            set(16);
            details = Entry(texts, 19);
            return;
        }
        set(role & 0x2000 ? 16 : 17);
        // Listed in the order the texts are joined. Role 0x3100 gives title 16 and, as details,
        // entries 18 and 22 with a comma between them.
        const std::pair<WORD, int> parts[4] = {{0x1000, 18}, {0x0008, 20}, {0x8000, 21}, {0x0100, 22}};
        for (const auto& [bit, entry] : parts)
        {
            if (!(role & bit)) continue;
            if (!details.IsEmpty()) details.Append(u",");
            details.Append(Entry(texts, entry));
        }
        return;
    }
    default: break;
    }
    if (role == 0x000F) return set(4);
    if (role == 0x1000) return set(3);
    if (!(role & 0x00FF)) return;
    set(2);
    MotionDetails(texts, role, details);
}

// ------------------------------------------------------------------------------ drawing

void esCtrlPoint::DrawMoveState(esRender* render, double angle, zPoint p, DWORD colour, int shift)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g) return;
    // The point size sets all lengths: at 4 the shaft is 16 pixels long and the tip lies at 20.
    const double h = render->GetPointSize() > 0 ? render->GetPointSize() : 4;
    // The direction through the controller's matrix and the page's transform; sizes in pixels.
    Gdiplus::Matrix world;
    g->GetTransform(&world);
    Gdiplus::PointF dir((float)std::cos(angle), (float)std::sin(angle));
    // TransformVectors ignores translation, so only the direction is affected. Dividing by its
    // length afterwards keeps the arrow the same size at any zoom.
    m_matrix.TransformVectors(&dir, 1);
    world.TransformVectors(&dir, 1);
    const double len = std::hypot(dir.X, dir.Y);
    if (!(len > 0)) return;
    const double ux = dir.X / len, uy = dir.Y / len;
    Gdiplus::PointF at((float)p.x, (float)p.y);
    // The point goes through the page transform alone, so callers must pass it already converted
    // out of the controller's local coordinates.
    world.TransformPoints(&at, 1);
    auto along = [&](double a, double across) {
        return Gdiplus::PointF((float)(at.X + ux * a - uy * across), (float)(at.Y + uy * a + ux * across));
    };
    // A shifted arrow starts where the unshifted head begins: at point size 4 it covers 16 to 36
    // pixels.
    const double s = shift ? 4 * h : 0;
    const Gdiplus::PointF head[3] = {along(s + 5 * h, 0), along(s + 4 * h, -h), along(s + 4 * h, h)};
    const DWORD argb = epRgbToArgb(colour, 255);
    const UINT state = g->Save();
    g->ResetTransform();
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    eg_graphics::egPen pen(argb, 1.0f);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(argb)};
    g->DrawLine(&pen, along(s, 0), along(s + 4 * h, 0));
    g->FillPolygon(&brush, head, 3);
    g->DrawPolygon(&pen, head, 3);
    g->Restore(state);
}

void esCtrlPoint::DrawCtrlItem(esRender* render, WORD role, zPoint point)
{
    // Left wins over right and up over down, but one of each pair can be drawn together. With y
    // growing downwards, three quarters of a turn points up.
    if (role & 0x04)
        DrawMoveState(render, kPi, point, kXMotion, 0);
    else if (role & 0x08)
        DrawMoveState(render, 0, point, kXMotion, 0);
    if (role & 0x01)
        DrawMoveState(render, 3 * kPi / 2, point, kXMotion, 0);
    else if (role & 0x02)
        DrawMoveState(render, kPi / 2, point, kXMotion, 0);
    if ((role & 0xFF) < 16) return;
    // Pushed out where the x-motion arrow of the same direction is drawn too.
    if (role & 0x40)
        DrawMoveState(render, kPi, point, kYMotion, (role & 0x04) != 0);
    else if (role & 0x80)
        DrawMoveState(render, 0, point, kYMotion, (role & 0x08) != 0);
    if (role & 0x10)
        DrawMoveState(render, 3 * kPi / 2, point, kYMotion, (role & 0x01) != 0);
    else if (role & 0x20)
        DrawMoveState(render, kPi / 2, point, kYMotion, (role & 0x02) != 0);
}

// The arrows follow the controller's own axes, because DrawMoveState passes the angle through
// m_matrix: 0 is the local x axis and a quarter turn the local y axis. Types not listed draw
// nothing.
void esCtrlPoint::DrawCtrlMe(esRender* render)
{
    if (!m_pVertex || !m_nVertex) return;
    const int handle = 0;
    const POINT at = GetCtrlPoint(handle);
    const zPoint p(at.x, at.y);
    switch (m_wType)
    {
    case 0x7102:
    case 0x7103:
    case 0x7104:
    case ES_CTRL_SCALE: DrawMoveState(render, 0, p, kXMotion, 0); return;
    case ES_CTRL_XY_ANY:
    case ES_CTRL_XY_MOVE:
    case ES_CTRL_ROTATE:
    case ES_CTRL_SCROT:
    case ES_CTRL_DOT:
    case ES_CTRL_GON:
    case ES_CTRL_BEZIER:
        DrawMoveState(render, 0, p, kXMotion, 0);
        DrawMoveState(render, kPi / 2, p, kYMotion, 0);
        return;
    default: return;
    }
}

// The index comes back even when there is no helper to draw with, so a negative result says only
// that the role has no picture.
int esCtrlPoint::DrawControlImage(esRender* render, const esCtrlItem* item, int x, int y)
{
    const int index = GetImageIndex(item);
    esHelper* helper = esHelper::GetInstance();
    if (index < 0 || !helper) return index;
    RECT cell{x, y, x + 13, y + 13};
    helper->DrawControlPoint(render, index, &cell);
    return index;
}

void esCtrlPoint::DrawCtrlState(esRender* render)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g) return;
    LOGFONTW lf{};
    esStyleSheet* sheet = render->GetStyleSheet();
    if (esFont* font = sheet && sheet->GetCount() > 0 ? sheet->GetStyleObj(0) : nullptr)
        font->GetExtraFont(&lf);
    else
        std::char_traits<WCHAR>::copy(lf.lfFaceName, u"Arial", 6);
    lf.lfHeight = -10;
    eg_graphics::egFont font(&lf);
    eg_graphics::egSolidBrush black{Gdiplus::Color(0xFF000000)}, white{Gdiplus::Color(0xFFFFFFFF)};
    eg_graphics::egPen blue(0xFF7F7FFF, 1.0f);
    const int h = render->GetPointSize() > 0 ? render->GetPointSize() : 4;
    Gdiplus::Matrix world, inverse;
    g->GetTransform(&world);
    InverseMatrix(inverse);
    int number = 1;
    for (esCtrlItem* item = m_ctrlList.GetHead(); item; item = item->m_pNext, number++)
    {
        if (item->IsModified())
        {
            // Runs before m_ptLocal is read below, and takes the inverse of the controller's
            // matrix, computed once for the whole list.
            item->OnBeginEdit(&inverse);
            item->EraseModifyFlags(0);
        }
        POINT driven = item->m_ptLocal;
        // The controller's matrix takes the copied local point to the page, then world takes it to
        // pixels.
        TransformPoints(&driven, 1);
        Gdiplus::PointF at((float)driven.x, (float)driven.y);
        world.TransformPoints(&at, 1);
        // Index -1 stands for a whole shape, not one of its points. Its label is set off
        // diagonally, by 12 pixels each way at point size 4.
        if (item->m_nIndex == -1) at.X += 3.0f * h, at.Y += 3.0f * h;
        std::u16string text;
        for (char c : std::to_string(number)) text.push_back((WCHAR)c);
        const UINT state = g->Save();
        g->ResetTransform();
        Gdiplus::RectF measured;
        g->MeasureString(text.c_str(), (int)text.size(), &font, Gdiplus::PointF(at.X + 10, at.Y - 20), &measured);
        // The picture fills 13 pixels starting one pixel inside the box, and the number starts 13
        // pixels inside, which the extra width of 14 allows for.
        const Gdiplus::RectF box(at.X + 9, at.Y - 20, measured.Width + 14, 14);
        g->FillRectangle(&white, box);
        const int picture = DrawControlImage(render, item, (int)std::lround(box.X + 1), (int)std::lround(box.Y + 1));
        // The page transform has to be back before DrawCtrlItem, which depends on it, so the pixel
        // drawing is split into two Save and Restore spans.
        g->Restore(state);
        if (picture < 0)
        {
            // Without a picture the role's arrows stand at the driven point itself.
            float e[6] = {};
            world.GetElements(e);
            Gdiplus::Matrix back(e[0], e[1], e[2], e[3], e[4], e[5]);
            Gdiplus::PointF owner = at;
            // DrawMoveState applies the page transform itself, so the pixel point is first taken
            // back through the inverse. If there is no inverse, it is passed on unchanged.
            if (back.Invert() == Gdiplus::Ok) back.TransformPoints(&owner, 1);
            DrawCtrlItem(render, item->m_wRole, zPoint((int)std::lround(owner.X), (int)std::lround(owner.Y)));
        }
        const UINT again = g->Save();
        g->ResetTransform();
        g->DrawRectangle(&blue, box);
        // The leader leaves the driven point at 45 degrees up to the box's left edge.
        const float run = box.X - at.X;
        // run is 9, so the line ends 9 pixels above the point, on the box's left edge, which spans
        // 6 to 20 pixels above it.
        g->DrawLine(&blue, at, Gdiplus::PointF(box.X, at.Y - run));
        g->DrawString(text.c_str(), (int)text.size(), &font, Gdiplus::PointF(at.X + 22, at.Y - 20), &black);
        g->Restore(again);
    }
    DrawCtrlMe(render);
}
