#pragma once
// How the catalogue spells a part number. A person's part number is read in capitals
// (PartNumberAsRead), so "w612a105m016ah6x10" and "W612A105M016AH6X10" find the part the data
// files list as "W612A105M016AH6x10"; the files made of it and every text inside them bear the
// catalogue's own spelling, as a run from the data files gives them. A batch run's rows are
// spelled here (it reads the whole catalogue anyway); a request from the command line takes the
// spelling of the one record its recognition finds, and reads nothing more for it.
#include <string>

namespace lunor {

// The catalogue's spelling of `pn` (read in capitals) when the data files of the program folder
// list a part number that differs from it in letter case alone; `pn` itself otherwise. The data
// files are read once, on first use after ForgetCatalogueSpellings (or for another program
// folder): only their part numbers that hold a small letter are kept.
std::string CatalogueSpelling(const std::string& pn);

// The next CatalogueSpelling reads the data files again (a batch run begins: the files it reads
// are those of now, never those of an earlier run).
void ForgetCatalogueSpellings();

}  // namespace lunor
