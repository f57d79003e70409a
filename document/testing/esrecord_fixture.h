#pragma once
// Stored forms of style records as byte strings: written into memory and read back from it.
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"

class esStyleSheet;

namespace estest
{
// The bytes write(ar) stores.
template <class Write> std::string StoredBytes(Write write)
{
    zMemory block;
    zArchive ar(&block, 0);
    write(ar);
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

// Runs read(ar) over the bytes; answers the bytes left unread.
template <class Read> long ReadBytes(const std::string& bytes, Read read)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    read(ar);
    return (long)bytes.size() - ar.GetPosition();
}

template <class T> std::string RecordBytes(T& record, esStyleSheet* sheet = nullptr)
{
    return StoredBytes([&](zArchive& ar) { record.Serialize(ar, sheet, 0); });
}

template <class T> long ReadRecord(T& record, const std::string& bytes, esStyleSheet* sheet = nullptr)
{
    return ReadBytes(bytes, [&](zArchive& ar) { record.Serialize(ar, sheet, 0); });
}

inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes)
    {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
} // namespace estest
