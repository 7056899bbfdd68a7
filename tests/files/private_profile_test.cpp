// The INI layer: what reads give back and exactly which bytes writes change.
#include <gtest/gtest.h>

#include "private_profile.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

// The last section repeats Profile0 in another case with another Name. Reads must stop at the
// first match, so "Shadowed" may never come back. The blanks around "Spaced" and its value are
// there to be trimmed.
const std::string Sample =
    "[General]\r\nProfiles=2\r\n[Profile0]\r\nName=Anna\r\nEmpty=\r\n  Spaced  =  a b  \r\n\r\n[Profile1]\r\nName=Bob\r\n"
    "[profile0]\r\nName=Shadowed\r\n";

TEST(IniRead, DefaultsEmptyValuesCapacityAndCase)
{
    struct Case {
        const char* section;
        const char* key;
        std::size_t capacity;
        const char* expected;
    };
    const IniDocument document(Sample);
    // Capacity counts the terminating null, as in the Windows call of the same kind: 3 leaves room
    // for "An", 1 for nothing. A key that is present but empty gives "", while a missing key or
    // section gives the default.
    for (const Case& c : {Case{"General", "Profiles", 200, "2"}, Case{"GENERAL", "profiles", 200, "2"},
                          Case{"Profile0", "Name", 200, "Anna"}, Case{"Profile0", "Name", 3, "An"},
                          Case{"Profile0", "Name", 1, ""}, Case{"Profile0", "Empty", 200, ""},
                          Case{"Profile0", "Spaced", 200, "a b"}, Case{"Profile0", "Missing", 200, "dflt"},
                          Case{"Profile9", "Name", 200, "dflt"}, Case{"Profile1", "Name", 200, "Bob"}}) {
        EXPECT_EQ(document.Get(c.section, c.key, "dflt", c.capacity), c.expected)
            << c.section << "/" << c.key << " capacity " << c.capacity;
    }
    EXPECT_EQ(IniDocument("").Get("General", "Profiles", "0", 200), "0");
}

TEST(IniWrite, ChangesOnlyWhatItMust)
{
    // One call of Set turns before into after, compared byte for byte, so a changed line break or
    // a lost blank fails too.
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // A replacement touches the value alone: the key keeps its old spelling "k" although "K" was
    // asked for, and blanks around the value stay. A new key goes after the last key of its
    // section, before the blank line that parts it from the next one. New lines end in CR LF even
    // in a file that uses LF, and a last line without a break gets one first. CR and LF inside a
    // value become one blank apiece, so "x\r\n[B]" is stored as "x  [B]" and cannot start a
    // section.
    for (const Case& c : {
             Case{"ReplaceInPlace", "[A]\r\nk=old\r\nz=1\r\n", "a", "K", "new", "[A]\r\nk=new\r\nz=1\r\n"},
             Case{"ReplaceKeepsBlanksAroundTheValue", "[A]\nk = old \n", "A", "k", "x", "[A]\nk = x \n"},
             Case{"AppendKeyAtEndOfItsSection", "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n", "A", "n", "3",
                  "[A]\r\nk=1\r\nn=3\r\n\r\n[B]\r\nj=2\r\n"},
             Case{"AppendKeyToEmptySection", "[A]\r\n[B]\r\n", "A", "n", "3", "[A]\r\nn=3\r\n[B]\r\n"},
             Case{"AppendKeyAfterLastLineWithoutBreak", "[A]\r\nk=1", "A", "n", "3", "[A]\r\nk=1\r\nn=3\r\n"},
             Case{"AppendSection", "[A]\r\nk=1\r\n", "B", "n", "3", "[A]\r\nk=1\r\n[B]\r\nn=3\r\n"},
             Case{"AppendSectionAfterLastLineWithoutBreak", "[A]\nk=1", "B", "n", "3", "[A]\nk=1\r\n[B]\r\nn=3\r\n"},
             Case{"CreateFromNothing", "", "General", "Profiles", "1", "[General]\r\nProfiles=1\r\n"},
             Case{"LineBreaksCannotAddKeysOrSections", "", "A", "Name", "x\r\n[B]\nk=1",
                  "[A]\r\nName=x  [B] k=1\r\n"},
         }) {
        IniDocument document(c.before);
        document.Set(c.section, c.key, c.value);
        EXPECT_EQ(document.Text(), c.after) << c.name;
        EXPECT_TRUE(document.Modified());
    }
}

TEST(IniWrite, ReadsBackWhatWasWrittenAndLeavesOtherTextAsItWas)
{
    // Comments, padded section names, lines without an equals sign and mixed line breaks all have
    // to pass through unchanged. Parsing alone must not mark the document as modified either.
    const std::string odd = "; comment\n\n  [ A ]  \nno equals here\nk=v\n[B]\r\nx=1";
    IniDocument document(odd);
    EXPECT_EQ(document.Text(), odd);
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.Get("a", "k", "", 200), "v");
    // The last section is changed first and an earlier one second, so the second write has to find
    // its place in text that has already grown. "x=1" had no line break and gets CR LF before
    // "y=2" is added.
    document.Set("B", "y", "2");
    document.Set("A", "k", "w");
    EXPECT_EQ(document.Text(), "; comment\n\n  [ A ]  \nno equals here\nk=w\n[B]\r\nx=1\r\ny=2\r\n");
    // A fresh parse of the written text shows that the result does not depend on what the first
    // document remembered.
    EXPECT_EQ(IniDocument(document.Text()).Get("b", "Y", "", 200), "2");
}

TEST(IniFile, MissingFileReadsDefaultAndFirstWriteCreatesIt)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("new.ini");
    EXPECT_EQ(GetPrivateProfileString(path, "S", "k", "dflt", 200), "dflt");
    ASSERT_TRUE(WritePrivateProfileString(path, "S", "k", "v"));
    // The exact bytes show that a new file starts with the section line, with no blank line or
    // byte order mark in front.
    EXPECT_EQ(testing::ReadBytes(path), "[S]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString(path, "s", "K", "dflt", 200), "v");
}

}  // namespace
}  // namespace quinzola
