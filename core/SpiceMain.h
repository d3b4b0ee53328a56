#pragma once
// The program's main module: the rules for the DC bias and the temperature of the plotted parts.
// The step log, the quit question and the angle wrap that belong to this module are kept with the
// other small utilities in core/Spice_Qov_VB.h, included here so users of this module see them.
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/vb/Types.h"

namespace lunor {

// Fills FilmTempTbl: per row the ambient temperature (column 0) and the allowed temperature rise
// of PET, PEN, PPS and Paper films (columns 1..4), °C.
void InitFilmTempRiseTable();

// The temperature rise, °C, a film part in slot Pc may have at its ambient temperature TempC(Pc),
// interpolated in FilmTempTbl (built on first use). A dielectric none of the four film names
// resolve to allows no rise (0).
vb::Single FilmAllowedTempRise();

// Gives slots 1..PieceCount one starting bias: 0 for ceramic parts alone, otherwise half the
// lowest tantalum/aluminium rating. Clears CmdPNCount.
void SetMultiPieceBias();

// Works out MaxBiasV over slots 1..PieceCount (ratings, tantalum and polymer derating above
// 85 °C / 105 °C). When a slot's bias exceeds the ceiling it tells the user why, lowers every
// bias above the ceiling to it and resets the graph window's bias menu.
void ConstrainBiasVoltage();

// The temperature-derated voltage of the tantalum or polymer part PN(PcSel) at tempC, V.
// At 85 °C and below no derating applies: the rating is returned.
vb::Single DeratedVoltage(vb::Single ratedV, vb::Single tempC);

}  // namespace lunor
