// The library's side of the stage's video player: which media area of which play page it has
// open, and the taps on it. Defined beside the media areas, which stand a floor above it.
#include "document/player/esvideoplayer.h"
#include "document/player/esstagemessage.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"

#include <algorithm>

namespace
{
// The play page of the root list the subject hangs under; null elsewhere.
elfPPage* PlayPageOf(elfSubject* subject)
{
    for (elfBaseSubject* s = subject; s; s = s->GetParent())
    {
        if (!s->isKindOf(elfItemList::ID())) continue;
        elfPage* page = static_cast<elfItemList*>(s)->GetPage();
        return page && page->isKindOf(elfPPage::ID()) ? static_cast<elfPPage*>(page) : nullptr;
    }
    return nullptr;
}
} // namespace

esVideoPlayer::~esVideoPlayer()
{
    Remember(nullptr);
    if (elfMedia* media = m_pMedia)
    {
        m_pMedia = nullptr;
        media->SetPlayer(nullptr);
    }
}

int esVideoPlayer::InitDevice(elfMedia* media)
{
    if (!media) return 0;
    elfPPage* page = PlayPageOf(media->GetSubject());
    if (!page || media->GetMediaFile().IsEmpty()) return 0;
    Close();
    m_pMedia = media;
    m_dwOptions = media->GetOptions().dwValue;
    m_nShown = 0;
    m_nHitCode = 0;
    m_pPage = page;
    // The host's player resolves the path under the document's folder and opens only a plain
    // file there: a missing or unplayable file fails here.
    if (Run(media->GetMediaFile().GetString()))
    {
        media->SetPlayer(this);
        UpdateFrame();
        return 1;
    }
    Close();
    return 0;
}

void esVideoPlayer::Close()
{
    Stop();
    elfMedia* media = m_pMedia;
    if (!media) return;
    UpdateFrame();
    Detach();
    media->SetPlayer(nullptr);
}

void esVideoPlayer::Forget()
{
    Stop();
    Detach();
}

void esVideoPlayer::Detach()
{
    m_pMedia = nullptr;
    m_pPage = nullptr;
    m_nShown = 0;
    m_nHitCode = 0;
}

void esVideoPlayer::UpdateFrame()
{
    if (m_pPage && m_pMedia) m_pPage->SetUpFlagsBy(m_pMedia->GetSubject());
}

void esVideoPlayer::OnClick(const POINT&, DWORD code)
{
    if (!m_pPage || !m_pMedia) return;
    if (m_pMedia->GetKind() == 232)
    {
        if (!m_nShown)
            m_nShown = -1;
        else if (code == 256)
            m_nShown = 0;
        else if (code)
        {
            if (code == 275)
            {
                if (IsEOF())
                    Seek(0);
                else
                    Pause();
            }
            else if (code == 276)
                Stop();
            else if (code == 277)
                Seek(0);
            else if (code == 278)
                Seek(std::max(GetProgress(0) - 100, 0));
            else if (code == 279 && !IsEOF() && GetProgress(0) <= 999)
                Seek(std::min(GetProgress(0) + 100, 1000));
            m_nShown = (int)(GetTickCount() | 1);
        }
    }
    else if (m_pMedia->GetKind() == 233)
    {
        // At its end the sound starts again; a stopped one plays, a playing one pauses.
        if (IsEOF())
        {
            CheckStop();
            Play();
        }
        else if (GetState() == kStateStopped)
            Play();
        else
            Pause();
    }
    else
        return;
    UpdateFrame();
}

void esVideoPlayer::OnMove(POINT&)
{
    // Drags move the progress knob or the volume of a laid-out panel only (codes 273, 274);
    // without a panel layout there is nothing to drag.
}

DWORD esVideoPlayer::HitTest(zPoint)
{
    m_nHitCode = 0;
    // Without a laid-out panel every point lies outside it.
    return 256;
}

void esVideoPlayer::DrawControlPanel(D2DRenderTarget*)
{
    if (!m_nShown) return;
    // No page, no video, or a panel that cannot be laid out: the panel hides.
    m_nShown = 0;
}

int esVideoPlayer::IsPlayingViode() const
{
    return m_pMedia && m_pMedia->GetKind() == 232 ? 1 : 0;
}

void esVideoPlayer::CheckPauseVidio()
{
    if (m_pMedia && m_pMedia->GetKind() == 232 && GetState() == kStatePlaying) Pause();
}

elfMedia* esVideoPlayer::CheckStopLocalPlay()
{
    if (!m_pMedia) return nullptr;
    if (m_pMedia->GetKind() == 233 && (m_dwOptions & stg_MEDIA_OPTION::kRemember)) return m_pMedia;
    Close();
    return nullptr;
}

void esVideoPlayer::KeepLocalPlay()
{
    elfMedia* kept = CheckStopLocalPlay();
    if (!kept) return;
    Remember(kept);
    kept->EnableAutoPlay(1);
}

void esVideoPlayer::Remember(elfMedia* media)
{
    if (m_pRemembered == media) return;
    if (m_pRemembered) m_pRemembered->SetKeeper(nullptr);
    m_pRemembered = media;
    if (!media) return;
    // Another player that remembered it lets it go: only one is told when it goes.
    if (esVideoPlayer* keeper = media->GetKeeper(); keeper && keeper != this) keeper->ForgetRemembered(media);
    media->SetKeeper(this);
}

void esVideoPlayer::NameUnplayable(esStageMessage* caption, const zwstr& file)
{
    zwstr text;
    if (caption && text.Format(u"Cannot play \"%s\": the file is missing or cannot be played.", file.GetString()))
        caption->SetMessage(text, 1);
}

int esVideoPlayer::CheckAutoAudio(elfPPage* page, esStageMessage* caption)
{
    if (!page) return 0;
    elfMedia* media = page->GetAutoMedia();
    if (media)
    {
        if (media->GetKind() != 233 || media == m_pMedia || (m_pMedia && m_pPage == page)) return 0;
    }
    else
    {
        media = m_pRemembered;
        if (!media || !media->GetOptions().IsAutoPlay() || m_pMedia) return 0;
    }
    if (!InitDevice(media))
    {
        media->EnableAutoPlay(0);
        NameUnplayable(caption, media->GetMediaFile());
        return 0;
    }
    if (media->GetOptions().dwValue & stg_MEDIA_OPTION::kRemember) Remember(media);
    Play();
    return 1;
}
