/*
 * Builds the race's and the message box's tracing on one writer that feeds the page, then gives
 * the form that box.
 */
#include "PageTrace.h"

#include "game/Form1.h"
#include "platform/web/WebRuntime.h"

PageTrace::PageTrace(Form1& form, webbackend::WebRuntime& runtime)
    : trace_(&webbackend::WebRuntime::writeTrace), race_(form, trace_),
      box_(runtime.messageBox(), trace_)
{
    form.setMessageBox(&box_);
}
