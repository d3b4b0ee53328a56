#pragma once
// Key codes, modifier masks, mouse buttons and the other numeric constants the program's
// forms use, with the values the program's code expects.
#include "platform/vb/Types.h"

namespace vb {

// Key codes (KeyDown/KeyUp).
inline constexpr Integer vbKeyBack = 8;
inline constexpr Integer vbKeyTab = 9;
inline constexpr Integer vbKeyReturn = 13;
inline constexpr Integer vbKeyShift = 16;
inline constexpr Integer vbKeyControl = 17;
inline constexpr Integer vbKeyMenu = 18;
inline constexpr Integer vbKeyEscape = 27;
inline constexpr Integer vbKeySpace = 32;
inline constexpr Integer vbKeyPageUp = 33;
inline constexpr Integer vbKeyPageDown = 34;
inline constexpr Integer vbKeyEnd = 35;
inline constexpr Integer vbKeyHome = 36;
inline constexpr Integer vbKeyLeft = 37;
inline constexpr Integer vbKeyUp = 38;
inline constexpr Integer vbKeyRight = 39;
inline constexpr Integer vbKeyDown = 40;
inline constexpr Integer vbKeyInsert = 45;
inline constexpr Integer vbKeyDelete = 46;
inline constexpr Integer vbKey0 = 48;
inline constexpr Integer vbKey1 = 49;
inline constexpr Integer vbKey2 = 50;
inline constexpr Integer vbKey3 = 51;
inline constexpr Integer vbKey4 = 52;
inline constexpr Integer vbKey5 = 53;
inline constexpr Integer vbKey6 = 54;
inline constexpr Integer vbKey7 = 55;
inline constexpr Integer vbKey8 = 56;
inline constexpr Integer vbKey9 = 57;
inline constexpr Integer vbKeyA = 65;
inline constexpr Integer vbKeyB = 66;
inline constexpr Integer vbKeyC = 67;
inline constexpr Integer vbKeyD = 68;
inline constexpr Integer vbKeyE = 69;
inline constexpr Integer vbKeyF = 70;
inline constexpr Integer vbKeyG = 71;
inline constexpr Integer vbKeyH = 72;
inline constexpr Integer vbKeyI = 73;
inline constexpr Integer vbKeyJ = 74;
inline constexpr Integer vbKeyK = 75;
inline constexpr Integer vbKeyL = 76;
inline constexpr Integer vbKeyM = 77;
inline constexpr Integer vbKeyN = 78;
inline constexpr Integer vbKeyO = 79;
inline constexpr Integer vbKeyP = 80;
inline constexpr Integer vbKeyQ = 81;
inline constexpr Integer vbKeyR = 82;
inline constexpr Integer vbKeyS = 83;
inline constexpr Integer vbKeyT = 84;
inline constexpr Integer vbKeyU = 85;
inline constexpr Integer vbKeyV = 86;
inline constexpr Integer vbKeyW = 87;
inline constexpr Integer vbKeyX = 88;
inline constexpr Integer vbKeyY = 89;
inline constexpr Integer vbKeyZ = 90;
inline constexpr Integer vbKeyNumpad0 = 96;
inline constexpr Integer vbKeyNumpad1 = 97;
inline constexpr Integer vbKeyNumpad2 = 98;
inline constexpr Integer vbKeyNumpad3 = 99;
inline constexpr Integer vbKeyNumpad4 = 100;
inline constexpr Integer vbKeyNumpad5 = 101;
inline constexpr Integer vbKeyNumpad6 = 102;
inline constexpr Integer vbKeyNumpad7 = 103;
inline constexpr Integer vbKeyNumpad8 = 104;
inline constexpr Integer vbKeyNumpad9 = 105;
inline constexpr Integer vbKeyMultiply = 106;
inline constexpr Integer vbKeyAdd = 107;
inline constexpr Integer vbKeySubtract = 109;
inline constexpr Integer vbKeyDecimal = 110;
inline constexpr Integer vbKeyDivide = 111;
inline constexpr Integer vbKeyF1 = 112;
inline constexpr Integer vbKeyF2 = 113;
inline constexpr Integer vbKeyF3 = 114;
inline constexpr Integer vbKeyF4 = 115;
inline constexpr Integer vbKeyF5 = 116;
inline constexpr Integer vbKeyF6 = 117;
inline constexpr Integer vbKeyF7 = 118;
inline constexpr Integer vbKeyF8 = 119;
inline constexpr Integer vbKeyF9 = 120;
inline constexpr Integer vbKeyF10 = 121;
inline constexpr Integer vbKeyF11 = 122;
inline constexpr Integer vbKeyF12 = 123;

// Shift argument of key and mouse events: bits tested one by one.
inline constexpr Integer vbShiftMask = 1;
inline constexpr Integer vbCtrlMask = 2;
inline constexpr Integer vbAltMask = 4;

// Button argument of mouse events.
inline constexpr Integer vbLeftButton = 1;
inline constexpr Integer vbRightButton = 2;
inline constexpr Integer vbMiddleButton = 4;

// MousePointer.
inline constexpr Integer vbDefault = 0;
inline constexpr Integer vbArrow = 1;
inline constexpr Integer vbHourglass = 11;

// Form.Show.
inline constexpr Integer vbModeless = 0;
inline constexpr Integer vbModal = 1;

// UnloadMode of QueryUnload: why the form is closing.
inline constexpr Integer vbFormControlMenu = 0;  // the user closed the window
inline constexpr Integer vbFormCode = 1;         // Unload from code
inline constexpr Integer vbAppWindows = 2;
inline constexpr Integer vbAppTaskManager = 3;
inline constexpr Integer vbFormMDIForm = 4;      // its multiple-document frame is closing

// WindowState (0 is the normal state).
inline constexpr Integer vbMinimized = 1;
inline constexpr Integer vbMaximized = 2;

// CheckBox values.
inline constexpr Integer vbUnchecked = 0;
inline constexpr Integer vbChecked = 1;
inline constexpr Integer vbGrayed = 2;

// Alignment.
inline constexpr Integer vbLeftJustify = 0;
inline constexpr Integer vbRightJustify = 1;
inline constexpr Integer vbCenter = 2;

// ListBox MultiSelect.
inline constexpr Integer vbMultiSelectNone = 0;
inline constexpr Integer vbMultiSelectSimple = 1;
inline constexpr Integer vbMultiSelectExtended = 2;

// TextBox.ScrollBars
inline constexpr Integer vbSBNone = 0;
inline constexpr Integer vbHorizontal = 1;
inline constexpr Integer vbVertical = 2;
inline constexpr Integer vbBoth = 3;

// CommandButton Style: a graphical button shows its back colour (and picture).
inline constexpr Integer vbButtonStandard = 0;
inline constexpr Integer vbButtonGraphical = 1;

// ComboBox Style.
inline constexpr Integer vbComboDropdown = 0;
inline constexpr Integer vbComboSimple = 1;
inline constexpr Integer vbComboDropdownList = 2;

// Shape kinds.
inline constexpr Integer vbShapeRectangle = 0;
inline constexpr Integer vbShapeSquare = 1;
inline constexpr Integer vbShapeOval = 2;
inline constexpr Integer vbShapeCircle = 3;
inline constexpr Integer vbShapeRoundedRectangle = 4;
inline constexpr Integer vbShapeRoundedSquare = 5;

// BorderStyle of Shape and Line (the pen), of forms and of boxes.
inline constexpr Integer vbTransparent = 0;
inline constexpr Integer vbBSSolid = 1;
inline constexpr Integer vbBSNone = 0;
inline constexpr Integer vbFixedSingle = 1;
inline constexpr Integer vbSizable = 2;
inline constexpr Integer vbFixedDialog = 3;

// Common dialog: the error a cancelled dialog raises when CancelError is set; orientations.
inline constexpr int cdlCancel = 32755;
inline constexpr Integer cdlPortrait = 1;
inline constexpr Integer cdlLandscape = 2;

}  // namespace vb
