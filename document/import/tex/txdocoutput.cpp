// The mark-up reader's output into a mini document: the entry and the final pass over the
// paragraphs.
#include "document/doc/esminidoc.h"
#include "document/import/tex/txcontext.h"
#include "document/import/tex/txdocreader.h"
#include "document/import/tex/txfontmaker.h"
#include "document/import/tex/txnode.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

int txDocReader::ReadDoc(txCmdItem* root, esMiniDoc* doc)
{
    if (!root || !doc || !doc->GetMainTable()) return 0;
    esLineBox* box = doc->GetMainTable()->GetFirstCell();
    esStyleSheet* sheet = doc->GetStyleSheet();
    if (!box) return 0;
    txFontMaker maker(sheet, m_eKind);
    txContext ctx(sheet, &maker);
    box->RemoveAllItems();
    box->AddLines(1);
    if (!box->GetFirst()) return 0;
    if (box->GetFirst()->isKindOf(esParaLine::ID())) static_cast<esParaLine*>(box->GetFirst())->ResetCompos(sheet);
    m_closed.clear();
    const int ok = ProcKids(root, box, &ctx);
    if (ok) OnEndRead(box, sheet);
    m_closed.clear();
    return ok;
}

void txDocReader::OnEndRead(esLineBox* box, esStyleSheet*)
{
    if (!box->GetFirst() || !box->GetFirst()->isKindOf(esPara::ID())) return;
    const int join = m_eKind != emark_AI;
    esTextLine* runStart = nullptr;
    for (esTextLine* line = box->GetFirst(); line;)
    {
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
