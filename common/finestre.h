// Window fitting and centring, focus, the progress strip and list selection:
// the routines every window of the program shares.
#pragma once

#include <QString>

class Form;
class Controllo;
class PictureBox;
class ComboBox;

// Moves the window to the top left corner, gives it the screen's width and
// the screen's height less 400 twips, and scales every control by the same
// ratios (a step a control cannot carry out is skipped). Fonts follow the
// horizontal ratio, on a screen wider than 4:3 that of the 4:3 screen of the
// same height.
void adatta_schermo(Form& finestra);

// Centres the window on the screen, keeping its size.
void centra_form(Form& finestra);

// Gives the control the focus when it is visible and enabled; a control whose
// name contains "Text" also gets its whole text selected.
void dai_fuoco(Controllo& c);

// Redraws the progress strip for a percentage from 0 to 100: the percentage
// as text in the middle and the done part inverted.
void mostra_avanzamento(PictureBox& b, double percentuale);

// Selects the first entry equal to the text (both trimmed, upper-cased and
// folded by codifica::piega), or no entry.
void seleziona_voce(ComboBox& l, const QString& x);
