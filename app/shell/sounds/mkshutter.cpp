// Writes the program's own camera shutter sound ("Language\camera.wav"): a short 16-bit mono
// PCM wave of two clicks, each a burst of noise with a low thump under it, dying away quickly.
//   plumera-mkshutter <out.wav>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace
{
constexpr int kRate = 22050;

void Put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {(char)(v & 0xFF), (char)(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, (uint16_t)(v & 0xFFFF));
    Put16(out, (uint16_t)(v >> 16));
}

// One click into the samples from `at` seconds: noise and a 180 Hz thump, decaying.
void Click(std::vector<double>& s, double at, double level)
{
    uint32_t seed = 0x2545F491u;
    const size_t start = (size_t)(at * kRate);
    for (size_t i = 0; start + i < s.size(); ++i)
    {
        const double t = (double)i / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = ((seed >> 8) & 0xFFFF) / 32768.0 - 1.0;
        const double thump = std::sin(2 * M_PI * 180 * t);
        s[start + i] += level * (0.7 * noise * std::exp(-t * 90) + 0.5 * thump * std::exp(-t * 40));
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: plumera-mkshutter <out.wav>\n";
        return 2;
    }
    std::vector<double> samples((size_t)(0.22 * kRate), 0.0);
    Click(samples, 0.0, 0.9);
    Click(samples, 0.085, 0.6);
    std::ofstream out(argv[1], std::ios::binary);
    if (!out)
    {
        std::cerr << "plumera-mkshutter: cannot write " << argv[1] << "\n";
        return 1;
    }
    const uint32_t bytes = (uint32_t)samples.size() * 2;
    out.write("RIFF", 4);
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (double v : samples)
    {
        const double c = std::fmax(-1.0, std::fmin(1.0, v));
        Put16(out, (uint16_t)(int16_t)std::lround(c * 32767));
    }
    return out.good() ? 0 : 1;
}
