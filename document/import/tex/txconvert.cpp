// The output pass of the mark-up reader: commands into formula templates, context flags and text.
#include <cstring>
#include <memory>
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/import/tex/txcmdnames.h"
#include "document/import/tex/txcontext.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// Gives null at the end of the siblings and also when the next node is not a command, so text
// between two commands ends a search for scripts or operands.
txCmdItem* NextCmd(txNode* n)
{
    return n ? tx_cast<txCmdItem>(n->Next()) : nullptr;
}
} // namespace

// Results of 1 mean go on and 0 means failure, which the handlers pass up to their callers. A type
// without a case gives 1, so such a command writes nothing here and does not stop the reading.
int txDocReader::ProcessCommand(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    switch (item->GetType())
    {
    case 0:
        return ProcessCmdForSystem(item, box, ctx);
    case 2:
        // Matrices share type 2 with the other templates and are told apart by their id alone.
        return item->GetCmdID() == TXID_MATRIX ? ProcessCmdForMatrix(item, box, ctx)
                                               : ProcessCmdForTextItem(item, box, ctx);
    case 3:
        return ProcessCmdForVector(item, box, ctx);
    case 4:
    case 5:
        return ProcessCmdForFunc(item, box, ctx);
    case 6:
        return ProcessCmdForArrow(item, box, ctx);
    case 7:
        return ProcessCmdForBoxs(item, box, ctx);
    case 8:
        return ProcessCmdForFonts(item, box, ctx);
    case 9:
        return ProcessCmdForOther(item, box, ctx);
    case 15:
        return ProcessCmdForCtrl(item, box, ctx);
    default:
        return 1;
    }
}

int txDocReader::ProcessCmdForSystem(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    switch (item->GetCmdID())
    {
    case TXID_BEGIN:
        return ProcessCmdForBegint(item, box, ctx);
    case TXID_MATH_BRACKET:
    case TXID_MATH_DDOLLAR:
    {
        // Both line breaks stand outside the guard's block: the text before and after keeps the
        // surrounding flags, and centring and mathematics mode hold for the formula alone. Without
        // the inner block the second break would still run under the formula's flags.
        BreakLine(box, ctx);
        int ok;
        {
            txEnv env(ctx, (item->GetCmdID() == TXID_MATH_BRACKET ? (DWORD)TXF_MATH_BRACKET : (DWORD)TXF_MATH_DISPLAY) | TXF_PARA_CENTER,
                      0);
            ok = ProcKids(item, box, ctx);
        }
        BreakLine(box, ctx);
        return ok;
    }
    case TXID_MATH_PAREN:
    case TXID_MATH_DOLLAR:
    {
        // Inline mathematics changes the mode only; it stays in the current line, so there are no
        // breaks around it.
        txEnv env(ctx, item->GetCmdID() == TXID_MATH_PAREN ? (DWORD)TXF_MATH_PAREN : (DWORD)TXF_MATH_INLINE, 0);
        return ProcKids(item, box, ctx);
    }
    default:
        return 1;
    }
}

int txDocReader::ProcessCmdForBegint(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    DWORD add = 0;
    WCHAR star = 0;
    // Is answers a character that is non-zero on a match and * for the starred form, so one call
    // tells both whether the name fits and whether lines are numbered. For equation the flags
    // become 0x8000 + 0x20000 + 0x40000 = 0x68000; for equation* the last part is left out.
    if ((star = item->Is(u"equation")) != 0)
        add = TXF_MATH_BRACKET | TXF_PARA_CENTER;
    else if ((star = item->Is(u"flalign")) != 0)
        add = TXF_MATH_BRACKET | TXF_PARA_LEFT | TXF_ALIGN;
    else if ((star = item->Is(u"gather")) != 0 || (star = item->Is(u"gathered")) != 0)
        add = TXF_MATH_BRACKET | TXF_PARA_CENTER | TXF_ALIGN;
    if (add)
    {
        if (star != u'*') add |= TXF_NUMBERED;
        BreakLine(box, ctx);
        txEnv env(ctx, add, 0);
        const int ok = ProcKids(item, box, ctx);
        BreakLine(box, ctx);
        return ok;
    }
    if (item->Is(u"array")) return ProcessForArray(item, box, ctx);
    if (item->Is(u"tabular")) return 1;
    if (item->Is(u"cases"))
    {
        // The rows go into the brace's own box, with alignment switched on for them alone. A brace
        // or box that cannot be had ends the reading with 0.
        esTextItem* brace = AppendTemplate(new esTmplBrace(), 0x13001100, box, ctx);
        if (!brace || !brace->GetBox(0)) return 0;
        txEnv env(ctx, TXF_ALIGN, 0);
        return ProcKids(item, brace->GetBox(0), ctx);
    }
    const int aligned = item->Is(u"align") || item->Is(u"aligned") || item->Is(u"multline") || item->Is(u"split") ||
                        item->Is(u"subarray");
    // An environment with none of the names tested runs its children with the flags unchanged, as
    // a guard that adds and removes 0 alters none of them.
    txEnv env(ctx, aligned ? (DWORD)TXF_ALIGN : 0u, 0);
    return ProcKids(item, box, ctx);
}

int txDocReader::ProcessForArray(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    esLineBox* target = box;
    const esTextLine* first = box->GetFirst();
    // The array may write straight into the box only when it has that box to itself: no sibling
    // nodes, an esEquBox, and a single line that is still empty. In any other place its rows would
    // mix with the text around them, so they go into a brace made with code 0.
    const int alone = !item->Next() && !item->Back() && box->isKindOf(esEquBox::ID()) && first &&
                      first == box->GetLast() && !first->length();
    if (!alone)
    {
        esTextItem* brace = AppendTemplate(new esTmplBrace(), 0, box, ctx);
        if (!brace || !(target = brace->GetBox(0))) return 0;
    }
    txEnv env(ctx, TXF_ALIGN, 0);
    return ProcKids(item, target, ctx);
}

int txDocReader::ProcessCmdForTextItem(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    // These three tests must come before the check for children: \left( \right) with nothing
    // between still has to make its brace and not be written out as source text.
    if (txNameIs(item, u"left")) return ProcessCmdForLeftRight(item, box, ctx);
    if (item->GetCmdID() == 54 || item->GetCmdID() == 55) return ProcessCmdForSubOrSup(item, box, ctx);
    if (txNameIs(item, u"mathop")) return ProcessCmdForMathop(item, box, ctx);
    // A template command without arguments is put back as text, so a bare \frac shows as \frac.
    if (!item->GetChildCount())
    {
        zwstr text(u"\\");
        text += item->GetComand();
        return AppendText(text.GetString(), box, ctx);
    }
    if (txNameIn(item, {u"frac", u"dfrac", u"tfrac"}))
    {
        esTextItem* t = AppendTemplate(new esTmplFrac(), txNameIs(item, u"tfrac") ? 0x10 : 0, box, ctx);
        return t && FillInOrder(item, t, ctx, 0);
    }
    if (txNameIs(item, u"sqrt"))
    {
        // The low half of the code is the style word: 0x301 for a radicand alone, 0x302 with an
        // index. The index comes first in the source but stands in the second box, so \sqrt[3]{x}
        // gives {x|3}; the other templates here pass 0 to FillInOrder, not 1.
        esTextItem* t = AppendTemplate(new esTmplRoot(), item->GetBoxCount() < 2 ? 0x12000301 : 0x12000302, box, ctx);
        return t && FillInOrder(item, t, ctx, 1);
    }
    if (txNameIs(item, u"binom"))
    {
        // The brace offers one box for both arguments, which become two lines in it: \binom{n}{k}
        // gives {n/k}.
        esTextItem* t = AppendTemplate(new esTmplBrace(), 0x130044C4, box, ctx);
        if (!t || !t->GetBox(0)) return 0;
        t->GetBox(0)->SetHorzAlign(16);
        return FillInOrder(item, t, ctx, 0) ? 1 : 0;
    }
    return 1;
}

int txDocReader::ProcessCmdForLeftRight(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    std::unique_ptr<esTmplBrace> own(new esTmplBrace());
    esTmplBrace* brace = own.get();
    // The item is created before the delimiters are set, because they change the style word it is
    // created with. A full stop stands for no delimiter and leaves its side as created.
    brace->CreateItem(0, ctx->GetFontSheet());
    const zwstr& p = item->GetParam();
    if (p.GetLength() > 0 && p[0] != u'.') brace->SetLeftBrace(p[0]);
    if (p.GetLength() > 1 && p[1] != u'.') brace->SetRightBrace(p[1]);
    // Until AppendItem succeeds the brace belongs to own and is deleted on failure. Afterwards it
    // belongs to the line, so own has to let go; the plain pointer stays valid for filling the
    // box.
    if (!AppendItem(brace, box, ctx)) return 0;
    own.release();
    esLineBox* inner = brace->GetBox(0);
    return inner && ProcKids(item, inner, ctx);
}

int txDocReader::ProcessCmdForSubOrSup(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    const int isSup = item->GetCmdID() == 54;
    txCmdItem* partner = NextCmd(item);
    // The partner is the script of the other kind directly after this one. A consumed one, or a
    // second script of the same kind, is not paired, and this script is then written alone.
    if (partner && (partner->GetFlags(TXN_CONSUMED) || partner->GetCmdID() != (isSup ? 55 : 54))) partner = nullptr;
    txCmdItem* sup = isSup ? item : partner;
    txCmdItem* sub = isSup ? partner : item;
    item->SetFlags(TXN_CONSUMED);
    if (sup && sub)
    {
        // Marks the partner as used, since its content is written here together with this one's.
        partner->SetFlags(TXN_CONSUMED);
        esTextItem* t = AppendTemplate(new esTmplScript(), 0x160000C2, box, ctx);
        // The superscript goes into box 0 and the subscript into box 1 whichever came first, so
        // x_i^2 gives {2|i}.
        return t && t->GetBox(0) && t->GetBox(1) && ProcKids(sup, t->GetBox(0), ctx) && ProcKids(sub, t->GetBox(1), ctx);
    }
    zwstr one;
    if (item->GetSingletonString(one) && one.GetLength() == 1)
    {
        const WCHAR c = one[0];
        // A lone ring or circle as superscript is a degree sign and becomes plain text, so
        // 30^\circ needs no template. A subscript with the same character goes on to the box
        // below.
        if (isSup && (c == 0x2218 || c == 0x00B0 || c == 0x25CB)) return AppendText(u"\u00B0", box, ctx);
        // One digit fits into the code and needs no box: x^{2} gives 2 + 0x100 = 0x102 and a_3
        // gives 3 + 0x200 = 0x203. The two characters of x^{10} fail the length test and get a
        // template with a box.
        if (c >= u'0' && c <= u'9')
            return AppendTemplate(new esTmplSuper(), (DWORD)(c - u'0') + (isSup ? 0x100 : 0x200), box, ctx) ? 1 : 0;
    }
    esTextItem* t = AppendTemplate(new esTmplScript(), isSup ? 0x16000041 : 0x16000081, box, ctx);
    return t && t->GetBox(0) && ProcKids(item, t->GetBox(0), ctx);
}

// Looks ahead from node for an optional \limits or \nolimits, then for scripts in either order,
// then for an operand. limits becomes 0 without such a word, 1 for \limits and 2 for \nolimits.
// Nothing is marked as consumed here; that is left to the caller.
txCmdItem* txDocReader::GetSupSub(txNode* node, txCmdItem*& sup, txCmdItem*& sub, int& limits)
{
    sup = sub = nullptr;
    limits = 0;
    txCmdItem* c = tx_cast<txCmdItem>(node);
    if (c && (txNameIs(c, u"limits") || txNameIs(c, u"nolimits")))
    {
        limits = txNameIs(c, u"limits") ? 1 : 2;
        c = NextCmd(c);
    }
    for (int taken = 0; c && taken < 2; taken++)
    {
        if (c->GetCmdID() == 54 && c->GetType() == 2)
        {
            // A second script of the same kind ends the search without an operand, but the scripts
            // found so far stay set for the caller.
            if (sup) return nullptr;
            sup = c;
        }
        else if (c->GetCmdID() == 55 && c->GetType() == 2)
        {
            if (sub) return nullptr;
            sub = c;
        }
        else
            break;
        c = NextCmd(c);
    }
    // Only a braced group counts as operand: \sin{x} takes the x into its box, while \sin x leaves
    // it as text behind the function.
    return c && c->GetCmdID() == TXID_BOX ? c : nullptr;
}

int txDocReader::ProcessCmdForFunc(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    txCmdItem *sup, *sub;
    int limits;
    txCmdItem* operand = GetSupSub(item->Next(), sup, sub, limits);
    return OnProcesSubSub(item, box, sup, sub, limits, operand, ctx);
}

int txDocReader::OnProcesSubSub(txCmdItem* item, esLineBox* box, txCmdItem* sup, txCmdItem* sub, int limits,
                                txCmdItem* operand, txContext* ctx)
{
    // Each script sets a bit for a place beside the operator, and the shift by two moves both to
    // the places above and below: 0x400 + 0x800 = 0xC00 becomes 0x300. The operand's 0x80 is added
    // after the shift, or it would move too. With the box count added, \sum_{i=1}^{n}{x} gives
    // 0x300 + 0x80 + 3 = 0x383.
    DWORD flags = (sup ? 0x400u : 0u) | (sub ? 0x800u : 0u);
    int above;
    // These names put their limits above and below unless \nolimits says otherwise; any other
    // operator does so only after \limits.
    if (txNameIn(item, {u"sum", u"prod", u"coprod", u"bigcup", u"bigcap", u"lim", u"nut"}))
        above = limits != 2;
    else
        above = limits == 1;
    if (above) flags >>= 2;
    if (operand) flags |= 0x80;
    const DWORD count = (sup ? 1u : 0u) + (sub ? 1u : 0u) + (operand ? 1u : 0u);
    esTextItem* t = nullptr;
    if (item->GetType() == 4)
    {
        esPhrase phrase(txNameIs(item, u"nut") ? u"Nut" : item->GetComand().GetString());
        // A function gets its flags and box count through the phrase: \lim with a subscript gives
        // 0x200 + 1 = 0x201, \log_2 keeps it beside the name with 0x801.
        phrase.m_wFlags = (WORD)(flags + count);
        std::unique_ptr<esTmplFunc> own(new esTmplFunc());
        own->CreateByPhrase(&phrase, ctx->GetFontSheet());
        if (!AppendItem(own.get(), box, ctx)) return 0;
        t = own.release();
    }
    else
    {
        // The shape shares the word with flags and count without overlapping them: \int_0^1 gives
        // 0x1040 + 0xC00 + 2 = 0x1C42. A name without a row gets 0, the same shape as sum.
        const DWORD shape = txFindCode(item,
                                     {{u"sum", 0}, {u"prod", 0x9000}, {u"coprod", 0xA000}, {u"bigcup", 0xB000},
                                      {u"bigcap", 0xC000}, {u"int", 0x1040}, {u"iint", 0x2040}, {u"iiint", 0x3040},
                                      {u"oint", 0x4040}, {u"oiint", 0x5040}, {u"oiiint", 0x6040}},
                                     0);
        if (!(t = AppendTemplate(new esTmplGiant(), shape + flags + count, box, ctx))) return 0;
    }
    // The boxes as stored (upper limit, lower limit, operand): the operator's GetBox counts
    // from the last one.
    int index = 0;
    // The index advances only for parts that are present, so a subscript without a superscript
    // takes box 0.
    esLineBox* supBox = sup ? t->box(index++) : nullptr;
    esLineBox* subBox = sub ? t->box(index++) : nullptr;
    esLineBox* opBox = operand ? t->box(index++) : nullptr;
    if ((sup && !supBox) || (sub && !subBox) || (operand && !opBox)) return 0;
    // All three are marked before any content is processed; parts that are absent are null in the
    // list and skipped.
    for (txCmdItem* used : {sub, sup, operand})
        if (used) used->SetFlags(TXN_CONSUMED);
    if (sub && !ProcKids(sub, subBox, ctx)) return 0;
    if (sup && !ProcKids(sup, supBox, ctx)) return 0;
    return !operand || ProcKids(operand, opBox, ctx);
}

int txDocReader::ProcessCmdForMathop(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    txCmdItem *sup, *sub;
    int limits;
    txCmdItem* operand = GetSupSub(item->Next(), sup, sub, limits);
    txCmdItem* group = item->GetChildCount() == 1 ? tx_cast<txCmdItem>(item->GetFirst()) : nullptr;
    // Without scripts, with a braced group following, or with more than one child, \mathop adds
    // nothing of its own. Its content is written as usual and the scripts stay unmarked.
    if ((!sup && !sub) || operand || !group) return ProcKids(item, box, ctx);
    // When the group starts with a function or big operator, that one takes the scripts itself, as
    // in \mathop{\sum}_{a}. The operand passed on is null, since the test above has ruled one out.
    if (txCmdItem* inner = tx_cast<txCmdItem>(group->GetFirst()))
        if (inner->GetType() == 4 || inner->GetType() == 5)
        {
            inner->SetFlags(TXN_CONSUMED);
            return OnProcesSubSub(inner, box, sup, sub, limits, nullptr, ctx);
        }
    DWORD code = sup && sub ? 0x160020D3 : sup ? 0x16002052 : 0x16002092;
    // Limits asked for explicitly add 0x200, so the code for both scripts goes from 0x20D3 to
    // 0x22D3.
    if (limits == 1) code += 0x200;
    esTextItem* t = AppendTemplate(new esTmplScript(), code, box, ctx);
    if (!t) return 0;
    const int n = t->GetBoxCount();
    if (sup) sup->SetFlags(TXN_CONSUMED);
    if (sub) sub->SetFlags(TXN_CONSUMED);
    // The base stands in box 0, the superscript in box 1 and the subscript in the last box. With
    // three boxes that is box 2; with two, a lone subscript lands in box 1, which is why it counts
    // from the end.
    if (sub && (!t->GetBox(n - 1) || !ProcKids(sub, t->GetBox(n - 1), ctx))) return 0;
    if (sup && (!t->GetBox(1) || !ProcKids(sup, t->GetBox(1), ctx))) return 0;
    return t->GetBox(0) && ProcKids(item, t->GetBox(0), ctx);
}
