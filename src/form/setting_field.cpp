#include "form/setting_field.h"

#include "conversion/decimal_text.h"
#include "form/setting_format.h"

#include <optional>
#include <string>
#include <utility>

namespace flugweg {
namespace {

// The spin steps show the stepped value with two decimals before the commit reads it back.
constexpr int spinDecimals = 2;

// A German pilot writes "2,5": every comma is read as the decimal point, so "2,5.1" holds two
// separators and is no number, as "1.2.3" is not.
std::optional<float> readSetting(std::string text) {
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    return readFloatSetting(text);
}

// The editing keys that arrive as control characters: Ctrl+A (select all), Ctrl+C, Ctrl+V,
// Ctrl+X and Ctrl+Z (undo).
bool isEditingKey(char32_t key) {
    return key == 0x01 || key == 0x03 || key == 0x16 || key == 0x18 || key == 0x1A;
}

} // namespace

SettingField::SettingField(FormView& view, FormDialogs& dialogs, bool& warningOpen, SettingId id,
                           std::string startText, int decimals, long double step,
                           std::function<void(float)> committed)
    : view_(view), dialogs_(dialogs), warningOpen_(warningOpen), id_(id), decimals_(decimals),
      step_(step), committed_(std::move(committed)), text_(std::move(startText)) {}

void SettingField::edited(std::string text) {
    text_ = std::move(text);
}

void SettingField::show(std::string text) {
    text_ = std::move(text);
    view_.showSettingText(id_, text_);
}

void SettingField::warn(const char* text) {
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{warningOpen_};
    warningOpen_ = true;
    dialogs_.showProblem(text);
    view_.setSettingFocus(id_);
}

bool SettingField::warnUnlessPositive() {
    const std::optional<float> value = readSetting(text_);
    if (!value) {
        warn("Zahl eingeben!");
        return false;
    }
    if (*value < 0.0F) {
        warn("Positive Zahl eingeben!");
        return false;
    }
    return true;
}

bool SettingField::commit() {
    if (warningOpen_) {
        return true;
    }
    const bool quiet = warnUnlessPositive();
    // Read again: the field may have been edited while the warning was open.
    if (const std::optional<float> value = readSetting(text_)) {
        value_ = *value < 0.0F ? 0.0F : *value;
    }
    shown_ = formatSetting(value_, decimals_);
    // The setting is what the field shows, never a fraction it hides: a later commit reads the
    // shown text back, and the value must not change then.
    if (const std::optional<float> shownValue = readSetting(shown_)) {
        value_ = *shownValue;
    }
    show(shown_);
    if (committed_) {
        committed_(value_);
    }
    return quiet;
}

bool SettingField::commitIfEdited() {
    return text_ == shown_ || commit();
}

bool SettingField::keyPress(char32_t key) {
    if (key == U'\r') {
        commit();
        view_.showSettingTextSelected(id_);
        return false;
    }
    return key == U'\b' || key == U'-' || key == U'.' || key == U',' ||
           (key >= U'0' && key <= U'9') || isEditingKey(key);
}

void SettingField::step(long double by) {
    // The step is added in extended precision; the setting keeps 32 bits.
    value_ = static_cast<float>(static_cast<long double>(value_) + by);
    spinExit();
}

void SettingField::spinExit() {
    show(formatSetting(value_, spinDecimals));
    commit();
}

void SettingField::stepUp() {
    step(step_);
}

void SettingField::stepDown() {
    step(-step_);
}

} // namespace flugweg
