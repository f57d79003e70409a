// The output pass of the mark-up reader: matrices, decorations, arrows, fonts and the other
// commands.
#include <cstdio>
#include <memory>
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/import/tex/txcmdnames.h"
#include "document/import/tex/txcontext.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txnode.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace
{
// The code of the delimiters a matrix environment's first letter chooses; 0 for none.
DWORD MatrixBraceCode(const zwstr& name)
{
    // The case of the letter matters: bmatrix and Bmatrix get different delimiters. An empty name
    // switches on 0 and, like a plain matrix, ends at the default.
    switch (name.GetLength() ? name[0] : 0)
    {
    case u'B':
        return 0x13001191;
    case u'b':
        return 0x130022A2;
    case u'p':
        return 0x130044C4;
    case u'v':
        return 0x130035B5;
    case u'V':
        return 0x130036B6;
    default:
        return 0;
    }
}
} // namespace

// Builds the matrix inside a brace template when the name asks for delimiters, and straight in the
// box otherwise. A single column, or a size the code cannot hold, goes to ProcessMatrixAsLines;
// with two or more columns those lines also get a brace template, with code 0 if the name chose
// none.
int txDocReader::ProcessCmdForMatrix(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    const int rows = item->GetParam1(), columns = item->GetParam2();
    const DWORD braceCode = MatrixBraceCode(item->GetComand());
    esLineBox* target = box;
    // A matrix code holds at most 15 rows and columns: larger ones are written as lines.
    const int asLines = columns < 2 || rows >= 16 || columns >= 16;
    if (braceCode || (asLines && columns >= 2))
    {
        esTextItem* brace = AppendTemplate(new esTmplBrace(), braceCode, box, ctx);
        if (!brace || !(target = brace->GetBox(0))) return 0;
    }
    if (asLines) return ProcessMatrixAsLines(item, target, ctx);
    // Rows and columns take four bits each: 2 rows of 3 columns give 0x1D00 | 0x20 | 3 = 0x1D23. A
    // count of 16 would spill into the neighbouring bits, which is why asLines is settled first.
    esTextItem* m = AppendTemplate(new esTmplMatrix(), 0x1D00u | (DWORD)(rows * 16) | (DWORD)columns, target, ctx);
    if (!m) return 0;
    int row = 0, column = 0;
    return item->EnumChild(
        [&](txNode* n) {
            txCmdItem* cell = tx_cast<txCmdItem>(n);
            if (!cell) return 1;
            // Boxes are numbered row by row. In a matrix of 3 columns, a first row with two cells
            // leaves box 2 untouched, and the second row still starts at box 3.
            const int index = row * columns + column;
            esLineBox* b = index < m->GetBoxCount() ? m->GetBox(index) : nullptr;
            if (!b || !ProcKids(cell, b, ctx)) return 0;
            if (cell->GetCmdID() == TXID_ELEMENT_COL)
                column++;
            else
                row++, column = 0;
            return 1;
        },
        0);
}

// Writes the cells of a row into one line with tabs between them. A cell whose id is not
// TXID_ELEMENT_COL is the last of its row and closes the line.
int txDocReader::ProcessMatrixAsLines(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    return item->EnumChild(
        [&](txNode* n) {
            txCmdItem* cell = tx_cast<txCmdItem>(n);
            if (!cell) return ProcessNode(n, box, ctx);
            if (!ProcKids(cell, box, ctx)) return 0;
            if (cell->GetCmdID() == TXID_ELEMENT_COL) return AppendText(u"\t", box, ctx);
            // If the last line is already closed, the row put nothing after it. It gets a line of
            // its own, so that an empty row is not lost.
            if (IsClosed(box->GetLast()) && !OnAppendLine(box, ctx)) return 0;
            CloseLine(box->GetLast());
            return 1;
        },
        0);
}

// Handles commands that put a mark over or under their argument, in three stages: the two-argument
// ids 320 and 321, then an accent on a single character, then a stretched template for longer
// content.
int txDocReader::ProcessCmdForVector(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    const WORD id = item->GetCmdID();
    if (id == 320 || id == 321)
    {
        txNode* first = item->GetFirst();
        txNode* second = first ? first->Next() : nullptr;
        // Anything but exactly two children is passed over without output, and counts as success.
        if (!second || second->Next()) return 1;
        // The first argument is written to a scratch box just to see whether it comes out as one
        // single character. If that is 0x2322 or 0x2323 under id 320, it chooses a template around
        // the second argument; otherwise the second argument is written alone and the scratch
        // content goes away.
        esEquBox scratch;
        scratch.AddLines(1);
        if (!ProcessNode(first, &scratch, ctx)) return 0;
        const esTextLine* l = scratch.GetFirst();
        const WCHAR c = l && l == scratch.GetLast() && l->length() == 1 ? l->GetAt(0) : 0;
        if (id == 320 && (c == 0x2322 || c == 0x2323))
        {
            esTextItem* t = AppendTemplate(new esTmplVector(), c == 0x2322 ? 0x14001003 : 0x14001005, box, ctx);
            return t && t->GetBox(0) && ProcessNode(second, t->GetBox(0), ctx);
        }
        return ProcessNode(second, box, ctx);
    }
    if (id == 322 || txNameIs(item, u"ddddot")) return 1;
    // The fallback is -1 and not 0, because 0 is the code of acute.
    const int accent = (int)txFindCode(item,
                                     {{u"check", 1}, {u"grave", 2}, {u"dot", 3}, {u"ddot", 4}, {u"dddot", 5},
                                      {u"overline", 6}, {u"bar", 6}, {u"hat", 7}, {u"widehat", 7}, {u"tilde", 8},
                                      {u"widetilde", 8}, {u"vec", 9}, {u"overrightarrow", 9},
                                      {u"overleftarrow", 10}, {u"overleftrightarrow", 11}, {u"breve", 16},
                                      {u"mathring", 17}, {u"acute", 0}},
                                     (DWORD)-1);
    const WCHAR one = item->IsOneChar();
    if (one > 32 && accent >= 0)
    {
        std::unique_ptr<esTmplAcc> acc(new esTmplAcc());
        // The accent goes into the high word and the character into the low one: hat over x is 7 *
        // 65536 + 0x78 = 0x70078.
        acc->CreateItem((DWORD)accent * 65536 + one, nullptr);
        esTmplAcc* placed = acc.get();
        if (!AppendItem(acc.get(), box, ctx)) return 0;
        // After a successful AppendItem the accent no longer belongs to this method, so the
        // pointer lets go of it; on failure it is still deleted here. The font is set through
        // placed, since acc is empty by then.
        acc.release();
        if (esFontSheet* sheet = ctx->GetFontSheet())
            placed->SetFont(sheet->BuildFont(one, sheet->GetActiveFontPound(), 1));
        return 1;
    }
    DWORD code = txFindCode(item,
                          {{u"vec", 0x14004011}, {u"overrightarrow", 0x14004011}, {u"overleftarrow", 0x14004110},
                           {u"overleftrightarrow", 0x14004111}, {u"underrightarrow", 0x1400C011},
                           {u"underleftarrow", 0x1400C110}, {u"underleftrightarrow", 0x1400C111},
                           {u"hat", 0x14001002}, {u"widehat", 0x14001002}, {u"overline", 0x14003001},
                           {u"bar", 0x14003001}, {u"tilde", 0x14001001}, {u"widetilde", 0x14001001},
                           {u"breve", 0x14001005}, {u"underline", 0x1400B001}},
                          0);
    if (!code) return 1;
    txCmdItem* source = item;
    // An underline that holds just another underline becomes one template with the code
    // 0x1400B002. The children are then taken from the inner command, or the inner line would be
    // drawn a second time.
    if (txNameIs(item, u"underline"))
        if (txCmdItem* inner = item->GetSingletonCmd())
            if (txNameIs(inner, u"underline")) code = 0x1400B002, source = inner;
    esTextItem* t = AppendTemplate(new esTmplVector(), code, box, ctx);
    if (!t || !t->GetBox(0)) return 0;
    // The first child goes into the template; later ones follow it in the surrounding box.
    int first = 1;
    return source->EnumChild(
        [&](txNode* n) {
            const int ok = ProcessNode(n, first ? t->GetBox(0) : box, ctx);
            first = 0;
            return ok;
        },
        0);
}

// The number of boxes in the command chooses between two codes for each direction. Any name other
// than xleftarrow takes the second pair.
int txDocReader::ProcessCmdForArrow(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    const int two = item->GetBoxCount() >= 2;
    const DWORD code = txNameIs(item, u"xleftarrow") ? (two ? 0x15000301 : 0x15000101) : (two ? 0x15001300 : 0x15001100);
    esTextItem* t = AppendTemplate(new esTmplArrow(), code, box, ctx);
    return t && FillInOrder(item, t, ctx, 1);
}

int txDocReader::ProcessCmdForBoxs(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    txEnv env(ctx, item->GetCmdID() == 150 ? (DWORD)TXF_ALIGN : 0u, 0);
    return ProcKids(item, box, ctx);
}

// Turns the command name into context flags for its children. mathbf sets two flags, bold and
// upright; a name in neither list has its children written with the context as it is.
int txDocReader::ProcessCmdForFonts(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    const DWORD add = txFindCode(item,
                               {{u"mathbb", TXF_BLACKBOARD}, {u"mathbf", TXF_MATH_BOLD | TXF_MATH_UPRIGHT},
                                {u"mathrm", TXF_MATH_UPRIGHT}, {u"mathit", TXF_MATH_ITALIC},
                                {u"boldsymbol", TXF_MATH_BOLD}, {u"bm", TXF_MATH_BOLD}, {u"textit", TXF_ITALIC},
                                {u"textbf", TXF_BOLD}},
                               0);
    const DWORD remove = txNameIs(item, u"textmd") ? (DWORD)TXF_ITALIC : 0u;
    if (!add && !remove) return ProcKids(item, box, ctx);
    txEnv env(ctx, add, remove);
    return ProcKids(item, box, ctx);
}

int txDocReader::AppendFunc(const WCHAR* name, esLineBox* box, txContext* ctx)
{
    esPhrase phrase(name);
    std::unique_ptr<esTmplFunc> f(new esTmplFunc());
    f->CreateByPhrase(&phrase, ctx->GetFontSheet());
    if (!AppendItem(f.get(), box, ctx)) return 0;
    f.release();
    return 1;
}

// Writes a command back as source text, its name after a backslash and each argument in braces.
// The arguments still go through ProcessNode, so commands inside them are carried out.
int txDocReader::DumpCmd(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    zwstr head(u"\\");
    head += item->GetComand();
    if (!AppendText(head.GetString(), box, ctx)) return 0;
    return item->EnumChild(
        [&](txNode* n) { return AppendText(u"{", box, ctx) && ProcessNode(n, box, ctx) && AppendText(u"}", box, ctx); },
        0);
}

// The scripts that follow the command as siblings are drawn here too. The one on the brace's side
// becomes its label in box 1; the opposite one stays with the content. For an overbrace of x with
// subscript a and superscript b, box 0 holds x with a, and box 1 holds b.
int txDocReader::ProcessHorzBrace(txCmdItem* item, esLineBox* box, txContext* ctx, int over)
{
    txCmdItem *sup, *sub;
    int limits;
    GetSupSub(item->Next(), sup, sub, limits);
    esTextItem* brace = AppendTemplate(new esTmplHorzBrace(), over ? 0x1A000001 : 0x1A000002, box, ctx);
    if (!brace || !brace->GetBox(0)) return 0;
    txCmdItem* wrapped = over ? sub : sup;
    txCmdItem* label = over ? sup : sub;
    esLineBox* content = brace->GetBox(0);
    if (wrapped)
    {
        // Both scripts are flagged as consumed because they are written here, although they stand
        // after this command in the tree.
        wrapped->SetFlags(TXN_CONSUMED);
        esTextItem* s = AppendTemplate(new esTmplScript(), over ? 0x16002292 : 0x16002252, content, ctx);
        if (!s || !s->GetBox(0) || !s->GetBox(1) || !ProcKids(wrapped, s->GetBox(1), ctx)) return 0;
        // The script template has to exist before the item's own children are written, because its
        // box 0 now takes them.
        content = s->GetBox(0);
    }
    if (!ProcKids(item, content, ctx)) return 0;
    if (!label) return 1;
    label->SetFlags(TXN_CONSUMED);
    return brace->GetBox(1) && ProcKids(label, brace->GetBox(1), ctx);
}

int txDocReader::ProcessCmdForOther(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    if (txNameIs(item, u"displaymath"))
    {
        // The first break is made before the display flags are set. The second follows even when
        // the content failed, so the text after the formula starts apart from it; the result
        // returned is that of the content.
        BreakLine(box, ctx);
        txEnv env(ctx, TXF_MATH_BRACKET | TXF_PARA_CENTER | TXF_ALIGN, 0);
        const int ok = ProcKids(item, box, ctx);
        BreakLine(box, ctx);
        return ok;
    }
    if (txNameIs(item, u"text"))
    {
        // Takes the low 16 flags away, so that the content does not inherit the styles of the
        // formula around it.
        txEnv env(ctx, 0, 0xFFFF);
        return ProcKids(item, box, ctx);
    }
    if (txNameIs(item, u"bmod")) return CheckAddSpace(box, ctx) && AppendFunc(u"mod ", box, ctx);
    if (txNameIs(item, u"pmod"))
        return CheckAddSpace(box, ctx) && AppendFunc(u"(mod ", box, ctx) && ProcKids(item, box, ctx) &&
               AppendText(u")", box, ctx);
    if (txNameIs(item, u"overbrace") || txNameIs(item, u"underbrace"))
        return ProcessHorzBrace(item, box, ctx, txNameIs(item, u"overbrace"));
    if (txNameIs(item, u"stackrel")) return DumpCmd(item, box, ctx);
    if (txNameIs(item, u"textcolor"))
    {
        txNode* first = item->GetFirst();
        txNode* second = first ? first->Next() : nullptr;
        // The second argument is written and the first one skipped. With fewer than two arguments
        // there is no output, and still success.
        return !second || ProcessNode(second, box, ctx);
    }
    if (txNameIs(item, u"eqref") || txNameIs(item, u"ref"))
    {
        zwstr key, text;
        // A key that is not in the map, or has an empty text, writes nothing and does not fail the
        // pass.
        if (item->GetSingletonString(key) && m_mapLabels.Lookup(key, text) && !text.IsEmpty())
            return AppendText(text.GetString(), box, ctx);
        return 1;
    }
    if (txNameIs(item, u"tag") || txNameIs(item, u"label") || txNameIs(item, u"notag"))
        return ProcessTag(item, box, ctx);
    return 1;
}

// Gives the line that takes an equation number, with the tab before the number already added. A
// closed last line is left as it is and a new one appended; null means that no line could be had.
esTextLine* txDocReader::BeginTag(esLineBox* box, txContext* ctx)
{
    esTextLine* line = box->GetLast();
    if (IsClosed(line)) line = OnAppendLine(box, ctx);
    if (!line) return nullptr;
    line->AppendTab(0x8000, ctx->GetFontSheet());
    return line;
}

int txDocReader::ProcessTag(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    // Equation numbers belong to paragraphs; a formula line has none.
    const esTextLine* current = box->GetLast();
    if (!current || !current->isKindOf(esPara::ID())) return 1;
    int ok = 1;
    if (txNameIs(item, u"tag"))
    {
        txEnv env(ctx, 0, 0xFFFF);
        ok = BeginTag(box, ctx) && AppendText(u"(", box, ctx) && ProcKids(item, box, ctx) && AppendText(u")", box, ctx);
    }
    else if (txNameIs(item, u"label"))
    {
        txEnv env(ctx, 0, 0xFFFF);
        if (!BeginTag(box, ctx)) return 0;
        // A number is drawn from the counter when no earlier tag, label or notag has marked this
        // context. It is stored under the label's key for ref and eqref, and written even if the
        // key is empty.
        if (!ctx->GetFlags(TXF_TAGGED))
        {
            const zwstr number = NextEquationNumber();
            zwstr key;
            if (item->GetSingletonString(key) && !key.IsEmpty()) m_mapLabels.SetAt(key, number);
            ok = AppendText(number.GetString(), box, ctx);
        }
    }
    // Set after the blocks above, when their txEnv objects are gone. For notag this is the whole
    // effect: a later label in the same context takes no number.
    ctx->AddFlags(TXF_TAGGED);
    return ok;
}

int txDocReader::ProcessCmdForCtrl(txCmdItem* item, esLineBox* box, txContext* ctx)
{
    if (txNameIs(item, u"quad")) return AppendText(u"  ", box, ctx);
    if (txNameIs(item, u"qquad")) return AppendText(u"    ", box, ctx);
    // The d is written upright, unlike a variable of that name.
    if (txNameIs(item, u"diff"))
    {
        txEnv env(ctx, TXF_MATH_UPRIGHT, 0);
        return AppendText(u"d", box, ctx);
    }
    return 1;
}
