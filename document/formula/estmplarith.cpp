// Written arithmetic: the boxes of each kind, the generator that writes a whole column
// calculation (every working line) from its operands, the stored form and the EML tag.
#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/formula/estemplates.h"
#include "document/plots/esmathematical.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
const WORD kArithTmplPlainBox = 16;
const WORD kArithOperandBox = 24;
const WORD kArithShortDivBox = 40;
const WORD kArithOtherBox = 8;
// SetChildSize gives this to each box as m_nLineOffset. The layouts read it through LineGap, which
// multiplies it by the zoom.
const short kArithLineGap = 100;
const DWORD kArithShortDivVersion = 0x02000533;
// Options of the insertion.
const DWORD kArithOptBoxKeep = 1;
const DWORD kArithOptPointFont = 4;
const DWORD kArithOptBoxes = 8;

// Digits with at most one point, and not too long to write out.
bool ArithIsNumberText(const zwstr& s)
{
    // The length is checked first, so an overlong text is refused before the scan. An empty text
    // and a lone "." both pass here, which is why GenerateSteps tests the multiplier and divisor
    // again.
    if (s.GetLength() > esTmplArith::kMaxOperand) return false;
    int points = 0;
    for (int i = 0; i < s.GetLength(); i++)
    {
        const WCHAR c = s[i];
        if (c == '.')
            points++;
        else if (c < '0' || c > '9')
            return false;
    }
    return points <= 1;
}

// Guards the divisor. Long division subtracts it until the difference comes back empty, and taking
// away zero would not bring that end about.
bool ArithHasNonZeroDigit(const zwstr& s)
{
    for (int i = 0; i < s.GetLength(); i++)
        if (s[i] >= '1' && s[i] <= '9') return true;
    return false;
}

// Works in place and leaves leading zeros to the caller: "0.25" becomes "025".
void ArithRemovePoint(zwstr& s)
{
    const int p = s.Find((WCHAR)'.');
    if (p >= 0) s.Remove((unsigned)p, 1);
}

zwstr ArithSum(const zwstr& a, const zwstr& b)
{
    esMathematical m(a, b, 0);
    return m.Matical();
}

// The third argument selects subtraction, where ArithSum passes 0. Long division reads an empty
// result as "does not go any more", so that meaning must be kept.
zwstr ArithDifference(const zwstr& a, const zwstr& b)
{
    esMathematical m(a, b, 1);
    return m.Matical();
}

// Writes the box's lines: the first line takes the first text, every further text a new
// equation line in the given default font.
class ArithBoxWriter
{
public:
    ArithBoxWriter(esEquBox* box, esFontSheet* sheet, WORD font) : m_box(box), m_sheet(sheet), m_font(font) {}
    // Fills the line the box already has. If the box has no first line, the text is dropped by the
    // null test in Set.
    void SetFirst(const zwstr& text) { Set(m_box->GetFirst(), text); }
    void AddLine(const zwstr& text)
    {
        esEQLine* line = new esEQLine();
        line->m_wFont = m_font;
        m_box->Append(line);
        Set(line, text);
    }
    // Counts the first line too, even before its text is set. Long division relies on this to tell
    // whether a product has been written yet.
    int Lines() const { return (int)m_box->GetLineCount(); }

private:
    void Set(esTextLine* line, const zwstr& text)
    {
        if (line) line->SetText(text.GetString(), text.GetLength(), m_sheet, 0xFFFF);
    }
    esEquBox* m_box;
    esFontSheet* m_sheet;
    WORD m_font;
};

// The quotient's leading zeros, the integer part's last digit kept, become spaces so that its
// digits stay over the dividend's.
void ArithZerosToSpaces(zwstr& q)
{
    // The zeros are counted on a copy, because q must keep its length for its digits to keep their
    // columns: "013" becomes " 13".
    zwstr trimmed = q;
    const int n = esMathematical::LTrimZero(trimmed);
    for (int i = 0; i < n; i++) q[i] = ' ';
}
} // namespace

// ---------------------------------------------------------------- creation

void esTmplArith::CreateItem(DWORD kind, esFontSheet* sheet)
{
    // The low four bits of the kind are the number of boxes, so 0x12 makes two and 0x43 makes
    // three.
    AddChild((int)(kind & 0x0F), kArithTmplPlainBox);
    m_wStyle = (WORD)kind;
    SetChildSize();
    SetFontIndexs(sheet);
}

void esTmplArith::SetChildSize()
{
    const int k = GetArithKind();
    const WORD style = (k >= ES_ARITH_ADD && k <= ES_ARITH_MUL) ? kArithOperandBox : k == ES_ARITH_SHORTDIV ? kArithShortDivBox : kArithOtherBox;
    for (int i = 0; i < m_nBoxCount; i++)
    {
        m_ppBoxes[i]->SetFlags(style);
        m_ppBoxes[i]->m_nLineOffset = kArithLineGap;
    }
}

// Returns 0 when the operands are refused. The boxes have been created by then, but the options
// are not applied. A kind that GenerateSteps does not write out still counts as success.
int esTmplArith::CreateFromOperands(DWORD kind, esFontSheet* sheet, const std::vector<zwstr>& operands, DWORD options)
{
    CreateItem(kind, sheet);
    // Replaces the flags SetChildSize has just chosen: when one of these kind bits is set, all
    // boxes get the operand flags, the division boxes included.
    if (kind & 0x70)
        for (int i = 0; i < m_nBoxCount; i++) m_ppBoxes[i]->SetFlags(kArithOperandBox);
    const int answer = GenerateSteps(sheet, operands);
    if (!answer) return 0;
    if ((options & kArithOptPointFont) && sheet)
    {
        int pointFont = -1;
        for (int b = 0; b < m_nBoxCount; b++)
            for (esTextLine* line = m_ppBoxes[b]->GetFirst(); line; line = line->m_pNext)
            {
                const int n = line->length();
                // Lines without a point are left untouched. This also means n is at least 1 for
                // the two arrays below.
                if (line->FindChar(0, (WCHAR)'.') < 0) continue;
                WCHAR* text = new WCHAR[(size_t)n];
                WORD* fonts = new WORD[(size_t)n];
                for (int i = 0; i < n; i++)
                {
                    text[i] = line->GetAt(i);
                    fonts[i] = line->GetFontAt(i);
                    if (text[i] != '.') continue;
                    if (pointFont < 0)
                    {
                        // One bold point font serves every point of the calculation.
                        pointFont = fonts[i];
                        esFont* font = esTmplFont(sheet, fonts[i], 1.0f);
                        if (font && !font->Is(ES_FONT_BOLD))
                        {
                            // A clone is made bold, since the font found in the sheet may serve
                            // other text as well. If the sheet returns a negative index, the
                            // points take the plain font of the first point found.
                            esFont* copy = font->Clone();
                            copy->m_dwFlags |= ES_FONT_BOLD;
                            const int index = sheet->GetIndex(copy);
                            if (index >= 0) pointFont = index;
                        }
                    }
                    fonts[i] = (WORD)pointFont;
                }
                line->SetText(text, fonts, n);
            }
    }
    if (options & (kArithOptBoxKeep | kArithOptBoxes))
    {
        for (int b = 0; b < m_nBoxCount; b++)
        {
            esEquBox* box = m_ppBoxes[b];
            // The gap goes from 100 to 200, and everything the layouts derive from LineGap, such
            // as the distance of rules below products, grows with it.
            box->m_nLineOffset = (short)(box->m_nLineOffset * 2);
            for (esTextLine* line = box->GetFirst(); line; line = line->m_pNext)
            {
                if (!line->isKindOf(esEQLine::ID())) continue;
                esEQLine* eq = static_cast<esEQLine*>(line);
                for (int i = 0; i < eq->length(); i++)
                {
                    const WCHAR c = eq->GetAt(i);
                    // Digits alone get a box; points and the spaces that hold columns do not.
                    if (c >= '0' && c <= '9') eq->SetBoxChar(i, sheet, (int)(options & kArithOptBoxKeep));
                }
            }
        }
    }
    // The texts were changed after creation, and ResetObjSize returns at once for an item that is
    // not marked modified.
    SetModifiedFlagsDown();
    return answer;
}

// ---------------------------------------------------------------- the generator

int esTmplArith::GenerateSteps(esFontSheet* sheet, const std::vector<zwstr>& operands)
{
    // Sums and differences use all operands. Products and quotients use the first two and ignore
    // further ones, though those must still be valid numbers.
    if (operands.size() < 2) return 0;
    for (const zwstr& o : operands)
        if (!ArithIsNumberText(o)) return 0;
    const int kind = m_wStyle & 0xFF;
    // Other kinds return success with their boxes left as created.
    if (kind != 0x12 && kind != 0x22 && kind != 0x32 && kind != 0x43 && kind != 0x53) return 1;
    if (m_nBoxCount < (kind >= 0x43 ? 3 : 2)) return 0;
    // A multiplier without a digit ("" or ".") has no partial products to write.
    if (kind == 0x32 && (operands[1].IsEmpty() || operands[1] == u".")) return 0;
    if (kind >= 0x43 && !ArithHasNonZeroDigit(operands[1])) return 0;

    esTextLine* firstLine = box(0)->GetFirst();
    const WORD font = firstLine ? firstLine->m_wFont : 0;
    if (kind == 0x12 || kind == 0x22)
    {
        ArithBoxWriter ops(box(0), sheet, font), result(box(1), sheet, font);
        int decimals = 0;
        // The largest number of decimals among the operands. Every operand is brought to it,
        // because AlignColumns counts columns from the right and the points would otherwise not
        // stand under each other.
        for (const zwstr& o : operands) decimals = std::max(decimals, esMathematical::GetDotAfter(o));
        // A sum starts at 0 and adds every operand. A difference starts at the first operand and
        // takes away the rest, so 10, 3, 2 gives 10 - 3 - 2 = 5.
        zwstr value = kind == 0x12 ? zwstr(u"0") : operands[0];
        for (size_t i = 0; i < operands.size(); i++)
        {
            zwstr padded = operands[i];
            esMathematical::CheckDotAfter(padded, decimals);
            if (i == 0)
                ops.SetFirst(padded);
            else
                ops.AddLine(padded);
            if (kind == 0x12)
                value = ArithSum(value, operands[i]);
            else if (i > 0)
                value = ArithDifference(value, operands[i]);
        }
        result.SetFirst(value);
        return 1;
    }
    if (kind == 0x32)
    {
        ArithBoxWriter ops(box(0), sheet, font), result(box(1), sheet, font);
        const zwstr& a = operands[0];
        const zwstr& m = operands[1];
        ops.SetFirst(a);
        ops.AddLine(m);
        const int decimals = esMathematical::GetDotAfter(a) + esMathematical::GetDotAfter(m);
        const int start = esMathematical::GetNumStart(m);
        // With a single digit to multiply by, its product is already the answer, so there are no
        // partial products and no total line.
        if (start == m.GetLength() - 1)
        {
            zwstr p = esMathematical::GetProduct(a, m[start]);
            esMathematical::CheckDot(p, decimals);
            result.SetFirst(p);
            return 1;
        }
        // The same shift is kept twice: zeros for the arithmetic, spaces for the page. For 12 x 34
        // the lines are "48", "36 " and the total 48 + 360 = 408; the trailing space moves 36 one
        // column left.
        zwstr total(u"0"), zeros, spaces;
        bool first = true;
        for (int i = m.GetLength() - 1; i >= start; i--)
        {
            // A point in the multiplier adds neither a zero nor a space, so the digits on both
            // sides of it are still one column apart.
            if (m[i] == '.') continue;
            const zwstr p = esMathematical::GetProduct(a, m[i]);
            total = ArithSum(total, p + zeros);
            if (first)
                result.SetFirst(p);
            else
                result.AddLine(p + spaces);
            first = false;
            spaces.Append((WCHAR)' ');
            zeros.Append((WCHAR)'0');
        }
        // The point goes in after all the adding: 1.2 x 3.4 has 1 + 1 decimals, so 408 becomes
        // 4.08.
        esMathematical::CheckDot(total, decimals);
        result.AddLine(total);
        return 1;
    }

    // Long division, in either arrangement of the boxes.
    const bool second = kind == 0x53;
    // The box order differs by kind: 0x43 holds divisor, quotient, working, and 0x53 holds
    // working, divisor, quotient. The layouts index the boxes in the same order.
    esEquBox* work = box(second ? 0 : 2);
    esEquBox* divisorBox = box(second ? 1 : 0);
    esEquBox* quotientBox = box(second ? 2 : 1);
    ArithBoxWriter w(work, sheet, font), dv(divisorBox, sheet, font), qt(quotientBox, sheet, font);
    zwstr u = operands[0], v = operands[1];
    const int dotsV = esMathematical::GetDotAfter(v);
    const bool vHadPoint = v.Find((WCHAR)'.') >= 0;
    const int dotsU = esMathematical::GetDotAfter(u);
    ArithRemovePoint(v);
    ArithRemovePoint(u);
    if (vHadPoint) esMathematical::LTrimZero(v);
    // Both numbers are divided as whole numbers and e corrects the scale. 1.25 / 0.5 has e = 1:
    // 125 / 5 = 25 becomes 2.5 and the dividend is shown as 12.5. 3 / 0.25 has e = -2, so two
    // zeros are appended and 300 / 25 is worked out.
    const int e = dotsU - dotsV;
    for (int i = e; i < 0; i++) u.Append((WCHAR)'0');
    esMathematical::LTrimZero(u);

    if (u == u"0")
        qt.SetFirst(zwstr(u"0"));
    else
    {
        // A remainder that came out exactly zero holds no digit: the next digit brought down
        // starts the partial dividend alone, so that it stands under its dividend digit.
        zwstr r, q;
        // w1 is the length of the last partial dividend written, to which its product is padded. k
        // is how many columns after the product's first digit the next line begins. For 156 / 12
        // the lines after the dividend are "12", " 36", "36", " 0", each placed from the digits of
        // the line before, as AlignBoxColumns expects.
        int w1 = 0, k = 0;
        const int n = u.GetLength();
        for (int i = 0; i < n; i++)
        {
            r.Append(u[i]);
            const zwstr l = r;
            int digit = 0;
            zwstr p(u"0");
            for (;;)
            {
                const zwstr d = ArithDifference(r, v);
                if (d.IsEmpty()) break;
                r = d;
                digit++;
                p = ArithSum(p, v);
            }
            // The remainder is smaller than the divisor before each digit is brought down, so
            // digit is at most 9 and this stays a single character.
            q.Append((WCHAR)('0' + digit));
            if (digit > 0 && r == u"0") r.Empty();
            zwstr trimmed = l;
            esMathematical::LTrimZero(trimmed);
            // A quotient digit 0 writes no working lines except at the last digit of the dividend,
            // and a partial dividend of zeros writes none at all.
            if ((digit > 0 || i == n - 1) && !(trimmed == u"0"))
            {
                // Skipped for the first step, whose partial dividend is the front of the dividend
                // itself on the first line.
                if (w.Lines() > 1) w.AddLine(esMathematical::AddSpaceChar(l, k));
                w1 = l.GetLength();
                k = p.GetLength();
                if (!r.IsEmpty()) k = std::max(0, k - r.GetLength());
                w.AddLine(esMathematical::AddSpace(p, w1));
            }
        }
        if (r.IsEmpty())
            w.AddLine(esMathematical::AddSpaceChar(zwstr(u"0"), k > 0 ? k - 1 : 0));
        else
        {
            // Brought-down zeros keep their columns: the remainder's last digit stays last.
            zwstr rest = r;
            const int dropped = esMathematical::LTrimZero(rest);
            w.AddLine(esMathematical::AddSpaceChar(rest, k + dropped));
        }
        if (e > 0) esMathematical::CheckDot(q, e);
        // In this arrangement the quotient stands under the divisor, so its leading zeros can go.
        // In the other it stands over the dividend and needs them as blanks.
        if (second)
            esMathematical::LTrimZero(q);
        else
            ArithZerosToSpaces(q);
        qt.SetFirst(q);
    }
    if (e > 0) esMathematical::CheckDot(u, e);
    // Set last because the loop needs the bare digits, while the line shows the dividend with its
    // corrected point.
    w.SetFirst(u);
    dv.SetFirst(v);
    return 1;
}

// ---------------------------------------------------------------- storage and texts

ndNode* esTmplArith::MakeEml(ndBuff* buff, DWORD flags)
{
    // Indexed by the kind, so the order must follow the kind numbers. Kind 0 and kinds above 7 get
    // an empty tag.
    static const WCHAR* const tags[] = {u"", u"\\add", u"\\sub", u"\\mul", u"\\div", u"\\fdiv", u"\\bin", u"\\sdiv"};
    const int k = GetArithKind();
    return MakeEmlNode(buff, k <= 7 ? tags[k] : u"", flags | 2, 0);
}

void esTmplArith::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring()) return;
    // The points come from the layout and are not read here, so old ones must not outlive a load.
    m_points.clear();
    const int k = GetArithKind();
    bool fits;
    if (k == ES_ARITH_DIV || k == ES_ARITH_DIV2)
        fits = m_nBoxCount == 3;
    else if (k >= ES_ARITH_ADD && k <= ES_ARITH_SHORTDIV)
        fits = m_nBoxCount == 2;
    else
        // Unknown kinds lay out as a column (two boxes) or a division (three).
        fits = m_nBoxCount == 2 || m_nBoxCount == 3;
    // The layouts fetch boxes by fixed index, so a stored item whose box count does not suit its
    // kind is rejected here.
    ThrowOnDamagedBoxes(!fits);
}

void esTmplArith::CollectStyles(esStyleSheet* sheet) const
{
    esTextItem::CollectStyles(sheet);
    // Raised just for short division, so that documents with the other kinds keep their version.
    // The overload below must do the same.
    if (sheet && GetArithKind() == ES_ARITH_SHORTDIV) sheet->RaiseVersion(kArithShortDivVersion);
}

void esTmplArith::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    esTextItem::CollectStyles(sheet, flags);
    if (sheet && GetArithKind() == ES_ARITH_SHORTDIV) sheet->RaiseVersion(kArithShortDivVersion);
}
