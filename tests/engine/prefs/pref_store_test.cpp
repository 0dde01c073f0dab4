/*
 * Exercises PrefStore, a store of int and float values under string keys, through its public
 * calls, and judges it by the values, warnings, file bytes and folder contents that result. There
 * is no separate save step: a Set is expected to reach the file at once, so many tests read the
 * file straight after one. Persistence tests write with one store and read back with a second on
 * the same path, which leaves the file as the only way for values to travel. Some tests change
 * process-wide state, namely the C locale, the file size limit, XDG_CONFIG_HOME and HOME, and a
 * fixture or scope guard puts it back.
 */
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nw {
namespace {

// A fresh folder under the test temp dir, removed with everything in it afterwards.
class TempFolder {
public:
    // mkdtemp fills in the trailing X characters in place, so it needs a writable buffer. On
    // failure path stays empty, which tells the destructor there is nothing to remove and makes
    // FileFixture::SetUp fail the test.
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "nw_prefs_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempFolder() {
        if (!path.empty()) {
            // Passing an error_code picks the overload that reports a failed removal instead of
            // throwing, which matters inside a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    // A copy would own the same folder, and whichever object died first would delete it under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    // Empty means that no folder was created.
    std::string path;
};

// Reads raw bytes, so line endings and stray control bytes compare exactly. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the caller goes on. Existing content is truncated.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator yields entries in no specified order; sorting lets callers compare
    // against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Lets floats be compared by representation. With == a lost sign on -0.0f would go unnoticed,
// since -0.0f == 0.0f holds while the bits differ.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// GoogleTest builds a new fixture object for each test, so each gets its own empty folder. The
// aliases further down reuse this class under other suite names.
class FileFixture : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to build paths
    // from an empty folder name.
    void SetUp() override { ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed"; }
    // Only builds the path; nothing is created. Several tests rely on the file not existing until
    // the store writes it.
    std::string FilePath(const std::string& name = "prefs.txt") const {
        return folder.Path() + "/" + name;
    }

    TempFolder folder;
};

// ---------------------------------------------------------------------------------------------

TEST(PrefStoreTypedValues, EachKeyAnswersOnlyForTheTypeItWasWritten) {
    PrefStore store;
    EXPECT_EQ(store.GetInt("never", 42), 42);
    EXPECT_EQ(store.GetFloat("never", 0.25f), 0.25f);

    store.SetInt("count", 7);
    store.SetFloat("ratio", 2.5f);
    EXPECT_EQ(store.GetInt("count", 0), 7);
    // Asking for the wrong type must give the fallback, not a converted value. Conversion would
    // return 7.0f here and 2 for "ratio" below, and neither equals its fallback of 1.5f or 9.
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetFloat("ratio", 0.0f), 2.5f);
    EXPECT_EQ(store.GetInt("ratio", 9), 9);
}

TEST(PrefStoreTypedValues, LastWriteWinsTypeIncluded) {
    PrefStore store;
    store.SetInt("k", 7);
    store.SetFloat("k", 0.25f);
    // A key holds one value of one type: writing the float must remove the int 7, so the int
    // lookup falls back to -1 instead of finding a stale entry.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), 0.25f);

    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k", -1), 3);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
}

TEST(PrefStoreTypedValues, LookupUsesOnlyTheViewedCharacters) {
    PrefStore store;
    store.SetInt("abc", 5);
    // The three-character view below has no terminator after "abc"; the next byte in memory is
    // 'd'. A lookup that treated it as a C string would search for "abcdef" and return 0.
    const std::string_view longer = "abcdef";
    EXPECT_EQ(store.GetInt(longer.substr(0, 3), 0), 5);
    EXPECT_EQ(store.GetInt(longer, 0), 0);
}

// ---------------------------------------------------------------------------------------------

using PrefStorePersistence = FileFixture;

TEST_F(PrefStorePersistence, ValuesSurviveANewRun) {
    struct IntCase { const char* key; int value; };
    struct FloatCase { const char* key; float value; };
    const std::array<IntCase, 4> ints{{
        {"zero", 0},
        {"negative", -17},
        {"max", std::numeric_limits<int>::max()},
        {"min", std::numeric_limits<int>::min()},
    }};
    // These values are easily damaged by a trip through text. 0.1f and 1/3 have no short exact
    // decimal form, nextafter gives the closest float above 1 and is lost if too few digits are
    // written, and the negative zero loses its sign if handled as plain 0.
    const std::array<FloatCase, 9> floats{{
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"negZero", -0.0f},
        {"huge", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"tiny", std::numeric_limits<float>::min()},
        {"subnormal", std::numeric_limits<float>::denorm_min()},
        {"big", 1e10f},
        {"justAbove1", std::nextafter(1.0f, 2.0f)},
    }};
    {
        PrefStore first(FilePath());
        first.Load();
        for (const auto& c : ints) first.SetInt(c.key, c.value);
        for (const auto& c : floats) first.SetFloat(c.key, c.value);
        EXPECT_TRUE(first.Warnings().empty());
    }
    PrefStore second(FilePath());
    second.Load();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list. The same pattern recurs in later tests.
    EXPECT_TRUE(second.Warnings().empty()) << second.Warnings().front();
    for (const auto& c : ints) {
        // The fallbacks 1 and 1.0f appear in neither table, so a key that went missing cannot pass
        // as a value that was read.
        EXPECT_EQ(second.GetInt(c.key, 1), c.value) << c.key;
    }
    for (const auto& c : floats) {
        EXPECT_EQ(Bits(second.GetFloat(c.key, 1.0f)), Bits(c.value)) << c.key;
    }
}

TEST_F(PrefStorePersistence, ALaterRunKeepsEarlierKeysWhenItWrites) {
    {
        PrefStore first(FilePath());
        first.Load();
        first.SetInt("fromFirstRun", 1);
    }
    {
        PrefStore second(FilePath());
        // Loading first puts the earlier key in memory, so the write triggered by SetFloat carries
        // both keys. The third store then confirms that the second run did not overwrite the first
        // one's entry.
        second.Load();
        second.SetFloat("fromSecondRun", 2.0f);
    }
    PrefStore third(FilePath());
    third.Load();
    EXPECT_EQ(third.GetInt("fromFirstRun", 0), 1);
    EXPECT_EQ(third.GetFloat("fromSecondRun", 0.0f), 2.0f);
}

TEST_F(PrefStorePersistence, LoadReplacesWhatIsInMemoryWithTheFile) {
    PrefStore store(FilePath());
    store.Load();
    store.SetInt("dropped", 1);
    // Changes the file behind the store's back. The second Load must discard "dropped" instead of
    // merging the file into what memory holds.
    WriteFile(FilePath(), "int kept 2\n");
    store.Load();
    EXPECT_EQ(store.GetInt("dropped", 0), 0);
    EXPECT_EQ(store.GetInt("kept", 0), 2);
}

TEST_F(PrefStorePersistence, FileIsHeaderThenEntriesSortedByKey) {
    PrefStore store(FilePath());
    store.Load();
    // Keys are set out of order and with mixed types, so neither insertion order nor grouping by
    // type would produce the expected text. Sorting goes by byte value: 'M' comes before 'a',
    // which puts "Mid" ahead of "alpha".
    store.SetInt("zeta", 1);
    store.SetFloat("alpha", 0.5f);
    store.SetInt("Mid", -3);
    store.SetFloat("beta", 1e-7f);
    EXPECT_EQ(ReadFile(FilePath()),
              "# nightwood preferences\n"
              "int Mid -3\n"
              "float alpha 0.5\n"
              "float beta 1e-07\n"
              "int zeta 1\n");
}

TEST_F(PrefStorePersistence, MissingFoldersAreCreatedPrivateAndNoTemporaryRemains) {
    const std::string outer = FilePath("outer");
    const std::string inner = outer + "/inner";
    // Both outer and inner are missing here, so the store has to create two levels, and the loop
    // below checks the permissions of each one.
    PrefStore store(inner + "/prefs.txt");
    store.Load();
    store.SetInt("k", 1);
    // The second write replaces an existing file, where the first created it, so the folder
    // listing below covers leftovers from both situations.
    store.SetInt("k", 2);

    for (const std::string& created : {outer, inner}) {
        struct stat info {};
        ASSERT_EQ(stat(created.c_str(), &info), 0) << created;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type bits and leaves the permissions: 0700 gives access to the
        // owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << created;
    }
    EXPECT_EQ(FolderEntries(inner), std::vector<std::string>{"prefs.txt"});
    EXPECT_TRUE(store.Warnings().empty());
}

TEST_F(PrefStorePersistence, SettingTheHeldValueDoesNotRewriteTheFile) {
    // The inode number serves as a rewrite detector. A store that replaces its file with a newly
    // written one changes the number, while an untouched file keeps it. Writing in place would
    // keep the number too and fail the last check of this test.
    auto inode = [&] {
        struct stat info {};
        stat(FilePath().c_str(), &info);
        return info.st_ino;
    };
    PrefStore store(FilePath());
    store.Load();
    store.SetFloat("k", 1.0f);
    const auto written = inode();
    store.SetFloat("k", 1.0f);
    EXPECT_EQ(inode(), written);
    store.SetFloat("k", -1.0f);
    EXPECT_NE(inode(), written);
}

// ---------------------------------------------------------------------------------------------

using PrefStoreDamagedFile = FileFixture;

TEST_F(PrefStoreDamagedFile, ADamagedLineLosesOnlyItself) {
    struct Case { std::string line; std::string why; };
    // Each line breaks one rule. 2147483648 and -2147483649 lie one step outside the 32-bit range,
    // and 1e39 exceeds the largest float, about 3.4e38. The entry with an embedded NUL passes its
    // length of 10, because building it from a plain literal would stop at the NUL.
    const std::vector<Case> cases{
        {"int bad 12abc", "not a whole number"},
        {"int bad 1.5", "not a whole number"},
        {"int bad", "missing value"},
        {"int", "missing key"},
        {"int bad 5 extra", "unexpected text"},
        {"double bad 1.5", "unknown type"},
        {"Int bad 1", "unknown type"},
        {"int bad 2147483648", "32 bits"},
        {"int bad -2147483649", "32 bits"},
        {"float bad nan", "not finite"},
        {"float bad inf", "not finite"},
        {"float bad -infinity", "not finite"},
        {"float bad 1e39", "out of range"},
        {"float bad abc", "not a number"},
        {"float bad 0.5f", "not a number"},
        {"float bad", "missing value"},
        {std::string("int b\0ad 1", 10), "control character"},
        {"int \xff\xfe 1", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteFile(FilePath(), "# nightwood preferences\nint before 1\n" + c.line +
                                  "\nfloat after 2.5\n");
        PrefStore store(FilePath());
        store.Load();
        EXPECT_EQ(store.GetInt("before", 0), 1);
        EXPECT_EQ(store.GetFloat("after", 0.0f), 2.5f);
        // Both types are asked for, so a damaged line stored under the other type would also be
        // caught.
        EXPECT_EQ(store.GetInt("bad", -1), -1);
        EXPECT_EQ(store.GetFloat("bad", -1.0f), -1.0f);
        // ASSERT ends the test here if the list is empty, before front() is called on it.
        ASSERT_EQ(store.Warnings().size(), 1u);
        const std::string& warning = store.Warnings().front();
        EXPECT_NE(warning.find(FilePath() + ":3:"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.why), std::string::npos) << warning;
    }
}

TEST_F(PrefStoreDamagedFile, ARepeatedKeyKeepsTheLastReadableLine) {
    struct Case { std::string lines; int expected; };
    const std::array<Case, 3> cases{{
        {"int k 1\nint k 2\n", 2},
        {"int k 1\nfloat k 2\n", -1},
        {"int k 1\nint k broken\n", 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        WriteFile(FilePath(), c.lines);
        PrefStore store(FilePath());
        store.Load();
        EXPECT_EQ(store.GetInt("k", -1), c.expected);
        ASSERT_EQ(store.Warnings().size(), 1u);
        EXPECT_NE(store.Warnings().front().find(FilePath() + ":2:"), std::string::npos)
            << store.Warnings().front();
    }
}

TEST_F(PrefStoreDamagedFile, CommentsBlankLinesCrlfAndByteOrderMarkAreFine) {
    // Each oddity would break a naive reader: the byte order mark hides the first '#', a kept '\r'
    // turns "1" into "1\r", which is no whole number, and runs of spaces or tabs would look like
    // empty fields if split one by one.
    WriteFile(FilePath(),
              "\xEF\xBB\xBF# nightwood preferences\r\n"
              "\r\n"
              "   # an indented note\n"
              "\t\n"
              "int a 1\r\n"
              "  float   b\t-2.5  \n"
              "int c 3");  // no final newline: an editor may drop it
    PrefStore store(FilePath());
    store.Load();
    EXPECT_TRUE(store.Warnings().empty()) << store.Warnings().front();
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_EQ(store.GetFloat("b", 0.0f), -2.5f);
    EXPECT_EQ(store.GetInt("c", 0), 3);
}

TEST_F(PrefStoreDamagedFile, MissingFileIsSilentAndUnreadableFileWarnsOnce) {
    // An absent file is what a first run meets, so it must not produce a warning.
    PrefStore missing(FilePath());
    missing.Load();
    EXPECT_TRUE(missing.Warnings().empty());

    // A folder where the file should be cannot be read as one.
    std::filesystem::create_directory(FilePath());
    PrefStore unreadable(FilePath());
    unreadable.Load();
    ASSERT_EQ(unreadable.Warnings().size(), 1u);
    EXPECT_NE(unreadable.Warnings().front().find(FilePath()), std::string::npos);
    EXPECT_EQ(unreadable.GetInt("anything", 4), 4);
}

TEST_F(PrefStoreDamagedFile, TheSinkHearsEveryWarning) {
    WriteFile(FilePath(), "int a x\nfloat b nan\nint ok 1\n");
    std::vector<std::string> heard;
    PrefStore store(FilePath());
    // The sink is attached before Load so that it hears the warnings from reading too. Two come
    // from the damaged lines and the third from the key with a space, which SetInt refuses. The
    // vector is declared before the store and so outlives the lambda's use of it.
    store.SetWarningSink([&](const std::string& message) { heard.push_back(message); });
    store.Load();
    store.SetInt("bad key", 1);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard, store.Warnings());
}

TEST_F(PrefStoreDamagedFile, TheNextWriteLeavesACleanFileEvenIfTheValueIsUnchanged) {
    WriteFile(FilePath(), "int k 1\nint broken\n");
    {
        PrefStore store(FilePath());
        store.Load();
        ASSERT_EQ(store.Warnings().size(), 1u);
        // The value equals the one held, which normally skips the write. Because Load had to drop
        // a line, memory and file no longer agree, so this call must write anyway; otherwise the
        // broken line would raise the same warning on the next run.
        store.SetInt("k", 1);
    }
    PrefStore next(FilePath());
    next.Load();
    EXPECT_TRUE(next.Warnings().empty()) << next.Warnings().front();
    EXPECT_EQ(next.GetInt("k", 0), 1);
}

// ---------------------------------------------------------------------------------------------

using PrefStoreRefusedSet = FileFixture;

TEST_F(PrefStoreRefusedSet, KeysThatCouldNotBeReadBackChangeNothing) {
    // The file format splits on whitespace and line ends, so such characters in a key would come
    // back as different fields or lines. The rest are control characters or malformed UTF-8, which
    // the reader refuses too. One literal is split before "control" because the 'c' would
    // otherwise be taken as another digit of the hex escape.
    const std::vector<std::string> badKeys{
        "",
        "two words",
        "tab\tkey",
        "new\nline",
        "carriage\rreturn",
        std::string("nul\0byte", 8),
        "delete\x7f",
        "c1\xc2\x85" "control",
        "\xff",
        "overlong\xc0\xaf",
        "surrogate\xed\xa0\x80",
        "cut\xe2\x82",
    };
    PrefStore store(FilePath());
    store.Load();
    for (const std::string& key : badKeys) {
        // PrintToString escapes unprintable bytes, so a failure report shows which key was in use.
        SCOPED_TRACE(testing::PrintToString(key));
        const size_t warningsBefore = store.Warnings().size();
        store.SetInt(key, 1);
        store.SetFloat(key, 1.0f);
        // One warning is expected per refused call. Twelve keys refused twice make 24, and
        // Warnings() holds no more than kKeptWarnings entries, so this count needs that limit to
        // be at least 24.
        EXPECT_EQ(store.Warnings().size(), warningsBefore + 2);
        EXPECT_EQ(store.GetInt(key, -1), -1);
        EXPECT_EQ(store.GetFloat(key, -1.0f), -1.0f);
    }
    // No valid value was ever set, so the file must not exist: neither Load nor a refused Set may
    // create it.
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST_F(PrefStoreRefusedSet, NonFiniteFloatsKeepTheOldValue) {
    PrefStore store(FilePath());
    store.Load();
    store.SetFloat("k", 1.5f);
    // Taken after the one valid write, so the comparison at the end shows that the refused values
    // left the file's bytes alone.
    const std::string before = ReadFile(FilePath());
    for (float value : {std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
        store.SetFloat("k", value);
        EXPECT_EQ(store.GetFloat("k", 0.0f), 1.5f) << value;
    }
    EXPECT_EQ(store.Warnings().size(), 3u);
    EXPECT_EQ(ReadFile(FilePath()), before);
}

TEST_F(PrefStoreRefusedSet, NonAsciiKeysAreStoredAndReadBack) {
    // Mixes characters of two, three and four bytes in UTF-8. The literal is split before "e_"
    // because 'e' is a hex digit and would be absorbed into the escape before it.
    const std::string key = "Gr\xc3\xb6\xc3\x9f" "e_\xe9\xac\xbc_\xf0\x9f\x95\xaf";
    {
        PrefStore store(FilePath());
        store.Load();
        store.SetInt(key, 9);
        EXPECT_TRUE(store.Warnings().empty());
    }
    PrefStore next(FilePath());
    next.Load();
    EXPECT_TRUE(next.Warnings().empty());
    EXPECT_EQ(next.GetInt(key, 0), 9);
}

// ---------------------------------------------------------------------------------------------

class PrefStoreLocale : public FileFixture {
protected:
    void SetUp() override {
        // This override hides the base version, so the folder check has to be called explicitly.
        FileFixture::SetUp();
        if (const char* current = std::setlocale(LC_ALL, nullptr)) {
            // A null locale argument queries without changing anything. The result is copied
            // because a later setlocale call may overwrite the returned string.
            saved = current;
        }
    }
    // The locale belongs to the whole process, so without this the tests that run later would
    // inherit the comma. It also runs when the test skips itself.
    void TearDown() override { std::setlocale(LC_ALL, saved.c_str()); }

    // Switches the C locale to one that writes decimals with a comma, if this machine has one.
    static bool UseCommaDecimalLocale() {
        // Systems spell the same locale differently, hence the variants. Acceptance of the name is
        // not enough: decimal_point is checked as well, since the test proves nothing unless the
        // comma is really in force.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                                 "fr_FR.utf8", "ru_RU.UTF-8", "ru_RU.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string_view(std::localeconv()->decimal_point) == ",") {
                return true;
            }
        }
        // Reached only when no installed locale fits. setlocale is tried again because LOCPATH now
        // points at the newly built one.
        return BuildPrivateGermanLocale() && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
               std::string_view(std::localeconv()->decimal_point) == ",";
    }

    // A machine with the locale sources (Debian's "locales") but no German locale generated can
    // still compile one for this test alone, into a private folder that LOCPATH points at.
    static bool BuildPrivateGermanLocale() {
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
            return false;
        }
        // The process id in the name keeps test processes running side by side from building into
        // the same folder.
        std::filesystem::path dir =
            std::filesystem::path(::testing::TempDir()) / ("nw_locale_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string out = (dir / "de_DE.UTF-8").string();
        // localedef exits non-zero for harmless warnings; whether it wrote the locale decides.
        std::string command = "localedef -i de_DE -f UTF-8 '" + out + "' >/dev/null 2>&1";
        (void)std::system(command.c_str());
        if (!std::filesystem::exists(out)) {
            return false;
        }
        ::setenv("LOCPATH", dir.c_str(), 1);
        return true;
    }

    // The locale every C program starts in, used if the query in SetUp returns null.
    std::string saved = "C";
};

TEST_F(PrefStoreLocale, CommaDecimalLocaleChangesNeitherWritingNorReading) {
    if (!UseCommaDecimalLocale()) {
        GTEST_SKIP() << "no comma-decimal locale installed (try de_DE.UTF-8)";
    }
    {
        PrefStore store(FilePath());
        store.Load();
        // A writer that follows the locale would produce "0,5" here. The expected text below has
        // the same form as it would under the "C" locale.
        store.SetFloat("half", 0.5f);
        store.SetFloat("big", 1234.5f);
        store.SetInt("thousands", 1234567);
    }
    EXPECT_EQ(ReadFile(FilePath()),
              "# nightwood preferences\n"
              "float big 1234.5\n"
              "float half 0.5\n"
              "int thousands 1234567\n");

    PrefStore next(FilePath());
    next.Load();
    EXPECT_TRUE(next.Warnings().empty()) << next.Warnings().front();
    EXPECT_EQ(next.GetFloat("half", 0.0f), 0.5f);
    EXPECT_EQ(next.GetFloat("big", 0.0f), 1234.5f);
    EXPECT_EQ(next.GetInt("thousands", 0), 1234567);

    // A locale-aware reader would take this for one half.
    WriteFile(FilePath(), "float comma 0,5\n");
    PrefStore comma(FilePath());
    comma.Load();
    // A parser that stops at the comma would give 0 and one that follows the locale 0.5. Getting
    // -1 shows that the whole line was refused.
    EXPECT_EQ(comma.GetFloat("comma", -1.0f), -1.0f);
    EXPECT_EQ(comma.Warnings().size(), 1u);
}

// ---------------------------------------------------------------------------------------------

// Lowers the largest file this process may write, the way a full disk would stop it, and puts
// everything back afterwards. Works as root too, unlike a read-only folder.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit lowered = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without special rights.
        lowered.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write call fails with an error instead, and that is what the store has to
        // handle. The struct keyword is needed because a function shares the name.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &savedAction);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        sigaction(SIGXFSZ, &savedAction, nullptr);
    }
    // A copy would restore the limit and the signal action a second time, possibly while another
    // guard still needs them lowered.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active; }

private:
    rlimit saved{};
    struct sigaction savedAction {};
    // Stays false if the limit could not be lowered, in which case the writes would succeed and
    // the test would prove nothing.
    bool active = false;
};

using PrefStoreWriteFailure = FileFixture;

TEST_F(PrefStoreWriteFailure, FullDiskKeepsTheOldFileAndTheValueInMemory) {
    {
        PrefStore first(FilePath());
        first.Load();
        first.SetInt("k", 1);
    }
    const std::string before = ReadFile(FilePath());
    PrefStore store(FilePath());
    store.Load();
    // Carried out of the block so that the assertion runs once the limit is lifted. The limit
    // covers the whole process, including a test report written to a file.
    bool limited = false;
    {
        // Eight bytes is less than the header line alone, so neither write below can complete.
        FileSizeLimit limit(8);
        limited = limit.Active();
        store.SetInt("k", 2);
        store.SetFloat("other", 0.5f);
    }
    ASSERT_TRUE(limited);

    EXPECT_EQ(ReadFile(FilePath()), before);
    // The exact listing shows that the partly written temporary was removed after each failure.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"prefs.txt"});
    EXPECT_EQ(store.GetInt("k", 0), 2);
    EXPECT_EQ(store.GetFloat("other", 0.0f), 0.5f);
    // One warning for each of the two failed writes.
    ASSERT_EQ(store.Warnings().size(), 2u);
    for (const std::string& warning : store.Warnings()) {
        EXPECT_NE(warning.find(FilePath()), std::string::npos) << warning;
    }

    // With room again, repeating the value must write it rather than count it as unchanged.
    store.SetInt("k", 2);
    // A write covers the whole store, not just the key being set. Repeating "k" therefore also
    // brings "other" to disk, though its own write failed earlier.
    PrefStore next(FilePath());
    next.Load();
    EXPECT_EQ(next.GetInt("k", 0), 2);
    EXPECT_EQ(next.GetFloat("other", 0.0f), 0.5f);
}

TEST_F(PrefStoreWriteFailure, FolderThatCannotBeCreatedKeepsTheValueInMemory) {
    // A regular file where the folder should be stops the write whoever runs the test.
    const std::string blocker = FilePath("blocker");
    WriteFile(blocker, "not a folder");
    PrefStore store(blocker + "/nightwood/prefs.txt");
    store.Load();
    // Load may itself warn about a path that runs through a regular file, so the warnings from
    // SetInt are counted from here.
    const size_t warningsBefore = store.Warnings().size();
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k", 0), 5);
    ASSERT_EQ(store.Warnings().size(), warningsBefore + 1);
    EXPECT_NE(store.Warnings().back().find(store.Path()), std::string::npos);
    // The blocking file must survive: the store may not delete it to make room for its folder.
    EXPECT_EQ(ReadFile(blocker), "not a folder");
}

TEST_F(PrefStoreWriteFailure, EveryFailedWriteIsHeardButOnlyTheFirstAreKept) {
    const std::string blocker = FilePath("blocker");
    WriteFile(blocker, "not a folder");
    PrefStore store(blocker + "/nightwood/prefs.txt");
    int heard = 0;
    // Attached before Load, so that the number heard can later be compared with WarningCount(),
    // which counts from the start.
    store.SetWarningSink([&](const std::string&) { ++heard; });
    store.Load();
    const int before = heard;
    // Three times the cap, so the kept list is sure to overflow while the sink and the counter go
    // on.
    const size_t writes = PrefStore::kKeptWarnings * 3;
    // The value differs on each pass, so no call can be skipped as unchanged. The last one stores
    // writes - 1, which must be held in memory even after this many failures.
    for (size_t i = 0; i < writes; ++i) store.SetInt("k", static_cast<int>(i));
    EXPECT_EQ(heard - before, static_cast<int>(writes));
    EXPECT_EQ(store.WarningCount(), static_cast<size_t>(heard));
    EXPECT_EQ(store.Warnings().size(), PrefStore::kKeptWarnings);
    EXPECT_EQ(store.GetInt("k", -1), static_cast<int>(writes - 1));
}

// ---------------------------------------------------------------------------------------------

using PrefStoreKillSafety = FileFixture;

TEST_F(PrefStoreKillSafety, AKilledWriterLeavesTheOldOrTheNewStore) {
    // Enough lines that a torn write would lose some of them.
    constexpr int kPadding = 40;
    std::string text = "# nightwood preferences\nint copy 0\n";
    for (int i = 0; i < kPadding; ++i) {
        // Starting at 100 keeps each number three digits long. The store sorts by key, so "step"
        // comes after all the padding, and a file cut short would lose it first.
        text += "int pad" + std::to_string(100 + i) + " " + std::to_string(i * 1000) + "\n";
    }
    text += "int step 0\n";
    WriteFile(FilePath(), text);

    // Each round continues from the file the previous one left, so the step found must grow from
    // round to round.
    int lastStep = 0;
    // The delays vary the point at which the kill lands within the child's stream of writes; 0
    // kills as soon as the child reports.
    for (const int killAfterMicroseconds : {0, 100, 400, 1500, 4000}) {
        SCOPED_TRACE(killAfterMicroseconds);
        std::array<int, 2> ready{};
        ASSERT_EQ(pipe(ready.data()), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block. It loops until killed, so it cannot run the checks
        // below or the fixture's cleanup, which would delete the parent's folder.
        if (child == 0) {
            close(ready[0]);
            alarm(10);  // never outlive a parent that fails before killing it
            PrefStore store(FilePath());
            store.Load();
            int step = store.GetInt("step", 0);
            bool told = false;
            for (;;) {
                ++step;
                store.SetInt("step", step);
                store.SetInt("copy", step);
                // Reported only after both keys are written. If the last round ended with step 6
                // and copy 5, this child first writes step 7 and the pair is briefly 7 and 5;
                // waiting for copy 7 rules that state out before the kill.
                if (!told) {
                    const char byte = 1;
                    told = write(ready[1], &byte, 1) == 1;
                }
            }
        }
        // The parent must drop its own write end. Otherwise read would wait forever if the child
        // died before reporting, since the pipe would never reach end of file.
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (killAfterMicroseconds > 0) {
            usleep(static_cast<useconds_t>(killAfterMicroseconds));
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone and can write no more before the file is
        // examined. The check on started comes afterwards, so a failure there leaves no child
        // running.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        // Tells the intended kill apart from a crash or the alarm, which would end the child with
        // a different signal.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        PrefStore after(FilePath());
        after.Load();
        ASSERT_TRUE(after.Warnings().empty()) << after.Warnings().front();
        for (int i = 0; i < kPadding; ++i) {
            ASSERT_EQ(after.GetInt("pad" + std::to_string(100 + i), -1), i * 1000);
        }
        // step is written before copy, so the file is caught between the two or after both.
        const int step = after.GetInt("step", -1);
        const int copy = after.GetInt("copy", -1);
        // For step 6 the file goes from (5, 5) to (6, 5) to (6, 6), written as step and copy. Any
        // other pair would mean that a write was lost or mixed.
        EXPECT_TRUE(copy == step || copy == step - 1) << step << " " << copy;
        // The child said it had finished a write before it was killed.
        EXPECT_GT(step, lastStep);
        lastStep = step;
    }
}

TEST_F(PrefStoreKillSafety, LoadRemovesOnlyTemporariesOfRunsThatAreGone) {
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        // _exit skips the exit handlers and the flushing of buffers copied from the parent, so no
        // test output appears twice.
        _exit(0);
    }
    // Reaping is essential: until then the ended child still occupies its process id and could
    // count as running.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    // Four near misses of one pattern: the file's name, ".tmp.", a process id and a number. Only
    // this one belongs to this store and to a process that has ended. The others carry a live id,
    // belong to another file, or hold no id at all.
    const std::string goneTemp = "prefs.txt.tmp." + std::to_string(gone) + ".0";
    const std::string liveTemp = "prefs.txt.tmp." + std::to_string(getpid()) + ".999999";
    const std::string otherFile = "other.txt.tmp." + std::to_string(gone) + ".0";
    const std::string notATemp = "prefs.txt.tmp.notes";
    for (const std::string& name : {goneTemp, liveTemp, otherFile, notATemp}) {
        WriteFile(FilePath(name), "partial");
    }
    WriteFile(FilePath(), "int k 1\n");

    PrefStore store(FilePath());
    store.Load();
    EXPECT_EQ(store.GetInt("k", 0), 1);
    // Everything except goneTemp, so the comparison catches both a leftover that stayed and a file
    // that was wrongly removed.
    std::vector<std::string> expected{"prefs.txt", liveTemp, otherFile, notATemp};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder.Path()), expected);
}

// ---------------------------------------------------------------------------------------------

class PrefStoreDefaultPath : public ::testing::Test {
protected:
    void SetUp() override {
        savedXdg = Read("XDG_CONFIG_HOME");
        savedHome = Read("HOME");
    }
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", savedXdg);
        Restore("HOME", savedHome);
    }

    // Keeps an unset variable apart from an empty one, so that Restore can bring back either
    // state. The value is copied because later changes to the environment may invalidate the
    // pointer from getenv.
    static std::optional<std::string> Read(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> savedXdg;
    std::optional<std::string> savedHome;
};

TEST_F(PrefStoreDefaultPath, FollowsXdgConfigHomeElseHome) {
    struct Case { std::optional<std::string> xdg; std::string home; std::string expected; };
    // The trailing slash must not be doubled in the result. An empty, relative or unset
    // XDG_CONFIG_HOME leads to the .config folder under HOME.
    const std::array<Case, 5> cases{{
        {"/cfg", "/home/ana", "/cfg/nightwood/prefs.txt"},
        {"/cfg/", "/home/ana", "/cfg/nightwood/prefs.txt"},
        {"", "/home/ana", "/home/ana/.config/nightwood/prefs.txt"},
        {"relative/cfg", "/home/ana", "/home/ana/.config/nightwood/prefs.txt"},
        {std::nullopt, "/home/ana", "/home/ana/.config/nightwood/prefs.txt"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)"));
        // Doubles as a setter here: nullopt removes the variable, which plain setenv cannot do.
        Restore("XDG_CONFIG_HOME", c.xdg);
        setenv("HOME", c.home.c_str(), 1);
        EXPECT_EQ(PrefStore::DefaultPath(), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------

using PrefStoreLinks = FileFixture;

TEST_F(PrefStoreLinks, AWriteGoesThroughALinkToItsTargetAndTheLinkStays) {
    struct Case {
        const char* name;
        std::string target;  // relative to the link's folder, or absolute
    };
    std::filesystem::create_directories(FilePath("kept"));
    const Case cases[] = {
        {"a relative link", "kept/real.txt"},
        {"an absolute link", FilePath("kept/absolute.txt")},
        {"a link to a link", "second-link.txt"},
    };
    // Completes a chain for the third case: prefs.txt leads to second-link.txt, which leads to
    // kept/behind.txt. None of the final targets exists yet, so each link dangles until the store
    // writes through it.
    std::filesystem::create_symlink("kept/behind.txt", FilePath("second-link.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link itself and not its target. On the first pass there is nothing to
        // remove, which is not an error.
        std::filesystem::remove(FilePath());
        std::filesystem::create_symlink(c.target, FilePath());
        {
            PrefStore store(FilePath());
            store.Load();
            store.SetInt("level", 12);
            EXPECT_TRUE(store.Warnings().empty()) << store.Warnings().front();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(FilePath())) << "the link is not replaced";
        // canonical follows the whole chain and throws if the end does not exist, so it also
        // confirms that the target was created.
        const std::string target = std::filesystem::canonical(FilePath()).string();
        EXPECT_NE(ReadFile(target).find("int level 12"), std::string::npos) << "its target holds the store";
        PrefStore again(FilePath());
        again.Load();
        EXPECT_EQ(again.GetInt("level", 0), 12);
        // Written beside the target, no temporary is left anywhere.
        for (const std::string& in : {folder.Path(), folder.Path() + "/kept"}) {
            for (const auto& name : FolderEntries(in)) EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
        }
    }
}

TEST_F(PrefStoreLinks, ALinkToWhatIsNoFileIsNeitherReadNorReplaced) {
    std::filesystem::create_symlink("/dev/null", FilePath());
    PrefStore store(FilePath());
    store.Load();
    // The device can be opened and would read as empty, so the warning is what shows that the
    // store looked at the kind of file.
    ASSERT_EQ(store.Warnings().size(), 1u);
    EXPECT_NE(store.Warnings()[0].find("not a regular file"), std::string::npos) << store.Warnings()[0];
    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level", 0), 3) << "the value holds for this run";
    ASSERT_EQ(store.Warnings().size(), 2u);
    EXPECT_NE(store.Warnings()[1].find("is a link to /dev/null, which is not a regular file"), std::string::npos)
        << store.Warnings()[1];
    // is_symlink examines the link itself, while the next check examines the device. Together they
    // show that neither was replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(PrefStoreLinks, AFileFarLargerThanAStoreIsNotRead) {
    {
        std::ofstream big(FilePath(), std::ios::binary);
        // The filler is 2 << 20 = 2097152 bytes, twice the limit named in the warning. It is one
        // long comment line, so nothing but the size can cause a warning. The inner block closes
        // the stream, so that the file is complete before Load.
        big << "int level 7\n" << std::string(2 << 20, '#');
    }
    PrefStore store(FilePath());
    store.Load();
    ASSERT_EQ(store.Warnings().size(), 1u);
    EXPECT_NE(store.Warnings()[0].find("larger than 1048576 bytes"), std::string::npos) << store.Warnings()[0];
    // The first line is a valid entry, so falling back to 0 shows that the file was refused whole,
    // not read up to the limit.
    EXPECT_EQ(store.GetInt("level", 0), 0);
}

}  // namespace
}  // namespace nw
