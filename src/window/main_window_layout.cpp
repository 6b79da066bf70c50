// The main window's controls made from the layout's table: each kind rendered in Qt's widgets.
#include "window/main_window_layout.h"

#include "window/directory_list_box.h"
#include "window/drive_combo_box.h"
#include "window/settings/setting_edit.h"
#include "window/settings/spin_button.h"
#include "window/source/file_list_box.h"
#include "window/source/search_animation.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <type_traits>
#include <vector>

namespace flugweg {
namespace {

// Hands `use` the member of `role`, typed as the window holds it.
template <class Use> void withMember(MainWindowControls& c, ControlRole role, Use&& use) {
    // `use` gets a reference to the pointer member itself, so it can assign it as well as read it:
    // buildMainWindow() stores each new control this way, operator[] only looks. It must compile
    // for every pointer type named here. A new role needs its own case, since without one `use` is
    // not called and buildMainWindow() has no control to work on.
    switch (role) {
    case ControlRole::splitter:
        return use(c.splitter);
    case ControlRole::controlPanel:
        return use(c.controlPanel);
    case ControlRole::sourceHeading:
        return use(c.sourceHeading);
    case ControlRole::targetHeading:
        return use(c.targetHeading);
    case ControlRole::refreshButton:
        return use(c.refreshButton);
    case ControlRole::searchMaskLabel:
        return use(c.searchMaskLabel);
    case ControlRole::searchMaskField:
        return use(c.searchMaskField);
    case ControlRole::searchButton:
        return use(c.searchButton);
    case ControlRole::selectAllButton:
        return use(c.selectAllButton);
    case ControlRole::targetDriveBox:
        return use(c.targetDriveBox);
    case ControlRole::folderTree:
        return use(c.folderTree);
    case ControlRole::fileList:
        return use(c.fileList);
    case ControlRole::convertButton:
        return use(c.convertButton);
    case ControlRole::targetFolderList:
        return use(c.targetFolderList);
    case ControlRole::dminLabel:
        return use(c.dminLabel);
    case ControlRole::dminField:
        return use(c.dminField);
    case ControlRole::dminSpin:
        return use(c.dminSpin);
    case ControlRole::dzLabel:
        return use(c.dzLabel);
    case ControlRole::dzField:
        return use(c.dzField);
    case ControlRole::dzSpin:
        return use(c.dzSpin);
    case ControlRole::sourceFolderCaption:
        return use(c.sourceFolderCaption);
    case ControlRole::targetFolderCaption:
        return use(c.targetFolderCaption);
    case ControlRole::previewList:
        return use(c.previewList);
    case ControlRole::searchAnimation:
        return use(c.searchAnimation);
    }
}

// QRect's four numbers are left, top, width and height, in the same order as ScreenRect's, not the
// right and bottom edges.
QRect rectOf(const ScreenRect& r) {
    return {r.left, r.top, r.width, r.height};
}

// How the row's kind looks and behaves in Qt, beyond its place and caption.
void renderKind(QWidget& widget, ControlKind kind) {
    // The casts are unchecked: they rely on the table giving a role a kind that fits the type of
    // its member in MainWindowControls. Changing one means changing the other.
    switch (kind) {
    case ControlKind::splitter: {
        auto& frame = static_cast<QFrame&>(widget);
        frame.setCursor(QCursor(Qt::SplitHCursor));
        frame.setFrameShape(QFrame::NoFrame);
        break;
    }
    case ControlKind::panel:
        static_cast<QFrame&>(widget).setFrameShape(QFrame::NoFrame);
        break;
    case ControlKind::toolButton: {
        auto& button = static_cast<QToolButton&>(widget);
        // A click on the button leaves the keyboard focus where it was.
        button.setFocusPolicy(Qt::NoFocus);
        button.setIconSize(QSize(16, 16));
        button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button.setAutoRaise(true);
        break;
    }
    case ControlKind::button:
        // With auto-default on, Enter would press the focused button, as Space does.
        static_cast<QPushButton&>(widget).setAutoDefault(false);
        break;
    case ControlKind::tree: {
        auto& tree = static_cast<QTreeWidget&>(widget);
        // Keeps a double-click or an edit key from opening an editor on the folder's name.
        tree.setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree.setIconSize(QSize(16, 16));
        tree.setIndentation(main_window::treeIndent);
        tree.setHeaderHidden(true);
        break;
    }
    case ControlKind::fileList: {
        auto& list = static_cast<FileListBox&>(widget);
        list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Qt measures one row and takes its size for all, so a long list is laid out without
        // asking for each entry.
        list.setUniformItemSizes(true);
        break;
    }
    case ControlKind::captionPanel: {
        auto& panel = static_cast<QLabel&>(widget);
        panel.setFrameShape(QFrame::Panel);
        panel.setFrameShadow(QFrame::Raised);
        // A folder name that looks like markup, such as "<b>", is shown as written and not read as
        // rich text.
        panel.setTextFormat(Qt::PlainText);
        panel.setIndent(2);
        panel.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    case ControlKind::lineList: {
        auto& list = static_cast<QListView&>(widget);
        // Tab passes the preview by; a click still gives it the focus, and with it the scrolling
        // keys.
        list.setFocusPolicy(Qt::ClickFocus);
        list.setEditTriggers(QAbstractItemView::NoEditTriggers);
        list.setUniformItemSizes(true);
        break;
    }
    // These kinds need nothing beyond what their classes set. They are listed instead of left to a
    // default, so that the compiler can warn of a kind not handled here.
    case ControlKind::label:
    case ControlKind::edit:
    case ControlKind::settingEdit:
    case ControlKind::spin:
    case ControlKind::driveBox:
    case ControlKind::folderList:
    case ControlKind::animation:
        break;
    }
}

// The casts also match derived classes: the setting fields count as line edits, push and tool
// buttons as abstract buttons. For other widgets the caption is dropped. Texts set here do not
// reach the form, as the window connects its handlers later.
void setCaption(QWidget& widget, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(caption);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        edit->setText(caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(caption);
    }
}

} // namespace

// Gives null for a control that buildMainWindow() has not made yet.
QWidget* MainWindowControls::operator[](ControlRole role) const {
    QWidget* found = nullptr;
    // The const_cast is there because withMember() takes the struct as writable for
    // buildMainWindow(); this lambda receives a copy of the pointer and changes nothing.
    withMember(const_cast<MainWindowControls&>(*this), role,
               [&found](auto* member) { found = member; });
    return found;
}

QFont layoutFont(ControlFont font) {
    const FontLook look = main_window::fontLook(font);
    QFont made;
    // The Windows dialog face where it exists, else a sans of the same width class.
    made.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    // Guides Qt's choice when none of the families above is installed.
    made.setStyleHint(QFont::SansSerif);
    // Pixels rather than points, so that the text keeps its proportion to the layout's places,
    // which do not follow the screen's resolution.
    made.setPixelSize(look.pixels);
    made.setBold(look.bold);
    return made;
}

// Works in passes that depend on each other: all controls are made first, then fonts are set and
// labels measured with them, then the tab order is chained. Meant for one call on a window without
// a layout.
void buildMainWindow(QWidget& window, MainWindowControls& controls) {
    window.setObjectName(QStringLiteral("mainWindow"));
    window.resize(main_window::clientWidth, main_window::clientHeight);
    window.setWindowTitle(QString::fromUtf8(main_window::caption));
    // The splitter and the control panel side by side fill the window.
    auto* windowLayout = new QHBoxLayout(&window);
    windowLayout->setSpacing(0);
    windowLayout->setContentsMargins(0, 0, 0, 0);

    for (const ControlLayout& row : main_window::controls()) {
        // The panel's own row has to come before the rows placed on it, or controlPanel would
        // still be null here and they would have no parent.
        QWidget* parent = row.parent == ControlParent::panel
                              ? static_cast<QWidget*>(controls.controlPanel)
                              : &window;
        QWidget* made = nullptr;
        withMember(controls, row.role, [&](auto*& member) {
            // For a member of type QLabel* this strips the reference and the pointer and makes a
            // QLabel, so the struct alone decides the class. Each class needs a constructor taking
            // the parent, which then owns the control.
            member = new std::remove_pointer_t<std::remove_reference_t<decltype(member)>>(parent);
            made = member;
        });
        made->setObjectName(QString::fromLatin1(row.name));
        renderKind(*made, row.kind);
        setCaption(*made, QString::fromUtf8(row.caption));
        // Only the splitter and the panel go into the layout: the splitter keeps its width and the
        // panel takes the rest. Other controls keep fixed places relative to their parent, which
        // the window adjusts on resizing.
        if (row.kind == ControlKind::splitter) {
            made->setFixedWidth(row.place.width);
            windowLayout->addWidget(made);
        } else if (row.kind == ControlKind::panel) {
            windowLayout->addWidget(made);
        } else {
            made->setGeometry(rectOf(row.place));
        }
    }

    // Children inherit this font, so only rows with another one set their own below. It has to be
    // in place before the labels are measured.
    window.setFont(layoutFont(ControlFont::window));
    for (const ControlLayout& row : main_window::controls()) {
        QWidget* control = controls[row.role];
        if (row.font != ControlFont::window) {
            control->setFont(layoutFont(row.font));
        }
        // Labels size themselves to their text: the layout's widths fit the Windows dialog
        // font, a wider face would cut off the last letters.
        if (row.kind == ControlKind::label) {
            // Labels only ever widen here: at a laid-out width of 60, a text needing 72 gets 72
            // and one needing 50 keeps 60.
            control->resize(std::max(control->width(), control->sizeHint().width()),
                            control->height());
        }
    }

    // The settings' labels end where the target folder list begins, which would hide their last
    // letters ("Abstand (km" of "Abstand (km)"): a face too wide for that room is drawn smaller.
    for (QLabel* label : {controls.dminLabel, controls.dzLabel}) {
        // Both positions count from the same parent: a label at 200 and a list at 264 leave 64
        // pixels.
        const int room = controls.targetFolderList->x() - label->x();
        QFont font = label->font();
        // Each smaller font is set on the label before the next test, since sizeHint() measures
        // with the label's current font. The loop ends at 8 pixels even if the text is still too
        // wide.
        while (label->sizeHint().width() > room && font.pixelSize() > 8) {
            font.setPixelSize(font.pixelSize() - 1);
            label->setFont(font);
        }
        // Undoes any widening from the loop above that would reach under the list.
        label->resize(std::min(label->width(), room), label->height());
    }

    const std::vector<ControlRole> stops = main_window::tabStops();
    // Links each stop to the one before: A, B, C gives the pairs A-B and B-C. Fewer than two stops
    // set nothing.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(controls[stops[i - 1]], controls[stops[i]]);
    }
    // The animation belongs to the window, over the panel.
    controls.searchAnimation->raise();
}

} // namespace flugweg
