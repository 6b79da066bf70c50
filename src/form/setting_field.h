#pragma once

#include "form/form_dialogs.h"
#include "form/form_view.h"

#include <functional>
#include <string>

namespace flugweg {

// One numeric setting and the rules of its field: its text, the key filter, the commit with its
// two warnings, the format it is shown in, and the spin steps. The value is a 32-bit float, 0 or
// greater once committed. The field's text is the one the front end reported with edited(), or
// the one the field was last told to show.
//
// While a warning about a field is open, and while the focus goes back to that field, no field of
// the window commits: the box takes the focus from the field, and giving it back takes it from
// another, and neither is the user leaving a field. The fields of one window share `warningOpen`.
class SettingField {
public:
    // `startText`: the field's text before the first commit; `decimals`: how many the field shows
    // after a commit; `step`: one spin step. `committed` hears every value a commit stores.
    SettingField(FormView& view, FormDialogs& dialogs, bool& warningOpen, SettingId id,
                 std::string startText, int decimals, long double step,
                 std::function<void(float)> committed = {});

    float value() const noexcept { return value_; }
    SettingId id() const noexcept { return id_; }

    // The field's text changed (typed, pasted, or set by the window itself): it is `text` now.
    void edited(std::string text);

    // Validates the field's text (a comma counts as the decimal point), shows its value (a
    // negative one as 0) formatted and stores the value of that shown text: what the field shows
    // is what the setting holds, so committing the shown text again changes nothing. A text that is
    // no number is warned about and leaves the value as it was. True when no warning was shown.
    // Nothing happens while a warning is open.
    bool commit();
    // Commits the field, by the same rules, when its text is not the one the last commit showed:
    // what the user typed counts even before the field is left. True when no warning was shown.
    bool commitIfEdited();

    // Whether a typed character reaches the field: Backspace, "-", "." or "," (both the decimal
    // point), the digits and the editing keys Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z. Enter is
    // swallowed, but commits the field and selects its whole text.
    bool keyPress(char32_t key);

    // One spin step up or down from the stored value (typed text is replaced), passed through
    // two decimals and committed (so rounded to the field's decimals).
    void stepUp();
    void stepDown();
    // The end of a spin step: the stored value shown with two decimals, then committed.
    void spinExit();

private:
    bool warnUnlessPositive();
    void warn(const char* text);
    void step(long double by);
    void show(std::string text);

    FormView& view_;
    FormDialogs& dialogs_;
    bool& warningOpen_;
    SettingId id_;
    int decimals_;
    long double step_;
    std::function<void(float)> committed_;
    float value_ = 0.0F;
    std::string text_;  // what the field shows
    std::string shown_; // the text the last commit showed
};

} // namespace flugweg
