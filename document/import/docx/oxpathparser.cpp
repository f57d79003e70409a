// The VML path parser: moves, lines, closes and ends into polygon segments and path shapes.
#include "document/import/docx/oxpathparser.h"
#include "document/canvas/esshapegroup.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
enum : int
{
    kNone = 0,
    kMove = 1,
    kLine = 2,
    kCurve = 3,
    kClose = 4,
    kEnd = 5,
    kRelCurve = 6,
    kRelMove = 7,
    kRelLine = 8,
    kNoFill = 9,
    kNoStroke = 10,
    kAngleEllipseTo = 11,
    kAngleEllipse = 12,
    kArcTo = 13,
    kArc = 14,
    kClockwiseArcTo = 15,
    kClockwiseArc = 16,
    kQuadrantX = 17,
    kQuadrantY = 18,
    kQuadBezier = 19,
    // The first letter of a pair, waiting for its second.
    kPrefixN = 21,
    kPrefixA = 22,
    kPrefixW = 23,
    kPrefixQ = 24,
};

constexpr long long kMaxNumber = 1LL << 30;
// A polyline stores at most this many vertices: a longer run could never become a segment.
constexpr size_t kMaxRunPoints = 0xFFFF;

// The command a letter starts, or completes after a pair's first letter; 0 for a letter that is
// refused there.
int CommandOf(int current, WCHAR ch)
{
    switch (current)
    {
    case kPrefixN:
        return ch == u'f' ? kNoFill : ch == u's' ? kNoStroke : 0;
    case kPrefixA:
        return ch == u'e' ? kAngleEllipseTo : ch == u'l' ? kAngleEllipse : ch == u't' ? kArcTo : ch == u'r' ? kArc : 0;
    case kPrefixW:
        return ch == u'a' ? kClockwiseArcTo : ch == u'r' ? kClockwiseArc : 0;
    case kPrefixQ:
        return ch == u'x' ? kQuadrantX : ch == u'y' ? kQuadrantY : ch == u'b' ? kQuadBezier : 0;
    default:
        break;
    }
    switch (ch)
    {
    case u'm': return kMove;
    case u'l': return kLine;
    case u'c': return kCurve;
    case u'x': return kClose;
    case u'e': return kEnd;
    case u't': return kRelMove;
    case u'r': return kRelLine;
    case u'v': return kRelCurve;
    case u'n': return kPrefixN;
    case u'a': return kPrefixA;
    case u'w': return kPrefixW;
    case u'q': return kPrefixQ;
    default: return 0;
    }
}

// How many numbers a command takes; 0 for those that take none (digits after them are refused).
int NumbersOf(int command)
{
    switch (command)
    {
    case kMove:
    case kLine:
    case kRelMove:
    case kRelLine:
    case kQuadrantX:
    case kQuadrantY:
    case kQuadBezier:
        return 2;
    case kCurve:
    case kRelCurve:
    case kAngleEllipseTo:
    case kAngleEllipse:
        return 6;
    case kArcTo:
    case kArc:
    case kClockwiseArcTo:
    case kClockwiseArc:
        return 8;
    default:
        return 0;
    }
}

bool IsPrefix(int command)
{
    return command >= kPrefixN && command <= kPrefixQ;
}
} // namespace

oxPathParser::oxPathParser(esShapeGroup* target) : m_pTarget(target)
{
    m_points.reserve(64);
}

oxPathParser::~oxPathParser()
{
    delete m_pSegList;
}

BOOL oxPathParser::PushNumber()
{
    const LONG number = (LONG)(m_negative ? -m_value : m_value);
    if (m_count % 2 == 0)
    {
        if (m_points.size() >= kMaxRunPoints) return 0;
        m_points.push_back(POINT{number, 0});
    }
    else
    {
        const size_t index = (size_t)(m_count / 2);
        if (index < m_points.size()) m_points[index].y = number;
    }
    m_count++;
    m_pending = false;
    m_negative = false;
    m_value = 0;
    return 1;
}

BOOL oxPathParser::PerformEnd()
{
    if (!m_pSegList) return 0;
    if (m_pPath && (m_pPath->IsClosed() ? 1u : 0u) == m_closed)
    {
        m_pPath->AddSegList(m_pSegList);
    }
    else
    {
        auto* path = new esShapePath();
        if (m_pTarget)
            m_pTarget->Append(path);
        m_pPath = path;
        path->AddSegList(m_pSegList);
        // Marked closed with its points kept: the drawing closes each figure of a closed path,
        // whereas joining the ends would move the last corner onto the first.
        if (m_closed) path->CloseFigure(0);
        if (!m_pTarget)
        {
            delete path;
            m_pPath = nullptr;
        }
    }
    m_pSegList = nullptr;
    return 1;
}

BOOL oxPathParser::EndCommand()
{
    if ((m_pending || (m_count % 2) != 0) && !PushNumber()) return 0;
    switch (m_command)
    {
    case kNone:
        return 1;
    case kMove:
        if (m_points.empty()) m_points.push_back(POINT{0, 0});
        return 1;
    case kLine:
    {
        if (m_points.size() < 2 || m_points.size() > kMaxRunPoints || m_previousCommand != kMove) return 0;
        auto* gon = new esSegGon(m_points.data(), (int)m_points.size(), nullptr);
        if (!m_pSegList)
        {
            m_pSegList = new esSegList();
            m_closed = 0;
        }
        m_pSegList->AddSegObject(gon, 1);
        m_points.clear();
        m_count = 0;
        return 1;
    }
    case kClose:
        if (!m_pSegList) return 0;
        m_closed = 1;
        return 1;
    case kEnd:
        return PerformEnd();
    default:
        return 0;
    }
}

BOOL oxPathParser::StartCommand(int code)
{
    if (!EndCommand()) return 0;
    m_previousCommand = m_command;
    m_command = code;
    m_expected = NumbersOf(code);
    return 1;
}

BOOL oxPathParser::Parse(const WCHAR* text)
{
    BOOL ok = 1;
    for (const WCHAR* p = text ? text : u""; *p && ok; ++p)
    {
        const WCHAR ch = *p;
        if (ch == u'@')
        {
            // The formula's number follows as the pending number.
            if (m_pending) ok = PushNumber();
        }
        else if (ch == u',' || ch == u' ')
        {
            if (ch == u',' || m_pending || (m_count % 2) != 0) ok = PushNumber();
        }
        else if (ch == u'-')
        {
            if (m_pending)
                ok = 0;
            else
            {
                m_pending = true;
                m_negative = true;
            }
        }
        else if (ch >= u'0' && ch <= u'9')
        {
            if (m_expected == 0)
                ok = 0;
            else
            {
                m_pending = true;
                m_value = m_value * 10 + (ch - u'0');
                if (m_value > kMaxNumber) m_value = kMaxNumber;
            }
        }
        else if (const int code = CommandOf(m_command, ch))
        {
            if (IsPrefix(m_command))
            {
                // The second letter completes the pair begun by the first.
                m_command = code;
                m_expected = NumbersOf(code);
            }
            else
                ok = StartCommand(code);
        }
        else
            ok = 0;
    }
    if (ok) ok = EndCommand();
    if (!ok)
    {
        delete m_pSegList;
        m_pSegList = nullptr;
        return 0;
    }
    // A path without a final end still gets its last figure.
    PerformEnd();
    return 1;
}
