/*
 * Fills a chain of blocks and works out how many bytes of each are in use. Blocks before current_
 * are full, the one at current_ is filled up to cursor_, and those after it are spares from
 * earlier use. Emptying the buffer or taking back an open segment therefore only moves this
 * position, and size, output and reading back all go by used().
 */
#include "record_buffer.h"

#include <algorithm>
#include <span>

namespace flugweg::detail {
namespace {

// Small logs take little room; long ones soon reach blocks large enough for huge pages, where
// the memory resource offers them, so that the pages cost few faults.
constexpr std::size_t firstBlock = 64 * 1024;
constexpr std::size_t largestBlock = 8 * 1024 * 1024;
// 8 MiB / 64 KiB = 128, so the second block already has the largest size and later ones keep it.
constexpr std::size_t growth = largestBlock / firstBlock;

} // namespace

RecordBuffer::~RecordBuffer() {
    for (const Block& block : blocks_) {
        memory_->deallocate(block.data, block.capacity, unit);
    }
}

void RecordBuffer::clear() noexcept {
    current_ = 0;
    cursor_ = nullptr;
    limit_ = nullptr;
    head_ = nullptr;
    headBlock_ = 0;
    written_ = false;
}

void RecordBuffer::nextBlock() {
    // A null cursor_ means that no unit was placed since clear(), so filling starts at block 0 and
    // not at 1.
    const std::size_t index = cursor_ == nullptr ? 0 : current_ + 1;
    if (index == blocks_.size()) {
        const std::size_t capacity =
            blocks_.empty() ? firstBlock : std::min(blocks_.back().capacity * growth, largestBlock);
        blocks_.push_back(
            {static_cast<std::uint8_t*>(memory_->allocate(capacity, unit)), capacity});
    }
    current_ = index;
    cursor_ = blocks_[index].data;
    limit_ = cursor_ + blocks_[index].capacity;
}

void RecordBuffer::drop() noexcept {
    if (head_ == nullptr) {
        return;
    }
    // The segment may have run on into later blocks, so block and limit go back with the cursor.
    // With its head in the last unit of block 0, filling resumes at offset 65520 and block 1 is
    // used again.
    current_ = headBlock_;
    cursor_ = head_;
    limit_ = blocks_[current_].data + blocks_[current_].capacity;
    head_ = nullptr;
}

std::size_t RecordBuffer::used(std::size_t block) const noexcept {
    if (cursor_ == nullptr || block > current_) {
        return 0;
    }
    return block < current_ ? blocks_[block].capacity
                            : static_cast<std::size_t>(cursor_ - blocks_[block].data);
}

std::size_t RecordBuffer::size() const noexcept {
    std::size_t total = 0;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        total += used(i);
    }
    return total;
}

void RecordBuffer::writeTo(ByteSink& out) const {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (const std::size_t bytes = used(i)) {
            out.write(std::span<const std::uint8_t>(blocks_[i].data, bytes));
        }
    }
}

bool RecordBuffer::UnitReader::nextBlock() noexcept {
    // Spare blocks report 0 bytes used, which leaves at_ equal to end_, so the loop passes over
    // them until the list ends.
    while (at_ == end_) {
        if (block_ >= buffer_.blocks_.size()) {
            return false;
        }
        at_ = buffer_.blocks_[block_].data;
        end_ = at_ + buffer_.used(block_);
        ++block_;
    }
    return true;
}

} // namespace flugweg::detail
