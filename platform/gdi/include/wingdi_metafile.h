#pragma once
// Metafiles of the GDI stand-in: enhanced metafiles (EMF) and Windows metafiles (WMF) in their
// documented record formats, so that the bytes travel to and from files and other programs.
//
// An enhanced-metafile device context draws nothing: every GDI call made on it is kept as a record
// (in the logical coordinates of the call) while the device context's own state changes as on any
// device context, so that queries answer as while drawing. CloseEnhMetaFile ends the recording with
// the header (bounds in reference-device pixels, frame in hundredths of a millimetre) and EMR_EOF.
//
// Playing reads records defensively: every size and count is checked against the bytes, records
// this stand-in does not know are skipped, and a damaged metafile stops at the first record that
// does not fit instead of reading past it.
#include "wingdi.h"

// ---------------------------------------------------------------- structures

// The metafile formats' 32-bit rectangles, sizes and points: the same layout as RECT, SIZE, POINT.
typedef RECT RECTL;
typedef SIZE SIZEL;
typedef POINT POINTL;

struct ENHMETAHEADER
{
    DWORD iType; // EMR_HEADER
    DWORD nSize; // the header record's size, description included
    RECTL rclBounds;
    RECTL rclFrame;
    DWORD dSignature; // ENHMETA_SIGNATURE
    DWORD nVersion;
    DWORD nBytes; // the whole metafile
    DWORD nRecords;
    WORD nHandles; // object table size, entry 0 included
    WORD sReserved;
    DWORD nDescription; // UTF-16 units
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;      // reference device, pixels
    SIZEL szlMillimeters; // reference device, millimetres
    DWORD cbPixelFormat;
    DWORD offPixelFormat;
    DWORD bOpenGL;
    SIZEL szlMicrometers;
};
typedef ENHMETAHEADER* LPENHMETAHEADER;
static_assert(sizeof(ENHMETAHEADER) == 108, "ENHMETAHEADER is 108 bytes");

struct ENHMETARECORD
{
    DWORD iType;
    DWORD nSize; // bytes, a multiple of 4
    DWORD dParm[1];
};
typedef ENHMETARECORD* LPENHMETARECORD;

// A Windows metafile with the mapping it is meant to be played in (clipboard and OLE form). The
// extents are in hundredths of a millimetre for MM_ISOTROPIC and MM_ANISOTROPIC.
struct METAFILEPICT
{
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
};
typedef METAFILEPICT* LPMETAFILEPICT;

// The target device an OLE object is rendered for: names are offsets (bytes, from the structure's
// start) of UTF-16 strings that follow it; tdSize is the size of the whole block.
struct DVTARGETDEVICE
{
    DWORD tdSize;
    WORD tdDriverNameOffset;
    WORD tdDeviceNameOffset;
    WORD tdPortNameOffset;
    WORD tdExtDevmodeOffset;
    BYTE tdData[1];
};

#define ENHMETA_SIGNATURE 0x464D4520u
#define ENHMETA_STOCK_OBJECT 0x80000000u

// Record types of the enhanced format that this stand-in writes or plays.
#define EMR_HEADER 1
#define EMR_POLYBEZIER 2
#define EMR_POLYGON 3
#define EMR_POLYLINE 4
#define EMR_POLYBEZIERTO 5
#define EMR_POLYLINETO 6
#define EMR_POLYPOLYGON 8
#define EMR_SETWINDOWEXTEX 9
#define EMR_SETWINDOWORGEX 10
#define EMR_SETVIEWPORTEXTEX 11
#define EMR_SETVIEWPORTORGEX 12
#define EMR_SETBRUSHORGEX 13
#define EMR_EOF 14
#define EMR_SETPIXELV 15
#define EMR_SETMAPMODE 17
#define EMR_SETBKMODE 18
#define EMR_SETPOLYFILLMODE 19
#define EMR_SETROP2 20
#define EMR_SETSTRETCHBLTMODE 21
#define EMR_SETTEXTALIGN 22
#define EMR_SETTEXTCOLOR 24
#define EMR_SETBKCOLOR 25
#define EMR_OFFSETCLIPRGN 26
#define EMR_MOVETOEX 27
#define EMR_EXCLUDECLIPRECT 29
#define EMR_INTERSECTCLIPRECT 30
#define EMR_SAVEDC 33
#define EMR_RESTOREDC 34
#define EMR_SETWORLDTRANSFORM 35
#define EMR_MODIFYWORLDTRANSFORM 36
#define EMR_SELECTOBJECT 37
#define EMR_CREATEPEN 38
#define EMR_CREATEBRUSHINDIRECT 39
#define EMR_DELETEOBJECT 40
#define EMR_ELLIPSE 42
#define EMR_RECTANGLE 43
#define EMR_ROUNDRECT 44
#define EMR_PIE 47
#define EMR_LINETO 54
#define EMR_POLYDRAW 56
#define EMR_BEGINPATH 59
#define EMR_ENDPATH 60
#define EMR_CLOSEFIGURE 61
#define EMR_FILLPATH 62
#define EMR_STROKEANDFILLPATH 63
#define EMR_STROKEPATH 64
#define EMR_ABORTPATH 68
#define EMR_GDICOMMENT 70
#define EMR_FILLRGN 71
#define EMR_EXTSELECTCLIPRGN 75
#define EMR_BITBLT 76
#define EMR_STRETCHBLT 77
#define EMR_STRETCHDIBITS 81
#define EMR_EXTCREATEFONTINDIRECTW 82
#define EMR_EXTTEXTOUTW 84
#define EMR_CREATEDIBPATTERNBRUSHPT 94
#define EMR_ALPHABLEND 114
#define EMR_TRANSPARENTBLT 116

// ---------------------------------------------------------------- enhanced metafiles

// Records against the reference device (null: the screen). frame, in hundredths of a millimetre,
// is the picture's extent; without one it is the bounds of what was drawn. A file name writes the
// file when the recording is closed; description is "application\0picture\0\0" or null.
HDC WINAPI CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description);
// Ends the recording and deletes the device context; null when hdc is not recording (or the file
// could not be written).
HENHMETAFILE WINAPI CloseEnhMetaFile(HDC hdc);
BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE emf);
// Keeps size bytes as an EMR_GDICOMMENT record when hdc records an enhanced metafile (other
// device contexts ignore it); FALSE for an unknown device context or missing bytes.
BOOL WINAPI GdiComment(HDC hdc, UINT size, const BYTE* data);
// A new handle on a copy; with a file name the copy is also written there.
HENHMETAFILE WINAPI CopyEnhMetaFileW(HENHMETAFILE emf, LPCWSTR fileName);
HENHMETAFILE WINAPI GetEnhMetaFileW(LPCWSTR fileName);
// The metafile's bytes; with a null buffer their size. 0 on error or when size is too small.
UINT WINAPI GetEnhMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE buffer);
// A handle on a copy of the bytes; null unless they start with a sound header.
HENHMETAFILE WINAPI SetEnhMetaFileBits(UINT size, const BYTE* data);
// With a null header the header's size; otherwise copies up to size bytes of it.
UINT WINAPI GetEnhMetaFileHeader(HENHMETAFILE emf, UINT size, LPENHMETAHEADER header);
// Draws the picture with its frame stretched onto rect (logical coordinates of hdc). The device
// context's state is the same afterwards. FALSE when a record could not be played.
BOOL WINAPI PlayEnhMetaFile(HDC hdc, HENHMETAFILE emf, const RECT* rect);
inline HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE emf, LPCWSTR fileName)
{
    return CopyEnhMetaFileW(emf, fileName);
}
inline HDC CreateEnhMetaFile(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description)
{
    return CreateEnhMetaFileW(reference, fileName, frame, description);
}

// ---------------------------------------------------------------- Windows metafiles

// The enhanced metafile as Windows-metafile bytes (with a null buffer their size). The records are
// in the reference device's pixels, with the window set to the frame. mapMode is MM_ANISOTROPIC,
// MM_ISOTROPIC or MM_TEXT (the others are not offered here and give 0).
UINT WINAPI GetWinMetaFileBits(HENHMETAFILE emf, UINT size, LPBYTE buffer, INT mapMode, HDC reference);
// An enhanced metafile of the Windows-metafile bytes, framed by the picture's extents (or the
// bounds of what it draws without them).
HENHMETAFILE WINAPI SetWinMetaFileBits(UINT size, const BYTE* data, HDC reference,
                                       const METAFILEPICT* picture);
HMETAFILE WINAPI SetMetaFileBitsEx(UINT size, const BYTE* data);
UINT WINAPI GetMetaFileBitsEx(HMETAFILE wmf, UINT size, LPVOID buffer);
BOOL WINAPI DeleteMetaFile(HMETAFILE wmf);
// A new handle on a copy; with a file name the copy is also written there (through a temporary
// file, so a failed write leaves no partial file). Null for an unknown handle or a failed write.
HMETAFILE WINAPI CopyMetaFileW(HMETAFILE wmf, LPCWSTR fileName);
// A handle on the Windows metafile stored in the file; null when it is missing or not one.
HMETAFILE WINAPI GetMetaFileW(LPCWSTR fileName);
inline HMETAFILE CopyMetaFile(HMETAFILE wmf, LPCWSTR fileName)
{
    return CopyMetaFileW(wmf, fileName);
}
// Plays the records into hdc in its current mapping, which the metafile's own mapping records
// change while it plays; the device context's state is the same afterwards.
BOOL WINAPI PlayMetaFile(HDC hdc, HMETAFILE wmf);

// One Windows-metafile record as EnumMetaFile hands it over: rdSize counts 16-bit words, the
// size and function included; rdParm holds rdSize - 3 words.
struct METARECORD
{
    DWORD rdSize;
    WORD rdFunction;
    WORD rdParm[1];
};
typedef METARECORD* LPMETARECORD;
struct HANDLETABLE
{
    HGDIOBJ objectHandle[1];
};
typedef HANDLETABLE* LPHANDLETABLE;
// Answers non-zero to go on with the next record.
typedef int(CALLBACK* MFENUMPROC)(HDC hdc, HANDLETABLE* table, METARECORD* record, int objects, LPARAM data);
#define META_ESCAPE 0x0626
#define MFCOMMENT 15
// Hands every record up to the end record, in order, to proc (hdc may be null: nothing is
// drawn). A record whose size runs past the metafile's bytes stops the walk. FALSE for an
// unknown handle, a damaged record or when proc answered 0.
BOOL WINAPI EnumMetaFile(HDC hdc, HMETAFILE wmf, MFENUMPROC proc, LPARAM data);
