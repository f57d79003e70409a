#pragma once
// Engineering marks in tests: stored bytes, reading them back as a container does, the check
// that every cut of a record raises, and a snap manager that stands at a given point.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseg.h"
#include "document/segments/tests/segtest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace marktest
{
// A mark whose built outline and kinds come as lists (built first when needed).
template <class Kind> class Listed : public Kind
{
public:
    using Kind::Kind;
    std::vector<POINT> Built()
    {
        if (!this->m_pPts) this->Build(0);
        return std::vector<POINT>(this->m_pPts, this->m_pPts + this->m_nPts);
    }
    std::vector<BYTE> Kinds()
    {
        if (!this->m_pPts) this->Build(0);
        return std::vector<BYTE>(this->m_pTypes, this->m_pTypes + this->m_nPts);
    }
};

// A mark that shows its built outline, its kinds and its vertices.
template <class Kind> class Shown : public Kind
{
public:
    using Kind::Kind;
    const POINT* Built(int& n)
    {
        if (!this->m_pPts) this->Build(0);
        n = this->m_nPts;
        return this->m_pPts;
    }
    const BYTE* Kinds() const { return this->m_pTypes; }
    POINT V(int i) const { return this->m_pVertex[i]; }
};

inline std::string Stored(esSeg& seg, esStyleSheet* sheet)
{
    return segtest::StoredText(seg, sheet);
}

// The stored bytes, type code taken off, read into seg.
inline void ReadInto(esSeg& seg, const std::string& bytes, esStyleSheet* sheet)
{
    segtest::ReadStored(seg, bytes, sheet);
}

// Every record shorter than the whole raises the memory exception.
template <class Kind> void ExpectEveryCutRaises(const std::string& bytes, esStyleSheet* sheet)
{
    for (size_t cut = 2; cut < bytes.size(); cut++)
    {
        Kind back;
        EXPECT_THROW(ReadInto(back, bytes.substr(0, cut), sheet), int) << cut << " of " << bytes.size();
    }
}

// Little-endian bytes of a value, as the archive writes them.
template <class T> std::string Bytes(T v)
{
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// Where the marks' pictures go, made when missing.
// seg drawn at a twentieth of its size onto dib, filled white first, with sheet's styles.
inline void DrawTwentieth(testsupport::DibSurface& dib, esStyleSheet* sheet, esSeg& seg)
{
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, sheet);
    Gdiplus::Matrix scale(0.05f, 0, 0, 0.05f, 0, 0);
    render.GetGraphics(3)->MultiplyTransform(&scale, Gdiplus::MatrixOrderPrepend);
    seg.Draw(&render, nullptr, nullptr);
    render.ReleaseGraphics();
}

inline std::string PictureDir()
{
    const std::string dir = testsupport::OutputDir() + "/dimensions";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// A snap manager on the sheet whose snap point is set by At.
struct Snap
{
    esSnapManager manager;
    explicit Snap(esStyleSheet* sheet)
    {
        manager.PlatformBeginSnap({0, 0}, 10, 0);
        manager.SetStyleSheet(sheet);
    }
    esSnapManager* At(int x, int y)
    {
        manager.ResetSnapPointPos(POINT{x, y});
        return &manager;
    }
};
} // namespace marktest
