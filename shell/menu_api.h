#pragma once
// Shows the main window again (its load step runs): the target of the
// working windows' "&Torna".
void mostra_menu();
