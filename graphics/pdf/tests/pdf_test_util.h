#pragma once
// What the PDF writer's tests read of a byte-string builder (its bytes, and the text of one
// number), and how they run the command-line readers that check a saved file.
#include "graphics/pdf/eansistring.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace pdf_test
{
inline std::string text(const eg_pdf::eAnsiString& s)
{
    return std::string(s.GetBuffer(), s.GetLength());
}

inline std::string real(double x, int decimals, const char* suffix = nullptr)
{
    eg_pdf::eAnsiString s;
    s.AppendReal(x, decimals, suffix);
    return text(s);
}

inline bool HaveTool(const std::string& name)
{
    std::string command = "command -v " + name + " >/dev/null 2>&1";
    return system(command.c_str()) == 0;
}

// The tool's output (both streams) and its exit code.
inline std::string RunTool(const std::string& command, int& code)
{
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
    {
        code = -1;
        return out;
    }
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    int status = pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The text of object n ("n 0 obj" up to "endobj"), empty when absent.
inline std::string Object(const std::string& file, int n)
{
    std::string head = "\n" + std::to_string(n) + " 0 obj\n";
    size_t at = file.find(head);
    if (at == std::string::npos) return "";
    size_t end = file.find("endobj", at);
    return file.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// A binary PPM (P6) as rows of RGB bytes.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::string magic;
        int max = 0;
        in >> magic >> width >> height >> max;
        in.get();
        if (magic != "P6" || width <= 0 || height <= 0 || max != 255) return false;
        rgb.resize((size_t)width * height * 3);
        in.read((char*)rgb.data(), (std::streamsize)rgb.size());
        return (size_t)in.gcount() == rgb.size();
    }
    const unsigned char* At(int x, int y) const { return &rgb[((size_t)y * width + x) * 3]; }
    bool IsRed(int x, int y) const { return At(x, y)[0] > 200 && At(x, y)[1] < 50 && At(x, y)[2] < 50; }
    bool IsWhite(int x, int y) const { return At(x, y)[0] > 245 && At(x, y)[1] > 245 && At(x, y)[2] > 245; }
};
} // namespace pdf_test
