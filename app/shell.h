// SPDX-License-Identifier: GPL-3.0-or-later
// What the rooms above the ground floor may call of the application shell:
// the modal-dialog pattern that every dialog opens through, and the new-game
// reset that loading a saved game starts with.  Everything else of the shell
// is in app/app.h, which no other room includes.
#pragma once

// ---------------------------------------------------------------- modal.cpp
// Opens a dialog form modally: `fill` fills its controls once it is loaded.
void show_modal(const char* form, void (*fill)());
void dialog_Close();   // frm1_Close, frm2_Close, frm4_Close

// ---------------------------------------------------------------- new_game.cpp
void new_game();
