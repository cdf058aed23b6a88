#pragma once
// A control array: controls of one kind sharing a name, told apart by their Index, which need
// not be contiguous. `Frame8[0]` is the element the form's code calls Frame8(0). The elements
// are registered with the form in the order of their indexes, all where the array is
// declared. All elements share one place, or each is given its own:
//
//   ControlArray<CommandButton> cmdFileMake{*this, "cmdFileMake", {{0, Place{SSTab1, 0}}, {1, Place{SSTab1, 1}}}};

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "ui/control.h"

namespace qv::ui {

template <class T>
class ControlArray {
public:
    struct Element {
        int index;
        Place place;
    };

    ControlArray(Form& form, const std::string& name, std::initializer_list<int> indexes, Place place = {})
    {
        for (const int i : indexes) Add(form, name, i, place);
    }
    // Each element in its own place, registered in the order given.
    ControlArray(Form& form, const std::string& name, std::initializer_list<Element> elements)
    {
        for (const Element& e : elements) Add(form, name, e.index, e.place);
    }
    // Elements 0 to count - 1.
    ControlArray(Form& form, const std::string& name, int count, Place place = {})
    {
        for (int i = 0; i < count; ++i) Add(form, name, i, place);
    }

    T& operator[](int index) const
    {
        auto it = elements_.find(index);
        if (it == elements_.end()) throw std::out_of_range("no control array element " + std::to_string(index));
        return *it->second;
    }
    bool Contains(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }

    // Calls fn(element) for each element in index order.
    void ForEach(const std::function<void(T&)>& fn) const
    {
        for (const auto& [index, element] : elements_) fn(*element);
    }
    // Gives every element the same handler, which learns the index of the element, as the
    // form's code writes one handler for the whole array: arr.Bind(&T::onClick, handler).
    template <class E>
    void Bind(E T::*event, const std::function<void(int)>& handler) const
    {
        for (const auto& [index, element] : elements_) {
            const int i = index;
            (*element).*event = [handler, i] { handler(i); };
        }
    }

private:
    void Add(Form& form, const std::string& name, int index, Place place)
    {
        auto element = std::make_unique<T>(form, name, place);
        element->index_ = index;
        elements_.emplace(index, std::move(element));
    }

    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace qv::ui
