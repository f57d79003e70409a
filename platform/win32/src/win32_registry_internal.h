#pragma once
// The registry file's form, shared by the registry functions and the file reader's fuzz target.
//
// The file is "VREG", a 32-bit version (1), then the three roots (current user, local machine,
// classes) as keys. A key is its name, a value count, each value (name, type, byte count,
// bytes), a sub-key count and each sub-key. Names are a 32-bit count of UTF-16 units and the
// units; every number is little-endian. The reader checks each count against the bytes left and
// nests at most kMaxDepth keys deep, so a damaged file fails quickly and never recurses without
// bound.
#include "wintypes.h"

#include <memory>
#include <string>
#include <vector>

namespace win32reg
{

constexpr int kRoots = 3; // HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT
constexpr int kMaxDepth = 256;

struct Value
{
    std::u16string name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

// Values and sub-keys keep their creation order (the order enumeration gives).
struct Key
{
    std::u16string name;
    std::vector<Value> values;
    std::vector<std::unique_ptr<Key>> keys;

    Key* Child(const std::u16string& name) const;
    Value* FindValue(const std::u16string& name);
};

struct Store
{
    Key roots[kRoots];
};

// False for anything but a whole, well-formed file (the store is then left empty).
bool Parse(const BYTE* data, size_t size, Store& out);
std::vector<BYTE> Serialize(const Store& store);

} // namespace win32reg
