#pragma once
// The Touchstone writers: the selected slot PcSel as a two-port S-parameter file (.s2p) for the
// part in series between the ports or in shunt across them, or as a one-port impedance file
// (.z1p). Each writes into OutFolder under OutName (the extension added when missing), creating
// or overwriting the file as file number 1, and leaves the full path in FilePath. A file that
// cannot be created raises the file error (vb::Error) to the caller; nothing stays open.
// The caller calculates first, in the S-parameter mode the file names.
#include <string>

namespace lunor {

void WriteS2pSeries();
// With SeriesMode set this writes the series file, as the curves were calculated for it.
void WriteS2pShunt();
void WriteZ1p();

// The file names the writers make of a name: ".s2p" added unless the name ends in ".s2p", ".z1p"
// unless it ends in ".z1p" in any letter case.
std::string S2pFileName(const std::string& name);
std::string Z1pFileName(const std::string& name);

}  // namespace lunor
