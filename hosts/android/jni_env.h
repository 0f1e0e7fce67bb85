#pragma once
// The little JNI toolkit the Android side of the game needs: the Java VM kept from JNI_OnLoad, the
// calling thread's environment (attaching native threads on first use), static method lookup with
// every failure cleared rather than left pending, and Java strings made from UTF-8 text.

#include <jni.h>

#include <string>

namespace wl::jni {

// Kept by JNI_OnLoad (or by whoever created the VM). Null clears it.
void keepJavaVM(JavaVM* vm);
JavaVM* javaVM();

// This thread's environment. A native thread is attached on first use and detached when it ends.
// Null when no VM is kept or attaching failed.
JNIEnv* threadEnv();

// Clears a pending Java exception. True when one was pending.
bool clearException(JNIEnv* env);

// A global reference to a class, usable from every thread, deleted when it goes out of scope.
class GlobalClass {
  public:
    GlobalClass() = default;
    // Takes a global reference of the class (a local one stays the caller's). Empty for null.
    GlobalClass(JNIEnv* env, jclass type);
    ~GlobalClass();
    GlobalClass(GlobalClass&& other) noexcept;
    GlobalClass& operator=(GlobalClass&& other) noexcept;
    GlobalClass(const GlobalClass&) = delete;
    GlobalClass& operator=(const GlobalClass&) = delete;

    jclass get() const { return class_; }

  private:
    jclass class_ = nullptr;
};

// A static method found by class, name and signature ("com/example/Host", "moreApp", "(I)V"). Owns
// the local reference to the class and deletes it when it goes out of scope. Empty when the VM,
// the class or the method cannot be found; the lookup's exception is cleared then.
// FindClass searches the class loader of the Java method that called into native code, and the
// system class loader on a native thread, which cannot see an app's own classes: look the app's
// classes up on a Java thread and keep them in a GlobalClass.
class StaticMethod {
  public:
    StaticMethod(const char* className, const char* name, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass type() const { return class_; }
    jmethodID id() const { return method_; }

  private:
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

// A Java string holding UTF-8 text, as a local reference deleted when it goes out of scope.
// JNI's own UTF-8 reader takes a modified encoding that rejects characters outside the Basic
// Multilingual Plane and stray bytes, so the text is converted to UTF-16 here instead.
class LocalString {
  public:
    LocalString(JNIEnv* env, const std::string& utf8);
    ~LocalString();
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;

    // Null when the VM could not make the string (out of memory; the exception is cleared).
    jstring get() const { return string_; }

  private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

// UTF-8 to UTF-16. Each ill-formed sequence (stray continuation byte, overlong form, surrogate,
// beyond U+10FFFF, cut short) becomes one U+FFFD, as Unicode recommends.
std::u16string utf8ToUtf16(const std::string& utf8);

}  // namespace wl::jni
