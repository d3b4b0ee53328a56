#pragma once
// Everything of the forms layer in one include.
#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Lists.h"
#include "platform/forms/PictureBox.h"
