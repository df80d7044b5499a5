// The camera and view commands: "camera" fills the camera settings of the
// current render view (a fresh record for each form, except "move", "rotate"
// and "shift", which change the view's own), "view" selects, creates and
// removes views, sets their image size, window, offset and flags and saves
// their last image.
//
// The current view is the render scene's: the one "view select" chose, the
// default view until then. Forms whose camera classes or filters are not
// built read their arguments and, executed, fail with a message; camera
// kinds the renderer cannot build are stored and refused at render.
#pragma once

#include <cstdint>

class ZorvScriptParser;

int32_t cmdCamera(ZorvScriptParser& parser, int32_t number);
int32_t cmdView(ZorvScriptParser& parser, int32_t number);
// "pv": the previewer's settings and modes. Views without a window preview
// into their own buffers.
int32_t cmdPv(ZorvScriptParser& parser, int32_t number);
// Before an executed command other than "pv" runs: the previewer's workers
// park and the change is kept for their restart ("camera" and "view"
// rebuild the preview). A whole render running on a previewer thread is
// left alone.
void pausePreviewForCommand(ZorvScriptParser& parser, int32_t number);
