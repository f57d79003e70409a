// The axis preview of the function-curve dialog.
#include "app/dialogs/function/epwndaxis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/dialogs/function/epdlgfitting.h"
#include "base/zarchive.h"
#include "base/zchain.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/core/ephost.h"
#include "document/core/epgeometry.h"
#include "document/core/escolorset.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/core/eptext.h"
#include "document/plots/esaxismetric.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "platform/win32/include/winsave.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// The window's default area: the frame after a reset, and the pan limits.
const LONG kHalfW = 210, kHalfH = 130;
// How far the frame may reach.
const LONG kFrameW = 420, kFrameH = 260;
const WCHAR kDefaultsName[] = u"DefAxisCn.sav";
// Written as the first field. ReadDefaults turns down any other number, so a change to the order
// or width of the fields in WriteDefaults needs a new value here.
const WORD kDefaultsVersion = 2;

zRect DefaultFrame()
{
    return zRect(-kHalfW, -kHalfH, kHalfW, kHalfH);
}

// The lower bound is tested first, so a value below lo gives lo without hi being looked at.
template <class T> T Clamp(T v, T lo, T hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// ---------------------------------------------------------------- the cursors, drawn here
const int kCursorSize = 32;

// Drops pixels outside the 32 by 32 picture, so Line may run its pen past the border without
// writing outside px. Rows follow each other from the top, and px must already hold all 1024
// entries.
void Plot(std::vector<DWORD>& px, int x, int y, DWORD argb)
{
    if (x >= 0 && y >= 0 && x < kCursorSize && y < kCursorSize) px[y * kCursorSize + x] = argb;
}

// A line of pen radius r (0 one pixel).
void Line(std::vector<DWORD>& px, int x0, int y0, int x1, int y1, int r, DWORD argb)
{
    // Steps along the longer axis, so the line has no gaps. When both ends coincide n is 0: one
    // dot is drawn and the conditionals below avoid dividing by zero.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i)
    {
        const int x = n ? x0 + (x1 - x0) * i / n : x0, y = n ? y0 + (y1 - y0) * i / n : y0;
        // The pen is a square of side 2r + 1: one pixel for r = 0, 3 by 3 for r = 1.
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                Plot(px, x + dx, y + dy, argb);
    }
}

// A double-headed arrow through the centre along (dx, dy), each of -1, 0 or 1.
void Arrow(std::vector<DWORD>& px, int dx, int dy, int r, DWORD argb)
{
    // Diagonal arms take 8 steps instead of 10 because each step is longer; 8 diagonal steps span
    // about 11 pixels. A horizontal arrow runs from (6,16) to (26,16), a diagonal one from (8,8)
    // to (24,24).
    const int c = kCursorSize / 2, len = (dx && dy) ? 8 : 10, head = 4;
    const int ax = c - dx * len, ay = c - dy * len, bx = c + dx * len, by = c + dy * len;
    Line(px, ax, ay, bx, by, r, argb);
    // The head's two barbs: the direction turned by ±45 degrees, pointing back.
    auto barbs = [&](int tx, int ty, int sx, int sy) {
        // For the tip pointing right, (sx,sy) = (1,0), this gives (-1,-1) and (-1,1): barbs from
        // (26,16) to (22,12) and (22,20). For (1,1) it gives (0,-2) and (-2,0), which norm cuts to
        // unit steps, so that head has one vertical and one horizontal barb.
        const int lx = -sx + sy, ly = -sy - sx, rx = -sx - sy, ry = -sy + sx;
        auto norm = [](int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
        Line(px, tx, ty, tx + norm(lx) * head, ty + norm(ly) * head, r, argb);
        Line(px, tx, ty, tx + norm(rx) * head, ty + norm(ry) * head, r, argb);
    };
    barbs(bx, by, dx, dy);
    // The far tip points the opposite way, hence the negated direction.
    barbs(ax, ay, -dx, -dy);
}

// Draws the picture for one frame zone; opposite edges and opposite corners share an arrow. Every
// other value gets the four-way cross, and 8 adds the block in the middle. Each call makes a new
// handle, which GetZoneCursor then caches.
HCURSOR MakeCursor(int zone)
{
    std::vector<DWORD> px(kCursorSize * kCursorSize, 0);
    const int c = kCursorSize / 2;
    // White outline first, the black stroke over it, so the cursor shows on any background.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The white pass is three pixels wide and the black one a single pixel, which leaves a
        // white rim one pixel wide on each side of the stroke.
        const int r = pass ? 0 : 1;
        const DWORD argb = pass ? 0xFF000000 : 0xFFFFFFFF;
        switch (zone)
        {
            case 0:
            case 2: Arrow(px, 1, 0, r, argb); break;
            case 1:
            case 3: Arrow(px, 0, 1, r, argb); break;
            // Pixel y grows downwards, so (1, 1) runs from left-top to right-bottom, matching
            // corners 4 and 6.
            case 4:
            case 6: Arrow(px, 1, 1, r, argb); break;
            case 5:
            case 7: Arrow(px, 1, -1, r, argb); break;
            default:
                Arrow(px, 1, 0, r, argb);
                Arrow(px, 0, 1, r, argb);
                // Panning holds a filled square at the centre.
                if (zone == 8) Line(px, c - 2, c, c + 2, c, 2 + r, argb);
                break;
        }
    }
    return PlatformCreateIconFromPixels(FALSE, kCursorSize, kCursorSize, POINT{c, c}, px.data());
}
} // namespace

BEGIN_MESSAGE_MAP(epWndAxis, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

epWndAxis::epWndAxis() : m_rcFrame(DefaultFrame())
{
    // Without a font list the id keeps its initial 0.
    if (esSetting::m_pFontList) m_wFontID = esSetting::m_pFontList->GetFontID(u"Times New Roman", nullptr);
    // The top byte is zero, so FillProps treats this as a scheme colour with its opacity, here
    // 255, in the second byte.
    m_pen.m_crColor = 0xFF01;
    m_pen.m_dwStyle = 0x1100;
    m_pen.m_nWidth = 80;
}

// The kept sets are the only ones allocated with new, by RunCommand; every set on the chain
// therefore belongs to this window until it is taken back.
epWndAxis::~epWndAxis()
{
    zChain<epStksSet>{&epStksSet::next, m_pKeptHead, m_pKeptTail}.DeleteAll();
}

// ---------------------------------------------------------------- the default axis file

zwstr epWndAxis::GetDefaultsPath()
{
    zwstr folder = epGetDataPath(u"Prodata", 1);
    // An empty path is the sign for "no defaults file"; LoadDefaults and SaveDefaults both stop on
    // it.
    if (folder.IsEmpty()) return folder;
    // No separator is added, so the folder has to come back ending in one.
    return folder + kDefaultsName;
}

// The sequence of fields here is the file format, and ReadDefaults must read the same types in the
// same order. The label font goes out as a face name, not as its id, and is looked up again in the
// font list on reading.
void epWndAxis::WriteDefaults(zArchive& ar)
{
    ar << kDefaultsVersion;
    m_axis.Serialize(ar, nullptr);
    m_pen.Serialize(ar);
    ar << m_crLabel;
    ar << m_wFontSize;
    ar << m_bFontStyle;
    ar << m_wLabelFlags;
    ar << m_wArrow;
    zwstr face = esSetting::m_pFontList ? esSetting::m_pFontList->GetFontName(m_wFontID, 0) : zwstr(u"Times New Roman");
    ar << face;
}

int epWndAxis::ReadDefaults(zArchive& ar)
{
    // Everything goes into temporaries first: a file cut short or damaged halfway must not leave
    // the window half its own defaults, half the file's.
    try
    {
        WORD version = 0;
        ar >> version;
        // Checked before anything else is read, because the rest of the record can only be
        // understood in this version's layout.
        if (version != kDefaultsVersion) return 0;
        // Starts as a copy of the live axis, so whatever Serialize does not read keeps its present
        // value.
        esAxisObj axis(m_axis);
        axis.Serialize(ar, nullptr);
        esPenInfo pen;
        pen.Serialize(ar);
        DWORD colour = 0;
        WORD size = 0, flags = 0, arrow = 0;
        BYTE style = 0;
        zwstr face;
        ar >> colour;
        ar >> size;
        ar >> style;
        ar >> flags;
        ar >> arrow;
        ar >> face;
        // A face name has to fit a LOGFONT's face field with its terminator.
        if (face.GetLength() >= LF_FACESIZE) return 0;
        // Members change only from here on; every read from the archive, and the length check,
        // lies above.
        m_axis = axis;
        m_pen = pen;
        m_crLabel = colour;
        m_wFontSize = size;
        m_bFontStyle = style;
        m_wLabelFlags = flags;
        m_wArrow = arrow;
        // Without a font list the stored name cannot be resolved, and the present font id stays.
        if (esSetting::m_pFontList) m_wFontID = esSetting::m_pFontList->GetFontID(face.Str(), nullptr);
        // The axis just read has not been sized for this window; the next DrawPlot does that.
        m_bInitAxis = TRUE;
        return 1;
    }
    catch (...)
    {
        // A damaged file is the same as none: the built-in defaults stay.
        return 0;
    }
}

// Nothing is reported when the folder or file is missing or cannot be opened: the current settings
// just stay. The result of ReadDefaults can be ignored for the same reason, since it applies
// either the whole record or nothing. No repaint is made here.
void epWndAxis::LoadDefaults()
{
    const zwstr path = GetDefaultsPath();
    if (path.IsEmpty() || !zApiFileExists(path.Str())) return;
    zFile file;
    if (!file.Open(path.Str(), zFile::modeRead, 1)) return;
    // The second argument sets the direction: 1 for reading here, 0 for writing in SaveDefaults.
    zArchive ar(&file, 1);
    ReadDefaults(ar);
    ar.Close();
}

void epWndAxis::SaveDefaults()
{
    const zwstr path = GetDefaultsPath();
    if (path.IsEmpty()) return;
    // The record is built in memory first, so an exception during serialising ends the call before
    // the save on disk has begun.
    zMemory bytes;
    try
    {
        zArchive ar(&bytes, 0);
        WriteDefaults(ar);
        ar.Close();
    }
    catch (...)
    {
        return;
    }
    PlatformAtomicSave save;
    if (!save.Begin(path.Str())) return;
    if (!save.Write(bytes.GetData(), (size_t)bytes.GetLength()))
    {
        save.Discard();
        return;
    }
    save.Commit();
}

// ---------------------------------------------------------------- the property bag

void epWndAxis::FillProps(esPropManager* bag)
{
    // The group and item numbers used below must match those in ApplyProps, which takes the edited
    // values back.
    if (!bag) return;
    m_axis.LoadProp(bag);
    esPropGroup* label = bag->GetPropGroup(0x0C00, nullptr);
    label->AddItem(3112, (int)m_wFontID);
    label->AddItem(3113, (int)m_wFontSize);
    label->AddItem(3114, (int)m_bFontStyle);
    label->AddItem(3115, (DWORD)m_crLabel);
    // Each of the three low bits becomes an item of its own with 0 or 1. The initial flags 6
    // (binary 110) give 0, 1, 1.
    label->AddItem(3141, (int)((m_wLabelFlags & 0x1) ? 1 : 0));
    label->AddItem(3142, (int)((m_wLabelFlags & 0x2) ? 1 : 0));
    label->AddItem(3143, (int)((m_wLabelFlags & 0x4) ? 1 : 0));
    esPropGroup* pen = bag->GetPropGroup(0x0500, nullptr);
    const DWORD colour = m_pen.m_crColor;
    // A non-zero top byte marks a direct colour with its opacity there. 0x80112233 is handed out
    // as the opaque 0xFF112233 plus the opacity 128.
    if (colour >> 24)
    {
        pen->AddItem(1283, (DWORD)(colour | 0xFF000000));
        pen->AddItem(1284, (int)(colour >> 24));
    }
    else
    {
        // A scheme colour keeps its opacity in the second byte.
        pen->AddItem(1283, (DWORD)colour);
        // For the initial 0xFF01 this is 255.
        pen->AddItem(1284, (int)((colour >> 8) & 0xFF));
    }
    pen->AddItem(1286, (int)m_pen.m_nWidth);
    // Only the low byte of the style is offered; ApplyProps leaves the upper bits as they are.
    pen->AddItem(1287, (int)(m_pen.m_dwStyle & 0xFF));
    // Two values share the word, one in each byte: the initial 0x0302 gives 2 for item 1289 and 3
    // for item 1291.
    pen->AddItem(1289, (DWORD)(m_wArrow & 0xFF));
    pen->AddItem(1291, (DWORD)(m_wArrow >> 8));
}

// Takes over the items that esModifiedItem returns and leaves all other settings alone. The
// changes are gathered first, so the preview is redrawn once at the end, or not at all when
// nothing changed.
void epWndAxis::ApplyProps(esPropManager* bag)
{
    if (!bag) return;
    BOOL changed = FALSE;
    if (esPropGroup* pen = bag->FindGroup(0x0500))
    {
        if (esPropItem* item = esModifiedItem(pen, 1286))
        {
            m_pen.m_nWidth = item->GetIntValue();
            changed = TRUE;
        }
        if (esPropItem* item = esModifiedItem(pen, 1287))
        {
            // Replaces the low byte only: 0x1100 with a new value of 2 becomes 0x1102.
            m_pen.m_dwStyle = (m_pen.m_dwStyle & ~0xFFu) | ((DWORD)item->GetIntValue() & 0xFF);
            changed = TRUE;
        }
        if (esPropItem* item = esModifiedItem(pen, 1283))
        {
            const DWORD colour = item->GetDWordValue();
            // An equal colour does not count as a change, so it causes no redraw by itself.
            if (colour != m_pen.m_crColor)
            {
                m_pen.m_crColor = colour;
                changed = TRUE;
            }
        }
        if (esPropItem* item = esModifiedItem(pen, 1289))
        {
            // Each half of the word is replaced without touching the other. From 0x0302, a 5 here
            // gives 0x0305, while a 5 in item 1291 gives 0x0502.
            m_wArrow = (WORD)((m_wArrow & 0xFF00) | (item->GetDWordValue() & 0xFF));
            changed = TRUE;
        }
        if (esPropItem* item = esModifiedItem(pen, 1291))
        {
            m_wArrow = (WORD)((m_wArrow & 0x00FF) | ((item->GetDWordValue() & 0xFF) << 8));
            changed = TRUE;
        }
    }
    if (esPropGroup* label = bag->FindGroup(0x0C00))
    {
        if (esPropItem* item = esModifiedItem(label, 3112))
        {
            m_wFontID = (WORD)item->GetIntValue();
            changed = TRUE;
        }
        if (esPropItem* item = esModifiedItem(label, 3113))
        {
            m_wFontSize = (WORD)item->GetIntValue();
            changed = TRUE;
        }
        if (esPropItem* item = esModifiedItem(label, 3114))
        {
            m_bFontStyle = (BYTE)item->GetIntValue();
            changed = TRUE;
        }
        if (esPropItem* item = esModifiedItem(label, 3115))
        {
            m_crLabel = item->GetDWordValue();
            changed = TRUE;
        }
        static const WORD kFlagItems[3] = {3141, 3142, 3143};
        for (int i = 0; i < 3; ++i)
        {
            esPropItem* item = esModifiedItem(label, kFlagItems[i]);
            if (!item) continue;
            // The place in kFlagItems is the bit number, so the order of that table matters.
            // Clearing item 3142 (i = 1, mask 2) turns flags 6 into 4.
            const WORD mask = (WORD)(1u << i);
            m_wLabelFlags = item->GetIntValue() ? (WORD)(m_wLabelFlags | mask) : (WORD)(m_wLabelFlags & ~mask);
            changed = TRUE;
        }
        // The axis picks out its own items; a result of 1 counts as a change like those above.
        if (m_axis.SaveProp(bag) == 1) changed = TRUE;
    }
    if (!changed) return;
    // Must be set before the repaint, because DrawPlot reads the flag during that call and clears
    // it.
    m_bInitAxis = TRUE;
    RepaintNow();
}

// ---------------------------------------------------------------- message and curves

void epWndAxis::SetMessage(const WCHAR* text)
{
    // An empty text means no message. While there is one, DrawBody shows it in place of the plot,
    // the mouse handlers ignore the frame and the view, and only the clear command is enabled.
    m_strMessage = text ? text : u"";
    RepaintNow();
    UpdateOkButton();
}

void epWndAxis::ResetFrame()
{
    m_rcFrame = DefaultFrame();
    // The frame is relative to the origin, which moves with the pan, so the pan is taken off to
    // centre the frame in the window. With a pan of (50,-20) it becomes -260 to 160 across and
    // -110 to 150 down. At the largest pan, 210, it runs from -420 to 0, just within its reach.
    m_rcFrame.OffsetRect(-m_nPanX, -m_nPanY);
}

// Returns a member, so the caller fills it but must not delete it. A reset with curves present
// leaves the frame where the user put it. Nothing is repainted here; Accept does that once the set
// has been filled.
epStksSet* epWndAxis::GetCurrentSet(BOOL reset)
{
    if (reset)
    {
        if (HasRawCurves())
            m_current.Clear(TRUE, TRUE);
        else
            ResetFrame();
    }
    return &m_current;
}

void epWndAxis::FillMetric(esAxisMetric& metric)
{
    metric.sx = 40.0;
    metric.sy = 40.0;
    // The number of axis units that 40 pixels (4000 hundredths) stand for. A step of 2000 with an
    // increment of 1 gives 2, and an offset of 3 then gives an origin of 1.5. Step and increment
    // must not be zero, as both end up in a divisor.
    double ux = 4000.0 / m_axis.GetStep(1) * m_axis.GetInc(1);
    double uy = 4000.0 / m_axis.GetStep(0) * m_axis.GetInc(0);
    // The origin is in axis units before a radian axis's unit takes its factor of pi.
    metric.x0 = m_axis.GetOffsetX() / ux;
    metric.y0 = m_axis.GetOffsetY() / uy;
    // Bits 1 to 3 of the style hold a kind, and 1 is the radian axis. A ux of 2 becomes 2 pi,
    // while x0 above keeps the value worked out from 2.
    if (((m_axis.xAxis.style >> 1) & 7) == 1) ux *= M_PI;
    if (((m_axis.yAxis.style >> 1) & 7) == 1) uy *= M_PI;
    metric.ux = ux;
    metric.uy = uy;
    metric.flags[esAxisMetric::FlagRevX] = (m_axis.xAxis.style & 1) ? 1 : 0;
    // The test is the reverse of the one for x because pixel y grows downwards: the axis without
    // the reversal bit is the one that needs turning over.
    metric.flags[esAxisMetric::FlagRevY] = (m_axis.yAxis.style & 1) ? 0 : 1;
}

// Gives a range lying evenly around the metric's origin, so FillMetric has to run first. The
// origin is added after the scaling and is itself not scaled. Any of the four result pointers may
// be null.
void epWndAxis::GetDefaultRange(double* xmin, double* ymin, double* xmax, double* ymax, esAxisMetric& metric,
                                BOOL scaled)
{
    const double a = zPixel(230), b = zPixel(135);
    double x0 = -a / 20, x1 = a / 20, y0 = -b / 20, y1 = b / 20;
    if (scaled)
    {
        x0 *= metric.sx;
        x1 *= metric.sx;
        y0 *= metric.sy;
        y1 *= metric.sy;
    }
    if (xmin) *xmin = x0 + metric.x0;
    if (xmax) *xmax = x1 + metric.x0;
    if (ymin) *ymin = y0 + metric.y0;
    if (ymax) *ymax = y1 + metric.y0;
}

// Works out the visible part of the curves from the raw ones, which stay available, so the frame
// can later be widened again. The frame is noted in the set even when it is empty; RunCommand
// restores it from there when a kept set is taken back.
void epWndAxis::RebuildCurrent()
{
    if (HasRawCurves())
        m_current.BuildDisplay((double)m_rcFrame.left, (double)m_rcFrame.top, (double)m_rcFrame.right,
                               (double)m_rcFrame.bottom);
    m_current.frame = m_rcFrame;
}

void epWndAxis::Accept(esAxisMetric& metric, BOOL allowSplit)
{
    // Mirroring and splitting come before the rebuild because the display curves are made from
    // their result, and the rebuild comes before SetMessage because that call repaints at once.
    m_current.ApplyMirror(&metric);
    m_current.SplitCorners(allowSplit);
    RebuildCurrent();
    SetMessage(nullptr);
    UpdateOkButton();
}

// ---------------------------------------------------------------- toolbar commands

BOOL epWndAxis::IsCommandEnabled(int command)
{
    // A message has to be cleared before any other command is available again.
    if (HasMessage()) return command == EP_AXCMD_CLEAR;
    switch (command)
    {
        case EP_AXCMD_RESET:
        case EP_AXCMD_KEEP: return HasRawCurves();
        case EP_AXCMD_TAKEBACK: return m_pKeptHead != nullptr;
        case EP_AXCMD_CLEAR: return TRUE;
        default: return FALSE;
    }
}

void epWndAxis::RunCommand(int command)
{
    switch (command)
    {
        case EP_AXCMD_RESET:
            // The pan goes to zero first, so the default frame is centred without the correction
            // ResetFrame makes.
            m_nPanX = m_nPanY = 0;
            m_rcFrame = DefaultFrame();
            RebuildCurrent();
            m_bInitAxis = TRUE;
            break;
        case EP_AXCMD_KEEP:
            if (HasRawCurves())
            {
                epStksSet* kept = new epStksSet;
                m_current.MoveTo(kept);
                // New sets go to the front, so the latest one kept is the first to come back. The
                // tail is set only for the first set and is needed for appending below.
                kept->next = m_pKeptHead;
                m_pKeptHead = kept;
                if (!m_pKeptTail) m_pKeptTail = kept;
            }
            break;
        case EP_AXCMD_TAKEBACK:
        {
            if (!m_pKeptHead) return;
            if (HasRawCurves())
            {
                // The curves being edited are not lost: they go to the end of the chain while the
                // front set comes forward. With B, A kept and C current, B becomes current and A,
                // C remain, so repeating the command goes round all the sets.
                epStksSet* kept = new epStksSet;
                m_current.MoveTo(kept);
                zChain<epStksSet>{&epStksSet::next, m_pKeptHead, m_pKeptTail}.Append(kept);
            }
            epStksSet* head = m_pKeptHead;
            // Restores the frame the set was clipped with, read while the set still holds its
            // contents.
            m_rcFrame = zRect(&head->frame);
            head->MoveTo(&m_current);
            m_pKeptHead = head->next;
            // When the last set leaves, the tail must go with the head. A stale tail would point
            // to the deleted set, and the next keep would not replace it, since it sets only a
            // null tail.
            if (!m_pKeptHead) m_pKeptTail = nullptr;
            head->next = nullptr;
            delete head;
            break;
        }
        case EP_AXCMD_CLEAR:
            // With a message showing, only the message goes and the curves reappear; a second
            // clear then removes the current curves. The kept sets are not touched.
            if (!HasMessage())
                m_current.Clear(TRUE, TRUE);
            else
                m_strMessage.Empty();
            break;
        default: return;
    }
    RepaintNow();
    UpdateOkButton();
}

// ---------------------------------------------------------------- results

esAxisObj* epWndAxis::GetAxisObject(WORD& labelFlags)
{
    // The caller gets the window's own axis object, not a copy, and must not delete it.
    labelFlags = m_wLabelFlags;
    const zPoint origin = m_axis.GetOrigin();
    zRect r;
    if (m_pKeptHead)
    {
        r = m_pKeptHead->GetBounds();
        for (epStksSet* s = m_pKeptHead->next; s; s = s->next)
        {
            const zRect b = s->GetBounds();
            r.Union(b);
        }
        // Curve bounds are in pixels, the axis in hundredths. A span of -100 to 50 across becomes
        // -10000 to 5000; the arrow room on the right makes that 7000, and the final margin gives
        // -13000 to 10000 before the origin is added.
        r.SetRect(r.left * 100, r.top * 100, r.right * 100, r.bottom * 100);
        // Room for the arrow beyond the curves, on the side each axis points to.
        if (m_axis.IsRevX())
            r.bottom += 2000;
        else
            r.top -= 2000;
        if (m_axis.IsRevY())
            r.left -= 2000;
        else
            r.right += 2000;
        r.OffsetRect(origin.x, origin.y);
        r.InflateRect(3000);
    }
    else
    {
        // Without kept curves the axes get a fixed extent in hundredths of a pixel: 160 pixels to
        // the right of the origin, 80 above it and 20 on the other two sides.
        r.SetRect(-2000, -8000, 16000, 2000);
        r.OffsetRect(origin.x, origin.y);
    }
    RECT extent = r;
    // The extent is already in hundredths, hence the 1; DrawPlot passes pixels together with 100.
    m_axis.InitSize(&extent, origin, 1);
    return &m_axis;
}

esPenInfo* epWndAxis::GetAxisPen(WORD& arrow)
{
    arrow = m_wArrow;
    return &m_pen;
}

// Every failure falls back to index 0, the sheet entry that also serves as the base for the clone.
WORD epWndAxis::GetFontIndex(esFontSheet* sheet)
{
    if (!sheet) return 0;
    esFont* base = sheet->GetFont(0, 1.0f);
    if (!base) return 0;
    esFont* font = base->InheritClone(0);
    if (!font) return 0;
    font->m_wFontID = m_wFontID;
    font->m_nHeight = m_wFontSize;
    font->SetColor(m_crLabel);
    // Bold and italic are set or cleared explicitly, because the clone starts with the flags of
    // the base font.
    font->m_dwFlags = (m_bFontStyle & 0x01) ? (font->m_dwFlags | ES_FONT_BOLD) : (font->m_dwFlags & ~(DWORD)ES_FONT_BOLD);
    font->m_dwFlags =
        (m_bFontStyle & 0x02) ? (font->m_dwFlags | ES_FONT_ITALIC) : (font->m_dwFlags & ~(DWORD)ES_FONT_ITALIC);
    // The sheet takes the clone over.
    const int index = sheet->GetIndex(font);
    return index < 0 ? 0 : (WORD)index;
}

// ---------------------------------------------------------------- geometry

POINT epWndAxis::GetOrigin()
{
    // Before the window exists the rectangle stays empty and the origin is just the pan. A 500 by
    // 320 client with a pan of (10,-5) gives (260,155).
    CRect client;
    if (GetSafeHwnd()) GetClientRect(&client);
    return POINT{client.Width() / 2 + m_nPanX, client.Height() / 2 + m_nPanY};
}

int epWndAxis::HitTestFrame(POINT pt)
{
    if (!HasRawCurves()) return -1;
    zRect frame = m_rcFrame;
    frame.OffsetRect(GetOrigin());
    // The sensitive band reaches 4 pixels to either side of the frame line. A frame from (100,100)
    // to (300,200) has its inner rectangle at 104, 104, 296, 196 and its outer at 96, 96, 304,
    // 204. So (98,97) is corner 4, (302,150) the right edge 2, (200,202) the bottom edge 3, and
    // (200,150) nothing.
    zRect inner = frame, outer = frame;
    inner.DeflateRect(4);
    outer.InflateRect(4);
    const bool inInner = pt.x >= inner.left && pt.x < inner.right && pt.y >= inner.top && pt.y < inner.bottom;
    const bool inOuter = pt.x >= outer.left && pt.x < outer.right && pt.y >= outer.top && pt.y < outer.bottom;
    if (inInner || !inOuter) return -1;
    if (pt.x <= inner.left) return pt.y < inner.top ? 4 : (pt.y >= inner.bottom ? 7 : 0);
    if (pt.x >= inner.right) return pt.y < inner.top ? 5 : (pt.y >= inner.bottom ? 6 : 2);
    return pt.y < inner.top ? 1 : 3;
}

int epWndAxis::GetZoneCursorId(int zone)
{
    // The zones are grouped as in MakeCursor; the two switches have to stay in step.
    switch (zone)
    {
        case 0:
        case 2: return 456;
        case 1:
        case 3: return 457;
        case 4:
        case 6: return 142;
        case 5:
        case 7: return 143;
        case 8: return 492;
        default: return 491;
    }
}

HCURSOR epWndAxis::GetZoneCursor(int zone)
{
    // One handle per picture for the run of the program, as loaded cursor resources are.
    static HCURSOR cursors[10] = {};
    // Any value outside 0 to 8 shares the last slot. The handles are shared by all callers, so
    // none of them may destroy one.
    const int slot = zone < 0 || zone > 8 ? 9 : zone;
    if (!cursors[slot]) cursors[slot] = MakeCursor(slot == 9 ? -1 : slot);
    return cursors[slot];
}

// ---------------------------------------------------------------- mouse

BOOL epWndAxis::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (HasMessage()) return CWnd::OnSetCursor(wnd, hitTest, message);
    // The message carries no pointer position, so it is asked for and turned into client
    // coordinates for the hit test.
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    ::SetCursor(GetZoneCursor(HitTestFrame(pt)));
    return TRUE;
}

void epWndAxis::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    if (HasMessage()) return;
    const int zone = HitTestFrame(point);
    // Without curves HitTestFrame gives -1, so a press then moves the view.
    if (zone < 0)
        DragView(point);
    else
        DragFrameEdge(zone, point);
}

void epWndAxis::DragFrameEdge(int zone, POINT point)
{
    const POINT origin = GetOrigin();
    // A corner sets two of the four flags and thus moves two sides at once: zone 4 is left and
    // top.
    const bool left = zone == 0 || zone == 4 || zone == 7, right = zone == 2 || zone == 5 || zone == 6;
    const bool top = zone == 1 || zone == 4 || zone == 5, bottom = zone == 3 || zone == 6 || zone == 7;
    // The pointer goes exactly onto what was grabbed, so that the first move does not jump.
    POINT grab = point;
    if (left) grab.x = m_rcFrame.left + origin.x;
    if (right) grab.x = m_rcFrame.right + origin.x;
    if (top) grab.y = m_rcFrame.top + origin.y;
    if (bottom) grab.y = m_rcFrame.bottom + origin.y;
    POINT screen = grab;
    ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);

    xDrager drag(m_hWnd, 1);
    // Starts at the corrected position, so the mouse message that SetCursorPos brings about does
    // not count as a move.
    POINT last = grab;
    while (drag.GetMouseMsg())
    {
        const POINT at = drag.GetPoint();
        if (at.x == last.x && at.y == last.y) continue;
        last = at;
        const POINT p{at.x - origin.x, at.y - origin.y};
        zRect r = m_rcFrame;
        if (left) r.left = p.x;
        if (right) r.right = p.x;
        if (top) r.top = p.y;
        if (bottom) r.bottom = p.y;
        // A dragged side stops one pixel short of the opposite one: with the right side at 210 and
        // the pointer at 300, the left side stays at 209.
        r.left = Clamp<LONG>(r.left, -kFrameW, r.right - 1);
        r.right = Clamp<LONG>(r.right, r.left + 1, kFrameW);
        r.top = Clamp<LONG>(r.top, -kFrameH, r.bottom - 1);
        r.bottom = Clamp<LONG>(r.bottom, r.top + 1, kFrameH);
        if (!r.EqualRect(&m_rcFrame))
        {
            m_rcFrame = r;
            Invalidate();
        }
    }
    drag.Release();
    ::ClipCursor(nullptr);
    // During the drag only the frame is redrawn in its new place; the curves are clipped to it
    // once, when the button is released.
    RebuildCurrent();
    Invalidate();
}

void epWndAxis::DragView(POINT point)
{
    ::SetCursor(GetZoneCursor(8));
    xDrager drag(m_hWnd, 1);
    POINT last = point;
    BOOL frameMoved = FALSE;
    while (drag.GetMouseMsg())
    {
        const POINT at = drag.GetPoint();
        if (at.x == last.x && at.y == last.y) continue;
        const int dx = at.x - last.x, dy = at.y - last.y;
        last = at;
        // The key is looked at on each move, so one drag can switch between moving the frame and
        // moving the view.
        if (HasRawCurves() && IsKeyDown(VK_CONTROL))
        {
            zRect r = m_rcFrame;
            r.OffsetRect(dx, dy);
            // Shifted back whole; the left and top edges are checked first.
            if (r.left < -kFrameW)
                r.OffsetRect(-kFrameW - r.left, 0);
            else if (r.right > kFrameW)
                r.OffsetRect(kFrameW - r.right, 0);
            if (r.top < -kFrameH)
                r.OffsetRect(0, -kFrameH - r.top);
            else if (r.bottom > kFrameH)
                r.OffsetRect(0, kFrameH - r.bottom);
            if (!r.EqualRect(&m_rcFrame))
            {
                m_rcFrame = r;
                frameMoved = TRUE;
                Invalidate();
            }
        }
        else
        {
            // The last point advances even when the limit cuts a move short. A pan of 200 moved by
            // 30 stops at 210, and moving back by 5 then gives 205 at once.
            const int px = Clamp<int>(m_nPanX + dx, -kHalfW, kHalfW), py = Clamp<int>(m_nPanY + dy, -kHalfH, kHalfH);
            if (px != m_nPanX || py != m_nPanY)
            {
                m_nPanX = px;
                m_nPanY = py;
                // The axis extent was worked out for the old origin and has to be fitted again.
                m_bInitAxis = TRUE;
                Invalidate();
            }
        }
    }
    drag.Release();
    // Panning alone needs no rebuild, since curves and frame are both relative to the origin.
    if (frameMoved)
    {
        RebuildCurrent();
        Invalidate();
    }
}

void epWndAxis::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!HasMessage())
    {
        // The pan is kept here, unlike in the reset command; the frame goes to the centre of what
        // is now visible.
        ResetFrame();
        RebuildCurrent();
        m_bInitAxis = TRUE;
        RepaintNow();
    }
    CWnd::OnLButtonDblClk(flags, point);
}

// ---------------------------------------------------------------- drawing

BOOL epWndAxis::OnEraseBkgnd(CDC*)
{
    // The paint covers everything from its buffer.
    return TRUE;
}

void epWndAxis::OnPaint()
{
    // Created before any early return, because its BeginPaint validates the window; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    xMemDC mem(&dc, &client);
    if (!mem.GetSafeHdc()) return;
    const zRect rect = mem.GetBmpRect();
    DrawBody(&mem, rect);
    mem.EndPaint(SRCCOPY);
}

void epWndAxis::RepaintNow()
{
    // Lets the setters be called before the window has been created.
    if (!GetSafeHwnd()) return;
    // Draws straight away instead of waiting for WM_PAINT; the ValidateRect at the end then drops
    // any paint still pending.
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    xMemDC mem(&dc, &client);
    if (!mem.GetSafeHdc()) return;
    DrawBody(&mem, mem.GetBmpRect());
    mem.EndPaint(SRCCOPY);
    ::ValidateRect(m_hWnd, nullptr);
}

void epWndAxis::UpdateOkButton()
{
    if (!GetSafeHwnd()) return;
    // Under any other kind of parent this does nothing.
    if (auto* dialog = dynamic_cast<epDlgFitting*>(GetParent())) dialog->UpdateOkButton();
}

void epWndAxis::MakeLabelFont(LOGFONTW& lf) const
{
    GetDefLogFont(&lf, 1);
    lf.lfCharSet = 1;
    zwstr face = esSetting::m_pFontList ? esSetting::m_pFontList->GetFontName(m_wFontID, 0) : zwstr(u"Times New Roman");
    // Cuts a long name to 31 characters to leave room for the terminator.
    const int n = std::min(face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i)
        lf.lfFaceName[i] = face.GetAt(i);
    lf.lfFaceName[n] = 0;
    // A negative height asks Windows for the character height, not the cell height. The initial
    // size 900 gives -1269, in the hundredths of a pixel that DrawPlot scales down.
    lf.lfHeight = -(int)(m_wFontSize * 1.41111111);
    lf.lfWeight = (m_bFontStyle & 0x01) ? 700 : 400;
    lf.lfItalic = (m_bFontStyle & 0x02) ? 1 : 0;
}

void epWndAxis::DrawBody(CDC* dc, const RECT& rect)
{
    dc->FillSolidRect(&rect, esColorSet::GetGdiColor(0xFF02));
    // Must agree with GetOrigin, or the mouse would grab the frame beside where it is drawn.
    const POINT origin{(rect.right - rect.left) / 2 + m_nPanX, (rect.bottom - rect.top) / 2 + m_nPanY};
    const BOOL plot = !HasMessage();
    if (plot)
        DrawPlot(dc, rect, origin);
    else
    {
        LOGFONTW lf;
        GetDefLogFont(&lf, 1);
        HFONT font = ::CreateFontIndirectW(&lf);
        // The previous font is kept to be selected back, since a font must not be deleted while it
        // is selected.
        HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), font);
        ::SetTextColor(dc->GetSafeHdc(), esColorSet::GetGdiColor(0xFF01));
        ::SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
        RECT text = rect;
        text.left += 10;
        text.top += 10;
        text.right -= 10;
        text.bottom -= 10;
        ::DrawTextW(dc->GetSafeHdc(), m_strMessage.Str(), -1, &text, DT_WORDBREAK);
        ::SelectObject(dc->GetSafeHdc(), old);
        ::DeleteObject(font);
    }
    xVisualControl::DrawBoxBody(dc->GetSafeHdc(), zRect(rect), 0, 0);
    // Drawn last, so the handles lie over the curves, the shading and the border.
    if (plot && HasRawCurves()) DrawFrame(dc, origin);
}

void epWndAxis::DrawPlot(CDC* dc, const RECT& rect, POINT origin)
{
    eg_graphics::egGraphics g(dc->GetSafeHdc(), 0.01f, 0.01f, eg_gi::egDeviceGdiplus);
    {
        esPageRender render(&g, nullptr, 1.0f, 1.0f);
        // Fitted only when something has changed the axis or its origin; the flag is cleared here
        // so that later paints reuse the result.
        if (m_bInitAxis)
        {
            RECT area = rect;
            m_axis.InitSize(&area, zPoint(origin.x, origin.y), 100);
            m_bInitAxis = FALSE;
        }
        UINT state = g.Save();
        // Turns hundredths into pixels around the origin: the axis point (2500,-1000) lands 25
        // pixels right of it and 10 above.
        Gdiplus::Matrix axes(0.01f, 0, 0, 0.01f, (float)origin.x, (float)origin.y);
        g.SetTransform(&axes);
        LOGFONTW lf;
        MakeLabelFont(lf);
        m_axis.DrawAxis(&render, &m_pen, m_wArrow, m_crLabel, &lf, 0);
        g.Restore(state);
    }
    UINT state = g.Save();
    // The curves are already in pixels, so they are only shifted.
    Gdiplus::Matrix pixels(1, 0, 0, 1, (float)origin.x, (float)origin.y);
    g.SetTransform(&pixels);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    for (epStksSet* s = m_pKeptHead; s; s = s->next)
        s->Draw(&g, TRUE);
    // The current curves come after the kept ones and so lie on top of them.
    m_current.Draw(&g, FALSE);
    g.Restore(state);
    if (!HasRawCurves()) return;
    // The outside of the frame is shaded: the drawing rectangle with the frame cut out.
    zRect frame = m_rcFrame;
    frame.OffsetRect(origin);
    zRect clipped;
    // A frame wholly out of view leaves an empty rectangle, and the whole area is shaded.
    if (!clipped.IntersectRect(&frame, &rect)) clipped.SetRectEmpty();
    eg_graphics::egPath path;
    path.AddRectangle(Gdiplus::Rect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    path.AddRectangle(Gdiplus::Rect(clipped.left, clipped.top, clipped.Width(), clipped.Height()));
    // With alternate filling, the area covered by both rectangles stays unfilled, which makes the
    // hole. The frame had to be clipped first: a part outside the drawing rectangle would be
    // covered once and filled.
    path.SetFillMode(Gdiplus::FillModeAlternate);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // An alpha of 0x3F, about a quarter, lets the curves outside the frame show through.
    eg_graphics::egSolidBrush shade(Gdiplus::Color(0x3F, GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
    state = g.Save();
    Gdiplus::Matrix identity(1, 0, 0, 1, 0, 0);
    // Both rectangles are already in client coordinates.
    g.SetTransform(&identity);
    g.FillPath(&shade, &path);
    g.Restore(state);
}

void epWndAxis::DrawFrame(CDC* dc, POINT origin)
{
    zRect frame = m_rcFrame;
    frame.OffsetRect(origin);
    HDC hdc = dc->GetSafeHdc();
    // GDI draws dotted lines only with a pen of width 1.
    HPEN pen = ::CreatePen(PS_DOT, 1, RGB(0xB0, 0xB0, 0xB0));
    HGDIOBJ old = ::SelectObject(hdc, pen);
    const POINT corners[5] = {{frame.left, frame.top},
                              {frame.left, frame.bottom},
                              {frame.right, frame.bottom},
                              {frame.right, frame.top},
                              {frame.left, frame.top}};
    ::MoveToEx(hdc, corners[0].x, corners[0].y, nullptr);
    for (int i = 1; i < 5; ++i)
        ::LineTo(hdc, corners[i].x, corners[i].y);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // The fifth corner only closes the outline, so it gets no handle.
    for (int i = 0; i < 4; ++i)
    {
        RECT handle{corners[i].x - 3, corners[i].y - 3, corners[i].x + 3, corners[i].y + 3};
        dc->FillSolidRect(&handle, RGB(0xFF, 0xFF, 0xFF));
        dc->Draw3dRect(&handle, shadow, shadow);
    }
}
