// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFrame;

namespace kavento {

// Paints a frame or label whose look seldom changes (a bevel, a text panel, a caption) once into
// a picture per look, and blits that picture at every later paint: laying out, shaping and
// drawing its text and bevel lines again took most of a window's opening. The look is keyed on
// all that shapes it (size, device pixel ratio, text, font, palette, enabled and active state,
// frame style, alignment); a change of any of them paints it afresh.
//
// The picture is used only where it gives the very pixels the control would paint: on a raster
// device of the ratio it was made for, at whole device pixels, with nothing but the window's
// plain background beneath the control. Anywhere else (a printer, a recording, a scale it was
// not made for, a control lying over another) the control paints itself as always.
void cachePainting(QFrame* control);

} // namespace kavento
