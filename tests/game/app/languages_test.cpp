// The game in the child's language: how the language is chosen (the device's, an option, the parents'
// stored choice), and what changes with it on the generated pack: the spoken name of a solved puzzle,
// the name on its board, the texts, and the parents' globe that steps through the languages. One run
// leaves pictures of the boards and the parents' area in each language in the build tree (screens/).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../puzzle/pack_run.h"
#include "engine/graphics/label.h"
#include "game/app/languages.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/parent_menu_scene.h"
#include "game/puzzle/puzzle_game_scene.h"

namespace wl::test {
namespace {

TEST(Languages, PlatformTagsMatchByLanguageCodeAndTheFirstShippedOneWins) {
    struct Case {
        std::vector<std::string> tags;
        std::string code;
    };
    const Case cases[] = {
        {{"fr_FR.UTF-8"}, "fr"},
        {{"pt-BR"}, "pt"},
        {{"de_CH@euro"}, "de"},
        {{"VI"}, "vi"},
        {{"xx", "ru-RU", "fr"}, "ru"},
        {{"C"}, ""},
        {{"POSIX", "sv"}, "sv"},
        {{"eo", "zh-CN"}, ""},
        {{""}, ""},
        {{}, ""},
        {{"en_GB"}, "en"},
        {{"french"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags.empty() ? std::string("(none)") : c.tags.front());
        EXPECT_EQ(firstShipped(c.tags), c.code);
    }
}

// How the game starts: an option when shipped, else a stored choice, else the device, else English.
struct Choice {
    const char* what;
    LanguageRequest request;
    int stored;  // -1: nothing stored
    const char* code;
};

const std::vector<Choice>& choices() {
    static const std::vector<Choice> list = {
        {"LANG=fr_FR.UTF-8", {{"fr_FR.UTF-8"}, ""}, -1, "fr"},
        {"browser pt-BR after an unshipped language", {{"xx", "pt-BR"}, ""}, -1, "pt"},
        {"--lang vi", {{}, "vi"}, -1, "vi"},
        {"stored Russian over a German device", {{"de_DE.UTF-8"}, ""}, 11, "ru"},
        {"stored English over a French device", {{"fr_FR.UTF-8"}, ""}, 1, "en"},
        {"--lang tr over stored Russian", {{}, "tr"}, 11, "tr"},
        {"unknown --lang falls to the device", {{"pl_PL"}, "xx"}, -1, "pl"},
        {"unknown LANG plays English", {{"xx_YY.UTF-8"}, ""}, -1, "en"},
        {"C locale plays English", {{"C"}, ""}, -1, "en"},
        {"stored value out of range reads as the device", {{"sv_SE"}, ""}, 40, "sv"},
    };
    return list;
}

// The clownfish's name on the board, as the board shows it, in each language that is tested.
std::string clownfishBoard(const std::string& code) {
    if (code == "fr") return "Poisson\u2013clown";
    if (code == "pt") return "Peixe\u2013palhaço";
    if (code == "vi") return "Cá hề";
    if (code == "ru") return "Рыба\u2013клоун";
    if (code == "tr") return "Palyaço balığı";
    if (code == "pl") return "Błazenek";
    if (code == "sv") return "Clownfisk";
    return "Clown Fish";
}

TEST(Languages, TheSolvedPuzzleSpeaksAndShowsTheNameInTheChosenLanguage) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    constexpr int kClownfish = 2;
    for (const Choice& c : choices()) {
        SCOPED_TRACE(c.what);
        PackRun run(kClownfish);
        run.game.services().languages = &c.request;
        if (c.stored >= 0) run.game.settings().setInt("language", c.stored);
        useLanguage(startLanguage());  // as the game does at launch
        EXPECT_EQ(currentLanguage(), c.code);

        run.game.stage().runScene(PuzzleGameScene::createScene());
        run.game.stepSeconds(2.1f);
        run.solve();
        ASSERT_TRUE(run.puzzle().completed());
        run.game.clearTrace();
        run.game.stepSeconds(1.0f);

        const std::string english = "res/snd/animal/fish_read.mp3";
        const std::string file = std::string(c.code) == "en"
                                     ? english
                                     : "res/lang/" + std::string(c.code) + "/snd/animal/fish_read.mp3";
        const auto sounds = run.game.lines("sound");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0]["path"], english);
        EXPECT_EQ(sounds[0]["file"], file);

        Ref<Node> board = run.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kBoardTag);
        ASSERT_NE(board, nullptr);
        auto label = std::dynamic_pointer_cast<Label>(board->children().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), clownfishBoard(c.code));
        run.game.stepSeconds(0.5f);
        run.shoot(std::string("language_board_") + c.code + ".png");
    }
}

struct MenuRun : PackRun {
    explicit MenuRun(const LanguageRequest& request) : PackRun(0) {
        game.services().languages = &request;
        game.frames().addSheet("res/game/more.plist");
        useLanguage(startLanguage());
    }
    Ref<Node> layer() const { return game.scene()->children().front(); }
    std::string heading() const {
        return layer()->childWithTagAs<Label>(ParentMenuScene::kHeadingTag)->text();
    }
};

TEST(Languages, TheMainMenuHintAndTheParentsHeadingAreWrittenInTheLanguage) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    struct Case {
        std::string code, hint, heading;
    };
    const Case cases[] = {
        {"en", "Press & Hold 3s!", "More Games by Tollu Studio"},
        {"fr", "Appuie 3 s sans lâcher !", "Plus de jeux de Tollu Studio"},
        {"vi", "Nhấn giữ 3 giây!", "Thêm trò chơi của Tollu Studio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LanguageRequest request{{c.code}, ""};
        MenuRun run(request);
        run.game.stage().runScene(MainMenuScene::createScene());
        run.game.stepSeconds(0.5f);
        Ref<Node> parents = run.layer()->childWithName("parents");
        ASSERT_NE(parents, nullptr);
        run.game.tap(parents->position());
        auto hint = std::dynamic_pointer_cast<Label>(run.layer()->childWithName("hint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), c.hint);

        run.game.stage().runScene(ParentMenuScene::createScene());
        run.game.stepFrames(1);
        EXPECT_EQ(run.heading(), c.heading);
        run.shoot("language_parents_" + c.code + ".png");
    }
}

// Each tap stores the next language, makes it the one in use and speaks its name in itself; after the
// last comes the device's language again.
TEST(Languages, TheParentsGlobeStepsThroughTheLanguagesSpeaksEachAndStoresIt) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    LanguageRequest request{{"de_AT.UTF-8"}, ""};
    MenuRun run(request);
    run.game.stage().runScene(ParentMenuScene::createScene());
    run.game.stepFrames(1);
    EXPECT_EQ(run.heading(), "Mehr Spiele von Tollu Studio");
    Ref<Node> globe = run.layer()->childWithTag(ParentMenuScene::kLanguageTag);
    ASSERT_NE(globe, nullptr);
    // Beside the sound switches, in the same row and size.
    Ref<Node> effects = run.layer()->childWithTag(ParentMenuScene::kEffectsSwitchTag);
    EXPECT_FLOAT_EQ(globe->y(), effects->y());
    EXPECT_LT(globe->x(), run.layer()->childWithTag(ParentMenuScene::kMusicSwitchTag)->x());
    EXPECT_NEAR(globe->boundingBox().size.height, effects->boundingBox().size.height, 0.5f);

    const auto& shipped = shippedLanguages();
    for (size_t step = 1; step <= shipped.size() + 1; ++step) {
        const bool wrapped = step == shipped.size() + 1;
        const std::string code = wrapped ? "de" : shipped[step - 1].code;
        SCOPED_TRACE(code);
        run.game.clearTrace();
        run.game.tap(globe->position());
        EXPECT_EQ(run.game.settings().getInt("language", -1), wrapped ? 0 : static_cast<int>(step));
        EXPECT_EQ(currentLanguage(), code);
        const auto sounds = run.game.lines("sound");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0]["path"], "snd/language.mp3");
        EXPECT_EQ(sounds[0]["file"],
                  code == "en" ? "res/snd/language.mp3" : "res/lang/" + code + "/snd/language.mp3");
        if (code == "en") {
            EXPECT_EQ(run.heading(), "More Games by Tollu Studio");
        } else if (code == "fr") {
            EXPECT_EQ(run.heading(), "Plus de jeux de Tollu Studio");
        }
    }
    // The store holds the choice for the next start: German again, from the device.
    run.game.reopenSettings();
    EXPECT_EQ(startLanguage(), "de");
}

}  // namespace
}  // namespace wl::test
