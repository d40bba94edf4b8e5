// What assistive tools see of the result grid: a table whose column headers
// are the fixed row's cells and whose rows are the grid's other rows, read
// live from the grid. The current row is the selected one.
#pragma once

class QWidget;

// Lets the toolkit build the grid view's interface (once per program).
void installa_accessibilita_griglia();
// Tells a listening tool that the focus is on the grid's current cell.
void annuncia_fuoco_griglia(QWidget* vista);
