#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace flugweg {

// Where the overlay bytes go. A sink remembers the first failure and ignores every write
// after it, so a conversion always runs to its end (leaving the template state as a complete
// run would) and the caller asks `failed()` once when it is done.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    virtual bool failed() const noexcept = 0;
    // Why the first failed write failed; empty while nothing failed.
    virtual std::string failure() const = 0;
};

// Collects the bytes in memory; used by tests, benchmarks and callers that write elsewhere.
class MemorySink final : public ByteSink {
public:
    void write(std::span<const std::uint8_t> bytes) override {
        data_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    bool failed() const noexcept override { return false; }
    std::string failure() const override { return {}; }
    const std::string& data() const noexcept { return data_; }
    std::string take() noexcept { return std::move(data_); }

private:
    std::string data_;
};

} // namespace flugweg
