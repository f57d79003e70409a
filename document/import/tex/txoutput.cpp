// The output pass of the mark-up reader: the entry into an equation box, the walk over the node
// tree and the leaves (text, breaks, marks, primes).
#include <memory>
#include "document/import/tex/txcontext.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txfontmaker.h"
#include "document/import/tex/txhint.h"
#include "document/import/tex/txnode.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/style/esfontsheet.h"
#include "document/text/erange.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The text appended with the font the maker gives each character under the context's flags.
void TxAppendInFonts(esTextLine* line, const WCHAR* text, int n, txContext* ctx)
{
    txFontMaker* maker = ctx->GeFontMaker();
    const DWORD flags = ctx->flags();
    // The lambda takes the character by reference, so the maker can replace it as well as pick its
    // font; without a maker the font index is 0.
    line->AppendEx(text, n, [maker, flags](WCHAR& c) { return maker ? maker->MakeFont(c, flags) : (WORD)0; });
}
} // namespace

// Parses the whole text before it writes anything, so a parse error leaves no half-built formula.
// By then the first line of the box has already been emptied.
int txDocReader::ReadLine(esFontSheet* sheet, const WCHAR* text, int count, esLineBox* box)
{
    if (!box || !text || count <= 0) return 0;
    // A second call on the same reader must not leak the first buffer.
    FreeBuffer();
    m_nPos = 0;
    m_nError = 0;
    if (!copy_for_latex(text, count, 0)) return 0;
    if (!box->GetFirst())
        box->AddLines(1);
    else if (box->GetFirst()->length())
        box->GetFirst()->ClearAllContent(1);
    if (!box->GetFirst()) return 0;
    txCmdItem root(u"root", TXCMD_INFO());
    // Only the root may meet the end of the text; under any other id Read would report an unclosed
    // construct.
    root.ResetCmdID(TXID_ROOT);
    Read(&root, TXF_MATH_INLINE);
    if (m_nError) return 0;
    txFontMaker maker(sheet, m_eKind);
    txContext ctx(sheet, &maker);
    ctx.ResetFlags(TXF_MATH_INLINE);
    // Marks of closed lines belong to one run; they are dropped on both sides so that none carries
    // over to the next call.
    m_closed.clear();
    const int ok = ProcKids(&root, box, &ctx);
    m_closed.clear();
    return ok;
}

int txDocReader::ProcKids(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    return item->EnumChild([&](txNode* n) { return ProcessNode(n, box, ctx); }, 0);
}

int txDocReader::ProcessNode(txNode* node, esLineBox* box, txContext* ctx)
{
    // A consumed node counts as done, and a class without a branch here, such as txParam, is
    // passed over; both return 1 to keep the walk going.
    if (node->GetFlags(TXN_CONSUMED)) return 1;
    if (txCmdItem* c = tx_cast<txCmdItem>(node)) return ProcessCommand(c, box, ctx);
    if (txContent* t = tx_cast<txContent>(node)) return AppendText(t->GetText().GetString(), box, ctx);
    if (txBreak* b = tx_cast<txBreak>(node)) return ProcessLineBreak(b->IsReturn(), box, ctx);
    if (txMark* m = tx_cast<txMark>(node)) return ProcessMark(m->GetMark(), box, ctx);
    if (txHint* h = tx_cast<txHint>(node)) return ProcessHint(h, box, ctx);
    if (txImage* img = tx_cast<txImage>(node)) return ProcessImage(img, box, ctx);
    return 1;
}

int txDocReader::AppendText(const WCHAR* text, esLineBox* box, txContext* ctx)
{
    const int n = text ? unicode_string_manager::StrLen(text) : 0;
    if (!n) return 1;
    esTextLine* line = box->GetLast();
    // A closed line takes no more text, so a new line is opened only when something arrives to
    // fill it.
    if (IsClosed(line)) line = OnAppendLine(box, ctx);
    if (!line) return 0;
    TxAppendInFonts(line, text, n, ctx);
    return 1;
}

int txDocReader::AppendItem(esChrObj* object, esLineBox* box, txContext* ctx)
{
    esTextLine* line = box->GetLast();
    if (IsClosed(line)) line = OnAppendLine(box, ctx);
    return line && line->AppendChrObj(object) ? 1 : 0;
}

esTextLine* txDocReader::OnAppendLine(esLineBox* box, txContext* ctx)
{
    esTextLine* current = box->GetLast();
    esPara* para = current && current->isKindOf(esPara::ID()) ? static_cast<esPara*>(current) : nullptr;
    if (para) CheckAddTag(para, ctx);
    box->AddLines(1);
    esTextLine* line = box->GetLast();
    if (para && line && line != current && line->isKindOf(esParaLine::ID()))
    {
        static_cast<esParaLine*>(line)->CopyStylesFrom(para);
        CheckParaHAign(line, ctx);
    }
    return line;
}

void txDocReader::CheckParaHAign(esTextLine* line, txContext* ctx)
{
    esStyleSheet* sheet = ctx->GetStyleSheet();
    if (!sheet || !line->isKindOf(esParaLine::ID())) return;
    esParaLine* para = static_cast<esParaLine*>(line);
    const int left = ctx->GetFlags(TXF_PARA_LEFT) ? 1 : 0, centre = ctx->GetFlags(TXF_PARA_CENTER) ? 1 : 0;
    // Both flags give 3, left alone 0, centre alone 2 and neither 1.
    const int code = left && centre ? 3 : left ? 0 : centre ? 2 : 1;
    const esParaStyle* style = para->GetStyle(sheet);
    if (!style || style->GetHorzAlign() == code) return;
    // The paragraph holds only an index into the sheet, so a changed copy is looked up there;
    // editing the style itself would also move other paragraphs that use it.
    esParaStyle* clone = style->Clone();
    clone->SetHorzAlign(code);
    const int index = sheet->m_paraSheet.GetIndex(clone);
    if (index >= 0) para->SetStyleIdx((WORD)index);
}

void txDocReader::BreakLine(esLineBox* box, txContext* ctx)
{
    esTextLine* line = box->GetLast();
    if (IsClosed(line)) return;
    // CheckAddTag adds no number to a closed line, so it has to run before CloseLine.
    if (line->isKindOf(esPara::ID()) && line->length()) CheckAddTag(line, ctx);
    CloseLine(line);
}

zwstr txDocReader::NextEquationNumber()
{
    zwstr number;
    // Each call uses up a number: with the counter at 3 it gives (1.3) and leaves 4.
    number.Format(u"(1.%d)", m_nEquation++);
    return number;
}

void txDocReader::CheckAddTag(esTextLine* line, txContext* ctx)
{
    if (ctx->GetFlags(TXF_TAGGED))
    {
        // TXF_TAGGED holds back one number only; clearing it lets the next line be numbered.
        ctx->RemoveFlags(TXF_TAGGED);
        return;
    }
    const int n = line->length();
    if (!ctx->GetFlags(TXF_NUMBERED) || IsClosed(line) || !n || line->GetAt(n - 1) == u'\n') return;
    txEnv env(ctx, 0, 0xFFFF);
    line->AppendTab(0x8000, ctx->GetFontSheet());
    const zwstr number = NextEquationNumber();
    TxAppendInFonts(line, number.GetString(), number.GetLength(), ctx);
}

int txDocReader::CheckAddSpace(esLineBox* box, txContext* ctx)
{
    esTextLine* line = box->GetLast();
    // A line that is empty or already ends in a blank or control character needs no space.
    if (IsClosed(line) || !line->length() || line->GetAt(line->length() - 1) <= 32) return 1;
    return AppendText(u" ", box, ctx);
}

int txDocReader::ProcessLineBreak(int isReturn, esLineBox* box, txContext* ctx)
{
    if (ctx->IsMathMode() && (isReturn || !ctx->GetFlags(TXF_ALIGN))) return 1;
    esTextLine* line = box->GetLast();
    if (!line->isKindOf(esPara::ID()) || isReturn || IsClosed(line))
    {
        CloseLine(line);
        return OnAppendLine(box, ctx) ? 1 : 0;
    }
    CheckAddTag(line, ctx);
    return line->AppendLineBreak() ? 1 : 0;
}

int txDocReader::ProcessMark(WCHAR mark, esLineBox* box, txContext* ctx)
{
    // In aligned formulas & becomes a tab; elsewhere it is written as it stands.
    const WCHAR text[2] = {mark == u'&' && ctx->GetFlags(TXF_ALIGN) ? u'\t' : mark, 0};
    return AppendText(text, box, ctx);
}

int txDocReader::ProcessHint(txHint* hint, esLineBox* box, txContext* ctx)
{
    if (hint->GetMarker() != u'\'') return ProcessEmphasis(hint, box, ctx);
    // One template takes at most four primes: six become a piece of 4 and one of 2, with codes
    // 0x304 and 0x302.
    for (int left = hint->GetCount(); left > 0;)
    {
        const int piece = left > 4 ? 4 : left;
        left -= piece;
        if (!AppendTemplate(new esTmplSuper(), 0x300 + (DWORD)piece, box, ctx)) return 0;
    }
    return 1;
}

int txDocReader::ProcessEmphasis(txHint* hint, esLineBox* box, txContext* ctx)
{
    esTextLine* line = box->GetLast();
    // The position is the length of the output line so far, so it must be noted before later text
    // arrives. For **ab** on an empty line the runs get 0 and 2, and the range between them is
    // restyled.
    hint->SetPos(IsClosed(line) ? 0 : line->length());
    hint->PairRun();
    txHint* partner = hint->GetPartner();
    if (!partner)
    {
        // An opening run without a partner writes nothing, while any other unpaired run appears as
        // the characters typed.
        if (hint->GetFlags(TXN_HINT_OPENS)) return 1;
        zwstr text;
        hint->AppendTo(text);
        return AppendText(text.GetString(), box, ctx);
    }
    esFontSheet* sheet = ctx->GetFontSheet();
    const int from = partner->GetPos(), to = hint->GetPos();
    if (!sheet || IsClosed(line) || from < 0 || from >= to || to > line->length()) return 1;
    const int count = hint->GetCount();
    // One marker gives 2, two give 1 and three or more give 3; multiplied by 65536, this lands in
    // the two bits that the mask below clears.
    const DWORD style = count == 1 ? 2 : count == 2 ? 1 : 3;
    esFont font;
    font.CopyFrom(sheet->GetActiveFont());
    font.m_dwFlags = (font.m_dwFlags & ~(DWORD)0x30000) | style * 65536;
    line->ModifyFonts(&font, 0xC0000, 0, sheet, eRange(line, from, to), nullptr);
    return 1;
}

esTextItem* txDocReader::AppendTemplate(esTextItem* tmpl, DWORD code, esLineBox* box, txContext* ctx)
{
    // Takes ownership at once, so the template is freed when the line refuses it; the release
    // comes only after the line has accepted it.
    std::unique_ptr<esTextItem> own(tmpl);
    tmpl->CreateItem(code, ctx->GetFontSheet());
    if (!AppendItem(tmpl, box, ctx)) return nullptr;
    return own.release();
}

int txDocReader::FillInOrder(txCmdItem* item, esTextItem* tmpl, txContext* ctx, int reverse)
{
    const int count = tmpl->GetBoxCount();
    int i = 0;
    return item->EnumChild(
        [&](txNode* n) {
            // Surplus children share the last box, each on a new line: with two boxes the third
            // child goes below the second. A child that writes nothing still uses up its place.
            esLineBox* b = tmpl->GetBox(i < count ? i : count - 1);
            if (!b) return 0;
            if (i >= count)
            {
                CloseLine(b->GetLast());
                if (!OnAppendLine(b, ctx)) return 0;
            }
            i++;
            return ProcessNode(n, b, ctx);
        },
        reverse);
}
