// The update object of a toolbar button and the table of live update objects.
#include "ui/frame/xcmdui.h"
#include "ui/frame/xtoolbarbutton.h"


xCmdUI::xCmdUI(DWORD dwFlags) : m_dwFlags(dwFlags), m_pButton(nullptr)
{
    m_nIndex = kMarker;
    Register();
}

xCmdUI::xCmdUI(xToolbarButton* pButton) : m_dwFlags(pButton ? pButton->GetFlags() : 0), m_pButton(pButton)
{
    m_nIndex = kMarker;
    Register();
}

xCmdUI::~xCmdUI()
{
    Unregister();
}

void xCmdUI::Enable(BOOL bOn)
{
    m_bEnableChanged = TRUE;
    if (bOn)
        m_dwFlags &= ~0x4u;
    else
        m_dwFlags |= 0x4;
}

void xCmdUI::SetCheck(int nCheck)
{
    if (nCheck == 0)
        m_dwFlags &= ~(0x8u | 0x100000u);
    else if (nCheck == 1)
        m_dwFlags = (m_dwFlags | 0x8) & ~0x100000u;
    else
        m_dwFlags |= 0x8 | 0x100000;
}

void xCmdUI::SetRadio(BOOL)
{
    m_dwFlags |= 0x80000000u;
}

namespace
{
constexpr unsigned kFirstRoom = 64;
constexpr unsigned kGrowth = 256;

// The slots after a part's first 64; a free slot holds null. Chunks are never freed, so a slot
// stays valid for an object destroyed on any thread, also after its thread ended.
struct Chunk
{
    std::atomic<CCmdUI*> slots[kGrowth] = {};
    std::atomic<Chunk*> next{nullptr};
};

// One thread's part of the table. Only its owner takes slots and grows it; used (the slots ever
// taken) bounds every scan. A part left by an ended thread is taken over by the next new one.
struct Part
{
    std::atomic<CCmdUI*> head[kFirstRoom] = {};
    std::atomic<Chunk*> more{nullptr};
    std::atomic<unsigned> used{0};
    std::atomic<unsigned> capacity{kFirstRoom};
    std::atomic<bool> owned{true};
    Part* next = nullptr; // fixed once the part is in the list
};

std::atomic<Part*> g_parts{nullptr};

thread_local constinit Part* t_part __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local constinit bool t_ended __attribute__((tls_model("initial-exec"))) = false;

// Hands the thread's part back when the thread ends.
struct PartRelease
{
    Part* part = nullptr;
    ~PartRelease()
    {
        t_part = nullptr;
        t_ended = true;
        if (part) part->owned.store(false, std::memory_order_release);
    }
};
thread_local PartRelease t_release;

Part* takePart()
{
    Part* part = nullptr;
    for (Part* p = g_parts.load(std::memory_order_acquire); p && !part; p = p->next)
    {
        bool free = false;
        if (p->owned.compare_exchange_strong(free, true, std::memory_order_acq_rel)) part = p;
    }
    if (!part)
    {
        part = new Part;
        part->next = g_parts.load(std::memory_order_relaxed);
        while (!g_parts.compare_exchange_weak(part->next, part, std::memory_order_release,
                                              std::memory_order_relaxed))
        {
        }
    }
    // A thread whose thread-local objects are gone keeps the part for the rest of the process.
    if (!t_ended) t_release.part = part;
    t_part = part;
    return part;
}

// Calls visit(slot, index) on the part's first `used` slots until it answers true.
template <class Visit> bool visitSlots(const Part* part, unsigned used, Visit visit)
{
    unsigned index = 0;
    for (; index < used && index < kFirstRoom; ++index)
        if (visit(const_cast<std::atomic<CCmdUI*>&>(part->head[index]), index)) return true;
    for (Chunk* chunk = part->more.load(std::memory_order_acquire); chunk && index < used;
         chunk = chunk->next.load(std::memory_order_acquire))
        for (unsigned k = 0; k < kGrowth && index < used; ++k, ++index)
            if (visit(chunk->slots[k], index)) return true;
    return false;
}

bool partHolds(const Part* part, const CCmdUI* object)
{
    return visitSlots(part, part->used.load(std::memory_order_acquire),
                      [object](std::atomic<CCmdUI*>& slot, unsigned)
                      { return slot.load(std::memory_order_acquire) == object; });
}

// The owner's slot at index `used`, growing the part by a chunk when it is full.
std::atomic<CCmdUI*>& newSlot(Part* part, unsigned used)
{
    if (used < kFirstRoom) return part->head[used];
    std::atomic<Chunk*>* link = &part->more;
    unsigned index = used - kFirstRoom;
    for (;;)
    {
        Chunk* chunk = link->load(std::memory_order_acquire);
        if (!chunk)
        {
            chunk = new Chunk;
            link->store(chunk, std::memory_order_release);
            part->capacity.fetch_add(kGrowth, std::memory_order_relaxed);
        }
        if (index < kGrowth) return chunk->slots[index];
        index -= kGrowth;
        link = &chunk->next;
    }
}

// Any free slot of the calling thread's part, or a new one; its number in `index`.
__attribute__((noinline)) std::atomic<CCmdUI*>* takeSlot(CCmdUI* self, int& index)
{
    Part* part = t_part ? t_part : takePart();
    unsigned used = part->used.load(std::memory_order_relaxed);
    std::atomic<CCmdUI*>* taken = nullptr;
    // Others only ever free a slot, so a slot seen free stays free for the owner.
    visitSlots(part, used,
               [&](std::atomic<CCmdUI*>& slot, unsigned at)
               {
                   if (slot.load(std::memory_order_relaxed)) return false;
                   slot.store(self, std::memory_order_release);
                   taken = &slot;
                   index = int(at);
                   return true;
               });
    if (taken) return taken;
    taken = &newSlot(part, used);
    taken->store(self, std::memory_order_release);
    part->used.store(used + 1, std::memory_order_release);
    index = int(used);
    return taken;
}
} // namespace

void xCmdUI::Register()
{
    // An update at a time: the thread's first slot is nearly always the free one.
    Part* part = t_part;
    if (part && part->used.load(std::memory_order_relaxed) && !part->head[0].load(std::memory_order_relaxed))
    {
        part->head[0].store(this, std::memory_order_release);
        m_pSlot = &part->head[0];
        m_nSlot = 0;
        return;
    }
    m_pSlot = takeSlot(this, m_nSlot);
}

void xCmdUI::Unregister()
{
    if (!m_pSlot) return;
    m_pSlot->store(nullptr, std::memory_order_release);
    m_pSlot = nullptr;
    m_nSlot = -1;
}

xCmdUI* xCmdUI::cast_ptr(CCmdUI* pCmdUI)
{
    if (!pCmdUI) return nullptr;
    // Handlers mostly cast on the thread that built the object: its part first.
    const Part* own = t_part;
    if (own && partHolds(own, pCmdUI)) return static_cast<xCmdUI*>(pCmdUI);
    for (const Part* part = g_parts.load(std::memory_order_acquire); part; part = part->next)
        if (part != own && partHolds(part, pCmdUI)) return static_cast<xCmdUI*>(pCmdUI);
    return nullptr;
}

int xCmdUI::GetSlot() const
{
    return m_nSlot;
}

unsigned xCmdUI::GetLiveCount()
{
    unsigned live = 0;
    for (const Part* part = g_parts.load(std::memory_order_acquire); part; part = part->next)
        visitSlots(part, part->used.load(std::memory_order_acquire),
                   [&live](std::atomic<CCmdUI*>& slot, unsigned)
                   {
                       live += slot.load(std::memory_order_acquire) != nullptr;
                       return false;
                   });
    return live;
}

unsigned xCmdUI::GetThreadCapacity()
{
    return t_part ? t_part->capacity.load(std::memory_order_relaxed) : 0;
}
