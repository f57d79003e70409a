#pragma once
// The VML path language of a "path" attribute ("m0,0l100,0,100,100xe") read into polygons. Of
// its commands the moves, lines, closes and ends are built: each line run becomes a polyline
// segment, each end hands the figures gathered so far to a path shape in the target group. Every
// other command is recognised and makes the parse fail when it ends; a formula reference (@N)
// counts as the number N.
//
// The text comes from outside files: numbers saturate at +-2^30, a line run longer than a polyline
// holds (65,535 points) fails the parse, and a failed parse frees what it had not yet handed to a
// path.
#include <windows.h>
#include <vector>
#include "base/znocopy.h"

class esSegList;
class esShapeGroup;
class esShapePath;

class oxPathParser
{
public:
    // The target is borrowed; it receives the paths.
    explicit oxPathParser(esShapeGroup* target);
    // Frees an unfinished figure list.
    ~oxPathParser();
    Z_NO_COPY(oxPathParser);

    // 1 when the whole text was read; 0 when it failed (the paths an end appended stay).
    BOOL Parse(const WCHAR* text);

private:
    // 0 when the run has grown past what one polyline can hold.
    BOOL PushNumber();
    // Starts a command: the current one ends first. 0 when ending it failed.
    BOOL StartCommand(int code);
    BOOL EndCommand();
    BOOL PerformEnd();

    int m_count = 0;
    std::vector<POINT> m_points;
    int m_command = 0;
    int m_previousCommand = 0;
    DWORD m_closed = 0;
    int m_expected = 0;
    // The number being read: its sign and digits so far (saturated), and whether it has begun.
    bool m_pending = false;
    bool m_negative = false;
    long long m_value = 0;
    // Owned until an end gives it to a path.
    esSegList* m_pSegList = nullptr;
    // Borrowed: the path the last end appended.
    esShapePath* m_pPath = nullptr;
    esShapeGroup* m_pTarget;
};
