#pragma once
// The data set a benchmark measures, made once on first use (folders, banks, corpora), and the
// skip of every benchmark that needs it when it could not be made: the set holds the reason in
// `error`, empty when it stands.
#include <benchmark/benchmark.h>

template <class Data> Data& SharedData()
{
    static Data data;
    return data;
}

// False, with the benchmark skipped on the set's error, when the set could not be made.
template <class Data> bool DataReady(benchmark::State& state, const Data& data)
{
    if (data.error.empty()) return true;
    state.SkipWithError(data.error.c_str());
    return false;
}
