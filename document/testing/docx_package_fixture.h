/*
 * Collects the parts of a package in memory, writes them to one archive on disk and opens that
 * archive for reading. Text and Bytes only queue a name with its content and return the package,
 * so calls chain; nothing reaches the disk until Open. The Package owns the archive that Open
 * returns, so it must outlive the use of that pointer.
 */
#pragma once
// A .docx package the tests write with the archive layer, in a temporary folder, then open for
// reading.
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "base/znocopy.h"
#include "base/zzip.h"
#include "testsupport/testsupport.h"

namespace docxtest
{
// Namespace declarations of the part roots the tests write.
inline const char16_t* kW = u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
inline const char16_t* kA = u" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";

class Package
{
public:
    Package() = default;
    Z_NO_COPY(Package);
    ~Package()
    {
        if (m_zip) m_zip->Discard();
    }

    Package& Text(const std::u16string& name, const std::u16string& text)
    {
        m_texts.emplace_back(name, text);
        return *this;
    }
    Package& Bytes(const std::u16string& name, const void* data, size_t size)
    {
        const char* p = static_cast<const char*>(data);
        // Copied by length, so zero bytes inside a picture are kept and the caller's buffer may go
        // away before Open.
        m_bytes.emplace_back(name, std::string(p, p + size));
        return *this;
    }
    // The written package, opened; null when writing failed.
    zipArchive* Open()
    {
        const std::u16string path = m_dir.Path("package.docx");
        {
            // The inner scope destroys the writer before the same path is opened for reading
            // below.
            zipArchive writer(path.c_str());
            if (writer.Create() != 1) return nullptr;
            for (const auto& [name, text] : m_texts)
                if (writer.AddTextFile(name.c_str(), text.c_str()) != 1) return nullptr;
            // Binary parts follow all the text parts, whatever the order of the calls: Bytes(a)
            // then Text(b) is written as b, a.
            for (const auto& [name, bytes] : m_bytes)
                if (writer.AddBinaryFile(name.c_str(), bytes.data(), (int)bytes.size()) != 1) return nullptr;
            if (writer.Close() != 1) return nullptr;
        }
        m_zip = std::make_unique<zipArchive>(path.c_str());
        // Null also when the written file can't be opened again; m_zip stays set then, so the
        // destructor still discards it.
        return m_zip->Open() == 1 ? m_zip.get() : nullptr;
    }

private:
    testsupport::TempDir m_dir{"docx"};
    std::vector<std::pair<std::u16string, std::u16string>> m_texts;
    std::vector<std::pair<std::u16string, std::string>> m_bytes;
    // Declared after m_dir and so destroyed before it: the archive object goes before the folder
    // its file is in.
    std::unique_ptr<zipArchive> m_zip;
};

// One-pixel pictures of two colours.
inline const unsigned char kRedPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xC9,
    0xFE, 0x92, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
inline const unsigned char kBluePng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00,
    0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x60, 0xF8, 0x0F, 0x44, 0x00, 0x05, 0x02, 0x01, 0xFF,
    0xC1, 0x2B, 0x96, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
} // namespace docxtest
