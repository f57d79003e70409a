#include "document/core/epfilename.h"
#include <mutex>
#include "document/core/eptext.h"

namespace
{
// The longest digit run read as a number (a longer one counts as 0).
const int kMaxNumberDigits = 16;

UINT g_crcTable[256];
std::once_flag g_crcOnce;

void BuildCrcTable()
{
    for (UINT n = 0; n < 256; n++)
    {
        UINT c = n;
        for (int k = 0; k < 8; k++)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        g_crcTable[n] = c;
    }
}
} // namespace

zwstr GetNextFileName(zwstr name)
{
    int len = name.GetLength();
    if (len == 0) return zwstr();
    const WCHAR* s = name.GetString();
    int start = len;
    while (start > 0 && s[start - 1] >= u'0' && s[start - 1] <= u'9')
        start--;
    int run = len - start;
    bool allZeros = true;
    for (int i = start; i < len; i++)
        if (s[i] != u'0') allZeros = false;

    zwstr number(u"1");
    if (run > 0 && !allZeros)
    {
        zwstr digits = name.Right((unsigned)run);
        INT64 value = epStrToInt(digits.GetString(), kMaxNumberDigits);
        number = epIntToStr(value < 0 ? 1 : value + 1);
    }
    zwstr result = name.Left((unsigned)start);
    for (int pad = run - number.GetLength(); pad > 0; pad--)
        result.Append(u'0');
    result.Append(number.GetString());
    return result;
}

UINT epGetCrc32(BYTE* data, int len)
{
    if (len <= 0 || !data) return 0;
    std::call_once(g_crcOnce, BuildCrcTable);
    UINT crc = 0xFFFFFFFFu;
    for (int i = 0; i < len; i++)
        crc = g_crcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
