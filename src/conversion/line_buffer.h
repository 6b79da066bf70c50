#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace flugweg {

// The text lines of one log: the file's bytes in one block plus the span of every line.
// A line ends at CR LF, CR or LF; a NUL byte ends the text. No empty line follows a final
// line end. Lines are bytes, in whatever encoding the recorder wrote.
class LineBuffer {
public:
    LineBuffer() = default;
    // Takes the raw bytes of a file and splits them into lines.
    // The line spans come from `memory`, so that a reader can give a large log pages that
    // are cheap to touch.
    explicit LineBuffer(std::string bytes,
                        std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    // Splits bytes held elsewhere, which `owner` keeps alive as long as this buffer or a copy
    // of it lives; lets a reader hand over its own block without copying it.
    LineBuffer(std::shared_ptr<const void> owner, std::string_view bytes,
               std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    std::size_t size() const noexcept { return spans_.size(); }
    bool empty() const noexcept { return spans_.empty(); }
    std::string_view operator[](std::size_t index) const noexcept {
        const Span s = spans_[index];
        return {text_.data() + s.begin, s.length};
    }
    // The bytes the lines were cut from (up to a NUL byte, if any).
    std::string_view text() const noexcept { return text_; }

    // A plain forward iteration over the lines as string_views.
    class const_iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const LineBuffer* owner, std::size_t index) : owner_(owner), index_(index) {}
        std::string_view operator*() const noexcept { return (*owner_)[index_]; }
        const_iterator& operator++() noexcept {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) noexcept {
            auto copy = *this;
            ++index_;
            return copy;
        }
        bool operator==(const const_iterator& other) const noexcept = default;

    private:
        const LineBuffer* owner_ = nullptr;
        std::size_t index_ = 0;
    };
    const_iterator begin() const noexcept { return {this, 0}; }
    const_iterator end() const noexcept { return {this, spans_.size()}; }

    // Largest text a buffer takes; line spans are kept in 32 bits.
    static constexpr std::size_t maxTextSize = 0xFFFFFFFFu;

private:
    struct Span {
        std::uint32_t begin;
        std::uint32_t length;
    };
    void split();

    std::shared_ptr<const void> owner_;
    std::string_view text_;
    std::pmr::vector<Span> spans_;
};

} // namespace flugweg
