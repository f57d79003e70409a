// Run assembly: chaining walked stretches and making segments of them.
#include "document/geometry/wqrun.h"

#include "document/geometry/wqlbc.h"
#include "document/geometry/wqline.h"
#include <new>
#include <vector>
#include "document/segments/esseg.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"

namespace
{
int OnPiece(const wqRunLink* link, const wqPtt* p)
{
    return link->m_pFrom->m_pPiece == p->m_pPiece;
}
} // namespace

void wqRunBuilder::PushFront(wqRunLink* link)
{
    link->m_pNext = m_pHead;
    m_pHead = link;
    if (!m_pTail) m_pTail = link;
}

void wqRunBuilder::PushBack(wqRunLink* link)
{
    if (m_pTail)
        m_pTail->m_pNext = link;
    else
        m_pHead = link;
    m_pTail = link;
}

void wqRunBuilder::Clear()
{
    // The links go to the spare list: a walk assembles thousands of runs, one after another.
    while (wqRunLink* link = m_pHead)
    {
        m_pHead = link->m_pNext;
        Release(link);
    }
    m_pTail = nullptr;
}

wqRunBuilder::~wqRunBuilder()
{
    Clear();
    for (void* block : m_blocks) ::operator delete(block);
}

wqRunLink* wqRunBuilder::MakeLink(wqPtt* from, wqPtt* to)
{
    if (!m_pSpare)
    {
        // Links come in blocks: one run of a long outline holds a link per edge.
        constexpr size_t kLinks = 256;
        auto* block = static_cast<wqRunLink*>(::operator new(sizeof(wqRunLink) * kLinks));
        m_blocks.push_back(block);
        for (size_t i = 0; i < kLinks; i++)
        {
            wqRunLink* spare = new (block + i) wqRunLink(from, to);
            spare->m_pNext = m_pSpare;
            m_pSpare = spare;
        }
    }
    wqRunLink* link = m_pSpare;
    m_pSpare = link->m_pNext;
    link->~wqRunLink();
    return new (link) wqRunLink(from, to);
}

void wqRunBuilder::Release(wqRunLink* link)
{
    link->m_pNext = m_pSpare;
    m_pSpare = link;
}

int wqRunBuilder::Join(wqPtt* a, wqPtt* b, int atHead)
{
    wqRunLink* end = atHead ? m_pHead : m_pTail;
    wqPtt*& endPoint = atHead ? end->m_pFrom : end->m_pTo;
    if (!a->InRing(endPoint)) return 0;
    // The run goes from its head's start to its tail's end: at the head, b..a runs into it.
    if (OnPiece(end, a) && (atHead ? end->SameDirection(b, a) : end->SameDirection(a, b)))
        endPoint = b;
    else if (atHead)
        PushFront(MakeLink(b, a));
    else
        PushBack(MakeLink(a, b));
    return 1;
}

esSegList* wqRunBuilder::AddRun(wqPtt* from, wqPtt* to, int closed)
{
    if (!from || !to || from->m_t == to->m_t) return nullptr;
    if (!m_pHead)
        PushBack(MakeLink(from, to));
    // A stretch joins either end of the run, from first, either way round.
    else if (!Join(from, to, 0) && !Join(from, to, 1) && !Join(to, from, 0) && !Join(to, from, 1))
    {
        if (closed) return nullptr;
        esSegList* done = Finish(0);
        PushBack(MakeLink(from, to));
        return done;
    }
    if (closed && m_pHead->m_pFrom->InRing(m_pTail->m_pTo)) return Finish(1);
    return nullptr;
}

esSegList* wqRunBuilder::Finish(int closed)
{
    if (!m_pHead) return nullptr;
    if (closed && m_pHead != m_pTail && m_pHead->SameSense(m_pTail) && m_pHead->m_pFrom->m_pPiece == m_pTail->m_pFrom->m_pPiece &&
        m_pHead->m_pFrom->InRing(m_pTail->m_pTo))
    {
        wqRunLink* head = m_pHead;
        m_pTail->m_pTo = head->m_pTo;
        m_pHead = head->m_pNext;
        Release(head);
    }
    esSegList* list = new esSegList();
    // Consecutive straight stretches go in as one polyline: appended one by one, each new corner
    // would pass for collinear with the last and a finely cut outline would drift into a few
    // chords (and every append would copy the whole polyline).
    std::vector<POINT> corners;
    auto flush = [&]() {
        if (corners.size() >= 2) list->Append(new esSegGon(corners.data(), (int)corners.size(), nullptr));
        corners.clear();
    };
    auto corner = [&corners](POINT a, POINT b) {
        // Ring members meet within the nearness rule, not always on the same integer point.
        if (corners.empty() || corners.back().x != a.x || corners.back().y != a.y) corners.push_back(a);
        corners.push_back(b);
    };
    for (wqRunLink* link = m_pHead; link; link = link->m_pNext)
    {
        wqPtt* f = link->m_pFrom;
        wqPtt* t = link->m_pTo;
        POINT a{0, 0}, b{0, 0};
        // A straight stretch's chord is read off the line: no segment made only to be dropped.
        if (f->m_pPiece->GetKind() == WQ_KIND_LINE)
        {
            const int chord = static_cast<const wqLine*>(f->m_pPiece)->ChordOf(f->m_t, t->m_t, *f, *t, &a, &b);
            if (chord == 0) continue;
            if (chord > 0)
            {
                corner(a, b);
                continue;
            }
        }
        esSeg* seg = f->m_pPiece->CreateSeg(f->m_t, t->m_t, *f, *t, link->m_reversed);
        if (!seg) continue;
        if (seg->Is(0x4702) && seg->GetVertexCount() == 2 && seg->GetVertex(0, a) && seg->GetVertex(1, b))
        {
            delete seg;
            corner(a, b);
            continue;
        }
        flush();
        list->Append(seg);
    }
    flush();
    Clear();
    return list;
}
