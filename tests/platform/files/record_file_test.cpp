/*
 * Checks how a struct becomes a record of fixed length and how vb::RecordFile keeps such records.
 * A RecordLayout lists the fields, Encode packs them in that order, and Put stores the bytes at a
 * record number counted from 1, filled up with zeros. The same object's reads see a write at once,
 * but the file on disk changes only at Commit, or at Close for a file opened under a number. Most
 * tests therefore compare two views: what the object reads back and what tmp.Read finds on disk.
 */
#include "platform/files/RecordFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "files_fixture.h"
#include "platform/files/TextFile.h"

namespace {
using testing_files::ExpectVbError;
using testing_files::TempFolder;

// Every kind of field, in an order that would get padding in memory.
struct Mixed {
  // Five bytes of text put the next field at an odd offset, where a compiler would normally add
  // padding. A record copied straight from memory would then differ from the packed one.
  vb::FixedString<5> PN;
  vb::Integer Volt = 0;
  vb::Single Cap = 0;
  vb::Long Mask = 0;
  vb::Single RC[3] = {};
  vb::Double Ref = 0;
  vb::Byte Code = 0;
  vb::Boolean Flag = vb::False;
  std::array<vb::Integer, 2> Pair = {};
};

}  // namespace

// The specialisation has to stand outside the unnamed namespace, because the template belongs to
// vb, and before the first use of RecordSize or Encode for Mixed. The order of this list is the
// order on disk, so changing it changes the file format.
template <>
constexpr auto vb::RecordLayout<Mixed>() {
  return vb::Fields(&Mixed::PN, &Mixed::Volt, &Mixed::Cap, &Mixed::Mask, &Mixed::RC, &Mixed::Ref,
                    &Mixed::Code, &Mixed::Flag, &Mixed::Pair);
}

namespace {

// 5 + 2 + 4 + 4 + 12 + 8 + 1 + 2 + 4 = 42: Boolean takes two bytes and RC three Singles. A field
// left out of the layout breaks the build here.
static_assert(vb::RecordSize<Mixed>() == 42);

// The values are chosen to show in the bytes: a text shorter than its field, a negative Integer, a
// Long with four different bytes, and 256, whose two bytes reveal their order. RC[2] stays 0.
Mixed Sample() {
  Mixed r;
  r.PN = "AB";
  r.Volt = -2;
  r.Cap = 1.5f;
  r.Mask = 0x01020304;
  r.RC[0] = 1.0f;
  r.RC[1] = -2.0f;
  r.Ref = 0.5;
  r.Code = 0xAB;
  r.Flag = vb::True;
  r.Pair = {1, 256};
  return r;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

void ExpectSame(const Mixed& a, const Mixed& b) {
  EXPECT_EQ(a.PN.str(), b.PN.str());
  EXPECT_EQ(a.Volt, b.Volt);
  EXPECT_EQ(a.Cap, b.Cap);
  EXPECT_EQ(a.Mask, b.Mask);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.RC[i], b.RC[i]);
  EXPECT_EQ(a.Ref, b.Ref);
  EXPECT_EQ(a.Code, b.Code);
  EXPECT_EQ(a.Flag, b.Flag);
  EXPECT_EQ(a.Pair, b.Pair);
}

TEST(RecordLayout, EncodesPackedLittleEndianFieldByField) {
  // The text is filled with blanks to five characters, not zeros. The last group holds Code as AB,
  // True as FF FF, and the pair 1 and 256 as 01 00 and 00 01.
  std::string expected = std::string("AB   ") + Bytes({0xFE, 0xFF}) +  // text, Integer -2
                         Bytes({0x00, 0x00, 0xC0, 0x3F}) +                 // Single 1.5
                         Bytes({0x04, 0x03, 0x02, 0x01}) +                 // Long
                         Bytes({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0, 0, 0, 0}) +
                         Bytes({0, 0, 0, 0, 0, 0, 0xE0, 0x3F}) +           // Double 0.5
                         Bytes({0xAB, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x01});
  EXPECT_EQ(vb::Encode(Sample()), expected);
}

TEST(RecordLayout, DecodeReversesEncode) {
  Mixed back;
  vb::Decode(vb::Encode(Sample()), back);
  ExpectSame(back, Sample());
  // Five bytes cannot fill a record of 42, so Decode refuses them.
  ExpectVbError(vb::err::BadRecordLength, [&] { vb::Decode("short", back); });
}

TEST(RecordFile, RoundTripsRecordsByteForByte) {
  TempFolder tmp;
  const vb::Long length = 52;  // ten bytes more than the record needs
  Mixed first = Sample();
  Mixed third = Sample();
  // Longer than the field: only the first five characters are kept, read back below as LONGE.
  third.PN = "LONGER-THAN-FIVE";
  third.Cap = -3.25e-12f;
  {
    vb::RecordFile file(tmp / "Data.Dat", length);
    file.Put(1, first);
    file.Put(3, third);
    EXPECT_EQ(file.RecordCount(), 3);
    file.Commit();
  }
  // Record 2 was never put, so it must be 52 zero bytes between its neighbours, and each written
  // record ends in ten zero bytes of padding.
  std::string pad(length - vb::RecordSize<Mixed>(), '\0');
  EXPECT_EQ(tmp.Read("Data.Dat"),
            vb::Encode(first) + pad + std::string(length, '\0') + vb::Encode(third) + pad);

  vb::RecordFile file(tmp / "DATA.DAT", length);
  Mixed a, c;
  file.Get(1, a);
  file.Get(3, c);
  ExpectSame(a, first);
  ExpectSame(c, third);
  EXPECT_EQ(c.PN.str(), "LONGE");
  // Reading the last record in full does not set AtEnd; only a read that runs past the end does.
  EXPECT_FALSE(file.AtEnd());
}

TEST(RecordFile, PastTheEndReadsZeros) {
  TempFolder tmp;
  vb::RecordFile file(tmp / "Data.Dat", 4);
  file.PutBytes(1, "abcd");
  EXPECT_EQ(file.GetBytes(1), "abcd");
  EXPECT_FALSE(file.AtEnd());
  EXPECT_EQ(file.GetBytes(2), std::string(4, '\0'));
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(file.RecordCount(), 1);
}

TEST(RecordFile, CountsWholeRecordsOnly) {
  TempFolder tmp;
  tmp.Make("Data.Dat", "0123456789");
  vb::RecordFile file(tmp / "Data.Dat", 4);
  // Ten bytes hold two whole records of four. Record 3 can still be read: it gives the two bytes
  // left over, then zeros, and sets AtEnd.
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(file.Length(), 10);
  EXPECT_EQ(file.GetBytes(3), std::string("89") + std::string(2, '\0'));
  EXPECT_TRUE(file.AtEnd());
}

TEST(RecordFile, ShortPutIsPaddedWithZeros) {
  TempFolder tmp;
  vb::RecordFile file(tmp / "Data.Dat", 4);
  // Record 2 begins at byte 4, so the skipped record 1 is filled with zeros as well as the short
  // tail.
  file.PutBytes(2, "ab");
  file.Commit();
  EXPECT_EQ(tmp.Read("Data.Dat"), std::string(4, '\0') + "ab" + std::string(2, '\0'));
}

TEST(RecordFile, AMissingFileReadsEmptyAndOnlyAWriteCreatesIt) {
  TempFolder tmp;
  vb::RecordFile file(tmp / "UserCermData.Dat", 117);
  EXPECT_EQ(file.RecordCount(), 0);
  EXPECT_EQ(file.GetBytes(1), std::string(117, '\0'));
  EXPECT_TRUE(file.AtEnd());
  // Commit with nothing written must not leave an empty file behind.
  file.Commit();
  EXPECT_FALSE(std::filesystem::exists(tmp / "UserCermData.Dat"));
  file.PutBytes(1, "x");
  file.Commit();
  EXPECT_EQ(tmp.Read("UserCermData.Dat"), "x" + std::string(116, '\0'));
}

TEST(RecordFile, WritesTakeTheFilesPlaceOnlyWhenCommitted) {
  TempFolder tmp;
  tmp.Make("Data.Dat", "abcdefgh");
  {
    vb::RecordFile file(tmp / "Data.Dat", 4);
    file.PutBytes(2, "WXYZ");
    file.PutBytes(3, "1234");
    EXPECT_EQ(file.GetBytes(2), "WXYZ");  // reads see the writes at once
    EXPECT_EQ(file.RecordCount(), 3);
    EXPECT_EQ(tmp.Read("Data.Dat"), "abcdefgh");
  }  // dropped without Commit
  EXPECT_EQ(tmp.Read("Data.Dat"), "abcdefgh");
  // Data.Dat is the one entry: the dropped writes left no temporary beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()),
                          std::filesystem::directory_iterator()),
            1);

  vb::RecordFile file(tmp / "Data.Dat", 4);
  file.PutBytes(2, "WXYZ");
  file.Commit();
  EXPECT_EQ(tmp.Read("Data.Dat"), "abcdWXYZ");
  file.PutBytes(1, "ABCD");  // the file stays open for more
  file.Commit();
  EXPECT_EQ(tmp.Read("Data.Dat"), "ABCDWXYZ");
}

TEST(RecordFile, Errors) {
  TempFolder tmp;
  vb::RecordFile file(tmp / "Data.Dat", 8);
  Mixed r;
  ExpectVbError(vb::err::BadRecordNumber, [&] { file.GetBytes(0); });
  ExpectVbError(vb::err::BadRecordNumber, [&] { file.PutBytes(0, "x"); });
  ExpectVbError(vb::err::BadRecordLength, [&] { file.PutBytes(1, "123456789"); });
  // Mixed needs 42 bytes and the records here have 8, so neither direction is allowed to cut it.
  ExpectVbError(vb::err::BadRecordLength, [&] { file.Get(1, r); });
  ExpectVbError(vb::err::BadRecordLength, [&] { file.Put(1, r); });
  // A missing file may be opened, but a missing folder is refused at once, as is a record length
  // of 0.
  ExpectVbError(vb::err::PathNotFound, [&] { vb::RecordFile(tmp / "No/Data.Dat", 8); });
  ExpectVbError(vb::err::BadRecordLength, [&] { vb::RecordFile(tmp / "Zero.Dat", 0); });
}

TEST(RecordFile, ReadOnlyFileReadsButRefusesWrites) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TempFolder tmp;
  std::string path = tmp.Make("Data1.Dat", "abcd");
  ::chmod(path.c_str(), 0444);
  vb::RecordFile file(path, 4);
  // Opening and reading work without write permission. The refusal comes at the first write, not
  // as late as Commit.
  EXPECT_EQ(file.GetBytes(1), "abcd");
  ExpectVbError(vb::err::PermissionDenied, [&] { file.PutBytes(1, "wxyz"); });
}

TEST(RecordFile, OpenAsANumber) {
  TempFolder tmp;
  vb::Open(tmp / "Seed.Dat", vb::OpenMode::Random, 11, 4);
  vb::Records(11).PutBytes(2, "wxyz");
  // Two records of four bytes, the first a gap: the length already counts what is not yet on disk.
  EXPECT_EQ(vb::LOF(11), 8);
  EXPECT_EQ(vb::Records(11).GetBytes(2), "wxyz");
  EXPECT_FALSE(vb::Eof(11));
  vb::Records(11).GetBytes(3);
  EXPECT_TRUE(vb::Eof(11));
  ExpectVbError(vb::err::BadFileMode, [&] { vb::PrintLine(11, {"x"}); });
  EXPECT_FALSE(std::filesystem::exists(tmp / "Seed.Dat"));
  // Close does the commit for a file opened under a number and frees the number, so Records(11)
  // fails afterwards.
  vb::Close(11);
  EXPECT_EQ(tmp.Read("Seed.Dat"), std::string(4, '\0') + "wxyz");
  ExpectVbError(vb::err::BadFileNameOrNumber, [&] { vb::Records(11); });
}

}  // namespace
