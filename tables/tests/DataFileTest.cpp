// DataFile: line reading over every kind of line end, skipping, cutting
// long lines, positioning and reading the whole file.
#include "DataFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string WriteFile(const std::string& name, const std::string& bytes)
{
    // Binary mode, since text mode on Windows would turn each LF into CR LF and change the line
    // ends under test.
    FILE* f = std::fopen(name.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Handing the name back lets a caller write the file and initialise its path in one statement.
    return name;
}

// Every line ReadLine delivers until it returns FALSE, with the line index
// after each call.
std::vector<std::string> AllLines(DataFile& file, std::vector<int>* pIndexes = nullptr, int nCapacity = 64)
{
    std::vector<std::string> lines;
    std::vector<char> buffer(size_t(nCapacity) + 1, '#');
    // Bounded, so a ReadLine that never returns FALSE fails the comparison instead of hanging the
    // test.
    for (int guard = 0; guard < 100; ++guard) {
        const BOOL bLine = file.ReadLine(buffer.data(), nCapacity);
        // Recorded before the result is checked, so the list has one entry more than there are
        // lines when the last call fails.
        if (pIndexes)
            pIndexes->push_back(file.GetLineIndex());
        if (!bLine)
            break;
        lines.push_back(buffer.data());
    }
    return lines;
}

class DataFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Closed first, because Windows normally refuses to delete an open file.
        m_file.Close();
        std::remove(m_path.c_str());
    }
    // May be called several times in one test: the file is overwritten and opened anew, and
    // reading starts at its first line. A failed ASSERT here leaves just Load, not the calling
    // test.
    void Load(const std::string& bytes)
    {
        WriteFile(m_path, bytes);
        ASSERT_TRUE(m_file.Open(m_path.c_str()));
    }
    // One file per test: CTest runs the tests of this program side by side.
    const std::string m_path = std::string("DataFileTest_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    DataFile m_file;
};

TEST_F(DataFileTest, LineEnds)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Any run of CR and LF characters counts as one line end, so empty lines are never delivered,
    // at the start of the file either. A line holding a blank is not empty and is.
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF runs, no end after the last", "a\n\n\nb", {"a", "b"}},
        {"CR alone", "a\rb\r", {"a", "b"}},
        {"mixed, empty lines first", "\r\n\n\rone\n\r\ntwo\r\r\nthree", {"one", "two", "three"}},
        {"empty file", "", {}},
        {"only line ends", "\r\n\r\n\n", {}},
        {"blanks are not empty", " \n", {" "}},
    };
    for (const Case& c : cases) {
        Load(c.bytes);
        EXPECT_EQ(c.lines, AllLines(m_file)) << c.what;
    }
}

TEST_F(DataFileTest, LineIndexAndEndOfFile)
{
    Load("a\r\nb\r\n");
    std::vector<int> indexes;
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), AllLines(m_file, &indexes));
    // The two lines have indexes 0 and 1; the call that finds the end of the file still moves the
    // index on to 2.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), indexes);
    char buffer[8];
    EXPECT_FALSE(m_file.ReadLine(buffer, sizeof buffer));  // stays at the end
    EXPECT_FALSE(m_file.ReadLine(buffer, sizeof buffer));
    m_file.Rewind();
    // -1 means that no line has been read yet.
    EXPECT_EQ(-1, m_file.GetLineIndex());
    EXPECT_TRUE(m_file.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ("a", buffer);
}

TEST_F(DataFileTest, EndOfFileMarkStopsAtItsLine)
{
    Load("a\r\n\x1a rest\r\nb\r\n");
    char buffer[16];
    EXPECT_TRUE(m_file.ReadLine(buffer, sizeof buffer));
    // The mark opens the second line. The call fails, yet it passes over the rest of that line and
    // counts it, so the index is 1 here and "b" gets 2.
    EXPECT_FALSE(m_file.ReadLine(buffer, sizeof buffer));
    EXPECT_EQ(1, m_file.GetLineIndex());
    EXPECT_TRUE(m_file.ReadLine(buffer, sizeof buffer));  // a later call goes on after it
    EXPECT_STREQ("b", buffer);
    EXPECT_EQ(2, m_file.GetLineIndex());
}

TEST_F(DataFileTest, LongLinesAreCutAndTheirRestPassedOver)
{
    Load("abcdefghij\r\nxy\nlonger line here");
    // The capacity includes the closing NUL: 5 leaves 4 characters. The rest "efghij" is dropped
    // and does not come back as a line of its own.
    EXPECT_EQ((std::vector<std::string>{"abcd", "xy", "long"}), AllLines(m_file, nullptr, 5));
    m_file.Rewind();
    EXPECT_EQ((std::vector<std::string>{"a", "x", "l"}), AllLines(m_file, nullptr, 2));
    m_file.Rewind();
    char buffer[4] = "zz";
    EXPECT_FALSE(m_file.ReadLine(buffer, 0));  // no room at all: nothing read
    EXPECT_FALSE(m_file.ReadLine(nullptr, 10));
    EXPECT_STREQ("zz", buffer);
    // The refused calls leave the line index and the file position as Rewind set them.
    EXPECT_EQ(-1, m_file.GetLineIndex());
    EXPECT_EQ(0, m_file.GetPosition());
}

TEST_F(DataFileTest, SkippingLines)
{
    char buffer[16];
    Load("*x\r\n*y\r\nz\r\n");
    EXPECT_TRUE(m_file.ReadLineSkipping(buffer, sizeof buffer, "*"));
    EXPECT_STREQ("z", buffer);
    // Skipped lines count as well, so the index remains that of the line in the file: the two
    // starred lines are 0 and 1.
    EXPECT_EQ(2, m_file.GetLineIndex());
    Load("*x\n*y\n");
    // With all lines skipped the search runs into the end of the file and fails.
    EXPECT_FALSE(m_file.ReadLineSkipping(buffer, sizeof buffer, "*"));
    Load("#c\n;d\n e\n");
    // The string is a set of characters, each of which marks a line to skip when it comes first.
    // The blank before the e is not in the set, so that line is delivered.
    EXPECT_TRUE(m_file.ReadLineSkipping(buffer, sizeof buffer, "#;"));
    EXPECT_STREQ(" e", buffer);
    Load("#c\n");
    // An empty set skips nothing.
    EXPECT_TRUE(m_file.ReadLineSkipping(buffer, sizeof buffer, ""));
    EXPECT_STREQ("#c", buffer);
}

TEST_F(DataFileTest, PositionLengthAndReadAll)
{
    Load("first\nsecond\n");
    char buffer[16];
    EXPECT_TRUE(m_file.ReadLine(buffer, sizeof buffer));
    // "first" and its LF are 6 bytes; "second" and its LF make the length 13.
    EXPECT_EQ(6, m_file.GetPosition());
    EXPECT_EQ(13, m_file.GetLength());
    // Asking for the length rewinds the file and resets the line index, so a call in the middle of
    // line reading starts the reading over.
    EXPECT_EQ(-1, m_file.GetLineIndex());
    EXPECT_TRUE(m_file.ReadLine(buffer, sizeof buffer));  // from the start again
    EXPECT_STREQ("first", buffer);
    // Offset 7 is one past the s of "second". After a seek the line number is no longer known, so
    // the index goes back to -1.
    EXPECT_TRUE(m_file.Seek(7, SEEK_SET));
    EXPECT_EQ(-1, m_file.GetLineIndex());
    EXPECT_TRUE(m_file.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ("econd", buffer);
    EXPECT_FALSE(m_file.Seek(-100, SEEK_SET));

    char all[32] = {0};
    int nRead = -1;
    // Reads the whole file wherever the position was, and leaves the position at the start.
    EXPECT_TRUE(m_file.ReadAll(all, sizeof all, &nRead));
    EXPECT_EQ(13, nRead);
    EXPECT_EQ(std::string("first\nsecond\n"), std::string(all, 13));
    EXPECT_EQ(0, m_file.GetPosition());
    EXPECT_FALSE(m_file.ReadAll(all, 12, &nRead));  // the buffer is too small
    // Nothing is delivered in part: with 12 bytes of room for 13 the count is set to 0.
    EXPECT_EQ(0, nRead);

    Load("");
    EXPECT_EQ(0, m_file.GetLength());
    // No room is enough for an empty file, so this succeeds with a count of 0.
    EXPECT_TRUE(m_file.ReadAll(all, 0, &nRead));
    EXPECT_EQ(0, nRead);
}

TEST(DataFile, WithoutAFile)
{
    DataFile file;
    char buffer[8] = "kept";
    // Without an open file each operation fails or gives its neutral value, the buffer stays as it
    // was, and Rewind and Close may still be called.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.ReadLine(buffer, sizeof buffer));
    EXPECT_FALSE(file.ReadLineSkipping(buffer, sizeof buffer, "*"));
    EXPECT_EQ(-1, file.GetPosition());
    EXPECT_FALSE(file.Seek(0, SEEK_SET));
    EXPECT_EQ(0, file.GetLength());
    EXPECT_FALSE(file.ReadAll(buffer, sizeof buffer));
    file.Rewind();
    file.Close();
    EXPECT_STREQ("kept", buffer);

    DataFile missing("DataFileTest_missing.txt");
    EXPECT_FALSE(missing.IsOpen());
    // The name is kept just for a file that did open.
    EXPECT_TRUE(missing.GetFileName().IsEmpty());
}

TEST(DataFile, OpenReplacesTheEarlierFile)
{
    const std::string one = WriteFile("DataFileTest_one.txt", "one\n");
    const std::string two = WriteFile("DataFileTest_two.txt", "two\n");
    DataFile file(one.c_str());
    ASSERT_TRUE(file.IsOpen());
    EXPECT_STREQ(one.c_str(), file.GetFileName());
    char buffer[8];
    EXPECT_TRUE(file.Open(two.c_str()));
    EXPECT_STREQ(two.c_str(), file.GetFileName());
    EXPECT_TRUE(file.ReadLine(buffer, sizeof buffer));
    EXPECT_STREQ("two", buffer);
    // The earlier file is given up before the new one is known to open, so a failure leaves no
    // file at all, and name and index are reset.
    EXPECT_FALSE(file.Open("DataFileTest_missing.txt"));  // the earlier file is closed
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.GetFileName().IsEmpty());
    EXPECT_EQ(-1, file.GetLineIndex());
    file.Close();
    // The earlier file's stream was closed: it can be removed and replaced.
    EXPECT_EQ(0, std::remove(one.c_str()));
    EXPECT_EQ(0, std::remove(two.c_str()));
}

}  // namespace
