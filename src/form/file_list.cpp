/*
 * Two parallel vectors hold the list, the paths and one selected flag per path, and a row number
 * means the same entry in both. Append, remove and clear therefore change both before they tell
 * the view. selectionChanged takes the front end's own selection and calls nothing back.
 */
#include "form/file_list.h"

#include <algorithm>

namespace flugweg {

std::size_t FileList::selectedCountFrom(std::size_t position) const noexcept {
    std::size_t count = 0;
    for (std::size_t i = position; i < selected_.size(); ++i) {
        count += selected_[i] != 0 ? 1 : 0;
    }
    return count;
}

std::optional<std::size_t> FileList::firstSelected() const {
    const auto first = std::find(selected_.begin(), selected_.end(), char{1});
    if (first == selected_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(first - selected_.begin());
}

void FileList::clear() {
    paths_.clear();
    selected_.clear();
    view_.fileListCleared();
}

void FileList::append(std::vector<std::string> paths) {
    const std::size_t first = paths_.size();
    paths_.insert(paths_.end(), std::make_move_iterator(paths.begin()),
                  std::make_move_iterator(paths.end()));
    // New entries start unselected; the flags of the older ones keep their values.
    selected_.resize(paths_.size(), 0);
    view_.fileEntriesAdded(first, std::span<const std::string>(paths_).subspan(first));
}

// `position` must be below size(), as nothing checks it. Later entries move up one row, so the
// next entry then stands at the same position.
void FileList::remove(std::size_t position) {
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(position));
    selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(position));
    view_.fileEntryRemoved(position);
}

void FileList::setSelected(std::size_t position, bool selected) {
    selected_[position] = selected ? 1 : 0;
    view_.fileEntrySelected(position, selected);
}

void FileList::selectAll() {
    std::fill(selected_.begin(), selected_.end(), char{1});
    view_.allFileEntriesSelected();
}

void FileList::selectionChanged(const std::vector<Range>& selected) {
    std::fill(selected_.begin(), selected_.end(), char{0});
    for (const auto& [first, last] : selected) {
        // Both ends count, and a range past the end is cut: (2, 4) in a list of three sets only
        // row 2.
        for (std::size_t row = first; row <= last && row < selected_.size(); ++row) {
            selected_[row] = 1;
        }
    }
}

} // namespace flugweg
