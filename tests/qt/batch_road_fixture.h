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
};

}  // namespace qttest
