#include <algorithm>
#include "SourceData.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "CoreTestData.h"
#include "core/DefaultPlayerName.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/LanguageTool.h"
#include "core/LanguageXML.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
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
        engine::Files::SetDataDir(testutil::SourceDataDir());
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

// A name the player never typed is the default of the language the game is in, whichever
// language's default the save holds (a training played in Chinese, an older save); a typed name,
// and a name not stored yet, stay as they are.
TEST_F(Localisation, ADefaultNameFollowsTheLanguageAndATypedOneStays) {
    struct Case {
        SystemLanguage language;
        const char* stored;
        const char* after;
    };
    const Case cases[] = {
        {SystemLanguage::English, "玩家", "Player"},
        {SystemLanguage::ChineseSimplified, "Player", "玩家"},
        {SystemLanguage::ChineseTraditional, "Player", "玩家"},
        {SystemLanguage::English, "Player", "Player"},
        {SystemLanguage::English, "Pip", "Pip"},
        {SystemLanguage::ChineseSimplified, "小明", "小明"},
        {SystemLanguage::English, "", ""},
    };
    engine::Files::SetDataDir(testutil::SourceDataDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.language)) + " with \"" + c.stored + "\"");
        if (*c.stored) engine::Preferences::SetString("Name", c.stored);
        else engine::Preferences::DeleteKey("Name");
        GameData::language = c.language;
        GameData::changeLanguagePath();
        Read();
        EXPECT_EQ(engine::Preferences::GetString("Name"), c.after);
        EXPECT_EQ(IsDefaultPlayerName(c.stored), std::string(c.stored) == "玩家" || std::string(c.stored) == "Player");
    }
    EXPECT_EQ(DefaultPlayerName(), "Player") << "the last language read";
}

// Every text of the source copy has a translation in each language copy (the English one free of
// Chinese), so no text a scene or the code shows falls back to Chinese.
TEST_F(Localisation, EveryPackagedTextHasItsTranslations) {
    engine::Files::SetDataDir(testutil::SourceDataDir());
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

namespace {

namespace fs = std::filesystem;

/// One shipped LanguageXML.xml as id -> text.
std::map<int, std::string> LanguageRows(const fs::path& file) {
    std::map<int, std::string> rows;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    for (pugi::xml_node row : doc.document_element().children())
        rows.emplace(row.attribute("id").as_int(), row.attribute("letter").value());
    return rows;
}

/// The source text of a C++ string literal's body (the escapes the game's texts use).
std::string Unescaped(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const char c = literal[++i];
        out += c == 'n' ? '\n' : c;
    }
    return out;
}

bool HasHanText(const std::string& s) {
    // Lead bytes 0xE3 to 0xE9 start the CJK blocks U+3000 to U+9FFF.
    for (unsigned char c : s)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

// Every text id the code asks the tables for, in any panel, HUD or toast, has its row in the
// source copy (holding the very source text the call falls back to) and a translation in each
// language, the English one free of Chinese; so a new text without its rows fails here rather
// than showing Chinese to an English player. The texts the game shows from its other tables
// (the pick-ups' names, the statistics' labels) are looked up by their source text and need the
// same rows.
TEST(LocalisationTables, EveryTextTheGameShowsHasItsRowInEachLanguage) {
    const fs::path data(testutil::SourceDataDir());
    const std::map<int, std::string> source = LanguageRows(data / "LanguageXML.xml");
    const std::map<std::string, std::map<int, std::string>> languages = {
        {"English", LanguageRows(data / "English" / "LanguageXML.xml")},
        {"ChineseTraditional", LanguageRows(data / "ChineseTraditional" / "LanguageXML.xml")},
    };

    // (where, id, source text or empty when the call gives none)
    struct Use {
        std::string where;
        int id;
        std::optional<std::string> text;
    };
    std::vector<Use> uses;
    const std::regex constant(R"(constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;)");
    const std::regex call(R"re(GetLang\(\s*(\w+)\s*(?:,\s*"((?:[^"\\]|\\.)*)"\s*)?\))re");
    for (const auto& entry : fs::recursive_directory_iterator(data.parent_path() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::map<std::string, int> constants;
        for (std::sregex_iterator m(code.begin(), code.end(), constant), end; m != end; ++m)
            constants[(*m)[1]] = std::stoi((*m)[2]);
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
            const std::string key = (*m)[1];
            std::optional<int> id;
            if (std::isdigit(static_cast<unsigned char>(key[0]))) id = std::stoi(key);
            else if (auto c = constants.find(key); c != constants.end()) id = c->second;
            // A key worked out at run time (a medal's, a training step's) is checked where its
            // ids are listed, by the tests of its feature.
            if (!id) continue;
            const std::string where = entry.path().filename().string() + ": " + m->str();
            uses.push_back({where, *id, (*m)[2].matched ? std::optional(Unescaped((*m)[2])) : std::nullopt});
        }
    }
    // The scan reads the calls as they are written (a toast that once showed Chinese to an
    // English player among them).
    ASSERT_TRUE(std::any_of(uses.begin(), uses.end(), [](const Use& u) { return u.id == 14628; }));

    // The tables' shown texts, by their source text.
    auto idOf = [&source](const std::string& text) -> std::optional<int> {
        for (const auto& [id, letter] : source)
            if (letter == text) return id;
        return std::nullopt;
    };
    for (const auto& [file, row, field] : {std::tuple{"PropData.xml", "prop", "name"},
                                            std::tuple{"TranslateStatisticalDataInfo.xml", "Item", "value"}}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((data / file).c_str())) << file;
        for (pugi::xml_node r : doc.document_element().children(row)) {
            const std::string text = r.attribute(field).value();
            const std::optional<int> id = idOf(text);
            if (!id) ADD_FAILURE() << file << ": \"" << text << "\" has no row in the language tables";
            else uses.push_back({std::string(file) + ": " + text, *id, text});
        }
    }

    // The bots' names: a rival kept from a run in another language shows its source name's
    // row, which must be the same position's name in each language's own name table.
    auto botNames = [](const fs::path& file) {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(file.c_str())) << file;
        std::vector<std::string> names;
        std::stringstream all(doc.document_element().child("item").attribute("names").value());
        for (std::string name; std::getline(all, name, ';');) names.push_back(name);
        return names;
    };
    const std::vector<std::string> sourceNames = botNames(data / "NPCName.xml");
    ASSERT_FALSE(sourceNames.empty());
    for (const auto& [language, rows] : languages) {
        const std::vector<std::string> own = botNames(data / language / "NPCName.xml");
        ASSERT_EQ(own.size(), sourceNames.size()) << language;
        for (size_t i = 0; i < own.size(); ++i) {
            const std::optional<int> id = idOf(sourceNames[i]);
            if (!id) {
                ADD_FAILURE() << "bot name \"" << sourceNames[i] << "\" has no row in the language tables";
                continue;
            }
            const auto shown = rows.find(*id);
            EXPECT_TRUE(shown != rows.end() && shown->second == own[i])
                << language << ": bot name " << i << " is \"" << own[i] << "\" in its name table but not in row " << *id;
        }
    }

    for (const Use& use : uses) {
        SCOPED_TRACE(use.where);
        const auto own = source.find(use.id);
        if (own == source.end()) {
            ADD_FAILURE() << "text " << use.id << " has no row in the source copy";
            continue;
        }
        if (use.text) EXPECT_EQ(own->second, *use.text) << "the call falls back to another text than its row's";
        for (const auto& [language, rows] : languages) {
            const auto shown = rows.find(use.id);
            if (shown == rows.end() || shown->second.empty()) {
                ADD_FAILURE() << language << " lacks text " << use.id;
                continue;
            }
            if (language == "English") EXPECT_FALSE(HasHanText(shown->second)) << use.id << ": " << shown->second;
        }
    }
}

// A text the game writes straight after a character's name ("Spud" + " hit the cannon tower!")
// brings its own space in English; Chinese writes none.
TEST(LocalisationTables, TextsThatFollowANameKeepItApartInEnglish) {
    const fs::path data(testutil::SourceDataDir());
    const std::map<int, std::string> english = LanguageRows(data / "English" / "LanguageXML.xml");
    for (int id : {10007}) {
        ASSERT_TRUE(english.count(id)) << id;
        EXPECT_EQ(english.at(id).substr(0, 1), " ") << id << " \"" << english.at(id) << "\"";
    }
}

}  // namespace
