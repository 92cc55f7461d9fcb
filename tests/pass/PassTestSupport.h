// Shared by the tests of the recalculation passes: a display that records what a pass shows, the
// inputs of the window's fixed layout, and the settled results of the built-in window.
#pragma once

#include "Recalculation.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Records every result shown and keeps the latest value of each field.
class TRecorder final : public TResultDisplay {
public:
    void Show(TResultField field, Amount value) override {
        Shown.emplace_back(field, value);
        Latest[static_cast<int>(field)] = value;
        if (OnShow)
            OnShow(field);
    }
    Amount operator[](TResultField field) const { return Latest[static_cast<int>(field)]; }
    // The fields in the order in which they were shown.
    std::vector<TResultField> Order() const {
        std::vector<TResultField> order;
        for (const auto &[field, value] : Shown)
            order.push_back(field);
        return order;
    }

    std::vector<std::pair<TResultField, Amount>> Shown;
    std::array<Amount, ResultFieldCount> Latest{};
    std::function<void(TResultField)> OnShow;
};

// The inputs of the window's fixed layout: municipality 2, rented flat, one person, the debtor's
// amount ticked; with the user's six.
inline TPassInputs WindowInputs(Amount net = 0, bool wife = false, int32_t kids = 0,
                                int32_t person = 0, Amount priority = 0, Amount other = 0) {
    TPassInputs inputs;
    inputs.NetEarnings = net;
    inputs.Domicial = 2;
    inputs.Living = 1;
    inputs.PersonInHome = 0;
    inputs.Deptor = true;
    inputs.Wife = wife;
    inputs.Kids = kids;
    inputs.Person = person;
    inputs.PriorityClaimAmount = priority;
    inputs.NoPriorityClaimAmount = other;
    return inputs;
}

// What a new window shows after two passes with the same inputs: its settled results.
inline TRecorder SettledWindow(const TPassInputs &inputs) {
    TCalculate engine;
    TRecorder display;
    PrepareEngine(engine, display);
    Recalculate(engine, inputs, display);
    Recalculate(engine, inputs, display);
    return display;
}
