#pragma once

#include <functional>

// Runs the event loop until the condition holds or the generous time-out (a guard
// against a hung test, not a measure of speed) is spent. True when the condition holds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
