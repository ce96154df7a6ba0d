/*
 * Checks that the store survives damage, interrupted writes and odd files on disk. A set that
 * changes something writes a whole new generation to a temporary file, and renames then turn the
 * old current copy into the backup and the temporary file into the current copy. Opening takes the
 * newest copy that reads correctly, and openedFrom() tells which one that was. The tests therefore
 * put chosen bytes in the three files, open a store and look at its values, its source and the
 * log.
 */
#include "engine/services/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "log_capture.h"
#include "temp_dir.h"

using engine::KeyValueStore;
using Source = engine::KeyValueStore::Source;

namespace {

// Two generations on disk: the current copy holds the second, the backup the first.
struct TwoWrites {
  TempDir dir;
  std::string current, backup;

  // The first set writes generation one; the second writes generation two and moves the first into
  // the backup. The bytes of both are kept so that tests can damage a copy and put it back.
  TwoWrites() {
    KeyValueStore store(dir.path());
    store.setInt("Nail_Art_1", 1);
    store.setBool("FIRST_TIME", true);
    current = readBytes(store.path());
    backup = readBytes(store.backupPath());
  }
};

// In the first generation FIRST_TIME had not been set, so it must read as its default, false. A
// true here would mean the second generation was read.
bool holdsFirstGeneration(const KeyValueStore& store) {
  return store.getInt("Nail_Art_1") == 1 && !store.getBool("FIRST_TIME") &&
         store.openedFrom() == Source::Backup;
}

// The defaults are chosen to be noticed: -7 is never stored under this key, so getting it back
// means the key is absent.
bool isEmpty(const KeyValueStore& store) {
  return store.getInt("Nail_Art_1", -7) == -7 && store.getBool("FIRST_TIME", true) &&
         store.openedFrom() == Source::None;
}

}  // namespace

TEST(KeyValueStore, EverySetIsReadByAFreshInstanceWithoutFlush) {
  TempDir dir;
  {
    // The store lives in its own block and flush() is never called, so whatever the reopened store
    // finds was written by the sets themselves.
    KeyValueStore store(dir.path());
    EXPECT_TRUE(store.setBool("FIRST_TIME", true));
    EXPECT_TRUE(store.setBool("FirstTimeRateUs", false));
    EXPECT_TRUE(store.setInt("HandSpaStrip", 1));
    EXPECT_TRUE(store.setInt("Nail_finger_5", INT_MIN));
    // Spaces, a two-byte UTF-8 letter, a line break and, below, the empty key: keys must come back
    // byte for byte, with no character acting as a separator.
    EXPECT_TRUE(store.setInt("key with spaces, \xc3\xa9 and \n", INT_MAX));
    EXPECT_TRUE(store.setInt("", -3));
    EXPECT_TRUE(store.setInt("HandSpaStrip", 7));
    EXPECT_TRUE(store.inSync());
  }
  const KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.openedFrom(), Source::Current);
  EXPECT_TRUE(reopened.getBool("FIRST_TIME"));
  // The default is the opposite of the stored value, which proves that the value was found.
  EXPECT_FALSE(reopened.getBool("FirstTimeRateUs", true));
  EXPECT_EQ(reopened.getInt("HandSpaStrip"), 7);
  EXPECT_EQ(reopened.getInt("Nail_finger_5"), INT_MIN);
  EXPECT_EQ(reopened.getInt("key with spaces, \xc3\xa9 and \n"), INT_MAX);
  EXPECT_EQ(reopened.getInt(""), -3);
}

TEST(KeyValueStore, AbsentKeysAndKeysOfTheOtherTypeGiveTheDefault) {
  TempDir dir;
  KeyValueStore store(dir.path());
  store.setInt("Nail_Art_2", 1);
  store.setBool("FIRST_TIME", true);
  EXPECT_EQ(store.getInt("Nail_Art_3"), 0);
  EXPECT_EQ(store.getInt("Nail_Art_3", 9), 9);
  // A key holds one type at a time, and asking for the other gives the default without converting
  // the 1 to true. Setting the other type, as below, replaces the value.
  EXPECT_FALSE(store.getBool("Nail_Art_2"));
  EXPECT_EQ(store.getInt("FIRST_TIME", 5), 5);
  store.setBool("Nail_Art_2", true);
  EXPECT_EQ(store.getInt("Nail_Art_2", 4), 4);
  EXPECT_TRUE(KeyValueStore(dir.path()).getBool("Nail_Art_2"));
}

TEST(KeyValueStore, AMissingFileReadsAsEmptyAndCreatesNothingUntilASet) {
  TempDir dir;
  LogCapture log;
  const KeyValueStore store(dir.path());
  EXPECT_TRUE(isEmpty(store));
  EXPECT_TRUE(store.inSync());
  // Opening must not write, and a missing file is a normal first start, so nothing is logged
  // either.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(log.lines().empty());
}

TEST(KeyValueStore, EveryTruncationOfTheCurrentCopyReadsAsTheBackup) {
  TwoWrites disk;
  // Runs from 0 to one byte short of the full size. An empty file counts as damaged, unlike a
  // missing one, so it is logged as well.
  for (size_t length = 0; length < disk.current.size(); ++length) {
    writeBytes(disk.dir.file("salon_store.kv"), disk.current.substr(0, length));
    LogCapture log;
    const KeyValueStore store(disk.dir.path());
    EXPECT_TRUE(holdsFirstGeneration(store)) << "length " << length;
    EXPECT_EQ(log.count("ignoring damaged copy"), 1) << "length " << length;
  }
}

TEST(KeyValueStore, EveryTruncationWithoutABackupReadsAsEmpty) {
  TwoWrites disk;
  // With the backup gone there is nothing to fall back on, and no part of a cut copy may be used.
  std::filesystem::remove(disk.dir.file("salon_store.kv.bak"));
  for (size_t length = 0; length < disk.current.size(); ++length) {
    writeBytes(disk.dir.file("salon_store.kv"), disk.current.substr(0, length));
    LogCapture log;
    EXPECT_TRUE(isEmpty(KeyValueStore(disk.dir.path()))) << "length " << length;
  }
}

TEST(KeyValueStore, EveryFlippedByteOfTheCurrentCopyReadsAsTheBackup) {
  TwoWrites disk;
  for (size_t at = 0; at < disk.current.size(); ++at) {
    // Flips the lowest bit, the highest bit and then all eight, at every position, so there must
    // be no byte in the copy whose change goes unnoticed.
    for (const unsigned char mask : {0x01, 0x80, 0xff}) {
      std::string damaged = disk.current;
      damaged[at] = static_cast<char>(damaged[at] ^ mask);
      writeBytes(disk.dir.file("salon_store.kv"), damaged);
      LogCapture log;
      EXPECT_TRUE(holdsFirstGeneration(KeyValueStore(disk.dir.path())))
          << "byte " << at << " mask " << int{mask};
    }
  }
}

TEST(KeyValueStore, GarbageInEveryCopyReadsAsEmptyAndIsLogged) {
  // The lengths are given where the text holds zero bytes, which would otherwise end the string
  // early. The last case is 5 MiB of one letter.
  const std::string cases[] = {
      std::string(),
      std::string("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16),
      "FIRST_TIME=true\n",
      std::string("SKV1\xff\xff\xff\x7f\0\0\0\0", 12),
      std::string(5u << 20, 'x'),
  };
  for (const std::string& garbage : cases) {
    TempDir dir;
    for (const char* name : {"salon_store.kv", "salon_store.kv.bak", "salon_store.kv.tmp"}) {
      writeBytes(dir.file(name), garbage);
    }
    LogCapture log;
    EXPECT_TRUE(isEmpty(KeyValueStore(dir.path()))) << "size " << garbage.size();
    // The current copy and the backup are reported as damaged; the temporary file gets a message
    // of its own, since a write cut short is expected there.
    EXPECT_EQ(log.count("ignoring damaged copy"), 2) << "size " << garbage.size();
    EXPECT_EQ(log.count("discarding an unfinished write"), 1) << "size " << garbage.size();
  }
}

// A pipe would hold the game at launch if it were opened blocking; each is named in the log
// for what it is, and a set afterwards still reaches the disk.
TEST(KeyValueStore, AFolderPipeOrDeviceInPlaceOfAnyCopyIsSkippedWithoutWaiting) {
  // kind serves twice: it labels the case and is the text looked for in the log.
  struct Case {
    const char* kind;
    std::function<void(const std::string&)> make;
  };
  // Opening a pipe for reading normally waits for a writer, and /dev/zero never comes to an end,
  // so a store that simply opened and read these would hang the test.
  const Case kinds[] = {
      {"a folder, not a file", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a pipe, not a file", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a device, not a file",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const Case& c : kinds) {
    for (const char* name : {"salon_store.kv", "salon_store.kv.bak", "salon_store.kv.tmp"}) {
      SCOPED_TRACE(std::string(c.kind) + " as " + name);
      TempDir dir;
      c.make(dir.file(name));
      LogCapture log;
      KeyValueStore store(dir.path());
      EXPECT_TRUE(isEmpty(store));
      EXPECT_EQ(log.count(c.kind), 1);
      // A file cannot be renamed over a folder, nor a folder opened for writing, so a set fails
      // when one sits at the current or temporary name. A folder at the backup name does not stop
      // the new copy from being written.
      const bool folderInTheWay = std::string(c.kind).starts_with("a folder") &&
                                  std::string(name) != "salon_store.kv.bak";
      EXPECT_EQ(store.setInt("LEVEL", 3), !folderInTheWay);
      if (!folderInTheWay) {
        EXPECT_EQ(KeyValueStore(dir.path()).getInt("LEVEL", 0), 3);
      }
    }
  }
}

TEST(KeyValueStore, ADamagedCurrentCopyNeverBecomesTheBackup) {
  TwoWrites disk;
  writeBytes(disk.dir.file("salon_store.kv"), disk.current.substr(0, 20));
  {
    LogCapture log;
    KeyValueStore store(disk.dir.path());
    ASSERT_TRUE(holdsFirstGeneration(store));
    // This write must not move the damaged current copy over the backup, as an ordinary write
    // would do with a good one: the backup is the last intact generation.
    store.setInt("HandSpaStrip", 1);
  }
  EXPECT_EQ(readBytes(disk.dir.file("salon_store.kv.bak")), disk.backup);
  std::filesystem::remove(disk.dir.file("salon_store.kv"));
  EXPECT_TRUE(holdsFirstGeneration(KeyValueStore(disk.dir.path())));
}

// States a kill can leave between the steps of one write: the newest good copy wins.
TEST(KeyValueStore, OpensTheNewestGoodCopyThatAnInterruptedWriteLeft) {
  // Builds the bytes of a complete copy in memory, so any generation can be placed under any name
  // without going through a real write.
  const auto copy = [](uint64_t generation, int value) {
    return engine::encodeStore({generation, {{"v", {engine::StoreValue::Type::Int, value}}}});
  };
  const std::string partial = copy(3, 3).substr(0, 15);
  struct Case {
    const char* what;
    std::string current, backup, temporary;
    Source source;
    int value;
  };
  // An empty string means that the file is not there. A complete temporary file wins by its higher
  // generation, 3 over 2, while a partial one is passed over for the next good copy.
  const Case cases[] = {
      {"killed while writing the temporary file", copy(2, 2), copy(1, 1), partial,
       Source::Current, 2},
      {"killed before the backup rename", copy(2, 2), copy(1, 1), copy(3, 3), Source::Temporary,
       3},
      {"killed between the two renames", "", copy(2, 2), copy(3, 3), Source::Temporary, 3},
      {"killed after the last rename", copy(3, 3), copy(2, 2), "", Source::Current, 3},
      {"only a backup", "", copy(2, 2), partial, Source::Backup, 2},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::pair<const std::string*, const char*> files[] = {
        {&c.current, "salon_store.kv"},
        {&c.backup, "salon_store.kv.bak"},
        {&c.temporary, "salon_store.kv.tmp"}};
    for (const auto& [bytes, name] : files) {
      if (!bytes->empty()) writeBytes(dir.file(name), *bytes);
    }
    LogCapture log;
    {
      // Opening must also secure what it finds. Where the value comes from the temporary file, the
      // next step overwrites that file with a partial one, and the value is still expected
      // afterwards.
      const KeyValueStore store(dir.path());
      EXPECT_EQ(store.openedFrom(), c.source) << c.what;
      EXPECT_EQ(store.getInt("v"), c.value) << c.what;
    }
    // The next write is killed too, early: what was read must survive it.
    writeBytes(dir.file("salon_store.kv.tmp"), partial);
    {
      KeyValueStore store(dir.path());
      EXPECT_EQ(store.getInt("v"), c.value) << c.what;
      store.setInt("v", 100);
    }
    const KeyValueStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("v"), 100) << c.what;
    // One completed write puts things in order whatever the starting state: the value is in the
    // current copy and no temporary file is left.
    EXPECT_EQ(reopened.openedFrom(), Source::Current) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.file("salon_store.kv.tmp"))) << c.what;
  }
}

TEST(KeyValueStore, AnUnwritableDirectoryIsLoggedOnceAndFlushWritesLater) {
  TempDir dir;
  const std::string storeDir = dir.file("writable");
  // A plain file in the directory's place makes writing fail even for a user whom permissions
  // would not stop.
  writeBytes(storeDir, "a file where the directory should be");
  LogCapture log;
  KeyValueStore store(storeDir);
  // The set reports failure but keeps the value in memory, where the reads below find it and a
  // later flush() can pick it up.
  EXPECT_FALSE(store.setInt("Nail_finger_1", 1));
  EXPECT_FALSE(store.setBool("FIRST_TIME", true));
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.inSync());
  EXPECT_EQ(store.getInt("Nail_finger_1"), 1);
  EXPECT_TRUE(store.getBool("FIRST_TIME"));
  // Three failed writes, one log line: a store that cannot save must not fill the log.
  EXPECT_EQ(log.count("KeyValueStore: cannot"), 1);

  std::filesystem::remove(storeDir);
  std::filesystem::create_directory(storeDir);
  // Writes both values still waiting in memory, without their being set again.
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(store.inSync());
  const KeyValueStore reopened(storeDir);
  EXPECT_EQ(reopened.getInt("Nail_finger_1"), 1);
  EXPECT_TRUE(reopened.getBool("FIRST_TIME"));
}

TEST(KeyValueStore, SettingTheSameValueAgainLeavesTheFilesAlone) {
  TempDir dir;
  KeyValueStore store(dir.path());
  store.setInt("HandSpaStrip", 1);
  store.setInt("HandSpaStrip", 2);
  const std::string current = readBytes(store.path());
  const std::string backup = readBytes(store.backupPath());
  // Counts as a success but writes nothing. A write here would move the current copy into the
  // backup and lose the older generation for no gain.
  EXPECT_TRUE(store.setInt("HandSpaStrip", 2));
  EXPECT_EQ(readBytes(store.path()), current);
  EXPECT_EQ(readBytes(store.backupPath()), backup);
  store.setInt("HandSpaStrip", 3);
  // A real change does move them on: the former current copy, holding 2, is now the backup.
  EXPECT_EQ(readBytes(store.backupPath()), current);
}

TEST(KeyValueStore, AnOverlongKeyIsRefusedAndLogged) {
  TempDir dir;
  LogCapture log;
  KeyValueStore store(dir.path());
  // One character over the limit is refused and not kept in memory either, so the read gives 0. A
  // key of exactly the limit is accepted.
  const std::string key(engine::kMaxStoreKeyLength + 1, 'k');
  EXPECT_FALSE(store.setInt(key, 1));
  EXPECT_EQ(store.getInt(key), 0);
  EXPECT_EQ(log.count("refused a key"), 1);
  EXPECT_TRUE(store.setInt(std::string(engine::kMaxStoreKeyLength, 'k'), 1));
}
