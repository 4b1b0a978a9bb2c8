#pragma once

// On Linux, Qt presents a combo box to assistive technology under its current entry
// ("2x2") and leaves its label to a relation, so a screen reader may say only the entry.
// After this call a non-editable combo box that has an accessible name is presented by
// that name, with its current entry as the value; one without keeps its entry as its
// name. Calling it again changes nothing.
void presentComboBoxesByName();
