// The MathType byte reader: primitives that check the bytes left before every value.
#include "document/import/mtarchive.h"
#include "document/core/eptext.h"

int mtArchive::ReadByte(BYTE& v)
{
    if (!Need(1)) return 0;
    v = m_pData[m_nPos++];
    return 1;
}

int mtArchive::ReadSignedByte(short& v)
{
    BYTE b;
    if (!ReadByte(b)) return 0;
    v = (short)(b - 128);
    return 1;
}

int mtArchive::ReadShort(short& v)
{
    if (!Need(2)) return 0;
    v = (short)(WORD)(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8));
    m_nPos += 2;
    return 1;
}

int mtArchive::ReadUInt(int& v)
{
    const DWORD start = m_nPos;
    BYTE b;
    if (!ReadByte(b)) return 0;
    if (b != 255)
    {
        v = b;
        return 1;
    }
    short w;
    if (!ReadShort(w))
    {
        m_nPos = start;
        return 0;
    }
    v = (WORD)w;
    return 1;
}

int mtArchive::ReadTypeface(int& v)
{
    const DWORD start = m_nPos;
    BYTE b;
    if (!ReadByte(b)) return 0;
    if (b != 255)
    {
        v = b - 128;
        return 1;
    }
    short w;
    if (!ReadShort(w))
    {
        m_nPos = start;
        return 0;
    }
    v = w - 32758;
    return 1;
}

int mtArchive::Skip(DWORD n)
{
    if (!Need(n)) return 0;
    m_nPos += n;
    return 1;
}

int mtArchive::SkipRecord()
{
    const DWORD start = m_nPos;
    int n;
    if (!ReadUInt(n)) return 0;
    if (!Skip((DWORD)n))
    {
        m_nPos = start;
        return 0;
    }
    return 1;
}

int mtArchive::ReadTag(BYTE& tag, BYTE& options)
{
    BYTE b;
    if (!ReadByte(b)) return 0;
    if (m_nVersion <= 4)
    {
        tag = b & 0x0F;
        options = b >> 4;
    }
    else
    {
        tag = b;
        options = MT_OPT_UNREAD;
    }
    return 1;
}

int mtArchive::ReadOptions(BYTE& options)
{
    if (m_nVersion > 4) return ReadByte(options);
    if (options > 15) options = 0;
    return 1;
}

int mtArchive::ReadNudge()
{
    short dx, dy;
    if (!ReadSignedByte(dx) || !ReadSignedByte(dy)) return 0;
    if (dx == 0 && dy == 0)
    {
        short wx, wy;
        if (!ReadShort(wx) || !ReadShort(wy)) return 0;
    }
    return 1;
}

int mtArchive::ReadRuler()
{
    BYTE n;
    if (!ReadByte(n)) return 0;
    // Each stop is a kind byte and a 16-bit offset, all dropped.
    return Skip((DWORD)n * 3);
}

int mtArchive::ReadLineOptions(BYTE& options)
{
    if (!ReadOptions(options)) return 0;
    if (!options) return 1;
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return 0;
    if ((options & MT_OPT_LSPACE) && !Skip(2)) return 0;
    if ((options & MT_OPT_RULER) && !ReadRuler()) return 0;
    return 1;
}

int mtArchive::ReadPileHeader(BYTE& halign, BYTE& valign, BYTE& options)
{
    if (options == MT_OPT_UNREAD && !ReadOptions(options)) return 0;
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return 0;
    if (!ReadByte(halign) || !ReadByte(valign)) return 0;
    if ((options & MT_OPT_RULER) && !ReadRuler()) return 0;
    return 1;
}

int mtArchive::ReadCharCode(WCHAR& code, BYTE options)
{
    if (m_nVersion <= 2)
    {
        BYTE b;
        if (!ReadByte(b)) return 0;
        code = b;
        return 1;
    }
    short w = 0;
    if (m_nVersion <= 4)
    {
        if (!ReadShort(w)) return 0;
        code = (WCHAR)w;
        return 1;
    }
    if (!(options & MT_OPT_CHAR_ENC_NO_MTCODE) && !ReadShort(w)) return 0;
    if (options & MT_OPT_CHAR_ENC_CHAR_8)
    {
        if (!Skip(1)) return 0;
    }
    else if ((options & MT_OPT_CHAR_ENC_CHAR_16) && !Skip(2))
        return 0;
    code = w ? (WCHAR)w : (WCHAR)'?';
    return 1;
}

int mtArchive::ReadChar(BYTE& options, WCHAR& code, int& typeface)
{
    if (!ReadOptions(options)) return 0;
    if ((options & MT_OPT_NUDGE) && !ReadNudge()) return 0;
    int t;
    if (!ReadTypeface(t)) return 0;
    if (t < 0) t = t < -100 ? t + 128 : -t;
    WCHAR c;
    if (!ReadCharCode(c, options)) return 0;
    c = epGetMathChar(c, 1);
    typeface = t;
    if (c && m_nVersion < 3)
    {
        AddStockChar(c, t);
        c = 0;
    }
    else if (c && c < 32)
        c = 0;
    code = c;
    return 1;
}

int mtArchive::ReadEmbell(WORD& code)
{
    BYTE b;
    if (!ReadByte(b)) return 0;
    static const WORD table[21] = {0,      0xFFFF, 0x1003, 0x1004, 0x1005, 0x0301, 0x0302,
                                   0xFFFF, 0x1008, 0x1007, 0x000A, 0x1009, 0x100A, 0x100B,
                                   0x100C, 0x100D, 0xFFFF, 0x1006, 0x0303, 0x100F, 0x1010};
    if (b >= 21 || table[b] == 0xFFFF)
    {
        m_nPos--;
        return 0;
    }
    code = table[b];
    return 1;
}

void mtArchive::AddStockChar(WCHAR code, int typeface)
{
    if (code) m_stock.push_back(((DWORD)(WORD)typeface << 16) | code);
}

void mtArchive::FlushStockChars(const std::function<void(const char* text, int typeface)>& fn)
{
    size_t i = 0;
    while (i < m_stock.size())
    {
        const DWORD face = m_stock[i] >> 16;
        std::vector<char> run;
        for (; i < m_stock.size() && (m_stock[i] >> 16) == face; i++) run.push_back((char)(m_stock[i] & 0xFF));
        run.push_back(0);
        run.push_back(0);
        fn(run.data(), (int)face);
    }
    m_stock.clear();
}

// ---------------------------------------------------------------- mtMtefReader

WORD mtMtefReader::GetFontIdx(WCHAR*, WORD)
{
    return m_wFont;
}

int mtMtefReader::OtherRec(mtArchive& ar, BYTE tag, BYTE options)
{
    if (tag == MT_RULER) return ar.ReadRuler();
    // Type size shortcuts carry no data.
    if (tag >= MT_FULL && tag <= MT_SUBSYM) return 1;
    // Future records announce their length; the LaTeX record is read by the equation reader.
    if (tag >= MT_FUTURE && tag != MT_TEX) return ar.SkipRecord();
    (void)options;
    return 0;
}
