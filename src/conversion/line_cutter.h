#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flugweg {

// The first CR, LF or NUL byte in [from, end), or `end`: where a line stops.
const char* findLineStop(const char* from, const char* end) noexcept;

// Cuts a text that arrives in pieces (as a file is read) into the lines LineBuffer would give
// for the whole text: a line ends at CR LF, CR or LF, a NUL byte ends the text, and no empty
// line follows a final line end. Only a line that spans two pieces is copied, into a carry
// that is kept for the next line that needs it.
class LineCutter {
public:
    // Hands every line completed by `piece` to `take`. False once a NUL byte has ended the text:
    // nothing after it is a line.
    template <class Take> bool feed(std::string_view piece, Take&& take);
    // Hands on the last line when the text ends without a line end, and starts over.
    template <class Take> void finish(Take&& take);
    void reset() noexcept {
        carry_.clear();
        afterCr_ = false;
        ended_ = false;
    }

private:
    std::string carry_;    // the start of a line that the last piece did not end
    bool afterCr_ = false; // the last piece ended with CR: an LF at the next one's head is its pair
    bool ended_ = false;   // a NUL byte ended the text
};

template <class Take> bool LineCutter::feed(std::string_view piece, Take&& take) {
    if (ended_) {
        return false;
    }
    const char* at = piece.data();
    const char* const end = at + piece.size();
    if (afterCr_ && at < end) {
        afterCr_ = false;
        if (*at == '\n') {
            ++at;
        }
    }
    while (at < end) {
        const char* const stop = findLineStop(at, end);
        if (stop == end) {
            carry_.append(at, end);
            return true;
        }
        std::string_view line(at, static_cast<std::size_t>(stop - at));
        if (!carry_.empty()) {
            carry_.append(line);
            line = carry_;
        }
        if (*stop == '\0') {
            if (!line.empty()) {
                take(line);
            }
            carry_.clear();
            ended_ = true;
            return false;
        }
        take(line);
        carry_.clear();
        if (*stop == '\r') {
            if (stop + 1 == end) {
                afterCr_ = true;
                return true;
            }
            at = stop + (stop[1] == '\n' ? 2 : 1);
        } else {
            at = stop + 1;
        }
    }
    return true;
}

template <class Take> void LineCutter::finish(Take&& take) {
    if (!ended_ && !carry_.empty()) {
        take(std::string_view(carry_));
    }
    reset();
}

} // namespace flugweg
