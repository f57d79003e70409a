#pragma once
// The readers of a .docx header or footer part (w:hdr, w:ftr): paragraphs, tables and content
// controls into the frame's first cell; floating pictures of the part go to a page canvas at a
// fixed offset.
#include "document/import/docx/esoxmlreader.h"

class esCanvas;
class esFrameTable;

class oxBaseHFReader : public oxReader
{
public:
    ZOBJECT_IDENTITY_DECL(oxBaseHFReader);

    // The frame and the canvas are borrowed.
    oxBaseHFReader(esFrameTable* frame, esCanvas* canvas, int x, int y);
    ~oxBaseHFReader() override;

    POINT GetFloatOffset() override { return POINT{m_nFloatX, m_nFloatY}; }
    esCanvas* GetFloatCanvas() override { return m_pFloatCanvas; }

    // The frame's first cell emptied and filled; it always ends with a paragraph. 1.
    int ReadContent(const zXmlElement* part, oxContext* context);

private:
    esFrameTable* m_pFrame;
    esCanvas* m_pFloatCanvas;
    int m_nFloatX;
    int m_nFloatY;
};

class oxHeaderReader : public oxBaseHFReader
{
public:
    ZOBJECT_IDENTITY_DECL(oxHeaderReader);
    using oxBaseHFReader::oxBaseHFReader;
};

class oxFooterReader : public oxBaseHFReader
{
public:
    ZOBJECT_IDENTITY_DECL(oxFooterReader);
    using oxBaseHFReader::oxBaseHFReader;
};
