/*
 * Converts the mailbox users between three forms: numbered "name;tray" values of a profile
 * section, UserEntry values in a vector, and fixed-size records in a heap block. ParseUserValue
 * and UserValue translate single values, SetUsers builds the block, and UsersOf reads it back,
 * which is where WriteUsers gets its values. The heap passed to SetUsers or ReleaseUsers must be
 * the one the current block came from.
 */
#include "stores/mailbox_users.h"

#include "config/profile_text.h"
#include "platform/memory.h"
#include "settings/settings_text.h"
#include "stores/profile_lists.h"

using namespace config;

namespace stores {
namespace {

constexpr char16_t kUserPrefix[] = u"user";
constexpr DWORD kUserValueChars = 64;

}  // namespace

UserEntry ParseUserValue(std::u16string_view value) {
    const std::size_t semicolon = value.find(u';');
    std::u16string_view name = value.substr(0, semicolon);
    // Leaves room for the terminator in MailboxUser::name: a 40-character name keeps its first 31.
    if (name.size() > kUserNameChars - 1) name = name.substr(0, kUserNameChars - 1);
    long tray = 0;
    if (semicolon != std::u16string_view::npos) {
        std::size_t at = semicolon + 1;
        while (at < value.size() && value[at] == u' ')
            ++at;
        // The bound ends the loop long before the number can overflow. "70000" is read in full,
        // but does not fit a WORD and so becomes tray 0.
        for (; at < value.size() && value[at] >= u'0' && value[at] <= u'9' && tray < 0x10000; ++at)
            tray = tray * 10 + (value[at] - u'0');
    }
    return UserEntry{std::u16string(name), static_cast<WORD>(tray < 0x10000 ? tray : 0)};
}

std::u16string UserValue(std::u16string_view name, int tray) {
    return std::u16string(name) + u';' + DecimalText(tray);
}

std::vector<std::u16string> ReadUserValues(const std::u16string& file,
                                           const std::u16string& section) {
    return ReadNumberedList(file, section, kUserPrefix, kUserValueChars);
}

void WriteUsers(const std::u16string& file, const std::u16string& section,
                const MailboxUsers& users) {
    std::vector<std::u16string> values;
    for (const UserEntry& entry : UsersOf(users))
        values.push_back(UserValue(entry.name, entry.tray));
    WriteNumberedList(file, section, kUserPrefix, values);
}

std::vector<UserEntry> UsersOf(const MailboxUsers& users) {
    std::vector<UserEntry> entries;
    if (!users.users) return entries;
    for (WORD i = 0; i < users.userCount; ++i) {
        const MailboxUser& user = users.users[i];
        entries.push_back(UserEntry{std::u16string(settings::WideField(user.name)), user.tray});
    }
    return entries;
}

bool SetUsers(MailboxUsers& users, HANDLE heap, const std::vector<UserEntry>& entries) {
    // The old block goes first, so a failed allocation leaves an empty table. Entries obtained
    // from UsersOf stay usable because they hold copies of the names.
    ReleaseUsers(users, heap);
    // userCount is a WORD, so entries beyond 65535 are dropped.
    const std::size_t count = entries.size() < 0xFFFF ? entries.size() : 0xFFFF;
    if (count == 0) return true;
    auto* block =
        static_cast<MailboxUser*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, count * sizeof(MailboxUser)));
    if (!block) return false;
    for (std::size_t i = 0; i < count; ++i) {
        settings::SetWideField(block[i].name, entries[i].name);
        block[i].tray = entries[i].tray;
    }
    users.users = block;
    users.userCount = static_cast<WORD>(count);
    return true;
}

void ReleaseUsers(MailboxUsers& users, HANDLE heap) {
    if (users.users) HeapFree(heap, 0, users.users);
    users.users = nullptr;
    users.userCount = 0;
}

}  // namespace stores
