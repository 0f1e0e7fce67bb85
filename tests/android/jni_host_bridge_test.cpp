// The JNI host bridge in a real JVM, started with -Xcheck:jni so that a reference left behind, a
// call made with an exception pending or a wrong signature is reported; everything the VM prints
// is captured and must stay empty.

#include "hosts/android/jni_host_bridge.h"
#include "hosts/android/jni_env.h"
#include "support/jvm.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using wl::test::sharedVm;
using wl::test::takeVmOutput;
using wl::test::toUtf8;

namespace {

using namespace std::string_literals;

// Class names go in with slashes, as JNI's FindClass takes them. RecordingHost keeps its list in
// the VM, where takeCalls fetches it.
constexpr const char* kRecording = "fixture/RecordingHost";
// Has none of the operations in the form the bridge looks up, so its callCount must stay 0.
constexpr const char* kMismatched = "fixture/MismatchedHost";
// Counts each call before the exception gets out, so a test can tell a call that threw from one
// that never arrived.
constexpr const char* kThrowing = "fixture/ThrowingHost";

// What RecordingHost records for callAll, in order.
const char* const kCallAllRecords[] = {"quitApp()",
                                       "moreApp(1)",
                                       "showMoreApp(2)",
                                       "sendEventScreen(MainMenuScene)",
                                       "sendEventScreen2(ParentMenuScene|com.wavelorn.other)",
                                       "reviewApp()",
                                       "isAppInstalled(com.wavelorn.other)",
                                       "showChartBoost(1)",
                                       "loadChartBoost(1)",
                                       "isChartboostReady(1)",
                                       "showInterstitialAds()",
                                       "loadInterstitialAds()"};

// Calls all twelve operations once, and `after` after each; true when either query answered true.
bool callAll(
    wl::HostBridge& host, const std::function<void()>& after = [] {}) {
    // One true from either query is enough, so a false result means that both answered false.
    bool answered = false;
    const std::function<void()> operations[] = {
        [&] { host.quitApp(); },
        [&] { host.moreApp(1); },
        [&] { host.showMoreApp(2); },
        [&] { host.sendEventScreen("MainMenuScene"); },
        [&] { host.sendEventScreen2("ParentMenuScene", "com.wavelorn.other"); },
        [&] { host.reviewApp(); },
        [&] { answered |= host.isAppInstalled("com.wavelorn.other"); },
        [&] { host.showChartBoost(1); },
        [&] { host.loadChartBoost(1); },
        [&] { answered |= host.isChartboostReady(1); },
        [&] { host.showInterstitialAds(); },
        [&] { host.loadInterstitialAds(); },
    };
    // `after` runs between operations, not once at the end, so that a check made there sees what
    // each single operation left behind.
    for (const auto& operation : operations) {
        operation();
        after();
    }
    return answered;
}

// Gives each test a VM with an empty record and fails it for anything the VM printed meanwhile.
// The VM and the fixtures' static state outlive a test, so both are cleaned at each end. The
// helpers turn a failed lookup or a Java exception into a value that no expectation here accepts.
class JniHostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        JavaVM* vm = sharedVm();
        ASSERT_NE(vm, nullptr) << takeVmOutput();
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
        env_ = wl::jni::threadEnv();
        ASSERT_NE(env_, nullptr);
        callVoid(kRecording, "reset");
        // Drops what was printed during the set-up and before, so that TearDown judges this test's
        // output alone.
        takeVmOutput();
    }

    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, and env_ is still null
        // when the VM did not start.
        if (env_ != nullptr) callVoid(kRecording, "reset");
        const std::string complaints = takeVmOutput();
        EXPECT_TRUE(complaints.empty()) << "the VM complained:\n" << complaints.substr(0, 600);
    }

    // The fixture classes' own methods, called with every local reference deleted too.
    void callVoid(const char* cls, const char* name) {
        wl::jni::StaticMethod method(cls, name, "()V");
        // An ASSERT in a helper ends only the helper: the test is marked as failed but goes on to
        // its next line.
        ASSERT_TRUE(method);
        env_->CallStaticVoidMethod(method.type(), method.id());
        ASSERT_FALSE(wl::jni::clearException(env_));
    }

    void callWithText(const char* name, const std::string& text) {
        wl::jni::StaticMethod method(kRecording, name, "(Ljava/lang/String;)V");
        ASSERT_TRUE(method);
        wl::jni::LocalString value(env_, text);
        env_->CallStaticVoidMethod(method.type(), method.id(), value.get());
        ASSERT_FALSE(wl::jni::clearException(env_));
    }

    void callWithInt(const char* name, int value) {
        wl::jni::StaticMethod method(kRecording, name, "(I)V");
        ASSERT_TRUE(method);
        env_->CallStaticVoidMethod(method.type(), method.id(), static_cast<jint>(value));
        ASSERT_FALSE(wl::jni::clearException(env_));
    }

    int intResult(const char* cls, const char* name) {
        wl::jni::StaticMethod method(cls, name, "()I");
        // Counts start at 0, so -1 cannot be mistaken for the 0 or 12 that the tests expect.
        if (!method) return -1;
        const jint value = env_->CallStaticIntMethod(method.type(), method.id());
        return wl::jni::clearException(env_) ? -1 : value;
    }

    std::string lastThread() {
        wl::jni::StaticMethod method(kRecording, "lastThread", "()Ljava/lang/String;");
        if (!method) return "?";
        auto text = static_cast<jstring>(env_->CallStaticObjectMethod(method.type(), method.id()));
        if (wl::jni::clearException(env_) || text == nullptr) return "?";
        std::string out = wl::test::javaText(env_, text);
        env_->DeleteLocalRef(text);
        return out;
    }

    int liveThreadsNamed(const std::string& name) {
        wl::jni::StaticMethod method(kRecording, "liveThreadsNamed", "(Ljava/lang/String;)I");
        // The thread test expects 0, so a failed lookup must not answer 0 as well.
        if (!method) return -1;
        wl::jni::LocalString value(env_, name);
        const jint count = env_->CallStaticIntMethod(method.type(), method.id(), value.get());
        return wl::jni::clearException(env_) ? -1 : count;
    }

    std::vector<std::string> takeCalls() {
        std::vector<std::string> out;
        wl::jni::StaticMethod method(kRecording, "takeCalls", "()[Ljava/lang/String;");
        // A failure gives a list of one odd text rather than an empty list, so a test that expects
        // no calls fails too.
        if (!method) return {"takeCalls not found"};
        auto calls = static_cast<jobjectArray>(env_->CallStaticObjectMethod(method.type(), method.id()));
        if (wl::jni::clearException(env_) || calls == nullptr) return {"takeCalls failed"};
        out = wl::test::javaTexts(env_, calls);
        env_->DeleteLocalRef(calls);
        return out;
    }

    JNIEnv* env_ = nullptr;
};

// Runs a table of single calls, each with the exact text that must reach Java and the answer that
// must come back.
TEST_F(JniHostBridgeTest, EveryOperationPassesItsArgumentsAndAnswers) {
    // These two set the answers: the installed package and number 1 get true, while the absent
    // package and number 2 get false, so each query is seen answering both ways.
    callWithText("setInstalled", "com.wavelorn.installed");
    callWithInt("setReady", 1);
    wl::JniHostBridge host(kRecording);
    EXPECT_TRUE(host.hasStore());  // the phone keeps its promotions

    // Operations without a result return false from their lambda, so that they share one signature
    // with the two queries.
    struct Case {
        const char* what;
        std::function<bool()> call;
        std::string recorded;
        bool answer;
    };
    // The lambdas hold `host` by reference, so it has to be declared before this table and outlive
    // it.
    const std::vector<Case> cases = {
        {"quit",
         [&] {
             host.quitApp();
             return false;
         },
         "quitApp()", false},
        {"more apps",
         [&] {
             host.moreApp(-7);
             return false;
         },
         "moreApp(-7)", false},
        {"more apps, largest",
         [&] {
             // With -7 above, this covers a negative number and the top of the 32-bit range,
             // 2147483647, which must arrive unchanged.
             host.moreApp(INT_MAX);
             return false;
         },
         "moreApp(2147483647)", false},
        {"cross promotion",
         [&] {
             host.showMoreApp(3);
             return false;
         },
         "showMoreApp(3)", false},
        {"screen",
         [&] {
             host.sendEventScreen("MainMenuScene");
             return false;
         },
         "sendEventScreen(MainMenuScene)", false},
        {"empty screen",
         [&] {
             host.sendEventScreen("");
             return false;
         },
         "sendEventScreen()", false},
        {"accents and a fish beyond the BMP",
         [&] {
             // The fish is U+1F420, four bytes in UTF-8 but the pair D83D DC20 in a Java string.
             // JNI's NewStringUTF expects modified UTF-8, which has no four-byte form, so the text
             // has to go over as UTF-16.
             host.sendEventScreen("Étoile de mer \xF0\x9F\x90\xA0");
             return false;
         },
         "sendEventScreen(Étoile de mer \xF0\x9F\x90\xA0)", false},
        {"stray byte",
         [&] {
             // The byte FF occurs nowhere in UTF-8. It arrives as U+FFFD, written EF BF BD in the
             // expected text, and the characters around it are kept.
             host.sendEventScreen("bad\xFF byte");
             return false;
         },
         "sendEventScreen(bad\xEF\xBF\xBD byte)", false},
        {"embedded zero",
         [&] {
             // The s suffix makes a string of three characters. Without it the literal would end
             // at the zero, and the case would test only "a".
             host.sendEventScreen("a\0b"s);
             return false;
         },
         "sendEventScreen(a\0b)"s, false},
        {"category and name",
         [&] {
             host.sendEventScreen2("ParentMenu", "com.wavelorn.app");
             return false;
         },
         "sendEventScreen2(ParentMenu|com.wavelorn.app)", false},
        {"review",
         [&] {
             host.reviewApp();
             return false;
         },
         "reviewApp()", false},
        {"installed", [&] { return host.isAppInstalled("com.wavelorn.installed"); },
         "isAppInstalled(com.wavelorn.installed)", true},
        {"not installed", [&] { return host.isAppInstalled("com.wavelorn.absent"); },
         "isAppInstalled(com.wavelorn.absent)", false},
        {"show chartboost",
         [&] {
             host.showChartBoost(1);
             return false;
         },
         "showChartBoost(1)", false},
        {"load chartboost",
         [&] {
             host.loadChartBoost(1);
             return false;
         },
         "loadChartBoost(1)", false},
        {"ready", [&] { return host.isChartboostReady(1); }, "isChartboostReady(1)", true},
        {"not ready", [&] { return host.isChartboostReady(2); }, "isChartboostReady(2)", false},
        {"show interstitial",
         [&] {
             host.showInterstitialAds();
             return false;
         },
         "showInterstitialAds()", false},
        {"load interstitial",
         [&] {
             host.loadInterstitialAds();
             return false;
         },
         "loadInterstitialAds()", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.answer);
        // Taking the calls also empties the record, so each case is compared with its own single
        // call and a doubled call would show.
        EXPECT_EQ(takeCalls(), std::vector<std::string>{c.recorded});
    }
}

TEST_F(JniHostBridgeTest, UnknownClassOrMethodsDoNothingAndQueriesAnswerFalse) {
    // Three ways for a lookup to fail: a class without the right methods, a class that does not
    // exist, and a name that cannot be a class at all. TearDown also requires that none of them
    // makes the VM print.
    for (const char* cls : {kMismatched, "fixture/NoSuchHost", "not a class name"}) {
        SCOPED_TRACE(cls);
        wl::JniHostBridge host(cls);
        EXPECT_FALSE(callAll(host));
    }
    // The class itself is found here, since a failed lookup would give -1, so 0 means that none of
    // its methods ran.
    EXPECT_EQ(intResult(kMismatched, "callCount"), 0);

    // With no VM kept nothing reaches Java either.
    JavaVM* vm = wl::jni::javaVM();
    // The VM is taken away before the bridge is made, so both its constructor and its operations
    // run without one.
    wl::jni::keepJavaVM(nullptr);
    wl::JniHostBridge host(kRecording);
    // An EXPECT, not an ASSERT, so that a failure still reaches the next line and the VM is put
    // back.
    EXPECT_FALSE(callAll(host));
    // Has to come before takeCalls, which needs a working lookup to show that the record is really
    // empty.
    wl::jni::keepJavaVM(vm);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{});
}

TEST_F(JniHostBridgeTest, JavaExceptionIsClearedAndQueriesAnswerFalse) {
    // Nothing may stay pending after an operation returns: the engine would hand it back to Java.
    wl::JniHostBridge throwing(kThrowing);
    // The lambda runs on the thread that made the call, which is the thread env_ belongs to. A
    // pending exception belongs to one thread and could not be seen from another.
    EXPECT_FALSE(callAll(throwing, [&] { EXPECT_FALSE(env_->ExceptionCheck()); }));
    // One for each operation: all of them reached Java, so the false answers come from the
    // exceptions and not from failed lookups.
    EXPECT_EQ(intResult(kThrowing, "callCount"), 12);

    // A bridge to another class still works on this thread after twelve exceptions.
    wl::JniHostBridge host(kRecording);
    host.quitApp();
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"quitApp()"});
}

// The VM warns once a frame holds a few dozen references more than its capacity: thousands of
// calls overflow it many times over if any one of them leaves a single reference behind.
constexpr jint kSmallFrame = 8;
// Rounds of callAll, so 36000 operations in all. Even if just one of the twelve kept a reference,
// 3000 would pile up in a frame made for 8.
constexpr int kCalls = 3000;

TEST_F(JniHostBridgeTest, ThousandsOfCallsLeaveNoLocalReference) {
    // Makes isAppInstalled answer true, so that callAll returns true in each round and the loop
    // can assert that its calls get through.
    callWithText("setInstalled", "com.wavelorn.other");
    wl::JniHostBridge host(kRecording);
    ASSERT_EQ(env_->PushLocalFrame(kSmallFrame), 0);
    for (int i = 0; i < kCalls; ++i)
        ASSERT_TRUE(callAll(host));
    // Closes the frame before takeCalls, so that the references made while reading the record are
    // not counted in it.
    env_->PopLocalFrame(nullptr);
    // The full 36000 records show that no call was skipped; a bridge that did nothing would leave
    // no references either.
    EXPECT_EQ(takeCalls().size(), kCalls * 12u);
    // TearDown finds the VM's "exceeds capacity" warning if any reference was kept.
}

TEST_F(JniHostBridgeTest, LeakCheckReportsAReferenceLeftBehind) {
    // Shows that the check above can fail: the same frame, with a tenth as many references kept.
    ASSERT_EQ(env_->PushLocalFrame(kSmallFrame), 0);
    // 300 references against a capacity of 8, well past the few dozen at which the VM warns.
    for (int i = 0; i < kCalls / 10; ++i)
        env_->NewStringUTF("kept");
    env_->PopLocalFrame(nullptr);
    // Taking the output here also removes the expected warning, which TearDown would otherwise
    // count as a complaint.
    EXPECT_NE(takeVmOutput().find("exceeds capacity"), std::string::npos);
}

TEST_F(JniHostBridgeTest, NativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // The bridge is made and used on a thread that Java has never seen. Two calls are made, so the
    // second runs on a thread that has already called Java.
    std::thread worker([] {
        wl::JniHostBridge host(kRecording);
        host.loadInterstitialAds();
        host.showMoreApp(4);
    });
    // The thread must have ended before its name is looked for, as it may stay attached while it
    // runs.
    worker.join();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"loadInterstitialAds()", "showMoreApp(4)"}));
    // Java saw the call on a thread of this name, and the next check finds no such thread alive,
    // so it was detached and not just left idle.
    EXPECT_EQ(lastThread(), "wavelorn-native");
    EXPECT_EQ(liveThreadsNamed("wavelorn-native"), 0);
}

// A class loaded the way a phone loads an app's classes: from a jar of its own, through a class
// loader of its own. Answers a global reference, or null.
jclass loadThroughOwnLoader(JNIEnv* env, const char* jar, const char* binaryName) {
    // The frame gathers the twelve local references made below, so 16 is room enough, and one
    // PopLocalFrame frees them on every path.
    if (env->PushLocalFrame(16) != 0) return nullptr;
    // CheckJNI wants every call that may throw checked before the next one.
    const auto failed = [env] { return env->ExceptionCheck() == JNI_TRUE; };
    jobject loaded = nullptr;
    // Run on the spot, so that each early return leaves only the lambda and still passes through
    // the clean-up after it.
    [&] {
        jclass fileClass = env->FindClass("java/io/File");
        jclass uriClass = env->FindClass("java/net/URI");
        jclass urlClass = env->FindClass("java/net/URL");
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        if (failed()) return;
        jstring path = env->NewStringUTF(jar);
        jstring name = env->NewStringUTF(binaryName);
        jmethodID newFile = env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V");
        // The path goes from File to URI to URL because that route escapes characters, such as a
        // space, that a URL cannot hold as they are.
        jmethodID toUri = env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;");
        jmethodID toUrl = env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;");
        jmethodID newLoader = env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
        // loadClass takes the name with dots, "apploaded.AppHost", unlike the slashes in
        // kAppLoaded.
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (failed()) return;
        jobject file = env->NewObject(fileClass, newFile, path);
        if (failed()) return;
        jobject uri = env->CallObjectMethod(file, toUri);
        if (failed()) return;
        jobject url = env->CallObjectMethod(uri, toUrl);
        if (failed()) return;
        jobjectArray urls = env->NewObjectArray(1, urlClass, url);
        if (failed()) return;
        // With no parent given, the loader delegates to the system class loader: AppHost can see
        // the classes on the VM's class path, but they cannot see AppHost.
        jobject loader = env->NewObject(loaderClass, newLoader, urls);
        if (failed()) return;
        loaded = env->CallObjectMethod(loader, loadClass, name);
    }();
    // The result of a call that threw is not used, and the exception must not stay pending for the
    // caller.
    if (wl::jni::clearException(env)) loaded = nullptr;
    // Frees the whole frame and gives back a new local reference to the class, valid in the
    // caller's frame. Null stays null.
    loaded = env->PopLocalFrame(loaded);
    if (loaded == nullptr) return nullptr;
    // The global reference remains valid until the caller gives it to DeleteGlobalRef.
    auto global = static_cast<jclass>(env->NewGlobalRef(loaded));
    env->DeleteLocalRef(loaded);
    return global;
}

constexpr const char* kAppLoaded = "apploaded/AppHost";
// Global because bindAppHost is called by Java and has no other way to hand the bridge to the
// test, which resets it when done.
std::unique_ptr<wl::JniHostBridge> gAppBridge;

// AppHost.bind(): the first call from the app's Java side, where the bridge is made.
void JNICALL bindAppHost(JNIEnv* /*env*/, jclass /*host*/) {
    // Inside a native method FindClass searches the loader of the class that declares it, here
    // AppHost's own. On a thread attached from native code it would search the system class
    // loader, which does not have this class.
    gAppBridge = std::make_unique<wl::JniHostBridge>(kAppLoaded);
    gAppBridge->sendEventScreen("java thread");
}

// Makes the bridge on a Java thread, inside a call from the class itself, and then uses it on a
// native thread, where a lookup by name would fail.
TEST_F(JniHostBridgeTest, ClassOfTheAppsOwnLoaderIsReachedFromANativeThread) {
    jclass app = loadThroughOwnLoader(env_, APP_LOADED_JAR, "apploaded.AppHost");
    ASSERT_NE(app, nullptr) << takeVmOutput();
    // The system class loader cannot see it, as it cannot see an app's classes on a phone.
    EXPECT_FALSE(wl::jni::StaticMethod(kAppLoaded, "quitApp", "()V"));

    // The JNI struct has plain char* fields, hence the casts; the name and signature must match
    // the Java declaration of bind exactly.
    JNINativeMethod bind{const_cast<char*>("bind"), const_cast<char*>("()V"),
                         reinterpret_cast<void*>(&bindAppHost)};
    // Must come before start is called, since that call is what leads to bindAppHost, which has no
    // exported name for the VM to find.
    ASSERT_EQ(env_->RegisterNatives(app, &bind, 1), 0);
    jmethodID start = env_->GetStaticMethodID(app, "start", "()V");
    ASSERT_NE(start, nullptr);
    env_->CallStaticVoidMethod(app, start);
    ASSERT_FALSE(wl::jni::clearException(env_));
    ASSERT_NE(gAppBridge, nullptr);

    bool answered = false;
    callWithText("setInstalled", "com.wavelorn.other");
    callWithInt("setReady", 1);
    // The worker alone writes `answered`, and it is read only after join, so it needs no lock.
    std::thread worker([&] { answered = callAll(*gAppBridge); });
    worker.join();
    EXPECT_TRUE(answered);
    // Thirteen records in all: the one made while binding, then the twelve from the worker in the
    // order of callAll.
    std::vector<std::string> expected = {"sendEventScreen(java thread)"};
    for (const char* call : kCallAllRecords)
        expected.emplace_back(call);
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(lastThread(), "wavelorn-native");

    // The bridge goes first, while the class is still held and the VM is running, rather than when
    // the process's globals are destroyed.
    gAppBridge.reset();
    env_->UnregisterNatives(app);
    env_->DeleteGlobalRef(app);
}

// A cut-short but valid beginning counts as one bad sequence, while a byte that cannot follow its
// lead leaves the lead bad on its own. E2 82 at the end thus gives one replacement. In E0 80 AF
// the second byte would have to be A0 or more, so E0, 80 and AF give one each, three in all.
TEST(Utf8ToUtf16, WellFormedTextIsKeptAndEachBadSequenceBecomesOneReplacement) {
    const std::u16string r = u"\uFFFD";
    // One literal below is split before its A because a hex escape takes every hex digit that
    // follows, and A is one.
    const struct {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"", u""},
        {"sea", u"sea"},
        {"a\0b"s, u"a\0b"s},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x90\xA0", u"\U0001F420"},
        {"\xC0\xAF", r + r},                  // overlong '/'
        {"\xE0\x80\xAF", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\x80x", r + u"x"},                  // stray continuation byte
        {"\xE2\x82", r},                      // cut short at the end
        {"\xE2\x82"
         "A",
         r + u"A"},  // cut short before ASCII
        {"\xFF\xFE", r + r},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wl::jni::utf8ToUtf16(c.in), c.out) << "input of " << c.in.size() << " bytes";
    }
}

}  // namespace
