// DES and Triple DES in ECB and CBC, with block padding.
#include "base/zdes.h"
#include <cstring>

namespace
{
// Initial permutation.
const unsigned char IP_Table[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// Final permutation (inverse of the initial one).
const unsigned char IPR_Table[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                     38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                     36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                     34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
// Expansion of the right half from 32 to 48 bits.
const unsigned char E_Table[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                   12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                   22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
// Permutation after the S-boxes.
const unsigned char P_Table[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                   2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// Permuted choice 1.
const unsigned char PC1_Table[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                     10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                     63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                     14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
// Permuted choice 2.
const unsigned char PC2_Table[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                     26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                     51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
const unsigned char LOOP_Table[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
const unsigned char S_Box[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                                        {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                                        {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                                        {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                                       {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                                        {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                                        {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                                        {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                                       {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                                        {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                                        {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                                        {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                                       {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                                        {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                                        {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                                        {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                                       {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                                        {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                                        {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                                        {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                                       {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                                        {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                                        {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                                        {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                                       {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                                        {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                                        {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                                        {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                                       {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                                        {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                                        {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                                        {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Bytes to bits, most significant bit first.
void ByteToBit(int* out, const char* in, int bits)
{
    for (int i = 0; i < bits; ++i)
        out[i] = ((unsigned char)in[i >> 3] >> (7 - (i & 7))) & 1;
}

void BitToByte(char* out, const int* in, int bits)
{
    std::memset(out, 0, (size_t)(bits + 7) >> 3);
    for (int i = 0; i < bits; ++i)
        out[i >> 3] = (char)((unsigned char)out[i >> 3] | (in[i] << (7 - (i & 7))));
}

void Transform(int* out, const int* in, const unsigned char* table, int len)
{
    int tmp[64];
    for (int i = 0; i < len; ++i)
        tmp[i] = in[table[i] - 1];
    std::memcpy(out, tmp, sizeof(int) * (size_t)len);
}

void RotateL(int* in, int len, int loop)
{
    int tmp[28];
    std::memcpy(tmp, in, sizeof(int) * (size_t)loop);
    std::memmove(in, in + loop, sizeof(int) * (size_t)(len - loop));
    std::memcpy(in + len - loop, tmp, sizeof(int) * (size_t)loop);
}

void Xor(int* a, const int* b, int len)
{
    for (int i = 0; i < len; ++i)
        a[i] ^= b[i];
}

// The cipher function f: expansion, key mixing, S-boxes, permutation.
void F_func(int in[32], const int subKey[48])
{
    int mr[48];
    Transform(mr, in, E_Table, 48);
    Xor(mr, subKey, 48);
    for (int i = 0; i < 8; ++i)
    {
        const int* b = mr + i * 6;
        int row = (b[0] << 1) + b[5];
        int col = (b[1] << 3) + (b[2] << 2) + (b[3] << 1) + b[4];
        int v = S_Box[i][row][col];
        for (int j = 0; j < 4; ++j)
            in[i * 4 + j] = (v >> (3 - j)) & 1;
    }
    Transform(in, in, P_Table, 32);
}
} // namespace

zDes::~zDes() = default;

void zDes::SetSubKey(int (*subKeys)[16][48], const char* key)
{
    int k[64];
    ByteToBit(k, key, 64);
    Transform(k, k, PC1_Table, 56);
    int* kl = k;
    int* kr = k + 28;
    for (int i = 0; i < 16; ++i)
    {
        RotateL(kl, 28, LOOP_Table[i]);
        RotateL(kr, 28, LOOP_Table[i]);
        Transform((*subKeys)[i], k, PC2_Table, 48);
    }
}

void zDes::DES(char* out, char* in, int (*subKeys)[16][48], int decrypt)
{
    int m[64];
    int tmp[32];
    int* li = m;
    int* ri = m + 32;
    ByteToBit(m, in, 64);
    Transform(m, m, IP_Table, 64);
    for (int i = 0; i < 16; ++i)
    {
        const int* key = (*subKeys)[decrypt ? 15 - i : i];
        std::memcpy(tmp, ri, sizeof(tmp));
        F_func(ri, key);
        Xor(ri, li, 32);
        std::memcpy(li, tmp, sizeof(tmp));
    }
    // The halves are swapped before the final permutation.
    int pre[64];
    std::memcpy(pre, ri, sizeof(int) * 32);
    std::memcpy(pre + 32, li, sizeof(int) * 32);
    Transform(pre, pre, IPR_Table, 64);
    BitToByte(out, pre, 64);
}

int zDes::RunDes(int decrypt, int cbc, char* in, char* out, unsigned int length, const char* key,
                 unsigned char keyLength)
{
    if (!in || !out || !key || length == 0 || (length & 7) != 0 || keyLength < 8) return 0;
    int keys = keyLength >= 32 ? 3 : keyLength / 8;
    if (keys > 3) keys = 3;
    int subKeys[3][16][48];
    for (int k = 0; k < keys; ++k)
        SetSubKey(&subKeys[k], key + 8 * k);

    auto block = [&](char* dst, char* src)
    {
        char a[8], b[8];
        if (keys == 1)
        {
            DES(dst, src, &subKeys[0], decrypt);
        }
        else if (!decrypt)
        {
            DES(a, src, &subKeys[0], 0);
            DES(b, a, &subKeys[1], 1);
            DES(dst, b, &subKeys[keys == 3 ? 2 : 0], 0);
        }
        else
        {
            DES(a, src, &subKeys[keys == 3 ? 2 : 0], 1);
            DES(b, a, &subKeys[1], 0);
            DES(dst, b, &subKeys[0], 1);
        }
    };

    char chain[8] = {0};
    for (unsigned int i = 0; i < length; i += 8)
    {
        char* src = in + i;
        char* dst = out + i;
        if (!cbc)
        {
            char tmp[8];
            std::memcpy(tmp, src, 8);
            block(dst, tmp);
        }
        else if (!decrypt)
        {
            char tmp[8];
            for (int j = 0; j < 8; ++j)
                tmp[j] = (char)(src[j] ^ chain[j]);
            block(dst, tmp);
            std::memcpy(chain, dst, 8);
        }
        else
        {
            char saved[8], tmp[8];
            std::memcpy(saved, src, 8);
            block(tmp, saved);
            for (int j = 0; j < 8; ++j)
                dst[j] = (char)(tmp[j] ^ chain[j]);
            std::memcpy(chain, saved, 8);
        }
    }
    return 1;
}

int zDes::RunPad(int type, const char* in, unsigned int length, char* out, unsigned int& outLength)
{
    unsigned int r = length % 8;
    unsigned int padded = length - r + 8;
    if (outLength < padded) return 0;
    outLength = padded;
    if (length && in != out) std::memmove(out, in, length);
    unsigned int n = padded - length;
    switch (type)
    {
    case 0:
        std::memset(out + length, 0, n);
        return 1;
    case 1:
        out[length] = (char)0x80;
        std::memset(out + length + 1, 0, n - 1);
        return 1;
    case 2:
        std::memset(out + length, (int)n, n);
        return 1;
    default:
        return 0;
    }
}
