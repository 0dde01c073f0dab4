// FileReader: exact reads within the size the file had when opened (a file that grows meanwhile
// is held to it), a read past the end refused, and back to the start for a second pass.
#include "engine/core/file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace nw::test {
namespace {

TEST(FileReader, ReadsExactlyWithinTheSizeItOpenedAtAndRewinds) {
    const std::string path = ::testing::TempDir() + "nw_file_reader_" + std::to_string(::getpid());
    std::ofstream(path, std::ios::binary) << "abcdef";
    FileReader file;
    std::string error;
    ASSERT_EQ(file.Open(path, 64, error), atomic_file::ReadResult::Ok) << error;
    std::ofstream(path, std::ios::binary | std::ios::app) << "ghij";  // grows after opening

    char piece[8] = {};
    EXPECT_TRUE(file.Read(piece, 4));
    EXPECT_EQ(std::string(piece, 4), "abcd");
    EXPECT_FALSE(file.Read(piece, 3)) << "only 2 bytes are left of the 6 it opened at";
    EXPECT_TRUE(file.Read(piece, 2));
    EXPECT_EQ(std::string(piece, 2), "ef");
    EXPECT_FALSE(file.Read(piece, 1));
    ASSERT_TRUE(file.Rewind());
    EXPECT_TRUE(file.Read(piece, 6));
    EXPECT_EQ(std::string(piece, 6), "abcdef");

    FileReader missing;
    EXPECT_EQ(missing.Open(path + ".absent", 64, error), atomic_file::ReadResult::Missing);
    EXPECT_FALSE(missing.Read(piece, 1));
    FileReader large;
    EXPECT_EQ(large.Open(path, 4, error), atomic_file::ReadResult::Failed);
    EXPECT_EQ(error, "larger than 4 bytes");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace nw::test
