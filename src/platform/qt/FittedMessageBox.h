// A message box that fits the screen it shows on. A box grows with its text; a text of hundreds
// of lines (a question listing what a write loses) would make it taller than the screen, its
// buttons off the bottom where the mouse cannot reach them. Fitted, such a text is shown in a
// scrolling area as tall as the screen leaves beside the buttons; the box, buttons included,
// stays within the screen's available geometry. A text that fits is left as it is.
//
// Called on a box with its text, icon and buttons set, just before it is shown.
#pragma once

class QMessageBox;
class QScreen;

namespace tembra {

// The name of the scrolling area a fitted box shows its text in.
inline constexpr char kFittedTextAreaName[] = "tembra_msgbox_text_area";

// Fits the box to the screen (its parent's, else the primary one).
void FitMessageBoxToScreen(QMessageBox& box);
// The same for a given screen.
void FitMessageBoxToScreen(QMessageBox& box, const QScreen& screen);

} // namespace tembra
