#include "hosts/android/jni_env.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <utility>

namespace wl::jni {
namespace {

std::atomic<JavaVM*> gVM{nullptr};

// Detaches, when its thread ends, a native thread that threadEnv() attached: an attached thread
// that exits without detaching keeps its Java peer alive and stops the VM from shutting down.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

}  // namespace

void keepJavaVM(JavaVM* vm) {
    gVM.store(vm);
}

JavaVM* javaVM() {
    return gVM.load();
}

JNIEnv* threadEnv() {
    JavaVM* vm = javaVM();
    if (vm == nullptr) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;

    char threadName[] = "wavelorn-native";
    JavaVMAttachArgs args{JNI_VERSION_1_6, threadName, nullptr};
    JNIEnv* attached = nullptr;
#ifdef __ANDROID__
    const jint rc = vm->AttachCurrentThread(&attached, &args);
#else
    const jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args);
#endif
    if (rc != JNI_OK) return nullptr;
    tAttached.vm = vm;
    return attached;
}

bool clearException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

GlobalClass::GlobalClass(JNIEnv* env, jclass type) {
    if (env != nullptr && type != nullptr) class_ = static_cast<jclass>(env->NewGlobalRef(type));
}

GlobalClass::~GlobalClass() {
    // The VM's own thread may be gone at process end; a reference it cannot take back is harmless then.
    if (class_ == nullptr) return;
    if (JNIEnv* env = threadEnv()) env->DeleteGlobalRef(class_);
}

GlobalClass::GlobalClass(GlobalClass&& other) noexcept : class_(other.class_) {
    other.class_ = nullptr;
}

GlobalClass& GlobalClass::operator=(GlobalClass&& other) noexcept {
    if (this != &other) {
        GlobalClass gone(std::move(*this));
        class_ = other.class_;
        other.class_ = nullptr;
    }
    return *this;
}

StaticMethod::StaticMethod(const char* className, const char* name, const char* signature) {
    env_ = threadEnv();
    if (env_ == nullptr) return;
    // Calling into the VM with an exception pending is not allowed; nothing of ours left one.
    clearException(env_);
    class_ = env_->FindClass(className);
    if (class_ == nullptr) {
        clearException(env_);  // NoClassDefFoundError
        return;
    }
    method_ = env_->GetStaticMethodID(class_, name, signature);
    if (method_ == nullptr) clearException(env_);  // NoSuchMethodError
}

StaticMethod::~StaticMethod() {
    if (class_ != nullptr) env_->DeleteLocalRef(class_);
}

LocalString::LocalString(JNIEnv* env, const std::string& utf8) : env_(env) {
    if (env_ == nullptr) return;
    const std::u16string text = utf8ToUtf16(utf8);
    if (text.size() > static_cast<size_t>(INT_MAX)) return;
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");
    string_ = env_->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (string_ == nullptr) clearException(env_);  // OutOfMemoryError
}

LocalString::~LocalString() {
    if (string_ != nullptr) env_->DeleteLocalRef(string_);
}

std::u16string utf8ToUtf16(const std::string& utf8) {
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        // Trailing byte count, the lead's payload, and the allowed range of the first trailing
        // byte, which is what rules out overlong forms, surrogates and code points past U+10FFFF.
        int trailing = 0;
        uint32_t code = 0;
        unsigned char firstLow = 0x80, firstHigh = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            code = lead & 0x0Fu;
            if (lead == 0xE0) firstLow = 0xA0;
            if (lead == 0xED) firstHigh = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            code = lead & 0x07u;
            if (lead == 0xF0) firstLow = 0x90;
            if (lead == 0xF4) firstHigh = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool wellFormed = true;
        for (int k = 0; k < trailing; ++k, ++j) {
            if (j >= n) {
                wellFormed = false;
                break;
            }
            const auto byte = static_cast<unsigned char>(utf8[j]);
            const unsigned char low = k == 0 ? firstLow : 0x80;
            const unsigned char high = k == 0 ? firstHigh : 0xBF;
            if (byte < low || byte > high) {
                wellFormed = false;
                break;
            }
            code = (code << 6) | (byte & 0x3Fu);
        }
        // An ill-formed sequence is replaced up to, not including, the byte that broke it.
        i = j;
        if (!wellFormed) {
            out.push_back(kReplacement);
        } else if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FFu)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return out;
}

}  // namespace wl::jni
