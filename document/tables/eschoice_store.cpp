// A choice mark's stored form, copies, word count, mark-up and the messages that relabel it.
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"

namespace
{
const BYTE kChoiceStoreUnnumbered = 128;
const UINT kChoiceStoreMsgExamStyle = 274;
const UINT_PTR kChoiceStoreMsgLabelFlag = 0x4;
const DWORD kChoiceStoreTagFlag = 0x400;
const DWORD kChoiceStoreAfterBreak = 0x1000;
const DWORD kChoiceStoreAfterText = 0x2000;
} // namespace

void esChoice::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCharEx::Serialize(ar, sheet, flags);
    // The number is not part of the stored form: a loaded mark stays unnumbered until UpdateNumber
    // gives it one from the mark before it.
    if (!ar.IsStoring()) m_nNumber = kChoiceStoreUnnumbered;
}

void esChoice::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    // A copy may land behind other marks, so it does not take over the source's number.
    m_nNumber = kChoiceStoreUnnumbered;
}

void esChoice::CountCharacters(esCharInfo* info, WORD)
{
    if (m_pLabel) m_pLabel->CountCharacters(info);
}

ndNode* esChoice::MakeEml(ndBuff* buff, DWORD)
{
    if (!buff || !IsValid()) return nullptr;
    // Number 2 gives the tag name "C.".
    const WCHAR name[3] = {(WCHAR)(u'A' + m_nNumber), u'.', 0};
    ndTag* tag = buff->NewTag(name);
    if (!tag) return nullptr;
    tag->SetFlags(kChoiceStoreTagFlag);
    esObject* parent = GetParent();
    // The first choice, and a mark that opens its paragraph, get neither flag. For the others the
    // character just before decides: code 10 is a line feed.
    if (m_nPos > 0 && m_nNumber != 0 && parent && parent->isKindOf(esPara::ID()))
    {
        const esPara* para = static_cast<const esPara*>(parent);
        tag->SetFlags(para->GetAt(m_nPos - 1) == 10 ? kChoiceStoreAfterBreak : kChoiceStoreAfterText);
    }
    // A tag is no group.
    return nullptr;
}

int esChoice::OnMessage(esMessage* msg, DWORD pass)
{
    if (!msg || msg->GetCode() != kChoiceStoreMsgExamStyle) return esCharEx::OnMessage(msg, pass);
    // Marking the label modified makes ResetObjSize build it again, as it returns early otherwise.
    // The result also reports a change still pending from before this message.
    if (msg->GetFirst() & kChoiceStoreMsgLabelFlag) SetModifiedFlags(0);
    return IsModified();
}
