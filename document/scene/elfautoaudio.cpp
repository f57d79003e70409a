// The automatic sound of the played pages.
#include "document/scene/elfautoaudio.h"

#include "document/player/esvideoplayer.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"

namespace
{
constexpr unsigned kAudioKind = 233;
} // namespace

// Only addresses are compared, so the refused media is not read here. A successful start of
// another sound clears the refusal.
int elfAutoAudio::Start(elfMedia* media, esVideoPlayer* player)
{
    if (media == m_pRefused) return 0;
    if (!player->InitDevice(media))
    {
        // A missing or unplayable file is asked for once, not on every frame.
        m_pRefused = media;
        return 0;
    }
    m_pRefused = nullptr;
    player->Play();
    return 1;
}

int elfAutoAudio::Check(elfPage* page, esVideoPlayer* player)
{
    if (!page || !player) return 0;
    if (elfMedia* media = page->GetAutoMedia())
    {
        // An automatic media of another kind ends the check here: the kept sound below is reached
        // only on a page without automatic media.
        if (media->GetKind() != kAudioKind || player->GetMedia() == media) return 0;
        // Whatever the player holds from this page is left alone, while a media held from another
        // page does not prevent the start.
        if (player->GetMedia() && player->GetPage() == page) return 0;
        if (!Start(media, player)) return 0;
        if (media->GetOptions().dwValue & stg_MEDIA_OPTION::kRemember)
        {
            m_pPage = page;
            m_pMedia = media;
        }
        return 1;
    }
    if (!m_pMedia || !(m_pMedia->GetOptions().dwValue & stg_MEDIA_OPTION::kAutoPlay) || player->GetMedia()) return 0;
    return Start(m_pMedia, player);
}

void elfAutoAudio::Keep(elfPage* page, elfMedia* media)
{
    if (!page || !media) return;
    m_pPage = page;
    m_pMedia = media;
    media->EnableAutoPlay(1);
}

void elfAutoAudio::Forget(elfPage* page)
{
    if (!page) return;
    m_pRefused = nullptr;
    // When another page goes, the kept sound stays, but the refusal has already been dropped.
    if (page != m_pPage) return;
    m_pPage = nullptr;
    m_pMedia = nullptr;
}
