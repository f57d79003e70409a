#pragma once
// The LaTeX and Markdown reader's shared words: the mark-up kinds, the 32-bit command
// description and the context and parser mode flags.
#include <windows.h>

// The dialect a reader reads.
enum emark : int
{
    emark_latex = 0,
    emark_AI = 1,
    emark_markdown = 2,
};

// A command description: the id in bits 16-31, the parameter flag in bit 7, the kind in bits 0-6.
union TXCMD_INFO
{
    DWORD dw;
    struct
    {
        WORD low;
        WORD high;
    } w;

    TXCMD_INFO() : dw(0) {}
    explicit TXCMD_INFO(DWORD value) : dw(value) {}
    // high in the upper half, the low 16 bits of low in the lower.
    TXCMD_INFO(unsigned high, int low) : dw((DWORD)(high << 16) | ((DWORD)low & 0xFFFFu)) {}

    WORD GetID() const { return (WORD)(dw >> 16); }
    int GetKind() const { return (int)(dw & 0x7F); }
    int HasParamFlag() const { return (dw & 0x80) ? 1 : 0; }
};

// Context flags; the same bits are the parser's mode word.
enum : DWORD
{
    TXF_BOLD = 0x1,
    TXF_ITALIC = 0x2,
    TXF_MATH_ITALIC = 0x10,
    TXF_MATH_UPRIGHT = 0x20,
    TXF_MATH_BOLD = 0x40,
    TXF_BLACKBOARD = 0x100,
    TXF_ALIGN = 0x800,
    TXF_MATH_PAREN = 0x1000,
    TXF_MATH_INLINE = 0x2000,
    TXF_MATH_DISPLAY = 0x4000,
    TXF_MATH_BRACKET = 0x8000,
    TXF_MATH = 0xF000,
    TXF_PARA_LEFT = 0x10000,
    TXF_PARA_CENTER = 0x20000,
    TXF_NUMBERED = 0x40000,
    TXF_TAGGED = 0x80000,
};

// Node flags.
enum : DWORD
{
    TXN_CONSUMED = 0x1,
    TXN_OPEN = 0x2,
    TXN_HINT_OPENS = 0x10,
    TXN_HINT_CLOSES = 0x20,
    TXN_HINT_SEEN = 0x40,
    TXN_RETURN = 0x8000,
};

// Ids of the parser's own commands.
enum : WORD
{
    TXID_BEGIN = 1,
    TXID_END = 2,
    TXID_NEWLINE = 18,
    TXID_PAR = 19,
    TXID_DISPLAYMATH = 20,
    TXID_MATRIX = 56,
    TXID_LEFT = 140,
    TXID_RIGHT = 141,
    TXID_TEXT = 802,
    TXID_BOX = 0xF001,
    TXID_OPTBOX = 0xF002,
    TXID_ELEMENT = 0xF003,
    TXID_ELEMENT_COL = 0xF004,
    TXID_ELEMENT_ROW = 0xF005,
    TXID_ELEMENT_END = 0xF006,
    TXID_MATH_BRACKET = 0xF101,
    TXID_MATH_DOLLAR = 0xF102,
    TXID_MATH_DDOLLAR = 0xF103,
    TXID_MATH_PAREN = 0xF104,
    TXID_ROOT = 0xFFFF,
};

// The character that marks a Markdown table cell in the text.
constexpr WCHAR TX_CELL_MARK = 0xF8F0;
