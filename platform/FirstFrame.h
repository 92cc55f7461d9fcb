// The moment of the first frame, for the start-up benchmark: with the environment variable
// PRADOLIN_BENCHMARK_FIRST_FRAME set, a program ends as soon as its first window is on the screen.
#pragma once

/// The name of the environment variable that asks for the first frame's moment.
inline constexpr char FirstFrameVariable[] = "PRADOLIN_BENCHMARK_FIRST_FRAME";

/// Once the QApplication exists: when FirstFrameVariable is set, the first window's first paint,
/// once flushed and processed by the display server, writes one line to standard output (the
/// moment on the monotonic clock and the processor time used so far, both in nanoseconds, and the
/// number of widgets in that window) and ends the message loop as closing the window does.
/// Without the variable it does nothing.
void ReportFirstFrameIfAsked();
