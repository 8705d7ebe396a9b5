// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of control a form definition is made of and the few fixed values
// it gives them.  The platform builds its controls from these definitions, so
// it speaks the same words (platform/platform.h includes this header).
#pragma once

namespace pf {

enum CtlKind {
    K_FORM, K_LABEL, K_BUTTON, K_PICBUTTON, K_IMAGE, K_FRAME, K_OPTION,
    K_CHECK, K_TEXTBOX, K_TIMER, K_IMAGELIST, K_TEXTDISPLAY,
    K_CHART  // lines painted from plain data (pf::chart_set)
};

constexpr int ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2;
constexpr int COLOR_DEFAULT = -1;
constexpr int NO_INDEX = -1;  // a single control, not an element of an array

}  // namespace pf
