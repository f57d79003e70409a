// The rate python3-ezdxf builds and renders dimensions at, for the dimension benchmarks: the
// given script runs under /usr/bin/python3 with the batch size as its argument and prints its
// dimensions per second.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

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
