#pragma once

// A window with scripted dialogs over a temporary folder of small logs and a template, for the
// tests of the convert command.

#include "cli/igc_fixture.h"
#include "platform/temp_folder.h"
#include "scripted_dialogs.h"
#include "window/main_window.h"
#include "window_helpers.h"

#include <QAbstractButton>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg::testing {

// The names in a folder, the temporary files of a write included.
inline std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A log of fix lines at the given pressure altitudes, after `dateLine` (none when empty) and
// `tasks` task lines, one position apart so every fix is a point of its own.
inline std::string fixLog(std::string_view dateLine, std::initializer_list<int> altitudes,
                          int tasks = 0) {
    std::string log = "AXXX001 Flugweg test\r\n";
    if (!dateLine.empty()) {
        log.append(dateLine).append("\r\n");
    }
    char line[64];
    for (int i = 0; i < tasks; ++i) {
        std::snprintf(line, sizeof line, "C%07dN%08dETURN%d\r\n", 4710000 + i, 1110000 + i, i);
        log += line;
    }
    int i = 0;
    for (const int altitude : altitudes) {
        std::snprintf(line, sizeof line, "B1200%02d%07dN%08dEA%05d%05d\r\n", i, 4700000 + i,
                      1100000 + i, altitude, altitude);
        log += line;
        ++i;
    }
    return log;
}

class ConvertFixture {
public:
    ConvertFixture() {
        templatePath = folder / "template.ovl";
        writeFile(templatePath, templateBytes());
        QDir::setCurrent(QString::fromStdString(folder.path().string()));
        form = std::make_unique<TForm1>(&dialogs);
        form->show();
        list = control<QListWidget>(*form, "ListBox1");
        preview = control<QListView>(*form, "ListBox2");
        convertButton = control<QAbstractButton>(*form, "SpeedButton3");
    }
    ~ConvertFixture() {
        form.reset();
        // Out of the folder before it goes.
        QDir::setCurrent(QDir::tempPath());
    }
    ConvertFixture(const ConvertFixture&) = delete;
    ConvertFixture& operator=(const ConvertFixture&) = delete;

    // Writes a file below the fixture folder and gives its full path.
    std::string write(std::string_view relative, std::string_view bytes) const {
        const std::string path = folder / relative;
        writeFile(path, bytes);
        return path;
    }
    std::string path(std::string_view relative) const { return folder / relative; }

    // Lists the paths in ListBox1 and selects the entries at `selected`.
    void fillList(const std::vector<std::string>& paths, const std::set<int>& selected) const {
        list->clear();
        for (const std::string& path : paths) {
            list->addItem(QString::fromStdString(path));
        }
        for (const int row : selected) {
            list->item(row)->setSelected(true);
        }
    }
    QStringList listed() const {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }
    QStringList selected() const {
        QStringList texts;
        for (const QListWidgetItem* item : list->selectedItems()) {
            texts << item->text();
        }
        return texts;
    }
    QString previewLine(int row) const { return preview->model()->index(row, 0).data().toString(); }

    // Presses "Konvertieren" with the template chosen (if asked) and the question answered.
    void convert(bool yes = true) {
        if (form->templatePath() == "Standard") {
            dialogs.setNextOpenAnswer(templatePath);
        }
        dialogs.setNextQuestionAnswer(yes);
        convertButton->click();
    }

    TempFolder folder;
    std::string templatePath;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
    QListWidget* list = nullptr;
    QListView* preview = nullptr;
    QAbstractButton* convertButton = nullptr;
};

} // namespace flugweg::testing
