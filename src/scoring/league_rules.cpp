/*
 * Keeps the leagues' scoring tables as function-local statics, built on first use, so the returned
 * references stay valid while the program runs.
 */
#include "scoring/league_rules.h"

namespace flugweg::scoring {

const LeagueRules& leagueRules(League league) {
    static const LeagueRules xcontest{
        League::XContest,
        "xcontest",
        10,
        {
            {.fai = false, .closedTight = false, .multiplierTenths = 12, .closingPercent = 20},
            {.fai = false, .closedTight = true, .multiplierTenths = 14, .closingPercent = 5},
            {.fai = true, .closedTight = false, .multiplierTenths = 14, .closingPercent = 20},
            {.fai = true, .closedTight = true, .multiplierTenths = 16, .closingPercent = 5},
        },
    };
    // On a perimeter of 4000 (40 km), 5 % is 200, but a closing of 300 still closes and costs
    // nothing. On 8000 the limit is 400: a closing of 350 closes, and all 350 are deducted.
    static const LeagueRules ffvl{
        League::Ffvl,
        "ffvl",
        10,
        {
            {.fai = false,
             .multiplierTenths = 12,
             .closingPercent = 5,
             .closingAtLeast = 300,
             .undeductedUpTo = 300},
            {.fai = true,
             .multiplierTenths = 14,
             .closingPercent = 5,
             .closingAtLeast = 300,
             .undeductedUpTo = 300},
        },
    };
    // A league added to the enum gets the XContest table until it is chosen here.
    return league == League::Ffvl ? ffvl : xcontest;
}

std::optional<League> leagueNamed(std::string_view name) {
    if (name == "xcontest") {
        return League::XContest;
    }
    if (name == "ffvl") {
        return League::Ffvl;
    }
    return std::nullopt;
}

} // namespace flugweg::scoring
