/*
 * Tests the C++ bridge to Java against a real VM: picking overloads, reading and writing fields,
 * converting results, reporting errors and releasing references. Most tests go through a Java
 * class named Sample, whose describe overloads say which one was called. The suite starts the VM,
 * which outlives each test, so static Java state is compared by difference or set by the test
 * itself. The fixture's teardown also fails a test during which the VM warned of JNI misuse.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/java_class.h"
#include "engine/android/java_error.h"
#include "engine/android/java_object.h"
#include "tests/engine/android/bridge_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* SAMPLE = "org.drizzle.bridgetest.Sample";

using JavaCallTest = BridgeTest;

// Each answer begins with the parameter type of the overload that ran, so a wrong choice shows in
// the text even when the value arrives intact.
TEST_F(JavaCallTest, EachArgumentKindReachesTheOverloadJavaWouldPick) {
    JavaObject sample = JavaClass(SAMPLE).New();
    JavaObject builder = JavaClass("java.lang.StringBuilder").New("built");
    JavaObject list = JavaClass("java.util.ArrayList").New();
    list.Call("add", "x");
    const std::vector<std::string> texts{"a", "b"};
    const std::vector<int32_t> ints{1, 2, 3};

    EXPECT_EQ(sample.Call<std::string>("describe", "text"), "String text");
    EXPECT_EQ(sample.Call<std::string>("describe", std::string("owned")), "String owned");
    // A StringBuilder is a CharSequence but not a String, and an ArrayList is a List, so the
    // bridge has to look at the object's class and its interfaces, not for an exact match.
    EXPECT_EQ(sample.Call<std::string>("describe", builder), "CharSequence built");
    EXPECT_EQ(sample.Call<std::string>("describe", list), "List [x]");
    // A Class object fits none of the narrower overloads and falls through to Object.
    EXPECT_EQ(sample.Call<std::string>("describe", sample.Call<JavaObject>("getClass")),
              "Object class org.drizzle.bridgetest.Sample");
    EXPECT_EQ(sample.Call<std::string>("describe", 7), "int 7");
    // 2 to the power 40 does not fit in 32 bits, so a bridge that narrowed it to int would lose
    // the value.
    EXPECT_EQ(sample.Call<std::string>("describe", int64_t{1} << 40), "long 1099511627776");
    EXPECT_EQ(sample.Call<std::string>("describe", true), "boolean true");
    EXPECT_EQ(sample.Call<std::string>("describe", 2.5), "double 2.5");
    EXPECT_EQ(sample.Call<std::string>("describe", texts), "String[] a|b");
    EXPECT_EQ(sample.Call<std::string>("describe", ints), "int[] 3 sum 6");
    // A null has no class to match by. Both a plain nullptr and an empty JavaObject must fit the
    // Object parameter.
    EXPECT_EQ(sample.Call<std::string>("describe", "a", nullptr), "String,Object a null");
    EXPECT_EQ(sample.Call<std::string>("describe", "a", JavaObject()), "String,Object a null");
    EXPECT_EQ(sample.Call<int32_t>("add", 2, 3), 5);
    EXPECT_FLOAT_EQ(sample.Call<float>("half", 3.0f), 1.5f);
}

TEST_F(JavaCallTest, ConstructorsStaticsAndFieldsByName) {
    JavaClass type(SAMPLE);
    // The counter is static and may already have been raised by other tests, so only the increase
    // of one is checked.
    int32_t before = type.GetStatic<int32_t>("created");
    JavaObject sample = type.New("named", 4);
    EXPECT_EQ(type.GetStatic<int32_t>("created"), before + 1);
    EXPECT_EQ(sample.Get<std::string>("label"), "named");
    EXPECT_EQ(sample.Get<int32_t>("count"), 4);
    EXPECT_EQ(type.GetStatic<int64_t>("BIG"), int64_t{1} << 40);

    // Written through the bridge and read back through it, covering an int, a boolean, a string
    // and a static field.
    sample.Set("count", 9);
    sample.Set("flag", true);
    sample.Set("label", "renamed");
    type.SetStatic("motto", "changed");
    EXPECT_EQ(sample.Get<int32_t>("count"), 9);
    EXPECT_TRUE(sample.Get<bool>("flag"));
    EXPECT_EQ(sample.Get<std::string>("label"), "renamed");
    EXPECT_EQ(type.GetStatic<std::string>("motto"), "changed");
    EXPECT_EQ(sample.ClassName(), SAMPLE);
}

TEST_F(JavaCallTest, ResultsComeBackInTheKindAsked) {
    JavaClass type(SAMPLE);
    // The template argument names the C++ kind wanted: Java arrays become vectors, and other
    // objects stay as handles.
    EXPECT_EQ(type.CallStatic<std::vector<std::string>>("split", "a,b,c"),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(type.CallStatic<std::vector<int32_t>>("squares", 4), (std::vector<int32_t>{0, 1, 4, 9}));
    JavaObject made = type.CallStatic<JavaObject>("make", "four");
    EXPECT_EQ(made.Get<int32_t>("count"), 4);
    EXPECT_EQ(made.Call<std::string>("nothing"), "") << "a null string reads as empty";
    // Asked for as a JavaObject, a null stays recognisable, unlike the string case above, where
    // null and empty text look the same.
    EXPECT_TRUE(JavaClass("java.lang.System").CallStatic<JavaObject>("getProperty", "no.such.key").IsNull());
    made.Call("describe", 1);  // a result may be dropped
}

// JNI's own string functions use a modified UTF-8 that writes zero bytes and characters outside
// the BMP differently from standard UTF-8. These are the texts that would come back changed if the
// two were mixed up.
TEST_F(JavaCallTest, TextKeepsEveryCharacterBothWays) {
    JavaClass type(SAMPLE);
    const std::string rain = "h\xC3\xA9llo \xF0\x9F\x8C\xA7";  // "héllo" and a character outside the BMP
    EXPECT_EQ(type.CallStatic<std::string>("echo", rain), rain);
    EXPECT_EQ(type.CallStatic<int32_t>("codeUnits", "\xF0\x9F\x8C\xA7"), 2) << "one surrogate pair";
    // The length of 3 is given because the text has a zero byte in the middle; all three
    // characters must reach Java.
    EXPECT_EQ(type.CallStatic<int32_t>("codeUnits", std::string("a\0b", 3)), 3);
}

// One call the bridge has to refuse. A plain function pointer is enough because each call makes
// its own objects.
struct FailureCase {
    const char* name;
    void (*call)();
    const char* text;  // what the error says
};

void CallMissingMethod() {
    JavaClass(SAMPLE).New().Call("noSuchMethod", 1);
}
void CallWithKindsNoOverloadTakes() {
    JavaClass(SAMPLE).New().Call("add", "two", "three");
}
// The Java method itself runs and returns a String; the error arises when that result is asked for
// as an int.
void AskForTheWrongKind() {
    JavaClass(SAMPLE).New().Call<int32_t>("describe", "x");
}
// The field count exists, but on instances, so a static lookup must not find it.
void ReadMissingField() {
    JavaClass(SAMPLE).GetStatic<int32_t>("count");
}
void SetFieldOfOtherType() {
    JavaClass(SAMPLE).New().Set("count", "nine");
}
void CallOnNull() {
    JavaObject().Call("toString");
}

TEST_F(JavaCallTest, CallsTheBridgeCannotMakeAreErrorsNamingWhatIsWrong) {
    const FailureCase cases[] = {
        {"missing method", CallMissingMethod,
         "no public method noSuchMethod of org.drizzle.bridgetest.Sample takes (int)"},
        {"no overload", CallWithKindsNoOverloadTakes,
         "no public method add of org.drizzle.bridgetest.Sample takes (java.lang.String, java.lang.String)"},
        {"wrong kind", AskForTheWrongKind,
         "method describe of org.drizzle.bridgetest.Sample gives java.lang.String, not an int"},
        {"instance field read as static", ReadMissingField,
         "no public static field count in org.drizzle.bridgetest.Sample"},
        {"field of another type", SetFieldOfOtherType,
         "field count of org.drizzle.bridgetest.Sample is int and cannot take the value given"},
        {"null object", CallOnNull, "no Java object to reach toString on"},
    };
    for (const FailureCase& c : cases) {
        // Adds the case's name to any failure below, since all cases share the same lines.
        SCOPED_TRACE(c.name);
        // A JavaException would mean that the call reached Java and threw there, so it counts as a
        // failure. These mistakes must be found by the bridge itself and reported as a plain
        // JavaError with the exact text.
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const JavaException& e) {
            ADD_FAILURE() << "a Java exception: " << e.what();
        } catch (const JavaError& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
    EXPECT_EQ(JavaClass(SAMPLE).New().Call<int32_t>("add", 1, 1), 2) << "the VM goes on";
}

// The text follows Java's Throwable.toString: the class name, then a colon and the message if
// there is one.
TEST_F(JavaCallTest, JavaExceptionsBecomeErrorsCarryingTheirText) {
    JavaObject sample = JavaClass(SAMPLE).New();
    try {
        sample.Call("fail", "tank is empty");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_STREQ(e.what(), "java.lang.IllegalStateException: tank is empty");
        EXPECT_EQ(e.ClassName(), "java.lang.IllegalStateException");
        EXPECT_EQ(e.Message(), "tank is empty");
    }
    try {
        JavaClass(SAMPLE).CallStatic("failStatic");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        // Thrown without a message, so the text is the class name alone and Message gives an empty
        // string, not an error.
        EXPECT_STREQ(e.what(), "java.lang.Exception");
        EXPECT_EQ(e.Message(), "");
    }
    try {
        // The class is looked up by the constructor, so a wrong name fails here and not at the
        // first call.
        JavaClass missing("org.drizzle.NoSuchClass");
        FAIL() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.NoClassDefFoundError");
    }
    // JNI forbids most calls while an exception is pending, so an ordinary call that works shows
    // it was cleared.
    EXPECT_EQ(sample.Call<int32_t>("add", 1, 1), 2) << "the exception was cleared";
}

// Checks two counts: LiveCount follows the C++ handles, while LiveTracked asks Java what is still
// reachable, which also reveals a raw JNI reference that no handle owns.
TEST_F(JavaCallTest, HandlesAreReleasedByScopeAlsoWhenACallThrows) {
    int before = JavaObject::LiveCount();
    {
        JavaObject activity = JavaClass("android.app.Activity").New();
        JavaObject intent = JavaClass("android.content.Intent").New("android.intent.action.VIEW");
        JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", "https://example.org");
        JavaObject copy = intent;
        intent.Call<JavaObject>("putExtra", "android.intent.extra.STREAM", uri);
        // The four are activity, intent, uri and copy. A copied handle counts as its own, while
        // the dropped result of putExtra has already been released.
        EXPECT_EQ(JavaObject::LiveCount(), before + 4);
        Device().SetStatic("startActivityFailure", "no activity for it");
        EXPECT_THROW(activity.Call("startActivity", copy), JavaException);
    }
    EXPECT_EQ(JavaObject::LiveCount(), before);
    EXPECT_EQ(LiveTracked(), 0) << "no JNI reference, local or global, keeps the intent or the uri";
}

// 200 rounds go far beyond the 16 local references that JNI guarantees room for. Each round makes
// an object and also throws, so both the normal and the failing path must free what they create.
TEST_F(JavaCallTest, ManyCallsLeaveNoLocalReferenceBehind) {
    JavaObject sample = JavaClass(SAMPLE).New();
    // The test's thread never returns to Java, so a leaked local reference would stay forever.
    for (int i = 0; i < 200; ++i) {
        JavaObject intent = JavaClass("android.content.Intent").New("a");
        EXPECT_THROW(sample.Call("fail", "again"), JavaException);
    }
    EXPECT_EQ(LiveTracked(), 0);
}

}  // namespace
}  // namespace engine::testing
