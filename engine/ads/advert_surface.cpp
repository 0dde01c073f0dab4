// AdvertSurface (platform/ads.h): the scene's widgets that show what the SDK shows.
#include "engine/ads/ads_state.h"
#include "engine/core/current.h"
#include "platform/application.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/time.h"

namespace nw {

namespace {

// Anchors and pivot at the docking point: the advert sits against that edge or corner.
Vec2 DockPoint(AdPosition p) {
    // x runs from left to right and y from bottom to top, so Top is (0.5, 1).
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

// The SDK's positions are the screen's: a mirrored interface would flip what is written here, so
// it is written flipped for it.
void Dock(RectTransform& r, AdPosition position, AdSize size, LayoutDirection direction) {
    Vec2 dock = DockPoint(position);
    // TopLeft, (0, 1), is written as (1, 1), which the mirrored interface brings back to the left;
    // a centred 0.5 is unchanged.
    if (direction == LayoutDirection::RightToLeft) dock.x = 1 - dock.x;
    // With both anchors on one point, sizeDelta is the advert's whole size. The pivot on that same
    // point keeps it inside the edge without any offset.
    r.anchorMin = r.anchorMax = r.pivot = dock;
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// Gives nullptr when the child or its component is missing, so a scene may leave out parts and
// Fill skips them.
template <class T>
T* Part(GameObject& slot, const char* name) {
    GameObject* child = slot.FindChild(name);
    return child ? child->GetComponent<T>() : nullptr;
}

// Our creatives are words on the slot's panel, in `language`; a served one is its picture.
void Fill(GameObject& slot, const AdCreative& c, int language) {
    const HouseCreative* house = c.house;
    if (Image* panel = slot.GetComponent<Image>()) panel->color = house ? house->background : Color{0, 0, 0, 1};
    if (Text* headline = Part<Text>(slot, "Headline")) {
        // Words are blanked for a served picture, or those of an earlier house advert would stay
        // over it.
        headline->text = house ? house->HeadlineIn(language) : "";
        if (house) headline->color = house->accent;
    }
    if (Text* body = Part<Text>(slot, "Body")) {
        body->text = house ? house->BodyIn(language) : "";
        if (house) body->color = house->textColor;
    }
    if (RawImage* picture = Part<RawImage>(slot, "Picture")) {
        picture->texture = c.image;
        // A house creative has no image, so this also hides the picture left by a served one.
        picture->GetGameObject().SetActive(c.image != nullptr);
    }
}

// The address serves only to compare creatives, so that a reload under the same banner id is
// noticed; it is not read through.
const void* Identity(const AdCreative& c) {
    return c.house ? static_cast<const void*>(c.house) : static_cast<const void*>(c.image.get());
}

// LateUpdate calls this each frame, so SetActive is kept for real changes.
void Show(GameObject& o, bool shown) {
    if (o.ActiveSelf() != shown) o.SetActive(shown);
}

}  // namespace

// Matches the SDK's adverts to the scene's widgets each frame, but rewrites a widget only when
// what it shows has changed; the records kept for that also tell ClickBanner which advert was
// clicked.
void AdvertSurface::LateUpdate() {
    AdsState* ads = Current<AdsState>::Get();
    if (!ads) return;
    // Without a key, -1 selects the creative's own words; a key with nothing stored gives language
    // 0.
    const int language = languageKey.empty() ? -1 : Prefs::GetInt(languageKey, 0);
    const LayoutDirection direction = Interface::GetLayoutDirection();
    if (shownBanners_.size() != banners.size()) shownBanners_.resize(banners.size());
    size_t next = ads->banners.size();  // the newest first
    for (size_t slot = 0; slot < banners.size(); ++slot) {
        RectTransform* rect = banners[slot].Get();
        if (!rect) {
            ReportAuthoringError("banners", "has an entry that is not set");
            continue;
        }
        const BannerAd* b = nullptr;
        // `next` carries on from widget to widget, so no banner appears twice. With three loaded
        // banners and the newest hidden, the first widget takes index 1, the second index 0, and a
        // third is switched off.
        while (next > 0 && !b) {
            const BannerAd& candidate = ads->banners[--next];
            if (!candidate.hidden && !candidate.creative.Empty()) b = &candidate;
        }
        Shown& shown = shownBanners_[slot];
        if (!b) {
            // The record is cleared so that the widget is filled afresh when a banner returns to
            // it.
            shown = {};
            Show(rect->GetGameObject(), false);
            continue;
        }
        // Language and direction belong to the record because the words depend on one and the
        // docking on the other; a change of either redraws the same advert.
        const Shown now{b->id, Identity(b->creative), b->position, language, direction};
        if (!(shown == now)) {
            Dock(*rect, b->position, b->size, direction);
            Fill(rect->GetGameObject(), b->creative, language);
            shown = now;
        }
        Show(rect->GetGameObject(), true);
    }
    RectTransform* full = interstitial.Get();
    if (!full) return;
    const InterstitialSlot* i = ads->Showing();
    if (!i) {
        shownInterstitial_ = {};
        Show(full->GetGameObject(), false);
        return;
    }
    // Position and direction are not compared: an interstitial is never docked and keeps the place
    // the scene gave its widget.
    if (shownInterstitial_.advert != i->id || shownInterstitial_.creative != Identity(i->creative) ||
        shownInterstitial_.language != language) {
        Fill(full->GetGameObject(), i->creative, language);
        shownInterstitial_ = {i->id, Identity(i->creative), AdPosition::Center, language, direction};
    }
    Show(full->GetGameObject(), true);
    if (GameObject* close = full->GetGameObject().FindChild("Close")) {
        // The close widget appears from the moment CloseOnRequest starts to accept a press. A
        // negative time means the module has not timed the slot yet.
        Show(*close, i->closableAt >= 0 && Time::RealtimeSinceStartup() >= i->closableAt);
    }
}

void AdvertSurface::ClickBanner(int slot) {
    AdsState* ads = Current<AdsState>::Get();
    if (!ads || slot < 0 || static_cast<size_t>(slot) >= shownBanners_.size()) return;
    // Looked up again by id, since the banner may have been destroyed after the last LateUpdate;
    // the click then does nothing.
    const BannerAd* b = ads->Banner(shownBanners_[static_cast<size_t>(slot)].advert);
    if (b && !b->creative.clickUrl.empty() && Application::OpenURL(b->creative.clickUrl)) ++ads->clicks;
}

void AdvertSurface::ClickInterstitial() {
    AdsState* ads = Current<AdsState>::Get();
    const InterstitialSlot* i = ads ? ads->Showing() : nullptr;
    // A click counts only when OpenURL reports success, and it leaves the interstitial showing;
    // closing is the module's task.
    if (i && !i->creative.clickUrl.empty() && Application::OpenURL(i->creative.clickUrl)) ++ads->clicks;
}

void AdvertSurface::Reflect(TypeBuilder<AdvertSurface>& t) {
    NW_FIELD(t, banners);
    NW_FIELD(t, interstitial);
    NW_FIELD(t, languageKey);
    // ClickBanner takes the widget's index in `banners`, not an advert's id.
    NW_METHOD(t, ClickBanner);
    NW_METHOD(t, ClickInterstitial);
}

}  // namespace nw
