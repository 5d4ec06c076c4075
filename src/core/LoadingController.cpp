#include "core/LoadingController.h"

#include <string>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LanguageTool.h"
#include "core/LoadingTipsXML.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "core/StayController.h"
#include "core/XmlLoader.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace tumble {

int LoadingController::loadingEpr = 0;
static const ClassStatics::Registrar kStaticsLoadingController{"LoadingController", [] {
    LoadingController::loadingEpr = 0;
}};

namespace {
constexpr const char* kTag = "Loading";
constexpr int kTrainingTarget = names::kTrainingIndex;
constexpr int kMenuTarget = names::kMenuIndex;
constexpr int kMaxTipWeight = 1000;
}  // namespace

int LoadingController::ColdStartTarget(int fristLogin, bool trainingBuilt) {
    if (fristLogin < 1 && trainingBuilt) return kTrainingTarget;
    return kMenuTarget;
}

bool LoadingController::StartLoading() {
    if (loadingStarted_) {
        engine::Log::Warn(kTag, "the loading routine already ran on this pass: the second start is ignored");
        return false;
    }
    return static_cast<bool>(StartCoroutine(loading(), "loading"));
}

bool LoadingController::StartOnBootPanel() {
    engine::Object* panel = engine::Object::Find(names::kCanvasPanel);
    LoadingController* loading = panel ? panel->GetComponent<LoadingController>() : nullptr;
    if (!loading) {
        engine::Log::Warn(kTag, std::string("no loading panel on \"") + names::kCanvasPanel + "\": nothing to start");
        return false;
    }
    return loading->StartLoading();
}

engine::Routine LoadingController::loading() {
    // Both login gates may start us; the first start owns the pass.
    if (loadingStarted_) {
        engine::Log::Warn(kTag, "the loading routine already ran on this pass: the second start is ignored");
        co_return;
    }
    loadingStarted_ = true;

    // 1. The target: only a cold start decides; every other writer named the scene already.
    if (SenceName::SenceIndex == 0) {
        const int target = ColdStartTarget(engine::Preferences::GetInt("FristLogin", 0));
        GameData::IsNewPlayerHelp = target == kTrainingTarget;
        SenceName::SenceIndex = target;
    }
    const int target = SenceName::SenceIndex;

    // 2. The load starts now and waits at 90 % until the count below lets it in.
    async = engine::SceneManager::LoadSceneAsync(target);
    if (!async) {
        engine::Log::Error(kTag, "no scene " + std::to_string(target) + " to load: going to the menu");
        SenceName::SenceIndex = kMenuTarget;
        async = engine::SceneManager::LoadSceneAsync(kMenuTarget);
        if (!async) co_return;
    }
    async->allowSceneActivation = false;
    i_ = 50.0f;
    engine::Log::Debug(kTag, "SenceName.SenceIndex555" + std::to_string(SenceName::SenceIndex));

    // 3. 51 % to 100 %, one step per frame.
    while (i_ <= 99.0f) {
        i_ += 1.0f;
        const int step = static_cast<int>(i_) % 30;
        if (engine::ui::Text* dots = loltxt.Get()) {
            if (step == 10) dots->SetText(".");
            else if (step == 20) dots->SetText("..");
            else if (step == 0) dots->SetText("...");
        }
        co_await engine::WaitForEndOfFrame();
        if (engine::ui::Text* percent = loadingtext.Get()) percent->SetText(std::to_string(static_cast<int>(i_)) + "%");
    }

    // The tables this pass started to read must be whole before the next scene reads them. The
    // previous passes' readers went with their scenes, so what is in flight now is ours.
    const double waitStart = engine::Time::realtimeAsDouble();
    while (XmlLoader::PendingReads() > 0) {
        if (engine::Time::realtimeAsDouble() - waitStart >= settings.readerWaitLimit) {
            engine::Log::Warn(kTag, std::to_string(XmlLoader::PendingReads()) + " table read(s) still running after " +
                                        engine::Numbers::FormatFloat(settings.readerWaitLimit) +
                                        " s: scene " + std::to_string(target) + " starts without them");
            break;
        }
        co_await engine::NextFrame();
    }

    // 4. The new scene replaces this one as soon as the engine has it.
    async->allowSceneActivation = true;

    // 5. A match stage: the menu music stops, and the boot scene's camera gets a fresh pass (it
    // goes with this scene; the stage itself is localised by the pass every scene gets when it
    // is built).
    if (target == kMenuTarget || target == kTrainingTarget) co_return;
    if (StayController* stay = StayController::Alive()) stay->destoryStay();
    LangTool();
    while (!async->isDone) co_await engine::NextFrame();
}

void LoadingController::addXmlDataLoading() { SenceName::SenceIndex = kMenuTarget; }

void LoadingController::StartLoginPlatform() { StartLoading(); }

void LoadingController::getTipsWeights() {
    const std::vector<int>& weights = LoadingTipsXML::LoadingTipsList;
    if (weights.size() < 3) return;
    WeightsList.clear();
    for (int kind = 1; kind <= 3; ++kind) {
        int weight = weights[static_cast<size_t>(kind - 1)];
        // The pick list holds one entry per unit of weight; a table typo of millions must not
        // take the memory with it.
        if (weight > kMaxTipWeight) {
            engine::Log::Warn(kTag, "tip weight " + std::to_string(weight) + " of kind " + std::to_string(kind) +
                                        " is above " + std::to_string(kMaxTipWeight) + ": counted as " +
                                        std::to_string(kMaxTipWeight));
            weight = kMaxTipWeight;
        }
        for (int n = 0; n < weight; ++n) WeightsList.push_back(kind);
    }
    if (WeightsList.empty()) return;
    const int kind = WeightsList[static_cast<size_t>(
        engine::Random::Presentation().Range(0, static_cast<int>(WeightsList.size())))];
    if (kind == 3) randomTips(LoadingTipsXML::str3);
    else if (kind == 2) randomTips(LoadingTipsXML::str2);
    else randomTips(LoadingTipsXML::str1);
}

void LoadingController::randomTips(const std::vector<std::string>& tipsStr) {
    if (tipsStr.empty()) return;
    const std::string& tip = tipsStr[static_cast<size_t>(engine::Random::Presentation().Range(0, static_cast<int>(tipsStr.size())))];
    if (engine::ui::Text* text = TipsText.Get()) text->SetText(tip);
}

void LoadingController::LangTool() {
    engine::Object* camera = engine::Object::Find(names::kMainCamera);
    if (!camera) {
        engine::Log::Warn(kTag, std::string("no \"") + names::kMainCamera + "\": the localisation pass stays where it is");
        return;
    }
    if (camera->GetComponent<LanguageTool>())
        if (LanguageTool* own = GetComponent<LanguageTool>()) engine::Object::Destroy(own);
    camera->AddComponent<LanguageTool>();
}

}  // namespace tumble
