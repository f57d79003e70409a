#pragma once
// The parser of Word EQ field codes: a field instruction such as "EQ \f(1,2)" becomes one
// formula, a bracket template without delimiters whose box holds the characters, the embedded
// objects and the formula templates the switches make. The parser lives for one field and
// changes the instruction text it reads (a closing ")" is appended, embedded objects are taken
// out). All its state is its own, so parsers on several threads do not meet.
#include <windows.h>
#include <string>
#include "base/znocopy.h"

class esChrObj;
class esEQLine;
class esEquBox;
class esFontSheet;
class esStyleSheet;
class esText;
class esTextItem;

// A reading position over the instruction text.
class esMSEQCursor
{
public:
    explicit esMSEQCursor(esText* text);
    // The character at the position and its font word, then one step on; 0 at the end.
    WCHAR Next(WORD* attr);
    int Remaining() const { return m_nLength - m_nPos; }
    // The embedded object just read, detached from the text; null when there is none.
    esChrObj* TakeObject();
    // c when it is above a blank; else the next such character of the text, 0 at the end.
    WCHAR SkipBlanks(WCHAR c);

private:
    esText* m_pText;
    int m_nPos;
    int m_nLength;
};

class esMSEQParser
{
public:
    // Switches and parentheses nest at most this deep; deeper codes fail as damaged ones.
    static constexpr int MaxDepth = 200;

    // The sheet types the formula and the templates; word is the caller's and not used here.
    esMSEQParser(esStyleSheet* sheet, DWORD word, esText* text);
    Z_NO_COPY(esMSEQParser);

    // The formula (a bracket template the caller owns), showing "[解析失败]" when the code is
    // damaged; null when the text is no EQ field code.
    esTextItem* Parse();

private:
    // Mode bit 1: a literal parenthesis; bit 2: an argument list. 1 on success.
    int ParseContent(esEquBox* box, int mode);
    int ParseContentAt(esEquBox* box, int mode);
    // One character of a pending switch text; 0 fails.
    int TakeSwitchChar(esEquBox* box, std::u16string& pending, WCHAR c, WORD attr);
    // One character outside a switch; 2 ends the level, 0 fails, 1 goes on.
    int TakePlainChar(esEquBox* box, std::u16string& pending, int mode, WCHAR c, WORD attr, WCHAR before);
    // 27 (a consumed character) on success, 0 on failure.
    int ParseSwitch(esEquBox* box, esEQLine* line, int kind, WCHAR c);
    int BuildSwitch(esEQLine* line, esEquBox* args, int kind, DWORD options);
    // The "(" that ends the options, or 0.
    WCHAR ReadSwitchOptions(int kind, DWORD& options);
    int ParseOption(int kind, const std::u16string& text, DWORD& options);
    int ParseOperatorOption(int kind, WCHAR c, DWORD& options);
    int BuildOverstrike(esEQLine* line, esEquBox* box, DWORD options);
    int BuildScriptedOverstrike(esEQLine* line, esEquBox* box, DWORD options, esEQLine* base, esEQLine* upper,
                                esEQLine* lower);
    // 1 a raised line, 2 a lowered one, 0 a base line.
    static int ScriptSide(esEQLine* line);
    // 1 when the line names an accent: its code (0 when none) and its style (0 when none).
    static int AccentOf(esEQLine* line, WORD& style, int& code);
    // Appends the template to the line and builds it; 27 or 0.
    int AppendTemplate(esEQLine* line, esTextItem* item, esEquBox* args, DWORD options);

    esStyleSheet* m_pSheet;
    esFontSheet* m_pFonts;
    DWORD m_dwWord;
    esText* m_pText;
    esMSEQCursor m_cursor;
    // The effect of one option carried into the next one (bracket sides, operator kinds).
    DWORD m_dwPending = 0;
    int m_nDepth = 0;
};

// The kind of a switch text ("\f" 2, "\r" 1 ...); 0 for anything else.
int esMSEQSwitchKind(const std::u16string& text);
// The closing partner of an opening bracket; any other character itself.
WCHAR esMSEQClosingBracket(WCHAR c);
