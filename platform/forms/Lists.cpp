/*
 * Holds the entries of list controls, moves their current entry and selection flags, and fills the
 * drive, folder and file lists. Entries live in items_, while the current index and its text are
 * properties that MakeCurrent sets as a pair, so every change of entries has to keep both in step.
 * NotifyList announces entry changes and flag changes; Click is raised separately, by the methods
 * that select. The folder and file lists check a path with ExistingFolder, store it, and let
 * Refresh read the disk and replace all entries through SetItems.
 */
#include "platform/forms/Lists.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// Sorted lists and the file lists order their entries alphabetically, letter case ignored.
bool SortsBefore(const std::string& a, const std::string& b) { return UCase(a) < UCase(b); }

// The real path of an existing folder (program text), from the root, without "." or ".."
// steps and without a trailing "/" (except the root); error 76 otherwise.
std::string ExistingFolder(const std::string& path) {
  std::string real = ResolvePath(path);
  std::error_code ec;
  // With an error code passed, a failed lookup gives false instead of an exception, so it ends in
  // the same error 76 as a missing folder.
  if (!fs::is_directory(real, ec)) {
    Raise(err::PathNotFound, ErrorText(err::PathNotFound) + ": " + path);
  }
  // The normal form matters to callers: DirListBox compares paths as text and climbs by cutting at
  // the last "/". For example "/data/./a/../b/" becomes "/data/b/" here and "/data/b" after the
  // loop below.
  const fs::path full = fs::absolute(fs::path(real), ec);
  if (!ec) real = full.lexically_normal().string();
  while (real.size() > 1 && real.back() == '/') real.pop_back();
  return ProgramText(real);
}

// The visible entries of a folder, of one type, in name order; hidden (dot) names left out.
template <class Keep>
std::vector<std::string> ListFolder(const std::string& folder, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened yields no entries, because the error goes to ec.
  for (const fs::directory_entry& entry : fs::directory_iterator(ResolvePath(folder), ec)) {
    const std::string name = ProgramText(entry.path().filename().string());
    if (!name.empty() && name[0] != '.' && keep(entry, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), SortsBefore);
  return names;
}

}  // namespace

// --- Entries --------------------------------------------------------------------------------

void ListControl::CheckIndex(Integer index, int error) const {
  if (index < 0 || index >= ListCount()) Raise(error);
}

void ListControl::AddItem(const std::string& item, std::optional<Integer> index) {
  Integer at = ListCount();
  // A given index wins over Sorted, and one equal to ListCount appends.
  if (index) {
    if (*index < 0 || *index > ListCount()) Raise(err::InvalidCall);
    at = *index;
  } else if (Sorted()) {
    // The binary search relies on the entries being in order already. Adding "b" to "a", "B", "c"
    // gives position 2, after its equal.
    const auto pos = std::upper_bound(items_.begin(), items_.end(), item,
                                      [](const std::string& text, const Item& entry) {
                                        return SortsBefore(text, entry.text);
                                      });
    at = static_cast<Integer>(pos - items_.begin());
  }
  items_.insert(items_.begin() + at, Item{item});
  newIndex_ = at;
  // The current entry stays the same entry.
  if (ListIndex() >= at) Set(PropertyId::ListIndex, Long{ListIndex() + 1});
  NotifyList(ListChange::Added, at);
}

void ListControl::RemoveItem(Integer index) {
  if (index < 0 || index >= ListCount()) Raise(err::InvalidCall);
  items_.erase(items_.begin() + index);
  newIndex_ = -1;
  // Losing the current entry also empties Text. Losing an earlier one only shifts the index: with
  // 5 current, removing 2 makes it 4 and the text stays right. Neither raises Click.
  if (ListIndex() == index) {
    MakeCurrent(-1);
  } else if (ListIndex() > index) {
    Set(PropertyId::ListIndex, Long{ListIndex() - 1});
  }
  NotifyList(ListChange::Removed, index);
}

void ListControl::Clear() {
  items_.clear();
  newIndex_ = -1;
  MakeCurrent(-1);
  Set(PropertyId::TopIndex, Long{0});
  NotifyList(ListChange::Cleared, -1);
}

void ListControl::SetItems(const std::vector<std::string>& items, Integer current) {
  Clear();
  // Entries bypass AddItem, so Sorted cannot reorder them and `current` still points at the entry
  // the caller meant.
  for (const std::string& item : items) items_.push_back(Item{item});
  for (Integer i = 0; i < ListCount(); ++i) NotifyList(ListChange::Added, i);
  if (current >= 0 && current < ListCount()) MakeCurrent(current);
}

std::string ListControl::List(Integer index) const {
  return index >= 0 && index < ListCount() ? items_[index].text : std::string();
}

void ListControl::SetList(Integer index, const std::string& text) {
  CheckIndex(index, 381);
  items_[index].text = text;
  // Text is a separate copy of the current entry's text and would otherwise go stale.
  if (index == ListIndex()) Set(PropertyId::Text, text);
  NotifyList(ListChange::Changed, index);
}

Long ListControl::ItemData(Integer index) const {
  CheckIndex(index, 381);
  return items_[index].data;
}

void ListControl::SetItemData(Integer index, Long data) {
  CheckIndex(index, 381);
  items_[index].data = data;
}

// --- Selection ------------------------------------------------------------------------------

void ListControl::MakeCurrent(Integer index) {
  Set(PropertyId::ListIndex, Long{index});
  Set(PropertyId::Text, List(index));
}

void ListControl::SetListIndex(Integer index) {
  if (index < -1 || index >= ListCount()) Raise(380, "Invalid property value");
  // The index is stored before Click is raised, so a handler that sets the same index again stops
  // here instead of recursing.
  if (index == ListIndex()) return;
  MakeCurrent(index);
  RaiseEvent(Click);
}

bool ListControl::Selected(Integer index) const {
  CheckIndex(index, 381);
  return MultiSelect() == vbMultiSelectNone ? index == ListIndex() : items_[index].selected;
}

// The index must already be checked by the caller.
void ListControl::Mark(Integer index, bool selected) {
  if (items_[index].selected == selected) return;
  items_[index].selected = selected;
  NotifyList(ListChange::Selection, index);
}

void ListControl::SetSelected(Integer index, bool selected) {
  CheckIndex(index, 381);
  if (MultiSelect() == vbMultiSelectNone) {
    // Deselecting works only on the current entry: with 3 current, deselecting 3 leaves none
    // current and raises Click, while deselecting 5 does nothing.
    if (selected || index == ListIndex()) SetListIndex(selected ? index : Integer{-1});
    return;
  }
  // Mark would skip an unchanged flag too, but Click must be skipped with it.
  if (items_[index].selected == selected) return;
  Mark(index, selected);
  RaiseEvent(Click);
}

Integer ListControl::SelCount() const {
  if (MultiSelect() == vbMultiSelectNone) return ListIndex() >= 0 ? 1 : 0;
  return static_cast<Integer>(
      std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

void ListControl::UserClickItem(Integer index, Integer Shift) {
  // A handler may unload the form; the scope delays its destruction until this method is done with
  // the list.
  EventScope scope;
  if (!Reachable() || index < 0 || index >= ListCount()) return;
  TakeFocus();
  if (MultiSelect() == vbMultiSelectNone) {
    SetListIndex(index);
    return;
  }
  const bool toggle = MultiSelect() == vbMultiSelectSimple || (Shift & vbCtrlMask) != 0;
  // Ctrl wins when both keys are held.
  const bool range = !toggle && (Shift & vbShiftMask) != 0;
  // The anchor moves with each click. With 2 current, Shift and 5 marks 2 to 5 and makes 5
  // current; Shift and 3 then marks 3 to 5 and clears 2.
  const Integer anchor = ListIndex() >= 0 ? ListIndex() : index;
  for (Integer i = 0; i < ListCount(); ++i) {
    if (toggle) {
      if (i == index) Mark(i, !items_[i].selected);
    } else if (range) {
      Mark(i, i >= std::min(anchor, index) && i <= std::max(anchor, index));
    } else {
      Mark(i, i == index);
    }
  }
  MakeCurrent(index);
  // Raised even when no flag changed, unlike a click in a single-selection list.
  RaiseEvent(Click);
}

void ListControl::UserSelect(Integer current, const std::vector<bool>& selected) {
  EventScope scope;
  if (!Reachable() || MultiSelect() == vbMultiSelectNone) return;
  // An impossible index keeps the present current entry.
  if (current < -1 || current >= ListCount()) current = ListIndex();
  // When the sizes differ, entries past the shorter one keep their flags.
  const std::size_t count = std::min(items_.size(), selected.size());
  bool changed = current != ListIndex();
  for (std::size_t i = 0; i < count && !changed; ++i) changed = items_[i].selected != selected[i];
  if (!changed) return;
  TakeFocus();
  // All flags and the current entry are settled before the one Click, so its handler sees the
  // final selection.
  for (std::size_t i = 0; i < count; ++i) Mark(static_cast<Integer>(i), selected[i]);
  MakeCurrent(current);
  RaiseEvent(Click);
}

// --- Drives, folders, files -----------------------------------------------------------------

DriveListBox::DriveListBox(Form* form, std::string name, Control* container)
    : ControlOf(form, std::move(name), container) {
  SetItems({"/"});
  SetListIndex(0);  // the list shows its drive, as the current entry
}

void DriveListBox::SetDrive(const std::string&) {
  if (Set(PropertyId::Drive, std::string("/"))) RaiseEvent(Change);
}

void DirListBox::SetPath(const std::string& path) {
  // Raises before anything is stored, which leaves the old list intact.
  const std::string folder = ExistingFolder(path);
  if (folder == Path()) return;
  Set(PropertyId::Path, folder);
  // The entries are refilled before Change, so a handler reads the new folder's list.
  Refresh();
  RaiseEvent(Change);
}

void DirListBox::Refresh() {
  const std::string open = Path();
  if (open.empty()) return;
  // The way down to the open folder, from the root.
  std::vector<std::string> entries;
  // For "/usr/lib" this puts "/usr", then "/" in front of it; the open folder follows at index 2.
  // For "/" the loop does not run and the index is 0.
  for (std::string above = open; above != "/";) {
    const std::size_t slash = above.rfind('/');
    if (slash == std::string::npos) break;
    above = slash == 0 ? std::string("/") : above.substr(0, slash);
    entries.insert(entries.begin(), above);
  }
  entries.push_back(open);
  const auto here = static_cast<Integer>(entries.size() - 1);
  // Avoids a double "/" below the root.
  const std::string prefix = open == "/" ? "/" : open + "/";
  for (const std::string& folder :
       ListFolder(open, [](const fs::directory_entry& e, const std::string&) {
         return e.is_directory();
       })) {
    entries.push_back(prefix + folder);
  }
  SetItems(entries, here);
}

std::string DirListBox::ChosenFolder() const {
  return ListIndex() >= 0 ? List(ListIndex()) : Path();
}

void DirListBox::DoubleClicked() {
  if (ListIndex() >= 0) SetPath(List(ListIndex()));
}

void FileListBox::SetPath(const std::string& path) {
  // There is no comparison with the old path: setting the same folder reads it again.
  Set(PropertyId::Path, ExistingFolder(path));
  Refresh();
}

void FileListBox::SetPattern(const std::string& pattern) {
  Set(PropertyId::Pattern, pattern);
  Refresh();
}

void FileListBox::SetFileName(const std::string& name) {
  const std::string normal = NormalizePath(name);
  const auto slash = normal.rfind('/');
  std::string bare = normal;
  if (slash != std::string::npos) {
    // For "/a.txt" the part before the slash is empty, so the root is named outright.
    SetPath(slash == 0 ? "/" : normal.substr(0, slash));
    bare = normal.substr(slash + 1);
  }
  if (bare.find_first_of("*?") != std::string::npos) {
    SetPattern(bare);
    return;
  }
  // Only names that passed Pattern are in the list; without a match the current entry stays as it
  // is.
  for (Integer i = 0; i < ListCount(); ++i) {
    if (UCase(List(i)) == UCase(bare)) {
      SetListIndex(i);
      return;
    }
  }
}

void FileListBox::Refresh() {
  if (Path().empty()) return;
  // Patterns are separated by ";".
  std::vector<std::string> patterns;
  std::string rest = Pattern();
  for (std::size_t semi; (semi = rest.find(';')) != std::string::npos; rest.erase(0, semi + 1)) {
    patterns.push_back(Trim(rest.substr(0, semi)));
  }
  // The loop stops at the last ";", so the final pattern, or a single one, is added here.
  patterns.push_back(Trim(rest));
  SetItems(ListFolder(Path(), [&](const fs::directory_entry& e, const std::string& name) {
    return e.is_regular_file() &&
           std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return WildcardMatch(name, p); });
  }));
}

}  // namespace vb
