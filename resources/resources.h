// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own resources, compiled in: the form definitions of the four
// windows and the pictures (window icon, hold, release and arrow symbols, the
// 30 die faces in five colour sets).  Both platform backends read these.
#pragma once
#include <string>
#include <vector>

#include "resources/controls.h"

namespace res {

// One fixed control of a form definition.  The entry of kind K_FORM carries the
// window's title and the size of its client area.
struct CtlDef {
    const char* form;
    const char* name;
    int index;          // pf::NO_INDEX for a single control
    pf::CtlKind kind;
    int left, top, width, height;
    const char* caption;
    int backcolor;      // pf::COLOR_DEFAULT or 0xRRGGBB
    int bold;           // 0/1
    int align;          // pf::ALIGN_*
    int font_size;      // points, 0 = the form's default
    const char* picture;  // picture name or ""
    int enabled;        // 0/1
    const char* parent;   // frame name or nullptr
};

// Every control of every form, forms first in each group.
const std::vector<CtlDef>& form_definitions();

// True when `name` is one of the program's pictures: ":wf", ":ret", ":ok",
// ":arrup", ":arrdo", and "iml1:1" to "iml1:30" (set (n-1)/6+1, face (n-1)%6+1).
bool picture_known(const std::string& name);

}  // namespace res
