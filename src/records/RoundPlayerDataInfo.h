#pragma once

namespace tumble {

/// The local player's counters for one match, made fresh by the match controller at match
/// start and folded into the lifetime statistics at its end. Never stored on the device.
struct RoundPlayerDataInfo {
    int mostgold = 0;
    int bestthrowcount = 0;
    int bestfirecount = 0;
    int besteliminatecount = 0;
    int besttowertime = 0;
    int besttowercount = 0;
    int livetime = 0;
    int besttakecount = 0;
    int bestthrowandfirecount = 0;
    /// Summed per physics step, so it is a double like the lifetime distance it feeds.
    double roundmovedistance = 0.0;
    int roundmostopengearcount = 0;
    int roundlukycount = 0;
    int roundbrushpasscount = 0;

    /// Folds this match's bests into the statistics in memory (the caller saves afterwards).
    /// Does nothing (logged) when the statistics service has not been made.
    void SaveRoundDataInfo() const;
};

}  // namespace tumble
