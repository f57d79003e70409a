// The mark-up reader's output into a mini document: the entry and the final pass over the
// paragraphs.
#include <gdiplus.h>
#include <algorithm>
#include <memory>
#include "document/canvas/escanvas.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"
#include "document/doc/esminidoc.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/esintext.h"
#include "document/import/tex/txcontext.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txfontmaker.h"
#include "document/import/tex/txnode.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

// The first cell is emptied and given one fresh line before the tree is written, so its earlier
// content is gone even when the conversion then answers 0.
int txDocReader::ReadDoc(txCmdItem* root, esMiniDoc* doc)
{
    if (!root || !doc || !doc->GetMainTable()) return 0;
    esLineBox* box = doc->GetMainTable()->GetFirstCell();
    esStyleSheet* sheet = doc->GetStyleSheet();
    if (!box) return 0;
    // The maker must outlive the context, which holds a pointer to it. Its destructor puts the
    // sheet's active font back on every return below.
    txFontMaker maker(sheet, m_eKind);
    txContext ctx(sheet, &maker);
    box->RemoveAllItems();
    box->AddLines(1);
    if (!box->GetFirst()) return 0;
    if (box->GetFirst()->isKindOf(esParaLine::ID()))
    {
        esParaLine* para = static_cast<esParaLine*>(box->GetFirst());
        if (const esParaStyle* style = para->GetStyle(sheet))
        {
            // The style is edited as a clone, so other paragraphs that share it keep theirs. When
            // the sheet gives no index, the paragraph stays with its old style.
            esParaStyle* clone = style->Clone();
            clone->Set(0x80, 1);
            const int index = sheet->m_paraSheet.GetIndex(clone);
            if (index >= 0) para->SetStyleIdx((WORD)index);
        }
        para->SetLeadingValue(50);
        para->SetSpacingValue(m_eKind == emark_AI ? 200 : 180);
        para->ResetCompos(sheet);
    }
    // The set holds bare line addresses. It is cleared before reading so that a new line at an old
    // address is not taken for a closed one, and again afterwards because OnEndRead deletes lines.
    m_closed.clear();
    const int ok = ProcKids(root, box, &ctx);
    if (ok) OnEndRead(box, sheet);
    m_closed.clear();
    return ok;
}

void txDocReader::FitPictureSize(int& cx, int& cy)
{
    if (cx <= 0 || cy <= 0) return;
    // The smaller ratio keeps both sides within the limits: 90000 x 30000 gives min(0.5, 2.5) =
    // 0.5 and so 45000 x 15000. Pictures that already fit are never enlarged.
    const double factor = std::min(45000.0 / cx, 75000.0 / cy);
    if (factor >= 1) return;
    cx = (int)(cx * factor);
    cy = (int)(cy * factor);
}

int txDocReader::ProcessImage(txImage* image, esLineBox* box, txContext* ctx)
{
    Gdiplus::Image* picture = image->TakeImage();
    if (!picture) return 0;
    esTextLine* line = box->GetLast();
    if (IsClosed(line)) line = OnAppendLine(box, ctx);
    // The conversion takes the picture over, whatever its answer.
    esDtImg* converted = esDtImg::FromImage(picture);
    if (!converted) return 0;
    // The entry is owned here until release() passes it to SafeAdd, so the early return below
    // frees it.
    std::unique_ptr<esImageObj> entry(new esImageObj(converted));
    esStyleSheet* sheet = ctx->GetStyleSheet();
    if (!line || !line->isKindOf(esPara::ID()) || !sheet) return 0;
    zSize size;
    {
        // The inner scope ends the measuring object before the entry it was built on is handed
        // over.
        esImage measure(entry.get());
        size = measure.GetLagicSize();
    }
    int cx = size.cx, cy = size.cy;
    FitPictureSize(cx, cy);
    esImageObj* listed = esImageObj::SafeAdd(sheet, entry.release());
    if (!listed || listed->m_wIndex == 0xFFFF) return 0;
    const RECT frame{0, 0, cx, cy};
    auto* canvas = new esCanvas();
    canvas->AddItem(new esShapeHolder(listed->m_wIndex, sheet, &frame, nullptr), 1);
    if (!esEmbedder::EmbedAt(canvas, line, line->length(), sheet, nullptr))
    {
        // The canvas is deleted here only when embedding is refused; after a success the line has
        // it.
        delete canvas;
        return 0;
    }
    return 1;
}

void txDocReader::OnEndRead(esLineBox* box, esStyleSheet* sheet)
{
    if (!box->GetFirst() || !box->GetFirst()->isKindOf(esPara::ID())) return;
    // Tables come first because their header, delimiter and body must still be separate lines, and
    // the joining below would merge them in Markdown.
    if (m_eKind == emark_AI || m_eKind == emark_markdown) BuildTables(box, sheet);
    const int join = m_eKind != emark_AI;
    // The first line of the paragraph being gathered. Outside the model answer's kind, lines "a",
    // "b", "", "c" become "ab" and "c": an empty line ends the run, and so does a line that holds
    // just a table.
    esTextLine* runStart = nullptr;
    for (esTextLine* line = box->GetFirst(); line;)
    {
        // Taken first, because the current line may be deleted below.
        esTextLine* next = line->m_pNext;
        if (!line->length())
        {
            // Keep one line in the box, as an empty document has.
            if (line != box->GetFirst() || next)
            {
                box->DetachLines(line, line);
                delete line;
            }
            runStart = nullptr;
        }
        else if (line->length() == 1 && line->IsTable(0))
            runStart = nullptr;
        else if (join && runStart)
        {
            runStart->TransferText(line, line->length(), nullptr);
            box->DetachLines(line, line);
            delete line;
        }
        else
            runStart = line;
        line = next;
    }
}
