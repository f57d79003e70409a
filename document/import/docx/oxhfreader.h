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
    static const WCHAR classid_oxBaseHFReader[];
    static const WCHAR* ID() { return classid_oxBaseHFReader; }

    // The frame and the canvas are borrowed.
    oxBaseHFReader(esFrameTable* frame, esCanvas* canvas, int x, int y);
    ~oxBaseHFReader() override;
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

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
    static const WCHAR classid_oxHeaderReader[];
    static const WCHAR* ID() { return classid_oxHeaderReader; }
    using oxBaseHFReader::oxBaseHFReader;
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};

class oxFooterReader : public oxBaseHFReader
{
public:
    static const WCHAR classid_oxFooterReader[];
    static const WCHAR* ID() { return classid_oxFooterReader; }
    using oxBaseHFReader::oxBaseHFReader;
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;
};
