// The word dictionary's English-word extraction over a pasted article of 5 MB (words of the
// system's word list, /usr/share/dict/american-english, with punctuation, digits, capitals,
// apostrophes and the list's accented letters between them), beside the shell pipeline of the
// same rule in the same run: tr keeps runs of A-Z, a-z and the apostrophe, awk drops words under
// three letters and lowers a capital before a lower-case rest, sort -u gives the set. The
// pipeline's time includes its three processes, as a user running it would wait for them. Both
// must give the same set of words (counter "disagree", 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/find/dict/epdlgdictwords.h"
#include "testsupport/testsupport.h"
#include "bench_shared.h"

namespace
{
const char* const kWordList = "/usr/share/dict/american-english";
const size_t kArticleBytes = 5u << 20;

// UTF-8 to UTF-16 for the word list's text (no surrogates in it).
std::u16string Wide(const std::string& s)
{
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        const unsigned char c = (unsigned char)s[i];
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t u = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k)
            u = (u << 6) | ((unsigned char)s[i + k] & 0x3F);
        out += (char16_t)(u < 0x10000 ? u : 0xFFFD);
        i += (size_t)n;
    }
    return out;
}

std::set<std::string> Lines(std::istream& in)
{
    std::set<std::string> out;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.insert(line);
    }
    return out;
}

struct Article
{
    testsupport::TempDir folder{"benchwordlist"};
    std::string file, result;
    std::u16string text;
    std::string error;

    Article()
    {
        std::ifstream in(kWordList);
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) words.push_back(line);
        if (words.empty())
        {
            error = "no word list";
            return;
        }
        static const char* const kBetween[] = {" ", " ", " ", " ", ", ", ". ", "; ", "\n", " (", ") ", " 42 ", "-"};
        std::mt19937 rng(20270102);
        std::string utf8;
        utf8.reserve(kArticleBytes + 64);
        while (utf8.size() < kArticleBytes)
        {
            std::string w = words[rng() % words.size()];
            // Now and then a word in capitals or capitalised, as sentences and headings have them.
            const unsigned roll = rng() % 16;
            if (roll == 0)
                for (char& c : w)
                    c = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
            else if (roll == 1 && w[0] >= 'a' && w[0] <= 'z')
                w[0] = (char)(w[0] - 32);
            utf8 += w;
            utf8 += kBetween[rng() % (sizeof kBetween / sizeof kBetween[0])];
        }
        file = folder.Native("article.txt");
        result = folder.Native("words.txt");
        std::ofstream(file, std::ios::binary) << utf8;
        text = Wide(utf8);
    }

    std::string Pipeline() const
    {
        return "LC_ALL=C tr -cs \"A-Za-z'\" '\\n' < " + file +
               " | LC_ALL=C awk 'length($0) >= 3 { if ($0 ~ /^[A-Z][a-z]*$/) $0 = tolower(substr($0, 1, 1)) "
               "substr($0, 2); print }' | LC_ALL=C sort -u > " +
               result;
    }
};

void BM_WordListExtract(benchmark::State& state)
{
    Article& a = SharedData<Article>();
    if (!DataReady(state, a)) return;
    std::u16string words;
    for (auto _ : state)
    {
        words = epDlgDictWords::ExtractWords(a.text);
        benchmark::DoNotOptimize(words.data());
    }
    // The set the extraction gives (its words are ASCII), against the pipeline's.
    std::set<std::string> ours;
    {
        std::istringstream lines(std::string(words.begin(), words.end()));
        ours = Lines(lines);
    }
    if (std::system(a.Pipeline().c_str()) != 0)
    {
        state.SkipWithError("the shell pipeline failed");
        return;
    }
    std::ifstream in(a.result);
    const std::set<std::string> theirs = Lines(in);
    std::vector<std::string> apart;
    std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(), std::back_inserter(apart));
    state.counters["chars"] = (double)a.text.size();
    state.counters["words"] = (double)ours.size();
    state.counters["disagree"] = (double)apart.size();
}
BENCHMARK(BM_WordListExtract)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShellPipeline(benchmark::State& state)
{
    Article& a = SharedData<Article>();
    if (!DataReady(state, a)) return;
    const std::string command = a.Pipeline();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError("the shell pipeline failed");
            return;
        }
}
BENCHMARK(BM_ShellPipeline)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
