/*
 * Fills each row once by switching to its language and copying the refreshed live labels, then
 * keeps switching the live labels alone in a loop. Start reads the stored language before the
 * first switch, so OnDestroy can put it back or clear the key if there was none.
 */
#include "game/localization/localization_sample.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/event_listener.h"
#include "game/localization/localization.h"
#include "game/platform/offline_data.h"

using Quillo::OfflineData;

void LocalizationSample::Start() {
    hadStoredLanguage = OfflineData::ContainsKey(Localization::LANGUAGE_KEY);
    storedLanguage = OfflineData::GetString(Localization::LANGUAGE_KEY);
    StartRoutine(Play());
}

void LocalizationSample::OnDestroy() {
    if (hadStoredLanguage) {
        OfflineData::SetString(Localization::LANGUAGE_KEY, storedLanguage);
    } else {
        OfflineData::ClearKey(Localization::LANGUAGE_KEY);
    }
}

engine::Routine LocalizationSample::Play() {
    for (const LocalizationSampleRow& row : rows) {
        co_await Switch(row.language);
        CopyInto(row);
    }
    // The index wraps, so with eleven rows 10 is followed by 0. With no rows the loop never
    // starts, which also keeps the modulo from dividing by zero.
    for (size_t next = 0; !rows.empty(); next = (next + 1) % rows.size()) {
        co_await engine::WaitRealSeconds(holdSeconds);
        co_await Switch(rows[next].language);
    }
}

engine::Routine LocalizationSample::Switch(const std::string& language) {
    Localization* localization = Localization::Instance();
    if (!localization) co_return;
    bool done = false;
    localization->LoadLanguage(language, false, [&done] { done = true; });
    co_await engine::WaitUntil([&done] { return done; });
    // Dispatched once the load is done and before Play copies, or CopyInto would read the previous
    // language's texts.
    if (EventListener* hub = EventListener::Instance()) hub->DispatchLanguageChanged();
}

void LocalizationSample::CopyInto(const LocalizationSampleRow& row) {
    const Localization* localization = Localization::Instance();
    const LanguageInfo* info = localization ? localization->CurrentLanguageInfo() : nullptr;
    if (engine::Image* picture = row.picture.Get(); picture && info) picture->sprite = info->languageSprite;
    // Labels pair up by index; the longer list's extra entries are ignored.
    for (size_t i = 0; i < row.labels.size() && i < liveLabels.size(); ++i) {
        engine::Label* from = liveLabels[i].Get();
        engine::Label* to = row.labels[i].Get();
        if (!from || !to) continue;
        to->text = from->text;
        to->font = from->font;
        to->fontSize = from->fontSize;
        to->fontMaterial = from->fontMaterial;
    }
}
