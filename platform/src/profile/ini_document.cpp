/*
 * Turns a profile file into a list of lines, answers lookups from that list, edits it in memory
 * and writes it back by renaming a finished copy over the file. Load splits the decoded text into
 * each line's content and ending, and Save joins the same pieces again, so a line no edit touched
 * keeps both. A lookup goes from a section name to its header's line number and from there to a
 * key's line, by scanning or through the index LoadShared builds. Edits drop that index first,
 * because it stores line numbers that an insertion or removal would shift.
 */
#include "profile/ini_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <unordered_set>

#include "internal/ansi_text.h"
#include "internal/files.h"
#include "internal/last_error.h"
#include "internal/paths.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/text.h"

namespace platform::profile {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Strips spaces and tabs alone; any other character stays part of the text. The result is a view
// into the caller's string and must not outlive it.
std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section named by a header line ("[name]"), or nothing.
std::optional<std::u16string_view> HeaderName(std::u16string_view line) {
    line = Trim(line);
    // An empty name is still a name: "[]" gives an empty view rather than nothing, so callers that
    // test for presence treat the line as a header.
    if (line.empty() || line.front() != u'[') return std::nullopt;
    line.remove_prefix(1);
    auto close = line.find(u']');
    // The closing bracket may be missing, and text after the first one is ignored: "[Main" and "[
    // Main ] x" both name "Main".
    if (close != std::u16string_view::npos) line = line.substr(0, close);
    return Trim(line);
}

// The key and value of a "key=value" line, or nothing (comments, other lines).
bool SplitEntry(std::u16string_view line, std::u16string_view* key, std::u16string_view* value) {
    line = Trim(line);
    if (line.empty() || line.front() == u';' || line.front() == u'[') return false;
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c".
    auto eq = line.find(u'=');
    if (eq == std::u16string_view::npos) return false;
    *key = Trim(line.substr(0, eq));
    *value = Trim(line.substr(eq + 1));
    return true;
}

// Index keys and SeenNames entries are made here, while the scans compare with EqualsNoCase. Both
// ways must treat the same names as equal, or an indexed document would answer differently from a
// scanned one.
std::u16string Folded(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded)
        c = ppdui::FoldCase(c);
    return folded;
}

// The change time is kept beside the modification time because a program can set the latter back,
// while the former still moves on. Device and inode tell a replaced file from an edited one.
IniDocument::FileStamp StampOf(const struct stat& st) {
    IniDocument::FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<unsigned long long>(st.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    stamp.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    stamp.changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return stamp;
}

// The name of a file's new lines while they are written: the file's name, this and
// the writer's process number.
constexpr char kWriteSuffix[] = ".ppdui-write-";

// For "app.ini" this removes "app.ini.ppdui-write-123" but leaves "app.ini.ppdui-write-" and
// "app.ini.ppdui-write-12x", since at least one digit and nothing but digits must follow the
// prefix.
void RemoveStaleWrites(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + kWriteSuffix;
    std::error_code ec;
    // The error code forms keep a folder that cannot be listed from throwing; the clean-up then
    // simply ends.
    for (std::filesystem::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            ::unlink(it->path().c_str());
    }
}

}  // namespace

std::u16string ProfilePath(std::u16string_view fileName) {
    // One separator or colon is enough to keep the name as given, so "sub/app.ini" is not moved to
    // the Windows directory while "app.ini" is.
    if (fileName.find_first_of(u"\\/:") != std::u16string_view::npos)
        return std::u16string(fileName);
    return std::u16string(kWindowsDir) + u"\\" + std::u16string(fileName);
}

std::optional<IniDocument> IniDocument::Load(const std::filesystem::path& file) {
    // Read with plain calls: a directory or a file that cannot be read answers like
    // a missing one, never with an exception.
    // Opened without waiting: a FIFO in a profile file's place is refused below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return platform::FailWith(errno == ENOENT ? MissingFileError(file) : ErrorFromErrno(errno),
                                  std::nullopt);
    }
    struct stat st;
    // Opening a directory for reading succeeds, so the type has to be tested afterwards. Asking
    // the descriptor rather than the path describes the very file being read, even if the path is
    // replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return platform::FailWith(ERROR_FILE_NOT_FOUND, std::nullopt);
    }
    // Taken before the first read: a file that changes during the read then leaves an older stamp
    // here, and the next comparison in LoadShared sees the difference.
    const FileStamp stamp = StampOf(st);
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            return platform::FailWith(ErrorFromErrno(err), std::nullopt);
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    IniDocument doc;
    doc.stamp_ = stamp;
    std::u16string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        doc.utf16_ = true;
        // Low byte first, so 41 00 becomes U+0041. The unsigned casts keep bytes from 0x80 up from
        // being sign-extended into the high half. An odd last byte has no partner and is left out.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    } else {
        text = FromAnsi(bytes);
    }
    std::size_t pos = 0;
    while (pos < text.size()) {
        // "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}. Text that ends in a newline adds no empty
        // line after it, so Save does not grow the file.
        std::size_t nl = text.find(u'\n', pos);
        Line line;
        if (nl == std::u16string::npos) {
            line.text = text.substr(pos);
            pos = text.size();
        } else {
            line.text = text.substr(pos, nl - pos);
            line.end = u"\n";
            pos = nl + 1;
        }
        // The carriage return moves from the text to the ending, otherwise it would end up in
        // values and in the comparison of names.
        if (!line.text.empty() && line.text.back() == u'\r') {
            line.text.pop_back();
            line.end = u"\r" + line.end;
        }
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

// The new content goes to a temporary file in the same folder and then takes the file's name.
// Being in one folder keeps both on one filesystem, which rename needs.
bool IniDocument::Save(const std::filesystem::path& file) const {
    std::u16string text;
    for (const auto& l : lines_)
        text += l.text + l.end;
    std::string bytes;
    if (utf16_) {
        bytes = "\xFF\xFE";
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    } else {
        bytes = ToAnsi(text);
    }
    struct stat st;
    // Permissions for a file that does not exist yet: 0644. An existing file passes its own bits
    // on below, since the rename puts a new inode in its place.
    mode_t mode = 0666 & ~0022;
    if (::stat(file.c_str(), &st) == 0) {
        // Checked by hand because rename depends on the folder's permissions and would replace a
        // read-only file without complaint.
        if (IsReadOnlyMode(st.st_mode) || S_ISDIR(st.st_mode)) {
            return platform::FailWith(ERROR_ACCESS_DENIED, false);
        }
        mode = st.st_mode & 07777;
    }
    // Readers of the file see the old or the new lines, never a part. Every writer
    // holds the folder's lock while it writes, so a copy of this file that another
    // writer left (it was killed midway) is no one's: it is removed first.
    RemoveStaleWrites(file);
    std::filesystem::path temp = file;
    temp += kWriteSuffix + std::to_string(::getpid());
    // The umask can narrow the mode given here, so fchmod sets it again once the content is
    // written.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        return platform::FailWith(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno),
                                  false);
    }
    bool ok = true;
    for (std::size_t off = 0; off < bytes.size();) {
        // A write may take fewer bytes than offered; the offset moves by what was taken and the
        // loop goes on with the rest.
        ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        off += static_cast<std::size_t>(w);
    }
    ::fchmod(fd, mode);
    // Some filesystems report a failed write only on close, so its result counts before the rename
    // is tried.
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return platform::FailWith(ERROR_WRITE_FAULT, false);
    }
    return true;
}

bool IniDocument::Holds(std::u16string_view text) const {
    // Empty text is answered here because a conversion length of 0 is read as failure below.
    if (utf16_ || text.empty()) return true;
    BOOL usedDefault = FALSE;
    // With no output buffer the call only measures, but it still reports whether a character had
    // to be replaced by the code page's default.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, &usedDefault);
    return n > 0 && !usedDefault;
}

long IniDocument::FindSection(std::u16string_view section) const {
    section = Trim(section);
    // Once an index exists it is trusted alone, with no scan as a fallback. It must therefore
    // match the lines exactly, which is why the edits reset it.
    if (index_) {
        const auto found = index_->sections.find(Folded(section));
        return found == index_->sections.end() ? -1 : static_cast<long>(found->second);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = HeaderName(lines_[i].text);
        if (name && ppdui::EqualsNoCase(*name, section)) return static_cast<long>(i);
    }
    return -1;
}

// With the header at 0 and the next header at 3 the result is 3; for the last section it is the
// number of lines.
std::size_t IniDocument::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !HeaderName(lines_[i].text))
        ++i;
    return i;
}

long IniDocument::FindKey(std::size_t header, std::u16string_view key) const {
    key = Trim(key);
    if (index_) {
        // The header's line number is the key of the inner table, so `header` must come from
        // FindSection.
        const auto section = index_->keys.find(header);
        if (section == index_->keys.end()) return -1;
        const auto found = section->second.find(Folded(key));
        return found == section->second.end() ? -1 : static_cast<long>(found->second);
    }
    // The scan stops at the next header and returns the first match, so the first of several equal
    // keys wins, as it does in the index.
    std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        std::u16string_view k, v;
        if (SplitEntry(lines_[i].text, &k, &v) && ppdui::EqualsNoCase(k, key))
            return static_cast<long>(i);
    }
    return -1;
}

namespace {

// Names already listed, compared without regard to case: each name is looked up
// once, so a list of n names takes time in proportion to n.
class SeenNames {
  public:
    // True the first time a name (in any letter case) is offered.
    bool Add(std::u16string_view name) { return seen_.insert(Folded(name)).second; }

  private:
    std::unordered_set<std::u16string> seen_;
};

}  // namespace

// Gathers in one pass what the scans would find. Since emplace leaves an existing entry alone, the
// first section and the first key of a name stay.
void IniDocument::BuildIndex() {
    auto index = std::make_shared<Index>();
    std::unordered_map<std::u16string, std::size_t>* keys = nullptr;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (auto name = HeaderName(lines_[i].text)) {
            // Only the first header of a name counts; a later one's keys are not read.
            const bool first = index->sections.emplace(Folded(*name), i).second;
            // The pointer stays valid while later sections are added, because an unordered_map
            // does not move its elements when it grows. Null means that entries are skipped:
            // before the first header and under a repeated one.
            keys = first ? &index->keys[i] : nullptr;
            continue;
        }
        std::u16string_view k, v;
        if (keys && SplitEntry(lines_[i].text, &k, &v)) keys->emplace(Folded(k), i);
    }
    index_ = std::move(index);
}

// The map is locked for the lookup and for the update but not while the file is read. Two threads
// may thus load the same file at once; each gets a complete document and the later one stays in
// the map.
std::shared_ptr<const IniDocument> IniDocument::LoadShared(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const IniDocument>> kept;
    constexpr std::size_t kKeptFiles = 32;
    struct stat st;
    if (::stat(file.c_str(), &st) == 0) {
        std::lock_guard lock(mutex);
        const auto found = kept.find(file.native());
        // Handing out a shared pointer lets a caller go on using its document after the map has
        // replaced or dropped it.
        if (found != kept.end() && found->second->stamp_ == StampOf(st)) return found->second;
    }
    // File times advance in coarse steps: a file changed in place within the step
    // it was read in could keep its times and size. Only a file whose last change is
    // clearly older than the read is kept.
    constexpr long long kTimeStepNs = 50'000'000;
    // The clock is read before Load, so a change made during the load gives a small or negative
    // age and the document is not kept.
    const long long readAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::optional<IniDocument> doc = Load(file);
    if (!doc) return nullptr;
    doc->BuildIndex();
    auto shared = std::make_shared<const IniDocument>(std::move(*doc));
    const long long lastChange = std::max(shared->stamp_.modified, shared->stamp_.changed);
    std::lock_guard lock(mutex);
    // A file changed 20 ms before the read is under the 50 ms limit: the caller gets the document,
    // but any older entry goes and the next call reads again.
    if (readAt - lastChange < kTimeStepNs) {
        kept.erase(file.native());
        return shared;
    }
    // A full map is emptied as a whole instead of tracking which entry was used last; the files
    // are read again when next asked for.
    if (kept.size() >= kKeptFiles) kept.clear();
    kept[file.native()] = shared;
    return shared;
}

std::vector<std::u16string> IniDocument::Sections() const {
    std::vector<std::u16string> out;
    SeenNames seen;
    for (const auto& l : lines_) {
        auto name = HeaderName(l.text);
        // A repeated section is listed once, in the spelling of its first header.
        if (name && seen.Add(*name)) out.emplace_back(*name);
    }
    return out;
}

std::optional<std::vector<std::u16string>> IniDocument::Keys(std::u16string_view section) const {
    long header = FindSection(section);
    // Nothing means there is no such section, whereas an existing section without keys gives an
    // empty list.
    if (header < 0) return std::nullopt;
    std::vector<std::u16string> out;
    SeenNames seen;
    std::size_t end = SectionEnd(static_cast<std::size_t>(header));
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
        std::u16string_view k, v;
        if (SplitEntry(lines_[i].text, &k, &v) && seen.Add(k)) out.emplace_back(k);
    }
    return out;
}

std::optional<std::u16string> IniDocument::Value(std::u16string_view section,
                                                 std::u16string_view key) const {
    long header = FindSection(section);
    if (header < 0) return std::nullopt;
    long line = FindKey(static_cast<std::size_t>(header), key);
    if (line < 0) return std::nullopt;
    std::u16string_view k, v;
    // FindKey returned this line because it splits, so the result needs no test.
    SplitEntry(lines_[static_cast<std::size_t>(line)].text, &k, &v);
    // One pair of surrounding quotes is not part of the value.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::u16string(v);
}

void IniDocument::Set(std::u16string_view section, std::u16string_view key,
                      std::u16string_view value) {
    // Must come before FindSection, which would otherwise answer from the index. Other copies that
    // share the index keep their own reference.
    index_.reset();
    section = Trim(section);
    key = Trim(key);
    long header = FindSection(section);
    if (header < 0) {
        // Only the file's last line can lack a newline; without one the new header would be joined
        // to its text.
        if (!lines_.empty() && !lines_.back().end.ends_with(u'\n')) lines_.back().end = u"\r\n";
        lines_.push_back({u"[" + std::u16string(section) + u"]", u"\r\n"});
        lines_.push_back({std::u16string(key) + u"=" + std::u16string(value), u"\r\n"});
        return;
    }
    auto h = static_cast<std::size_t>(header);
    long line = FindKey(h, key);
    if (line >= 0) {
        auto& l = lines_[static_cast<std::size_t>(line)];
        std::u16string_view k, v;
        SplitEntry(l.text, &k, &v);
        // The key keeps the file's spelling, but blanks around it and the equals sign go: "  Size
        // = 1" set to 2 becomes "Size=2". The line's ending stays.
        l.text = std::u16string(k) + u"=" + std::u16string(value);
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t at = SectionEnd(h);
    // With the header at 0, "a=1" at 1, a blank at 2 and "[B]" at 3, the position goes from 3 to
    // 2, so the blank still separates the sections. It stops right after the header if the section
    // has no content.
    while (at > h + 1 && Trim(lines_[at - 1].text).empty())
        --at;
    if (!lines_[at - 1].end.ends_with(u'\n')) lines_[at - 1].end = u"\r\n";
    lines_.insert(lines_.begin() + static_cast<long>(at),
                  {std::u16string(key) + u"=" + std::u16string(value), u"\r\n"});
}

void IniDocument::RemoveKey(std::u16string_view section, std::u16string_view key) {
    index_.reset();
    long header = FindSection(section);
    if (header < 0) return;
    long line;
    // Repeated keys go as well; otherwise the next one would become the value. The header's number
    // stays valid because the erased lines come after it.
    while ((line = FindKey(static_cast<std::size_t>(header), key)) >= 0)
        lines_.erase(lines_.begin() + line);
}

void IniDocument::RemoveSection(std::u16string_view section) {
    index_.reset();
    long header = FindSection(section);
    if (header < 0) return;
    // Comments and blank lines up to the next header are part of the section and go with it.
    std::size_t end = SectionEnd(static_cast<std::size_t>(header));
    lines_.erase(lines_.begin() + header, lines_.begin() + static_cast<long>(end));
}

std::optional<std::vector<std::u16string>> IniDocument::SectionLines(
    std::u16string_view section) const {
    long header = FindSection(section);
    if (header < 0) return std::nullopt;
    std::vector<std::u16string> out;
    std::size_t end = SectionEnd(static_cast<std::size_t>(header));
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < end; ++i) {
        std::u16string_view t = Trim(lines_[i].text);
        // Lines without an equals sign are listed too; what remains is trimmed at both ends.
        if (t.empty() || t.front() == u';') continue;
        out.emplace_back(t);
    }
    return out;
}

void IniDocument::ReplaceSection(std::u16string_view section,
                                 const std::vector<std::u16string>& lines) {
    index_.reset();
    section = Trim(section);
    long header = FindSection(section);
    std::size_t at;
    if (header < 0) {
        if (!lines_.empty() && !lines_.back().end.ends_with(u'\n')) lines_.back().end = u"\r\n";
        lines_.push_back({u"[" + std::u16string(section) + u"]", u"\r\n"});
        at = lines_.size();
    } else {
        auto h = static_cast<std::size_t>(header);
        std::size_t end = SectionEnd(h);
        // The header line stays, with its spelling and whatever follows the bracket; the old body
        // goes whole, comments included.
        lines_.erase(lines_.begin() + static_cast<long>(h + 1),
                     lines_.begin() + static_cast<long>(end));
        if (!lines_[h].end.ends_with(u'\n')) lines_[h].end = u"\r\n";
        at = h + 1;
    }
    // The position advances with each insertion, which keeps the given order.
    for (const auto& l : lines)
        lines_.insert(lines_.begin() + static_cast<long>(at++), {l, u"\r\n"});
}

}  // namespace platform::profile
