// What assistive technologies are told about a memo: its text, its selection and caret, where its
// characters show, and whether it takes edits.
#pragma once

/// Has every memo described by its own accessibility interface: a text field like Qt's line edit,
/// except that a read-only memo is told to be read-only and not editable, and offers no editing.
/// Read-only is looked up at each request, since the interface may be made while the memo is
/// still being set up. Installing more than once adds nothing.
void InstallMemoAccessibility();
