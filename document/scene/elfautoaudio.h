#pragma once
// The sound a played page starts by itself, as the stage checks it on every full frame: the
// page's automatic sound when the page shows, or, on a page without one, the sound kept from an
// earlier page that goes on across pages.
class elfMedia;
class elfPage;
class esVideoPlayer;

class elfAutoAudio
{
public:
    // 1 when the player started a sound: the page's automatic sound unless the player already
    // plays it or plays something of this page; with none, the kept sound again while the player
    // holds nothing. A sound kept with the remember option is remembered here. A sound whose
    // file the player refused is not tried again until another one starts.
    int Check(elfPage* page, esVideoPlayer* player);
    // A sound the player handed back at a page change goes on by itself (automatic play on).
    void Keep(elfPage* page, elfMedia* media);
    // The page's items go: a sound kept from it is forgotten, and a refused one may be tried
    // again (its address may come back as another sound's).
    void Forget(elfPage* page);
    elfMedia* GetKept() const { return m_pMedia; }

private:
    int Start(elfMedia* media, esVideoPlayer* player);

    elfPage* m_pPage = nullptr;
    elfMedia* m_pMedia = nullptr;
    const elfMedia* m_pRefused = nullptr;
};
