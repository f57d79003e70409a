// The connectors glued to a group: the group keeps a node per glued end so that it can tell the
// lines when it moves, is taken apart or goes away.
#include "document/canvas/esshapegroup.h"

#include <vector>

#include "document/segments/esseglinkline.h"
#include "document/shapes/esgraphworker.h"

namespace
{
// The shape that owns the line, when it is a shape.
esShapeBase* LineShape(esSegLinkLine* line)
{
    esObject* owner = line ? line->GetParent() : nullptr;
    return owner && owner->isKindOf(esShapeBase::ID()) ? static_cast<esShapeBase*>(owner) : nullptr;
}
} // namespace

void esShapeGroup::AddLinkPoint(esSegLinkLine* line, WORD end)
{
    if (!line) return;
    m_pLinkNodes = new LINKNODE{line, end, m_pLinkNodes};
}

void esShapeGroup::RemoveLinkPoint(esSegLinkLine* line, WORD end)
{
    for (LINKNODE** at = &m_pLinkNodes; *at; at = &(*at)->next)
    {
        if ((*at)->line != line || (*at)->end != end) continue;
        LINKNODE* gone = *at;
        *at = gone->next;
        delete gone;
        return;
    }
}

void esShapeGroup::RemoveAllLinkPoints()
{
    // The list is taken first: each line's RemoveLinkInfo unregisters itself through
    // RemoveLinkPoint, which then finds nothing left to unlink.
    LINKNODE* node = m_pLinkNodes;
    m_pLinkNodes = nullptr;
    while (node)
    {
        LINKNODE* next = node->next;
        esSegLinkLine* line = node->line;
        const WORD end = node->end;
        delete node;
        line->RemoveLinkInfo(end);
        node = next;
    }
}

int esShapeGroup::RemoveLinkPoints(UINT how)
{
    // The nodes that go are gathered first, then the lines told: a line coming loose removes its
    // own node from this list.
    struct Gone
    {
        esSegLinkLine* line;
        WORD end;
    };
    std::vector<Gone> gone;
    for (const LINKNODE* n = m_pLinkNodes; n; n = n->next)
    {
        esShapeBase* q = LineShape(n->line);
        const int lineMark = q ? q->m_nObjKey : 0;
        bool remove;
        switch (how)
        {
        case 1: remove = m_nObjKey || lineMark; break;
        case 2: remove = (m_nObjKey != 0) != (lineMark != 0); break;
        case 3: remove = lineMark && q->Is(ES_TYPE_SHAPE_GROUP); break;
        default: remove = true; break;
        }
        if (remove) gone.push_back({n->line, n->end});
    }
    for (const Gone& g : gone)
    {
        const int before = CountLinks(g.line, g.end);
        g.line->RemoveLinkInfo(g.end);
        // A line glued here whose link no longer names the group still leaves the list.
        if (CountLinks(g.line, g.end) == before) RemoveLinkPoint(g.line, g.end);
    }
    return (int)gone.size();
}

void esShapeGroup::LoadLinkLines(esGraphWorker* worker)
{
    if (!worker) return;
    for (const LINKNODE* n = m_pLinkNodes; n; n = n->next)
        worker->Add(n->line, ES_PROCESS_SEGMENT, ES_PROCESS_MATRIX | ES_PROCESS_POINTS | ES_PROCESS_LINK);
}

void esShapeGroup::LoadLines(esGraphWorker* worker, int self)
{
    if (!worker) return;
    if (self) worker->Add(this, ES_PROCESS_SHAPE, ES_PROCESS_MATRIX);
    LoadLinkLines(worker);
}

void esShapeGroup::UnionLinks(zRect& rc)
{
    for (const LINKNODE* n = m_pLinkNodes; n; n = n->next)
    {
        const RECT r = n->line->GetSolidRect(1);
        rc.UnionRect(&rc, &r);
    }
}

int esShapeGroup::CountLinks(const esSegLinkLine* line, int end) const
{
    int count = 0;
    for (const LINKNODE* n = m_pLinkNodes; n; n = n->next)
        if (n->line == line && (end < 0 || n->end == end)) count++;
    return count;
}

void esShapeGroup::ReleaseLinks()
{
    while (LINKNODE* node = m_pLinkNodes)
    {
        m_pLinkNodes = node->next;
        node->line->ReleaseLink(node->end);
        delete node;
    }
}
