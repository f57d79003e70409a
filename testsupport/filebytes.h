#pragma once
// A whole file as bytes, for tests that compare what the program wrote, or left alone, with what
// was there before.
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport
{
// The file's bytes; "" when it is missing or cannot be read.
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace testsupport
