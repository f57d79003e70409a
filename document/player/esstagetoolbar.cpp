// The stage toolbar: layout, the groups and their animation, hit tests, input and drawing.
#include "document/player/esstagetoolbar.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/zsystem.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/esstage.h"

namespace
{
// Null until a source is set, and esGetToolbarSettings then answers with default settings. It is
// atomic, so it can be swapped while another thread reads it.
std::atomic<esToolbarSettingsSource> g_settingsSource{nullptr};

constexpr int kFrames = 15;
// Sample flags the toolbar reads: the first button or a contact, the second tap of a double
// tap, and a down that must not start a drag of the main button.
constexpr int kLeft = 0x0001;
constexpr int kDoubleTap = 0x200000;
constexpr int kNoDrag = 0x1000000;

// The casts cut toward zero, so a point in flight may sit a pixel off. At t = 1 the result is
// exactly b.
zPoint Lerp(const zPoint& a, const zPoint& b, double t)
{
    return zPoint((LONG)(a.x + (b.x - a.x) * t), (LONG)(a.y + (b.y - a.y) * t));
}

// The angle is in radians. With y growing downward, a positive angle turns clockwise on screen:
// (0, -84) turned by a quarter circle gives (84, 0). Rounding keeps such near-integer results from
// losing a pixel.
zPoint Rotate(const zPoint& p, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    return zPoint((LONG)std::lround(p.x * c - p.y * s), (LONG)std::lround(p.x * s + p.y * c));
}

zPoint Add(const zPoint& a, const zPoint& b)
{
    return zPoint(a.x + b.x, a.y + b.y);
}
} // namespace

// Hands back the previous source, so a caller can put it back later.
esToolbarSettingsSource esSetToolbarSettingsSource(esToolbarSettingsSource source)
{
    return g_settingsSource.exchange(source);
}

esToolbarSettings esGetToolbarSettings()
{
    // One load serves both the test and the call. Reading the atomic twice could find null the
    // second time.
    const esToolbarSettingsSource source = g_settingsSource.load();
    return source ? source() : esToolbarSettings{};
}

// The group owns the item. Each item has its own heap block, so the returned pointer stays valid
// when the vector grows.
esToolItem* esToolGroup::Add(int kind, int index, int value)
{
    auto item = std::make_unique<esToolItem>();
    item->kind = kind;
    item->index = index;
    item->value = value;
    item->group = this;
    items.push_back(std::move(item));
    return items.back().get();
}

esStageToolbar::esStageToolbar(esStage* stage) : m_pStage(stage), m_atlas(std::make_unique<esToolImageAtlas>(this))
{
    const int tool = stage ? stage->esScriptWorkshop::GetBaton() : 0;
    // m_nPenTool holds the last tool in 1 to 6. Any other current tool falls back to 5.
    m_nPenTool = tool >= 1 && tool <= 6 ? tool : 5;
    m_main.kind = 1;
    m_main.index = 5;
}

esStageToolbar::~esStageToolbar() = default;

int esStageToolbar::CurrentTool() const
{
    return m_pStage ? m_pStage->esScriptWorkshop::GetBaton() : 0;
}

// ---------------------------------------------------------------- layout

void esStageToolbar::Build()
{
    const esToolbarSettings settings = esGetToolbarSettings();
    m_common.id = 0;
    // The bit of the common-buttons word and the button it shows, in placing order.
    static const int kCommon[9][2] = {{0, 3}, {1, 2}, {2, 8}, {3, 7}, {6, 16}, {5, 15}, {4, 1}, {8, 13}, {9, 14}};
    for (const auto& entry : kCommon)
    {
        // A word of 0x0003, for example, sets bits 0 and 1 and so yields buttons 3 and 2.
        if (!(settings.commonBtns & (1u << entry[0]))) continue;
        esToolItem* item = m_common.Add(2, entry[1], entry[1]);
        item->style = 0x000D;
        // Kept aside because Draw switches this button between 1 and 9 as the tool changes.
        if (entry[1] == 1) m_pCursorButton = item;
    }
    // This is bit 7, which the table leaves out. The button starts with kind 0, which DrawItemPass
    // skips, until UpdateSwapButton gives it a colour.
    if (settings.commonBtns & 0x80)
    {
        m_pSwapButton = m_common.Add(0, 0, 0);
        m_pSwapButton->style = 0x000D;
    }
    // Ids run from 1 to 10, one above the index in m_groups, since id 0 belongs to m_common.
    // OpenGroup takes the index, while SyncSelection and OnItemClick switch on the id.
    for (int g = 0; g < 10; ++g)
    {
        auto group = std::make_unique<esToolGroup>();
        group->id = g + 1;
        for (int i = 0; i < 8; ++i)
        {
            // The first three groups number their buttons through from 1 to 24: g = 1, i = 2 gives
            // 11. OnItemClick turns this back into a position.
            if (g < 3)
                group->Add(2, g * 8 + i + 1, g * 8 + i + 1);
            else if (g == 3)
                group->Add(3, i, (int)settings.penColors[i]);
            else if (g == 4)
                group->Add(3, i, (int)settings.ltrColors[i]);
            else if (g == 5)
                group->Add(3, i, (int)settings.penColors[i]);
            else if (g == 6)
                group->Add(4, i, DotSize(m_sizes[i]));
            else if (g == 7)
                group->Add(6, i, DotSize(m_sizes[8 + i]));
            else if (g == 8)
                group->Add(5, i, DotSize(m_sizes[i]));
            else
                group->Add(7, i, i);
        }
        m_groups.push_back(std::move(group));
    }
    m_wFlags = 0;
}

// Places the common buttons from the right edge leftward and reports where the next one would go,
// which Layout needs for the bottom dock.
void esStageToolbar::PlaceCommon(zPoint* next)
{
    const int u = m_nUnit;
    const int inner = m_rcClient.right - 3 * u / 2, bottom = m_rcClient.bottom - 3 * u / 2;
    int x = inner;
    for (auto& item : m_common.items)
    {
        item->SetGeometry(zPoint(x, bottom), u);
        // With u = 30 the step is 66: a button 60 wide and a gap of 6.
        x -= 2 * u + u / 5;
    }
    *next = zPoint(x, bottom);
}

void esStageToolbar::Layout(const RECT* client)
{
    Scope scope(this);
    if (!client) return;
    m_rcClient = *client;
    // All sizes derive from this unit. A client area of 1920 by 1080 gives 36.
    m_nUnit = std::min(m_rcClient.Width(), m_rcClient.Height()) / 30;
    const int u = m_nUnit;
    const zRect inner(m_rcClient.left + 3 * u / 2, m_rcClient.top + 3 * u / 2, m_rcClient.right - 3 * u / 2,
                      m_rcClient.bottom - 3 * u / 2);
    if (m_groups.empty())
    {
        // Only the first layout builds. Later ones keep the items, because m_pPressed, m_pHover,
        // the selections and the closures in OnItemClick hold plain pointers to them.
        Build();
        m_nGroup = -1;
    }
    else
    {
        // The dot sizes follow the unit.
        for (int g = 6; g < 9; ++g)
            for (auto& item : m_groups[g]->items)
                item->value = DotSize(m_sizes[(g == 7 ? 8 : 0) + item->index]);
    }
    zPoint next;
    // Must come before the docks are set: the bottom dock is centred in the space that the common
    // buttons leave free.
    PlaceCommon(&next);
    const LONG cy = (inner.top + inner.bottom) / 2, cx = (inner.left + inner.right) / 2;
    m_ptDock[0] = zPoint(inner.left, cy);
    m_ptDock[1] = zPoint(cx, inner.top);
    m_ptDock[2] = zPoint(inner.right, cy);
    m_ptDock[3] = zPoint((inner.left + next.x) / 2, inner.bottom);
    // Docks count from 1 to 4 for left, top, right and bottom, and 0 means the main button floats.
    // The two low bits, 0 to 3, therefore get one added.
    m_nDock = (int)(esGetToolbarSettings().playOption & 3) + 1;
    m_main.SetGeometry(m_ptDock[m_nDock - 1], u);
    m_main.frame = -1;
    MarkChanged();
}

// Gives the resting place of item i relative to the centre of the main button. Docked items form a
// line along the edge, floating ones a ring.
zPoint esStageToolbar::Arrange(int i, int n) const
{
    const int u = m_nUnit;
    if (m_nDock)
    {
        // Skips 0, where the main button sits: i = 3 gives -1 and i = 4 gives 1. With u = 30 their
        // offsets are -73 and 73. The formula suits groups of eight.
        const int k = i <= 3 ? i - 4 : i - 3;
        const int off = k * (22 * u / 10) + (i <= 3 ? -u / 4 : u / 4);
        return m_nDock == 2 || m_nDock == 4 ? zPoint(off, 0) : zPoint(0, off);
    }
    // The ring has a radius of 2.8 units and starts at the top. With u = 30 and n = 8, item 2
    // lands at (84, 0). The test on n avoids a division by zero.
    const zPoint first(0, -(28 * u / 10));
    return n > 0 ? Rotate(first, 2 * M_PI * i / n) : first;
}

// Returns the first dock whose point is less than two main-button radii away, or 0 if there is
// none. With a radius of 30 that means under 60 pixels; squares are compared to avoid a root.
int esStageToolbar::NearestDock() const
{
    const LONG r = 2 * m_main.radius;
    for (int side = 1; side <= 4; ++side)
    {
        const LONG dx = m_main.centre.x - m_ptDock[side - 1].x, dy = m_main.centre.y - m_ptDock[side - 1].y;
        if ((long long)dx * dx + (long long)dy * dy < (long long)r * r) return side;
    }
    return 0;
}

// Scopes nest, as when OnInput leads to OnItemClick, so m_mutex must allow the same thread to lock
// it again. The depth changes only under the lock.
esStageToolbar::Scope::Scope(esStageToolbar* bar) : m_bar(bar), m_lock(bar->m_mutex)
{
    ++m_bar->m_nDepth;
}

// Only the outermost scope runs the deferred work. The loop repeats because a follow-up, or
// another thread while the lock is free, may have queued more.
esStageToolbar::Scope::~Scope()
{
    if (--m_bar->m_nDepth) return;
    while (!m_bar->m_deferred.empty())
    {
        std::vector<Deferred> calls;
        // The batch is moved to a local list first, since m_deferred may change once the lock is
        // released.
        calls.swap(m_bar->m_deferred);
        // The calls run unlocked, so a stage step that waits for another thread wanting the
        // toolbar can't deadlock on m_mutex. Toolbar state may therefore differ afterwards, which
        // is why follow-ups check it again.
        m_lock.unlock();
        for (Deferred& c : calls)
            if (c.call) c.call();
        m_lock.lock();
        // Follow-ups are entries of their own: what they defer waits for this loop.
        ++m_bar->m_nDepth;
        // Follow-ups run under the lock, after every call of the batch. The raised depth keeps
        // their nested scopes from starting this loop again.
        for (Deferred& c : calls)
            if (c.after) c.after();
        --m_bar->m_nDepth;
    }
}

// Call it inside a Scope, whose lock guards the list and whose end empties it. Either function may
// be left empty.
void esStageToolbar::Defer(std::function<void()> call, std::function<void()> after)
{
    m_deferred.push_back(Deferred{std::move(call), std::move(after)});
}

// Compares addresses and never dereferences its arguments, so it can be asked about pointers kept
// while the lock was released.
int esStageToolbar::Holds(const esToolGroup* group, const esToolItem* item) const
{
    auto has = [&](const esToolGroup& g) {
        if (&g != group) return false;
        for (const auto& i : g.items)
            if (i.get() == item) return true;
        return false;
    };
    if (has(m_common)) return 1;
    for (const auto& g : m_groups)
        if (has(*g)) return 1;
    return 0;
}

// ---------------------------------------------------------------- groups

void esStageToolbar::OpenGroup(int index)
{
    Scope scope(this);
    if (index < 0 || index >= (int)m_groups.size()) return;
    const int u = m_nUnit;
    const int wasOpen = IsOpen();
    // Picks the kind of motion: docked, changing groups while floating, or first opening while
    // floating. DrawItemPass turns the items for 0x0800.
    const WORD s = m_nDock ? 0x0400 : (wasOpen ? 0x0800 : 0x0200);
    if (wasOpen && m_nGroup >= 0 && m_nGroup != index)
    {
        esToolGroup* old = m_groups[m_nGroup].get();
        for (int i = 0; i < old->Count(); ++i)
        {
            esToolItem* item = old->items[i].get();
            item->MoveTo(Arrange(i, old->Count()), m_nDock ? 5 : u);
            // Bit 0x0001 marks an item that is shown. Without it the item fades out, while the new
            // group below gets the bit and fades in.
            item->style = s | 0x0104;
            item->Animate(kFrames);
        }
        // Draw keeps painting this group until its animation has ended.
        m_nClosing = m_nGroup;
    }
    esToolGroup* group = m_groups[index].get();
    SyncSelection(group);
    const int n = group->Count();
    for (int i = 0; i < n; ++i)
    {
        esToolItem* item = group->items[i].get();
        const zPoint place = Arrange(i, n);
        if (m_nDock)
        {
            // Docked items slide in from three units beyond the edge they are docked to: from the
            // left for dock 1, from above for dock 2.
            static const int kDx[4] = {-3, 0, 3, 0}, kDy[4] = {0, -3, 0, 3};
            item->SetGeometry(zPoint(place.x + kDx[m_nDock - 1] * u, place.y + kDy[m_nDock - 1] * u), u);
        }
        else if (wasOpen)
            item->SetGeometry(place, u);
        else
            item->SetGeometry(zPoint(0, 0), u / 3);
        item->MoveTo(place, u);
        item->style = s | (wasOpen ? 0x0105 : 0x0505);
        item->Animate(kFrames);
    }
    // The closing and the open group must differ. If they were the same, Draw would step its items
    // twice per frame.
    if (m_nClosing == index) m_nClosing = -1;
    MarkChanged();
    m_nGroup = index;
    m_wFlags |= 1;
    if (!m_nDock) m_main.MoveTo(m_main.centre, 5 * u / 4);
    // A main button already marked open keeps its style, including the highlight bit.
    if (!(m_main.style & 0x0002)) m_main.style = 0x1002;
    m_main.Animate(kFrames);
}

// m_nGroup is kept, so Draw can show the group fading out and ToggleMenu can open the same group
// again.
void esStageToolbar::Close()
{
    Scope scope(this);
    if (!IsOpen()) return;
    const int u = m_nUnit;
    m_wFlags &= ~1;
    for (int g = 0; g < (int)m_groups.size(); ++g)
    {
        for (auto& item : m_groups[g]->items)
        {
            if (g == m_nGroup)
            {
                item->style = m_nDock ? 0x0504 : 0x0704;
                // Floating items shrink into the main button. Docked ones fade without being given
                // a new target.
                if (!m_nDock) item->MoveTo(zPoint(0, 0), u / 10);
                item->Animate(kFrames);
            }
            else
            {
                // Every other group is collapsed at once and hidden, even one still fading out, so
                // m_nClosing can be dropped below.
                item->SetGeometry(zPoint(0, 0), u / 10);
                item->style &= ~0x0001;
                item->frame = -1;
            }
        }
    }
    m_nClosing = -1;
    MarkChanged();
    m_main.MoveTo(m_main.centre, u);
    m_main.style = 0x1000;
    m_main.Animate(kFrames);
}

void esStageToolbar::ToggleMenu()
{
    Scope scope(this);
    if (IsOpen())
    {
        const int g = m_nGroup;
        // From an open menu, index 1 leads to 0, indices 5 and 8 lead back to 2, and the rest lead
        // to 1. Repeated clicks thus swap between 0 and 1.
        OpenGroup(g == 1 ? 0 : (g == 5 || g == 8) ? 2 : 1);
    }
    else
        OpenGroup(m_nGroup < 0 ? 0 : m_nGroup);
}

// Works out from the stage's current tool, colour or size which item is selected. When nothing
// matches, the selection is cleared.
void esStageToolbar::SyncSelection(esToolGroup* group)
{
    Scope scope(this);
    if (!group || !m_pStage) return;
    esScriptWorkshop* w = m_pStage;
    const int tool = w->GetBaton();
    int pick = -1;
    // Compares with m_sizes and not with the item values, because those hold dot sizes that change
    // with the unit. With duplicates the first match wins.
    auto bySize = [&](int first, UINT size) {
        for (int i = 0; i < 8; ++i)
            if ((UINT)m_sizes[first + i] == size) return i;
        return -1;
    };
    auto byColour = [&](DWORD colour) {
        for (int i = 0; i < group->Count(); ++i)
            if ((DWORD)group->items[i]->value == colour) return i;
        return -1;
    };
    switch (group->id)
    {
    case 1: pick = tool == 0 ? 0 : -1; break;
    case 2:
        // Position 3 stands for all of tools 1 to 4, which group 3 then tells apart.
        pick = tool == 5 ? 0 : tool == 6 ? 1 : (tool >= 1 && tool <= 4) ? 3 : tool == 7 ? 4 : tool == 8 ? 5 : -1;
        break;
    case 3: pick = tool >= 1 && tool <= 4 ? tool - 1 : -1; break;
    case 4: pick = byColour(w->GetPenColor()); break;
    case 5: pick = byColour(w->GetLtrColor()); break;
    case 6: pick = byColour(w->GetLineColor()); break;
    case 7: pick = bySize(0, w->GetPenSize()); break;
    case 8: pick = bySize(8, w->GetLtrSize()); break;
    case 9: pick = bySize(0, w->GetLineWidth()); break;
    case 10: pick = bySize(16, tool == 7 ? w->GetErsSize() : w->GetSwpSize()); break;
    default: break;
    }
    group->selected = pick >= 0 && pick < group->Count() ? group->items[pick].get() : nullptr;
}

// A click on the main button toggles the menu, a click on the selected item moves on to a related
// group, and any other click applies the item. Steps that must run outside the lock are deferred,
// and FinishClick follows them.
void esStageToolbar::OnItemClick(esToolItem* item)
{
    Scope scope(this);
    if (!item || !m_pStage) return;
    if (item == &m_main)
    {
        ToggleMenu();
        return;
    }
    esToolGroup* group = item->group;
    if (!group) return;
    const int gid = group->id;
    // Brings a running button number back to its place in the group: 13 gives (13 - 1) % 8 = 4.
    // Other kinds already store the place.
    const int pos = item->kind == 2 && item->index > 0 ? (item->index - 1) % 8 : item->index;
    // Common buttons are left out, so they act on each click.
    if (gid != 0 && group->selected == item)
    {
        if (gid == 2 && pos == 0)
            OpenGroup(6);
        else if (gid == 2 && pos == 1)
            OpenGroup(7);
        else if (gid == 2 && pos == 3)
            OpenGroup(2);
        else if (gid == 2 && (pos == 4 || pos == 5))
            OpenGroup(9);
        else if (gid == 3 && pos <= 4)
            OpenGroup(8);
        else
            ToggleMenu();
        return;
    }
    esScriptWorkshop* w = m_pStage;
    // Keeps the index within the eight entries of the colour and size tables.
    const int i = std::clamp(item->index, 0, 7);
    // The stage's own steps wait for the lock to go; the click ends once they ran.
    auto later = [this, item, group](std::function<void()> call) {
        // The lock is released before the follow-up runs, so the item is looked up again before it
        // is touched.
        Defer(std::move(call), [this, item, group] {
            if (Holds(group, item)) FinishClick(item, group);
        });
    };
    if (item == m_pSwapButton)
    {
        if (item->kind == 3 && item->value)
        {
            // Copied now, because UpdateSwapButton may change the button before the deferred call
            // runs.
            const DWORD colour = (DWORD)item->value;
            later([this, colour] { m_pStage->OnSwapColor(colour); });
            return;
        }
    }
    else if (item->kind == 2 && item->index > 0)
    {
        const int id = item->index;
        if (gid == 1 && pos == 4 && IsOpen())
        {
            // Bit 2 asks for the show to end. Draw acts on it only once nothing is animating, so
            // the menu is seen closing first.
            m_wFlags |= 2;
            Close();
            return;
        }
        if (gid == 2 && pos == 2)
        {
            // Tool 6 has colours of its own. Otherwise tool 5 is chosen first, so that the pen
            // colours offered apply to the current tool.
            if (m_nPenTool == 6)
                OpenGroup(4);
            else
            {
                m_nPenTool = 5;
                w->SetBaton(5);
                OpenGroup(3);
            }
        }
        else if (gid == 2 && pos == 3)
            OpenGroup(2);
        else if (gid == 3 && pos == 4)
        {
            // Line colours belong to tools 1 to 4, so a remembered tool outside that range becomes
            // 1.
            if (m_nPenTool < 1 || m_nPenTool > 4) m_nPenTool = 1;
            w->SetBaton(m_nPenTool);
            OpenGroup(5);
        }
        else
        {
            Defer([this, id] { m_pStage->OnToolButtonClicked((unsigned)id); },
                  [this, item, group] {
                      // The tool is read again here because the stage's handler may have changed
                      // it.
                      const int tool = m_pStage->esScriptWorkshop::GetBaton();
                      if (tool >= 1 && tool <= 6) m_nPenTool = tool;
                      // FinishClick syncs only the clicked item's group. If another group is open
                      // by now, it needs its own sync.
                      if (IsOpen() && m_nGroup >= 0 && m_groups[m_nGroup].get() != group)
                          SyncSelection(m_groups[m_nGroup].get());
                      MarkChanged();
                      if (Holds(group, item)) FinishClick(item, group);
                  });
            return;
        }
    }
    else
    {
        const esToolbarSettings settings = esGetToolbarSettings();
        switch (gid)
        {
        case 4: w->SetPenColor(settings.penColors[i]); break;
        case 5: w->SetLtrColor(settings.ltrColors[i]); break;
        case 6:
        {
            const DWORD colour = settings.penColors[i];
            later([this, colour] { m_pStage->OnSetLineColor(colour); });
            return;
        }
        case 7: w->SetPenSize((UINT)m_sizes[i]); break;
        case 8: w->SetLtrSize((UINT)m_sizes[8 + i]); break;
        case 9:
        {
            const UINT width = (UINT)m_sizes[i];
            later([this, width] { m_pStage->OnSetLineWidth(width); });
            return;
        }
        case 10:
            // Group 10 serves two tools, and the current one decides which size is set.
            // SyncSelection makes the same choice.
            if (w->GetBaton() == 7)
                w->SetErsSize((UINT)m_sizes[16 + i]);
            else
                w->SetSwpSize((UINT)m_sizes[16 + i]);
            break;
        default: break;
        }
    }
    FinishClick(item, group);
}

// Runs with the lock held, either inside OnItemClick or as a follow-up.
void esStageToolbar::FinishClick(esToolItem* item, esToolGroup* group)
{
    UpdateSwapButton(0);
    SyncSelection(group);
    // Must come after SyncSelection. An item that did not become the selection gets a short pulse
    // of 5 frames, so the click is still visible.
    if (group->selected != item)
    {
        item->style |= 0x4010;
        item->Animate(5);
    }
    MarkChanged();
}

// A nonzero cursorKind is passed to the stage before the colour is read; 0 only refreshes the
// button.
void esStageToolbar::UpdateSwapButton(int cursorKind)
{
    Scope scope(this);
    if (!m_pSwapButton || !m_pStage) return;
    if (cursorKind) m_pStage->OnCursorChange((WORD)cursorKind);
    const int tool = CurrentTool();
    const DWORD colour = tool >= 1 && tool <= 6 ? m_pStage->GetSwapColor() : 0;
    if ((DWORD)m_pSwapButton->value == colour) return;
    m_pSwapButton->value = (int)colour;
    // Without a colour the kind returns to 0 and the button is no longer drawn.
    m_pSwapButton->kind = colour ? 3 : 0;
    MarkChanged();
}

void esStageToolbar::ResetToTool()
{
    Scope scope(this);
    const int tool = CurrentTool();
    // Tools 1 to 4 map to cursor kind 5, tool 5 to 3 and tool 6 to 4. Other tools give 0, which
    // leaves the cursor alone.
    UpdateSwapButton(tool >= 1 && tool <= 4 ? 5 : tool == 5 ? 3 : tool == 6 ? 4 : 0);
    SetRing(nullptr, 0);
    if (IsOpen() && m_nGroup >= 0) SyncSelection(m_groups[m_nGroup].get());
    MarkChanged();
}

// ---------------------------------------------------------------- hit tests and input

esToolItem* esStageToolbar::HitTest(int x, int y, int tolerance)
{
    Scope scope(this);
    auto hit = [&](esToolItem* item, const zPoint& origin, int tol) {
        // Group items are stored relative to the main button, so its centre is the origin for
        // them. The centre changes only when an animation ends, so a moving item is hit where its
        // move began.
        const long long dx = x - (origin.x + item->centre.x), dy = y - (origin.y + item->centre.y);
        const long long r = item->radius + tol;
        // Kind 0 is tested as a circle, the rest as squares. With r = 30, an offset of (25, 25)
        // hits a square but misses the circle, as 1250 exceeds 900.
        if (item->kind == 0) return r * r >= dx * dx + dy * dy;
        return std::llabs(dx) <= r && std::llabs(dy) <= r;
    };
    // The main button comes first and so wins where items overlap it. The common buttons come last
    // and ignore the tolerance.
    if (!m_groups.empty() && hit(&m_main, zPoint(0, 0), tolerance)) return &m_main;
    if (IsOpen() && m_nGroup >= 0)
        for (auto& item : m_groups[m_nGroup]->items)
            if (hit(item.get(), m_main.centre, tolerance)) return item.get();
    for (auto& item : m_common.items)
        if (hit(item.get(), zPoint(0, 0), 0)) return item.get();
    return nullptr;
}

esToolItem* esStageToolbar::HitTestNear(int x, int y, int nearFlag)
{
    Scope scope(this);
    if (esToolItem* item = HitTest(x, y, nearFlag ? m_nUnit / 4 : 0)) return item;
    if (!nearFlag || m_nDock || !!m_groups.empty()) return nullptr;
    const long long dx = x - m_main.centre.x, dy = y - m_main.centre.y;
    // Around a floating main button, a wider circle also counts as a hit on it: one unit when
    // closed, three when open, which takes in the centres of the ring's items.
    const long long r = (IsOpen() ? 3 : 1) * (long long)m_nUnit;
    return dx * dx + dy * dy < r * r ? &m_main : nullptr;
}

// Bits 8 to 11 of the flags tell the kind of sample. A nonzero result means the toolbar has taken
// it; while an item is pressed, samples of other kinds are taken too.
int esStageToolbar::OnInput(TOUCHPOINT& tp)
{
    Scope scope(this);
    if (!m_pStage || m_pStage->GetState() == 0 || !!m_groups.empty()) return 0;
    switch (tp.flags & 0x0F00)
    {
    case 0x0200: return OnDown(tp);
    case 0x0100: return OnMove(tp);
    case 0x0000: return OnHold();
    case 0x0300: return OnUp(tp);
    default: return m_pPressed ? 1 : 0;
    }
}

int esStageToolbar::OnDown(TOUCHPOINT& tp)
{
    m_bMoved = 0;
    m_pPressed = HitTestNear((int)tp.x, (int)tp.y, 0);
    if (m_pPressed)
    {
        // Stores the offset from the pointer to the button's centre, so that the button doesn't
        // jump to the pointer when a drag starts.
        if (m_pPressed == &m_main && !(tp.flags & kNoDrag))
            m_ptDrag = zPoint(m_main.centre.x - (LONG)tp.x, m_main.centre.y - (LONG)tp.y);
        return 1;
    }
    const int behave = esGetToolbarSettings().behave;
    // A press outside closes the menu when behave is 2, and when it is 0 only for group indices 0
    // and 1. The press itself is not taken.
    if (IsOpen() && (behave == 2 || (behave == 0 && m_nGroup <= 1))) Close();
    return 0;
}

int esStageToolbar::OnMove(TOUCHPOINT& tp)
{
    if (m_pPressed == &m_main && (tp.flags & kLeft))
    {
        const zPoint at((LONG)tp.x + m_ptDrag.x, (LONG)tp.y + m_ptDrag.y);
        if (!m_bMoved)
        {
            // The centre stays put until the drag begins, so this distance is how far the pointer
            // has travelled since the press.
            const long long dx = at.x - m_main.centre.x, dy = at.y - m_main.centre.y;
            const long long limit = zPixel(10);
            if (dx * dx + dy * dy >= limit * limit) m_bMoved = 1;
        }
        if (m_bMoved)
        {
            if (m_nDock)
            {
                // Close must run before m_nDock is cleared, because it picks the docked or
                // floating way of closing from it.
                Close();
                m_nDock = 0;
            }
            // Setting the target as well keeps a running animation from pulling the button away
            // from the pointer.
            m_main.centre = m_main.target = at;
            MarkChanged();
        }
        return 1;
    }
    esToolItem* hit = (tp.flags & kLeft) ? nullptr : HitTest((int)tp.x, (int)tp.y, 0);
    if (hit != m_pHover)
    {
        if (m_pHover) m_pHover->style &= ~0x0010;
        if (hit) hit->style |= 0x0010;
        m_pHover = hit;
        MarkChanged();
    }
    return hit ? 1 : (m_pPressed ? 1 : 0);
}

// Acts once per press. Setting m_bMoved makes later hold samples do nothing and keeps OnUp from
// treating the release as a click.
int esStageToolbar::OnHold()
{
    if (m_bMoved) return 1;
    if (!m_pPressed) return 0;
    if (m_pPressed == &m_main)
        Close();
    else if (m_pPressed->group && m_pPressed->group->id == 2 && (m_pPressed->index == 13 || m_pPressed->index == 14))
        Defer([this] { m_pStage->OnStageCommand(3); });
    m_bMoved = 1;
    return 1;
}

// Takes a side from 1 to 4. MoveTo has to follow Close, which aims the main button at its present
// centre, and m_nDock is set last so that the items close the floating way.
void esStageToolbar::DockMain(int side)
{
    const int wasOpen = IsOpen();
    if (wasOpen) Close();
    m_main.MoveTo(m_ptDock[side - 1], m_nUnit);
    m_main.Animate(wasOpen ? kFrames : 7);
    m_nDock = side;
}

int esStageToolbar::OnUp(TOUCHPOINT& tp)
{
    if (!m_pPressed)
    {
        if (m_pHover)
        {
            m_pHover->style &= ~0x0010;
            m_pHover = nullptr;
            MarkChanged();
        }
        return HitTest((int)tp.x, (int)tp.y, 0) ? 1 : 0;
    }
    esToolItem* pressed = m_pPressed;
    // The release of a double tap's second tap does nothing here, so it doesn't toggle the menu
    // again.
    if ((tp.flags & kDoubleTap) && pressed == &m_main)
    {
    }
    else if (!m_bMoved)
    {
        // It is a click only if the release falls on the item that was pressed.
        if (HitTestNear((int)tp.x, (int)tp.y, 0) == pressed) OnItemClick(pressed);
    }
    else if (pressed == &m_main)
    {
        if (const int side = NearestDock()) DockMain(side);
    }
    // When the id is 0, the highlight and the hover stay until OnMove finds the pointer elsewhere.
    if (tp.id) pressed->style &= ~0x0010;
    if (m_pHover == pressed && tp.id) m_pHover = nullptr;
    m_pPressed = nullptr;
    MarkChanged();
    return 1;
}

// ---------------------------------------------------------------- drawing

int esStageToolbar::MainFace() const
{
    const int tool = CurrentTool();
    switch (tool)
    {
    case 5: return 16;
    case 6: return 17;
    case 7: return 20;
    case 8: return 21;
    // Tools 1 to 4 give faces 24 to 27.
    default: return tool >= 1 && tool <= 4 ? tool + 23 : 8;
    }
}

// Called twice per frame. Pass 0 steps the animation, draws the background and stores the
// rectangle and opacity, which pass 1 uses for the face. An item at rest is drawn whole in pass 0.
void esStageToolbar::DrawItemPass(D2DRenderTarget* target, esToolItem* item, int face, const zPoint* origin)
{
    if (item->kind == 0 || !item->group) return;
    const int gid = item->group->id;
    const int selected = item->group->selected == item ? 1 : 0;
    const zPoint o = origin ? *origin : zPoint(0, 0);
    if (item->frame < 0)
    {
        if (face || !(item->style & 0x0001)) return;
        int r = item->radius;
        WORD style = item->style;
        if (style & 0x0010)
            r += r / 10;
        else if (gid == 0)
            style |= 0x0020;
        const zRect rect(Add(o, item->centre), r);
        item->drawn = rect;
        item->opacity = 1.0f;
        m_atlas->DrawBackground(target, gid, item->value, rect, style, 1.0f, selected);
        m_atlas->DrawFace(target, item->kind, item->value, rect, style, 1.0f, selected);
        return;
    }
    if (!face)
    {
        // frame counts down to 0 while t rises to 1. With 15 frames, a count of 14 gives t = 1/15.
        if (item->frame > 0) item->frame--;
        const double frames = item->frames > 0 ? item->frames : 1;
        const double t = 1.0 - item->frame / frames;
        zPoint c = Lerp(item->centre, item->target, t);
        double r = item->radius + (item->targetRadius - item->radius) * t;
        WORD style = item->style;
        const int shown = (style & 0x0001) ? 1 : 0;
        float opacity;
        if (style & 0x4000)
        {
            opacity = 1.0f;
            if (style & 0x0010) r *= 1.0 + t / 15.0;
        }
        else
        {
            if (gid == 0) style |= 0x0020;
            // Incoming items turn from 45 degrees to 0 and outgoing ones from 0 to -45, so both
            // groups appear to turn the same way.
            if (style & 0x0800) c = Rotate(c, shown ? M_PI / 4 * (item->frame / frames) : -M_PI / 4 * t);
            opacity = (float)(shown ? t : item->frame / frames);
        }
        const zRect rect(Add(o, c), (int)r);
        item->drawn = rect;
        item->opacity = opacity;
        m_atlas->DrawBackground(target, gid, item->value, rect, style, opacity, selected);
        if (item->frame == 0)
        {
            // Drops the bits that describe the motion and keeps the lasting ones, among them
            // 0x0001, which decides whether the item is drawn at rest.
            item->style &= 0x00FF;
            item->SetGeometry(item->target, item->targetRadius);
        }
        return;
    }
    if (item->index != 0)
    {
        WORD style = item->style;
        if (gid == 0 && !(style & 0x0010)) style |= 0x0020;
        m_atlas->DrawFace(target, item->kind, item->value, item->drawn, style, item->opacity, selected);
    }
    // The animation ends here and not in pass 0. Otherwise pass 1 would take the item for one at
    // rest and leave out its face in the last frame.
    if (item->frame == 0) item->frame = -1;
}

void esStageToolbar::DrawMain(D2DRenderTarget* target)
{
    const int face = m_main.value;
    if (m_main.frame < 0)
    {
        int r = m_main.radius;
        if (m_main.style & 0x0010) r += r / 15;
        m_main.drawn = zRect(m_main.centre, r);
        m_atlas->DrawGroupButton(target, face, m_main.drawn, m_main.style, 1.0f);
        return;
    }
    // The main button is drawn in a single call, so it steps, draws and settles here without a
    // second pass.
    if (m_main.frame > 0) m_main.frame--;
    const double frames = m_main.frames > 0 ? m_main.frames : 1;
    const double t = 1.0 - m_main.frame / frames;
    const zPoint c = Lerp(m_main.centre, m_main.target, t);
    int r = (int)(m_main.radius + (m_main.targetRadius - m_main.radius) * t);
    if (m_main.style & 0x0010) r += r / 10;
    m_main.drawn = zRect(c, r);
    m_atlas->DrawGroupButton(target, face, m_main.drawn, (WORD)(m_main.style | 0x2000), (float)(m_main.frame / frames));
    if (m_main.frame == 0)
    {
        m_main.SetGeometry(m_main.target, m_main.targetRadius);
        m_main.frame = -1;
    }
}

// Returns nonzero while something still moves. Each call advances the animations by one frame, so
// the caller has to keep drawing until it gets 0.
int esStageToolbar::Draw(D2DRenderTarget* target)
{
    Scope scope(this);
    if (!target || !!m_groups.empty() || !m_atlas->Load(target))
    {
        m_bChanged.store(0);
        return 0;
    }
    SetRing(nullptr, 0);
    target->SetAntialiasMode(1);
    // While the button floats near a dock, a circle marks where a release would snap it.
    if (!m_nDock)
        if (const int side = NearestDock())
            target->draw_ellipse(0xFF00FF00, 3, zRect(m_ptDock[side - 1], std::max(m_main.radius - 3, 1)));
    if (m_pCursorButton) m_pCursorButton->index = m_pCursorButton->value = CurrentTool() == 5 ? 1 : 9;
    for (auto& item : m_common.items)
    {
        DrawItemPass(target, item.get(), 0, nullptr);
        DrawItemPass(target, item.get(), 1, nullptr);
    }
    esToolGroup* drawn[2] = {m_nClosing >= 0 ? m_groups[m_nClosing].get() : nullptr,
                             m_nGroup >= 0 ? m_groups[m_nGroup].get() : nullptr};
    // All backgrounds go before all faces, so that where the two groups overlap no background
    // covers a face.
    for (int pass = 0; pass < 2; ++pass)
        for (esToolGroup* group : drawn)
            if (group)
                for (auto& item : group->items) DrawItemPass(target, item.get(), pass, &m_main.centre);
    m_main.value = MainFace();
    DrawMain(target);

    int animating = m_main.IsAnimating();
    for (auto& item : m_common.items) animating |= item->IsAnimating();
    int closing = 0;
    for (esToolGroup* group : drawn)
        if (group)
            for (auto& item : group->items)
            {
                animating |= item->IsAnimating();
                if (group == drawn[0]) closing |= item->IsAnimating();
            }
    // Once the old group has finished fading, it is no longer drawn.
    if (!closing) m_nClosing = -1;
    m_bChanged.store(animating);
    // The show ends once the closing is drawn; the stage carries it out after its locks.
    if (!animating && (m_wFlags & 2))
    {
        m_wFlags &= ~2;
        m_bEndShow.store(1);
    }
    return animating;
}

// Colour 0 hides the ring. A null rectangle keeps the last one.
void esStageToolbar::SetRing(const RECT* rect, DWORD colour)
{
    Scope scope(this);
    m_crRing.store(colour);
    if (rect) m_rcRing = *rect;
}

void esStageToolbar::DrawRing(D2DRenderTarget* target, int advanced)
{
    Scope scope(this);
    if (!m_crRing.load() || !target || !target->GetRenderTarget()) return;
    // The stroke is a fortieth of the ring's width, so a ring 80 wide gets a line of 2.
    const float width = (float)m_rcRing.Width() / 40.0f;
    const float cx = (m_rcRing.left + m_rcRing.right) / 2.0f, cy = (m_rcRing.top + m_rcRing.bottom) / 2.0f;
    m_ringStyle.Create(target, 133);
    ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF((DWORD)m_crRing.load()));
    if (brush)
    {
        D2DMatrix saved;
        target->GetTransform(&saved);
        const double a = m_nRingAngle.load() * M_PI / 180.0;
        const FLOAT c = (FLOAT)std::cos(a), s = (FLOAT)std::sin(a);
        // Turns about the ring's centre: the last two terms move the centre back to where it was,
        // so only the stroke pattern appears to rotate.
        const D2DMatrix turn(c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c);
        target->MultiplyTransform(&turn);
        const D2D1_ELLIPSE ellipse{{cx, cy}, m_rcRing.Width() / 2.0f, m_rcRing.Height() / 2.0f};
        target->GetRenderTarget()->DrawEllipse(ellipse, brush, width, m_ringStyle.GetStrokeStyle());
        // The caller's transform is restored, so later drawing isn't turned as well.
        target->SetTransform(saved);
        brush->Release();
    }
    // One degree per advancing call, so 360 of them make a full turn. The angle stays within 0 to
    // 359.
    if (advanced) m_nRingAngle.store((m_nRingAngle.load() + 1) % 360);
}
