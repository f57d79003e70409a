// The head of a MathType equation block: its version decides how every record after it is read.
#include "document/import/mtarchive.h"

namespace
{
// "<": the start of a text form, not an equation.
const BYTE kMtefRefusedVersion = 60;
// The versions that have no header bytes after the version.
const BYTE kMtefBareVersion = 1;
const BYTE kMtefBareMacVersion = 101;
// Longest application key read before the block counts as damaged.
const int kMtefMaxKey = 255;
} // namespace

int mtMtefReader::ReadHeader(mtArchive& ar)
{
    BYTE version = 0;
    if (!ar.ReadByte(version) || version == kMtefRefusedVersion || version == 0) return 0;
    if (version == kMtefBareMacVersion)
        m_nPlatform = 1;
    else if (version != kMtefBareVersion)
    {
        BYTE platform = 0, product = 0, major = 0, minor = 0;
        if (!ar.ReadByte(platform) || !ar.ReadByte(product) || !ar.ReadByte(major) || !ar.ReadByte(minor)) return 0;
        m_nPlatform = platform;
        if (version > 4)
        {
            // The application key ends with a zero byte, which must be there.
            BYTE c = 1;
            int n = 0;
            while (c)
            {
                if (n++ > kMtefMaxKey || !ar.ReadByte(c)) return 0;
            }
            BYTE options = 0;
            if (!ar.ReadByte(options) || options > 1) return 0;
        }
    }
    ar.SetVersion(version);
    return 1;
}
