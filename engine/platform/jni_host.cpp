/*
 * Turns each host call into one static JNI call. The two public methods get the thread's
 * environment, build a StaticCall that checks the signature, looks up class and method and
 * converts the arguments, and go on only if found() is true. Its constructor cannot return an
 * error, so a failure leaves the method id null and the caller gives up with false or nullopt. The
 * destructor releases the local references on both paths.
 */
#include "engine/platform/jni_host.h"

#include "engine/base/log.h"

#include <jni.h>

#include <string>
#include <vector>

namespace stage {

namespace {

constexpr char kTag[] = "jni";

// GetEnv only looks the environment up and does not attach the thread, so a thread unknown to the
// VM gets null here.
JNIEnv* currentEnv(JavaVM* vm) {
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        log(kTag, "this thread has no JNI environment");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// NOTE: a pending exception makes every later JNI call undefined, so none may outlive a call.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    // Java's own report of the exception, to stderr.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// One static call: the class, the method and the argument strings it needs, released when it ends.
class StaticCall {
public:
    StaticCall(JNIEnv* env, std::string_view classPath, std::string_view method, std::string_view signature,
               const std::vector<HostArgument>& arguments, HostSignature::Kind result)
        : m_env(env) {
        std::string name = std::string(classPath) + "." + std::string(method) + std::string(signature);
        auto parsed = HostSignature::parse(signature);
        // Checked before the VM is touched: the call functions trust the jvalue array, so a wrong
        // count, slot type or result type would be undefined behaviour.
        if (!parsed || parsed->result != result || !parsed->accepts(arguments)) {
            log(kTag, "arguments do not fit %s", name.c_str());
            return;
        }
        m_class = env->FindClass(std::string(classPath).c_str());
        if (!m_class) {
            clearException(env);
            log(kTag, "no class %s", std::string(classPath).c_str());
            return;
        }
        m_method =
            env->GetStaticMethodID(m_class, std::string(method).c_str(), std::string(signature).c_str());
        // A failed lookup returns null and also leaves a Java exception pending, so it has to be
        // cleared before the next JNI call.
        if (!m_method) {
            clearException(env);
            log(kTag, "no static method %s", name.c_str());
            return;
        }
        m_values.reserve(arguments.size());
        for (const HostArgument& argument : arguments) {
            jvalue value{};
            // Each argument fills one slot in order. What is not an int is read as a string, and
            // accepts() has already matched the list to the signature.
            if (const int* number = std::get_if<int>(&argument)) {
                value.i = *number;
            } else {
                jstring text = env->NewStringUTF(std::get<std::string>(argument).c_str());
                if (!text) {
                    clearException(env);
                    log(kTag, "cannot make a Java string for %s", name.c_str());
                    // The method was found, but without its full arguments it must not be called;
                    // null makes found() false. Strings made so far are still released by the
                    // destructor.
                    m_method = nullptr;
                    return;
                }
                // Listed apart from the values because a jvalue does not tell whether it holds a
                // reference or a number.
                m_strings.push_back(text);
                value.l = text;
            }
            m_values.push_back(value);
        }
        m_name = std::move(name);
    }

    // A copy would delete the same local references a second time.
    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    ~StaticCall() {
        // Local references otherwise last until native code returns to Java, so a long-running
        // loop would pile them up.
        for (jstring text : m_strings)
            m_env->DeleteLocalRef(text);
        if (m_class)
            m_env->DeleteLocalRef(m_class);
    }

    bool found() const { return m_method != nullptr; }

    void callVoid() {
        m_env->CallStaticVoidMethodA(m_class, m_method, m_values.data());
        thrown();
    }

    std::optional<std::string> callString() {
        auto result =
            static_cast<jstring>(m_env->CallStaticObjectMethodA(m_class, m_method, m_values.data()));
        // After an exception the result means nothing, so this test comes before any use of it.
        if (thrown())
            return std::nullopt;
        std::string text;
        if (result) {
            if (const char* chars = m_env->GetStringUTFChars(result, nullptr)) {
                text = chars;
                m_env->ReleaseStringUTFChars(result, chars);
            } else {
                // The characters could not be had; the text stays empty, and the caller gets empty
                // text rather than nullopt.
                clearException(m_env);
            }
            m_env->DeleteLocalRef(result);
        }
        return text;
    }

private:
    bool thrown() {
        if (!clearException(m_env))
            return false;
        log(kTag, "%s threw", m_name.c_str());
        return true;
    }

    JNIEnv* m_env;
    jclass m_class = nullptr;
    jmethodID m_method = nullptr;
    std::vector<jvalue> m_values;
    std::vector<jstring> m_strings;
    std::string m_name;
};

} // namespace

JniHost::JniHost(JavaVM_* vm) : m_vm(vm) {}

bool JniHost::callStaticVoid(std::string_view classPath, std::string_view method, std::string_view signature,
                             const std::vector<HostArgument>& arguments) {
    JNIEnv* env = currentEnv(m_vm);
    if (!env)
        return false;
    StaticCall call(env, classPath, method, signature, arguments, HostSignature::Kind::Void);
    if (!call.found())
        return false;
    // True means the method was found and called; an exception it threw is logged but does not
    // change the answer.
    call.callVoid();
    return true;
}

std::optional<std::string> JniHost::callStaticString(std::string_view classPath, std::string_view method,
                                                     std::string_view signature,
                                                     const std::vector<HostArgument>& arguments) {
    JNIEnv* env = currentEnv(m_vm);
    if (!env)
        return std::nullopt;
    StaticCall call(env, classPath, method, signature, arguments, HostSignature::Kind::String);
    if (!call.found())
        return std::nullopt;
    return call.callString();
}

} // namespace stage
