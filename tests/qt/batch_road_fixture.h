#pragma once
// The road into the batch window's Touchstone mode over the generator's small catalogue, as
// roads that work in the batch window take it.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "batch/frmExcel.h"
#include "data/gen/Catalogue.h"
#include "road_fixture.h"
#include "selection/frmCapType.h"

namespace qttest {

struct BatchRoad : RoadTest {
  // The generator's small catalogue in the program folder, and the folder of the Touchstone
  // mode's catalogue run made: a run stays short, and no question about the folder comes.
  static void SmallCatalogue(const std::filesystem::path& programFolder) {
    const lunor::catgen::Catalogue fixture =
        lunor::catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
    lunor::catgen::WriteCatalogue(fixture, programFolder.string());
    std::filesystem::create_directories(programFolder / "CKTs" / "Touchstone" / "Seed");
  }

  // Past the splash, the chooser's "Create Model Lists", then the Touchstone mode; `act` once
  // Go is offered and `shown` is on screen.
  static void ToTheTouchstoneMode(Person& person, vb::Control& (*shown)(),
                                  std::function<void()> act) {
    PastTheSplash(person);
    person.Then("chooser", [] { return OnScreen(lunor::frmCapType()); },
                [] { Click(lunor::frmCapType().cmdModels); });
    person.Then("batch window", [] { return NoBox() && OnScreen(lunor::frmExcel()); },
                [] { Click(lunor::frmExcel().cmdTouchstone); });
    person.Then("Touchstone mode", [shown] {
      return NoBox() && lunor::frmExcel().cmdGo.Enabled() && WidgetOf(shown())->isVisible();
    }, std::move(act));
  }

  // Past the splash, the chooser's "Create Model Lists", then the mode's button.
  static void ToTheMode(Person& person, vb::CommandButton lunor::frmExcelForm::*button) {
    PastTheSplash(person);
    person.Then("chooser", [] { return OnScreen(lunor::frmCapType()); },
                [] { Click(lunor::frmCapType().cmdModels); });
    person.Then("batch window", [] { return NoBox() && OnScreen(lunor::frmExcel()); },
                [button] { Click(lunor::frmExcel().*button); });
  }

  // The mode's form (`inMode` says it shows) with the part-list workbook as the source, chosen
  // by a click when it is not; `act` once Go is offered there and `ready` holds.
  static void FromTheWorkbook(Person& person, const std::string& stage,
                              std::function<bool()> inMode, std::function<bool()> ready,
                              std::function<void()> act) {
    person.Then(stage + ": the mode's form", [inMode] {
      return NoBox() && inMode() && lunor::frmExcel().cmdGo.Enabled() &&
             WidgetOf(lunor::frmExcel().lstLibrary)->isVisible();
    }, [] {
      lunor::frmExcelForm& w = lunor::frmExcel();
      if (!w.optSource(0).Value()) Click(w.optSource(0));
    });
    person.Then(stage + ": the part-list workbook as the source", [ready] {
      const lunor::frmExcelForm& w = lunor::frmExcel();
      return NoBox() && w.optSource(0).Value() && w.cmdGo.Enabled() && ready();
    }, std::move(act));
  }
};

}  // namespace qttest
