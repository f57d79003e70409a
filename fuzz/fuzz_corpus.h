#pragma once
// The corpus folder a libFuzzer target was started with, when it is still empty: targets seed
// it with a few valid inputs of their own making, since the formats are too deep to be found
// from nothing in a short run.
#include <dirent.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The whole of most targets' LLVMFuzzerInitialize: `seed(folder)` fills the corpus folder the
// target was started with when that folder is still empty.
template <class Seed>
int SeedEmptyCorpus(int* argc, char*** argv, Seed&& seed)
{
    const std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) seed(folder);
    return 0;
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

// Writes the next numbered seed, "seed<n>" (n counted on): the choice byte, then the record.
inline void WriteSeed(const std::string& folder, int& n, char choice, const std::string& record)
{
    const std::string bytes = std::string(1, choice) + record;
    WriteWholeFile(folder + "/seed" + std::to_string(n++), bytes.data(), bytes.size());
}

// A per-user data folder of its own for a target whose reader takes its file from the data
// folder: made once, in memory where the system has a memory file system (every save is flushed
// to disk), removed at exit, and named by the environment the data folder is found through. The
// "prodata" folder inside it, with a trailing "/". The caller probes the data folder again
// (epResetDataPathForTest) before it reads.
inline std::string MakeFuzzDataFolder(const char* name)
{
    struct stat st;
    std::string root = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    root += std::string("/") + name + "_XXXXXX";
    if (!mkdtemp(root.data())) std::abort();
    static std::string made;
    made = root;
    std::atexit([] { std::filesystem::remove_all(made); });
    const std::string user = root + "/user";
    for (const std::string& folder : {user, user + "/plumera", user + "/plumera/prodata"})
        mkdir(folder.c_str(), 0755);
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("XDG_DATA_DIRS", (root + "/none").c_str(), 1);
    return user + "/plumera/prodata/";
}
