#include "scoring/route_search.h"

#include "scoring/geodesic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace flugweg::scoring {
namespace {

constexpr std::uint32_t noNode = std::numeric_limits<std::uint32_t>::max();
// Floating-point dust in the bounds: the bounds carry far larger margins of their own.
constexpr double boundSlack = 1e-6;

struct Box {
    std::array<double, 3> low{};
    std::array<double, 3> high{};

    void take(const SpacePoint& p) {
        const std::array<double, 3> c{p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], c[k]);
            high[k] = std::max(high[k], c[k]);
        }
    }
    static Box empty() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {{inf, inf, inf}, {-inf, -inf, -inf}};
    }
};

double farthestChord(const Box& a, const Box& b) noexcept {
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = std::max(a.high[k] - b.low[k], b.high[k] - a.low[k]);
        sum += d * d;
    }
    return std::sqrt(sum);
}

double nearestChord(const Box& a, const Box& b) noexcept {
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = std::max({0.0, a.low[k] - b.high[k], b.low[k] - a.high[k]});
        sum += d * d;
    }
    return std::sqrt(sum);
}

// Vincenty's method and the sums of a reach, in metres: far more than their error.
constexpr double reachSlack = 0.001;
// Reaches are summed only for points less than about 120 degrees apart: Vincenty's method
// settles there to a fraction of a millimetre, not always near the antipode.
constexpr double trustedChord = 11e6;

double farthestCorner(const SpacePoint& p, const Box& box) noexcept {
    const double c[3] = {p.x, p.y, p.z};
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = std::max(c[k] - box.low[k], box.high[k] - c[k]);
        sum += d * d;
    }
    return std::sqrt(sum);
}

double chord(const SpacePoint& a, const SpacePoint& b) noexcept {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Centikm roundedCentikm(double metres) noexcept {
    return static_cast<Centikm>(std::floor(metres / 10 + 0.5));
}

// Consecutive fixes halved again and again down to single fixes, each block with its box.
struct Block {
    std::uint32_t first = 0;
    std::uint32_t last = 0; // inclusive
    std::uint32_t left = noNode;
    std::uint32_t right = noNode;
    double extent = 0; // the box's diagonal
    double reach = 0;  // metres: no fix of the block is farther from its first fix than this
    Box box;

    bool single() const noexcept { return left == noNode; }
};

struct Closing {
    Centikm centikm = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

class Search {
public:
    Search(std::span<const ScoringFix> fixes, const SearchLimits& limits)
        : fixes_(fixes), limits_(limits), legCache_(legCacheSize) {
        if (limits_.budget.count() > 0) {
            deadline_ = std::chrono::steady_clock::now() + limits_.budget;
        }
        points_.reserve(fixes.size());
        for (const ScoringFix& fix : fixes) {
            points_.push_back(spacePoint(fix.latitude, fix.longitude));
        }
        blocks_.reserve(2 * fixes.size());
        if (!fixes.empty()) {
            build(0, static_cast<std::uint32_t>(fixes.size() - 1));
        }
    }

    bool complete() const noexcept { return !stopped_; }

    std::optional<ScoredRoute> freeDistance(int multiplierTenths, Millipoints floor);
    std::optional<ScoredRoute> triangle(const std::vector<TriangleClass>& classes,
                                        Millipoints floor);

private:
    static constexpr std::size_t legCacheSize = 1 << 16;

    std::uint32_t build(std::uint32_t first, std::uint32_t last) {
        const auto index = static_cast<std::uint32_t>(blocks_.size());
        blocks_.push_back({});
        Block block{first, last, noNode, noNode, 0, 0, Box::empty()};
        if (first == last) {
            block.box.take(points_[first]);
        } else {
            const std::uint32_t middle = first + (last - first) / 2;
            block.left = build(first, middle);
            block.right = build(middle + 1, last);
            const Box& a = blocks_[block.left].box;
            const Box& b = blocks_[block.right].box;
            for (int k = 0; k < 3; ++k) {
                block.box.low[k] = std::min(a.low[k], b.low[k]);
                block.box.high[k] = std::max(a.high[k], b.high[k]);
            }
        }
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            const double d = block.box.high[k] - block.box.low[k];
            sum += d * d;
        }
        block.extent = std::sqrt(sum);
        if (!block.single()) {
            // the geodesic is a metric: a fix of the right half lies within its reach of the
            // half's first fix
            const Block& right = blocks_[block.right];
            const double viaRight =
                geodesicDistance(fixes_[first].latitude, fixes_[first].longitude,
                                 fixes_[right.first].latitude, fixes_[right.first].longitude) +
                right.reach;
            const double farthest = farthestCorner(points_[first], block.box);
            block.reach = geodesicAtMost(farthest);
            if (farthest <= trustedChord) {
                block.reach = std::min(block.reach,
                                       std::max(blocks_[block.left].reach, viaRight) + reachSlack);
            }
        }
        blocks_[index] = block;
        return index;
    }

    // Whether the search is to end now: stopped from outside, or out of time.
    bool mustEnd() {
        if (stopped_) {
            return true;
        }
        if (steps_++ % 1024 != 0) {
            return false;
        }
        if ((limits_.stop && limits_.stop->load(std::memory_order_relaxed)) ||
            (deadline_ && std::chrono::steady_clock::now() >= *deadline_)) {
            stopped_ = true;
        }
        return stopped_;
    }

    Centikm leg(std::uint32_t from, std::uint32_t to) {
        return roundedCentikm(legMetres(from, to));
    }

    double legMetres(std::uint32_t from, std::uint32_t to) {
        if (from == to) {
            return 0;
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(from) << 32 | to) + 1;
        CachedLeg& slot = legCache_[(key * 0x9E3779B97F4A7C15ULL) >> 48];
        if (slot.key != key) {
            const ScoringFix& a = fixes_[from];
            const ScoringFix& b = fixes_[to];
            slot = {key, geodesicDistance(a.latitude, a.longitude, b.latitude, b.longitude)};
        }
        return slot.metres;
    }

    // Bounds in hundredths of a kilometre on a leg, rounded, between fixes of two blocks.
    // Two ways: by the blocks' boxes, and by the geodesic between the blocks' first fixes and
    // their reaches, which stays close where the blocks are small against the leg and the boxes'
    // bound, over a chord, is loose (legs of thousands of km).
    double legAtMost(std::uint32_t a, std::uint32_t b) {
        const double farthest = farthestChord(blocks_[a].box, blocks_[b].box);
        const double byBoxes = geodesicAtMost(farthest);
        if (farthest > trustedChord) {
            return byBoxes / 10 + 0.5;
        }
        const double byReach =
            legMetres(blocks_[a].first, blocks_[b].first) + blocks_[a].reach + blocks_[b].reach;
        return std::min(byBoxes, byReach + reachSlack) / 10 + 0.5;
    }
    double legAtLeast(std::uint32_t a, std::uint32_t b) {
        const double byBoxes = nearestChord(blocks_[a].box, blocks_[b].box);
        if (farthestChord(blocks_[a].box, blocks_[b].box) > trustedChord) {
            return std::max(0.0, byBoxes / 10 - 0.5);
        }
        const double byReach =
            legMetres(blocks_[a].first, blocks_[b].first) - blocks_[a].reach - blocks_[b].reach;
        return std::max(0.0, std::max(byBoxes, byReach - reachSlack) / 10 - 0.5);
    }

    // A bound in hundredths of a kilometre on the rounded legs summed of a chain of fixes, one from
    // each block in turn. The chords summed are a convex function of the chain's points, so over
    // the blocks' boxes their greatest sum lies at corners of the boxes: found corner by corner.
    // A chain that bends nowhere is bounded closely even where its blocks are long.
    // corners[t]: the corners of the box of slot t's block, one for a single fix
    template <std::size_t count>
    int cornersOf(const std::array<std::uint32_t, count>& slots,
                  std::array<std::array<SpacePoint, 8>, count>& corners,
                  std::array<int, count>& cornerCount) const noexcept {
        for (std::size_t t = 0; t < count; ++t) {
            const Block& block = blocks_[slots[t]];
            cornerCount[t] = block.single() ? 1 : 8;
            for (int c = 0; c < cornerCount[t]; ++c) {
                corners[t][c] = {(c & 1) ? block.box.high[0] : block.box.low[0],
                                 (c & 2) ? block.box.high[1] : block.box.low[1],
                                 (c & 4) ? block.box.high[2] : block.box.low[2]};
            }
        }
        return 0;
    }

    // How much longer than its chord a leg between two blocks can be, at most.
    double geodesicFactor(std::uint32_t a, std::uint32_t b) const noexcept {
        const double longest = farthestChord(blocks_[a].box, blocks_[b].box);
        return longest > 0 ? geodesicAtMost(longest) / longest : 1;
    }

    // A bound in hundredths of a kilometre on the rounded legs summed of a chain of fixes, one from
    // each block in turn (and back to the first when `closed`). The chords summed are a convex
    // function of the chain's points, so over the blocks' boxes their greatest sum lies at corners
    // of the boxes: found corner by corner. A chain that bends nowhere is bounded closely even
    // where its blocks are long. Each leg's geodesic exceeds its chord at most by the factor of the
    // longest chord between its blocks.
    template <std::size_t count>
    double chainAtMost(const std::array<std::uint32_t, count>& slots,
                       bool closed = false) const noexcept {
        std::array<std::array<SpacePoint, 8>, count> corners;
        std::array<int, count> cornerCount;
        cornersOf(slots, corners, cornerCount);
        std::array<double, count> factor;
        for (std::size_t t = 1; t < count; ++t) {
            factor[t] = geodesicFactor(slots[t - 1], slots[t]);
        }
        factor[0] = closed ? geodesicFactor(slots[count - 1], slots[0]) : 0;
        constexpr double none = -std::numeric_limits<double>::infinity();
        double metres = 0;
        for (int first = 0; first < (closed ? cornerCount[0] : 1); ++first) {
            double reach[8];
            for (int c = 0; c < cornerCount[0]; ++c) {
                reach[c] = !closed || c == first ? 0 : none;
            }
            for (std::size_t t = 1; t < count; ++t) {
                double next[8];
                for (int c = 0; c < cornerCount[t]; ++c) {
                    double most = none;
                    for (int p = 0; p < cornerCount[t - 1]; ++p) {
                        most = std::max(
                            most, reach[p] + factor[t] * chord(corners[t - 1][p], corners[t][c]));
                    }
                    next[c] = most;
                }
                std::copy(next, next + cornerCount[t], reach);
            }
            for (int c = 0; c < cornerCount[count - 1]; ++c) {
                const double back =
                    closed ? factor[0] * chord(corners[count - 1][c], corners[0][first]) : 0;
                metres = std::max(metres, reach[c] + back);
            }
        }
        const double legs = static_cast<double>(closed ? count : count - 1);
        return metres / 10 + 0.5 * legs;
    }

    // Whether fixes in order can be chosen one from each block.
    template <std::size_t count>
    bool ordered(const std::array<std::uint32_t, count>& slots) const noexcept {
        std::uint32_t at = 0;
        for (const std::uint32_t slot : slots) {
            at = std::max(at, blocks_[slot].first);
            if (at > blocks_[slot].last) {
                return false;
            }
        }
        return true;
    }

    // Splits the state's widest block in its two halves and keeps each half that can still hold
    // fixes in order and might beat the best found, the more promising on top of the stack.
    template <class State, class Upper, class Beaten>
    void pushHalves(std::vector<State>& stack, const State& state, int widest, const Upper& upper,
                    const Beaten& beaten) const {
        const Block& split = blocks_[state.slots[static_cast<std::size_t>(widest)]];
        State children[2];
        int count = 0;
        for (const std::uint32_t half : {split.left, split.right}) {
            State child = state;
            child.slots[static_cast<std::size_t>(widest)] = half;
            if (!ordered(child.slots)) {
                continue;
            }
            child.atMost = upper(child.slots);
            if (!beaten(child.atMost)) {
                children[count++] = child;
            }
        }
        if (count == 2 && children[0].atMost > children[1].atMost) {
            std::swap(children[0], children[1]);
        }
        for (int c = 0; c < count; ++c) {
            stack.push_back(children[c]);
        }
    }

    template <std::size_t count>
    int widestSlot(const std::array<std::uint32_t, count>& slots) const noexcept {
        int widest = -1;
        double extent = -1;
        for (std::size_t t = 0; t < count; ++t) {
            const Block& block = blocks_[slots[t]];
            if (!block.single() && block.extent > extent) {
                extent = block.extent;
                widest = static_cast<int>(t);
            }
        }
        return widest;
    }

    std::optional<ScoredRoute> sampledFreeDistance(int multiplierTenths);
    void prepareClosingTable();
    double closingAtLeast(std::uint32_t tp1Block, std::uint32_t tp3Block);
    double nearestClosingChord(std::uint32_t last, std::uint32_t first);
    Closing closing(std::uint32_t tp1, std::uint32_t tp3);

    struct CachedLeg {
        std::uint64_t key = 0;
        double metres = 0;
    };

    std::span<const ScoringFix> fixes_;
    SearchLimits limits_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::uint64_t steps_ = 0;
    bool stopped_ = false;
    std::vector<SpacePoint> points_;
    std::vector<Block> blocks_; // the first is the whole flight
    std::vector<CachedLeg> legCache_;

    // The nearest chord between a fix up to closing block a and one from closing block c on
    // (coarse blocks of equal length), for a lower bound on the closing of block triples.
    std::uint32_t closingBlockFixes_ = 1;
    std::uint32_t closingBlocks_ = 0;
    std::vector<float> closingTable_;
    std::unordered_map<std::uint64_t, Closing> closings_;
    std::unordered_map<std::uint64_t, double> closingChords_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairScratch_;
};

std::optional<ScoredRoute> Search::freeDistance(int multiplierTenths, Millipoints floor) {
    if (fixes_.empty()) {
        return std::nullopt;
    }
    struct State {
        std::array<std::uint32_t, 5> slots;
        double atMost;
    };
    std::optional<ScoredRoute> best;
    Millipoints bestScore = floor;
    const auto beaten = [&](double atMost) {
        return std::floor(atMost + boundSlack) * multiplierTenths <= static_cast<double>(bestScore);
    };
    const auto upper = [&](const std::array<std::uint32_t, 5>& s) {
        double legs = 0;
        for (std::size_t t = 0; t < 4; ++t) {
            legs += legAtMost(s[t], s[t + 1]);
        }
        // the chain's bound costs far more: only where the legs' leave a chance
        return beaten(legs) ? legs : std::min(legs, chainAtMost(s));
    };
    if (auto start = sampledFreeDistance(multiplierTenths); start && start->score > bestScore) {
        best = start;
        bestScore = start->score;
    }
    std::vector<State> stack;
    const std::array<std::uint32_t, 5> whole{0, 0, 0, 0, 0};
    stack.push_back({whole, upper(whole)});
    while (!stack.empty() && !mustEnd()) {
        const State state = stack.back();
        stack.pop_back();
        if (beaten(state.atMost)) {
            continue;
        }
        const int widest = widestSlot(state.slots);
        if (widest < 0) {
            ScoredRoute route;
            route.kind = RouteKind::FreeDistance;
            for (std::size_t t = 0; t < 5; ++t) {
                route.fixes[t] = blocks_[state.slots[t]].first;
            }
            for (std::size_t t = 0; t < 4; ++t) {
                route.legs[t] = leg(route.fixes[t], route.fixes[t + 1]);
                route.perimeter += route.legs[t];
            }
            route.distance = route.perimeter;
            route.multiplierTenths = multiplierTenths;
            route.score = route.distance * multiplierTenths;
            if (route.score > bestScore || (!best && route.score >= bestScore && floor == 0)) {
                bestScore = route.score;
                best = route;
            }
            continue;
        }
        pushHalves(stack, state, widest, upper, beaten);
    }
    return best;
}

// A good free distance to start from: the best over a few hundred fixes spread evenly over the
// flight, by dynamic programming, leg by leg.
std::optional<ScoredRoute> Search::sampledFreeDistance(int multiplierTenths) {
    const auto n = static_cast<std::uint32_t>(fixes_.size());
    const std::uint32_t m = std::min<std::uint32_t>(n, 300);
    std::vector<std::uint32_t> sample(m);
    for (std::uint32_t s = 0; s < m; ++s) {
        sample[s] =
            m > 1 ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(s) * (n - 1) / (m - 1))
                  : 0;
    }
    std::vector<Centikm> legs(static_cast<std::size_t>(m) * m, 0);
    for (std::uint32_t a = 0; a < m; ++a) {
        for (std::uint32_t b = a + 1; b < m; ++b) {
            legs[a * m + b] = leg(sample[a], sample[b]);
        }
    }
    // reach[t][b]: the longest t legs ending at sample b; from[t][b] where its last leg began
    std::vector<std::vector<Centikm>> reach(5, std::vector<Centikm>(m, 0));
    std::vector<std::vector<std::uint32_t>> from(5, std::vector<std::uint32_t>(m, 0));
    for (std::uint32_t b = 0; b < m; ++b) {
        from[0][b] = b;
    }
    for (int t = 1; t < 5; ++t) {
        for (std::uint32_t b = 0; b < m; ++b) {
            Centikm most = reach[t - 1][b];
            std::uint32_t origin = b;
            for (std::uint32_t a = 0; a < b; ++a) {
                const Centikm value = reach[t - 1][a] + legs[a * m + b];
                if (value > most) {
                    most = value;
                    origin = a;
                }
            }
            reach[t][b] = most;
            from[t][b] = origin;
        }
    }
    const auto last = static_cast<std::uint32_t>(
        std::max_element(reach[4].begin(), reach[4].end()) - reach[4].begin());
    ScoredRoute route;
    std::uint32_t at = last;
    for (int t = 4; t >= 0; --t) {
        route.fixes[t] = sample[at];
        at = from[t][at];
    }
    // Then each point in turn moved to the fix between its neighbours that makes its legs
    // longest, a few rounds: the search then starts at or next to the best, which matters where
    // countless routes come within a few metres of it.
    std::array<std::uint32_t, 5>& f = route.fixes;
    bool moved = true;
    for (int round = 0; moved && round < 4; ++round) {
        moved = false;
        for (std::size_t t = 0; t < 5; ++t) {
            const std::uint32_t low = t > 0 ? f[t - 1] : 0;
            const std::uint32_t high = t < 4 ? f[t + 1] : n - 1;
            const auto legsAt = [&](std::uint32_t k) {
                return (t > 0 ? leg(f[t - 1], k) : 0) + (t < 4 ? leg(k, f[t + 1]) : 0);
            };
            Centikm most = legsAt(f[t]);
            std::uint32_t chosen = f[t];
            for (std::uint32_t k = low; k <= high; ++k) {
                if (const Centikm value = legsAt(k); value > most) {
                    most = value;
                    chosen = k;
                }
            }
            moved = moved || chosen != f[t];
            f[t] = chosen;
        }
    }
    for (std::size_t t = 0; t < 4; ++t) {
        route.legs[t] = leg(route.fixes[t], route.fixes[t + 1]);
        route.perimeter += route.legs[t];
    }
    route.distance = route.perimeter;
    route.multiplierTenths = multiplierTenths;
    route.score = route.distance * multiplierTenths;
    return route;
}

void Search::prepareClosingTable() {
    const auto n = static_cast<std::uint32_t>(fixes_.size());
    constexpr std::uint32_t mostBlocks = 1024;
    closingBlockFixes_ = (n + mostBlocks - 1) / mostBlocks;
    closingBlocks_ = (n + closingBlockFixes_ - 1) / closingBlockFixes_;
    const std::uint32_t m = closingBlocks_;
    std::vector<Box> boxes(m, Box::empty());
    for (std::uint32_t i = 0; i < n; ++i) {
        boxes[i / closingBlockFixes_].take(points_[i]);
    }
    closingTable_.assign(static_cast<std::size_t>(m) * m, 0.0f);
    constexpr float far = std::numeric_limits<float>::infinity();
    for (std::uint32_t a = 0; a < m; ++a) {
        for (std::uint32_t c = m; c-- > a + 1;) {
            float nearest = static_cast<float>(nearestChord(boxes[a], boxes[c]));
            // float rounding must not raise a lower bound
            nearest = std::nextafter(nearest, 0.0f);
            const float earlier = a > 0 ? closingTable_[(a - 1) * m + c] : far;
            const float later = c + 1 < m ? closingTable_[a * m + c + 1] : far;
            closingTable_[static_cast<std::size_t>(a) * m + c] =
                std::min({nearest, earlier, later});
        }
    }
}

double Search::closingAtLeast(std::uint32_t tp1Block, std::uint32_t tp3Block) {
    const std::uint32_t last = blocks_[tp1Block].last;
    const std::uint32_t first = blocks_[tp3Block].first;
    if (last >= first) {
        return 0; // the closing may be a single fix
    }
    const std::uint32_t a = last / closingBlockFixes_;
    const std::uint32_t c = first / closingBlockFixes_;
    const double coarse =
        a >= c
            ? 0.0
            : static_cast<double>(closingTable_[static_cast<std::size_t>(a) * closingBlocks_ + c]);
    return std::max(0.0, std::max(coarse, nearestClosingChord(last, first)) / 10 - 0.5);
}

// The shortest chord from a fix up to `last` to one from `first` on, by a search over pairs of
// blocks; remembered, as the search asks again and again.
double Search::nearestClosingChord(std::uint32_t last, std::uint32_t first) {
    const std::uint64_t key = static_cast<std::uint64_t>(last) << 32 | first;
    if (const auto known = closingChords_.find(key); known != closingChords_.end()) {
        return known->second;
    }
    double nearest = chord(points_[last], points_[first]);
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs = pairScratch_;
    pairs.assign(1, {0, 0});
    while (!pairs.empty()) {
        const auto [a, b] = pairs.back();
        pairs.pop_back();
        const Block& before = blocks_[a];
        const Block& after = blocks_[b];
        if (before.first > last || after.last < first ||
            nearestChord(before.box, after.box) >= nearest) {
            continue;
        }
        if (before.single() && after.single()) {
            nearest = std::min(nearest, chord(points_[before.first], points_[after.first]));
            continue;
        }
        if (after.single() || (!before.single() && before.extent >= after.extent)) {
            pairs.push_back({before.right, b});
            pairs.push_back({before.left, b});
        } else {
            pairs.push_back({a, after.left});
            pairs.push_back({a, after.right});
        }
    }
    // float-free, but a chord computed twice may differ in its last bit
    nearest *= 1 - 1e-12;
    closingChords_.emplace(key, nearest);
    return nearest;
}

// The shortest closing of a triangle from TP1 to TP3: a fix up to TP1 and one from TP3 on, the
// nearest such pair, by a search over pairs of blocks.
Closing Search::closing(std::uint32_t tp1, std::uint32_t tp3) {
    const std::uint64_t key = static_cast<std::uint64_t>(tp1) << 32 | tp3;
    if (const auto known = closings_.find(key); known != closings_.end()) {
        return known->second;
    }
    const auto distance = [this](std::uint32_t a, std::uint32_t b) {
        return geodesicDistance(fixes_[a].latitude, fixes_[a].longitude, fixes_[b].latitude,
                                fixes_[b].longitude);
    };
    double nearest = distance(tp1, tp3);
    Closing found{0, tp1, tp3};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs{{0, 0}};
    while (!pairs.empty()) {
        const auto [a, b] = pairs.back();
        pairs.pop_back();
        const Block& before = blocks_[a];
        const Block& after = blocks_[b];
        if (before.first > tp1 || after.last < tp3 ||
            nearestChord(before.box, after.box) >= nearest) {
            continue;
        }
        if (before.single() && after.single()) {
            if (chord(points_[before.first], points_[after.first]) < nearest) {
                const double d = distance(before.first, after.first);
                if (d < nearest) {
                    nearest = d;
                    found.start = before.first;
                    found.end = after.first;
                }
            }
            continue;
        }
        std::pair<std::uint32_t, std::uint32_t> halves[2];
        if (after.single() || (!before.single() && before.extent >= after.extent)) {
            halves[0] = {before.left, b};
            halves[1] = {before.right, b};
        } else {
            halves[0] = {a, after.left};
            halves[1] = {a, after.right};
        }
        // the nearer pair on top
        const double d0 = nearestChord(blocks_[halves[0].first].box, blocks_[halves[0].second].box);
        const double d1 = nearestChord(blocks_[halves[1].first].box, blocks_[halves[1].second].box);
        if (d0 < d1) {
            std::swap(halves[0], halves[1]);
        }
        pairs.push_back(halves[0]);
        pairs.push_back(halves[1]);
    }
    found.centikm = roundedCentikm(nearest);
    closings_.emplace(key, found);
    return found;
}

std::optional<ScoredRoute> Search::triangle(const std::vector<TriangleClass>& classes,
                                            Millipoints floor) {
    if (fixes_.empty() || classes.empty()) {
        return std::nullopt;
    }
    prepareClosingTable();
    int mostTenths = 0;
    for (const TriangleClass& c : classes) {
        mostTenths = std::max(mostTenths, c.multiplierTenths);
    }
    struct State {
        std::array<std::uint32_t, 3> slots;
        double atMost;
    };
    std::optional<ScoredRoute> best;
    Millipoints bestScore = floor;
    const auto upper = [&](const std::array<std::uint32_t, 3>& s) {
        const double most[3] = {legAtMost(s[0], s[1]), legAtMost(s[1], s[2]),
                                legAtMost(s[2], s[0])};
        const double sides = most[0] + most[1] + most[2];
        if (std::floor(sides + boundSlack) * mostTenths <= static_cast<double>(bestScore)) {
            return -1.0; // the costlier bounds cannot help
        }
        const double least[3] = {legAtLeast(s[0], s[1]), legAtLeast(s[1], s[2]),
                                 legAtLeast(s[2], s[0])};
        const double perimeter = std::min(sides, chainAtMost(s, true));
        const double closes = closingAtLeast(s[0], s[2]);
        double bound = -1;
        for (const TriangleClass& c : classes) {
            if (c.fai) {
                bool possible = true;
                for (int t = 0; t < 3; ++t) {
                    const double others = least[(t + 1) % 3] + least[(t + 2) % 3];
                    possible = possible && most[t] * (100 - faiSidePercent) + boundSlack >=
                                               faiSidePercent * others;
                }
                if (!possible) {
                    continue;
                }
            }
            if (closes * 100 > c.closingPercent * perimeter + boundSlack &&
                closes > static_cast<double>(c.closingAtLeast) + boundSlack) {
                continue;
            }
            const double deducted = closes <= static_cast<double>(c.undeductedUpTo) ? 0 : closes;
            bound = std::max(bound,
                             (std::floor(perimeter + boundSlack) - deducted) * c.multiplierTenths);
        }
        return bound;
    };
    const auto beaten = [&](double atMost) {
        return atMost < 0 || atMost <= static_cast<double>(bestScore) + boundSlack;
    };
    std::vector<State> stack;
    const std::array<std::uint32_t, 3> whole{0, 0, 0};
    stack.push_back({whole, upper(whole)});
    while (!stack.empty() && !mustEnd()) {
        const State state = stack.back();
        stack.pop_back();
        if (beaten(state.atMost)) {
            continue;
        }
        const int widest = widestSlot(state.slots);
        if (widest < 0) {
            const std::uint32_t tp[3] = {blocks_[state.slots[0]].first,
                                         blocks_[state.slots[1]].first,
                                         blocks_[state.slots[2]].first};
            const Centikm sides[3] = {leg(tp[0], tp[1]), leg(tp[1], tp[2]), leg(tp[2], tp[0])};
            const Centikm perimeter = sides[0] + sides[1] + sides[2];
            if (perimeter == 0 || perimeter * mostTenths <= bestScore) {
                continue;
            }
            const Closing close = closing(tp[0], tp[2]);
            const bool fai =
                std::min({sides[0], sides[1], sides[2]}) * 100 >= faiSidePercent * perimeter;
            for (const TriangleClass& c : classes) {
                if ((c.fai && !fai) || !c.closes(close.centikm, perimeter)) {
                    continue;
                }
                const Centikm distance = perimeter - c.deducted(close.centikm);
                const Millipoints score = distance * c.multiplierTenths;
                if (score > bestScore && distance > 0) {
                    bestScore = score;
                    ScoredRoute route;
                    route.kind = c.fai ? RouteKind::FaiTriangle : RouteKind::FlatTriangle;
                    route.closedTight = c.closedTight;
                    route.fixes = {tp[0], tp[1], tp[2], tp[2], tp[2]};
                    route.closingStart = close.start;
                    route.closingEnd = close.end;
                    route.legs = {sides[0], sides[1], sides[2], 0};
                    route.perimeter = perimeter;
                    route.closing = close.centikm;
                    route.distance = distance;
                    route.multiplierTenths = c.multiplierTenths;
                    route.score = score;
                    best = route;
                }
            }
            continue;
        }
        pushHalves(stack, state, widest, upper, beaten);
    }
    return best;
}

std::vector<TriangleClass> classesOf(const LeagueRules& rules, KindFilter kinds) {
    std::vector<TriangleClass> chosen;
    for (const TriangleClass& c : rules.triangles) {
        if (kinds == KindFilter::Every || (kinds == KindFilter::FlatTriangle && !c.fai) ||
            (kinds == KindFilter::FaiTriangle && c.fai)) {
            chosen.push_back(c);
        }
    }
    return chosen;
}

// The fixes with each run of fixes at one position cut to its first: the others change no
// distance, and would only multiply the routes that tie. `original`: where each came from.
struct DistinctFixes {
    std::vector<ScoringFix> fixes;
    std::vector<std::uint32_t> original;

    explicit DistinctFixes(std::span<const ScoringFix> all) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!fixes.empty() && all[i].latitude == fixes.back().latitude &&
                all[i].longitude == fixes.back().longitude) {
                continue;
            }
            fixes.push_back(all[i]);
            original.push_back(static_cast<std::uint32_t>(i));
        }
    }

    // The route's fixes as indices into all the fixes again.
    void restore(std::optional<ScoredRoute>& route) const {
        if (!route) {
            return;
        }
        for (std::uint32_t& fix : route->fixes) {
            fix = original[fix];
        }
        route->closingStart = original[route->closingStart];
        route->closingEnd = original[route->closingEnd];
    }
};

} // namespace

Centikm legCentikm(const ScoringFix& from, const ScoringFix& to) noexcept {
    return roundedCentikm(
        geodesicDistance(from.latitude, from.longitude, to.latitude, to.longitude));
}

std::optional<ScoredRoute> bestRoute(std::span<const ScoringFix> fixes, const LeagueRules& rules,
                                     KindFilter kinds, bool& complete, const SearchLimits& limits) {
    const DistinctFixes distinct(fixes);
    Search search(distinct.fixes, limits);
    std::optional<ScoredRoute> route;
    if (kinds == KindFilter::FreeDistance) {
        route = search.freeDistance(rules.freeMultiplierTenths, 0);
    } else if (kinds == KindFilter::Every) {
        route = search.freeDistance(rules.freeMultiplierTenths, 0);
        const Millipoints floor = route ? route->score : 0;
        if (auto triangle = search.triangle(classesOf(rules, kinds), floor)) {
            route = triangle;
        }
    } else {
        route = search.triangle(classesOf(rules, kinds), 0);
    }
    complete = search.complete();
    distinct.restore(route);
    return route;
}

FlightScore scoreFlight(std::span<const ScoringFix> fixes, const LeagueRules& rules,
                        const SearchLimits& limits) {
    FlightScore score;
    score.league = rules.league;
    const DistinctFixes distinct(fixes);
    Search search(distinct.fixes, limits);
    score.freeDistance = search.freeDistance(rules.freeMultiplierTenths, 0);
    score.best = score.freeDistance;
    const Millipoints floor = score.best ? score.best->score : 0;
    if (auto triangle = search.triangle(classesOf(rules, KindFilter::Every), floor)) {
        score.best = triangle;
    }
    score.complete = search.complete();
    distinct.restore(score.freeDistance);
    distinct.restore(score.best);
    return score;
}

} // namespace flugweg::scoring
