// The two numeric setting fields of the window: key filter, commit, checks and spin steps.
#include "conversion/decimal_text.h"
#include "ui_main_window.h"
#include "window/dialogs.h"
#include "window/main_window.h"
#include "window/settings/setting_format.h"

#include <QSignalBlocker>
#include <optional>

namespace flugweg {
namespace {

constexpr int dminDecimals = 3;
constexpr int dzDecimals = 0;
constexpr int spinDecimals = 2;
constexpr long double dminStep = 0.1L;
constexpr long double dzStep = 5.0L;

std::optional<float> readSetting(const QLineEdit* edit) {
    return readFloatSetting(edit->text().toStdString());
}

QString shown(float value, int decimals) {
    return QString::fromStdString(formatSetting(value, decimals));
}

// The step is added in extended precision; the setting keeps 32 bits.
float stepped(float value, long double step) {
    return static_cast<float>(static_cast<long double>(value) + step);
}

} // namespace

void TForm1::warn(QLineEdit* edit, const QString& text) {
    // The box takes the focus from the field and gives it back when it closes; neither move
    // may commit a field again while this commit is running.
    const QSignalBlocker blockDmin(ui->EditDmin);
    const QSignalBlocker blockDz(ui->EditdZ);
    dialogs_.problem(text);
    edit->setFocus(Qt::OtherFocusReason);
}

void TForm1::checkNumber(QLineEdit* edit) {
    if (!readSetting(edit)) {
        warn(edit, QStringLiteral("Zahl eingeben!"));
    }
}

void TForm1::checkPositive(QLineEdit* edit) {
    checkNumber(edit);
    const std::optional<float> value = readSetting(edit);
    if (value && *value < 0.0F) {
        warn(edit, QStringLiteral("Positive Zahl eingeben!"));
    }
}

void TForm1::commitSetting(QLineEdit* sender, QLineEdit* field, float& setting, int decimals) {
    checkPositive(sender);
    // A text that is no number leaves the setting as it was; the field shows that value.
    if (const std::optional<float> value = readSetting(field)) {
        setting = *value < 0.0F ? 0.0F : *value;
    }
    field->setText(shown(setting, decimals));
}

void TForm1::EditDminExit(QLineEdit* sender) {
    commitSetting(sender, ui->EditDmin, dmin_, dminDecimals);
}

void TForm1::EditdZExit(QLineEdit* sender) {
    commitSetting(sender, ui->EditdZ, dz_, dzDecimals);
}

void TForm1::EditDminKeyPress(QLineEdit* sender, char16_t& key) {
    if (key == u'\r') {
        key = 0;
        if (sender == ui->EditDmin) {
            EditDminExit(sender);
        } else {
            EditdZExit(sender);
        }
        sender->selectAll();
        return;
    }
    const bool letThrough =
        key == u'\b' || key == u'-' || key == u'.' || (key >= u'0' && key <= u'9');
    if (!letThrough) {
        key = 0;
    }
}

void TForm1::SpinButton1UpClick() {
    dmin_ = stepped(dmin_, dminStep);
    SpinButton1Exit();
}

void TForm1::SpinButton1DownClick() {
    dmin_ = stepped(dmin_, -dminStep);
    SpinButton1Exit();
}

void TForm1::SpinButton1Exit() {
    ui->EditDmin->setText(shown(dmin_, spinDecimals));
    EditDminExit(ui->EditDmin);
}

void TForm1::SpinButton2UpClick() {
    dz_ = stepped(dz_, dzStep);
    SpinButton2Exit();
}

void TForm1::SpinButton2DownClick() {
    dz_ = stepped(dz_, -dzStep);
    SpinButton2Exit();
}

void TForm1::SpinButton2Exit() {
    ui->EditdZ->setText(shown(dz_, spinDecimals));
    EditdZExit(ui->EditdZ);
}

} // namespace flugweg
