#pragma once

#include "form/form_view.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flugweg {

// The file list: full paths exactly as the file system gave them, in the order found, each
// selected or not. The user's selection reaches it from the front end; the program's changes
// (filling, "Alle", removing converted entries) are made here and shown through the view.
class FileList {
public:
    // Rows from `first` to `last`, both included.
    using Range = std::pair<std::size_t, std::size_t>;

    explicit FileList(FormView& view) : view_(view) {}

    std::size_t size() const noexcept { return paths_.size(); }
    const std::string& path(std::size_t position) const { return paths_[position]; }
    bool isSelected(std::size_t position) const { return selected_[position] != 0; }
    // The first selected entry from the top.
    std::optional<std::size_t> firstSelected() const;
    // How many entries from `position` to the end are selected.
    std::size_t selectedCountFrom(std::size_t position) const noexcept;

    void clear();
    void append(std::vector<std::string> paths);
    void remove(std::size_t position);
    void setSelected(std::size_t position, bool selected);
    void selectAll();

    // The selection as the user left it in the front end's list.
    void selectionChanged(const std::vector<Range>& selected);

private:
    FormView& view_;
    std::vector<std::string> paths_;
    std::vector<char> selected_;
};

} // namespace flugweg
