#pragma once

// A form with a recording front end over a temporary folder holding a template, for the tests of
// the form's rules.

#include "form/form.h"
#include "platform/current_folder.h"
#include "platform/temp_folder.h"
#include "recording_view.h"
#include "support/igc_text.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::testing {

class FormFixture {
public:
    FormFixture() : templatePath(folder / "template.ovl") {
        writeFile(templatePath, templateBytes());
        (void)platform::setCurrentFolder(folder.path().string());
        form.create();
    }
    ~FormFixture() {
        // Out of the folder before it goes.
        (void)platform::setCurrentFolder(std::filesystem::temp_directory_path().string());
    }
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    // Writes a file below the fixture folder and gives its full path.
    std::string write(std::string_view relative, std::string_view bytes) const {
        const std::string path = this->path(relative);
        writeFile(path, bytes);
        return path;
    }
    // `relative` written with "/", given with the system's separators.
    std::string path(std::string_view relative) const {
        return std::filesystem::path(folder / relative).make_preferred().string();
    }

    // Lists the paths and selects the entries at `selected`, as a search and the user would.
    void fillList(const std::vector<std::string>& paths, const std::set<std::size_t>& selected) {
        FileList& files = form.files();
        files.clear();
        files.append(paths);
        std::vector<FileList::Range> ranges;
        for (const std::size_t row : selected) {
            ranges.emplace_back(row, row);
        }
        files.selectionChanged(ranges);
        view.listSelected.assign(paths.size(), false);
        for (const std::size_t row : selected) {
            view.listSelected[row] = true;
        }
    }
    // The entries, checked to be what the front end shows.
    std::vector<std::string> listed() const {
        std::vector<std::string> paths;
        for (std::size_t row = 0; row < form.files().size(); ++row) {
            paths.push_back(form.files().path(row));
        }
        if (paths != view.listed) {
            throw std::logic_error("the front end's list differs from the form's");
        }
        return paths;
    }
    std::vector<std::string> selected() const {
        std::vector<std::string> paths;
        for (std::size_t row = 0; row < form.files().size(); ++row) {
            if (form.files().isSelected(row) != view.listSelected.at(row)) {
                throw std::logic_error("the front end's selection differs from the form's");
            }
            if (form.files().isSelected(row)) {
                paths.push_back(form.files().path(row));
            }
        }
        return paths;
    }
    // Presses "Konvertieren" with the template chosen (if asked) and the question answered.
    void convert(bool yes = true) {
        if (!form.command().loadedTemplate()) {
            view.setNextOpenAnswer(templatePath);
        }
        view.setNextQuestionAnswer(yes);
        form.convert();
    }
    // Runs the work posted from beside the window, as the window's thread would; false when no
    // work was posted within a minute.
    bool finishWork() {
        if (!view.waitForPostedWork()) {
            return false;
        }
        form.workEnded();
        return true;
    }
    // Types `text` into a setting field, as the front end reports it, without leaving the field.
    void type(SettingField& field, const std::string& text) {
        view.settingTexts[field.id()] = text;
        field.edited(text);
    }
    // Types `text` into a setting field and leaves it.
    void commit(SettingField& field, const std::string& text) {
        type(field, text);
        field.commit();
    }

    TempFolder folder;
    std::string templatePath;
    RecordingView view;
    Form form{view, view};
};

} // namespace flugweg::testing
