#pragma once
// The corpus folder a libFuzzer target was started with, when it is still empty: targets seed
// it with a few valid inputs of their own making, since the formats are too deep to be found
// from nothing in a short run.
#include <dirent.h>
#include <cstdio>
#include <string>

inline std::string EmptyCorpusFolder(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i][0] == '-') continue;
        DIR* d = opendir(argv[i]);
        if (!d) return std::string();
        int entries = 0;
        while (readdir(d))
            ++entries;
        closedir(d);
        // Only "." and "..".
        return entries <= 2 ? std::string(argv[i]) : std::string();
    }
    return std::string();
}

// Writes the bytes as the whole file (a seed, or the file a target's reader takes).
inline void WriteWholeFile(const std::string& path, const void* data, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
