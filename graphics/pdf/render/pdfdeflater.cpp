// The zlib stream around the deflate engine, and the output stream over it.
#include "graphics/pdf/render/pdfdeflater.h"
#include "graphics/pdf/render/pdfdeflaterengine.h"
#include "graphics/pdf/render/pdfpendingbuffer.h"

#include "base/zarchive.h"
#include "base/zsystem.h"

namespace eg_pdf
{
// The level starts at -2, outside the valid range, so the first ChooseLevel always reaches the
// engine. The engine is given the pending buffer, which must therefore stay declared, and so
// built, before it.
pdfDeflater::pdfDeflater(int level, int noZlibHeaderOrFooter)
    : m_nLevel(-2), m_bNoHeader(noZlibHeaderOrFooter), m_nState(StateInit), m_nTotalOut(0),
      m_pPending(new pdfDeflaterPending()), m_pEngine(new pdfDeflaterEngine(m_pPending))
{
    ChooseStrategy(pdfDeflaterConstants::Default);
    ChooseLevel(level);
    Restart();
}

pdfDeflater::~pdfDeflater()
{
    delete m_pEngine;
    delete m_pPending;
}

void pdfDeflater::Restart()
{
    m_nState = m_bNoHeader ? StateBusy : StateInit;
    m_nTotalOut = 0;
    m_pPending->Clear();
    m_pEngine->Reset();
}

void pdfDeflater::ChooseLevel(int level)
{
    if (level == -1) level = 6;
    if (level < 0 || level > 9) level = 6;
    if (level != m_nLevel)
    {
        m_nLevel = level;
        m_pEngine->SetLevel(level);
    }
}

void pdfDeflater::ChooseStrategy(int strategy)
{
    m_pEngine->SetStrategy(strategy);
}

void pdfDeflater::TakeInput(const uint8_t* buffer, int offset, int count)
{
    m_pEngine->SetInput(buffer, offset, count);
}

int pdfDeflater::InputUsedUp() const
{
    return m_pEngine->NeedsInput();
}

void pdfDeflater::RequestFinish()
{
    // Adding the bits keeps the phase: 0 becomes 12 and 16 becomes 28, while the finished state 30
    // already holds both and does not change.
    m_nState |= StateFlushing | StateFinishing;
}

int pdfDeflater::IsDone() const
{
    // The state turns finished once the trailer is queued, so bytes may still wait in the pending
    // buffer.
    return m_nState == StateFinished && m_pPending->IsEmpty() ? 1 : 0;
}

int pdfDeflater::Produce(uint8_t* output, int offset, int length)
{
    const int asked = length;
    // Also true for state 12, a finish requested before any output; its flags are carried over
    // below.
    if (m_nState < StateBusy)
    {
        // Method 8 with a 32 KiB window, the level's two flag bits, and the check bits that
        // make the pair a multiple of 31.
        int flags = (m_nLevel - 1) >> 1;
        // Level 0 gives -1 and level 9 gives 4; both become 3. Level 6 gives 2, so the header is
        // 0x7880, and adding 28 makes it 0x789C, a multiple of 31.
        if (flags < 0 || flags > 3) flags = 3;
        int header = 0x7800 | (flags << 6);
        header += 31 - (header % 31);
        m_pPending->PutWordBE(header);
        m_nState = StateBusy | (m_nState & (StateFlushing | StateFinishing));
    }
    for (;;)
    {
        int count = m_pPending->Drain(output, offset, length);
        offset += count;
        m_nTotalOut += count;
        length -= count;
        if (length == 0 || m_nState == StateFinished) break;
        // Zero means the engine wants input or, when finishing, that its last block is out. Then
        // the trailer is queued, and the next round drains it as far as the output has room.
        if (!m_pEngine->Run((m_nState & StateFlushing) != 0, (m_nState & StateFinishing) != 0))
        {
            if ((m_nState & StateFinishing) == 0) return asked - length;
            // The last block may end inside a byte, but the checksum starts on a byte boundary.
            m_pPending->PadToByte();
            if (!m_bNoHeader)
            {
                uint32_t adler = m_pEngine->GetAdler();
                m_pPending->PutWordBE((int)(adler >> 16));
                m_pPending->PutWordBE((int)(adler & 0xFFFF));
            }
            m_nState = StateFinished;
        }
    }
    return asked - length;
}

// ------------------------------------------------------------------------------------------------

pdfDeflaterOutputStream::pdfDeflaterOutputStream(zStream* base, pdfDeflater* deflater, int bufferSize)
    : m_pBase(base), m_pDeflater(deflater), m_pBuffer(nullptr), m_nBufferSize(bufferSize > 0 ? bufferSize : 512),
      m_bStreamOwner(1)
{
    m_pBuffer = new uint8_t[m_nBufferSize];
}

pdfDeflaterOutputStream::~pdfDeflaterOutputStream()
{
    delete[] m_pBuffer;
}

void pdfDeflaterOutputStream::WriteChunk(int count)
{
    if (m_pBase->Write(m_pBuffer, (DWORD)count) != (LONG)count) zApiThrowMemoryException();
}

void pdfDeflaterOutputStream::Write(const uint8_t* data, int offset, int count)
{
    m_pDeflater->TakeInput(data, offset, count);
    while (!m_pDeflater->InputUsedUp())
    {
        int n = m_pDeflater->Produce(m_pBuffer, 0, m_nBufferSize);
        // Getting no bytes is normal here: the engine may hold the input in its window until more
        // arrives or Complete is called.
        if (n <= 0) break;
        WriteChunk(n);
    }
}

// Call it once, after the last Write. It flushes the base stream but does not close it.
void pdfDeflaterOutputStream::Complete()
{
    m_pDeflater->RequestFinish();
    while (!m_pDeflater->IsDone())
    {
        int n = m_pDeflater->Produce(m_pBuffer, 0, m_nBufferSize);
        if (n <= 0) break;
        WriteChunk(n);
    }
    m_pBase->Flush();
}
} // namespace eg_pdf
