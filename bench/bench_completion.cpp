// Word completion's lookups: the built-in dictionary file made from the system's word list
// (/usr/share/dict/american-english, the words the key rule accepts, about 100,000) and read in
// place as the pop-up reads it, then a million typed prefixes (three to six letters of random
// words, and random letter runs that mostly miss) looked up by the keyword list's bisection,
// beside marisa's predictive search over the same words for the same queries in the same run.
// Both must agree on which queries find a word (counter "disagree", 0).
#include <benchmark/benchmark.h>
#include <marisa.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epdictmapfile.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"

namespace
{
const int kQueries = 1000000;
const char* const kWordList = "/usr/share/dict/american-english";

struct Fixture
{
    std::vector<std::string> words;
    std::vector<BYTE> file;
    esFontManager fonts;
    epDictItemData model{&fonts};
    marisa::Trie trie;
    std::vector<std::u16string> queries;
    std::vector<std::string> narrow;
    bool ready = false;

    Fixture()
    {
        std::ifstream in(kWordList);
        std::vector<std::u16string> keys;
        for (std::string line; std::getline(in, line);)
        {
            const std::u16string key(line.begin(), line.end());
            if (esDict::CheckKey(key.c_str())) keys.push_back(key);
        }
        std::sort(keys.begin(), keys.end(),
                  [](const std::u16string& a, const std::u16string& b)
                  { return esDict::CompareKeyString(a.c_str(), b.c_str()) < 0; });
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        std::vector<const WCHAR*> pointers;
        for (const std::u16string& k : keys)
            pointers.push_back(k.c_str());
        esDictManager set;
        const int at = set.AddNew(u"words", 0, 1);
        set.GetAt(at)->AddWords(pointers.data(), (int)pointers.size());
        std::vector<BYTE> second;
        file = set.BuildFiles(1, &second);
        if (!epDictMapFile::FeedModels(file.data(), file.size(), &model, &fonts)) return;
        marisa::Keyset keyset;
        for (const std::u16string& k : keys)
        {
            words.emplace_back(k.begin(), k.end());
            keyset.push_back(words.back().c_str(), words.back().size());
        }
        trie.build(keyset);
        std::mt19937 rng(20270102);
        for (int i = 0; i < kQueries; ++i)
        {
            std::string q;
            if (i % 4 == 3)
                for (int n = 3 + (int)(rng() % 4); n > 0; --n)
                    q += (char)('a' + rng() % 26);
            else
            {
                const std::string& w = words[rng() % words.size()];
                q = w.substr(0, std::min<size_t>(w.size(), 3 + rng() % 4));
            }
            if (q.size() < 3) q += "zz";
            narrow.push_back(q);
            queries.emplace_back(q.begin(), q.end());
        }
        ready = true;
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_CompletionFindMatch(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.ready)
    {
        state.SkipWithError("no word list or the dictionary file was refused");
        return;
    }
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const std::u16string& q : f.queries)
            hits += f.model.FindMatch(q.c_str(), 2) >= 0;
        benchmark::DoNotOptimize(hits);
    }
    int disagree = 0;
    marisa::Agent agent;
    for (size_t i = 0; i < f.queries.size(); ++i)
    {
        agent.set_query(f.narrow[i].c_str(), f.narrow[i].size());
        const bool theirs = f.trie.predictive_search(agent);
        const bool ours = f.model.FindMatch(f.queries[i].c_str(), 2) >= 0;
        disagree += theirs != ours;
    }
    state.counters["words"] = (double)f.model.GetCount();
    state.counters["hits"] = hits;
    state.counters["disagree"] = disagree;
}
BENCHMARK(BM_CompletionFindMatch)->Unit(benchmark::kMillisecond);

void BM_MarisaPredictive(benchmark::State& state)
{
    Fixture& f = Data();
    if (!f.ready)
    {
        state.SkipWithError("no word list");
        return;
    }
    marisa::Agent agent;
    int hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (const std::string& q : f.narrow)
        {
            agent.set_query(q.c_str(), q.size());
            hits += f.trie.predictive_search(agent) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_MarisaPredictive)->Unit(benchmark::kMillisecond);
} // namespace
