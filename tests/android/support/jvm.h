#pragma once
// The one Java VM of the Android tests, started with -Xcheck:jni, with the fixtures, the app's own
// classes and the Android and SDL stand-ins on its class path.
// Everything the VM prints is captured, so a test can fail on any complaint.

#include <jni.h>

#include <string>
#include <vector>

namespace wl::test {

// A process can create one VM only; every test shares it. Null when it could not start.
JavaVM* sharedVm();

// What the VM printed since the last call.
std::string takeVmOutput();

std::string toUtf8(const std::u16string& text);
// A Java string's text in UTF-8.
std::string javaText(JNIEnv* env, jstring text);
// The texts of a String[], each local reference deleted.
std::vector<std::string> javaTexts(JNIEnv* env, jobjectArray texts);

}  // namespace wl::test
