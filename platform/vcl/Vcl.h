// The class library, in one include: strings and exceptions, components,
// colours, forms and the application object, timers, message boxes.
#pragma once

#include "Classes.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormClass.h"
#include "Forms.h"
#include "Graphics.h"
#include "Messages.h"
#include "SysUtils.h"
#include "Win32.h"
