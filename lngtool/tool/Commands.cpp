#include "lngtool/tool/Commands.h"

#include <vector>

namespace VadiLanguage::lngtool {

std::span<const TCommand> Commands() {
  // One row per subcommand, each defined in its own file and declared in Commands.h.
  static const std::vector<TCommand> commands{
      ExtractCommand(),
      CheckCommand(),
      ClassesCommand(),
      StatusCommand(),
      UpdateCommand(),
      PoExportCommand(),
      PoImportCommand(),
      PseudoCommand(),
      ShotsCommand(),
      ReportCommand(),
  };
  return commands;
}

}  // namespace VadiLanguage::lngtool
