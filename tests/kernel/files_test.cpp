/*
 * Checks the Win32-style file calls against a temporary root whose drive_c folder stands for drive
 * C. Tests call them with platform paths and compare the result, the last error and often the
 * bytes on disk. HostPath maps a platform path to the host path behind it, and Put and Get build
 * on it, so a test can prepare or inspect a file without the calls it is testing. Many tests loop
 * over a table of cases, and a handle or file left by one row would change the next. The last
 * error is a shared slot, so it has to be read before another call can replace it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "temp_root.h"

namespace {

class FilesTest : public testing_support::TempRootTest {
  protected:
    // The host path of "C:\\..." spelled as the folders are spelled on disk.
    std::filesystem::path HostPath(const char16_t* platformPath) {
        // Dropping three characters removes the drive and its backslash, so
        // "C:\\WINDOWS\\data.bin" ends as drive_c/WINDOWS/data.bin under the root. If the leading
        // separator stayed, the join below would take the name as absolute and discard the root. A
        // path shorter than three characters makes substr throw.
        std::string p = ppdui::ToUtf8(platformPath).substr(3);
        for (auto& ch : p)
            if (ch == '\\') ch = '/';
        return root() / "drive_c" / p;
    }
    // Writes a file through the host file system at a platform path.
    void Put(const char16_t* platformPath, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before the next platform call. An existing file is replaced. The parent folder must
        // already exist, and a failed open goes unreported here.
        std::ofstream(HostPath(platformPath), std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so a test that must tell a missing
    // file from an empty one has to ask for its attributes instead.
    std::string Get(const char16_t* platformPath) {
        std::ifstream in(HostPath(platformPath), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The folder is spelled as on disk, because HostPath does not fold case. No test here creates
// WINDOWS, so the fixture's root has to contain it.
const char16_t kFile[] = u"C:\\WINDOWS\\data.bin";

// Crosses the creation dispositions with a file that is missing or holds "old". The content
// afterwards tells the dispositions that keep a file from those that empty it, and the last row
// shows that an unknown disposition leaves the file alone.
TEST_F(FilesTest, DispositionsOnExistingAndMissingFiles) {
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        DWORD error;
        const char* contentAfter;  // null: no file
    } cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
        {0, true, false, ERROR_INVALID_PARAMETER, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "disposition " << c.disposition << " exists " << c.exists);
        // Each row starts without the file that the previous row may have left. The result is
        // ignored because there may be nothing to delete.
        DeleteFileW(kFile);
        if (c.exists) Put(kFile, "old");
        // The marker proves that the open itself writes the last error. A plain success has to
        // replace 12345 with ERROR_SUCCESS, while CREATE_ALWAYS and OPEN_ALWAYS on an existing
        // file succeed and still report ERROR_ALREADY_EXISTS.
        SetLastError(12345);
        HANDLE h = CreateFileW(kFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE) {
            // The handle was opened with share mode 0, so leaving it open would make the
            // DeleteFileW of the next row fail.
            EXPECT_TRUE(CloseHandle(h));
        }
        // Null rows are opens that must fail without creating anything. Get would return an empty
        // string for them too, hence the attribute query.
        if (c.contentAfter)
            EXPECT_EQ(Get(kFile), c.contentAfter);
        else
            EXPECT_EQ(GetFileAttributesW(kFile), INVALID_FILE_ATTRIBUTES);
    }
}

// Two handles can coexist only if each one's access is allowed by the other's share mode, so the
// check runs both ways. In the fourth row the writer allows readers, but the reader does not allow
// writers and is refused; the fifth row adds FILE_SHARE_WRITE to the reader and opens. In the last
// row the first handle asks for neither reading nor writing, so its share mode of 0 does not shut
// out the reader.
TEST_F(FilesTest, SharingModesBetweenHandles) {
    struct Case {
        DWORD access1, share1, access2, share2;
        bool second;
    } cases[] = {
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false},
        {GENERIC_READ, 0, GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {0, 0, GENERIC_READ, FILE_SHARE_READ, true},
    };
    Put(kFile, "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.access1 << "/" << c.share1 << " then "
                                        << c.access2 << "/" << c.share2);
        HANDLE a = CreateFileW(kFile, c.access1, c.share1, nullptr, OPEN_EXISTING, 0, nullptr);
        // Without the first handle the second open would prove nothing about sharing, so the test
        // stops here.
        ASSERT_NE(a, INVALID_HANDLE_VALUE);
        HANDLE b = CreateFileW(kFile, c.access2, c.share2, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(b != INVALID_HANDLE_VALUE, c.second);
        if (b == INVALID_HANDLE_VALUE)
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        else
            CloseHandle(b);
        // Both handles have to be gone before the next row, or they would take part in its sharing
        // check.
        CloseHandle(a);
    }
    // Deleting needs every open handle to share deletion.
    HANDLE a =
        CreateFileW(kFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // This handle shares reading but not deletion, so the delete is refused; the same call
    // succeeds once the handle is closed.
    EXPECT_FALSE(DeleteFileW(kFile));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(a);
    EXPECT_TRUE(DeleteFileW(kFile));
}

// Follows one handle through writing, seeking, reading and truncation. The steps depend on the
// file position left by the step before, so their order matters.
TEST_F(FilesTest, ReadWriteSizeAndPosition) {
    HANDLE h =
        CreateFileW(kFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The count starts at 99, and the high size word below at 7, so that the checks fail if a call
    // leaves its output untouched.
    DWORD n = 99;
    EXPECT_TRUE(WriteFile(h, "hello world", 11, &n, nullptr));
    EXPECT_EQ(n, 11u);
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(h, &high), 11u);
    EXPECT_EQ(high, 0u);
    // The write left the position at 11. From offset 6 the read asks for 32 bytes and gets the 5
    // that remain, which counts as success.
    EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
    char buf[32] = {};
    EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "world");
    // At the end a read succeeds with no bytes.
    EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);
    // The position is 11, at the end of the file, so moving back by 20 would give -9. The seek has
    // to fail instead of stopping at 0.
    EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // SetEndOfFile cuts at the current position, so this seek decides the new size: 11 bytes
    // become 5 and "hello" remains.
    EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 5u);
    EXPECT_TRUE(CloseHandle(h));
    // Nothing was opened since the first close, so the value cannot belong to a newer handle and
    // must be refused.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Get(kFile), "hello");

    // A handle is used only for the access it was opened with.
    h = CreateFileW(kFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(WriteFile(h, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(h);
    h = CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(h);
    // The closed handle was open for writing only, yet the error is now ERROR_INVALID_HANDLE and
    // not ERROR_ACCESS_DENIED: whether the handle exists is settled before its access.
    EXPECT_FALSE(ReadFile(h, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
}

// Checks that case and slash direction do not matter in a lookup, and that failures are told
// apart: a malformed name, a missing folder on the way, or a missing last part. A name with ".."
// counts as malformed here, as does an empty one.
TEST_F(FilesTest, NamesResolveWithoutCaseAndErrorsNameTheCause) {
    Put(u"C:\\WINDOWS\\Mixed.Ini", "m");
    struct Case {
        const char16_t* name;
        DWORD attributes;
        DWORD error;
    } cases[] = {
        {u"c:\\windows\\MIXED.INI", FILE_ATTRIBUTE_NORMAL, 0},
        {u"C:/Windows/mixed.ini", FILE_ATTRIBUTE_NORMAL, 0},
        {u"C:\\WINDOWS", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"c:\\windows\\system32", FILE_ATTRIBUTE_DIRECTORY, 0},
        {u"C:\\WINDOWS\\missing.ini", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {u"C:\\nowhere\\missing.ini", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {u"C:\\WINDOWS\\..\\x.ini", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
        {u"C:\\WINDOWS\\a<b.ini", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
        {u"", INVALID_FILE_ATTRIBUTES, ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        // Each UTF-16 unit is narrowed to one char, which is enough for the ASCII names in this
        // table.
        SCOPED_TRACE(testing::Message()
                     << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        // Successful queries are expected to show 0, so the slot is cleared first. Otherwise the
        // WINDOWS row, whose open ends with ERROR_ACCESS_DENIED, would leak that code into the
        // system32 row after it.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesW(c.name), c.attributes);
        EXPECT_EQ(GetLastError(), c.error);
        HANDLE h =
            CreateFileW(c.name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (c.attributes == FILE_ATTRIBUTE_NORMAL) {
            EXPECT_NE(h, INVALID_HANDLE_VALUE);
            CloseHandle(h);
        } else {
            EXPECT_EQ(h, INVALID_HANDLE_VALUE);
            // Folder rows carry error 0 because their attribute query succeeds. Opening a folder
            // without FILE_FLAG_BACKUP_SEMANTICS is still refused, so 0 is read as
            // ERROR_ACCESS_DENIED here.
            EXPECT_EQ(GetLastError(), c.error ? c.error : ERROR_ACCESS_DENIED);
        }
    }
}

TEST_F(FilesTest, TheNameAsSpelledWinsAndOtherSpellingsFindTheFile) {
    // Two files whose names differ only in case: each spelling finds its own, and a
    // folder spelled in another case still leads to them.
    Put(u"C:\\WINDOWS\\Case.ini", "mixed");
    // This needs a host file system that distinguishes case; elsewhere the second Put would
    // overwrite the first file and the "mixed" rows would fail.
    Put(u"C:\\WINDOWS\\CASE.INI", "upper");
    // The link is later opened as LINK.INI, which shows that a link is found without regard to
    // case and then followed to the "upper" file.
    std::filesystem::create_symlink(HostPath(u"C:\\WINDOWS\\CASE.INI"),
                                    HostPath(u"C:\\WINDOWS\\link.ini"));
    // Put cannot create folders, so Sub has to exist before Deep.txt is written.
    std::filesystem::create_directories(HostPath(u"C:\\WINDOWS\\System32\\Sub"));
    Put(u"C:\\WINDOWS\\System32\\Sub\\Deep.txt", "deep");
    struct Case {
        const char16_t* name;
        const char* content;
    } cases[] = {
        {u"C:\\WINDOWS\\Case.ini", "mixed"},
        {u"C:\\WINDOWS\\CASE.INI", "upper"},
        {u"c:\\windows\\Case.ini", "mixed"},
        {u"C:/Windows/CASE.INI", "upper"},
        {u"C:\\WINDOWS\\LINK.INI", "upper"},
        {u"C:\\WINDOWS\\SYSTEM32\\Sub\\Deep.txt", "deep"},
        {u"c:\\windows\\system32\\SUB\\deep.TXT", "deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ppdui::ToUtf8(c.name));
        HANDLE h =
            CreateFileW(c.name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        char buf[16] = {};
        DWORD n = 0;
        EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
        // The content is what identifies the file: both spellings open something, and only "mixed"
        // or "upper" tells which one was picked.
        EXPECT_EQ(std::string(buf, n), c.content);
        CloseHandle(h);
    }

    // A new file goes into the folder that exists under another spelling, and a
    // later open in yet another spelling finds it instead of making a second one.
    HANDLE h =
        CreateFileW(u"c:\\windows\\New.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(HostPath(u"C:\\WINDOWS\\New.txt")));
    // A lower-case folder beside WINDOWS would mean that the create call took the given spelling
    // literally.
    EXPECT_FALSE(std::filesystem::exists(root() / "drive_c" / "windows"));
    h = CreateFileW(u"C:\\Windows\\NEW.TXT", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // OPEN_ALWAYS would succeed either way, so only this code proves that New.txt was found and no
    // second file was made.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(h);
    // CREATE_ALWAYS makes a file but not the folders leading to it.
    EXPECT_EQ(CreateFileW(u"C:\\Nowhere\\Deeper\\x.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A folder opens only when three things hold together: FILE_FLAG_BACKUP_SEMANTICS is set, the
// access is reading, and the disposition is OPEN_EXISTING. The refused rows break one or more of
// these and get ERROR_ACCESS_DENIED, except CREATE_NEW, which reports the taken name with
// ERROR_FILE_EXISTS.
TEST_F(FilesTest, FoldersOpenOnlyToBeReadWithBackupSemantics) {
    struct Case {
        const char16_t* name;
        DWORD access;
        DWORD disposition;
        DWORD flags;
        DWORD error;  // ERROR_SUCCESS: it opens
    } cases[] = {
        {u"C:\\WINDOWS", GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, ERROR_SUCCESS},
        {u"c:\\windows\\system32", GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
         ERROR_SUCCESS},
        {u"C:\\WINDOWS", GENERIC_READ, OPEN_EXISTING, 0, ERROR_ACCESS_DENIED},
        {u"C:\\WINDOWS", GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
         ERROR_ACCESS_DENIED},
        {u"C:\\WINDOWS", GENERIC_READ, OPEN_ALWAYS, FILE_FLAG_BACKUP_SEMANTICS,
         ERROR_ACCESS_DENIED},
        {u"C:\\WINDOWS", GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, FILE_FLAG_BACKUP_SEMANTICS,
         ERROR_ACCESS_DENIED},
        {u"C:\\windows", GENERIC_READ, CREATE_NEW, FILE_FLAG_BACKUP_SEMANTICS, ERROR_FILE_EXISTS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << ppdui::ToUtf8(c.name) << " access " << std::hex
                                        << c.access << " disposition " << c.disposition);
        SetLastError(12345);
        HANDLE h = CreateFileW(c.name, c.access, FILE_SHARE_READ, nullptr, c.disposition, c.flags,
                               nullptr);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.error == ERROR_SUCCESS);
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        // Whatever the outcome, the folder must still be a folder; CREATE_ALWAYS in particular
        // must not replace it with a file.
        EXPECT_EQ(GetFileAttributesW(c.name), FILE_ATTRIBUTE_DIRECTORY);
    }
}

// The read-only attribute has to block writing, deletion and being copied over, while reading
// stays possible. Clearing it must make the file deletable again.
TEST_F(FilesTest, ReadOnlyAttributeRefusesWritesAndDeletion) {
    Put(kFile, "keep");
    ASSERT_TRUE(SetFileAttributesW(kFile, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(kFile), FILE_ATTRIBUTE_READONLY);
    // CREATE_ALWAYS belongs in this list because it would empty the file; the refusal has to come
    // before any truncation.
    for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS}) {
        EXPECT_EQ(CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    EXPECT_FALSE(DeleteFileW(kFile));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // FALSE permits replacing an existing target, but the read-only attribute must still make the
    // copy fail.
    EXPECT_FALSE(CopyFileW(u"C:\\WINDOWS\\win.ini", kFile, FALSE));
    HANDLE h =
        CreateFileW(kFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    ASSERT_TRUE(SetFileAttributesW(kFile, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(kFile), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFileW(kFile));
    // A second delete reports a missing file, which shows that the first one removed it and that
    // the earlier ERROR_ACCESS_DENIED came from the attribute.
    EXPECT_FALSE(DeleteFileW(kFile));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Covers the limits on mappings and views, then the lifetime of views after their handles are
// closed.
TEST_F(FilesTest, FileMappingAndViews) {
    std::string content(100000, 'a');
    // Offset 70000 lies beyond 65536, so the marker is visible in both views mapped below: at
    // 70000 in the whole view and at 4464 in the tail.
    content[70000] = 'Z';
    Put(kFile, content);
    HANDLE f =
        CreateFileW(kFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    // A maximum size of 0 takes the current size of the file, here 100000 bytes.
    HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(m, nullptr);
    // The file handle was opened for reading only, so it cannot back a writable mapping. In the
    // same way, a read-only mapping cannot give a writable view.
    EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(MapViewOfFile(m, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // View offsets must be multiples of the 64 KiB allocation granularity. 4096 is aligned to a
    // page but not to that, while 65536 is accepted below.
    EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 4096, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MAPPED_ALIGNMENT);
    // The view would need 200000 bytes from a mapping of 100000.
    EXPECT_EQ(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 200000), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    auto* whole = static_cast<const char*>(MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(whole, nullptr);
    // A length of 0 maps up to the end, so this view covers 100000 - 65536 = 34464 bytes.
    auto* tail = static_cast<const char*>(MapViewOfFile(m, FILE_MAP_READ, 0, 65536, 0));
    ASSERT_NE(tail, nullptr);
    // Views outlive the handles; the file stays in use until the last view goes.
    CloseHandle(m);
    CloseHandle(f);
    EXPECT_EQ(whole[70000], 'Z');
    EXPECT_EQ(tail[70000 - 65536], 'Z');
    // Both handles are closed, so the views alone cause this refusal, and the code is
    // ERROR_ACCESS_DENIED and not a sharing violation. Truncating the file under a view has its
    // own error, checked next.
    EXPECT_FALSE(DeleteFileW(kFile));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreateFileW(kFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_USER_MAPPED_FILE);
    EXPECT_TRUE(UnmapViewOfFile(whole));
    // The address no longer names a view, even though the tail view of the same file is still
    // mapped.
    EXPECT_FALSE(UnmapViewOfFile(whole));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    EXPECT_TRUE(UnmapViewOfFile(tail));
    EXPECT_TRUE(DeleteFileW(kFile));
}

TEST_F(FilesTest, WritableMappingGrowsAndWritesTheFile) {
    HANDLE f =
        CreateFileW(kFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    // The new file is empty and size 0 means the size of the file, which leaves nothing to map.
    EXPECT_EQ(CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
    // Asking for 16 bytes on an empty file extends it at once; the size is checked before anything
    // is written through a view.
    HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READWRITE, 0, 16, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetFileSize(f, nullptr), 16u);
    auto* p = static_cast<char*>(MapViewOfFile(m, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "mapped", 6);
    EXPECT_TRUE(UnmapViewOfFile(p));
    CloseHandle(m);
    CloseHandle(f);
    // The file is 16 bytes long and only 6 were written, so just those are compared. The view and
    // both handles are released first, so the host read sees the finished file.
    EXPECT_EQ(Get(kFile).substr(0, 6), "mapped");
}

// The third argument decides about an existing target: TRUE refuses it, FALSE replaces it. The
// failures at the end separate a missing source from a missing target folder.
TEST_F(FilesTest, CopyFile) {
    Put(kFile, "source");
    const char16_t* copy = u"C:\\WINDOWS\\System32\\copy.bin";
    EXPECT_TRUE(CopyFileW(kFile, copy, TRUE));
    EXPECT_EQ(Get(copy), "source");
    EXPECT_FALSE(CopyFileW(kFile, copy, TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    // The source changes so that a copy that really replaced the target can be told from one that
    // left the old "source" text.
    Put(kFile, "second");
    EXPECT_TRUE(CopyFileW(kFile, copy, FALSE));
    EXPECT_EQ(Get(copy), "second");
    EXPECT_FALSE(CopyFileW(u"C:\\WINDOWS\\none.bin", copy, FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(CopyFileW(kFile, u"C:\\none\\copy.bin", FALSE));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, FolderCallsFollowTheBufferRule) {
    struct Case {
        // GetTempPathW takes its size before its buffer, so a lambda swaps the arguments. It
        // captures nothing and therefore converts to this plain function pointer.
        UINT (*call)(LPWSTR, UINT);
        std::u16string value;
    } cases[] = {
        {GetWindowsDirectoryW, u"C:\\WINDOWS"},
        {GetSystemDirectoryW, u"C:\\WINDOWS\\System32"},
        {[](LPWSTR b, UINT n) -> UINT { return GetTempPathW(n, b); }, u"C:\\WINDOWS\\Temp\\"},
    };
    for (const auto& c : cases) {
        const UINT len = static_cast<UINT>(c.value.size());
        WCHAR buf[MAX_PATH];
        EXPECT_EQ(c.call(nullptr, 0), len + 1);
        // A buffer that is too small returns the size needed with the terminator, and one that
        // fits returns the length without it. For the 10 characters of "C:\\WINDOWS", size 10
        // returns 11 and size 11 returns 10.
        EXPECT_EQ(c.call(buf, len), len + 1);
        EXPECT_EQ(c.call(buf, len + 1), len);
        EXPECT_EQ(std::u16string(buf), c.value);
        // The temp path ends in a backslash, so this also checks that a trailing separator still
        // leads to the folder.
        EXPECT_EQ(GetFileAttributesW(buf), FILE_ATTRIBUTE_DIRECTORY);
    }
}

TEST_F(FilesTest, TempFileNames) {
    WCHAR dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    WCHAR name[MAX_PATH];
    // A nonzero number is used as given and returned. Only three characters of the prefix count,
    // so "kvabc" and 0x1A2B give kva1A2B.TMP.
    EXPECT_EQ(GetTempFileNameW(dir, u"kvabc", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::u16string(name), u"C:\\WINDOWS\\Temp\\kva1A2B.TMP");
    EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);  // not created
    // With 0 the call picks the number itself and creates the file, which reserves the name: the
    // second call must come back with a different one.
    UINT unique = GetTempFileNameW(dir, u"kv", 0, name);
    EXPECT_NE(unique, 0u);
    EXPECT_EQ(GetFileAttributesW(name), FILE_ATTRIBUTE_NORMAL);  // created empty
    WCHAR second[MAX_PATH];
    EXPECT_NE(GetTempFileNameW(dir, u"kv", 0, second), 0u);
    EXPECT_NE(std::u16string(name), std::u16string(second));
    EXPECT_EQ(GetTempFileNameW(u"C:\\nowhere", u"kv", 0, name), 0u);
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

}  // namespace
