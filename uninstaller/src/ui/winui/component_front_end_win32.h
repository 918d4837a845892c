// run_ui's road through the component window: the request's texts and job handed to the
// `Uninstaller` component, run by an element layer runner, with the fall-back to the Win32
// window when the layer fails before the job has started.
#pragma once

#include <functional>

#include "elements/component.h"
#include "error/error.h"
#include "ui/ui_request.h"

namespace darvane {

// Runs a component until its window has closed; the layer's error, if it failed.
using LayerRunner = std::function<Result<void>(elements::Host&)>;

// run_ui with `layer` in place of the Win32 runner of the element layer.
void run_ui_with(UiRequest request, const LayerRunner& layer);

}  // namespace darvane
