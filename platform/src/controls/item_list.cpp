/*
 * Keeps a list's items in step with the indices that point into them: inserting and deleting also
 * move the current index, so it stays on the same item. A message's text or data goes through
 * AddFromMessage to AddItem or InsertItem, and a sorted add only picks a position before handing
 * over to InsertItem. Sorting and finding share one case-folded comparison, so they agree on which
 * texts are equal. Repainting and notifying are left to the caller.
 */
#include "controls/item_list.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::controls {
namespace {

// Compares folded code units by number, not by locale rules; when one text is a prefix of the
// other, the shorter sorts first ("ab" before "ABC").
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        WCHAR x = ppdui::FoldCase(a[i]), y = ppdui::FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool ValidIndex(const ListState& list, int index) {
    return index >= 0 && index < static_cast<int>(list.items.size());
}

int AddItem(ListState& list, std::u16string text, bool sorted) {
    std::size_t at = list.items.size();
    if (sorted) {
        at = 0;
        // The <= puts a new item after its equals: "B" added to a, b, c lands at 2. The scan
        // assumes the list is already in order.
        while (at < list.items.size() && CompareNoCase(list.items[at].text, text) <= 0)
            ++at;
    }
    return InsertItem(list, static_cast<int>(at), std::move(text));
}

int InsertItem(ListState& list, int index, std::u16string text) {
    if (index == -1) index = static_cast<int>(list.items.size());
    if (index < 0 || index > static_cast<int>(list.items.size())) return -1;
    list.items.insert(list.items.begin() + index, ListItem{std::move(text), 0, false});
    // With current 2, an insert at 2 moves it to 3. No selection (-1) is below any valid index and
    // stays.
    if (list.current >= index) ++list.current;
    return index;
}

int DeleteItem(ListState& list, int index) {
    if (!ValidIndex(list, index)) return -1;
    list.items.erase(list.items.begin() + index);
    if (list.current == index)
        list.current = -1;
    else if (list.current > index)
        --list.current;
    if (list.caret >= static_cast<int>(list.items.size()))
        list.caret = std::max(0, static_cast<int>(list.items.size()) - 1);
    return static_cast<int>(list.items.size());
}

int FindItem(const ListState& list, int start, std::u16string_view text, bool exact) {
    int n = static_cast<int>(list.items.size());
    if (n == 0) return -1;
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
        // With start 2 of 4 items this visits 3, 0, 1, 2, so the start item is tried last; start
        // -1 begins at 0.
        int i = (start + k) % n;
        std::u16string_view item = list.items[static_cast<std::size_t>(i)].text;
        if (exact) {
            if (CompareNoCase(item, text) == 0) return i;
        } else if (item.size() >= text.size() &&
                   CompareNoCase(item.substr(0, text.size()), text) == 0) {
            return i;
        }
    }
    return -1;
}

LRESULT CopyItemText(const ListState& list, int index, WCHAR* out) {
    if (!ValidIndex(list, index)) return -1;
    const std::u16string& t = list.items[static_cast<std::size_t>(index)].text;
    // A null buffer just asks for the length; otherwise it needs room for one more unit, the
    // terminator.
    if (out) {
        std::copy(t.begin(), t.end(), out);
        out[t.size()] = 0;
    }
    return static_cast<LRESULT>(t.size());
}

int IndexArg(WPARAM wParam) {
    // Keeping the low 32 bits as signed turns 0xFFFFFFFF into -1 even where WPARAM is 64 bits
    // wide.
    return static_cast<int>(static_cast<LONG>(wParam));
}

int AddFromMessage(ListState& list, bool insert, WPARAM wParam, LPARAM lParam, bool hasStrings,
                   bool sorted) {
    std::u16string text =
        hasStrings ? std::u16string(ppdui::WideView(reinterpret_cast<LPCWSTR>(lParam))) : u"";
    // Items without strings are appended even when sorting is asked for, as their texts are all
    // empty.
    int index = insert ? InsertItem(list, IndexArg(wParam), text)
                       : AddItem(list, text, sorted && hasStrings);
    if (index >= 0 && !hasStrings)
        list.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
    return index;
}

LRESULT ItemData(const ListState& list, int index) {
    if (!ValidIndex(list, index)) return -1;
    return static_cast<LRESULT>(list.items[static_cast<std::size_t>(index)].data);
}

bool SetItemData(ListState& list, int index, LPARAM data) {
    if (!ValidIndex(list, index)) return false;
    list.items[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(data);
    return true;
}

bool SetItemHeight(int& height, LPARAM lParam) {
    if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return false;
    height = LOWORD(lParam);
    return true;
}

}  // namespace platform::controls
