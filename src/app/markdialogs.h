#pragma once
// The mark dialogs behind the reading windows' commands: each opening makes
// its dialog over the main window's one store of those marks, so the
// dialogs follow the research folder and the interface language the
// program has at that moment.

// Fills the bookmark and highlight entries of pages::ReadingDialogs.
void InstallMarkDialogs();
// Empties them again (the program's end, a test's).
void RemoveMarkDialogs();
