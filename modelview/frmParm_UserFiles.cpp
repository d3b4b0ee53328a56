// The user part files: the part being edited saved as one record of UserCermData.Dat (ceramic)
// or TantDataSave.Dat (tantalum, aluminium), in the layout of the supplied part data files and
// with the values as the program's own readers take them, so a saved record reads back as the
// part that was edited: what was typed as typed, every other box at the full precision of the
// value it shows.
#include <string>

#include "core/DataRecords.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "modelview/frmParm.h"
#include "platform/files/Paths.h"
#include "platform/files/RecordFile.h"
#include "platform/host/Host.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// A check of one box: its text must be numeric, else `message` is shown.
struct Check {
  const TextBox* box;
  std::string message;
};

// The first check that fails is shown under the title; true when every box holds a number the
// record can keep.
bool AllNumeric(const frmParmForm& f, const std::vector<Check>& checks, const std::string& title) {
  for (const Check& c : checks) {
    double number = 0;
    if (!f.HeldNumber(*c.box, number)) {
      MsgBox(c.message, vbOKOnly, title);
      return false;
    }
  }
  return true;
}

// The number a box stands for, as a record keeps it.
Single NumberIn(const frmParmForm& f, const TextBox& box) {
  return static_cast<Single>(f.HeldNumber(box));
}

// Writes the record under its key: over a record with the same key once the person agreed,
// else after the last record. `Key` gives a record's key.
template <class Rec, class Key>
void StoreUnderKey(const std::string& file, const Rec& record, Key key,
                   const std::string& exists) {
  RecordFile records(AddBackslash(AppPath) + file, static_cast<Long>(RecordSize<Rec>()));
  const std::string wanted = Trim(key(record));
  for (Long n = 1; n <= records.RecordCount(); ++n) {
    Rec found;
    records.Get(n, found);
    if (Trim(key(found)) != wanted) continue;
    const int answer =
        MsgBox(exists + "\r\n" + "designation in the Parameters Form.\r\n\r\n" +
                   "Do you want to overwrite that record?",
               vbYesNo, "Found listing [" + wanted + "]");
    if (answer == vbYes) {
      records.Put(n, record);
      records.Commit();
    }
    return;
  }
  records.Put(records.RecordCount() + 1, record);
  records.Commit();
}

}  // namespace

void frmParmForm::cmdAdd_Click() {
  const std::string type = CapType(Slot).str();
  if (Like(type, "[CLM]")) {
    SaveCermUserData();
  } else if (type != "F") {
    SaveTantUserData();
  }
}

std::string frmParmForm::UserPartType(bool trimmed) {
  std::string partType = UCase(trimmed ? Trim(txtParm(7).Text()) : txtParm(7).Text());
  while (Len(partType) > 35) {
    partType = UCase(Trim(InputBox("Length of Part Type exceeds 35 characters.\r\n"
                                   "Change entry to 35 characters or less.\r\n"
                                   "Clear entry [blank] to return to form.",
                                   "Part Type entry too long!", partType)));
    if (partType.empty()) return "";
    if (Len(partType) < 35) Fill(txtParm(7), partType, 0);
  }
  return partType;
}

void frmParmForm::SaveCermUserData() {
  const std::string partType = UserPartType(true);
  if (partType.empty()) return;
  const bool leadframe = txtParm(11).Visible();
  std::vector<Check> checks = {{&txtParm(8), "Error in Cap Value"},
                               {&txtParm(4), "Error in ESL Value"},
                               {&txtParm(0), "Error in ESR Value"}};
  // The lead resistance is read from its box where the part has one (a leaded part).
  if (leadframe) checks.push_back({&txtParm(11), "Error in LF Res Value"});
  checks.push_back({&txtParm(5), "Error in \xB0" "C/W Value"});
  checks.push_back({&txtParm(12), "Error in -20%CapV"});
  checks.push_back({&txtParm(9), "Error in Voltage Value"});
  if (!AllNumeric(*this, checks, "Error in Save Ceramic Parameter Data")) return;

  const Single capPF = NumberIn(*this, txtParm(8));
  CermDataRecord r;
  r.PNKey = vb::Left(partType, 5);
  r.CapCodeNum = static_cast<Integer>(Val(CapValueToCode(capPF)));
  r.AuxCerVal = 0;
  r.MinESRVal = NumberIn(*this, txtParm(0));
  r.ESLVal = NumberIn(*this, txtParm(4));
  r.CapV20Val = NumberIn(*this, txtParm(12));
  r.CTTVal = NumberIn(*this, txtParm(5));
  // The ceramic window takes half the record's auxiliary capacitance into the slot.
  r.AuxCapVal = AuxCapPF(Slot) * 2;
  r.RatedVolts = NumberIn(*this, txtParm(9));
  r.ChipCount = AuxCode(Slot);
  r.LeadESRVal = leadframe ? NumberIn(*this, txtParm(11)) : LeadESR(Slot);
  r.RLList = FormatCapPF(capPF);
  r.PartType = partType;
  r.Spare3 = std::string(3, '\0');
  StoreUnderKey(
      "UserCermData.Dat", r, [](const CermDataRecord& rec) { return rec.PartType.str(); },
      "There is a record that exist with that part number.\r\n"
      "If you do not want to overwrite, change the Part Type ");
}

void frmParmForm::SaveTantUserData() {
  const std::string partType = UserPartType(false);
  if (partType.empty()) return;
  const std::string title = "Error in Save Tant Parameter Data";
  if (!IsNumeric(Mid(partType, 6, 3))) {
    MsgBox("Bad Cap Code", vbOKOnly, title);
    return;
  }
  const bool rl = UseRL(Slot) != 0;
  std::vector<Check> checks = {{&txtParm(4), "Bad ESL Entry"}};
  if (rl) {
    checks.push_back({&txtIntel(0), "Bad ESL2 Entry"});
    checks.push_back({&txtIntel(1), "Bad ESL3 Entry"});
  }
  checks.push_back({&txtParm(0), "Bad ESR Entry"});
  checks.push_back({&txtParm(2), "Bad Fhi Entry"});
  checks.push_back({&txtParm(1), "Bad Flo Entry"});
  checks.push_back({&txtParm(3), "Bad Power Entry"});
  if (rl) {
    checks.push_back({&txtIntel(2), "Bad R1 Entry"});
    checks.push_back({&txtIntel(3), "Bad R2 Entry"});
  }
  checks.push_back({&txtParm(6), "Bad Series R"});
  checks.push_back({&txtParm(9), "Bad Voltage Entry"});
  checks.push_back({&txtParm(13), "Bad RC Ladder Count"});
  if (!AllNumeric(*this, checks, title)) return;
  const Integer stages = CInt(HeldNumber(txtParm(13)));
  std::vector<Check> multipliers;
  std::string list;
  for (Integer k = 0; k < std::max<Integer>(stages, 1) && k <= 8; ++k) {
    multipliers.push_back({&txtMul(k), "Bad R-Ladder Multiplier [" + txtMul(k).Text() + "] - " +
                                           (k == 0 ? std::string("0") : CStr(k + 1))});
    list += (k > 0 ? "," : "") + txtMul(k).Text();
  }
  if (!AllNumeric(*this, multipliers, title)) return;
  // The record holds 17 characters of multipliers; a longer list would come back cut.
  if (Len(list) > 17) {
    MsgBox("The multipliers " + list + " take more than the 17 characters the record holds." +
               "\r\n" + "Write them shorter (fewer decimals) and save again.",
           vbOKOnly, title);
    return;
  }

  TantDataRecord r;
  r.StyleCode = vb::Left(partType, 5);
  r.CapCodeNum = static_cast<Integer>(Val(Mid(partType, 6, 3)));
  r.MinEsr = NumberIn(*this, txtParm(0));
  r.FreqLo = NumberIn(*this, txtParm(1));
  r.FreqHi = NumberIn(*this, txtParm(2));
  r.RatedVolts = NumberIn(*this, txtParm(9));
  r.SeriesRes = NumberIn(*this, txtParm(6));
  r.AltText = partType;
  r.Power20C = NumberIn(*this, txtParm(3));
  // In nH, as the part data files hold it and the tantalum window reads it.
  r.Esl = NumberIn(*this, txtParm(4));
  r.PartNumber = partType;
  r.RCStages = stages;
  // The reader turns the text around before it splits it into the multipliers.
  r.RCMultText = StrReverse(list);
  r.RL1Ohm = rl ? NumberIn(*this, txtIntel(2)) : 0;
  r.RL2Ohm = rl ? NumberIn(*this, txtIntel(3)) : 0;
  r.Esl2 = rl ? NumberIn(*this, txtIntel(0)) : 0;
  r.Esl3 = rl ? NumberIn(*this, txtIntel(1)) : 0;
  StoreUnderKey(
      "TantDataSave.Dat", r, [](const TantDataRecord& rec) { return rec.PartNumber.str(); },
      "There is a record that exist with that label.\r\n"
      "If you do not mant to overwrite, change the Part Type ");
}

}  // namespace lunor
