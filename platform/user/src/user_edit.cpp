// "Edit", single- and multi-line: typing, selection by keys and mouse, one-step undo, the
// clipboard, and composition through the input method (whose results arrive as WM_CHAR).
// Lines of a multi-line edit end with "\r\n"; without ES_AUTOHSCROLL they also wrap at the
// client width, and the line queries and keys count the shown lines.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/include/winimm.h"
#include "winclipfmt.h"
#include "winmem.h"

#include <algorithm>
#include <optional>

namespace user
{
namespace ctl
{
namespace edit
{

// Keeps an edit control's text in EditState and answers its window messages. EditProc handles
// creation, font and dialog-code messages itself and routes the others to TextMessage, LineMessage
// or InputMessage. Typing, pasting and deleting end in Replace, which applies the limit, saves the
// undo copy, publishes the text and notifies the parent; caret moves and selections end in Select.
// Shown lines are not stored: Lines works them out from the text, the style and the client width
// when a position, a line query or the painting needs them.
constexpr int kMargin = 2;

// Positions are indexes of UTF-16 units into text, from 0 to text.size(). Code that changes text
// must bring anchor and caret back into that range.
struct EditState : Base
{
    std::u16string text;
    size_t anchor = 0; // the fixed end of the selection
    size_t caret = 0;  // the moving end
    // The text and selection from before the last change, which count only while canUndo is set.
    std::u16string undoText;
    size_t undoAnchor = 0, undoCaret = 0;
    bool canUndo = false;
    bool modified = false;
    bool focused = false;
    bool dragging = false;
    // In UTF-16 units, applied by Replace; WM_SETTEXT does not go through it and may store more.
    size_t limit = 30000;
    WCHAR password = 0;
    // 0 means not measured yet; LineHeight fills it in.
    int lineHeight = 0;
};

bool Multi(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_MULTILINE) != 0;
}

size_t SelMin(const EditState* s)
{
    return std::min(s->anchor, s->caret);
}
size_t SelMax(const EditState* s)
{
    return std::max(s->anchor, s->caret);
}

// One mask character for each UTF-16 unit, so that positions in the shown and the real text match.
// A surrogate pair shows as two.
std::u16string Shown(const EditState* s, const std::u16string& part)
{
    return s->password ? std::u16string(part.size(), s->password) : part;
}

// Measures text in the edit's font through one device context, held for its lifetime.
class Meter
{
public:
    Meter(HWND hwnd, const EditState* s) : hwnd_(hwnd), s_(s), dc_(GetDC(hwnd))
    {
        old_ = SelectObject(dc_, s->font ? (HGDIOBJ)s->font : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~Meter()
    {
        // The old font goes back before the release, as a font must not be deleted while a device
        // context has it selected.
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    // A copy would release the same device context twice.
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;

    int Width(const std::u16string& text) const
    {
        SIZE size{};
        std::u16string shown = Shown(s_, text);
        if (!shown.empty()) GetTextExtentPoint32W(dc_, shown.c_str(), (int)shown.size(), &size);
        return size.cx;
    }
    int Height() const
    {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        // PointToPos divides by this height, so it must not be 0.
        return tm.tmHeight > 0 ? (int)tm.tmHeight : 16;
    }

private:
    HWND hwnd_;
    const EditState* s_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

int Measure(HWND hwnd, EditState* s, const std::u16string& text, int* height = nullptr)
{
    Meter meter(hwnd, s);
    if (height) *height = meter.Height();
    return meter.Width(text);
}

// A shown line: [begin, end) of the text, without its "\r\n" or the spaces a wrap broke at.
struct Line
{
    size_t begin, end;
};

// One comparison tests both bits: ES_MULTILINE must be set and ES_AUTOHSCROLL clear.
bool Wraps(HWND hwnd)
{
    return (StyleOf(hwnd) & (ES_MULTILINE | ES_AUTOHSCROLL)) == ES_MULTILINE;
}

bool HighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// Breaks [b, e) into lines no wider than `room`: after the last space that fits, or, in a word
// longer than the line, after the last character that fits (at least one, never half a pair).
void Wrap(const std::u16string& t, size_t b, size_t e, const Meter& meter, int room, std::vector<Line>& lines)
{
    auto width = [&](size_t from, size_t to) { return meter.Width(t.substr(from, to - from)); };
    // The body runs before the test, so the caller must pass a range that is not empty.
    do
    {
        if (width(b, e) <= room)
        {
            lines.push_back({b, e});
            return;
        }
        // The whole range was just found too wide, so the longest candidate is one unit less: for
        // 10 units the search covers 1 to 9. Starting at 1 even when that does not fit makes sure
        // the loop moves on.
        size_t lo = 1, hi = e - b - 1; // the longest prefix that fits, found by halving
        while (lo < hi)
        {
            // Rounded up: with lo = 4 and hi = 5, mid is 5. Rounded down it would be 4 again and
            // the search would not end.
            size_t mid = (lo + hi + 1) / 2;
            if (width(b, b + mid) <= room) lo = mid;
            else hi = mid - 1;
        }
        size_t fit = b + lo;
        // A cut behind a high surrogate would split its pair. It moves one unit back or, when the
        // line holds nothing else, forward to take the whole pair.
        if (HighSurrogate(t[fit - 1]))
        {
            if (fit - 1 > b) --fit;
            else fit = std::min(fit + 1, e);
        }
        // The search begins at fit itself, since a space just past the last fitting character also
        // ends a whole word. For "abc def" with a fit of 3, t[3] is the space: the line is "abc"
        // and the next one begins at 4.
        size_t space = fit;
        while (space > b && t[space] != u' ')
            --space;
        size_t end = fit, next = fit;
        if (space > b)
        {
            end = space;
            // Runs of spaces are dropped on both sides of the break. In "ab  cd" broken at 3, end
            // goes back to 2 and next goes on to 4.
            while (end > b && t[end - 1] == u' ')
                --end;
            next = space;
            while (next < e && t[next] == u' ')
                ++next;
        }
        lines.push_back({b, end});
        // next is always greater than b here, so the loop ends. When only spaces were left, next
        // equals e and no further line is added.
        b = next;
    } while (b < e);
}

// The shown lines, at least one.
std::vector<Line> Lines(HWND hwnd, const EditState* s)
{
    const std::u16string& t = s->text;
    std::vector<Line> lines;
    // Stays empty for an edit that does not wrap, whose lines follow from the line breaks alone
    // and need no device context.
    std::optional<Meter> meter;
    int room = 0;
    if (Wraps(hwnd))
    {
        meter.emplace(hwnd, s);
        RECT client{};
        GetClientRect(hwnd, &client);
        // At least 1, even in a window narrower than its two margins.
        room = std::max(1, (int)(client.right - client.left) - 2 * kMargin);
    }
    // "ab\r\ncd" gives [0, 2) and [4, 6). A text that ends in a line break gets an empty last
    // line, and an empty text the single line [0, 0).
    for (size_t b = 0;;)
    {
        size_t nl = t.find(u'\n', b);
        size_t e = nl == std::u16string::npos ? t.size() : nl;
        if (e > b && t[e - 1] == u'\r') --e;
        // An empty line goes around Wrap, which needs at least one unit.
        if (meter && e > b) Wrap(t, b, e, *meter, room, lines);
        else lines.push_back({b, e});
        if (nl == std::u16string::npos) return lines;
        b = nl + 1;
    }
}

size_t LineOf(const std::vector<Line>& lines, size_t pos)
{
    auto after = std::upper_bound(lines.begin(), lines.end(), pos, [](size_t p, const Line& l) { return p < l.begin; });
    return (size_t)(after - lines.begin()) - 1;
}

int LineHeight(HWND hwnd, EditState* s)
{
    if (!s->lineHeight) Measure(hwnd, s, u"", &s->lineHeight);
    return s->lineHeight;
}

POINT PosToPoint(HWND hwnd, EditState* s, size_t pos)
{
    std::vector<Line> lines = Lines(hwnd, s);
    size_t line = LineOf(lines, pos);
    int x = Measure(hwnd, s, s->text.substr(lines[line].begin, pos - lines[line].begin));
    return POINT{kMargin + x, kMargin + (int)line * LineHeight(hwnd, s)};
}

size_t PointToPos(HWND hwnd, EditState* s, POINT pt)
{
    std::vector<Line> lines = Lines(hwnd, s);
    int h = LineHeight(hwnd, s);
    size_t line = pt.y < kMargin ? 0 : std::min(lines.size() - 1, (size_t)((pt.y - kMargin) / h));
    if (!Multi(hwnd)) line = 0;
    size_t begin = lines[line].begin, end = lines[line].end;
    size_t best = begin;
    // Walks the character edges and takes the one nearer to the point, the right one at a tie.
    // With edges at 10 and 18, x = 13 gives the left position and x = 14 the right one. Left of
    // the text the result stays at begin, and right of it best ends at the line's end.
    for (size_t p = begin; p <= end; ++p)
    {
        int x = kMargin + Measure(hwnd, s, s->text.substr(begin, p - begin));
        if (x <= pt.x) best = p;
        if (p > begin)
        {
            int prev = kMargin + Measure(hwnd, s, s->text.substr(begin, p - 1 - begin));
            if (pt.x >= prev && pt.x < x) return (pt.x - prev < x - pt.x) ? p - 1 : p;
        }
    }
    return best;
}

void PlaceCaret(HWND hwnd, EditState* s)
{
    // A thread's windows share one caret, so an edit without the focus must not move it.
    if (!s->focused) return;
    POINT p = PosToPoint(hwnd, s, s->caret);
    SetCaretPos(p.x, p.y);
    // The input method's composition window follows the caret.
    if (HIMC imc = ImmGetContext(hwnd))
    {
        COMPOSITIONFORM form{};
        form.dwStyle = 0x0002; // CFS_POINT
        form.ptCurrentPos = p;
        ImmSetCompositionWindow(imc, &form);
        ImmReleaseContext(hwnd, imc);
    }
}

// Clamps both ends to the text, so callers may pass positions beyond it. anchor may lie behind
// caret; SelMin and SelMax put them in order.
void Select(HWND hwnd, EditState* s, size_t anchor, size_t caret)
{
    s->anchor = std::min(anchor, s->text.size());
    s->caret = std::min(caret, s->text.size());
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Stores the text where GetWindowText from another thread finds it.
void Publish(HWND hwnd, EditState* s)
{
    // Calls DefWindowProcW directly, as a WM_SETTEXT sent to the window would come back to
    // TextMessage and reset the selection and the undo state.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)s->text.c_str());
}

// Replaces the selection; with `user` set, this is an edit the parent hears of (EN_UPDATE, then
// EN_CHANGE) and undo can take back. False when nothing could change.
bool Replace(HWND hwnd, EditState* s, std::u16string with, bool user)
{
    if (!Multi(hwnd))
    {
        // A single line keeps only the first line of what arrives.
        size_t br = with.find_first_of(u"\r\n");
        // "ab\ncd" becomes "ab". Text that starts with a break becomes empty and only deletes the
        // selection.
        if (br != std::u16string::npos) with.resize(br);
    }
    size_t a = SelMin(s), b = SelMax(s);
    // What the limit leaves once the selection is gone. The sizes are unsigned and the text may
    // already exceed the limit, so the comparison comes before the subtraction. With a limit of
    // 10, a text of 8 and 3 selected, room is 10 - 5 = 5.
    size_t room = s->limit > s->text.size() - (b - a) ? s->limit - (s->text.size() - (b - a)) : 0;
    bool cut = with.size() > room;
    if (cut)
    {
        with.resize(room);
        // Never split a surrogate pair at the limit.
        if (!with.empty() && with.back() >= 0xD800 && with.back() <= 0xDBFF) with.pop_back();
    }
    // Nothing to insert and nothing to delete: the undo copy and the modified flag stay as they
    // were.
    if (with.empty() && a == b)
    {
        if (cut) Command(hwnd, EN_MAXTEXT);
        return false;
    }
    // Must come before the text changes. For Backspace and Delete the saved selection already
    // covers the character about to go, as the callers stretch it first.
    s->undoText = s->text;
    s->undoAnchor = s->anchor;
    s->undoCaret = s->caret;
    s->canUndo = true;
    s->text.replace(a, b - a, with);
    s->anchor = s->caret = a + with.size();
    s->modified = true;
    Publish(hwnd, s);
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (user)
    {
        // Sent once text, caret and published copy agree, since the parent's handler may read this
        // edit or send it messages.
        Command(hwnd, EN_UPDATE);
        Command(hwnd, EN_CHANGE);
    }
    if (cut) Command(hwnd, EN_MAXTEXT);
    return true;
}

bool ReadOnly(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_READONLY) != 0;
}

void Copy(HWND hwnd, EditState* s)
{
    // A password is never handed out.
    if (s->password || SelMin(s) == SelMax(s)) return;
    std::u16string part = s->text.substr(SelMin(s), SelMax(s) - SelMin(s));
    if (!OpenClipboard(hwnd)) return;
    EmptyClipboard();
    // One unit more for the terminator that CF_UNICODETEXT ends with.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(char16_t));
    if (block)
    {
        auto* p = static_cast<char16_t*>(GlobalLock(block));
        std::copy(part.begin(), part.end(), p);
        p[part.size()] = 0;
        GlobalUnlock(block);
        // A successful call gives the block to the clipboard, so it is freed here only on failure.
        if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}

void Paste(HWND hwnd, EditState* s)
{
    if (ReadOnly(hwnd) || !OpenClipboard(hwnd)) return;
    std::u16string text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT))
    {
        // The block stays the clipboard's, so the text is copied out and the block not freed. It
        // may be larger than its text, which ends at the first zero or, without one, at the end of
        // the block.
        size_t n = GlobalSize(block) / sizeof(char16_t);
        const auto* p = static_cast<const char16_t*>(GlobalLock(block));
        size_t len = 0;
        while (p && len < n && p[len])
            ++len;
        if (p) text.assign(p, len);
        GlobalUnlock(block);
    }
    // Closed before Replace notifies the parent, whose handler may want to open the clipboard
    // itself.
    CloseClipboard();
    if (!text.empty()) Replace(hwnd, s, text, true);
}

void Undo(HWND hwnd, EditState* s)
{
    if (!s->canUndo) return;
    // Undoing twice gives the edit back, as the one-step buffer swaps.
    std::swap(s->text, s->undoText);
    std::swap(s->anchor, s->undoAnchor);
    std::swap(s->caret, s->undoCaret);
    s->modified = true;
    Publish(hwnd, s);
    PlaceCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    Command(hwnd, EN_UPDATE);
    Command(hwnd, EN_CHANGE);
}

// Steps over a "\r\n" or a surrogate pair as one character, so that the caret does not stop inside
// it. In "a\r\nb" it goes from 3 to 1.
size_t PrevPos(const std::u16string& t, size_t p)
{
    if (p == 0) return 0;
    --p;
    if (p > 0 && t[p] == u'\n' && t[p - 1] == u'\r') --p;
    else if (p > 0 && t[p] >= 0xDC00 && t[p] <= 0xDFFF && t[p - 1] >= 0xD800 && t[p - 1] <= 0xDBFF) --p;
    return p;
}

// The counterpart of PrevPos: in "a\r\nb" it goes from 1 to 3. A lone "\r" or half a pair counts
// as one step.
size_t NextPos(const std::u16string& t, size_t p)
{
    if (p >= t.size()) return t.size();
    if (t[p] == u'\r' && p + 1 < t.size() && t[p + 1] == u'\n') return p + 2;
    if (t[p] >= 0xD800 && t[p] <= 0xDBFF && p + 1 < t.size() && t[p + 1] >= 0xDC00 && t[p + 1] <= 0xDFFF) return p + 2;
    return p + 1;
}

// Works out where the caret goes and leaves through Select at the end. Cases that edit, or that
// have nowhere to go, return before that.
void KeyDown(HWND hwnd, EditState* s, UINT key)
{
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    std::vector<Line> lines = Lines(hwnd, s);
    size_t line = LineOf(lines, s->caret);
    size_t to = s->caret;
    switch (key)
    {
    case VK_LEFT:
        // Without Shift, an arrow only collapses a selection to the side it points to. With Shift,
        // the caret moves on while the anchor stays.
        to = (!shift && SelMin(s) != SelMax(s)) ? SelMin(s) : PrevPos(s->text, s->caret);
        break;
    case VK_RIGHT:
        to = (!shift && SelMin(s) != SelMax(s)) ? SelMax(s) : NextPos(s->text, s->caret);
        break;
    case VK_HOME:
        to = ctrl ? 0 : lines[line].begin;
        break;
    case VK_END:
        to = ctrl ? s->text.size() : lines[line].end;
        break;
    case VK_UP:
    case VK_DOWN:
    {
        if (!Multi(hwnd)) return key == VK_UP ? KeyDown(hwnd, s, VK_LEFT) : KeyDown(hwnd, s, VK_RIGHT);
        POINT p = PosToPoint(hwnd, s, s->caret);
        // Up and Down go through pixels: one line height away, then back to the nearest position
        // at that x. The x comes from the present caret, so after passing a short line the earlier
        // column is not restored.
        p.y += key == VK_UP ? -LineHeight(hwnd, s) : LineHeight(hwnd, s);
        // Up on the first line stops here. Down on the last line is held on that line by
        // PointToPos.
        if (p.y < kMargin) return;
        to = PointToPos(hwnd, s, p);
        break;
    }
    case VK_DELETE:
        if (ReadOnly(hwnd)) return;
        if (shift)
        {
            // Sent as a message, so that a window procedure set over this one sees it too.
            SendMessageW(hwnd, WM_CUT, 0, 0);
            return;
        }
        // Stretches an empty selection over the next character for Replace to delete. At the end
        // of the text it stays empty and Replace changes nothing.
        if (SelMin(s) == SelMax(s)) s->caret = NextPos(s->text, s->caret);
        Replace(hwnd, s, u"", true);
        return;
    case VK_INSERT:
        if (ctrl) SendMessageW(hwnd, WM_COPY, 0, 0);
        else if (shift) SendMessageW(hwnd, WM_PASTE, 0, 0);
        return;
    default:
        return;
    }
    Select(hwnd, s, shift ? s->anchor : to, to);
}

void Char(HWND hwnd, EditState* s, WCHAR ch)
{
    switch (ch)
    {
    case 0x01: // Ctrl+A
        Select(hwnd, s, 0, s->text.size());
        return;
    // Ctrl with a letter arrives as the letter's place in the alphabet: C is 0x03, V 0x16, X 0x18
    // and Z 0x1A.
    case 0x03:
        SendMessageW(hwnd, WM_COPY, 0, 0);
        return;
    case 0x16:
        SendMessageW(hwnd, WM_PASTE, 0, 0);
        return;
    case 0x18:
        SendMessageW(hwnd, WM_CUT, 0, 0);
        return;
    case 0x1A:
        SendMessageW(hwnd, WM_UNDO, 0, 0);
        return;
    case u'\b':
        if (ReadOnly(hwnd)) return;
        // Stretches an empty selection back over the character before the caret; at the start of
        // the text it stays empty.
        if (SelMin(s) == SelMax(s)) s->anchor = PrevPos(s->text, s->caret);
        Replace(hwnd, s, u"", true);
        return;
    case u'\r':
        // Enter arrives as "\r" alone, but a line in the text ends with "\r\n".
        if (Multi(hwnd) && !ReadOnly(hwnd)) Replace(hwnd, s, u"\r\n", true);
        return;
    case u'\t':
        if (Multi(hwnd) && !ReadOnly(hwnd)) Replace(hwnd, s, u"\t", true);
        return;
    default:
        break;
    }
    // Tested after the switch, so that selecting all and copying still work in a read-only edit.
    if (ch < 0x20 || ReadOnly(hwnd)) return;
    DWORD style = StyleOf(hwnd);
    // The number and case styles act on typed characters only; pasted text goes straight to
    // Replace and is not filtered.
    if ((style & ES_NUMBER) && (ch < u'0' || ch > u'9')) return;
    if ((style & ES_UPPERCASE) && ch >= u'a' && ch <= u'z') ch = (WCHAR)(ch - 32);
    if ((style & ES_LOWERCASE) && ch >= u'A' && ch <= u'Z') ch = (WCHAR)(ch + 32);
    Replace(hwnd, s, std::u16string(1, ch), true);
}

void Paint(HWND hwnd, EditState* s)
{
    Painter p(hwnd, s->font);
    HDC dc = p.dc();
    RECT r = p.client();
    FillSys(dc, r, ReadOnly(hwnd) || !IsWindowEnabled(hwnd) ? COLOR_BTNFACE : COLOR_WINDOW);
    std::vector<Line> lines = Lines(hwnd, s);
    int h = LineHeight(hwnd, s);
    size_t a = SelMin(s), b = SelMax(s);
    for (size_t line = 0; line < lines.size(); ++line)
    {
        size_t begin = lines[line].begin, end = lines[line].end;
        int y = kMargin + (int)line * h;
        if (y > r.bottom) break;
        // The selection shows only while the edit has the focus. One that starts exactly at the
        // line's end passes the test but gives a bar of no width.
        if (s->focused && a < b && b > begin && a <= end)
        {
            // The part of the selection on this line: for a selection of [1, 6) over lines [0, 2)
            // and [4, 8), the bars cover 1 to 2 and 4 to 6.
            size_t from = std::max(a, begin), upto = std::min(b, end);
            int x0 = kMargin + Measure(hwnd, s, s->text.substr(begin, from - begin));
            int x1 = kMargin + Measure(hwnd, s, s->text.substr(begin, upto - begin));
            // Filled before the text is drawn, which would otherwise be covered.
            FillSys(dc, RECT{x0, y, x1, y + h}, COLOR_HIGHLIGHT);
        }
        std::u16string shown = Shown(s, s->text.substr(begin, end - begin));
        // DT_NOPREFIX shows an "&" as itself and not as an underline.
        Text(dc, shown, RECT{kMargin, y, r.right, y + h}, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS,
             IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    }
}

// The messages of the text, the selection, the limit, undo and the modified flag.
LRESULT TextMessage(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_SETTEXT:
    {
        std::u16string t = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        if (!Multi(hwnd))
        {
            size_t br = t.find_first_of(u"\r\n");
            if (br != std::u16string::npos) t.resize(br);
        }
        // Sets the text without Replace: the limit is not applied, the undo state is dropped and
        // the caret goes to the start.
        s->text = t;
        s->anchor = s->caret = 0;
        s->canUndo = false;
        s->modified = false;
        Publish(hwnd, s);
        PlaceCaret(hwnd, s);
        InvalidateRect(hwnd, nullptr, TRUE);
        // A multi-line edit does not notify its parent when its text is set by message.
        if (!Multi(hwnd))
        {
            Command(hwnd, EN_UPDATE);
            Command(hwnd, EN_CHANGE);
        }
        return TRUE;
    }
    case WM_GETTEXT:
    {
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (!out || wParam == 0) return 0;
        // wParam includes the terminator, so a buffer of 4 gets at most 3 characters and the zero.
        size_t n = std::min(s->text.size(), (size_t)wParam - 1);
        std::copy_n(s->text.data(), n, out);
        out[n] = 0;
        return (LRESULT)n;
    }
    case WM_GETTEXTLENGTH:
        return (LRESULT)s->text.size();
    case EM_GETSEL:
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = (DWORD)SelMin(s);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = (DWORD)SelMax(s);
        // Each half of the result has 16 bits, so larger positions are held at 0xFFFF there; the
        // pointers receive them in 32 bits.
        return MAKELONG(std::min<size_t>(SelMin(s), 0xFFFF), std::min<size_t>(SelMax(s), 0xFFFF));
    case EM_SETSEL:
    {
        // -1 as the start removes the selection; an end of -1 means the end of the text.
        long a = (long)(int)wParam, b = (long)(int)lParam;
        if (a == -1)
        {
            Select(hwnd, s, s->caret, s->caret);
            return 0;
        }
        size_t n = s->text.size();
        size_t from = a < 0 ? n : std::min((size_t)a, n);
        size_t to = b < 0 ? n : std::min((size_t)b, n);
        // The start becomes the anchor and the end the caret, so a start behind the end puts the
        // caret in front. 0 and -1 select the whole text.
        Select(hwnd, s, from, to);
        return 0;
    }
    case EM_REPLACESEL:
    {
        std::u16string with = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        // Replace overwrites the undo state, so it is kept here and put back when wParam says that
        // the change is not to be undone.
        bool couldUndo = s->canUndo;
        std::u16string keep = s->undoText;
        size_t ka = s->undoAnchor, kc = s->undoCaret;
        Replace(hwnd, s, with, true);
        if (!wParam)
        {
            s->canUndo = couldUndo;
            s->undoText = keep;
            s->undoAnchor = ka;
            s->undoCaret = kc;
        }
        return 0;
    }
    case EM_LIMITTEXT:
        // 0 asks for the largest limit rather than for none of the text.
        s->limit = wParam ? (size_t)wParam : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return (LRESULT)s->limit;
    case EM_CANUNDO:
        return s->canUndo;
    case EM_UNDO:
    case WM_UNDO:
        if (!s->canUndo) return FALSE;
        Undo(hwnd, s);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        s->canUndo = false;
        s->undoText.clear();
        return 0;
    case EM_GETMODIFY:
        return s->modified;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
        // The read-only state lives in the window style alone, where ReadOnly looks it up on each
        // call.
        SetWindowLongW(hwnd, GWL_STYLE, (LONG)(wParam ? StyleOf(hwnd) | ES_READONLY : StyleOf(hwnd) & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        s->password = (WCHAR)wParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return s->password;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The messages about lines, and the clipboard's.
LRESULT LineMessage(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case EM_GETLINECOUNT:
        return (LRESULT)Lines(hwnd, s).size();
    case EM_GETFIRSTVISIBLELINE:
        return 0;
    case EM_LINEINDEX:
    {
        std::vector<Line> lines = Lines(hwnd, s);
        // The cast lets -1, the caret's line, match whether it arrives 32 or 64 bits wide.
        size_t line = (int)wParam == -1 ? LineOf(lines, s->caret) : (size_t)wParam;
        return line < lines.size() ? (LRESULT)lines[line].begin : -1;
    }
    case EM_LINEFROMCHAR:
    {
        size_t pos = (int)wParam == -1 ? s->caret : std::min((size_t)wParam, s->text.size());
        return (LRESULT)LineOf(Lines(hwnd, s), pos);
    }
    // Takes a character position, not a line number, and gives the length of the shown line that
    // holds it.
    case EM_LINELENGTH:
    {
        std::vector<Line> lines = Lines(hwnd, s);
        size_t pos = (int)wParam == -1 ? s->caret : std::min((size_t)wParam, s->text.size());
        const Line& line = lines[LineOf(lines, pos)];
        return (LRESULT)(line.end - line.begin);
    }
    case EM_GETLINE:
    {
        std::vector<Line> lines = Lines(hwnd, s);
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        if (!out || wParam >= lines.size()) return 0;
        // The buffer's first word gives its size; the line is not terminated.
        size_t room = *reinterpret_cast<WORD*>(out);
        size_t begin = lines[wParam].begin, end = lines[wParam].end;
        size_t n = std::min(room, end - begin);
        // Writes over the word that held the buffer's size, which is why room is read first.
        std::copy_n(s->text.data() + begin, n, out);
        return (LRESULT)n;
    }
    case EM_SCROLLCARET:
        return TRUE;
    case WM_CUT:
        // Copy refuses a password edit, so a cut that went on would delete the text without
        // putting it on the clipboard.
        if (ReadOnly(hwnd) || s->password) return 0;
        Copy(hwnd, s);
        Replace(hwnd, s, u"", true);
        return 0;
    case WM_COPY:
        Copy(hwnd, s);
        return 0;
    case WM_PASTE:
        Paste(hwnd, s);
        return 0;
    case WM_CLEAR:
        if (!ReadOnly(hwnd)) Replace(hwnd, s, u"", true);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Keys, the mouse, the focus, the painting and the size.
LRESULT InputMessage(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_KEYDOWN:
        KeyDown(hwnd, s, (UINT)wParam);
        return 0;
    case WM_CHAR:
        Char(hwnd, s, (WCHAR)wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        // WM_SETFOCUS is handled inside this call and creates the caret that Select then places.
        SetFocus(hwnd);
        size_t pos = PointToPos(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        bool extend = (wParam & MK_SHIFT) != 0;
        Select(hwnd, s, extend ? s->anchor : pos, pos);
        s->dragging = true;
        // Keeps the moves and the release coming when the pointer leaves the edit during a drag.
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->dragging && GetCapture() == hwnd)
            Select(hwnd, s, s->anchor, PointToPos(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_LBUTTONUP:
        if (s->dragging)
        {
            s->dragging = false;
            // Checked first, so that a capture another window has taken meanwhile is left to it.
            if (GetCapture() == hwnd) ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
        s->focused = true;
        // A new caret starts hidden; it is placed before ShowCaret, so it does not appear at a
        // wrong spot first.
        CreateCaret(hwnd, nullptr, 1, LineHeight(hwnd, s));
        PlaceCaret(hwnd, s);
        ShowCaret(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        DialogFocusChanged(hwnd);
        Command(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Cleared first, so that PlaceCaret leaves the caret alone from here on.
        s->focused = false;
        // A press cut short by a focus change gives the mouse back: its release is no longer
        // this edit's to see.
        if (s->dragging && GetCapture() == hwnd) ReleaseCapture();
        s->dragging = false;
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, TRUE);
        Command(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_SIZE:
        // A wrapping edit's lines follow its width.
        if (Wraps(hwnd))
        {
            PlaceCaret(hwnd, s);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The edit control's window procedure: each family of messages has its own step.
LRESULT EditProc(HWND hwnd, EditState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The families of messages, each handed to its own step.
    static const MessageFamily<EditState> kFamilies[] = {
        {TextMessage,
         {WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_LIMITTEXT,
          EM_GETLIMITTEXT, EM_CANUNDO, EM_UNDO, WM_UNDO, EM_EMPTYUNDOBUFFER, EM_GETMODIFY, EM_SETMODIFY,
          EM_SETREADONLY, EM_SETPASSWORDCHAR, EM_GETPASSWORDCHAR}},
        {LineMessage,
         {EM_GETLINECOUNT, EM_GETFIRSTVISIBLELINE, EM_LINEINDEX, EM_LINEFROMCHAR, EM_LINELENGTH, EM_GETLINE,
          EM_SCROLLCARET, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR}},
        {InputMessage,
         {WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_LBUTTONUP, WM_SETFOCUS,
          WM_KILLFOCUS, WM_PAINT, WM_SIZE}},
    };
    switch (msg)
    {
    case WM_SETFONT:
        s->lineHeight = 0; // measured again with the new font
        return 0;
    case WM_NCCREATE:
    {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // A window made without a name starts with an empty text.
        if (cs->lpszName) s->text = cs->lpszName;
        if (cs->style & ES_PASSWORD) s->password = u'*';
        if (!(cs->style & ES_MULTILINE))
        {
            size_t br = s->text.find_first_of(u"\r\n");
            if (br != std::u16string::npos) s->text.resize(br);
        }
        LRESULT r = DefWindowProcW(hwnd, msg, wParam, lParam);
        // Published after DefWindowProcW has handled the creation, so that the text cut to its
        // first line is the one that stays.
        Publish(hwnd, s);
        return r;
    }
    case WM_GETDLGCODE:
    {
        // These bits steer IsDialogMessageW: arrows stay with the edit, and typed characters are
        // not looked up as mnemonics. Tab is not asked for, so it moves the focus.
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Null when the caller asks in general and not about one message.
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // A multi-line edit takes Enter only with ES_WANTRETURN; Tab and Escape stay the dialog's.
        if (Multi(hwnd) && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && (StyleOf(hwnd) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    default:
        break;
    }
    return RouteToFamily(kFamilies, hwnd, s, msg, wParam, lParam);
}

} // namespace edit

void RegisterEdit()
{
    // CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which InputMessage treats
    // like a first press.
    RegisterControlClass(WC_EDITW, &ControlProc<edit::EditState, &edit::EditProc>, CS_DBLCLKS | CS_PARENTDC, 0, LoadCursorW(nullptr, IDC_IBEAM));
}

} // namespace ctl
} // namespace user
