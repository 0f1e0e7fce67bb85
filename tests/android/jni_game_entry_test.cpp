// The native entry driven from the JVM as the activity drives it: a Java fixture calls the app's own
// GameLibrary, bound by JNI_OnLoad, to create the game,
// gives it a surface, plays frames at the display's pace with a tap, a back key, a pause and a
// resume, and destroys it. The same input replayed by the desktop host must give the same trace, and
// the Java side must receive the host calls the desktop host writes down.

#include "hosts/android/jni_game_entry.h"

#include <gtest/gtest.h>
#include <jni.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/android/jni_env.h"
#include "support/jvm.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#ifdef WAVELORN_EXE

constexpr int kWidth = 1280, kHeight = 720;  // the surface, pixels: the game's points
constexpr int kFrames = 600;
constexpr int64_t kClockSeconds = 1714554000;  // 2024-05-01 09:00:00, local calendar time
const char* const kClock = "2024-05-01T09:00:00";

struct Step {
    int frame;  // done just before this frame
    std::string verb;
    float x = 0.0f, y = 0.0f;  // game points
};

// A second out of sight during the splash (which then ends a second later), the main menu, a tap on
// its play button, and the back key to the menu again.
const std::vector<Step> kPlan = {
    {100, "pause"},         {160, "resume"},      {360, "down", 960, 40},
    {363, "move", 962, 42}, {366, "up", 962, 42}, {480, "back"},
};

// The host's time at the start of a frame, as the desktop's script counts it: whole milliseconds of
// the sum of the frames' 1/60 s.
int64_t frameMillis(int frame) {
    double seconds = 0.0;
    for (int i = 0; i < frame; ++i)
        seconds += 0.016666668f;
    return static_cast<int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

std::string desktopScript() {
    std::ostringstream s;
    for (const Step& step : kPlan) {
        s << frameMillis(step.frame) << ' ';
        if (step.verb == "back") {
            s << "key back";
        } else if (step.verb == "pause") {
            s << "background";
        } else if (step.verb == "resume") {
            s << "foreground";
        } else {
            s << step.verb << ' ' << step.x << ' ' << step.y;
        }
        s << '\n';
    }
    return s.str();
}

std::vector<json> parseLines(const std::vector<std::string>& lines) {
    std::vector<json> out;
    for (const std::string& line : lines)
        out.push_back(json::parse(line, nullptr, false));
    return out;
}

std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A desktop host line {"ev":"host","call":"showMoreApp","args":[3]} as RecordingHost writes it down.
std::string asRecorded(const json& line) {
    std::string out = line.value("call", "") + "(";
    const json args = line.value("args", json::array());
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += "|";
        out += args[i].is_string() ? args[i].get<std::string>() : args[i].dump();
    }
    return out + ")";
}

class JniGameEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        JavaVM* vm = wl::test::sharedVm();
        ASSERT_NE(vm, nullptr) << wl::test::takeVmOutput();
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
        env_ = wl::jni::threadEnv();
        ASSERT_NE(env_, nullptr);
        dir_ = fs::temp_directory_path() / ("wavelorn-entry-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        wl::test::takeVmOutput();
    }

    void TearDown() override {
        wl::jni::setEntryOptions({});
        fs::remove_all(dir_);
        const std::string complaints = wl::test::takeVmOutput();
        EXPECT_TRUE(complaints.empty()) << "the VM complained:\n" << complaints.substr(0, 600);
    }

    // The fixture's play(), with the plan (and its extra lines, which only the phone has) as its
    // String[]; false when it threw or the game did not start.
    bool play(jclass driver, const std::string& store, const std::vector<std::string>& extra = {}) {
        jmethodID play = env_->GetStaticMethodID(
            driver, "play", "(Ljava/lang/String;Ljava/lang/String;II[Ljava/lang/String;I)Z");
        if (play == nullptr) return !wl::jni::clearException(env_) && false;
        jclass stringClass = env_->FindClass("java/lang/String");
        std::vector<std::string> lines = extra;
        for (const Step& step : kPlan) {
            std::ostringstream line;
            line << step.frame << ' ' << step.verb;
            if (step.verb == "down" || step.verb == "move" || step.verb == "up")
                line << ' ' << step.x << ' ' << step.y;
            lines.push_back(line.str());
        }
        // The driver takes them in frame order.
        std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a) < std::stoi(b);
        });
        jobjectArray plan = env_->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
        for (size_t i = 0; i < lines.size(); ++i) {
            jstring text = env_->NewStringUTF(lines[i].c_str());
            env_->SetObjectArrayElement(plan, static_cast<jsize>(i), text);
            env_->DeleteLocalRef(text);
        }
        jstring assets = env_->NewStringUTF(WAVELORN_ASSET_DIR);
        jstring storePath = env_->NewStringUTF(store.c_str());
        const jboolean started =
            env_->CallStaticBooleanMethod(driver, play, assets, storePath, kWidth, kHeight, plan, kFrames);
        const bool threw = wl::jni::clearException(env_);
        env_->DeleteLocalRef(storePath);
        env_->DeleteLocalRef(assets);
        env_->DeleteLocalRef(plan);
        env_->DeleteLocalRef(stringClass);
        return !threw && started == JNI_TRUE;
    }

    std::vector<std::string> takeCalls(jclass host) {
        jmethodID take = env_->GetStaticMethodID(host, "takeCalls", "()[Ljava/lang/String;");
        if (take == nullptr) return {"takeCalls not found"};
        auto calls = static_cast<jobjectArray>(env_->CallStaticObjectMethod(host, take));
        if (wl::jni::clearException(env_) || calls == nullptr) return {"takeCalls failed"};
        std::vector<std::string> out = wl::test::javaTexts(env_, calls);
        env_->DeleteLocalRef(calls);
        return out;
    }

    JNIEnv* env_ = nullptr;
    fs::path dir_;
};

TEST_F(JniGameEntryTest, FixtureDrivesTheGameAsTheDesktopHostReplaysIt) {
    // The desktop host's headless replay of the same input, in English as the entry plays it here: the
    // desktop would follow the machine's locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        ::unsetenv(name);
    std::ofstream(dir_ / "plan.txt") << desktopScript();
    const std::string command =
        std::string("'") + WAVELORN_EXE + "' --headless --size " + std::to_string(kWidth) + "x" +
        std::to_string(kHeight) + " --seed 1 --clock " + kClock + " --frames " + std::to_string(kFrames) +
        " --assets '" + WAVELORN_ASSET_DIR + "' --store '" + (dir_ / "desktop.store").string() +
        "' --script '" + (dir_ / "plan.txt").string() + "' --trace '" + (dir_ / "desktop.jsonl").string() +
        "' 2>'" + (dir_ / "desktop.err").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::vector<json> desktop;
    std::vector<std::string> desktopHost;
    for (const json& line : parseLines(readLines(dir_ / "desktop.jsonl"))) {
        if (line.value("ev", "") == "host") {
            desktopHost.push_back(asRecorded(line));
        } else {
            desktop.push_back(line);
        }
    }

    // The same through the entry, from the JVM.
    std::vector<std::string> lines;
    wl::jni::EntryOptions options;
    options.traceSink = [&lines](const std::string& line) { lines.push_back(line); };
    options.clockStartMicros = kClockSeconds * 1000000;
    options.seed = 1;
    options.audioDriver = "dummy";
    options.headless = true;
    wl::jni::setEntryOptions(options);
    // JNI_OnLoad bound GameLibrary's natives; the driver calls them as the activity does.
    jclass driver = env_->FindClass("com/wavelorn/game/GameDriver");
    ASSERT_NE(driver, nullptr);
    jclass host = env_->FindClass("fixture/RecordingHost");
    ASSERT_NE(host, nullptr);
    takeCalls(host);
    ASSERT_TRUE(play(driver, (dir_ / "android.store").string()));
    const std::vector<json> android = parseLines(lines);

    // Where the replay went: the splash, the menu, the chooser and back.
    std::vector<std::string> scenes;
    for (const json& line : android)
        if (line.value("ev", "") == "scene") scenes.push_back(line.value("name", ""));
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainMenuScene", "GameSelectScene",
                                                "MainMenuScene"}));

    ASSERT_EQ(android.size(), desktop.size());
    for (size_t i = 0; i < android.size(); ++i)
        ASSERT_EQ(android[i], desktop[i]) << "trace line " << i;
    EXPECT_EQ(takeCalls(host), desktopHost);
    EXPECT_FALSE(desktopHost.empty());

    // A second game, made after the first was destroyed as for a re-created activity, whose surface
    // grows to twice the size and another shape before the tap: the game keeps its size, letterboxed,
    // and the tap in the surface's pixels lands on the same button.
    lines.clear();
    ASSERT_TRUE(play(driver, (dir_ / "second.store").string(), {"200 surface 2560 1920"}));
    const std::vector<json> second = parseLines(lines);
    ASSERT_EQ(second.size(), desktop.size());
    for (size_t i = 0; i < second.size(); ++i)
        ASSERT_EQ(second[i], desktop[i]) << "trace line " << i;
    EXPECT_EQ(takeCalls(host), desktopHost);

    env_->DeleteLocalRef(host);
    env_->DeleteLocalRef(driver);
}

#endif  // WAVELORN_EXE

}  // namespace
