// The rate python3-ezdxf builds and renders dimensions at, for the dimension benchmarks: the
// script runs under /usr/bin/python3 with the batch size as its argument and prints its
// dimensions per second. Also the batch both dimension benchmarks time on our side.
#pragma once

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/dimensions/esdimenstyle.h"
#include "document/style/esstylesheet.h"

// Dimensions per second the script reports; 0 when it cannot run.
inline double EzdxfRate(const char* script, int dims)
{
    char path[] = "/tmp/dims_ezdxf_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 0;
    FILE* f = fdopen(fd, "w");
    if (!f)
    {
        close(fd);
        std::remove(path);
        return 0;
    }
    std::fputs(script, f);
    std::fclose(f);
    const std::string command = std::string("/usr/bin/python3 ") + path + " " + std::to_string(dims);
    double rate = 0;
    if (FILE* p = popen(command.c_str(), "r"))
    {
        if (std::fscanf(p, "%lf", &rate) != 1) rate = 0;
        pclose(p);
    }
    std::remove(path);
    return rate;
}

// The whole script around the body of its loop over k in range(n) (the statements that build
// and render the dimensions of one k, indented by four): ezdxf's document made before it, the
// loop timed and its rate printed.
inline std::string EzdxfScript(const char* loopBody)
{
    return std::string("import sys, time, math, ezdxf\n"
                       "n = int(sys.argv[1])\n"
                       "doc = ezdxf.new(setup=True)\n"
                       "msp = doc.modelspace()\n"
                       "start = time.perf_counter()\n"
                       "for k in range(n):\n") +
           loopBody + "print(n / (time.perf_counter() - start))\n";
}

// Runs the script made of the loop's body once an iteration and reports its rate as the counter
// "ezdxf_dims_per_s"; skips when python3-ezdxf is not there.
inline void ReportEzdxfRate(benchmark::State& state, const char* loopBody, int dims)
{
    const std::string script = EzdxfScript(loopBody);
    double rate = 0;
    for (auto _ : state) rate = EzdxfRate(script.c_str(), dims);
    state.counters["ezdxf_dims_per_s"] = rate;
    if (rate <= 0) state.SkipWithError("python3-ezdxf is not available");
}

// Builds count dimensions an iteration with make(sheet, n), on a sheet that holds the dimension
// style, and reports them as the rate "dims_per_s".
template <class Make>
void TimeDimensionBatches(benchmark::State& state, int count, Make make)
{
    esStyleSheet sheet(nullptr);
    sheet.m_dimenSheet.GetIndex(new esDS_HV);
    for (auto _ : state)
    {
        std::vector<decltype(make(&sheet, 0))> dims;
        dims.reserve(count);
        for (int n = 0; n < count; n++) dims.push_back(make(&sheet, n));
        benchmark::DoNotOptimize(dims.back()->GetSolidRect(0));
    }
    state.counters["dims_per_s"] =
        benchmark::Counter((double)count * (double)state.iterations(), benchmark::Counter::kIsRate);
}
