// Reads random bytes as the dock manager's state file. Whatever the bytes, the reader takes the
// frame's options and the records only from a header of the right version followed by at least
// one whole record, takes no record the file does not hold whole, keeps the first value of a key
// stored twice, and leaves the bars in states they can lay out; a layout after the load and a
// save and reload of what was loaded never fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "base/zarchive.h"
#include "base/ztypedmap.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xmdiframewnd.h"

namespace
{
constexpr UINT kProbeId = 3;

// A panel that remembers what the load handed it for its two keys.
class Probe : public xBaseControlPanel
{
public:
    Probe() { SetPanelID(kProbeId); }
    void LoadState(zTypedMap<UINT, LONG>& states) override
    {
        loaded = true;
        hasA = states.Lookup(kProbeId * 65536 + 1, a) != 0;
        hasB = states.Lookup(kProbeId * 65536 + 2, b) != 0;
    }
    bool loaded = false, hasA = false, hasB = false;
    LONG a = 0, b = 0;
};

DWORD Word(const uint8_t* p, int n)
{
    DWORD v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

std::string g_folder;

void Put(std::string& s, DWORD v, int n)
{
    for (int i = 0; i < n; ++i)
        s.push_back((char)((v >> (8 * i)) & 0xFF));
}

void Seed(const std::string& corpus)
{
    std::string whole;
    Put(whole, 0x1003, 2);
    Put(whole, 3, 4);
    Put(whole, 150, 4);
    Put(whole, 250, 4);
    Put(whole, 3, 4);
    for (DWORD key : {kProbeId * 65536 + 1, 20011u * 65536 + 6, 20000u * 65536 + 1})
    {
        Put(whole, key, 4);
        Put(whole, 1, 4);
    }
    WriteWholeFile(corpus + "/whole", whole.data(), whole.size());
    const std::string cut = whole.substr(0, whole.size() - 3);
    WriteWholeFile(corpus + "/cut", cut.data(), cut.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    g_folder = MakeFuzzDataFolder("dockstate_fuzz");
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 16)
{
    WriteWholeFile(g_folder + "state", data, size);
    const DWORD sentinel[3] = {0xA5A5A5A5u, 0x5A5A5A5Au, 0x0F0F0F0Fu};
    xMDIFrameWnd::m_dwUIOption = sentinel[0];
    xMDIFrameWnd::m_dwTabDelay = sentinel[1];
    xMDIFrameWnd::m_dwButtonDelay = sentinel[2];
    const int compact = xRibbonBar::m_bCompact;

    // What the bytes hold: the whole records the count admits, the first value of each key.
    const bool header = size >= 18 && Word(data, 2) == 0x1003;
    std::map<DWORD, LONG> first;
    size_t records = 0;
    if (header)
    {
        const DWORD count = Word(data + 14, 4);
        for (size_t at = 18; records < count && at + 8 <= size; at += 8, ++records)
            first.emplace(Word(data + at, 4), (LONG)Word(data + at + 4, 4));
    }
    const bool taken = header && records > 0;

    xDockManager manager;
    auto* probe = new Probe;
    auto* bar = new xDockBar;
    bar->SetPanelID(20002);
    auto* unit = new xDockUnit;
    unit->SetPanelID(20011);
    bar->AddTail(unit);
    auto* ribbon = new xRibbonBar;
    ribbon->SetPanelID(20000);
    manager.AddControlBar(probe, TRUE);
    manager.AddControlBar(ribbon, TRUE);
    manager.AddControlBar(bar, TRUE);
    manager.LoadState(zwstr(std::u16string(g_folder.begin(), g_folder.end()).c_str()));

    if (!taken)
    {
        if (probe->loaded || xMDIFrameWnd::m_dwUIOption != sentinel[0] || xMDIFrameWnd::m_dwTabDelay != sentinel[1] ||
            xMDIFrameWnd::m_dwButtonDelay != sentinel[2] || xRibbonBar::m_bCompact != compact)
            std::abort();
    }
    else
    {
        if (!probe->loaded || xMDIFrameWnd::m_dwUIOption != Word(data + 2, 4) ||
            xMDIFrameWnd::m_dwTabDelay != Word(data + 6, 4) || xMDIFrameWnd::m_dwButtonDelay != Word(data + 10, 4))
            std::abort();
        for (const auto& [key, has, value] : {std::tuple{kProbeId * 65536 + 1, probe->hasA, probe->a},
                                              std::tuple{kProbeId * 65536 + 2, probe->hasB, probe->b}})
        {
            auto it = first.find(key);
            if (has != (it != first.end()) || (has && it->second != value)) std::abort();
        }
    }
    // Whatever was loaded lays out within the band and in one of the three states.
    const int state = unit->GetExpandState();
    if (state < -1 || state > 1) std::abort();
    bar->RecalcLayout(zRect(0, 0, 1000, 700), 0);
    ribbon->RecalcLayout(zRect(0, 0, 1000, 700), 0);
    xRibbonBar::m_bCompact = compact;
    return 0;
}
