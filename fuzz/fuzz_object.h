#pragma once
// What the object-record targets share: an object's stored bytes, and reading such bytes back
// into a fresh object the way its owner does.
#include <cstddef>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/style/esstylesheet.h"

// The bytes the object stores without a sheet, with the store flags; its type code first.
inline std::string StoredObject(esObject& obj, WORD flags = 0)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        obj.Serialize(ar, nullptr, flags);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

// Reads stored bytes into back from byte skip on: the owner takes the type code off first to
// know what to make.
inline void ReadStored(const std::string& bytes, size_t skip, esObject& back, WORD flags = 0)
{
    zMemory block;
    block.Write(bytes.data() + skip, static_cast<unsigned>(bytes.size() - skip));
    zArchive ar(&block, 1);
    back.Serialize(ar, nullptr, flags);
}

// The bytes the record stores (on the sheet, with the flags) past its two-byte type code, which
// stays with the record's owner.
template <class Record> std::string StoredBody(Record& record, esStyleSheet* sheet = nullptr, WORD flags = 0)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        record.Serialize(ar, sheet, flags);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()) + 2, static_cast<size_t>(block.GetLength()) - 2);
}

// Reads bytes into obj as a document does: on the sheet, read at the file version, when withSheet,
// else without one. False when damage ends the read; the sheet's read ends either way.
inline bool ReadOnSheetOrAlone(esObject& obj, zMemory& bytes, esStyleSheet& sheet, bool withSheet,
                               DWORD version)
{
    try
    {
        zArchive ar(&bytes, 1);
        if (withSheet)
        {
            sheet.BeginSerilize((enmSMode)4, version);
            obj.Serialize(ar, &sheet, 0);
            sheet.EndSerilize();
        }
        else
            obj.Serialize(ar, nullptr, 0);
    }
    catch (int)
    {
        if (withSheet) sheet.EndSerilize();
        return false;
    }
    return true;
}
