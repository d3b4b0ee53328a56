#pragma once
// List controls: list and combo boxes, and the drive, folder and file lists.
//
// Setting ListIndex from code raises Click when the index changes; on a list with several
// selected entries SetSelected raises Click when an entry's flag changes; ComboBox::SetText
// raises Change when the text changes; DirListBox::SetPath and DriveListBox::SetDrive raise
// Change when they change.
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace vb {

class ListControl : public Control {
public:
  using Control::Control;

  // Adds an entry at the index, or (none given) at the end or, in a sorted list, in order
  // (ascending, letter case ignored, after equal entries). An index beyond ListCount raises
  // error 5.
  void AddItem(const std::string& item, std::optional<Integer> index = {});
  // An index outside the list raises error 5.
  void RemoveItem(Integer index);
  void Clear();

  // "" outside the list.
  std::string List(Integer index) const;
  // An index outside the list raises error 381.
  void SetList(Integer index, const std::string& text);
  Integer ListCount() const { return static_cast<Integer>(items_.size()); }
  // The current entry, -1 for none.
  Integer ListIndex() const { return Small(PropertyId::ListIndex); }
  // -1 .. ListCount - 1, else error 380. Raises Click when it changes.
  void SetListIndex(Integer index);
  // With MultiSelect 0, the current entry is the selected one.
  bool Selected(Integer index) const;
  void SetSelected(Integer index, bool selected);
  Integer SelCount() const;
  // vbMultiSelectNone 0, vbMultiSelectSimple 1, vbMultiSelectExtended 2.
  Integer MultiSelect() const { return Small(PropertyId::MultiSelect); }
  void SetMultiSelect(Integer v) { Set(PropertyId::MultiSelect, Long{v}); }
  bool Sorted() const { return Flag(PropertyId::Sorted); }
  void SetSorted(bool v) { Set(PropertyId::Sorted, v); }
  Long ItemData(Integer index) const;
  void SetItemData(Integer index, Long data);
  // Where the last AddItem put its entry; -1 after a removal.
  Integer NewIndex() const { return newIndex_; }
  // The first entry in view.
  Integer TopIndex() const { return Small(PropertyId::TopIndex); }
  void SetTopIndex(Integer v) { Set(PropertyId::TopIndex, Long{v}); }

  // A person's click on an entry. A single-selection list makes it current. MultiSelect 1
  // toggles it; MultiSelect 2 selects it alone, toggles it with Ctrl, or selects the range from
  // the current entry with Shift. It becomes current, and Click is raised.
  void UserClickItem(Integer index, Integer Shift = 0);
  // A person's change of the entries selected in a list of several (MultiSelect 1 or 2), made
  // on the screen's list by keys or the mouse: entry i becomes selected exactly when
  // `selected[i]` says so, `current` (-1 for none) the current entry, and Click is raised once
  // when anything changed, as for a click.
  void UserSelect(Integer current, const std::vector<bool>& selected);

protected:
  // Replaces every entry (the drive, folder and file lists reading the disk); `current` becomes
  // the current entry without an event.
  void SetItems(const std::vector<std::string>& items, Integer current = -1);

private:
  struct Item {
    std::string text;
    Long data = 0;
    bool selected = false;
  };
  void CheckIndex(Integer index, int error) const;
  // Sets the current entry and the text that follows it, without an event.
  void MakeCurrent(Integer index);
  void Mark(Integer index, bool selected);

  std::vector<Item> items_;
  Integer newIndex_ = -1;
};

class ListBox : public ControlOf<ControlKind::ListBox, ListControl> {
public:
  using ControlOf::ControlOf;
};

class ComboBox : public ControlOf<ControlKind::ComboBox, ListControl> {
public:
  using ControlOf::ControlOf;
  // vbComboDropdown 0, vbComboSimple 1, vbComboDropdownList 2 (no typing).
  Integer Style() const { return Small(PropertyId::Style); }
  void SetStyle(Integer v) { Set(PropertyId::Style, Long{v}); }

protected:
  bool Editable() const override { return Style() != vbComboDropdownList; }
};

// The drives: on this platform the one root "/", the current entry.
class DriveListBox : public ControlOf<ControlKind::DriveListBox, ListControl> {
public:
  DriveListBox(Form* form, std::string name, Control* container = nullptr);
  const std::string& Drive() const { return Str(PropertyId::Drive); }
  // Any drive ("C:", "c:\") is the root here.
  void SetDrive(const std::string& drive);
};

// The way to the open folder Path and what lies below it, as full paths: the folders above it
// from the root down, Path itself, the current entry, then its sub-folders in name order (letter
// case ignored). Path is empty until set. A person's click or arrow chooses an entry, above or
// below; a double click (or Enter) opens it, so the list goes back up as it goes down.
class DirListBox : public ControlOf<ControlKind::DirListBox, ListControl> {
public:
  using ControlOf::ControlOf;
  const std::string& Path() const { return Str(PropertyId::Path); }
  // An existing folder (found whatever the letter case); a missing one raises error 76 and
  // leaves the list as it was. Change when the folder changes.
  void SetPath(const std::string& path);
  void Refresh() override;
  // The folder a person points at: the entry chosen, else the open folder.
  std::string ChosenFolder() const;

protected:
  void DoubleClicked() override;
};

// The files of Path matching Pattern, bare names in name order (letter case ignored).
class FileListBox : public ControlOf<ControlKind::FileListBox, ListControl> {
public:
  using ControlOf::ControlOf;
  const std::string& Path() const { return Str(PropertyId::Path); }
  // As DirListBox::SetPath; reads the folder.
  void SetPath(const std::string& path);
  // One or more wildcard names separated by ";" ("*.txt;*.dat"); reads the folder.
  const std::string& Pattern() const { return Str(PropertyId::Pattern); }
  void SetPattern(const std::string& pattern);
  // The current entry ("" for none).
  std::string FileName() const { return List(ListIndex()); }
  // A name with a folder sets Path; a name with wildcards sets Pattern; a bare name makes that
  // entry current.
  void SetFileName(const std::string& name);
  // Reads the folder again; no entry is current afterwards.
  void Refresh() override;
};

}  // namespace vb
