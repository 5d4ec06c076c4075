#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestData.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace tumble;
using engine::Object;

namespace {

/// Stand-ins for the interface's text and image widgets.
struct FakeText : engine::Component {
    std::string text;
    std::string font;
};
struct FakeImage : engine::Component {
    std::shared_ptr<engine::Sprite> sprite;
};

std::string Table(const std::vector<std::pair<std::string, std::string>>& rows, const char* second = "letter") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language>\n";
    for (const auto& [id, value] : rows) xml += "  <text id=\"" + id + "\" " + second + "=\"" + value + "\"/>\n";
    return xml + "</Language>\n";
}

class Localisation : public coretest::DataWorld {
protected:
    void SetUp() override {
        DataWorld::SetUp();
        LocalisedWidgets& w = LanguageTool::widgets;
        w.texts = [] { return Components<FakeText>(); };
        w.getText = [](engine::Component& c) { return static_cast<FakeText&>(c).text; };
        w.setText = [](engine::Component& c, const std::string& v) { static_cast<FakeText&>(c).text = v; };
        w.setFont = [](engine::Component& c, const std::string& f) { static_cast<FakeText&>(c).font = f; };
        w.images = [] { return Components<FakeImage>(); };
        w.imageOf = [](Object& o) -> engine::Component* { return o.GetComponent<FakeImage>(); };
        w.setSprite = [](engine::Component& c, std::shared_ptr<engine::Sprite> s) {
            static_cast<FakeImage&>(c).sprite = std::move(s);
        };
        Object::Create(names::kMainCamera);
    }
    void TearDown() override {
        LanguageTool::widgets = {};
        engine::Assets::Clear();
        DataWorld::TearDown();
    }
    template <class T>
    static std::vector<engine::Component*> Components() {
        std::vector<engine::Component*> out;
        for (T* c : engine::World::FindAll<T>(true)) out.push_back(c);
        return out;
    }
    FakeText* Text(const std::string& name, const std::string& text) {
        auto* t = Object::Create(name)->AddComponent<FakeText>();
        t->text = text;
        return t;
    }
    void English() {
        GameData::language = SystemLanguage::English;
        GameData::changeLanguagePath();
    }
    void WriteTables() {
        WriteData("LanguageXML.xml", Table({{"7", "开始"}, {"9", "开始"}, {"12", "返回"}, {"0", "零"}, {"10600", "本场名次"}}));
        WriteData("English/LanguageXML.xml", Table({{"7", "Start"}, {"12", "Back"}, {"0", "Zero"}, {"10600", "Place"}}));
        WriteData("ImagesXML.xml", Table({{"1024", "hit_ball"}}, "path"));
    }
    void Read() {
        Object::Create("Reader")->AddComponent<LanguageXML>();
        Frames(3);
    }
};

TEST_F(Localisation, LookupsFallBackToTheSourceText) {
    LanguageXML::langs = {{10600, ""}, {7, "Start"}, {0, "Zero"}, {-3, "Minus"}};
    LanguageXML::defaultLangs = {{"开始", 7}, {"零", 0}, {"负", -3}, {"返回", 12}};
    struct Case {
        int id;
        std::string fallback, expected;
    };
    const Case cases[] = {
        {10600, "本场名次", "本场名次"},  // empty translation
        {10600, "", ""},
        {42, "击倒数量", "击倒数量"},  // missing
        {42, "", ""},
        {7, "开始", "Start"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageAutoSet::GetLang(c.id, c.fallback), c.expected) << c.id;

    const std::pair<std::string, std::string> letters[] = {
        {"开始", "Start"}, {"零", ""}, {"负", ""}, {"返回", ""}, {"未知", ""}};
    for (const auto& [letter, expected] : letters) EXPECT_EQ(LanguageAutoSet::GetLangByLetter(letter), expected) << letter;
}

TEST_F(Localisation, PicturePathsUseTheLanguageFolder) {
    LanguageXML::allImages = {{"1024", "hit_ball"}};
    EXPECT_EQ(LanguageAutoSet::GetPicPathById(1024), "internationalIcon/hit_ball");
    EXPECT_EQ(LanguageAutoSet::GetPicPathById(5), "internationalIcon/");
    English();
    EXPECT_EQ(LanguageAutoSet::GetPicPathById(1024), "internationalIcon/English/hit_ball");
    EXPECT_EQ(LanguageAutoSet::GetPicPathById(5), "internationalIcon/English/");

    auto sprite = std::make_shared<engine::Sprite>();
    engine::Assets::Register<engine::Sprite>("internationalIcon/English/hit_ball", sprite);
    auto* image = Object::Create("feed")->AddComponent<FakeImage>();
    LanguageAutoSet::AddInternationIconOnGB(&image->object(), 1024);
    EXPECT_EQ(image->sprite, sprite);
    LanguageAutoSet::AddInternationIconOnGB(&image->object(), 5);
    EXPECT_FALSE(image->sprite) << "no sprite there clears the image";
    LanguageAutoSet::AddInternationIconOnGB(nullptr, 1024);
}

TEST_F(Localisation, ReaderFillsTheTablesAndCountsTwice) {
    English();
    WriteTables();
    Read();
    EXPECT_EQ(LanguageXML::defaultLangs.at("开始"), 7) << "the first id of a repeated text wins";
    EXPECT_EQ(LanguageXML::langs.at(12), "Back");
    EXPECT_EQ(LanguageXML::allImages.at("1024"), "hit_ball");
    EXPECT_EQ(LoadingController::loadingEpr, 2);

    // A repeated id stops the language copy there and leaves its count out.
    engine::LogCapture log;
    WriteData("English/LanguageXML.xml", Table({{"7", "Start"}, {"7", "Again"}, {"12", "Back"}}));
    Read();
    EXPECT_EQ(LanguageXML::langs.size(), 1u);
    EXPECT_EQ(LoadingController::loadingEpr, 3);
    EXPECT_TRUE(log.Contains("Exception path="));
}

TEST_F(Localisation, PassLocalisesByNameIdOrCurrentTextAndSkipsOtherSuffixes) {
    English();
    WriteTables();
    engine::Assets::Register<engine::Sprite>("internationalIcon/English/hit_ball", std::make_shared<engine::Sprite>());
    FakeText* byId = Text("btn_start_12", "开始");
    FakeText* byText = Text("title", "开始");
    FakeText* odd = Text("btn_start", "开始");
    FakeText* untranslated = Text("label_99", "开始");
    FakeText* unknown = Text("note", "随便");
    auto* icon = Object::Create("icon_1024")->AddComponent<FakeImage>();
    auto* plain = Object::Create("icon")->AddComponent<FakeImage>();
    Object* hidden = Object::Create("hidden");
    auto* inactive = Object::Create("score_10600", &hidden->transform())->AddComponent<FakeText>();
    inactive->text = "本场名次";
    hidden->SetActive(false);
    Read();

    EXPECT_EQ(byId->text, "Back");
    EXPECT_EQ(byText->text, "Start");
    EXPECT_EQ(odd->text, "开始") << "a suffix that is not a number is left alone";
    EXPECT_EQ(untranslated->text, "Start") << "an id without text falls back to the current text";
    EXPECT_EQ(unknown->text, "随便");
    EXPECT_EQ(inactive->text, "Place");
    for (FakeText* t : {byId, byText, odd, unknown, inactive}) EXPECT_EQ(t->font, "Font/FZCuYuan_GBK");
    EXPECT_TRUE(icon->sprite);
    EXPECT_FALSE(plain->sprite);
    EXPECT_EQ(Object::Find(names::kMainCamera)->GetComponents<LanguageTool>().size(), 1u);
}

TEST_F(Localisation, PassWaitsForAllThreeTables) {
    English();
    WriteTables();
    WriteData("English/LanguageXML.xml", "not xml");
    FakeText* title = Text("title_12", "返回");
    engine::LogCapture log;
    Read();
    EXPECT_EQ(title->text, "返回");
    EXPECT_TRUE(title->font.empty()) << "no pass ran";
    EXPECT_FALSE(Object::Find(names::kMainCamera)->GetComponent<LanguageTool>());

    WriteTables();
    Read();
    EXPECT_EQ(title->text, "Back");
}

TEST_F(Localisation, PackagedTablesCarryEveryLanguage) {
    for (auto [language, expected] : {std::pair{SystemLanguage::ChineseSimplified, "本场名次"},
                                      {SystemLanguage::English, "Place"},
                                      {SystemLanguage::ChineseTraditional, "本場名次"}}) {
        engine::Files::SetDataDir(TUMBLE_SOURCE_DATA_DIR);
        GameData::language = language;
        GameData::changeLanguagePath();
        Read();
        EXPECT_EQ(LanguageAutoSet::GetLang(10600, "本场名次"), expected);
        EXPECT_EQ(LanguageAutoSet::GetLang(13208, "我要出师").empty(), false);
        EXPECT_EQ(LanguageXML::allImages.count("1024"), 1u);
    }
}

}  // namespace

namespace {

// Every text of the source copy has a translation in each language copy (the English one free of
// Chinese), so no text a scene or the code shows falls back to Chinese.
TEST_F(Localisation, EveryPackagedTextHasItsTranslations) {
    engine::Files::SetDataDir(TUMBLE_SOURCE_DATA_DIR);
    Read();
    const std::map<std::string, int> source = LanguageXML::defaultLangs;
    ASSERT_FALSE(source.empty());
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        GameData::language = language;
        GameData::changeLanguagePath();
        Read();
        for (const auto& [text, id] : source) {
            const std::string shown = LanguageAutoSet::GetLang(id);
            EXPECT_FALSE(shown.empty()) << LanguageName(language) << " lacks " << id << " " << text;
            // Lead bytes 0xE3 to 0xE9 start the CJK blocks U+3000 to U+9FFF.
            if (language == SystemLanguage::English)
                for (unsigned char c : shown) EXPECT_FALSE(c >= 0xE3 && c <= 0xE9) << id << " " << shown;
        }
    }
}

}  // namespace
