// The page list's plain text.
#include <climits>
#include <vector>
#include "base/zarchive.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/esanchoredobj.h"

// Walks the page chain to give out the document's text in three forms: plain text into an archive,
// paragraphs to a visitor, and a tree of outline paragraphs. The outline is built on
// EnumParagraphs, which finishes the layout and then hands over to the walk that lays nothing out.
// That walk takes a page's text frame before its canvases, and a non-zero answer from the visitor
// ends it at once.
void esPageList::GetText(zArchive& ar)
{
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
    {
        if (page->type() != 0x2001) continue;
        if (esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable()) table->GetText(ar);
        // Runs for a text page without a table too, so each text page still gives its line end.
        ar.EndLine(1);
    }
}

int esPageList::EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& visitor, DWORD flags)
{
    // The visitors may ask where a paragraph was laid out.
    EnsureLaidOut(INT_MAX);
    return EnumLaidOutParagraphs(sheet, visitor, flags);
}

int esPageList::EnumLaidOutParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& visitor,
                                      DWORD flags)
{
    for (esDocPage* page = m_pFirst; page; page = page->GetNext())
    {
        // A writing page's text frame first (unless 0x200), then its canvases (unless 0x400).
        if (page->type() == 0x2001 && !(flags & 0x200))
            if (esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable())
                if (table->EnumParagraphs(sheet, visitor, flags)) return 1;
        if (flags & 0x400) continue;
        for (esAnchoredObj* canvas = esAnchoredObj::FirstIn(page->GetCanvasList()); canvas;
             canvas = canvas->GetNextInList())
            if (canvas->EnumParagraphs(sheet, visitor, flags)) return 1;
    }
    return 0;
}

void esPageList::EnumOutlineDirectory(const std::function<void(int, esPara*, esPara*)>& visit)
{
    struct Node
    {
        esPara* para;
        int rank;
        // Indexes into nodes rather than pointers, since push_back may move the elements.
        std::vector<size_t> children;
    };
    std::vector<Node> nodes;
    std::vector<size_t> roots;
    std::vector<size_t> open;
    open.reserve(64);
    esStyleSheet* sheet = GetStyleSheet();
    // The text frames only: the outline is the document's headings, not the drawings' text.
    EnumParagraphs(
        sheet,
        [&](esPara* para) {
            const int rank = para->GetOutlineRank(sheet);
            if (rank < 0) return 0;
            const size_t index = nodes.size();
            nodes.push_back({para, rank, {}});
            // The stack holds the possible parents, ranks rising towards the back. With ranks 1,
            // 3, 2 in turn, 3 goes under 1; then 2 drops 3 and goes under 1 as well, so both are
            // visited at depth 2.
            while (!open.empty() && nodes[open.back()].rank >= rank)
                open.pop_back();
            if (rank == 0 || open.empty())
            {
                roots.push_back(index);
                open.clear();
            }
            else
                nodes[open.back()].children.push_back(index);
            // A title is not kept open, so a rank 1 paragraph after it becomes a root, not its
            // child.
            if (rank != 0) open.push_back(index);
            return 0;
        },
        0x400);
    std::function<void(size_t, int, esPara*)> walk = [&](size_t i, int depth, esPara* parent) {
        visit(depth, parent, nodes[i].para);
        for (size_t child : nodes[i].children)
            walk(child, depth + 1, nodes[i].para);
    };
    for (size_t root : roots)
        walk(root, 1, nullptr);
}
