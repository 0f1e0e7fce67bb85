// The activity as it ships, compiled against stand-ins of the Android classes and of SDL's activity:
// `javap -s` must show, for every native method the library binds and every static method the game
// calls, the signature the C++ side uses. A mismatch on the phone would leave a host call doing
// nothing, or fail the library's load.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "hosts/android/jni_app_link.h"
#include "hosts/android/jni_host_bridge.h"

namespace {

struct JavaMethod {
    std::string descriptor;
    bool isStatic = false;
    bool isNative = false;
    bool isPublic = false;
};

// The methods of a class as javap reads them from a jar: name to declaration, or empty when javap
// could not read the class.
std::string javap(const std::string& jar, const std::string& cls) {
    const std::string command = std::string("'") + JAVAP_EXE + "' -s -p -cp '" + jar + "' " + cls + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe) return text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
        text.append(buffer, n);
    return text;
}

std::map<std::string, JavaMethod> javapMethods(const std::string& jar, const std::string& cls) {
    const std::string text = javap(jar, cls);
    std::map<std::string, JavaMethod> out;

    // "  private static native void nativeFrame(long);" then "    descriptor: (J)V"
    static const std::regex declaration(R"(^\s+([a-z ]*?)\s*[\w.$\[\]<>]+ (\w+)\(.*\);$)");
    static const std::regex descriptor(R"(^\s+descriptor: (\S+)$)");
    std::string pending;
    JavaMethod method;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::smatch m;
        if (std::regex_match(line, m, declaration)) {
            const std::string modifiers = " " + m[1].str() + " ";
            pending = m[2].str();
            method = {};
            method.isStatic = modifiers.find(" static ") != std::string::npos;
            method.isNative = modifiers.find(" native ") != std::string::npos;
            method.isPublic = modifiers.find(" public ") != std::string::npos;
        } else if (!pending.empty() && std::regex_match(line, m, descriptor)) {
            method.descriptor = m[1].str();
            out[pending] = method;
            pending.clear();
        }
    }
    return out;
}

// Every difference between the host class and the twelve methods the bridge calls, one line each.
std::vector<std::string> hostMismatches(const std::map<std::string, JavaMethod>& methods) {
    std::vector<std::string> out;
    for (const wl::JniMethod& wanted : wl::kHostMethods) {
        auto it = methods.find(wanted.name);
        if (it == methods.end()) {
            out.push_back(std::string("no host method ") + wanted.name);
        } else if (it->second.descriptor != wanted.signature || !it->second.isStatic ||
                   !it->second.isPublic) {
            out.push_back(std::string("host method ") + wanted.name + " is " + it->second.descriptor);
        }
    }
    return out;
}

// Every difference between the entry class and the natives the entry binds, one line each.
std::vector<std::string> entryMismatches(const std::map<std::string, JavaMethod>& methods) {
    std::vector<std::string> out;
    for (const wl::JniMethod& wanted : wl::jni::kEntryMethods) {
        auto it = methods.find(wanted.name);
        if (it == methods.end()) {
            out.push_back(std::string("no native method ") + wanted.name);
        } else if (it->second.descriptor != wanted.signature || !it->second.isStatic ||
                   !it->second.isNative) {
            out.push_back(std::string("native method ") + wanted.name + " is " + it->second.descriptor);
        }
    }
    // A native the entry does not bind would throw UnsatisfiedLinkError at its first call.
    for (const auto& [name, method] : methods) {
        if (!method.isNative) continue;
        bool bound = false;
        for (const wl::JniMethod& wanted : wl::jni::kEntryMethods)
            bound = bound || name == wanted.name;
        if (!bound) out.push_back("native method " + name + " is not bound by the entry");
    }
    return out;
}

// "com/wavelorn/game/GameLibrary" as javap names it.
std::string dotted(std::string slashed) {
    for (char& c : slashed)
        if (c == '/') c = '.';
    return slashed;
}

TEST(ActivitySignatures, EveryNativeAndHostMethodHasTheSignatureTheNativeSideUses) {
    const auto host = javapMethods(WAVELORN_ACTIVITY_JAR, dotted(wl::kHostActivityClass));
    ASSERT_FALSE(host.empty()) << "javap could not read the activity";
    EXPECT_EQ(hostMismatches(host), std::vector<std::string>{});
    const auto entry = javapMethods(WAVELORN_ACTIVITY_JAR, dotted(wl::jni::kEntryClass));
    ASSERT_FALSE(entry.empty()) << "javap could not read the entry class";
    EXPECT_EQ(entryMismatches(entry), std::vector<std::string>{});
    // The activity itself declares no native method the entry would not bind.
    EXPECT_EQ(entryMismatches(host).size(), wl::jni::kEntryMethodCount);
    // Where the game says whether it takes the back key.
    auto back = host.find(wl::jni::kBackTakenMethod.name);
    ASSERT_NE(back, host.end());
    EXPECT_EQ(back->second.descriptor, wl::jni::kBackTakenMethod.signature);
    EXPECT_TRUE(back->second.isStatic && back->second.isPublic);
}

TEST(ActivitySignatures, TheActivityIsSdlsOwn) {
    // SDL's library registers its natives on SDL's activity and runs the game only from it.
    const std::string text = javap(WAVELORN_ACTIVITY_JAR, dotted(wl::kHostActivityClass));
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(R"(class com\.wavelorn\.game\.WavelornActivity extends org\.libsdl\.app\.SDLActivity\b)")))
        << text.substr(0, 300);
}

TEST(ActivitySignatures, CheckReportsWrongSignaturesAndMissingMethods) {
    // Right names, wrong signatures, and no natives at all.
    const auto mismatched = javapMethods(HOST_FIXTURES_JAR, "fixture.MismatchedHost");
    ASSERT_FALSE(mismatched.empty());
    EXPECT_EQ(hostMismatches(mismatched).size(), wl::kHostMethodCount);
    EXPECT_EQ(entryMismatches(mismatched).size(), wl::jni::kEntryMethodCount);
}

}  // namespace
