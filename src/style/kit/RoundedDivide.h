#pragma once

#include <QtGlobal>

#include <cstdint>

namespace nookly {

// Rounded division of a blur box's sum of 8-bit pixels by its width, as a
// multiply and a shift: a division per pixel and pass was most of a blur's
// time. Exact for boxes under 2^16 pixels wide: a sum n of at most 256 × width,
// times the reciprocal's error of under width / 2^40, stays below one part in
// width.
class RoundedDivide {
public:
    explicit RoundedDivide(int div)
        : half_(std::uint64_t(div / 2)),
          recip_(((std::uint64_t(1) << 40) + std::uint64_t(div) - 1) / std::uint64_t(div))
    {
    }
    uchar operator()(std::uint32_t sum) const { return uchar(((std::uint64_t(sum) + half_) * recip_) >> 40); }

private:
    std::uint64_t half_;
    std::uint64_t recip_;
};

// The same in 16 bits, for boxes narrow enough that it stays exact: the
// reciprocal m = ceil(2^16 / width) is over by e / (width · 2^16) with e < width,
// which shifts no sum n across a multiple of the width while (n + width / 2) · e
// stays under 2^16. Whole rows of it then run as vector code.
class RoundedDivide16 {
public:
    explicit RoundedDivide16(int div)
        : half_(std::uint16_t(div / 2)), recip_(std::uint16_t(div > 1 ? (65536 + div - 1) / div : 0)),
          exact_(div > 1 && div <= 256 && (255 * div + div / 2) * (int(recip_) * div - 65536) < 65536)
    {
    }
    bool exact() const { return exact_; }
    uchar operator()(std::uint16_t sum) const
    {
        return uchar((std::uint32_t(std::uint16_t(sum + half_)) * recip_) >> 16);
    }

private:
    std::uint16_t half_;
    std::uint16_t recip_;
    bool exact_;
};

} // namespace nookly
