// Undo records of a polyline's vertices read back from a stored history: a 16-bit code, then
// the record's bytes, applied to a closed 5-vertex polyline and then the answer applied again
// (undo, then redo). A record that does not fit the polyline must be ignored whole; none may
// write outside its block or the vertices, crash or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "document/segments/essegon.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const POINT kRing[5] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};

void* Copy(const uint8_t* data, size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (size) std::memcpy(block, data, size);
    return block;
}

// Applies the record and hands its answer back to the caller, freeing what was replaced.
void* Apply(esSegGon& gon, WORD& code, void* block, int& size)
{
    void* answer = gon.Undata(code, block, size);
    if (answer != block) std::free(block);
    return answer;
}

void Seed(int argc, char** argv)
{
    const std::string folder = EmptyCorpusFolder(argc, argv);
    if (folder.empty()) return;
    const uint8_t inserted[] = {0xEF, 0xF2, 2, 0, 0, 0};
    const uint8_t deleted[] = {0xEE, 0xF2, 1, 0, 0, 0, 50, 0, 0, 0, 60, 0, 0, 0};
    const uint8_t rotated[] = {0xFF, 0xF2, 2, 0, 0, 0};
    const uint8_t vertices[] = {0xDC, 0xF2, 1, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0};
    WriteWholeFile(folder + "/inserted", inserted, sizeof inserted);
    WriteWholeFile(folder + "/deleted", deleted, sizeof deleted);
    WriteWholeFile(folder + "/rotated", rotated, sizeof rotated);
    WriteWholeFile(folder + "/vertices", vertices, sizeof vertices);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seed(*argc, *argv);
    return 0;
}

FUZZ_INPUT_OF(2, 4096)
{
    WORD code;
    std::memcpy(&code, data, 2);
    esSegGon gon(kRing, 5, nullptr);
    int length = (int)(size - 2);
    void* block = Apply(gon, code, Copy(data + 2, size - 2), length);
    if (block && length >= 0) block = Apply(gon, code, block, length);
    std::free(block);
    if (gon.GetVertexCount() > 6) std::abort();
    return 0;
}
