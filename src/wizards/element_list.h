#pragma once
// The elements of a list page: a vector of records that each carry an element id from the running number as
// their field `id`. Rows of the page's grid are matched to elements by this id only.

#include "foundation/running_number.h"

#include <algorithm>
#include <vector>

namespace wizard_list {

template <class T> T* Find(std::vector<T>& elements, int id)
{
    auto it = std::find_if(elements.begin(), elements.end(), [id](const T& e) { return e.id == id; });
    return it == elements.end() ? nullptr : &*it;
}
template <class T> const T* Find(const std::vector<T>& elements, int id)
{
    return Find(const_cast<std::vector<T>&>(elements), id);
}

// Appends the element under a new id and returns the id.
template <class T> int Append(std::vector<T>& elements, T element)
{
    element.id = NextRunningNumber();
    elements.push_back(std::move(element));
    return elements.back().id;
}

// Overwrites the element of that id; it keeps its id.
template <class T> bool Replace(std::vector<T>& elements, int id, T element)
{
    T* target = Find(elements, id);
    if (!target)
        return false;
    element.id = id;
    *target = std::move(element);
    return true;
}

// Removes the element of that id; the following ones move up.
template <class T> bool Erase(std::vector<T>& elements, int id)
{
    auto it = std::find_if(elements.begin(), elements.end(), [id](const T& e) { return e.id == id; });
    if (it == elements.end())
        return false;
    elements.erase(it);
    return true;
}

// Exchanges the elements at two positions (the page's Up and Down).
template <class T> bool SwapAt(std::vector<T>& elements, int first, int second)
{
    const int count = static_cast<int>(elements.size());
    if (first < 0 || second < 0 || first >= count || second >= count)
        return false;
    std::swap(elements[first], elements[second]);
    return true;
}

// Whether an element other than the one of `skipId` (0: none skipped) satisfies `same`.
template <class T, class P> bool AnyOther(const std::vector<T>& elements, int skipId, P same)
{
    return std::any_of(elements.begin(), elements.end(), [&](const T& e) { return e.id != skipId && same(e); });
}

}  // namespace wizard_list
