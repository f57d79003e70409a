/*
 * Turns the scales of the two axes into placed characters and stroke ends, and paints them or
 * loads them, with the grid lines, into a play-mode subject. ResetLables fills four lists through
 * MakeLabel: left, right, up and down from the origin; ApplyOffsets then moves the labels that
 * have a stored offset. A changed or undone offset raises m_bRebuildLabels, and DrawAllLabels or
 * Load rebuilds once it has a font to measure with. In a label, characters 0 and 1 are no glyphs
 * but come in pairs, as the ends of a minus line or a fraction bar.
 */
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/plots/esaxisobj.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace
{
// Undo of the label offsets: a changed offset (id, old dx, old dy), an added one (its id), a
// removed one brought back (its 9 bytes).
const WORD kLabUndoChanged = 3146;
const WORD kLabUndoAdded = 3147;
const WORD kLabUndoRemoved = 3148;
const WCHAR kLabPi = 0x03C0;

// Gives the digits without a sign, which the callers add themselves; zero gives "0" because the
// loop body runs before its test.
std::u16string LabDigits(long long v)
{
    std::u16string out;
    if (v < 0) v = -v;
    do
    {
        out.insert(out.begin(), (char16_t)(u'0' + v % 10));
        v /= 10;
    } while (v);
    return out;
}

// A coordinate as a LONG, held to the range (stored scales can place labels anywhere).
LONG LabToLong(double v)
{
    // NaN is the one value that differs from itself. It has to be caught here, since clamp would
    // let it through to the conversion.
    if (!(v == v)) return 0;
    return (LONG)std::clamp(v, -2147483000.0, 2147483000.0);
}

BYTE LabId(int base, int i)
{
    // An id has four bits for the step, so 0x40 and step 3 give 0x43. From step 16 on a label gets
    // 0: it is drawn, but cannot be hit or given an offset.
    return i < 16 ? (BYTE)(base + i) : 0;
}

// Glyph advances measured once per font: a page of axes measures the same digits again and again.
class LabAdvanceCache
{
public:
    float Get(const LOGFONTW& lf, WCHAR ch, const std::function<float(WCHAR)>& measure)
    {
        Key key(std::u16string(lf.lfFaceName), lf.lfHeight, lf.lfWeight, lf.lfItalic, ch);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto found = m_advances.find(key);
            if (found != m_advances.end()) return found->second;
        }
        // Measured without the lock, so that a slow measurement holds up no other thread. Two
        // threads may measure the same glyph at once, and the later one then writes its result
        // over the first.
        const float advance = measure(ch);
        std::lock_guard<std::mutex> lock(m_mutex);
        // The whole table is dropped once it has passed 4096 entries, which bounds its memory; the
        // glyphs are measured again as they are needed.
        if (m_advances.size() > 4096) m_advances.clear();
        m_advances[key] = advance;
        return advance;
    }

private:
    using Key = std::tuple<std::u16string, LONG, LONG, BYTE, WCHAR>;
    std::mutex m_mutex;
    std::map<Key, float> m_advances;
};

LabAdvanceCache& LabAdvances()
{
    static LabAdvanceCache cache;
    return cache;
}
} // namespace

// ================================================================ esAxisLab

void esAxisLab::Offset(float dx, float dy)
{
    // Stroke ends are points like the glyphs, so minus lines and fraction bars move along.
    for (Gdiplus::PointF& p : points)
    {
        p.X += dx;
        p.Y += dy;
    }
}

std::u16string esAxisLab::Text() const
{
    // Stroke marks are left out, and with them the sign and the bar: -3 reads "3" and one half
    // reads "12".
    std::u16string out;
    for (WCHAR c : chars)
        if (c > 1) out.push_back(c);
    return out;
}

zRect esAxisLab::GetBounds(int ascent, int descent) const
{
    // Without points there is nothing to start the minimum and maximum from, hence the empty
    // rectangle.
    if (points.empty()) return zRect(0, 0, 0, 0);
    float l = points[0].X, t = points[0].Y, r = l, b = t;
    for (const Gdiplus::PointF& p : points)
    {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    // Sideways the box spans the start points of the glyphs and the stroke ends. With ascent 80,
    // descent 20 and all points at y = 100 it reaches from 40 to 150.
    return zRect(LabToLong(std::floor(l)), LabToLong(std::floor((double)t + (descent - ascent))),
                 LabToLong(std::ceil(r)), LabToLong(std::ceil((double)b + (ascent + descent) / 2.0)));
}

int esAxisLab::HitTest(const zPoint& pt, int ascent, int descent) const
{
    // Points at or left of the label's first point are refused before any glyph is looked at.
    if (points.empty() || !(points[0].X < (float)pt.x)) return 0;
    // Each glyph is tested as a box of the same size, standing on its baseline: ascent 80 and
    // descent 20 make it 50 wide and 70 high.
    const float w = (float)(ascent + descent) / 2, up = (float)ascent - (float)descent / 2;
    for (size_t i = 0; i < chars.size(); i++)
    {
        // Skips spaces and the stroke marks 0 and 1, so a click on a minus line or a fraction bar
        // alone does not hit.
        if (chars[i] <= 32) continue;
        const Gdiplus::PointF& p = points[i];
        if ((float)pt.x >= p.X && (float)pt.x <= p.X + w && (float)pt.y >= p.Y - up && (float)pt.y <= p.Y) return 1;
    }
    return 0;
}

// ================================================================ label texts

std::u16string esAxisObj::DecimalText(long long value, int decimals, bool pi)
{
    // The value counts ten-thousandths: 12500 splits into 1 and 2500.
    const long long n = value / 10000, f = std::llabs(value % 10000);
    // One and minus one times pi are written without the digit 1, provided that no decimals are
    // asked for.
    if (pi && std::llabs(n) == 1 && f == 0 && decimals == 0) return n < 0 ? u"-\u03C0" : u"\u03C0";
    // Appended rather than prefixed: GCC 12 at -O3 misreads the prefixing insert as an overlap.
    std::u16string text;
    // The sign comes from the whole value, because the integer part loses it: -5000 has the
    // integer part 0 and still has to read "-0.5".
    if (value < 0) text += u'-';
    text += LabDigits(n);
    if (f > 0 || decimals > 0)
    {
        text += u'.';
        std::u16string digits;
        // Stops when the rest is used up, so 12500 gives "25" and not "2500". The number of
        // decimals is a minimum and cuts nothing off: 12500 with three decimals reads "1.250", and
        // 12345 with two reads "1.2345".
        for (long long div = 1000, rest = f; div >= 1 && rest > 0; div /= 10)
        {
            digits += (char16_t)(u'0' + rest / div);
            rest %= div;
        }
        while ((int)digits.size() < decimals) digits += u'0';
        text += digits;
    }
    // A plain "0" takes no pi sign.
    if (pi && text != u"0") text += kLabPi;
    return text;
}

int esAxisObj::GetTextCenter(int horizontal, int height, int fraction) const
{
    // A font height may be negative, so its size is used.
    const int h = std::abs(height);
    if (horizontal)
    {
        const int p = xAxis.LabelPos(), t = xAxis.TickStyle();
        if (!p) return 0;
        // Position 1 lies above the x axis and the other positions below it; a reversed y axis
        // swaps the two.
        const bool positive = (p == 1) != (IsRevY() == 0);
        // With a height of 100 and ticks of 30 on the label's side the result is 30 either way.
        // Without ticks there it is 15 below the axis or -10 above it, and a fraction moves 50
        // further out.
        int f = (t == 3 || t == p) ? tickLength - h / 10 : (positive ? h / 20 : 0);
        if (fraction) f += h / 2;
        return positive ? h / 10 + f : -(h / 10 + f);
    }
    const int p = yAxis.LabelPos(), t = yAxis.TickStyle();
    // Fractions stand closer to the y axis than plain numbers: for a height of 100 the gap is 10
    // instead of 25, to which a tick on the label's side adds its length.
    const int b = fraction ? h / 10 : h / 4;
    const bool tickSide = t == 3 || t == p;
    if ((p == 1) != (IsRevX() == 0)) return tickSide ? -(int)tickLength - b : -b;
    return tickSide ? b + tickLength : b;
}

void esAxisObj::MakeLabel(esAxisLab& lab, const std::function<float(WCHAR)>& measure, float x, float glyphY,
                          float barY, long long numerator, long long denominator, bool pi, int align, int decimals,
                          int height) const
{
    const float H = (float)height, minus = 0.4f * H;
    auto widthOf = [&](const std::u16string& s)
    {
        float w = 0;
        for (char16_t c : s) w += measure((WCHAR)c);
        return w;
    };
    // Alignment 1 centres the label on x, 2 ends it there, and any other value starts it there.
    auto startAt = [&](float width) { return align == 1 ? x - width / 2 : align == 2 ? x - width : x; };
    // A denominator of 0 marks a decimal value in ten-thousandths. A fraction that divides evenly
    // also goes this way: 6/3 becomes 20000 and reads "2".
    if (denominator == 0 || numerator % denominator == 0)
    {
        const long long value = denominator == 0 ? numerator : numerator / denominator * 10000;
        std::u16string text = DecimalText(value, denominator == 0 ? decimals : 0, pi);
        const bool negative = !text.empty() && text[0] == u'-';
        // The text loses its minus here because the two marks below draw it; its width has already
        // gone into the start.
        if (negative) text.erase(0, 1);
        const float start = startAt(widthOf(text) + (negative ? minus : 0));
        float cx = start;
        if (negative)
        {
            lab.Add(0, start, barY);
            lab.Add(0, start + minus, barY);
            cx += minus;
        }
        for (char16_t c : text)
        {
            lab.Add((WCHAR)c, cx, glyphY);
            cx += measure((WCHAR)c);
        }
        return;
    }
    // LabDigits drops both signs, so the sign of the fraction is worked out first. The fraction
    // itself is not reduced: 2/4 stays 2/4.
    const bool negative = (numerator < 0) != (denominator < 0);
    std::u16string top = LabDigits(numerator), bottom = LabDigits(denominator);
    bool trailingPi = false;
    // With this option pi joins the numerator, where a 1 gives way to it; otherwise it follows the
    // whole fraction.
    if (pi && (options & 1))
        top = top == u"1" ? std::u16string(1, kLabPi) : top + kLabPi;
    else
        trailingPi = pi;
    const float topW = widthOf(top), bottomW = widthOf(bottom);
    // The field is wider than the longer number by 0.2 of the height on each side.
    const float W = std::max(topW, bottomW) + minus;
    const float piW = trailingPi ? measure(kLabPi) : 0;
    // The minus line of 0.4 and a gap of 0.1. For a height of 100, both numbers 50 wide and the
    // label centred on 200, the minus starts at 130, the bar runs from 185 to 265 and the digits
    // start at 200.
    const float lead = negative ? 0.5f * H : 0;
    const float start = startAt(lead + W + piW);
    const float fs = start + lead;
    if (negative)
    {
        lab.Add(0, start, barY);
        lab.Add(0, start + minus, barY);
    }
    lab.Add(1, fs + 0.05f * H, barY);
    lab.Add(1, fs + W - 0.05f * H, barY);
    float cx = fs + (W - topW) / 2;
    for (char16_t c : top)
    {
        // The numerator stands half a height above the common baseline and the denominator half a
        // height below it.
        lab.Add((WCHAR)c, cx, glyphY - H / 2);
        cx += measure((WCHAR)c);
    }
    cx = fs + (W - bottomW) / 2;
    for (char16_t c : bottom)
    {
        lab.Add((WCHAR)c, cx, glyphY + H / 2);
        cx += measure((WCHAR)c);
    }
    if (trailingPi) lab.Add(kLabPi, fs + W, glyphY);
}

void esAxisObj::ResetLables(const std::function<float(WCHAR)>& measure, float cellAscent, float cellDescent,
                            int height)
{
    // Every esAxisLab pointer handed out before becomes invalid here. The rebuild flag is cleared
    // even when no label is made.
    for (auto& list : m_labs) list.clear();
    m_bRebuildLabels = 0;
    // INT_MIN has no positive counterpart, so it is treated as no height before abs sees it.
    const int H = height == INT_MIN ? 0 : std::abs(height);
    if ((!xAxis.LabelPos() && !yAxis.LabelPos()) || H == 0 || !(cellAscent + cellDescent > 0))
    {
        // Run on the empty lists too, so that each stored offset is marked as not applied.
        ApplyOffsets();
        return;
    }
    // Splits the height in the ratio of the font's ascent and descent: 900 and 300 with a height
    // of 120 give 90 and 30. The second is the remainder, so the two add up to the height despite
    // the truncation.
    m_nAscent = (int)(cellAscent * H / (cellAscent + cellDescent));
    m_nDescent = H - m_nAscent;
    const double r = cellDescent / 2, s = cellAscent + m_nDescent;
    // Distances from the label's line to the baseline, for labels below and above the axis. They
    // add up to the height: in the same example about 103 and 17.
    const double below = H * s / (s + r), above = H * r / (s + r);
    // One axis's labels: values from the origin in steps, in fractions of q or in 1/10000.
    struct Side
    {
        int list, idBase, sign, from, to;
    };
    auto run = [&](const ES_AXIS& a, int horizontal, const Side& side, float glyphLine, float barLine,
                   float fixed, int align, int d)
    {
        const bool frac = a.IsFraction(), pi = a.LabelKind() == 1;
        const long long p = a.Numerator(), q = a.Divisor();
        // The origin is stored in thousandths, and a fraction axis counts from its whole part.
        const long long o = a.OriginValue() / 1000;
        const int step = GetStep(horizontal);
        for (int i = side.from; i <= side.to; i++)
        {
            const long long offset = (long long)side.sign * i;
            const float tick = (float)((horizontal ? m_org.x : m_org.y) + offset * step);
            // The origin's label has id 0, so it cannot be picked or moved.
            esAxisLab lab(i == 0 ? 0 : LabId(side.idBase, i));
            const float gx = horizontal ? tick : fixed;
            const float gy = horizontal ? glyphLine : tick + glyphLine;
            const float by = horizontal ? barLine : tick + barLine;
            // Upwards and rightwards the values grow (vertical offsets are negative upwards).
            const long long k = horizontal ? offset * d : -offset * d;
            // The origin is brought to the denominator q: with an origin of 1 and steps of 1/2,
            // the third step to the right is (2 + 3) / 2, shown as 5/2.
            if (frac)
                MakeLabel(lab, measure, gx, gy, by, o * q + k * p, q, pi, align, 0, H);
            else
                MakeLabel(lab, measure, gx, gy, by,
                          (long long)a.OriginValue() * 10 + k * (long long)a.increment, 0, pi, align,
                          a.Decimals(), H);
            m_labs[side.list].push_back(std::move(lab));
        }
    };
    if (xAxis.LabelPos())
    {
        const int c = GetTextCenter(1, H, xAxis.IsFraction()) + m_org.y;
        const float glyph = c < m_org.y ? (float)(c - above) : (float)(c + below);
        // The bar lies half a height further from the axis than the label's line, on the label's
        // side.
        const float bar = c < m_org.y ? (float)c - H / 2.0f : (float)c + H / 2.0f;
        const int d = IsRevX() ? -1 : 1;
        const int left = m_nSteps[0], right = m_nSteps[1];
        // A step count below 1 on the other side means that the origin is at or beyond that edge
        // of the grid. With right = -2 the left side starts at step 3, which leaves out the steps
        // outside the grid.
        run(xAxis, 1, Side{0, 0x40, -1, right < 1 ? 1 - right : 1, left}, glyph, bar, 0, 1, d);
        if (options & 2) run(xAxis, 1, Side{1, 0x50, 1, 0, 0}, glyph, bar, 0, 1, d);
        run(xAxis, 1, Side{1, 0x50, 1, left < 1 ? 1 - left : 1, right}, glyph, bar, 0, 1, d);
    }
    if (yAxis.LabelPos())
    {
        const int x = GetTextCenter(0, H, yAxis.IsFraction()) + m_org.x;
        // Labels to the left of the y axis end at x and those to the right start there, so their
        // near edges line up.
        const int align = x < m_org.x ? 2 : 0;
        // Centres the text on its tick: for the height of 120 above, the baseline lies about 43
        // under it.
        const float glyph = (float)(below - H / 2.0);
        const int d = IsRevY() ? -1 : 1;
        const int up = m_nSteps[2], down = m_nSteps[3];
        run(yAxis, 0, Side{2, 0x60, -1, down < 1 ? 1 - down : 1, up}, glyph, 0, (float)x, align, d);
        if (options & 4) run(yAxis, 0, Side{3, 0x70, 1, 0, 0}, glyph, 0, (float)x, align, d);
        run(yAxis, 0, Side{3, 0x70, 1, up < 1 ? 1 - up : 1, down}, glyph, 0, (float)x, align, d);
    }
    // Comes last, because it moves finished labels by their bounds.
    ApplyOffsets();
}

void esAxisObj::ApplyOffsets()
{
    for (ES_LABOFFSET& o : m_offsets)
    {
        // An offset whose label is not on the grid at present is kept, but marked as not applied.
        o.applied = 0;
        esAxisLab* lab = GetLabel(o.id);
        if (!lab) continue;
        o.applied = 1;
        const zRect box = GetBounds(lab);
        const zPoint tick = GetLableOrg(lab);
        auto place = [](float d, LONG at, LONG size)
        {
            // Below 0.8 the offset is a share of the label's size, from the tick to the label's
            // middle; from 0.8 on it is a distance from the tick to the label's near edge. With
            // the tick at 200 and a size of 40, 0.5 puts the start at 200, 30 puts it at 230 and
            // -30 at 130.
            if (std::fabs(d) < 0.8f) return (float)at + d * (float)size - (float)size / 2;
            if (d <= -0.8f) return (float)at + d - (float)size;
            return (float)at + d;
        };
        const float left = place(o.dx, tick.x, box.right - box.left);
        const float top = place(o.dy, tick.y, box.bottom - box.top);
        // The target is a place and not a step, so the shift is its distance from where the label
        // stands now.
        lab->Offset(left - (float)box.left, top - (float)box.top);
    }
}

// ================================================================ finding labels

esAxisLab* esAxisObj::GetLabel(BYTE id) const
{
    int list;
    switch (id & 0x70)
    {
    case 0x50: list = 1; break;
    case 0x60: list = 2; break;
    case 0x70: list = 3; break;
    default:
        // Ids without this bit belong to no list; this also keeps id 0 from finding an origin
        // label or one beyond step 15.
        if (!(id & 0x40)) return nullptr;
        list = 0;
        break;
    }
    for (const esAxisLab& lab : m_labs[list])
        if (lab.id == id) return const_cast<esAxisLab*>(&lab);
    return nullptr;
}

zPoint esAxisObj::GetLableOrg(const esAxisLab* label) const
{
    // No label, or one without an id, yields the origin, even for a label far out on the axis.
    if (!label || !label->id) return m_org;
    // The low four bits are the step: 0x53 is the third tick to the right of the origin.
    const int i = label->id & 0xF;
    const int sx = GetStep(1), sy = GetStep(0);
    switch (label->id & 0x70)
    {
    case 0x40: return zPoint(m_org.x - i * sx, m_org.y);
    case 0x50: return zPoint(m_org.x + i * sx, m_org.y);
    case 0x60: return zPoint(m_org.x, m_org.y - i * sy);
    default: return zPoint(m_org.x, m_org.y + i * sy);
    }
}

zRect esAxisObj::GetBounds(const esAxisLab* label) const
{
    return label ? label->GetBounds(m_nAscent, m_nDescent) : zRect(0, 0, 0, 0);
}

BYTE esAxisObj::HittestLables(const zPoint& pt) const
{
    // The lists are searched in the order in which they are drawn, and the first hit wins where
    // labels overlap.
    for (int list : {2, 0, 1, 3})
        for (const esAxisLab& lab : m_labs[list])
            if (lab.id && lab.HitTest(pt, m_nAscent, m_nDescent)) return lab.id;
    return 0;
}

// ================================================================ offsets with undo

int esAxisObj::SetLabOffset(esObject* owner, BYTE id, const Gdiplus::PointF& offset)
{
    // Without an owner the offset changes but leaves no undo record.
    esUndo* undo = owner ? esObject::GetUndo() : nullptr;
    for (ES_LABOFFSET& o : m_offsets)
    {
        if (o.id != id) continue;
        // The same offset again makes no undo step and no rebuild.
        if (o.dx == offset.X && o.dy == offset.Y) return 0;
        if (undo)
        {
            BYTE* block = static_cast<BYTE*>(malloc(9));
            if (!block) zApiThrowMemoryException();
            block[0] = id;
            // Saved before the new values are stored. The floats lie at the odd places 1 and 5 of
            // the block, hence memcpy rather than a float pointer.
            std::memcpy(block + 1, &o.dx, 4);
            std::memcpy(block + 5, &o.dy, 4);
            undo->Rec_Data(owner, kLabUndoChanged, block, 9);
        }
        o.dx = offset.X;
        o.dy = offset.Y;
        m_bRebuildLabels = 1;
        return 1;
    }
    // Appended at the end: undoing an addition takes the last entry, so the order of the list
    // matters.
    m_offsets.push_back(ES_LABOFFSET{id, 0, offset.X, offset.Y});
    if (undo)
    {
        BYTE* block = static_cast<BYTE*>(malloc(1));
        if (!block) zApiThrowMemoryException();
        block[0] = id;
        undo->Rec_Data(owner, kLabUndoAdded, block, 1);
    }
    m_bRebuildLabels = 1;
    return 1;
}

int esAxisObj::OnUndata(WORD& code, void*& data, int& size)
{
    // 0 tells the caller that the record belongs to someone else; 1 means taken, even if the block
    // was too short to use.
    if (code != kLabUndoChanged && code != kLabUndoAdded && code != kLabUndoRemoved) return 0;
    BYTE* bytes = static_cast<BYTE*>(data);
    m_bRebuildLabels = 1;
    if (code == kLabUndoChanged)
    {
        if (!bytes || size < 9) return 1;
        for (ES_LABOFFSET& o : m_offsets)
        {
            if (o.id != bytes[0]) continue;
            float stored[2];
            std::memcpy(stored, bytes + 1, 8);
            // The current offset goes into the block while the stored one takes its place, so the
            // same record undoes and redoes.
            std::memcpy(bytes + 1, &o.dx, 4);
            std::memcpy(bytes + 5, &o.dy, 4);
            o.dx = stored[0];
            o.dy = stored[1];
        }
        return 1;
    }
    if (code == kLabUndoAdded)
    {
        if (m_offsets.empty()) return 1;
        // Takes the last entry without comparing ids; this holds as long as steps are undone in
        // the reverse of their order.
        const ES_LABOFFSET last = m_offsets.back();
        m_offsets.pop_back();
        BYTE* block = static_cast<BYTE*>(malloc(9));
        if (!block) zApiThrowMemoryException();
        block[0] = last.id;
        std::memcpy(block + 1, &last.dx, 4);
        std::memcpy(block + 5, &last.dy, 4);
        // The record frees its own block; the step becomes a removal carrying the record.
        data = block;
        size = 9;
        code = kLabUndoRemoved;
        return 1;
    }
    if (!bytes || size < 9) return 1;
    ES_LABOFFSET back{bytes[0], 0, 0, 0};
    std::memcpy(&back.dx, bytes + 1, 4);
    std::memcpy(&back.dy, bytes + 5, 4);
    // Goes back to the end, where the next undo of the addition looks for it.
    m_offsets.push_back(back);
    BYTE* block = static_cast<BYTE*>(malloc(1));
    if (!block) zApiThrowMemoryException();
    block[0] = back.id;
    data = block;
    size = 1;
    code = kLabUndoAdded;
    return 1;
}

// ================================================================ measuring and drawing

void esAxisObj::ResetLablesFor(eg_graphics::egGraphics* graphics, const LOGFONTW* font)
{
    if (!font || !graphics)
    {
        // A height of zero empties the lists, so no labels from an earlier font remain.
        ResetLables([](WCHAR) { return 0.0f; }, 0, 0, 0);
        return;
    }
    eg_graphics::egFont face(font);
    auto measure = [&](WCHAR ch)
    {
        return LabAdvances().Get(*font, ch,
                                 [&](WCHAR c)
                                 {
                                     Gdiplus::RectF box;
                                     const WORD glyph = (WORD)c;
                                     graphics->MeasureDriverString(&glyph, 1, &face, &box);
                                     return box.Width;
                                 });
    };
    Gdiplus::FontFamily family(font->lfFaceName);
    // When the font's family is not available, ascent and descent come from the generic sans
    // serif.
    const Gdiplus::FontFamily* use = family.GetLastStatus() == Gdiplus::Ok ? &family : Gdiplus::FontFamily::GenericSansSerif();
    const float a = (float)use->GetCellAscent(Gdiplus::FontStyleRegular);
    const float d = (float)use->GetCellDescent(Gdiplus::FontStyleRegular);
    ResetLables(measure, a, d, (int)font->lfHeight);
}

void esAxisObj::DrawLabels(eg_graphics::egGraphics* g, const LOGFONTW& lf, DWORD colour, int observe, BYTE skipId,
                           const esAxisLab* only)
{
    eg_graphics::egFont font(&lf);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    // Minus lines and bars are a twentieth of the font height thick, or one unit in observe mode.
    eg_graphics::egPen pen(colour, observe ? 1.0f : std::abs((float)lf.lfHeight) * 0.05f);
    for (int list : {2, 0, 1, 3})
        for (const esAxisLab& lab : m_labs[list])
        {
            // A skipId of 0 skips nothing, since labels without an id pass the test. The single
            // label is compared by address, so one without an id can be drawn alone too.
            if ((lab.id && lab.id == skipId) || (only && &lab != only)) continue;
            std::vector<WORD> glyphs;
            std::vector<Gdiplus::PointF> at;
            for (size_t i = 0; i < lab.chars.size(); i++)
            {
                if (lab.chars[i] <= 1 && i + 1 < lab.chars.size())
                {
                    g->DrawLine(&pen, lab.points[i], lab.points[i + 1]);
                    // The second end of the stroke has been used, so the loop steps over it.
                    i++;
                    continue;
                }
                glyphs.push_back((WORD)lab.chars[i]);
                at.push_back(lab.points[i]);
            }
            if (!glyphs.empty()) g->DrawChars(glyphs.data(), (int)glyphs.size(), &font, &brush, at.data(), nullptr);
        }
}

int esAxisObj::LabelFont(esRender* render, WORD fontIndex, LOGFONTW* lf, DWORD* colour) const
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    esFont* font = sheet ? sheet->GetFont(fontIndex, 1.0f) : nullptr;
    if (!font) return 0;
    *lf = LOGFONTW{};
    font->GetLogFontEx(lf, 0xFFFF);
    *colour = render->MakeSolidColor(sheet->GetTextColor(fontIndex), 255);
    // A font of height 0 counts as none; the callers then draw nothing.
    return lf->lfHeight != 0;
}

void esAxisObj::DrawLab(esRender* render, esAxisLab* label, WORD fontIndex, Gdiplus::Matrix* m)
{
    LOGFONTW lf;
    DWORD colour = 0;
    eg_graphics::egGraphics* g = render && label ? render->GetGraphics(3) : nullptr;
    if (!g || !LabelFont(render, fontIndex, &lf, &colour)) return;
    const UINT state = g->Save();
    // Prepended, the matrix acts on the label before the transform already set; Restore takes it
    // away again.
    if (m) g->MultiplyTransform(m, Gdiplus::MatrixOrderPrepend);
    // No rebuild is made here, even when one is due: it would clear the lists that the label
    // points into.
    DrawLabels(g, lf, colour, render->IsObserveMode(), 0, label);
    g->Restore(state);
}

void esAxisObj::DrawAllLabels(esRender* render, eg_graphics::egGraphics* g, WORD fontIndex, BYTE skipId)
{
    if (!xAxis.LabelPos() && !yAxis.LabelPos()) return;
    LOGFONTW lf;
    DWORD colour = 0;
    if (!LabelFont(render, fontIndex, &lf, &colour)) return;
    if (m_bRebuildLabels) ResetLablesFor(g, &lf);
    DrawLabels(g, lf, colour, render->IsObserveMode(), skipId, nullptr);
}

// ================================================================ the play-mode scene

void esAxisObj::LoadLines(elfPage* page, elfSubject* subject, const Gdiplus::Matrix* m) const
{
    auto at = [m](LONG x, LONG y)
    {
        Gdiplus::PointF p((float)x, (float)y);
        if (m) m->TransformPoints(&p, 1);
        // Transformed as floats and rounded afterwards, so that truncation does not pull the lines
        // to one side.
        return POINT{LabToLong(std::round(p.X)), LabToLong(std::round(p.Y))};
    };
    if (gridBackground)
    {
        // The brush goes into the subject ahead of the polygon, as the pens below go ahead of
        // their lines.
        subject->Add(page, new elfSolidBrush(gridBackground), 1);
        const POINT corners[4] = {at(m_rcGrid.left, m_rcGrid.top), at(m_rcGrid.right, m_rcGrid.top),
                                  at(m_rcGrid.right, m_rcGrid.bottom), at(m_rcGrid.left, m_rcGrid.bottom)};
        auto* back = new elfPathGeometry(2);
        back->AddPolygon(corners, 4);
        subject->Add(page, back, 1);
    }
    DWORD lastColour = 0;
    // Starting from -1, width and dash differ from the first line's, so it gets a pen even if its
    // colour is 0.
    int lastWidth = -1, lastDash = -1;
    for (const ESLINE& l : m_lines)
    {
        DWORD colour = 0;
        int width = 0, dash = 0;
        ClassPen(l.kind & 0xF, colour, width, dash);
        // A new pen only where the line's differs from the previous one's.
        if (colour != lastColour || width != lastWidth || dash != lastDash)
        {
            subject->Add(page, new elfPen(colour, (float)width, dash), 1);
            lastColour = colour;
            lastWidth = width;
            lastDash = dash;
        }
        auto* line = new elfPathGeometry(1);
        const POINT a = at(l.x1, l.y1), b = at(l.x2, l.y2);
        line->AddExLine(a.x, a.y, b.x, b.y);
        subject->Add(page, line, 1);
    }
}

void esAxisObj::Load(elfPage* page, elfSubject* subject, DWORD colour, LOGFONTW* font, Gdiplus::Matrix* m, DWORD)
{
    if (!page || !subject) return;
    // The grid needs no font, so it is loaded before the test that may end the function.
    if (!m_pos[0][0].empty() || !m_pos[1][0].empty()) LoadLines(page, subject, m);
    if (!font || (!xAxis.LabelPos() && !yAxis.LabelPos())) return;
    if (m_bRebuildLabels)
    {
        // Measured as the screen measures: a graphics over the display's device context.
        HDC display = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
        {
            // The inner block ends the graphics before the device context it draws on is deleted.
            eg_graphics::egGraphics g(display, 1, 1, eg_gi::egDeviceType(1));
            ResetLablesFor(&g, font);
        }
        if (display) ::DeleteDC(display);
    }
    subject->Add(page, new elfFont(font), 1);
    subject->Add(page, new elfPen(colour, std::abs((float)font->lfHeight) * 0.05f, 0), 1);
    // All minus lines and fraction bars of all labels in one path of segments.
    auto* strokes = new elfPathGeometry(1);
    int strokeCount = 0;
    for (int list : {2, 0, 1, 3})
        for (const esAxisLab& lab : m_labs[list])
        {
            std::vector<WORD> glyphs;
            std::vector<float> xy;
            for (size_t i = 0; i < lab.chars.size(); i++)
            {
                Gdiplus::PointF p = lab.points[i];
                if (m) m->TransformPoints(&p, 1);
                if (lab.chars[i] <= 1 && i + 1 < lab.chars.size())
                {
                    Gdiplus::PointF q = lab.points[i + 1];
                    // Both ends go through the matrix one by one, because the path takes whole
                    // coordinates that are already transformed.
                    if (m) m->TransformPoints(&q, 1);
                    strokes->AddExLine(LabToLong(std::round(p.X)), LabToLong(std::round(p.Y)),
                                       LabToLong(std::round(q.X)), LabToLong(std::round(q.Y)));
                    strokeCount++;
                    i++;
                    continue;
                }
                glyphs.push_back((WORD)lab.chars[i]);
                xy.push_back(p.X);
                xy.push_back(p.Y);
            }
            // A label without glyphs adds no text object; its strokes are in the common path
            // already.
            if (glyphs.empty()) continue;
            auto* text = new elfFixedText(glyphs.data(), xy.data(), (int)glyphs.size());
            text->SetTextColor(colour);
            text->SetMatrix(m);
            subject->Add(page, text, 1);
        }
    if (strokeCount)
        subject->Add(page, strokes, 1);
    else
        delete strokes;
}
