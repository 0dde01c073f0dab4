// The lazy loader: a library or a function that is not there is reported once, by name, and the
// forwarder answers its failure value instead of calling through a null pointer.
#include "engine/core/lazy_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

extern "C" {
// These names are declared here and defined by the forwarding macros below. No library has them,
// so each lookup must fail.
int nw_test_absent_add(int a, int b);
int nw_test_absent_in_libm(int a);
int nw_test_asked_while_closed(int a);
}

namespace {

// A static inside a function gives one object for the whole process, so the forwarder and the test
// that asks Absent() see the same state.
nw::LazyLibrary& Absent() {
    static nw::LazyLibrary library("libnightwood-absent.so.0");
    return library;
}
nw::LazyLibrary& Libm() {
    static nw::LazyLibrary library("libm.so.6");
    return library;
}
// Names the same library as Libm() but is a separate object, so opening that one leaves this one
// closed.
nw::LazyLibrary& Closed() {
    static nw::LazyLibrary library("libm.so.6");
    return library;
}

}  // namespace

extern "C" {
// The last argument is the failure value. Each forwarder has its own, -1, -2 or -3, so a result
// shows which one answered.
NW_FORWARD(Absent(), int, nw_test_absent_add, (int a, int b), (a, b), -1)
NW_FORWARD(Libm(), int, nw_test_absent_in_libm, (int a), (a), -2)
NW_FORWARD_IF_OPEN(Closed(), int, nw_test_asked_while_closed, (int a), (a), -3)
}

namespace nw::test {
namespace {

// The report comes once per process-wide object, so no earlier test may call these two forwarders,
// or the capture would be empty.
TEST(LazyLibrary, AMissingLibraryOrFunctionGivesTheFallbackAndOneLineNamingIt) {
    struct Case {
        int (*call)();
        int fallback;
        std::string line;
    };
    const Case cases[] = {
        {[] { return nw_test_absent_add(2, 3); }, -1, "nightwood: cannot load libnightwood-absent.so.0"},
        {[] { return nw_test_absent_in_libm(4); }, -2, "nightwood: libm.so.6 has no nw_test_absent_in_libm"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(), c.fallback);
        EXPECT_EQ(c.call(), c.fallback);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find(c.line), 0u) << err;
        // The line was found at position 0, so a search from position 1 can only find a second
        // copy.
        EXPECT_EQ(err.find(c.line, 1), std::string::npos) << "reported twice: " << err;
    }
    EXPECT_FALSE(Absent().Loaded());
    EXPECT_NE(std::string(Absent().Problem()).find("libnightwood-absent.so.0"), std::string::npos);
    // A missing function does not count against the library, which stays loaded.
    EXPECT_TRUE(Libm().Loaded());
}

TEST(LazyLibrary, APresentFunctionIsCalledAndTheFirstProblemIsKept) {
    // A fresh object, whose problem text starts empty whatever Libm() has met before.
    LazyLibrary libm("libm.so.6");
    EXPECT_STREQ(libm.Problem(), "");
    auto cosine = libm.Function<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_STREQ(libm.Problem(), "");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(libm.Function<double (*)(double)>("nw_first_absent"), nullptr);
    const char* first = libm.Problem();
    EXPECT_EQ(libm.Function<double (*)(double)>("nw_second_absent"), nullptr);
    ::testing::internal::GetCapturedStderr();
    // This compares addresses, not letters: the second failure must neither replace nor move the
    // first text. The next line checks the wording.
    EXPECT_EQ(libm.Problem(), first) << "a text handed out must stay valid";
    EXPECT_STREQ(first, "libm.so.6 has no nw_first_absent");
}

}  // namespace
}  // namespace nw::test

namespace nw::test {
namespace {

TEST(LazyLibrary, AQuestionAnsweredWhileClosedDoesNotOpenTheLibrary) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(nw_test_asked_while_closed(1), -3);
    EXPECT_FALSE(Closed().IsOpen()) << "answering must not open it";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Loaded() opens the library, whereas IsOpen() only looks.
    ASSERT_TRUE(Closed().Loaded());
    EXPECT_TRUE(Closed().IsOpen());
    ::testing::internal::CaptureStderr();
    // The answer is -3 again, now because the lookup failed. Only the line on stderr tells the two
    // cases apart.
    EXPECT_EQ(nw_test_asked_while_closed(1), -3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "nightwood: libm.so.6 has no nw_test_asked_while_closed\n")
        << "once open, it is looked up";
}

}  // namespace
}  // namespace nw::test
