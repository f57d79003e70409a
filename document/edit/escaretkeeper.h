#pragma once
// What keeps the caret and the selection valid while text goes away (esCaretKeeper): deleters
// tell it before characters or a whole line are removed, so that positions pointing there can be
// moved first. The base keeps nothing; the edit controller's keeper moves its positions.
class esTextLine;

class esCaretKeeper
{
public:
    esCaretKeeper() {}
    esCaretKeeper(const esCaretKeeper&) = delete;
    esCaretKeeper& operator=(const esCaretKeeper&) = delete;
    virtual ~esCaretKeeper() {}

    // count characters of line from start are about to be deleted.
    virtual void OnDelete(esTextLine* line, int start, int count) = 0;
    // The whole line is about to be deleted.
    virtual void OnDelete(esTextLine* line) = 0;
};
