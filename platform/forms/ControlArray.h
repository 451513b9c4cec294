#pragma once

#include <deque>
#include <stdexcept>
#include <string>

namespace platform {

// Controls that share one name and are told apart by an index, as in
// mycar(4). Only the indexes the layout creates exist; any other is an error.
template <class ControlType> class ControlArray {
public:
    ControlArray(const std::string& name, int first, int last) : first_(first)
    {
        for (int index = first; index <= last; ++index)
            elements_.emplace_back(name + "(" + std::to_string(index) + ")");
    }

    ControlType& operator[](int index)
    {
        if (index < first_ || index >= first_ + static_cast<int>(elements_.size()))
            throw std::out_of_range("control array element " + std::to_string(index) +
                                    " does not exist");
        return elements_[static_cast<std::size_t>(index - first_)];
    }
    const ControlType& operator[](int index) const
    {
        return const_cast<ControlArray&>(*this)[index];
    }

private:
    int first_;
    std::deque<ControlType> elements_; // a deque never moves its elements
};

} // namespace platform
