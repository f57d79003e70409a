#pragma once
// The list of curve pieces that intersection and snapping work on: line and Bézier pieces in
// figures, each piece naming the segment it came from. A segment starts a figure (ResetFigure),
// adds its pieces and ends the figure (EndFigure); a closed figure is a ring.
//
// This share collects lines and Bézier pieces; the circle and ellipse pieces and the
// intersection queries join with the geometry kernel. The intersection points that pieces find
// go to the operation's pool (wqPttPool), when the list has one.
#include <windows.h>
#include <gdiplus.h>
#include <vector>

class esSeg;
class wqPtt;
class wqPttPool;

// Kinds of a piece.
enum : BYTE
{
    WQ_LBC_LINE = 1,
    WQ_LBC_BEZIER = 3,
};

class wqLbcList
{
public:
    struct Piece
    {
        // Borrowed: the segment the piece belongs to.
        esSeg* owner;
        BYTE kind;
        // Two points for a line, four for a Bézier.
        POINT pts[4];
    };
    struct Figure
    {
        // Indexes into the pieces: [first, first + count).
        int first;
        int count;
        int closed;
    };

    wqLbcList() = default;
    // The pool is borrowed: it must outlive the list.
    explicit wqLbcList(wqPttPool* pool) : m_pPool(pool) {}
    wqLbcList(const wqLbcList&) = delete;
    wqLbcList& operator=(const wqLbcList&) = delete;

    // Starts a new figure at the next piece (an empty open figure is reused).
    void ResetFigure();
    // Ends the open figure, as a ring when close is set; nothing when no piece was added.
    void EndFigure(int close);
    // A line from a to b, mapped by m when given; nothing when the ends coincide.
    void AddLine(esSeg* owner, POINT a, POINT b, const Gdiplus::Matrix* m = nullptr);
    // The cubic Bézier of the four points, mapped by m when given.
    void AddBezier(esSeg* owner, const POINT* four, const Gdiplus::Matrix* m = nullptr);

    // Hands a new intersection point to the pool, which owns it from then on; 0 (the point stays
    // the caller's) without a pool.
    int RegisterPoint(wqPtt* p);

    const std::vector<Piece>& GetPieces() const { return m_pieces; }
    const std::vector<Figure>& GetFigures() const { return m_figures; }

private:
    std::vector<Piece> m_pieces;
    std::vector<Figure> m_figures;
    // The first piece of the figure being collected.
    int m_nFigureStart = 0;
    wqPttPool* m_pPool = nullptr;
};
