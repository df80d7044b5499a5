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
// "pv": the previewer's settings and modes. Without a preview window no
// previewer runs: waits return at once and what would start one logs that
// it failed.
int32_t cmdPv(ZorvScriptParser& parser, int32_t number);
