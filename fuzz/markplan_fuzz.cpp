// Random bytes as the user's mark plan "exam.bss", loaded in full and for the options only. A
// damaged file must load 0 or a plan, never crash or allocate from a stored count; a plan that
// loads must match paragraphs and describe itself, and must write a file that reads back to the
// same bytes.
//
// The plan is read from the data folder, so each input is written there first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "document/core/ephost.h"
#include "document/exam/marks/esmarkplan.h"
#include "document/para/espara.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string g_file;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Paragraphs with heads of the usual kinds, for the loaded bases to match.
struct Samples
{
    Samples()
    {
        const char16_t* texts[] = {u"(12)abc", u"1.2.", u"2-3 x", u"\uFF08\uFF11\uFF09", u"\u7B54\u6848\uFF1Ax",
                                   u"a) \x01 b", u"IV. \t"};
        for (const char16_t* text : texts)
        {
            esPara* para = new esPara();
            int n = 0;
            while (text[n])
                ++n;
            para->InsertString(text, n, 0, 0);
            paras.push_back(para);
        }
    }
    ~Samples()
    {
        for (esPara* para : paras)
            delete para;
    }
    std::vector<esPara*> paras;
};

void Seed(const std::string& corpus)
{
    esMarkPlan plan;
    esHeadBasis* basis = new esHeadBasis(0);
    basis->m_nNumberStyle = 1;
    basis->m_strSuffix = zwstr(u".");
    basis->m_wFlags = 0x0009;
    plan.Add(basis);
    esHeadBasis* answer = new esHeadBasis(1);
    answer->m_strPrefix = zwstr(u"(");
    answer->m_nNumberStyle = 2;
    answer->m_strSuffix = zwstr(u")");
    answer->m_wFlags = 0x8301;
    plan.Add(answer);
    plan.SetSourceParaType(1);
    plan.Save();
    const std::string bytes = ReadFile(g_file);
    WriteWholeFile(corpus + "/plan", bytes.data(), bytes.size());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::string prodata = MakeFuzzDataFolder("markplan_fuzz");
    epResetDataPathForTest();
    if (epGetDataPath(u"prodata", 1).IsEmpty()) std::abort();
    g_file = prodata + "exam.bss";

    std::string corpus = EmptyCorpusFolder(*argc, *argv);
    if (!corpus.empty()) Seed(corpus);
    return 0;
}

FUZZ_INPUT_OF(0, 1u << 16)
{
    static Samples samples;
    WriteWholeFile(g_file, data, size);

    esMarkPlan options;
    options.SetSourceParaLevel(3);
    const int optionsRead = options.Load(1);
    if (options.GetCount() != 0 || options.GetSourceParaLevel() != 3) std::abort();

    esMarkPlan plan;
    const int loaded = plan.Load(0);
    // Both read the same options word first: a full load implies an options load, and the two
    // agree on the word.
    if (loaded && !optionsRead) std::abort();
    if (optionsRead && plan.GetOption() != options.GetOption()) std::abort();
    int count = 0;
    for (esPara* para : samples.paras)
    {
        plan.CheckHeader(para, count);
        plan.CheckExtra(para, count);
        plan.IsSourcePara(para);
    }
    for (unsigned i = 0; i < plan.GetCount(); ++i)
        if (!plan[i]->MakeText()) std::abort();
    plan.GetMarkMask();
    plan.IsValid();
    if (!loaded) return 0;

    // What was read writes again, and reads back to the same bytes.
    plan.Save();
    const std::string first = ReadFile(g_file);
    esMarkPlan again;
    if (again.Load(0) != 1 || again.GetCount() != plan.GetCount()) std::abort();
    again.Save();
    if (ReadFile(g_file) != first) std::abort();
    return 0;
}
