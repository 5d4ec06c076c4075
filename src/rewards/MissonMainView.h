#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "lobby/MissonItemData.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

class MissonItem;

/// The lobby's mission panel: a tab of today's daily missions (the ad-box mission first) and a
/// tab of the current achievements, one row per mission. Hidden until the missions button opens
/// it; every opening refreshes the mission data and rebuilds the daily tab.
class MissonMainView : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "Prefabs/MissonItem";
    /// The row template's height: its claim button, and under it the reward, fit in it.
    static constexpr float kRowTemplateHeight = 240.0f;
    static constexpr float kRowHeight = 220.0f;
    static constexpr int kAdBoxSlot = 9;

    static engine::Handle<MissonMainView> Instance;

    int missonType = 1;
    engine::Handle<engine::ui::Button> lastBtn;
    engine::Handle<engine::ui::Button> dailyBtn;
    engine::Handle<engine::ui::Button> achievementBtn;
    engine::Handle<engine::Object> dataScroll;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::RectTransform> container;
    engine::Handle<engine::Object> confirmPanel;
    engine::Handle<engine::ui::Button> confirmBtn;
    engine::Handle<MissonItem> changingMisItem;
    MissonItemData changingMisData;
    /// True from an ad-box press that asked for an ad until its reward or its failure.
    bool adBoxRequestPending = false;

    void Awake() override;
    void Start() override;
    /// Each opening refreshes the lists.
    void OnEnable() override;

    void UpdateData();
    void DelyaShowUI();
    void OnButtonClick(engine::ui::Button* btn);
    void OnBtnVisibleClick();
    void visibleUI();
    void OnVisibleClick(engine::Object* clicked);
    /// The ad-box ad completed (reward slot 9).
    void DoChangeSetedItem();
    void showConfirmPanel(int amount);
    /// Asks for the ad of the ad-box row.
    void RequestAdBoxAd(MissonItem& row);

    static void ResetStatics();

private:
    void BuildRows(engine::ui::Button* btn);
    bool started_ = false;
};

/// One row of the mission panel.
class MissonItem : public engine::Component {
public:
    engine::Handle<engine::ui::Image> img;
    engine::Handle<engine::ui::Text> desc;
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Text> prodess;
    engine::Handle<engine::ui::Image> btn;
    engine::Handle<engine::ui::Image> awardImg;
    engine::Handle<engine::ui::Text> awardNum;
    MissonItemData misdata;
    int addGold = 0;

    /// The reward pictures the lobby paints (gold also stands for strength on a row; the
    /// strength burst has a picture of its own).
    static constexpr const char* kGoldIcon = "UI/金币";
    static constexpr const char* kCandyIcon = "UI/candy_icon";
    static constexpr const char* kStrengthIcon = "UI/strength_icon";

    void Start() override;
    void showItemUI(const MissonItemData& data);
    void OnSucc();
    /// The claim: the status is stored first, then the reward is paid at once.
    void GetAwardSucc();
    void gotAwardAndDo();
    void getCandySystemMcPlay();
    void getStrengthSystemMcPlay();
    void addGoldNum();
    void addCandyNum();
    void addStrengthNum();
    void DelayChangeData();
    void OnAwardHandler(engine::Object* sender);

    engine::ui::Button* Button() const;
    engine::ui::Text* ButtonText() const;
    /// Builds the row template under `root`.
    static void BuildTemplate(engine::Object& root);

private:
    void PlayEffect(const char* templatePath, float yaw, const char* picture, engine::Color colour);
    bool bound_ = false;
};

}  // namespace tumble
