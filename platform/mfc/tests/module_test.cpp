// Extension libraries and resource searches; long message maps answer in table order.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

namespace
{
HMODULE FakeModule(int n)
{
    static char anchors[4];
    return reinterpret_cast<HMODULE>(&anchors[n]);
}

// Each module holds an RCDATA resource of its own number, and module 3 also holds 1's.
struct Resources
{
    Resources()
    {
        for (int i = 0; i < 3; ++i)
        {
            const PlatformResource own[] = {{RT_RCDATA, MAKEINTRESOURCEW(100 + i), "x", 1}};
            PlatformRegisterResources(FakeModule(i), own, 1);
        }
        const PlatformResource shared[] = {{RT_RCDATA, MAKEINTRESOURCEW(101), "y", 1}};
        PlatformRegisterResources(FakeModule(3), shared, 1);
    }
    ~Resources()
    {
        for (int i = 0; i < 4; ++i)
            PlatformUnregisterResources(FakeModule(i));
    }
};
} // namespace

TEST(ExtensionModule, InitialisingNeedsAModuleAndHappensOnce)
{
    AFX_EXTENSION_MODULE state;
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
    EXPECT_FALSE(state.bInitialized);
    EXPECT_TRUE(AfxInitExtensionModule(state, FakeModule(0)));
    EXPECT_EQ(state.hModule, FakeModule(0));
    EXPECT_EQ(state.hResource, FakeModule(0));
    EXPECT_TRUE(AfxInitExtensionModule(state, FakeModule(1)));
    EXPECT_EQ(state.hModule, FakeModule(0));
}

// The current module first, then application libraries, then system libraries; the current
// module when nobody has it. Terminating a module takes its libraries out of the chain.
TEST(ExtensionModule, ResourceSearchesWalkTheChainInOrder)
{
    Resources resources;
    AFX_EXTENSION_MODULE app, system, late;
    ASSERT_TRUE(AfxInitExtensionModule(system, FakeModule(1)));
    ASSERT_TRUE(AfxInitExtensionModule(app, FakeModule(3)));
    ASSERT_TRUE(AfxInitExtensionModule(late, FakeModule(2)));
    new CDynLinkLibrary(system, TRUE);
    new CDynLinkLibrary(app);
    HINSTANCE current = AfxGetResourceHandle();

    // 101 is in the system library and in the application library: the application's wins.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(101), RT_RCDATA), FakeModule(3));
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(102), RT_RCDATA), current);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(101), RT_BITMAP), current);
    AfxSetResourceHandle(FakeModule(1));
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(101), RT_RCDATA), FakeModule(1));
    AfxSetResourceHandle(current);

    new CDynLinkLibrary(late);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(102), RT_RCDATA), FakeModule(2));
    AfxTermExtensionModule(app);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(101), RT_RCDATA), FakeModule(1));
    AfxTermExtensionModule(system);
    AfxTermExtensionModule(late);
    for (CDynLinkLibrary* dll = CDynLinkLibrary::GetFirst(); dll; dll = dll->GetNext())
        EXPECT_TRUE(dll->m_hModule != FakeModule(1) && dll->m_hModule != FakeModule(2) &&
                    dll->m_hModule != FakeModule(3));
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(101), RT_RCDATA), current);
}

namespace
{
std::vector<std::string> g_longCalls;

// A map long enough to be indexed: a range before a single id inside it, the same id twice, and
// padding entries.
class CLongMap : public CCmdTarget
{
public:
    void OnRange(UINT id) { g_longCalls.push_back("range " + std::to_string(id)); }
    void OnInside() { g_longCalls.push_back("inside"); }
    void OnFirst() { g_longCalls.push_back("first"); }
    void OnSecond() { g_longCalls.push_back("second"); }
    void OnLate() { g_longCalls.push_back("late"); }
    void OnPad() { g_longCalls.push_back("pad"); }
    DECLARE_MESSAGE_MAP()
};
#define PAD(n) ON_COMMAND(2000 + n, OnPad)
BEGIN_MESSAGE_MAP(CLongMap, CCmdTarget)
PAD(0) PAD(1) PAD(2) PAD(3) PAD(4) PAD(5) PAD(6) PAD(7) PAD(8) PAD(9)
ON_COMMAND(300, OnFirst)
ON_COMMAND_RANGE(100, 200, OnRange)
ON_COMMAND(150, OnInside)
ON_COMMAND(300, OnSecond)
ON_COMMAND(250, OnInside)
ON_COMMAND_RANGE(240, 260, OnRange)
ON_COMMAND(2000, OnLate)
PAD(10) PAD(11) PAD(12) PAD(13) PAD(14)
END_MESSAGE_MAP()
#undef PAD
} // namespace

TEST(MessageMaps, LongMapsAnswerWithTheFirstEntryInTableOrder)
{
    CLongMap target;
    const struct
    {
        UINT id;
        BOOL handled;
        const char* call;
    } rows[] = {
        {150, TRUE, "range 150"}, {100, TRUE, "range 100"}, {200, TRUE, "range 200"}, {300, TRUE, "first"},
        {250, TRUE, "inside"},    {245, TRUE, "range 245"}, {2000, TRUE, "pad"},      {2014, TRUE, "pad"},
        {99, FALSE, ""},          {201, FALSE, ""},         {2015, FALSE, ""},
    };
    for (const auto& row : rows)
    {
        g_longCalls.clear();
        EXPECT_EQ(target.OnCmdMsg(row.id, CN_COMMAND, nullptr, nullptr), row.handled) << row.id;
        EXPECT_EQ(g_longCalls.empty() ? std::string() : g_longCalls[0], row.call) << row.id;
    }
    // Asked again (now from the index), the same answers.
    g_longCalls.clear();
    target.OnCmdMsg(150, CN_COMMAND, nullptr, nullptr);
    target.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(g_longCalls, (std::vector<std::string>{"range 150", "first"}));
}

namespace
{
// A long table as the long maps of a program hold it: updates and commands for neighbouring
// ids (some twice, some left out), a few ids far from the rest, ranges before and after the
// single ids they cover, an empty range, notifications scattered over the whole id space.
const std::vector<AFX_MSGMAP_ENTRY>& MixedTable()
{
    static const std::vector<AFX_MSGMAP_ENTRY> table = []
    {
        std::vector<AFX_MSGMAP_ENTRY> t;
        auto add = [&t](UINT msg, UINT code, UINT id, UINT last)
        { t.push_back(AFX_MSGMAP_ENTRY{msg, code, id, last, AfxSigCmd_v, nullptr, nullptr}); };
        uint32_t seed = 12345;
        auto next = [&seed]
        {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        add(WM_COMMAND, CN_COMMAND, 33000, 33100); // covers the singles of its ids below
        for (UINT id = 32768; id < 34268; ++id)
        {
            if (next() % 7 == 0) continue;
            add(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id);
            if (id % 3 == 0) add(WM_COMMAND, CN_COMMAND, id, id);
            if (id % 97 == 0) add(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id); // a second, never the answer
        }
        add(WM_COMMAND, CN_UPDATE_COMMAND_UI, 40000, 40000); // far from the rest
        add(WM_COMMAND, CN_UPDATE_COMMAND_UI, 100, 100);
        add(WM_COMMAND, CN_UPDATE_COMMAND_UI, 33500, 33600); // after the singles it covers
        add(WM_COMMAND, CN_COMMAND, 34000, 33990);           // matches nothing
        for (int i = 0; i < 40; ++i)
            add(WM_NOTIFY, 0xFFF0u - i % 3, next() % 65536, 0), t.back().nLastID = t.back().nID;
        add(0, 0, 0, 0);
        t.back().nSig = AfxSig_end;
        return t;
    }();
    return table;
}

const AFX_MSGMAP_ENTRY* ScanFor(const AFX_MSGMAP_ENTRY* e, UINT msg, UINT code, UINT id)
{
    for (; e->nSig != AfxSig_end; ++e)
        if (e->nMessage == msg && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    return nullptr;
}
} // namespace

// Whatever way the index holds a key, the answer is the first entry in table order that a scan
// of the table finds, for ids inside, around and far from every group.
TEST(MessageMaps, TheIndexAnswersAsAScanOfTheTableDoes)
{
    const AFX_MSGMAP_ENTRY* table = MixedTable().data();
    std::vector<UINT> ids;
    for (UINT id = 32600; id < 34400; ++id)
        ids.push_back(id);
    for (UINT id : {0u, 99u, 100u, 101u, 39999u, 40000u, 40001u, 65535u, 0xFFFFFFFFu})
        ids.push_back(id);
    for (const AFX_MSGMAP_ENTRY* e = table; e->nSig != AfxSig_end; ++e)
        if (e->nMessage == WM_NOTIFY) ids.push_back(e->nID);
    const std::pair<UINT, UINT> keys[] = {{WM_COMMAND, CN_UPDATE_COMMAND_UI},
                                          {WM_COMMAND, CN_COMMAND},
                                          {WM_NOTIFY, 0xFFF0},
                                          {WM_NOTIFY, 0xFFEE},
                                          {WM_COMMAND, 7}};
    size_t found = 0;
    for (int pass = 0; pass < 2; ++pass) // the second from the index already made
        for (const auto& [msg, code] : keys)
            for (UINT id : ids)
            {
                const AFX_MSGMAP_ENTRY* expected = ScanFor(table, msg, code, id);
                ASSERT_EQ(AfxFindMessageEntry(table, msg, code, id), expected)
                    << msg << " " << code << " " << id << " pass " << pass;
                found += expected != nullptr;
            }
    EXPECT_GT(found, 2 * 1500u); // the table answers most of the ids asked
}
