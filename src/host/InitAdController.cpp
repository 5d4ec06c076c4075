/*
 * Chooses eight rewarded placement ids and publishes them in a shared list. The ids come from the
 * host settings when that list is complete and well formed, otherwise from the built-in table,
 * never a mix of both. SetPlacements puts the chosen ids into the component's fields and Start
 * appends the fields to `rewardADid`, so the fields have to be set first.
 */
#include "host/InitAdController.h"

#include <algorithm>
#include <optional>

#include <pugixml.hpp>

#include "core/ClassStatics.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace tumble {

engine::Handle<InitAdController> InitAdController::Instance;
std::vector<std::string> InitAdController::rewardADid;
static const ClassStatics::Registrar kStaticsInitAdController{"InitAdController", &InitAdController::ResetStatics};

namespace {
constexpr const char* kSettingsFile = "HostSettings.xml";
using Placements = std::array<std::string, InitAdController::kPlacements>;

const Placements kBuiltIn = {
    "104738291056213_201847362950101", "104738291056213_201847362950102", "104738291056213_201847362950103",
    "104738291056213_201847362950104", "104738291056213_201847362950105", "104738291056213_201847362950106",
    "104738291056213_201847362950107", "104738291056213_201847362950108",
};

// True for empty text too; IsPlacementId rules that out by checking the length first.
bool Digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// All or nothing: an unreadable file, broken XML, a count other than eight or one malformed id
// gives no list at all.
std::optional<Placements> ReadPlacements() {
    const std::optional<std::string> text =
        engine::Files::ReadText(engine::Files::Join(engine::Files::DataDir(), kSettingsFile));
    if (!text) return std::nullopt;
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) return std::nullopt;
    Placements ids;
    size_t n = 0;
    // A missing element yields an empty node with no children, so `n` stays 0 and the count check
    // below rejects the file.
    for (pugi::xml_node p : doc.document_element().child("socialNetwork").children("placement")) {
        // A ninth placement is refused here, before it could be written past the end of the array.
        if (n == ids.size()) return std::nullopt;
        ids[n++] = p.attribute("id").as_string();
    }
    if (n != ids.size()) return std::nullopt;
    // One application: the part before "_" is the same in all eight.
    const std::string app = ids[0].substr(0, 15);
    for (const std::string& id : ids)
        if (!InitAdController::IsPlacementId(id) || id.compare(0, 15, app) != 0) return std::nullopt;
    return ids;
}
}  // namespace

bool InitAdController::IsPlacementId(std::string_view id) {
    // 15 digits, "_" and 15 digits make 31 characters. The length is tested first, which keeps
    // index 15 and both substrings in range.
    return id.size() == 31 && id[15] == '_' && Digits(id.substr(0, 15)) && Digits(id.substr(16));
}

const Placements& InitAdController::ConfiguredPlacements() {
    // Settled on the first call and kept for the process: later edits to the file are not seen,
    // and ResetStatics does not clear it.
    static const Placements ids = [] {
        if (std::optional<Placements> read = ReadPlacements()) return *read;
        engine::Log::Info("Ads", "no sound social-network placements in the host settings: the built-in ids are used");
        return kBuiltIn;
    }();
    return ids;
}

void InitAdController::SetPlacements(const Placements& ids) {
    std::string* fields[] = {&rewardedAd1, &rewardedAd2, &rewardedAd3, &rewardedAd4,
                             &rewardedAd5, &rewardedAd6, &rewardedAd7, &rewardedAd8};
    for (size_t i = 0; i < ids.size(); ++i) *fields[i] = ids[i];
}

void InitAdController::Awake() { Instance = this; }

void InitAdController::Start() {
    // Appends without clearing, so a second started component would bring the list to sixteen
    // entries.
    for (const std::string* id : {&rewardedAd1, &rewardedAd2, &rewardedAd3, &rewardedAd4, &rewardedAd5, &rewardedAd6,
                                  &rewardedAd7, &rewardedAd8})
        rewardADid.push_back(*id);
}

void InitAdController::ResetStatics() {
    Instance.Reset();
    rewardADid.clear();
}

}  // namespace tumble
