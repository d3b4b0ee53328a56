#pragma once
// Everything of the language layer in one include.
#include "platform/vb/App.h"
#include "platform/vb/Array.h"
#include "platform/vb/Convert.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/FixedString.h"
#include "platform/vb/Format.h"
#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Types.h"
