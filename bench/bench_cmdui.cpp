// One command-UI pass of a large toolbar, the road every idle refresh takes: 2,000 toolbar
// buttons each route their update object through CCmdUI::DoUpdate to a target whose message map
// holds 2,000 ON_UPDATE_COMMAND_UI handlers, beside the same 2,000 handlers called directly
// through a std::unordered_map in the same run. The target: within 5x of the direct calls.
// The direct calls run twice: with the toolbar's own update objects (registered in their
// table, as the handlers need for cast_ptr), which isolates the routing, and with bare ones.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xcmdui.h"

namespace
{
const int kCommands = 2000;

UINT CommandId(int i)
{
    return 32768 + (UINT)(i / 500) * 1000 + (UINT)(i % 500);
}

// Every command is enabled, and checked when its id is odd.
class UpdateTarget : public CWnd
{
public:
    UpdateTarget()
    {
        for (int i = 0; i < kCommands; ++i)
        {
            UINT id = CommandId(i);
            m_entries.push_back(AFX_MSGMAP_ENTRY{WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, id, id, AfxSigCmdUI,
                                                 afx::MemberCast<AFX_PMSG>(&UpdateTarget::OnUpdate), nullptr});
        }
        m_entries.push_back(AFX_MSGMAP_ENTRY{0, 0, 0, 0, AfxSig_end, nullptr, nullptr});
        m_map = AFX_MSGMAP{&CWnd::GetThisMessageMap, m_entries.data()};
    }
    void OnUpdate(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(ui->m_nID & 1);
    }

protected:
    const AFX_MSGMAP* GetMessageMap() const override { return &m_map; }

private:
    // A map made at run time stays put for the target's life, as a static map would.
    std::vector<AFX_MSGMAP_ENTRY> m_entries;
    AFX_MSGMAP m_map{};
};

// The direct road's update object: the same bits, no table.
class PlainUpdate : public CCmdUI
{
public:
    void Enable(BOOL on) override { flags = on ? flags & ~0x4u : flags | 0x4u; }
    void SetCheck(int check) override { flags = check ? flags | 0x8u : flags & ~0x8u; }
    DWORD flags = 0;
};

struct Toolbar
{
    Toolbar()
    {
        infos.reserve(kCommands);
        for (int i = 0; i < kCommands; ++i)
            infos.emplace_back(CommandId(i), 0);
        for (xBtnInfo& info : infos)
            buttons.emplace_back(&info, 0x4);
    }
    std::vector<xBtnInfo> infos;
    std::vector<xToolbarButton> buttons;
};

void RoutedThroughDoUpdate(benchmark::State& state)
{
    UpdateTarget target;
    Toolbar toolbar;
    for (auto _ : state)
    {
        UINT repaint = 0;
        for (xToolbarButton& button : toolbar.buttons)
            repaint += button.OnUpdateCmdUI(&target) & 1;
        benchmark::DoNotOptimize(repaint);
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// The handlers found in an unordered map and called with the update object the toolbar builds
// (an xCmdUI, registered for the handlers' cast_ptr), or with a bare one: the first isolates
// the routing, the second also leaves out the update objects' table.
template <bool kToolbarObjects> void DirectThroughUnorderedMap(benchmark::State& state)
{
    UpdateTarget target;
    Toolbar toolbar;
    typedef void (UpdateTarget::*Handler)(CCmdUI*);
    std::unordered_map<UINT, Handler> handlers;
    for (int i = 0; i < kCommands; ++i)
        handlers[CommandId(i)] = &UpdateTarget::OnUpdate;
    std::vector<DWORD> flags(kCommands, 0x4);
    for (auto _ : state)
    {
        UINT repaint = 0;
        for (int i = 0; i < kCommands; ++i)
        {
            DWORD after;
            UINT id = toolbar.infos[(size_t)i].m_nID;
            if constexpr (kToolbarObjects)
            {
                xCmdUI ui(&toolbar.buttons[(size_t)i]);
                ui.m_nID = id;
                auto found = handlers.find(id);
                if (found != handlers.end()) (target.*(found->second))(&ui);
                after = ui.m_dwFlags;
            }
            else
            {
                PlainUpdate ui;
                ui.m_nID = id;
                ui.flags = flags[(size_t)i];
                auto found = handlers.find(id);
                if (found != handlers.end()) (target.*(found->second))(&ui);
                after = ui.flags;
            }
            repaint += after != flags[(size_t)i];
            flags[(size_t)i] = after;
        }
        benchmark::DoNotOptimize(repaint);
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
}
} // namespace

BENCHMARK(RoutedThroughDoUpdate);
BENCHMARK(DirectThroughUnorderedMap<true>)->Name("DirectWithToolbarUpdateObjects");
BENCHMARK(DirectThroughUnorderedMap<false>)->Name("DirectWithBareUpdateObjects");
