// SPDX-License-Identifier: Zlib
// The class library, in one include: strings and exceptions, components,
// colours, forms and the application object, timers, message boxes.
#pragma once

#include "api/Win32.h"
#include "vcl/Classes.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FormClass.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vocabulary/Messages.h"
