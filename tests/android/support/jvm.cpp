/*
 * Starts the test process's Java VM, gathers what it prints and turns Java strings into UTF-8.
 * sharedVm creates the VM with captureVmOutput as its print hook. The hook appends to a string
 * that takeVmOutput empties under the same mutex, as the VM may print from other threads.
 * javaTexts reads an array through javaText, which copies the UTF-16 text and leaves the
 * conversion to toUtf8.
 */
#include "support/jvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/system/utf8.h"

namespace wl::test {

using namespace std::string_literals;

namespace {

std::mutex gOutputMutex;
std::string gVmOutput;

jint JNICALL captureVmOutput(FILE* /*stream*/, const char* format, va_list args) {
    char buffer[2048];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(gOutputMutex);
    gVmOutput += buffer;
    return written;
}

}  // namespace

std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(gOutputMutex);
    std::string out;
    out.swap(gVmOutput);
    return out;
}

JavaVM* sharedVm() {
    // Runs once, at the first call; a null from a failed start is kept too and not tried again.
    static JavaVM* vm = [] {
        std::string classPath = "-Djava.class.path="s + HOST_FIXTURES_JAR + ":" + WAVELORN_ACTIVITY_JAR +
                                ":" + ANDROID_STANDINS_JAR + ":" + SDL_STANDINS_JAR;
        char checkJni[] = "-Xcheck:jni";
        char hook[] = "vfprintf";
        JavaVMOption options[3] = {};
        options[0].optionString = checkJni;
        options[1].optionString = classPath.data();
        options[2].optionString = hook;
        // The VM takes the hook's address from extraInfo of the option named "vfprintf".
        options[2].extraInfo = reinterpret_cast<void*>(&captureVmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // An option the VM does not know makes the start fail, instead of leaving the tests to run
        // without their checks.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

std::string toUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size()) {
            // Joins a surrogate pair: D83D DC20 gives 10000 + F400 + 20 = 1F420, in hex.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        appendUtf8(out, code);
    }
    return out;
}

std::string javaText(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    std::u16string copy(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return toUtf8(copy);
}

std::vector<std::string> javaTexts(JNIEnv* env, jobjectArray texts) {
    std::vector<std::string> out;
    const jsize count = env->GetArrayLength(texts);
    for (jsize i = 0; i < count; ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        out.push_back(javaText(env, text));
        env->DeleteLocalRef(text);
    }
    return out;
}

}  // namespace wl::test
