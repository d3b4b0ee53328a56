#pragma once
// Control arrays: controls of one name told apart by an index.
//
//   vb::ControlArray<vb::OptionButton> CerStyleBut{this, "CerStyleBut"};
//   // in the form's constructor: the elements as designed, and the handler (index first)
//   for (vb::Integer i = 0; i <= 63; ++i) CerStyleBut.Add(i, &Frame3);
//   CerStyleBut.Click = [this](vb::Integer Index) { CerStyleBut_Click(Index); };
//   // at run time
//   CerStyleBut(3).SetValue(true);
//   lblD.Load(5);  lblD.Unload(5);
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/Events.h"

namespace vb {

class ControlArrayBase : public EventSet<Integer> {
public:
  ControlArrayBase(Form* form, std::string name) : form_(form), name_(std::move(name)) {}
  ControlArrayBase(const ControlArrayBase&) = delete;
  ControlArrayBase& operator=(const ControlArrayBase&) = delete;
  virtual ~ControlArrayBase() = default;

  const std::string& Name() const { return name_; }
  // The lowest and highest index and the number of elements (0 and -1 when empty).
  Integer LBound() const;
  Integer UBound() const;
  Integer Count() const { return static_cast<Integer>(elements_.size()); }
  bool Exists(Integer index) const { return elements_.count(index) != 0; }
  // Removes an element loaded at run time: error 340 when there is none, 362 for an element of
  // the design.
  void Unload(Integer index);

protected:
  using Elements = std::map<Integer, std::unique_ptr<Control>>;
  // The element; error 340 when there is none.
  Control& At(Integer index) const;
  // An element of the design.
  Control& AddElement(Integer index, Control* container);
  // A new element at run time, a copy of the lowest element's properties, hidden; error 360 when
  // the index is taken.
  Control& LoadElement(Integer index);
  Form* Owner() const { return form_; }
  const Elements& All() const { return elements_; }

private:
  virtual std::unique_ptr<Control> Make(Control* container) = 0;
  Control& Place(Integer index, Control* container, bool designed);

  Form* form_;
  std::string name_;
  Elements elements_;
  std::set<Integer> designed_;
};

template <class T>
class ControlArray : public ControlArrayBase {
public:
  using ControlArrayBase::ControlArrayBase;

  T& Add(Integer index, Control* container = nullptr) {
    return static_cast<T&>(AddElement(index, container));
  }
  T& Load(Integer index) { return static_cast<T&>(LoadElement(index)); }
  T& operator()(Integer index) const { return static_cast<T&>(At(index)); }
  T& operator[](Integer index) const { return static_cast<T&>(At(index)); }

  // The elements in index order.
  class iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    iterator() = default;
    explicit iterator(Elements::const_iterator it) : it_(it) {}
    T& operator*() const { return static_cast<T&>(*it_->second); }
    T* operator->() const { return &**this; }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++it_;
      return before;
    }
    bool operator==(const iterator&) const = default;

  private:
    Elements::const_iterator it_;
  };
  iterator begin() const { return iterator(All().begin()); }
  iterator end() const { return iterator(All().end()); }

private:
  std::unique_ptr<Control> Make(Control* container) override {
    return std::make_unique<T>(Owner(), Name(), container);
  }
};

}  // namespace vb
